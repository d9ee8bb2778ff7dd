#pragma once

class QWheelEvent;

// What the drawing overlay hands back to its window: the scroll wheel, which scrolls (or with the
// Control key zooms) the window's content.
class DrawingViewDelegate
{
public:
    virtual ~DrawingViewDelegate() = default;
    virtual void drawingViewScrollWheel(QWheelEvent* event) = 0;
};
