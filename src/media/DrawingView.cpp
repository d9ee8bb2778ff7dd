/*
 * Keeps keyboard and mouse input from the content lying under the widget, logging what it takes,
 * while zoom keys, hovering and the wheel go on elsewhere. An event accepted here stops here; an
 * ignored one is offered by Qt to the parent widget.
 */
#include "media/DrawingView.h"

#include "media/DrawingViewDelegate.h"
#include "platform/core/Log.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

DrawingView::DrawingView(QWidget* parent, bool forDrawing) : QWidget(parent)
{
    // With tracking on, moves arrive without a button held too, so mouseMoveEvent has to tell a
    // drag from hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (forDrawing) {
        QPalette blue = palette();
        blue.setColor(QPalette::Window, Qt::blue);
        setPalette(blue);
        // Without this a child widget leaves its background unpainted and the palette colour would
        // not show.
        setAutoFillBackground(true);
    }
}

void DrawingView::keyPressEvent(QKeyEvent* event)
{
    // The zoom keys belong to the window.
    if (event->matches(QKeySequence::ZoomIn) || event->matches(QKeySequence::ZoomOut)) {
        event->ignore();
        return;
    }
    qCDebug(lcCorvinaDetail) << "keyDown";
    event->accept();
}

void DrawingView::keyReleaseEvent(QKeyEvent* event)
{
    qCDebug(lcCorvinaDetail) << "keyUp";
    event->accept();
}

void DrawingView::mousePressEvent(QMouseEvent* event)
{
    qCDebug(lcCorvinaDetail) << "mouse down";
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void DrawingView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton) {
        qCDebug(lcCorvinaDetail) << "mouse dragged";
        event->accept();
        return;
    }
    // The base class ignores the event, so hovering reaches the parent.
    QWidget::mouseMoveEvent(event);
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    qCDebug(lcCorvinaDetail) << "mouse up";
    event->accept();
}

void DrawingView::wheelEvent(QWheelEvent* event)
{
    if (m_delegate) {
        m_delegate->drawingViewScrollWheel(event);
        return;
    }
    event->ignore();
}
