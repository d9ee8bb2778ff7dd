#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

// One text of a planned report page: where it stands (view coordinates, in points), in which size
// of Helvetica and how it is aligned. It is drawn wrapped at its rectangle's width and cut at the
// rectangle's bottom, as TextMetrics lays it out.
struct PlacedText {
    QString text;
    QRectF rect;
    double size = 8;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;

    void draw(QPainter& painter) const;
};

// Texts and the 1-point lines among them, drawn texts first, then the lines stroked as one path.
struct PlacedGroup {
    QList<PlacedText> texts;
    QList<QLineF> lines;

    void draw(QPainter& painter) const;
    // The first text that reads so, or null.
    const PlacedText* find(const QString& text) const;
};

// Texts and lines placed from a box's corner (left, top), in points.
class PlacedBox
{
public:
    PlacedBox(double left, double top) : m_left(left), m_top(top) {}

    void text(const QString& text, double x, double y, double w, double h, bool bold = false,
              Qt::Alignment alignment = Qt::AlignLeft, double size = 8)
    {
        m_group.texts.append({text, QRectF(m_left + x, m_top + y, w, h), size, bold, alignment});
    }
    void line(double x1, double y1, double x2, double y2)
    {
        m_group.lines.append(QLineF(m_left + x1, m_top + y1, m_left + x2, m_top + y2));
    }
    void append(const PlacedText& text) { m_group.texts.append(text); }
    PlacedGroup& group() { return m_group; }

private:
    double m_left;
    double m_top;
    PlacedGroup m_group;
};
