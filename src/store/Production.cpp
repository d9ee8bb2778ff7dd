// The store's life: construction on a connection, the statement registry and the emptying at close.
#include "store/Production.h"

#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScratchPad.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "platform/core/Log.h"
#include "queries/CurrentScenesStatistics.h"
#include "queries/ReadBatch.h"
#include "store/CachedRecords.h"
#include "store/PickLists.h"
#include "sync/RemoteFileTableMaxID.h"

#include <QThread>

#include <sqlite3.h>

Production::Production()
    : m_cameraRollIndex(&CameraRoll::cameraRollID), m_shootDayIndex(&ShootDay::shootDayID),
      m_scriptRevisionIndex(&ScriptRevision::scriptRevisionID), m_intExtIndex(&IntExt::intExtID),
      m_sceneLocationIndex(&SceneLocation::sceneLocationID),
      m_statistics(std::make_shared<CurrentScenesStatistics>()), m_ownerThread(QThread::currentThread())
{
}

Production::Production(sqlite3* database) : Production()
{
    setDatabase(database);
    // Every load of the open as one read of the file: the shared lock is taken once, not once per
    // statement.
    ReadBatch batch(database);
    if (!loadSettings())
        return;

    // The production's pick lists, on the same connection. They learn of the store only once they
    // are loaded, so nothing they write while loading (missing settings, the main unit) is logged.
    m_pickLists = std::make_unique<PickLists>(database);
    m_pickLists->setProduction(this);

    // The unit identity comes before the permanent lists: what their loaders write in a unit file
    // (renumbered shoot days) is logged like any save there.
    //
    // A file whose unit is 0 belongs to the master unit. The key is taken in memory only: the row
    // keeps its 0 (and unitID_OV stays 0) until a later save of a changed store writes it.
    if (m_unitID == 0)
        m_unitID = masterUnitID();
    m_isMainUnit = m_unitID == masterUnitID();

    // The permanent lists. A list that cannot be loaded ends the open: nothing half-built stays,
    // and the error goes to the caller with every statement finalized.
    try {
        if (!m_isMainUnit)
            loadMaxIDs();
        loadCameraRolls();
        loadShootDays();
        loadScriptRevisions();
        loadScriptElements();
        loadIntExts();
        loadSceneLocations();
        loadScratchPads();
    } catch (...) {
        m_pickLists->removeAllObjects();
        removeAllObjects();
        finalizeAllProductionStatements();
        m_pickLists->finalizeAllPickListClasses();
        m_pickLists->setProduction(nullptr);
        throw;
    }

    invalidateKeyIndexes();

    // Loading ran every setter; none of that is a change.
    setIsDirty(false);
}

Production::~Production()
{
    // A production file closes with removeAllObjects and finalizeAllProductionStatements before it
    // closes the connection; a store that goes without that still lets its records go while it is
    // whole and leaves no statement behind.
    removeAllObjects();
    finalizeAllProductionStatements();
}

bool Production::readProjectLockedForSync(sqlite3* database)
{
    if (!database)
        return false;
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT ProjectLockedForSync FROM tblProduction", -1, &read, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(read);
        return false;
    }
    const bool locked = (sqlite3_step(read) & 0xff) == SQLITE_ROW && sqlite3_column_int64(read, 0) == 1;
    sqlite3_finalize(read);
    return locked;
}

qint64 Production::masterUnitID() const
{
    // Without pick lists (a file whose settings row could not be read) there is no master unit.
    return m_pickLists ? m_pickLists->unitIDForMasterUnit() : 0;
}

