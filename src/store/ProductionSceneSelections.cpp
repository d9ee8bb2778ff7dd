// The standing scene selections of the store: current, previous and wish-list scenes, the scenes
// still owed, the scenes of a shoot day, of script pages and of a scene number.
#include "store/CachedRecords.h"
#include "store/Production.h"
#include "store/ProductionCacheRules.h"
#include "store/RecordSort.h"

using cache_rules::handOut;
using cache_rules::HeldKeys;
using cache_rules::retainWhere;

namespace
{

// An array the store borrows records into for the length of one operation; it gives them back
// when it goes, whichever way the operation ends.
template <class T> class Borrowed
{
public:
    using Release = void (ProductionCache::*)(const QList<std::shared_ptr<T>>&, bool);
    // Borrows nothing yet: the caller fills records(), and release names the store method that
    // takes that kind of record back. Only a reference to the store is held, so the store must
    // outlive this object.
    Borrowed(ProductionCache& store, Release release) : m_store(store), m_release(release) {}
    ~Borrowed() { giveBack(); }
    // A copy would hold the same records and give them back a second time.
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    QList<std::shared_ptr<T>>& records() { return m_records; }
    // Clearing the list after the release means that a later call, the destructor's included,
    // passes an empty list, so no borrowed record is given back twice.
    void giveBack()
    {
        (m_store.*m_release)(m_records, false);
        m_records.clear();
    }

private:
    ProductionCache& m_store;
    Release m_release;
    QList<std::shared_ptr<T>> m_records;
};

// Null and empty both count as no text. Nothing is trimmed, so a text of blanks does count.
bool hasText(const record::Text& text)
{
    return text.has_value() && !text->isEmpty();
}

// A scene must be included, and then any one of three reasons will do. With oweInserts 0, notes of
// two blanks and credited shoot day 7 it is not owed; with credited day 0 it is.
bool isOwed(const Scene& scene)
{
    if (scene.includedFlag() != 1)
        return false;
    return scene.oweInserts() == 1 || !scene.oweNotes().value_or(QString()).trimmed().isEmpty() ||
           scene.shootDayCreditedID() == 0;
}

} // namespace

// Adds to what array already holds: held is seeded from it, so a scene in it is not handed out
// again. If the load fails, array stays as it was.
bool Production::retainScenesCurrent(QList<std::shared_ptr<Scene>>& array)
{
    if (!loadScenesCurrent())
        return false;
    HeldKeys<Scene> held(array, m_scenes.keyGetter());
    for (const auto& scene : m_scenes) {
        if (scene->currentVersionFlag() != 1)
            continue;
        if (held.add(scene->sceneID()))
            handOut(scene, array);
        // Runs for every current scene, even one that array already held, so m_acts does not
        // depend on the caller's list. A null act is entered as an empty string.
        const QString act = scene->act().value_or(QString());
        if (!m_acts.contains(act))
            m_acts.append(act);
    }
    return true;
}

// Shares the scenes with version flag 0 with retainScenesWishList: those with a scene number come
// here, those without go there. The load is an argument, so it has run before retainWhere starts.
bool Production::retainScenesPrevious(QList<std::shared_ptr<Scene>>& array)
{
    return retainWhere(m_scenes, array, loadScenesPrevious(), [](const Scene& scene) {
        return scene.currentVersionFlag() == 0 && hasText(scene.sceneNumber());
    });
}

bool Production::retainScenesWishList(QList<std::shared_ptr<Scene>>& array)
{
    return retainWhere(m_scenes, array, loadScenesWishList(), [](const Scene& scene) {
        return scene.currentVersionFlag() == 0 && !hasText(scene.sceneNumber());
    });
}

// Filters a borrowed list of the current scenes, so the ones not owed never reach array. Owed
// scenes are handed out before current goes and gives its own records back.
bool Production::retainScenesOwed(QList<std::shared_ptr<Scene>>& array)
{
    Borrowed<Scene> current(*this, &ProductionCache::releaseScenes);
    retainScenesCurrent(current.records());
    HeldKeys<Scene> held(array, m_scenes.keyGetter());
    for (const auto& scene : std::as_const(current.records()))
        if (isOwed(*scene) && held.add(scene->sceneID()))
            handOut(scene, array);
    return true;
}

// Day 0 stands for no particular day and selects all current scenes. For any other day the path
// runs from shots to shot scenes to scenes, and held keeps a scene shot several times from being
// added twice.
bool Production::retainScenes(QList<std::shared_ptr<Scene>>& array, qint64 shootDayID)
{
    HeldKeys<Scene> held(array, m_scenes.keyGetter());
    if (shootDayID == 0) {
        // Every current scene, in script order.
        Borrowed<Scene> current(*this, &ProductionCache::releaseScenes);
        retainScenesCurrent(current.records());
        record::stableSort(current.records(), &Scene::sortBySortOrder);
        for (const auto& scene : std::as_const(current.records()))
            if (held.add(scene->sceneID()))
                handOut(scene, array);
        return true;
    }

    // The scenes of the day's shots, where first met.
    Borrowed<Shot> shots(*this, &ProductionCache::releaseShots);
    retainShotsForShootDayID(shots.records(), shootDayID);
    for (const auto& shot : std::as_const(shots.records())) {
        Borrowed<ShotScene> shotScenes(*this, &ProductionCache::releaseShotScenes);
        retainShotScenesForShotID(shotScenes.records(), shot->shotID());
        for (const auto& shotScene : std::as_const(shotScenes.records())) {
            Borrowed<Scene> scene(*this, &ProductionCache::releaseScenes);
            // A shot scene whose scene is gone adds nothing.
            if (!retainScene(scene.records(), shotScene->sceneID()) || scene.records().isEmpty())
                continue;
            // A reference into the borrowed list, valid only until scene goes at the end of this
            // pass, so the handing out has to happen before that.
            const std::shared_ptr<Scene>& found = scene.records().first();
            if (held.add(found->sceneID()))
                handOut(found, array);
        }
    }
    return true;
}

// Runs one query per page, in the order the pages are given, so script order holds within a page
// only. EXISTS yields a scene once for a page, however many of its parts are there.
bool Production::retainScenes(QList<std::shared_ptr<Scene>>& array, const QStringList& scriptPages)
{
    for (const QString& page : scriptPages) {
        retainRows(m_scenes, array,
                   selectKeys("SELECT SceneID FROM tblScene WHERE CurrentVersionFlag = 1 AND EXISTS "
                              "(SELECT 1 FROM tblScriptPart WHERE tblScriptPart.SceneID = tblScene.SceneID "
                              "AND tblScriptPart.PageNumber = ?) ORDER BY SortOrder",
                              {page}));
    }
    return true;
}

// There is no test of the version flag, so earlier versions of a scene with this number are
// selected too, in no promised order.
bool Production::retainScenes(QList<std::shared_ptr<Scene>>& array, const QString& sceneNumber)
{
    return retainRows(m_scenes, array,
                      selectKeys("SELECT SceneID FROM tblScene WHERE SceneNumber = ?", {sceneNumber}));
}
