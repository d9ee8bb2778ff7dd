#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/ProductionStatement.h"
#include "store/RecordProtocol.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class CurrentScenesStatistics;
class PickLists;
class RemoteFileTableMaxID;
class Scene;
class SceneLineTake;
class ActionNote;
class ActionNoteTake;
class Attachment;
class AttachmentArrow;
class AttachmentLine;
class CameraLine;
class CameraLinePart;
class DialogChange;
class DialogChangeTake;
class EntityAttachment;
class SceneArrow;
class SceneArrowTake;
class SceneLine;
class ScratchPad;
class SmartListItem;
class Character;
class CharacterInScene;
class EighthsChanged;
class HairNote;
class MakeupNote;
class PropNote;
class SceneCharacterNote;
class SceneCredited;
class SceneLocation;
class ScriptElementdb;
class ScriptPart;
class ScriptRevision;
class WardrobeNote;
class Clip;
class Camera;
class CameraSetting;
class CameraRoll;
class ShootDay;
class Shot;
class ShotScene;
class Slate;
class Take;
class TakeCameraSetting;
class Participant;
class TakePhoto;
class CharacterOnSet;

// The open production in memory: the settings row of tblProduction, the unit identity of the
// file, the production's pick lists, the permanent lists and the record cache, the registry of
// prepared statements every record class uses, and, in a unit file, the change log.
//
// The document opens the connection, creates the store on it, and at close empties the store
// (removeAllObjects), finalizes its statements (finalizeAllProductionStatements) and only then
// closes the connection. The store never opens or closes a connection. Records hold a plain
// Production*; the store owns them through its lists, so emptying the lists at close is all it
// takes to let them go.
//
// One thread at a time may use a store; it takes no locks.
class Production : public BaseDatabaseObject, public record::RecordOwner
{
public:
    // A store with the defaults of every setting, no connection, isMainUnit true, clean, every
    // list empty and a new, empty statistics object.
    Production();
    // Reads the settings row of the open connection (not owned) and sets up the store on it.
    // When the settings row cannot be read the store logs "error opening production due to ...",
    // stays as Production() left it (settingsLoaded() answers false) and writes nothing.
    explicit Production(sqlite3* database);
    ~Production();
    Production(const Production&) = delete;
    Production& operator=(const Production&) = delete;

    // Whether a production file is locked for sync (ProjectLockedForSync is 1), read without
    // writing anything, so the document can decide before it builds a store on the file.
    static bool readProjectLockedForSync(sqlite3* database);

    // True once the settings row was read (a table without a row counts as read, with the
    // defaults kept); false for a file without a usable tblProduction, or without a connection.
    bool settingsLoaded() const { return m_settingsLoaded; }

    // ---- the settings row ----
    // Every setter compares before it stores and marks the store dirty only on a change; save()
    // makes the changes permanent. The settings row is never written to the change log.
    const record::Text& movieTitle() const { return m_movieTitle; }
    void setMovieTitle(const record::Text& movieTitle);
    const record::Text& corvinaVersion() const { return m_corvinaVersion; }
    void setCorvinaVersion(const record::Text& corvinaVersion);
    const record::Text& scriptPageLayout() const { return m_scriptPageLayout; }
    void setScriptPageLayout(const record::Text& scriptPageLayout);
    const record::Text& paperSize() const { return m_paperSize; }
    void setPaperSize(const record::Text& paperSize);
    qint64 drLunchReport() const { return m_drLunchReport; }
    void setDrLunchReport(qint64 drLunchReport);
    qint64 drProgressReport() const { return m_drProgressReport; }
    void setDrProgressReport(qint64 drProgressReport);
    qint64 drEditorLogOrderShot() const { return m_drEditorLogOrderShot; }
    void setDrEditorLogOrderShot(qint64 drEditorLogOrderShot);
    qint64 drEditorLogCameraRoll() const { return m_drEditorLogCameraRoll; }
    void setDrEditorLogCameraRoll(qint64 drEditorLogCameraRoll);
    qint64 drEditorLogRedOrderShot() const { return m_drEditorLogRedOrderShot; }
    void setDrEditorLogRedOrderShot(qint64 drEditorLogRedOrderShot);
    qint64 drEditorLogRedCameraRoll() const { return m_drEditorLogRedCameraRoll; }
    void setDrEditorLogRedCameraRoll(qint64 drEditorLogRedCameraRoll);
    qint64 drTimeCodeOrderShot() const { return m_drTimeCodeOrderShot; }
    void setDrTimeCodeOrderShot(qint64 drTimeCodeOrderShot);
    qint64 drTimeCodeCameraRoll() const { return m_drTimeCodeCameraRoll; }
    void setDrTimeCodeCameraRoll(qint64 drTimeCodeCameraRoll);
    qint64 drTimeCodePhotosOrderShot() const { return m_drTimeCodePhotosOrderShot; }
    void setDrTimeCodePhotosOrderShot(qint64 drTimeCodePhotosOrderShot);
    qint64 drTimeCodePhotosCameraRoll() const { return m_drTimeCodePhotosCameraRoll; }
    void setDrTimeCodePhotosCameraRoll(qint64 drTimeCodePhotosCameraRoll);
    qint64 drFacingLinedScript() const { return m_drFacingLinedScript; }
    void setDrFacingLinedScript(qint64 drFacingLinedScript);
    qint64 drCoverage() const { return m_drCoverage; }
    void setDrCoverage(qint64 drCoverage);
    qint64 drClipBinFile() const { return m_drClipBinFile; }
    void setDrClipBinFile(qint64 drClipBinFile);
    qint64 drBackupFile() const { return m_drBackupFile; }
    void setDrBackupFile(qint64 drBackupFile);
    qint64 includeRepresentativePhotos() const { return m_includeRepresentativePhotos; }
    void setIncludeRepresentativePhotos(qint64 includeRepresentativePhotos);
    qint64 includePartialsInDailyProgressReport() const { return m_includePartialsInDailyProgressReport; }
    void setIncludePartialsInDailyProgressReport(qint64 includePartialsInDailyProgressReport);
    qint64 defaultElementsFlag() const { return m_defaultElementsFlag; }
    void setDefaultElementsFlag(qint64 defaultElementsFlag);
    qint64 longFormShowTimes() const { return m_longFormShowTimes; }
    void setLongFormShowTimes(qint64 longFormShowTimes);
    qint64 shortFormShowTimes() const { return m_shortFormShowTimes; }
    void setShortFormShowTimes(qint64 shortFormShowTimes);
    qint64 editorLogCircleOnly() const { return m_editorLogCircleOnly; }
    void setEditorLogCircleOnly(qint64 editorLogCircleOnly);
    qint64 editorLogRedCircleOnly() const { return m_editorLogRedCircleOnly; }
    void setEditorLogRedCircleOnly(qint64 editorLogRedCircleOnly);
    qint64 timecodeCircleOnly() const { return m_timecodeCircleOnly; }
    void setTimecodeCircleOnly(qint64 timecodeCircleOnly);
    qint64 timecodePhotoCircleOnly() const { return m_timecodePhotoCircleOnly; }
    void setTimecodePhotoCircleOnly(qint64 timecodePhotoCircleOnly);
    float videoViewHeight() const { return m_videoViewHeight; }
    void setVideoViewHeight(float videoViewHeight);
    float videoViewWidth() const { return m_videoViewWidth; }
    void setVideoViewWidth(float videoViewWidth);
    const record::Text& lastSoundRoll() const { return m_lastSoundRoll; }
    void setLastSoundRoll(const record::Text& lastSoundRoll);
    qint64 unitID() const { return m_unitID; }
    void setUnitID(qint64 unitID);
    const record::Text& productionGUID() const { return m_productionGUID; }
    void setProductionGUID(const record::Text& productionGUID);
    qint64 projectLockedForSync() const { return m_projectLockedForSync; }
    void setProjectLockedForSync(qint64 projectLockedForSync);
    qint64 drEditorReport() const { return m_drEditorReport; }
    void setDrEditorReport(qint64 drEditorReport);
    qint64 drEditorLogXML() const { return m_drEditorLogXML; }
    void setDrEditorLogXML(qint64 drEditorLogXML);
    qint64 slateNumberingMethod() const { return m_slateNumberingMethod; }
    void setSlateNumberingMethod(qint64 slateNumberingMethod);
    qint64 drFacingPages() const { return m_drFacingPages; }
    void setDrFacingPages(qint64 drFacingPages);
    qint64 drLinedScript() const { return m_drLinedScript; }
    void setDrLinedScript(qint64 drLinedScript);
    qint64 drSIMZuraduvi() const { return m_drSIMZuraduvi; }
    void setDrSIMZuraduvi(qint64 drSIMZuraduvi);
    qint64 averageLinesPerPage() const { return m_averageLinesPerPage; }
    void setAverageLinesPerPage(qint64 averageLinesPerPage);

