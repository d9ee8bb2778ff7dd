/*
 * Works out a daily or lunch report once, in the constructor, and afterwards draws from the
 * result. The figures are gathered first, the page plan is made from them, and the plan's length
 * becomes the page count. drawRect turns the rectangle it is given into a page index, then draws
 * the frame, the summary box on page 0 and the planned sections of that page.
 */
#include "reports/progress/ProgressStyle1View.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "queries/ProgressDays.h"
#include "reports/progress/ProgressSummaryBox.h"
#include "store/Production.h"

#include <QPainter>

ProgressStyle1View::ProgressStyle1View(Kind kind, Production* production,
                                       const std::shared_ptr<ShootDay>& shootDay, bool includeOtherUnits,
                                       qint64 version, const PrintInfo& printInfo)
    : ProgressReportView(production, shootDay, includeOtherUnits, version, printInfo,
                         kind == Kind::Daily ? 72 : 52),
      m_kind(kind)
{
    m_geometry.info = printInfo;
    // Read back from the base class, so the plan and the later-page rule work from one header
    // height.
    m_geometry.headerHeight = headerHeight();
    const bool daily = kind == Kind::Daily;
    // With no production the figures stay as constructed, but a plan is still made, and it has at
    // least one page.
    if (production) {
        m_figures = progress::gatherProgressFigures(
            *production, shootDay, includeOtherUnits,
            daily ? progress::GatherRules::daily() : progress::GatherRules::lunch(), heldScenes());
        if (daily) {
            m_timesDay = progress::shootDayForTimes(*production, shootDay, includeOtherUnits);
            setParticipants(production->particpantsForReportHeading());
        } else if (!includeOtherUnits) {
            m_timesDay = shootDay;
        }
    }
    const QString weather = shootDay ? shootDay->weatherNotes().value_or(QString()) : QString();
    m_plan = progress::planStyle1Pages(m_figures, weather, m_geometry,
                                       progress::NotesRule{daily ? 21.0 : 0.0, 21});
    setPageCount(m_plan.size());
}

QString ProgressStyle1View::reportTitle() const
{
    return dailyTitle(m_kind == Kind::Daily ? QStringLiteral("DAILY PROGRESS REPORT")
                                            : QStringLiteral("PARTIAL PROGRESS REPORT"));
}

PlacedGroup ProgressStyle1View::summaryBox() const
{
    const double left = printInfo().left;
    const double top = m_geometry.summaryTop();
    return m_kind == Kind::Daily ? progress::dailySummaryBox(m_figures, m_timesDay.get(), left, top)
                                 : progress::lunchSummaryBox(m_figures, m_timesDay.get(), left, top);
}

void ProgressStyle1View::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    addProgressFrame(painter, p, rect, m_kind == Kind::Daily);
    if (p == 0)
        summaryBox().draw(painter);
    // A rectangle beyond the last planned page gets the frame alone.
    if (p >= 0 && p < m_plan.size())
        drawPlannedPage(painter, m_plan.at(p), rect);
}

void ProgressStyle1View::drawPlannedPage(QPainter& painter, const progress::PlannedPage& page,
                                         const QRectF& rect) const
{
    if (page.block) {
        PlacedGroup block;
        block.texts = page.block->headings;
        for (const auto& column : page.block->columns)
            for (const auto& row : column)
                block.texts += row;
        block.lines = page.block->lines;
        block.draw(painter);
    }
    if (page.weather) {
        page.weather->label.draw(painter);
        page.weather->text.draw(painter);
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        // The box is stroked after its texts, so a brush left on the painter would fill over them.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(page.weather->box);
        painter.restore();
    }
    if (page.notesLabel)
        page.notesLabel->draw(painter);
    // Only the notes are tested against rect; the block, the weather box and the notes label are
    // drawn whichever part of the page is asked for.
    if (page.notes && page.notes->rect.intersects(rect))
        page.notes->draw(painter);
}
