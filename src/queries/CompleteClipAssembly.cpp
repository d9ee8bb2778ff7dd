// The complete-clip rows of the reports: their assembly from the store's shots, takes, take camera
// settings and clips, their release, and the face-sheet order.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Slate.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "queries/CompleteClip.h"
#include "queries/QueryText.h"
#include "queries/ReadBatch.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QHash>
#include <QSet>

using query_text::textOf;

namespace
{

// Whether the shot-type filter takes a shot of that type: "" every shot, "SHOT" regular shots and
// retakes, "WILD TRACK" wild tracks, compared upper-cased; any other filter none.
bool shotTypeTakes(const QString& filter, const record::Text& shotType)
{
    const QString wanted = filter.toUpper();
    if (wanted.isEmpty())
        return true;
    const QString type = textOf(shotType).toUpper();
    if (wanted == QLatin1String("SHOT"))
        return type == QLatin1String("REGULAR") || type == QLatin1String("RETAKE");
    if (wanted == QLatin1String("WILD TRACK"))
        return type == QLatin1String("WILD TRACK");
    return false;
}

// Whether the circle filter takes a clip: 0 every clip, 1 "Circle" and "Hold" (exact texts), any
// other value none.
bool circleFilterTakes(qint64 circleTakesOnly, const Clip& clip)
{
    if (circleTakesOnly == 0)
        return true;
    if (circleTakesOnly != 1)
        return false;
    const QString status = textOf(clip.clipStatus());
    return status == QLatin1String("Circle") || status == QLatin1String("Hold");
}

// One more holder of a record the row takes from a working array the assembly gives back.
template <class T> void countRowHolder(const std::shared_ptr<T>& record)
{
    if (record)
        record->setUserCount(record->userCount() + 1);
}

// The one record a keyed retain put into a working array (none when it found nothing).
template <class T> std::shared_ptr<T> takeOnly(QList<std::shared_ptr<T>>& working)
{
    std::shared_ptr<T> record = working.isEmpty() ? nullptr : working.first();
    working.clear();
    return record;
}

// Appends each record of the list to the collection, once per row that holds it.
template <class T> void collect(QList<std::shared_ptr<T>>& collection, const std::shared_ptr<T>& record)
{
    if (record)
        collection.append(record);
}

} // namespace

bool Production::retainCompleteClips(QList<std::shared_ptr<CompleteClip>>& clips,
                                     const QList<std::shared_ptr<Shot>>& shots, const QString& shotType,
                                     bool includeIncompleteClips, qint64 circleTakesOnly)
{
    const ReadBatch batch(database());
    const bool incompleteRows = includeIncompleteClips && circleTakesOnly == 0;
    // The walked list may be the caller's; a copy (shared, not duplicated) keeps the walk steady.
    const QList<std::shared_ptr<Shot>> walked = shots;
    QList<std::shared_ptr<Take>> takes;
    QList<std::shared_ptr<TakeCameraSetting>> settings;
    QList<std::shared_ptr<Clip>> settingClips;
    QList<std::shared_ptr<CameraSetting>> cameraSettings;
    QList<std::shared_ptr<Camera>> cameras;
    QList<std::shared_ptr<Slate>> slates;
    QList<std::shared_ptr<ShotScene>> shotScenes;

    // What the walk below loads shot by shot and take by take is read ahead, one statement for each
    // kind of record: the walk's loaders then answer from it.
    auto walks = [&shotType](const std::shared_ptr<Shot>& shot) {
        return shot && !textOf(shot->slates()).isEmpty() && shotTypeTakes(shotType, shot->shotType());
    };
    ReadAhead ahead(*this);
    QList<qint64> shotIDs;
    for (const auto& shot : walked)
        if (walks(shot))
            shotIDs.append(shot->shotID());
    ahead.shotScenesForShots(shotIDs);
    ahead.takesForShots(shotIDs);
    QList<qint64> takeIDs;
    for (const qint64 shotID : std::as_const(shotIDs))
        this->takes().forEachWithField(&Take::shotID, shotID,
                                       [&takeIDs](const auto& take) { takeIDs.append(take->takeID()); });
    ahead.takeCameraSettingsForTakes(takeIDs);
    QList<qint64> settingIDs;
    for (const qint64 takeID : std::as_const(takeIDs))
        takeCameraSettings().forEachWithField(
            &TakeCameraSetting::takeID, takeID,
            [&settingIDs](const auto& setting) { settingIDs.append(setting->takeCameraSettingID()); });
    ahead.clipsForTakeCameraSettings(settingIDs);

    for (const auto& shot : walked) {
        if (!walks(shot))
            continue;
        // What every row of the shot shares is looked up once for the shot: its shoot day and its
        // shot scenes in shot order. The working array holds the shot scenes while the rows are
        // made; each row counts itself on top, and the array's hold is given back at the end.
        const std::shared_ptr<ShootDay> shootDay = shootDayForID(shot->shootDayID());
        retainShotScenesForShotID(shotScenes, shot->shotID());
        record::stableSort(shotScenes, &ShotScene::sortByShotOrder);

        auto makeRow = [&](const std::shared_ptr<Take>& take) {
            auto row = std::make_shared<CompleteClip>();
            row->setProduction(this);
            row->setShot(shot);
            row->setTake(take);
            row->setShootDay(shootDay);
            row->setShotScenes(shotScenes);
            countRowHolder(shot);
            countRowHolder(take);
            for (const auto& shotScene : std::as_const(shotScenes))
                countRowHolder(shotScene);
            return row;
        };
        // The camera setting, camera and slate of a setting's row, each through the store's keyed
        // retain (which counts the row); a record not found leaves its field, and the fields found
        // through it, absent.
        auto addSetting = [&](CompleteClip& row, const std::shared_ptr<TakeCameraSetting>& setting) {
            row.setTakeCameraSetting(setting);
            countRowHolder(setting);
            retainCameraSetting(cameraSettings, setting->cameraSettingID());
            row.setCameraSetting(takeOnly(cameraSettings));
            if (!row.cameraSetting())
                return;
            retainCamera(cameras, row.cameraSetting()->cameraID());
            row.setCamera(takeOnly(cameras));
            if (!row.camera())
                return;
            retainSlate(slates, row.camera()->slateID());
            row.setSlate(takeOnly(slates));
        };

        retainTakes(takes, shot->shotID());
        for (const auto& take : std::as_const(takes)) {
            retainTakeCameraSettingsForTakeID(settings, take->takeID());
            if (settings.isEmpty()) {
                if (incompleteRows)
                    clips.append(makeRow(take));
            }
            for (const auto& setting : std::as_const(settings)) {
                retainClipsForTakeCameraSettingID(settingClips, setting->takeCameraSettingID());
                if (settingClips.isEmpty()) {
                    if (incompleteRows) {
                        auto row = makeRow(take);
                        addSetting(*row, setting);
                        clips.append(row);
                    }
                }
                for (const auto& clip : std::as_const(settingClips)) {
                    if (!circleFilterTakes(circleTakesOnly, *clip))
                        continue;
                    auto row = makeRow(take);
                    addSetting(*row, setting);
                    row->setClip(clip);
                    countRowHolder(clip);
                    row->setCameraRoll(cameraRollForID(clip->cameraRollID()));
                    clips.append(row);
                }
                releaseClips(settingClips, false);
                settingClips.clear();
            }
            releaseTakeCameraSettings(settings, false);
            settings.clear();
        }
        releaseTakes(takes, false);
        takes.clear();
        releaseShotScenes(shotScenes, false);
        shotScenes.clear();
    }
    return true;
}

