// The cascading deletes: a shot, a shot's link to a scene, a camera line with its camera, the note
// links and drawn lines of a take, a note, the child rows of a deleted scene, a character; and the
// plain statements over setup links and eighths changes.
//
// Every cascade is one transaction. It walks the ownership links in the tables (0 names nothing),
// deletes each row it reaches once, through its record so that a unit file logs one "D" per row
// that existed when the file was made, and only once the transaction is released gives the
// deleted records back to the cache and edits the cached records that pointed at them. A failure
// rolls everything back and raises the database error; the cache is then as it was.
#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "queries/CompleteClip.h"
#include "queries/QuerySupport.h"
#include "store/CachedRecords.h"
#include "store/Production.h"

#include <QSet>

#include <tuple>

namespace
{

// How the cascade reaches the cache of a record type, and how it makes a record to delete a row
// that is not cached (without loading anything).
template <class T> struct Kind;

#define CORVINA_CASCADE_KIND(Type, cacheName, releaseName, keySetter)                                        \
    template <> struct Kind<Type> {                                                                          \
        static RecordCache<Type>* cache(Production& p) { return &p.cacheName(); }                            \
        static void release(Production& p, const QList<std::shared_ptr<Type>>& records)                      \
        {                                                                                                    \
            p.releaseName(records, true);                                                                    \
        }                                                                                                    \
        static std::shared_ptr<Type> blank(Production& p, qint64 key)                                        \
        {                                                                                                    \
            auto record = std::make_shared<Type>();                                                          \
            record->keySetter(key);                                                                          \
            record->setProduction(&p);                                                                       \
            return record;                                                                                   \
        }                                                                                                    \
    }

CORVINA_CASCADE_KIND(Shot, shots, releaseShots, setShotID);
CORVINA_CASCADE_KIND(ShotScene, shotScenes, releaseShotScenes, setShotSceneID);
CORVINA_CASCADE_KIND(Camera, cameras, releaseCameras, setCameraID);
CORVINA_CASCADE_KIND(CameraSetting, cameraSettings, releaseCameraSettings, setCameraSettingID);
CORVINA_CASCADE_KIND(Take, takes, releaseTakes, setTakeID);
CORVINA_CASCADE_KIND(TakeCameraSetting, takeCameraSettings, releaseTakeCameraSettings,
                     setTakeCameraSettingID);
CORVINA_CASCADE_KIND(Clip, clips, releaseClips, setClipID);
CORVINA_CASCADE_KIND(Slate, slates, releaseSlates, setSlateID);
CORVINA_CASCADE_KIND(CameraLine, cameraLines, releaseCameraLines, setCameraLineID);
CORVINA_CASCADE_KIND(ActionNote, actionNotes, releaseActionNotes, setActionNoteID);
CORVINA_CASCADE_KIND(ActionNoteTake, actionNoteTakes, releaseActionNoteTakes, setActionNoteTakeID);
CORVINA_CASCADE_KIND(DialogChange, dialogChanges, releaseDialogChanges, setDialogChangeID);
CORVINA_CASCADE_KIND(DialogChangeTake, dialogChangeTakes, releaseDialogChangeTakes, setDialogChangeTakeID);
CORVINA_CASCADE_KIND(SceneLine, sceneLines, releaseSceneLines, setSceneLineID);
CORVINA_CASCADE_KIND(SceneLineTake, sceneLineTakes, releaseSceneLineTakes, setSceneLineTakeID);
CORVINA_CASCADE_KIND(SceneArrow, sceneArrows, releaseSceneArrows, setSceneArrowID);
CORVINA_CASCADE_KIND(SceneArrowTake, sceneArrowTakes, releaseSceneArrowTakes, setSceneArrowTakeID);
CORVINA_CASCADE_KIND(TakePhoto, takePhotos, releaseTakePhotos, setTakePhotoID);
CORVINA_CASCADE_KIND(CharacterInScene, characterInScenes, releaseCharacterInScenes, setCharacterInSceneID);
CORVINA_CASCADE_KIND(ScriptPart, scriptParts, releaseScriptParts, setScriptPartID);
CORVINA_CASCADE_KIND(SceneCredited, sceneCrediteds, releaseSceneCrediteds, setSceneCreditedID);
CORVINA_CASCADE_KIND(WardrobeNote, wardrobeNotes, releaseWardrobeNotes, setNoteID);
CORVINA_CASCADE_KIND(HairNote, hairNotes, releaseHairNotes, setNoteID);
CORVINA_CASCADE_KIND(MakeupNote, makeupNotes, releaseMakeupNotes, setNoteID);
CORVINA_CASCADE_KIND(PropNote, propNotes, releasePropNotes, setNoteID);
CORVINA_CASCADE_KIND(SceneCharacterNote, sceneCharacterNotes, releaseSceneCharacterNotes,
                     setSceneCharacterNoteID);
CORVINA_CASCADE_KIND(EntityAttachment, entityAttachments, releaseEntityAttachments, setEntityAttachmentID);
CORVINA_CASCADE_KIND(CharacterOnSet, characterOnSets, releaseCharacterOnSets, setCharacterOnSetID);
CORVINA_CASCADE_KIND(SmartListItem, smartListItems, releaseSmartListItems, setSmartListItemID);
CORVINA_CASCADE_KIND(Character, characters, releaseCharacters, setCharacterID);

#undef CORVINA_CASCADE_KIND

// Camera-line parts have no cache of their own: their lines hold them.
template <> struct Kind<CameraLinePart> {
    static RecordCache<CameraLinePart>* cache(Production&) { return nullptr; }
    static void release(Production&, const QList<std::shared_ptr<CameraLinePart>>&) {}
    static std::shared_ptr<CameraLinePart> blank(Production& p, qint64 key)
    {
        auto part = std::make_shared<CameraLinePart>();
        part->setCameraLinePartID(key);
        part->setProduction(&p);
        return part;
    }
};

// The keys of the rows one cascade deleted, of one record type, in the order deleted.
template <class T> struct Deleted {
    QSet<qint64> keys;
    QList<qint64> order;
};

// The plain statement over other cameras' setup links, not logged in a unit file; true once it
// ran. A statement that cannot be prepared is passed over, and so is the result of its step.
bool clearStoredSetupLinks(sqlite3* database, qint64 cameraID)
{
    queries::OneShot update(database, "UPDATE tblCamera SET SetupID = 0 WHERE SetupID=?");
    if (!update.prepared())
        return false;
    update.bind({cameraID});
    return update.step() == SQLITE_DONE;
}

// Gives every cached camera whose setup link names the camera a clean link of 0, as the table has
// it after the link was cleared.
void clearCachedSetupLinks(Production& production, const QSet<qint64>& cameraIDs)
{
    if (cameraIDs.isEmpty())
        return;
    for (const auto& camera : production.cameras()) {
        if (!cameraIDs.contains(camera->setupID()))
            continue;
        const bool dirty = camera->isDirty();
        camera->setSetupID(0);
        camera->setSetupID_OV(0);
        camera->setIsDirty(dirty);
    }
}

// One cascade: the transaction, the rows deleted so far, and the walks along the ownership links.
class Cascade
{
public:
    Cascade(Production& production, const char* operation)
        : m_production(production), m_database(production.database()), m_operation(operation),
          m_savepoint(m_database, "cascade_delete", DatabaseError::DeleteFailed,
                      QString::fromLatin1(queries::productionSource), operation)
    {
    }

