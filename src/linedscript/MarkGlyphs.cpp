/*
 * Builds the marks of a narrow column as lists of strokes and texts, and paints them. The glyph
 * functions draw nothing themselves: they return Glyphs in the column's own coordinates, which can
 * be joined with append, moved and recoloured with shifted, and at last given to paint. The two
 * walks compute the points of the long wavy shapes, and the small helpers keep letters and take
 * numbers alike across the marks. paint can be limited to an exposed rectangle, so that a long
 * mark costs little when only a part of it is repainted.
 */
#include "linedscript/MarkGlyphs.h"

#include "platform/print/ReportFonts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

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

// An empty letter adds nothing, so the glyph functions pass theirs on unchecked.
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

// Walks down in legs of 5 points: from the centre to one side, back to the centre, then to the
// other side. From 0 to 20 with centre 5, side 10, low 0 and high 10 the points are (5, 0), (10,
// 5), (5, 10), (0, 15), (5, 20). The starting side must equal low or high exactly, because the
// swap and the shortened return leg compare it with them.
Stroke diamondWalk(double from, double to, double centre, double side, double low, double high)
{
    Stroke chain;
    const double a = cut(from);
    const double b = cut(to);
    // The first point keeps the uncut height while the walk steps on cut ones: 12.7 gives (centre,
    // 12.7) and then (centre, 12). When the cut heights leave no stretch, this is the only point.
    chain.points.append(QPointF(centre, from));
    double y = a;
    while (y < b) {
        if (chain.points.last() != QPointF(centre, y))
            chain.points.append(QPointF(centre, y));
        const double p = std::min(y + 5, b);
        chain.points.append(QPointF(side, p));
        // The end falls within the outward leg, so the walk reaches the side early and goes level
        // back to the centre. With y at 10, an end at 13 and side 0, the points are (0, 13) and
        // (5, 13).
        if (y + 5 >= b) {
            chain.points.append(QPointF(centre, p));
            break;
        }
        // A whole return leg ends on the centre and the walk goes on. Otherwise the leg keeps its
        // slope and stops short: with y at 10, an end at 17 and side 0 it leaves (0, 15) and ends
        // at (2, 17).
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

// Walks down in legs of 2 points, swinging from the centre to first, back, and then to second.
// From 0 to 10 with centre 5, first 7 and second 2 it gives (5, 0), (7, 2), (5, 4), (2, 6), (5,
// 8), (7, 10), (5, 10); the last leg is level because no height is left. When the cut heights
// leave no stretch, only the start point comes back.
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

// The line types count as well as EndLine, so a new line also closes the stretch before it.
bool endsStretch(qint64 lineType)
{
    return isLineType(lineType) || lineType == EndLine;
}

void Glyphs::append(const Glyphs& other)
{
    strokes.append(other.strokes);
    texts.append(other.texts);
}

// Counts like spreadsheet columns: 0 is a, 25 is z, 26 is aa, 701 is zz and 702 is aaa. The
// leading letters have no zero digit, hence the minus 1: for 26 the recursion gets 26 / 26 - 1 =
// 0, the leading a. The index must not be negative.
QString letterForIndex(qsizetype index)
{
    const QChar letter(char16_t(u'a' + index % 26));
    return index < 26 ? QString(letter) : letterForIndex(index / 26 - 1) + letter;
}

QFont systemFont(int pixelSize)
{
    ReportFonts::ensureLoaded();
    QFont font = ReportFonts::helvetica(12);
    // Replaces the size 12 passed to helvetica, which therefore does not show in the result.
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
    // A stretch without height gives a single point and no stroke, but its letter is still added.
    if (zigzag.points.size() > 1)
        glyphs.strokes.append(zigzag);
    addLetter(glyphs, 11, from - 11, letter);
    return glyphs;
}

Glyphs lineSquiggle(double from, double to, const Letter& letter)
{
    Glyphs glyphs = line(from, to, letter);
    // Asked for without the letter, which line has already added.
    glyphs.append(squiggle(from, to));
    return glyphs;
}

Glyphs wildTrack(double from, double to, const Letter& letter)
{
    Glyphs glyphs;
    // The two walks start on opposite sides and mirror each other about x 5, so together they
    // close into a chain of diamonds 10 wide and 10 high. Equal or reversed heights add no chain.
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
    // Take number 1 is not written: the angle then stands without a number.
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

// Works on its own copy, so the caller's glyphs keep their place and colours. Red strokes and
// letters take the new colour too.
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

// Draws the runs of consecutive legs of a polyline that come near the rectangle, each as a
// polyline of its own. A leg painted with a pen of width 1 marks no pixel more than a point from
// its ends' bounds, and every run starts and ends on a leg left out, so inside the rectangle this
// paints what the whole polyline paints; a long squiggle is not stroked again for every tile.
void drawPolylineNear(QPainter& painter, const Stroke& stroke, const QRectF& near)
{
    const QList<QPointF>& points = stroke.points;
    const QPointF* at = points.constData();
    const qsizetype count = points.size();
    qsizetype runStart = -1;
    bool penSet = false;
    const auto draw = [&](qsizetype from, qsizetype to) {
        if (!penSet)
            painter.setPen(QPen(stroke.color, 1));
        penSet = true;
        painter.drawPolyline(at + from, int(to - from));
    };
    for (qsizetype i = 0; i + 1 < count; ++i) {
        const QPointF& a = at[i];
        const QPointF& b = at[i + 1];
        // Bounds that only touch count as meeting, which also keeps level and upright legs, whose
        // bounds have no area.
        const bool meets = std::max(a.y(), b.y()) >= near.top() && std::min(a.y(), b.y()) <= near.bottom() &&
                           std::max(a.x(), b.x()) >= near.left() && std::min(a.x(), b.x()) <= near.right();
        if (meets && runStart < 0) {
            runStart = i;
        } else if (!meets && runStart >= 0) {
            // Leg i joins points i and i + 1. A run of legs 3 to 5, ended by leg 6, calls draw(3,
            // 7) and so paints the four points 3 to 6.
            draw(runStart, i + 1);
            runStart = -1;
        }
    }
    // A run that includes the last leg has no later leg to close it.
    if (runStart >= 0)
        draw(runStart, count);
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
        // A null rectangle means no limit: strokes are drawn whole, and the texts below are not
        // tested either.
        if (exposed.isNull()) {
            painter.setPen(QPen(each.color, 1));
            painter.drawPolyline(each.points.constData(), int(each.points.size()));
        } else {
            drawPolylineNear(painter, each, near);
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
