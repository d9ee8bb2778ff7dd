// What the page walk makes of a paragraph from where its lines start: cues and speeches,
// parentheticals, dual dialogue, transitions and action, with the element layouts they report.
#include "PDFPageWalkTestSupport.h"

#include <gtest/gtest.h>

using walktest::Walk;

// The page helper puts the heading "INT. HOUSE - DAY" first, so the given lines start at part 2.
// Characters are 7 points wide in the reports: JOHN runs from 252 to 252 + 4 * 7 = 280, and the 20
// characters of the longer speech line from 180 to 320.
TEST(PDFElementClassification, ACueAndItsSpeechMakeOneDialoguePart)
{
    Walk walk;
    walk.openingPage(
        {{252, 696, "JOHN"}, {180, 684, "Hello there, friend."}, {180, 672, "Bye."}, {108, 648, "He goes."}});
    EXPECT_EQ(walk.parts(), (QStringList{QStringLiteral("1|1|1|1||INT. HOUSE - DAY"),
                                         QStringLiteral("3|1|1|2|JOHN|Hello there, friend. Bye."),
                                         QStringLiteral("2|1|1|3||He goes.")}));
    // The cue's extent, the speech's (from its left edge to the end of its longer line), the action.
    EXPECT_EQ(walk.reports(), (QStringList{QStringLiteral("13:252-280"), QStringLiteral("3:180-320"),
                                           QStringLiteral("2:108-164")}));
}

