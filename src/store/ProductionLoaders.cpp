// The keyed loaders: each forms its query with bound values and hands it to the generic loader.
#include "store/CachedRecords.h"
#include "store/ProductionCache.h"
#include "store/ProductionCacheRules.h"

bool ProductionCache::loadActionNote(qint64 actionNoteID)
{
    return m_actionNotes.contains(actionNoteID) ||
           loadRecords(m_actionNotes, "SELECT ActionNoteID FROM tblActionNote WHERE ActionNoteID = ?",
                       {actionNoteID});
}

bool ProductionCache::loadActionNotesForScriptPartID(qint64 scriptPartID)
{
    return loadRecords(m_actionNotes, "SELECT ActionNoteID FROM tblActionNote WHERE ScriptPartID = ?",
                       {scriptPartID});
}

bool ProductionCache::loadActionNotesAll()
{
    return loadRecords(m_actionNotes, "SELECT ActionNoteID FROM tblActionNote");
}

bool ProductionCache::loadActionNoteTake(qint64 actionNoteTakeID)
{
    return m_actionNoteTakes.contains(actionNoteTakeID) ||
           loadRecords(m_actionNoteTakes,
                       "SELECT ActionNoteTakeID FROM tblActionNoteTake WHERE ActionNoteTakeID = ?",
                       {actionNoteTakeID});
}

bool ProductionCache::loadActionNoteTakesForTakeID(qint64 takeID)
{
    return loadRecords(m_actionNoteTakes, "SELECT ActionNoteTakeID FROM tblActionNoteTake WHERE TakeID = ?",
                       {takeID});
}

bool ProductionCache::loadActionNoteTakesForActionNoteID(qint64 actionNoteID)
{
    return loadRecords(m_actionNoteTakes,
                       "SELECT ActionNoteTakeID FROM tblActionNoteTake WHERE ActionNoteID = ?",
                       {actionNoteID});
}

bool ProductionCache::loadActionNoteTakesAll()
{
    return loadRecords(m_actionNoteTakes, "SELECT ActionNoteTakeID FROM tblActionNoteTake");
}

bool ProductionCache::loadCamera(qint64 cameraID)
{
    return m_cameras.contains(cameraID) ||
           loadRecords(m_cameras, "SELECT CameraID FROM tblCamera WHERE CameraID = ?", {cameraID});
}

bool ProductionCache::loadCamerasForSlateID(qint64 slateID)
{
    return loadRecords(m_cameras, "SELECT CameraID FROM tblCamera WHERE SlateID = ?", {slateID});
}

bool ProductionCache::loadCamerasForShotID(qint64 shotID)
{
    return loadRecords(m_cameras, "SELECT CameraID FROM tblCamera WHERE ShotID = ? ORDER BY CameraID",
                       {shotID});
}

bool ProductionCache::loadCameraSetting(qint64 cameraSettingID)
{
    return m_cameraSettings.contains(cameraSettingID) ||
           loadRecords(m_cameraSettings,
                       "SELECT CameraSettingID FROM tblCameraSetting WHERE CameraSettingID = ?",
                       {cameraSettingID});
}

bool ProductionCache::loadCameraSettingsForCameraID(qint64 cameraID)
{
    return loadRecords(m_cameraSettings, "SELECT CameraSettingID FROM tblCameraSetting WHERE CameraID = ?",
                       {cameraID});
}

bool ProductionCache::loadCameraLine(qint64 cameraLineID)
{
    return loadRecords(m_cameraLines, "SELECT CameraLineID FROM tblCameraLine WHERE CameraLineID = ?",
                       {cameraLineID});
}

bool ProductionCache::loadCameraLinesForCameraID(qint64 cameraID)
{
    return loadRecords(m_cameraLines, "SELECT CameraLineID FROM tblCameraLine WHERE CameraID = ?",
                       {cameraID});
}

