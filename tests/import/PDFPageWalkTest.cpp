// The page walk's skeleton, fed pages of lines: layout columns, page numbers, the distances that
// make paragraphs, the measured join of pieces and the heading test.
#include "PDFPageWalkTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using walktest::Walk;

TEST(PDFPageWalkColumns, BothSideNumbersOrTheSmallestXOfTheFirstPage)
{
    {
        SCOPED_TRACE("a heading numbered on both sides, then a lower line");
        Walk walk;
        walk.page({{250, 740, "TITLE"},
                   {72.3f, 700, "12"},
                   {108, 700, "INT. HOUSE - DAY"},
                   {532.8f, 700, "12"},
                   {108, 676, "Rain."}});
        EXPECT_EQ(walk.state().sceneNumberColumn, 72.3f);
        EXPECT_EQ(walk.state().textMargin, 108.0f);
    }
    {
        // (Once the smallest x and the next one: every paragraph at the margin became a scene.)
        SCOPED_TRACE("no numbers: no column");
        Walk walk;
        walk.page({{504, 756, "1."}, {108.2f, 720, "A"}, {252, 696, "B"}, {180, 684, "C"}});
        EXPECT_EQ(walk.state().sceneNumberColumn, PDFParseState::UnknownColumn);
        EXPECT_EQ(walk.state().textMargin, PDFParseState::UnknownColumn);
    }
    {
        SCOPED_TRACE("a pair whose second text does not end its row does not count");
        Walk walk;
        walk.page({{504, 756, "1."},
                   {180, 720, "5"},
                   {300, 720, "TEXT"},
                   {396, 720, "5"},
                   {450, 720, "NO."},
                   {120, 700, "D"}});
        EXPECT_EQ(walk.state().sceneNumberColumn, PDFParseState::UnknownColumn);
    }
    {
        // (Once two equal words of a row, "the" and "the", were taken for the number columns.)
        SCOPED_TRACE("equal texts that are no scene numbers");
        Walk walk;
        walk.page({{108, 720, "Over"}, {150, 720, "the"}, {250, 720, "the"}, {108, 700, "Rain."}});
        EXPECT_EQ(walk.state().sceneNumberColumn, PDFParseState::UnknownColumn);
    }
    {
        SCOPED_TRACE("numbers on the left only, left of all other text");
        Walk walk;
        walk.page(
            {{250, 740, "TITLE"}, {72, 700, "12A"}, {108, 700, "INT. HOUSE - DAY"}, {108, 676, "Rain."}});
        EXPECT_EQ(walk.state().sceneNumberColumn, 72.0f);
        EXPECT_EQ(walk.state().textMargin, 108.0f);
        Walk words;
        words.page({{250, 740, "TITLE"}, {108, 700, "12"}, {126, 700, "men"}, {108, 676, "Rain."}});
        EXPECT_EQ(words.state().sceneNumberColumn, PDFParseState::UnknownColumn);
    }
    {
        SCOPED_TRACE("a first page of one line sets nothing; the next page tries again");
        Walk walk;
        walk.page({{250, 740, "TITLE"}});
        EXPECT_EQ(walk.state().sceneNumberColumn, PDFParseState::UnknownColumn);
        EXPECT_EQ(walk.state().textMargin, PDFParseState::UnknownColumn);
        walk.page({{504, 756, "2."}, {72, 720, "3"}, {108, 720, "EXT. YARD - DAY"}, {532.8f, 720, "3"}});
        EXPECT_EQ(walk.state().sceneNumberColumn, 72.0f);
        EXPECT_EQ(walk.state().textMargin, 108.0f);
    }
}

