#pragma once

#include "queries/ProgressFigures.h"
#include "reports/progress/ProgressPagePlan.h"
#include "reports/progress/ProgressReportView.h"

#include <QList>
#include <QString>

#include <memory>

class Scene;
class ShootDay;

// What the style-1 daily progress report and the lunch report share: the figures gathered when the
// report is made, the plan of its pages worked out from them, and the drawing of a page from the
// plan. The report holds the current scenes until it goes; everything else it took from the store
// is given back before its constructor returns.
class ProgressStyle1View : public ProgressReportView
{
public:
    enum class Kind { Daily, Lunch };

    Kind kind() const { return m_kind; }
    const progress::ProgressFigures& figures() const { return m_figures; }
    const progress::Style1Geometry& geometry() const { return m_geometry; }
    const QList<progress::PlannedPage>& plan() const { return m_plan; }
    // The day whose times the time column shows; null for none.
    const std::shared_ptr<ShootDay>& timesDay() const { return m_timesDay; }
    // The summary box of the first page, as it is drawn.
    PlacedGroup summaryBox() const;

    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

protected:
    ProgressStyle1View(Kind kind, Production* production, const std::shared_ptr<ShootDay>& shootDay,
                       bool includeOtherUnits, qint64 version, const PrintInfo& printInfo);

private:
    void drawPlannedPage(QPainter& painter, const progress::PlannedPage& page, const QRectF& rect) const;

    Kind m_kind;
    progress::ProgressFigures m_figures;
    progress::Style1Geometry m_geometry;
    QList<progress::PlannedPage> m_plan;
    std::shared_ptr<ShootDay> m_timesDay;
};
