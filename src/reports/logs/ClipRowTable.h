#pragma once

#include "reports/ReportView.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class CompleteClip;

// The boxed table of complete-clip rows that the sound-roll and wild-track reports share: the rows
// held for the report's life and given back with it, each page's run of rows found by index, the
// take cells worked out in table order, and the drawing of the column headings, a row's rules and
// its take, time and comments cells.
class ClipRowTable : public ReportView
{
public:
    // What a row shows in either report, worked out when the report is made.
    // A row taller than a page's room is printed in pieces, one a page: the first with every cell,
    // the others (continued) with the slate and take and what goes on of the description and the
    // comments.
    struct Row {
        qsizetype row = 0; // the row of completeClips
        bool continued = false;
        int page = 0;
        double y = 0;
        double height = 18; // whole points
        QString takeText;   // the take number with the mark of a further run
        QString timeText;   // m:ss, or the CUT text for an ignored clip
        QString description;
        QString comments;
        QString status;
    };

    // A column heading of the table.
    struct Column {
        const char* heading; // a strings key; the take's heading reads "%@ #:"
        double x;            // from the left margin
        double width;
        Qt::Alignment alignment = Qt::AlignHCenter;
    };

    ~ClipRowTable() override;

    const QList<std::shared_ptr<CompleteClip>>& completeClips() const { return m_completeClips; }

    static constexpr double tableWidth = 540;

protected:
    // Where the mark of a further run stands: "*3" or "3*".
    enum class RunMark { Before, After };

    // The take, time and status cells of rows given in table order. A row whose take number is the
    // last one seen for its shot and camera type is a further run of that take.
    class TakeCells
    {
    public:
        explicit TakeCells(RunMark mark);
        void fill(Row& row, const CompleteClip& clip);

    private:
        QHash<QPair<qint64, qint64>, qint64> m_lastTake;
        QString m_cut;
        RunMark m_mark;
    };

    ClipRowTable(Production* production, const PrintInfo& printInfo);

    // Page by page as the rows are laid out: a new page starts at the row laid out next, and each
    // row laid out counts on the last page started. finishPages sets the page count (a report
    // without rows keeps its one page).
    void startPageRows(qsizetype nextRow);
    void countPageRow() { ++m_pageRows.back().second; }
    // Whether the page started last has no rows yet.
    bool pageIsEmpty() const { return m_pageRows.empty() || m_pageRows.back().second == 0; }
    void finishPages();
    // The first row of page p and its row count (none for a page out of range).
    std::pair<qsizetype, qsizetype> rowsOfPage(int p) const;

    // The headings, 8 points, in the band's top height points.
    void drawColumnHeadings(QPainter& painter, const QRectF& band, std::span<const Column> columns,
                            double height) const;
    // A row's top and bottom rules across the table and its verticals (offsets from the left margin).
    void drawRowRules(QPainter& painter, double y, double h, std::span<const double> verticals) const;
    // The take cell at x (its circle 1 point wider each side, its hold box at holdX), the time at
    // x + 30 and the comments at x + 60, commentsWidth wide; a piece that goes on shows the take
    // unmarked and no time.
    void drawTakeTimeAndComments(QPainter& painter, const Row& row, double x, double holdX,
                                 double commentsWidth) const;

    // Lays a row of height h out at the walk's place (page, y, room left): whole when it is no
    // taller than a page's room, else in pieces that fill each page and go on at the top of the
    // next, the description (at descriptionWidth) and the comments (at commentsWidth) cut where
    // the page ends. nextPage starts the next page, setting page, y and left. Each piece is appended to
    // layouts and counted on its page.
    template <class Layout, class NextPage>
    void placeRow(std::vector<Layout>& layouts, Layout layout, double h, double descriptionWidth,
                  double commentsWidth, double room, int& page, double& y, double& left, NextPage nextPage)
    {
        if (h <= room) {
            layout.page = page;
            layout.y = y;
            layout.height = h;
            layouts.push_back(layout);
            countPageRow();
            y += h;
            left -= h;
            return;
        }
        auto cells = flowingCells(layout.description, descriptionWidth, layout.comments, commentsWidth);
        double pieceHeight = left;
        for (;;) {
            const QStringList fit = takeWhatFits(cells, pieceHeight - 4);
            layout.description = fit.at(0);
            layout.comments = fit.at(1);
            layout.page = page;
            layout.y = y;
            layout.height = pieceHeight;
            layouts.push_back(layout);
            countPageRow();
            y += pieceHeight;
            left -= pieceHeight;
            if (!anyLeft(cells))
                return;
            nextPage();
            pieceHeight = std::trunc(std::min(room, std::max(18.0, 4 + heightOf(cells))));
            layout.continued = true;
        }
    }

    QList<std::shared_ptr<CompleteClip>> m_completeClips;

private:
    // The row-flow helpers placeRow uses, kept out of this header.
    struct Cells;
    static std::shared_ptr<Cells> flowingCells(const QString& description, double descriptionWidth,
                                               const QString& comments, double commentsWidth);
    static QStringList takeWhatFits(const std::shared_ptr<Cells>& cells, double height);
    static bool anyLeft(const std::shared_ptr<Cells>& cells);
    static double heightOf(const std::shared_ptr<Cells>& cells);

    std::vector<std::pair<qsizetype, qsizetype>> m_pageRows;
};
