/*
 * Opens a window on one stored attachment and picks the way to show it by object type: type 4 is
 * written to a file and shown as a PDF, type 2 is decoded in memory as a picture. The loading is
 * done within the constructor. Afterwards the zoom buttons, the zoom shortcuts and the scroll
 * wheel all lead to the same canvas. The attachment lines retained at the start are released in
 * closing, so the two calls have to stay paired.
 */
#include "media/DrawingWindowController.h"

#include "Shared_Classes/Database_Classes/Attachment.h"
#include "Shared_Classes/Database_Classes/AttachmentLine.h"
#include "media/AttachmentCanvas.h"
#include "media/MediaTexts.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/TemporaryFolder.h"
#include "store/Production.h"
#include "ui/CommandGuard.h"
#include "ui/EditorWindow.h"
#include "ui_DrawingWindowController.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>

namespace
{

// The last component of a stored name ("a/b/c.pdf" gives "c.pdf"; "dir/" and "" give "").
QString lastComponent(const QString& name)
{
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole name is kept.
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString DrawingWindowController::damagedMessage()
{
    return LocalizedStrings::text("This attachment could not be shown: the file is damaged.");
}

DrawingWindowController::DrawingWindowController(const QString& windowNibName, Production* production,
                                                 const std::shared_ptr<Attachment>& attachment)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::DrawingWindowController>()),
      m_production(production), m_attachment(attachment)
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);
    window->setWindowTitle(attachment ? media::text(attachment->title()) : QString());
    m_canvas = new AttachmentCanvas(m_ui->scrCanvas, this, this);
    // The buttons appear once a picture has been decoded; the shortcuts below are connected for
    // every kind of attachment.
    m_ui->cmdPhotoZoomIn->setVisible(false);
    m_ui->cmdPhotoZoomOut->setVisible(false);
    connect(m_ui->cmdPhotoZoomIn, &QPushButton::clicked, this, &DrawingWindowController::photoZoomIn);
    connect(m_ui->cmdPhotoZoomOut, &QPushButton::clicked, this, &DrawingWindowController::photoZoomOut);
    auto* zoomIn = new QAction(window);
    zoomIn->setShortcuts(QKeySequence::ZoomIn);
    auto* zoomOut = new QAction(window);
    zoomOut->setShortcuts(QKeySequence::ZoomOut);
    // A shortcut is heard only when its action belongs to a widget; as the window's own it works
    // wherever the focus lies inside it.
    window->addAction(zoomIn);
    window->addAction(zoomOut);
    connect(zoomIn, &QAction::triggered, m_canvas, &AttachmentCanvas::zoomIn);
    connect(zoomOut, &QAction::triggered, m_canvas, &AttachmentCanvas::zoomOut);
    connect(this, &WindowController::windowWillClose, this, [this] { closing(); });

    // Without an attachment the window stays empty but is complete, its signals already connected.
    if (!m_attachment)
        return;
    runGuarded([&] {
        if (m_production)
            m_production->retainAttachmentLines(m_attachmentLines, m_attachment->attachmentID());
        if (m_attachment->objectType() == 4) {
            m_temporaryFile = TemporaryFolder::pathForName(
                lastComponent(media::text(m_attachment->fileName())), QStringLiteral("pdf"));
            if (m_temporaryFile.isEmpty()) {
                m_canvas->showMessage(damagedMessage());
                return;
            }
            // Clears the path before the write. On a first viewing there is nothing to remove, and
            // the false result is ignored.
            QFile::remove(m_temporaryFile);
            if (!m_attachment->getAttachmentToFile(m_temporaryFile)) {
                m_canvas->showMessage(damagedMessage());
                return;
            }
            m_canvas->showPdf(m_temporaryFile, damagedMessage());
        } else if (m_attachment->objectType() == 2) {
            // Missing bytes become an empty array, which decodes to a null image and so ends in
            // the same message as damaged ones.
            const QImage picture = QImage::fromData(m_attachment->getObject().value_or(QByteArray()));
            if (picture.isNull()) {
                m_canvas->showMessage(damagedMessage());
                return;
            }
            m_canvas->showImage(picture, true);
            m_ui->cmdPhotoZoomIn->setVisible(true);
            m_ui->cmdPhotoZoomOut->setVisible(true);
        }
    });
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
DrawingWindowController::~DrawingWindowController() = default;

QScrollArea* DrawingWindowController::scrCanvas() const
{
    return m_ui->scrCanvas;
}
QPushButton* DrawingWindowController::cmdPhotoZoomIn() const
{
    return m_ui->cmdPhotoZoomIn;
}
QPushButton* DrawingWindowController::cmdPhotoZoomOut() const
{
    return m_ui->cmdPhotoZoomOut;
}

void DrawingWindowController::photoZoomIn()
{
    m_canvas->zoomIn();
}

void DrawingWindowController::photoZoomOut()
{
    m_canvas->zoomOut();
}

void DrawingWindowController::drawingViewScrollWheel(QWheelEvent* event)
{
    m_canvas->scrollWheel(event);
}

void DrawingWindowController::closing()
{
    if (m_production)
        m_production->releaseAttachmentLines(m_attachmentLines, false);
    // Emptied after the release, so that closing again would have no lines left to hand back.
    m_attachmentLines.clear();
}
