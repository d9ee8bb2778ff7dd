/*
 * Works out the style-2 daily report once, in the constructor, and then paints single pages from
 * the stored result. The constructor gathers the figures, turns each credited scene into a row of
 * cells and has the rows and notes divided into pages, whose number becomes the page count.
 * drawRect finds the page for a rectangle and draws the frame, the summary on the first page, and
 * then that page's table rows and notes. Painting changes none of the stored members.
 */
#include "reports/progress/ReportProgressReportStyle2.h"

#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "queries/ProgressDays.h"
#include "reports/progress/ProgressSummaryBox.h"
#include "store/Production.h"

#include <QPainter>
#include <QPainterPath>

ReportProgressReportStyle2::ReportProgressReportStyle2(Production* production,
                                                       const std::shared_ptr<ShootDay>& shootDay,
                                                       bool includeOtherUnits, qint64 version,
                                                       const PrintInfo& printInfo)
    : ProgressReportView(production, shootDay, includeOtherUnits, version, printInfo, 72)
{
    // Has to be set before the pages are planned below, since the planner is given this geometry.
    m_geometry.info = printInfo;
    QList<QStringList> rows;
    if (production) {
        m_figures =
            progress::gatherProgressFiguresStyle2(*production, shootDay, includeOtherUnits, heldScenes());
        m_timesDay = progress::shootDayForTimes(*production, shootDay, includeOtherUnits);
        setParticipants(production->particpantsForReportHeading());
        if (shootDay) {
            const progress::ReportDays days = progress::reportDays(*production, *shootDay, includeOtherUnits);
            for (const auto& scene : std::as_const(m_figures.scenesCredited))
                rows.append(progress::sceneTableCells(*production, *scene, *shootDay, days));
        }
    }
    // Runs without a production or a day too: the rows are then empty and the page count still
    // comes from the plan.
    m_plan = progress::planStyle2Pages(rows, m_figures.allProductionNotes, m_geometry);
    setPageCount(m_plan.size());
}

QString ReportProgressReportStyle2::reportTitle() const
{
    return dailyTitle(QStringLiteral("DAILY PROGRESS REPORT"));
}

PlacedGroup ReportProgressReportStyle2::summarySection() const
{
    return progress::style2SummarySection(m_figures, m_timesDay.get(), includeOtherUnits(), printInfo().left,
                                          m_geometry.contentTop(0));
}

void ReportProgressReportStyle2::addBoxesForSceneAt(QPainter& painter, double y, bool fill) const
{
    const progress::RowBoxes boxes = progress::sceneRowBoxes(printInfo().left, y, fill);
    painter.save();
    // The grey goes down first so that it cannot cover the lines. The cells share one path, which
    // Qt fills by the odd-even rule, so they must not overlap.
    if (!boxes.fills.isEmpty()) {
        QPainterPath shaded;
        for (const QRectF& cell : boxes.fills)
            shaded.addRect(cell);
        painter.fillPath(shaded, shading());
    }
    QPainterPath path;
    for (const QLineF& line : boxes.lines) {
        path.moveTo(line.p1());
        path.lineTo(line.p2());
    }
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    // drawPath also fills with the current brush, so it is cleared to leave just the lines.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void ReportProgressReportStyle2::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    addProgressFrame(painter, p, rect, true);
    if (p == 0)
        summarySection().draw(painter);
    // Stops here for an index outside the plan, before it is used to look up a page.
    if (p < 0 || p >= m_plan.size())
        return;
    const progress::Style2Page& page = m_plan.at(p);
    const double left = printInfo().left;
    if (page.tableTop)
        progress::sceneTableHeading(left, *page.tableTop).draw(painter);
    // rowTops and rowCells run in parallel: entry i of each describes the same row.
    for (qsizetype i = 0; i < page.rowTops.size(); ++i) {
        const double y = page.rowTops.at(i);
        if (!QRectF(left, y, progress::Style2Geometry::tableWidth, progress::Style2Geometry::rowHeight)
                 .intersects(rect))
            continue;
        // Boxes before texts, or the grey would hide the cells' contents.
        addBoxesForSceneAt(painter, y, true);
        for (const PlacedText& cell : progress::sceneRowTexts(page.rowCells.at(i), left, y))
            cell.draw(painter);
    }
    if (page.notesLabel)
        page.notesLabel->draw(painter);
    if (page.notes && page.notes->rect.intersects(rect))
        page.notes->draw(painter);
}
