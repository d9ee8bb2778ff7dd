// Opening a PDF for the importer, and letting go of the objects read so far.
#include "platform/pdf/PdfDocumentSource.h"

#include "platform/pdf/PdfStreamData.h"
#include "platform/pdf/Qpdf.h"
#include "support/PdfBuilder.h"

#include <QTemporaryDir>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using testpdf::PdfBuilder;

// Each page's contents and paper width, page by page.
std::vector<std::string> pagesOf(PdfDocumentSource& document)
{
    // One string per page, contents first and then the width, as in "... @595", so a single
    // comparison covers both. A page without a paper size gets -1.
    std::vector<std::string> pages;
    for (qint64 index = 0; index < document.pageCount(); ++index) {
        QPDFPageObjectHelper& page = document.page(index);
        const std::optional<QSizeF> size = PdfDocumentSource::paperSize(page);
        pages.push_back(readPageContents(page, 1 << 20) + " @" +
                        std::to_string(size ? int(size->width()) : -1));
    }
    return pages;
}

PdfBuilder threePages()
{
    // The second page has its own text and a paper size of 595 x 842, so a page that comes back in
    // the wrong place is noticed.
    PdfBuilder builder;
    builder.addPage(QByteArray("BT 1 0 0 1 72 700 Tm (one) Tj ET"));
    testpdf::PageSpec second;
    second.contents = "BT 1 0 0 1 72 700 Tm (two) Tj ET";
    second.fonts = PdfBuilder::courier();
    second.mediaBox = QRectF(0, 0, 595, 842);
    builder.addPage(second);
    builder.addPage(QByteArray("BT 1 0 0 1 72 700 Tm (three) Tj ET"));
    return builder;
}

// The same document with its first page object listed twice in the page tree.
QByteArray withFirstPageTwice(const QByteArray& bytes)
{
    QPDF document;
    document.setSuppressWarnings(true);
    document.processMemoryFile("twice", bytes.constData(), size_t(bytes.size()));
    QPDFObjectHandle kids = document.getRoot().getKey("/Pages").getKey("/Kids");
    // Appends the same reference, not a copy, so the tree has four entries for three page objects.
    kids.appendItem(kids.getArrayItem(0));
    // The count has to agree with the entries in the page tree: three pages and the repeated one
    // make 4.
    document.getRoot().getKey("/Pages").replaceKey("/Count", QPDFObjectHandle::newInteger(4));
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.write();
    std::shared_ptr<Buffer> written(writer.getBufferSharedPointer());
    // QByteArray copies the bytes, so the result stays valid after the writer and its buffer are
    // gone.
    return QByteArray(reinterpret_cast<const char*>(written->getBuffer()), qsizetype(written->getSize()));
}

} // namespace

TEST(PdfDocumentSource, PagesReadAfterTheObjectsAreLetGoAreTheSamePages)
{
    QTemporaryDir dir;
    PdfBuilder encrypted = threePages();
    // The user password is the one given to open() below; reading must still work after the
    // objects are let go without passing it again.
    encrypted.encrypt(PdfBuilder::Encryption::R6, "user", "owner");
    const struct {
        const char* name;
        QString path;
        QString password;
        qint64 pages;
    } cases[] = {
        {"a plain document", threePages().writeTo(dir.path(), QStringLiteral("plain.pdf")), QString(), 3},
        {"an encrypted one, opened again with its password",
         encrypted.writeTo(dir.path(), QStringLiteral("locked.pdf")), QStringLiteral("user"), 3},
        {"a page object listed twice, which the library mends: kept open as it is",
         testpdf::writeFile(dir.path(), QStringLiteral("twice.pdf"),
                            withFirstPageTwice(threePages().toBytes())),
         QString(), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PdfDocumentSource document;
        ASSERT_EQ(document.open(c.path, c.password), PdfDocumentSource::OpenResult::Opened);
        ASSERT_EQ(document.pageCount(), c.pages);
        // Read in full before anything is let go; the later readings are measured against it.
        const std::vector<std::string> before = pagesOf(document);
        // Makes sure the first reading found real text and sizes, as two equally empty readings
        // would also match. Index 1 is the second page in all three documents.
        EXPECT_NE(before.at(1).find("(two) Tj"), std::string::npos);
        EXPECT_NE(before.at(1).find("@595"), std::string::npos);

        // Let go between two pages, and again before any page was read afresh.
        document.releaseObjectsRead();
        // Reads the third page first, without the ones before it. The stored string carries the
        // width as well, so it is cut at " @" to leave the contents alone.
        EXPECT_EQ(readPageContents(document.page(2), 1 << 20),
                  before.at(2).substr(0, before.at(2).find(" @")));
        document.releaseObjectsRead();
        // Here there is nothing newly read to let go, and the call must do no harm.
        document.releaseObjectsRead();
        // All pages are read once more, the repeated one included, and must match in text, width
        // and order.
        EXPECT_EQ(pagesOf(document), before);
    }
}