    // Writes the whole settings row. Answers true at once when nothing changed; false when the
    // statement cannot be prepared or the write does not complete (a read-only file), in which
    // case the store stays dirty and a later save tries again.
    bool save();
    // 1.0 for "NORMAL", 0.85 for "TIGHT", 0.71 for "VERY TIGHT", 1.0 for anything else (exact,
    // case-sensitive).
    float scriptPageLayoutFactor() const;
    // The width in points of the script element of that type: (right - left indent) x 72, cut
    // toward zero; 0 when no script element has the type.
    qint64 widthForElement(const QString& elementType) const;
    // What a user-interface binding calls when it sets none: "movieTitle" becomes "", any other
    // key is left alone.
    void setNilValueForKey(const QString& key);

    const record::Text& lastSavedLocation() const { return m_lastSavedLocation; }
    void setLastSavedLocation(const record::Text& lastSavedLocation);

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    const record::Text& movieTitle_OV() const { return m_movieTitle_OV; }
    void setMovieTitle_OV(const record::Text& value) { m_movieTitle_OV = value; }
    const record::Text& corvinaVersion_OV() const { return m_corvinaVersion_OV; }
    void setCorvinaVersion_OV(const record::Text& value) { m_corvinaVersion_OV = value; }
    const record::Text& scriptPageLayout_OV() const { return m_scriptPageLayout_OV; }
    void setScriptPageLayout_OV(const record::Text& value) { m_scriptPageLayout_OV = value; }
    const record::Text& paperSize_OV() const { return m_paperSize_OV; }
    void setPaperSize_OV(const record::Text& value) { m_paperSize_OV = value; }
    qint64 drLunchReport_OV() const { return m_drLunchReport_OV; }
    void setDrLunchReport_OV(qint64 value) { m_drLunchReport_OV = value; }
    qint64 drProgressReport_OV() const { return m_drProgressReport_OV; }
    void setDrProgressReport_OV(qint64 value) { m_drProgressReport_OV = value; }
    qint64 drEditorLogOrderShot_OV() const { return m_drEditorLogOrderShot_OV; }
    void setDrEditorLogOrderShot_OV(qint64 value) { m_drEditorLogOrderShot_OV = value; }
    qint64 drEditorLogCameraRoll_OV() const { return m_drEditorLogCameraRoll_OV; }
    void setDrEditorLogCameraRoll_OV(qint64 value) { m_drEditorLogCameraRoll_OV = value; }
    qint64 drEditorLogRedOrderShot_OV() const { return m_drEditorLogRedOrderShot_OV; }
    void setDrEditorLogRedOrderShot_OV(qint64 value) { m_drEditorLogRedOrderShot_OV = value; }
    qint64 drEditorLogRedCameraRoll_OV() const { return m_drEditorLogRedCameraRoll_OV; }
    void setDrEditorLogRedCameraRoll_OV(qint64 value) { m_drEditorLogRedCameraRoll_OV = value; }
    qint64 drTimeCodeOrderShot_OV() const { return m_drTimeCodeOrderShot_OV; }
    void setDrTimeCodeOrderShot_OV(qint64 value) { m_drTimeCodeOrderShot_OV = value; }
    qint64 drTimeCodeCameraRoll_OV() const { return m_drTimeCodeCameraRoll_OV; }
    void setDrTimeCodeCameraRoll_OV(qint64 value) { m_drTimeCodeCameraRoll_OV = value; }
    qint64 drTimeCodePhotosOrderShot_OV() const { return m_drTimeCodePhotosOrderShot_OV; }
    void setDrTimeCodePhotosOrderShot_OV(qint64 value) { m_drTimeCodePhotosOrderShot_OV = value; }
    qint64 drTimeCodePhotosCameraRoll_OV() const { return m_drTimeCodePhotosCameraRoll_OV; }
    void setDrTimeCodePhotosCameraRoll_OV(qint64 value) { m_drTimeCodePhotosCameraRoll_OV = value; }
    qint64 drFacingLinedScript_OV() const { return m_drFacingLinedScript_OV; }
    void setDrFacingLinedScript_OV(qint64 value) { m_drFacingLinedScript_OV = value; }
    qint64 drCoverage_OV() const { return m_drCoverage_OV; }
    void setDrCoverage_OV(qint64 value) { m_drCoverage_OV = value; }
    qint64 drClipBinFile_OV() const { return m_drClipBinFile_OV; }
    void setDrClipBinFile_OV(qint64 value) { m_drClipBinFile_OV = value; }
    qint64 drBackupFile_OV() const { return m_drBackupFile_OV; }
    void setDrBackupFile_OV(qint64 value) { m_drBackupFile_OV = value; }
    qint64 includeRepresentativePhotos_OV() const { return m_includeRepresentativePhotos_OV; }
    void setIncludeRepresentativePhotos_OV(qint64 value) { m_includeRepresentativePhotos_OV = value; }
    qint64 includePartialsInDailyProgressReport_OV() const
    {
        return m_includePartialsInDailyProgressReport_OV;
    }
    void setIncludePartialsInDailyProgressReport_OV(qint64 value)
    {
        m_includePartialsInDailyProgressReport_OV = value;
    }
    qint64 defaultElementsFlag_OV() const { return m_defaultElementsFlag_OV; }
    void setDefaultElementsFlag_OV(qint64 value) { m_defaultElementsFlag_OV = value; }
    qint64 longFormShowTimes_OV() const { return m_longFormShowTimes_OV; }
    void setLongFormShowTimes_OV(qint64 value) { m_longFormShowTimes_OV = value; }
    qint64 shortFormShowTimes_OV() const { return m_shortFormShowTimes_OV; }
    void setShortFormShowTimes_OV(qint64 value) { m_shortFormShowTimes_OV = value; }
    qint64 editorLogCircleOnly_OV() const { return m_editorLogCircleOnly_OV; }
    void setEditorLogCircleOnly_OV(qint64 value) { m_editorLogCircleOnly_OV = value; }
    qint64 editorLogRedCircleOnly_OV() const { return m_editorLogRedCircleOnly_OV; }
    void setEditorLogRedCircleOnly_OV(qint64 value) { m_editorLogRedCircleOnly_OV = value; }
    qint64 timecodeCircleOnly_OV() const { return m_timecodeCircleOnly_OV; }
    void setTimecodeCircleOnly_OV(qint64 value) { m_timecodeCircleOnly_OV = value; }
    qint64 timecodePhotoCircleOnly_OV() const { return m_timecodePhotoCircleOnly_OV; }
    void setTimecodePhotoCircleOnly_OV(qint64 value) { m_timecodePhotoCircleOnly_OV = value; }
    float videoViewHeight_OV() const { return m_videoViewHeight_OV; }
    void setVideoViewHeight_OV(float value) { m_videoViewHeight_OV = value; }
    float videoViewWidth_OV() const { return m_videoViewWidth_OV; }
    void setVideoViewWidth_OV(float value) { m_videoViewWidth_OV = value; }
    const record::Text& lastSoundRoll_OV() const { return m_lastSoundRoll_OV; }
    void setLastSoundRoll_OV(const record::Text& value) { m_lastSoundRoll_OV = value; }
    qint64 unitID_OV() const { return m_unitID_OV; }
    void setUnitID_OV(qint64 value) { m_unitID_OV = value; }
    const record::Text& productionGUID_OV() const { return m_productionGUID_OV; }
    void setProductionGUID_OV(const record::Text& value) { m_productionGUID_OV = value; }
    qint64 projectLockedForSync_OV() const { return m_projectLockedForSync_OV; }
    void setProjectLockedForSync_OV(qint64 value) { m_projectLockedForSync_OV = value; }
    qint64 drEditorReport_OV() const { return m_drEditorReport_OV; }
    void setDrEditorReport_OV(qint64 value) { m_drEditorReport_OV = value; }
    qint64 drEditorLogXML_OV() const { return m_drEditorLogXML_OV; }
    void setDrEditorLogXML_OV(qint64 value) { m_drEditorLogXML_OV = value; }
    qint64 slateNumberingMethod_OV() const { return m_slateNumberingMethod_OV; }
    void setSlateNumberingMethod_OV(qint64 value) { m_slateNumberingMethod_OV = value; }
    qint64 drFacingPages_OV() const { return m_drFacingPages_OV; }
    void setDrFacingPages_OV(qint64 value) { m_drFacingPages_OV = value; }
    qint64 drLinedScript_OV() const { return m_drLinedScript_OV; }
    void setDrLinedScript_OV(qint64 value) { m_drLinedScript_OV = value; }
    qint64 drSIMZuraDuvi_OV() const { return m_drSIMZuraDuvi_OV; }
    void setDrSIMZuraDuvi_OV(qint64 value) { m_drSIMZuraDuvi_OV = value; }
    qint64 averageLinesPerPage_OV() const { return m_averageLinesPerPage_OV; }
    void setAverageLinesPerPage_OV(qint64 value) { m_averageLinesPerPage_OV = value; }

