// The scenes the page walk makes of headings, and the act titles, end-of-act, continuation and
// omission lines it reads.
#include "PDFPageWalkTestSupport.h"

#include <gtest/gtest.h>

using walktest::Walk;

TEST(PDFScenesAndActs, AHeadingMakesASceneAndItsFirstPart)
{
    Walk walk;
    walk.page({{250, 740, "TITLE"},
               {72, 700, "7"},
               {108, 700, "INT. SHIP - NIGHT"},
               {532.8f, 700, "7"},
               {108, 676, "The ship rolls."}});
    // The string starts with the scene's ID, printed number, act title and page. The ID is 1 here
    // although the printed number is 7.
    EXPECT_EQ(walk.scenes(), QStringList{QStringLiteral("1|7||1|1|")});
    EXPECT_EQ(walk.result().scenes().first()->sortOrder, 1);
    EXPECT_EQ(walk.result().scenes().first()->hasHeading, 1);
    // A part string holds type, scene ID, page, order, speaker and text; type 1 is a heading, 2 is
    // action. The second field is the ID 1, not the number 7, and the repeated number at 532.8
    // stays out of the text.
    EXPECT_EQ(walk.parts(), (QStringList{QStringLiteral("1|1|1|1||INT. SHIP - NIGHT"),
                                         QStringLiteral("2|1|1|2||The ship rolls.")}));
}

TEST(PDFScenesAndActs, SceneNumbersAndHeadingTexts)
{
    const struct {
        const char* heading;
        const char* number;
        const char* text;
    } cases[] = {
        {"12 INT. HOUSE - DAY 12", "12", "INT. HOUSE - DAY"},
        {"5A EXT. PLAZA", "5A", "EXT. PLAZ"}, // the final A is one of the number's characters
        {"14", "14", ""},
        {" 15 INT. BARN", "15", "INT. BARN"}, // one leading blank goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        Walk walk;
        walk.openingPage({{72, 696, c.heading}});
        // openingPage already brings scene 1, so the row under test has to make the second, even
        // when it is a bare number such as 14. A failed ASSERT leaves the test, so later cases
        // don't run.
        ASSERT_EQ(walk.result().scenes().size(), 2);
        EXPECT_EQ(walk.result().scenes().last()->sceneNumber, QString::fromUtf8(c.number));
        EXPECT_EQ(walk.result().scriptParts().last()->scriptText, QString::fromUtf8(c.text));
    }
}

TEST(PDFScenesAndActs, PartsBeforeTheFirstHeadingOfAPageJoinIt)
{
    {
        SCOPED_TRACE("on the same page");
        Walk walk;
        walk.page({{250, 740, "TITLE"},
                   {108, 700, "Rain falls."},
                   {72, 676, "2"},
                   {108, 676, "INT. BARN - DAY"},
                   {532.8f, 676, "2"}});
        // The action above the heading takes the heading's scene ID and order 1; the heading
        // itself follows as order 2.
        EXPECT_EQ(walk.parts(), (QStringList{QStringLiteral("2|1|1|1||Rain falls."),
                                             QStringLiteral("1|1|1|2||INT. BARN - DAY")}));
    }
    {
        SCOPED_TRACE("on an earlier page");
        Walk walk;
        // The second line, at 72, gives the scene-number column without being a heading.
        walk.page({{250, 740, "TITLE"}, {108, 700, "Rain falls."}, {72, 688, "Thunder."}});
        walk.page({{504, 756, "2."}, {72, 720, "2"}, {108, 720, "INT. BARN - DAY"}, {532.8f, 720, "2"}});
        // A part of an earlier page keeps scene ID 0, and the heading's order starts again at 1.
        // The rows at 700 and 688 are 12 points apart and join into one paragraph.
        EXPECT_EQ(walk.parts(), (QStringList{QStringLiteral("2|0|1|1||Rain falls. Thunder."),
                                             QStringLiteral("1|1|2|1||INT. BARN - DAY")}));
    }
}

TEST(PDFScenesAndActs, ContinuedPagesGoOnWithTheCurrentScene)
{
    Walk walk;
    walk.openingPage({{108, 696, "Rain."}, {432, 672, "(CONTINUED)"}});
    walk.page({{504, 756, "2."},
               {72, 720, "1"},
               {108, 720, "CONTINUED:"},
               {532.8f, 720, "1"},
               {108, 708, "The rain goes on."}, // single spacing under the repeated heading
               {108, 696, "and on."}});
    EXPECT_EQ(walk.result().scenes().size(), 1);
    // Neither continuation line leaves a part. The text of page 2 stays in scene 1, and its order
    // goes on with 3.
    EXPECT_EQ(walk.parts(),
              (QStringList{QStringLiteral("1|1|1|1||INT. HOUSE - DAY"), QStringLiteral("2|1|1|2||Rain."),
                           QStringLiteral("2|1|2|3||The rain goes on. and on.")}));
}

TEST(PDFScenesAndActs, OmittedScenesAreKeptOutAndAdoptNothing)
{
    Walk walk;
    // The end-of-act line closes scene 1, so "Later." belongs to no scene. A normal heading
    // further down the page would take it in; the omitted one leaves it at ID 0 and starts its own
    // order at 1.
    walk.openingPage({{255.6f, 696, "END OF ACT ONE"}, {108, 672, "Later."}, {72, 648, "12 OMITTED 12"}});
    EXPECT_EQ(walk.scenes(), (QStringList{QStringLiteral("1|1||1|1|"), QStringLiteral("2|12||1|0|OMITTED")}));
    EXPECT_EQ(walk.parts().mid(1),
              (QStringList{QStringLiteral("2|0|1|2||Later."), QStringLiteral("1|2|1|1||OMITTED")}));
}

TEST(PDFScenesAndActs, ActTitlesAndEndOfActPages)
{
    Walk walk;
    walk.page({{250, 740, "TITLE"},
               {280.8f, 700, "ACT ONE"},
               {72, 676, "1"},
               {108, 676, "INT. HOUSE - DAY"},
               {532.8f, 676, "1"}});
    walk.page({{504, 756, "34."},
               {108, 720, "Rain."},
               {255.6f, 696, "END OF ACT ONE"},
               {108, 672, "Silence."},
               {270, 648, "END OF SHOW"},
               {108, 624, "Credits."}});
    walk.page({{504, 756, "35."},
               {108, 720, "Dawn."},
               {72, 696, "2"},
               {108, 696, "EXT. YARD - DAY"},
               {532.8f, 696, "2"}});
    // The act title outlasts the end-of-act line: scene 2 still carries ACT ONE, as no new title
    // has come.
    EXPECT_EQ(walk.scenes(),
              (QStringList{QStringLiteral("1|1|ACT ONE|1|1|"), QStringLiteral("2|2|ACT ONE|35|1|")}));
    // Page 34 has two closing lines, END OF ACT ONE and END OF SHOW, but is listed once.
    EXPECT_EQ(walk.result().endOfActPages(), QStringList{QStringLiteral("34")});
    // The heading on page 35 reaches back to "Dawn." on its own page, not to the two parts left at
    // ID 0 on page 34. Having adopted a part, it goes on counting with 6.
    EXPECT_EQ(walk.parts(),
              (QStringList{QStringLiteral("1|1|1|1||INT. HOUSE - DAY"), QStringLiteral("2|1|34|2||Rain."),
                           QStringLiteral("2|0|34|3||Silence."), QStringLiteral("2|0|34|4||Credits."),
                           QStringLiteral("2|2|35|5||Dawn."), QStringLiteral("1|2|35|6||EXT. YARD - DAY")}));
}
