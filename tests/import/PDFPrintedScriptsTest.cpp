// Screenplay PDFs in the shapes real writers print them, each beside a control of the same script
// that always imported right: a speech that runs on over a page break, drawn glyph by glyph as
// Final Draft 12 prints through Quartz, and with its running lines drawn twice; pages that print no
// number, one of them beginning with a cue; scene numbers in the left margin a point below their
// headings, set in a proportional face; a proportional face 16 points from line to line, its lines
// placed by TD and T*; words drawn in pieces with character and word spacing.
#include "PDFPageWalkTestSupport.h"
#include "PdfImportTestSupport.h"
#include "PrintedScriptFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testpdf::ScreenplayPdf;

namespace
{

struct Imported {
    QString finish;
    QStringList scenes;     // "number heading@page"
    QStringList speeches;   // "cue|text@page"
    QStringList parts;      // every part's text
    QStringList pages;      // every part's page, in order
    QStringList rightEdges; // "type:right edge" of the action and dialogue layouts learned
};

Imported import(const QString& path, qint64 startingPage = 1)
{
    PDFParsedScript operation(path, startingPage, QString());
    const pdftest::ImportRun run = pdftest::runImport(operation);
    Imported result;
    result.finish = run.events.isEmpty() ? QString() : run.events.last();
    for (const auto& scene : operation.scenes()) {
        for (const auto& part : operation.scriptParts()) {
            if (part->sceneID == scene->sceneID && part->partType == 1) {
                result.scenes << QStringLiteral("%1 %2@%3")
                                     .arg(scene->sceneNumber, part->scriptText, scene->scriptPageNumber);
                break;
            }
        }
    }
    for (const auto& part : operation.scriptParts()) {
        if (part->partType == 3)
            result.speeches
                << QStringLiteral("%1|%2@%3").arg(part->character, part->scriptText, part->pageNumber);
        result.parts << part->scriptText;
        result.pages << part->pageNumber;
    }
    for (const auto& element : operation.elements()) {
        if (element->elementType == 2 || element->elementType == 3)
            result.rightEdges
                << QStringLiteral("%1:%2").arg(element->elementType).arg(double(element->maxRightPosition));
    }
    return result;
}

} // namespace

TEST(PDFPrintedScripts, ASpeechThatRunsOnOverAPageBreakIsOneSpeechWithItsCueOnce)
{
    const struct {
        const char* name;
        ScreenplayPdf::Drawing drawing;
        bool headers;
        bool continuedMarkers;
        bool runsOn;
    } cases[] = {
        // Every "(CONT’D)" once read "( C O N T ’D )", the continued cue joined into the speech,
        // "(MORE)" stayed in it, and every page was "1".
        {"glyph by glyph, no page numbers", ScreenplayPdf::Drawing::Glyphs, false, false, true},
        {"glyph by glyph, page numbers and CONTINUED", ScreenplayPdf::Drawing::Glyphs, true, true, true},
        // The paragraph at the foot was once lost to the next page's header.
        {"one piece a line, page numbers", ScreenplayPdf::Drawing::PositionedLines, true, false, true},
        {"control: the speech whole on the next page", ScreenplayPdf::Drawing::PositionedLines, true, false,
         false},
    };
    const ScreenplayPdf script = printedscripts::runOnSpeech();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenplayPdf::Options options;
        options.drawing = c.drawing;
        options.headers = c.headers;
        options.continuedMarkers = c.continuedMarkers;
        options.speechesRunOn = c.runsOn;
        ASSERT_EQ(script.pageCount(options), 2);
        QTemporaryDir dir;
        const Imported imported = import(script.writeTo(dir.path(), QStringLiteral("Script.pdf"), options));
        EXPECT_EQ(imported.finish, QStringLiteral("finish:101"));
        EXPECT_EQ(imported.scenes, QStringList{QStringLiteral("1 INT. KITCHEN - NIGHT@1")});
        const QString firstPage = c.runsOn ? QStringLiteral("1") : QStringLiteral("2");
        EXPECT_EQ(imported.speeches,
                  (QStringList{QStringLiteral("VEDA|%1\n    (quietly)\nI’m done waiting.@%2")
                                   .arg(printedscripts::longSpeech(), firstPage),
                               QStringLiteral("VEDA (CONT’D)|And stay gone.@2")}));
        EXPECT_TRUE(imported.parts.filter(QStringLiteral("MORE")).isEmpty());
        EXPECT_EQ(imported.pages.last(), QStringLiteral("2"));
    }
}

