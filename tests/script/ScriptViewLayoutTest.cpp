// The whole-script view as data: field frames, texts and heights on the standard Letter formats
// (Scene Heading and Action 1.5-7.5 in, Character 3.5-7.25, Dialogue 2.5-6.0, Transition
// 5.5-7.0, General 1.5-7.5; blank lines before: heading 2, action, character and transition 1).
#include "script/ScriptViewLayout.h"

#include "import/PDFElement.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace
{

using Kind = ScriptViewLayout::Kind;
using Part = ScriptViewLayout::Part;
using LayoutScene = ScriptViewLayout::Scene;

// The arguments stand in the order the tests vary them, not in the field order of Part, so the
// braces below reorder them. The trailing 0 is the line count: layOut fills it in, while partLines
// only returns its result.
Part part(qint64 type, const QString& text, const QString& page = QStringLiteral("1"),
          const QString& character = QString(), const QString& number = QString())
{
    return {page, type, character, number, text, 0};
}

// The defaults describe an included scene that counts as having a heading. With hasHeading at 1 a
// scene whose parts hold no heading line shows no scene numbers at all, which the act label cases
// rely on; 0 puts the numbers beside its first part.
LayoutScene scene(qint64 key, const QString& number, QList<Part> parts, const QString& act = QString(),
                  qint64 hasHeading = 1, qint64 included = 1)
{
    return {key, act, QStringLiteral("1"), number, hasHeading, included, std::move(parts)};
}

// One field of the view as a test wants it. The constructor's defaults let a table row leave out
// the text and the tag, but they differ in effect: an omitted text is skipped, while an omitted
// tag is still compared and must be 0.
struct Expected {
    Expected(Kind k, QRectF f, QString t = QString(), qint64 key = 0)
        : kind(k), frame(f), text(std::move(t)), tag(key)
    {
    }
    Kind kind;
    QRectF frame;
    QString text; // null: not compared
    qint64 tag;
};

// The names are indexed by the enum's value, so they must stay in the order of Kind, and a new
// kind needs its name at the same position.
const char* kindName(Kind kind)
{
    static const char* names[] = {"heading", "action",       "dialogue",    "dual half", "transition",
                                  "general", "scene number", "page number", "page rule", "act label"};
    return names[int(kind)];
}

class ScriptViewLayoutTest : public ::testing::Test
{
protected:
    // Reads the formats from the store anew at each call, so a test that changes the store first
    // gets a layout with the changed widths. The text passed here is what an omitted scene shows
    // as its heading.
    ScriptViewLayout layout() const
    {
        return ScriptViewLayout(ScriptViewLayout::Metrics::of(m_fixture.store()), QStringLiteral("OMITTED"));
    }

    // Compares the fields by position, so the order in which the layout emits them is part of what
    // is tested: numbers after their heading, the right dual half before the left. Alignment and
    // measureWidth are not compared here; tests that care about them check them separately.
    void expectFields(const ScriptViewLayout::Result& result, const QList<Expected>& expected)
    {
        // The sizes must agree before the loop, which indexes both lists with the same i. A
        // failure leaves only this helper; the calling test runs on.
        ASSERT_EQ(result.fields.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const auto& field = result.fields.at(i);
            const auto& want = expected.at(i);
            // One side is made a std::string so that the names are compared by content; two plain
            // char pointers would be compared as addresses.
            EXPECT_EQ(kindName(field.kind), std::string(kindName(want.kind))) << "field " << i;
            EXPECT_EQ(field.frame, want.frame)
                << "field " << i << " at " << field.frame.x() << ", " << field.frame.y() << ", "
                << field.frame.width() << " x " << field.frame.height();
            // Null and empty differ here: QStringLiteral("") is not null, so an act label expected
            // to be blank is really checked for being blank.
            if (!want.text.isNull()) {
                EXPECT_EQ(field.text, want.text) << "field " << i;
            }
            // Headings carry their scene's key and the right half of a dual pair carries 2; the
            // other fields expected in these tests have 0.
            EXPECT_EQ(field.tag, want.tag) << "field " << i;
        }
    }

    // Mutable because layout() is const and still needs non-const access to the fixture to reach
    // its store.
    mutable ScriptFixture m_fixture;
};

} // namespace

