/*
 * Turns camera-line marks into glyphs, lists of strokes and texts in page coordinates, and paints
 * such lists. The draw methods touch no painter: each builds its shape around the line's x and the
 * truncated y, then adds a take number or spot letter through the shared helpers. Because glyphs
 * are plain data, marks can be joined, as the line with its squiggle is, before paint draws them.
 * The two switches set at construction affect the slate label alone.
 */
#include "reports/scriptpages/PrintedMarks.h"

#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "reports/ReportView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{

// Drops the fraction toward zero, so 100.9 gives 100 and -3.7 gives -3. Both ends of a mark go
// through here, which is why a very short span can become empty.
double cut(float value)
{
    return std::trunc(double(value));
}

markglyphs::Stroke stroke(std::initializer_list<QPointF> points, const QColor& color)
{
    return markglyphs::Stroke{QList<QPointF>(points), color};
}

// A stroke's letter stands left of the line, clear of the pointer or end bar at the stroke's top.
void addSpot(markglyphs::Glyphs& glyphs, double x, double y, qint64 counter, bool draw)
{
    if (!draw)
        return;
    // A counter below 97 gives an empty letter, so a mark without a spot gets no text even when
    // its flag is on.
    const QString letter = PrintedMarks::spotLetter(counter);
    if (!letter.isEmpty())
        glyphs.texts.append(
            markglyphs::Text{QRectF(x, y, 12, 8), letter, ReportFonts::helvetica(6), PrintedMarks::red(), 0});
}

// Without centring the alignment is 0, which leaves the number at the default edge of its
// rectangle.
void addTakeNumber(markglyphs::Glyphs& glyphs, const QRectF& rect, qint64 takeNumber, double size,
                   const QColor& color, bool centred)
{
    glyphs.texts.append(markglyphs::Text{rect, QString::number(takeNumber), ReportFonts::helvetica(size),
                                         color, centred ? int(Qt::AlignHCenter) : 0});
}

} // namespace

// The switches are read by insertSlate, where they decide whether the label has one row or two.
PrintedMarks::PrintedMarks(bool showShotLookOnCameraLines, bool showCameraBodyOnCameraLines)
    : m_showShotLook(showShotLookOnCameraLines), m_showCameraBody(showCameraBodyOnCameraLines)
{
}

QString PrintedMarks::spotLetter(qint64 specificSpotCounter)
{
    // The index handed on counts from 0: 97 asks for index 0 and 99 for index 2. The test comes
    // first so that a negative index is never asked for.
    return specificSpotCounter >= 97 ? markglyphs::letterForIndex(specificSpotCounter - 97) : QString();
}

// Chooses the font size first and then measures the height at that size, since the height depends
// on it. insertSlate stacks its rows upward by these heights.
PrintedMarks::Fit PrintedMarks::fitLabel(const QString& text, int startSize, int widthLimit)
{
    Fit fit;
    fit.size = ReportView::shrinkFontSize(text, widthLimit, startSize);
    // The width of a million points keeps the text from wrapping, so this is the height of a
    // single line. The cap of 16 stays under the 18 points of the rectangle the label is drawn in.
    fit.height =
        std::min(16.0, double(TextMetrics::heightForWidth(text, 1e6f, ReportFonts::helvetica(fit.size))));
    return fit;
}

