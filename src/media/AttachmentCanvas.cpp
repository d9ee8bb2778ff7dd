/*
 * Puts one PDF, picture, drawing page or message at a time into a scroll area supplied by the
 * caller. Each show method begins with clear(), so the view pointers, sizes and zoom describe only
 * what is showing now. A PDF's scale lives in its pages view, whose scaleChanged signal makes the
 * container and overlay follow, while a picture's zoom is held here and applied directly to its
 * view. The zoom steps and the Control wheel choose between the two by whether a PDF is set.
 */
#include "media/AttachmentCanvas.h"

#include "media/DrawingView.h"
#include "media/PdfPagesView.h"
#include "media/PhotoEditorViewController.h"
#include "media/PictureView.h"
#include "platform/core/Log.h"
#include "ui/FlippedView.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

AttachmentCanvas::AttachmentCanvas(QScrollArea* scrollArea, DrawingViewDelegate* delegate, QObject* parent)
    : QObject(parent), m_scrollArea(scrollArea), m_delegate(delegate)
{
    // The content keeps the size given to it here; a resizable widget would be stretched to the
    // viewport and lose its zoom.
    m_scrollArea->setWidgetResizable(false);
}

AttachmentCanvas::~AttachmentCanvas() = default;

void AttachmentCanvas::clear()
{
    // The scroll area owns what it shows; taking it back and dropping it clears the view.
    if (QWidget* shown = m_scrollArea->takeWidget())
        shown->deleteLater();
    delete m_photoEditor;
    m_photoEditor = nullptr;
    // deleteLater leaves the old widgets alive until the event loop runs, so these guarded
    // pointers would not be null yet. Resetting them by hand keeps later zoom calls off the old
    // content.
    m_pdfView = nullptr;
    m_drawingView = nullptr;
    m_contentViewView = nullptr;
    m_message = nullptr;
    m_originalPDFSize = QSizeF();
    m_originalSize = QSize();
    m_currentZoomPercentage = 1.0f;
}

// The old content is cleared before the file is opened, so a failure leaves the message showing
// and not the previous attachment.
bool AttachmentCanvas::showPdf(const QString& path, const QString& failureMessage)
{
    clear();
    auto* pages = new PdfPagesView;
    if (!pages->open(path)) {
        // The pages have no parent yet, so nothing else would delete them.
        delete pages;
        showMessage(failureMessage);
        return false;
    }
    qCInfo(lcCorvina).noquote() << QStringLiteral("pages %1").arg(pages->pageCount());
    m_originalPDFSize = pages->unscaledSize();
    const QSize frame(int(std::lround(m_originalPDFSize.width())),
                      int(std::lround(m_originalPDFSize.height())));
    auto* container = new FlippedView;
    container->resize(frame);
    pages->setParent(container);
    pages->setGeometry(QRect(QPoint(0, 0), frame));
    // Created after the pages join the container, which stacks the overlay above its sibling.
    auto* overlay = new DrawingView(container);
    overlay->setGeometry(QRect(QPoint(0, 0), frame));
    overlay->setDelegate(m_delegate);
    connect(pages, &PdfPagesView::scaleChanged, this, &AttachmentCanvas::pdfZoomChanged);
    m_pdfView = pages;
    m_drawingView = overlay;
    m_contentViewView = container;
    m_scrollArea->setWidget(container);
    m_scrollArea->viewport()->update();
    m_scrollArea->setFocus();
    return true;
}

// Sizes come from the unscaled size each time, so rounding doesn't build up: a 612 × 792 page at
// 1.1 becomes 673 × 871, and at 1.21 it becomes 741 × 958.
void AttachmentCanvas::pdfZoomChanged(double scale)
{
    if (!m_contentViewView)
        return;
    const QSize size(int(std::lround(m_originalPDFSize.width() * scale)),
                     int(std::lround(m_originalPDFSize.height() * scale)));
    m_contentViewView->resize(size);
    m_pdfView->setGeometry(QRect(QPoint(0, 0), size));
    m_drawingView->setGeometry(QRect(QPoint(0, 0), size));
}

// Changes only the pages; the container and overlay follow through pdfZoomChanged. Without a PDF
// it does nothing.
void AttachmentCanvas::setPdfScale(double scale)
{
    if (m_pdfView)
        m_pdfView->setScaleFactor(scale);
}

