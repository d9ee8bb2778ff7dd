// The record cache: its plumbing, the lookups by key, the membership tests and the release family.
#include "store/ProductionCache.h"

#include "store/CachedRecords.h"
#include "store/Production.h"
#include "store/ProductionCacheRules.h"

#include <sqlite3.h>

using cache_rules::holdsKey;

ProductionCache::ProductionCache()
    : m_actionNotes(&ActionNote::actionNoteID), m_actionNoteTakes(&ActionNoteTake::actionNoteTakeID),
      m_cameras(&Camera::cameraID), m_cameraSettings(&CameraSetting::cameraSettingID),
      m_cameraLines(&CameraLine::cameraLineID), m_characters(&Character::characterID),
      m_characterInScenes(&CharacterInScene::characterInSceneID), m_clips(&Clip::clipID),
      m_dialogChanges(&DialogChange::dialogChangeID),
      m_dialogChangeTakes(&DialogChangeTake::dialogChangeTakeID),
      m_eighthsChangeds(&EighthsChanged::eighthsChangedID), m_participants(&Participant::participantID),
      m_scenes(&Scene::sceneID), m_sceneCrediteds(&SceneCredited::sceneCreditedID),
      m_scriptParts(&ScriptPart::scriptPartID), m_attachments(&Attachment::attachmentID),
      m_entityAttachments(&EntityAttachment::entityAttachmentID),
      m_attachmentArrows(&AttachmentArrow::attachmentArrowID),
      m_attachmentLines(&AttachmentLine::attachmentLineID), m_sceneArrows(&SceneArrow::sceneArrowID),
      m_sceneArrowTakes(&SceneArrowTake::sceneArrowTakeID), m_sceneLines(&SceneLine::sceneLineID),
      m_sceneLineTakes(&SceneLineTake::sceneLineTakeID), m_shots(&Shot::shotID),
      m_shotScenes(&ShotScene::shotSceneID), m_slates(&Slate::slateID),
      m_takeCameraSettings(&TakeCameraSetting::takeCameraSettingID), m_takes(&Take::takeID),
      m_takePhotos(&TakePhoto::takePhotoID), m_hairNotes(&HairNote::noteID),
      m_makeupNotes(&MakeupNote::noteID), m_propNotes(&PropNote::noteID),
      m_wardrobeNotes(&WardrobeNote::noteID), m_smartListItems(&SmartListItem::smartListItemID),
      m_sceneCharacterNotes(&SceneCharacterNote::sceneCharacterNoteID),
      m_characterOnSets(&CharacterOnSet::characterOnSetID)
{
    // The parent keys the day's reports retain by, kept up to date by the records' setters.
    m_shots.addFieldIndex(&Shot::shootDayID);
    m_takes.addFieldIndex(&Take::shotID);
    m_cameras.addFieldIndex(&Camera::shotID);
    m_slates.addFieldIndex(&Slate::shotID);
    m_shotScenes.addFieldIndex(&ShotScene::shotID);
    m_takeCameraSettings.addFieldIndex(&TakeCameraSetting::takeID);
    m_clips.addFieldIndex(&Clip::takeCameraSettingID);
}

ProductionCache::~ProductionCache()
{
    finalizeLoaderStatements();
}

Production* ProductionCache::store()
{
    return static_cast<Production*>(this);
}

void ProductionCache::finalizeLoaderStatements()
{
    for (sqlite3_stmt* statement : std::as_const(m_loaderStatements))
        sqlite3_finalize(statement);
    m_loaderStatements.clear();
}

