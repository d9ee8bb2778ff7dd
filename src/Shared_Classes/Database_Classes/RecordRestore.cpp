#include "Shared_Classes/Database_Classes/RecordRestore.h"

#include "platform/core/Log.h"

namespace record
{

RecordSavepoint::RecordSavepoint(sqlite3* database, const char* name, const char* failureText,
                                 const QString& sourcePath, const char* operation)
    : m_database(database), m_name(name), m_failureText(failureText), m_sourcePath(sourcePath),
      m_operation(operation)
{
    if (!m_database)
        return;
    if (sqlite3_exec(m_database, QByteArray("SAVEPOINT " + m_name).constData(), nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        throw DatabaseError::fromConnection(m_failureText, m_database, m_sourcePath,
                                            QString::fromLatin1(m_operation));
    m_open = true;
}

RecordSavepoint::~RecordSavepoint()
{
    if (!m_open)
        return;
    sqlite3_exec(m_database, QByteArray("ROLLBACK TO " + m_name).constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(m_database, QByteArray("RELEASE " + m_name).constData(), nullptr, nullptr, nullptr);
}

void RecordSavepoint::commit()
{
    if (!m_open)
        return;
    if (sqlite3_exec(m_database, QByteArray("RELEASE " + m_name).constData(), nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        throw DatabaseError::fromConnection(m_failureText, m_database, m_sourcePath,
                                            QString::fromLatin1(m_operation));
    m_open = false;
}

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