    QList<qint64> keys(const char* sql, qint64 key)
    {
        return queries::selectIntegers(m_database, sql, {key}, m_operation);
    }
    QList<std::pair<qint64, qint64>> pairs(const char* sql, qint64 key)
    {
        return queries::selectIntegerPairs(m_database, sql, {key}, m_operation);
    }
    bool exists(const char* sql, qint64 key) { return !keys(sql, key).isEmpty(); }

    // Deletes the row through the cached record, or through a record made for the purpose; a row
    // this cascade already deleted is passed over.
    template <class T> void remove(qint64 key)
    {
        Deleted<T>& deleted = std::get<Deleted<T>>(m_deleted);
        if (deleted.keys.contains(key))
            return;
        std::shared_ptr<T> record;
        if (RecordCache<T>* cache = Kind<T>::cache(m_production))
            record = cache->find(key);
        if (!record)
            record = Kind<T>::blank(m_production, key);
        record->deleteFromDatabase();
        deleted.keys.insert(key);
        deleted.order.append(key);
    }
    template <class T> void removeAll(const char* sql, qint64 key)
    {
        for (const qint64 child : keys(sql, key))
            remove<T>(child);
    }

    // ---- the walks ----

    void removeShot(qint64 shotID)
    {
        for (const qint64 takeID : keys("SELECT TakeID FROM tblTake WHERE ShotID = ?", shotID))
            removeTake(takeID);
        for (const qint64 cameraID : keys("SELECT CameraID FROM tblCamera WHERE ShotID = ?", shotID))
            removeCamera(cameraID);
        removeAll<Slate>("SELECT SlateID FROM tblSlate WHERE ShotID = ?", shotID);
        removeAll<ShotScene>("SELECT ShotSceneID FROM tblShotScene WHERE ShotID = ?", shotID);
        remove<Shot>(shotID);
    }

