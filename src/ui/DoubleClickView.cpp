#include "ui/DoubleClickView.h"

#include <QApplication>
#include <QMouseEvent>

void DoubleClickView::countPress(const QMouseEvent* event)
{
    const quint64 now = event->timestamp();
    const auto interval = quint64(QApplication::doubleClickInterval());
    m_clickCount = m_pressed && now >= m_lastPress && now - m_lastPress <= interval ? m_clickCount + 1 : 1;
    m_lastPress = now;
    m_pressed = true;
}

void DoubleClickView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        countPress(event);
    event->accept();
}

void DoubleClickView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click as a double-click event; it counts like a press.
    mousePressEvent(event);
}

void DoubleClickView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class's own handling of the release is not wanted here.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (m_clickCount == 1)
        emit singleAction(this);
    else if (m_clickCount == 2)
        emit doubleAction(this);
}
