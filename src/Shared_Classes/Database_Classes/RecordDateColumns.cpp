#include "Shared_Classes/Database_Classes/RecordDateColumns.h"

#include "store/Utilities.h"
#include "store/XmlText.h"

#include <QLocale>

#include <algorithm>
#include <optional>

namespace RecordDateColumns
{

QString heldFromStored(const QString& stored, bool withTime)
{
    // "yyyy-MM-dd HH:mm:ss": the positions of the digits, the separators between them.
    static constexpr char storedShape[] = "0000-00-00 00:00:00";
    constexpr qsizetype storedSize = sizeof(storedShape) - 1;
    if (stored.size() < storedSize)
        return QString();
    const QChar* text = stored.constData();
    int fields[6] = {};
    int field = 0;
    // Only the whole text of the empty date is the empty date.
    bool empty = stored.size() == storedSize;
    for (qsizetype at = 0; at < storedSize; ++at) {
        const char16_t c = text[at].unicode();
        if (c != char16_t(Utilities::EmptyStorageDate[at]))
            empty = false;
        if (storedShape[at] != '0') {
            if (c != char16_t(storedShape[at]))
                return QString();
            ++field;
            continue;
        }
        if (c < u'0' || c > u'9')
            return QString();
        fields[field] = fields[field] * 10 + int(c - u'0');
    }
    if (empty || !QDate::isValid(fields[0], fields[1], fields[2]) ||
        !QTime::isValid(fields[3], fields[4], fields[5]))
        return QString();
    // "MM/dd/yyyy", then " HH:mm:ss" when the time is kept.
    QString held(withTime ? storedSize : 10, Qt::Uninitialized);
    QChar* out = held.data();
    const qsizetype order[10] = {5, 6, -1, 8, 9, -1, 0, 1, 2, 3};
    for (qsizetype at = 0; at < 10; ++at)
        out[at] = order[at] < 0 ? QChar(u'/') : text[order[at]];
    if (withTime)
        std::copy(text + 10, text + storedSize, out + 10);
    return held;
}

// A stored text of a real date and time is rearranged as it stands: it loads as the same wall-clock
// time on every machine, even one that falls into the local daylight-saving gap, and without a
// look at the time zone for every row. Other texts take the general conversion.
QString dateTimeFromStored(const QString& stored)
{
    QString held = heldFromStored(stored, true);
    if (!held.isNull())
        return held;
    return Utilities::dateStringForDisplayWithFormat(stored, QLatin1String(Utilities::DateTimePattern));
}

record::Text dateTimeToStored(const record::Text& held)
{
    return Utilities::dateStringForSavingFromFormat(held.value_or(QString()),
                                                    QLatin1String(Utilities::DateTimePattern));
}

// The local date and time the text names, read without building the local date-time where the
// local clocks show that time (an export writes two of these for every take and every clip).
QString dateTimeForXml(const record::Text& held)
{
    const std::optional<Utilities::WallClock> wall =
        Utilities::localWallClockFromText(held.value_or(QString()), Utilities::DateTimePattern);
    if (!wall)
        return QString();
    return XmlText::escape(QLocale().toString(wall->date, QLocale::ShortFormat) + QLatin1Char(' ') +
                           wall->time.toString(QLatin1String(Utilities::TimePattern)));
}

} // namespace RecordDateColumns
