// A script longer than the stretch of pages after which the import lets go of the document's
// objects.
#include "PdfImportTestSupport.h"
#include "import/PDFParsedScript.h"
#include "support/ScreenplayPdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Writes a script whose scene n stands alone on page n, imports it from page 1 and again from page
// 100, and compares the scenes found with a list built alongside the script. A page skipped, read
// twice or read out of order shows as a difference in that list.
TEST(PDFLongScriptImport, EveryPageOfALongScriptIsRead)
{
    // One scene a page, on 300 pages: more than two stretches, the last one short.
    testpdf::ScreenplayPdf script;
    QStringList expected;
    for (int scene = 1; scene <= 300; ++scene) {
        if (scene > 1)
            script.pageBreak();
        const QString number = QString::number(scene);
        script.heading(number, QStringLiteral("INT. ROOM %1 - DAY").arg(scene))
            .action(QStringLiteral("Rain."));
        expected << number + QLatin1Char('|') + QStringLiteral("INT. ROOM %1 - DAY").arg(scene);
    }
    testpdf::ScreenplayPdf::Options options;
    options.continuedMarkers = false;
    const struct {
        const char* name;
        qint64 startingPage;
    } starts[] = {{"from the first page", 1}, {"from page 100", 100}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        // Declared before the operation, so the folder and its PDF are removed only after the
        // operation is destroyed.
        QTemporaryDir dir;
        PDFParsedScript operation(script.writeTo(dir.path(), QStringLiteral("Long.pdf"), options),
                                  start.startingPage, QString());
        const pdftest::ImportRun run = pdftest::runImport(operation);
        ASSERT_EQ(run.events.last(), QStringLiteral("finish:101"));
        QStringList scenes;
        for (const auto& scene : operation.scenes()) {
            // Stays empty when no heading part carries the scene's ID; the entry is then "7|",
            // which matches nothing expected.
            QString heading;
            for (const auto& part : operation.scriptParts()) {
                if (part->sceneID == scene->sceneID && part->partType == 1) {
                    heading = part->scriptText;
                    break;
                }
            }
            scenes << scene->sceneNumber + QLatin1Char('|') + heading;
        }
        // Page 100 gives mid(99): 201 entries, the first "100|INT. ROOM 100 - DAY".
        EXPECT_EQ(scenes, expected.mid(int(start.startingPage - 1)));
    }
}
