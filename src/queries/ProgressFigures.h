#pragma once

#include "queries/ProgressDays.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class EighthsChanged;
class Production;
class Scene;
class ShootDay;
class Shot;

namespace progress
{

// Where the gathering of the daily report and of the lunch report differ.
struct GatherRules {
    // The daily report leaves out credit rows of 0 seconds and 0 eighths before it numbers the
    // rows; the lunch report numbers every row.
    bool dropEmptyCredits = true;
    // Between the retaken scenes: "12,14A" on the daily report, "12, 14A" on the lunch report.
    QString retakesSeparator = QStringLiteral(",");
    // The daily text is then trimmed of commas at both ends; the lunch text is left as joined.
    bool trimRetakes = true;

    static GatherRules daily() { return {}; }
    static GatherRules lunch() { return {false, QStringLiteral(", "), false}; }
};

// The counters both layouts of the daily report keep: today (the report day or its report group)
// and previous (the days before it), and the script's totals. Page counts are eighths, running
// times whole seconds.
struct ProgressCounts {
    qint64 todayScenesCredited = 0, previousScenesCredited = 0;
    qint64 todayEighthsCredited = 0, previousEighthsCredited = 0;
    qint64 todayERTSeconds = 0, previousERTSeconds = 0;
    qint64 todayARTSeconds = 0, previousARTSeconds = 0;
    qint64 todaySetups = 0, previousSetups = 0;
    qint64 todayWildTracks = 0, previousWildTracks = 0;
    qint64 todayScenesAdded = 0, previousScenesAdded = 0;
    qint64 todayEighthsAdded = 0, previousEighthsAdded = 0;
    qint64 todayScenesCut = 0, previousScenesCut = 0;
    qint64 todayEighthsCut = 0, previousEighthsCut = 0;

    qint64 scriptedScenes = 0;
    qint64 scriptedEighths = 0;
    // Of the included scenes, what is not credited up to the report day.
    qint64 eighthsNotCredited = 0;
};

// Everything the style-1 progress reports print of a day, gathered once: the counters, the lists
// and the texts.
struct ProgressFigures : ProgressCounts {
    qint64 estimatedTimeNotCredited = 0;

    QString scenesAddedToday;
    QString scenesCutToday;
    QString retakes;
    QString allProductionNotes;
    // The store's camera-roll and sound-roll texts of the day (or its group).
    QString cameraRolls;
    QString soundRolls;

    // Scenes completed on today's days, in sort order (whether included or not).
    QList<std::shared_ptr<Scene>> scenesFullyCredited;
    // Scenes credited in part on today's days, in sort order, each with its entry "12: 3/8 - 0:45"
    // of what today's days credited.
    QList<std::shared_ptr<Scene>> scenesPartiallyCredited;
    QStringList partialSceneEntries;
    QStringList setupsToday;
    QList<std::shared_ptr<Shot>> wildTracksToday;
};

// Gathers the figures of the report day (with includeOtherUnits, of its report group) over the
// store. The current scenes are retained into the caller's array, in sort order, and stay held: the
// caller gives them back (releaseScenes, alsoDeleting NO) when it is done with the figures, whose
// scene lists point into them. Everything else taken from the store is given back before this
// returns; the wild-track shots stay valid as shared records.
ProgressFigures gatherProgressFigures(Production& production, const std::shared_ptr<ShootDay>& reportDay,
                                      bool includeOtherUnits, const GatherRules& rules,
                                      QList<std::shared_ptr<Scene>>& scenes);

// ---- the pieces of the gathering that the layouts share ----

// What every layout's gathering begins with: the current scenes retained into the caller's array in
// sort order; then, for a report day, its days, its notes (into notes), and the change rows
// retained and counted (the caller gives them back). Without a report day, no days.
struct GatherStart {
    std::optional<ReportDays> days;
    QList<std::shared_ptr<EighthsChanged>> changes;
};
GatherStart startGathering(Production& production, const std::shared_ptr<ShootDay>& reportDay,
                           bool includeOtherUnits, QList<std::shared_ptr<Scene>>& scenes,
                           ProgressCounts& counts, QString& notes);

// The scene and eighths counters of the change rows: a row of a breakdown (shoot day 0) changes the
// script's totals, a row of a day numbered as the report day or below it (any unit) today's or the
// previous figures.
void countChanges(const Production& production, const ShootDay& reportDay,
                  const QList<std::shared_ptr<EighthsChanged>>& changes, ProgressCounts& counts);

// The scenes added to and cut from the script on the report day's number (any unit), each listed
// once, in the order the scenes are noted.
class ChangedScenes
{
public:
    ChangedScenes(const Production& production, const ShootDay& reportDay,
                  const QList<std::shared_ptr<EighthsChanged>>& changes);
    // Lists the scene under what today's change rows of its number did to it.
    void note(const QString& sceneNumber);
    QString added() const;
    QString cut() const;

private:
    QHash<QString, QList<qint64>> m_typesByNumber;
    NumberList m_added;
    NumberList m_cut;
};

// What a scene's credit rows of today's or of the previous days add up to: eighths, actual and
// estimated seconds.
struct SceneCreditSums {
    qint64 eighths = 0;
    qint64 art = 0;
    qint64 ert = 0;
};
// Adds one scene's sums to the counters, and what of its scripted eighths they leave not credited.
void addCreditSums(const Scene& scene, const SceneCreditSums& today, const SceneCreditSums& previous,
                   ProgressCounts& counts);

// A scene completed on one of today's days counts for today, one completed earlier for previous.
void countCompleted(const Scene& scene, const ReportDays& days, ProgressCounts& counts);

// Today's shots: the wild tracks, and the scenes the retakes cover (each once, in shot order).
struct TodayShots {
    QList<std::shared_ptr<Shot>> wildTracks;
    QList<std::shared_ptr<Scene>> retaken;
};
TodayShots todayShots(Production& production, const ReportDays& days,
                      const QList<std::shared_ptr<Scene>>& scenes);

// The wild tracks shot on the days.
qint64 wildTrackCount(Production& production, const QList<std::shared_ptr<ShootDay>>& days);

// The retaken scenes' numbers joined with the separator; with trim, commas left at either end (by an
// empty number) are removed.
QString retakesText(const QList<std::shared_ptr<Scene>>& retaken, const QString& separator, bool trim);

// The text without the characters at either end; or without those that match.
QString trimmedOf(const QString& text, QStringView characters);
QString trimmedWhere(const QString& text, const std::function<bool(QChar)>& matches);

} // namespace progress
