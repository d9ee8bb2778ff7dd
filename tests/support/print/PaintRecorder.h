#pragma once

// A paint device that keeps what a report draws on it, in view coordinates: lines, ovals,
// rectangles, pictures and text runs with their fonts, so a test can check where a page puts its
// box lines and marks without reading pixels. It also keeps the ink itself (the glyphs' outlines,
// each stroke's outline, each filled area and picture, cut by the clip in force), which
// PageGeometry.h checks for ink outside its box and text over text.

#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class PrintableView;
class QPaintEngine;

namespace pagetest
{

// One piece of ink on a page.
struct Ink {
    enum Kind {
        Text, // a run of glyphs
        Line, // a stroked line or path
        Box,  // a stroked box: a line to the texts near it, though a mark may stand on it
        Mark, // a stroked oval
        Fill, // a filled area
        Picture,
    };
    Kind kind = Text;
    int order = 0;  // drawing order on the page, from 0
    QString text;   // a text run's text
    QString family; // and its font's family
    double size = 0;
    QPointF origin; // the baseline's left end
    // The ink as it shows: glyph outlines, a stroke's outline or a filled area, cut by the clip.
    QPainterPath shape;
    QRectF bounds;    // of the shape
    QRectF unclipped; // the ink's bounds before the clip
    // A stroke's path and pen width, for measuring how close text comes to it.
    QPainterPath centre;
    double penWidth = 0;
    QRectF clip;         // the clip in force; null for none
    bool opaque = false; // a fill or picture that hides the ink drawn before it

    bool isStroke() const { return kind == Line || kind == Box || kind == Mark; }
};

class PaintRecorder : public QPaintDevice
{
public:
    struct Text {
        QPointF origin; // the baseline's left end
        QString text;
        bool bold = false;
        double size = 0;
    };

    PaintRecorder();
    ~PaintRecorder() override;

    // Draws page n (from 1) of the view in the view's coordinates, as the printing hands it the
    // page's rectangle; what was recorded before is dropped.
    void drawPage(PrintableView& view, qint64 n);

    QList<QLineF> lines;
    QList<QRectF> ovals;
    QList<QRectF> rects;
    QList<QRectF> images;
    QList<Text> texts;
    QList<Ink> ink;

    // The text runs whose text is exactly this.
    QList<Text> textsReading(const QString& text) const;
    // The vertical lines from y to y + h, by their x.
    QList<double> verticalsBetween(double y, double h) const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> m_engine;
};

// The path a report strokes for a mark of this cell: its 1-point line lies half a point inside
// the cell on every side, so the mark stays within the cell's rectangle.
inline QList<QRectF> strokedInside(const QList<QRectF>& cells)
{
    QList<QRectF> paths;
    for (const QRectF& cell : cells)
        paths << cell.adjusted(0.5, 0.5, -0.5, -0.5);
    return paths;
}

} // namespace pagetest
