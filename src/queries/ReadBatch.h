#pragma once

#include "store/Savepoint.h"

#include <exception>

// Runs a query's many small loads as one read of the file: a savepoint held for the scope, so that
// the connection takes its shared lock and checks the file once instead of once per statement.
// Nested in whatever transaction the caller runs. Released at the end of the scope; when an error
// passes through, whatever the scope wrote is rolled back first. A savepoint that cannot be opened
// (no connection, a busy file) leaves every statement to run on its own, as without it. A release
// that fails is logged and the scope rolled back: an end of scope raises nothing.
class ReadBatch
{
public:
    explicit ReadBatch(sqlite3* database)
        : m_savepoint(database, "query_read_batch", {}, Savepoint::Start::Nested,
                      Savepoint::OnFailure::Continue)
    {
    }
    ~ReadBatch()
    {
        if (std::uncaught_exceptions() > m_exceptions)
            return;
        try {
            m_savepoint.commit();
        } catch (const DatabaseError&) {
            // Logged where it was raised; the savepoint rolls the scope back.
        }
    }
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

private:
    Savepoint m_savepoint;
    int m_exceptions = std::uncaught_exceptions();
};
