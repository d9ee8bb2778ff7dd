/*
 * Gathers the figures of a daily progress or lunch report from the production's store, and holds
 * the counting and text helpers that the style-2 gathering calls as well. startGathering loads and
 * sorts the scenes, settles the report's days and counts the change rows; the later steps sort
 * credits, shots and completions into today, previous or neither by those days. The counters sit
 * in one ProgressCounts that the helpers add to, so running a helper twice for the same rows would
 * count them twice. Records are given back by the function that retained them, except the scenes
 * and change rows that startGathering hands to its caller.
 */
#include "queries/ProgressFigures.h"

#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "queries/ProgressDays.h"
#include "queries/ReadBatch.h"
#include "queries/SceneQuerySupport.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"

#include <QHash>

namespace progress
{

namespace
{

// Values of a change row's changeType. The two scene types move both a scene count and the
// eighths; the two eighths types move the eighths alone.
constexpr qint64 sceneAdded = 1;
constexpr qint64 sceneCut = 2;
constexpr qint64 eighthsAdded = 3;
constexpr qint64 eighthsCut = 4;

// A missing value reads as an empty text, which NumberList refuses to add and which matches no
// shot type.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

QString upper(const std::optional<QString>& value)
{
    return text(value).toUpper();
}

// One included scene's credits, row by row in the store's order: what today's and the previous
// days credited, the estimated time shared out over the rows (a completed scene's last row takes
// what the earlier rows left of its estimate), and what stays not credited.
void creditScene(Production& production, const Scene& scene, const ReportDays& days, const GatherRules& rules,
                 ProgressFigures& f)
{
    // Counted before the rows are read, so a completed scene counts even when it has no credit
    // rows left.
    countCompleted(scene, days, f);
    const qint64 completedOn = scene.shootDayCreditedID();

    QList<std::shared_ptr<SceneCredited>> credits;
    production.retainSceneCrediteds(credits, scene.sceneID());
    // Dropping must come before the rows are numbered, because the last row and a single row are
    // treated specially below. With rows of 30 and 0 seconds on a completed scene, dropping makes
    // the first row the only one and gives it the whole estimate; otherwise it gets 30 and the
    // empty row gets the rest.
    if (rules.dropEmptyCredits) {
        QList<std::shared_ptr<SceneCredited>> empty;
        QList<std::shared_ptr<SceneCredited>> kept;
        for (const auto& credit : std::as_const(credits))
            (credit->secondsCredited() == 0.0f && credit->eighthsCredited() == 0 ? empty : kept)
                .append(credit);
        // Given back here because credits is about to hold the kept rows alone, and the release
        // after the loop would no longer reach these.
        production.releaseSceneCrediteds(empty, false);
        credits = kept;
    }

    const float ert = scene.estimatedRunningTime();
    const bool complete = completedOn > 0;
    // Rows of every day count towards n, also those the report does not cover. If the last row
    // belongs to a later day it is skipped, and the earlier rows keep their own seconds without
    // the remainder.
    const qsizetype n = credits.size();
    SceneCreditSums today;
    SceneCreditSums previous;
    qint64 used = 0;
    for (qsizetype k = 1; k <= n; ++k) {
        const SceneCredited& credit = *credits.at(k - 1);
        SceneCreditSums* sums = days.isToday(credit.shootDayID())      ? &today
                                : days.isPrevious(credit.shootDayID()) ? &previous
                                                                       : nullptr;
        // A row outside both sets of days adds nothing and uses up none of the estimate, so its
        // share stays in what is not credited.
        if (!sums)
            continue;
        sums->eighths += credit.eighthsCredited();
        sums->art = queries::addSeconds(sums->art, credit.secondsCredited());
        // A completed scene with one row takes the whole estimate, whatever that row recorded: an
        // estimate of 90 with 40 seconds credited gives ert 90 and art 40.
        if (complete && n == 1) {
            sums->ert = queries::addSeconds(sums->ert, ert);
            used = queries::truncated(ert);
        } else if (complete && k == n) {
            // The last row closes the gap to the estimate. With an estimate of 100 and rows of 30,
            // 40 and 50 seconds, the shares are 30, 40 and 100 - 70 = 30, while art adds up to
            // 120.
            sums->ert = queries::addSeconds(sums->ert, ert - float(used));
            used = queries::truncated(ert);
        } else {
            // Rows before the last, and all rows of a scene not completed, are estimated at the
            // seconds they credit; used carries the running total to the last row.
            sums->ert = queries::addSeconds(sums->ert, credit.secondsCredited());
            used = queries::addSeconds(used, credit.secondsCredited());
        }
    }
    production.releaseSceneCrediteds(credits, false);

    addCreditSums(scene, today, previous, f);
    // Without rows used is 0 and the full estimate stays open; an uncompleted scene of 100 seconds
    // with 30 credited leaves 70.
    f.estimatedTimeNotCredited = queries::addSeconds(f.estimatedTimeNotCredited, ert - float(used));
}

// What the report's own day credited of a partly shot scene: "12: 3/8 - 0:45". A report of all
// units lists the scenes partly shot on any of its days, each with its own day's share alone.
QString partialEntry(Production& production, const Scene& scene, qint64 shootDayID)
{
    const qint64 eighths = production.eighthsCreditedForSceneID(scene.sceneID(), shootDayID);
    const qint64 seconds = production.secondsCreditedForSceneID(scene.sceneID(), shootDayID);
    return text(scene.sceneNumber()) + QLatin1String(": ") + Toolkit::stringWithPages(eighths) +
           QLatin1String(" - ") + Toolkit::stringWithMinSec(seconds);
}

} // namespace

ProgressFigures gatherProgressFigures(Production& production, const std::shared_ptr<ShootDay>& reportDay,
                                      bool includeOtherUnits, const GatherRules& rules,
                                      QList<std::shared_ptr<Scene>>& scenes)
{
    // The many small loads below read the file as one.
    const ReadBatch batch(production.database());
    ProgressFigures f;
    // f goes in twice, as the counters and through its notes text, so both are filled in place.
    GatherStart start =
        startGathering(production, reportDay, includeOtherUnits, scenes, f, f.allProductionNotes);
    // Without a report day the figures stay at their defaults, but scenes has been filled and the
    // caller still has to give it back.
    if (!start.days)
        return f;
    const ShootDay& day = *reportDay;
    const ReportDays& days = *start.days;
    QList<std::shared_ptr<EighthsChanged>>& changes = start.changes;

    ChangedScenes changed(production, day, changes);
    // Every current scene is noted, included or not, while credits are taken from included scenes
    // alone. The scenes are already sorted, which sets the order of the added and cut texts.
    for (const auto& scene : std::as_const(scenes)) {
        changed.note(text(scene->sceneNumber()));
        if (scene->includedFlag() == 1)
            creditScene(production, *scene, days, rules, f);
    }
    f.scenesAddedToday = changed.added();
    f.scenesCutToday = changed.cut();

    f.previousSetups = setupTextsForDays(production, days.previous).size();

    const TodayShots shots = todayShots(production, days, scenes);
    f.todayWildTracks = shots.wildTracks.size();
    f.wildTracksToday = shots.wildTracks;
    f.retakes = retakesText(shots.retaken, rules.retakesSeparator, rules.trimRetakes);
    f.previousWildTracks = wildTrackCount(production, days.previous);

    for (const auto& scene : std::as_const(scenes))
        if (scene->shootDayCreditedID() != 0 && days.isToday(scene->shootDayCreditedID()))
            f.scenesFullyCredited.append(scene);

    f.scenesPartiallyCredited =
        production.partiallyCreditedScenesForShootDayID(day.shootDayID(), includeOtherUnits);
    // Sorted before the entries are built, because partialSceneEntries runs parallel to this list:
    // entry i describes scene i.
    record::stableSort(f.scenesPartiallyCredited, &Scene::sortBySortOrder);
    for (const auto& scene : std::as_const(f.scenesPartiallyCredited))
        f.partialSceneEntries.append(partialEntry(production, *scene, day.shootDayID()));

    f.setupsToday = setupTextsForDays(production, days.today);
    f.todaySetups = f.setupsToday.size();

    // ChangedScenes copied the types it needed, so nothing after this point reads the change rows.
    production.releaseEighthsChangeds(changes, false);

    f.cameraRolls = production.cameraRollsForReportForShootDay(day.shootDayID(), includeOtherUnits);
    f.soundRolls = production.soundRollsForReportForShootDay(day.shootDayID(), includeOtherUnits);
    return f;
}

GatherStart startGathering(Production& production, const std::shared_ptr<ShootDay>& reportDay,
                           bool includeOtherUnits, QList<std::shared_ptr<Scene>>& scenes,
                           ProgressCounts& counts, QString& notes)
{
    GatherStart start;
    production.retainScenesCurrent(scenes);
    // Done before the check for a report day, so the caller gets a sorted list in either case.
    record::stableSort(scenes, &Scene::sortBySortOrder);
    if (!reportDay)
        return start;
    start.days = reportDays(production, *reportDay, includeOtherUnits);
    notes = productionNotes(production, *reportDay, includeOtherUnits);
    production.retainEighthsChangedsForAll(start.changes);
    countChanges(production, *reportDay, start.changes, counts);
    return start;
}

void countChanges(const Production& production, const ShootDay& reportDay,
                  const QList<std::shared_ptr<EighthsChanged>>& changes, ProgressCounts& f)
{
    for (const auto& change : changes) {
        const qint64 type = change->changeType();
        const qint64 eighths = change->eighths();
        // Shoot day 0 has to be handled before changeDay is asked, since these rows belong to the
        // script's totals and not to a day. A scene added with 12 eighths and a later cut of 4
        // eighths leave one scene and 8 eighths.
        if (change->shootDayID() == 0) {
            if (type == sceneAdded)
                ++f.scriptedScenes;
            else if (type == sceneCut)
                --f.scriptedScenes;
            f.scriptedEighths += (type == sceneAdded || type == eighthsAdded) ? eighths : -eighths;
            continue;
        }
        const ChangeDay day = changeDay(production, reportDay, change->shootDayID());
        if (day == ChangeDay::None)
            continue;
        // From here cuts are added to counters of their own and not subtracted from the added
        // ones. The conditional picks the counter itself, so the increment and += act on the field
        // in f.
        const bool today = day == ChangeDay::Today;
        switch (type) {
        case sceneAdded:
            ++(today ? f.todayScenesAdded : f.previousScenesAdded);
            (today ? f.todayEighthsAdded : f.previousEighthsAdded) += eighths;
            break;
        case eighthsAdded:
            (today ? f.todayEighthsAdded : f.previousEighthsAdded) += eighths;
            break;
        case sceneCut:
            ++(today ? f.todayScenesCut : f.previousScenesCut);
            (today ? f.todayEighthsCut : f.previousEighthsCut) += eighths;
            break;
        case eighthsCut:
            (today ? f.todayEighthsCut : f.previousEighthsCut) += eighths;
            break;
        default:
            break;
        }
    }
}

ChangedScenes::ChangedScenes(const Production& production, const ShootDay& reportDay,
                             const QList<std::shared_ptr<EighthsChanged>>& changes)
{
    // A number can have several rows on the day, so the types are collected in a list; a scene
    // both added and cut that day ends up in both texts.
    for (const auto& change : changes)
        if (changeDay(production, reportDay, change->shootDayID()) == ChangeDay::Today)
            m_typesByNumber[text(change->sceneNumber())].append(change->changeType());
}

void ChangedScenes::note(const QString& sceneNumber)
{
    // A number without rows today gives an empty list and is not listed. The eighths types are
    // passed over, and NumberList ignores a number noted a second time.
    for (const qint64 type : m_typesByNumber.value(sceneNumber)) {
        if (type == sceneAdded)
            m_added.add(sceneNumber);
        else if (type == sceneCut)
            m_cut.add(sceneNumber);
    }
}

QString ChangedScenes::added() const
{
    return m_added.text();
}

QString ChangedScenes::cut() const
{
    return m_cut.text();
}

void addCreditSums(const Scene& scene, const SceneCreditSums& today, const SceneCreditSums& previous,
                   ProgressCounts& f)
{
    f.todayEighthsCredited += today.eighths;
    f.todayERTSeconds += today.ert;
    f.todayARTSeconds += today.art;
    f.previousEighthsCredited += previous.eighths;
    f.previousERTSeconds += previous.ert;
    f.previousARTSeconds += previous.art;
    // Credits of days after the report day are in neither sum and so remain not credited. With 12
    // eighths scripted, 3 credited today and 5 before, 4 are added here.
    f.eighthsNotCredited += scene.scriptedEighths() - today.eighths - previous.eighths;
}

void countCompleted(const Scene& scene, const ReportDays& days, ProgressCounts& f)
{
    // A scene completed on a day in neither set, such as a later one, adds to neither counter,
    // although creditScene still treats it as complete.
    const qint64 completedOn = scene.shootDayCreditedID();
    if (completedOn != 0 && days.isToday(completedOn))
        ++f.todayScenesCredited;
    else if (completedOn != 0 && days.isPrevious(completedOn))
        ++f.previousScenesCredited;
}

TodayShots todayShots(Production& production, const ReportDays& days,
                      const QList<std::shared_ptr<Scene>>& scenes)
{
    TodayShots result;
    // Retakes name their scenes by ID; the lookup turns these into the caller's own records, so
    // the contains check below can compare pointers.
    QHash<qint64, std::shared_ptr<Scene>> sceneByID;
    for (const auto& scene : scenes)
        sceneByID.insert(scene->sceneID(), scene);
    QList<std::shared_ptr<Shot>> shots;
    for (const auto& today : days.today)
        production.retainShotsForShootDayID(shots, today->shootDayID());
    for (const auto& shot : std::as_const(shots)) {
        const QString type = upper(shot->shotType());
        if (type == QLatin1String("WILD TRACK")) {
            result.wildTracks.append(shot);
        } else if (type == QLatin1String("RETAKE")) {
            QList<std::shared_ptr<ShotScene>> shotScenes;
            production.retainShotScenesForShotID(shotScenes, shot->shotID());
            for (const auto& shotScene : std::as_const(shotScenes)) {
                const std::shared_ptr<Scene> scene = sceneByID.value(shotScene->sceneID());
                // A retake's scene that is not among the given scenes is left out, and one retaken
                // in several shots keeps its first place.
                if (scene && !result.retaken.contains(scene))
                    result.retaken.append(scene);
            }
            production.releaseShotScenes(shotScenes, false);
        }
    }
    // The wild tracks stay usable after this because the result shares ownership of them.
    production.releaseShots(shots, false);
    return result;
}

qint64 wildTrackCount(Production& production, const QList<std::shared_ptr<ShootDay>>& days)
{
    qint64 count = 0;
    QList<std::shared_ptr<Shot>> shots;
    for (const auto& day : days) {
        production.retainShotsForShootDayID(shots, day->shootDayID());
        for (const auto& shot : std::as_const(shots))
            if (upper(shot->shotType()) == QLatin1String("WILD TRACK"))
                ++count;
        production.releaseShots(shots, false);
        // The same list serves each day, so it is emptied before the next day's shots are loaded
        // and counted.
        shots.clear();
    }
    return count;
}

QString retakesText(const QList<std::shared_ptr<Scene>>& retaken, const QString& separator, bool trim)
{
    QStringList numbers;
    for (const auto& scene : retaken)
        numbers.append(text(scene->sceneNumber()));
    // Trimming affects the ends alone: numbers "", "12", "14A" join to ",12,14A" and become
    // "12,14A", but an empty number in the middle leaves two commas.
    const QString joined = numbers.join(separator);
    // An empty scene number would leave a comma at an end.
    return trim ? trimmedOf(joined, u",") : joined;
}

QString trimmedOf(const QString& text, QStringView characters)
{
    // The view is read during this call alone, so it need not outlive it.
    return trimmedWhere(text, [characters](QChar c) { return characters.contains(c); });
}

QString trimmedWhere(const QString& text, const std::function<bool(QChar)>& matches)
{
    // first and last enclose the part kept, with last one past its end. For ",12,14," they stop at
    // 1 and 6, which gives "12,14".
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && matches(text.at(first)))
        ++first;
    // The comparison with first stops the scan when every character matches; the result is then
    // empty.
    while (last > first && matches(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

} // namespace progress