    // ---- unit identity ----
    bool isMainUnit() const { return m_isMainUnit; }
    void setIsMainUnit(bool isMainUnit) { m_isMainUnit = isMainUnit; }
    // The production's pick lists, on the same connection; null until they are created at open.
    PickLists* pickLists() const { return m_pickLists.get(); }

    // ---- permanent lists and record cache ----
    // One list per record class, each in the order its records entered. A record class that
    // lands adds its list here, to the constructor's list of loaders or to the cache, and to
    // removeAllObjects at its place.
    QList<std::shared_ptr<SceneLineTake>>& sceneLineTakes() { return m_sceneLineTakes; }
    const QList<std::shared_ptr<SceneLineTake>>& sceneLineTakes() const { return m_sceneLineTakes; }
    void setSceneLineTakes(const QList<std::shared_ptr<SceneLineTake>>& list) { m_sceneLineTakes = list; }
    // Lined-script marks and notes, attachments and their drawings, the scratch pad (a permanent
    // list) and smart-list items.
    QList<std::shared_ptr<ActionNote>>& actionNotes() { return m_actionNotes; }
    const QList<std::shared_ptr<ActionNote>>& actionNotes() const { return m_actionNotes; }
    void setActionNotes(const QList<std::shared_ptr<ActionNote>>& list) { m_actionNotes = list; }
    QList<std::shared_ptr<ActionNoteTake>>& actionNoteTakes() { return m_actionNoteTakes; }
    const QList<std::shared_ptr<ActionNoteTake>>& actionNoteTakes() const { return m_actionNoteTakes; }
    void setActionNoteTakes(const QList<std::shared_ptr<ActionNoteTake>>& list) { m_actionNoteTakes = list; }
    QList<std::shared_ptr<Attachment>>& attachments() { return m_attachments; }
    const QList<std::shared_ptr<Attachment>>& attachments() const { return m_attachments; }
    void setAttachments(const QList<std::shared_ptr<Attachment>>& list) { m_attachments = list; }
    QList<std::shared_ptr<AttachmentArrow>>& attachmentArrows() { return m_attachmentArrows; }
    const QList<std::shared_ptr<AttachmentArrow>>& attachmentArrows() const { return m_attachmentArrows; }
    void setAttachmentArrows(const QList<std::shared_ptr<AttachmentArrow>>& list)
    {
        m_attachmentArrows = list;
    }
    QList<std::shared_ptr<AttachmentLine>>& attachmentLines() { return m_attachmentLines; }
    const QList<std::shared_ptr<AttachmentLine>>& attachmentLines() const { return m_attachmentLines; }
    void setAttachmentLines(const QList<std::shared_ptr<AttachmentLine>>& list) { m_attachmentLines = list; }
    QList<std::shared_ptr<CameraLine>>& cameraLines() { return m_cameraLines; }
    const QList<std::shared_ptr<CameraLine>>& cameraLines() const { return m_cameraLines; }
    void setCameraLines(const QList<std::shared_ptr<CameraLine>>& list) { m_cameraLines = list; }
    QList<std::shared_ptr<CameraLinePart>>& cameraLineParts() { return m_cameraLineParts; }
    const QList<std::shared_ptr<CameraLinePart>>& cameraLineParts() const { return m_cameraLineParts; }
    void setCameraLineParts(const QList<std::shared_ptr<CameraLinePart>>& list) { m_cameraLineParts = list; }
    QList<std::shared_ptr<DialogChange>>& dialogChanges() { return m_dialogChanges; }
    const QList<std::shared_ptr<DialogChange>>& dialogChanges() const { return m_dialogChanges; }
    void setDialogChanges(const QList<std::shared_ptr<DialogChange>>& list) { m_dialogChanges = list; }
    QList<std::shared_ptr<DialogChangeTake>>& dialogChangeTakes() { return m_dialogChangeTakes; }
    const QList<std::shared_ptr<DialogChangeTake>>& dialogChangeTakes() const { return m_dialogChangeTakes; }
    void setDialogChangeTakes(const QList<std::shared_ptr<DialogChangeTake>>& list)
    {
        m_dialogChangeTakes = list;
    }
    QList<std::shared_ptr<EntityAttachment>>& entityAttachments() { return m_entityAttachments; }
    const QList<std::shared_ptr<EntityAttachment>>& entityAttachments() const { return m_entityAttachments; }
    void setEntityAttachments(const QList<std::shared_ptr<EntityAttachment>>& list)
    {
        m_entityAttachments = list;
    }
    QList<std::shared_ptr<SceneArrow>>& sceneArrows() { return m_sceneArrows; }
    const QList<std::shared_ptr<SceneArrow>>& sceneArrows() const { return m_sceneArrows; }
    void setSceneArrows(const QList<std::shared_ptr<SceneArrow>>& list) { m_sceneArrows = list; }
    QList<std::shared_ptr<SceneArrowTake>>& sceneArrowTakes() { return m_sceneArrowTakes; }
    const QList<std::shared_ptr<SceneArrowTake>>& sceneArrowTakes() const { return m_sceneArrowTakes; }
    void setSceneArrowTakes(const QList<std::shared_ptr<SceneArrowTake>>& list) { m_sceneArrowTakes = list; }
    QList<std::shared_ptr<SceneLine>>& sceneLines() { return m_sceneLines; }
    const QList<std::shared_ptr<SceneLine>>& sceneLines() const { return m_sceneLines; }
    void setSceneLines(const QList<std::shared_ptr<SceneLine>>& list) { m_sceneLines = list; }
    QList<std::shared_ptr<ScratchPad>>& scratchPads() { return m_scratchPads; }
    const QList<std::shared_ptr<ScratchPad>>& scratchPads() const { return m_scratchPads; }
    void setScratchPads(const QList<std::shared_ptr<ScratchPad>>& list) { m_scratchPads = list; }
    QList<std::shared_ptr<SmartListItem>>& smartListItems() { return m_smartListItems; }
    const QList<std::shared_ptr<SmartListItem>>& smartListItems() const { return m_smartListItems; }
    void setSmartListItems(const QList<std::shared_ptr<SmartListItem>>& list) { m_smartListItems = list; }
    // The script: scenes, their credits, parts and characters, the department notes (and their
    // legacy forms), the log of the script's size; and the permanent lists of locations, element
    // formats and revisions.
    QList<std::shared_ptr<Scene>>& scenes() { return m_scenes; }
    const QList<std::shared_ptr<Scene>>& scenes() const { return m_scenes; }
    void setScenes(const QList<std::shared_ptr<Scene>>& list) { m_scenes = list; }
    QList<std::shared_ptr<SceneCredited>>& sceneCrediteds() { return m_sceneCrediteds; }
    const QList<std::shared_ptr<SceneCredited>>& sceneCrediteds() const { return m_sceneCrediteds; }
    void setSceneCrediteds(const QList<std::shared_ptr<SceneCredited>>& list) { m_sceneCrediteds = list; }
    QList<std::shared_ptr<ScriptPart>>& scriptParts() { return m_scriptParts; }
    const QList<std::shared_ptr<ScriptPart>>& scriptParts() const { return m_scriptParts; }
    void setScriptParts(const QList<std::shared_ptr<ScriptPart>>& list) { m_scriptParts = list; }
    QList<std::shared_ptr<Character>>& characters() { return m_characters; }
    const QList<std::shared_ptr<Character>>& characters() const { return m_characters; }
    void setCharacters(const QList<std::shared_ptr<Character>>& list) { m_characters = list; }
    QList<std::shared_ptr<CharacterInScene>>& characterInScenes() { return m_characterInScenes; }
    const QList<std::shared_ptr<CharacterInScene>>& characterInScenes() const { return m_characterInScenes; }
    void setCharacterInScenes(const QList<std::shared_ptr<CharacterInScene>>& list)
    {
        m_characterInScenes = list;
    }
    QList<std::shared_ptr<EighthsChanged>>& eighthsChangeds() { return m_eighthsChangeds; }
    const QList<std::shared_ptr<EighthsChanged>>& eighthsChangeds() const { return m_eighthsChangeds; }
    void setEighthsChangeds(const QList<std::shared_ptr<EighthsChanged>>& list) { m_eighthsChangeds = list; }
    QList<std::shared_ptr<SceneCharacterNote>>& sceneCharacterNotes() { return m_sceneCharacterNotes; }
    const QList<std::shared_ptr<SceneCharacterNote>>& sceneCharacterNotes() const
    {
        return m_sceneCharacterNotes;
    }
    void setSceneCharacterNotes(const QList<std::shared_ptr<SceneCharacterNote>>& list)
    {
        m_sceneCharacterNotes = list;
    }
    QList<std::shared_ptr<HairNote>>& hairNotes() { return m_hairNotes; }
    const QList<std::shared_ptr<HairNote>>& hairNotes() const { return m_hairNotes; }
    void setHairNotes(const QList<std::shared_ptr<HairNote>>& list) { m_hairNotes = list; }
    QList<std::shared_ptr<MakeupNote>>& makeupNotes() { return m_makeupNotes; }
    const QList<std::shared_ptr<MakeupNote>>& makeupNotes() const { return m_makeupNotes; }
    void setMakeupNotes(const QList<std::shared_ptr<MakeupNote>>& list) { m_makeupNotes = list; }
    QList<std::shared_ptr<PropNote>>& propNotes() { return m_propNotes; }
    const QList<std::shared_ptr<PropNote>>& propNotes() const { return m_propNotes; }
    void setPropNotes(const QList<std::shared_ptr<PropNote>>& list) { m_propNotes = list; }
    QList<std::shared_ptr<WardrobeNote>>& wardrobeNotes() { return m_wardrobeNotes; }
    const QList<std::shared_ptr<WardrobeNote>>& wardrobeNotes() const { return m_wardrobeNotes; }
    void setWardrobeNotes(const QList<std::shared_ptr<WardrobeNote>>& list) { m_wardrobeNotes = list; }
    QList<std::shared_ptr<SceneLocation>>& sceneLocations() { return m_sceneLocations; }
    const QList<std::shared_ptr<SceneLocation>>& sceneLocations() const { return m_sceneLocations; }
    void setSceneLocations(const QList<std::shared_ptr<SceneLocation>>& list) { m_sceneLocations = list; }
    QList<std::shared_ptr<ScriptElementdb>>& scriptElements() { return m_scriptElements; }
    const QList<std::shared_ptr<ScriptElementdb>>& scriptElements() const { return m_scriptElements; }
    void setScriptElements(const QList<std::shared_ptr<ScriptElementdb>>& list) { m_scriptElements = list; }
    QList<std::shared_ptr<ScriptRevision>>& scriptRevisions() { return m_scriptRevisions; }
    const QList<std::shared_ptr<ScriptRevision>>& scriptRevisions() const { return m_scriptRevisions; }
    void setScriptRevisions(const QList<std::shared_ptr<ScriptRevision>>& list) { m_scriptRevisions = list; }
    QList<std::shared_ptr<Clip>>& clips() { return m_clips; }
    const QList<std::shared_ptr<Clip>>& clips() const { return m_clips; }
    void setClips(const QList<std::shared_ptr<Clip>>& list) { m_clips = list; }
    QList<std::shared_ptr<Camera>>& cameras() { return m_cameras; }
    const QList<std::shared_ptr<Camera>>& cameras() const { return m_cameras; }
    void setCameras(const QList<std::shared_ptr<Camera>>& list) { m_cameras = list; }
    QList<std::shared_ptr<CameraSetting>>& cameraSettings() { return m_cameraSettings; }
    const QList<std::shared_ptr<CameraSetting>>& cameraSettings() const { return m_cameraSettings; }
    void setCameraSettings(const QList<std::shared_ptr<CameraSetting>>& list) { m_cameraSettings = list; }
    QList<std::shared_ptr<CameraRoll>>& cameraRolls() { return m_cameraRolls; }
    const QList<std::shared_ptr<CameraRoll>>& cameraRolls() const { return m_cameraRolls; }
    void setCameraRolls(const QList<std::shared_ptr<CameraRoll>>& list) { m_cameraRolls = list; }
    QList<std::shared_ptr<ShootDay>>& shootDays() { return m_shootDays; }
    const QList<std::shared_ptr<ShootDay>>& shootDays() const { return m_shootDays; }
    void setShootDays(const QList<std::shared_ptr<ShootDay>>& list) { m_shootDays = list; }
    QList<std::shared_ptr<Shot>>& shots() { return m_shots; }
    const QList<std::shared_ptr<Shot>>& shots() const { return m_shots; }
    void setShots(const QList<std::shared_ptr<Shot>>& list) { m_shots = list; }
    QList<std::shared_ptr<ShotScene>>& shotScenes() { return m_shotScenes; }
    const QList<std::shared_ptr<ShotScene>>& shotScenes() const { return m_shotScenes; }
    void setShotScenes(const QList<std::shared_ptr<ShotScene>>& list) { m_shotScenes = list; }
    QList<std::shared_ptr<Slate>>& slates() { return m_slates; }
    const QList<std::shared_ptr<Slate>>& slates() const { return m_slates; }
    void setSlates(const QList<std::shared_ptr<Slate>>& list) { m_slates = list; }
    QList<std::shared_ptr<Take>>& takes() { return m_takes; }
    const QList<std::shared_ptr<Take>>& takes() const { return m_takes; }
    void setTakes(const QList<std::shared_ptr<Take>>& list) { m_takes = list; }
    QList<std::shared_ptr<TakeCameraSetting>>& takeCameraSettings() { return m_takeCameraSettings; }
    const QList<std::shared_ptr<TakeCameraSetting>>& takeCameraSettings() const
    {
        return m_takeCameraSettings;
    }
    void setTakeCameraSettings(const QList<std::shared_ptr<TakeCameraSetting>>& list)
    {
        m_takeCameraSettings = list;
    }
    QList<std::shared_ptr<Participant>>& participants() { return m_participants; }
    const QList<std::shared_ptr<Participant>>& participants() const { return m_participants; }
    void setParticipants(const QList<std::shared_ptr<Participant>>& list) { m_participants = list; }
    QList<std::shared_ptr<TakePhoto>>& takePhotos() { return m_takePhotos; }
    const QList<std::shared_ptr<TakePhoto>>& takePhotos() const { return m_takePhotos; }
    void setTakePhotos(const QList<std::shared_ptr<TakePhoto>>& list) { m_takePhotos = list; }
    QList<std::shared_ptr<CharacterOnSet>>& characterOnSets() { return m_characterOnSets; }
    const QList<std::shared_ptr<CharacterOnSet>>& characterOnSets() const { return m_characterOnSets; }
    void setCharacterOnSets(const QList<std::shared_ptr<CharacterOnSet>>& list) { m_characterOnSets = list; }

