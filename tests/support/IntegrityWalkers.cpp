/*
 * Checks an open production database, and the records loaded from it, for references that point at
 * rows no longer there. One walk stays inside SQL: it takes the table of links below and runs one
 * query for each link. The other starts from the records held in memory and asks the database for
 * each one's row by key. Both only read, and both collect their findings as lines of text, so an
 * empty list means nothing was found. Table and key names are derived from one another by a naming
 * pattern, which the links and the class names have to follow.
 */
#include "support/IntegrityWalkers.h"

#include "store/CachedRecords.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <sqlite3.h>

namespace integrity
{

namespace
{

// The strings are pasted into SQL as they stand, so they have to be plain identifiers, and
// condition has to begin with a column name of the child table.
struct Link {
    const char* child;
    const char* column;
    const char* parent;
    const char* condition; // further test on the child row, or null
};

// Parents are keyed by "<name>ID" of their table "tbl<name>".
const Link links[] = {
    {"tblTake", "ShotID", "tblShot", nullptr},
    {"tblSlate", "ShotID", "tblShot", nullptr},
    {"tblShotScene", "ShotID", "tblShot", nullptr},
    {"tblCamera", "ShotID", "tblShot", nullptr},
    {"tblCameraSetting", "CameraID", "tblCamera", nullptr},
    {"tblCameraLine", "CameraID", "tblCamera", nullptr},
    {"tblCamera", "SetupID", "tblCamera", nullptr},
    {"tblShotScene", "SceneID", "tblScene", nullptr},
    {"tblCharacterInScene", "SceneID", "tblScene", nullptr},
    {"tblScriptPart", "SceneID", "tblScene", nullptr},
    {"tblSceneCredited", "SceneID", "tblScene", nullptr},
    {"tblWardrobeNote", "SceneID", "tblScene", nullptr},
    {"tblHairNote", "SceneID", "tblScene", nullptr},
    {"tblMakeupNote", "SceneID", "tblScene", nullptr},
    {"tblPropNote", "SceneID", "tblScene", nullptr},
    {"tblSceneCharacterNote", "SceneID", "tblScene", nullptr},
    {"tblCameraLinePart", "SceneID", "tblScene", nullptr},
    {"tblSceneLine", "SceneID", "tblScene", nullptr},
    {"tblSceneArrow", "SceneID", "tblScene", nullptr},
    {"tblEntityAttachment", "EntityID", "tblScene", "EntityType = 1"},
    {"tblTakeCameraSetting", "TakeID", "tblTake", nullptr},
    {"tblCameraLine", "TakeID", "tblTake", nullptr},
    {"tblActionNoteTake", "TakeID", "tblTake", nullptr},
    {"tblDialogChangeTake", "TakeID", "tblTake", nullptr},
    {"tblSceneLineTake", "TakeID", "tblTake", nullptr},
    {"tblSceneArrowTake", "TakeID", "tblTake", nullptr},
    {"tblTakePhoto", "TakeID", "tblTake", nullptr},
    {"tblTakeCameraSetting", "CameraSettingID", "tblCameraSetting", nullptr},
    {"tblClip", "TakeCameraSettingID", "tblTakeCameraSetting", nullptr},
    {"tblCameraLinePart", "CameraLineID", "tblCameraLine", nullptr},
    {"tblActionNoteTake", "ActionNoteID", "tblActionNote", nullptr},
    {"tblDialogChangeTake", "DialogChangeID", "tblDialogChange", nullptr},
    {"tblSceneLineTake", "SceneLineID", "tblSceneLine", nullptr},
    {"tblSceneArrowTake", "SceneArrowID", "tblSceneArrow", nullptr},
    {"tblActionNote", "ScriptPartID", "tblScriptPart", nullptr},
    {"tblDialogChange", "ScriptPartID", "tblScriptPart", nullptr},
    {"tblEighthsChanged", "ScriptRevisionID", "tblScriptRevision", nullptr},
    {"tblCharacterInScene", "CharacterID", "tblCharacter", nullptr},
    {"tblWardrobeNote", "CharacterID", "tblCharacter", nullptr},
    {"tblHairNote", "CharacterID", "tblCharacter", nullptr},
    {"tblMakeupNote", "CharacterID", "tblCharacter", nullptr},
    {"tblPropNote", "CharacterID", "tblCharacter", nullptr},
    {"tblSceneCharacterNote", "CharacterID", "tblCharacter", nullptr},
    {"tblCharacterOnSet", "CharacterID", "tblCharacter", nullptr},
    {"tblSmartListItem", "CharacterID", "tblCharacter", nullptr},
};

// Drops the three letters "tbl" and adds "ID": "tblTake" gives "TakeID". Child tables go through
// here as well as parents, so both need a key named this way.
QString keyOf(const QString& table)
{
    return table.mid(3) + QStringLiteral("ID");
}

bool tableExists(sqlite3* database, const QString& table)
{
    // The name is compared as a bound value, and a view of the same name does not count.
    return testdb::scalar(
               database,
               QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
               {table})
               .toLongLong() > 0;
}

bool rowExists(sqlite3* database, const QString& table, qint64 key)
{
    // SQLite binds values, not identifiers, so the table and its key column go into the text and
    // only the key is bound.
    return testdb::scalar(database,
                          QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, keyOf(table)),
                          {key})
               .toLongLong() > 0;
}

// Walks one cache against the table named after its record type; type is the bare class name,
// "Take" for "tblTake".
template <class T>
void staleIn(const RecordCache<T>& cache, sqlite3* database, const char* type, QStringList& found)
{
    const QString table = QStringLiteral("tbl") + QString::fromLatin1(type);
    // With the table gone, the query made for each record could not be prepared, so the whole
    // cache is passed over.
    if (!tableExists(database, table))
        return;
    // Runs one query per cached record. The cache's own keyOf gives the record's key here, while
    // the function of that name above turns a table name into a column name.
    for (const auto& record : cache)
        if (!rowExists(database, table, cache.keyOf(*record)))
            found << QStringLiteral("cached %1 %2").arg(QString::fromLatin1(type)).arg(cache.keyOf(*record));
}

// Does for a plain list of parts what staleIn does for a cache. The holder's words open each
// entry, because the same part can sit in several lists.
void staleParts(const QList<std::shared_ptr<CameraLinePart>>& parts, sqlite3* database, const QString& holder,
                QStringList& found)
{
    if (!tableExists(database, QStringLiteral("tblCameraLinePart")))
        return;
    // Null entries in the list are skipped, not reported.
    for (const auto& part : parts)
        if (part && !rowExists(database, QStringLiteral("tblCameraLinePart"), part->cameraLinePartID()))
            found << QStringLiteral("%1 holds CameraLinePart %2").arg(holder).arg(part->cameraLinePartID());
}

} // namespace