QList<qint64> ProductionCache::selectKeys(const char* sql, std::initializer_list<BoundValue> values)
{
    QList<qint64> keys;
    sqlite3* database = store()->database();
    if (!database)
        return keys;
    const QByteArray text = QByteArray::fromRawData(sql, qstrlen(sql));
    sqlite3_stmt* statement = m_loaderStatements.value(text);
    if (!statement) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return keys;
        }
        m_loaderStatements.insert(QByteArray(sql), statement);
    }
    int parameter = 1;
    for (const BoundValue& value : values) {
        if (const qint64* integer = std::get_if<qint64>(&value)) {
            sqlite3_bind_int64(statement, parameter, *integer);
        } else {
            const QByteArray utf8 = std::get<QString>(value).toUtf8();
            sqlite3_bind_text(statement, parameter, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        ++parameter;
    }
    // A step that breaks off ends the rows; the keys read until then stand.
    while ((sqlite3_step(statement) & 0xff) == SQLITE_ROW)
        keys.append(sqlite3_column_int64(statement, 0));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return keys;
}

// ---- lookups by key ----

std::shared_ptr<ActionNote> ProductionCache::actionNoteForID(qint64 actionNoteID) const
{
    return m_actionNotes.find(actionNoteID);
}

std::shared_ptr<ActionNoteTake> ProductionCache::actionNoteTakeForID(qint64 actionNoteTakeID) const
{
    return m_actionNoteTakes.find(actionNoteTakeID);
}

std::shared_ptr<Camera> ProductionCache::cameraForID(qint64 cameraID) const
{
    return m_cameras.find(cameraID);
}

std::shared_ptr<CameraSetting> ProductionCache::cameraSettingForID(qint64 cameraSettingID) const
{
    return m_cameraSettings.find(cameraSettingID);
}

std::shared_ptr<CameraLine> ProductionCache::cameraLineForID(qint64 cameraLineID) const
{
    return m_cameraLines.find(cameraLineID);
}

std::shared_ptr<Character> ProductionCache::characterForID(qint64 characterID) const
{
    return m_characters.find(characterID);
}

std::shared_ptr<CharacterInScene> ProductionCache::characterInSceneForID(qint64 characterInSceneID) const
{
    return m_characterInScenes.find(characterInSceneID);
}

std::shared_ptr<Clip> ProductionCache::clipForID(qint64 clipID) const
{
    return m_clips.find(clipID);
}

std::shared_ptr<DialogChange> ProductionCache::dialogChangeForID(qint64 dialogChangeID) const
{
    return m_dialogChanges.find(dialogChangeID);
}

std::shared_ptr<DialogChangeTake> ProductionCache::dialogChangeTakeForID(qint64 dialogChangeTakeID) const
{
    return m_dialogChangeTakes.find(dialogChangeTakeID);
}

std::shared_ptr<EighthsChanged> ProductionCache::eighthsChangedForID(qint64 eighthsChangedID) const
{
    return m_eighthsChangeds.find(eighthsChangedID);
}

std::shared_ptr<Participant> ProductionCache::participantForID(qint64 participantID) const
{
    return m_participants.find(participantID);
}

std::shared_ptr<Scene> ProductionCache::sceneForID(qint64 sceneID) const
{
    return m_scenes.find(sceneID);
}

std::shared_ptr<SceneCredited> ProductionCache::sceneCreditedForID(qint64 sceneCreditedID) const
{
    return m_sceneCrediteds.find(sceneCreditedID);
}

std::shared_ptr<ScriptPart> ProductionCache::scriptPartForID(qint64 scriptPartID) const
{
    return m_scriptParts.find(scriptPartID);
}

std::shared_ptr<Attachment> ProductionCache::attachmentForID(qint64 attachmentID) const
{
    return m_attachments.find(attachmentID);
}

std::shared_ptr<EntityAttachment> ProductionCache::entityAttachmentForID(qint64 entityAttachmentID) const
{
    return m_entityAttachments.find(entityAttachmentID);
}

std::shared_ptr<Shot> ProductionCache::shotForID(qint64 shotID) const
{
    return m_shots.find(shotID);
}

std::shared_ptr<ShotScene> ProductionCache::shotSceneForID(qint64 shotSceneID) const
{
    return m_shotScenes.find(shotSceneID);
}

std::shared_ptr<Slate> ProductionCache::slateForID(qint64 slateID) const
{
    return m_slates.find(slateID);
}

std::shared_ptr<TakeCameraSetting> ProductionCache::takeCameraSettingForID(qint64 takeCameraSettingID) const
{
    return m_takeCameraSettings.find(takeCameraSettingID);
}

std::shared_ptr<Take> ProductionCache::takeForID(qint64 takeID) const
{
    return m_takes.find(takeID);
}

std::shared_ptr<TakePhoto> ProductionCache::takePhotoForID(qint64 takePhotoID) const
{
    return m_takePhotos.find(takePhotoID);
}

std::shared_ptr<HairNote> ProductionCache::hairNoteForID(qint64 hairNoteID) const
{
    return m_hairNotes.find(hairNoteID);
}

std::shared_ptr<MakeupNote> ProductionCache::makeupNoteForID(qint64 makeupNoteID) const
{
    return m_makeupNotes.find(makeupNoteID);
}

std::shared_ptr<PropNote> ProductionCache::propNoteForID(qint64 propNoteID) const
{
    return m_propNotes.find(propNoteID);
}

std::shared_ptr<WardrobeNote> ProductionCache::wardrobeNoteForID(qint64 wardrobeNoteID) const
{
    return m_wardrobeNotes.find(wardrobeNoteID);
}

std::shared_ptr<SceneCharacterNote>
ProductionCache::sceneCharacterNoteForID(qint64 sceneCharacterNoteID) const
{
    return m_sceneCharacterNotes.find(sceneCharacterNoteID);
}

std::shared_ptr<CharacterOnSet> ProductionCache::characterOnSetForID(qint64 characterOnSetID) const
{
    return m_characterOnSets.find(characterOnSetID);
}

// ---- membership tests ----

bool ProductionCache::actionNotes(const QList<std::shared_ptr<ActionNote>>& array, qint64 actionNoteID) const
{
    return holdsKey(array, actionNoteID, m_actionNotes.keyGetter());
}

bool ProductionCache::actionNotes(const QList<std::shared_ptr<ActionNote>>* array, qint64 actionNoteID) const
{
    return array && holdsKey(*array, actionNoteID, m_actionNotes.keyGetter());
}

bool ProductionCache::actionNotes(const RecordCache<ActionNote>& cache, qint64 actionNoteID) const
{
    return cache.contains(actionNoteID);
}

bool ProductionCache::actionNoteTakes(const QList<std::shared_ptr<ActionNoteTake>>& array,
                                      qint64 actionNoteTakeID) const
{
    return holdsKey(array, actionNoteTakeID, m_actionNoteTakes.keyGetter());
}

bool ProductionCache::actionNoteTakes(const QList<std::shared_ptr<ActionNoteTake>>* array,
                                      qint64 actionNoteTakeID) const
{
    return array && holdsKey(*array, actionNoteTakeID, m_actionNoteTakes.keyGetter());
}

bool ProductionCache::actionNoteTakes(const RecordCache<ActionNoteTake>& cache, qint64 actionNoteTakeID) const
{
    return cache.contains(actionNoteTakeID);
}

bool ProductionCache::cameras(const QList<std::shared_ptr<Camera>>& array, qint64 cameraID) const
{
    return holdsKey(array, cameraID, m_cameras.keyGetter());
}

bool ProductionCache::cameras(const QList<std::shared_ptr<Camera>>* array, qint64 cameraID) const
{
    return array && holdsKey(*array, cameraID, m_cameras.keyGetter());
}

bool ProductionCache::cameras(const RecordCache<Camera>& cache, qint64 cameraID) const
{
    return cache.contains(cameraID);
}

bool ProductionCache::cameraSettings(const QList<std::shared_ptr<CameraSetting>>& array,
                                     qint64 cameraSettingID) const
{
    return holdsKey(array, cameraSettingID, m_cameraSettings.keyGetter());
}

bool ProductionCache::cameraSettings(const QList<std::shared_ptr<CameraSetting>>* array,
                                     qint64 cameraSettingID) const
{
    return array && holdsKey(*array, cameraSettingID, m_cameraSettings.keyGetter());
}

bool ProductionCache::cameraSettings(const RecordCache<CameraSetting>& cache, qint64 cameraSettingID) const
{
    return cache.contains(cameraSettingID);
}

bool ProductionCache::cameraLines(const QList<std::shared_ptr<CameraLine>>& array, qint64 cameraLineID) const
{
    return holdsKey(array, cameraLineID, m_cameraLines.keyGetter());
}

bool ProductionCache::cameraLines(const QList<std::shared_ptr<CameraLine>>* array, qint64 cameraLineID) const
{
    return array && holdsKey(*array, cameraLineID, m_cameraLines.keyGetter());
}

bool ProductionCache::cameraLines(const RecordCache<CameraLine>& cache, qint64 cameraLineID) const
{
    return cache.contains(cameraLineID);
}

bool ProductionCache::characters(const QList<std::shared_ptr<Character>>& array, qint64 characterID) const
{
    return holdsKey(array, characterID, m_characters.keyGetter());
}

bool ProductionCache::characters(const QList<std::shared_ptr<Character>>* array, qint64 characterID) const
{
    return array && holdsKey(*array, characterID, m_characters.keyGetter());
}

bool ProductionCache::characters(const RecordCache<Character>& cache, qint64 characterID) const
{
    return cache.contains(characterID);
}

bool ProductionCache::characterInScenes(const QList<std::shared_ptr<CharacterInScene>>& array,
                                        qint64 characterInSceneID) const
{
    return holdsKey(array, characterInSceneID, m_characterInScenes.keyGetter());
}

bool ProductionCache::characterInScenes(const QList<std::shared_ptr<CharacterInScene>>* array,
                                        qint64 characterInSceneID) const
{
    return array && holdsKey(*array, characterInSceneID, m_characterInScenes.keyGetter());
}

bool ProductionCache::characterInScenes(const RecordCache<CharacterInScene>& cache,
                                        qint64 characterInSceneID) const
{
    return cache.contains(characterInSceneID);
}

bool ProductionCache::clips(const QList<std::shared_ptr<Clip>>& array, qint64 clipID) const
{
    return holdsKey(array, clipID, m_clips.keyGetter());
}

bool ProductionCache::clips(const QList<std::shared_ptr<Clip>>* array, qint64 clipID) const
{
    return array && holdsKey(*array, clipID, m_clips.keyGetter());
}

bool ProductionCache::clips(const RecordCache<Clip>& cache, qint64 clipID) const
{
    return cache.contains(clipID);
}

bool ProductionCache::dialogChanges(const QList<std::shared_ptr<DialogChange>>& array,
                                    qint64 dialogChangeID) const
{
    return holdsKey(array, dialogChangeID, m_dialogChanges.keyGetter());
}

bool ProductionCache::dialogChanges(const QList<std::shared_ptr<DialogChange>>* array,
                                    qint64 dialogChangeID) const
{
    return array && holdsKey(*array, dialogChangeID, m_dialogChanges.keyGetter());
}

bool ProductionCache::dialogChanges(const RecordCache<DialogChange>& cache, qint64 dialogChangeID) const
{
    return cache.contains(dialogChangeID);
}

bool ProductionCache::dialogChangeTakes(const QList<std::shared_ptr<DialogChangeTake>>& array,
                                        qint64 dialogChangeTakeID) const
{
    return holdsKey(array, dialogChangeTakeID, m_dialogChangeTakes.keyGetter());
}

bool ProductionCache::dialogChangeTakes(const QList<std::shared_ptr<DialogChangeTake>>* array,
                                        qint64 dialogChangeTakeID) const
{
    return array && holdsKey(*array, dialogChangeTakeID, m_dialogChangeTakes.keyGetter());
}

bool ProductionCache::dialogChangeTakes(const RecordCache<DialogChangeTake>& cache,
                                        qint64 dialogChangeTakeID) const
{
    return cache.contains(dialogChangeTakeID);
}

bool ProductionCache::eighthsChangeds(const QList<std::shared_ptr<EighthsChanged>>& array,
                                      qint64 eighthsChangedID) const
{
    return holdsKey(array, eighthsChangedID, m_eighthsChangeds.keyGetter());
}

bool ProductionCache::eighthsChangeds(const QList<std::shared_ptr<EighthsChanged>>* array,
                                      qint64 eighthsChangedID) const
{
    return array && holdsKey(*array, eighthsChangedID, m_eighthsChangeds.keyGetter());
}

bool ProductionCache::eighthsChangeds(const RecordCache<EighthsChanged>& cache, qint64 eighthsChangedID) const
{
    return cache.contains(eighthsChangedID);
}

bool ProductionCache::participants(const QList<std::shared_ptr<Participant>>& array,
                                   qint64 participantID) const
{
    return holdsKey(array, participantID, m_participants.keyGetter());
}

bool ProductionCache::participants(const QList<std::shared_ptr<Participant>>* array,
                                   qint64 participantID) const
{
    return array && holdsKey(*array, participantID, m_participants.keyGetter());
}

bool ProductionCache::participants(const RecordCache<Participant>& cache, qint64 participantID) const
{
    return cache.contains(participantID);
}

bool ProductionCache::scenes(const QList<std::shared_ptr<Scene>>& array, qint64 sceneID) const
{
    return holdsKey(array, sceneID, m_scenes.keyGetter());
}

bool ProductionCache::scenes(const QList<std::shared_ptr<Scene>>* array, qint64 sceneID) const
{
    return array && holdsKey(*array, sceneID, m_scenes.keyGetter());
}

bool ProductionCache::scenes(const RecordCache<Scene>& cache, qint64 sceneID) const
{
    return cache.contains(sceneID);
}

bool ProductionCache::sceneCrediteds(const QList<std::shared_ptr<SceneCredited>>& array,
                                     qint64 sceneCreditedID) const
{
    return holdsKey(array, sceneCreditedID, m_sceneCrediteds.keyGetter());
}

bool ProductionCache::sceneCrediteds(const QList<std::shared_ptr<SceneCredited>>* array,
                                     qint64 sceneCreditedID) const
{
    return array && holdsKey(*array, sceneCreditedID, m_sceneCrediteds.keyGetter());
}

bool ProductionCache::sceneCrediteds(const RecordCache<SceneCredited>& cache, qint64 sceneCreditedID) const
{
    return cache.contains(sceneCreditedID);
}

bool ProductionCache::scriptParts(const QList<std::shared_ptr<ScriptPart>>& array, qint64 scriptPartID) const
{
    return holdsKey(array, scriptPartID, m_scriptParts.keyGetter());
}

bool ProductionCache::scriptParts(const QList<std::shared_ptr<ScriptPart>>* array, qint64 scriptPartID) const
{
    return array && holdsKey(*array, scriptPartID, m_scriptParts.keyGetter());
}

bool ProductionCache::scriptParts(const RecordCache<ScriptPart>& cache, qint64 scriptPartID) const
{
    return cache.contains(scriptPartID);
}

bool ProductionCache::attachments(const QList<std::shared_ptr<Attachment>>& array, qint64 attachmentID) const
{
    return holdsKey(array, attachmentID, m_attachments.keyGetter());
}

bool ProductionCache::attachments(const QList<std::shared_ptr<Attachment>>* array, qint64 attachmentID) const
{
    return array && holdsKey(*array, attachmentID, m_attachments.keyGetter());
}

bool ProductionCache::attachments(const RecordCache<Attachment>& cache, qint64 attachmentID) const
{
    return cache.contains(attachmentID);
}

bool ProductionCache::entityAttachments(const QList<std::shared_ptr<EntityAttachment>>& array,
                                        qint64 entityAttachmentID) const
{
    return holdsKey(array, entityAttachmentID, m_entityAttachments.keyGetter());
}

bool ProductionCache::entityAttachments(const QList<std::shared_ptr<EntityAttachment>>* array,
                                        qint64 entityAttachmentID) const
{
    return array && holdsKey(*array, entityAttachmentID, m_entityAttachments.keyGetter());
}

bool ProductionCache::entityAttachments(const RecordCache<EntityAttachment>& cache,
                                        qint64 entityAttachmentID) const
{
    return cache.contains(entityAttachmentID);
}

bool ProductionCache::attachmentArrows(const QList<std::shared_ptr<AttachmentArrow>>& array,
                                       qint64 attachmentArrowID) const
{
    return holdsKey(array, attachmentArrowID, m_attachmentArrows.keyGetter());
}

bool ProductionCache::attachmentArrows(const QList<std::shared_ptr<AttachmentArrow>>* array,
                                       qint64 attachmentArrowID) const
{
    return array && holdsKey(*array, attachmentArrowID, m_attachmentArrows.keyGetter());
}

bool ProductionCache::attachmentArrows(const RecordCache<AttachmentArrow>& cache,
                                       qint64 attachmentArrowID) const
{
    return cache.contains(attachmentArrowID);
}

bool ProductionCache::attachmentLines(const QList<std::shared_ptr<AttachmentLine>>& array,
                                      qint64 attachmentLineID) const
{
    return holdsKey(array, attachmentLineID, m_attachmentLines.keyGetter());
}

bool ProductionCache::attachmentLines(const QList<std::shared_ptr<AttachmentLine>>* array,
                                      qint64 attachmentLineID) const
{
    return array && holdsKey(*array, attachmentLineID, m_attachmentLines.keyGetter());
}

bool ProductionCache::attachmentLines(const RecordCache<AttachmentLine>& cache, qint64 attachmentLineID) const
{
    return cache.contains(attachmentLineID);
}

bool ProductionCache::sceneArrows(const QList<std::shared_ptr<SceneArrow>>& array, qint64 sceneArrowID) const
{
    return holdsKey(array, sceneArrowID, m_sceneArrows.keyGetter());
}

bool ProductionCache::sceneArrows(const QList<std::shared_ptr<SceneArrow>>* array, qint64 sceneArrowID) const
{
    return array && holdsKey(*array, sceneArrowID, m_sceneArrows.keyGetter());
}

bool ProductionCache::sceneArrows(const RecordCache<SceneArrow>& cache, qint64 sceneArrowID) const
{
    return cache.contains(sceneArrowID);
}

bool ProductionCache::sceneArrowTakes(const QList<std::shared_ptr<SceneArrowTake>>& array,
                                      qint64 sceneArrowTakeID) const
{
    return holdsKey(array, sceneArrowTakeID, m_sceneArrowTakes.keyGetter());
}

bool ProductionCache::sceneArrowTakes(const QList<std::shared_ptr<SceneArrowTake>>* array,
                                      qint64 sceneArrowTakeID) const
{
    return array && holdsKey(*array, sceneArrowTakeID, m_sceneArrowTakes.keyGetter());
}

bool ProductionCache::sceneArrowTakes(const RecordCache<SceneArrowTake>& cache, qint64 sceneArrowTakeID) const
{
    return cache.contains(sceneArrowTakeID);
}

bool ProductionCache::sceneLines(const QList<std::shared_ptr<SceneLine>>& array, qint64 sceneLineID) const
{
    return holdsKey(array, sceneLineID, m_sceneLines.keyGetter());
}

bool ProductionCache::sceneLines(const QList<std::shared_ptr<SceneLine>>* array, qint64 sceneLineID) const
{
    return array && holdsKey(*array, sceneLineID, m_sceneLines.keyGetter());
}

bool ProductionCache::sceneLines(const RecordCache<SceneLine>& cache, qint64 sceneLineID) const
{
    return cache.contains(sceneLineID);
}

bool ProductionCache::sceneLineTakes(const QList<std::shared_ptr<SceneLineTake>>& array,
                                     qint64 sceneLineTakeID) const
{
    return holdsKey(array, sceneLineTakeID, m_sceneLineTakes.keyGetter());
}

bool ProductionCache::sceneLineTakes(const QList<std::shared_ptr<SceneLineTake>>* array,
                                     qint64 sceneLineTakeID) const
{
    return array && holdsKey(*array, sceneLineTakeID, m_sceneLineTakes.keyGetter());
}

bool ProductionCache::sceneLineTakes(const RecordCache<SceneLineTake>& cache, qint64 sceneLineTakeID) const
{
    return cache.contains(sceneLineTakeID);
}

bool ProductionCache::shots(const QList<std::shared_ptr<Shot>>& array, qint64 shotID) const
{
    return holdsKey(array, shotID, m_shots.keyGetter());
}

bool ProductionCache::shots(const QList<std::shared_ptr<Shot>>* array, qint64 shotID) const
{
    return array && holdsKey(*array, shotID, m_shots.keyGetter());
}

bool ProductionCache::shots(const RecordCache<Shot>& cache, qint64 shotID) const
{
    return cache.contains(shotID);
}

bool ProductionCache::shotScenes(const QList<std::shared_ptr<ShotScene>>& array, qint64 shotSceneID) const
{
    return holdsKey(array, shotSceneID, m_shotScenes.keyGetter());
}

bool ProductionCache::shotScenes(const QList<std::shared_ptr<ShotScene>>* array, qint64 shotSceneID) const
{
    return array && holdsKey(*array, shotSceneID, m_shotScenes.keyGetter());
}

bool ProductionCache::shotScenes(const RecordCache<ShotScene>& cache, qint64 shotSceneID) const
{
    return cache.contains(shotSceneID);
}

bool ProductionCache::slates(const QList<std::shared_ptr<Slate>>& array, qint64 slateID) const
{
    return holdsKey(array, slateID, m_slates.keyGetter());
}

bool ProductionCache::slates(const QList<std::shared_ptr<Slate>>* array, qint64 slateID) const
{
    return array && holdsKey(*array, slateID, m_slates.keyGetter());
}

bool ProductionCache::slates(const RecordCache<Slate>& cache, qint64 slateID) const
{
    return cache.contains(slateID);
}

bool ProductionCache::takeCameraSettings(const QList<std::shared_ptr<TakeCameraSetting>>& array,
                                         qint64 takeCameraSettingID) const
{
    return holdsKey(array, takeCameraSettingID, m_takeCameraSettings.keyGetter());
}

bool ProductionCache::takeCameraSettings(const QList<std::shared_ptr<TakeCameraSetting>>* array,
                                         qint64 takeCameraSettingID) const
{
    return array && holdsKey(*array, takeCameraSettingID, m_takeCameraSettings.keyGetter());
}

bool ProductionCache::takeCameraSettings(const RecordCache<TakeCameraSetting>& cache,
                                         qint64 takeCameraSettingID) const
{
    return cache.contains(takeCameraSettingID);
}

bool ProductionCache::takes(const QList<std::shared_ptr<Take>>& array, qint64 takeID) const
{
    return holdsKey(array, takeID, m_takes.keyGetter());
}

bool ProductionCache::takes(const QList<std::shared_ptr<Take>>* array, qint64 takeID) const
{
    return array && holdsKey(*array, takeID, m_takes.keyGetter());
}

bool ProductionCache::takes(const RecordCache<Take>& cache, qint64 takeID) const
{
    return cache.contains(takeID);
}

bool ProductionCache::takePhotos(const QList<std::shared_ptr<TakePhoto>>& array, qint64 takePhotoID) const
{
    return holdsKey(array, takePhotoID, m_takePhotos.keyGetter());
}

bool ProductionCache::takePhotos(const QList<std::shared_ptr<TakePhoto>>* array, qint64 takePhotoID) const
{
    return array && holdsKey(*array, takePhotoID, m_takePhotos.keyGetter());
}

bool ProductionCache::takePhotos(const RecordCache<TakePhoto>& cache, qint64 takePhotoID) const
{
    return cache.contains(takePhotoID);
}

bool ProductionCache::hairNotes(const QList<std::shared_ptr<HairNote>>& array, qint64 hairNoteID) const
{
    return holdsKey(array, hairNoteID, m_hairNotes.keyGetter());
}

bool ProductionCache::hairNotes(const QList<std::shared_ptr<HairNote>>* array, qint64 hairNoteID) const
{
    return array && holdsKey(*array, hairNoteID, m_hairNotes.keyGetter());
}

bool ProductionCache::hairNotes(const RecordCache<HairNote>& cache, qint64 hairNoteID) const
{
    return cache.contains(hairNoteID);
}

bool ProductionCache::makeupNotes(const QList<std::shared_ptr<MakeupNote>>& array, qint64 makeupNoteID) const
{
    return holdsKey(array, makeupNoteID, m_makeupNotes.keyGetter());
}

bool ProductionCache::makeupNotes(const QList<std::shared_ptr<MakeupNote>>* array, qint64 makeupNoteID) const
{
    return array && holdsKey(*array, makeupNoteID, m_makeupNotes.keyGetter());
}

bool ProductionCache::makeupNotes(const RecordCache<MakeupNote>& cache, qint64 makeupNoteID) const
{
    return cache.contains(makeupNoteID);
}

bool ProductionCache::propNotes(const QList<std::shared_ptr<PropNote>>& array, qint64 propNoteID) const
{
    return holdsKey(array, propNoteID, m_propNotes.keyGetter());
}

bool ProductionCache::propNotes(const QList<std::shared_ptr<PropNote>>* array, qint64 propNoteID) const
{
    return array && holdsKey(*array, propNoteID, m_propNotes.keyGetter());
}

bool ProductionCache::propNotes(const RecordCache<PropNote>& cache, qint64 propNoteID) const
{
    return cache.contains(propNoteID);
}

bool ProductionCache::wardrobeNotes(const QList<std::shared_ptr<WardrobeNote>>& array,
                                    qint64 wardrobeNoteID) const
{
    return holdsKey(array, wardrobeNoteID, m_wardrobeNotes.keyGetter());
}

bool ProductionCache::wardrobeNotes(const QList<std::shared_ptr<WardrobeNote>>* array,
                                    qint64 wardrobeNoteID) const
{
    return array && holdsKey(*array, wardrobeNoteID, m_wardrobeNotes.keyGetter());
}

bool ProductionCache::wardrobeNotes(const RecordCache<WardrobeNote>& cache, qint64 wardrobeNoteID) const
{
    return cache.contains(wardrobeNoteID);
}

bool ProductionCache::smartListItems(const QList<std::shared_ptr<SmartListItem>>& array,
                                     qint64 smartListItemID) const
{
    return holdsKey(array, smartListItemID, m_smartListItems.keyGetter());
}

bool ProductionCache::smartListItems(const QList<std::shared_ptr<SmartListItem>>* array,
                                     qint64 smartListItemID) const
{
    return array && holdsKey(*array, smartListItemID, m_smartListItems.keyGetter());
}

bool ProductionCache::smartListItems(const RecordCache<SmartListItem>& cache, qint64 smartListItemID) const
{
    return cache.contains(smartListItemID);
}

bool ProductionCache::sceneCharacterNotes(const QList<std::shared_ptr<SceneCharacterNote>>& array,
                                          qint64 sceneCharacterNoteID) const
{
    return holdsKey(array, sceneCharacterNoteID, m_sceneCharacterNotes.keyGetter());
}

bool ProductionCache::sceneCharacterNotes(const QList<std::shared_ptr<SceneCharacterNote>>* array,
                                          qint64 sceneCharacterNoteID) const
{
    return array && holdsKey(*array, sceneCharacterNoteID, m_sceneCharacterNotes.keyGetter());
}

bool ProductionCache::sceneCharacterNotes(const RecordCache<SceneCharacterNote>& cache,
                                          qint64 sceneCharacterNoteID) const
{
    return cache.contains(sceneCharacterNoteID);
}

bool ProductionCache::characterOnSets(const QList<std::shared_ptr<CharacterOnSet>>& array,
                                      qint64 characterOnSetID) const
{
    return holdsKey(array, characterOnSetID, m_characterOnSets.keyGetter());
}

bool ProductionCache::characterOnSets(const QList<std::shared_ptr<CharacterOnSet>>* array,
                                      qint64 characterOnSetID) const
{
    return array && holdsKey(*array, characterOnSetID, m_characterOnSets.keyGetter());
}

bool ProductionCache::characterOnSets(const RecordCache<CharacterOnSet>& cache, qint64 characterOnSetID) const
{
    return cache.contains(characterOnSetID);
}

// ---- release family ----

void ProductionCache::releaseActionNotes(const QList<std::shared_ptr<ActionNote>>& array, bool alsoDeleting)
{
    releaseRecords(m_actionNotes, array, alsoDeleting, "ActionNote");
}

void ProductionCache::releaseActionNoteTakes(const QList<std::shared_ptr<ActionNoteTake>>& array,
                                             bool alsoDeleting)
{
    releaseRecords(m_actionNoteTakes, array, alsoDeleting, "ActionNoteTake");
}

void ProductionCache::releaseCameras(const QList<std::shared_ptr<Camera>>& array, bool alsoDeleting)
{
    releaseRecords(m_cameras, array, alsoDeleting, "Camera");
}

void ProductionCache::releaseCameraSettings(const QList<std::shared_ptr<CameraSetting>>& array,
                                            bool alsoDeleting)
{
    releaseRecords(m_cameraSettings, array, alsoDeleting, "CameraSetting");
}

void ProductionCache::releaseCameraLines(const QList<std::shared_ptr<CameraLine>>& array, bool alsoDeleting)
{
    releaseRecords(m_cameraLines, array, alsoDeleting, "CameraLine",
                   [](CameraLine& line) { line.cameraLineParts().clear(); });
}

void ProductionCache::releaseCharacters(const QList<std::shared_ptr<Character>>& array, bool alsoDeleting)
{
    releaseRecords(m_characters, array, alsoDeleting, "Character");
}

void ProductionCache::releaseCharacterInScenes(const QList<std::shared_ptr<CharacterInScene>>& array,
                                               bool alsoDeleting)
{
    releaseRecords(m_characterInScenes, array, alsoDeleting, "CharacterInScene");
}

void ProductionCache::releaseClips(const QList<std::shared_ptr<Clip>>& array, bool alsoDeleting)
{
    releaseRecords(m_clips, array, alsoDeleting, "Clip");
}

void ProductionCache::releaseDialogChanges(const QList<std::shared_ptr<DialogChange>>& array,
                                           bool alsoDeleting)
{
    releaseRecords(m_dialogChanges, array, alsoDeleting, "DialogChange");
}

void ProductionCache::releaseDialogChangeTakes(const QList<std::shared_ptr<DialogChangeTake>>& array,
                                               bool alsoDeleting)
{
    releaseRecords(m_dialogChangeTakes, array, alsoDeleting, "DialogChangeTake");
}

void ProductionCache::releaseEighthsChangeds(const QList<std::shared_ptr<EighthsChanged>>& array,
                                             bool alsoDeleting)
{
    releaseRecords(m_eighthsChangeds, array, alsoDeleting, "EighthsChanged");
}

void ProductionCache::releaseParticipants(const QList<std::shared_ptr<Participant>>& array, bool alsoDeleting)
{
    releaseRecords(m_participants, array, alsoDeleting, "Participant");
}

void ProductionCache::releaseScenes(const QList<std::shared_ptr<Scene>>& array, bool alsoDeleting)
{
    releaseRecords(m_scenes, array, alsoDeleting, "Scene", [](Scene& scene) { scene.depopulate(); });
}

void ProductionCache::releaseSceneCrediteds(const QList<std::shared_ptr<SceneCredited>>& array,
                                            bool alsoDeleting)
{
    releaseRecords(m_sceneCrediteds, array, alsoDeleting, "SceneCredited");
}

void ProductionCache::releaseScriptParts(const QList<std::shared_ptr<ScriptPart>>& array, bool alsoDeleting)
{
    releaseRecords(m_scriptParts, array, alsoDeleting, "ScriptPart");
}

void ProductionCache::releaseAttachments(const QList<std::shared_ptr<Attachment>>& array, bool alsoDeleting)
{
    releaseRecords(m_attachments, array, alsoDeleting, "Attachment");
}

void ProductionCache::releaseEntityAttachments(const QList<std::shared_ptr<EntityAttachment>>& array,
                                               bool alsoDeleting)
{
    releaseRecords(m_entityAttachments, array, alsoDeleting, "EntityAttachment");
}

void ProductionCache::releaseAttachmentArrows(const QList<std::shared_ptr<AttachmentArrow>>& array,
                                              bool alsoDeleting)
{
    releaseRecords(m_attachmentArrows, array, alsoDeleting, "AttachmentArrow");
}

void ProductionCache::releaseAttachmentLines(const QList<std::shared_ptr<AttachmentLine>>& array,
                                             bool alsoDeleting)
{
    releaseRecords(m_attachmentLines, array, alsoDeleting, "AttachmentLine");
}

void ProductionCache::releaseSceneArrows(const QList<std::shared_ptr<SceneArrow>>& array, bool alsoDeleting)
{
    releaseRecords(m_sceneArrows, array, alsoDeleting, "SceneArrow");
}

void ProductionCache::releaseSceneArrowTakes(const QList<std::shared_ptr<SceneArrowTake>>& array,
                                             bool alsoDeleting)
{
    releaseRecords(m_sceneArrowTakes, array, alsoDeleting, "SceneArrowTake");
}

void ProductionCache::releaseSceneLines(const QList<std::shared_ptr<SceneLine>>& array, bool alsoDeleting)
{
    releaseRecords(m_sceneLines, array, alsoDeleting, "SceneLine");
}

void ProductionCache::releaseSceneLineTakes(const QList<std::shared_ptr<SceneLineTake>>& array,
                                            bool alsoDeleting)
{
    releaseRecords(m_sceneLineTakes, array, alsoDeleting, "SceneLineTake");
}

void ProductionCache::releaseShots(const QList<std::shared_ptr<Shot>>& array, bool alsoDeleting)
{
    releaseRecords(m_shots, array, alsoDeleting, "Shot");
}

void ProductionCache::releaseShotScenes(const QList<std::shared_ptr<ShotScene>>& array, bool alsoDeleting)
{
    releaseRecords(m_shotScenes, array, alsoDeleting, "ShotScene");
}

void ProductionCache::releaseSlates(const QList<std::shared_ptr<Slate>>& array, bool alsoDeleting)
{
    releaseRecords(m_slates, array, alsoDeleting, "Slate");
}

void ProductionCache::releaseTakeCameraSettings(const QList<std::shared_ptr<TakeCameraSetting>>& array,
                                                bool alsoDeleting)
{
    releaseRecords(m_takeCameraSettings, array, alsoDeleting, "TakeCameraSetting");
}

void ProductionCache::releaseTakes(const QList<std::shared_ptr<Take>>& array, bool alsoDeleting)
{
    releaseRecords(m_takes, array, alsoDeleting, "Take");
}

void ProductionCache::releaseTakePhotos(const QList<std::shared_ptr<TakePhoto>>& array, bool alsoDeleting)
{
    releaseRecords(m_takePhotos, array, alsoDeleting, "TakePhoto");
}

void ProductionCache::releaseHairNotes(const QList<std::shared_ptr<HairNote>>& array, bool alsoDeleting)
{
    releaseRecords(m_hairNotes, array, alsoDeleting, "HairNote");
}

void ProductionCache::releaseMakeupNotes(const QList<std::shared_ptr<MakeupNote>>& array, bool alsoDeleting)
{
    releaseRecords(m_makeupNotes, array, alsoDeleting, "MakeupNote");
}

void ProductionCache::releasePropNotes(const QList<std::shared_ptr<PropNote>>& array, bool alsoDeleting)
{
    releaseRecords(m_propNotes, array, alsoDeleting, "PropNote");
}

void ProductionCache::releaseWardrobeNotes(const QList<std::shared_ptr<WardrobeNote>>& array,
                                           bool alsoDeleting)
{
    releaseRecords(m_wardrobeNotes, array, alsoDeleting, "WardrobeNote");
}

void ProductionCache::releaseSmartListItems(const QList<std::shared_ptr<SmartListItem>>& array,
                                            bool alsoDeleting)
{
    releaseRecords(m_smartListItems, array, alsoDeleting, "SmartListItem");
}

void ProductionCache::releaseSceneCharacterNotes(const QList<std::shared_ptr<SceneCharacterNote>>& array,
                                                 bool alsoDeleting)
{
    releaseRecords(m_sceneCharacterNotes, array, alsoDeleting, "SceneCharacterNote");
}

void ProductionCache::releaseCharacterOnSets(const QList<std::shared_ptr<CharacterOnSet>>& array,
                                             bool alsoDeleting)
{
    releaseRecords(m_characterOnSets, array, alsoDeleting, "CharacterOnSet");
}
