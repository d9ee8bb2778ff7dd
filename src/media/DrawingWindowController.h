#pragma once

#include "media/DrawingViewDelegate.h"
#include "platform/widgets/WindowController.h"

#include <QList>

#include <memory>

class Attachment;
class AttachmentCanvas;
class AttachmentLine;
class Production;
class QPushButton;
class QScrollArea;

namespace Ui
{
class DrawingWindowController;
}

// The attachment viewer: a PDF attachment as one column of pages, an image attachment in a
// zoomable picture, a drawing (or any other kind) as an empty window; the drawing overlay lies
// above the content. The attachment's lines are held while the window is open.
//
// A PDF is written for the viewer into the run's private folder, under the stored name's last
// component cleaned for file names (a fresh unique name when it has none), replacing the viewer's
// earlier copy of that name. An attachment whose bytes cannot be shown (a damaged PDF, bytes that
// are no picture) shows a message in place of its content; nothing stored changes.
class DrawingWindowController : public WindowController, public DrawingViewDelegate
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "DrawingWindowController";

    DrawingWindowController(const QString& windowNibName, Production* production,
                            const std::shared_ptr<Attachment>& attachment);
    ~DrawingWindowController() override;

    void photoZoomIn();
    void photoZoomOut();
    void drawingViewScrollWheel(QWheelEvent* event) override;

    // The path the PDF attachment was written to for viewing; empty for other kinds.
    const QString& temporaryFile() const { return m_temporaryFile; }
    AttachmentCanvas* canvas() const { return m_canvas; }
    const QList<std::shared_ptr<AttachmentLine>>& attachmentLines() const { return m_attachmentLines; }

    QScrollArea* scrCanvas() const;
    QPushButton* cmdPhotoZoomIn() const;
    QPushButton* cmdPhotoZoomOut() const;

    static QString damagedMessage();

private:
    void closing();

    std::unique_ptr<Ui::DrawingWindowController> m_ui;
    Production* m_production = nullptr;
    std::shared_ptr<Attachment> m_attachment;
    QList<std::shared_ptr<AttachmentLine>> m_attachmentLines;
    AttachmentCanvas* m_canvas = nullptr;
    QString m_temporaryFile;
};
