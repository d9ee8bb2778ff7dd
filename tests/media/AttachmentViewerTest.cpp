// The attachment viewer (a stored attachment: a PDF, a picture or a drawing) and the file window
// (a picture or PDF from the disk, or a blank page to draw on).
#include "MediaTestSupport.h"
#include "Shared_Classes/Database_Classes/Attachment.h"
#include "app/Document.h"
#include "media/AttachmentCanvas.h"
#include "media/DrawingView.h"
#include "media/DrawingWindowController.h"
#include "media/PDFWindowController.h"
#include "media/PdfPagesView.h"
#include "media/PhotoEditorViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/TemporaryFolder.h"
#include "support/LogCapture.h"
#include "ui/FlippedView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace mediatest;

// Fixture that owns the windows a test opens. viewer() builds one over a stored attachment and
// appends it to m_windows. A window made by hand has to be appended there too, because TearDown
// closes and deletes only what that list holds.
class AttachmentViewerTest : public MediaTest
{
protected:
    void TearDown() override
    {
        // The windows were built on the document's production, so they are closed and deleted
        // before the base class tears down. settle() runs between the two steps, while the window
        // objects still exist.
        for (WindowController* window : m_windows)
            window->close();
        settle();
        qDeleteAll(m_windows);
        MediaTest::TearDown();
    }
    // An attachment row of that type, name and bytes in the production.
    std::shared_ptr<Attachment> attachment(qint64 type, const char* fileName, const QByteArray& bytes)
    {
        Production* production = m_document->currentProduction();
        // The next free id is one above the highest, and coalesce makes it 1 while the table is
        // empty. Each call therefore adds a row of its own, and one test can show several
        // attachments.
        const qint64 id =
            value(s("SELECT coalesce(max(AttachmentID), 0) + 1 FROM tblAttachment")).toLongLong();
        // The bytes go in as a hex blob literal, so any content fits into the statement text. Name
        // and bytes are filled in by one two-argument arg() call, which keeps a percent sign in
        // the name from being taken for a place marker. The name stands between single quotes, so
        // it must not contain one.
        sqlite3_exec(
            m_document->database(),
            QStringLiteral("INSERT INTO tblAttachment (AttachmentID, Title, ObjectType, FileName, Object) "
                           "VALUES (%1, 'Plan', %2, '%3', X'%4')")
                .arg(id)
                .arg(type)
                .arg(s(fileName), QString::fromLatin1(bytes.toHex()))
                .toUtf8()
                .constData(),
            nullptr, nullptr, nullptr);
        return std::make_shared<Attachment>(id, production);
    }
    // Shows the attachment in a new window and returns it after settle(). m_windows keeps
    // ownership, so the caller must not delete it.
    DrawingWindowController* viewer(const std::shared_ptr<Attachment>& shown)
    {
        auto* window = new DrawingWindowController(s(DrawingWindowController::WindowNibName),
                                                   m_document->currentProduction(), shown);
        m_windows << window;
        window->showWindow();
        settle();
        return window;
    }
    static QSize containerSize(const AttachmentCanvas& canvas)
    {
        // With no content view the result is the invalid QSize(), which equals no real size, so a
        // comparison fails instead of crashing.
        return canvas.contentView() ? canvas.contentView()->size() : QSize();
    }
    static void wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The event is aimed at the middle of the width, 20 pixels below the top edge. A delta of
        // 120 is one notch of a usual wheel, and a negative one scrolls down. sendEvent delivers
        // at once, so a test can check the result on the next line.
        const QPointF at(target->width() / 2.0, 20);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    QList<WindowController*> m_windows;
};