    // ---- working state shared by several windows ----
    QStringList& acts() { return m_acts; }
    const QStringList& acts() const { return m_acts; }
    void setActs(const QStringList& acts) { m_acts = acts; }
    const std::shared_ptr<CurrentScenesStatistics>& statistics() const { return m_statistics; }
    void setStatistics(const std::shared_ptr<CurrentScenesStatistics>& statistics)
    {
        m_statistics = statistics;
    }
    qint64 cameraLineIDToCopy() const { return m_cameraLineIDToCopy; }
    void setCameraLineIDToCopy(qint64 cameraLineID) { m_cameraLineIDToCopy = cameraLineID; }
    QList<std::shared_ptr<Scene>>& scenesInShotOfCameraLine() { return m_scenesInShotOfCameraLine; }
    const QList<std::shared_ptr<Scene>>& scenesInShotOfCameraLine() const
    {
        return m_scenesInShotOfCameraLine;
    }
    void setScenesInShotOfCameraLine(const QList<std::shared_ptr<Scene>>& scenes)
    {
        m_scenesInShotOfCameraLine = scenes;
    }
    QList<std::shared_ptr<RemoteFileTableMaxID>>& remoteMaxIDs() { return m_remoteMaxIDs; }
    const QList<std::shared_ptr<RemoteFileTableMaxID>>& remoteMaxIDs() const { return m_remoteMaxIDs; }
    void setRemoteMaxIDs(const QList<std::shared_ptr<RemoteFileTableMaxID>>& list) { m_remoteMaxIDs = list; }
    QStringList& codexPaths() { return m_codexPaths; }
    const QStringList& codexPaths() const { return m_codexPaths; }
    void setCodexPaths(const QStringList& paths) { m_codexPaths = paths; }
    const record::Text& folderName() const { return m_folderName; }
    void setFolderName(const record::Text& folderName) { m_folderName = folderName; }
    const record::Text& fileName() const { return m_fileName; }
    void setFileName(const record::Text& fileName) { m_fileName = fileName; }

