// The retain family: the regular keyed, by-field and whole-table members, and the selections that
// decide something of their own.
#include "store/CachedRecords.h"
#include "store/Production.h"
#include "store/ProductionCache.h"
#include "store/ProductionCacheRules.h"

using cache_rules::holdsKey;
using cache_rules::retainByKey;
using cache_rules::retainWhere;
using cache_rules::textEquals;

bool ProductionCache::retainActionNote(QList<std::shared_ptr<ActionNote>>& array, qint64 actionNoteID)
{
    return retainByKey(m_actionNotes, array, actionNoteID, loadActionNote(actionNoteID));
}

bool ProductionCache::retainActionNotes(QList<std::shared_ptr<ActionNote>>& array, qint64 scriptPartID)
{
    return retainWhere(m_actionNotes, array, loadActionNotesForScriptPartID(scriptPartID),
                       [&](const ActionNote& r) { return r.scriptPartID() == scriptPartID; });
}

bool ProductionCache::retainActionNotesAll(QList<std::shared_ptr<ActionNote>>& array)
{
    return retainWhere(m_actionNotes, array, loadActionNotesAll(), [](const ActionNote&) { return true; });
}

bool ProductionCache::retainActionNoteTake(QList<std::shared_ptr<ActionNoteTake>>& array,
                                           qint64 actionNoteTakeID)
{
    return retainByKey(m_actionNoteTakes, array, actionNoteTakeID, loadActionNoteTake(actionNoteTakeID));
}

bool ProductionCache::retainActionNoteTakesForTakeID(QList<std::shared_ptr<ActionNoteTake>>& array,
                                                     qint64 takeID)
{
    return retainWhere(m_actionNoteTakes, array, loadActionNoteTakesForTakeID(takeID),
                       [&](const ActionNoteTake& r) { return r.takeID() == takeID; });
}

bool ProductionCache::retainActionNoteTakesForActionNoteID(QList<std::shared_ptr<ActionNoteTake>>& array,
                                                           qint64 actionNoteID)
{
    return retainWhere(m_actionNoteTakes, array, loadActionNoteTakesForActionNoteID(actionNoteID),
                       [&](const ActionNoteTake& r) { return r.actionNoteID() == actionNoteID; });
}

bool ProductionCache::retainActionNoteTakesAll(QList<std::shared_ptr<ActionNoteTake>>& array)
{
    return retainWhere(m_actionNoteTakes, array, loadActionNoteTakesAll(),
                       [](const ActionNoteTake&) { return true; });
}

bool ProductionCache::retainCamera(QList<std::shared_ptr<Camera>>& array, qint64 cameraID)
{
    return retainByKey(m_cameras, array, cameraID, loadCamera(cameraID));
}

bool ProductionCache::retainCamerasForSlateID(QList<std::shared_ptr<Camera>>& array, qint64 slateID)
{
    return retainWhere(m_cameras, array, loadCamerasForSlateID(slateID),
                       [&](const Camera& r) { return r.slateID() == slateID; });
}

bool ProductionCache::retainCamerasForShotID(QList<std::shared_ptr<Camera>>& array, qint64 shotID)
{
    return cache_rules::retainWithField(m_cameras, array, loadCamerasForShotID(shotID), &Camera::shotID,
                                        shotID);
}

bool ProductionCache::retainCameraSetting(QList<std::shared_ptr<CameraSetting>>& array,
                                          qint64 cameraSettingID)
{
    return retainByKey(m_cameraSettings, array, cameraSettingID, loadCameraSetting(cameraSettingID));
}

bool ProductionCache::retainCameraSettings(QList<std::shared_ptr<CameraSetting>>& array, qint64 cameraID)
{
    return retainWhere(m_cameraSettings, array, loadCameraSettingsForCameraID(cameraID),
                       [&](const CameraSetting& r) { return r.cameraID() == cameraID; });
}

