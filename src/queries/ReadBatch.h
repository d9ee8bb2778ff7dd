#pragma once

#include <sqlite3.h>

#include <exception>

// Runs a query's many small loads as one read of the file: a savepoint held for the scope, so that
// the connection takes its shared lock and checks the file once instead of once per statement.
// Nested in whatever transaction the caller runs. Released at the end of the scope; when an error
// passes through, whatever the scope wrote is rolled back first. A savepoint that cannot be opened
// (no connection, a busy file) leaves every statement to run on its own, as without it.
class ReadBatch
{
public:
    explicit ReadBatch(sqlite3* database)
    {
        if (database &&
            sqlite3_exec(database, "SAVEPOINT query_read_batch", nullptr, nullptr, nullptr) == SQLITE_OK)
            m_database = database;
    }
    ~ReadBatch()
    {
        if (!m_database)
            return;
        if (std::uncaught_exceptions() > m_exceptions)
            sqlite3_exec(m_database, "ROLLBACK TO query_read_batch", nullptr, nullptr, nullptr);
        sqlite3_exec(m_database, "RELEASE query_read_batch", nullptr, nullptr, nullptr);
    }
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

private:
    sqlite3* m_database = nullptr;
    int m_exceptions = std::uncaught_exceptions();
};
