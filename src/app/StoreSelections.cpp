/*
 * Runs fixed SQL queries against the production's SQLite database for the keys of scenes, script
 * changes and script revisions, and builds record objects for them. A retain function hands its
 * statement to keys(), and appendMissing() then makes a record for each key the caller's list
 * lacks, so a second call with the same list adds only rows that are new to it. The records made
 * here belong to the shared pointers in that list. The list counts issue no statement of their own
 * and take the sizes of the lists the production returns.
 */
#include "app/StoreSelections.h"

#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "store/DatabaseError.h"
#include "store/Production.h"

#include <QSet>

#include <sqlite3.h>

namespace
{

// Passed with every prepare error raised here as the place it came from.
const QString sourcePath = QStringLiteral("Shared_Classes/Database_Classes/Production");

// Lets unique_ptr finalize the statement on each way out of keys(), including an exception. An
// unfinalized statement would keep the connection from closing.
struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// The keys a fixed query selects, with one optional text bound to its one parameter.
QList<qint64> keys(Production& production, const char* sql, const QString* text = nullptr)
{
    sqlite3* database = production.database();
    QList<qint64> result;
    // Without a database there are no keys and no error, so the retain functions leave their lists
    // as they were.
    if (!database)
        return result;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr) != SQLITE_OK) {
        // SQLite sets the statement to null when preparing fails, and finalizing null does
        // nothing. The unique_ptr takes ownership only after a successful prepare.
        sqlite3_finalize(prepared);
        throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, database, sourcePath,
                                            QString::fromUtf8(sql));
    }
    std::unique_ptr<sqlite3_stmt, Finalizer> query(prepared);
    if (text) {
        const QByteArray bytes = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text. The copy is needed because bytes is
        // destroyed at the end of this block, before the first step reads the parameter.
        sqlite3_bind_text(query.get(), 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    while (sqlite3_step(query.get()) == SQLITE_ROW)
        result << sqlite3_column_int64(query.get(), 0);
    return result;
}

// Appends a record for each found key that the list does not hold, comparing by key and not by
// pointer. The held keys are collected once, before anything is appended, so found must not repeat
// a key. New records go to the end in the order found: a list with 5 and 3, given 2, 3 and 7,
// becomes 5, 3, 2, 7.
template <class Record, class KeyOf>
void appendMissing(Production& production, QList<std::shared_ptr<Record>>& list, const QList<qint64>& found,
                   KeyOf keyOf)
{
    QSet<qint64> held;
    for (const auto& record : std::as_const(list))
        held.insert(keyOf(*record));
    for (const qint64 key : found)
        if (!held.contains(key))
            list.append(std::make_shared<Record>(key, &production));
}

void retainScenes(Production& production, StoreSelections::Scenes& scenes, const char* sql)
{
    appendMissing(production, scenes, keys(production, sql),
                  [](const Scene& scene) { return scene.sceneID(); });
}

} // namespace

namespace StoreSelections
{

void retainScenesCurrent(Production& production, Scenes& scenes)
{
    retainScenes(production, scenes,
                 "SELECT SceneID FROM tblScene WHERE CurrentVersionFlag = 1 ORDER BY SceneID");
}

void retainScenesPrevious(Production& production, Scenes& scenes)
{
    // The flag alone would also match the wish list; the scene number that is not empty keeps the
    // two selections apart.
    retainScenes(
        production, scenes,
        "SELECT SceneID FROM tblScene WHERE CurrentVersionFlag = 0 AND SceneNumber <> '' ORDER BY SceneID");
}

void retainScenesWishList(Production& production, Scenes& scenes)
{
    retainScenes(
        production, scenes,
        "SELECT SceneID FROM tblScene WHERE CurrentVersionFlag = 0 AND SceneNumber = '' ORDER BY SceneID");
}

// Nothing has to be undone whatever the flag says: each record lives until the last shared pointer
// to it goes.
void releaseScenes(Production&, const Scenes&, bool) {}

void retainEighthsChangedsForAll(Production& production, EighthsChangeds& rows)
{
    appendMissing(
        production, rows,
        keys(production, "SELECT EighthsChangedID FROM tblEighthsChanged ORDER BY EighthsChangedID"),
        [](const EighthsChanged& row) { return row.eighthsChangedID(); });
}

void retainEighthsChangeds(Production& production, EighthsChangeds& rows, const QString& sceneNumber)
{
    appendMissing(
        production, rows,
        keys(production,
             "SELECT EighthsChangedID FROM tblEighthsChanged WHERE SceneNumber = ? ORDER BY EighthsChangedID",
             &sceneNumber),
        [](const EighthsChanged& row) { return row.eighthsChangedID(); });
}

void releaseEighthsChangeds(Production&, const EighthsChangeds&, bool) {}

QList<std::shared_ptr<ScriptRevision>> scriptRevisions(Production& production)
{
    // An empty permanent list falls through to the query. The records built below are not added to
    // the production, so each such call gives new objects for the same rows.
    if (!production.scriptRevisions().isEmpty())
        return production.scriptRevisions();
    QList<std::shared_ptr<ScriptRevision>> revisions;
    for (const qint64 key :
         keys(production, "SELECT ScriptRevisionID FROM tblScriptRevision ORDER BY ScriptRevisionID"))
        revisions.append(std::make_shared<ScriptRevision>(key, &production));
    return revisions;
}

ProductionListCounts listCounts(const Production& production)
{
    ProductionListCounts counts;
    counts.actionNotes = production.actionNotes().size();
    counts.actionNoteTakes = production.actionNoteTakes().size();
    counts.cameras = production.cameras().size();
    counts.cameraSettings = production.cameraSettings().size();
    counts.cameraLines = production.cameraLines().size();
    counts.cameraLineParts = production.cameraLineParts().size();
    counts.cameraRolls = production.cameraRolls().size();
    counts.characters = production.characters().size();
    counts.characterInScenes = production.characterInScenes().size();
    counts.clips = production.clips().size();
    counts.dialogChanges = production.dialogChanges().size();
    counts.dialogChangeTakes = production.dialogChangeTakes().size();
    counts.eighthsChangeds = production.eighthsChangeds().size();
    counts.participants = production.participants().size();
    counts.scriptRevisions = production.scriptRevisions().size();
    counts.sceneLocations = production.sceneLocations().size();
    counts.scenes = production.scenes().size();
    counts.sceneCrediteds = production.sceneCrediteds().size();
    counts.scriptElements = production.scriptElements().size();
    counts.scriptParts = production.scriptParts().size();
    counts.shootDays = production.shootDays().size();
    counts.shots = production.shots().size();
    counts.shotScenes = production.shotScenes().size();
    counts.slates = production.slates().size();
    counts.takes = production.takes().size();
    counts.takeCameraSettings = production.takeCameraSettings().size();
    counts.takePhotos = production.takePhotos().size();
    counts.characterOnSets = production.characterOnSets().size();
    counts.sceneCharacterNotes = production.sceneCharacterNotes().size();
    counts.smartListItems = production.smartListItems().size();
    return counts;
}

} // namespace StoreSelections