TEST_F(ScriptViewLayoutTest, EachPartTypeCountsItsLinesAtItsMeasuringWidth)
{
    // Heading and action 61 letters a line, general 62, dialogue 35 with the eleven-blank cue,
    // dual 32, transition 16; other types have no width and no lines.
    const QString none;
    struct Case {
        const char* name;
        Part part;
        qint64 lines;
    };
    // Most cases come in pairs, one that just fills a line and one a letter longer. The cue's
    // eleven blanks count: 11 + 24 = 35 fits dialogue, 11 + 25 wraps and gives 2 + 1 = 3 lines. A
    // dialogue number would make that cue 41 letters with its "  (12)", yet the count stays 2. In
    // the blank line case the empty line inside the text does count; what is left out is the
    // format's blank line before an action.
    const Case cases[] = {
        {"heading", part(1, QString(61, u'h')), 1},
        {"heading wrapped", part(1, QString(62, u'h')), 2},
        {"two-line action", part(2, QString(61, u'a') + QStringLiteral(" b")), 2},
        {"general", part(8, QString(62, u'g')), 1},
        {"general wrapped", part(8, QString(63, u'g')), 2},
        {"cue of 24 and speech", part(3, QStringLiteral("Hi."), QStringLiteral("1"), QString(24, u'M')), 2},
        {"cue of 25 wraps", part(3, QStringLiteral("Hi."), QStringLiteral("1"), QString(25, u'M')), 3},
        {"empty speech", part(3, none, QStringLiteral("1"), QStringLiteral("MARY")), 1},
        {"dialogue number not counted",
         part(3, QStringLiteral("Hi."), QStringLiteral("1"), QString(24, u'M'), QStringLiteral("12")), 2},
        {"dual cue of 21", part(5, QStringLiteral("Hi."), QStringLiteral("1"), QString(21, u'B')), 2},
        {"dual cue of 22 wraps", part(5, QStringLiteral("Hi."), QStringLiteral("1"), QString(22, u'B')), 3},
        {"transition", part(4, QStringLiteral("SMASH CUT TO:")), 1},
        {"transition wrapped", part(4, QStringLiteral("SLOW DISSOLVE TO:")), 2},
        {"blank lines not counted", part(2, QStringLiteral("one\n\ntwo")), 3},
        {"act line", part(6, QStringLiteral("ACT ONE")), 0},
    };
    const ScriptViewLayout view = layout();
    for (const Case& c : cases)
        EXPECT_EQ(view.partLines(c.part), c.lines) << c.name;
}

