#pragma once

#include "store/RecordCache.h"

#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <variant>

struct sqlite3_stmt;

class ActionNote;
class ActionNoteTake;
class Attachment;
class AttachmentArrow;
class AttachmentLine;
class Camera;
class CameraLine;
class CameraSetting;
class Character;
class CharacterInScene;
class CharacterOnSet;
class Clip;
class DialogChange;
class DialogChangeTake;
class EighthsChanged;
class EntityAttachment;
class HairNote;
class MakeupNote;
class Participant;
class Production;
class PropNote;
class Scene;
class SceneArrow;
class SceneArrowTake;
class SceneCharacterNote;
class SceneCredited;
class SceneLine;
class SceneLineTake;
class ScriptPart;
class Shot;
class ShotScene;
class Slate;
class SmartListItem;
class Take;
class TakeCameraSetting;
class TakePhoto;
class WardrobeNote;

// The record cache of a production and the families that work on it: one RecordCache per cached
// record type, the lookups by key, the membership tests, the loaders, the retain family and the
// release family. Production is the one class built on it; everything here is reached through the
// store (production->retainTakes(takes, shotID)).
//
// Holders. A window, report or query keeps the records it works with in an array of its own, a
// QList<std::shared_ptr<T>>. It fills the array through a retain operation, which loads what the
// cache lacks, appends each selected cached instance the array does not hold yet (at most once
// per array) and counts the holder in the record's userCount; it gives the records back through
// the release operation of the type and then empties the array itself. Every holder of a record
// holds the same instance, so an edit in one window is seen in every other.
//
// userCount is the number of arrays holding the cached instance: raised only by a retain that
// appends, lowered only by a release that keeps the record cached, left as it is when the record
// leaves the cache. It is not the reference count: a record that leaves the cache lives on in the
// arrays that still hold it and dies with the last of them.
//
// Retains never sort: records come in the order they entered the cache, those cached before the
// call first, then those the call loaded in the order of the loader's query. A retain answers
// whether the loader found rows, not whether it appended anything. A by-field retain selects
// rows by their stored values and then picks the cached records by their values in memory.
//
// Loaders never hand a record out and never change userCount: a record a loader creates is
// cached with userCount 0. They never replace or refresh a cached record, so unsaved changes
// survive any later load of the row. Every value reaches the database as a bound parameter.
//
// Names: a member is named by the first keyword of its operation, except where two members of a
// family would be overloads with the same parameter types; both of such a pair then carry their
// second keyword (retainShotsForShootDayID and retainShotsForSceneID). The spellings
// retainCharacterInSCenes and retainCharacterOnsets are the operations' own.
//
// One thread at a time uses a store; nothing here takes a lock. The caller's array is never the
// cache itself (the types differ), and must not change while an operation runs.
class ProductionCache
{
public:
    template <class T> using Holder = QList<std::shared_ptr<T>>;

    // ---- the caches, in the store's order ----
    RecordCache<ActionNote>& actionNotes() { return m_actionNotes; }
    const RecordCache<ActionNote>& actionNotes() const { return m_actionNotes; }
    RecordCache<ActionNoteTake>& actionNoteTakes() { return m_actionNoteTakes; }
    const RecordCache<ActionNoteTake>& actionNoteTakes() const { return m_actionNoteTakes; }
    RecordCache<Camera>& cameras() { return m_cameras; }
    const RecordCache<Camera>& cameras() const { return m_cameras; }
    RecordCache<CameraSetting>& cameraSettings() { return m_cameraSettings; }
    const RecordCache<CameraSetting>& cameraSettings() const { return m_cameraSettings; }
    RecordCache<CameraLine>& cameraLines() { return m_cameraLines; }
    const RecordCache<CameraLine>& cameraLines() const { return m_cameraLines; }
    RecordCache<Character>& characters() { return m_characters; }
    const RecordCache<Character>& characters() const { return m_characters; }
    RecordCache<CharacterInScene>& characterInScenes() { return m_characterInScenes; }
    const RecordCache<CharacterInScene>& characterInScenes() const { return m_characterInScenes; }
    RecordCache<Clip>& clips() { return m_clips; }
    const RecordCache<Clip>& clips() const { return m_clips; }
    RecordCache<DialogChange>& dialogChanges() { return m_dialogChanges; }
    const RecordCache<DialogChange>& dialogChanges() const { return m_dialogChanges; }
    RecordCache<DialogChangeTake>& dialogChangeTakes() { return m_dialogChangeTakes; }
    const RecordCache<DialogChangeTake>& dialogChangeTakes() const { return m_dialogChangeTakes; }
    RecordCache<EighthsChanged>& eighthsChangeds() { return m_eighthsChangeds; }
    const RecordCache<EighthsChanged>& eighthsChangeds() const { return m_eighthsChangeds; }
    RecordCache<Participant>& participants() { return m_participants; }
    const RecordCache<Participant>& participants() const { return m_participants; }
    RecordCache<Scene>& scenes() { return m_scenes; }
    const RecordCache<Scene>& scenes() const { return m_scenes; }
    RecordCache<SceneCredited>& sceneCrediteds() { return m_sceneCrediteds; }
    const RecordCache<SceneCredited>& sceneCrediteds() const { return m_sceneCrediteds; }
    RecordCache<ScriptPart>& scriptParts() { return m_scriptParts; }
    const RecordCache<ScriptPart>& scriptParts() const { return m_scriptParts; }
    RecordCache<Attachment>& attachments() { return m_attachments; }
    const RecordCache<Attachment>& attachments() const { return m_attachments; }
    RecordCache<EntityAttachment>& entityAttachments() { return m_entityAttachments; }
    const RecordCache<EntityAttachment>& entityAttachments() const { return m_entityAttachments; }
    RecordCache<AttachmentArrow>& attachmentArrows() { return m_attachmentArrows; }
    const RecordCache<AttachmentArrow>& attachmentArrows() const { return m_attachmentArrows; }
    RecordCache<AttachmentLine>& attachmentLines() { return m_attachmentLines; }
    const RecordCache<AttachmentLine>& attachmentLines() const { return m_attachmentLines; }
    RecordCache<SceneArrow>& sceneArrows() { return m_sceneArrows; }
    const RecordCache<SceneArrow>& sceneArrows() const { return m_sceneArrows; }
    RecordCache<SceneArrowTake>& sceneArrowTakes() { return m_sceneArrowTakes; }
    const RecordCache<SceneArrowTake>& sceneArrowTakes() const { return m_sceneArrowTakes; }
    RecordCache<SceneLine>& sceneLines() { return m_sceneLines; }
    const RecordCache<SceneLine>& sceneLines() const { return m_sceneLines; }
    RecordCache<SceneLineTake>& sceneLineTakes() { return m_sceneLineTakes; }
    const RecordCache<SceneLineTake>& sceneLineTakes() const { return m_sceneLineTakes; }
    RecordCache<Shot>& shots() { return m_shots; }
    const RecordCache<Shot>& shots() const { return m_shots; }
    RecordCache<ShotScene>& shotScenes() { return m_shotScenes; }
    const RecordCache<ShotScene>& shotScenes() const { return m_shotScenes; }
    RecordCache<Slate>& slates() { return m_slates; }
    const RecordCache<Slate>& slates() const { return m_slates; }
    RecordCache<TakeCameraSetting>& takeCameraSettings() { return m_takeCameraSettings; }
    const RecordCache<TakeCameraSetting>& takeCameraSettings() const { return m_takeCameraSettings; }
    RecordCache<Take>& takes() { return m_takes; }
    const RecordCache<Take>& takes() const { return m_takes; }
    RecordCache<TakePhoto>& takePhotos() { return m_takePhotos; }
    const RecordCache<TakePhoto>& takePhotos() const { return m_takePhotos; }
    RecordCache<HairNote>& hairNotes() { return m_hairNotes; }
    const RecordCache<HairNote>& hairNotes() const { return m_hairNotes; }
    RecordCache<MakeupNote>& makeupNotes() { return m_makeupNotes; }
    const RecordCache<MakeupNote>& makeupNotes() const { return m_makeupNotes; }
    RecordCache<PropNote>& propNotes() { return m_propNotes; }
    const RecordCache<PropNote>& propNotes() const { return m_propNotes; }
    RecordCache<WardrobeNote>& wardrobeNotes() { return m_wardrobeNotes; }
    const RecordCache<WardrobeNote>& wardrobeNotes() const { return m_wardrobeNotes; }
    RecordCache<SmartListItem>& smartListItems() { return m_smartListItems; }
    const RecordCache<SmartListItem>& smartListItems() const { return m_smartListItems; }
    RecordCache<SceneCharacterNote>& sceneCharacterNotes() { return m_sceneCharacterNotes; }
    const RecordCache<SceneCharacterNote>& sceneCharacterNotes() const { return m_sceneCharacterNotes; }
    RecordCache<CharacterOnSet>& characterOnSets() { return m_characterOnSets; }
    const RecordCache<CharacterOnSet>& characterOnSets() const { return m_characterOnSets; }

