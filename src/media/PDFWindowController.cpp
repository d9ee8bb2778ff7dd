/*
 * Runs a window that shows a picture, a PDF or a blank drawing page. The constructor builds the
 * form, hands its scroll area to one AttachmentCanvas and ties the buttons to the methods below.
 * Each method passes its work to that canvas. The two file choosers run a panel first and emit
 * fileShown once the canvas has the file.
 */
#include "media/PDFWindowController.h"

#include "media/AttachmentCanvas.h"
#include "media/DrawingWindowController.h"
#include "media/PdfPagesView.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/FilePanel.h"
#include "ui/EditorWindow.h"
#include "ui_PDFWindowController.h"

#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>

#include <cmath>

namespace
{

// The open panel of one kind of file, titled and filtered by what it opens.
QString chooseFile(QWidget* parent, const QString& title, const QString& typesName, const QStringList& types)
{
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Open;
    request.title = title;
    // The panel is asked to start in the user's documents folder each time; the folder of the last
    // choice is not kept.
    request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.allowedFileTypes = types;
    request.typesName = typesName;
    return FilePanel::run(parent, request);
}

} // namespace

PDFWindowController::PDFWindowController(const QString& windowNibName)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::PDFWindowController>())
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);
    window->setWindowTitle(tr("Attachment from a File"));
    // The canvas takes the scroll area that setupUi creates, so the form has to be set up before
    // this line.
    m_canvas = new AttachmentCanvas(m_ui->scrVertical, this, this);
    connect(m_ui->cmdSelectImage, &QPushButton::clicked, this, &PDFWindowController::selectImage);
    connect(m_ui->cmdSelectPDF, &QPushButton::clicked, this, &PDFWindowController::selectPDF);
    connect(m_ui->cmdAddDrawing, &QPushButton::clicked, this, &PDFWindowController::addDrawing);
    connect(m_ui->cmdZoomImage, &QPushButton::clicked, this, &PDFWindowController::zoomImage);
    connect(m_ui->cmdZoomOut, &QPushButton::clicked, this, &PDFWindowController::zoomOut);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, [this] { close(); });
}

// Defaulted here and not in the header because the unique_ptr can delete the Ui class only where
// its full definition is included.
PDFWindowController::~PDFWindowController() = default;

QScrollArea* PDFWindowController::scrVertical() const
{
    return m_ui->scrVertical;
}
QPushButton* PDFWindowController::cmdSelectImage() const
{
    return m_ui->cmdSelectImage;
}
QPushButton* PDFWindowController::cmdSelectPDF() const
{
    return m_ui->cmdSelectPDF;
}
QPushButton* PDFWindowController::cmdAddDrawing() const
{
    return m_ui->cmdAddDrawing;
}

void PDFWindowController::selectImage()
{
    const QString path = chooseFile(window(), tr("Open a Picture to Attach"), tr("Pictures"),
                                    {QStringLiteral("jpg"), QStringLiteral("png")});
    if (path.isEmpty())
        return;
    const QImage picture(path);
    // A file with the right extension can still fail to decode, which leaves a null QImage.
    // Returning here keeps fileShown from naming a file that is not on show.
    if (picture.isNull()) {
        m_canvas->showMessage(LocalizedStrings::text("This picture could not be read."));
        return;
    }
    m_canvas->showImage(picture, false);
    emit fileShown(path, false);
}

void PDFWindowController::selectPDF()
{
    const QString path =
        chooseFile(window(), tr("Open a PDF to Attach"), tr("PDF documents"), {QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    // When the PDF cannot be shown, neither the resize nor the signal happens, so listeners hear
    // of no file.
    if (!m_canvas->showPdf(path, DrawingWindowController::damagedMessage()))
        return;
    // The view's width is read after showPdf has succeeded, as it depends on the new document. A
    // view 612 wide makes the window 812 wide; the height stays as it was.
    const QRect frame = window()->geometry();
    window()->resize(int(std::lround(m_canvas->pdfView()->width())) + 200, frame.height());
    window()->update();
    emit fileShown(path, true);
}

void PDFWindowController::addDrawing()
{
    // No fileShown here: a blank page has no path to report.
    m_canvas->showDrawing();
}

void PDFWindowController::zoomImage()
{
    m_canvas->zoomIn();
}

void PDFWindowController::zoomOut()
{
    m_canvas->zoomOut();
}

void PDFWindowController::drawingViewScrollWheel(QWheelEvent* event)
{
    m_canvas->scrollWheel(event);
}
