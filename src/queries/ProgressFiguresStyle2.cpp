/*
 * Gathers the style-2 figures from the same start, day sets and counting helpers as the other
 * layout, and adds the seconds of added and cut scenes, to-be-shot times and shoot locations. The
 * change rows are read for their seconds and for the added and cut lists, then given back once the
 * included scenes' credits have been shared out. scenesCredited is built in two stages, completed
 * scenes first and partly shot ones after, and the texts made from it depend on the stage at which
 * they are read.
 */
#include "queries/ProgressFiguresStyle2.h"

#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "queries/ProgressDays.h"
#include "queries/ReadBatch.h"
#include "queries/SceneQuerySupport.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QHash>

namespace progress
{

namespace
{

constexpr qint64 changeSceneAdded = 1;
constexpr qint64 changeSceneCut = 2;

QString textOf(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// The seconds of the scenes added and cut, by the current scene of each change row's number (none:
// 0), on today's or the previous days' numbers; and, for the rows of the first breakdown, the
// script's estimated running time.
void countChangedSeconds(Production& production, const ShootDay& reportDay,
                         const QList<std::shared_ptr<EighthsChanged>>& changes, ProgressFiguresStyle2& f)
{
    // Remembers the estimate for each number during this call, including the 0 of a number without
    // a current scene, so repeated rows do not look the scene up again.
    QHash<QString, float> ertByNumber;
    const auto ertOf = [&](const QString& number) {
        const auto found = ertByNumber.constFind(number);
        if (found != ertByNumber.constEnd())
            return found.value();
        // The seconds come from the scene as it stands now, not from the change row, so a later
        // change of its estimate also alters these totals.
        const std::shared_ptr<Scene> scene = production.currentVersionOfScene(number);
        const float ert = scene ? scene->estimatedRunningTime() : 0.0f;
        ertByNumber.insert(number, ert);
        return ert;
    };
    for (const auto& change : changes) {
        const qint64 type = change->changeType();
        // Rows that change eighths alone have no part in the seconds.
        if (type != changeSceneAdded && type != changeSceneCut)
            continue;
        const float ert = ertOf(textOf(change->sceneNumber()));
        if (change->shootDayID() == 0) {
            // The script's total is a net figure: scenes of 90 and 60 seconds added and the second
            // one cut leave 90.
            f.scriptedSeconds = queries::addSeconds(f.scriptedSeconds, type == changeSceneAdded ? ert : -ert);
            continue;
        }
        const ChangeDay day = changeDay(production, reportDay, change->shootDayID());
        if (day == ChangeDay::None)
            continue;
        const bool today = day == ChangeDay::Today;
        // The reference selects one of four counters; cut seconds are added up as a positive total
        // of their own.
        qint64& total = type == changeSceneAdded ? (today ? f.todaySecondsAdded : f.previousSecondsAdded)
                                                 : (today ? f.todaySecondsCut : f.previousSecondsCut);
        total = queries::addSeconds(total, ert);
    }
}

// One included scene's credit rows in the store's order; every row counts.
void creditSceneStyle2(Production& production, const Scene& scene, const ReportDays& days,
                       ProgressFiguresStyle2& f)
{
    countCompleted(scene, days, f);
    QList<std::shared_ptr<SceneCredited>> credits;
    production.retainSceneCrediteds(credits, scene.sceneID());
    const float ert = scene.estimatedRunningTime();
    SceneCreditSums today;
    SceneCreditSums previous;
    // Estimated seconds handed out so far, over today's and the previous days' rows together, so
    // the order of the rows decides which of them meets the limit.
    qint64 used = 0;
    for (const auto& credit : std::as_const(credits)) {
        SceneCreditSums* sums = days.isToday(credit->shootDayID())      ? &today
                                : days.isPrevious(credit->shootDayID()) ? &previous
                                                                        : nullptr;
        if (!sums)
            continue;
        const float seconds = credit->secondsCredited();
        sums->eighths += credit->eighthsCredited();
        sums->art = queries::addSeconds(sums->art, seconds);
        // Taken before used moves on. Once the estimate is used up, later rows still add eighths
        // and actual seconds but no estimated time.
        const bool left = float(used) < ert;
        // The row's own flag marks the completion here, not its place as the last row. It takes
        // all that is left: with an estimate of 100, a first row of 30 and a flagged row of 20 get
        // 30 and 70.
        if (credit->fullyCreditedThisDay() == 1) {
            if (left) {
                sums->ert = queries::addSeconds(sums->ert, ert - float(used));
                used = queries::truncated(ert);
            }
        } else {
            // A plain row gets its own seconds up to what is left. With an estimate of 100, two
            // rows of 60 get 60 and 40; used then stands at 120 and a third row gets nothing.
            if (left)
                sums->ert =
                    queries::addSeconds(sums->ert, float(used) + seconds < ert ? seconds : ert - float(used));
            used = queries::addSeconds(used, seconds);
        }
    }
    production.releaseSceneCrediteds(credits, false);

    addCreditSums(scene, today, previous, f);
    // To be shot is what was credited: the same sums as the actual running time.
    f.todayToBeShotSeconds += today.art;
    f.previousToBeShotSeconds += previous.art;
}

QStringList numbersOf(const QList<std::shared_ptr<Scene>>& scenes)
{
    QStringList numbers;
    for (const auto& scene : scenes)
        numbers.append(textOf(scene->sceneNumber()));
    return numbers;
}

} // namespace

ProgressFiguresStyle2 gatherProgressFiguresStyle2(Production& production,
                                                  const std::shared_ptr<ShootDay>& reportDay,
                                                  bool includeOtherUnits,
                                                  QList<std::shared_ptr<Scene>>& scenes)
{
    const ReadBatch batch(production.database());
    ProgressFiguresStyle2 f;
    GatherStart start =
        startGathering(production, reportDay, includeOtherUnits, scenes, f, f.allProductionNotes);
    // The scenes are already retained at this point, so the caller has to give them back here too.
    if (!start.days)
        return f;
    const ShootDay& day = *reportDay;
    const ReportDays& days = *start.days;
    QList<std::shared_ptr<EighthsChanged>>& changes = start.changes;
    countChangedSeconds(production, day, changes, f);
    ChangedScenes changed(production, day, changes);
    for (const auto& scene : std::as_const(scenes)) {
        changed.note(textOf(scene->sceneNumber()));
        if (scene->includedFlag() == 1)
            creditSceneStyle2(production, *scene, days, f);
    }
    f.scenesAddedToday = trimmedOf(changed.added(), u",");
    f.scenesCutToday = trimmedOf(changed.cut(), u",");
    // Both readers of the change rows are finished: the seconds are summed and changed holds its
    // own copy of the types.
    production.releaseEighthsChangeds(changes, false);

    f.previousSetups = setupTextsForDays(production, days.previous).size();

    const TodayShots shots = todayShots(production, days, scenes);
    f.todayWildTracks = shots.wildTracks.size();
    f.wildTracksToday = shots.wildTracks;
    QStringList slates;
    for (const auto& shot : shots.wildTracks)
        slates.append(textOf(shot->slates()));
    f.wildTracks = slates.join(u',');
    f.retakes = retakesText(shots.retaken, QStringLiteral(","), true);
    f.previousWildTracks = wildTrackCount(production, days.previous);

    // Completed scenes must be included ones to be listed here; the partly shot scenes added
    // further down are not tested for that.
    for (const auto& scene : std::as_const(scenes))
        if (scene->includedFlag() == 1 && scene->shootDayCreditedID() != 0 &&
            days.isToday(scene->shootDayCreditedID()))
            f.scenesCredited.append(scene);
    // Has to be built before the partly shot scenes join scenesCredited, or they would be listed
    // as completed.
    f.scenesCompleted = numbersOf(f.scenesCredited).join(QLatin1String(", "));

    QList<std::shared_ptr<Scene>> partial =
        production.partiallyCreditedScenesForShootDayID(day.shootDayID(), includeOtherUnits);
    record::stableSort(partial, &Scene::sortBySortOrder);
    QString partialText;
    for (const auto& scene : std::as_const(partial)) {
        // A scene completed today is not repeated as partly shot. As each partial scene is
        // appended to the same list, a repeat of it is skipped as well.
        if (f.scenesCredited.contains(scene))
            continue;
        partialText += textOf(scene->sceneNumber()) + QLatin1String(", ");
        f.scenesCredited.append(scene);
    }
    // The space goes first, since it would shield the comma: "12, 14, " becomes "12, 14," and then
    // "12, 14".
    f.scenesPartial = trimmedOf(partialText.trimmed(), u",");
    // The partial scenes were appended behind the completed ones; sorting again puts them in their
    // places and sets the order of the locations below.
    record::stableSort(f.scenesCredited, &Scene::sortBySortOrder);

    // A location is listed once: a title is left out only when that very title is listed already.
    NumberList locations;
    for (const auto& scene : std::as_const(f.scenesCredited)) {
        if (scene->sceneLocationID() <= 0)
            continue;
        // Scenes whose location is not found add nothing, and neither does an empty title.
        if (const auto location = production.sceneLocationForID(scene->sceneLocationID()))
            locations.add(textOf(location->title()));
    }
    // Punctuation belonging to a title goes too when it stands at either end of the whole text:
    // "Stage 4, Main St." ends as "Stage 4, Main St".
    f.shootLocations = trimmedWhere(locations.text().trimmed(), [](QChar c) { return c.isPunct(); });

    f.todaySetups = setupTextsForDays(production, days.today).size();

    f.cameraRolls = production.cameraRollsForReportForShootDay(day.shootDayID(), includeOtherUnits);
    f.soundRolls = production.soundRollsForReportForShootDay(day.shootDayID(), includeOtherUnits);
    return f;
}

} // namespace progress
