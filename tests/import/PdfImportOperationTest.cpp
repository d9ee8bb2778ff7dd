// Whole PDF files through the import operation: opening, passwords, the page loop and the fonts.
#include "PdfImportTestSupport.h"
#include "platform/pdf/Qpdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using pdftest::lineTexts;
using pdftest::progressThrough;
using pdftest::runImport;
using testpdf::FontSpec;
using testpdf::PageSpec;
using testpdf::PdfBuilder;

namespace
{

// GoogleTest makes a new fixture for each test, so each one writes into its own directory, which
// is removed with the fixture. Two files needed at the same time must have different names, since
// the default name leads to the same path.
class PdfImportTest : public testing::Test
{
protected:
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("test.pdf"))
    {
        return testpdf::writeFile(m_dir.path(), name, bytes);
    }
    QString write(const PdfBuilder& builder, const QString& name = QStringLiteral("test.pdf"))
    {
        return write(builder.toBytes(), name);
    }

    QTemporaryDir m_dir;
};

// A page with one upright line and one rotated word, which goes to the watermark when the page is
// scanned.
QByteArray markedPage(int number)
{
    // The matrix 1 0 0 1 keeps text upright with its origin at 108, 700, while 0.7 0.7 -0.7 0.7
    // turns it by 45 degrees. Both strings carry the page number, so the results show which pages
    // were scanned. The page has to offer a font as F1, or nothing can be shown.
    return QByteArray("BT /F1 12 Tf 1 0 0 1 108 700 Tm (Page ") + QByteArray::number(number) +
           ") Tj 0.7 0.7 -0.7 0.7 200 300 Tm (P" + QByteArray::number(number) + ") Tj ET";
}

PdfBuilder fivePages(std::optional<QRectF> lastMediaBox = std::nullopt)
{
    PdfBuilder builder;
    for (int page = 1; page <= 5; ++page) {
        PageSpec spec;
        spec.contents = markedPage(page);
        spec.fonts = PdfBuilder::courier();
        // Only the last page takes the box, so a paper size read from any other page would differ.
        if (page == 5)
            spec.mediaBox = lastMediaBox;
        builder.addPage(spec);
    }
    return builder;
}

// This is the state of an operation that never got as far as its results. The indent of 288 is the
// starting value; a run that ends with 101 without finding any script text replaces it with 108.
void expectUntouched(const PDFParsedScript& operation)
{
    EXPECT_TRUE(operation.scenes().isEmpty());
    EXPECT_TRUE(operation.scriptParts().isEmpty());
    EXPECT_TRUE(operation.endOfActPages().isEmpty());
    EXPECT_EQ(operation.waterMark(), QStringLiteral(""));
    // ASSERT leaves this helper at once, so the element lines below never index a list that is too
    // short.
    ASSERT_EQ(operation.elements().size(), 5);
    EXPECT_EQ(operation.elements()[0]->leftIndent, 288.0f); // no fallbacks either
    EXPECT_EQ(operation.elements()[0]->spaceBefore, 0);
}

} // namespace

