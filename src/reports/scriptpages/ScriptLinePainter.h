#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>

class QPainter;

// Script text in Courier (the report faces' Nimbus Mono PS) as the line measure of
// ScriptTextLayout breaks it: a line is one glyph run whose glyphs stand one advance (0.6 em)
// apart from the line's x, its baseline the font's ascent below the line's top. The lined script
// pane and the printed lined script draw their text with it, so a line shows where it was counted.
class ScriptLinePainter
{
public:
    explicit ScriptLinePainter(double size);

    double size() const { return m_size; }
    double advance() const { return m_advance; }
    double ascent() const { return m_ascent; }
    const QFont& font() const { return m_font; }

    // The glyphs of one line whose first character starts at x, the line's top at top.
    QGlyphRun lineRun(const QString& line, double x, double top) const;
    // Draws the line there in the painter's pen colour.
    void drawLine(QPainter& painter, const QString& line, double x, double top) const;

private:
    double m_size;
    double m_advance;
    double m_ascent;
    QFont m_font;
    QRawFont m_raw;
};
