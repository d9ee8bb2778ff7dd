#pragma once

#include "media/DrawingViewDelegate.h"
#include "platform/widgets/WindowController.h"

#include <memory>

class AttachmentCanvas;
class QPushButton;
class QScrollArea;

namespace Ui
{
class PDFWindowController;
}

// The file window behind a scene's add-attachment-from-file button: the user opens a picture (jpg
// or png) or a PDF from the disk to look at it, or puts up a blank letter page to draw on. The
// window stores nothing itself: it tells which file it shows, and the scene's window that opened
// it attaches that file to the scene.
class PDFWindowController : public WindowController, public DrawingViewDelegate
{
    Q_OBJECT

signals:
    // A picture or a PDF chosen in the window's panel is on show.
    void fileShown(const QString& path, bool pdf);

public:
    static constexpr const char* WindowNibName = "PDFWindowController";

    explicit PDFWindowController(const QString& windowNibName = QString::fromLatin1(WindowNibName));
    ~PDFWindowController() override;

    // A picture or a PDF chosen in an open panel; a cancelled panel changes nothing. A PDF widens
    // the window to its page width and 200 more.
    void selectImage();
    void selectPDF();
    void addDrawing();
    void zoomImage();
    void zoomOut();
    void drawingViewScrollWheel(QWheelEvent* event) override;

    AttachmentCanvas* canvas() const { return m_canvas; }
    QScrollArea* scrVertical() const;
    QPushButton* cmdSelectImage() const;
    QPushButton* cmdSelectPDF() const;
    QPushButton* cmdAddDrawing() const;

private:
    std::unique_ptr<Ui::PDFWindowController> m_ui;
    AttachmentCanvas* m_canvas = nullptr;
};