// The starts are in points, 72 to the inch: 331.2 is 4.6 inches and 432 is 6. Capitals alone do
// not make a cue, and a line at the cue's place needs a speech under it to become one.
TEST(PDFElementClassification, WhereALineStartsDecidesWhatItBegins)
{
    const struct {
        const char* name;
        float x;
        const char* text;
        const char* part;
    } cases[] = {
        {"capitals at 4.6 inches are no cue", 331.2f, "THE DOOR SLAMS.", "2|1|1|2||THE DOOR SLAMS."},
        {"a line at 6 inches is a transition", 432, "CUT TO:", "4|1|1|2||CUT TO:"},
        {"a lone cue is action", 252, "JOHN", "2|1|1|2||JOHN"},
        {"so is a lone cue with an extension", 252, "JOHN (V.O.)", "2|1|1|2||JOHN (V.O.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Walk walk;
        // "Next." stands 24 points lower at the action margin, so the tested line is a paragraph
        // of its own with no speech following.
        walk.openingPage({{c.x, 696, c.text}, {108, 672, "Next."}});
        // A wrong count ends the test here, before at() is asked for a part that may not exist.
        ASSERT_EQ(walk.parts().size(), 3);
        EXPECT_EQ(walk.parts().at(1), QString::fromUtf8(c.part));
        EXPECT_EQ(walk.parts().at(2), QStringLiteral("2|1|1|3||Next."));
    }
}

// A parenthetical stays in its speaker's part, on a line of its own after four blanks, but is
// reported as an element of type 14. It therefore splits JOHN's speech into two reports of type 3.
// A parenthetical over two lines is joined with a blank, and its report reaches the end of the
// longer line: 216 + 11 * 7 = 293.
TEST(PDFElementClassification, ParentheticalsStandOnLinesOfTheirOwn)
{
    Walk walk;
    walk.openingPage({{252, 696, "JOHN"},
                      {180, 684, "I know."},
                      {216, 672, "(beat)"},
                      {180, 660, "Go."},
                      {252, 636, "MARY"},
                      {216, 624, "(looking at"},
                      {216, 612, "the door)"},
                      {180, 600, "No."}});
    EXPECT_EQ(walk.parts().mid(1),
              (QStringList{QStringLiteral("3|1|1|2|JOHN|I know.\n    (beat)\nGo."),
                           // (Once the opening one lost its indent.)
                           QStringLiteral("3|1|1|3|MARY|    (looking at the door)\nNo.")}));
    EXPECT_EQ(walk.reports(), (QStringList{
                                  QStringLiteral("13:252-280"),
                                  QStringLiteral("3:180-229"),
                                  QStringLiteral("14:216-258"),
                                  QStringLiteral("3:180-201"),
                                  QStringLiteral("13:252-280"),
                                  // the parenthetical ends on the line whose first ")" ends it
                                  QStringLiteral("14:216-293"),
                                  QStringLiteral("3:180-201"),
                              }));
}

TEST(PDFElementClassification, DualDialogueMakesTwoPartsLeftFirst)
{
    // The two cues share the height 672, which sets the columns side by side. Rows alternate
    // between left and right, yet each half comes out whole, the left one first. "Neither." starts
    // at 288, between the columns at 172.8 and 331.2, and is in neither part.
    Walk walk;
    walk.openingPage({{108, 696, "They meet."},
                      {180, 672, "JOHN"},
                      {396, 672, "MARY"},
                      {172.8f, 660, "Hello."},
                      {331.2f, 660, "Hi."},
                      {172.8f, 648, "Nice day."},
                      {288, 636, "Neither."},
                      {108, 612, "They part."}});
    EXPECT_EQ(
        walk.parts().mid(1),
        (QStringList{QStringLiteral("2|1|1|2||They meet."), QStringLiteral("5|1|1|3|JOHN|Hello.\nNice day."),
                     QStringLiteral("5|1|1|4|MARY|Hi."), QStringLiteral("2|1|1|5||They part.")}));
}

// The first line starts at 120 but its report starts at 108, while the right end is still measured
// from the line itself: 120 + 16 * 7 = 232. The blank paragraph takes no part number, so "More."
// is part 3.
TEST(PDFElementClassification, ActionReportsTheTextMarginAndBlankParagraphsMakeNothing)
{
    Walk walk;
    walk.openingPage({{120, 696, "Indented action."}, {108, 672, "   "}, {108, 648, "More."}});
    EXPECT_EQ(walk.parts().mid(1),
              (QStringList{QStringLiteral("2|1|1|2||Indented action."), QStringLiteral("2|1|1|3||More.")}));
    EXPECT_EQ(walk.reports(), (QStringList{QStringLiteral("2:108-232"), QStringLiteral("2:108-143")}));
}

// The blank is left out only where the hyphen directly follows a letter or digit and the next line
// goes on with one. A double hyphen, a hyphen after a blank and a next line opening with "(" all
// keep it.
TEST(PDFElementClassification, ALineEndingInAHyphenGoesOnWithoutABlank)
{
    const struct {
        const char* first;
        const char* second;
        const char* joined;
    } cases[] = {
        // (Once joined with a blank: "note- lu".)
        {"Veda hums a note-", "lu and stops.", "Veda hums a note-lu and stops."},
        {"The 1990-", "1995 season.", "The 1990-1995 season."},
        {"He was going to --", "wait.", "He was going to -- wait."},
        {"A lone -", "dash.", "A lone - dash."},
        {"Ends in a hyphen-", "(quietly)", "Ends in a hyphen- (quietly)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joined);
        Walk action;
        action.openingPage({{108, 696, c.first}, {108, 684, c.second}});
        EXPECT_EQ(action.parts().last(), QStringLiteral("2|1|1|2||%1").arg(QString::fromUtf8(c.joined)));
        Walk speech;
        speech.openingPage({{252, 696, "VEDA"}, {180, 684, c.first}, {180, 672, c.second}});
        const QString speechPart = speech.parts().last();
        // Within a speech a line opening with "(" is a parenthetical, so it gets its own indented
        // line and the joined text holds for the action alone.
        if (QByteArray(c.second).startsWith('('))
            EXPECT_EQ(speechPart, QStringLiteral("3|1|1|2|VEDA|%1\n    %2")
                                      .arg(QString::fromUtf8(c.first), QString::fromUtf8(c.second)));
        else
            EXPECT_EQ(speechPart, QStringLiteral("3|1|1|2|VEDA|%1").arg(QString::fromUtf8(c.joined)));
    }
}