QStringList orphanRows(sqlite3* database)
{
    QStringList found;
    for (const Link& link : links) {
        const QString child = QString::fromLatin1(link.child);
        const QString parent = QString::fromLatin1(link.parent);
        const QString column = QString::fromLatin1(link.column);
        // A table that is not there holds no orphans (a test may have dropped one).
        if (!tableExists(database, child) || !tableExists(database, parent))
            continue;
        // For the first link this reads: SELECT c.TakeID, c.ShotID FROM tblTake c WHERE c.ShotID
        // <> 0 AND NOT EXISTS (SELECT 1 FROM tblShot p WHERE p.ShotID = c.ShotID). A NULL link
        // fails the <> 0 test too, so it counts as naming nothing. The aliases c and p keep the
        // two sides apart where a table is its own parent, as tblCamera is through SetupID.
        QString sql = QStringLiteral("SELECT c.%1, c.%2 FROM %3 c WHERE c.%2 <> 0 AND NOT EXISTS "
                                     "(SELECT 1 FROM %4 p WHERE p.%5 = c.%2)")
                          .arg(keyOf(child), column, child, parent, keyOf(parent));
        // The "c." goes before the condition's first word, giving " AND c.EntityType = 1";
        // attachments with another EntityType are then not looked up in tblScene.
        if (link.condition)
            sql += QStringLiteral(" AND c.") + QString::fromLatin1(link.condition);
        // A row with two broken links is reported twice, once under each column.
        for (const QVariantList& row : testdb::rows(database, sql))
            found << QStringLiteral("%1 %2: %3 %4")
                         .arg(child, row.at(0).toString(), column, row.at(1).toString());
    }
    return found;
}

