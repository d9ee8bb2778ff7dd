#pragma once

#include <QString>

// The script statistics of the production: scene counts, scripted and credited eighths and
// running times. The store keeps one, created empty; Production::calcStatistics refills it, and
// the statistics panel reads it.
//
// Page counts are in eighths of a page, times in whole seconds. The derived values are worked
// out from the stored fields on every read.
class CurrentScenesStatistics
{
public:
    // ---- stored fields ----
    // Included current scenes.
    qint64 totalScenes() const { return m_totalScenes; }
    void setTotalScenes(qint64 value) { m_totalScenes = value; }
    // Scenes added minus scenes cut by the script's own eighths changes (those of no shoot day).
    qint64 totalScriptedScenes() const { return m_totalScriptedScenes; }
    void setTotalScriptedScenes(qint64 value) { m_totalScriptedScenes = value; }
    // Scenes and eighths added or cut on shoot days.
    qint64 totalAddedScenes() const { return m_totalAddedScenes; }
    void setTotalAddedScenes(qint64 value) { m_totalAddedScenes = value; }
    qint64 totalAddedEighths() const { return m_totalAddedEighths; }
    void setTotalAddedEighths(qint64 value) { m_totalAddedEighths = value; }
    qint64 totalCutScenes() const { return m_totalCutScenes; }
    void setTotalCutScenes(qint64 value) { m_totalCutScenes = value; }
    qint64 totalCutEighths() const { return m_totalCutEighths; }
    void setTotalCutEighths(qint64 value) { m_totalCutEighths = value; }
    // Scripted eighths of the included current scenes.
    qint64 totalEighths() const { return m_totalEighths; }
    void setTotalEighths(qint64 value) { m_totalEighths = value; }
    // Eighths added minus eighths cut by the script's own eighths changes.
    qint64 totalScriptedEighths() const { return m_totalScriptedEighths; }
    void setTotalScriptedEighths(qint64 value) { m_totalScriptedEighths = value; }
    // Included scenes that are fully credited.
    float creditedScenes() const { return m_creditedScenes; }
    void setCreditedScenes(float value) { m_creditedScenes = value; }
    // Eighths credited to the included scenes, full and partial credits alike.
    qint64 creditedEighths() const { return m_creditedEighths; }
    void setCreditedEighths(qint64 value) { m_creditedEighths = value; }
    // Estimated and credited running time of the included scenes.
    qint64 estimatedTime() const { return m_estimatedTime; }
    void setEstimatedTime(qint64 value) { m_estimatedTime = value; }
    qint64 actualTime() const { return m_actualTime; }
    void setActualTime(qint64 value) { m_actualTime = value; }
    // Running time counting a fully credited scene by its actual time and any other by its
    // estimate.
    qint64 totalRemainingEstimatedTime() const { return m_totalRemainingEstimatedTime; }
    void setTotalRemainingEstimatedTime(qint64 value) { m_totalRemainingEstimatedTime = value; }

    // Every stored field back to 0.
    void reset() { *this = CurrentScenesStatistics(); }

    // ---- derived values ----
    // Page texts ("2 4/8") of the eighths fields.
    QString totalPages() const;
    QString scriptedPages() const;
    QString addedPages() const;
    QString cutPages() const;
    QString creditedPages() const;
    // totalScenes as a 32-bit float less creditedScenes, cut toward zero.
    qint64 remainingScenes() const;
    qint64 remainingEighths() const { return m_totalEighths - m_creditedEighths; }
    QString remainingPages() const;
    // Minute texts ("1:15") of the times.
    QString estimatedMinSec() const;
    QString actualMinSec() const;
    // Actual minutes per credited page; 1.0 while nothing is credited.
    float ratio() const;
    // The running time the script is heading for: the estimate while nothing is credited, else
    // totalRemainingEstimatedTime (which already counts every credited scene by its actual time).
    float projectedTime() const;
    QString projectedMinSec() const;
    // The distance between actual and estimated time, without a sign (the panel colours it); the
    // estimate itself while nothing has an actual time.
    QString varianceMinSec() const;

private:
    qint64 m_totalScenes = 0;
    qint64 m_totalScriptedScenes = 0;
    qint64 m_totalAddedScenes = 0;
    qint64 m_totalAddedEighths = 0;
    qint64 m_totalCutScenes = 0;
    qint64 m_totalCutEighths = 0;
    qint64 m_totalEighths = 0;
    qint64 m_totalScriptedEighths = 0;
    float m_creditedScenes = 0.0f;
    qint64 m_creditedEighths = 0;
    qint64 m_estimatedTime = 0;
    qint64 m_actualTime = 0;
    qint64 m_totalRemainingEstimatedTime = 0;
};
