// The coverage rows of a scene, and the take tests they and the note captions rely on.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "queries/QueryText.h"
#include "queries/ReadBatch.h"
#include "queries/SceneCoverage.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <initializer_list>

using query_text::textOf;

namespace
{

// The status comparison is case-sensitive. An empty clip list gives false.
bool hasStatus(const QList<std::shared_ptr<Clip>>& clips, std::initializer_list<QLatin1String> statuses)
{
    for (const auto& clip : clips) {
        const QString status = textOf(clip->clipStatus());
        for (const QLatin1String wanted : statuses)
            if (status == wanted)
                return true;
    }
    return false;
}

// Whether a take counts by the clip statuses of its settings: a take without settings always does;
// otherwise the clips of its settings are gathered setting by setting, and the first time the
// gathered clips hold one of the statuses, it does.
bool takeHasClipWithStatus(Production& store, qint64 takeID, std::initializer_list<QLatin1String> statuses)
{
    const ReadBatch batch(store.database());
    QList<std::shared_ptr<TakeCameraSetting>> settings;
    store.retainTakeCameraSettingsForTakeID(settings, takeID);
    bool found = settings.isEmpty();
    QList<std::shared_ptr<Clip>> clips;
    for (const auto& setting : std::as_const(settings)) {
        if (found)
            break;
        // The list is not cleared between settings, so the single release after the loop covers
        // the clips of every setting visited. Clearing it here would drop clips that were never
        // released.
        store.retainClipsForTakeCameraSettingID(clips, setting->takeCameraSettingID());
        found = hasStatus(clips, statuses);
    }
    // The loop breaks instead of returning, so both releases run whether or not a status was
    // found.
    store.releaseClips(clips, false);
    store.releaseTakeCameraSettings(settings, false);
    return found;
}

} // namespace

// A take that has settings but no clips gives false, while a take without settings gives true.
// getSceneCoverage uses this to decide whether a camera line may stand for its own take.
bool Production::anyKeeperClipsForTakeID(qint64 takeID)
{
    return takeHasClipWithStatus(*this, takeID,
                                 {QLatin1String("Circle"), QLatin1String("Active"), QLatin1String("Hold")});
}

// Narrower than anyKeeperClipsForTakeID: a take with only Active or Hold clips passes there and
// fails here. A take without settings passes both.
bool Production::takeHasCircle(qint64 takeID)
{
    return takeHasClipWithStatus(*this, takeID, {QLatin1String("Circle")});
}

// Goes from the camera key to its shot and gives that shot's slates text. A key below 1, an
// unknown camera or an unknown shot gives a null string.
QString Production::descriptionForSetupWithCameraID(qint64 cameraID)
{
    if (cameraID < 1)
        return QString();
    QList<std::shared_ptr<Camera>> cameras;
    QList<std::shared_ptr<Shot>> shots;
    QString slates;
    retainCamera(cameras, cameraID);
    if (!cameras.isEmpty()) {
        retainShot(shots, cameras.first()->shotID());
        if (!shots.isEmpty())
            slates = textOf(shots.first()->slates());
    }
    releaseShots(shots, false);
    releaseCameras(cameras, false);
    return slates;
}