    // Lets go of the statistics and empties every permanent list and cache array. codexPaths,
    // remoteMaxIDs and scenesInShotOfCameraLine stay as they are. Calling it again does nothing.
    void removeAllObjects();

    // ---- statement registry ----
    // One slot per statement a record class runs again and again, prepared on first use and kept
    // until finalizeAllProductionStatements. setStatement finalizes the handle it replaces.
    sqlite3_stmt* statement(ProductionStatement slot) const;
    void setStatement(ProductionStatement slot, sqlite3_stmt* handle);
    static QString statementName(ProductionStatement slot) { return ::statementName(slot); }
    // Finalizes every statement the store holds (the registry and the change log's own) and empties
    // the slots; the connection stays open.
    void finalizeAllProductionStatements();

    // ---- change log of a unit file ----
    // Appends the MaxTableID rows to remoteMaxIDs; a file without the table leaves it as it is.
    void loadMaxIDs();
    // The MaxID recorded for the table (exact, case-sensitive name), 0 when it has none.
    qint64 maxIDForTableName(const QString& tableName) const;
    // Writes one DataChange row unless the key has an "I" row (in any table). A change logged before
    // is refused quietly by the table's unique index. Answers false when the row could not be
    // written (the connection's message tells why); the caller fails its write with it.
    bool logTableChangeType(const QString& changeType, const QString& tableName, qint64 recordID,
                            const QString& columnName);

