// One scene's parts as the scene window lays them out, on the standard Letter formats (Scene
// Heading and Action 1.5-7.5 in, Dialogue 2.5-6.0, Transition 5.5-7.0).
#include "script/SceneScriptLayout.h"

#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{

// The closing 0 is the line count. layOut fills it in on the scene's own parts, and the tests read
// it from there afterwards.
ScriptViewLayout::Part scenePart(qint64 type, const QString& text, const QString& page = QStringLiteral("1"),
                                 const QString& character = QString())
{
    return {page, type, character, QString(), text, 0};
}

// The fields of the kind, in layout order.
QList<ScriptViewLayout::Field> fieldsOf(const SceneScriptLayout::Result& result, ScriptViewLayout::Kind kind)
{
    QList<ScriptViewLayout::Field> found;
    for (const auto& field : result.layout.fields)
        if (field.kind == kind)
            found << field;
    return found;
}

class SceneScriptLayoutTest : public ::testing::Test
{
protected:
    // The two texts are the word for an omitted heading, which comes out in capitals, and the
    // pattern for the closing act label, with %1 replaced by the act's name.
    SceneScriptLayout layout() const
    {
        return SceneScriptLayout(ScriptViewLayout::Metrics::of(m_fixture.store()), QStringLiteral("Omitted"),
                                 QStringLiteral("END OF %1"));
    }
    // Mutable so that the const layout() can still ask the fixture for its store.
    mutable ScriptFixture m_fixture;
};

} // namespace

TEST_F(SceneScriptLayoutTest, APartOnANewPageFollowsABarAndPageLabels)
{
    SceneScriptLayout::Scene scene;
    scene.scriptPageNumber = QStringLiteral("1");
    // The first two parts are on the scene's own page 1, and the third is on page 2, which is what
    // brings in the bar and the labels.
    scene.parts = {scenePart(1, QStringLiteral("INT. HOUSE - DAY")), scenePart(2, QStringLiteral("Rain.")),
                   scenePart(2, QStringLiteral("Next page."), QStringLiteral("2"))};
    const auto result = layout().layOut(scene, 840);
    using Kind = ScriptViewLayout::Kind;
    const auto heading = fieldsOf(result, Kind::Heading);
    ASSERT_EQ(heading.size(), 1);
    // Indents are inches times 72: 1.5 in is 108, and the 6 in up to 7.5 are 432. A heading is 36
    // wider than that and an action 16. The first part starts at 5.
    EXPECT_EQ(heading.first().frame, QRectF(108, 5, 432 + 36, 22));
    const auto actions = fieldsOf(result, Kind::Action);
    ASSERT_EQ(actions.size(), 2);
    // One line of text takes 22, so the second part starts at 5 + 22 = 27.
    EXPECT_EQ(actions.at(0).frame, QRectF(108, 27, 432 + 16, 22));
    // The part ends at 49: the bar 20 below, the labels 20 below it, the part 20 below them.
    const auto bars = fieldsOf(result, Kind::PageRule);
    ASSERT_EQ(bars.size(), 1);
    // The bar spans the full 8.5 in page, 612, and not just the text column.
    EXPECT_EQ(bars.first().frame, QRectF(0, 69, 612, 12));
    QList<QRectF> labels;
    // The labels are picked by their height on the page, 89, the row under the bar.
    for (const auto& field : fieldsOf(result, Kind::PageNumber))
        if (field.frame.y() == 89)
            labels << field.frame;
    // The right label ends at 555 + 45 = 600, leaving the same margin of 12 as the left one.
    EXPECT_EQ(labels, (QList<QRectF>{QRectF(12, 89, 45, 12), QRectF(555, 89, 45, 12)}));
    EXPECT_EQ(actions.at(1).frame.top(), 109);
    // The tag is the part's index in scene.parts, so a field can be traced back to its part. The
    // bar and labels in between do not shift it.
    EXPECT_EQ(actions.at(1).tag, 2);
    // Each drawn part has its page mark at its top; the view sits centred in the area.
    EXPECT_EQ(fieldsOf(result, Kind::PageNumber).size(), 2);
    QList<QRectF> marks;
    for (const auto& field : fieldsOf(result, Kind::PageMark))
        marks << field.frame;
    EXPECT_EQ(marks, (QList<QRectF>{QRectF(2, 5, 40, 12), QRectF(2, 27, 40, 12), QRectF(2, 109, 40, 12)}));
    // The last part's top and height, then 20 of space at the bottom.
    EXPECT_EQ(result.layout.height, 109 + 22 + 20);
    EXPECT_EQ(result.x, 840 / 2 - 270);
    // layOut writes the line counts back into the scene it was given.
    for (const auto& part : scene.parts)
        EXPECT_EQ(part.lines, 1);
}