TEST(PDFPageWalkPageNumbers, TheHeaderOfEachLaterPageGivesItsNumber)
{
    const struct {
        const char* header;
        const char* number;
        qint64 counted;
    } cases[] = {
        {"Page 23.", "23", 1},
        {"23.", "23", 1},
        {"12A.", "12A", 1},
        {"Rev. 5/12 23A", "23A", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        Walk walk;
        walk.openingPage({{108, 696, "Rain."}});
        EXPECT_EQ(walk.state().currentPageNumber, QStringLiteral("1"));
        walk.page({{400, 756, c.header}, {108, 720, "Wind."}});
        EXPECT_EQ(walk.state().currentPageNumber, QString::fromUtf8(c.number));
        EXPECT_EQ(walk.result().pageCount(), c.counted);
        EXPECT_EQ(walk.parts().last(), QStringLiteral("2|1|%1|3||Wind.").arg(QString::fromUtf8(c.number)));
    }
}

TEST(PDFPageWalkPageNumbers, ALaterPageWithoutHeaderKeepsTheHeadingOfItsFirstRow)
{
    // (Once the row was taken for the header: page number 14, and the heading was lost.) The page,
    // which prints no number, is numbered by its place (once it kept "1", as every page did).
    Walk walk;
    walk.openingPage({{108, 696, "Rain."}});
    walk.page({{72, 720, "14"}, {108, 720, "INT. BARN - DAY"}, {532.8f, 720, "14"}, {108, 696, "Hay."}});
    EXPECT_EQ(walk.state().currentPageNumber, QStringLiteral("2"));
    EXPECT_EQ(walk.result().pageCount(), 1);
    EXPECT_EQ(walk.scenes(), (QStringList{QStringLiteral("1|1||1|1|"), QStringLiteral("2|14||2|1|")}));
    EXPECT_EQ(walk.parts().last(), QStringLiteral("2|2|2|2||Hay."));

    // A first row of body text is no header either: it begins a paragraph.
    Walk body;
    body.openingPage({{108, 696, "Rain."}});
    body.page({{108, 720, "Wind."}, {108, 708, "More wind."}});
    EXPECT_EQ(body.state().currentPageNumber, QStringLiteral("2"));
    EXPECT_EQ(body.parts().last(), QStringLiteral("2|1|2|3||Wind. More wind."));
}

TEST(PDFPageWalkPageNumbers, AFirstRowEndingInAFigureIsAHeaderOnlyWhereNoBodyTextStands)
{
    // A script that prints no page numbers may begin a page with a cue or a line of speech that ends
    // in a figure. (Once "NARRATOR 1" was taken for the header of page "1": the cue was lost, the
    // parenthetical became the cue, and the speech was on page "1".)
    const struct {
        const char* name;
        float x;
        const char* firstRow;
        const char* number;
        const char* part;
    } cases[] = {
        {"a cue", 252, "NARRATOR 1", "2", "3|1|2|3|NARRATOR 1|    (softly)\nOnce upon a time."},
        {"a line of speech", 180, "We meet at 3", "2", "2|1|2|3||We meet at 3 (softly) Once upon a time."},
        {"control: a page number alone, centred", 288, "7.", "7", "2|1|7|3||(softly) Once upon a time."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Walk walk;
        walk.openingPage({{108, 696, "Rain."}});
        walk.page({{c.x, 761, c.firstRow}, {216, 749, "(softly)"}, {180, 737, "Once upon a time."}});
        EXPECT_EQ(walk.state().currentPageNumber.toStdString(), c.number);
        EXPECT_EQ(walk.parts().last().toStdString(), c.part);
    }
}

TEST(PDFPageWalkDistances, SingleSpacingGoesOnAndWiderGapsBreak)
{
    const struct {
        float distance;
        QStringList actions;
    } cases[] = {
        {9.0f, {QStringLiteral("One. Two.")}},
        {12.0f, {QStringLiteral("One. Two.")}},
        {13.0f, {QStringLiteral("One. Two.")}},
        {13.5f, {QStringLiteral("One."), QStringLiteral("Two.")}},
        {14.0f, {QStringLiteral("One."), QStringLiteral("Two.")}},
        {8.9f, {QStringLiteral("One.Two.")}}, // one row: the second piece follows without a gap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Walk walk;
        walk.openingPage({{108, 696, "One."}, {108, 696 - c.distance, "Two."}});
        QStringList actions;
        for (const auto& part : walk.result().scriptParts()) {
            if (part->partType == 2)
                actions << part->scriptText;
        }
        EXPECT_EQ(actions, c.actions);
    }

    // Right under a page's first row even single spacing begins a new paragraph.
    Walk walk;
    walk.openingPage({});
    walk.page({{504, 756, "2."}, {108, 744, "Body."}});
    EXPECT_EQ(walk.parts().last(), QStringLiteral("2|1|2|2||Body."));
}

TEST(PDFLinePitch, TheMostCommonStepOfTheBodyTextWithinItsTypeSize)
{
    const struct {
        const char* name;
        float size;               // of every line
        std::vector<float> steps; // from each row to the next, over two pages
        float pitch;
    } cases[] = {
        {"Courier at six lines to the inch", 12, {12, 12, 24, 12, 24, 12, 12, 24, 12}, 12},
        {"12-point type 16 points apart", 12, {16, 16, 32, 16, 32, 16, 16, 32, 16}, 16},
        {"10-point type 14 points apart", 10, {14, 28, 14, 14, 28, 14, 14, 28}, 14},
        {"one-line paragraphs only: a blank line is no pitch", 12, {24, 24, 24, 24, 24, 24, 24, 24}, 12},
        {"13 points is near enough the standard", 12, {13, 13, 26, 13, 13, 26, 13, 13}, 12},
        {"too few steps to tell", 12, {16, 16, 32}, 12},
        {"lines that carry no size", 0, {16, 16, 32, 16, 32, 16, 16, 32, 16}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PDFLinePitch pitch;
        // Each row two pieces, the second a little off the first's baseline (as a scene number
        // set in a size of its own is).
        QList<PDFImportLine> page;
        float y = 720;
        for (size_t k = 0; k <= c.steps.size(); ++k) {
            for (const float dy : {0.0f, -1.0f}) {
                PDFImportLine line;
                line.text = QStringLiteral("Text");
                line.x = 108 + 100 * -dy;
                line.y = y + dy;
                line.fontSize = c.size;
                page.append(line);
            }
            if (k == c.steps.size() / 2) { // the rest on a second page
                pitch.learnFrom(page);
                page.clear();
                y = 720;
            } else if (k < c.steps.size()) {
                y -= c.steps[k];
            }
        }
        pitch.learnFrom(page);
        EXPECT_FLOAT_EQ(pitch.pitch(), c.pitch);
    }
}

TEST(PDFPageWalkJoins, PiecesOfOneRowAreJoinedByTheirMeasuredGap)
{
    // "INT. HOUSE" measures 72 points: its end is at 180.
    const struct {
        float x;
        const char* text;
    } cases[] = {{186, "INT. HOUSE - DAY"}, {184, "INT. HOUSE- DAY"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Walk walk;
        walk.openingPage({{108, 696, "INT. HOUSE"}, {c.x, 696, "- DAY"}});
        EXPECT_EQ(walk.parts().last(), QStringLiteral("2|1|1|2||%1").arg(QString::fromUtf8(c.text)));
    }

    // No right edge goes beyond 540, however long the line.
    Walk walk;
    walk.openingPage({{108, 696, "A line of action that runs on far beyond the right margin of the page."},
                      {500, 696, "More"}});
    EXPECT_EQ(walk.reports(), QStringList{QStringLiteral("2:108-540")});
}

TEST(PDFPageWalkPages, TitleBlocksLinesBelowThePageAndParagraphsAtTheFoot)
{
    {
        SCOPED_TRACE("a title row and a gap on the first page are dropped");
        Walk walk;
        walk.page({{200, 740, "THE BIG SCRIPT"},
                   {72, 716, "1"},
                   {108, 716, "INT. HOUSE - DAY"},
                   {532.8f, 716, "1"}});
        EXPECT_EQ(walk.parts(), QStringList{QStringLiteral("1|1|1|1||INT. HOUSE - DAY")});
        EXPECT_EQ(walk.state().currentPageNumber, QStringLiteral("1"));
    }
    {
        SCOPED_TRACE("a line below the page is skipped and leaves the reference where it was");
        Walk walk;
        walk.openingPage({{108, 100, "One."}, {108, 88, "Two."}, {108, -5, "Lost."}});
        // The closing line 30 points below "Two." still lies on the page and ends the paragraph.
        EXPECT_EQ(walk.parts().last(), QStringLiteral("2|1|1|2||One. Two."));
    }
    {
        // (Once it went on into the next page, where the page header took its place and it was
        // lost.)
        SCOPED_TRACE("a paragraph less than 30 points above the foot ends on its page");
        Walk walk;
        walk.openingPage({{108, 44, "Almost"}, {108, 32, "at the"}, {108, 20, "foot."}});
        EXPECT_EQ(walk.parts().last(), QStringLiteral("2|1|1|2||Almost at the foot."));
        walk.page({{504, 756, "3."}, {108, 720, "Top."}});
        EXPECT_EQ(walk.state().currentPageNumber, QStringLiteral("3"));
        EXPECT_EQ(walk.parts().last(), QStringLiteral("2|1|3|3||Top."));
    }
}

TEST(PDFPageWalkHeadings, ALineOnTheColumnOrWholeCellsLeftOfItStartsAHeading)
{
    const struct {
        const char* name;
        float numberColumn;
        float x;
        bool heading;
    } cases[] = {
        {"on the column", 72, 72, true},
        {"two cells left", 72, 58, true},
        {"twelve points left", 72, 60, false},
        {"right of the column", 72, 79, false},
        {"on a column with a small fraction", 72.3f, 72.3f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Walk walk;
        walk.page({{c.numberColumn, 720, "1"},
                   {108, 720, "INT. HOUSE - DAY"},
                   {532.8f, 720, "1"},
                   {c.x, 696, "2 EXT. YARD - DAY"}});
        EXPECT_EQ(walk.state().sceneNumberColumn, c.numberColumn);
        EXPECT_EQ(walk.result().scenes().size(), c.heading ? 2 : 1);
    }
}

TEST(PDFPageWalkHeadings, WithoutSceneNumbersNoLineStartsAHeading)
{
    // (Once the smallest x was the number column, and both headings became scenes.)
    Walk walk;
    walk.page({{250, 740, "TITLE"},
               {108, 700, "INT. HOUSE - DAY"},
               {252, 676, "JOHN"},
               {180, 664, "Hello."},
               {108, 640, "EXT. YARD - NIGHT"}});
    EXPECT_EQ(walk.state().sceneNumberColumn, PDFParseState::UnknownColumn);
    EXPECT_TRUE(walk.result().scenes().isEmpty());
    EXPECT_EQ(walk.parts().at(1), QStringLiteral("3|0|1|2|JOHN|Hello."));
}

TEST(PDFPageWalkHeadings, LinesFarOffThePageNeverStartAHeading)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    {
        SCOPED_TRACE("with the column known");
        Walk walk;
        walk.openingPage({{-1e30f, 696, "X"}, {nan, 672, "Y"}, {108, 648, "Rain."}});
        EXPECT_EQ(walk.result().scenes().size(), 1);
        EXPECT_EQ(walk.parts().last(), QStringLiteral("2|1|1|4||Rain."));
    }
    {
        SCOPED_TRACE("with the column still unknown");
        Walk walk;
        walk.page({{250, 740, "TITLE"}});
        walk.page({{504, 756, "2."}, {nan, 720, "X"}, {nan, 696, "Y"}});
        EXPECT_EQ(walk.state().sceneNumberColumn, PDFParseState::UnknownColumn);
        EXPECT_TRUE(walk.result().scenes().isEmpty());
    }
}
