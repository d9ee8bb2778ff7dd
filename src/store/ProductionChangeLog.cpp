// The change log of a unit file: the MaxTableID list and the DataChange rows the merge replays.
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "sync/RemoteFileTableMaxID.h"

#include <sqlite3.h>

namespace
{

constexpr const char* insertRowProbeText =
    "SELECT DataChangeID FROM DataChange WHERE TableName=? AND RecordID=? AND ChangeType='I'";
constexpr const char* changeRowInsertText =
    "INSERT OR IGNORE INTO DataChange (ChangeType,TableName,RecordID,ColumnName) VALUES (?,?,?,?)";

bool prepareOnce(sqlite3* database, sqlite3_stmt*& held, const char* text)
{
    if (held)
        return true;
    if (sqlite3_prepare_v2(database, text, -1, &held, nullptr) == SQLITE_OK)
        return true;
    sqlite3_finalize(held);
    held = nullptr;
    return false;
}

void bindText(sqlite3_stmt* statement, int parameter, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, parameter, utf8.constData() ? utf8.constData() : "", int(utf8.size()),
                      SQLITE_TRANSIENT);
}

} // namespace

void Production::loadMaxIDs()
{
    sqlite3* db = database();
    if (!db)
        return;
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT TableName,MaxID FROM MaxTableID ORDER BY TableName", -1, &read,
                           nullptr) != SQLITE_OK) {
        // Not a unit file after all, or one made without the table: nothing to compare with.
        sqlite3_finalize(read);
        return;
    }
    // A read that breaks off part-way would leave tables without their MaxID, and their changes
    // would never be logged: it is the store's error, not the end of the rows.
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(read) & 0xff) == SQLITE_ROW) {
        auto entry = std::make_shared<RemoteFileTableMaxID>();
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        entry->setTableName(name ? QString::fromUtf8(name, sqlite3_column_bytes(read, 0)) : QString());
        entry->setMaxID(sqlite3_column_int64(read, 1));
        m_remoteMaxIDs.append(entry);
    }
    if (rc != SQLITE_DONE) {
        const DatabaseError error = DatabaseError::fromConnection(
            DatabaseError::PrepareFailed, db, QStringLiteral("Shared_Classes/Database_Classes/Production"),
            QStringLiteral("loadMaxIDs"));
        sqlite3_finalize(read);
        m_remoteMaxIDs.clear();
        throw error;
    }
    sqlite3_finalize(read);
}

qint64 Production::maxIDForTableName(const QString& tableName) const
{
    for (const auto& entry : m_remoteMaxIDs)
        if (entry->tableName() == tableName)
            return entry->maxID();
    return 0;
}

bool Production::logTableChangeType(const QString& changeType, const QString& tableName, qint64 recordID,
                                    const QString& columnName)
{
    sqlite3* db = database();
    if (!db)
        return false;

    // A record the merge inserts itself (an "I" row of the same table and key) takes no change
    // rows; the same key in another table is another record.
    if (!prepareOnce(db, m_insertRowProbe, insertRowProbeText))
        return false;
    bindText(m_insertRowProbe, 1, tableName);
    sqlite3_bind_int64(m_insertRowProbe, 2, recordID);
    const int probe = sqlite3_step(m_insertRowProbe) & 0xff;
    sqlite3_reset(m_insertRowProbe);
    if (probe == SQLITE_ROW)
        return true;
    if (probe != SQLITE_DONE)
        return false;

    if (!prepareOnce(db, m_changeRowInsert, changeRowInsertText))
        return false;
    bindText(m_changeRowInsert, 1, changeType);
    bindText(m_changeRowInsert, 2, tableName);
    sqlite3_bind_int64(m_changeRowInsert, 3, recordID);
    bindText(m_changeRowInsert, 4, columnName);
    const int rc = sqlite3_step(m_changeRowInsert) & 0xff;
    sqlite3_reset(m_changeRowInsert);
    return rc == SQLITE_DONE;
}
