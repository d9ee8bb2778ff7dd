// The Courier measure of screenplay text: where lines break and how many there are.
#include "store/ScriptTextLayout.h"

#include <QString>

#include <gtest/gtest.h>

namespace
{

// Checks the screenplay line measure against hand-counted results. The first test takes only line
// counts; the second ties the lines themselves, the characters a width holds and the height
// together on one text; the third covers blanks that open a paragraph. The widths are points, and
// a line holds 5w / 36 characters cut down to a whole number, so the strings here are sized to sit
// exactly on or one past that bound.
QString letters(int count)
{
    return QString(count, u'a');
}

TEST(ScriptTextLayoutTest, CountsTheLinesOfEachText)
{
    struct Case {
        const char* name;
        QString text;
        double width;
        qsizetype lines;
    };
    // At 444 points 5 * 444 / 36 is 61.67, so 61 letters fit and the 62nd opens a second line. At
    // 252 points 80 letters split 35 + 35 + 10. At 36 points a line holds five, and blanks beyond
    // the fifth place hang without opening a line.
    const Case cases[] = {
        {"empty text", QString(), 444, 0},
        {"61 letters fill 444 points", letters(61), 444, 1},
        {"62 letters break at 444 points", letters(62), 444, 2},
        {"35 letters fill 252 points", letters(35), 252, 1},
        {"36 letters break at 252 points", letters(36), 252, 2},
        {"a word of 80 letters breaks at the width", letters(80), 252, 3},
        {"words break after the blank", QStringLiteral("aaa bbb"), 36, 2},
        {"an empty paragraph is a line", QStringLiteral("A\n\nB"), 252, 3},
        {"a final line break adds none", QStringLiteral("A\n"), 252, 1},
        {"carriage returns break too", QStringLiteral("A\r\nB\rC"), 252, 3},
        {"a line holds one character at 5 points", letters(10), 5, 10},
        {"and at 0 points", letters(3), 0, 3},
        {"blanks at the end of a line hang", QStringLiteral("aaaaa     bbbbb"), 36, 2},
        {"blanks after the last word hang", QStringLiteral("aaaaa        "), 36, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptTextLayout::lineCount(c.text, c.width), c.lines) << c.name;
}

TEST(ScriptTextLayoutTest, LinesKeepTheirWordsAndTheHeightIsFifteenPointsALine)
{
    const QString text = QStringLiteral("THE DOOR OPENS SLOWLY. A hand appears.\nSilence.");
    const QStringList lines = ScriptTextLayout::wrappedLines(text, 108); // 15 a line
    EXPECT_EQ(lines, (QStringList{QStringLiteral("THE DOOR OPENS"), QStringLiteral("SLOWLY. A hand"),
                                  QStringLiteral("appears."), QStringLiteral("Silence.")}));
    for (const QString& line : lines)
        EXPECT_LE(line.size(), ScriptTextLayout::charactersPerLine(108));
    // Four lines at 15 points each.
    EXPECT_EQ(ScriptTextLayout::height(text, 108), 60.0);
    // Whole points hold 5w / 36 characters.
    EXPECT_EQ(ScriptTextLayout::charactersPerLine(252), 35);
    // 5 * 251 / 36 is 34.86, cut and not rounded up.
    EXPECT_EQ(ScriptTextLayout::charactersPerLine(251), 34);
    // Even a negative width holds one character, so wrapping can still advance.
    EXPECT_EQ(ScriptTextLayout::charactersPerLine(-20), 1);
}

TEST(ScriptTextLayoutTest, LeadingBlanksStayWithTheirLine)
{
    // Blanks that open a paragraph (a dialogue cue's) are no place to break.
    EXPECT_EQ(ScriptTextLayout::wrappedLines(QStringLiteral("  aaa bbb"), 36),
              (QStringList{QStringLiteral("  aaa"), QStringLiteral("bbb")}));
    EXPECT_EQ(ScriptTextLayout::wrappedLines(QStringLiteral("   aaaaaa"), 36),
              (QStringList{QStringLiteral("   aa"), QStringLiteral("aaaa")}));
}

} // namespace