    // The take with its settings and clips, its camera lines on every camera, its note and drawing
    // links (and the notes and drawn lines left without a take), its arrow links and photos.
    void removeTake(qint64 takeID)
    {
        for (const qint64 setting :
             keys("SELECT TakeCameraSettingID FROM tblTakeCameraSetting WHERE TakeID = ?", takeID))
            removeTakeCameraSetting(setting);
        for (const qint64 line : keys("SELECT CameraLineID FROM tblCameraLine WHERE TakeID = ?", takeID))
            removeCameraLine(line);
        removeNoteLinksOfTake(takeID);
        removeDrawnLineLinksOfTake(takeID);
        removeAll<SceneArrowTake>("SELECT SceneArrowTakeID FROM tblSceneArrowTake WHERE TakeID = ?", takeID);
        removeAll<TakePhoto>("SELECT TakePhotoID FROM tblTakePhoto WHERE TakeID = ?", takeID);
        remove<Take>(takeID);
    }

    void removeTakeCameraSetting(qint64 takeCameraSettingID)
    {
        removeAll<Clip>("SELECT ClipID FROM tblClip WHERE TakeCameraSettingID = ?", takeCameraSettingID);
        remove<TakeCameraSetting>(takeCameraSettingID);
    }

    void removeCameraSetting(qint64 cameraSettingID)
    {
        for (const qint64 setting :
             keys("SELECT TakeCameraSettingID FROM tblTakeCameraSetting WHERE CameraSettingID = ?",
                  cameraSettingID))
            removeTakeCameraSetting(setting);
        remove<CameraSetting>(cameraSettingID);
    }

    // The camera with its settings (and the take settings and clips under them) and every camera
    // line of it; other cameras sharing its setup lose the link.
    void removeCamera(qint64 cameraID)
    {
        clearSetupLinks(cameraID);
        for (const qint64 setting :
             keys("SELECT CameraSettingID FROM tblCameraSetting WHERE CameraID = ?", cameraID))
            removeCameraSetting(setting);
        for (const qint64 line : keys("SELECT CameraLineID FROM tblCameraLine WHERE CameraID = ?", cameraID))
            removeCameraLine(line);
        remove<Camera>(cameraID);
    }

    void removeCameraLine(qint64 cameraLineID)
    {
        removeAll<CameraLinePart>("SELECT CameraLinePartID FROM tblCameraLinePart WHERE CameraLineID = ?",
                                  cameraLineID);
        remove<CameraLine>(cameraLineID);
    }

    void removeActionNote(qint64 actionNoteID)
    {
        remove<ActionNote>(actionNoteID);
        removeAll<ActionNoteTake>("SELECT ActionNoteTakeID FROM tblActionNoteTake WHERE ActionNoteID = ?",
                                  actionNoteID);
    }