// The whole event list is compared, so a progress report before the finish would fail too. A file
// that cannot be opened and one that opens but has no pages end with different codes.
TEST_F(PdfImportTest, FilesThatCannotBeImportedGiveOneFinishAndNothingElse)
{
    const struct {
        const char* name;
        QString path;
        qint64 code;
    } cases[] = {
        {"bytes that are not a PDF", write(PdfBuilder::notAPdf(), QStringLiteral("notes.pdf")), -10001},
        {"a missing file", m_dir.filePath(QStringLiteral("missing.pdf")), -10001},
        {"an empty file", write(QByteArray(), QStringLiteral("empty.pdf")), -10001},
        {"a PDF without pages", write(PdfBuilder::zeroPages(), QStringLiteral("zero.pdf")), -10003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PDFParsedScript operation(c.path, 1, QString());
        const pdftest::ImportRun run = runImport(operation);
        EXPECT_EQ(run.events, QStringList{QStringLiteral("finish:%1").arg(c.code)});
        expectUntouched(operation);
    }
}

// Both passwords must open the file, under the older and the newer encryption revision alike. A
// wrong password is refused even for the file with an empty user password, which opens when none
// is given: the given password is not ignored just because it was not needed.
TEST_F(PdfImportTest, EncryptedFilesOpenWithTheUserOrOwnerPasswordOnly)
{
    for (const auto encryption : {PdfBuilder::Encryption::R4, PdfBuilder::Encryption::R6}) {
        const bool r4 = encryption == PdfBuilder::Encryption::R4;
        SCOPED_TRACE(r4 ? "R4" : "R6");
        const QString locked = write(PdfBuilder().addPage(markedPage(1)).encrypt(encryption, "user", "owner"),
                                     QStringLiteral("locked.pdf"));
        const QString open = write(PdfBuilder().addPage(markedPage(1)).encrypt(encryption, "", "owner"),
                                   QStringLiteral("open.pdf"));
        const struct {
            QString path;
            QString password;
            qint64 code;
        } cases[] = {
            {locked, QString(), -10005},
            {locked, QStringLiteral("wrong"), -10005},
            {locked, QStringLiteral("user"), 101},
            {locked, QStringLiteral("owner"), 101},
            {open, QString(), 101},
            {open, QStringLiteral("wrong"), -10005},
        };
        for (const auto& c : cases) {
            // The password and the file name the case together, as the same password appears with
            // both files.
            SCOPED_TRACE(c.password.toStdString() + (c.path == locked ? " on locked" : " on open"));
            PDFParsedScript operation(c.path, 1, c.password);
            const pdftest::ImportRun run = runImport(operation);
            // Only the last event is compared here, because a successful import reports its one
            // page before it finishes. The event counts below then tell the two outcomes apart:
            // two events on success, one on refusal.
            EXPECT_EQ(run.events.last(), QStringLiteral("finish:%1").arg(c.code));
            if (c.code == 101) {
                EXPECT_EQ(run.events.size(), 2);
                EXPECT_EQ(lineTexts(run), QStringList{QStringLiteral("Page 1@108.00,700.00")});
                EXPECT_EQ(operation.waterMark(), QStringLiteral("P1"));
            } else {
                EXPECT_EQ(run.events.size(), 1);
                expectUntouched(operation);
            }
        }
    }
}

// A start page past the end is not an error: all five pages are still reported as progress and the
// finish is 101. With no page scanned there are no lines to measure, so the indent is the
// fallback.
TEST_F(PdfImportTest, AStartBeyondTheLastPageScansNothing)
{
    PDFParsedScript operation(write(fivePages()), 9, QString());
    const pdftest::ImportRun run = runImport(operation);
    EXPECT_EQ(run.events, progressThrough(5) << QStringLiteral("finish:101"));
    EXPECT_TRUE(run.pages.isEmpty());
    EXPECT_TRUE(operation.scenes().isEmpty());
    EXPECT_TRUE(operation.scriptParts().isEmpty());
    EXPECT_EQ(operation.waterMark(), QStringLiteral(""));
    EXPECT_FLOAT_EQ(operation.elements()[0]->leftIndent, 108.0f); // the fallbacks still apply
}

// With a start at page 3, progress still covers all five pages, but only pages 3 to 5 deliver
// lines and add to the watermark. The paper size is that of page 5, the only page with the taller
// box.
TEST_F(PdfImportTest, PagesBeforeTheStartAreReportedButNotScanned)
{
    PDFParsedScript operation(write(fivePages(QRectF(0, 0, 612, 1008))), 3, QString());
    const pdftest::ImportRun run = runImport(operation);
    EXPECT_EQ(run.events, progressThrough(5) << QStringLiteral("finish:101"));
    ASSERT_EQ(run.pages.size(), 3);
    EXPECT_EQ(run.pages.first().page, 3);
    EXPECT_EQ(operation.waterMark(), QStringLiteral("P3 P4 P5"));
    EXPECT_EQ(operation.paperSize(), QSizeF(612, 1008));

    // The callbacks come on the worker, never on the thread that queued the import.
    for (QThread* thread : run.threads)
        EXPECT_NE(thread, QThread::currentThread());
}

// An operation cancelled before it starts, or built without a file, sends no event at all, not
// even a finish. A caller that waits for the finish must not count on one in these two cases.
TEST_F(PdfImportTest, AnOperationWithNothingToDoSendsNothing)
{
    PDFParsedScript cancelled(write(fivePages()), 1, QString());
    cancelled.cancel();
    EXPECT_TRUE(runImport(cancelled).events.isEmpty());
    EXPECT_TRUE(cancelled.waterMark().isEmpty());

    PDFParsedScript nothing;
    EXPECT_TRUE(runImport(nothing).events.isEmpty());

    // A receiver that has gone hears nothing, and the import still runs to its end.
    PDFParsedScript orphan(write(fivePages()), 1, QString());
    // The temporary pointer is the only owner of the recorder, so the recorder is gone by the end
    // of this statement. The operation must not keep it alive, and has to check for it before each
    // callback.
    orphan.setDelegate(std::make_shared<pdftest::ImportRecorder>());
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    // The operation lives on the stack and is read after the run, so the pool must not delete it.
    // Waiting for the pool also ensures that the worker has stopped writing before the watermark
    // is read.
    pool.start(&orphan);
    pool.waitForDone();
    EXPECT_EQ(orphan.waterMark(), QStringLiteral("P1 P2 P3 P4 P5"));
}

TEST_F(PdfImportTest, PaperSizeIsTheCropBoxInsideTheMediaBox)
{
    PageSpec page;
    page.contents = "BT ET";
    // The negative sizes make the corners 700, 800 and -10, 20. Put in order and cut to a page of
    // 612 by 792, the box runs from 0 to 612 across and from 20 to 792 up, which leaves 612 by
    // 772.
    page.cropBox = QRectF(700, 800, -710, -780); // given upside down and wider than the page
    PDFParsedScript operation(write(PdfBuilder().addPage(page)), 1, QString());
    runImport(operation);
    EXPECT_EQ(operation.paperSize(), QSizeF(612, 772));
}

TEST_F(PdfImportTest, LinesComeFromThePageItselfOnly)
{
    PageSpec page;
    page.fonts = PdfBuilder::courier();
    // The form is drawn by /Fm1 Do at the end of the page, yet its text must not appear among the
    // lines.
    page.formContents = "BT /F1 12 Tf 1 0 0 1 100 600 Tm (Inside the form) Tj ET";
    // The text object opens in the first stream and shows its text in the second, so the streams
    // have to be read as one, with the font and position kept across the break. The -120 in the TJ
    // array moves CD further to the right, and the two strings come out as separate lines.
    page.contentParts = {"BT /F1 12 Tf 1 0 0 1 72 500 Tm", "[(AB) -120 (CD)] TJ ET /Fm1 Do"};
    page.compressed = true;
    PDFParsedScript operation(write(PdfBuilder().addPage(page)), 1, QString());
    const pdftest::ImportRun run = runImport(operation);
    EXPECT_EQ(lineTexts(run),
              (QStringList{QStringLiteral("AB@72.00,500.00"), QStringLiteral("CD@87.67,500.00")}));
}

// The decoder's font is state of the whole import, not of a page. Page 2 sets none and still
// decodes 0x92 as a curly apostrophe, with the WinAnsi font of page 1.
TEST_F(PdfImportTest, TheCurrentFontCarriesFromPageToPage)
{
    PdfBuilder builder;
    PageSpec first;
    first.fonts = {{"F1", FontSpec::type1("Times-Roman", "WinAnsiEncoding")}};
    // The first string is shown before any Tf, so there is no font to decode it with and it gives
    // no line.
    first.contents = "BT 1 0 0 1 72 700 Tm (before) Tj /F1 12 Tf 1 0 0 1 72 680 Tm (it\x92s) Tj ET";
    builder.addPage(first);
    PageSpec second; // no fonts of its own and no Tf
    second.contents = "BT 1 0 0 1 72 700 Tm (kept\x92) Tj ET";
    builder.addPage(second);
    PageSpec third;
    third.fonts = PdfBuilder::courier();
    // F9 is not among the page's fonts. Selecting it drops the carried font instead of keeping it,
    // so the next string is lost. That string does not move the position either: "back" still
    // starts at 72.
    third.contents = "BT /F9 12 Tf 1 0 0 1 72 700 Tm (gone) Tj /F1 12 Tf (back) Tj ET";
    builder.addPage(third);

    PDFParsedScript operation(write(builder), 1, QString());
    const pdftest::ImportRun run = runImport(operation);
    EXPECT_EQ(lineTexts(run),
              (QStringList{QStringLiteral("it\u2019s@72.00,680.00"),
                           QStringLiteral("kept\u2019@72.00,700.00"), QStringLiteral("back@72.00,700.00")}));
}

TEST_F(PdfImportTest, FontsInheritedFromThePageTreeDecode)
{
    PageSpec page;
    page.contents = "BT /F1 12 Tf 1 0 0 1 72 700 Tm (shared) Tj ET";
    const QString path = write(PdfBuilder().setInheritedFonts(PdfBuilder::courier()).addPage(page));

    {
        // The fixture really keeps the fonts on the page tree only.
        QPDF document;
        // The block closes this document before the import opens the same file. The check matters
        // because a page with its own Resources would pass the test without any inheritance.
        document.processFile(path.toLocal8Bit().constData());
        QPDFObjectHandle pageObject =
            QPDFPageDocumentHelper(document).getAllPages().front().getObjectHandle();
        ASSERT_FALSE(pageObject.hasKey("/Resources"));
    }
    PDFParsedScript operation(path, 1, QString());
    EXPECT_EQ(lineTexts(runImport(operation)), QStringList{QStringLiteral("shared@72.00,700.00")});
}

TEST_F(PdfImportTest, HostileFilesEndNormally)
{
    // All these pages share one file, so a page that stopped the import would cost the lines of
    // those after it. The ten thousand rotated words come last and all go to the watermark, which
    // must end at exactly its maximum length.
    QByteArray rotated = "BT /F1 12 Tf 0.7 0.7 -0.7 0.7 200 300 Tm";
    for (int i = 0; i < 10000; ++i)
        rotated += " (W" + QByteArray::number(i) + ") Tj";
    rotated += " ET";

    FontSpec everything = FontSpec::type0("Identity-H");
    // The map covers every four-byte code, but Identity-H reads <00240025> as two codes of two
    // bytes. Neither matches, so the line is two replacement characters.
    everything.toUnicode =
        testpdf::toUnicodeCMap("<00000000> <FFFFFFFF>", "", "<00000000> <FFFFFFFF> <0041>");
    FontSpec huge = FontSpec::type1("Courier", "WinAnsiEncoding");
    huge.toUnicode =
        testpdf::toUnicodeCMap("<00> <FF>", "<41> <0042>", "") + QByteArray(5 * 1024 * 1024, ' ');
    // Padded past the size limit, the ToUnicode stream is ignored and the A of page 2 stays A; if
    // it were read, the line would be B.
    huge.compressed = true;

    const auto page = [](const QByteArray& contents, const testpdf::FontList& fonts = PdfBuilder::courier()) {
        PageSpec spec;
        spec.contents = contents;
        spec.fonts = fonts;
        return spec;
    };
    PdfBuilder builder;
    builder.addPage(page("BT /F1 12 Tf 1 0 0 1 72 700 Tm <00240025> Tj ET", {{"F1", everything}}));
    builder.addPage(page("BT /F1 12 Tf 1 0 0 1 72 700 Tm (A) Tj ET", {{"F1", huge}}));
    // The content ends inside a string inside an array. The TJ never comes, so AB is not shown,
    // while the complete Tj before it is kept.
    builder.addPage(page("BT /F1 12 Tf 1 0 0 1 72 700 Tm (cut) Tj [(AB) 12 (C"));
    // Text placed at an absurd position gives no line, and the next Tm sets a full new matrix, so
    // "near" is unaffected. The following page does the same with an integer of 40 digits, too
    // long for 64 bits, and keeps the line that came before it.
    builder.addPage(page("BT /F1 12 Tf 1 0 0 1 1000000000000000000000000000000000000000.0 500 Tm (far) Tj "
                         "1 0 0 1 72 400 Tm (near) Tj ET"));
    builder.addPage(page("BT /F1 12 Tf 1 0 0 1 72 700 Tm (early) Tj "
                         "1 0 0 1 1234567890123456789012345678901234567890 600 Tm (late) Tj ET"));
    builder.addPage(page(rotated));

    PDFParsedScript operation(write(builder), 1, QString());
    const pdftest::ImportRun run = runImport(operation);
    // One finish; the pages' lines are body text without scene numbers, so it is the refusal of an
    // unnumbered script (this once finished with 101, each line a part of no scene).
    EXPECT_EQ(run.events.last(), QStringLiteral("finish:-10004"));
    // The lines come from the first five pages in order. The strings "far" and "late" are missing,
    // as are all the words of the rotated page.
    EXPECT_EQ(lineTexts(run),
              (QStringList{QStringLiteral("\ufffd\ufffd@72.00,700.00"), QStringLiteral("A@72.00,700.00"),
                           QStringLiteral("cut@72.00,700.00"), QStringLiteral("near@72.00,400.00"),
                           QStringLiteral("early@72.00,700.00")}));
    EXPECT_EQ(operation.waterMark().size(), MaximumWaterMarkLength);
}
