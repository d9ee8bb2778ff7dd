/*
 * Stands in for a printer: a paint device whose engine writes down what a QPainter draws, mapped
 * through the painter's transform. Each drawing call fills two records. The plain lists (lines,
 * rects, ovals, images, texts) take the call whatever its pen or brush, while the ink list takes
 * only what has a visible colour, with its outline cut by the clip. drawPage empties both and
 * paints one page, so the lookups at the end answer for the page drawn last.
 */
#include "PaintRecorder.h"

#include "platform/print/PrintableView.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace pagetest
{

namespace
{

// A 72-dpi device, as the reports lay their texts out on: one unit is one point.
QPaintDevice* pointDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 72 / 0.0254 is 2834.6, rounded to 2835 dots per metre, which reads back as 72 dpi.
        const int dotsPerMeter = qRound(72.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// The outlines of a run of text set on one line in the font, its baseline's left end at origin.
QPainterPath glyphOutlines(const QString& text, const QFont& font, QPointF origin)
{
    // Hinting would fit the glyphs to the pixel grid of this coarse device and shift their edges.
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout layout(text, unhinted, pointDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // The huge width together with NoWrap keeps the text on this one line.
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    layout.endLayout();
    QPainterPath outlines;
    // With winding fill, glyphs that overlap merge; the odd-even rule would punch holes where they
    // cross.
    outlines.setFillRule(Qt::WindingFill);
    if (!line.isValid())
        return outlines;
    // The layout measures from the line's top, the caller from the baseline. With an ascent of 9
    // and an origin at y 100 the shift is 91, so a glyph at the layout's baseline, 9, lands on
    // 100.
    const QPointF shift(origin.x(), origin.y() - line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            QPainterPath glyph = raw.pathForGlyph(glyphs.at(i));
            glyph.translate(positions.at(i) + shift);
            outlines.addPath(glyph);
        }
    }
    return outlines;
}

// Claiming AllFeatures makes QPainter hand calls over without emulating transforms or clips, so
// coordinates arrive unmapped and the methods here map them. Pen, brush and clip are read from the
// painter at the moment of each call; only the transform is kept.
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

    void updateState(const QPaintEngineState& changed) override
    {
        if (changed.state() & QPaintEngine::DirtyTransform)
            m_transform = changed.transform();
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line = m_transform.map(lines[i]);
            m_recorder.lines.append(line);
            QPainterPath path(line.p1());
            path.lineTo(line.p2());
            addStroke(Ink::Line, path);
        }
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect = m_transform.mapRect(rects[i]);
            m_recorder.rects.append(rect);
            // The fill enters the ink list before the outline. inkFaults lets later opaque ink
            // hide a stroke, so in the other order a box would hide its own edge.
            QPainterPath path;
            path.addRect(rect);
            addFill(path);
            addStroke(Ink::Box, path);
        }
    }
    void drawEllipse(const QRectF& rect) override
    {
        const QRectF oval = m_transform.mapRect(rect);
        m_recorder.ovals.append(oval);
        QPainterPath path;
        path.addEllipse(oval);
        addFill(path);
        addStroke(Ink::Mark, path);
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        const QFont font = item.font();
        const QPointF origin = m_transform.map(point);
        // pointSizeF() is -1 for a font sized in pixels; the ink then takes the pixel size, while
        // the texts entry keeps the -1.
        const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
        m_recorder.texts.append(
            {origin, item.text(), font.bold() || font.weight() >= QFont::DemiBold, font.pointSizeF()});
        // A fully transparent text is still listed in texts but leaves no ink.
        if (!visible(painter()->pen().color()))
            return;
        Ink ink;
        ink.kind = Ink::Text;
        ink.text = item.text();
        ink.family = font.family();
        ink.size = size;
        ink.origin = origin;
        ink.shape = glyphOutlines(item.text(), font, origin);
        add(ink);
    }
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override { addPicture(rect); }
    void drawImage(const QRectF& rect, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        addPicture(rect);
    }
    void drawPath(const QPainterPath& path) override
    {
        // Outlines of paths and polygons count as lines whatever their form, so marks must keep
        // clear of them too.
        const QPainterPath mapped = m_transform.map(path);
        addFill(mapped);
        addStroke(Ink::Line, mapped);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << m_transform.map(points[i]);
        QPainterPath path;
        path.addPolygon(polygon);
        // A polyline stays open and is never filled; the other modes get their closing edge and
        // the brush.
        if (mode != PolylineMode) {
            path.closeSubpath();
            addFill(path);
        }
        addStroke(Ink::Line, path);
    }

private:
    static bool visible(const QColor& color) { return color.alpha() > 0; }

    void addPicture(const QRectF& rect)
    {
        const QRectF mapped = m_transform.mapRect(rect);
        m_recorder.images.append(mapped);
        Ink ink;
        ink.kind = Ink::Picture;
        // The whole target rectangle counts as covered, whatever the picture's pixels are.
        ink.opaque = true;
        ink.shape.addRect(mapped);
        add(ink);
    }
    void addFill(const QPainterPath& path)
    {
        const QBrush brush = painter()->brush();
        if (brush.style() == Qt::NoBrush || !visible(brush.color()))
            return;
        Ink ink;
        ink.kind = Ink::Fill;
        // A translucent fill is recorded, but does not hide the strokes beneath it.
        ink.opaque = brush.color().alpha() == 255;
        ink.shape = path;
        add(ink);
    }
    void addStroke(Ink::Kind kind, const QPainterPath& centre)
    {
        const QPen pen = painter()->pen();
        if (pen.style() == Qt::NoPen || !visible(pen.color()))
            return;
        Ink ink;
        ink.kind = kind;
        // Centre line and width are kept beside the finished outline so that keepOut can stroke
        // the line again, wider.
        ink.centre = centre;
        // Width 0 is Qt's cosmetic pen, taken here as one unit.
        ink.penWidth = pen.widthF() > 0 ? pen.widthF() : 1;
        QPainterPathStroker stroker;
        stroker.setWidth(ink.penWidth);
        stroker.setCapStyle(pen.capStyle());
        stroker.setJoinStyle(pen.joinStyle());
        ink.shape = stroker.createStroke(centre);
        add(ink);
    }
    void add(Ink& ink)
    {
        // The order equals the index in the list, so a lower number was drawn earlier.
        ink.order = int(m_recorder.ink.size());
        // Must be taken before the clip cuts the shape: inkFaults finds cut texts by comparing
        // this box with bounds.
        ink.unclipped = ink.shape.boundingRect();
        if (painter()->hasClipping()) {
            // The painter gives the clip in its own coordinates, so it is mapped like the ink. A
            // clip that is no rectangle counts as its bounding box.
            ink.clip = m_transform.mapRect(painter()->clipBoundingRect());
            if (!ink.clip.contains(ink.unclipped)) {
                QPainterPath clip;
                clip.addRect(ink.clip);
                ink.shape = ink.shape.intersected(clip);
            }
        }
        ink.bounds = ink.shape.boundingRect();
        // Ink clipped away entirely stays in the list with a null box.
        if (ink.shape.isEmpty() && !ink.unclipped.isEmpty())
            ink.bounds = QRectF();
        m_recorder.ink.append(ink);
    }

    PaintRecorder& m_recorder;
    QTransform m_transform;
};

} // namespace