TEST_F(AttachmentViewerTest, EachKindOfAttachmentShowsAsItIs)
{
    openProduction({});
    ASSERT_NE(m_document, nullptr);
    const QByteArray pdf = letterPdf(3);

    // A PDF: one column of pages; the container follows the scale.
    LogCapture log;
    DrawingWindowController* pdfWindow = viewer(attachment(4, "plans/floor.pdf", pdf));
    AttachmentCanvas* canvas = pdfWindow->canvas();
    ASSERT_NE(canvas->pdfView(), nullptr);
    EXPECT_TRUE(log.contains(s("pages 3")));
    // Three letter pages of 612 by 792 points stand one below the other: 3 * 792 = 2376.
    EXPECT_EQ(containerSize(*canvas), QSize(612, 2376));
    canvas->setPdfScale(2);
    EXPECT_EQ(containerSize(*canvas), QSize(1224, 4752));
    // The drawing overlay must grow with the pages, or the lower part of the column could not be
    // drawn on.
    EXPECT_EQ(canvas->drawingView()->size(), QSize(1224, 4752));
    // Only the last part of the stored name is used, so "plans/floor.pdf" becomes "floor.pdf"
    // directly in the temporary folder.
    EXPECT_EQ(pdfWindow->temporaryFile(), TemporaryFolder::path() + s("/floor.pdf"));

    // The same PDF again: the one copy is written over.
    DrawingWindowController* again = viewer(attachment(4, "floor.pdf", pdf));
    EXPECT_EQ(again->temporaryFile(), pdfWindow->temporaryFile());
    // The wildcard would also find a numbered or renamed second copy.
    EXPECT_EQ(QDir(TemporaryFolder::path()).entryList({s("floor*")}, QDir::Files),
              QStringList{s("floor.pdf")});

    // Names that would leave the folder stay inside it.
    for (const char* name : {"..", "../escape.pdf", "", "a/"}) {
        DrawingWindowController* odd = viewer(attachment(4, name, pdf));
        // The check is on the folder and not on the file name, as some of these names have no
        // usable last part. A file must still be written and shown for each.
        EXPECT_EQ(QFileInfo(odd->temporaryFile()).absolutePath(), TemporaryFolder::path()) << name;
        EXPECT_TRUE(QFileInfo(odd->temporaryFile()).isFile()) << name;
        EXPECT_NE(odd->canvas()->pdfView(), nullptr) << name;
    }

    // A picture: zoomed by float steps, without limits, never copied scaled.
    DrawingWindowController* picture = viewer(attachment(2, "still.jpg", jpegBytes({400, 300})));
    ASSERT_NE(picture->canvas()->photoEditor(), nullptr);
    EXPECT_TRUE(picture->cmdPhotoZoomIn()->isVisible());
    QTest::mouseClick(picture->cmdPhotoZoomIn(), Qt::LeftButton);
    QTest::mouseClick(picture->cmdPhotoZoomIn(), Qt::LeftButton);
    // The exact comparison holds the zoom to the float that repeated multiplication gives. The
    // looser one after it ties that to the readable value, 1.21.
    EXPECT_EQ(picture->canvas()->zoom(), 1.1f * 1.1f);
    EXPECT_FLOAT_EQ(picture->canvas()->zoom(), 1.21f);
    QTest::mouseClick(picture->cmdPhotoZoomOut(), Qt::LeftButton);
    EXPECT_EQ(picture->canvas()->zoom(), 1.1f * 1.1f * 0.9f);
    EXPECT_FLOAT_EQ(picture->canvas()->zoom(), 1.089f);
    // The shown size is rounded: 400 * 1.089 = 435.6 gives 436, and 300 * 1.089 = 326.7 gives 327.
    // The original size stays as it was.
    EXPECT_EQ(picture->canvas()->photoEditor()->view()->size(), QSize(436, 327));
    EXPECT_EQ(picture->canvas()->originalSize(), QSize(400, 300));

    // A drawing: an empty viewer.
    DrawingWindowController* drawing = viewer(attachment(3, "", QByteArray("x")));
    EXPECT_EQ(drawing->canvas()->pdfView(), nullptr);
    EXPECT_EQ(drawing->canvas()->photoEditor(), nullptr);
    // The missing message tells this apart from a damaged file: the stored byte is not reported as
    // unreadable, and no temporary file is written for it.
    EXPECT_EQ(drawing->canvas()->messageLabel(), nullptr);
    EXPECT_TRUE(drawing->temporaryFile().isEmpty());
}

