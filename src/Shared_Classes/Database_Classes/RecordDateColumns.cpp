#include "Shared_Classes/Database_Classes/RecordDateColumns.h"

#include "store/Utilities.h"
#include "store/XmlText.h"

namespace RecordDateColumns
{

std::optional<WallClock> readWallClock(const QString& text, QLatin1String pattern)
{
    if (text.size() != pattern.size())
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char field = pattern.at(i).toLatin1();
        const char16_t c = text.at(i).unicode();
        int* value = nullptr;
        switch (field) {
        case 'y':
            value = &year;
            break;
        case 'M':
            value = &month;
            break;
        case 'd':
            value = &day;
            break;
        case 'H':
            value = &hour;
            break;
        case 'm':
            value = &minute;
            break;
        case 's':
            value = &second;
            break;
        default:
            if (c != char16_t(field))
                return std::nullopt;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        *value = *value * 10 + int(c - u'0');
    }
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return WallClock{QDate(year, month, day), QTime(hour, minute, second)};
}

// A stored text of a real date and time is rearranged as it stands: it loads as the same wall-clock
// time on every machine, even one that falls into the local daylight-saving gap, and without a
// look at the time zone for every row. Other texts take the general conversion.
QString dateTimeFromStored(const QString& stored)
{
    if (stored.size() >= 19 && stored != QLatin1String(Utilities::EmptyStorageDate)) {
        const QString text = stored.left(19);
        // Its digits checked, the fields move into their places.
        if (readWallClock(text, QLatin1String(Utilities::StoragePattern)))
            return text.mid(5, 2) + u'/' + text.mid(8, 2) + u'/' + text.left(4) + text.mid(10);
    }
    return Utilities::dateStringForDisplayWithFormat(stored, QLatin1String(Utilities::DateTimePattern));
}

record::Text dateTimeToStored(const record::Text& held)
{
    return Utilities::dateStringForSavingFromFormat(held.value_or(QString()),
                                                    QLatin1String(Utilities::DateTimePattern));
}

QString dateTimeForXml(const record::Text& held)
{
    const QDateTime moment = Utilities::timeFromString(held.value_or(QString()));
    if (!moment.isValid())
        return QString();
    return XmlText::escape(Utilities::localizedShortDateStringForDays(1, moment) + QLatin1Char(' ') +
                           Utilities::timeStringForTransportingFromDate(moment));
}

} // namespace RecordDateColumns
