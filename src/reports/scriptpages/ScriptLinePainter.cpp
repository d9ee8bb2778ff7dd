/*
 * Draws fixed-pitch script text by placing every glyph itself. The constructor settles font,
 * advance and ascent, lineRun turns a string into positioned glyphs, and drawLine paints that run.
 */
#include "reports/scriptpages/ScriptLinePainter.h"

#include "platform/print/ReportFonts.h"
#include "store/ScriptTextLayout.h"

#include <QPainter>

#include <cmath>

ScriptLinePainter::ScriptLinePainter(double size) : m_size(size), m_advance(ScriptTextLayout::advanceAt(size))
{
    ReportFonts::ensureLoaded();
    m_font = ReportFonts::courier(size);
    // A pixel size must be whole, so 10.5 becomes 11 here, while the advance is taken from the
    // unrounded size.
    m_font.setPixelSize(int(std::lround(size)));
    m_raw = QRawFont::fromFont(m_font);
    // Without a valid raw font the ascent is estimated: 8.8 for size 11.
    m_ascent = m_raw.isValid() ? m_raw.ascent() : size * 0.8;
}

QGlyphRun ScriptLinePainter::lineRun(const QString& line, double x, double top) const
{
    QGlyphRun run;
    run.setRawFont(m_raw);
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(line);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        positions.append(QPointF(x + i * m_advance, top + m_ascent));
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

void ScriptLinePainter::drawLine(QPainter& painter, const QString& line, double x, double top) const
{
    if (line.isEmpty())
        return;
    painter.drawGlyphRun(QPointF(0, 0), lineRun(line, x, top));
}
