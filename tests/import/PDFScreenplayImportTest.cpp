// Whole screenplay PDFs through the import operation: scenes, script parts, end-of-act pages,
// page count and the learned element layouts, however the file draws its text.
#include "PDFPageWalkTestSupport.h"
#include "PdfImportTestSupport.h"
#include "ScreenplayFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testpdf::ScreenplayPdf;
using walktest::partsOf;
using walktest::scenesOf;

namespace
{

// "type:left-right/space"
QStringList layoutsOf(const PDFParsedScript& result)
{
    // The strings follow the order of elements(), so a changed order fails the comparison too.
    // Edges are compared as printed, which lets 511.2 match although a binary floating-point
    // number can't hold it exactly.
    QStringList out;
    for (const auto& element : result.elements())
        out << QStringLiteral("%1:%2-%3/%4")
                   .arg(element->elementType)
                   .arg(double(element->leftIndent))
                   .arg(double(element->maxRightPosition))
                   .arg(element->spaceBefore);
    return out;
}

// Scene 4 is an omitted one: it keeps its number, page and act title, but has 0 in the fifth field
// and OMITTED in the last. ACT ONE stays on scenes 3 to 5 although the act ends on page 3.
const QStringList expectedScenes = {
    QStringLiteral("1|1||1|1|"),        QStringLiteral("2|2|ACT ONE|2|1|"),
    QStringLiteral("3|3|ACT ONE|4|1|"), QStringLiteral("4|4|ACT ONE|5|0|OMITTED"),
    QStringLiteral("5|5|ACT ONE|6|1|"),
};

// Order counts within a scene and runs on across pages: scene 2 has orders 1 to 4 on page 2 and 5
// on page 3. A speech is one part with its speaker in the fifth field; the parenthetical stays
// inside the text on an indented row of its own, while wrapped rows are joined by blanks.
const QStringList expectedParts = {
    QStringLiteral("1|1|1|1||INT. HOUSE - DAY"),
    QStringLiteral("2|1|1|2||Rain beats on the windows."),
    QStringLiteral("3|1|1|3|JOHN|I know.\n    (beat)\nGo."),
    QStringLiteral("4|1|1|4||CUT TO:"),
    QStringLiteral("1|2|2|1||EXT. YARD - NIGHT"),
    QStringLiteral("2|2|2|2||Mud everywhere."),
    QStringLiteral("5|2|2|3|JOHN|Hello."),
    QStringLiteral("5|2|2|4|MARY|Hi."),
    QStringLiteral("2|2|3|5||The storm goes on."),
    QStringLiteral("1|3|4|1||INT. BARN - DAY"),
    QStringLiteral("2|3|4|2||Hay."),
    QStringLiteral("3|3|5|3|MARY|Where is he? He said he would be here by now."),
    QStringLiteral("1|4|5|1||OMITTED"),
    QStringLiteral("1|5|6|1||EXT. ROAD - DAWN"),
    QStringLiteral("2|5|6|2||The end."),
};

} // namespace

