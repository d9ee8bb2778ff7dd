#pragma once

#include "reports/script/PlannedReport.h"

#include <QList>

#include <memory>

class Scene;
class ScriptRevision;

// For one script revision, how the pages and the estimated running time of each scene it brought
// changed against the scene's previous version, and the total of those changes. A row is a current
// scene whose version came with the revision, in the store's order. The current scenes are held
// from construction to destruction; the whole flow runs once into the page plan.
class ReportScriptRevisionDifferential : public PlannedReport
{
public:
    // What one row shows.
    struct Row {
        qint64 sceneID = 0;
        QString sceneNumber, previousPages, currentPages, pagesDifference, previousTime, currentTime,
            timeDifference;
        qint64 eighthsDifference = 0;
        double secondsDifference = 0;
    };

    ReportScriptRevisionDifferential(Production* production, std::shared_ptr<ScriptRevision> scriptRevision,
                                     std::shared_ptr<ScriptRevision> previousScriptRevision,
                                     const PrintInfo& printInfo);
    ~ReportScriptRevisionDifferential() override;
    ReportScriptRevisionDifferential(const ReportScriptRevisionDifferential&) = delete;
    ReportScriptRevisionDifferential& operator=(const ReportScriptRevisionDifferential&) = delete;

    QString reportTitle() const override { return QStringLiteral("SCRIPT REVISION DIFFERENTIAL"); }
    const QList<Row>& rows() const { return m_rows; }
    const std::shared_ptr<ScriptRevision>& previousScriptRevision() const { return m_previousScriptRevision; }
    // The totals: whole eighths and whole seconds.
    qint64 totalEighths() const { return m_totalEighths; }
    qint64 totalSeconds() const { return m_totalSeconds; }
    int usableHeight() const;

private:
    Row rowFor(const Scene& scene);
    void layOut();
    void startDifferentialPage();

    std::shared_ptr<ScriptRevision> m_scriptRevision;
    std::shared_ptr<ScriptRevision> m_previousScriptRevision;
    QList<std::shared_ptr<Scene>> m_scenes;
    QList<Row> m_rows;
    qint64 m_totalEighths = 0;
    qint64 m_totalSeconds = 0;
    int m_y = 0;
    int m_remaining = 0;
};
