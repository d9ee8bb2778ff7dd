#include "reports/scriptpages/MarkGlyphs.h"

#include "platform/print/ReportFonts.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace markglyphs
{

namespace
{

const QColor Red(255, 0, 0);

// Cut toward zero, as every glyph places its strokes.
double cut(double value)
{
    return std::trunc(value);
}

Stroke stroke(std::initializer_list<QPointF> points, const QColor& color = Qt::black)
{
    return Stroke{QList<QPointF>(points), color};
}

void addLetter(Glyphs& glyphs, double x, double y, const Letter& letter)
{
    if (!letter.isEmpty())
        glyphs.texts.append(Text{QRectF(x, y, 12, 12), letter, systemFont(10), Red});
}

void addTakeNumber(Glyphs& glyphs, const QRectF& rect, qint64 takeNumber)
{
    glyphs.texts.append(Text{rect, QString::number(takeNumber), helveticaFont(9), Qt::black});
}

} // namespace

Stroke diamondWalk(double from, double to, double centre, double side, double low, double high)
{
    Stroke chain;
    const double a = cut(from);
    const double b = cut(to);
    chain.points.append(QPointF(centre, from));
    double y = a;
    while (y < b) {
        if (chain.points.last() != QPointF(centre, y))
            chain.points.append(QPointF(centre, y));
        const double p = std::min(y + 5, b);
        chain.points.append(QPointF(side, p));
        if (y + 5 >= b) {
            chain.points.append(QPointF(centre, p));
            break;
        }
        if (y + 10 <= b) {
            chain.points.append(QPointF(centre, y + 10));
            y += 10;
        } else {
            // The return leg cut at the end.
            chain.points.append(side == low ? QPointF(low + (b - p), b) : QPointF(high - (b - p), b));
            break;
        }
        side = side == high ? low : high;
    }
    return chain;
}

Stroke zigzagWalk(double from, double to, double centre, double first, double second)
{
    Stroke zigzag;
    const double a = cut(from);
    const double b = cut(to);
    // Two points for every 4 points of height, and the start.
    zigzag.points.reserve(a < b ? qsizetype((b - a) / 2) + 4 : 1);
    zigzag.points.append(QPointF(centre, from));
    // Each leg pair ends back on the centre line at the next y, so only the start can differ from
    // the point the walk stands on.
    if (a < b && zigzag.points.last() != QPointF(centre, a))
        zigzag.points.append(QPointF(centre, a));
    double y = a;
    double side = first;
    while (y < b) {
        const double p = std::min(y + 2, b);
        zigzag.points.append(QPointF(side, p));
        if (y + 2 < b) {
            const double q = std::min(p + 2, b);
            zigzag.points.append(QPointF(centre, q));
            y = q;
        } else {
            zigzag.points.append(QPointF(centre, p));
            y = p;
        }
        side = side == first ? second : first;
    }
    return zigzag;
}

bool isLineType(qint64 lineType)
{
    return lineType == Line || lineType == Squiggle || lineType == LineSquiggle || lineType == WildTrack;
}

bool endsStretch(qint64 lineType)
{
    return isLineType(lineType) || lineType == EndLine;
}

void Glyphs::append(const Glyphs& other)
{
    strokes.append(other.strokes);
    texts.append(other.texts);
}

QString letterForIndex(qsizetype index)
{
    const QChar letter(char16_t(u'a' + index % 26));
    return index < 26 ? QString(letter) : letterForIndex(index / 26 - 1) + letter;
}

QFont systemFont(int pixelSize)
{
    ReportFonts::ensureLoaded();
    QFont font = ReportFonts::helvetica(12);
    font.setPixelSize(pixelSize);
    return font;
}

QFont helveticaFont(int pixelSize)
{
    return systemFont(pixelSize);
}

Glyphs endLine(double y, const Letter& letter)
{
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(0, cut(y)), QPointF(10, cut(y))}));
    addLetter(glyphs, 11, y - 11, letter);
    return glyphs;
}

Glyphs line(double from, double to, const Letter& letter)
{
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(5, cut(from)), QPointF(5, cut(to))}));
    addLetter(glyphs, 11, from - 11, letter);
    return glyphs;
}

Glyphs squiggle(double from, double to, const Letter& letter)
{
    Glyphs glyphs;
    const Stroke zigzag = zigzagWalk(from, to, 5, 7, 2);
    if (zigzag.points.size() > 1)
        glyphs.strokes.append(zigzag);
    addLetter(glyphs, 11, from - 11, letter);
    return glyphs;
}

