/*
 * Loads, saves, copies, sorts and exports the notes of tblSceneCharacterNote, and moves rows of
 * four older department tables into it. The record work goes through one shared description. The
 * move takes a raw SQLite connection and needs no note object: for each old table that exists it
 * opens a savepoint, counts, copies, compares the counts, empties the old table and commits. A
 * failure there becomes a false answer and a log line, whereas a failed save is logged and thrown
 * on to the caller.
 */
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/Savepoint.h"

#include <QtGlobal>

#include <sqlite3.h>

namespace
{

// The database's message inside a save failure's text, or none for any other failure.
std::optional<QString> saveFailureMessage(const QString& text)
{
    // The fixed text serves as a template: what stands before and after its "%s" is cut out, and
    // the 2 skips the placeholder's own two characters.
    const QString fixed = QString::fromLatin1(DatabaseError::SaveFailed);
    const qsizetype hole = fixed.indexOf(QLatin1String("%s"));
    const QString before = fixed.left(hole);
    const QString after = fixed.mid(hole + 2);
    // The length test stops the two fixed parts from overlapping. With "ab" before and "b" after,
    // the text "ab" passes both other tests, but its 2 characters are fewer than the 3 needed.
    if (!text.startsWith(before) || !text.endsWith(after) || text.size() < before.size() + after.size())
        return std::nullopt;
    return text.mid(before.size(), text.size() - before.size() - after.size());
}

// One legacy department table and the statements that move its rows. The texts are fixed.
struct LegacyTable {
    const char* name;
    const char* count;
    const char* copy;
    const char* empty;
};

// The number in each SELECT becomes the DepartmentID and must agree with the Department enum in
// the header. Both column lists are written out in the same order, so the tables' own column order
// does not matter. The old row's key is not carried over.
constexpr LegacyTable legacyTables[] = {
    {"tblWardrobeNote", "SELECT COUNT(*) FROM tblWardrobeNote",
     "INSERT INTO tblSceneCharacterNote "
     "(SceneID,CharacterID,DepartmentID,Source,SourceName,ItemsNotes,GeneralNotes) "
     "SELECT SceneID,CharacterID,1,Source,SourceName,ItemsNotes,GeneralNotes FROM tblWardrobeNote ",
     "DELETE FROM tblWardrobeNote"},
    {"tblHairNote", "SELECT COUNT(*) FROM tblHairNote",
     "INSERT INTO tblSceneCharacterNote "
     "(SceneID,CharacterID,DepartmentID,Source,SourceName,ItemsNotes,GeneralNotes) "
     "SELECT SceneID,CharacterID,2,Source,SourceName,ItemsNotes,GeneralNotes FROM tblHairNote ",
     "DELETE FROM tblHairNote"},
    {"tblMakeupNote", "SELECT COUNT(*) FROM tblMakeupNote",
     "INSERT INTO tblSceneCharacterNote "
     "(SceneID,CharacterID,DepartmentID,Source,SourceName,ItemsNotes,GeneralNotes) "
     "SELECT SceneID,CharacterID,3,Source,SourceName,ItemsNotes,GeneralNotes FROM tblMakeupNote ",
     "DELETE FROM tblMakeupNote"},
    {"tblPropNote", "SELECT COUNT(*) FROM tblPropNote",
     "INSERT INTO tblSceneCharacterNote "
     "(SceneID,CharacterID,DepartmentID,Source,SourceName,ItemsNotes,GeneralNotes) "
     "SELECT SceneID,CharacterID,4,Source,SourceName,ItemsNotes,GeneralNotes FROM tblPropNote ",
     "DELETE FROM tblPropNote"},
};

// Looks the name up in the schema table of the main database. A query that cannot be prepared
// gives the same answer as a missing table.
bool tableExists(sqlite3* database, const char* table)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?", -1,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    // SQLITE_STATIC makes SQLite use the caller's text without copying it, so the text must live
    // until the statement is finalized below.
    sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
    // The mask reduces an extended result code to its primary code, which sits in the low byte;
    // SQLITE_ROW fits there unchanged.
    const bool found = (sqlite3_step(statement) & 0xff) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

// The one integer of a fixed query, or -1 when it does not run.
qint64 countOf(sqlite3* database, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    // A COUNT(*) is never negative, so -1 stays distinct from an empty table's 0.
    qint64 count = -1;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
        (sqlite3_step(statement) & 0xff) == SQLITE_ROW)
        count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

bool run(sqlite3* database, const char* sql)
{
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Moves one table's rows inside a savepoint; answers false (with the reason) when anything of it
// failed, in which case the savepoint is rolled back and the table keeps every row.
bool moveTable(sqlite3* database, const LegacyTable& table, QString& reason)
{
    Savepoint moving(database, "legacy_department_notes", {}, Savepoint::Start::Nested,
                     Savepoint::OnFailure::Continue);
    // The savepoint rolls back whatever a failure left.
    auto failed = [&reason](const QString& why) {
        reason = why;
        return false;
    };
    // Reads the connection's latest error, so it has to be called right after the failing step,
    // before another call on the connection replaces the message.
    auto message = [database] { return QString::fromUtf8(sqlite3_errmsg(database)); };
    if (!moving.isOpen())
        return failed(message());

    // Counted inside the savepoint and before the copy, to give the number the copy must reach.
    // With 0 rows both statements are skipped and only the commit remains.
    const qint64 rows = countOf(database, table.count);
    if (rows < 0)
        return failed(message());
    if (rows > 0) {
        if (!run(database, table.copy))
            return failed(message());
        // This is the row count of the latest INSERT, so it must be read before the DELETE runs.
        // If 11 of 12 rows arrived, the function returns here and the old table is not emptied.
        const qint64 copied = sqlite3_changes64(database);
        if (copied != rows)
            return failed(QStringLiteral("%1 of %2 rows copied").arg(copied).arg(rows));
        if (!run(database, table.empty))
            return failed(message());
    }
    // The exception is turned into a false answer so that the caller's loop can go on to the next
    // table.
    try {
        moving.commit();
    } catch (const DatabaseError&) {
        return failed(message());
    }
    return true;
}

} // namespace

const record::Description<SceneCharacterNote>& SceneCharacterNote::recordDescription()
{
    // The xmlColumn calls set an order of their own: DepartmentID stands third there but last
    // among the columns above. A new column needs an entry in both lists to be stored and
    // exported.
    static const auto description =
        record::Description<SceneCharacterNote>("tblSceneCharacterNote", "SceneCharacterNoteID",
                                                &SceneCharacterNote::m_sceneCharacterNoteID)
            .ownedBy(&SceneCharacterNote::m_production)
            .source(record::databaseClassesFolder, "SceneCharacterNote")
            .statements(ProductionStatement::sceneCharacterNote_init_statement,
                        ProductionStatement::sceneCharacterNote_save_statement,
                        ProductionStatement::sceneCharacterNote_insert_statement,
                        ProductionStatement::sceneCharacterNote_delete_statement)
            // The statements name every column with the department last, whatever the table's
            // own column order.
            .column("SceneID", &SceneCharacterNote::m_sceneID, &SceneCharacterNote::m_sceneID_OV)
            .column("CharacterID", &SceneCharacterNote::m_characterID, &SceneCharacterNote::m_characterID_OV)
            .column("Source", &SceneCharacterNote::m_source, &SceneCharacterNote::m_source_OV)
            .column("SourceName", &SceneCharacterNote::m_sourceName, &SceneCharacterNote::m_sourceName_OV)
            .column("ItemsNotes", &SceneCharacterNote::m_itemsNotes, &SceneCharacterNote::m_itemsNotes_OV)
            .column("GeneralNotes", &SceneCharacterNote::m_generalNotes,
                    &SceneCharacterNote::m_generalNotes_OV)
            .column("DepartmentID", &SceneCharacterNote::m_departmentID,
                    &SceneCharacterNote::m_departmentID_OV)
            .xmlKey()
            .xmlColumn("SceneID")
            .xmlColumn("CharacterID")
            .xmlColumn("DepartmentID")
            .xmlColumn("Source")
            .xmlColumn("SourceName")
            .xmlColumn("ItemsNotes")
            .xmlColumn("GeneralNotes");
    return description;
}

SceneCharacterNote::SceneCharacterNote(qint64 primaryKey, Production* production)
    : m_sceneCharacterNoteID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

void SceneCharacterNote::save()
{
    try {
        record::save(*this, recordDescription());
    } catch (const DatabaseError& error) {
        // Only a text that fits the save failure template is logged, and just the database's part
        // of it. Other failures pass through unlogged.
        if (const auto message = saveFailureMessage(error.text()))
            qCritical("ERROR: %s", qUtf8Printable(*message));
        // A bare throw passes on the original exception object, so the caller sees the failure
        // unchanged.
        throw;
    }
}

void SceneCharacterNote::insertIntoDatabase(Production* production)
{
    // Set before the insert, because the description names this member as the record's owner.
    m_production = production;
    record::insert(*this, recordDescription());
}

void SceneCharacterNote::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

// The key, the production and the as-loaded copies of the other note are left alone. A column
// added to the record must be added here too.
void SceneCharacterNote::copy(SceneCharacterNote& other) const
{
    other.setCharacterID(m_characterID);
    other.setDepartmentID(m_departmentID);
    other.setGeneralNotes(m_generalNotes);
    other.setItemsNotes(m_itemsNotes);
    other.setSceneID(m_sceneID);
    other.setSource(m_source);
    other.setSourceName(m_sourceName);
}

QString SceneCharacterNote::xml() const
{
    return record::xml(*this, recordDescription());
}

bool SceneCharacterNote::moveLegacyDepartmentNotes(sqlite3* database)
{
    // sqlite3_db_readonly gives 0 for a writable database, 1 for a read-only one and -1 for an
    // unknown name, so anything but 0 ends the move. The answer is true because no table failed to
    // move.
    if (!database || sqlite3_db_readonly(database, "main") != 0)
        return true;
    bool allMoved = true;
    for (const LegacyTable& table : legacyTables) {
        // A file without this old table has nothing to move, which does not count as a failure.
        if (!tableExists(database, table.name))
            continue;
        QString reason;
        if (!moveTable(database, table, reason)) {
            qWarning("Legacy department notes of %s were not moved and stay where they are: %s", table.name,
                     qUtf8Printable(reason));
            // The loop goes on: if only the hair table fails, the other three are still moved and
            // the answer is false.
            allMoved = false;
        }
    }
    return allMoved;
}

record::Ordering SceneCharacterNote::sortByCharacterNumber(const SceneCharacterNote& other) const
{
    // Both characters are looked up through this note's production; the other note's production is
    // not consulted.
    const auto [mine, theirs] = Character::borrowedPair(m_production, m_characterID, other.m_characterID);
    // Character 5 against character 12 answers Ascending, so this note comes first. Equal numbers
    // fall through to the department.
    if (mine && theirs && mine->characterNumber() != theirs->characterNumber())
        return mine->characterNumber() < theirs->characterNumber() ? record::Ordering::Ascending
                                                                   : record::Ordering::Descending;
    // Exactly one character was found. If it is the other note's, this note is the one without a
    // character and goes first.
    if (bool(mine) != bool(theirs))
        return theirs ? record::Ordering::Ascending : record::Ordering::Descending;
    return record::compareValues(m_departmentID, other.m_departmentID);
}
