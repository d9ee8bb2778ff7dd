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
    std::array<int, 128> result{};
    for (int& value : result)
        value = -1;
    for (int i = 0; i < alphabetSize; ++i)
        result[static_cast<unsigned char>(alphabet[i])] = i;
    return result;
}();

int indexInAlphabet(QChar c)
{
    return c.unicode() < 128 ? alphabetIndex[c.unicode()] : -1;
}

bool isUpperVowel(QChar c)
{
    switch (c.unicode()) {
    case u'A':
    case u'E':
    case u'I':
    case u'O':
    case u'U':
        return true;
    default:
        return false;
    }
}

// The quotient a marker stands for at this parity; 0 when it is none.
int quotientOfMarker(QChar c, bool odd)
{
    const char* markers = odd ? oddQuotientMarkers : evenQuotientMarkers;
    for (int q = 0; q < 3; ++q) {
        if (c == QLatin1Char(markers[q]))
            return q + 1;
    }
    return 0;
}

bool isQuotientMarker(QChar c)
{
    return quotientOfMarker(c, false) != 0 || quotientOfMarker(c, true) != 0;
}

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
        if (index < 0 || index % factors[k] != 0 || index / factors[k] > 9)
            return std::nullopt;
        value = value * 10 + index / factors[k];
    }
    return value;
}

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

QString Utilities::stringWithEncryption(const QString& text)
{
    if (text.isEmpty())
        return QString();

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
            if (const ControlPair* pair = controlPairFor(c))
                out.append(QLatin1String(i % 2 ? pair->odd : pair->even));
            continue; // other control characters are dropped
        }
        const bool odd = printable % 2;
        const auto sum = std::uint16_t(c + (odd ? step.odd : step.even));
        const int quotient = sum / alphabetSize;
        const int remainder = sum % alphabetSize;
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

QString Utilities::stringWithDecryption(const QString& text)
{
    if (text.isEmpty())
        return QString();

    // Count pass: how many characters the scrambled text stands for, which gives its band.
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isUpperVowel(c)) {
            ++i;
            ++length;
        } else if (c == QLatin1Char(escapeMarker)) {
            i += 3;
        } else if (c == QLatin1Char(longEscapeMarker)) {
            i += 4;
        } else if (!isQuotientMarker(c)) {
            ++length;
        }
    }
    const StepPair step = inverseSteps[bandForLength(length)];

    QString out;
    out.reserve(text.size());
    qsizetype printable = 0;
    int quotient = 0;
    bool pendingQuotient = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool odd = printable % 2;
        if (isUpperVowel(c)) {
            if (i + 1 >= text.size())
                return malformed("control pair cut short", i);
            const char16_t control = controlOfPair(c, text.at(i + 1));
            if (!control)
                return malformed("unknown control pair", i);
            out.append(QChar(control));
            ++i;
            continue;
        }
        if (const int q = quotientOfMarker(c, odd)) {
            quotient = q;
            pendingQuotient = true;
            continue;
        }
        if (c == QLatin1Char(escapeMarker) || c == QLatin1Char(longEscapeMarker)) {
            const int digitCount = c == QLatin1Char(escapeMarker) ? 3 : 4;
            const std::optional<int> value = readDigits(text, i + 1, digitCount, odd);
            if (!value)
                return malformed("escaped quotient unreadable", i);
            quotient = *value;
            pendingQuotient = true;
            i += digitCount;
            continue;
        }
        const int index = indexInAlphabet(c);
        if (index < 0)
            return malformed("character outside the alphabet", i);
        auto code = std::uint16_t((odd ? step.odd : step.even) + index + quotient * alphabetSize);
        if (code >= 128 && code <= 159)
            code = std::uint16_t(convertFromWindows(code));
        out.append(QChar(char16_t(code)));
        quotient = 0;
        pendingQuotient = false;
        ++printable;
    }
    if (pendingQuotient)
        return malformed("marker at the end", text.size());
    return out;
}

int Utilities::convertFromWindows(int code)
{
    if (code < 128 || code > 159)
        return 0;
    return windows1252[code - 128];
}
