#pragma once

#include "linedscript/MarkGlyphs.h"

#include <QWidget>

class CameraLineViewController;
class Production;

// The view of a camera-line column: the header box with the camera's letter, the marks as glyphs,
// the open channel where the camera covers nothing, and the red link letters. What it draws is
// worked out by drawCameraLine() as plain data; paintEvent only paints that.
class CameraLineViewView : public QWidget
{
    Q_OBJECT

public:
    explicit CameraLineViewView(QWidget* parent = nullptr);

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }
    CameraLineViewController* cameraLineDelegate() const { return m_controller; }
    void setCameraLineDelegate(CameraLineViewController* controller) { m_controller = controller; }
    // Drops the hold on the controller.
    void clear() { m_controller = nullptr; }

    // Everything the column draws, in its own coordinates. Marks that cannot be drawn are logged and
    // passed over.
    markglyphs::Glyphs drawCameraLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Production* m_production = nullptr;
    CameraLineViewController* m_controller = nullptr;
};
