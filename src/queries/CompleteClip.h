#pragma once

#include "store/RecordSort.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class Camera;
class CameraRoll;
class CameraSetting;
class Clip;
class Production;
class ShootDay;
class Shot;
class ShotScene;
class Slate;
class Take;
class TakeCameraSetting;

// One report row: a clip together with everything a report prints beside it, already looked up
// (its shot, take, take camera setting, camera setting, camera, camera roll, slate, shoot day and
// the shot's scenes). The store's assembly makes the rows and hands them out as
// QList<std::shared_ptr<CompleteClip>>, so that a report can keep one row in several lists and set
// its working fields once.
//
// A row is no record: it has no table and is never saved. It points to the store's cached
// instances, so a change made through a row is seen by every window. It counts no holder itself:
// the assembly raised the records' userCount for it, and Production::releaseCompleteClips lowers
// them again. A row made for a take without settings has no take camera setting, camera setting,
// camera, slate or clip; a row made for a setting without clips has no clip.
//
// The comparators answer Ascending when this row comes first, Descending when the other row does,
// and Same otherwise; several are no strict order, so sort with record::stableSort.
class CompleteClip
{
public:
    CompleteClip() = default;

    const std::shared_ptr<Camera>& camera() const { return m_camera; }
    void setCamera(const std::shared_ptr<Camera>& camera) { m_camera = camera; }
    const std::shared_ptr<CameraRoll>& cameraRoll() const { return m_cameraRoll; }
    void setCameraRoll(const std::shared_ptr<CameraRoll>& cameraRoll) { m_cameraRoll = cameraRoll; }
    const std::shared_ptr<CameraSetting>& cameraSetting() const { return m_cameraSetting; }
    void setCameraSetting(const std::shared_ptr<CameraSetting>& cameraSetting)
    {
        m_cameraSetting = cameraSetting;
    }
    const std::shared_ptr<Clip>& clip() const { return m_clip; }
    void setClip(const std::shared_ptr<Clip>& clip) { m_clip = clip; }
    const std::shared_ptr<ShootDay>& shootDay() const { return m_shootDay; }
    void setShootDay(const std::shared_ptr<ShootDay>& shootDay) { m_shootDay = shootDay; }
    const std::shared_ptr<Shot>& shot() const { return m_shot; }
    void setShot(const std::shared_ptr<Shot>& shot) { m_shot = shot; }
    // The shot's shot scenes in shot order.
    QList<std::shared_ptr<ShotScene>>& shotScenes() { return m_shotScenes; }
    const QList<std::shared_ptr<ShotScene>>& shotScenes() const { return m_shotScenes; }
    void setShotScenes(const QList<std::shared_ptr<ShotScene>>& shotScenes) { m_shotScenes = shotScenes; }
    const std::shared_ptr<Slate>& slate() const { return m_slate; }
    void setSlate(const std::shared_ptr<Slate>& slate) { m_slate = slate; }
    const std::shared_ptr<Take>& take() const { return m_take; }
    void setTake(const std::shared_ptr<Take>& take) { m_take = take; }
    const std::shared_ptr<TakeCameraSetting>& takeCameraSetting() const { return m_takeCameraSetting; }
    void setTakeCameraSetting(const std::shared_ptr<TakeCameraSetting>& takeCameraSetting)
    {
        m_takeCameraSetting = takeCameraSetting;
    }
    // The store; the comparators reach the pick lists through it.
    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // Working fields of the reports that lay the rows out.
    bool addedToFacingPage() const { return m_addedToFacingPage; }
    void setAddedToFacingPage(bool added) { m_addedToFacingPage = added; }
    qint64 addedToFacingPageForSceneID() const { return m_addedToFacingPageForSceneID; }
    void setAddedToFacingPageForSceneID(qint64 sceneID) { m_addedToFacingPageForSceneID = sceneID; }
    bool countedInTotalPagesCalculation() const { return m_countedInTotalPagesCalculation; }
    void setCountedInTotalPagesCalculation(bool counted) { m_countedInTotalPagesCalculation = counted; }
    const QRectF& reportRect() const { return m_reportRect; }
    void setReportRect(const QRectF& rect) { m_reportRect = rect; }
    const QString& descriptionForReport() const { return m_descriptionForReport; }
    void setDescriptionForReport(const QString& text) { m_descriptionForReport = text; }
    const QString& cameraInfoForReport() const { return m_cameraInfoForReport; }
    void setCameraInfoForReport(const QString& text) { m_cameraInfoForReport = text; }
    qint64 setupNumber() const { return m_setupNumber; }
    void setSetupNumber(qint64 setupNumber) { m_setupNumber = setupNumber; }