bool ProductionCache::loadCameraLineForCameraID(qint64 cameraID, qint64 takeID)
{
    return loadRecords(m_cameraLines,
                       "SELECT CameraLineID FROM tblCameraLine WHERE CameraID = ? AND TakeID = ?",
                       {cameraID, takeID});
}

bool ProductionCache::loadCharacter(qint64 characterID)
{
    return m_characters.contains(characterID) ||
           loadRecords(m_characters, "SELECT CharacterID FROM tblCharacter WHERE CharacterID = ?",
                       {characterID});
}

bool ProductionCache::loadCharactersAll()
{
    return loadRecords(m_characters, "SELECT CharacterID FROM tblCharacter ");
}

bool ProductionCache::loadCharacterInScene(qint64 characterInSceneID)
{
    return m_characterInScenes.contains(characterInSceneID) ||
           loadRecords(m_characterInScenes,
                       "SELECT CharacterInSceneID FROM tblCharacterInScene WHERE CharacterInSceneID = ?",
                       {characterInSceneID});
}

bool ProductionCache::loadCharacterInScenesForSceneID(qint64 sceneID)
{
    return loadRecords(m_characterInScenes,
                       "SELECT CharacterInSceneID FROM tblCharacterInScene WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadCharacterInScenesForCharacterID(qint64 characterID)
{
    return loadRecords(m_characterInScenes,
                       "SELECT CharacterInSceneID FROM tblCharacterInScene WHERE CharacterID = ?",
                       {characterID});
}

bool ProductionCache::loadClip(qint64 clipID)
{
    return m_clips.contains(clipID) ||
           loadRecords(m_clips, "SELECT ClipID FROM tblClip WHERE ClipID = ?", {clipID});
}

bool ProductionCache::loadClipsForTakeCameraSettingID(qint64 takeCameraSettingID)
{
    return loadRecords(m_clips, "SELECT ClipID FROM tblClip WHERE TakeCameraSettingID = ?",
                       {takeCameraSettingID});
}

bool ProductionCache::loadClipsForCameraRollID(qint64 cameraRollID)
{
    return loadRecords(m_clips, "SELECT ClipID FROM tblClip WHERE CameraRollID = ?", {cameraRollID});
}

bool ProductionCache::loadDialogChange(qint64 dialogChangeID)
{
    return m_dialogChanges.contains(dialogChangeID) ||
           loadRecords(m_dialogChanges, "SELECT DialogChangeID FROM tblDialogChange WHERE DialogChangeID = ?",
                       {dialogChangeID});
}

bool ProductionCache::loadDialogChangesForScriptPartID(qint64 scriptPartID)
{
    return loadRecords(m_dialogChanges, "SELECT DialogChangeID FROM tblDialogChange WHERE ScriptPartID = ?",
                       {scriptPartID});
}

bool ProductionCache::loadDialogChangesAll()
{
    return loadRecords(m_dialogChanges, "SELECT DialogChangeID FROM tblDialogChange");
}

bool ProductionCache::loadDialogChangeTake(qint64 dialogChangeTakeID)
{
    return m_dialogChangeTakes.contains(dialogChangeTakeID) ||
           loadRecords(m_dialogChangeTakes,
                       "SELECT DialogChangeTakeID FROM tblDialogChangeTake WHERE DialogChangeTakeID = ?",
                       {dialogChangeTakeID});
}

bool ProductionCache::loadDialogChangeTakesForTakeID(qint64 takeID)
{
    return loadRecords(m_dialogChangeTakes,
                       "SELECT DialogChangeTakeID FROM tblDialogChangeTake WHERE TakeID = ?", {takeID});
}

bool ProductionCache::loadDialogChangeTakesForDialogChangeID(qint64 dialogChangeID)
{
    return loadRecords(m_dialogChangeTakes,
                       "SELECT DialogChangeTakeID FROM tblDialogChangeTake WHERE DialogChangeID = ?",
                       {dialogChangeID});
}

bool ProductionCache::loadDialogChangeTakesAll()
{
    return loadRecords(m_dialogChangeTakes, "SELECT DialogChangeTakeID FROM tblDialogChangeTake");
}

bool ProductionCache::loadEighthsChanged(qint64 eighthsChangedID)
{
    return m_eighthsChangeds.contains(eighthsChangedID) ||
           loadRecords(m_eighthsChangeds,
                       "SELECT EighthsChangedID FROM tblEighthsChanged WHERE EighthsChangedID = ?",
                       {eighthsChangedID});
}

bool ProductionCache::loadEighthsChangedsAll()
{
    return loadRecords(m_eighthsChangeds, "SELECT EighthsChangedID FROM tblEighthsChanged ");
}

bool ProductionCache::loadEighthsChangedsForShootDayID(qint64 shootDayID)
{
    return loadRecords(m_eighthsChangeds,
                       "SELECT EighthsChangedID FROM tblEighthsChanged WHERE ShootDayID = ?", {shootDayID});
}

bool ProductionCache::loadEighthsChangedsForSceneNumber(const QString& sceneNumber)
{
    return loadRecords(m_eighthsChangeds,
                       "SELECT EighthsChangedID FROM tblEighthsChanged WHERE SceneNumber = ?", {sceneNumber});
}

bool ProductionCache::loadParticipant(qint64 participantID)
{
    return m_participants.contains(participantID) ||
           loadRecords(m_participants, "SELECT ParticipantID FROM tblParticipant WHERE ParticipantID = ?",
                       {participantID});
}

bool ProductionCache::loadParticipantsAll()
{
    return loadRecords(m_participants, "SELECT ParticipantID FROM tblParticipant ");
}

bool ProductionCache::loadScene(qint64 sceneID)
{
    return m_scenes.contains(sceneID) ||
           loadRecords(m_scenes, "SELECT SceneID FROM tblScene WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadScenesCurrent()
{
    return loadRecords(m_scenes, "SELECT SceneID FROM tblScene WHERE currentVersionFlag = 1");
}

bool ProductionCache::loadScenesPrevious()
{
    return loadRecords(m_scenes,
                       "SELECT SceneID FROM tblScene WHERE currentVersionFlag = 0 AND SceneNumber <> ''");
}

bool ProductionCache::loadScenesWishList()
{
    return loadRecords(m_scenes,
                       "SELECT SceneID FROM tblScene WHERE currentVersionFlag = 0 AND SceneNumber = ''");
}

bool ProductionCache::loadSceneCredited(qint64 sceneCreditedID)
{
    return m_sceneCrediteds.contains(sceneCreditedID) ||
           loadRecords(m_sceneCrediteds,
                       "SELECT SceneCreditedID FROM tblSceneCredited WHERE SceneCreditedID = ?",
                       {sceneCreditedID});
}

bool ProductionCache::loadSceneCreditedsForSceneID(qint64 sceneID)
{
    return loadRecords(m_sceneCrediteds, "SELECT SceneCreditedID FROM tblSceneCredited WHERE SceneID = ?",
                       {sceneID});
}

bool ProductionCache::loadScriptPart(qint64 scriptPartID)
{
    return m_scriptParts.contains(scriptPartID) ||
           loadRecords(m_scriptParts, "SELECT ScriptPartID FROM tblScriptPart WHERE ScriptPartID = ?",
                       {scriptPartID});
}

bool ProductionCache::loadScriptPartsForSceneID(qint64 sceneID)
{
    return loadRecords(m_scriptParts, "SELECT ScriptPartID FROM tblScriptPart WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadAttachment(qint64 attachmentID)
{
    return m_attachments.contains(attachmentID) ||
           loadRecords(m_attachments, "SELECT AttachmentID FROM tblAttachment WHERE AttachmentID = ?",
                       {attachmentID});
}

bool ProductionCache::loadAttachmentsNotLinkedToEntityID(qint64 entityID, qint64 entityType)
{
    return loadRecords(
        m_attachments,
        "SELECT AttachmentID FROM tblAttachment WHERE tblAttachment.AttachmentID NOT IN (SELECT AttachmentID "
        "FROM tblEntityAttachment WHERE EntityID = ? AND EntityType = ?) ORDER BY ObjectType,Title",
        {entityID, entityType});
}

bool ProductionCache::loadEntityAttachment(qint64 entityAttachmentID)
{
    return loadRecords(m_entityAttachments,
                       "SELECT EntityAttachmentID FROM tblEntityAttachment WHERE EntityAttachmentID = ?",
                       {entityAttachmentID});
}

bool ProductionCache::loadEntityAttachmentsForEntityID(qint64 entityID, qint64 entityType)
{
    return loadRecords(
        m_entityAttachments,
        "SELECT EntityAttachmentID FROM tblEntityAttachment WHERE EntityID = ? AND EntityType = ?",
        {entityID, entityType});
}

bool ProductionCache::loadEntityAttachmentsForAttachmentID(qint64 attachmentID)
{
    return loadRecords(m_entityAttachments,
                       "SELECT EntityAttachmentID FROM tblEntityAttachment WHERE AttachmentID = ?",
                       {attachmentID});
}

bool ProductionCache::loadAttachmentArrowsForAttachmentID(qint64 attachmentID)
{
    return loadRecords(m_attachmentArrows,
                       "SELECT AttachmentArrowID FROM tblAttachmentArrow WHERE AttachmentID = ?",
                       {attachmentID});
}

bool ProductionCache::loadAttachmentLinesForAttachmentID(qint64 attachmentID)
{
    return loadRecords(m_attachmentLines,
                       "SELECT AttachmentLineID FROM tblAttachmentLine WHERE AttachmentID = ?",
                       {attachmentID});
}

bool ProductionCache::loadSceneArrowsForSceneID(qint64 sceneID)
{
    return loadRecords(m_sceneArrows, "SELECT SceneArrowID FROM tblSceneArrow WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadSceneLinesForSceneID(qint64 sceneID)
{
    return loadRecords(m_sceneLines, "SELECT SceneLineID FROM tblSceneLine WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadSceneLinesForSceneLineID(qint64 sceneLineID)
{
    return loadRecords(m_sceneLines, "SELECT SceneLineID FROM tblSceneLine WHERE SceneLineID = ?",
                       {sceneLineID});
}

bool ProductionCache::loadSceneArrowTakesForSceneArrowID(qint64 sceneArrowID)
{
    return loadRecords(m_sceneArrowTakes,
                       "SELECT SceneArrowTakeID FROM tblSceneArrowTake WHERE SceneArrowID = ?",
                       {sceneArrowID});
}

bool ProductionCache::loadSceneLineTakesForSceneLineID(qint64 sceneLineID)
{
    return loadRecords(m_sceneLineTakes, "SELECT SceneLineTakeID FROM tblSceneLineTake WHERE SceneLineID = ?",
                       {sceneLineID});
}

bool ProductionCache::loadSceneLineTakesForTakeID(qint64 takeID)
{
    return loadRecords(m_sceneLineTakes, "SELECT SceneLineTakeID FROM tblSceneLineTake WHERE TakeID = ?",
                       {takeID});
}

bool ProductionCache::loadShot(qint64 shotID)
{
    return m_shots.contains(shotID) ||
           loadRecords(m_shots, "SELECT ShotID FROM tblShot WHERE ShotID = ?", {shotID});
}

bool ProductionCache::loadShotsForShootDayID(qint64 shootDayID)
{
    // 0 or a negative key loads every shot.
    if (shootDayID <= 0)
        return loadRecords(m_shots, "SELECT ShotID FROM tblShot ORDER BY ShotID");
    return loadRecords(m_shots, "SELECT ShotID FROM tblShot WHERE ShootDayID = ? ORDER BY ShotID",
                       {shootDayID});
}

bool ProductionCache::loadShotsForShotType(const QString& shotType)
{
    return loadRecords(m_shots, "SELECT ShotID FROM tblShot WHERE ShotType = ? ORDER BY ShotID", {shotType});
}

bool ProductionCache::loadShotForSlate(const QString& slate)
{
    return loadRecords(m_shots, "SELECT ShotID FROM tblShot WHERE Slates = ?", {slate});
}

bool ProductionCache::loadShotForSlate(const QString& slate, qint64 ignoreShotID)
{
    return loadRecords(m_shots, "SELECT ShotID FROM tblShot WHERE Slates = ? AND ShotID <> ?",
                       {slate, ignoreShotID});
}

bool ProductionCache::loadShotForSlate(const QString& slate, qint64 ignoreShotID, qint64 onShootDayID)
{
    return loadRecords(m_shots,
                       "SELECT ShotID FROM tblShot WHERE Slates = ? AND ShotID <> ? AND ShootDayID = ?",
                       {slate, ignoreShotID, onShootDayID});
}

bool ProductionCache::loadShotsAll()
{
    return loadRecords(m_shots, "SELECT ShotID FROM tblShot ");
}

bool ProductionCache::loadShotsForSceneID(qint64 sceneID)
{
    return loadRecords(m_shots, "SELECT DISTINCT ShotID FROM tblShotScene WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadShotScene(qint64 shotSceneID)
{
    return m_shotScenes.contains(shotSceneID) ||
           loadRecords(m_shotScenes, "SELECT ShotSceneID FROM tblShotScene WHERE ShotSceneID = ?",
                       {shotSceneID});
}

bool ProductionCache::loadShotScenesForSceneID(qint64 sceneID)
{
    return loadRecords(m_shotScenes, "SELECT ShotSceneID FROM tblShotScene WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadShotScenesForShotID(qint64 shotID)
{
    return loadRecords(m_shotScenes, "SELECT ShotSceneID FROM tblShotScene WHERE ShotID = ?", {shotID});
}

bool ProductionCache::loadSlate(qint64 slateID)
{
    return m_slates.contains(slateID) ||
           loadRecords(m_slates, "SELECT SlateID FROM tblSlate WHERE SlateID = ?", {slateID});
}

bool ProductionCache::loadSlatesForShotID(qint64 shotID)
{
    return loadRecords(m_slates, "SELECT SlateID FROM tblSlate WHERE ShotID = ?", {shotID});
}

bool ProductionCache::loadTakeCameraSetting(qint64 takeCameraSettingID)
{
    return m_takeCameraSettings.contains(takeCameraSettingID) ||
           loadRecords(m_takeCameraSettings,
                       "SELECT TakeCameraSettingID FROM tblTakeCameraSetting WHERE TakeCameraSettingID = ?",
                       {takeCameraSettingID});
}

bool ProductionCache::loadTakeCameraSettingsForTake(qint64 takeID)
{
    return loadRecords(m_takeCameraSettings,
                       "SELECT TakeCameraSettingID FROM tblTakeCameraSetting WHERE TakeID = ?", {takeID});
}

bool ProductionCache::loadTakeCameraSettingsForCameraSetting(qint64 cameraSettingID)
{
    return loadRecords(m_takeCameraSettings,
                       "SELECT TakeCameraSettingID FROM tblTakeCameraSetting WHERE CameraSettingID = ?",
                       {cameraSettingID});
}

bool ProductionCache::loadTake(qint64 takeID)
{
    return m_takes.contains(takeID) ||
           loadRecords(m_takes, "SELECT TakeID FROM tblTake WHERE TakeID = ?", {takeID});
}

bool ProductionCache::loadTakesForShot(qint64 shotID)
{
    return loadRecords(m_takes, "SELECT TakeID FROM tblTake WHERE ShotID = ?", {shotID});
}

bool ProductionCache::loadTakesAll()
{
    return loadRecords(m_takes, "SELECT TakeID FROM tblTake ORDER BY ShotID,TakeID");
}

bool ProductionCache::loadTakesWithPhotos()
{
    return loadRecords(m_takes, "SELECT tblTake.TakeID FROM tblTake INNER JOIN tblTakePhoto on "
                                "tblTake.TakeID = tblTakePhoto.TakeID ORDER BY ShotID,tblTake.TakeID");
}

bool ProductionCache::loadTakePhoto(qint64 takePhotoID)
{
    return m_takePhotos.contains(takePhotoID) ||
           loadRecords(m_takePhotos, "SELECT TakePhotoID FROM tblTakePhoto WHERE TakePhotoID = ?",
                       {takePhotoID});
}

bool ProductionCache::loadTakePhotosForTakeID(qint64 takeID)
{
    return loadRecords(m_takePhotos, "SELECT TakePhotoID FROM tblTakePhoto WHERE TakeID = ?", {takeID});
}

bool ProductionCache::loadTakePhotosForShotID(qint64 shotID)
{
    return loadRecords(
        m_takePhotos,
        "SELECT TakePhotoID FROM tblTakePhoto INNER JOIN tblTake on tblTake.TakeID = tblTakePhoto.TakeID "
        "WHERE tblTake.ShotID = ? ORDER BY tblTake.TakeNumber,tblTakePhoto.TakePhotoID",
        {shotID});
}

bool ProductionCache::loadTakePhotosForShootDay(qint64 shootDayID)
{
    return loadRecords(m_takePhotos,
                       "SELECT TakePhotoID FROM tblTakePhoto INNER JOIN tblTake on tblTake.TakeID = "
                       "tblTakePhoto.TakeID INNER JOIN tblShot on tblShot.ShotID = tblTake.ShotID WHERE "
                       "tblShot.ShootDayID = ? ORDER BY tblTake.TakeNumber",
                       {shootDayID});
}

bool ProductionCache::loadTakePhotosAll()
{
    return loadRecords(m_takePhotos, "SELECT TakePhotoID FROM tblTakePhoto");
}

bool ProductionCache::loadHairNote(qint64 hairNoteID)
{
    return m_hairNotes.contains(hairNoteID) ||
           loadRecords(m_hairNotes, "SELECT HairNoteID FROM tblHairNote WHERE HairNoteID = ?", {hairNoteID});
}

bool ProductionCache::loadHairNotesForSceneID(qint64 sceneID)
{
    return loadRecords(m_hairNotes, "SELECT HairNoteID FROM tblHairNote WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadHairNotesForCharacterID(qint64 characterID)
{
    return loadRecords(m_hairNotes, "SELECT HairNoteID FROM tblHairNote WHERE CharacterID = ?",
                       {characterID});
}

bool ProductionCache::loadMakeupNote(qint64 makeupNoteID)
{
    return m_makeupNotes.contains(makeupNoteID) ||
           loadRecords(m_makeupNotes, "SELECT MakeupNoteID FROM tblMakeupNote WHERE MakeupNoteID = ?",
                       {makeupNoteID});
}

bool ProductionCache::loadMakeupNotesForSceneID(qint64 sceneID)
{
    return loadRecords(m_makeupNotes, "SELECT MakeupNoteID FROM tblMakeupNote WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadMakeupNotesForCharacterID(qint64 characterID)
{
    return loadRecords(m_makeupNotes, "SELECT MakeupNoteID FROM tblMakeupNote WHERE CharacterID = ?",
                       {characterID});
}

bool ProductionCache::loadPropNote(qint64 propNoteID)
{
    return m_propNotes.contains(propNoteID) ||
           loadRecords(m_propNotes, "SELECT PropNoteID FROM tblPropNote WHERE PropNoteID = ?", {propNoteID});
}

bool ProductionCache::loadPropNotesForSceneID(qint64 sceneID)
{
    return loadRecords(m_propNotes, "SELECT PropNoteID FROM tblPropNote WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadPropNotesForCharacterID(qint64 characterID)
{
    return loadRecords(m_propNotes, "SELECT PropNoteID FROM tblPropNote WHERE CharacterID = ?",
                       {characterID});
}

bool ProductionCache::loadWardrobeNote(qint64 wardrobeNoteID)
{
    return m_wardrobeNotes.contains(wardrobeNoteID) ||
           loadRecords(m_wardrobeNotes, "SELECT WardrobeNoteID FROM tblWardrobeNote WHERE WardrobeNoteID = ?",
                       {wardrobeNoteID});
}

bool ProductionCache::loadWardrobeNotesForSceneID(qint64 sceneID)
{
    return loadRecords(m_wardrobeNotes, "SELECT WardrobeNoteID FROM tblWardrobeNote WHERE SceneID = ?",
                       {sceneID});
}

bool ProductionCache::loadWardrobeNotesForCharacterID(qint64 characterID)
{
    return loadRecords(m_wardrobeNotes, "SELECT WardrobeNoteID FROM tblWardrobeNote WHERE CharacterID = ?",
                       {characterID});
}

bool ProductionCache::loadSceneCharacterNote(qint64 sceneCharacterNoteID)
{
    return m_sceneCharacterNotes.contains(sceneCharacterNoteID) ||
           loadRecords(
               m_sceneCharacterNotes,
               "SELECT SceneCharacterNoteID FROM tblSceneCharacterNote WHERE SceneCharacterNoteID = ?",
               {sceneCharacterNoteID});
}

bool ProductionCache::loadSceneCharacterNotesForSceneID(qint64 sceneID)
{
    return loadRecords(m_sceneCharacterNotes,
                       "SELECT SceneCharacterNoteID FROM tblSceneCharacterNote WHERE SceneID = ?", {sceneID});
}

bool ProductionCache::loadSceneCharacterNotesForSceneID(qint64 sceneID, qint64 characterID)
{
    return loadRecords(
        m_sceneCharacterNotes,
        "SELECT SceneCharacterNoteID FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = ?",
        {sceneID, characterID});
}

bool ProductionCache::loadSceneCharacterNotesForCharacterID(qint64 characterID)
{
    return loadRecords(m_sceneCharacterNotes,
                       "SELECT SceneCharacterNoteID FROM tblSceneCharacterNote WHERE CharacterID = ?",
                       {characterID});
}

bool ProductionCache::loadCharacterOnSet(qint64 characterOnSetID)
{
    return m_characterOnSets.contains(characterOnSetID) ||
           loadRecords(m_characterOnSets,
                       "SELECT CharacterOnSetID FROM tblCharacterOnSet WHERE CharacterOnSetID = ?",
                       {characterOnSetID});
}

bool ProductionCache::loadCharacterOnSetsForShootDayID(qint64 shootDayID)
{
    return loadRecords(m_characterOnSets,
                       "SELECT CharacterOnSetID FROM tblCharacterOnSet WHERE ShootDayID = ?", {shootDayID});
}

bool ProductionCache::loadCharacterOnSetsForCharacterID(qint64 characterID)
{
    return loadRecords(m_characterOnSets,
                       "SELECT CharacterOnSetID FROM tblCharacterOnSet WHERE CharacterID = ?", {characterID});
}

bool ProductionCache::loadSmartListItemsForCharacterID(qint64 characterID, qint64 itemType)
{
    return loadRecords(m_smartListItems,
                       "SELECT SmartListItemID FROM tblSmartListItem WHERE CharacterID = ? AND ItemType = ?",
                       {characterID, itemType});
}