    // ---- pick-list copy (queries/PickListCopy.cpp) ----
    // Copies the eleven pick lists of the master preferences database into this production's own
    // tables under the master's keys: camera modes, camera types, character-in-scene types, the
    // default settings (this production's own rows are deleted first), film stocks, participant
    // types, select types, shot looks, shutter angles, take types, and the units other than the
    // master's main unit. An item whose key the production already holds is passed over. The
    // production's lists in memory are not refreshed: the file is opened anew afterwards.
    void copyPickListsFromMaster(const PickLists& master);

private:
    // record::RecordOwner: records of the store use its connection and registry, and log here.
    sqlite3* recordDatabase() const override { return database(); }
    sqlite3_stmt* recordStatement(int slot) const override;
    void setRecordStatement(int slot, sqlite3_stmt* statement) override;
    Production* changeLogStore() override { return this; }

    static const record::Description<Production>& settingsDescription();
    bool loadSettings();
    // The key of the master unit as the pick lists know it; 0 while there are none.
    qint64 masterUnitID() const;

    bool m_settingsLoaded = false;

    // The settings row, in column order.
    record::Text m_movieTitle{QStringLiteral("")};
    record::Text m_corvinaVersion{QStringLiteral("0.0.0")};
    record::Text m_scriptPageLayout{QStringLiteral("NORMAL")};
    record::Text m_paperSize{QStringLiteral("LETTER")};
    qint64 m_drLunchReport = 0;
    qint64 m_drProgressReport = 0;
    qint64 m_drEditorLogOrderShot = 1;
    qint64 m_drEditorLogCameraRoll = 0;
    qint64 m_drEditorLogRedOrderShot = 0;
    qint64 m_drEditorLogRedCameraRoll = 0;
    qint64 m_drTimeCodeOrderShot = 1;
    qint64 m_drTimeCodeCameraRoll = 0;
    qint64 m_drTimeCodePhotosOrderShot = 0;
    qint64 m_drTimeCodePhotosCameraRoll = 0;
    qint64 m_drFacingLinedScript = 1;
    qint64 m_drCoverage = 0;
    qint64 m_drClipBinFile = 0;
    qint64 m_drBackupFile = 1;
    qint64 m_includeRepresentativePhotos = 0;
    qint64 m_includePartialsInDailyProgressReport = 0;
    qint64 m_defaultElementsFlag = 1;
    qint64 m_longFormShowTimes = 1;
    qint64 m_shortFormShowTimes = 1;
    qint64 m_editorLogCircleOnly = 0;
    qint64 m_editorLogRedCircleOnly = 0;
    qint64 m_timecodeCircleOnly = 0;
    qint64 m_timecodePhotoCircleOnly = 0;
    float m_videoViewHeight = 3.0f;
    float m_videoViewWidth = 4.0f;
    record::Text m_lastSoundRoll;
    qint64 m_unitID = 0;
    record::Text m_productionGUID{QStringLiteral("")};
    qint64 m_projectLockedForSync = 0;
    qint64 m_drEditorReport = 0;
    qint64 m_drEditorLogXML = 0;
    qint64 m_slateNumberingMethod = 0;
    qint64 m_drFacingPages = 0;
    qint64 m_drLinedScript = 0;
    qint64 m_drSIMZuraduvi = 0;
    qint64 m_averageLinesPerPage = 0;

