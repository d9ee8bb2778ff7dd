#pragma once

// A paint device that keeps what a report draws on it, in view coordinates: lines, ovals,
// rectangles, pictures and text runs with their fonts, so a test can check where a page puts its
// box lines and marks without reading pixels.

#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class PrintableView;
class QPaintEngine;

namespace logtest
{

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

} // namespace logtest