QStringList staleCacheEntries(Production& production)
{
    sqlite3* database = production.database();
    QStringList found;
// The # turns the type's name into the string from which staleIn builds the table name: (Camera,
// cameras) walks production.cameras() against tblCamera. The class name therefore has to match its
// table.
#define CORVINA_WALK(Type, cacheName) staleIn(production.cacheName(), database, #Type, found)
    // A cache is walked only if it has a line here, so a new one needs its own.
    CORVINA_WALK(ActionNote, actionNotes);
    CORVINA_WALK(ActionNoteTake, actionNoteTakes);
    CORVINA_WALK(Camera, cameras);
    CORVINA_WALK(CameraSetting, cameraSettings);
    CORVINA_WALK(CameraLine, cameraLines);
    CORVINA_WALK(Character, characters);
    CORVINA_WALK(CharacterInScene, characterInScenes);
    CORVINA_WALK(Clip, clips);
    CORVINA_WALK(DialogChange, dialogChanges);
    CORVINA_WALK(DialogChangeTake, dialogChangeTakes);
    CORVINA_WALK(EighthsChanged, eighthsChangeds);
    CORVINA_WALK(Participant, participants);
    CORVINA_WALK(Scene, scenes);
    CORVINA_WALK(SceneCredited, sceneCrediteds);
    CORVINA_WALK(ScriptPart, scriptParts);
    CORVINA_WALK(Attachment, attachments);
    CORVINA_WALK(EntityAttachment, entityAttachments);
    CORVINA_WALK(AttachmentArrow, attachmentArrows);
    CORVINA_WALK(AttachmentLine, attachmentLines);
    CORVINA_WALK(SceneArrow, sceneArrows);
    CORVINA_WALK(SceneArrowTake, sceneArrowTakes);
    CORVINA_WALK(SceneLine, sceneLines);
    CORVINA_WALK(SceneLineTake, sceneLineTakes);
    CORVINA_WALK(Shot, shots);
    CORVINA_WALK(ShotScene, shotScenes);
    CORVINA_WALK(Slate, slates);
    CORVINA_WALK(TakeCameraSetting, takeCameraSettings);
    CORVINA_WALK(Take, takes);
    CORVINA_WALK(TakePhoto, takePhotos);
    CORVINA_WALK(HairNote, hairNotes);
    CORVINA_WALK(MakeupNote, makeupNotes);
    CORVINA_WALK(PropNote, propNotes);
    CORVINA_WALK(WardrobeNote, wardrobeNotes);
    CORVINA_WALK(SmartListItem, smartListItems);
    CORVINA_WALK(SceneCharacterNote, sceneCharacterNotes);
    CORVINA_WALK(CharacterOnSet, characterOnSets);
#undef CORVINA_WALK
    // Parts are also reached through the lines that hold them. One left both in a line and in the
    // store's list gives two entries, which tells the two places apart.
    for (const auto& line : production.cameraLines())
        staleParts(line->cameraLineParts(), database,
                   QStringLiteral("cached CameraLine %1").arg(line->cameraLineID()), found);
    staleParts(production.cameraLineParts(), database, QStringLiteral("the store's list"), found);
    return found;
}

} // namespace integrity