    // ---- lookups by key ----
    // The cached instance with the key, or null; nothing is loaded and nothing is counted. A
    // caller that keeps the record beyond the operation at hand retains it.
    std::shared_ptr<ActionNote> actionNoteForID(qint64 actionNoteID) const;
    std::shared_ptr<ActionNoteTake> actionNoteTakeForID(qint64 actionNoteTakeID) const;
    std::shared_ptr<Camera> cameraForID(qint64 cameraID) const;
    std::shared_ptr<CameraSetting> cameraSettingForID(qint64 cameraSettingID) const;
    std::shared_ptr<CameraLine> cameraLineForID(qint64 cameraLineID) const;
    std::shared_ptr<Character> characterForID(qint64 characterID) const;
    std::shared_ptr<CharacterInScene> characterInSceneForID(qint64 characterInSceneID) const;
    std::shared_ptr<Clip> clipForID(qint64 clipID) const;
    std::shared_ptr<DialogChange> dialogChangeForID(qint64 dialogChangeID) const;
    std::shared_ptr<DialogChangeTake> dialogChangeTakeForID(qint64 dialogChangeTakeID) const;
    std::shared_ptr<EighthsChanged> eighthsChangedForID(qint64 eighthsChangedID) const;
    std::shared_ptr<Participant> participantForID(qint64 participantID) const;
    std::shared_ptr<Scene> sceneForID(qint64 sceneID) const;
    std::shared_ptr<SceneCredited> sceneCreditedForID(qint64 sceneCreditedID) const;
    std::shared_ptr<ScriptPart> scriptPartForID(qint64 scriptPartID) const;
    std::shared_ptr<Attachment> attachmentForID(qint64 attachmentID) const;
    std::shared_ptr<EntityAttachment> entityAttachmentForID(qint64 entityAttachmentID) const;
    std::shared_ptr<Shot> shotForID(qint64 shotID) const;
    std::shared_ptr<ShotScene> shotSceneForID(qint64 shotSceneID) const;
    std::shared_ptr<Slate> slateForID(qint64 slateID) const;
    std::shared_ptr<TakeCameraSetting> takeCameraSettingForID(qint64 takeCameraSettingID) const;
    std::shared_ptr<Take> takeForID(qint64 takeID) const;
    std::shared_ptr<TakePhoto> takePhotoForID(qint64 takePhotoID) const;
    std::shared_ptr<HairNote> hairNoteForID(qint64 hairNoteID) const;
    std::shared_ptr<MakeupNote> makeupNoteForID(qint64 makeupNoteID) const;
    std::shared_ptr<PropNote> propNoteForID(qint64 propNoteID) const;
    std::shared_ptr<WardrobeNote> wardrobeNoteForID(qint64 wardrobeNoteID) const;
    std::shared_ptr<SceneCharacterNote> sceneCharacterNoteForID(qint64 sceneCharacterNoteID) const;
    std::shared_ptr<CharacterOnSet> characterOnSetForID(qint64 characterOnSetID) const;

