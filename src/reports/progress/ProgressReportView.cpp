/*
 * Keeps what progress reports have in common: the scenes held for the report's life and the frame
 * drawn on a page. A derived constructor has the scene list filled through heldScenes, and the
 * destructor here hands those scenes back to the production.
 */
#include "reports/progress/ProgressReportView.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "store/Production.h"

#include <QPainter>

ProgressReportView::ProgressReportView(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                                       bool includeOtherUnits, qint64 version, const PrintInfo& printInfo,
                                       double headerHeight)
    : ReportView(production, printInfo), m_includeOtherUnits(includeOtherUnits), m_headerHeight(headerHeight)
{
    setShootDay(shootDay);
    setVersion(version);
}

ProgressReportView::~ProgressReportView()
{
    // Without a production there is nothing to hand the scenes back to, and the list is just
    // cleared.
    if (production())
        production()->releaseScenes(m_scenes, false);
    m_scenes.clear();
}

QRectF ProgressReportView::rectForParticipants(int p) const
{
    const PrintInfo& info = printInfo();
    // The left margin is taken off both sides, so centred text sits at info.width / 2.
    return {info.left, info.top + info.height * p + 40, info.width - 2 * info.left, 30};
}

QLineF ProgressReportView::laterPageRule(int p) const
{
    const PrintInfo& info = printInfo();
    // Not cut to whole points, unlike Style1Geometry::bodyTop.
    const double y = info.top + info.height * p + m_headerHeight;
    return {info.left, y, info.left + 540, y};
}

void ProgressReportView::addProgressFrame(QPainter& painter, int p, const QRectF& rect,
                                          bool withParticipants) const
{
    addHeaderPieces(painter, p, rect, true);
    if (withParticipants && rectForParticipants(p).intersects(rect))
        drawText(painter, m_participants, rectForParticipants(p), 10, Qt::AlignHCenter);
    if (p > 0) {
        const QLineF rule = laterPageRule(p);
        strokeLine(painter, rule.p1(), rule.p2(), Qt::black, 1);
    }
    addFooter(painter, p, rect);
}