TEST(PDFScreenplayImport, ASixPageScriptGivesItsScenesPartsAndLayouts)
{
    // The variants change how the text is drawn, not what it says, so one set of expectations
    // serves them all. Options is filled by position: the third value is the side of the scene
    // numbers, the fourth the page scale, the last the way of drawing. Moving a member of that
    // struct would change these cases, and swapped bools would still compile.
    const struct {
        const char* name;
        ScreenplayPdf::Options options;
    } variants[] = {
        {"lines by Tm and Tj", {}},
        {"words kerned apart in TJ, numbers in a second font, compressed",
         {true, true, ScreenplayPdf::SceneNumbers::BothSides, 1.0f, true, true,
          ScreenplayPdf::Drawing::KernedWords}},
        {"a page scale of 0.9",
         {true, true, ScreenplayPdf::SceneNumbers::BothSides, 0.9f, true, false,
          ScreenplayPdf::Drawing::PositionedLines}},
        {"flipped runs in a composite font, as PDFKit prints",
         {true, true, ScreenplayPdf::SceneNumbers::BothSides, 1.0f, true, true,
          ScreenplayPdf::Drawing::FlippedRuns}},
        {"word groups under one flipping cm, as Quartz prints",
         {true, true, ScreenplayPdf::SceneNumbers::BothSides, 1.0f, false, true,
          ScreenplayPdf::Drawing::WordGroups}},
    };
    const ScreenplayPdf script = screenplayfixtures::sixPages();
    // The omitted scene counts as one of the five.
    ASSERT_EQ(script.sceneCount(), 5);
    for (const auto& variant : variants) {
        SCOPED_TRACE(variant.name);
        // Each variant writes into a directory of its own, which is deleted at the end of the
        // round. It is declared before the operation and so outlives it.
        QTemporaryDir dir;
        PDFParsedScript operation(script.writeTo(dir.path(), QStringLiteral("Script.pdf"), variant.options),
                                  1, QString());
        const pdftest::ImportRun run = pdftest::runImport(operation);
        // 101 is the result code of a completed import. Anything else ends the test here, since
        // the comparisons below would only repeat the failure.
        ASSERT_EQ(run.events.last(), QStringLiteral("finish:101"));
        ASSERT_EQ(run.pages.size(), 6);

        EXPECT_EQ(scenesOf(operation), expectedScenes);
        EXPECT_EQ(partsOf(operation), expectedParts);
        EXPECT_EQ(operation.endOfActPages(), QStringList{QStringLiteral("3")});
        // One less than the six PDF pages walked; the two-page script in the last test gives 1 in
        // the same way.
        EXPECT_EQ(operation.pageCount(), 5);
        for (const auto& scene : operation.scenes()) {
            // This holds for the omitted scene as well, so hasHeading can't be used to tell it
            // apart.
            EXPECT_EQ(scene->hasHeading, 1);
            EXPECT_EQ(scene->sortOrder, scene->sceneID);
        }
    }
}

TEST(PDFScreenplayImport, LayoutsAreLearnedWhereTheScriptShowsThemAndFallBackElsewhere)
{
    QTemporaryDir dir;
    PDFParsedScript operation(
        screenplayfixtures::sixPages().writeTo(dir.path(), QStringLiteral("Script.pdf")), 1, QString());
    pdftest::runImport(operation);
    // Action and dialogue learn both edges; cues and parentheticals only their left one (their
    // lines end left of the start values); the transition learns nothing.
    EXPECT_EQ(layoutsOf(operation),
              (QStringList{QStringLiteral("2:108-290/12"), QStringLiteral("3:180-404/0"),
                           QStringLiteral("4:396-511.2/12"), QStringLiteral("13:252-522/12"),
                           QStringLiteral("14:216-396/0")}));
}

TEST(PDFScreenplayImport, ScriptsWithLeftNumbersOnlyOrNoHeadersStillGiveTheirScenes)
{
    // Scene 2 is a heading with nothing below it before the page break, so it must survive without
    // any action, and scene 3 must open the next page as a scene of its own.
    testpdf::ScreenplayPdf script;
    script.heading(QStringLiteral("1"), QStringLiteral("INT. HOUSE - DAY"))
        .action(QStringLiteral("Rain."))
        .heading(QStringLiteral("2"), QStringLiteral("EXT. YARD - DAY"))
        .pageBreak()
        .heading(QStringLiteral("3"), QStringLiteral("INT. BARN - NIGHT"))
        .action(QStringLiteral("Hay."));
    ScreenplayPdf::Options options;
    // With the right-hand numbers gone, the left column alone has to identify the headings.
    options.sceneNumbers = ScreenplayPdf::SceneNumbers::LeftOnly;
    options.headers = false;
    QTemporaryDir dir;
    PDFParsedScript operation(script.writeTo(dir.path(), QStringLiteral("Script.pdf"), options), 1,
                              QString());
    pdftest::runImport(operation);
    // A later page without header keeps the heading of its first row (it was once taken for the
    // page header, and the heading was lost); the pages are numbered by their places (once all
    // kept the number "1").
    EXPECT_EQ(scenesOf(operation), (QStringList{QStringLiteral("1|1||1|1|"), QStringLiteral("2|2||1|1|"),
                                                QStringLiteral("3|3||2|1|")}));
    EXPECT_EQ(partsOf(operation).last(), QStringLiteral("2|3|2|2||Hay."));
    EXPECT_EQ(operation.pageCount(), 1);
}
