#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// What the printing harness needs of a report: its pages stacked one below the other in one tall,
// flipped view measured in points, page n (from 1) at rectForPage(n), each drawn on request.
class PrintableView
{
public:
    virtual ~PrintableView() = default;

    // The paper of every page, in points.
    virtual QSizeF pageSize() const = 0;
    // The number of pages, which run from 1.
    virtual qint64 knowsPageRange() const = 0;
    virtual QRectF rectForPage(qint64 pageNumber) const = 0;
    // Paints what of the view the rectangle covers, in view coordinates.
    virtual void drawRect(QPainter& painter, const QRectF& rect) = 0;
    // The title of the report, also the PDF's title.
    virtual QString reportTitle() const = 0;
};
