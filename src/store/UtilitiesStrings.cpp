/*
 * Trims, searches, parses and formats short texts: tag values, whole numbers, currency amounts,
 * file names and durations. Parsing is lenient, so input that does not read yields a null string
 * or zero instead of an error. integerValue is the common number reader, which the duration parser
 * builds on, while currency goes through QLocale and so depends on the user's locale. The duration
 * formatters compose one another, from single hour and minute fields up to full times. Nothing is
 * shared between calls except constants built on first use.
 */
#include "platform/core/FileNames.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <limits>
#include <optional>

// Covers the tab and the Unicode space separators, including no-break spaces; line breaks are left
// to isWhitespaceOrNewline.
bool Utilities::isBlankOrTab(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\t' || u == u' ' || u == 0x00A0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) ||
           u == 0x202F || u == 0x205F || u == 0x3000;
}

bool Utilities::isWhitespaceOrNewline(QChar c)
{
    const char16_t u = c.unicode();
    return isBlankOrTab(c) || (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

QString Utilities::trimBlanksAndTabs(const QString& text)
{
    return trimmedBy(text, isBlankOrTab);
}

QString Utilities::trimWhitespaceAndNewlines(const QString& text)
{
    return trimmedBy(text, isWhitespaceOrNewline);
}

// Takes off one space at most: a text ending in two spaces keeps one.
QString Utilities::stringByRemovingTrailingSpaces(const QString& text)
{
    if (text.endsWith(QLatin1Char(' ')))
        return text.left(text.size() - 1);
    return text;
}

QString Utilities::stringByRemovingLeadingSpaces(const QString& text)
{
    if (text.startsWith(QLatin1Char(' ')))
        return text.mid(1);
    return text;
}

// Only the low byte of the replacement code is used, so 0x141 would insert 0x41.
QString Utilities::stringByReplacingHTMLCharacter(const QString& text, char16_t htmlCharacter, int ascii)
{
    QString result = text;
    result.replace(QChar(htmlCharacter), QChar(char16_t(ascii & 0xFF)));
    return result;
}

// Matches case exactly and looks for both tags from the start of the text. For "<a>12</a>" and tag
// "a", the value starts at 3, the closing tag is at 5 and the result is "12".
QString Utilities::valueForTag(const QString& text, const QString& tag)
{
    const QString opening = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString closing = QLatin1String("</") + tag + QLatin1Char('>');
    const qsizetype start = text.indexOf(opening);
    const qsizetype end = text.indexOf(closing);
    if (start < 0 || end < 0)
        return QString();
    const qsizetype valueStart = start + opening.size();
    // A closing tag ahead of the value would give mid() a negative length, which it takes as
    // everything up to the end.
    if (end < valueStart)
        return QString();
    return text.mid(valueStart, end - valueStart);
}

// Differs from valueForTag in ignoring case, starting at index and looking for the closing tag
// only after the opening one, so a caller can step through repeated tags.
QString Utilities::getValueForTag(const QString& text, const QString& tag, qsizetype index)
{
    if (index < 0 || index > text.size())
        return QString();
    const QString name = tag.toUpper();
    const QString opening = QLatin1Char('<') + name + QLatin1Char('>');
    const QString closing = QLatin1String("</") + name + QLatin1Char('>');
    const qsizetype start = text.indexOf(opening, index, Qt::CaseInsensitive);
    if (start < 0)
        return QString();
    const qsizetype valueStart = start + opening.size();
    const qsizetype end = text.indexOf(closing, valueStart, Qt::CaseInsensitive);
    if (end < 0)
        return QString();
    return text.mid(valueStart, end - valueStart);
}

// Reads like C's atoll: leading whitespace, one optional sign, then digits up to the first other
// character. "12abc" gives 12 and "abc" gives 0; values out of range stop at the nearest limit.
qint64 Utilities::integerValue(const QString& text)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulate towards the sign's own limit so that the most negative value is reachable.
    constexpr qint64 maximum = std::numeric_limits<qint64>::max();
    constexpr qint64 minimum = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        const int digit = c - u'0';
        if (negative) {
            // Tests before multiplying, since signed overflow is undefined. The minimum ends in
            // 5808: after the digits up to 580, an 8 still fits, but for a 9 the bound becomes one
            // ending in 579 and the minimum is returned.
            if (value < (minimum + digit) / 10)
                return minimum;
            value = value * 10 - digit;
        } else {
            if (value > (maximum - digit) / 10)
                return maximum;
            value = value * 10 + digit;
        }
    }
    return value;
}

QString Utilities::stringWithUUID()
{
    return FileNames::uuid();
}

// Only composes a path; no file is created or reserved, and each call gives a new name, so the
// caller has to keep the result.
QString Utilities::pathWithUniqueNameForTemporaryFile()
{
    return QDir::temp().filePath(stringWithUUID());
}

QString Utilities::stringByStrippingIllegalFileNameCharacters(const QString& text)
{
    return FileNames::fromUserText(text);
}