    void removeDialogChange(qint64 dialogChangeID)
    {
        remove<DialogChange>(dialogChangeID);
        removeAll<DialogChangeTake>(
            "SELECT DialogChangeTakeID FROM tblDialogChangeTake WHERE DialogChangeID = ?", dialogChangeID);
    }

    void removeSceneLine(qint64 sceneLineID)
    {
        removeAll<SceneLineTake>("SELECT SceneLineTakeID FROM tblSceneLineTake WHERE SceneLineID = ?",
                                 sceneLineID);
        remove<SceneLine>(sceneLineID);
    }

    void removeSceneArrow(qint64 sceneArrowID)
    {
        removeAll<SceneArrowTake>("SELECT SceneArrowTakeID FROM tblSceneArrowTake WHERE SceneArrowID = ?",
                                  sceneArrowID);
        remove<SceneArrow>(sceneArrowID);
    }

    // The take's links to notes and dialogue changes; a note or change left without a link goes
    // with it, except an action note made on a scene's first shot.
    void removeNoteLinksOfTake(qint64 takeID)
    {
        const QList<qint64> notes =
            keys("SELECT ActionNoteID FROM tblActionNoteTake WHERE TakeID = ?", takeID);
        removeAll<ActionNoteTake>("SELECT ActionNoteTakeID FROM tblActionNoteTake WHERE TakeID = ?", takeID);
        for (const qint64 note : notes)
            if (!exists("SELECT ActionNoteTakeID FROM tblActionNoteTake WHERE ActionNoteID = ?", note) &&
                firstShotFlag(note) == 0)
                removeActionNote(note);

        const QList<qint64> changes =
            keys("SELECT DialogChangeID FROM tblDialogChangeTake WHERE TakeID = ?", takeID);
        removeAll<DialogChangeTake>("SELECT DialogChangeTakeID FROM tblDialogChangeTake WHERE TakeID = ?",
                                    takeID);
        for (const qint64 change : changes)
            if (!exists("SELECT DialogChangeTakeID FROM tblDialogChangeTake WHERE DialogChangeID = ?",
                        change) &&
                exists("SELECT DialogChangeID FROM tblDialogChange WHERE DialogChangeID = ?", change))
                removeDialogChange(change);
    }

    // The take's links to drawn scene lines; a line left without a link goes with it.
    void removeDrawnLineLinksOfTake(qint64 takeID)
    {
        const QList<qint64> lines = keys("SELECT SceneLineID FROM tblSceneLineTake WHERE TakeID = ?", takeID);
        removeAll<SceneLineTake>("SELECT SceneLineTakeID FROM tblSceneLineTake WHERE TakeID = ?", takeID);
        for (const qint64 line : lines)
            if (!exists("SELECT SceneLineTakeID FROM tblSceneLineTake WHERE SceneLineID = ?", line) &&
                exists("SELECT SceneLineID FROM tblSceneLine WHERE SceneLineID = ?", line))
                removeSceneLine(line);
    }

    void removeScriptPart(qint64 scriptPartID)
    {
        for (const qint64 note :
             keys("SELECT ActionNoteID FROM tblActionNote WHERE ScriptPartID = ?", scriptPartID))
            removeActionNote(note);
        for (const qint64 change :
             keys("SELECT DialogChangeID FROM tblDialogChange WHERE ScriptPartID = ?", scriptPartID))
            removeDialogChange(change);
        remove<ScriptPart>(scriptPartID);
    }