bool ProductionCache::retainCameraLine(QList<std::shared_ptr<CameraLine>>& array, qint64 cameraLineID)
{
    return retainByKey(m_cameraLines, array, cameraLineID, loadCameraLine(cameraLineID));
}

bool ProductionCache::retainCameraLines(QList<std::shared_ptr<CameraLine>>& array, qint64 cameraID)
{
    return retainWhere(m_cameraLines, array, loadCameraLinesForCameraID(cameraID),
                       [&](const CameraLine& r) { return r.cameraID() == cameraID; });
}

bool ProductionCache::retainCameraLine(QList<std::shared_ptr<CameraLine>>& array, qint64 cameraID,
                                       qint64 takeID)
{
    return retainWhere(m_cameraLines, array, loadCameraLineForCameraID(cameraID, takeID),
                       [&](const CameraLine& r) { return r.cameraID() == cameraID && r.takeID() == takeID; });
}

bool ProductionCache::retainCharacter(QList<std::shared_ptr<Character>>& array, qint64 characterID)
{
    return retainByKey(m_characters, array, characterID, loadCharacter(characterID));
}

bool ProductionCache::retainCharactersAll(QList<std::shared_ptr<Character>>& array)
{
    return retainWhere(m_characters, array, loadCharactersAll(), [](const Character&) { return true; });
}

bool ProductionCache::retainCharacterInScene(QList<std::shared_ptr<CharacterInScene>>& array,
                                             qint64 characterInSceneID)
{
    return retainByKey(m_characterInScenes, array, characterInSceneID,
                       loadCharacterInScene(characterInSceneID));
}

