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
