#include "PdfImportTestSupport.h"
#include "support/ScreenplayPdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testpdf::ScreenplayPdf;

namespace
{

ScreenplayPdf runOnSpeech()
{
    ScreenplayPdf script;
    script.heading(QStringLiteral("1"), QStringLiteral("INT. KITCHEN - NIGHT"));
    for (int i = 0; i < 16; ++i)
        script.action(QStringLiteral("Veda waits by the stove while the kettle starts to sing, and nobody comes."));
    script.dialogue(QStringLiteral("VEDA"),
                    {QStringLiteral("(quietly)"),
                     QStringLiteral("I waited all night for you and you never came, not once, not even to say "
                                    "you were sorry for the things you said to me in the hall."),
                     QStringLiteral("I’m done waiting.")});
    script.action(QStringLiteral("She leaves."));
    return script;
}

} // namespace

TEST(PDFPrintedScripts, Explore)
{
    QTemporaryDir dir;
    ScreenplayPdf::Options options;
    options.headers = false;
    options.continuedMarkers = false;
    options.speechesRunOn = true;
    options.drawing = ScreenplayPdf::Drawing::Glyphs;
    const QString path = runOnSpeech().writeTo(dir.path(), QStringLiteral("s.pdf"), options);
    system(QStringLiteral("cp %1 /tmp/w47/glyphs.pdf").arg(path).toLocal8Bit());
    PDFParsedScript operation(path, 1, QString());
    const pdftest::ImportRun run = pdftest::runImport(operation);
    for (const auto& part : operation.scriptParts())
        printf("%lld|%s|%lld|%s|%s\n", (long long)part->sceneID, qPrintable(part->pageNumber), (long long)part->partType,
               qPrintable(part->character), qPrintable(part->scriptText));
}