// Builds the label from the bottom up: the lowest row's place is fixed relative to y and the row
// above is set by its height. The colour is ignored, as the label is dark grey for every line.
markglyphs::Glyphs PrintedMarks::insertSlate(const QString& slate, const QString& shotLookDescription,
                                             float atY, float lineAt, const QColor& /*color*/,
                                             const QString& cameraTypeDescription) const
{
    markglyphs::Glyphs glyphs;
    const double yI = cut(atY);
    // The rectangle is 25 wide and starts 12 to the left, so the centred text sits on the line to
    // within half a point.
    const double left = double(lineAt) - 12;
    const auto label = [&](const QString& text, const Fit& fit, double top) {
        glyphs.texts.append(markglyphs::Text{QRectF(left, top, 25, 18), text,
                                             ReportFonts::helvetica(fit.size), darkGray(), Qt::AlignHCenter});
    };
    // The label's last row ends 8 points below y (3 with one row, whose y comes 5 lower), above
    // the head of its line and the letter beside it, which the label never overlaps.
    const Fit first = fitLabel(slate, 10, 28);
    if (!m_showShotLook && !m_showCameraBody) {
        // With y 200 and a height of 12 the row runs from 191 to 203.
        label(slate, first, yI + 3 - first.height);
        return glyphs;
    }
    QString second;
    // The dash joins the two texts only when there is a shot look; otherwise the camera type
    // stands alone, with no dash left hanging.
    if (m_showShotLook && m_showCameraBody)
        second = shotLookDescription.isEmpty() ? cameraTypeDescription
                                               : cameraTypeDescription + u'-' + shotLookDescription;
    else if (m_showShotLook)
        second = shotLookDescription;
    else
        second = cameraTypeDescription;
    const Fit fit = fitLabel(second, 8, 30);
    // With y 200 and heights of 12 and 10 the slate row starts at 186 and the second at 198, where
    // the first ends. Both heights are needed before either row can be placed.
    label(slate, first, yI + 8 - fit.height - first.height);
    label(second, fit, yI + 8 - fit.height);
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawPointerAtY(float atY, float lineAt, const QColor& color,
                                                qint64 specificSpotCounter, bool drawSpecificSpot) const
{
    const double y = cut(atY);
    const double L = lineAt;
    markglyphs::Glyphs glyphs;
    // Both strokes end at (L, y), so the tip of the arrow marks the exact position and its arms
    // rise 4 points above it.
    glyphs.strokes.append(stroke({QPointF(L - 10, y - 4), QPointF(L, y)}, color));
    glyphs.strokes.append(stroke({QPointF(L + 10, y - 4), QPointF(L, y)}, color));
    addSpot(glyphs, L + 2, y, specificSpotCounter, drawSpecificSpot);
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawEndLineAtY(float atY, float lineAt, const QColor& color,
                                                qint64 specificSpotCounter, bool drawSpecificSpot) const
{
    const double y = cut(atY);
    const double L = lineAt;
    markglyphs::Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(L - 4, y), QPointF(L + 4, y)}, color));
    // The letter's rectangle is 8 high and starts 8 above the bar, so it ends level with it.
    addSpot(glyphs, L - 6, y - 8, specificSpotCounter, drawSpecificSpot);
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawXAxisAtY(float atY, float lineAt, qint64 takeNumber, const QColor& color,
                                              qint64 specificSpotCounter, bool drawSpecificSpot) const
{
    const double y = cut(atY);
    const double L = lineAt;
    markglyphs::Glyphs glyphs;
    // Both strokes pass through (L, y), so the cross is centred on the position although its arms
    // reach 8 points to the left and 7 to the right.
    glyphs.strokes.append(stroke({QPointF(L - 8, y - 8), QPointF(L + 7, y + 7)}, color));
    glyphs.strokes.append(stroke({QPointF(L + 7, y - 7), QPointF(L - 8, y + 8)}, color));
    addTakeNumber(glyphs, QRectF(L + 3, y - 9, 15, 15), takeNumber, 12, darkGray(), true);
    addSpot(glyphs, L - 6, y - 5, specificSpotCounter, drawSpecificSpot);
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawTakeStartAtY(float atY, float lineAt, qint64 takeNumber,
                                                  const QColor& color, qint64 specificSpotCounter,
                                                  bool drawSpecificSpot) const
{
    const double y = cut(atY);
    const double L = lineAt;
    markglyphs::Glyphs glyphs;
    // One slanted stroke, falling 8 points over 19. drawTakeEndAtY uses the same one and adds a
    // second, and that is all that tells a start from an end.
    glyphs.strokes.append(stroke({QPointF(L - 5, y - 4), QPointF(L + 14, y + 4)}, color));
    addTakeNumber(glyphs, QRectF(L + 3, y - 15, 30, 15), takeNumber, 12, darkGray(), false);
    addSpot(glyphs, L - 6, y - 11, specificSpotCounter, drawSpecificSpot);
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawTakeEndAtY(float atY, float lineAt, qint64 takeNumber,
                                                const QColor& color, qint64 specificSpotCounter,
                                                bool drawSpecificSpot) const
{
    const double y = cut(atY);
    const double L = lineAt;
    markglyphs::Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(L - 5, y - 4), QPointF(L + 14, y + 4)}, color));
    // The second stroke is the first moved down by 2 points, which makes a double bar.
    glyphs.strokes.append(stroke({QPointF(L - 5, y - 2), QPointF(L + 14, y + 6)}, color));
    addTakeNumber(glyphs, QRectF(L + 3, y - 15, 30, 15), takeNumber, 12, darkGray(), false);
    addSpot(glyphs, L - 6, y - 11, specificSpotCounter, drawSpecificSpot);
    return glyphs;
}

