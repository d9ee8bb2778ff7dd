/*
 * Maps one dialogue change to its database row through a single static description that ties each
 * column to a current value and an as-loaded copy. Loading, saving, inserting, removing, restoring
 * and XML output hand that description to the record functions, which reach the database through
 * the production held in the object, so that pointer must be set first. The take links are the
 * exception: they are read here with a hand-written SQLite query whose prepared statement is kept
 * in the production.
 */
#include "Shared_Classes/Database_Classes/DialogChange.h"

#include "Shared_Classes/Database_Classes/DialogChangeTake.h"
#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "store/Production.h"

namespace
{

constexpr const char* takesText = "SELECT DialogChangeTakeID FROM tblDialogChangeTake WHERE DialogChangeID=?";

} // namespace

const record::Description<DialogChange>& DialogChange::description()
{
    using C = DialogChange;
    // Built on the first call and shared by all objects afterwards. The column and XML orders are
    // listed separately: Dialog is the fourth column but follows the link fields in the XML.
    static const auto description =
        record::Description<C>("tblDialogChange", "DialogChangeID", &C::m_dialogChangeID)
            .ownedBy(&C::m_production)
            .source(record::databaseClassesFolder, "DialogChange")
            .statements(ProductionStatement::dialogChange_init_statement,
                        ProductionStatement::dialogChange_save_statement,
                        ProductionStatement::dialogChange_insert_statement,
                        ProductionStatement::dialogChange_delete_statement)
            .statement(record::Verb::InsertWithKey, ProductionStatement::dialogChange_insertWithID_statement)
            .column("ScriptPartID", &C::m_scriptPartID, &C::m_scriptPartID_OV)
            .column("ChangeType", &C::m_changeType, &C::m_changeType_OV)
            .column("CharacterName", &C::m_characterName, &C::m_characterName_OV)
            .column("Dialog", &C::m_dialog, &C::m_dialog_OV)
            .column("LinkWord", &C::m_linkWord, &C::m_linkWord_OV)
            .column("LinkWordPosition", &C::m_linkWordPosition, &C::m_linkWordPosition_OV)
            .column("LinkWordRangeLocation", &C::m_linkWordRangeLocation, &C::m_linkWordRangeLocation_OV)
            .column("LinkWordRangeLength", &C::m_linkWordRangeLength, &C::m_linkWordRangeLength_OV)
            .column("ScriptPartVersion", &C::m_scriptPartVersion, &C::m_scriptPartVersion_OV)
            .column("IncludeOnLinedScriptFlag", &C::m_includeOnLinedScriptFlag,
                    &C::m_includeOnLinedScriptFlag_OV)
            .xmlKey()
            .xmlColumn("ScriptPartID")
            .xmlColumn("ChangeType")
            .xmlColumn("CharacterName")
            .xmlColumn("LinkWord")
            .xmlColumn("LinkWordPosition")
            .xmlColumn("LinkWordRangeLocation")
            .xmlColumn("LinkWordRangeLength")
            .xmlColumn("Dialog")
            .xmlColumn("ScriptPartVersion")
            .xmlColumn("IncludeOnLinedScriptFlag");
    return description;
}

DialogChange::DialogChange(qint64 primaryKey, Production* production)
    : m_dialogChangeID(primaryKey), m_production(production)
{
    // The production is already set by the initializer list; the description names that member as
    // the owner, and load receives no other route to the database.
    record::load(*this, description());
}

DialogChange::DialogChange(record::Row row, Production* production) : m_production(production)
{
    // The key is not set beforehand as in the other constructor; it has to come from the row, so
    // the row must have the column layout of rowsText().
    record::loadRow(*this, description(), row);
}

const QByteArray& DialogChange::rowsText()
{
    static const QByteArray text = description().rowsText();
    return text;
}

void DialogChange::save()
{
    record::save(*this, description());
}

void DialogChange::insertIntoDatabase(Production* production)
{
    // Set before the insert, which finds its database through this member; the object stays
    // attached to this production afterwards.
    m_production = production;
    record::insert(*this, description());
}

