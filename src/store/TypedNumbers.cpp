/*
 * Reads typed text into bounded integers: wholeNumber does the digit parsing, and the other
 * functions add their own limits, separators or words. Refusal is nullopt, so a typed 0 stays
 * distinct from unreadable text.
 */
#include "store/TypedNumbers.h"

namespace typednumbers
{

std::optional<qint64> wholeNumber(const QString& text, qint64 lowest, qint64 highest)
{
    const QString digits = text.trimmed();
    // More digits than the widest range holds never read (and never overflow).
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        // Only ASCII digits may pass, because the subtraction below would give a wrong value for
        // the digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::optional<qint64> eighths(const QString& text)
{
    return wholeNumber(text, 0, MostEighths);
}

std::optional<qint64> takeNumber(const QString& text)
{
    return wholeNumber(text, 1, MostTakeNumber);
}

std::optional<qint64> recordedSeconds(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return 0;
    const qsizetype colon = typed.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return wholeNumber(typed, 0, MostSeconds);
    // "12:30" gives 12 * 60 + 30 = 750. An empty half (":30") is refused, and so is a second
    // colon, which lands in the seconds half as a non-digit.
    const std::optional<qint64> minutes = wholeNumber(typed.left(colon), 0, MostMinutes);
    const std::optional<qint64> seconds = wholeNumber(typed.mid(colon + 1), 0, 59);
    if (!minutes || !seconds)
        return std::nullopt;
    return *minutes * 60 + *seconds;
}

std::optional<qint64> flag(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return 0;
    if (typed.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return 1;
    if (typed.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
        return 0;
    // Digits go by value, so "01" reads as 1 and "2" is refused.
    return wholeNumber(typed, 0, 1);
}

} // namespace typednumbers