    record::Text m_movieTitle_OV{QStringLiteral("")};
    record::Text m_corvinaVersion_OV{QStringLiteral("0.0.0")};
    record::Text m_scriptPageLayout_OV{QStringLiteral("NORMAL")};
    record::Text m_paperSize_OV{QStringLiteral("LETTER")};
    qint64 m_drLunchReport_OV = 0;
    qint64 m_drProgressReport_OV = 0;
    qint64 m_drEditorLogOrderShot_OV = 1;
    qint64 m_drEditorLogCameraRoll_OV = 0;
    qint64 m_drEditorLogRedOrderShot_OV = 0;
    qint64 m_drEditorLogRedCameraRoll_OV = 0;
    qint64 m_drTimeCodeOrderShot_OV = 1;
    qint64 m_drTimeCodeCameraRoll_OV = 0;
    qint64 m_drTimeCodePhotosOrderShot_OV = 0;
    qint64 m_drTimeCodePhotosCameraRoll_OV = 0;
    qint64 m_drFacingLinedScript_OV = 1;
    qint64 m_drCoverage_OV = 0;
    qint64 m_drClipBinFile_OV = 0;
    qint64 m_drBackupFile_OV = 1;
    qint64 m_includeRepresentativePhotos_OV = 0;
    qint64 m_includePartialsInDailyProgressReport_OV = 0;
    qint64 m_defaultElementsFlag_OV = 1;
    qint64 m_longFormShowTimes_OV = 1;
    qint64 m_shortFormShowTimes_OV = 1;
    qint64 m_editorLogCircleOnly_OV = 0;
    qint64 m_editorLogRedCircleOnly_OV = 0;
    qint64 m_timecodeCircleOnly_OV = 0;
    qint64 m_timecodePhotoCircleOnly_OV = 0;
    float m_videoViewHeight_OV = 3.0f;
    float m_videoViewWidth_OV = 4.0f;
    record::Text m_lastSoundRoll_OV;
    qint64 m_unitID_OV = 0;
    record::Text m_productionGUID_OV{QStringLiteral("")};
    qint64 m_projectLockedForSync_OV = 0;
    qint64 m_drEditorReport_OV = 0;
    qint64 m_drEditorLogXML_OV = 0;
    qint64 m_slateNumberingMethod_OV = 0;
    qint64 m_drFacingPages_OV = 0;
    qint64 m_drLinedScript_OV = 0;
    qint64 m_drSIMZuraDuvi_OV = 0;
    qint64 m_averageLinesPerPage_OV = 0;