bool ProductionCache::retainCharacterInScenes(QList<std::shared_ptr<CharacterInScene>>& array, qint64 sceneID)
{
    return retainWhere(m_characterInScenes, array, loadCharacterInScenesForSceneID(sceneID),
                       [&](const CharacterInScene& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainCharacterInSCenes(QList<std::shared_ptr<CharacterInScene>>& array,
                                              qint64 characterID)
{
    return retainWhere(m_characterInScenes, array, loadCharacterInScenesForCharacterID(characterID),
                       [&](const CharacterInScene& r) { return r.characterID() == characterID; });
}

bool ProductionCache::retainClip(QList<std::shared_ptr<Clip>>& array, qint64 clipID)
{
    return retainByKey(m_clips, array, clipID, loadClip(clipID));
}

bool ProductionCache::retainClipsForTakeCameraSettingID(QList<std::shared_ptr<Clip>>& array,
                                                        qint64 takeCameraSettingID)
{
    return cache_rules::retainWithField(m_clips, array, loadClipsForTakeCameraSettingID(takeCameraSettingID),
                                        &Clip::takeCameraSettingID, takeCameraSettingID);
}

bool ProductionCache::retainClipsForCameraRollID(QList<std::shared_ptr<Clip>>& array, qint64 cameraRollID)
{
    return retainWhere(m_clips, array, loadClipsForCameraRollID(cameraRollID),
                       [&](const Clip& r) { return r.cameraRollID() == cameraRollID; });
}

bool ProductionCache::retainDialogChange(QList<std::shared_ptr<DialogChange>>& array, qint64 dialogChangeID)
{
    return retainByKey(m_dialogChanges, array, dialogChangeID, loadDialogChange(dialogChangeID));
}

bool ProductionCache::retainDialogChanges(QList<std::shared_ptr<DialogChange>>& array, qint64 scriptPartID)
{
    return retainWhere(m_dialogChanges, array, loadDialogChangesForScriptPartID(scriptPartID),
                       [&](const DialogChange& r) { return r.scriptPartID() == scriptPartID; });
}

bool ProductionCache::retainDialogChangesAll(QList<std::shared_ptr<DialogChange>>& array)
{
    return retainWhere(m_dialogChanges, array, loadDialogChangesAll(),
                       [](const DialogChange&) { return true; });
}

bool ProductionCache::retainDialogChangeTake(QList<std::shared_ptr<DialogChangeTake>>& array,
                                             qint64 dialogChangeTakeID)
{
    return retainByKey(m_dialogChangeTakes, array, dialogChangeTakeID,
                       loadDialogChangeTake(dialogChangeTakeID));
}

bool ProductionCache::retainDialogChangeTakesForTakeID(QList<std::shared_ptr<DialogChangeTake>>& array,
                                                       qint64 takeID)
{
    return retainWhere(m_dialogChangeTakes, array, loadDialogChangeTakesForTakeID(takeID),
                       [&](const DialogChangeTake& r) { return r.takeID() == takeID; });
}

bool ProductionCache::retainDialogChangeTakesForDialogChangeID(
    QList<std::shared_ptr<DialogChangeTake>>& array, qint64 dialogChangeID)
{
    return retainWhere(m_dialogChangeTakes, array, loadDialogChangeTakesForDialogChangeID(dialogChangeID),
                       [&](const DialogChangeTake& r) { return r.dialogChangeID() == dialogChangeID; });
}

bool ProductionCache::retainDialogChangeTakesAll(QList<std::shared_ptr<DialogChangeTake>>& array)
{
    return retainWhere(m_dialogChangeTakes, array, loadDialogChangeTakesAll(),
                       [](const DialogChangeTake&) { return true; });
}

bool ProductionCache::retainEighthsChanged(QList<std::shared_ptr<EighthsChanged>>& array,
                                           qint64 eighthsChangedID)
{
    return retainByKey(m_eighthsChangeds, array, eighthsChangedID, loadEighthsChanged(eighthsChangedID));
}

bool ProductionCache::retainEighthsChangeds(QList<std::shared_ptr<EighthsChanged>>& array, qint64 shootDayID)
{
    return retainWhere(m_eighthsChangeds, array, loadEighthsChangedsForShootDayID(shootDayID),
                       [&](const EighthsChanged& r) { return r.shootDayID() == shootDayID; });
}

bool ProductionCache::retainEighthsChangeds(QList<std::shared_ptr<EighthsChanged>>& array,
                                            const QString& sceneNumber)
{
    return retainWhere(m_eighthsChangeds, array, loadEighthsChangedsForSceneNumber(sceneNumber),
                       [&](const EighthsChanged& r) { return textEquals(r.sceneNumber(), sceneNumber); });
}

bool ProductionCache::retainEighthsChangedsForAll(QList<std::shared_ptr<EighthsChanged>>& array)
{
    return retainWhere(m_eighthsChangeds, array, loadEighthsChangedsAll(),
                       [](const EighthsChanged&) { return true; });
}

bool ProductionCache::retainParticipant(QList<std::shared_ptr<Participant>>& array, qint64 participantID)
{
    return retainByKey(m_participants, array, participantID, loadParticipant(participantID));
}

bool ProductionCache::retainParticipantsAll(QList<std::shared_ptr<Participant>>& array)
{
    return retainWhere(m_participants, array, loadParticipantsAll(), [](const Participant&) { return true; });
}

bool ProductionCache::retainSceneCredited(QList<std::shared_ptr<SceneCredited>>& array,
                                          qint64 sceneCreditedID)
{
    return retainByKey(m_sceneCrediteds, array, sceneCreditedID, loadSceneCredited(sceneCreditedID));
}

bool ProductionCache::retainSceneCrediteds(QList<std::shared_ptr<SceneCredited>>& array, qint64 sceneID)
{
    return retainWhere(m_sceneCrediteds, array, loadSceneCreditedsForSceneID(sceneID),
                       [&](const SceneCredited& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainScriptPart(QList<std::shared_ptr<ScriptPart>>& array, qint64 scriptPartID)
{
    return retainByKey(m_scriptParts, array, scriptPartID, loadScriptPart(scriptPartID));
}

bool ProductionCache::retainScriptParts(QList<std::shared_ptr<ScriptPart>>& array, qint64 sceneID)
{
    return retainWhere(m_scriptParts, array, loadScriptPartsForSceneID(sceneID),
                       [&](const ScriptPart& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainAttachment(QList<std::shared_ptr<Attachment>>& array, qint64 attachmentID)
{
    return retainByKey(m_attachments, array, attachmentID, loadAttachment(attachmentID));
}

bool ProductionCache::retainEntityAttachmentsForEntityAttachmentID(
    QList<std::shared_ptr<EntityAttachment>>& array, qint64 entityAttachmentID)
{
    return retainByKey(m_entityAttachments, array, entityAttachmentID,
                       loadEntityAttachment(entityAttachmentID));
}

bool ProductionCache::retainEntityAttachments(QList<std::shared_ptr<EntityAttachment>>& array,
                                              qint64 entityID, qint64 entityType)
{
    return retainWhere(
        m_entityAttachments, array, loadEntityAttachmentsForEntityID(entityID, entityType),
        [&](const EntityAttachment& r) { return r.entityID() == entityID && r.entityType() == entityType; });
}

bool ProductionCache::retainEntityAttachmentsForAttachmentID(QList<std::shared_ptr<EntityAttachment>>& array,
                                                             qint64 attachmentID)
{
    return retainWhere(m_entityAttachments, array, loadEntityAttachmentsForAttachmentID(attachmentID),
                       [&](const EntityAttachment& r) { return r.attachmentID() == attachmentID; });
}

bool ProductionCache::retainAttachmentArrows(QList<std::shared_ptr<AttachmentArrow>>& array,
                                             qint64 attachmentID)
{
    return retainWhere(m_attachmentArrows, array, loadAttachmentArrowsForAttachmentID(attachmentID),
                       [&](const AttachmentArrow& r) { return r.attachmentID() == attachmentID; });
}

bool ProductionCache::retainAttachmentLines(QList<std::shared_ptr<AttachmentLine>>& array,
                                            qint64 attachmentID)
{
    return retainWhere(m_attachmentLines, array, loadAttachmentLinesForAttachmentID(attachmentID),
                       [&](const AttachmentLine& r) { return r.attachmentID() == attachmentID; });
}

bool ProductionCache::retainSceneArrows(QList<std::shared_ptr<SceneArrow>>& array, qint64 sceneID)
{
    return retainWhere(m_sceneArrows, array, loadSceneArrowsForSceneID(sceneID),
                       [&](const SceneArrow& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainSceneArrowTakes(QList<std::shared_ptr<SceneArrowTake>>& array,
                                            qint64 sceneArrowID)
{
    return retainWhere(m_sceneArrowTakes, array, loadSceneArrowTakesForSceneArrowID(sceneArrowID),
                       [&](const SceneArrowTake& r) { return r.sceneArrowID() == sceneArrowID; });
}

bool ProductionCache::retainSceneLinesForSceneID(QList<std::shared_ptr<SceneLine>>& array, qint64 sceneID)
{
    return retainWhere(m_sceneLines, array, loadSceneLinesForSceneID(sceneID),
                       [&](const SceneLine& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainSceneLinesForSceneLineID(QList<std::shared_ptr<SceneLine>>& array,
                                                     qint64 sceneLineID)
{
    return retainWhere(m_sceneLines, array, loadSceneLinesForSceneLineID(sceneLineID),
                       [&](const SceneLine& r) { return r.sceneLineID() == sceneLineID; });
}

bool ProductionCache::retainSceneLineTakesForSceneLineID(QList<std::shared_ptr<SceneLineTake>>& array,
                                                         qint64 sceneLineID)
{
    return retainWhere(m_sceneLineTakes, array, loadSceneLineTakesForSceneLineID(sceneLineID),
                       [&](const SceneLineTake& r) { return r.sceneLineID() == sceneLineID; });
}

bool ProductionCache::retainSceneLineTakesForTakeID(QList<std::shared_ptr<SceneLineTake>>& array,
                                                    qint64 takeID)
{
    return retainWhere(m_sceneLineTakes, array, loadSceneLineTakesForTakeID(takeID),
                       [&](const SceneLineTake& r) { return r.takeID() == takeID; });
}

bool ProductionCache::retainShot(QList<std::shared_ptr<Shot>>& array, qint64 shotID)
{
    return retainByKey(m_shots, array, shotID, loadShot(shotID));
}

bool ProductionCache::retainShotsForShootDayID(QList<std::shared_ptr<Shot>>& array, qint64 shootDayID)
{
    // 0 lets every cached shot qualify.
    if (shootDayID == 0)
        return retainWhere(m_shots, array, loadShotsForShootDayID(shootDayID),
                           [](const Shot&) { return true; });
    return cache_rules::retainWithField(m_shots, array, loadShotsForShootDayID(shootDayID), &Shot::shootDayID,
                                        shootDayID);
}

bool ProductionCache::retainShots(QList<std::shared_ptr<Shot>>& array, const QString& shotType)
{
    return retainWhere(m_shots, array, loadShotsForShotType(shotType),
                       [&](const Shot& r) { return textEquals(r.shotType(), shotType); });
}

bool ProductionCache::retainShot(QList<std::shared_ptr<Shot>>& array, const QString& slate)
{
    return retainWhere(m_shots, array, loadShotForSlate(slate),
                       [&](const Shot& r) { return textEquals(r.slates(), slate); });
}

bool ProductionCache::retainShot(QList<std::shared_ptr<Shot>>& array, const QString& slate,
                                 qint64 ignoreShotID)
{
    return retainWhere(m_shots, array, loadShotForSlate(slate, ignoreShotID), [&](const Shot& r) {
        return textEquals(r.slates(), slate) && r.shotID() != ignoreShotID;
    });
}

bool ProductionCache::retainShot(QList<std::shared_ptr<Shot>>& array, const QString& slate,
                                 qint64 ignoreShotID, qint64 onShootDayID)
{
    return retainWhere(m_shots, array, loadShotForSlate(slate, ignoreShotID, onShootDayID),
                       [&](const Shot& r) {
                           return textEquals(r.slates(), slate) && r.shotID() != ignoreShotID &&
                                  r.shootDayID() == onShootDayID;
                       });
}

bool ProductionCache::retainShotsAll(QList<std::shared_ptr<Shot>>& array)
{
    return retainWhere(m_shots, array, loadShotsAll(), [](const Shot&) { return true; });
}

bool ProductionCache::retainShotScene(QList<std::shared_ptr<ShotScene>>& array, qint64 shotSceneID)
{
    return retainByKey(m_shotScenes, array, shotSceneID, loadShotScene(shotSceneID));
}

bool ProductionCache::retainShotScenesForSceneID(QList<std::shared_ptr<ShotScene>>& array, qint64 sceneID)
{
    return retainWhere(m_shotScenes, array, loadShotScenesForSceneID(sceneID),
                       [&](const ShotScene& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainShotScenesForShotID(QList<std::shared_ptr<ShotScene>>& array, qint64 shotID)
{
    return cache_rules::retainWithField(m_shotScenes, array, loadShotScenesForShotID(shotID),
                                        &ShotScene::shotID, shotID);
}

bool ProductionCache::retainSlate(QList<std::shared_ptr<Slate>>& array, qint64 slateID)
{
    return retainByKey(m_slates, array, slateID, loadSlate(slateID));
}

bool ProductionCache::retainSlates(QList<std::shared_ptr<Slate>>& array, qint64 shotID)
{
    return cache_rules::retainWithField(m_slates, array, loadSlatesForShotID(shotID), &Slate::shotID, shotID);
}

bool ProductionCache::retainTakeCameraSetting(QList<std::shared_ptr<TakeCameraSetting>>& array,
                                              qint64 takeCameraSettingID)
{
    return retainByKey(m_takeCameraSettings, array, takeCameraSettingID,
                       loadTakeCameraSetting(takeCameraSettingID));
}

bool ProductionCache::retainTakeCameraSettingsForTakeID(QList<std::shared_ptr<TakeCameraSetting>>& array,
                                                        qint64 takeID)
{
    return cache_rules::retainWithField(m_takeCameraSettings, array, loadTakeCameraSettingsForTake(takeID),
                                        &TakeCameraSetting::takeID, takeID);
}

bool ProductionCache::retainTakeCameraSettingsForCameraSettingID(
    QList<std::shared_ptr<TakeCameraSetting>>& array, qint64 cameraSettingID)
{
    return retainWhere(m_takeCameraSettings, array, loadTakeCameraSettingsForCameraSetting(cameraSettingID),
                       [&](const TakeCameraSetting& r) { return r.cameraSettingID() == cameraSettingID; });
}

bool ProductionCache::retainTake(QList<std::shared_ptr<Take>>& array, qint64 takeID)
{
    return retainByKey(m_takes, array, takeID, loadTake(takeID));
}

bool ProductionCache::retainTakes(QList<std::shared_ptr<Take>>& array, qint64 shotID)
{
    return cache_rules::retainWithField(m_takes, array, loadTakesForShot(shotID), &Take::shotID, shotID);
}

bool ProductionCache::retainTakesAll(QList<std::shared_ptr<Take>>& array)
{
    return retainWhere(m_takes, array, loadTakesAll(), [](const Take&) { return true; });
}

bool ProductionCache::retainTakePhoto(QList<std::shared_ptr<TakePhoto>>& array, qint64 takePhotoID)
{
    return retainByKey(m_takePhotos, array, takePhotoID, loadTakePhoto(takePhotoID));
}

bool ProductionCache::retainTakePhotosForTakeID(QList<std::shared_ptr<TakePhoto>>& array, qint64 takeID)
{
    return retainWhere(m_takePhotos, array, loadTakePhotosForTakeID(takeID),
                       [&](const TakePhoto& r) { return r.takeID() == takeID; });
}

bool ProductionCache::retainTakePhotosAll(QList<std::shared_ptr<TakePhoto>>& array)
{
    return retainWhere(m_takePhotos, array, loadTakePhotosAll(), [](const TakePhoto&) { return true; });
}

bool ProductionCache::retainHairNote(QList<std::shared_ptr<HairNote>>& array, qint64 hairNoteID)
{
    return retainByKey(m_hairNotes, array, hairNoteID, loadHairNote(hairNoteID));
}

bool ProductionCache::retainHairNotesForSceneID(QList<std::shared_ptr<HairNote>>& array, qint64 sceneID)
{
    return retainWhere(m_hairNotes, array, loadHairNotesForSceneID(sceneID),
                       [&](const HairNote& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainHairNotesForCharacterID(QList<std::shared_ptr<HairNote>>& array,
                                                    qint64 characterID)
{
    return retainWhere(m_hairNotes, array, loadHairNotesForCharacterID(characterID),
                       [&](const HairNote& r) { return r.characterID() == characterID; });
}

bool ProductionCache::retainMakeupNote(QList<std::shared_ptr<MakeupNote>>& array, qint64 makeupNoteID)
{
    return retainByKey(m_makeupNotes, array, makeupNoteID, loadMakeupNote(makeupNoteID));
}

bool ProductionCache::retainMakeupNotesForSceneID(QList<std::shared_ptr<MakeupNote>>& array, qint64 sceneID)
{
    return retainWhere(m_makeupNotes, array, loadMakeupNotesForSceneID(sceneID),
                       [&](const MakeupNote& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainMakeupNotesForCharacterID(QList<std::shared_ptr<MakeupNote>>& array,
                                                      qint64 characterID)
{
    return retainWhere(m_makeupNotes, array, loadMakeupNotesForCharacterID(characterID),
                       [&](const MakeupNote& r) { return r.characterID() == characterID; });
}

bool ProductionCache::retainPropNote(QList<std::shared_ptr<PropNote>>& array, qint64 propNoteID)
{
    return retainByKey(m_propNotes, array, propNoteID, loadPropNote(propNoteID));
}

bool ProductionCache::retainPropNotesForSceneID(QList<std::shared_ptr<PropNote>>& array, qint64 sceneID)
{
    return retainWhere(m_propNotes, array, loadPropNotesForSceneID(sceneID),
                       [&](const PropNote& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainPropNotesForCharacterID(QList<std::shared_ptr<PropNote>>& array,
                                                    qint64 characterID)
{
    return retainWhere(m_propNotes, array, loadPropNotesForCharacterID(characterID),
                       [&](const PropNote& r) { return r.characterID() == characterID; });
}

bool ProductionCache::retainWardrobeNote(QList<std::shared_ptr<WardrobeNote>>& array, qint64 wardrobeNoteID)
{
    return retainByKey(m_wardrobeNotes, array, wardrobeNoteID, loadWardrobeNote(wardrobeNoteID));
}

bool ProductionCache::retainWardrobeNotesForSceneID(QList<std::shared_ptr<WardrobeNote>>& array,
                                                    qint64 sceneID)
{
    return retainWhere(m_wardrobeNotes, array, loadWardrobeNotesForSceneID(sceneID),
                       [&](const WardrobeNote& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainWardrobeNotesForCharacterID(QList<std::shared_ptr<WardrobeNote>>& array,
                                                        qint64 characterID)
{
    return retainWhere(m_wardrobeNotes, array, loadWardrobeNotesForCharacterID(characterID),
                       [&](const WardrobeNote& r) { return r.characterID() == characterID; });
}

bool ProductionCache::retainSmartListItems(QList<std::shared_ptr<SmartListItem>>& array, qint64 characterID,
                                           qint64 itemType)
{
    return retainWhere(
        m_smartListItems, array, loadSmartListItemsForCharacterID(characterID, itemType),
        [&](const SmartListItem& r) { return r.characterID() == characterID && r.itemType() == itemType; });
}

bool ProductionCache::retainSceneCharacterNote(QList<std::shared_ptr<SceneCharacterNote>>& array,
                                               qint64 sceneCharacterNoteID)
{
    return retainByKey(m_sceneCharacterNotes, array, sceneCharacterNoteID,
                       loadSceneCharacterNote(sceneCharacterNoteID));
}

bool ProductionCache::retainSceneCharacterNotesForSceneID(QList<std::shared_ptr<SceneCharacterNote>>& array,
                                                          qint64 sceneID)
{
    return retainWhere(m_sceneCharacterNotes, array, loadSceneCharacterNotesForSceneID(sceneID),
                       [&](const SceneCharacterNote& r) { return r.sceneID() == sceneID; });
}

bool ProductionCache::retainSceneCharacterNotes(QList<std::shared_ptr<SceneCharacterNote>>& array,
                                                qint64 sceneID, qint64 characterID)
{
    return retainWhere(m_sceneCharacterNotes, array, loadSceneCharacterNotesForSceneID(sceneID, characterID),
                       [&](const SceneCharacterNote& r) {
                           return r.sceneID() == sceneID && r.characterID() == characterID;
                       });
}

bool ProductionCache::retainSceneCharacterNotesForCharacterID(
    QList<std::shared_ptr<SceneCharacterNote>>& array, qint64 characterID)
{
    return retainWhere(m_sceneCharacterNotes, array, loadSceneCharacterNotesForCharacterID(characterID),
                       [&](const SceneCharacterNote& r) { return r.characterID() == characterID; });
}

bool ProductionCache::retainCharacterOnSet(QList<std::shared_ptr<CharacterOnSet>>& array,
                                           qint64 characterOnSetID)
{
    return retainByKey(m_characterOnSets, array, characterOnSetID, loadCharacterOnSet(characterOnSetID));
}

bool ProductionCache::retainCharacterOnSets(QList<std::shared_ptr<CharacterOnSet>>& array, qint64 shootDayID)
{
    return retainWhere(m_characterOnSets, array, loadCharacterOnSetsForShootDayID(shootDayID),
                       [&](const CharacterOnSet& r) { return r.shootDayID() == shootDayID; });
}

bool ProductionCache::retainCharacterOnsets(QList<std::shared_ptr<CharacterOnSet>>& array, qint64 characterID)
{
    return retainWhere(m_characterOnSets, array, loadCharacterOnSetsForCharacterID(characterID),
                       [&](const CharacterOnSet& r) { return r.characterID() == characterID; });
}

bool ProductionCache::retainScene(QList<std::shared_ptr<Scene>>& array, qint64 sceneID)
{
    if (!loadScene(sceneID))
        return false;
    const std::shared_ptr<Scene>& cached = m_scenes.find(sceneID);
    if (!cached)
        return false;
    if (!holdsKey(array, sceneID, m_scenes.keyGetter())) {
        cached->setProduction(store());
        cache_rules::handOut(cached, array);
    }
    return true;
}

bool ProductionCache::retainShotsForSceneID(QList<std::shared_ptr<Shot>>& array, qint64 sceneID)
{
    if (!loadShotsForSceneID(sceneID))
        return false;
    QList<std::shared_ptr<ShotScene>> shotScenes;
    retainShotScenesForSceneID(shotScenes, sceneID);
    cache_rules::HeldKeys<Shot> held(array, m_shots.keyGetter());
    for (const auto& shotScene : std::as_const(shotScenes)) {
        if (shotScene->sceneID() != sceneID)
            continue;
        // At most one cached shot has the shot scene's key.
        if (const std::shared_ptr<Shot>& shot = m_shots.find(shotScene->shotID());
            shot && held.add(shot->shotID()))
            cache_rules::handOut(shot, array);
    }
    releaseShotScenes(shotScenes, false);
    return true;
}

bool ProductionCache::retainTakePhotosForShotID(QList<std::shared_ptr<TakePhoto>>& array, qint64 shotID)
{
    if (!loadTakePhotosForShotID(shotID))
        return false;
    cache_rules::HeldKeys<TakePhoto> held(array, m_takePhotos.keyGetter());
    // The walk borrows takes and shots, which may load records; it walks a snapshot of the photos.
    const QList<std::shared_ptr<TakePhoto>> photos = m_takePhotos.toList();
    for (const auto& photo : photos) {
        if (held.contains(photo->takePhotoID()))
            continue;
        QList<std::shared_ptr<Take>> takes;
        QList<std::shared_ptr<Shot>> shots;
        // A photo whose take, or whose take's shot, cannot be found is passed over.
        if (retainTake(takes, photo->takeID()) && retainShot(shots, takes.first()->shotID()) &&
            shots.first()->shotID() == shotID && held.add(photo->takePhotoID()))
            cache_rules::handOut(photo, array);
        releaseShots(shots, false);
        releaseTakes(takes, false);
    }
    return true;
}

bool ProductionCache::retainAttachments(QList<std::shared_ptr<Attachment>>& array, qint64 entityID,
                                        qint64 entityType)
{
    return retainRows(
        m_attachments, array,
        selectKeys("SELECT AttachmentID FROM tblAttachment WHERE tblAttachment.AttachmentID NOT IN "
                   "(SELECT AttachmentID FROM tblEntityAttachment WHERE EntityID = ? AND "
                   "EntityType = ?) ORDER BY ObjectType,Title",
                   {entityID, entityType}));
}