    // Everything of a scene version but the scene row, its attachments and the change history.
    void removeSceneChildren(qint64 sceneID)
    {
        removeAll<CharacterInScene>("SELECT CharacterInSceneID FROM tblCharacterInScene WHERE SceneID = ?",
                                    sceneID);
        for (const qint64 part : keys("SELECT ScriptPartID FROM tblScriptPart WHERE SceneID = ?", sceneID))
            removeScriptPart(part);
        removeAll<SceneCredited>("SELECT SceneCreditedID FROM tblSceneCredited WHERE SceneID = ?", sceneID);
        removeAll<WardrobeNote>("SELECT WardrobeNoteID FROM tblWardrobeNote WHERE SceneID = ?", sceneID);
        removeAll<HairNote>("SELECT HairNoteID FROM tblHairNote WHERE SceneID = ?", sceneID);
        removeAll<MakeupNote>("SELECT MakeupNoteID FROM tblMakeupNote WHERE SceneID = ?", sceneID);
        removeAll<PropNote>("SELECT PropNoteID FROM tblPropNote WHERE SceneID = ?", sceneID);
        removeAll<SceneCharacterNote>(
            "SELECT SceneCharacterNoteID FROM tblSceneCharacterNote WHERE SceneID = ?", sceneID);
        removeAll<CameraLinePart>("SELECT CameraLinePartID FROM tblCameraLinePart WHERE SceneID = ?",
                                  sceneID);
        removeAll<ShotScene>("SELECT ShotSceneID FROM tblShotScene WHERE SceneID = ?", sceneID);
        for (const qint64 line : keys("SELECT SceneLineID FROM tblSceneLine WHERE SceneID = ?", sceneID))
            removeSceneLine(line);
        for (const qint64 arrow : keys("SELECT SceneArrowID FROM tblSceneArrow WHERE SceneID = ?", sceneID))
            removeSceneArrow(arrow);
        removeAll<EntityAttachment>(
            "SELECT EntityAttachmentID FROM tblEntityAttachment WHERE EntityID = ? AND EntityType = 1",
            sceneID);
    }

    void removeCharacter(qint64 characterID)
    {
        removeAll<CharacterInScene>(
            "SELECT CharacterInSceneID FROM tblCharacterInScene WHERE CharacterID = ?", characterID);
        removeAll<WardrobeNote>("SELECT WardrobeNoteID FROM tblWardrobeNote WHERE CharacterID = ?",
                                characterID);
        removeAll<HairNote>("SELECT HairNoteID FROM tblHairNote WHERE CharacterID = ?", characterID);
        removeAll<MakeupNote>("SELECT MakeupNoteID FROM tblMakeupNote WHERE CharacterID = ?", characterID);
        removeAll<PropNote>("SELECT PropNoteID FROM tblPropNote WHERE CharacterID = ?", characterID);
        removeAll<SceneCharacterNote>(
            "SELECT SceneCharacterNoteID FROM tblSceneCharacterNote WHERE CharacterID = ?", characterID);
        removeAll<CharacterOnSet>("SELECT CharacterOnSetID FROM tblCharacterOnSet WHERE CharacterID = ?",
                                  characterID);
        removeAll<SmartListItem>("SELECT SmartListItemID FROM tblSmartListItem WHERE CharacterID = ?",
                                 characterID);
        remove<Character>(characterID);
    }

    // The action note's first-shot flag as the cache holds it, else as stored; -1 without a note.
    qint64 firstShotFlag(qint64 actionNoteID)
    {
        if (const auto& cached = m_production.actionNoteForID(actionNoteID))
            return cached->firstShotFlag();
        const QList<qint64> flag =
            keys("SELECT FirstShotFlag FROM tblActionNote WHERE ActionNoteID = ?", actionNoteID);
        return flag.isEmpty() ? -1 : flag.first();
    }

    // Other cameras sharing the camera's setup lose the link; the cache follows at the end.
    void clearSetupLinks(qint64 cameraID)
    {
        if (clearStoredSetupLinks(m_database, cameraID))
            m_clearedSetupLinks.insert(cameraID);
    }

