/*
 * Builds the strokes and texts of coverage marks as plain data, placed around a given x and in a
 * given color. The functions share no state: each returns a new set of glyphs, which a caller can
 * append to others, as lineSquiggle does with a line and a squiggle. Heights of the marks are cut
 * to whole numbers first, while x and the slate label's y are used as given.
 */
#include "linedscript/CoverageGlyphs.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace coverageglyphs
{

namespace
{

using markglyphs::Stroke;
using markglyphs::Text;

// Drops the fraction toward zero, so 335.7 becomes 335 and strokes given heights within the same
// whole number line up.
double cut(double value)
{
    return std::trunc(value);
}

// Makes a separate two-point stroke of each segment, so segments that meet are not joined into one
// path.
Glyphs strokes(std::initializer_list<std::pair<QPointF, QPointF>> segments, const QColor& color)
{
    Glyphs glyphs;
    for (const auto& [from, to] : segments)
        glyphs.strokes.append(Stroke{{from, to}, color});
    return glyphs;
}

void addNumber(Glyphs& glyphs, const QRectF& rect, qint64 takeNumber, int size, const QColor& color)
{
    glyphs.texts.append(Text{rect, QString::number(takeNumber), markglyphs::helveticaFont(size), color});
}

} // namespace

Glyphs endTick(double y, double x, const QColor& color)
{
    return strokes({{QPointF(x - 5, cut(y)), QPointF(x + 4, cut(y))}}, color);
}

// Two arms meet in a tip that points down at the given height: for y 100 they start at 95, five to
// either side, and end at 100.
Glyphs pointer(double y, double x, const QColor& color)
{
    const double iy = cut(y);
    return strokes({{QPointF(x - 5, iy - 5), QPointF(x, iy)}, {QPointF(x + 5, iy - 5), QPointF(x, iy)}},
                   color);
}

Glyphs line(double from, double to, double x, const QColor& color)
{
    return strokes({{QPointF(x, cut(from)), QPointF(x, cut(to))}}, color);
}

// The walk swings between x + 3 and x - 4 and carries no color of its own choosing here, so the
// color is set afterwards. A walk of fewer than two points has nothing to connect and is left out.
Glyphs squiggle(double from, double to, double x, const QColor& color)
{
    Glyphs glyphs;
    Stroke zigzag = markglyphs::zigzagWalk(cut(from), to, x, x + 3, x - 4);
    zigzag.color = color;
    if (zigzag.points.size() > 1)
        glyphs.strokes.append(zigzag);
    return glyphs;
}

Glyphs lineSquiggle(double from, double to, double x, const QColor& color)
{
    Glyphs glyphs = line(from, to, x, color);
    glyphs.append(squiggle(from, to, x, color));
    return glyphs;
}

Glyphs wildTrack(double from, double to, double x, const QColor& color)
{
    Glyphs glyphs;
    // Compares the cut heights, so a span from 100.2 to 100.9 counts as empty and draws nothing.
    if (cut(from) >= cut(to))
        return glyphs;
    // Two chains cover the same span and differ only in the side they are given, x + 5 for one and
    // x - 5 for the other.
    for (const double side : {x + 5, x - 5}) {
        Stroke chain = markglyphs::diamondWalk(cut(from), to, x, side, x - 5, x + 5);
        chain.color = color;
        glyphs.strokes.append(chain);
    }
    return glyphs;
}

Glyphs xAxis(double y, qint64 takeNumber, double x, const QColor& color)
{
    const double iy = cut(y);
    Glyphs glyphs = strokes(
        {{QPointF(x - 5, iy - 4), QPointF(x + 4, iy + 4)}, {QPointF(x + 4, iy - 4), QPointF(x - 5, iy + 4)}},
        color);
    addNumber(glyphs, QRectF(x, iy - 15, 15, 15), takeNumber, 12, color);
    return glyphs;
}

Glyphs takeStart(double y, qint64 takeNumber, double x, const QColor& color)
{
    const double iy = cut(y);
    Glyphs glyphs = strokes({{QPointF(x - 5, iy - 4), QPointF(x + 14, iy + 4)}}, color);
    addNumber(glyphs, QRectF(x + 3, iy - 15, 30, 15), takeNumber, 12, color);
    return glyphs;
}

// Differs from takeStart by a second, parallel stroke 2 lower; the number sits in the same place.
Glyphs takeEnd(double y, qint64 takeNumber, double x, const QColor& color)
{
    const double iy = cut(y);
    Glyphs glyphs = strokes({{QPointF(x - 5, iy - 4), QPointF(x + 14, iy + 4)},
                             {QPointF(x - 5, iy - 2), QPointF(x + 14, iy + 6)}},
                            color);
    addNumber(glyphs, QRectF(x + 3, iy - 15, 30, 15), takeNumber, 12, color);
    return glyphs;
}

// The two strokes meet in a tip on the right, at x + 15. The take number appears from 2 up, so
// take 1 shows the bare shape.
Glyphs eyeLineLeft(double y, qint64 takeNumber, double x, const QColor& color)
{
    const double iy = cut(y);
    Glyphs glyphs = strokes(
        {{QPointF(x + 5, iy - 10), QPointF(x + 15, iy)}, {QPointF(x + 15, iy), QPointF(x + 5, iy + 10)}},
        color);
    if (takeNumber >= 2)
        addNumber(glyphs, QRectF(x + 1, iy - 6, 15, 10), takeNumber, 9, color);
    return glyphs;
}

// Mirrors eyeLineLeft with the tip on the left, at x + 5, and moves the number box from x + 1 to x
// + 8.
Glyphs eyeLineRight(double y, qint64 takeNumber, double x, const QColor& color)
{
    const double iy = cut(y);
    Glyphs glyphs = strokes(
        {{QPointF(x + 15, iy - 10), QPointF(x + 5, iy)}, {QPointF(x + 5, iy), QPointF(x + 15, iy + 10)}},
        color);
    if (takeNumber >= 2)
        addNumber(glyphs, QRectF(x + 8, iy - 6, 15, 10), takeNumber, 9, color);
    return glyphs;
}

// Draws the upper and lower edges and both diagonals, with no sides. The number sits right of the
// shape and just above its upper edge.
Glyphs dontUse(double from, double to, qint64 takeNumber, double x, const QColor& color)
{
    const double a = cut(from);
    const double b = cut(to);
    Glyphs glyphs = strokes({{QPointF(x - 5, a), QPointF(x + 4, a)},
                             {QPointF(x - 5, a), QPointF(x + 4, b)},
                             {QPointF(x + 4, a), QPointF(x - 5, b)},
                             {QPointF(x - 5, b), QPointF(x + 4, b)}},
                            color);
    addNumber(glyphs, QRectF(x + 5, a - 15, 15, 15), takeNumber, 12, color);
    return glyphs;
}

Glyphs slateLabel(const QString& label, const QString& shotLook, double y, double x, const QColor& color)
{
    Glyphs glyphs;
    const QFont font = markglyphs::helveticaFont(9);
    const QFontMetricsF metrics(font);
    const auto place = [&](const QString& text, double top) {
        // Measures the text in a wide box, then centers a box of that width on x without letting
        // it pass the left edge: x 10 and width 30 would start at -5, so it starts at 0.
        const double w = metrics.boundingRect(QRectF(0, 0, 1000, 20), Qt::AlignCenter, text).width();
        glyphs.texts.append(Text{QRectF(std::max(0.0, x - w / 2), top, w, 20), text, font, color,
                                 int(Qt::AlignHCenter | Qt::AlignTop)});
    };
    place(label, y - 2);
    // Tests for null, not for empty: an empty string that is not null still adds a text.
    if (!shotLook.isNull())
        place(shotLook, y + 4);
    return glyphs;
}

} // namespace coverageglyphs
