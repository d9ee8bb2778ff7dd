#pragma once

#include "reports/scriptpages/MarkGlyphs.h"

// The glyphs of the coverage lines of other shots: the twins of the column glyphs placed around
// a coverage line's x, every stroke and take number in the line's colour, no link letters. Take
// numbers are Helvetica 12 (the eye lines' 9).
namespace coverageglyphs
{

using markglyphs::Glyphs;

Glyphs endTick(double y, double x, const QColor& color);
Glyphs pointer(double y, double x, const QColor& color);
Glyphs line(double from, double to, double x, const QColor& color);
Glyphs squiggle(double from, double to, double x, const QColor& color);
Glyphs lineSquiggle(double from, double to, double x, const QColor& color);
Glyphs wildTrack(double from, double to, double x, const QColor& color);
Glyphs xAxis(double y, qint64 takeNumber, double x, const QColor& color);
Glyphs takeStart(double y, qint64 takeNumber, double x, const QColor& color);
Glyphs takeEnd(double y, qint64 takeNumber, double x, const QColor& color);
Glyphs eyeLineLeft(double y, qint64 takeNumber, double x, const QColor& color);
Glyphs eyeLineRight(double y, qint64 takeNumber, double x, const QColor& color);
Glyphs dontUse(double from, double to, qint64 takeNumber, double x, const QColor& color);
// A slate label (and the shot look under it when given) centred on x, its top at y − 2 (the
// look's at y + 4), never left of 0, in "Lucida Grande" 9.
Glyphs slateLabel(const QString& label, const QString& shotLook, double y, double x, const QColor& color);

} // namespace coverageglyphs