// Draws a bar at each end and two diagonals between them, an hourglass as tall as the span. The
// colour passed in is ignored. Each end has its own spot letter with its own flag, so one can be
// shown without the other.
markglyphs::Glyphs PrintedMarks::drawDontUseFrom(float from, float to, float lineAt, qint64 takeNumber,
                                                 const QColor& /*color*/, qint64 specificSpotCounter,
                                                 bool drawSpecificSpot, qint64 toSpecificSpotCounter,
                                                 bool drawToSpecificSpot) const
{
    const double F = cut(from);
    const double T = cut(to);
    const double L = lineAt;
    const double x1 = L - 5;
    const double x2 = L + 4;
    markglyphs::Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(x1, F), QPointF(x2, F)}, red()));
    glyphs.strokes.append(stroke({QPointF(x1, F), QPointF(x2, T)}, red()));
    glyphs.strokes.append(stroke({QPointF(x2, F), QPointF(x1, T)}, red()));
    glyphs.strokes.append(stroke({QPointF(x1, T), QPointF(x2, T)}, red()));
    addTakeNumber(glyphs, QRectF(L + 5, F - 5, 15, 15), takeNumber, 12, Qt::black, true);
    // The letter of the start sits above the top bar and that of the end begins 1 point above the
    // bottom bar, so on a span of some length they stay apart.
    addSpot(glyphs, L - 6, F - 8, specificSpotCounter, drawSpecificSpot);
    addSpot(glyphs, L - 6, T - 1, toSpecificSpotCounter, drawToSpecificSpot);
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawEyeLineLeftAtY(float atY, float lineAt, qint64 takeNumber,
                                                    const QColor& color, qint64 specificSpotCounter,
                                                    bool drawSpecificSpot) const
{
    const double y = cut(atY);
    const double L = lineAt;
    markglyphs::Glyphs glyphs;
    // The chevron's tip is at L + 12, on the side away from the line, and its open side faces the
    // line.
    glyphs.strokes.append(
        stroke({QPointF(L + 2, y - 10), QPointF(L + 12, y), QPointF(L + 2, y + 10)}, color));
    // The number is written from the second take on; 0 and 1 leave the chevron bare.
    if (takeNumber >= 2)
        addTakeNumber(glyphs, QRectF(L + 1, y - 6, 15, 10), takeNumber, 9, Qt::black, false);
    addSpot(glyphs, L - 6, y - 4, specificSpotCounter, drawSpecificSpot);
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawEyeLineRightAtY(float atY, float lineAt, qint64 takeNumber,
                                                     const QColor& color, qint64 specificSpotCounter,
                                                     bool drawSpecificSpot) const
{
    const double y = cut(atY);
    const double L = lineAt;
    markglyphs::Glyphs glyphs;
    // The mirror image of the chevron in drawEyeLineLeftAtY: the tip is at L + 2, next to the
    // line, and the open side faces away from it.
    glyphs.strokes.append(
        stroke({QPointF(L + 12, y - 10), QPointF(L + 2, y), QPointF(L + 12, y + 10)}, color));
    if (takeNumber >= 2)
        addTakeNumber(glyphs, QRectF(L + 8, y - 6, 15, 10), takeNumber, 9, Qt::black, false);
    addSpot(glyphs, L - 6, y - 4, specificSpotCounter, drawSpecificSpot);
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawLineFrom(float from, float to, float lineAt, const QColor& color,
                                              qint64 specificSpotCounter, bool drawSpecificSpot) const
{
    const double F = cut(from);
    const double T = cut(to);
    const double L = lineAt;
    markglyphs::Glyphs glyphs;
    glyphs.strokes.append(stroke({QPointF(L, F), QPointF(L, T)}, color));
    addSpot(glyphs, L - 14, F - 4, specificSpotCounter, drawSpecificSpot);
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawSquiggleFrom(float from, float to, float lineAt, const QColor& color,
                                                  qint64 specificSpotCounter, bool drawSpecificSpot) const
{
    const double F = cut(from);
    const double T = cut(to);
    const double L = lineAt;
    markglyphs::Glyphs glyphs;
    // Tested after the cut: a span from 10.2 to 10.9 becomes 10 to 10 and gets no squiggle. The
    // spot letter below is still added.
    if (T > F) {
        // The teeth reach 3 points right and 4 points left of the line, all kept in one stroke so
        // that paint draws them as a single polyline.
        markglyphs::Stroke zigzag = markglyphs::zigzagWalk(F, T, L, L + 3, L - 4);
        // The path is closed: its last tooth, begun on the line, is joined back to where it began.
        if (zigzag.points.size() >= 3)
            zigzag.points.append(zigzag.points.at(zigzag.points.size() - 3));
        zigzag.color = color;
        glyphs.strokes.append(zigzag);
    }
    addSpot(glyphs, L - 14, F - 4, specificSpotCounter, drawSpecificSpot);
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawLineSquiggleFrom(float from, float to, float lineAt, const QColor& color,
                                                      qint64 specificSpotCounter, bool drawSpecificSpot) const
{
    // The line comes first, so the squiggle is painted over it. The letter is asked for here only;
    // the second call has its flag off, or the letter would be drawn twice.
    markglyphs::Glyphs glyphs = drawLineFrom(from, to, lineAt, color, specificSpotCounter, drawSpecificSpot);
    glyphs.append(drawSquiggleFrom(from, to, lineAt, color, 0, false));
    return glyphs;
}

markglyphs::Glyphs PrintedMarks::drawWildTrackFrom(float from, float to, float lineAt, const QColor& color,
                                                   qint64 specificSpotCounter, bool drawSpecificSpot) const
{
    const double F = cut(from);
    const double T = cut(to);
    const double L = lineAt;
    markglyphs::Glyphs glyphs;
    if (T > F) {
        // Two walks share the limits of 5 points either side of the line, one given the right side
        // and the other the left, and each is a stroke of its own.
        for (const double side : {L + 5, L - 5}) {
            markglyphs::Stroke chain = markglyphs::diamondWalk(F, T, L, side, L - 5, L + 5);
            chain.color = color;
            glyphs.strokes.append(chain);
        }
    }
    addSpot(glyphs, L - 14, F - 4, specificSpotCounter, drawSpecificSpot);
    return glyphs;
}

// Strokes are painted before texts, so numbers and letters lie on top of the lines. The painter's
// state is saved and put back, so the caller's pen and brush survive.
void PrintedMarks::paint(QPainter& painter, const markglyphs::Glyphs& glyphs)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const markglyphs::Stroke& each : glyphs.strokes) {
        // A polyline needs two points; a shorter stroke is passed over.
        if (each.points.size() < 2)
            continue;
        // Flat caps end a stroke exactly at its last point, so a bar from L - 4 to L + 4 is 8
        // points long, and mitred joins keep the corners of the chevrons sharp.
        painter.setPen(QPen(each.color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawPolyline(each.points.constData(), int(each.points.size()));
    }
    for (const markglyphs::Text& text : glyphs.texts) {
        painter.setPen(text.color);
        TextMetrics::drawInRect(painter, text.text, text.rect, text.font, Qt::Alignment(text.alignment),
                                true);
    }
    painter.restore();
}
