// The loaders: the regular ones from the table of cached types, then those with a query of their
// own. Each forms its query with bound values and hands it to the generic loader.
#include "store/CachedRecords.h"
#include "store/ProductionCache.h"
#include "store/ProductionCacheRules.h"

// The keys of a type's rows: SELECT TypeID FROM tblType.
#define CACHE_SELECT_KEYS(Type) "SELECT " #Type "ID FROM tbl" #Type
// Loads the rows of a type that the clauses select (whole rows, or keys then rows by key).
#define CACHE_LOAD(cache, Type, clauses, ...)                                                                \
    loadRecords(cache, CACHE_SELECT_KEYS(Type) clauses, clauses, __VA_ARGS__)

// A key the cache already holds answers true without touching the database; otherwise a query
// bound to that one key runs and its result is the answer. The contains test has to stay first,
// since the short circuit is what saves the query.
#define CACHE_KEYED_RECORD(Type, single, plural, Plural, key)                                                \
    bool ProductionCache::load##Type(qint64 key)                                                             \
    {                                                                                                        \
        return m_##plural.contains(key) || CACHE_LOAD(m_##plural, Type, " WHERE " #Type "ID = ?", {key});    \
    }
// A selection with no order of its own reads a value's rows in key order, as a read-ahead does.
#define CACHE_SELECTION(Type, loader, retain, Column, field, ...)                                            \
    bool ProductionCache::loader(qint64 field)                                                               \
    {                                                                                                        \
        if (sizeof(" WHERE " #Column " = ?" __VA_ARGS__) == sizeof(" WHERE " #Column " = ?"))                \
            if (const std::optional<bool> found = readAheadAnswer(cacheOf<Type>(), #Column, field))          \
                return *found;                                                                               \
        return CACHE_LOAD(cacheOf<Type>(), Type, " WHERE " #Column " = ?" __VA_ARGS__, {field});             \
    }
// Unlike the one-column selection, this asks no read-ahead first, so each call goes to
// loadRecords. The values are bound in the order of the columns, and with no ORDER BY the order of
// the rows is left to SQLite.
#define CACHE_SELECTION2(Type, loader, retain, Column1, field1, Column2, field2)                             \
    bool ProductionCache::loader(qint64 field1, qint64 field2)                                               \
    {                                                                                                        \
        return CACHE_LOAD(cacheOf<Type>(), Type, " WHERE " #Column1 " = ? AND " #Column2 " = ?",             \
                          {field1, field2});                                                                 \
    }
// The empty literal joins with an order clause given in the type's table entry, or stands alone
// when there is none. Such a clause must therefore be a string literal beginning with a space.
#define CACHE_WHOLE_TABLE(Type, loader, retain, ...)                                                         \
    bool ProductionCache::loader()                                                                           \
    {                                                                                                        \
        return CACHE_LOAD(cacheOf<Type>(), Type, "" __VA_ARGS__, {});                                        \
    }
#include "store/CachedRecordTypes.def"

// No contains test comes first here, so a camera line already cached is still asked for again.
// This form hands loadRecords the key query alone, without separate clauses for whole rows.
bool ProductionCache::loadCameraLine(qint64 cameraLineID)
{
    return loadRecords(m_cameraLines, "SELECT CameraLineID FROM tblCameraLine WHERE CameraLineID = ?",
                       {cameraLineID});
}

bool ProductionCache::loadEighthsChangedsForSceneNumber(const QString& sceneNumber)
{
    return loadRecords(m_eighthsChangeds,
                       "SELECT EighthsChangedID FROM tblEighthsChanged WHERE SceneNumber = ?", {sceneNumber});
}

// Several other loaders fill the same cache, so a scene brought in by any of them is answered here
// without a query.
bool ProductionCache::loadScene(qint64 sceneID)
{
    return m_scenes.contains(sceneID) ||
           loadRecords(m_scenes, "SELECT SceneID FROM tblScene WHERE SceneID = ?", {sceneID});
}

// This and the next two loaders divide tblScene by currentVersionFlag and SceneNumber, all into
// the same cache. For example, flag 1 belongs here, flag 0 with number "12A" to the previous
// scenes, and flag 0 with an empty number to the wish list.
bool ProductionCache::loadScenesCurrent()
{
    return loadRecords(m_scenes, "SELECT SceneID FROM tblScene WHERE currentVersionFlag = 1");
}

// In SQL a NULL SceneNumber satisfies neither <> '' nor = '', so a row with flag 0 and a NULL
// number is selected neither here nor by the wish list.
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

// An attachment linked only to other entities still qualifies, because the subquery gathers just
// the links of this entity ID and type together. NOT IN is true for no row once the subquery
// yields a NULL, so the rule needs link rows that have an AttachmentID. retainAttachments repeats
// this query and has to change with it.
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

bool ProductionCache::loadShotsForShootDayID(qint64 shootDayID)
{
    // 0 or a negative key loads every shot.
    if (shootDayID <= 0)
        return CACHE_LOAD(m_shots, Shot, " ORDER BY ShotID", {});
    // Here the key is 1 or more, and both branches order by ShotID.
    return CACHE_LOAD(m_shots, Shot, " WHERE ShootDayID = ? ORDER BY ShotID", {shootDayID});
}

bool ProductionCache::loadShotsForShotType(const QString& shotType)
{
    return loadRecords(m_shots, "SELECT ShotID FROM tblShot WHERE ShotType = ? ORDER BY ShotID", {shotType});
}

// Slates is compared as a whole, so a shot whose column holds more text than the slate asked for
// does not match. The two overloads below narrow the same match.
bool ProductionCache::loadShotForSlate(const QString& slate)
{
    return loadRecords(m_shots, "SELECT ShotID FROM tblShot WHERE Slates = ?", {slate});
}

// Leaves one shot out, so a caller can look for other shots bearing the same slate. A key that no
// shot has leaves out nothing.
bool ProductionCache::loadShotForSlate(const QString& slate, qint64 ignoreShotID)
{
    return loadRecords(m_shots, "SELECT ShotID FROM tblShot WHERE Slates = ? AND ShotID <> ?",
                       {slate, ignoreShotID});
}

// All three conditions must hold: with slate "4", ignored shot 9 and day 2, a shot 9 on day 2 and
// a shot 11 on day 3 are both passed over.
bool ProductionCache::loadShotForSlate(const QString& slate, qint64 ignoreShotID, qint64 onShootDayID)
{
    return loadRecords(m_shots,
                       "SELECT ShotID FROM tblShot WHERE Slates = ? AND ShotID <> ? AND ShootDayID = ?",
                       {slate, ignoreShotID, onShootDayID});
}

// The keys come from the link table, where one shot may be linked to the scene more than once,
// hence DISTINCT. tblShot is not consulted by this query, so it does not itself prove that a key
// has a shot.
bool ProductionCache::loadShotsForSceneID(qint64 sceneID)
{
    return loadRecords(m_shots, "SELECT DISTINCT ShotID FROM tblShotScene WHERE SceneID = ?", {sceneID});
}

// The join gives one row for each photo, so a take with three photos has its key three times in
// the result, and a take with none does not appear. TakeID is qualified because both tables have
// that column.
bool ProductionCache::loadTakesWithPhotos()
{
    return loadRecords(m_takes, "SELECT tblTake.TakeID FROM tblTake INNER JOIN tblTakePhoto on "
                                "tblTake.TakeID = tblTakePhoto.TakeID ORDER BY ShotID,tblTake.TakeID");
}

// The shot is reached through the take, so a photo whose take has no row is left out. TakePhotoID
// settles the order among photos with equal take numbers.
bool ProductionCache::loadTakePhotosForShotID(qint64 shotID)
{
    return loadRecords(
        m_takePhotos,
        "SELECT TakePhotoID FROM tblTakePhoto INNER JOIN tblTake on tblTake.TakeID = tblTakePhoto.TakeID "
        "WHERE tblTake.ShotID = ? ORDER BY tblTake.TakeNumber,tblTakePhoto.TakePhotoID",
        {shotID});
}

// Two joins lead from photo to take to shot, and a break in that chain drops the photo. Only
// TakeNumber orders the result, so photos from take 1 of different shots come in no fixed order
// among themselves.
bool ProductionCache::loadTakePhotosForShootDay(qint64 shootDayID)
{
    return loadRecords(m_takePhotos,
                       "SELECT TakePhotoID FROM tblTakePhoto INNER JOIN tblTake on tblTake.TakeID = "
                       "tblTakePhoto.TakeID INNER JOIN tblShot on tblShot.ShotID = tblTake.ShotID WHERE "
                       "tblShot.ShootDayID = ? ORDER BY tblTake.TakeNumber",
                       {shootDayID});
}
