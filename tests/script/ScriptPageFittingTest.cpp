// The lines of script parts at the production's element widths, and the page simulation that
// decides where the blank lines before a part count.
#include "script/ScriptPageFitting.h"

#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "store/Production.h"
#include "support/ScriptFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace
{

QString letters(int count)
{
    return QString(count, u'a');
}

// count lines of one word each.
QString linesOfText(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("x");
    return lines.join(QLatin1Char('\n'));
}

std::shared_ptr<ScriptPart> part(qint64 type, const QString& text, const QString& character = QString())
{
    auto made = std::make_shared<ScriptPart>();
    made->setPartType(type);
    made->setScriptText(text);
    made->setCharacter(character);
    return made;
}

class ScriptPageFittingTest : public ::testing::Test
{
protected:
    // Sets an element format in memory: width in points (a multiple of 9, so the inches are exact)
    // and the blank lines before it.
    void format(const char* type, qint64 width, qint64 linesBefore)
    {
        for (const auto& element : store().scriptElements())
            if (element->elementType() == QString::fromLatin1(type)) {
                element->setLeftIndent(1.5f);
                element->setRightIndent(1.5f + float(width) / 72.0f);
                element->setLinesBeforeText(linesBefore);
                return;
            }
        FAIL() << "no format " << type;
    }
    void dropFormat(const char* type)
    {
        store().scriptElements().removeIf(
            [type](const auto& element) { return element->elementType() == QString::fromLatin1(type); });
    }
    Production& store() { return m_fixture.store(); }

    ScriptFixture m_fixture;
};

TEST_F(ScriptPageFittingTest, EachTypeMeasuresAtItsWidth)
{
    // 243 points: Action + 12 holds 35 a line, + 8 holds 34; Dialogue + 5 holds 34, - 20 holds 30;
    // Transition + 10 holds 35; General + 5 holds 34.
    format("Scene Heading", 243, 4);
    format("Action", 243, 2);
    format("Dialogue", 243, 3);
    format("Character", 243, 1);
    format("Transition", 243, 5);
    format("General", 243, 6);
    format("New Act", 243, 0); // act lines are measured at 0 points, one letter a line
    ASSERT_EQ(store().widthForElement(QStringLiteral("Action")), 243);
    const ScriptPageFitting fitting(store());
    struct Case {
        const char* name;
        qint64 type;
        int perLine;   // letters that fill one line
        int cueLines;  // the cue line of dialogue
        qint64 before; // blank lines when the part does not open a page
    };
    const Case cases[] = {
        {"heading", 1, 35, 0, 4}, {"action", 2, 34, 0, 2},     {"dialogue", 3, 34, 1, 1},
        {"dual", 5, 30, 1, 1},    {"transition", 4, 35, 0, 5}, {"general", 8, 34, 0, 6},
        {"act line", 6, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto full = part(c.type, letters(c.perLine), QStringLiteral("BOB"));
        const auto over = part(c.type, letters(c.perLine + 1), QStringLiteral("BOB"));
        EXPECT_EQ(fitting.determineScriptPartLines(*full, true), c.cueLines + 1);
        EXPECT_EQ(fitting.determineScriptPartLines(*over, true), c.cueLines + 2);
        EXPECT_EQ(fitting.determineScriptPartLines(*full, false), c.cueLines + 1 + c.before);
    }
    // Dialogue without text is one line, wherever it stands.
    EXPECT_EQ(fitting.determineScriptPartLines(*part(3, QString(), QStringLiteral("BOB")), false), 1);
    EXPECT_EQ(fitting.determineScriptPartLines(*part(5, QString(), QStringLiteral("BOB")), true), 1);
    // The cue is ten blanks and the speaker: a long one wraps like any text.
    EXPECT_EQ(fitting.determineScriptPartLines(*part(3, QStringLiteral("Hi."), letters(30)), true), 3);
}

TEST_F(ScriptPageFittingTest, WithoutAGeneralFormatGeneralTextIsMeasuredAtFivePoints)
{
    dropFormat("General");
    const ScriptPageFitting fitting(store());
    EXPECT_EQ(fitting.determineScriptPartLines(*part(8, QStringLiteral("abc")), true), 3);
    EXPECT_EQ(fitting.determineScriptPartLines(*part(8, QStringLiteral("abc")), false), 3);
}

class PageSimulationTest : public ScriptPageFittingTest
{
protected:
    void SetUp() override
    {
        format("Scene Heading", 432, 1);
        format("Action", 432, 1);
        format("Dialogue", 432, 0);
        format("Character", 432, 1);
    }
    QList<qint64> linesAfterFitting(const QList<std::shared_ptr<ScriptPart>>& parts)
    {
        ScriptPageFitting(store()).pageFactorForScriptParts(parts);
        QList<qint64> lines;
        for (const auto& fitted : parts)
            lines << fitted->lines();
        return lines;
    }
};

TEST_F(PageSimulationTest, AHeadingMovesToTheNextPageWithoutTheLinesAfterIt)
{
    // 1 + 1 + 3 + 1 = 6 lines for the heading with the start of its dialogue.
    const auto run = [this](int filler) {
        return linesAfterFitting({part(2, linesOfText(filler)), part(1, QStringLiteral("INT. ROOM - DAY")),
                                  part(3, QStringLiteral("One.\nTwo."), QStringLiteral("BOB"))});
    };
    EXPECT_EQ(run(51), (QList<qint64>{51, 1, 4})); // 6 left: a new page
    EXPECT_EQ(run(50), (QList<qint64>{50, 2, 4})); // 7 left: it stays
}

TEST_F(PageSimulationTest, ADualPairTakesItsTallerPartOnce)
{
    // 45 lines, then the pair (4 and 6) leaves 6: a part of 1 + 5 still fits, one of 1 + 1 does not.
    const QList<qint64> lines = linesAfterFitting(
        {part(2, linesOfText(45)), part(5, QStringLiteral("a\nb\nc"), QStringLiteral("ANN")),
         part(5, QStringLiteral("a\nb\nc\nd\ne"), QStringLiteral("BOB")), part(2, linesOfText(5)),
         part(2, QStringLiteral("x"))});
    EXPECT_EQ(lines, (QList<qint64>{45, 4, 6, 6, 1}));
}

TEST_F(PageSimulationTest, ADualPartWithoutAPartnerCountsAlone)
{
    // Last in the array, after 56 lines: it opens a page of its own with its own count.
    EXPECT_EQ(
        linesAfterFitting({part(2, linesOfText(56)), part(5, QStringLiteral("a"), QStringLiteral("ANN"))}),
        (QList<qint64>{56, 2}));
    // Followed by other text: the next part is placed by its own rule, with its blank lines.
    EXPECT_EQ(
        linesAfterFitting({part(2, linesOfText(10)), part(5, QStringLiteral("a"), QStringLiteral("ANN")),
                           part(2, QStringLiteral("x"))}),
        (QList<qint64>{10, 2, 2}));
}

TEST_F(PageSimulationTest, APartTallerThanAPageFillsItAndTheNextOpensAnother)
{
    EXPECT_EQ(linesAfterFitting(
                  {part(2, linesOfText(60)), part(2, QStringLiteral("x")), part(2, QStringLiteral("y"))}),
              (QList<qint64>{60, 1, 2}));
}

} // namespace
