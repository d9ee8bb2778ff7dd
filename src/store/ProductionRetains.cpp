// The retains: the regular ones from the table of cached types, then the selections that decide
// something of their own.
#include "store/CachedRecords.h"
#include "store/Production.h"
#include "store/ProductionCache.h"
#include "store/ProductionCacheRules.h"

using cache_rules::holdsKey;
using cache_rules::retainWhere;
using cache_rules::textEquals;

// The loader runs as an argument, so the cache has had its chance to fill before retainByKey
// starts, and its answer goes along as a bool.
#define CACHE_KEYED_RECORD(Type, single, plural, Plural, key)                                                \
    bool ProductionCache::retain##Type(Holder<Type>& array, qint64 key)                                      \
    {                                                                                                        \
        return cache_rules::retainByKey(m_##plural, array, key, load##Type(key));                            \
    }
// The name given as field serves twice: as the parameter and, in &Type::field, as the getter the
// cached records are compared by. An entry in the type table must therefore name a real getter of
// the type.
#define CACHE_SELECTION(Type, loader, retain, Column, field, ...)                                            \
    bool ProductionCache::retain(Holder<Type>& array, qint64 field)                                          \
    {                                                                                                        \
        return cache_rules::retainWithField<Type>(cacheOf<Type>(), array, loader(field), &Type::field,       \
                                                  field);                                                    \
    }
#define CACHE_SELECTION2(Type, loader, retain, Column1, field1, Column2, field2)                             \
    bool ProductionCache::retain(Holder<Type>& array, qint64 field1, qint64 field2)                          \
    {                                                                                                        \
        return cache_rules::retainWithFields<Type>(cacheOf<Type>(), array, loader(field1, field2),           \
                                                   &Type::field1, field1, &Type::field2, field2);            \
    }
// No field is compared after loading, so records that other loaders put in the cache qualify too.
#define CACHE_WHOLE_TABLE(Type, loader, retain, ...)                                                         \
    bool ProductionCache::retain(Holder<Type>& array)                                                        \
    {                                                                                                        \
        return cache_rules::retainAll(cacheOf<Type>(), array, loader());                                     \
    }
#include "store/CachedRecordTypes.def"

bool ProductionCache::retainCameraLine(Holder<CameraLine>& array, qint64 cameraLineID)
{
    return cache_rules::retainByKey(m_cameraLines, array, cameraLineID, loadCameraLine(cameraLineID));
}

bool ProductionCache::retainEntityAttachmentsForEntityAttachmentID(Holder<EntityAttachment>& array,
                                                                   qint64 entityAttachmentID)
{
    return cache_rules::retainByKey(m_entityAttachments, array, entityAttachmentID,
                                    loadEntityAttachment(entityAttachmentID));
}

// The cache may hold records of other scene numbers from earlier calls, so the condition of the
// query is applied again to the records themselves.
bool ProductionCache::retainEighthsChangeds(Holder<EighthsChanged>& array, const QString& sceneNumber)
{
    return retainWhere(m_eighthsChangeds, array, loadEighthsChangedsForSceneNumber(sceneNumber),
                       [&](const EighthsChanged& r) { return textEquals(r.sceneNumber(), sceneNumber); });
}

bool ProductionCache::retainShotsForShootDayID(Holder<Shot>& array, qint64 shootDayID)
{
    // 0 lets every cached shot qualify.
    if (shootDayID == 0)
        return cache_rules::retainAll(m_shots, array, loadShotsForShootDayID(shootDayID));
    // A negative key comes this way although its loader reads all the shots: with -1 every shot is
    // loaded, yet only those whose shootDayID is -1 match.
    return cache_rules::retainWithField(m_shots, array, loadShotsForShootDayID(shootDayID), &Shot::shootDayID,
                                        shootDayID);
}

bool ProductionCache::retainShots(Holder<Shot>& array, const QString& shotType)
{
    return retainWhere(m_shots, array, loadShotsForShotType(shotType),
                       [&](const Shot& r) { return textEquals(r.shotType(), shotType); });
}

// The three slate overloads each pair a query with a test on cached shots. The test has to repeat
// every condition of its query, or shots cached by other calls would be handed out as well.
bool ProductionCache::retainShot(Holder<Shot>& array, const QString& slate)
{
    return retainWhere(m_shots, array, loadShotForSlate(slate),
                       [&](const Shot& r) { return textEquals(r.slates(), slate); });
}

bool ProductionCache::retainShot(Holder<Shot>& array, const QString& slate, qint64 ignoreShotID)
{
    return retainWhere(m_shots, array, loadShotForSlate(slate, ignoreShotID), [&](const Shot& r) {
        // The ignored shot may well be in the cache already, so leaving it out in the query alone
        // would not keep it out of the array.
        return textEquals(r.slates(), slate) && r.shotID() != ignoreShotID;
    });
}

bool ProductionCache::retainShot(Holder<Shot>& array, const QString& slate, qint64 ignoreShotID,
                                 qint64 onShootDayID)
{
    return retainWhere(m_shots, array, loadShotForSlate(slate, ignoreShotID, onShootDayID),
                       [&](const Shot& r) {
                           return textEquals(r.slates(), slate) && r.shotID() != ignoreShotID &&
                                  r.shootDayID() == onShootDayID;
                       });
}

// Answers true when the scene ends up in the array, whether it was added now or was there before,
// and false when it could not be loaded or found.
bool ProductionCache::retainScene(Holder<Scene>& array, qint64 sceneID)
{
    if (!loadScene(sceneID))
        return false;
    const std::shared_ptr<Scene>& cached = m_scenes.find(sceneID);
    // The loader's answer does not replace this test, as the pointer is used just below.
    if (!cached)
        return false;
    if (!holdsKey(array, sceneID, m_scenes.keyGetter())) {
        // The scene is given its store before it is handed out, so the caller receives it already
        // tied to the production.
        cached->setProduction(store());
        cache_rules::handOut(cached, array);
    }
    return true;
}

// The query fills the shot cache, but the shots are chosen by walking the scene's shot scenes, so
// they join the array in the order of those links and not in that of the query.
bool ProductionCache::retainShotsForSceneID(Holder<Shot>& array, qint64 sceneID)
{
    if (!loadShotsForSceneID(sceneID))
        return false;
    QList<std::shared_ptr<ShotScene>> shotScenes;
    retainShotScenesForSceneID(shotScenes, sceneID);
    // Tracks the keys in the array so that a shot joins once: if two links lead to shot 5, the
    // second add answers false and nothing more is handed out.
    cache_rules::HeldKeys<Shot> held(array, m_shots.keyGetter());
    for (const auto& shotScene : std::as_const(shotScenes)) {
        if (shotScene->sceneID() != sceneID)
            continue;
        // At most one cached shot has the shot scene's key.
        if (const std::shared_ptr<Shot>& shot = m_shots.find(shotScene->shotID());
            shot && held.add(shot->shotID()))
            cache_rules::handOut(shot, array);
    }
    // The shot scenes were borrowed only for the walk and are given back here. An early exit added
    // to the loop would have to release them too.
    releaseShotScenes(shotScenes, false);
    // True means that the load succeeded; the array may have gained nothing.
    return true;
}

// A photo is matched through its take to the shot, so each candidate has both looked up. The cache
// may also hold photos of other shots, which the walk has to pass over.
bool ProductionCache::retainTakePhotosForShotID(Holder<TakePhoto>& array, qint64 shotID)
{
    if (!loadTakePhotosForShotID(shotID))
        return false;
    cache_rules::HeldKeys<TakePhoto> held(array, m_takePhotos.keyGetter());
    // The walk borrows takes and shots, which may load records; it walks a snapshot of the photos.
    const QList<std::shared_ptr<TakePhoto>> photos = m_takePhotos.toList();
    for (const auto& photo : photos) {
        // Skipping a held photo here, before anything is borrowed, spares the lookups of its take
        // and shot.
        if (held.contains(photo->takePhotoID()))
            continue;
        // Fresh lists for each photo make first() the take and shot of this photo and not those of
        // an earlier one.
        QList<std::shared_ptr<Take>> takes;
        QList<std::shared_ptr<Shot>> shots;
        // A photo whose take, or whose take's shot, cannot be found is passed over.
        if (retainTake(takes, photo->takeID()) && retainShot(shots, takes.first()->shotID()) &&
            shots.first()->shotID() == shotID && held.add(photo->takePhotoID()))
            cache_rules::handOut(photo, array);
        // Both lists are released whether or not the photo matched, since a lookup may have
        // succeeded before a later test failed. In the condition above, each first() relies on the
        // retain before it, and held.add comes last so that a photo of another shot is not
        // recorded as held.
        releaseShots(shots, false);
        releaseTakes(takes, false);
    }
    return true;
}

// Whether an attachment is linked is recorded in tblEntityAttachment and not tested on the
// attachment itself, so the selected keys decide what is retained, in the order of ObjectType and
// Title. The matching loader is not called; the query runs here because its keys are needed.
bool ProductionCache::retainAttachments(Holder<Attachment>& array, qint64 entityID, qint64 entityType)
{
    return retainRows(
        m_attachments, array,
        selectKeys("SELECT AttachmentID FROM tblAttachment WHERE tblAttachment.AttachmentID NOT IN "
                   "(SELECT AttachmentID FROM tblEntityAttachment WHERE EntityID = ? AND "
                   "EntityType = ?) ORDER BY ObjectType,Title",
                   {entityID, entityType}));
}
