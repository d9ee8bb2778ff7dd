// The small questions windows and reports ask before they show, enable, delete or print
// something: counting queries, the takes of a scene, a camera's last setting, script pages.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "queries/QuerySupport.h"
#include "store/Production.h"
#include "store/ProductionCacheRules.h"

using queries::countAboveZero;
using queries::OnPrepareFailure;

// The unit is stored on the shoot day, not on the shot, hence the join.
bool Production::anyShotsForUnitID(qint64 unitID)
{
    return countAboveZero(database(),
                          "SELECT COUNT(ShotID) FROM tblShot INNER JOIN tblShootDay ON tblShot.ShootDayID = "
                          "tblShootDay.shootDayID WHERE tblShootDay.UnitID=?",
                          {unitID}, OnPrepareFailure::LogAndRaise, "anyShotsForUnitID");
}

// Leaves one shot out of the count: if shot 5 is the scene's sole shot, asking with exceptShotID 5
// gives false and with another key true.
bool Production::anyShotsForSceneID(qint64 sceneID, qint64 exceptShotID)
{
    return countAboveZero(database(), "SELECT COUNT(ShotID) FROM tblShotScene WHERE SceneID=? AND ShotID <>?",
                          {sceneID, exceptShotID}, OnPrepareFailure::Raise, "anyShotsForSceneID");
}

bool Production::anyCameraLinesForSceneID(qint64 sceneID)
{
    return countAboveZero(database(), "SELECT COUNT(CameraLinePartID) FROM tblCameraLinePart WHERE SceneID=?",
                          {sceneID}, OnPrepareFailure::Raise, "anyCameraLinesForSceneID");
}

// Unlike anyShotsForSceneID, this counts every link row of the scene, with no shot left out.
bool Production::sceneInAnyShotsForSceneID(qint64 sceneID)
{
    return countAboveZero(database(), "SELECT COUNT(ShotSceneID) FROM tblShotScene WHERE SceneID = ?",
                          {sceneID});
}

// Tells whether a take other than the given one uses the setting. If setting 3 is linked to take 8
// alone, asking with take 8 gives false and with take 9 true.
bool Production::takeCameraSetting(qint64 cameraSettingID, qint64 takeID)
{
    return countAboveZero(database(),
                          "SELECT COUNT(*) FROM tblTakeCameraSetting WHERE CameraSettingID=? AND TakeID <> ?",
                          {cameraSettingID, takeID});
}

bool Production::anyTakePhotos()
{
    return countAboveZero(database(), "SELECT COUNT(TakePhotoID) FROM tblTakePhoto ", {});
}

bool Production::anyTakePhotosForTakeID(qint64 takeID)
{
    return countAboveZero(database(), "SELECT COUNT(TakePhotoID) FROM tblTakePhoto WHERE TakeID = ?",
                          {takeID});
}

// Compares against the current scene records rather than querying a table. The match is exact, so
// "12a" and "12A" are different numbers.
bool Production::sceneNumberInUse(const QString& sceneNumber)
{
    QList<std::shared_ptr<Scene>> scenes;
    retainScenesCurrent(scenes);
    bool inUse = false;
    for (const auto& scene : scenes)
        if (scene->sceneNumber() == sceneNumber) {
            inUse = true;
            // Leaves the loop instead of returning, so that the retained scenes are still released
            // below.
            break;
        }
    releaseScenes(scenes, false);
    return inUse;
}

qint64 Production::numberOfCamerasInShotID(qint64 shotID)
{
    QList<std::shared_ptr<Camera>> cameras;
    retainCamerasForShotID(cameras, shotID);
    const qint64 count = cameras.size();
    releaseCameras(cameras, false);
    return count;
}

