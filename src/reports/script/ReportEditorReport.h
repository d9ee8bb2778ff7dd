#pragma once

#include "reports/script/PlannedReport.h"

#include <QFont>

// What the script supervisor passes on to the editor for the whole production to date: the scenes'
// editor notes, the scenes added and cut during shooting, the wild tracks, the scenes still owed
// and the wish list. The records are borrowed from the store within the one layout pass and given
// back before the constructor returns; only the page plan is kept.
class ReportEditorReport : public PlannedReport
{
public:
    ReportEditorReport(Production* production, const PrintInfo& printInfo);

    QString reportTitle() const override { return QStringLiteral("EDITOR REPORT"); }
    int usableHeight() const;

private:
    void layOut();
    void startEditorPage();
    // A section's heading in Helvetica-Bold 10 on one line of its box, smaller when it needs to be.
    void placeHeading(const QRectF& box, const char* key);
    // A section heading (and, with columns, the column-heading line below it) after at least
    // needed points are left; the rows start below them.
    void placeSection(const char* key, int needed,
                      const QList<std::pair<const char*, Qt::Alignment>>& columns,
                      const QList<std::pair<double, double>>& boxes);
    // A row of cells at the current position, h high (a wrapping cell continues on the next pages
    // when it is taller than a page); the position moves below it.
    struct Cell {
        double x, width;
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool wraps = false;
    };
    void placeRow(const QList<Cell>& cells, const QString& tag);
    int rowHeight(const QString& text, double width) const;

    QFont m_font;
    int m_y = 0;
    int m_remaining = 0;
};