Glyphs lineSquiggle(double from, double to, const Letter& letter)
{
    Glyphs glyphs = line(from, to, letter);
    glyphs.append(squiggle(from, to));
    return glyphs;
}

Glyphs wildTrack(double from, double to, const Letter& letter)
{
    Glyphs glyphs;
    if (cut(from) < cut(to)) {
        glyphs.strokes.append(diamondWalk(from, to, 5, 10, 0, 10));
        glyphs.strokes.append(diamondWalk(from, to, 5, 0, 0, 10));
    }
    addLetter(glyphs, 11, from - 11, letter);
    return glyphs;
}

Glyphs xAxis(double y, qint64 takeNumber, const Letter& letter)
{
    const double iy = cut(y);
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(0, iy - 4), QPointF(9, iy + 4)}, Red));
    glyphs.strokes.append(stroke({QPointF(9, iy - 4), QPointF(0, iy + 4)}, Red));
    addTakeNumber(glyphs, QRectF(10, iy - 10, 10, 10), takeNumber);
    addLetter(glyphs, 11, y, letter);
    return glyphs;
}

Glyphs takeStart(double y, qint64 takeNumber, const Letter& letter)
{
    const double iy = cut(y);
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(0, iy - 4), QPointF(19, iy + 4)}));
    addTakeNumber(glyphs, QRectF(10, iy - 10, 20, 10), takeNumber);
    addLetter(glyphs, 11, y, letter);
    return glyphs;
}

Glyphs takeEnd(double y, qint64 takeNumber, const Letter& letter)
{
    const double iy = cut(y);
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(0, iy - 4), QPointF(19, iy + 4)}));
    glyphs.strokes.append(stroke({QPointF(0, iy - 2), QPointF(19, iy + 6)}));
    addTakeNumber(glyphs, QRectF(10, iy - 10, 20, 10), takeNumber);
    addLetter(glyphs, 11, y + 4, letter);
    return glyphs;
}

Glyphs eyeLineLeft(double y, qint64 takeNumber, const Letter& letter)
{
    const double iy = cut(y);
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(10, iy - 10), QPointF(20, iy), QPointF(10, iy + 10)}));
    if (takeNumber >= 2)
        addTakeNumber(glyphs, QRectF(6, iy - 6, 15, 10), takeNumber);
    addLetter(glyphs, 15, y - 14, letter);
    return glyphs;
}

Glyphs eyeLineRight(double y, qint64 takeNumber, const Letter& letter)
{
    const double iy = cut(y);
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(20, iy - 10), QPointF(10, iy), QPointF(20, iy + 10)}));
    if (takeNumber >= 2)
        addTakeNumber(glyphs, QRectF(13, iy - 6, 15, 10), takeNumber);
    addLetter(glyphs, 11, y - 17, letter);
    return glyphs;
}

Glyphs dontUse(double from, double to, qint64 takeNumber, const Letter& startLetter, const Letter& endLetter)
{
    const double a = cut(from);
    const double b = cut(to);
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(0, a), QPointF(9, a)}, Red));
    glyphs.strokes.append(stroke({QPointF(0, a), QPointF(9, b)}, Red));
    glyphs.strokes.append(stroke({QPointF(9, a), QPointF(0, b)}, Red));
    glyphs.strokes.append(stroke({QPointF(0, b), QPointF(9, b)}, Red));
    addTakeNumber(glyphs, QRectF(10, from - 10, 10, 10), takeNumber);
    addLetter(glyphs, 11, from, startLetter);
    addLetter(glyphs, 11, to - 11, endLetter);
    return glyphs;
}

Glyphs header(const QString& cameraLetter)
{
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(0, 0), QPointF(20, 0)}));
    glyphs.strokes.append(stroke({QPointF(0, 0), QPointF(0, 14)}));
    glyphs.strokes.append(stroke({QPointF(0, 14), QPointF(20, 14)}));
    glyphs.strokes.append(stroke({QPointF(20, 0), QPointF(20, 14)}));
    glyphs.texts.append(
        Text{QRectF(1, 0, 19, 15), cameraLetter, systemFont(11), Qt::black, Qt::AlignHCenter});
    return glyphs;
}

Glyphs bottomBar(double height)
{
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(0, height - 1), QPointF(9, height - 1)}));
    return glyphs;
}