TEST(PDFPrintedScripts, PagesThatPrintNoNumberAreNumberedByTheirPlace)
{
    const ScreenplayPdf script = printedscripts::sceneAPage();
    const struct {
        const char* name;
        bool headers;
        qint64 startingPage;
        QStringList scenes;
    } cases[] = {
        // Once every scene and part of a script without page numbers was on page "1".
        {"no page numbers",
         false,
         1,
         {QStringLiteral("1 INT. ROOM 1 - DAY@1"), QStringLiteral("2 INT. ROOM 2 - DAY@2"),
          QStringLiteral("3 INT. ROOM 3 - DAY@3"), QStringLiteral("4 INT. ROOM 4 - DAY@4")}},
        {"control: page numbers printed",
         true,
         1,
         {QStringLiteral("1 INT. ROOM 1 - DAY@1"), QStringLiteral("2 INT. ROOM 2 - DAY@2"),
          QStringLiteral("3 INT. ROOM 3 - DAY@3"), QStringLiteral("4 INT. ROOM 4 - DAY@4")}},
        // The first page parsed is the script's page 1.
        {"no page numbers, from page 2",
         false,
         2,
         {QStringLiteral("2 INT. ROOM 2 - DAY@1"), QStringLiteral("3 INT. ROOM 3 - DAY@2"),
          QStringLiteral("4 INT. ROOM 4 - DAY@3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenplayPdf::Options options;
        options.headers = c.headers;
        QTemporaryDir dir;
        const Imported imported =
            import(script.writeTo(dir.path(), QStringLiteral("Script.pdf"), options), c.startingPage);
        EXPECT_EQ(imported.scenes, c.scenes);
        EXPECT_EQ(imported.parts.size(), 2 * c.scenes.size()); // a heading and its action: no header
        QStringList pages = imported.pages;
        pages.removeDuplicates();
        QStringList expected;
        for (const QString& scene : c.scenes)
            expected << scene.section(QLatin1Char('@'), 1);
        EXPECT_EQ(pages, expected);
    }
}

TEST(PDFPrintedScripts, NumbersAPointBelowTheirHeadingsInAProportionalFaceGiveEveryScene)
{
    const QList<QList<printedscripts::Numbered>> pages = {
        {{"1", "OVER BLACK"}, {"2", "INT. GYM. NIGHT"}, {"3", "INT. SHOWER. GYM"}},
        {{"4", "INT. JOE’S ROOM - NIGHT"}, {"5", "EXT. PARKING LOT"}}};
    const QStringList scenes = {QStringLiteral("1 OVER BLACK@1"), QStringLiteral("2 INT. GYM. NIGHT@1"),
                                QStringLiteral("3 INT. SHOWER. GYM@1"),
                                QStringLiteral("4 INT. JOE’S ROOM - NIGHT@2"),
                                QStringLiteral("5 EXT. PARKING LOT@2")};
    const struct {
        const char* name;
        double dy;
        bool byWord;
    } cases[] = {
        {"control: numbers on the heading's baseline", 0, false},
        // Once refused as a script without scene numbers.
        {"numbers a point below", -1, false},
        {"numbers a point and a half below", -1.5, false},
        // Once the Courier measure ran the words together.
        {"numbers a point below, word by word", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const Imported imported =
            import(printedscripts::leftNumbered(pages, c.dy, c.byWord).writeTo(dir.path()));
        EXPECT_EQ(imported.finish, QStringLiteral("finish:101"));
        EXPECT_EQ(imported.scenes, scenes);
        EXPECT_EQ(imported.speeches.value(0), QStringLiteral("COACH|Again, and this time mean it.@1"));
        EXPECT_EQ(imported.parts.value(1), QStringLiteral("The lights come up on an empty room."));
    }
}

TEST(PDFPrintedScripts, RunningLinesDrawnTwiceAtOnePlaceAreReadOnce)
{
    const struct {
        const char* name;
        bool twice;
    } cases[] = {
        // (Once the cue read "VEDA (CONT’VEDA (CONT’D)D)" and the speech ended in "(MORE)" twice.)
        {"\"(MORE)\" and the continued cue drawn twice", true},
        {"control: drawn once", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const Imported imported =
            import(printedscripts::overprintedContinuation(c.twice).writeTo(dir.path()));
        EXPECT_EQ(imported.finish, QStringLiteral("finish:101"));
        EXPECT_EQ(imported.scenes, QStringList{QStringLiteral("1 INT. KENNEL - DAY@1")});
        EXPECT_EQ(imported.speeches,
                  QStringList{QStringLiteral("VEDA|We wait here until the van comes back, and then we count "
                                             "the dogs. Then we go home.@1")});
        EXPECT_EQ(imported.parts.last(), QStringLiteral("He stands up."));
        EXPECT_EQ(imported.pages.last(), QStringLiteral("2"));
    }
}

TEST(PDFPrintedScripts, ACueOnThe1stLineOfAPageIsACueOnThatPage)
{
    for (const char* cue : {"NARRATOR 1", "NARRATOR"}) { // (the second, without a figure, the control)
        SCOPED_TRACE(cue);
        QTemporaryDir dir;
        const Imported imported =
            import(printedscripts::cueAtPageHead(QString::fromUtf8(cue)).writeTo(dir.path()));
        EXPECT_EQ(imported.finish, QStringLiteral("finish:101"));
        // (Once "NARRATOR 1" was the header of page "1", and "(softly)" the cue of the speech.)
        EXPECT_EQ(
            imported.speeches,
            (QStringList{QStringLiteral("ANNOUNCER|Please take your seats.@1"),
                         QStringLiteral("%1|    (softly)\nOnce upon a time.@2").arg(QString::fromUtf8(cue)),
                         QStringLiteral("NARRATOR 2|There was a river.@2")}));
    }
}

TEST(PDFPrintedScripts, AProportionalFaceAtItsOwnPitchGivesCuesSpeechesAndParentheticals)
{
    const struct {
        const char* name;
        printedscripts::PitchOptions options;
    } cases[] = {
        {"control: 12 points, each line by Tm, one piece a line", {12, false, false}},
        // (Once a cue and a parenthetical kept the blank after their last piece: "CARO ", and the
        // parenthetical went on into the speech.)
        {"12 points, each line by Tm, words in kerned pieces", {12, false, true}},
        // (Once T* moved by TD's operand unscaled, a fraction of a point: lines fell on one another.)
        {"12 points, lines by TD and T*", {12, true, true}},
        // (Once every line was a paragraph of its own: no speech at all.)
        {"16 points, each line by Tm", {16, false, false}},
        {"16 points, lines by TD and T*", {16, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const Imported imported = import(printedscripts::proportionalPitch(c.options).writeTo(dir.path()));
        EXPECT_EQ(imported.finish, QStringLiteral("finish:101"));
        EXPECT_EQ(imported.scenes, (QStringList{QStringLiteral("10 INT. OUTER OFFICE CORRIDOR - NIGHT@1"),
                                                QStringLiteral("11 EXT. DOWNING STREET - NIGHT@1")}));
        EXPECT_EQ(imported.speeches,
                  (QStringList{QStringLiteral("PRIME MINISTER|We took the short-cut today, so you are in a "
                                              "hurry. You rarely wear make-up, but I think I see mascara.@1"),
                               QStringLiteral("CARO|    (without turning)\nWho told you?@1")}));
        // The layouts learned are those of the printed lines, counted in a screenplay face's cells
        // (once a line drawn in pieces ended where its last piece began: a narrower column that
        // broke the lines of the whole-script view where the page does not).
        EXPECT_EQ(imported.rightEdges, (QStringList{QStringLiteral("2:444"), QStringLiteral("3:474")}));
        EXPECT_EQ(
            imported.parts,
            (QStringList{QStringLiteral("INT. OUTER OFFICE CORRIDOR - NIGHT"),
                         QStringLiteral("Caro walks fast, the minister a step behind her."),
                         QStringLiteral("Neither of them looks at the guards."), imported.parts.value(3),
                         imported.parts.value(4), QStringLiteral("EXT. DOWNING STREET - NIGHT"),
                         QStringLiteral("Rain on the black door.")}));
    }
}

TEST(PDFPrintedScripts, WordsDrawnInPiecesWithCharacterAndWordSpacingKeepTheirOneBlank)
{
    const struct {
        const char* name;
        double charSpacing;
        double wordSpacing;
    } cases[] = {
        {"control: no spacing", 0, 0},
        // (Once the spacing was left out of a piece's width: "Car o wal ks tog ether".)
        {"character spacing", 0.07, 0},
        // (Once each blank widened by the word spacing was a second blank.)
        {"word spacing", 0, 0.2},
        {"both", 0.07, 0.2},
        {"control: tight character spacing", -0.03, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const Imported imported =
            import(printedscripts::spacedPieces(c.charSpacing, c.wordSpacing).writeTo(dir.path()));
        EXPECT_EQ(imported.scenes, QStringList{QStringLiteral("1 INT. GARDEN - DAY@1")});
        EXPECT_EQ(imported.parts.value(1), QStringLiteral("Caro walks together with the minister."));
    }
}