    record::Text m_lastSavedLocation{QStringLiteral("")};

    bool m_isMainUnit = true;
    // Created on the store's connection when the file opens; items hold a plain PickLists*, so the
    // close order empties the lists before the store (and with it the pick lists) goes.
    std::unique_ptr<PickLists> m_pickLists;

    QList<std::shared_ptr<SceneLineTake>> m_sceneLineTakes;
    QList<std::shared_ptr<ActionNote>> m_actionNotes;
    QList<std::shared_ptr<ActionNoteTake>> m_actionNoteTakes;
    QList<std::shared_ptr<Attachment>> m_attachments;
    QList<std::shared_ptr<AttachmentArrow>> m_attachmentArrows;
    QList<std::shared_ptr<AttachmentLine>> m_attachmentLines;
    QList<std::shared_ptr<CameraLine>> m_cameraLines;
    QList<std::shared_ptr<CameraLinePart>> m_cameraLineParts;
    QList<std::shared_ptr<DialogChange>> m_dialogChanges;
    QList<std::shared_ptr<DialogChangeTake>> m_dialogChangeTakes;
    QList<std::shared_ptr<EntityAttachment>> m_entityAttachments;
    QList<std::shared_ptr<SceneArrow>> m_sceneArrows;
    QList<std::shared_ptr<SceneArrowTake>> m_sceneArrowTakes;
    QList<std::shared_ptr<SceneLine>> m_sceneLines;
    QList<std::shared_ptr<ScratchPad>> m_scratchPads;
    QList<std::shared_ptr<SmartListItem>> m_smartListItems;
    QList<std::shared_ptr<Scene>> m_scenes;
    QList<std::shared_ptr<SceneCredited>> m_sceneCrediteds;
    QList<std::shared_ptr<ScriptPart>> m_scriptParts;
    QList<std::shared_ptr<Character>> m_characters;
    QList<std::shared_ptr<CharacterInScene>> m_characterInScenes;
    QList<std::shared_ptr<EighthsChanged>> m_eighthsChangeds;
    QList<std::shared_ptr<SceneCharacterNote>> m_sceneCharacterNotes;
    QList<std::shared_ptr<HairNote>> m_hairNotes;
    QList<std::shared_ptr<MakeupNote>> m_makeupNotes;
    QList<std::shared_ptr<PropNote>> m_propNotes;
    QList<std::shared_ptr<WardrobeNote>> m_wardrobeNotes;
    QList<std::shared_ptr<SceneLocation>> m_sceneLocations;
    QList<std::shared_ptr<ScriptElementdb>> m_scriptElements;
    QList<std::shared_ptr<ScriptRevision>> m_scriptRevisions;
    QList<std::shared_ptr<Clip>> m_clips;
    QList<std::shared_ptr<Camera>> m_cameras;
    QList<std::shared_ptr<CameraSetting>> m_cameraSettings;
    QList<std::shared_ptr<CameraRoll>> m_cameraRolls;
    QList<std::shared_ptr<ShootDay>> m_shootDays;
    QList<std::shared_ptr<Shot>> m_shots;
    QList<std::shared_ptr<ShotScene>> m_shotScenes;
    QList<std::shared_ptr<Slate>> m_slates;
    QList<std::shared_ptr<Take>> m_takes;
    QList<std::shared_ptr<TakeCameraSetting>> m_takeCameraSettings;
    QList<std::shared_ptr<Participant>> m_participants;
    QList<std::shared_ptr<TakePhoto>> m_takePhotos;
    QList<std::shared_ptr<CharacterOnSet>> m_characterOnSets;

    QStringList m_acts;
    std::shared_ptr<CurrentScenesStatistics> m_statistics;
    qint64 m_cameraLineIDToCopy = 0;
    QList<std::shared_ptr<Scene>> m_scenesInShotOfCameraLine;
    QList<std::shared_ptr<RemoteFileTableMaxID>> m_remoteMaxIDs;
    QStringList m_codexPaths;
    record::Text m_folderName;
    record::Text m_fileName;

    std::array<sqlite3_stmt*, productionStatementCount> m_statements{};
    // The change log's two statements, kept prepared like the registry's and finalized with it.
    sqlite3_stmt* m_insertRowProbe = nullptr;
    sqlite3_stmt* m_changeRowInsert = nullptr;
};
