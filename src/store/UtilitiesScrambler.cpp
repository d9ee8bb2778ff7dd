// The text scrambler: any text to ASCII letters and digits and back, with the fixed tables of
// ScramblerTables.h.
#include "platform/core/Log.h"
#include "store/ScramblerTables.h"
#include "store/Utilities.h"

#include <array>
#include <optional>

namespace
{

using namespace ScramblerTables;

// Where each character stands in the alphabet; -1 for characters outside it.
constexpr std::array<int, 128> alphabetIndex = [] {
    // The array is first zeroed because a constexpr function needs it initialized, then set to -1,
    // since 0 is a real position in the alphabet.
    std::array<int, 128> result{};
    for (int& value : result)
        value = -1;
    for (int i = 0; i < alphabetSize; ++i)
        result[static_cast<unsigned char>(alphabet[i])] = i;
    return result;
}();

// The upper-case vowels, which open a control pair.
constexpr std::array<bool, 128> upperVowel = [] {
    std::array<bool, 128> result{};
    for (char c : {'A', 'E', 'I', 'O', 'U'})
        result[static_cast<unsigned char>(c)] = true;
    return result;
}();

// The quotient each marker stands for, at even [0] and odd [1] parity; 0 for none.
constexpr std::array<std::array<int, 128>, 2> markerQuotient = [] {
    std::array<std::array<int, 128>, 2> result{};
    // Quotients are stored as q + 1, so the zero left in all other slots can mean that the
    // character is no marker.
    for (int q = 0; q < 3; ++q) {
        result[0][static_cast<unsigned char>(evenQuotientMarkers[q])] = q + 1;
        result[1][static_cast<unsigned char>(oddQuotientMarkers[q])] = q + 1;
    }
    return result;
}();

// The table has 128 entries, so the range test must come before the lookup.
int indexInAlphabet(QChar c)
{
    return c.unicode() < 128 ? alphabetIndex[c.unicode()] : -1;
}

// The result points into the shared table and is not owned by the caller; null means the control
// character has no pair and cannot be written.
const ControlPair* controlPairFor(char16_t c)
{
    for (const ControlPair& pair : controlPairs) {
        if (pair.character == c)
            return &pair;
    }
    return nullptr;
}

// The control character of a two-letter pair; 0 when the pair is none of ours.
char16_t controlOfPair(QChar first, QChar second)
{
    // Either spelling of a pair is accepted at any position, so the reader need not know which
    // parity the writer used.
    for (const ControlPair& pair : controlPairs) {
        for (const char* letters : {pair.even, pair.odd}) {
            if (first == QLatin1Char(letters[0]) && second == QLatin1Char(letters[1]))
                return pair.character;
        }
    }
    return 0;
}

// The digits of an escaped quotient, written at their positions' factors.
void appendDigits(QString& out, int quotient, int digitCount, bool odd)
{
    // Leading zeros are written too, as the reader relies on a fixed width: quotient 47 with three
    // digits gives 0, 4 and 7. Each digit is multiplied by the factor of its place to pick a
    // letter, so nine times any factor has to stay inside the alphabet.
    const int* factors = odd ? oddDigitFactors : evenDigitFactors;
    int divisor = 1;
    for (int k = 1; k < digitCount; ++k)
        divisor *= 10;
    for (int k = 0; k < digitCount; ++k) {
        const int digit = (quotient / divisor) % 10;
        out.append(QLatin1Char(alphabet[digit * factors[k]]));
        divisor /= 10;
    }
}

// Reads digitCount digit characters from position; nullopt when they are cut short or do not decode.
std::optional<int> readDigits(const QString& text, qsizetype position, int digitCount, bool odd)
{
    if (position + digitCount > text.size())
        return std::nullopt;
    const int* factors = odd ? oddDigitFactors : evenDigitFactors;
    int value = 0;
    for (int k = 0; k < digitCount; ++k) {
        const int index = indexInAlphabet(text.at(position + k));
        // Undoes digit * factor and refuses whatever the writer could not have produced. With a
        // factor of 3, index 12 is digit 4, while 13 is no multiple and 30 would be digit 10.
        if (index < 0 || index % factors[k] != 0 || index / factors[k] > 9)
            return std::nullopt;
        value = value * 10 + index / factors[k];
    }
    return value;
}

// These count towards the length that selects the band. The reader counts every control pair as
// one character, so this set has to agree with the characters in controlPairs, or the two
// directions would pick different steps.
bool isWrittenControl(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

QString malformed(const char* what, qsizetype position)
{
    qCWarning(lcCorvina) << "scrambled text unreadable:" << what << "at" << position;
    return QString();
}

} // namespace

// Each printable character is shifted by a step, then split by alphabetSize into a quotient,
// written as a prefix, and a remainder, written as one letter. A sum of 2 * alphabetSize + 5
// becomes the second marker followed by alphabet[5].
QString Utilities::stringWithEncryption(const QString& text)
{
    if (text.isEmpty())
        return QString();

    // The whole text is counted before anything is written, because the steps depend on the
    // length. Dropped control characters are left out, as the reader never sees them.
    qsizetype length = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 32 || isWrittenControl(c.unicode()))
            ++length;
    }
    const StepPair step = steps[bandForLength(length)];

    QString out;
    out.reserve(text.size() * 2);
    qsizetype printable = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 32) {
            // The spelling follows the position in the source text, not the printable count, and a
            // control character does not advance that count.
            if (const ControlPair* pair = controlPairFor(c))
                out.append(QLatin1String(i % 2 ? pair->odd : pair->even));
            continue; // other control characters are dropped
        }
        // Parity runs over printable characters alone, which lets the reader follow it from the
        // letters it has decoded so far.
        const bool odd = printable % 2;
        // The sum wraps at 16 bits; the reader adds its inverse step with the same wrap.
        const auto sum = std::uint16_t(c + (odd ? step.odd : step.even));
        const int quotient = sum / alphabetSize;
        const int remainder = sum % alphabetSize;
        // Quotient 0 gets no prefix at all, 1 to 3 a single marker, 4 to 999 an escape with three
        // digits and anything larger one with four.
        if (quotient >= 1 && quotient <= 3) {
            out.append(QLatin1Char((odd ? oddQuotientMarkers : evenQuotientMarkers)[quotient - 1]));
        } else if (quotient > 3 && quotient < 1000) {
            out.append(QLatin1Char(escapeMarker));
            appendDigits(out, quotient, 3, odd);
        } else if (quotient >= 1000) {
            out.append(QLatin1Char(longEscapeMarker));
            appendDigits(out, quotient, 4, odd);
        }
        out.append(QLatin1Char(alphabet[remainder]));
        ++printable;
    }
    return out;
}

