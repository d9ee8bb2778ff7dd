#pragma once

#include "reports/ReportView.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CompleteClip;

// Every recorded clip of the production's wild tracks, in the order of recording: slate and
// description once per run of rows of one shot, the sound roll (circled at its first row on each
// page), the take with its status mark, the running time and the comments. The constructor
// measures and pages the rows and works out every cell's text and mark.
class ReportWildTracks : public ReportView
{
public:
    struct RowLayout {
        int page = 0;
        double y = 0;
        double height = 18;    // whole points
        bool showSlate = true; // the first row of a run of one shot's rows
        bool soundRollOval = false;
        QString takeText; // "1*" for a further run of the take on the camera type
        QString timeText;
        QString comments;
        QString status;
    };

    ReportWildTracks(Production* production, const PrintInfo& printInfo);
    ~ReportWildTracks() override;

    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    const QList<std::shared_ptr<CompleteClip>>& completeClips() const { return m_completeClips; }
    const std::vector<RowLayout>& rowLayouts() const { return m_layouts; }

    // The room of a page for rows, in whole points.
    double pageRoom() const;
    double determineRowHeight(const CompleteClip& row) const;
    // The select type, "-" and the select comments, then a line of technical comments.
    QString commentsText(const CompleteClip& row) const;

    static constexpr double tableWidth = 540;

private:
    void layOut();
    void addHeaderForPage(QPainter& painter, int p, const QRectF& r) const;
    void drawBoxesForRowOfHeight(QPainter& painter, double h, double y) const;
    void drawRow(QPainter& painter, const CompleteClip& row, const RowLayout& layout) const;

    QList<std::shared_ptr<CompleteClip>> m_completeClips;
    std::vector<RowLayout> m_layouts;
    std::vector<std::pair<qsizetype, qsizetype>> m_pageRows;
};