    // ---- membership tests ----
    // Whether the array holds a record with the key (another instance with the key counts). A null
    // array, an empty one and null entries hold nothing; the store's own state plays no part.
    bool actionNotes(const QList<std::shared_ptr<ActionNote>>& array, qint64 actionNoteID) const;
    bool actionNotes(const QList<std::shared_ptr<ActionNote>>* array, qint64 actionNoteID) const;
    bool actionNotes(const RecordCache<ActionNote>& cache, qint64 actionNoteID) const;
    bool actionNoteTakes(const QList<std::shared_ptr<ActionNoteTake>>& array, qint64 actionNoteTakeID) const;
    bool actionNoteTakes(const QList<std::shared_ptr<ActionNoteTake>>* array, qint64 actionNoteTakeID) const;
    bool actionNoteTakes(const RecordCache<ActionNoteTake>& cache, qint64 actionNoteTakeID) const;
    bool cameras(const QList<std::shared_ptr<Camera>>& array, qint64 cameraID) const;
    bool cameras(const QList<std::shared_ptr<Camera>>* array, qint64 cameraID) const;
    bool cameras(const RecordCache<Camera>& cache, qint64 cameraID) const;
    bool cameraSettings(const QList<std::shared_ptr<CameraSetting>>& array, qint64 cameraSettingID) const;
    bool cameraSettings(const QList<std::shared_ptr<CameraSetting>>* array, qint64 cameraSettingID) const;
    bool cameraSettings(const RecordCache<CameraSetting>& cache, qint64 cameraSettingID) const;
    bool cameraLines(const QList<std::shared_ptr<CameraLine>>& array, qint64 cameraLineID) const;
    bool cameraLines(const QList<std::shared_ptr<CameraLine>>* array, qint64 cameraLineID) const;
    bool cameraLines(const RecordCache<CameraLine>& cache, qint64 cameraLineID) const;
    bool characters(const QList<std::shared_ptr<Character>>& array, qint64 characterID) const;
    bool characters(const QList<std::shared_ptr<Character>>* array, qint64 characterID) const;
    bool characters(const RecordCache<Character>& cache, qint64 characterID) const;
    bool characterInScenes(const QList<std::shared_ptr<CharacterInScene>>& array,
                           qint64 characterInSceneID) const;
    bool characterInScenes(const QList<std::shared_ptr<CharacterInScene>>* array,
                           qint64 characterInSceneID) const;
    bool characterInScenes(const RecordCache<CharacterInScene>& cache, qint64 characterInSceneID) const;
    bool clips(const QList<std::shared_ptr<Clip>>& array, qint64 clipID) const;
    bool clips(const QList<std::shared_ptr<Clip>>* array, qint64 clipID) const;
    bool clips(const RecordCache<Clip>& cache, qint64 clipID) const;
    bool dialogChanges(const QList<std::shared_ptr<DialogChange>>& array, qint64 dialogChangeID) const;
    bool dialogChanges(const QList<std::shared_ptr<DialogChange>>* array, qint64 dialogChangeID) const;
    bool dialogChanges(const RecordCache<DialogChange>& cache, qint64 dialogChangeID) const;
    bool dialogChangeTakes(const QList<std::shared_ptr<DialogChangeTake>>& array,
                           qint64 dialogChangeTakeID) const;
    bool dialogChangeTakes(const QList<std::shared_ptr<DialogChangeTake>>* array,
                           qint64 dialogChangeTakeID) const;
    bool dialogChangeTakes(const RecordCache<DialogChangeTake>& cache, qint64 dialogChangeTakeID) const;
    bool eighthsChangeds(const QList<std::shared_ptr<EighthsChanged>>& array, qint64 eighthsChangedID) const;
    bool eighthsChangeds(const QList<std::shared_ptr<EighthsChanged>>* array, qint64 eighthsChangedID) const;
    bool eighthsChangeds(const RecordCache<EighthsChanged>& cache, qint64 eighthsChangedID) const;
    bool participants(const QList<std::shared_ptr<Participant>>& array, qint64 participantID) const;
    bool participants(const QList<std::shared_ptr<Participant>>* array, qint64 participantID) const;
    bool participants(const RecordCache<Participant>& cache, qint64 participantID) const;
    bool scenes(const QList<std::shared_ptr<Scene>>& array, qint64 sceneID) const;
    bool scenes(const QList<std::shared_ptr<Scene>>* array, qint64 sceneID) const;
    bool scenes(const RecordCache<Scene>& cache, qint64 sceneID) const;
    bool sceneCrediteds(const QList<std::shared_ptr<SceneCredited>>& array, qint64 sceneCreditedID) const;
    bool sceneCrediteds(const QList<std::shared_ptr<SceneCredited>>* array, qint64 sceneCreditedID) const;
    bool sceneCrediteds(const RecordCache<SceneCredited>& cache, qint64 sceneCreditedID) const;
    bool scriptParts(const QList<std::shared_ptr<ScriptPart>>& array, qint64 scriptPartID) const;
    bool scriptParts(const QList<std::shared_ptr<ScriptPart>>* array, qint64 scriptPartID) const;
    bool scriptParts(const RecordCache<ScriptPart>& cache, qint64 scriptPartID) const;
    bool attachments(const QList<std::shared_ptr<Attachment>>& array, qint64 attachmentID) const;
    bool attachments(const QList<std::shared_ptr<Attachment>>* array, qint64 attachmentID) const;
    bool attachments(const RecordCache<Attachment>& cache, qint64 attachmentID) const;
    bool entityAttachments(const QList<std::shared_ptr<EntityAttachment>>& array,
                           qint64 entityAttachmentID) const;
    bool entityAttachments(const QList<std::shared_ptr<EntityAttachment>>* array,
                           qint64 entityAttachmentID) const;
    bool entityAttachments(const RecordCache<EntityAttachment>& cache, qint64 entityAttachmentID) const;
    bool attachmentArrows(const QList<std::shared_ptr<AttachmentArrow>>& array,
                          qint64 attachmentArrowID) const;
    bool attachmentArrows(const QList<std::shared_ptr<AttachmentArrow>>* array,
                          qint64 attachmentArrowID) const;
    bool attachmentArrows(const RecordCache<AttachmentArrow>& cache, qint64 attachmentArrowID) const;
    bool attachmentLines(const QList<std::shared_ptr<AttachmentLine>>& array, qint64 attachmentLineID) const;
    bool attachmentLines(const QList<std::shared_ptr<AttachmentLine>>* array, qint64 attachmentLineID) const;
    bool attachmentLines(const RecordCache<AttachmentLine>& cache, qint64 attachmentLineID) const;
    bool sceneArrows(const QList<std::shared_ptr<SceneArrow>>& array, qint64 sceneArrowID) const;
    bool sceneArrows(const QList<std::shared_ptr<SceneArrow>>* array, qint64 sceneArrowID) const;
    bool sceneArrows(const RecordCache<SceneArrow>& cache, qint64 sceneArrowID) const;
    bool sceneArrowTakes(const QList<std::shared_ptr<SceneArrowTake>>& array, qint64 sceneArrowTakeID) const;
    bool sceneArrowTakes(const QList<std::shared_ptr<SceneArrowTake>>* array, qint64 sceneArrowTakeID) const;
    bool sceneArrowTakes(const RecordCache<SceneArrowTake>& cache, qint64 sceneArrowTakeID) const;
    bool sceneLines(const QList<std::shared_ptr<SceneLine>>& array, qint64 sceneLineID) const;
    bool sceneLines(const QList<std::shared_ptr<SceneLine>>* array, qint64 sceneLineID) const;
    bool sceneLines(const RecordCache<SceneLine>& cache, qint64 sceneLineID) const;
    bool sceneLineTakes(const QList<std::shared_ptr<SceneLineTake>>& array, qint64 sceneLineTakeID) const;
    bool sceneLineTakes(const QList<std::shared_ptr<SceneLineTake>>* array, qint64 sceneLineTakeID) const;
    bool sceneLineTakes(const RecordCache<SceneLineTake>& cache, qint64 sceneLineTakeID) const;
    bool shots(const QList<std::shared_ptr<Shot>>& array, qint64 shotID) const;
    bool shots(const QList<std::shared_ptr<Shot>>* array, qint64 shotID) const;
    bool shots(const RecordCache<Shot>& cache, qint64 shotID) const;
    bool shotScenes(const QList<std::shared_ptr<ShotScene>>& array, qint64 shotSceneID) const;
    bool shotScenes(const QList<std::shared_ptr<ShotScene>>* array, qint64 shotSceneID) const;
    bool shotScenes(const RecordCache<ShotScene>& cache, qint64 shotSceneID) const;
    bool slates(const QList<std::shared_ptr<Slate>>& array, qint64 slateID) const;
    bool slates(const QList<std::shared_ptr<Slate>>* array, qint64 slateID) const;
    bool slates(const RecordCache<Slate>& cache, qint64 slateID) const;
    bool takeCameraSettings(const QList<std::shared_ptr<TakeCameraSetting>>& array,
                            qint64 takeCameraSettingID) const;
    bool takeCameraSettings(const QList<std::shared_ptr<TakeCameraSetting>>* array,
                            qint64 takeCameraSettingID) const;
    bool takeCameraSettings(const RecordCache<TakeCameraSetting>& cache, qint64 takeCameraSettingID) const;
    bool takes(const QList<std::shared_ptr<Take>>& array, qint64 takeID) const;
    bool takes(const QList<std::shared_ptr<Take>>* array, qint64 takeID) const;
    bool takes(const RecordCache<Take>& cache, qint64 takeID) const;
    bool takePhotos(const QList<std::shared_ptr<TakePhoto>>& array, qint64 takePhotoID) const;
    bool takePhotos(const QList<std::shared_ptr<TakePhoto>>* array, qint64 takePhotoID) const;
    bool takePhotos(const RecordCache<TakePhoto>& cache, qint64 takePhotoID) const;
    bool hairNotes(const QList<std::shared_ptr<HairNote>>& array, qint64 hairNoteID) const;
    bool hairNotes(const QList<std::shared_ptr<HairNote>>* array, qint64 hairNoteID) const;
    bool hairNotes(const RecordCache<HairNote>& cache, qint64 hairNoteID) const;
    bool makeupNotes(const QList<std::shared_ptr<MakeupNote>>& array, qint64 makeupNoteID) const;
    bool makeupNotes(const QList<std::shared_ptr<MakeupNote>>* array, qint64 makeupNoteID) const;
    bool makeupNotes(const RecordCache<MakeupNote>& cache, qint64 makeupNoteID) const;
    bool propNotes(const QList<std::shared_ptr<PropNote>>& array, qint64 propNoteID) const;
    bool propNotes(const QList<std::shared_ptr<PropNote>>* array, qint64 propNoteID) const;
    bool propNotes(const RecordCache<PropNote>& cache, qint64 propNoteID) const;
    bool wardrobeNotes(const QList<std::shared_ptr<WardrobeNote>>& array, qint64 wardrobeNoteID) const;
    bool wardrobeNotes(const QList<std::shared_ptr<WardrobeNote>>* array, qint64 wardrobeNoteID) const;
    bool wardrobeNotes(const RecordCache<WardrobeNote>& cache, qint64 wardrobeNoteID) const;
    bool smartListItems(const QList<std::shared_ptr<SmartListItem>>& array, qint64 smartListItemID) const;
    bool smartListItems(const QList<std::shared_ptr<SmartListItem>>* array, qint64 smartListItemID) const;
    bool smartListItems(const RecordCache<SmartListItem>& cache, qint64 smartListItemID) const;
    bool sceneCharacterNotes(const QList<std::shared_ptr<SceneCharacterNote>>& array,
                             qint64 sceneCharacterNoteID) const;
    bool sceneCharacterNotes(const QList<std::shared_ptr<SceneCharacterNote>>* array,
                             qint64 sceneCharacterNoteID) const;
    bool sceneCharacterNotes(const RecordCache<SceneCharacterNote>& cache, qint64 sceneCharacterNoteID) const;
    bool characterOnSets(const QList<std::shared_ptr<CharacterOnSet>>& array, qint64 characterOnSetID) const;
    bool characterOnSets(const QList<std::shared_ptr<CharacterOnSet>>* array, qint64 characterOnSetID) const;
    bool characterOnSets(const RecordCache<CharacterOnSet>& cache, qint64 characterOnSetID) const;

