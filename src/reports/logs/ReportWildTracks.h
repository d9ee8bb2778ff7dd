#pragma once

#include "reports/logs/ClipRowTable.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CompleteClip;

// Every recorded clip of the production's wild tracks, in the order of recording: slate and
// description once per run of rows of one shot, the sound roll (circled at its first row on each
// page), the take with its status mark, the running time and the comments. The constructor
// measures and pages the rows and works out every cell's text and mark.
class ReportWildTracks : public ClipRowTable
{
public:
    // The take text marks a further run after the number: "1*".
    struct RowLayout : Row {
        bool showSlate = true; // the first row of a run of one shot's rows
        bool soundRollOval = false;
    };

    ReportWildTracks(Production* production, const PrintInfo& printInfo);
    ~ReportWildTracks() override;

    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    const std::vector<RowLayout>& rowLayouts() const { return m_layouts; }

    // The room of a page for rows, in whole points.
    double pageRoom() const;
    double determineRowHeight(const CompleteClip& row) const;
    // The comments' width: their column from 390 to the table's border at 540, a point and more
    // clear of its lines.
    static constexpr double commentsWidth = 146;
    // The select type, "-" and the select comments, then a line of technical comments.
    QString commentsText(const CompleteClip& row) const;

private:
    void layOut();
    void addHeaderForPage(QPainter& painter, int p, const QRectF& r) const;
    void drawRow(QPainter& painter, const CompleteClip& row, const RowLayout& layout) const;

    std::vector<RowLayout> m_layouts;
};
