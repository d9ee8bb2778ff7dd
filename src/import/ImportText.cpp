/*
 * Reads numbers out of imported script text and decides whether a text looks like a scene number,
 * a page number, an omission mark or a capitalised line. The functions keep no state. The two
 * number-shape tests share one scanner: it takes the optional letters and the digits at the front,
 * and each test then judges the rest, accepting the text when nothing is left over.
 */
#include "import/ImportText.h"

#include "platform/core/LocalizedStrings.h"
#include "store/Utilities.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace
{

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// Collects a clean ASCII number first and converts it afterwards: "  -12.50 ft" becomes "-12.50"
// and gives -12.5.
double ImportText::decimalValue(const QString& text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && Utilities::isWhitespaceOrNewline(text.at(i)))
        ++i;

    // Copy the number's characters only, so that what follows it (and the locale) plays no part.
    std::string number;
    // A plus sign is skipped and not copied, since std::from_chars does not accept one at the
    // front.
    if (i < size && (text.at(i) == u'+' || text.at(i) == u'-')) {
        if (text.at(i) == u'-')
            number.push_back('-');
        ++i;
    }
    qsizetype digits = 0;
    while (i < size && isAsciiDigit(text.at(i).unicode())) {
        number.push_back(char(text.at(i).unicode()));
        ++i;
        ++digits;
    }
    if (i < size && text.at(i) == u'.') {
        qsizetype j = i + 1;
        std::string fraction;
        while (j < size && isAsciiDigit(text.at(j).unicode())) {
            fraction.push_back(char(text.at(j).unicode()));
            ++j;
        }
        // A period counts when a digit stands on at least one side: "5." and ".5" are numbers, a
        // lone "." is not and ends in the zero below.
        if (digits > 0 || !fraction.empty()) {
            number.push_back('.');
            number += fraction;
            digits += qsizetype(fraction.size());
            i = j;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < size && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < size && (text.at(j) == u'+' || text.at(j) == u'-')) {
            exponent.push_back(char(text.at(j).unicode()));
            ++j;
        }
        const qsizetype exponentStart = j;
        while (j < size && isAsciiDigit(text.at(j).unicode())) {
            exponent.push_back(char(text.at(j).unicode()));
            ++j;
        }
        // An "e" without digits after it is left out, so "3em" reads as 3 and not as a broken
        // exponent.
        if (j > exponentStart)
            number += exponent;
    }

    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(number.data(), number.data() + number.size(), value);
    // A value such as 1e400 does not fit a double; from_chars reports that as an error, and 0.0 is
    // returned instead of infinity.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

float ImportText::floatValue(const QString& text)
{
    const double value = decimalValue(text);
    // The limits are checked while the value is still a double, because converting one outside
    // float's range is undefined. 1e39 gives the largest float.
    constexpr double limit = std::numeric_limits<float>::max();
    if (value > limit)
        return std::numeric_limits<float>::max();
    if (value < -limit)
        return -std::numeric_limits<float>::max();
    return float(value);
}

bool ImportText::isPlainInteger(const QString& text)
{
    // Compares with the number printed back, so leading zeros, a plus sign, blanks and an empty
    // text (which reads as 0) all fail.
    return text == QString::number(Utilities::integerValue(text));
}

bool ImportText::beginsWithOmissionWord(const QString& text)
{
    static constexpr const char* keys[] = {"OMIT", "OMIT2", "OMIT3", "OMIT4", "OMIT5", "OMIT6"};
    for (const char* key : keys) {
        const QString word = LocalizedStrings::text(key).toUpper();
        // An empty word has to be passed over, because startsWith is true for it whatever the text
        // is.
        if (!word.isEmpty() && text.startsWith(word))
            return true;
    }
    return false;
}

bool ImportText::isUpperCase(const QString& text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // The first unit outside ASCII hands the whole text to the full comparison. Digits and
        // punctuation pass, and an empty text counts as upper case.
        if (unit >= 0x80)
            return text == text.toUpper();
        if (unit >= u'a' && unit <= u'z')
            return false;
    }
    return true;
}

namespace
{

bool isAsciiLetter(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

// The units of a number's text, without the one line end that may close it; none when the text is
// empty or longer than a number is printed.
QStringView numberUnits(const QString& text)
{
    // The length is checked with the line end still on. The view returned points into the caller's
    // text, which must outlive it.
    if (text.isEmpty() || text.size() > 12)
        return QStringView();
    QStringView units(text);
    if (units.endsWith(u'\n'))
        units.chop(1);
    return units;
}

// How many units from `at` on pass the test, counting no further than `most` + 1.
template <class Test> qsizetype runOf(QStringView units, qsizetype at, qsizetype most, Test test)
{
    qsizetype n = 0;
    // Going one past the limit lets the caller tell "exactly most" from "too many": six digits
    // with a limit of 5 return 6 and are refused.
    while (at + n < units.size() && n <= most && test(units.at(at + n).unicode()))
        ++n;
    return n;
}

// Where a number's leading part ends: up to 3 letters (then, when hyphenAfterLetters, an optional
// hyphen after at least one) and 1 to 5 digits; -1 when the units do not begin so.
qsizetype afterLettersAndDigits(QStringView units, bool hyphenAfterLetters)
{
    // For "A-12B" with the hyphen allowed: one letter, hyphen at 1, two digits from 2, result 4.
    // Without it the digits are sought at 1, none are found and the result is -1.
    const qsizetype before = runOf(units, 0, 3, isAsciiLetter);
    if (before > 3)
        return -1;
    qsizetype at = before;
    if (hyphenAfterLetters && before > 0 && at < units.size() && units.at(at) == u'-')
        ++at;
    const qsizetype digits = runOf(units, at, 5, isAsciiDigit);
    return digits >= 1 && digits <= 5 ? at + digits : -1;
}

} // namespace

bool ImportText::looksLikeSceneNumber(const QString& text)
{
    const QStringView units = numberUnits(text);
    qsizetype at = afterLettersAndDigits(units, true);
    if (at < 0)
        return false;
    if (at == units.size())
        return true;
    if (units.at(at) == u'-')
        ++at;
    // "12-B" has one letter after the hyphen and ends there, so it passes; "12-" has none and
    // "12B3" has a digit left over, so both fail.
    const qsizetype after = runOf(units, at, 3, isAsciiLetter);
    return after >= 1 && after <= 3 && at + after == units.size();
}

bool ImportText::looksLikePageNumber(const QString& text)
{
    const QStringView units = numberUnits(text);
    qsizetype at = afterLettersAndDigits(units, false);
    if (at < 0)
        return false;
    const qsizetype after = runOf(units, at, 3, isAsciiLetter);
    if (after > 3)
        return false;
    at += after;
    // The period is taken after the letters, so "12A." passes and "12.A" does not.
    if (at < units.size() && units.at(at) == u'.')
        ++at;
    return at == units.size();
}