    // ---- keyed loaders ----
    // Each runs one query for keys and caches a record, loaded by key through its class, for every
    // key the cache lacks, appended in row order. Answers true when the query found at least one
    // row, false when it found none or cannot run (the cache is then unchanged). The loaders of one
    // record by its key answer true at once when the key is cached, without a query, even when its
    // row has gone meanwhile; loadCameraLine, loadEntityAttachment and loadSceneLinesForSceneLineID
    // always ask the database. loadShotsForShootDayID with 0 or less loads every shot.
    // ActionNote
    bool loadActionNote(qint64 actionNoteID);
    bool loadActionNotesForScriptPartID(qint64 scriptPartID);
    bool loadActionNotesAll();
    // ActionNoteTake
    bool loadActionNoteTake(qint64 actionNoteTakeID);
    bool loadActionNoteTakesForTakeID(qint64 takeID);
    bool loadActionNoteTakesForActionNoteID(qint64 actionNoteID);
    bool loadActionNoteTakesAll();
    // Camera
    bool loadCamera(qint64 cameraID);
    bool loadCamerasForSlateID(qint64 slateID);
    bool loadCamerasForShotID(qint64 shotID);
    // CameraSetting
    bool loadCameraSetting(qint64 cameraSettingID);
    bool loadCameraSettingsForCameraID(qint64 cameraID);
    // CameraLine
    bool loadCameraLine(qint64 cameraLineID);
    bool loadCameraLinesForCameraID(qint64 cameraID);
    bool loadCameraLineForCameraID(qint64 cameraID, qint64 takeID);
    // Character
    bool loadCharacter(qint64 characterID);
    bool loadCharactersAll();
    // CharacterInScene
    bool loadCharacterInScene(qint64 characterInSceneID);
    bool loadCharacterInScenesForSceneID(qint64 sceneID);
    bool loadCharacterInScenesForCharacterID(qint64 characterID);
    // Clip
    bool loadClip(qint64 clipID);
    bool loadClipsForTakeCameraSettingID(qint64 takeCameraSettingID);
    bool loadClipsForCameraRollID(qint64 cameraRollID);
    // DialogChange
    bool loadDialogChange(qint64 dialogChangeID);
    bool loadDialogChangesForScriptPartID(qint64 scriptPartID);
    bool loadDialogChangesAll();
    // DialogChangeTake
    bool loadDialogChangeTake(qint64 dialogChangeTakeID);
    bool loadDialogChangeTakesForTakeID(qint64 takeID);
    bool loadDialogChangeTakesForDialogChangeID(qint64 dialogChangeID);
    bool loadDialogChangeTakesAll();
    // EighthsChanged
    bool loadEighthsChanged(qint64 eighthsChangedID);
    bool loadEighthsChangedsAll();
    bool loadEighthsChangedsForShootDayID(qint64 shootDayID);
    bool loadEighthsChangedsForSceneNumber(const QString& sceneNumber);
    // Participant
    bool loadParticipant(qint64 participantID);
    bool loadParticipantsAll();
    // Scene
    bool loadScene(qint64 sceneID);
    bool loadScenesCurrent();
    bool loadScenesPrevious();
    bool loadScenesWishList();
    // SceneCredited
    bool loadSceneCredited(qint64 sceneCreditedID);
    bool loadSceneCreditedsForSceneID(qint64 sceneID);
    // ScriptPart
    bool loadScriptPart(qint64 scriptPartID);
    bool loadScriptPartsForSceneID(qint64 sceneID);
    // Attachment
    bool loadAttachment(qint64 attachmentID);
    bool loadAttachmentsNotLinkedToEntityID(qint64 entityID, qint64 entityType);
    // EntityAttachment
    bool loadEntityAttachment(qint64 entityAttachmentID);
    bool loadEntityAttachmentsForEntityID(qint64 entityID, qint64 entityType);
    bool loadEntityAttachmentsForAttachmentID(qint64 attachmentID);
    // AttachmentArrow
    bool loadAttachmentArrowsForAttachmentID(qint64 attachmentID);
    // AttachmentLine
    bool loadAttachmentLinesForAttachmentID(qint64 attachmentID);
    // SceneArrow
    bool loadSceneArrowsForSceneID(qint64 sceneID);
    // SceneLine
    bool loadSceneLinesForSceneID(qint64 sceneID);
    bool loadSceneLinesForSceneLineID(qint64 sceneLineID);
    // SceneArrowTake
    bool loadSceneArrowTakesForSceneArrowID(qint64 sceneArrowID);
    // SceneLineTake
    bool loadSceneLineTakesForSceneLineID(qint64 sceneLineID);
    bool loadSceneLineTakesForTakeID(qint64 takeID);
    // Shot
    bool loadShot(qint64 shotID);
    bool loadShotsForShootDayID(qint64 shootDayID);
    bool loadShotsForShotType(const QString& shotType);
    bool loadShotForSlate(const QString& slate);
    bool loadShotForSlate(const QString& slate, qint64 ignoreShotID);
    bool loadShotForSlate(const QString& slate, qint64 ignoreShotID, qint64 onShootDayID);
    bool loadShotsAll();
    bool loadShotsForSceneID(qint64 sceneID);
    // ShotScene
    bool loadShotScene(qint64 shotSceneID);
    bool loadShotScenesForSceneID(qint64 sceneID);
    bool loadShotScenesForShotID(qint64 shotID);
    // Slate
    bool loadSlate(qint64 slateID);
    bool loadSlatesForShotID(qint64 shotID);
    // TakeCameraSetting
    bool loadTakeCameraSetting(qint64 takeCameraSettingID);
    bool loadTakeCameraSettingsForTake(qint64 takeID);
    bool loadTakeCameraSettingsForCameraSetting(qint64 cameraSettingID);
    // Take
    bool loadTake(qint64 takeID);
    bool loadTakesForShot(qint64 shotID);
    bool loadTakesAll();
    bool loadTakesWithPhotos();
    // TakePhoto
    bool loadTakePhoto(qint64 takePhotoID);
    bool loadTakePhotosForTakeID(qint64 takeID);
    bool loadTakePhotosForShotID(qint64 shotID);
    bool loadTakePhotosForShootDay(qint64 shootDayID);
    bool loadTakePhotosAll();
    // HairNote
    bool loadHairNote(qint64 hairNoteID);
    bool loadHairNotesForSceneID(qint64 sceneID);
    bool loadHairNotesForCharacterID(qint64 characterID);
    // MakeupNote
    bool loadMakeupNote(qint64 makeupNoteID);
    bool loadMakeupNotesForSceneID(qint64 sceneID);
    bool loadMakeupNotesForCharacterID(qint64 characterID);
    // PropNote
    bool loadPropNote(qint64 propNoteID);
    bool loadPropNotesForSceneID(qint64 sceneID);
    bool loadPropNotesForCharacterID(qint64 characterID);
    // WardrobeNote
    bool loadWardrobeNote(qint64 wardrobeNoteID);
    bool loadWardrobeNotesForSceneID(qint64 sceneID);
    bool loadWardrobeNotesForCharacterID(qint64 characterID);
    // SceneCharacterNote
    bool loadSceneCharacterNote(qint64 sceneCharacterNoteID);
    bool loadSceneCharacterNotesForSceneID(qint64 sceneID);
    bool loadSceneCharacterNotesForSceneID(qint64 sceneID, qint64 characterID);
    bool loadSceneCharacterNotesForCharacterID(qint64 characterID);
    // CharacterOnSet
    bool loadCharacterOnSet(qint64 characterOnSetID);
    bool loadCharacterOnSetsForShootDayID(qint64 shootDayID);
    bool loadCharacterOnSetsForCharacterID(qint64 characterID);
    // SmartListItem
    bool loadSmartListItemsForCharacterID(qint64 characterID, qint64 itemType);

