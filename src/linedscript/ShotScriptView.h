#pragma once

#include "reports/scriptpages/MarkGlyphs.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <memory>

class Production;
class SceneCoverage;
class ShotScriptViewController;

// The document view of the lined script pane: the script text views, the camera-line columns, the
// page marks and the note boxes are its children. It draws the coverage of other shots itself
// (nothing while it has none).
class ShotScriptView : public QWidget
{
    Q_OBJECT

public:
    // What one coverage line draws: its area and its glyphs, in the view's coordinates.
    struct CoverageDrawing {
        QRectF area;
        markglyphs::Glyphs glyphs;
    };

    explicit ShotScriptView(QWidget* parent = nullptr);

    const QList<std::shared_ptr<SceneCoverage>>& coverage() const { return m_coverage; }
    // Takes the coverage and works out its drawing at once, so painting reads nothing.
    void setCoverage(const QList<std::shared_ptr<SceneCoverage>>& coverage);
    const QList<CoverageDrawing>& coverageDrawing() const { return m_drawing; }
    // The area of a coverage line: right of the pane's columns, over its scene.
    QRectF coverageArea(const SceneCoverage& line) const;
    // Everything one coverage line draws in its area.
    markglyphs::Glyphs drawCameraLine(const SceneCoverage& line, const QRectF& area) const;
    ShotScriptViewController* shotScriptViewDelegate() const { return m_delegate; }
    void setShotScriptViewDelegate(ShotScriptViewController* delegate) { m_delegate = delegate; }
    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // Drops the hold on the pane.
    void clear() { m_delegate = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::shared_ptr<SceneCoverage>> m_coverage;
    QList<CoverageDrawing> m_drawing;
    ShotScriptViewController* m_delegate = nullptr;
    Production* m_production = nullptr;
};
