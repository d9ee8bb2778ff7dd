// Screenplay PDFs in the shapes real writers print them, each beside a control of the same script
// that always imported right: a speech that runs on over a page break, drawn glyph by glyph as
// Final Draft 12 prints through Quartz; pages that print no number; scene numbers in the left
// margin a point below their headings, set in a proportional face.
#include "PDFPageWalkTestSupport.h"
#include "PdfImportTestSupport.h"
#include "support/ScreenplayPdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testpdf::PdfBuilder;
using testpdf::ScreenplayPdf;

namespace
{

struct Imported {
    QString finish;
    QStringList scenes;   // "number heading@page"
    QStringList speeches; // "cue|text@page"
    QStringList parts;    // every part's text
    QStringList pages;    // every part's page, in order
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
                result.scenes << QStringLiteral("%1 %2@%3").arg(scene->sceneNumber, part->scriptText,
                                                                 scene->scriptPageNumber);
                break;
            }
        }
    }
    for (const auto& part : operation.scriptParts()) {
        if (part->partType == 3)
            result.speeches << QStringLiteral("%1|%2@%3").arg(part->character, part->scriptText, part->pageNumber);
        result.parts << part->scriptText;
        result.pages << part->pageNumber;
    }
    return result;
}

const QString veda = QStringLiteral("VEDA");
const QString longSpeech = QStringLiteral(
    "I waited all night for you and you never came, not once, not even to say you were sorry for the "
    "things you said to me in the hall.");

// A scene whose long speech reaches the foot of page 1, then a speech by the same character.
ScreenplayPdf runOnSpeech()
{
    ScreenplayPdf script;
    script.heading(QStringLiteral("1"), QStringLiteral("INT. KITCHEN - NIGHT"));
    for (int i = 0; i < 16; ++i)
        script.action(QStringLiteral("Veda waits by the stove while the kettle starts to sing, and nobody comes."));
    script.dialogue(veda, {longSpeech, QStringLiteral("(quietly)"), QStringLiteral("I’m done waiting.")})
        .action(QStringLiteral("She leaves."))
        .dialogue(QStringLiteral("VEDA (CONT’D)"), {QStringLiteral("And stay gone.")});
    return script;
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
    const ScreenplayPdf script = runOnSpeech();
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
                  (QStringList{QStringLiteral("VEDA|%1\n    (quietly)\nI’m done waiting.@%2").arg(longSpeech, firstPage),
                               QStringLiteral("VEDA (CONT’D)|And stay gone.@2")}));
        EXPECT_TRUE(imported.parts.filter(QStringLiteral("MORE")).isEmpty());
        EXPECT_EQ(imported.pages.last(), QStringLiteral("2"));
    }
}

TEST(PDFPrintedScripts, PagesThatPrintNoNumberAreNumberedByTheirPlace)
{
    ScreenplayPdf script;
    for (int scene = 1; scene <= 4; ++scene) {
        if (scene > 1)
            script.pageBreak();
        script.heading(QString::number(scene), QStringLiteral("INT. ROOM %1 - DAY").arg(scene))
            .action(QStringLiteral("Something happens."));
    }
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

namespace
{

// A proportional face as a Mac prints it: TrueType, MacRoman, its own widths (1/1000 em).
int faceWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u' ' || u == u'-')
        return 333;
    if (u == u'.' || u == u',' || u == u'\'' || u == 0x2019 || u == u'I' || u == u'i' || u == u'l')
        return 278;
    if (u == u'M' || u == u'W' || u == u'm' || u == u'w')
        return 833;
    if (u >= u'0' && u <= u'9')
        return 611;
    if (u >= u'A' && u <= u'Z')
        return 667;
    return 556;
}

testpdf::FontSpec proportionalFace()
{
    // Codes 32 to 126 as ASCII, 213 (0xD5) the curly apostrophe.
    QByteArray widths;
    for (int code = 32; code <= 213; ++code) {
        const QChar c = code == 213 ? QChar(0x2019) : (code <= 126 ? QChar(code) : QChar(u'?'));
        widths += QByteArray::number(code <= 126 || code == 213 ? faceWidth(c) : 0) + ' ';
    }
    testpdf::FontSpec font;
    font.dictionary = "<< /Type /Font /Subtype /TrueType /BaseFont /Geneva /FirstChar 32 /LastChar 213 /Widths [" +
                      widths +
                      "] /Encoding /MacRomanEncoding /FontDescriptor << /Type /FontDescriptor /FontName /Geneva "
                      "/Flags 32 /MissingWidth 500 >> >>";
    return font;
}