    // ---- retain family ----
    // Keyed members (retainTake(takes, takeID)) hand out one record by its key: false when the
    // loader finds nothing or the record is not cached. By-field members hand out the cached
    // records whose fields in memory equal the arguments, once their loader found a row; texts
    // compare exactly, letter case included, and a record without the text never qualifies.
    // Whole-table members (retainTakesAll) hand out every cached record of the type once their
    // loader found a row.
    //
    // Beyond the regular forms:
    //   retainScene            also sets the scene's production when it appends it.
    //   retainShotsForShootDayID with 0 hands out every cached shot.
    //   retainShotsForSceneID  the shots with a shot scene of the scene, in the order of those shot
    //                          scenes, each once.
    //   retainTakePhotosForShotID  the cached photos whose take belongs to the shot, in cache order;
    //                          the takes and shots it looks at are given back before it returns,
    //                          and a photo whose take or shot cannot be found is passed over.
    //   retainAttachments      the attachments no link of the type ties to the entity, ordered by
    //                          object type and title, by a query of its own; always true.
    // ActionNote
    bool retainActionNote(QList<std::shared_ptr<ActionNote>>& actionNotes, qint64 actionNoteID);
    bool retainActionNotes(QList<std::shared_ptr<ActionNote>>& actionNotes, qint64 scriptPartID);
    bool retainActionNotesAll(QList<std::shared_ptr<ActionNote>>& actionNotes);
    // ActionNoteTake
    bool retainActionNoteTake(QList<std::shared_ptr<ActionNoteTake>>& actionNoteTakes,
                              qint64 actionNoteTakeID);
    bool retainActionNoteTakesForTakeID(QList<std::shared_ptr<ActionNoteTake>>& actionNoteTakes,
                                        qint64 takeID);
    bool retainActionNoteTakesForActionNoteID(QList<std::shared_ptr<ActionNoteTake>>& actionNoteTakes,
                                              qint64 actionNoteID);
    bool retainActionNoteTakesAll(QList<std::shared_ptr<ActionNoteTake>>& actionNoteTakes);
    // Camera
    bool retainCamera(QList<std::shared_ptr<Camera>>& cameras, qint64 cameraID);
    bool retainCamerasForSlateID(QList<std::shared_ptr<Camera>>& cameras, qint64 slateID);
    bool retainCamerasForShotID(QList<std::shared_ptr<Camera>>& cameras, qint64 shotID);
    // CameraSetting
    bool retainCameraSetting(QList<std::shared_ptr<CameraSetting>>& cameraSettings, qint64 cameraSettingID);
    bool retainCameraSettings(QList<std::shared_ptr<CameraSetting>>& cameraSettings, qint64 cameraID);
    // CameraLine
    bool retainCameraLine(QList<std::shared_ptr<CameraLine>>& cameraLines, qint64 cameraLineID);
    bool retainCameraLines(QList<std::shared_ptr<CameraLine>>& cameraLines, qint64 cameraID);
    bool retainCameraLine(QList<std::shared_ptr<CameraLine>>& cameraLines, qint64 cameraID, qint64 takeID);
    // Character
    bool retainCharacter(QList<std::shared_ptr<Character>>& characters, qint64 characterID);
    bool retainCharactersAll(QList<std::shared_ptr<Character>>& characters);
    // CharacterInScene
    bool retainCharacterInScene(QList<std::shared_ptr<CharacterInScene>>& characterInScenes,
                                qint64 characterInSceneID);
    bool retainCharacterInScenes(QList<std::shared_ptr<CharacterInScene>>& characterInScenes, qint64 sceneID);
    bool retainCharacterInSCenes(QList<std::shared_ptr<CharacterInScene>>& characterInScenes,
                                 qint64 characterID);
    // Clip
    bool retainClip(QList<std::shared_ptr<Clip>>& clips, qint64 clipID);
    bool retainClipsForTakeCameraSettingID(QList<std::shared_ptr<Clip>>& clips, qint64 takeCameraSettingID);
    bool retainClipsForCameraRollID(QList<std::shared_ptr<Clip>>& clips, qint64 cameraRollID);
    // DialogChange
    bool retainDialogChange(QList<std::shared_ptr<DialogChange>>& dialogChanges, qint64 dialogChangeID);
    bool retainDialogChanges(QList<std::shared_ptr<DialogChange>>& dialogChanges, qint64 scriptPartID);
    bool retainDialogChangesAll(QList<std::shared_ptr<DialogChange>>& dialogChanges);
    // DialogChangeTake
    bool retainDialogChangeTake(QList<std::shared_ptr<DialogChangeTake>>& dialogChangeTakes,
                                qint64 dialogChangeTakeID);
    bool retainDialogChangeTakesForTakeID(QList<std::shared_ptr<DialogChangeTake>>& dialogChangeTakes,
                                          qint64 takeID);
    bool retainDialogChangeTakesForDialogChangeID(QList<std::shared_ptr<DialogChangeTake>>& dialogChangeTakes,
                                                  qint64 dialogChangeID);
    bool retainDialogChangeTakesAll(QList<std::shared_ptr<DialogChangeTake>>& dialogChangeTakes);
    // EighthsChanged
    bool retainEighthsChanged(QList<std::shared_ptr<EighthsChanged>>& eighthsChangeds,
                              qint64 eighthsChangedID);
    bool retainEighthsChangeds(QList<std::shared_ptr<EighthsChanged>>& eighthsChangeds, qint64 shootDayID);
    bool retainEighthsChangeds(QList<std::shared_ptr<EighthsChanged>>& eighthsChangeds,
                               const QString& sceneNumber);
    bool retainEighthsChangedsForAll(QList<std::shared_ptr<EighthsChanged>>& eighthsChangeds);
    // Participant
    bool retainParticipant(QList<std::shared_ptr<Participant>>& participants, qint64 participantID);
    bool retainParticipantsAll(QList<std::shared_ptr<Participant>>& participants);
    // SceneCredited
    bool retainSceneCredited(QList<std::shared_ptr<SceneCredited>>& sceneCrediteds, qint64 sceneCreditedID);
    bool retainSceneCrediteds(QList<std::shared_ptr<SceneCredited>>& sceneCrediteds, qint64 sceneID);
    // ScriptPart
    bool retainScriptPart(QList<std::shared_ptr<ScriptPart>>& scriptParts, qint64 scriptPartID);
    bool retainScriptParts(QList<std::shared_ptr<ScriptPart>>& scriptParts, qint64 sceneID);
    // Attachment
    bool retainAttachment(QList<std::shared_ptr<Attachment>>& attachments, qint64 attachmentID);
    // EntityAttachment
    bool
    retainEntityAttachmentsForEntityAttachmentID(QList<std::shared_ptr<EntityAttachment>>& entityAttachments,
                                                 qint64 entityAttachmentID);
    bool retainEntityAttachments(QList<std::shared_ptr<EntityAttachment>>& entityAttachments, qint64 entityID,
                                 qint64 entityType);
    bool retainEntityAttachmentsForAttachmentID(QList<std::shared_ptr<EntityAttachment>>& entityAttachments,
                                                qint64 attachmentID);
    // AttachmentArrow
    bool retainAttachmentArrows(QList<std::shared_ptr<AttachmentArrow>>& attachmentArrows,
                                qint64 attachmentID);
    // AttachmentLine
    bool retainAttachmentLines(QList<std::shared_ptr<AttachmentLine>>& attachmentLines, qint64 attachmentID);
    // SceneArrow
    bool retainSceneArrows(QList<std::shared_ptr<SceneArrow>>& sceneArrows, qint64 sceneID);
    // SceneArrowTake
    bool retainSceneArrowTakes(QList<std::shared_ptr<SceneArrowTake>>& sceneArrowTakes, qint64 sceneArrowID);
    // SceneLine
    bool retainSceneLinesForSceneID(QList<std::shared_ptr<SceneLine>>& sceneLines, qint64 sceneID);
    bool retainSceneLinesForSceneLineID(QList<std::shared_ptr<SceneLine>>& sceneLines, qint64 sceneLineID);
    // SceneLineTake
    bool retainSceneLineTakesForSceneLineID(QList<std::shared_ptr<SceneLineTake>>& sceneLineTakes,
                                            qint64 sceneLineID);
    bool retainSceneLineTakesForTakeID(QList<std::shared_ptr<SceneLineTake>>& sceneLineTakes, qint64 takeID);
    // Shot
    bool retainShot(QList<std::shared_ptr<Shot>>& shots, qint64 shotID);
    bool retainShotsForShootDayID(QList<std::shared_ptr<Shot>>& shots, qint64 shootDayID);
    bool retainShots(QList<std::shared_ptr<Shot>>& shots, const QString& shotType);
    bool retainShot(QList<std::shared_ptr<Shot>>& shots, const QString& slate);
    bool retainShot(QList<std::shared_ptr<Shot>>& shots, const QString& slate, qint64 ignoreShotID);
    bool retainShot(QList<std::shared_ptr<Shot>>& shots, const QString& slate, qint64 ignoreShotID,
                    qint64 onShootDayID);
    bool retainShotsAll(QList<std::shared_ptr<Shot>>& shots);
    // ShotScene
    bool retainShotScene(QList<std::shared_ptr<ShotScene>>& shotScenes, qint64 shotSceneID);
    bool retainShotScenesForSceneID(QList<std::shared_ptr<ShotScene>>& shotScenes, qint64 sceneID);
    bool retainShotScenesForShotID(QList<std::shared_ptr<ShotScene>>& shotScenes, qint64 shotID);
    // Slate
    bool retainSlate(QList<std::shared_ptr<Slate>>& slates, qint64 slateID);
    bool retainSlates(QList<std::shared_ptr<Slate>>& slates, qint64 shotID);
    // TakeCameraSetting
    bool retainTakeCameraSetting(QList<std::shared_ptr<TakeCameraSetting>>& takeCameraSettings,
                                 qint64 takeCameraSettingID);
    bool retainTakeCameraSettingsForTakeID(QList<std::shared_ptr<TakeCameraSetting>>& takeCameraSettings,
                                           qint64 takeID);
    bool
    retainTakeCameraSettingsForCameraSettingID(QList<std::shared_ptr<TakeCameraSetting>>& takeCameraSettings,
                                               qint64 cameraSettingID);
    // Take
    bool retainTake(QList<std::shared_ptr<Take>>& takes, qint64 takeID);
    bool retainTakes(QList<std::shared_ptr<Take>>& takes, qint64 shotID);
    bool retainTakesAll(QList<std::shared_ptr<Take>>& takes);
    // TakePhoto
    bool retainTakePhoto(QList<std::shared_ptr<TakePhoto>>& takePhotos, qint64 takePhotoID);
    bool retainTakePhotosForTakeID(QList<std::shared_ptr<TakePhoto>>& takePhotos, qint64 takeID);
    bool retainTakePhotosAll(QList<std::shared_ptr<TakePhoto>>& takePhotos);
    // HairNote
    bool retainHairNote(QList<std::shared_ptr<HairNote>>& hairNotes, qint64 hairNoteID);
    bool retainHairNotesForSceneID(QList<std::shared_ptr<HairNote>>& hairNotes, qint64 sceneID);
    bool retainHairNotesForCharacterID(QList<std::shared_ptr<HairNote>>& hairNotes, qint64 characterID);
    // MakeupNote
    bool retainMakeupNote(QList<std::shared_ptr<MakeupNote>>& makeupNotes, qint64 makeupNoteID);
    bool retainMakeupNotesForSceneID(QList<std::shared_ptr<MakeupNote>>& makeupNotes, qint64 sceneID);
    bool retainMakeupNotesForCharacterID(QList<std::shared_ptr<MakeupNote>>& makeupNotes, qint64 characterID);
    // PropNote
    bool retainPropNote(QList<std::shared_ptr<PropNote>>& propNotes, qint64 propNoteID);
    bool retainPropNotesForSceneID(QList<std::shared_ptr<PropNote>>& propNotes, qint64 sceneID);
    bool retainPropNotesForCharacterID(QList<std::shared_ptr<PropNote>>& propNotes, qint64 characterID);
    // WardrobeNote
    bool retainWardrobeNote(QList<std::shared_ptr<WardrobeNote>>& wardrobeNotes, qint64 wardrobeNoteID);
    bool retainWardrobeNotesForSceneID(QList<std::shared_ptr<WardrobeNote>>& wardrobeNotes, qint64 sceneID);
    bool retainWardrobeNotesForCharacterID(QList<std::shared_ptr<WardrobeNote>>& wardrobeNotes,
                                           qint64 characterID);
    // SmartListItem
    bool retainSmartListItems(QList<std::shared_ptr<SmartListItem>>& smartListItems, qint64 characterID,
                              qint64 itemType);
    // SceneCharacterNote
    bool retainSceneCharacterNote(QList<std::shared_ptr<SceneCharacterNote>>& sceneCharacterNotes,
                                  qint64 sceneCharacterNoteID);
    bool retainSceneCharacterNotesForSceneID(QList<std::shared_ptr<SceneCharacterNote>>& sceneCharacterNotes,
                                             qint64 sceneID);
    bool retainSceneCharacterNotes(QList<std::shared_ptr<SceneCharacterNote>>& sceneCharacterNotes,
                                   qint64 sceneID, qint64 characterID);
    bool
    retainSceneCharacterNotesForCharacterID(QList<std::shared_ptr<SceneCharacterNote>>& sceneCharacterNotes,
                                            qint64 characterID);
    // CharacterOnSet
    bool retainCharacterOnSet(QList<std::shared_ptr<CharacterOnSet>>& characterOnSets,
                              qint64 characterOnSetID);
    bool retainCharacterOnSets(QList<std::shared_ptr<CharacterOnSet>>& characterOnSets, qint64 shootDayID);
    bool retainCharacterOnsets(QList<std::shared_ptr<CharacterOnSet>>& characterOnSets, qint64 characterID);
    // Scene
    bool retainScene(QList<std::shared_ptr<Scene>>& scenes, qint64 sceneID);
    // Shot, TakePhoto and Attachment selections of their own
    bool retainShotsForSceneID(QList<std::shared_ptr<Shot>>& shots, qint64 sceneID);
    bool retainTakePhotosForShotID(QList<std::shared_ptr<TakePhoto>>& takePhotos, qint64 shotID);
    bool retainAttachments(QList<std::shared_ptr<Attachment>>& attachments, qint64 entityID,
                           qint64 entityType);

