#pragma once

#include <QWidget>

// A plain view whose origin is its top-left corner and whose y grows downwards, the content view of
// the drawing and attachment windows. Qt's widgets already count that way, so it adds nothing.
class FlippedView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    bool isFlipped() const { return true; }
};
