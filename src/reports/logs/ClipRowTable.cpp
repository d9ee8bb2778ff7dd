/*
 * Holds the clip rows of a report, records which rows fall on which page, and draws the table's
 * headings, rules and cells. During layout TakeCells works out the take, time and status texts,
 * startPageRows opens a page, placeRow counts each piece on the page opened last, and finishPages
 * turns the pages opened into the page count. Drawing then looks up a page's run with rowsOfPage
 * and reads only the finished texts and positions. A page must be open before the first row is
 * placed, since the count goes to the last entry of m_pageRows.
 */
#include "reports/logs/ClipRowTable.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "queries/CompleteClip.h"
#include "reports/logs/RowFlow.h"
#include "store/Production.h"
#include "store/Toolkit.h"

#include <QPainter>

ClipRowTable::ClipRowTable(Production* production, const PrintInfo& printInfo)
    : ReportView(production, printInfo)
{
}

ClipRowTable::~ClipRowTable()
{
    // The production is a plain pointer that the report does not own, so it must outlive the
    // report for the clips to be given back.
    if (production())
        production()->releaseCompleteClips(m_completeClips, false);
    m_completeClips.clear();
}

ClipRowTable::TakeCells::TakeCells(RunMark mark) : m_cut(LocalizedStrings::text("CUT")), m_mark(mark) {}

void ClipRowTable::TakeCells::fill(Row& row, const CompleteClip& clip)
{
    const Take* take = clip.take().get();
    // Clips without a shot or camera use 0 in its place, so they share a key and can count as
    // further runs of one another.
    const QPair<qint64, qint64> key{clip.shot() ? clip.shot()->shotID() : 0,
                                    clip.camera() ? clip.camera()->cameraTypeID() : 0};
    const qint64 takeNumber = take ? take->takeNumber() : 0;
    // With the mark before, takes 3, 3, 4, 3 of one shot and camera type read "3", "*3", "4", "3":
    // only the last take is remembered, so a return to 3 is unmarked. The comparison uses
    // takeNumber, not the displayed text.
    const auto previous = m_lastTake.constFind(key);
    const bool furtherRun = previous != m_lastTake.constEnd() && *previous == takeNumber;
    m_lastTake.insert(key, takeNumber);
    const QString number = take ? take->displayTakeNumber() : QString();
    if (!furtherRun)
        row.takeText = number;
    else if (m_mark == RunMark::Before)
        row.takeText = QLatin1Char('*') + number;
    else
        row.takeText = number + QLatin1Char('*');
    const Clip* recorded = clip.clip().get();
    row.status = recorded ? recorded->clipStatus().value_or(QString()) : QString();
    // A row without a recorded clip keeps the timeText it came with, so fill expects a fresh row.
    if (row.status == QLatin1String("Ignore"))
        row.timeText = m_cut;
    else if (recorded)
        row.timeText = Toolkit::stringWithMinSec(qint64(recorded->recordedTime()));
}

void ClipRowTable::startPageRows(qsizetype nextRow)
{
    m_pageRows.push_back({nextRow, 0});
}

void ClipRowTable::finishPages()
{
    // Every page started counts, even one that got no rows, so call this once the last row is
    // placed.
    setPageCount(qint64(m_pageRows.size()));
}

std::pair<qsizetype, qsizetype> ClipRowTable::rowsOfPage(int p) const
{
    // The zero count lets a caller loop over the answer without checking the page first.
    if (p < 0 || p >= int(m_pageRows.size()))
        return {0, 0};
    return m_pageRows.at(size_t(p));
}

void ClipRowTable::drawColumnHeadings(QPainter& painter, const QRectF& band, std::span<const Column> columns,
                                      double height) const
{
    for (const Column& column : columns) {
        QString heading = LocalizedStrings::text(column.heading);
        // The test is on the key, not the translated heading, so it holds in every language.
        if (qstrcmp(column.heading, "TAKE") == 0)
            heading = QStringLiteral("%1 #:").arg(heading);
        drawText(painter, heading, QRectF(printInfo().left + column.x, band.y(), column.width, height), 8,
                 column.alignment);
    }
}

void ClipRowTable::drawRowRules(QPainter& painter, double y, double h,
                                std::span<const double> verticals) const
{
    const double L = printInfo().left;
    strokeLine(painter, QPointF(L, y), QPointF(L + tableWidth, y), Qt::black);
    // The next row starts at y + h, so its top rule falls on this same line and the two print as
    // one.
    strokeLine(painter, QPointF(L, y + h), QPointF(L + tableWidth, y + h), Qt::black);
    for (const double x : verticals)
        strokeLine(painter, QPointF(L + x, y), QPointF(L + x, y + h), Qt::black);
}

void ClipRowTable::drawTakeTimeAndComments(QPainter& painter, const Row& row, double x, double holdX,
                                           double commentsWidth) const
{
    const double y = row.y;
    // The take sits in the middle of its circle or box, drawn or not.
    const QRectF circle(x - 1, y + 2, 28, 15);
    const QRectF box(holdX, y + 2, 26, 14);
    const bool circled = !row.continued && row.status == QLatin1String("Circle");
    const bool held = !row.continued && row.status == QLatin1String("Hold");
    // The number is first shrunk to 26 points wide, from size 10 down; a drawn circle or box may
    // then shrink it further.
    drawInMark(painter, row.takeText, held ? box : circle, shrinkFontSize(row.takeText, 26),
               circled ? MarkShape::Oval
               : held  ? MarkShape::Box
                       : MarkShape::None);
    if (circled)
        strokeOval(painter, circle, Qt::black);
    else if (held)
        strokeRect(painter, box, Qt::black);
    if (!row.continued)
        drawText(painter, row.timeText, QRectF(x + 30, y + 2, 26, 15), 10, Qt::AlignHCenter);
    // Text starts 2 points below the row's top. placeRow fills a cut piece to 4 points less than
    // its height, which leaves 2 above and 2 below.
    if (!row.comments.isEmpty())
        drawText(painter, row.comments, QRectF(x + 60, y + 2, commentsWidth, row.height), 10);
}

struct ClipRowTable::Cells {
    QList<row_flow::Cell> cells;
};

std::shared_ptr<ClipRowTable::Cells> ClipRowTable::flowingCells(const QString& description,
                                                                double descriptionWidth,
                                                                const QString& comments, double commentsWidth)
{
    const QFont font = ReportFonts::helvetica(10);
    auto cells = std::make_shared<Cells>();
    // The order matters: placeRow takes the first text answered as the description and the second
    // as the comments. The font must match the size 10 the comments are drawn in, or the cut text
    // would not fit its piece.
    cells->cells = {{description, float(descriptionWidth), font}, {comments, float(commentsWidth), font}};
    return cells;
}

QStringList ClipRowTable::takeWhatFits(const std::shared_ptr<Cells>& cells, double height)
{
    // placeRow's loop depends on the cells keeping only what did not fit, so that the next piece
    // goes on from there and anyLeft can end it.
    return row_flow::takeWhatFits(cells->cells, float(height));
}

bool ClipRowTable::anyLeft(const std::shared_ptr<Cells>& cells)
{
    return row_flow::anyLeft(cells->cells);
}

double ClipRowTable::heightOf(const std::shared_ptr<Cells>& cells)
{
    // placeRow adds 4 to this and drops the fraction: 30.6 left gives a piece of 34, while 9 left
    // gives the minimum of 18.
    return row_flow::heightOf(cells->cells);
}