double AttachmentCanvas::pdfScale() const
{
    return m_pdfView ? m_pdfView->scaleFactor() : 1.0;
}

void AttachmentCanvas::showImage(const QImage& image, bool withDelegate)
{
    clear();
    m_photoEditor = new PhotoEditorViewController(this);
    QWidget* view = m_photoEditor->view();
    view->resize(image.size());
    // Kept as the base from which zoomImage works out each new size.
    m_originalSize = image.size();
    m_photoEditor->imgPhoto()->setImage(image);
    if (withDelegate)
        m_photoEditor->drawingView()->setDelegate(m_delegate);
    m_drawingView = m_photoEditor->drawingView();
    m_scrollArea->setWidget(view);
    m_currentZoomPercentage = 1.0f;
}

// Sets neither a PDF nor a photo editor, so the zoom steps leave the drawing at its fixed size.
void AttachmentCanvas::showDrawing()
{
    clear();
    auto* container = new FlippedView;
    // The page plus a margin of 10 on each side: 10 + 612 + 10 by 10 + 792 + 10.
    container->resize(632, 812);
    QPalette grey = container->palette();
    grey.setColor(QPalette::Window, Qt::gray);
    container->setPalette(grey);
    // Without this the container would not paint the grey from its palette.
    container->setAutoFillBackground(true);
    auto* overlay = new DrawingView(container, true);
    overlay->setGeometry(10, 10, 612, 792);
    overlay->setDelegate(m_delegate);
    m_contentViewView = container;
    m_drawingView = overlay;
    m_scrollArea->setWidget(container);
    m_scrollArea->viewport()->update();
    m_scrollArea->setBackgroundRole(QPalette::Dark);
    m_scrollArea->setFocus();
}

void AttachmentCanvas::showMessage(const QString& message)
{
    clear();
    auto* label = new QLabel(message);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(24);
    // The width is fixed when the message is shown: a viewport 200 wide gives 320, one 800 wide
    // gives 800.
    label->resize(std::max(320, m_scrollArea->viewport()->width()), 120);
    m_message = label;
    m_scrollArea->setWidget(label);
}

// The factors multiply up, so one step in and one out gives 1.1 × 0.9 = 0.99: a picture 1000 wide
// ends at 990.
void AttachmentCanvas::zoomImage(float factor)
{
    if (!m_photoEditor)
        return;
    m_currentZoomPercentage = m_currentZoomPercentage * factor;
    m_photoEditor->view()->resize(int(std::lround(m_currentZoomPercentage * float(m_originalSize.width()))),
                                  int(std::lround(m_currentZoomPercentage * float(m_originalSize.height()))));
}

void AttachmentCanvas::zoomIn()
{
    if (m_pdfView)
        setPdfScale(pdfScale() * 1.1);
    else
        zoomImage(1.1f);
}

void AttachmentCanvas::zoomOut()
{
    if (m_pdfView)
        setPdfScale(pdfScale() * 0.9);
    else
        zoomImage(0.9f);
}

// With Control down only the sign of the vertical turn counts, one zoom step for each event.
void AttachmentCanvas::scrollWheel(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            zoomIn();
        else if (event->angleDelta().y() < 0)
            zoomOut();
        event->accept();
        return;
    }
    // The scroll area scrolls as if the wheel had turned over its own viewport.
    const QPoint delta = event->angleDelta();
    // A usual wheel notch is 120, so with a single step of 20 and 3 lines it moves the bar by 60.
    // A positive delta lowers the value, and setValue keeps it within the bar's range.
    if (QScrollBar* bar = m_scrollArea->verticalScrollBar(); bar && delta.y() != 0)
        bar->setValue(bar->value() - delta.y() * bar->singleStep() * QApplication::wheelScrollLines() / 120);
    if (QScrollBar* bar = m_scrollArea->horizontalScrollBar(); bar && delta.x() != 0)
        bar->setValue(bar->value() - delta.x() * bar->singleStep() * QApplication::wheelScrollLines() / 120);
    // Accepted even when no bar moved, so the event doesn't go on to a parent widget.
    event->accept();
}
