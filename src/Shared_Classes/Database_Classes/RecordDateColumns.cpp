#include "Shared_Classes/Database_Classes/RecordDateColumns.h"

#include "store/Utilities.h"
#include "store/XmlText.h"

#include <QLocale>

#include <optional>
#include <string_view>

namespace RecordDateColumns
{

namespace
{

// The rearrangement of heldFromStored over a text of size characters of any width (UTF-16 units or
// UTF-8 bytes: the stored form is ASCII, and a character outside it is neither a digit nor a
// separator in either).
template <class Char> QString heldFromStoredText(const Char* text, qsizetype size, bool withTime)
{
    // "yyyy-MM-dd HH:mm:ss": the positions of the digits, the separators between them.
    static constexpr char storedShape[] = "0000-00-00 00:00:00";
    constexpr qsizetype storedSize = sizeof(storedShape) - 1;
    if (size < storedSize)
        return QString();
    int fields[6] = {};
    int field = 0;
    for (qsizetype at = 0; at < storedSize; ++at) {
        const auto c = char16_t(text[at]);
        if (storedShape[at] != '0') {
            if (c != char16_t(storedShape[at]))
                return QString();
            ++field;
        } else if (c >= u'0' && c <= u'9') {
            fields[field] = fields[field] * 10 + int(c - u'0');
        } else {
            return QString();
        }
    }
    // Only the whole text of the empty date is the empty date: its digits are those of year, month
    // and day 1 at midnight.
    static_assert(std::string_view(Utilities::EmptyStorageDate) == "0001-01-01 00:00:00");
    const bool empty = size == storedSize && fields[0] == 1 && fields[1] == 1 && fields[2] == 1 &&
                       fields[3] == 0 && fields[4] == 0 && fields[5] == 0;
    if (empty || !QDate::isValid(fields[0], fields[1], fields[2]) ||
        !QTime::isValid(fields[3], fields[4], fields[5]))
        return QString();
    // "MM/dd/yyyy", then " HH:mm:ss" when the time is kept.
    QString held(withTime ? storedSize : 10, Qt::Uninitialized);
    QChar* out = held.data();
    const qsizetype order[10] = {5, 6, -1, 8, 9, -1, 0, 1, 2, 3};
    for (qsizetype at = 0; at < 10; ++at)
        out[at] = order[at] < 0 ? QChar(u'/') : QChar(char16_t(text[order[at]]));
    if (withTime)
        for (qsizetype at = 10; at < storedSize; ++at)
            out[at] = QChar(char16_t(text[at]));
    return held;
}

} // namespace

QString heldFromStored(const QString& stored, bool withTime)
{
    return heldFromStoredText(reinterpret_cast<const char16_t*>(stored.constData()), stored.size(), withTime);
}

QString heldFromStoredUtf8(const char* stored, qsizetype bytes, bool withTime)
{
    // Bytes as unsigned: a byte of a longer UTF-8 sequence is above every ASCII character.
    return heldFromStoredText(reinterpret_cast<const unsigned char*>(stored), bytes, withTime);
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

QString dateTimeFromStoredUtf8(const char* stored, qsizetype bytes)
{
    return heldFromStoredUtf8(stored, bytes, true);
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