    // Releases the transaction, then gives the deleted records back and edits the cached records
    // that pointed at them.
    void finish()
    {
        m_savepoint.commit();
        giveBack<Shot>();
        giveBack<ShotScene>();
        giveBack<Camera>();
        giveBack<CameraSetting>();
        giveBack<Take>();
        giveBack<TakeCameraSetting>();
        giveBack<Clip>();
        giveBack<Slate>();
        giveBack<CameraLine>();
        giveBack<ActionNote>();
        giveBack<ActionNoteTake>();
        giveBack<DialogChange>();
        giveBack<DialogChangeTake>();
        giveBack<SceneLine>();
        giveBack<SceneLineTake>();
        giveBack<SceneArrow>();
        giveBack<SceneArrowTake>();
        giveBack<TakePhoto>();
        giveBack<CharacterInScene>();
        giveBack<ScriptPart>();
        giveBack<SceneCredited>();
        giveBack<WardrobeNote>();
        giveBack<HairNote>();
        giveBack<MakeupNote>();
        giveBack<PropNote>();
        giveBack<SceneCharacterNote>();
        giveBack<EntityAttachment>();
        giveBack<CharacterOnSet>();
        giveBack<SmartListItem>();
        giveBack<Character>();
        dropDeletedParts();
        clearCachedSetupLinks(m_production, m_clearedSetupLinks);
    }

private:
    template <class T> void giveBack()
    {
        const Deleted<T>& deleted = std::get<Deleted<T>>(m_deleted);
        if (deleted.order.isEmpty())
            return;
        RecordCache<T>& cache = *Kind<T>::cache(m_production);
        QList<std::shared_ptr<T>> cached;
        for (const qint64 key : deleted.order)
            if (const auto& record = cache.find(key))
                cached.append(record);
        Kind<T>::release(m_production, cached);
    }

    // The deleted marks leave the cached lines that held them, and the store's list of parts.
    void dropDeletedParts()
    {
        const QSet<qint64>& parts = std::get<Deleted<CameraLinePart>>(m_deleted).keys;
        if (parts.isEmpty())
            return;
        auto deleted = [&parts](const std::shared_ptr<CameraLinePart>& part) {
            return part && parts.contains(part->cameraLinePartID());
        };
        for (const auto& line : m_production.cameraLines())
            line->cameraLineParts().removeIf(deleted);
        m_production.cameraLineParts().removeIf(deleted);
    }

    Production& m_production;
    sqlite3* m_database;
    const char* m_operation;
    record::RecordSavepoint m_savepoint;
    std::tuple<Deleted<Shot>, Deleted<ShotScene>, Deleted<Camera>, Deleted<CameraSetting>, Deleted<Take>,
               Deleted<TakeCameraSetting>, Deleted<Clip>, Deleted<Slate>, Deleted<CameraLine>,
               Deleted<CameraLinePart>, Deleted<ActionNote>, Deleted<ActionNoteTake>, Deleted<DialogChange>,
               Deleted<DialogChangeTake>, Deleted<SceneLine>, Deleted<SceneLineTake>, Deleted<SceneArrow>,
               Deleted<SceneArrowTake>, Deleted<TakePhoto>, Deleted<CharacterInScene>, Deleted<ScriptPart>,
               Deleted<SceneCredited>, Deleted<WardrobeNote>, Deleted<HairNote>, Deleted<MakeupNote>,
               Deleted<PropNote>, Deleted<SceneCharacterNote>, Deleted<EntityAttachment>,
               Deleted<CharacterOnSet>, Deleted<SmartListItem>, Deleted<Character>>
        m_deleted;
    QSet<qint64> m_clearedSetupLinks;
};

} // namespace

namespace
{

// Runs one cascade: nothing at all on a read-only file, else the walk in one transaction and the
// cache brought up to date once it is released.
template <class Walk> void runCascade(Production& production, const char* operation, Walk walk)
{
    if (queries::isReadOnly(production.database()))
        return;
    Cascade cascade(production, operation);
    walk(cascade);
    cascade.finish();
}

} // namespace

bool Production::deleteShot(qint64 shotID)
{
    runCascade(*this, "deleteShot", [&](Cascade& cascade) {
        if (cascade.exists("SELECT ShotID FROM tblShot WHERE ShotID = ?", shotID))
            cascade.removeShot(shotID);
    });
    return true;
}