void DialogChange::deleteFromDatabase()
{
    record::remove(*this, description());
}

void DialogChange::insertIntoDatabaseWithID(Production* production)
{
    m_production = production;
    record::restoreUnderKey(*this, description(), "insertIntoDatabaseWithID");
}

// Works in two passes: collect the link keys, then build an object for each. The list is not
// cleared first, so a second call on a change with 3 links leaves 6 entries.
void DialogChange::loadDialogChangeTakes()
{
    constexpr const char* operation = "loadDialogChangeTakes";
    sqlite3* db = m_production ? m_production->database() : nullptr;
    if (!db)
        throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, nullptr, description().sourcePath(),
                                            QString::fromLatin1(operation));
    // The production keeps one prepared statement per slot, so the SQL is compiled only when the
    // slot is still empty and is then reused by other changes of that production.
    sqlite3_stmt* statement =
        m_production->statement(ProductionStatement::dialogChange_dialogChangeTakes_statement);
    if (!statement) {
        if (sqlite3_prepare_v2(db, takesText, -1, &statement, nullptr) != SQLITE_OK) {
            // A failed prepare leaves the pointer null, and finalizing null does nothing, so the
            // connection's error is still there to be read.
            sqlite3_finalize(statement);
            throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, db, description().sourcePath(),
                                                QString::fromLatin1(operation));
        }
        m_production->setStatement(ProductionStatement::dialogChange_dialogChangeTakes_statement, statement);
    }
    QList<qint64> keys;
    sqlite3_bind_int64(statement, 1, m_dialogChangeID);
    int rc = SQLITE_ROW;
    // The mask keeps the primary result code in the low byte: an extended code such as 517 becomes
    // 5 (SQLITE_BUSY), while SQLITE_ROW (100) and SQLITE_DONE (101) pass unchanged.
    while ((rc = sqlite3_step(statement) & 0xff) == SQLITE_ROW)
        keys.append(sqlite3_column_int64(statement, 0));
    if (rc != SQLITE_DONE) {
        // Captured before the reset, because a later call on the connection may replace the error
        // it reports.
        const DatabaseError error = DatabaseError::fromConnection(
            DatabaseError::PrepareFailed, db, description().sourcePath(), QString::fromLatin1(operation));
        sqlite3_reset(statement);
        throw error;
    }
    // The statement is shared, so it must be reset on success and failure alike: SQLite refuses to
    // bind a statement still in mid-step, and an unfinished read would stay open.
    sqlite3_reset(statement);
    // Each constructor runs a load of its own, so this waits until the key query has finished.
    for (const qint64 key : keys)
        m_takeIDs.append(std::make_shared<DialogChangeTake>(key, m_production));
}

record::Ordering DialogChange::sortByScriptPartIDScriptPartVersionChangeType(const DialogChange& other) const
{
    // The first differing value decides: with equal script parts and versions 0 and 2, the link
    // locations are never looked at.
    record::Ordering ordering = record::compareValues(m_scriptPartID, other.m_scriptPartID);
    if (ordering != record::Ordering::Same)
        return ordering;
    ordering = record::compareValues(m_scriptPartVersion, other.m_scriptPartVersion);
    if (ordering != record::Ordering::Same)
        return ordering;
    return record::compareLastKey(m_linkWordRangeLocation, other.m_linkWordRangeLocation);
}

record::Ordering DialogChange::sortByScriptPartVersionLinkLocation(const DialogChange& other) const
{
    // Script parts are not consulted, so changes from different parts would be interleaved by
    // version and location.
    const record::Ordering version = record::compareValues(m_scriptPartVersion, other.m_scriptPartVersion);
    if (version != record::Ordering::Same)
        return version;
    return record::compareLastKey(m_linkWordRangeLocation, other.m_linkWordRangeLocation);
}

QString DialogChange::xml() const
{
    return record::xml(*this, description());
}
