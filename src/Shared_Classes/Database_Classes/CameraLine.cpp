/*
 * Stores a camera line's row and manages the marks that belong to it. Saving, inserting and
 * deleting touch the line's own row through the shared record functions, while the parts are read,
 * cleared of duplicates and sorted by a separate load. Undo and redo share one routine that
 * exchanges the current parts, in memory and in the database, with the last snapshot of one stack
 * and pushes the replaced parts on the other. Savepoints group the row changes of a duplicate
 * removal or an undo step.
 */
#include "Shared_Classes/Database_Classes/CameraLine.h"

#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "store/Production.h"

namespace
{

// Has no ORDER BY, so the parts are sorted after they are built.
constexpr const char* partsText = "SELECT CameraLinePartID FROM tblCameraLinePart WHERE CameraLineID=?";
constexpr const char* sourcePath = "Shared_Classes/Database_Classes/CameraLine";

} // namespace

const record::Description<CameraLine>& CameraLine::description()
{
    static const auto description =
        record::Description<CameraLine>("tblCameraLine", "CameraLineID", &CameraLine::m_cameraLineID)
            .ownedBy(&CameraLine::m_production)
            .source(record::databaseClassesFolder, "CameraLine")
            .statements(ProductionStatement::cameraLine_init_statement,
                        ProductionStatement::cameraLine_save_statement,
                        ProductionStatement::cameraLine_insert_statement,
                        ProductionStatement::cameraLine_delete_statement)
            .column("CameraID", &CameraLine::m_cameraID, &CameraLine::m_cameraID_OV)
            .column("TakeID", &CameraLine::m_takeID, &CameraLine::m_takeID_OV);
    return description;
}

CameraLine::CameraLine(qint64 primaryKey, Production* production)
    : m_cameraLineID(primaryKey), m_production(production)
{
    record::load(*this, description());
    loadCameraLineParts();
    // Comes last so that neither the record's load nor the loading of the parts leaves a fresh
    // line marked as changed.
    setIsDirty(false);
}

void CameraLine::save()
{
    record::save(*this, description());
}

void CameraLine::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, description());
}

void CameraLine::deleteFromDatabase()
{
    record::remove(*this, description());
}