    // ---- release family ----
    // For each record of the array whose key is cached: when alsoDeleting, or when its userCount is
    // 1 or less, it leaves the cache (taken out by identity, its count left as it is); otherwise
    // its count goes down by one. A scene leaving the cache is depopulated first; a camera line
    // leaving it has its cameraLineParts emptied. Records not cached are passed over. The array is
    // never changed: the caller empties it afterwards.
    void releaseActionNotes(const QList<std::shared_ptr<ActionNote>>& actionNotes, bool alsoDeleting);
    void releaseActionNoteTakes(const QList<std::shared_ptr<ActionNoteTake>>& actionNoteTakes,
                                bool alsoDeleting);
    void releaseCameras(const QList<std::shared_ptr<Camera>>& cameras, bool alsoDeleting);
    void releaseCameraSettings(const QList<std::shared_ptr<CameraSetting>>& cameraSettings,
                               bool alsoDeleting);
    void releaseCameraLines(const QList<std::shared_ptr<CameraLine>>& cameraLines, bool alsoDeleting);
    void releaseCharacters(const QList<std::shared_ptr<Character>>& characters, bool alsoDeleting);
    void releaseCharacterInScenes(const QList<std::shared_ptr<CharacterInScene>>& characterInScenes,
                                  bool alsoDeleting);
    void releaseClips(const QList<std::shared_ptr<Clip>>& clips, bool alsoDeleting);
    void releaseDialogChanges(const QList<std::shared_ptr<DialogChange>>& dialogChanges, bool alsoDeleting);
    void releaseDialogChangeTakes(const QList<std::shared_ptr<DialogChangeTake>>& dialogChangeTakes,
                                  bool alsoDeleting);
    void releaseEighthsChangeds(const QList<std::shared_ptr<EighthsChanged>>& eighthsChangeds,
                                bool alsoDeleting);
    void releaseParticipants(const QList<std::shared_ptr<Participant>>& participants, bool alsoDeleting);
    void releaseScenes(const QList<std::shared_ptr<Scene>>& scenes, bool alsoDeleting);
    void releaseSceneCrediteds(const QList<std::shared_ptr<SceneCredited>>& sceneCrediteds,
                               bool alsoDeleting);
    void releaseScriptParts(const QList<std::shared_ptr<ScriptPart>>& scriptParts, bool alsoDeleting);
    void releaseAttachments(const QList<std::shared_ptr<Attachment>>& attachments, bool alsoDeleting);
    void releaseEntityAttachments(const QList<std::shared_ptr<EntityAttachment>>& entityAttachments,
                                  bool alsoDeleting);
    void releaseAttachmentArrows(const QList<std::shared_ptr<AttachmentArrow>>& attachmentArrows,
                                 bool alsoDeleting);
    void releaseAttachmentLines(const QList<std::shared_ptr<AttachmentLine>>& attachmentLines,
                                bool alsoDeleting);
    void releaseSceneArrows(const QList<std::shared_ptr<SceneArrow>>& sceneArrows, bool alsoDeleting);
    void releaseSceneArrowTakes(const QList<std::shared_ptr<SceneArrowTake>>& sceneArrowTakes,
                                bool alsoDeleting);
    void releaseSceneLines(const QList<std::shared_ptr<SceneLine>>& sceneLines, bool alsoDeleting);
    void releaseSceneLineTakes(const QList<std::shared_ptr<SceneLineTake>>& sceneLineTakes,
                               bool alsoDeleting);
    void releaseShots(const QList<std::shared_ptr<Shot>>& shots, bool alsoDeleting);
    void releaseShotScenes(const QList<std::shared_ptr<ShotScene>>& shotScenes, bool alsoDeleting);
    void releaseSlates(const QList<std::shared_ptr<Slate>>& slates, bool alsoDeleting);
    void releaseTakeCameraSettings(const QList<std::shared_ptr<TakeCameraSetting>>& takeCameraSettings,
                                   bool alsoDeleting);
    void releaseTakes(const QList<std::shared_ptr<Take>>& takes, bool alsoDeleting);
    void releaseTakePhotos(const QList<std::shared_ptr<TakePhoto>>& takePhotos, bool alsoDeleting);
    void releaseHairNotes(const QList<std::shared_ptr<HairNote>>& hairNotes, bool alsoDeleting);
    void releaseMakeupNotes(const QList<std::shared_ptr<MakeupNote>>& makeupNotes, bool alsoDeleting);
    void releasePropNotes(const QList<std::shared_ptr<PropNote>>& propNotes, bool alsoDeleting);
    void releaseWardrobeNotes(const QList<std::shared_ptr<WardrobeNote>>& wardrobeNotes, bool alsoDeleting);
    void releaseSmartListItems(const QList<std::shared_ptr<SmartListItem>>& smartListItems,
                               bool alsoDeleting);
    void releaseSceneCharacterNotes(const QList<std::shared_ptr<SceneCharacterNote>>& sceneCharacterNotes,
                                    bool alsoDeleting);
    void releaseCharacterOnSets(const QList<std::shared_ptr<CharacterOnSet>>& characterOnSets,
                                bool alsoDeleting);

