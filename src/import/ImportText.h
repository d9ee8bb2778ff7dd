#pragma once

#include <QString>

// Small number and word rules shared by the importers. Trimming is in Utilities.
class ImportText
{
public:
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

    // The text is its own upper-case form (text == text.toUpper()), answered without making that
    // form when the text is plain ASCII.
    static bool isUpperCase(const QString& text);

    // A scene number as scripts print them: 1 to 5 digits, with 1 to 3 ASCII letters before them
    // (then an optional hyphen) and 1 to 3 after them (after an optional hyphen), such as 12, 12A,
    // A12 or 12-B; at most 12 characters. One line end may close the text.
    static bool looksLikeSceneNumber(const QString& text);
    // A page number as headers print it: 1 to 5 digits with up to 3 ASCII letters before and after
    // them and an optional closing period, such as 12, 12A or 12.; at most 12 characters. One
    // line end may close the text.
    static bool looksLikePageNumber(const QString& text);
};