// Works in two passes: the first recovers the length the writer counted, the second decodes with
// the inverse steps of that band. Any unreadable part rejects the whole text instead of returning
// what was decoded before it.
QString Utilities::stringWithDecryption(const QString& text)
{
    if (text.isEmpty())
        return QString();

    // The text is read by its code units and each one is looked up once in the tables above:
    // script-exchange files run to megabytes, and a read goes over them twice.
    const char16_t* const units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    const auto isVowel = [](char16_t c) { return c < 128 && upperVowel[c]; };
    const auto quotientAt = [](char16_t c, bool odd) { return c < 128 ? markerQuotient[odd][c] : 0; };
    const auto indexOf = [](char16_t c) { return c < 128 ? alphabetIndex[c] : -1; };

    // Count pass: how many characters the scrambled text stands for, which gives its band.
    qsizetype length = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (isVowel(c)) {
            ++i;
            ++length;
        } else if (c == char16_t(escapeMarker)) {
            i += 3;
        } else if (c == char16_t(longEscapeMarker)) {
            i += 4;
        } else if (!quotientAt(c, false) && !quotientAt(c, true)) {
            // Markers and escapes add nothing themselves, as they belong to the letter after them,
            // which is counted here on its own turn.
            ++length;
        }
    }
    const StepPair step = inverseSteps[bandForLength(length)];

    // Every character written uses up at least one unit of input, so a buffer of the input's size
    // is enough. It starts uninitialized and must be truncated to count before it is returned.
    QString out(size, Qt::Uninitialized);
    char16_t* const written = reinterpret_cast<char16_t*>(out.data());
    qsizetype count = 0;
    qsizetype printable = 0;
    int quotient = 0;
    bool pendingQuotient = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        const bool odd = printable % 2;
        if (isVowel(c)) {
            if (i + 1 >= size)
                return malformed("control pair cut short", i);
            const char16_t control = controlOfPair(QChar(c), QChar(units[i + 1]));
            if (!control)
                return malformed("unknown control pair", i);
            written[count++] = control;
            ++i;
            continue;
        }
        // Parity is that of the printable character about to be decoded, since a marker precedes
        // its letter.
        if (const int q = quotientAt(c, odd)) {
            quotient = q;
            pendingQuotient = true;
            continue;
        }
        if (c == char16_t(escapeMarker) || c == char16_t(longEscapeMarker)) {
            const int digitCount = c == char16_t(escapeMarker) ? 3 : 4;
            const std::optional<int> value = readDigits(text, i + 1, digitCount, odd);
            if (!value)
                return malformed("escaped quotient unreadable", i);
            quotient = *value;
            pendingQuotient = true;
            // Steps over the digits; the loop's own increment takes care of the escape marker.
            i += digitCount;
            continue;
        }
        const int index = indexOf(c);
        if (index < 0)
            return malformed("character outside the alphabet", i);
        auto code = std::uint16_t((odd ? step.odd : step.even) + index + quotient * alphabetSize);
        // Codes 128 to 159 are control codes in Unicode but mostly printable in Windows-1252, so
        // they are translated through that table.
        if (code >= 128 && code <= 159)
            code = std::uint16_t(convertFromWindows(code));
        written[count++] = char16_t(code);
        // Without this reset, a following letter that has no prefix would be decoded with the old
        // quotient.
        quotient = 0;
        pendingQuotient = false;
        ++printable;
    }
    // A prefix with no letter after it means the text was cut short.
    if (pendingQuotient)
        return malformed("marker at the end", size);
    out.truncate(count);
    return out;
}

// Gives 0 outside 128 to 159, not the code itself, so callers test the range first; 65 would
// otherwise turn into 0.
int Utilities::convertFromWindows(int code)
{
    if (code < 128 || code > 159)
        return 0;
    return windows1252[code - 128];
}
