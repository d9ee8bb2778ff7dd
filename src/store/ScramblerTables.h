#pragma once

// The fixed tables of the text scrambler. Every program that exchanges scrambled text with us
// (the online services, the script-exchange file) uses these same values; changing any of them
// makes earlier scrambled text unreadable. The scrambler hides nothing: it only keeps texts to
// ASCII letters and digits.

#include <array>
#include <cstdint>

namespace ScramblerTables
{

// The ten digits and the 21 consonants in both cases, in our own order. No vowel occurs here:
// vowels are the markers.
inline constexpr char alphabet[] = "KdqZGcj0xlBD31hvngXNm6fJMzPWRktFLwV84pSY7b52CyTHrQ9s";
inline constexpr int alphabetSize = 52;
static_assert(sizeof(alphabet) - 1 == alphabetSize);

// Length bands of the text (counted in written characters): a text of L characters falls in the
// first band whose upper limit is at least L; the last band is open-ended.
inline constexpr int bandCount = 16;
inline constexpr std::array<int, bandCount - 1> bandUpperLimits = {4,  8,   12,  16,  24,  32,   48,  64,
                                                                   96, 128, 192, 256, 512, 1024, 2048};

struct StepPair {
    std::uint16_t even;
    std::uint16_t odd;
};

// The steps added to the even- and odd-numbered printable characters, per band. No two steps
// leave the same remainder by 52, so one character never scrambles alike in two places.
inline constexpr std::array<StepPair, bandCount> steps = {{
    {25738, 57818},
    {32931, 23549},
    {25487, 6260},
    {28851, 45384},
    {12860, 41094},
    {29845, 63390},
    {2674, 55512},
    {18092, 56603},
    {45820, 46468},
    {15635, 38895},
    {64379, 34863},
    {12982, 10181},
    {50778, 13504},
    {24597, 20883},
    {9152, 28294},
    {57913, 54404},
}};

constexpr StepPair inverse(StepPair pair)
{
    return {std::uint16_t(0x10000 - pair.even), std::uint16_t(0x10000 - pair.odd)};
}

// The unscrambler's steps: adding one undoes the scrambler's step modulo 2^16.
inline constexpr std::array<StepPair, bandCount> inverseSteps = [] {
    std::array<StepPair, bandCount> result{};
    for (int i = 0; i < bandCount; ++i)
        result[i] = inverse(steps[i]);
    return result;
}();

constexpr int bandForLength(long long length)
{
    for (int i = 0; i < bandCount - 1; ++i) {
        if (length <= bandUpperLimits[i])
            return i;
    }
    return bandCount - 1;
}

// The markers of the quotients 1, 2 and 3 (the sum divided by 52), per parity.
inline constexpr char evenQuotientMarkers[3] = {'a', 'e', 'i'};
inline constexpr char oddQuotientMarkers[3] = {'i', 'a', 'e'};
// Opens a quotient of three digits (4 to 999).
inline constexpr char escapeMarker = 'o';
// Opens a quotient of four digits (1000 and more).
inline constexpr char longEscapeMarker = 'u';

// Digit factors: a digit d at position k of an escaped quotient is written as alphabet[d * factor[k]].
inline constexpr int evenDigitFactors[4] = {3, 5, 2, 4};
inline constexpr int oddDigitFactors[4] = {4, 1, 5, 3};
static_assert(9 * 5 < alphabetSize);

// Tab, line feed, form feed and carriage return, each as an upper-case vowel and a letter, one
// pair for even and one for odd positions. All eight differ.
struct ControlPair {
    char16_t character;
    char even[3];
    char odd[3];
};
inline constexpr ControlPair controlPairs[4] = {
    {u'\t', "Ab", "Ik"},
    {u'\n', "Er", "Ux"},
    {u'\f', "Oz", "Ad"},
    {u'\r', "Iw", "Em"},
};

// The Windows-1252 characters of the codes 128 to 159; 0 where the code page defines none.
inline constexpr std::array<char16_t, 32> windows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace ScramblerTables
