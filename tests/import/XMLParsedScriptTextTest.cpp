// The small text rules the XML and exchange importers share: reading numbers and pages.
#include "import/ImportText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Checks that number text from a script is read by the number it starts with, dot as the decimal
// sign, giving zero where there is none, and that a page label counts as an integer only in its
// plainest spelling.
TEST(XMLParsedScriptText, DecimalNumbersAreReadInTheCLocaleWhateverTheUsersLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.50", 1.5},  {"  -2.25e1 inches", -22.5},
        {"+7.5", 7.5},  {".5", 0.5},
        {"5.", 5.0},    {"1,5", 1.0},
        {"e5", 0.0},    {"", 0.0},
        {"-", 0.0},     {"3e", 3.0},
        {"1e999", 0.0}, {"inf", 0.0},
        {"nan", 0.0},   {"0x10", 0.0},
    };
    // "1,5" gives 1 because reading stops at the comma, which the German locale would take as the
    // decimal sign; 1e999 is too large for a double and gives 0, not infinity.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ImportText::decimalValue(QString::fromLatin1(c.text)), c.value);
    }
    // Kept within float range.
    EXPECT_EQ(ImportText::floatValue(QStringLiteral("1e300")), std::numeric_limits<float>::max());
    EXPECT_EQ(ImportText::floatValue(QStringLiteral("-1e300")), -std::numeric_limits<float>::max());
    QLocale::setDefault(previous);
}

TEST(XMLParsedScriptText, OnlyPlainNumbersCountAsNumberedPages)
{
    for (const char* label : {"12", "0", "-3"})
        EXPECT_TRUE(ImportText::isPlainInteger(QString::fromLatin1(label))) << label;
    // "012" is refused although it would convert to 12: the label has to be spelt as the number
    // itself is written.
    for (const char* label : {"12A", "012", " 12", "12.0", "", "A"})
        EXPECT_FALSE(ImportText::isPlainInteger(QString::fromLatin1(label))) << label;
}