    // The scene numbers of the shot scenes in array order, joined by ", "; "" without any.
    QString scenes() const;

    // The comparators. The start-time rule (sortByStartDateTime) closes most of them: a row with a
    // clip before one without, then a row whose clip has a start time before one without, then the
    // earlier start time.
    record::Ordering sortByShotTakeCameraClip(const CompleteClip& other) const;
    record::Ordering sortForLogReport(const CompleteClip& other) const;
    record::Ordering sortByStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByCameraStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByShotLookStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByVFXStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByClipNumberStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByClipStatusStartDateTime(const CompleteClip& other) const;
    record::Ordering sortBySelectTypeStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByLensStartDateTime(const CompleteClip& other) const;
    record::Ordering sortbyFilterStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByFOrTStopStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByLensHeightStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByCharacterDistanceStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByFrameRateStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByShutterAngleStartDateTime(const CompleteClip& other) const;
    record::Ordering sortByCameraMode(const CompleteClip& other) const;
    record::Ordering sortByCameraRoll(const CompleteClip& other) const;
    record::Ordering sortBySoundRoll(const CompleteClip& other) const;
    record::Ordering sortBySlate(const CompleteClip& other) const;
    record::Ordering sortBySlateTake(const CompleteClip& other) const;
    record::Ordering sortBySlateCameraTakeStart(const CompleteClip& other) const;

    // The clip's start time: its startDateTime read strictly as "MM/dd/yyyy HH:mm:ss", a wall-clock
    // value taken as UTC, in milliseconds since the epoch; none without a clip or when the text does
    // not fit. Read once and kept while the clip and its text stay the same, so that a sort reads
    // each row's time once.
    std::optional<qint64> startTime() const;
    // The same reading of a held start text, for lists that order clips as the rows do.
    static std::optional<qint64> startTimeOfText(const QString& held);

    // The camera type's sortOrder in the pick lists; 0 without a camera or for an unlisted type.
    qint64 cameraTypeOrder() const;

private:
    std::shared_ptr<Camera> m_camera;
    std::shared_ptr<CameraRoll> m_cameraRoll;
    std::shared_ptr<CameraSetting> m_cameraSetting;
    std::shared_ptr<Clip> m_clip;
    std::shared_ptr<ShootDay> m_shootDay;
    std::shared_ptr<Shot> m_shot;
    QList<std::shared_ptr<ShotScene>> m_shotScenes;
    std::shared_ptr<Slate> m_slate;
    std::shared_ptr<Take> m_take;
    std::shared_ptr<TakeCameraSetting> m_takeCameraSetting;
    Production* m_production = nullptr;

    bool m_addedToFacingPage = false;
    qint64 m_addedToFacingPageForSceneID = 0;
    bool m_countedInTotalPagesCalculation = false;
    QRectF m_reportRect;
    QString m_descriptionForReport{QStringLiteral("")};
    QString m_cameraInfoForReport;
    qint64 m_setupNumber = 0;

    // The start time as last read, with what it was read from.
    mutable const Clip* m_startTimeClip = nullptr;
    mutable QString m_startTimeText;
    mutable std::optional<qint64> m_startTime;
    mutable bool m_startTimeRead = false;
};