// Walks the scene's shots, each shot's cameras and each camera's lines, and makes at most one row
// per line. An excludeShotID of 0 leaves no shot out. The answer is true in every case, so a scene
// without coverage shows only in that no row was added.
bool Production::getSceneCoverage(QList<std::shared_ptr<SceneCoverage>>& coverage, qint64 sceneID,
                                  qint64 excludeShotID)
{
    const ReadBatch batch(database());
    // The pick lists may be null. Rows are still made then, but keep zone 0, camera sort order 0
    // and empty descriptions.
    const PickLists* lists = pickLists();
    QList<std::shared_ptr<Shot>> shots;
    QList<std::shared_ptr<Camera>> cameras;
    QList<std::shared_ptr<CameraLine>> lines;
    QList<std::shared_ptr<Take>> takes;
    QList<std::shared_ptr<Take>> chosen;
    QList<std::shared_ptr<TakeCameraSetting>> takeSettings;
    QList<std::shared_ptr<CameraSetting>> cameraSettings;

    retainShotsForSceneID(shots, sceneID);
    for (const auto& shot : std::as_const(shots)) {
        if (excludeShotID != 0 && shot->shotID() == excludeShotID)
            continue;
        retainCamerasForShotID(cameras, shot->shotID());
        for (const auto& camera : std::as_const(cameras)) {
            retainCameraLines(lines, camera->cameraID());
            for (const auto& line : std::as_const(lines)) {
                // The take the line stands for: its own while that take still has a keeper clip,
                // or, for a line of every take, the shot's take with the lowest number.
                qint64 takeID = 0;
                if (line->takeID() != 0) {
                    if (anyKeeperClipsForTakeID(line->takeID()))
                        takeID = line->takeID();
                } else {
                    retainTakes(takes, shot->shotID());
                    record::stableSort(takes, &Take::sortByTakeNumber);
                    if (!takes.isEmpty())
                        takeID = takes.first()->takeID();
                    // Only the key is kept from this list. The take itself is fetched again into
                    // chosen below, so both kinds of line go on the same way.
                    releaseTakes(takes, false);
                    takes.clear();
                }
                // A line whose own take has no keeper clip arrives here with key 0 and gets no
                // row; it does not fall back to the shot's lowest take. A shot without takes ends
                // the same way for a line of every take. The list is released before moving on,
                // since this path skips the release at the end of the loop.
                if (takeID == 0 || !retainTake(chosen, takeID) || chosen.isEmpty()) {
                    releaseTakes(chosen, false);
                    chosen.clear();
                    continue;
                }
                const std::shared_ptr<Take> take = chosen.first();

                auto row = std::make_shared<SceneCoverage>();
                row->setIsWildTrack(textOf(shot->shotType()) == QLatin1String("Wild Track"));
                row->setSceneID(sceneID);
                row->setShotID(shot->shotID());
                row->setSlate(textOf(shot->slates()));
                row->setCameraLineID(line->cameraLineID());
                row->setTakeID(take->takeID());
                row->setTakeNumber(take->takeNumber());
                row->setCameraTypeID(camera->cameraTypeID());
                if (lists) {
                    const auto cameraType = lists->cameraTypeForCameraTypeID(camera->cameraTypeID());
                    row->setCameraTypeSortOrder(cameraType ? cameraType->sortOrder() : 0);
                    row->setCameraTypeDescription(
                        lists->cameraTypeDescriptionForCameraType(camera->cameraTypeID()));
                }
                // Both lists share the same part objects. For scene 5 and a line with parts in
                // scenes 4, 5, 5 and 6, all four go into allCameraLineParts and two into
                // cameraLineParts. Only the second list is sorted; the first keeps the line's own
                // order.
                for (const auto& part : line->cameraLineParts()) {
                    row->allCameraLineParts().append(part);
                    if (part->sceneID() == sceneID)
                        row->cameraLineParts().append(part);
                }
                CameraLinePart::sortPartsByYStart(row->cameraLineParts());

                // Zone and shot look of the take's setting for this camera; a later match wins.
                retainTakeCameraSettingsForTakeID(takeSettings, take->takeID());
                retainCameraSettings(cameraSettings, camera->cameraID());
                for (const auto& takeSetting : std::as_const(takeSettings)) {
                    for (const auto& cameraSetting : std::as_const(cameraSettings)) {
                        if (cameraSetting->cameraSettingID() != takeSetting->cameraSettingID())
                            continue;
                        if (lists) {
                            qint64 zone = lists->zoneForShotLookTypeID(cameraSetting->shotLookID());
                            if (zone < 1)
                                zone = lists->firstZoneForShootLooks();
                            row->setZone(zone);
                            row->setShotLookDescription(
                                lists->shotLookDescriptionForID(cameraSetting->shotLookID()));
                        }
                        // Leaves only the loop over the camera's settings. The loop over the
                        // take's settings goes on, which is how a later match can overwrite the
                        // zone and look set here.
                        break;
                    }
                }
                // A line without a part in this scene gets no row, although its shot belongs to
                // the scene. What was fetched for it is still released below.
                if (!row->cameraLineParts().isEmpty())
                    coverage.append(row);
                // These lists are reused for the next line, so each is released and then cleared;
                // no entry of one line may still be there when the next one fills them.
                releaseCameraSettings(cameraSettings, false);
                cameraSettings.clear();
                releaseTakeCameraSettings(takeSettings, false);
                takeSettings.clear();

                releaseTakes(chosen, false);
                chosen.clear();
            }
            releaseCameraLines(lines, false);
            lines.clear();
        }
        releaseCameras(cameras, false);
        cameras.clear();
    }
    releaseShots(shots, false);
    // The loops deliver rows by shot, camera and line, so the coverage order is made once at the
    // end. The sort takes in the whole list, including rows the caller had in it before.
    record::stableSort(coverage, &SceneCoverage::sortByShotIDCamera);
    return true;
}
