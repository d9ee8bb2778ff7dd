// A query's read batch: released at the end of its scope, rolled back when an error passes through,
// nested in the caller's transaction, and no batch at all where its savepoint cannot open.
#include "queries/ReadBatch.h"

#include "store/Savepoint.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace
{

// Leaves a ReadBatch scope in different ways and counts the rows that survive. Each case gets a
// fresh in-memory database, its lambda works on the connection, and the test then compares the row
// count and checks that no transaction is still open.
struct BatchCase {
    const char* name;
    std::function<void(sqlite3*)> scope;
    qint64 keptRows;
};

// GoogleTest finds this by its name and argument type and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const BatchCase& c, std::ostream* out)
{
    *out << c.name;
}

void write(sqlite3* db)
{
    testdb::exec(db, QStringLiteral("INSERT INTO t (v) VALUES (1)"));
}

class ReadBatches : public testing::TestWithParam<BatchCase>
{
};

TEST_P(ReadBatches, KeepWhatTheirScopeLeft)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    testdb::exec(db, QStringLiteral("CREATE TABLE t (v INTEGER)"));
    GetParam().scope(db);
    EXPECT_EQ(testdb::scalar(db, QStringLiteral("SELECT count(*) FROM t")).toLongLong(), GetParam().keptRows);
    EXPECT_NE(sqlite3_get_autocommit(db), 0) << "the connection is left inside a transaction";
    testdb::close(db);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Batch, ReadBatches, testing::Values(
    BatchCase{"TheEndOfTheScopeReleases", [](sqlite3* db) {
        // The counter is compared with its earlier value, since other savepoints may have been
        // opened before.
        const quint64 opened = Savepoint::openedCount();
        const ReadBatch batch(db);
        EXPECT_EQ(Savepoint::openedCount(), opened + 1);
        write(db);
    }, 1},
    BatchCase{"AnErrorPassingThroughRollsBack", [](sqlite3* db) {
        try {
            const ReadBatch batch(db);
            write(db);
            throw std::runtime_error("stop");
        } catch (const std::runtime_error&) {
        }
    }, 0},
    BatchCase{"ItsReleaseKeepsNothingTheCallerRollsBack", [](sqlite3* db) {
        // Locals are destroyed in reverse order: the batch is released first, then the caller's
        // savepoint, never released, rolls back and takes the row with it.
        Savepoint caller(db, "caller");
        const ReadBatch batch(db);
        write(db);
    }, 0},
    BatchCase{"WithoutASavepointEveryStatementRunsOnItsOwn", [](sqlite3* db) {
        sqlite3_stmt* running = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t (v) VALUES (1) RETURNING v", -1,
                           &running, nullptr);
        // One step leaves the INSERT unfinished, and SQLite refuses to open a savepoint while a
        // write statement is in progress.
        ASSERT_EQ(sqlite3_step(running), SQLITE_ROW);
        try {
            const quint64 opened = Savepoint::openedCount();
            const ReadBatch batch(db);
            EXPECT_EQ(Savepoint::openedCount(), opened);
            // Finishing the statement commits its row, and the next write commits on its own. The
            // error then finds nothing to roll back, so both rows stay.
            sqlite3_finalize(running);
            write(db);
            throw std::runtime_error("stop");
        } catch (const std::runtime_error&) {
        }
    }, 2}),
    [](const testing::TestParamInfo<BatchCase>& c) { return std::string(c.param.name); });
// clang-format on

} // namespace
