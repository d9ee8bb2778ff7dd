#pragma once

#include <QString>

// Small text rules shared by the XML and script-exchange importers.
class ImportText
{
public:
    // Blanks are TAB and the Unicode space separators (U+0020, U+00A0, U+1680, U+2000-U+200A,
    // U+202F, U+205F, U+3000); white space adds the line ends U+000A-U+000D, U+0085, U+2028, U+2029.
    static bool isBlankOrTab(QChar c);
    static bool isWhitespaceOrNewline(QChar c);
    static QString trimBlanksAndTabs(const QString& text);
    static QString trimWhitespaceAndNewlines(const QString& text);

    // The leading decimal number of a text, read in the C locale: leading white space, an optional
    // sign, digits with an optional fraction and exponent. 0.0 when the text does not begin with
    // one or when it lies outside the range of a double; the float form is kept within float range.
    static double decimalValue(const QString& text);
    static float floatValue(const QString& text);

    // The decimal form of a text's own leading integer equals the text: "12" yes, "12A" and "012" no.
    static bool isPlainInteger(const QString& text);

    // The text begins with one of the words that mark an omitted scene (the localized texts of
    // OMIT, OMIT2 ... OMIT6, upper-cased; the text itself is compared as it stands).
    static bool beginsWithOmissionWord(const QString& text);
};
