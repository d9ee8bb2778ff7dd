/*
 * Hooks a connection's SQLite trace callback for the object's lifetime and appends the text of
 * reported statements to a list, so the connection must outlive the object.
 */
#include "support/StatementTrace.h"

#include <sqlite3.h>

StatementTrace::StatementTrace(sqlite3* database, Kept kept) : m_database(database), m_kept(kept)
{
    // SQLite keeps one trace callback per connection, so a second trace on the same connection
    // replaces this one.
    sqlite3_trace_v2(m_database, SQLITE_TRACE_STMT, &StatementTrace::record, this);
}

StatementTrace::~StatementTrace()
{
    sqlite3_trace_v2(m_database, 0, nullptr, nullptr);
}

int StatementTrace::record(unsigned type, void* context, void* statement, void* text)
{
    if (type != SQLITE_TRACE_STMT || !text)
        return 0;
    auto* trace = static_cast<StatementTrace*>(context);
    if (trace->m_kept == Kept::Writes &&
        (!statement || sqlite3_stmt_readonly(static_cast<sqlite3_stmt*>(statement))))
        return 0;
    const QString sql = QString::fromUtf8(static_cast<const char*>(text));
    // Statements of a trigger come as comments ("-- TRIGGER name").
    if (!sql.startsWith(QLatin1String("--")))
        trace->m_statements.append(sql);
    return 0;
}
