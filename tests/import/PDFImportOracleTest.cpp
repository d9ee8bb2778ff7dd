// The import's words against `pdftotext -layout`'s on the same pages, for every screenplay fixture:
// what is left after what the import drops on purpose is the import reading a page wrong, unless
// the case names it.
#include "PrintedScriptFixtures.h"
#include "ScreenplayFixtures.h"
#include "support/ImportOracle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using testpdf::ScreenplayPdf;

namespace
{

// Sets how the text is drawn and whether speeches run on, and leaves the other options at their
// defaults.
ScreenplayPdf::Options drawn(ScreenplayPdf::Drawing drawing, bool runOn = false)
{
    ScreenplayPdf::Options options;
    options.drawing = drawing;
    options.speechesRunOn = runOn;
    return options;
}

} // namespace

// Each case writes a PDF, has it read both ways and compares the differences found with the ones
// it names. An empty list demands that the words agree. The six pages are drawn in five ways with
// the same expected list, so how the text is cut into pieces must not change what is read.
TEST(PDFImportOracle, EveryFixtureReadsAsPdftotextReadsIt)
{
    using Drawing = ScreenplayPdf::Drawing;
    // pdftotext reads the two halves of dual dialogue row by row across both columns; the import
    // keeps each half's cue with its speech.
    const QStringList dual = {
        QStringLiteral("page text line 20, part 6: page only [MARY Hello.], import only [Hello. MARY]"),
    };
    // Returns a writer for the table instead of writing at once, since the directory is not known
    // until the case runs. The drawing is captured by value because the writer is called after
    // this function has returned.
    const auto sixPages = [](Drawing drawing) {
        return [drawing](const QString& dir) {
            return screenplayfixtures::sixPages().writeTo(dir, QStringLiteral("Script.pdf"), drawn(drawing));
        };
    };
    const struct {
        const char* name;
        // Writes the case's PDF into the given directory and returns the path that is compared.
        std::function<QString(const QString&)> write;
        // Handed to the comparison with the path; it is 1 except for the script that is read from
        // page 2.
        qint64 startingPage;
        QStringList differences;
    } cases[] = {
        {"six pages, one piece a line", sixPages(Drawing::PositionedLines), 1, dual},
        {"six pages, kerned words", sixPages(Drawing::KernedWords), 1, dual},
        {"six pages, flipped runs", sixPages(Drawing::FlippedRuns), 1, dual},
        {"six pages, word groups", sixPages(Drawing::WordGroups), 1, dual},
        {"six pages, glyph by glyph", sixPages(Drawing::Glyphs), 1, dual},
        {"a speech run on, glyph by glyph",
         [](const QString& dir) {
             return printedscripts::runOnSpeech().writeTo(dir, QStringLiteral("Script.pdf"),
                                                          drawn(Drawing::Glyphs, true));
         },
         1,
         {}},
        {"a speech run on, one piece a line",
         [](const QString& dir) {
             return printedscripts::runOnSpeech().writeTo(dir, QStringLiteral("Script.pdf"),
                                                          drawn(Drawing::PositionedLines, true));
         },
         1,
         {}},
        {"a scene a page, from page 2",
         [](const QString& dir) {
             ScreenplayPdf::Options options;
             options.headers = false;
             return printedscripts::sceneAPage().writeTo(dir, QStringLiteral("Script.pdf"), options);
         },
         2,
         {}},
        {"running lines drawn twice at one place",
         [](const QString& dir) { return printedscripts::overprintedContinuation(true).writeTo(dir); },
         1,
         {}},
        {"a cue on a page's first line",
         [](const QString& dir) {
             return printedscripts::cueAtPageHead(QStringLiteral("NARRATOR 1")).writeTo(dir);
         },
         1,
         {}},
        {"a proportional face 16 points from line to line",
         [](const QString& dir) { return printedscripts::proportionalPitch().writeTo(dir); },
         1,
         {}},
        {"words in pieces with character and word spacing",
         [](const QString& dir) { return printedscripts::spacedPieces(0.07, 0.2).writeTo(dir); },
         1,
         {}},
        {"a word broken by a hyphen at a line's end",
         [](const QString& dir) {
             // Built by hand so that the positions are plain: the scene number stands on both
             // sides of the heading, at 72 and 532.8, and the broken word's second half lies 12
             // points under the first, as the next line of one paragraph.
             return testpdf::PdfBuilder()
                 .addPage("BT /F1 12 Tf 1 0 0 1 72 700 Tm (1) Tj 1 0 0 1 108 700 Tm (INT. HOUSE - DAY) Tj "
                          "1 0 0 1 532.8 700 Tm (1) Tj 1 0 0 1 108 676 Tm (Veda hums a note-) Tj "
                          "1 0 0 1 108 664 Tm (lu and stops.) Tj ET")
                 .writeTo(dir);
         },
         1,
         {}},
        {"left numbers a point below, word by word",
         [](const QString& dir) {
             return printedscripts::leftNumbered(
                        {{{"1", "OVER BLACK"}, {"2", "INT. GYM. NIGHT"}}, {{"3", "INT. SHOWER. GYM"}}}, -1,
                        true)
                 .writeTo(dir);
         },
         1,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory is removed with its PDF at the end of each turn, so it has to live until
        // the comparison is done. A new one for each case also lets several of them use the name
        // Script.pdf.
        QTemporaryDir dir;
        const importoracle::Result result = importoracle::compare(c.write(dir.path()), c.startingPage);
        // If the comparison could not run, the whole test stops here with its error and the later
        // cases are not tried.
        ASSERT_TRUE(result.ran) << result.error.toStdString();
        EXPECT_EQ(result.code, 101);
        // Finding no differences would mean little for an import that made no parts, so at least
        // one is asked for.
        EXPECT_GT(result.parts, 0);
        QStringList differences;
        for (const importoracle::Difference& difference : result.differences)
            differences << importoracle::describe(difference);
        // The lists are joined into one text each, a difference to a line. Their order and wording
        // count, so a named difference that no longer occurs fails the case just as a new one
        // does.
        EXPECT_EQ(differences.join(QLatin1Char('\n')).toStdString(),
                  c.differences.join(QLatin1Char('\n')).toStdString());
    }
}