bool Production::retainCompleteClips(QList<std::shared_ptr<CompleteClip>>& clips, qint64 shootDayID,
                                     const QString& shotType, bool includeIncompleteClips,
                                     qint64 circleTakesOnly)
{
    const ReadBatch batch(database());
    QList<std::shared_ptr<Shot>> shots;
    retainShotsForShootDayID(shots, shootDayID);
    const bool result = retainCompleteClips(clips, shots, shotType, includeIncompleteClips, circleTakesOnly);
    releaseShots(shots, false);
    return result;
}

bool Production::completeClipsAll(QList<std::shared_ptr<CompleteClip>>& clips, const QString& shotType,
                                  bool includeIncompleteClips)
{
    const ReadBatch batch(database());
    const QList<std::shared_ptr<ShootDay>> days = shootDays();
    for (const auto& day : days) {
        if (day && !retainCompleteClips(clips, day->shootDayID(), shotType, includeIncompleteClips, 0))
            return false;
    }
    return true;
}

bool Production::retainCompleteClips(QList<std::shared_ptr<CompleteClip>>& clips,
                                     const QList<std::shared_ptr<Scene>>& scenes, const QString& shotType,
                                     bool includeIncompleteClips)
{
    const ReadBatch batch(database());
    QList<std::shared_ptr<Shot>> shots;
    for (const auto& scene : scenes) {
        if (scene)
            retainShotsForSceneID(shots, scene->sceneID());
    }
    const bool result = retainCompleteClips(clips, shots, shotType, includeIncompleteClips, 0);
    releaseShots(shots, false);
    return result;
}

bool Production::retainCompleteClips(QList<std::shared_ptr<CompleteClip>>& clips,
                                     const QList<qint64>& sceneIDs, const QString& shotType,
                                     qint64 exludingShotID, bool includeIncompleteClips)
{
    const ReadBatch batch(database());
    QList<std::shared_ptr<Shot>> shots;
    for (const qint64 sceneID : sceneIDs)
        retainShotsForSceneID(shots, sceneID);
    QList<std::shared_ptr<Shot>> excluded;
    QList<std::shared_ptr<Shot>> kept;
    kept.reserve(shots.size());
    for (const auto& shot : std::as_const(shots))
        (shot->shotID() == exludingShotID ? excluded : kept).append(shot);
    releaseShots(excluded, false);
    const bool result = retainCompleteClips(clips, kept, shotType, includeIncompleteClips, 0);
    releaseShots(kept, false);
    return result;
}

