#pragma once

#include "reports/script/PlannedReport.h"

#include <QHash>
#include <QList>

#include <memory>

class Scene;
class ScriptRevision;

// Every scene of the current script in script order with its estimated running time, its actual
// running time once credited and the difference, the days its shooting started and it was
// credited, grouped by act with act totals and the report's totals. The scenes are held from
// construction to destruction; the report writes nothing but each scene's sceneHeight. The whole
// flow runs once into the page plan.
class ReportTiming : public PlannedReport
{
public:
    ReportTiming(Production* production, std::shared_ptr<ScriptRevision> scriptRevision,
                 const PrintInfo& printInfo);
    ~ReportTiming() override;
    ReportTiming(const ReportTiming&) = delete;
    ReportTiming& operator=(const ReportTiming&) = delete;

    QString reportTitle() const override;
    const std::shared_ptr<ScriptRevision>& scriptRevision() const { return m_scriptRevision; }
    const QList<std::shared_ptr<Scene>>& scenes() const { return m_scenes; }
    // The row height of an included scene.
    float determineSceneHeight(const Scene& scene) const;
    // The room of a page for rows.
    int usableHeight() const;
    // A day cell: the day's title, with "-" and its unit for a day of another unit than the main
    // unit; "" for no day or one the production no longer lists.
    QString dayCell(qint64 shootDayID) const;

    // What the totals of an act or of the report add up.
    struct Totals {
        qint64 scenes = 0, started = 0, credited = 0, ert = 0, art = 0;
    };

private:
    void layOut();
    void startTimingPage();
    void placeAct(const QString& act);
    void placeTotals(const Totals& totals, const char* labelKey, const QString& tag);
    void placeScene(Scene& scene, Totals& act, Totals& report);

    std::shared_ptr<ScriptRevision> m_scriptRevision;
    std::shared_ptr<ScriptRevision> m_latestRevision;
    QList<std::shared_ptr<Scene>> m_scenes;
    QHash<qint64, qint64> m_startedDays;
    int m_y = 0;
    int m_remaining = 0;
};
