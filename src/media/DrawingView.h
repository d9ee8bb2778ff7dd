#pragma once

#include <QWidget>

class DrawingViewDelegate;

// The transparent overlay above an attachment: it takes the keyboard and the mouse, so clicks and
// drags on the attachment change nothing (they are only logged, there being no drawing tool), and
// hands the scroll wheel to its delegate. Made for drawing (forDrawing) it is a blue page.
class DrawingView : public QWidget
{
    Q_OBJECT

public:
    explicit DrawingView(QWidget* parent = nullptr, bool forDrawing = false);

    DrawingViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(DrawingViewDelegate* delegate) { m_delegate = delegate; }
    bool acceptsFirstResponder() const { return true; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    DrawingViewDelegate* m_delegate = nullptr;
};
