// Telling a text that is all capitals, as a cue or an act title is printed.
#include "import/ImportText.h"

#include <gtest/gtest.h>

TEST(ImportTextUpperCase, AnswersAsTheUpperCaseFormWould)
{
    const struct {
        const char* text;
        bool upperCase;
    } cases[] = {
        {"", true},
        {"JOHN", true},
        {"DETECTIVE SHAW (V.O.)", true},
        {"12 - ACT ONE", true},
        {"John", false},
        {"ACT onE", false},
        {"\u00c9MILE", true},   // capitals beyond ASCII
        {"\u00e9MILE", false},  // a small letter beyond ASCII
        {"STRA\u00dfE", false}, // a letter whose capital is two letters
        {"a\u00df", false},     // a small ASCII letter before one beyond ASCII
        {"\u00c9COLE ET", true},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ImportText::isUpperCase(text), c.upperCase);
        EXPECT_EQ(ImportText::isUpperCase(text), text == text.toUpper());
    }
}