QByteArray macRoman(const QString& text)
{
    QByteArray out = "(";
    for (const QChar c : text) {
        if (c == u'(' || c == u')' || c == u'\\')
            out += '\\';
        out += c == QChar(0x2019) ? QByteArray("\\325") : QByteArray(1, char(c.unicode()));
    }
    return out + ")";
}

double widthOf(const QString& text, double size)
{
    double width = 0.0;
    for (const QChar c : text)
        width += faceWidth(c) * size / 1000.0;
    return width;
}

// Text at (x, y) in the face, as one piece or word by word.
QByteArray shown(double x, double y, double size, const QString& text, bool byWord)
{
    const auto piece = [size](double at, double baseline, const QString& words) -> QByteArray {
        return "BT /F1 " + QByteArray::number(size) + " Tf 1 0 0 1 " + QByteArray::number(at) + " " +
               QByteArray::number(baseline) + " Tm " + macRoman(words) + " Tj ET\n";
    };
    if (!byWord)
        return piece(x, y, text);
    QByteArray out;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        out += piece(x, y, word);
        x += widthOf(word + QLatin1Char(' '), size);
    }
    return out;
}

struct Numbered {
    const char* number;
    const char* heading;
};

// Headings at 1.5 in with their numbers at 0.75 in, drawn a size smaller and dy off the heading's
// baseline, each with a line of action and a speech; one page for each list, numbered from page 2.
PdfBuilder leftNumbered(const QList<QList<Numbered>>& pages, double dy, bool byWord)
{
    PdfBuilder builder;
    for (const auto& scenes : pages) {
        QByteArray contents;
        if (builder.pageCount() > 0)
            contents += shown(504, 756, 12, QStringLiteral("%1.").arg(builder.pageCount() + 1), false);
        double y = 720;
        for (const Numbered& scene : scenes) {
            contents += shown(54, y + dy, 10, QString::fromLatin1(scene.number), false);
            contents += shown(108, y, 12, QString::fromUtf8(scene.heading), byWord);
            contents += shown(108, y - 24, 12, QStringLiteral("The lights come up on an empty room."), byWord);
            contents += shown(252, y - 48, 12, QStringLiteral("COACH"), byWord);
            contents += shown(180, y - 60, 12, QStringLiteral("Again, and this time mean it."), byWord);
            y -= 96;
        }
        testpdf::PageSpec page;
        page.contents = contents;
        page.fonts = {{"F1", proportionalFace()}};
        builder.addPage(page);
    }
    return builder;
}

} // namespace

TEST(PDFPrintedScripts, NumbersAPointBelowTheirHeadingsInAProportionalFaceGiveEveryScene)
{
    const QList<QList<Numbered>> pages = {
        {{"1", "OVER BLACK"}, {"2", "INT. GYM. NIGHT"}, {"3", "INT. SHOWER. GYM"}},
        {{"4", "INT. JOE’S ROOM - NIGHT"}, {"5", "EXT. PARKING LOT"}}};
    const QStringList scenes = {QStringLiteral("1 OVER BLACK@1"), QStringLiteral("2 INT. GYM. NIGHT@1"),
                                QStringLiteral("3 INT. SHOWER. GYM@1"),
                                QStringLiteral("4 INT. JOE’S ROOM - NIGHT@2"), QStringLiteral("5 EXT. PARKING LOT@2")};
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
        const Imported imported = import(leftNumbered(pages, c.dy, c.byWord).writeTo(dir.path()));
        EXPECT_EQ(imported.finish, QStringLiteral("finish:101"));
        EXPECT_EQ(imported.scenes, scenes);
        EXPECT_EQ(imported.speeches.value(0), QStringLiteral("COACH|Again, and this time mean it.@1"));
        EXPECT_EQ(imported.parts.value(1), QStringLiteral("The lights come up on an empty room."));
    }
}
