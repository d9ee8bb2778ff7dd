/*
 * Turns one drawn page into lists of shapes and texts that a test can query. drawPage empties the
 * lists and opens a QPainter on the recorder; the painter passes what the view draws to the
 * engine, which maps it through the current transform and appends it to the recorder's public
 * lists. The queries read those lists, so they answer for the page drawn last.
 */
#include "PaintRecorder.h"

#include "platform/print/PrintableView.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace logtest
{

namespace
{

// Claims all features so that QPainter passes the primitives on with their transform instead of
// emulating them as other shapes.
class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(PaintRecorder& recorder)
        : QPaintEngine(QPaintEngine::AllFeatures), m_recorder(recorder)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the transform is followed. Pen, brush and clip are ignored, so a shape that a clip
    // would cut is still recorded whole.
    void updateState(const QPaintEngineState& changed) override
    {
        if (changed.state() & QPaintEngine::DirtyTransform)
            m_transform = changed.transform();
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_recorder.lines.append(m_transform.map(lines[i]));
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_recorder.rects.append(m_transform.mapRect(rects[i]));
    }
    void drawEllipse(const QRectF& rect) override { m_recorder.ovals.append(m_transform.mapRect(rect)); }
    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        const QFont font = item.font();
        m_recorder.texts.append({m_transform.map(point), item.text(),
                                 font.bold() || font.weight() >= QFont::DemiBold, font.pointSizeF()});
    }
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override
    {
        m_recorder.images.append(m_transform.mapRect(rect));
    }
    void drawImage(const QRectF& rect, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        m_recorder.images.append(m_transform.mapRect(rect));
    }
    // Paths and polygons leave no trace in the lists, so a test cannot find a shape drawn that
    // way.
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

private:
    PaintRecorder& m_recorder;
    QTransform m_transform;
};

} // namespace

PaintRecorder::PaintRecorder() : m_engine(std::make_unique<RecordingEngine>(*this)) {}

// Defined here because the header only forward-declares QPaintEngine, and unique_ptr needs the
// complete type to delete it.
PaintRecorder::~PaintRecorder() = default;

QPaintEngine* PaintRecorder::paintEngine() const
{
    return m_engine.get();
}

// At 72 dots per inch one unit is one point, so font sizes and report coordinates share a scale.
// The side of 1048576 units gives 369914 mm, which agrees with that resolution.
int PaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        return 1 << 20;
    case PdmWidthMM:
    case PdmHeightMM:
        return int((1 << 20) * 25.4 / 72);
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 72;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

void PaintRecorder::drawPage(PrintableView& view, qint64 n)
{
    lines.clear();
    ovals.clear();
    rects.clear();
    images.clear();
    texts.clear();
    QPainter painter(this);
    view.drawRect(painter, view.rectForPage(n));
}

// Compares whole runs, case included: a phrase drawn in two pieces is not found under its joined
// text.
QList<PaintRecorder::Text> PaintRecorder::textsReading(const QString& text) const
{
    QList<Text> found;
    for (const Text& run : texts)
        if (run.text == text)
            found.append(run);
    return found;
}

QList<double> PaintRecorder::verticalsBetween(double y, double h) const
{
    QList<double> xs;
    for (const QLineF& line : lines) {
        // The direction of drawing does not matter: for y 60 and h 12, a line from (45, 72) up to
        // (45, 60) has its smaller y at 60 and a length of 12, so 45 is returned. Lines drawn
        // twice appear twice, and the sides of recorded rectangles do not count.
        const bool vertical = std::abs(line.x1() - line.x2()) < 1e-6;
        if (vertical && std::abs(std::min(line.y1(), line.y2()) - y) < 1e-6 &&
            std::abs(std::abs(line.y2() - line.y1()) - h) < 1e-6)
            xs.append(line.x1());
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

} // namespace logtest