bool CameraLine::loadCameraLineParts()
{
    if (!m_production || !m_production->database())
        return false;
    sqlite3* db = m_production->database();
    // The statement is prepared on first use and kept by the production, so lines of the same
    // production share it. When preparing fails nothing is stored, and the next load tries again.
    sqlite3_stmt* statement = m_production->statement(ProductionStatement::cameraLine_parts_statement);
    if (!statement) {
        if (sqlite3_prepare_v2(db, partsText, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return false;
        }
        m_production->setStatement(ProductionStatement::cameraLine_parts_statement, statement);
    }

    // The keys first: the parts are built, and duplicates deleted, once the query is done with.
    QList<qint64> keys;
    // SQLite counts parameters from 1 but result columns from 0. The shared statement still holds
    // the previous line's key, so it is bound anew on each load.
    sqlite3_bind_int64(statement, 1, m_cameraLineID);
    int rc = SQLITE_ROW;
    // The mask reduces an extended result code to its primary one, for example 266 (a read error)
    // to 10 (an I/O error). SQLITE_ROW (100) and SQLITE_DONE (101) pass unchanged.
    while ((rc = sqlite3_step(statement) & 0xff) == SQLITE_ROW)
        keys.append(sqlite3_column_int64(statement, 0));
    // Ends the query before anything is deleted and makes the shared statement ready for its next
    // binding; it runs after a failed step too.
    sqlite3_reset(statement);
    // A query that broke off (the table gone since the statement was prepared) is no empty line.
    if (rc != SQLITE_DONE)
        return false;

    // A production that may not be changed (a read-only file, or one locked for syncing) keeps
    // its copies: they show, and nothing is deleted.
    const bool readOnly = !m_production->permanentListsWritable();
    Parts parts;
    Parts duplicates;
    for (const qint64 key : keys) {
        auto part = std::make_shared<CameraLinePart>(key, m_production);
        bool duplicate = false;
        // Each part is compared with those already kept. If the query gives keys 4, 7 and 9, and 7
        // has the same columns as 4, then 4 and 9 are kept and 7 is set aside for deletion.
        for (const auto& kept : parts) {
            if (kept->hasSameColumns(*part)) {
                duplicate = true;
                break;
            }
        }
        if (duplicate && !readOnly)
            duplicates.append(part);
        else
            parts.append(part);
    }

    if (!duplicates.isEmpty()) {
        // The commit is reached only when every deletion has returned without throwing.
        record::RecordSavepoint savepoint(db, "cameraLine_duplicates", DatabaseError::DeleteFailed,
                                          QString::fromLatin1(sourcePath), "loadCameraLineParts");
        for (const auto& part : duplicates)
            part->deleteFromDatabase();
        savepoint.commit();
    }

    // The member list is replaced only at this point, so an early return or an exception above
    // leaves the former parts in place.
    CameraLinePart::sortPartsByYStart(parts);
    m_cameraLineParts = parts;
    return true;
}

void CameraLine::addToUndo()
{
    // The snapshot is a bare line without key or production, used only to carry the list of parts.
    // The list shares the part objects, so a later change inside a part shows in the snapshot as
    // well.
    auto snapshot = std::make_shared<CameraLine>();
    snapshot->setCameraLineParts(m_cameraLineParts);
    m_undo.append(snapshot);
}

void CameraLine::addToRedo()
{
    auto snapshot = std::make_shared<CameraLine>();
    snapshot->setCameraLineParts(m_cameraLineParts);
    m_redo.append(snapshot);
}

bool CameraLine::undoCameraLine()
{
    return swapWithSnapshot(m_undo, true, "undoCameraLine");
}

bool CameraLine::redoCameraLine()
{
    return swapWithSnapshot(m_redo, false, "redoCameraLine");
}

// Example: the current parts are A and C and the undo snapshot holds A and B. The undo pushes A
// and C on the redo stack, deletes their rows, makes A and B current and writes their rows again.
bool CameraLine::swapWithSnapshot(QList<std::shared_ptr<CameraLine>>& from, bool toRedo,
                                  const char* operation)
{
    if (from.isEmpty())
        return false;

    // These copies hold the lists, not the parts, and serve the catch block, since a savepoint
    // covers database rows but not members.
    const Parts partsBefore = m_cameraLineParts;
    const auto undoBefore = m_undo;
    const auto redoBefore = m_redo;
    try {
        record::RecordSavepoint savepoint(m_production ? m_production->database() : nullptr,
                                          "cameraLine_step", DatabaseError::DeleteFailed,
                                          QString::fromLatin1(sourcePath), operation);
        // The current parts go on the stack opposite to the one being read, which makes the step
        // reversible. This must happen before the list is cleared below.
        if (toRedo)
            addToRedo();
        else
            addToUndo();
        // All current rows go before any snapshot row is written: a part in both lists would
        // otherwise still occupy its key when it is inserted again.
        for (const auto& part : m_cameraLineParts) {
            // A part that never had a row has nothing to delete.
            if (part->production() && part->cameraLinePartID() != 0)
                part->deleteFromDatabase();
        }
        m_cameraLineParts.clear();
        const auto snapshot = from.takeLast();
        m_cameraLineParts = snapshot->cameraLineParts();
        for (const auto& part : m_cameraLineParts) {
            // A part that never had a row comes back as a new one rather than under key 0.
            if (part->cameraLinePartID() == 0)
                part->insertIntoDatabase(m_production);
            else
                part->insertWithIDIntoDatabase(m_production);
        }
        savepoint.commit();
    } catch (...) {
        // The parameter from refers to m_undo or m_redo, so restoring both members also puts back
        // the snapshot taken from it. The exception then travels on to the caller.
        m_cameraLineParts = partsBefore;
        m_undo = undoBefore;
        m_redo = redoBefore;
        throw;
    }
    return true;
}

QString CameraLine::xml() const
{
    return record::xml(*this, description());
}