TEST_F(AttachmentViewerTest, TheOverlayTakesClicksAndHandsOnTheWheel)
{
    openProduction({});
    DrawingWindowController* window = viewer(attachment(4, "floor.pdf", letterPdf(3)));
    AttachmentCanvas* canvas = window->canvas();
    DrawingView* overlay = canvas->drawingView();
    ASSERT_NE(overlay, nullptr);
    QScrollBar* bar = window->scrCanvas()->verticalScrollBar();
    // The pages must be taller than the window, or the wheel would have nothing to scroll.
    ASSERT_GT(bar->maximum(), 0);

    // Neither a click nor a drag of 200 pixels downwards may scroll the pages or change their
    // size.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(overlay, QPoint(150, 250));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(150, 250));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(containerSize(*canvas), QSize(612, 2376));

    wheel(overlay, -120);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(canvas->pdfScale(), 1.0);
    // With Control held, a notch zooms instead of scrolling: 1.0 * 1.1 = 1.1.
    wheel(overlay, 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(canvas->pdfScale(), 1.1);
}

TEST_F(AttachmentViewerTest, TheFileWindowOpensAPictureAPdfOrABlankPage)
{
    // This window takes no attachment, so viewer() cannot build it.
    auto* window = new PDFWindowController;
    m_windows << window;
    // The starting width is well below the 812 expected later, so the widening can be seen.
    window->window()->resize(500, 700);
    window->showWindow();
    settle();

    // A picture: one jpg or png.
    const QString still = home() + s("/still.png");
    QImage(300, 200, QImage::Format_RGB32).save(still, "PNG");
    // The answer has to be queued before the click that opens the panel.
    answerPanels({still});
    QTest::mouseClick(window->cmdSelectImage(), Qt::LeftButton);
    ASSERT_EQ(panels().size(), 1);
    // The panels say what they open.
    EXPECT_EQ(panels().first().title, s("Open a Picture to Attach"));
    EXPECT_EQ(panels().first().typesName, s("Pictures"));
    EXPECT_EQ(panels().first().allowedFileTypes, (QStringList{s("jpg"), s("png")}));
    EXPECT_FALSE(panels().first().allowsMultipleSelection);
    ASSERT_NE(window->canvas()->photoEditor(), nullptr);
    EXPECT_EQ(window->canvas()->originalSize(), QSize(300, 200));

    // A PDF widens the window to the page width and 200.
    const QString pdf = home() + s("/plan.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(letterPdf(1));
    file.close();
    answerPanels({pdf});
    QTest::mouseClick(window->cmdSelectPDF(), Qt::LeftButton);
    EXPECT_EQ(panels().last().title, s("Open a PDF to Attach"));
    EXPECT_EQ(panels().last().typesName, s("PDF documents"));
    EXPECT_EQ(panels().last().allowedFileTypes, QStringList{s("pdf")});
    ASSERT_NE(window->canvas()->pdfView(), nullptr);
    // 612 for the page plus 200. The start width of 500 plays no part in the sum.
    EXPECT_EQ(window->window()->width(), 812);

    // A blank page to draw on.
    QTest::mouseClick(window->cmdAddDrawing(), Qt::LeftButton);
    // The blank page is 612 by 792 with a margin of 10 on each side, which makes 632 by 812.
    EXPECT_EQ(containerSize(*window->canvas()), QSize(632, 812));
    ASSERT_NE(window->canvas()->drawingView(), nullptr);
    EXPECT_EQ(window->canvas()->drawingView()->geometry(), QRect(10, 10, 612, 792));

    // A cancelled panel changes nothing.
    QTest::mouseClick(window->cmdSelectImage(), Qt::LeftButton);
    // Both queued answers were used up by the earlier panels, so this one returns no file, and the
    // blank page must stay.
    EXPECT_EQ(containerSize(*window->canvas()), QSize(632, 812));
}
