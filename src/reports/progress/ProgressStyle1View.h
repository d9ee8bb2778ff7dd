#pragma once

#include "queries/ProgressFigures.h"
#include "reports/ReportView.h"
#include "reports/progress/ProgressPagePlan.h"

#include <QList>
#include <QString>

#include <memory>

class Scene;
class ShootDay;

// What the style-1 daily progress report and the lunch report share: the figures gathered when the
// report is made, the plan of its pages worked out from them, and the drawing of a page from the
// plan. The report holds the current scenes until it goes; everything else it took from the store
// is given back before its constructor returns.
class ProgressStyle1View : public ReportView
{
public:
    enum class Kind { Daily, Lunch };

    ~ProgressStyle1View() override;

    Kind kind() const { return m_kind; }
    bool includeOtherUnits() const { return m_includeOtherUnits; }
    const progress::ProgressFigures& figures() const { return m_figures; }
    const QList<std::shared_ptr<Scene>>& scenes() const { return m_scenes; }
    const progress::Style1Geometry& geometry() const { return m_geometry; }
    const QList<progress::PlannedPage>& plan() const { return m_plan; }
    // The day whose times the time column shows; null for none.
    const std::shared_ptr<ShootDay>& timesDay() const { return m_timesDay; }
    // The summary box of the first page, as it is drawn.
    PlacedGroup summaryBox() const;

    // The participants line under the movie title (daily report only).
    QRectF rectForParticipants(int p) const;
    // The 1-point rule under the header of the pages after the first.
    QLineF laterPageRule(int p) const;

    QString reportTitle() const override;
    ShootDayBlock shootDayBlock() const override { return {false, m_includeOtherUnits}; }
    void drawRect(QPainter& painter, const QRectF& rect) override;

protected:
    ProgressStyle1View(Kind kind, Production* production, const std::shared_ptr<ShootDay>& shootDay,
                       bool includeOtherUnits, qint64 version, const PrintInfo& printInfo);

private:
    void drawPlannedPage(QPainter& painter, const progress::PlannedPage& page, const QRectF& rect) const;

    Kind m_kind;
    bool m_includeOtherUnits;
    QList<std::shared_ptr<Scene>> m_scenes; // held from the store until the report goes
    progress::ProgressFigures m_figures;
    progress::Style1Geometry m_geometry;
    QList<progress::PlannedPage> m_plan;
    std::shared_ptr<ShootDay> m_timesDay;
    QString m_participants;
};
