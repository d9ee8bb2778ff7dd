/*
 * Takes a logged deletion back out of the change log and writes a connection's latest error text
 * to the application log, on behalf of the templates that restore and insert records.
 */
#include "Shared_Classes/Database_Classes/RecordRestore.h"

#include "platform/core/Log.h"

namespace record
{

namespace restore
{

bool forgetDeletion(sqlite3* database, const QString& table, qint64 key)
{
    static constexpr const char* text =
        "DELETE FROM DataChange WHERE ChangeType='D' AND TableName=? AND RecordID=? AND ColumnName=''";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, text, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    const QByteArray tableUtf8 = table.toUtf8();
    sqlite3_bind_text(statement, 1, tableUtf8.constData(), int(tableUtf8.size()), SQLITE_STATIC);
    sqlite3_bind_int64(statement, 2, key);
    // Masks an extended result code down to its primary one. A delete that matches no row also
    // ends in SQLITE_DONE, so it counts as success.
    const int rc = sqlite3_step(statement) & 0xff;
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

void logPrepareFailure(sqlite3* database)
{
    qCWarning(lcCorvina).noquote()
        << QStringLiteral("Error: %1").arg(QString::fromUtf8(sqlite3_errmsg(database)));
}

} // namespace restore

} // namespace record