void Production::removeAllObjects()
{
    // Records that go from here on find a closed store and call nothing back.
    m_openToken.reset();
    m_statistics.reset();

    // Emptied in this order. Each cache moves its entries out before it lets them go.
    m_cameraRolls.clear();
    m_shootDays.clear();
    m_scriptRevisions.clear();
    m_scriptElements.clear();
    m_intExts.clear();
    m_sceneLocations.clear();
    m_attachments.clear();
    m_entityAttachments.clear();
    m_attachmentArrows.clear();
    m_attachmentLines.clear();
    m_participants.clear();
    m_characters.clear();
    m_acts.clear();
    m_scenes.clear();
    m_sceneArrows.clear();
    m_sceneLines.clear();
    m_sceneArrowTakes.clear();
    m_sceneLineTakes.clear();
    m_sceneCrediteds.clear();
    m_characterInScenes.clear();
    m_shots.clear();
    m_shotScenes.clear();
    m_takes.clear();
    m_slates.clear();
    m_cameras.clear();
    m_cameraSettings.clear();
    m_takeCameraSettings.clear();
    m_takePhotos.clear();
    m_clips.clear();
    m_scriptParts.clear();
    m_cameraLines.clear();
    m_cameraLineParts.clear();
    m_actionNotes.clear();
    m_actionNoteTakes.clear();
    m_dialogChanges.clear();
    m_dialogChangeTakes.clear();
    m_eighthsChangeds.clear();
    m_smartListItems.clear();
    m_hairNotes.clear();
    m_makeupNotes.clear();
    m_propNotes.clear();
    m_wardrobeNotes.clear();
    m_sceneCharacterNotes.clear();
    m_scratchPads.clear();
    m_characterOnSets.clear();

    invalidateKeyIndexes();

    // codexPaths, remoteMaxIDs and scenesInShotOfCameraLine stay as they are.
}

void Production::invalidateKeyIndexes()
{
    m_cameraRollIndex.invalidate();
    m_shootDayIndex.invalidate();
    m_scriptRevisionIndex.invalidate();
    m_intExtIndex.invalidate();
    m_sceneLocationIndex.invalidate();
}

std::shared_ptr<ScriptRevision> Production::scriptRevisionForID(qint64 scriptRevisionID) const
{
    return m_scriptRevisionIndex.find(m_scriptRevisions, scriptRevisionID);
}

std::shared_ptr<IntExt> Production::intExtForID(qint64 intExtID) const
{
    return m_intExtIndex.find(m_intExts, intExtID);
}

std::shared_ptr<SceneLocation> Production::sceneLocationForID(qint64 sceneLocationID) const
{
    return m_sceneLocationIndex.find(m_sceneLocations, sceneLocationID);
}

std::shared_ptr<CameraRoll> Production::cameraRollForID(qint64 cameraRollID) const
{
    return m_cameraRollIndex.find(m_cameraRolls, cameraRollID);
}

std::shared_ptr<ShootDay> Production::shootDayForID(qint64 shootDayID) const
{
    return m_shootDayIndex.find(m_shootDays, shootDayID);
}

std::shared_ptr<SceneLocation> Production::sceneLocationForLocation(const record::Text& location) const
{
    if (!location)
        return nullptr;
    const QString wanted = location->toUpper();
    for (const auto& entry : m_sceneLocations)
        if (entry && entry->title() && entry->title()->toUpper() == wanted)
            return entry;
    return nullptr;
}

void Production::noteCallingThread() const
{
    QThread* const caller = QThread::currentThread();
    if (caller == m_ownerThread.load())
        return;
    ++m_foreignThreadCalls;
    qCWarning(lcCorvina) << "store used from a thread that does not own it:" << caller;
}

sqlite3_stmt* Production::statement(ProductionStatement slot) const
{
    noteCallingThread();
    const auto index = static_cast<std::size_t>(slot);
    Q_ASSERT(index < m_statements.size());
    return m_statements[index];
}

void Production::setStatement(ProductionStatement slot, sqlite3_stmt* handle)
{
    const auto index = static_cast<std::size_t>(slot);
    Q_ASSERT(index < m_statements.size());
    sqlite3_stmt*& held = m_statements[index];
    if (held && held != handle)
        sqlite3_finalize(held);
    held = handle;
}

void Production::finalizeAllProductionStatements()
{
    for (sqlite3_stmt*& held : m_statements) {
        if (held) {
            sqlite3_finalize(held);
            held = nullptr;
        }
    }
    sqlite3_finalize(m_insertRowProbe);
    m_insertRowProbe = nullptr;
    sqlite3_finalize(m_changeRowInsert);
    m_changeRowInsert = nullptr;
    finalizeLoaderStatements();
}

sqlite3_stmt* Production::recordStatement(int slot) const
{
    return statement(static_cast<ProductionStatement>(slot));
}

void Production::setRecordStatement(int slot, sqlite3_stmt* statement)
{
    setStatement(static_cast<ProductionStatement>(slot), statement);
}
