// The script statistics and their reckoning over the current scenes and the eighths changes.
#include "queries/CurrentScenesStatistics.h"

#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "platform/core/Log.h"
#include "queries/SceneQuerySupport.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"

#include <algorithm>

namespace
{

// The kinds of eighths change.
constexpr qint64 sceneAdded = 1;
// The values are matched against changeType(). Kinds 1 and 2 move both a scene count and eighths,
// kinds 3 and 4 eighths alone.
constexpr qint64 sceneCut = 2;
constexpr qint64 eighthsAdded = 3;
constexpr qint64 eighthsCut = 4;

} // namespace

// The total is held in eighths, so 20 stands for 2 4/8 pages.
QString CurrentScenesStatistics::totalPages() const
{
    return Toolkit::stringWithPages(m_totalEighths);
}

QString CurrentScenesStatistics::scriptedPages() const
{
    return Toolkit::stringWithPages(m_totalScriptedEighths);
}

QString CurrentScenesStatistics::addedPages() const
{
    return Toolkit::stringWithPages(m_totalAddedEighths);
}

QString CurrentScenesStatistics::cutPages() const
{
    return Toolkit::stringWithPages(m_totalCutEighths);
}

QString CurrentScenesStatistics::creditedPages() const
{
    return Toolkit::stringWithPages(m_creditedEighths);
}

qint64 CurrentScenesStatistics::remainingScenes() const
{
    // The subtraction is done in float because the credited count is one; whole counts stay exact
    // up to 16,777,216.
    return queries::truncated(float(m_totalScenes) - m_creditedScenes);
}

// Goes below zero when more eighths are credited than the included scenes have scripted.
QString CurrentScenesStatistics::remainingPages() const
{
    return Toolkit::stringWithPages(remainingEighths());
}

QString CurrentScenesStatistics::estimatedMinSec() const
{
    return Toolkit::stringWithMinSec(m_estimatedTime);
}

QString CurrentScenesStatistics::actualMinSec() const
{
    return Toolkit::stringWithMinSec(m_actualTime);
}

float CurrentScenesStatistics::ratio() const
{
    // Keeps the division below from having a zero divisor.
    if (m_creditedEighths == 0)
        return 1.0f;
    // Seconds become minutes and eighths become pages: 1500 seconds over 20 eighths is 25 minutes
    // over 2.5 pages, a ratio of 10.
    return (float(m_actualTime) / 60.0f) / (float(m_creditedEighths) * 0.125f);
}

float CurrentScenesStatistics::projectedTime() const
{
    // The choice hangs on credited eighths, not on credited scenes.
    return float(m_creditedEighths == 0 ? m_estimatedTime : m_totalRemainingEstimatedTime);
}

QString CurrentScenesStatistics::projectedMinSec() const
{
    return Toolkit::stringWithMinSec(m_totalRemainingEstimatedTime);
}

QString CurrentScenesStatistics::varianceMinSec() const
{
    if (m_actualTime == 0)
        return Toolkit::stringWithMinSec(m_estimatedTime);
    // Ordering the two first keeps the difference from going negative: 300 actual against 375
    // estimated gives 75 seconds, as does the reverse.
    const qint64 larger = std::max(m_actualTime, m_estimatedTime);
    const qint64 smaller = std::min(m_actualTime, m_estimatedTime);
    return Toolkit::stringWithMinSec(larger - smaller);
}

// Refills the shared statistics object in place: two passes over the eighths changes, split by
// shoot day, then one over the current scenes.
void Production::calcStatistics()
{
    CurrentScenesStatistics& s = *statistics();
    // Every total below is built by adding to its stored value, so without the reset a second run
    // would count everything twice.
    s.reset();

    QList<std::shared_ptr<Scene>> scenes;
    QList<std::shared_ptr<EighthsChanged>> changes;
    retainScenesCurrent(scenes);
    retainEighthsChangedsForAll(changes);

    // The script's own changes (no shoot day). Every kind but the two additions takes eighths
    // away, an unknown kind included.
    for (const auto& change : changes) {
        // This pass nets additions against cuts: a scene added with 12 eighths and a later cut of
        // 3 leave 1 scene and 9 eighths.
        if (change->shootDayID() != 0)
            continue;
        if (change->changeType() == sceneAdded)
            s.setTotalScriptedScenes(s.totalScriptedScenes() + 1);
        else if (change->changeType() == sceneCut)
            s.setTotalScriptedScenes(s.totalScriptedScenes() - 1);
        if (change->changeType() == sceneAdded || change->changeType() == eighthsAdded)
            s.setTotalScriptedEighths(s.totalScriptedEighths() + change->eighths());
        else
            s.setTotalScriptedEighths(s.totalScriptedEighths() - change->eighths());
    }

    // Changes made on shoot days; a negative day key counts nowhere.
    for (const auto& change : changes) {
        if (change->shootDayID() <= 0)
            continue;
        // Additions and cuts stay in separate totals here, so 8 added and 3 cut remain 8 and 3. An
        // unknown kind changes nothing, unlike in the pass above.
        switch (change->changeType()) {
        case sceneAdded:
            s.setTotalAddedScenes(s.totalAddedScenes() + 1);
            s.setTotalAddedEighths(s.totalAddedEighths() + change->eighths());
            break;
        case eighthsAdded:
            s.setTotalAddedEighths(s.totalAddedEighths() + change->eighths());
            break;
        case sceneCut:
            s.setTotalCutScenes(s.totalCutScenes() + 1);
            s.setTotalCutEighths(s.totalCutEighths() + change->eighths());
            break;
        case eighthsCut:
            s.setTotalCutEighths(s.totalCutEighths() + change->eighths());
            break;
        default:
            break;
        }
    }

    // Running times drop their fractions scene by scene.
    QList<std::shared_ptr<Scene>> ordered = scenes;
    // Sorts a second list of the same records; the retained list keeps its order for the release
    // at the end.
    record::stableSort(ordered, &Scene::sortBySortOrder);
    for (const auto& scene : ordered) {
        // Any flag value other than 1 leaves the scene out of all totals below, its credits
        // included.
        if (scene->includedFlag() != 1) {
            qCDebug(lcCorvinaDetail).noquote()
                << QStringLiteral("%1 not counted").arg(scene->sceneNumber().value_or(QString()));
            continue;
        }
        s.setTotalScenes(s.totalScenes() + 1);
        // A credited scene estimated at 100 seconds with 90 actual, plus an uncredited one
        // estimated at 60, gives 150 here, while the estimated time reaches 160.
        if (scene->shootDayCreditedID() > 0) {
            s.setCreditedScenes(s.creditedScenes() + 1.0f);
            s.setTotalRemainingEstimatedTime(
                queries::addSeconds(s.totalRemainingEstimatedTime(), scene->actualRunningTime()));
        } else {
            s.setTotalRemainingEstimatedTime(
                queries::addSeconds(s.totalRemainingEstimatedTime(), scene->estimatedRunningTime()));
        }
        // Added outside the branch above, so a scene with no credited day still brings in its
        // partial credits.
        s.setCreditedEighths(s.creditedEighths() + scene->eighthsCredited());
        s.setActualTime(queries::addSeconds(s.actualTime(), scene->totalSecondsCredited()));
        s.setTotalEighths(s.totalEighths() + scene->scriptedEighths());
        s.setEstimatedTime(queries::addSeconds(s.estimatedTime(), scene->estimatedRunningTime()));
    }

    // Balances the two retains at the top; the statistics keep only numbers, none of these
    // records.
    releaseScenes(scenes, false);
    releaseEighthsChangeds(changes, false);
}