// The takes come grouped by shot, shots in sortByID order and takes by take number within each:
// takes 1 and 2 of one shot, then take 1 of the next. A scene without shots gives an empty list.
QList<std::shared_ptr<Take>> Production::allTakesForScene(qint64 sceneID)
{
    QList<std::shared_ptr<Shot>> shots;
    retainShotsForSceneID(shots, sceneID);
    record::stableSort(shots, &Shot::sortByID);
    QList<std::shared_ptr<Take>> result;
    QList<std::shared_ptr<Take>> takes;
    for (const auto& shot : shots) {
        retainTakes(takes, shot->shotID());
        record::stableSort(takes, &Take::sortByTakeNumber);
        // The result takes its own shared pointers before the working list is released and emptied
        // for the next shot, which keeps the returned takes alive.
        result.append(takes);
        releaseTakes(takes, false);
        takes.clear();
    }
    releaseShots(shots, false);
    return result;
}

// Adds at most one setting to the caller's list. A camera without settings gives false and leaves
// the list untouched; otherwise the answer is true, even when the list held the chosen setting
// already.
bool Production::retainLastCameraSetting(QList<std::shared_ptr<CameraSetting>>& cameraSettings,
                                         const Camera& camera)
{
    QList<std::shared_ptr<CameraSetting>> settings;
    retainCameraSettings(settings, camera.cameraID());
    if (settings.isEmpty()) {
        releaseCameraSettings(settings, false);
        return false;
    }
    record::stableSort(settings, &CameraSetting::sortByCameraSettingID);

    // The newest setting no take uses yet: the one the next take of the camera gets. When every
    // setting is in use, the newest.
    std::shared_ptr<CameraSetting> last = settings.last();
    QList<std::shared_ptr<TakeCameraSetting>> users;
    // Walks back from the newest. With settings 4, 7 and 9, where 9 is in use and 7 is not, the
    // walk stops at 7; if all three are in use, the starting value 9 stands.
    for (auto setting = settings.crbegin(); setting != settings.crend(); ++setting) {
        const bool used = retainTakeCameraSettingsForCameraSettingID(users, (*setting)->cameraSettingID());
        // The users matter just for the yes or no answer, so they are given back on each turn,
        // before the loop can break.
        releaseTakeCameraSettings(users, false);
        users.clear();
        if (!used) {
            last = *setting;
            break;
        }
    }

    // Handed over before the temporary array is given back, so that it stays cached.
    if (!cache_rules::holdsKey(cameraSettings, last->cameraSettingID(), &CameraSetting::cameraSettingID))
        cache_rules::handOut(last, cameraSettings);
    releaseCameraSettings(settings, false);
    return true;
}

// Appends to the caller's list and keeps what is in it. Pages 1 and 2 of one scene followed by 2
// and 3 of the next add 1, 2, 3, because a page shared by scenes is listed once. Null scenes and
// those whose included flag is not 1 are skipped.
void Production::scriptPages(QStringList& pages, const QList<std::shared_ptr<Scene>>& scenes)
{
    QList<std::shared_ptr<ScriptPart>> parts;
    for (const auto& scene : scenes) {
        if (!scene || scene->includedFlag() != 1)
            continue;
        retainScriptParts(parts, scene->sceneID());
        record::stableSort(parts, &ScriptPart::sortByPageOrder);
        for (const auto& part : parts) {
            // A part without a page number counts as an empty page, which can enter the list once.
            const QString page = part->pageNumber().value_or(QString());
            if (!pages.contains(page))
                pages.append(page);
        }
        releaseScriptParts(parts, false);
        parts.clear();
    }
}

// Takes the last scene in sort order and the page of its last part. If that scene has no parts,
// earlier scenes are not tried and the text stays as default-constructed.
record::Text Production::lastPageNumber()
{
    QList<std::shared_ptr<Scene>> scenes;
    retainScenesCurrent(scenes);
    record::stableSort(scenes, &Scene::sortBySortOrder);
    // The key is read while the scenes are still retained. Without scenes it is 0, and the part
    // lookup runs with that key.
    const qint64 sceneID = scenes.isEmpty() ? 0 : scenes.last()->sceneID();
    releaseScenes(scenes, false);

    QList<std::shared_ptr<ScriptPart>> parts;
    retainScriptParts(parts, sceneID);
    record::stableSort(parts, &ScriptPart::sortByPageOrder);
    record::Text page;
    if (!parts.isEmpty())
        page = parts.last()->pageNumber();
    releaseScriptParts(parts, false);
    return page;
}