QString Utilities::randomSpecialCharactersOfLength(qsizetype length)
{
    static const QString pool = QStringLiteral("~!@#$%^&*()_+");
    QString result;
    // A negative length would not be valid to reserve; the loop then does not run and the result
    // is empty.
    result.reserve(qMax<qsizetype>(length, 0));
    for (qsizetype i = 0; i < length; ++i)
        result.append(pool.at(QRandomGenerator::global()->bounded(int(pool.size()))));
    return result;
}

namespace
{

// The leading decimal number of a text, as a C float reader takes it; 0 when there is none.
double leadingFloat(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    return match.captured(0).trimmed().toDouble();
}

// An amount in the locale's currency style ("$1,234.50", "(1.00 $)"); nullopt when it does not read.
std::optional<double> readCurrency(const QString& text)
{
    const QLocale locale;
    QString rest = text.trimmed();
    bool negative = false;
    // Parentheses are the accounting form of a negative amount: "(1.00 $)" loses them, then the
    // symbol, and reads as -1.00.
    if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')'))) {
        negative = true;
        rest = rest.mid(1, rest.size() - 2).trimmed();
    }
    for (const QString& symbol :
         {locale.currencySymbol(QLocale::CurrencySymbol), locale.currencySymbol(QLocale::CurrencyIsoCode)}) {
        if (!symbol.isEmpty())
            rest.remove(symbol);
    }
    // Locales put no-break spaces between amount and symbol or between digit groups; left in place
    // they could keep the number from reading.
    rest.remove(QChar(0x00A0));
    rest.remove(QChar(0x202F));
    rest = rest.trimmed();
    // A symbol without digits counts as unreadable, not as zero, so that each caller can choose
    // its own fallback.
    if (rest.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = locale.toDouble(rest, &ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

QString Utilities::currencyString(const QString& text)
{
    // The locale's reading comes first. Text it rejects, such as "12.50 each", falls back to its
    // leading number, or to zero if it has none.
    const double value = readCurrency(text).value_or(float(leadingFloat(text)));
    return QLocale().toCurrencyString(value);
}

QString Utilities::currencyStringFromFloat(float value)
{
    return QLocale().toCurrencyString(double(value));
}

// Has no leading-number fallback, unlike currencyString: "12.50 each" gives 0 here.
float Utilities::floatValueFromCurrencyString(const QString& text)
{
    return float(readCurrency(text).value_or(0.0));
}

bool Utilities::stringIsImageFile(const QString& path)
{
    static const QStringList extensions = {
        QStringLiteral("jpg"),  QStringLiteral("tif"), QStringLiteral("bmp"), QStringLiteral("png"),
        QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("wmf"), QStringLiteral("tiff")};
    // Goes by the part after the last dot, in any case, without opening the file: "scan.old.JPG"
    // counts as an image.
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

// ---- Durations ---------------------------------------------------------------------------------

QString Utilities::stringWithPages(qint64 eighths)
{
    return Toolkit::stringWithPages(eighths);
}

QString Utilities::stringWithHours(qint64 minutes)
{
    // The part hour is dropped: 599 minutes give "9", 600 give "10" and 6000 give "100".
    const long long hours = minutes / 60;
    if (minutes < 600)
        return QString::asprintf("%lld", hours);
    if (minutes < 6000)
        return QString::asprintf("%02lld", hours);
    return QString::asprintf("%03lld", hours);
}

QString Utilities::stringWithMinutes(qint64 minutes)
{
    // Gives just the minutes past the hour, in two digits, so 65 becomes "05" and joins with
    // stringWithHours as "1:05".
    return QString::asprintf("%02lld", static_cast<long long>(minutes % 60));
}

QString Utilities::stringWithHoursMinutes(qint64 minutes)
{
    return stringWithHours(minutes) + QLatin1Char(':') + stringWithMinutes(minutes);
}

QString Utilities::stringWithHoursMinutesSeconds(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    const long long rest = seconds % 60;
    // Below an hour the hours field is left out: 75 seconds give "01:15", while 3675 give
    // "1:01:15".
    if (seconds < 3600)
        return stringWithMinutes(minutes) + QString::asprintf(":%02lld", rest);
    return stringWithHours(minutes) + QLatin1Char(':') + stringWithMinutes(minutes) +
           QString::asprintf(":%02lld", rest);
}

// A text without a colon is taken as plain minutes, so "90" gives 90. Minutes above 59 are
// accepted too: "1:90" gives 150.
qint64 Utilities::minutesFromHoursMinutes(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return integerValue(text);
    const qint64 hours = integerValue(text.left(colon));
    const QString rest = text.mid(colon + 1);
    // Seconds are ignored: "2:45:30" gives 165. With no second colon indexOf returns -1, for which
    // left() returns the whole rest.
    const qint64 minutes = integerValue(rest.left(rest.indexOf(QLatin1Char(':'))));
    // Saturating, so that absurd input cannot overflow.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 120;
    // With both parts held to a 120th of the maximum, the hours come to at most half of the range
    // after multiplying by 60, which leaves room for the minutes.
    return qBound(-limit, hours, limit) * 60 + qBound(-limit, minutes, limit);
}
