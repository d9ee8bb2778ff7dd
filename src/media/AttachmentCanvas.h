#pragma once

#include "media/DrawingView.h"
#include "media/PdfPagesView.h"
#include "ui/FlippedView.h"

#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QSizeF>

class DrawingViewDelegate;
class PhotoEditorViewController;
class QScrollArea;
class QWheelEvent;

// What the attachment viewer and the file window show in their scroll area, one thing at a time:
//   a PDF   the pages in one column inside a FlippedView container, the drawing overlay above
//           them; the container follows the pages' scale (unscaled size × scale);
//   a picture  a PhotoEditorViewController's view, sized to the zoom (unscaled size × zoom,
//           painted scaled);
//   a drawing  a 632 × 812 grey container with a 612 × 792 blue page at (10, 10);
//   a message  in place of all of them.
// The zoom steps are ×1.1 in and ×0.9 out, as 32-bit floats, without limits. The scroll wheel
// scrolls; with the Control key it zooms.
class AttachmentCanvas : public QObject
{
    Q_OBJECT

public:
    AttachmentCanvas(QScrollArea* scrollArea, DrawingViewDelegate* delegate, QObject* parent = nullptr);
    ~AttachmentCanvas() override;

    // The PDF at path; false, with the message shown instead, when it cannot be read.
    bool showPdf(const QString& path, const QString& failureMessage);
    // The picture; the overlay's wheel reaches the delegate when withDelegate.
    void showImage(const QImage& image, bool withDelegate);
    void showDrawing();
    void showMessage(const QString& message);

    void zoomIn();
    void zoomOut();
    // The picture's zoom.
    float zoom() const { return m_currentZoomPercentage; }
    // The pages' scale: the container follows it (the zoom step).
    void setPdfScale(double scale);
    double pdfScale() const;
    // Scrolls the scroll area, or zooms when the Control key is down.
    void scrollWheel(QWheelEvent* event);

    FlippedView* contentView() const { return m_contentViewView; }
    PdfPagesView* pdfView() const { return m_pdfView; }
    DrawingView* drawingView() const { return m_drawingView; }
    PhotoEditorViewController* photoEditor() const { return m_photoEditor; }
    QLabel* messageLabel() const { return m_message; }
    QSizeF originalPDFSize() const { return m_originalPDFSize; }
    QSize originalSize() const { return m_originalSize; }

private:
    void clear();
    void zoomImage(float factor);
    void pdfZoomChanged(double scale);

    QScrollArea* m_scrollArea;
    DrawingViewDelegate* m_delegate;
    QPointer<FlippedView> m_contentViewView;
    QPointer<PdfPagesView> m_pdfView;
    QPointer<DrawingView> m_drawingView;
    QPointer<QLabel> m_message;
    PhotoEditorViewController* m_photoEditor = nullptr;
    QSizeF m_originalPDFSize;
    QSize m_originalSize;
    float m_currentZoomPercentage = 1.0f;
};