TEST_F(SceneScriptLayoutTest, ADualPairStandsSideBySideAtTheTallerHalfsHeight)
{
    SceneScriptLayout::Scene scene;
    scene.scriptPageNumber = QStringLiteral("1");
    const QString shortSpeech = QStringLiteral("Where were you all of last night? Tell me.");
    const QString longSpeech =
        QStringLiteral("Out walking by the river until the rain came down so hard that "
                       "I could not see the far bank at all, and then home.");
    scene.parts = {scenePart(5, shortSpeech, QStringLiteral("1"), QStringLiteral("ANNA")),
                   scenePart(5, longSpeech, QStringLiteral("1"), QStringLiteral("BEN")),
                   scenePart(2, QStringLiteral("They stare."))};
    const auto result = layout().layOut(scene, 840);
    // Asserted first, because the heights below hold only for this wrapping: if the texts broke
    // into other line counts, the numbers after it would mean nothing.
    ASSERT_EQ(scene.parts.at(0).lines, 3);
    ASSERT_EQ(scene.parts.at(1).lines, 5);
    const auto halves = fieldsOf(result, ScriptViewLayout::Kind::DualHalf);
    ASSERT_EQ(halves.size(), 2);
    for (const auto& half : halves) {
        EXPECT_EQ(half.frame.top(), 5);
        // Both halves get the height of the five-line speech, the three-line one too, so the next
        // part clears the taller side.
        EXPECT_EQ(half.frame.height(), 82);
        EXPECT_EQ(half.frame.width(), 252 - 35);
    }
    // Sorted so that the test does not depend on which half is laid out first.
    QList<qint64> tags{halves.at(0).tag, halves.at(1).tag};
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (QList<qint64>{0, 1}));
    // y advanced once, by the pair's height.
    const auto action = fieldsOf(result, ScriptViewLayout::Kind::Action);
    ASSERT_EQ(action.size(), 1);
    EXPECT_EQ(action.first().frame.top(), 5 + 82);
    // What is painted is what was counted.
    for (const auto& half : halves)
        EXPECT_EQ(half.lines.size(), half.tag == 0 ? 3 : 5);
}

TEST_F(SceneScriptLayoutTest, ActLinesAndAnOmittedHeading)
{
    struct Case {
        const char* name;
        bool opens, closes, omitted;
    };
    for (const Case& c :
         {Case{"opens and closes, omitted", true, true, true}, Case{"inside its act", false, false, false}}) {
        SCOPED_TRACE(c.name);
        SceneScriptLayout::Scene scene;
        scene.scriptPageNumber = QStringLiteral("1");
        // The act's name is set in both cases; the flags alone decide whether labels are drawn.
        scene.act = QStringLiteral("ACT ONE");
        scene.actOpens = c.opens;
        scene.actCloses = c.closes;
        scene.omitted = c.omitted;
        scene.parts = {scenePart(1, QStringLiteral("INT. HOUSE - DAY")),
                       scenePart(6, QStringLiteral("ACT ONE")), scenePart(2, QStringLiteral("Rain."))};
        const auto result = layout().layOut(scene, 700);
        const auto acts = fieldsOf(result, ScriptViewLayout::Kind::ActLabel);
        const auto heading = fieldsOf(result, ScriptViewLayout::Kind::Heading);
        ASSERT_EQ(heading.size(), 1);
        EXPECT_EQ(heading.first().text,
                  c.omitted ? QStringLiteral("OMITTED") : QStringLiteral("INT. HOUSE - DAY"));
        EXPECT_FALSE(SceneScriptLayout::clickable(heading.first().kind));
        // A new-act part takes its line's height and draws nothing.
        const double top = c.opens ? 25 : 5;
        EXPECT_EQ(heading.first().frame.top(), top);
        // The heading takes 22 and the new-act part another 22, so the action starts at 25 + 44 =
        // 69 with the label and at 49 without it.
        EXPECT_EQ(fieldsOf(result, ScriptViewLayout::Kind::Action).first().frame.top(), top + 22 + 22);
        if (!c.opens) {
            EXPECT_TRUE(acts.isEmpty());
            // With no labels in the list, the calls to first() and last() below would have nothing
            // to return.
            continue;
        }
        ASSERT_EQ(acts.size(), 2);
        EXPECT_EQ(acts.first().frame, QRectF(0, 5, 612, 12));
        EXPECT_EQ(acts.first().text, QStringLiteral("ACT ONE"));
        EXPECT_EQ(acts.last().text, QStringLiteral("END OF ACT ONE"));
        // The closing label follows the three parts: 25 + 66 = 91. The view then ends at 91 + 20
        // for the label + 20 at the bottom = 131.
        EXPECT_EQ(acts.last().frame.top(), top + 3 * 22);
        EXPECT_EQ(result.layout.height, top + 3 * 22 + 20 + 20);
    }
}