bool Production::retainCompleteClips(QList<std::shared_ptr<CompleteClip>>& clips, qint64 shotID,
                                     bool includeIncompleteClips)
{
    const ReadBatch batch(database());
    QList<std::shared_ptr<Shot>> shots;
    retainShot(shots, shotID);
    const bool result = retainCompleteClips(clips, shots, QString(), includeIncompleteClips, 0);
    releaseShots(shots, false);
    return result;
}

bool Production::retainCompleteClipsForCameraRollID(QList<std::shared_ptr<CompleteClip>>& clips,
                                                    qint64 cameraRollID, bool includeIncompleteClips)
{
    const ReadBatch batch(database());
    QList<std::shared_ptr<Clip>> rollClips;
    retainClipsForCameraRollID(rollClips, cameraRollID);
    QSet<qint64> shotsSeen;
    QList<std::shared_ptr<TakeCameraSetting>> settings;
    QList<std::shared_ptr<Take>> takes;
    for (const auto& clip : std::as_const(rollClips)) {
        retainTakeCameraSetting(settings, clip->takeCameraSettingID());
        if (!settings.isEmpty())
            retainTake(takes, settings.first()->takeID());
        if (!takes.isEmpty()) {
            const qint64 shotID = takes.first()->shotID();
            if (!shotsSeen.contains(shotID)) {
                shotsSeen.insert(shotID);
                retainCompleteClips(clips, shotID, includeIncompleteClips);
            }
        }
        releaseTakes(takes, false);
        takes.clear();
        releaseTakeCameraSettings(settings, false);
        settings.clear();
    }
    releaseClips(rollClips, false);
    return true;
}

void Production::releaseCompleteClips(const QList<std::shared_ptr<CompleteClip>>& clips, bool alsoDeleting)
{
    QList<std::shared_ptr<Shot>> shots;
    QList<std::shared_ptr<Take>> takes;
    QList<std::shared_ptr<TakeCameraSetting>> settings;
    QList<std::shared_ptr<Camera>> cameras;
    QList<std::shared_ptr<CameraSetting>> cameraSettings;
    QList<std::shared_ptr<Clip>> settingClips;
    QList<std::shared_ptr<Slate>> slates;
    QList<std::shared_ptr<ShotScene>> shotScenes;
    for (const auto& row : clips) {
        if (!row)
            continue;
        collect(shots, row->shot());
        collect(takes, row->take());
        collect(settings, row->takeCameraSetting());
        collect(cameras, row->camera());
        collect(cameraSettings, row->cameraSetting());
        collect(settingClips, row->clip());
        collect(slates, row->slate());
        for (const auto& shotScene : row->shotScenes())
            collect(shotScenes, shotScene);
    }
    releaseShots(shots, alsoDeleting);
    releaseTakes(takes, alsoDeleting);
    releaseTakeCameraSettings(settings, alsoDeleting);
    releaseCameras(cameras, alsoDeleting);
    releaseCameraSettings(cameraSettings, alsoDeleting);
    releaseClips(settingClips, alsoDeleting);
    releaseSlates(slates, alsoDeleting);
    releaseShotScenes(shotScenes, alsoDeleting);
}

void Production::sortClipsForFaceSheet(QList<std::shared_ptr<CompleteClip>>& clips)
{
    // The rows gathered by the exact slates text of their shots, in one pass; the groups in the
    // order their first rows were met, each group's rows in their present order.
    QHash<QString, qsizetype> groupOfSlates;
    QList<QList<std::shared_ptr<CompleteClip>>> groups;
    QList<std::shared_ptr<CompleteClip>> empty; // null entries, kept at the end
    for (const auto& row : std::as_const(clips)) {
        if (!row) {
            empty.append(row);
            continue;
        }
        const QString slates = row->shot() ? textOf(row->shot()->slates()) : QString();
        auto at = groupOfSlates.constFind(slates);
        if (at == groupOfSlates.constEnd())
            at = groupOfSlates.insert(slates, groups.size());
        if (*at == groups.size())
            groups.append(QList<std::shared_ptr<CompleteClip>>());
        groups[*at].append(row);
    }
    // The slates follow the start times of their first rows.
    QList<qsizetype> order;
    order.reserve(groups.size());
    for (qsizetype group = 0; group < groups.size(); ++group)
        order.append(group);
    record::stableSort(order, [&groups](qsizetype a, qsizetype b) {
        return groups[a].first()->sortByStartDateTime(*groups[b].first());
    });
    QList<std::shared_ptr<CompleteClip>> sorted;
    sorted.reserve(clips.size());
    for (const qsizetype group : std::as_const(order)) {
        record::stableSort(groups[group], &CompleteClip::sortForLogReport);
        sorted.append(groups[group]);
    }
    sorted.append(empty);
    clips = sorted;
}
