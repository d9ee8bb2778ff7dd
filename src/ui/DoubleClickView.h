#pragma once

#include <QLabel>

// A text field that sends one action on a single click and another on a double click: a click's
// release sends singleAction, the second click's release of a double click sends doubleAction, and
// the releases of further clicks in a row send nothing. Clicks count as one run when each press
// follows the one before within the platform's double-click interval.
class DoubleClickView : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    int clickCount() const { return m_clickCount; }

signals:
    void singleAction(DoubleClickView* sender);
    void doubleAction(DoubleClickView* sender);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void countPress(const QMouseEvent* event);

    int m_clickCount = 0;
    quint64 m_lastPress = 0;
    bool m_pressed = false;
};