bool Production::deleteShotScene(qint64 shotSceneID)
{
    runCascade(*this, "deleteShotScene", [&](Cascade& cascade) {
        const QList<qint64> shots =
            cascade.keys("SELECT ShotID FROM tblShotScene WHERE ShotSceneID = ?", shotSceneID);
        if (shots.isEmpty())
            return;
        const qint64 sceneID =
            cascade.keys("SELECT SceneID FROM tblShotScene WHERE ShotSceneID = ?", shotSceneID).first();
        const QList<qint64> shotTakes =
            cascade.keys("SELECT TakeID FROM tblTake WHERE ShotID = ?", shots.first());
        const QSet<qint64> takes(shotTakes.cbegin(), shotTakes.cend());
        // Asked while the link being removed is still stored, so that it counts: a first-shot note
        // stays with the scene.
        const bool firstShotNotesGo = !sceneInAnyShotsForSceneID(sceneID);

        // Takes the links to the shot's takes off one of the scene's notes; answers whether any
        // link to another take remains.
        auto keepsOtherLinks = [&](const char* linksOfNote, qint64 note, auto removeLink) {
            bool kept = false;
            for (const auto& [link, take] : cascade.pairs(linksOfNote, note)) {
                if (takes.contains(take))
                    removeLink(link);
                else
                    kept = true;
            }
            return kept;
        };

        for (const qint64 part : cascade.keys(
                 "SELECT ScriptPartID FROM tblScriptPart WHERE SceneID = ? ORDER BY PageOrder", sceneID)) {
            for (const qint64 note :
                 cascade.keys("SELECT ActionNoteID FROM tblActionNote WHERE ScriptPartID = ?", part)) {
                const bool kept = keepsOtherLinks(
                    "SELECT ActionNoteTakeID, TakeID FROM tblActionNoteTake WHERE ActionNoteID = ?", note,
                    [&](qint64 link) { cascade.remove<ActionNoteTake>(link); });
                const bool goes = cascade.firstShotFlag(note) == 1 ? firstShotNotesGo : !kept;
                if (goes)
                    cascade.removeActionNote(note);
            }
            for (const qint64 change :
                 cascade.keys("SELECT DialogChangeID FROM tblDialogChange WHERE ScriptPartID = ?", part)) {
                const bool kept = keepsOtherLinks(
                    "SELECT DialogChangeTakeID, TakeID FROM tblDialogChangeTake WHERE DialogChangeID = ?",
                    change, [&](qint64 link) { cascade.remove<DialogChangeTake>(link); });
                if (!kept)
                    cascade.removeDialogChange(change);
            }
        }
        cascade.remove<ShotScene>(shotSceneID);
    });
    return true;
}

bool Production::deleteTakeUsingCompleteClip(const CompleteClip& row)
{
    runCascade(*this, "deleteTakeUsingCompleteClip", [&](Cascade& cascade) {
        if (row.clip() && cascade.exists("SELECT ClipID FROM tblClip WHERE ClipID = ?", row.clip()->clipID()))
            cascade.remove<Clip>(row.clip()->clipID());
        if (!row.take() ||
            !cascade.exists("SELECT TakeID FROM tblTake WHERE TakeID = ?", row.take()->takeID()))
            return;
        const qint64 takeID = row.take()->takeID();
        // Settings used by this take alone go with it; those other takes use stay.
        for (const qint64 setting : cascade.keys(
                 "SELECT DISTINCT CameraSettingID FROM tblTakeCameraSetting WHERE TakeID = ?", takeID))
            if (!takeCameraSetting(setting, takeID) &&
                cascade.exists("SELECT CameraSettingID FROM tblCameraSetting WHERE CameraSettingID = ?",
                               setting))
                cascade.removeCameraSetting(setting);
        cascade.removeTake(takeID);
    });
    return true;
}