TEST_F(ScriptViewLayoutTest, PartsStackAtTheirIndentsWithPageBreaksBetweenPages)
{
    // The list is not const because layOut writes each part's line count back into it. Pages are
    // text, so "3A" is a page like any other, and a break comes wherever a part's page differs
    // from that of the part before, inside a scene as well as between two.
    QList<LayoutScene> scenes = {
        scene(11, QStringLiteral("1"),
              {part(1, QStringLiteral("INT. HOUSE - DAY")), part(2, QStringLiteral("She waits.")),
               part(3, QStringLiteral("Hello."), QStringLiteral("1"), QStringLiteral("MARY"),
                    QStringLiteral("4"))}),
        scene(12, QStringLiteral("2"),
              {part(1, QStringLiteral("EXT. ROAD - NIGHT"), QStringLiteral("2")),
               part(4, QStringLiteral("CUT TO:"), QStringLiteral("2"))}),
        scene(13, QStringLiteral("3"),
              {part(1, QStringLiteral("INT. CAR - NIGHT"), QStringLiteral("2")),
               part(8, QStringLiteral("Over black."), QStringLiteral("3A"))}),
    };
    // The blank lines before a part are added to the height of the field above it, even across a
    // page break. So a field is (own lines + blank lines of the next part) x 15 + 2 tall: the
    // speech is (2 + 2) x 15 + 2 = 62 and ends at 131. The rule then stands at 131 + 72 = 203, the
    // labels at 227 and the next heading at 275. Left edges are the indents at 72 points an inch,
    // such as 2.5 x 72 = 180 for dialogue.
    const auto result = layout().layOut(scenes);
    // Heading: 1 line + 1 before the action, + 2 = 32; action: 1 + 1 before the cue; the speech
    // 2 + 2 before the next heading. The page change adds 72, the rule, 24, the labels and 48.
    expectFields(result,
                 {
                     {Kind::Heading, {108, 5, 468, 32}, QStringLiteral("INT. HOUSE - DAY"), 11},
                     {Kind::SceneNumber, {48, 5, 60, 12}, QStringLiteral("1")},
                     {Kind::SceneNumber, {550, 5, 60, 12}, QStringLiteral("1")},
                     {Kind::Action, {108, 37, 448, 32}, QStringLiteral("She waits.")},
                     {Kind::Dialogue, {180, 69, 263, 62}, QStringLiteral("           MARY  (4)\nHello.")},
                     {Kind::PageRule, {0, 203, 612, 12}, QString()},
                     {Kind::PageNumber, {12, 227, 40, 12}, QStringLiteral("2")},
                     {Kind::PageNumber, {560, 227, 40, 12}, QStringLiteral("2")},
                     {Kind::Heading, {108, 275, 468, 32}, QStringLiteral("EXT. ROAD - NIGHT"), 12},
                     {Kind::SceneNumber, {48, 275, 60, 12}, QStringLiteral("2")},
                     {Kind::SceneNumber, {550, 275, 60, 12}, QStringLiteral("2")},
                     {Kind::Transition, {240, 307, 336, 47}, QStringLiteral("CUT TO:")},
                     // The same page across scenes adds nothing.
                     {Kind::Heading, {108, 354, 468, 17}, QStringLiteral("INT. CAR - NIGHT"), 13},
                     {Kind::SceneNumber, {48, 354, 60, 12}, QStringLiteral("3")},
                     {Kind::SceneNumber, {550, 354, 60, 12}, QStringLiteral("3")},
                     {Kind::PageRule, {0, 443, 612, 12}, QString()},
                     {Kind::PageNumber, {12, 467, 40, 12}, QStringLiteral("3A")},
                     {Kind::PageNumber, {560, 467, 40, 12}, QStringLiteral("3A")},
                     {Kind::General, {108, 515, 448, 17}, QStringLiteral("Over black.")},
                 });
    // The last field ends at 515 + 17 = 532, and the view adds 10 below it.
    EXPECT_EQ(result.height, 542);
    // Field 7 is the right-hand page number and field 11 the transition.
    EXPECT_EQ(result.fields.at(7).alignment, ScriptViewLayout::Alignment::Right);
    EXPECT_EQ(result.fields.at(11).alignment, ScriptViewLayout::Alignment::Right);
    // The general text breaks at its own field's width; every part keeps its lines.
    EXPECT_EQ(result.fields.at(18).measureWidth, 448);
    // The count is the cue and one line of speech. The two blank lines that make the frame four
    // lines tall are not part of it.
    EXPECT_EQ(scenes.at(0).parts.at(2).lines, 2);
    EXPECT_EQ(scenes.at(1).parts.at(1).lines, 1);
}

