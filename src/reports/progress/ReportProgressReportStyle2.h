#pragma once

#include "queries/ProgressFiguresStyle2.h"
#include "reports/progress/ProgressReportView.h"
#include "reports/progress/ProgressStyle2Plan.h"

#include <QList>
#include <QString>

#include <memory>

class Scene;
class ShootDay;

// The daily progress report in its second layout: on the first page a box of the day's locations,
// scene lists, rolls and times, a box of scene, page, minute and setup totals and a box of running
// times; then a table of one row per scene credited that day, its heading repeated on each page it
// runs over; then the production notes. version 1 and up marks a revised report. The figures and
// the pages are worked out when the report is made; a page is painted from the plan alone, so any
// page may be printed by itself.
class ReportProgressReportStyle2 : public ProgressReportView
{
public:
    ReportProgressReportStyle2(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                               bool includeOtherUnits, qint64 version, const PrintInfo& printInfo);

    const progress::ProgressFiguresStyle2& figures() const { return m_figures; }
    const progress::Style2Geometry& geometry() const { return m_geometry; }
    const QList<progress::Style2Page>& plan() const { return m_plan; }
    // The day whose times the day box shows; null for none.
    const std::shared_ptr<ShootDay>& timesDay() const { return m_timesDay; }
    // The summary section of the first page, as it is drawn.
    PlacedGroup summarySection() const;

    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    // The boxes of a table row whose top is y, with the grey of the shaded cells when fill.
    void addBoxesForSceneAt(QPainter& painter, double y, bool fill) const;

    // The grey of the shaded cells.
    static QColor shading() { return QColor::fromRgbF(227 / 255.0f, 227 / 255.0f, 227 / 255.0f); }

private:
    progress::ProgressFiguresStyle2 m_figures;
    progress::Style2Geometry m_geometry;
    QList<progress::Style2Page> m_plan;
    std::shared_ptr<ShootDay> m_timesDay;
};
