/*
 * Draws texts and lines at places planned beforehand; a group draws its texts one by one, then its
 * lines.
 */
#include "reports/progress/PlacedText.h"

#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"

#include <QPainter>
#include <QPainterPath>

void PlacedText::draw(QPainter& painter) const
{
    TextMetrics::drawInRect(painter, text, rect, ReportFonts::helvetica(size, bold), alignment);
}

void PlacedGroup::draw(QPainter& painter) const
{
    for (const PlacedText& text : texts)
        text.draw(painter);
    if (lines.isEmpty())
        return;
    QPainterPath path;
    for (const QLineF& line : lines) {
        path.moveTo(line.p1());
        path.lineTo(line.p2());
    }
    painter.save();
    // Flat caps end each line exactly at its points; square ones would run half a point beyond.
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// The pointer leads into texts, so it must not be kept once that list changes.
const PlacedText* PlacedGroup::find(const QString& text) const
{
    for (const PlacedText& placed : texts)
        if (placed.text == text)
            return &placed;
    return nullptr;
}