TEST_F(ScriptViewLayoutTest, ADualPairTakesItsTallerHalfOnceAndTheRightHalfSitsBesideIt)
{
    // Three dual parts in a row: the first two form the pair, and the third must not join them.
    QList<LayoutScene> scenes = {
        scene(21, QStringLiteral("5"),
              {part(1, QStringLiteral("INT. BAR - NIGHT")),
               part(5, QStringLiteral("Hi."), QStringLiteral("1"), QStringLiteral("BOB")),
               part(5, QStringLiteral("Yes.\nNo."), QStringLiteral("1"), QStringLiteral("ANN")),
               part(5, QStringLiteral("Alone."), QStringLiteral("1"), QStringLiteral("CAL")),
               part(2, QStringLiteral("x"))})};
    // Both halves start at 37 and share the height of 62, so what follows starts at 99, once past
    // the pair. CAL's half is (2 + 1) x 15 = 45, which puts the action at 99 + 45 = 144.
    const auto result = layout().layOut(scenes);
    // BOB 2 lines, ANN 3, + 1 before the next cue: the pair is (3 + 1) x 15 + 2. CAL pairs with
    // no one: his half keeps its h, without the 2.
    expectFields(result,
                 {
                     {Kind::Heading, {108, 5, 468, 32}, QString(), 21},
                     {Kind::SceneNumber, {48, 5, 60, 12}},
                     {Kind::SceneNumber, {550, 5, 60, 12}},
                     {Kind::DualHalf, {370, 37, 217, 62}, QStringLiteral("           ANN\nYes.\nNo."), 2},
                     {Kind::DualHalf, {108, 37, 217, 62}, QStringLiteral("           BOB\nHi.")},
                     {Kind::DualHalf, {108, 99, 217, 45}, QStringLiteral("           CAL\nAlone.")},
                     {Kind::Action, {108, 144, 448, 17}, QStringLiteral("x")},
                 });
    EXPECT_EQ(result.height, 171);
    QList<qint64> lines;
    for (const auto& laid : scenes.at(0).parts)
        lines << laid.lines;
    // Each half keeps its own count, 2 for BOB and 3 for ANN, although their frames are equally
    // tall.
    EXPECT_EQ(lines, (QList<qint64>{1, 2, 3, 2, 1}));
}