    // How many releases met an entry whose key the cache holds under another instance: a holder
    // that kept a record after it left the cache and was loaded anew. Each writes one warning to the
    // program's log. Counted in debug builds only (staleReleaseCheck); always 0 otherwise.
    qint64 staleReleaseCount() const { return m_staleReleaseCount; }
#ifdef NDEBUG
    static constexpr bool staleReleaseCheck = false;
#else
    static constexpr bool staleReleaseCheck = true;
#endif

protected:
    ProductionCache();
    ~ProductionCache();
    ProductionCache(const ProductionCache&) = delete;
    ProductionCache& operator=(const ProductionCache&) = delete;

    // Finalizes the loaders' kept statements (the store's registry finalizes the rest).
    void finalizeLoaderStatements();

    // A value bound to a loader's statement, in the order of its parameters.
    using BoundValue = std::variant<qint64, QString>;

    // The keys in column 0 of the rows of a query, read as 32-bit integers (NULL as 0), in row
    // order; empty when the query finds nothing or cannot be prepared. The statement is kept and
    // reused; it is reset before the keys are answered, so nothing holds it while records load.
    QList<qint64> selectKeys(const char* sql, std::initializer_list<BoundValue> values = {});

    // Loads and caches the record with the key unless it is cached; the cached instance (null only
    // when the class answers another key than it was given).
    template <class T> const std::shared_ptr<T>& cacheRecord(RecordCache<T>& cache, qint64 key);
    // The generic loader of every type: caches a record for each key of the rows the cache lacks.
    template <class T>
    bool loadRecords(RecordCache<T>& cache, const char* sql, std::initializer_list<BoundValue> values = {});
    // The rule of the selections that run their own query: each key of the rows is cached if need
    // be and handed out to the array unless it holds it. Always true.
    template <class T> bool retainRows(RecordCache<T>& cache, Holder<T>& array, const QList<qint64>& keys);