Glyphs rails(double from, double to)
{
    Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(0, from), QPointF(0, to)}));
    glyphs.strokes.append(stroke({QPointF(9, from), QPointF(9, to)}));
    return glyphs;
}

Glyphs scriptLetter(QPointF at, const Letter& letter)
{
    Glyphs glyphs;
    if (!letter.isEmpty())
        glyphs.texts.append(Text{QRectF(at, QSizeF(10, 12)), letter, systemFont(9), Red});
    return glyphs;
}

Glyphs shifted(Glyphs glyphs, double dx, const QColor& color)
{
    for (auto& each : glyphs.strokes) {
        for (auto& point : each.points)
            point.rx() += dx;
        each.color = color;
    }
    for (auto& text : glyphs.texts) {
        text.rect.translate(dx, 0);
        text.color = color;
    }
    return glyphs;
}

namespace
{

// The points of a line, a squiggle or a wild track go down the page (no point above the one
// before it): then only the legs between the rectangle's top and bottom rows can come near it, and
// those are found by halving rather than by walking the whole polyline for every tile.
bool goesDown(const QList<QPointF>& points)
{
    const QPointF* at = points.constData();
    for (qsizetype i = 1; i < points.size(); ++i)
        if (at[i].y() < at[i - 1].y())
            return false;
    return true;
}

// The points of a polyline that goes down, from the first at or below top to the last at or
// above bottom: [first, end).
std::pair<qsizetype, qsizetype> pointsBetween(const QList<QPointF>& points, double top, double bottom)
{
    const QPointF* begin = points.constData();
    const QPointF* end = begin + points.size();
    const QPointF* first =
        std::lower_bound(begin, end, top, [](const QPointF& p, double y) { return p.y() < y; });
    const QPointF* last =
        std::upper_bound(first, end, bottom, [](double y, const QPointF& p) { return y < p.y(); });
    return {first - begin, last - begin};
}

// Draws the runs of consecutive legs of a polyline that come near the rectangle, each as a
// polyline of its own. A leg painted with a pen of width 1 marks no pixel more than a point from
// its ends' bounds, and every run starts and ends on a leg left out, so inside the rectangle this
// paints what the whole polyline paints; a long squiggle is not stroked again for every tile.
// Of a polyline that goes down, only the legs within the rectangle's rows are looked at.
void drawPolylineNear(QPainter& painter, const Stroke& stroke, const QRectF& near, bool down)
{
    const QList<QPointF>& points = stroke.points;
    const QPointF* at = points.constData();
    const qsizetype count = points.size();
    // The legs [firstLeg, endLeg) are those that may come near; the leg after them, if any, does not.
    qsizetype firstLeg = 0;
    qsizetype endLeg = count - 1;
    if (down && count > 1) {
        const auto [first, end] = pointsBetween(points, near.top(), near.bottom());
        firstLeg = std::max<qsizetype>(0, first - 1);
        endLeg = std::min(end, count - 1);
    }
    qsizetype runStart = -1;
    bool penSet = false;
    const auto draw = [&](qsizetype from, qsizetype to) {
        if (!penSet)
            painter.setPen(QPen(stroke.color, 1));
        penSet = true;
        painter.drawPolyline(at + from, int(to - from));
    };
    for (qsizetype i = firstLeg; i < endLeg; ++i) {
        const QPointF& a = at[i];
        const QPointF& b = at[i + 1];
        const bool meets = std::max(a.y(), b.y()) >= near.top() && std::min(a.y(), b.y()) <= near.bottom() &&
                           std::max(a.x(), b.x()) >= near.left() && std::min(a.x(), b.x()) <= near.right();
        if (meets && runStart < 0) {
            runStart = i;
        } else if (!meets && runStart >= 0) {
            draw(runStart, i + 1);
            runStart = -1;
        }
    }
    // A run still open ends on the leg after the last that may come near, or with the polyline.
    if (runStart >= 0)
        draw(runStart, endLeg + 1 < count ? endLeg + 1 : count);
}

bool whole(double value)
{
    return value == std::floor(value);
}

// A stretch of a polyline that repeats itself: every point from first to last - period
// has, period points on, the same point moved down by step, a whole number of points; every
// coordinate in it is whole, and within a period no point stands above the period's first point
// or below the next period's first point. A squiggle or a wild track is one.
struct Repeat {
    qsizetype first = 0;
    qsizetype last = 0;
    qsizetype period = 0;
    double step = 0;
    qsizetype periods() const { return period > 0 ? (last - first) / period : 0; }
};

// The repeat through the middle point of the points, of the fewest points per period that
// repeat more than twice.
Repeat repeatOf(const QPointF* at, qsizetype count)
{
    const qsizetype middle = count / 2;
    for (qsizetype period = 1; period <= 8 && middle + period < count; ++period) {
        const double step = at[middle + period].y() - at[middle].y();
        const auto holds = [&](qsizetype k) {
            const QPointF& a = at[k];
            const QPointF& b = at[k + period];
            return whole(a.x()) && whole(a.y()) && b.x() == a.x() && b.y() - a.y() == step;
        };
        if (step <= 0 || !whole(step) || !holds(middle))
            continue;
        qsizetype first = middle;
        while (first > 0 && holds(first - 1))
            --first;
        qsizetype end = middle;
        while (end + 1 + period < count && holds(end + 1))
            ++end;
        // Points first … end + period repeat; every period is its first moved down.
        bool within = true;
        for (qsizetype j = first; within && j <= first + period; ++j)
            within = at[j].y() >= at[first].y() && at[j].y() <= at[first].y() + step;
        const Repeat run{first, first + (end + period - first) / period * period, period, step};
        if (within && run.periods() > 2)
            return run;
    }
    return {};
}

// Periods of a repeating stroke stroked once into an image, whose rows from margin periods down
// are those of periods periods of the stroke, its first period's top at row margin * step and
// its leftmost point at column pad.
struct RepeatBlock {
    QImage image;
    double left = 0; // the column of image column 0, less the repeat's first point's x
};

constexpr int BlockMargin = 2;
constexpr int BlockPad = 2;

const RepeatBlock& repeatBlock(const Stroke& stroke, const Repeat& repeat, int periods)
{
    thread_local QHash<QByteArray, RepeatBlock> blocks;
    const QPointF* at = stroke.points.constData() + repeat.first;
    const QPointF origin = at[0];
    QByteArray key;
    key.append(reinterpret_cast<const char*>(&periods), sizeof periods);
    const QRgb rgb = stroke.color.rgba();
    key.append(reinterpret_cast<const char*>(&rgb), sizeof rgb);
    double minX = 0;
    double maxX = 0;
    for (qsizetype j = 0; j <= repeat.period; ++j) {
        const QPointF offset = at[j] - origin;
        key.append(reinterpret_cast<const char*>(&offset), sizeof offset);
        minX = std::min(minX, offset.x());
        maxX = std::max(maxX, offset.x());
    }
    if (const auto found = blocks.constFind(key); found != blocks.cend())
        return *found;
    if (blocks.size() >= 64)
        blocks.clear();

    RepeatBlock block;
    block.left = minX - BlockPad;
    const int step = int(repeat.step);
    block.image = QImage(int(maxX - minX) + 1 + 2 * BlockPad, (periods + 2 * BlockMargin) * step,
                         QImage::Format_ARGB32_Premultiplied);
    block.image.fill(Qt::transparent);
    // One period more on either side than the image holds, so that no end of the walk and no leg
    // cut at the image's edge comes near the rows that are stamped.
    QList<QPointF> walk;
    for (int k = -BlockMargin - 1; k < periods + BlockMargin + 1; ++k)
        for (qsizetype j = 0; j < repeat.period; ++j)
            walk.append(at[j] - origin + QPointF(-block.left, (k + BlockMargin) * repeat.step));
    walk.append(at[0] - origin + QPointF(-block.left, (periods + 2 * BlockMargin + 1) * repeat.step));
    QPainter painter(&block.image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(stroke.color, 1));
    painter.drawPolyline(walk.constData(), int(walk.size()));
    painter.end();
    return *blocks.insert(key, block);
}

// Draws a stroke near the rectangle. Stroked with a pen of width 1, without antialiasing, in an
// opaque colour, under a translation by whole pixels, a repeating stretch marks the same pixels in
// every period; the rows of its whole periods inside the rectangle (but those within two periods
// of the stretch's ends) are stamped from a block stroked once, and only the rows above and below
// them are stroked, each clipped to its rows.
void drawStrokeNear(QPainter& painter, const Stroke& stroke, const QRectF& near)
{
    const QTransform device = painter.deviceTransform();
    const bool stampable = stroke.color.alpha() == 255 && stroke.points.size() > 40 &&
                           device.type() <= QTransform::TxTranslate && whole(device.dx()) &&
                           whole(device.dy()) && !painter.testRenderHint(QPainter::Antialiasing) &&
                           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                           painter.opacity() == 1.0;
    // Only the points near the rectangle's rows are searched for a repeat: a tile of a long walk
    // does not search the whole walk.
    const bool down = stroke.points.size() > 8 && goesDown(stroke.points);
    Repeat repeat;
    if (stampable) {
        constexpr double Reach = 64;
        const QPointF* at = stroke.points.constData();
        qsizetype low = -1;
        qsizetype high = -1;
        if (down) {
            const auto [first, end] = pointsBetween(stroke.points, near.top() - Reach, near.bottom() + Reach);
            if (first < end) {
                low = first;
                high = end - 1;
            }
        } else {
            for (qsizetype i = 0; i < stroke.points.size(); ++i) {
                if (at[i].y() >= near.top() - Reach && at[i].y() <= near.bottom() + Reach) {
                    if (low < 0)
                        low = i;
                    high = i;
                }
            }
        }
        if (low >= 0) {
            repeat = repeatOf(at + low, high - low + 1);
            repeat.first += low;
            repeat.last += low;
        }
    }
    if (repeat.periods() < 2 * BlockMargin + 4) {
        drawPolylineNear(painter, stroke, near, down);
        return;
    }
    const QPointF origin = stroke.points[repeat.first];
    const double step = repeat.step;
    // Period-aligned rows [from, to) to stamp.
    const double firstRow = origin.y() + BlockMargin * step;
    const double lastRow = stroke.points[repeat.last].y() - BlockMargin * step;
    const double from =
        origin.y() + std::ceil((std::max(firstRow, std::floor(near.top())) - origin.y()) / step) * step;
    const double to =
        origin.y() + std::floor((std::min(lastRow, std::ceil(near.bottom()) + 1) - origin.y()) / step) * step;
    if (to - from < 2 * step) {
        drawPolylineNear(painter, stroke, near, down);
        return;
    }
    const int blockPeriods = std::max(1, int(256 / step));
    const RepeatBlock& block = repeatBlock(stroke, repeat, blockPeriods);
    const double blockRows = blockPeriods * step;
    const double width = block.image.width();
    // The raster engine hands an image of more than 95 rows to its thread pool in bands; a block is
    // a few pixels wide, so handing it over costs more than blending it. Bands of 64 rows are
    // blended where they are drawn, pixel for pixel as one draw of the block.
    constexpr double Band = 64;
    for (double y = from; y < to; y += blockRows) {
        const double rows = std::min(blockRows, to - y);
        for (double band = 0; band < rows; band += Band) {
            const double bandRows = std::min(Band, rows - band);
            painter.drawImage(QRectF(origin.x() + block.left, y + band, width, bandRows), block.image,
                              QRectF(0, BlockMargin * step + band, width, bandRows));
        }
    }
    const auto strokeRows = [&](double top, double bottom) {
        const QRectF rows(near.left(), top, near.width(), bottom - top);
        if (rows.height() <= 0)
            return;
        painter.save();
        painter.setClipRect(rows, Qt::IntersectClip);
        drawPolylineNear(painter, stroke, rows.intersected(near).adjusted(0, -2, 0, 2), down);
        painter.restore();
    };
    strokeRows(near.top(), from);
    strokeRows(to, near.bottom() + 1);
}

} // namespace

void paint(QPainter& painter, const Glyphs& glyphs, const QRectF& exposed)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A stroke of width 1 reaches half a point beyond its points; two points of margin keep its
    // caps and joins too.
    const QRectF reach = exposed.adjusted(-1, -1, 1, 1);
    const QRectF near = exposed.adjusted(-2, -2, 2, 2);
    for (const auto& each : glyphs.strokes) {
        if (each.points.size() < 2)
            continue;
        if (exposed.isNull()) {
            painter.setPen(QPen(each.color, 1));
            painter.drawPolyline(each.points.constData(), int(each.points.size()));
        } else {
            drawStrokeNear(painter, each, near);
        }
    }
    for (const auto& text : glyphs.texts) {
        if (!exposed.isNull() && !reach.intersects(text.rect))
            continue;
        painter.setPen(text.color);
        painter.setFont(text.font);
        painter.drawText(text.rect, text.alignment, text.text);
    }
    painter.restore();
}

} // namespace markglyphs