bool Production::deleteCameraLine(qint64 cameraLineID, qint64 onShootDayID)
{
    Q_UNUSED(onShootDayID);
    runCascade(*this, "deleteCameraLine", [&](Cascade& cascade) {
        const QList<qint64> cameras =
            cascade.keys("SELECT CameraID FROM tblCameraLine WHERE CameraLineID = ?", cameraLineID);
        if (cameras.isEmpty())
            return;
        // The line's camera goes with all its lines, settings and clips; the takes stay.
        if (cascade.exists("SELECT CameraID FROM tblCamera WHERE CameraID = ?", cameras.first()))
            cascade.removeCamera(cameras.first());
        cascade.removeCameraLine(cameraLineID);
    });
    return true;
}

bool Production::deleteActionNoteDialogChangesForTake(qint64 takeID)
{
    runCascade(*this, "deleteActionNoteDialogChangesForTake",
               [&](Cascade& cascade) { cascade.removeNoteLinksOfTake(takeID); });
    return true;
}

void Production::deleteDrawingsForTake(qint64 takeID)
{
    runCascade(*this, "deleteDrawingsForTake",
               [&](Cascade& cascade) { cascade.removeDrawnLineLinksOfTake(takeID); });
}

bool Production::deleteActionNote(qint64 actionNoteID)
{
    runCascade(*this, "deleteActionNote", [&](Cascade& cascade) {
        if (cascade.exists("SELECT ActionNoteID FROM tblActionNote WHERE ActionNoteID = ?", actionNoteID))
            cascade.removeActionNote(actionNoteID);
    });
    return true;
}

bool Production::deleteDialogChange(qint64 dialogChangeID)
{
    runCascade(*this, "deleteDialogChange", [&](Cascade& cascade) {
        if (cascade.exists("SELECT DialogChangeID FROM tblDialogChange WHERE DialogChangeID = ?",
                           dialogChangeID))
            cascade.removeDialogChange(dialogChangeID);
    });
    return true;
}

bool Production::deleteSceneChildRecordsForSceneID(qint64 sceneID)
{
    runCascade(*this, "deleteSceneChildRecordsForSceneID",
               [&](Cascade& cascade) { cascade.removeSceneChildren(sceneID); });
    return true;
}

void Production::deleteCharacter(const std::shared_ptr<Character>& character)
{
    if (!character)
        return;
    runCascade(*this, "deleteCharacter",
               [&](Cascade& cascade) { cascade.removeCharacter(character->characterID()); });
}

void Production::deleteSetupLinksForCameraID(qint64 cameraID)
{
    if (clearStoredSetupLinks(database(), cameraID))
        clearCachedSetupLinks(*this, {cameraID});
}

namespace
{

// Takes the cached changes that qualify out of the cache, whatever their holders, and runs the
// plain delete; false when the statement cannot be prepared.
template <class Qualifies>
bool deleteEighthsChanges(Production& production, const char* sql,
                          std::initializer_list<queries::Bound> values, Qualifies qualifies)
{
    queries::OneShot remove(production.database(), sql);
    if (!remove.prepared())
        return false;
    if (queries::isReadOnly(production.database()))
        return true;
    QList<std::shared_ptr<EighthsChanged>> leaving;
    for (const auto& change : production.eighthsChangeds())
        if (qualifies(*change))
            leaving.append(change);
    production.releaseEighthsChangeds(leaving, true);
    remove.bind(values);
    remove.step();
    return true;
}

} // namespace

bool Production::deleteEighthsChangedForScene(const QString& sceneNumber, qint64 scriptRevisionID)
{
    return deleteEighthsChanges(
        *this, "DELETE FROM tblEighthsChanged WHERE SceneNumber=? AND ScriptRevisionID=?",
        {sceneNumber, scriptRevisionID}, [&](const EighthsChanged& change) {
            return change.sceneNumber() == sceneNumber && change.scriptRevisionID() == scriptRevisionID;
        });
}

bool Production::deleteEighthsChangedForScriptRevision(qint64 scriptRevisionID)
{
    return deleteEighthsChanges(
        *this, "DELETE FROM tblEighthsChanged WHERE ScriptRevisionID=?", {scriptRevisionID},
        [&](const EighthsChanged& change) { return change.scriptRevisionID() == scriptRevisionID; });
}