    template <class T, class Leaving>
    void releaseRecords(RecordCache<T>& cache, const Holder<T>& array, bool alsoDeleting,
                        const char* typeName, Leaving leaving);
    template <class T>
    void releaseRecords(RecordCache<T>& cache, const Holder<T>& array, bool alsoDeleting,
                        const char* typeName)
    {
        releaseRecords(cache, array, alsoDeleting, typeName, [](T&) {});
    }

    Production* store();

    // The caches, declared in the store's order; Production empties them in its own.
    RecordCache<ActionNote> m_actionNotes;
    RecordCache<ActionNoteTake> m_actionNoteTakes;
    RecordCache<Camera> m_cameras;
    RecordCache<CameraSetting> m_cameraSettings;
    RecordCache<CameraLine> m_cameraLines;
    RecordCache<Character> m_characters;
    RecordCache<CharacterInScene> m_characterInScenes;
    RecordCache<Clip> m_clips;
    RecordCache<DialogChange> m_dialogChanges;
    RecordCache<DialogChangeTake> m_dialogChangeTakes;
    RecordCache<EighthsChanged> m_eighthsChangeds;
    RecordCache<Participant> m_participants;
    RecordCache<Scene> m_scenes;
    RecordCache<SceneCredited> m_sceneCrediteds;
    RecordCache<ScriptPart> m_scriptParts;
    RecordCache<Attachment> m_attachments;
    RecordCache<EntityAttachment> m_entityAttachments;
    RecordCache<AttachmentArrow> m_attachmentArrows;
    RecordCache<AttachmentLine> m_attachmentLines;
    RecordCache<SceneArrow> m_sceneArrows;
    RecordCache<SceneArrowTake> m_sceneArrowTakes;
    RecordCache<SceneLine> m_sceneLines;
    RecordCache<SceneLineTake> m_sceneLineTakes;
    RecordCache<Shot> m_shots;
    RecordCache<ShotScene> m_shotScenes;
    RecordCache<Slate> m_slates;
    RecordCache<TakeCameraSetting> m_takeCameraSettings;
    RecordCache<Take> m_takes;
    RecordCache<TakePhoto> m_takePhotos;
    RecordCache<HairNote> m_hairNotes;
    RecordCache<MakeupNote> m_makeupNotes;
    RecordCache<PropNote> m_propNotes;
    RecordCache<WardrobeNote> m_wardrobeNotes;
    RecordCache<SmartListItem> m_smartListItems;
    RecordCache<SceneCharacterNote> m_sceneCharacterNotes;
    RecordCache<CharacterOnSet> m_characterOnSets;

private:
    QHash<QByteArray, sqlite3_stmt*> m_loaderStatements;
    qint64 m_staleReleaseCount = 0;
};