PaintRecorder::PaintRecorder() : m_engine(std::make_unique<RecordingEngine>(*this)) {}

PaintRecorder::~PaintRecorder() = default;

QPaintEngine* PaintRecorder::paintEngine() const
{
    return m_engine.get();
}

int PaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        // At 72 dpi this is 1048576 points, or 369914 mm below, so the sizes agree with the
        // resolution.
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
        // Qt reads this value as a fixed-point number, so the bare scale factor means a ratio of
        // 1.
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
    ink.clear();
    // The painter ends when it goes out of scope, which frees the device for the next page.
    // Nothing is shifted, so positions stay in the view's coordinates.
    QPainter painter(this);
    view.drawRect(painter, view.rectForPage(n));
}

QList<PaintRecorder::Text> PaintRecorder::textsReading(const QString& text) const
{
    // Matches whole runs as they were drawn: a sentence painted in two pieces is not found by its
    // full text.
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
        // The line may be drawn up or down: for y 100 and h 20, one from (50, 120) to (50, 100)
        // gives 50, while one ending at 121 is left out. Lines drawn twice appear twice.
        const bool vertical = std::abs(line.x1() - line.x2()) < 1e-6;
        if (vertical && std::abs(std::min(line.y1(), line.y2()) - y) < 1e-6 &&
            std::abs(std::abs(line.y2() - line.y1()) - h) < 1e-6)
            xs.append(line.x1());
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

} // namespace pagetest