TEST_F(ScriptViewLayoutTest, ActLabelsOpenOnTheFirstSceneOfAnActAndEmptyOnesFollowIt)
{
    // A scene with a single action line and the given act, so that between the labels only action
    // fields appear.
    const auto one = [](qint64 key, const char* act) {
        return scene(key, QString::number(key), {part(2, QStringLiteral("x"))}, QString::fromLatin1(act));
    };
    struct Case {
        const char* name;
        QList<LayoutScene> scenes;
        QList<Expected> fields;
        double height;
    };
    // A label takes 20 points, 15 for its field and 5 below, so the action after a label at 5
    // stands at 25. The last scene gets no label even when its act is new, as ACT THREE shows,
    // unless it is also the first. An empty act after a named one gets a blank label of the same
    // height.
    const QList<Case> cases = {
        {"first, empty after, new act, last",
         {one(1, "ACT ONE"), one(2, ""), one(3, "ACT TWO"), one(4, "ACT THREE")},
         {{Kind::ActLabel, {108, 5, 448, 15}, QStringLiteral("ACT ONE")},
          {Kind::Action, {108, 25, 448, 32}},
          {Kind::ActLabel, {108, 57, 448, 15}, QStringLiteral("")},
          {Kind::Action, {108, 77, 448, 32}},
          {Kind::ActLabel, {108, 109, 448, 15}, QStringLiteral("ACT TWO")},
          {Kind::Action, {108, 129, 448, 32}},
          {Kind::Action, {108, 161, 448, 17}}},
         188},
        {"the same act goes on without a label",
         {one(1, "TEASER"), one(2, "TEASER"), one(3, "")},
         {{Kind::ActLabel, {108, 5, 448, 15}, QStringLiteral("TEASER")},
          {Kind::Action, {108, 25, 448, 32}},
          {Kind::Action, {108, 57, 448, 32}},
          {Kind::Action, {108, 89, 448, 17}}},
         116},
        {"a single scene is first and last",
         {one(1, "ACT ONE")},
         {{Kind::ActLabel, {108, 5, 448, 15}, QStringLiteral("ACT ONE")}, {Kind::Action, {108, 25, 448, 17}}},
         52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // layOut changes the scenes it is given, so it works on a copy of the const case.
        QList<LayoutScene> scenes = c.scenes;
        const auto result = layout().layOut(scenes);
        expectFields(result, c.fields);
        EXPECT_EQ(result.height, c.height);
    }
    QList<LayoutScene> single = cases.at(2).scenes;
    EXPECT_EQ(layout().layOut(single).fields.at(0).alignment, ScriptViewLayout::Alignment::Centre);
}

TEST_F(ScriptViewLayoutTest, OmittedScenesAndScenesWithoutHeadingShowTheirNumbers)
{
    // A scene without a heading line shows its numbers where a heading's stand.
    QList<LayoutScene> scenes = {
        scene(7, QStringLiteral("7"), {part(1, QStringLiteral("7 OMITTED 7"))}, QString(), 1, 0),
        scene(8, QStringLiteral("8"), {part(2, QStringLiteral("Later.")), part(2, QStringLiteral("More."))},
              QString(), 0),
        scene(9, QStringLiteral("9"), {part(8, QStringLiteral("Note."))}, QString(), 0),
    };
    // The stored heading "7 OMITTED 7" is replaced by the layout's own text, with the numbers in
    // their separate fields. In scene 8 the numbers follow the first part at its height, 37, and
    // are not repeated for the second.
    const auto result = layout().layOut(scenes);
    expectFields(result, {
                             {Kind::Heading, {108, 5, 468, 32}, QStringLiteral("OMITTED"), 7},
                             {Kind::SceneNumber, {48, 5, 60, 12}, QStringLiteral("7")},
                             {Kind::SceneNumber, {550, 5, 60, 12}, QStringLiteral("7")},
                             {Kind::Action, {108, 37, 448, 32}, QStringLiteral("Later.")},
                             {Kind::SceneNumber, {48, 37, 60, 12}, QStringLiteral("8")},
                             {Kind::SceneNumber, {550, 37, 60, 12}, QStringLiteral("8")},
                             {Kind::Action, {108, 69, 448, 17}, QStringLiteral("More.")},
                             {Kind::General, {108, 86, 448, 17}, QStringLiteral("Note.")},
                             {Kind::SceneNumber, {48, 86, 60, 12}, QStringLiteral("9")},
                             {Kind::SceneNumber, {550, 86, 60, 12}, QStringLiteral("9")},
                         });
    EXPECT_EQ(scenes.at(0).parts.at(0).lines, 1);
}

TEST_F(ScriptViewLayoutTest, NoScenesGiveAnEmptyViewAndPositionsReplaceIndentsForOneLayout)
{
    QList<LayoutScene> none;
    const auto empty = layout().layOut(none);
    EXPECT_TRUE(empty.fields.isEmpty());
    // Only the 10 at the bottom remains; the 5 above the first field is not counted when there is
    // none.
    EXPECT_EQ(empty.height, 10);

    // Type 2 moves both heading and action, 3 the dialogue, 4 the transition; later ones win.
    ScriptViewLayout::Metrics metrics = ScriptViewLayout::Metrics::of(m_fixture.store());
    // Each element gives a type and its left and right edge in points. The two of type 3 test the
    // order: the second replaces both edges, so dialogue runs from 216 to 432 and is 216 wide, not
    // 200.
    metrics.applyPositions(
        {std::make_shared<PDFElement>(2, 90.0f, 504.0f), std::make_shared<PDFElement>(3, 200.0f, 400.0f),
         std::make_shared<PDFElement>(3, 216.0f, 432.0f), std::make_shared<PDFElement>(4, 396.0f, 522.0f),
         std::make_shared<PDFElement>(13, 288.0f, 504.0f)});
    EXPECT_EQ(metrics.left(QStringLiteral("Scene Heading")), 90);
    // The width follows from the new edges: 504 - 90 = 414.
    EXPECT_EQ(metrics.width(QStringLiteral("Action")), 414);
    EXPECT_EQ(metrics.left(QStringLiteral("Dialogue")), 216);
    EXPECT_EQ(metrics.width(QStringLiteral("Dialogue")), 216);
    EXPECT_EQ(metrics.right(QStringLiteral("Transition")), 522);
    EXPECT_EQ(metrics.left(QStringLiteral("Character")), 288);
    // The store keeps its own.
    EXPECT_EQ(ScriptViewLayout::Metrics::of(m_fixture.store()).left(QStringLiteral("Action")), 108);
}
