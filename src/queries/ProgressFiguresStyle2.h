#pragma once

#include "queries/ProgressFigures.h"

#include <QList>
#include <QString>

#include <memory>

class Production;
class Scene;
class ShootDay;
class Shot;

namespace progress
{

// Everything the style-2 daily progress report prints of a day, gathered once: the counters it
// shares with the first layout, the running times of the scenes added to and cut from the script,
// what is still to be shot, and the day's lists as texts.
struct ProgressFiguresStyle2 : ProgressCounts {
    // Seconds credited on those days (the same sum as the ART pair).
    qint64 todayToBeShotSeconds = 0, previousToBeShotSeconds = 0;
    // The estimated running time of the scenes added to and cut from the script on those days.
    qint64 todaySecondsAdded = 0, previousSecondsAdded = 0;
    qint64 todaySecondsCut = 0, previousSecondsCut = 0;
    // The estimated running time of the script as first broken down.
    qint64 scriptedSeconds = 0;

    // The included scenes completed on today's days and the scenes credited in part, in sort order:
    // the rows of the scene table.
    QList<std::shared_ptr<Scene>> scenesCredited;
    QList<std::shared_ptr<Shot>> wildTracksToday;

    QString scenesAddedToday; // "12, 14A"
    QString scenesCutToday;   // "12, 14A"
    QString scenesCompleted;  // "12, 14A"
    QString scenesPartial;    // "12, 14A"
    QString shootLocations;   // "MAIN STREET, STREET"
    QString retakes;          // "12,14A"
    QString wildTracks;       // "W1,W2"
    QString allProductionNotes;
    // The store's camera-roll and sound-roll texts of the day (or its group).
    QString cameraRolls;
    QString soundRolls;
};

// Gathers the style-2 figures of the report day (with includeOtherUnits, of its report group) over
// the store. As with the first layout, the current scenes are retained into the caller's array, in
// sort order, and stay held until the caller gives them back; everything else taken from the store
// is given back before this returns.
ProgressFiguresStyle2 gatherProgressFiguresStyle2(Production& production,
                                                  const std::shared_ptr<ShootDay>& reportDay,
                                                  bool includeOtherUnits,
                                                  QList<std::shared_ptr<Scene>>& scenes);

} // namespace progress
