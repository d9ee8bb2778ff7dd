// The store's transaction guard: every way out of a scope, nesting, the immediate start, releases
// and savepoints that fail, and a file opened read-only.
#include "store/Savepoint.h"

#include "store/DatabaseError.h"
#include "support/TestDatabases.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

using Start = Savepoint::Start;
using OnFailure = Savepoint::OnFailure;

namespace
{

// A small file of its own: t holds the values a scope writes; child rows need a parent row, checked
// only when the transaction commits.
class GuardFile
{
public:
    GuardFile() : m_path(m_dir.filePath(QStringLiteral("guard.db")))
    {
        sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        testdb::exec(m_db, QStringLiteral("CREATE TABLE t (v INTEGER);"
                                          "CREATE TABLE parent (id INTEGER PRIMARY KEY);"
                                          "CREATE TABLE child (parentID INTEGER REFERENCES parent (id)"
                                          " DEFERRABLE INITIALLY DEFERRED);"
                                          "PRAGMA foreign_keys = ON;"));
    }
    // The body runs before the members are destroyed, so the connection is closed by the time
    // m_dir removes the directory with the file in it.
    ~GuardFile() { testdb::close(m_db); }

    sqlite3* db() const { return m_db; }
    const QString& path() const { return m_path; }

    void write(qint64 value) const { testdb::insertRow(m_db, QStringLiteral("t"), {{"v", value}}); }
    // Reads on the guarded connection itself, so writes of a scope that is still open are seen
    // too. The sort lets callers compare with a fixed list whatever the order of the inserts.
    QList<qint64> values() const
    {
        QList<qint64> out;
        for (const QVariantList& row : testdb::rows(m_db, QStringLiteral("SELECT v FROM t ORDER BY v")))
            out << row.first().toLongLong();
        return out;
    }
    // SQLite switches autocommit off for a transaction begun by an outermost SAVEPOINT as well as
    // by BEGIN, so this notices either kind left open.
    bool inTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }

private:
    // Must stay declared before m_path: the constructor builds the path from this directory, and
    // members are initialised in declaration order.
    QTemporaryDir m_dir;
    QString m_path;
    sqlite3* m_db = nullptr;
};

// A second connection on the same file that never waits for a lock.
struct OtherConnection {
    // A timeout of zero removes the busy handler, so a lock held by the guard's connection comes
    // back as SQLITE_BUSY at once instead of stalling the test.
    explicit OtherConnection(const QString& path) : db(testdb::open(path)) { sqlite3_busy_timeout(db, 0); }
    ~OtherConnection() { testdb::close(db); }
    int exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db;
};

// Each case of a table shows under its own name, in the test's name and in its failures.
template <class Case> std::string caseName(const testing::TestParamInfo<Case>& c)
{
    return c.param.name;
}

struct ScopeCase {
    const char* name;
    std::function<void(const GuardFile&)> scope;
    // The values expected in t once the scope has ended, in ascending order because
    // GuardFile::values() sorts them.
    QList<qint64> kept;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ScopeCase.
void PrintTo(const ScopeCase& c, std::ostream* out)
{
    *out << c.name;
}

class SavepointScopes : public testing::TestWithParam<ScopeCase>
{
};

TEST_P(SavepointScopes, KeepExactlyWhatWasCommitted)
{
    GuardFile file;
    // The guards are locals of the scope, so their destructors have run when this returns, and
    // both checks below see the final state of the file.
    GetParam().scope(file);
    EXPECT_EQ(file.values(), GetParam().kept);
    EXPECT_FALSE(file.inTransaction()) << "the connection is left inside a transaction";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Guard, SavepointScopes, testing::Values(
    ScopeCase{"CommitKeepsTheWrite", [](const GuardFile& f) {
        Savepoint guard(f.db(), "scope");
        f.write(1);
        guard.commit();
    }, {1}},
    ScopeCase{"EarlyReturnRollsBack", [](const GuardFile& f) {
        Savepoint guard(f.db(), "scope");
        f.write(1);
        // The write is visible on its own connection, so values() is {1}, the condition holds and
        // commit() is not reached. Undoing the write is left to the destructor.
        if (f.values().size() == 1)
            return;
        guard.commit();
    }, {}},
    ScopeCase{"ExceptionRollsBack", [](const GuardFile& f) {
        try {
            // Declared inside the try block so that unwinding destroys the guard before the
            // handler is entered.
            Savepoint guard(f.db(), "scope");
            f.write(1);
            throw std::runtime_error("stop");
        } catch (const std::runtime_error&) {
        }
    }, {}},
    ScopeCase{"RollbackNowTakesTheWriteAndEndsTheGuard", [](const GuardFile& f) {
        Savepoint guard(f.db(), "scope");
        f.write(1);
        guard.rollback();
        // The guard is finished after rollback(), so this write runs outside any transaction and
        // stays. The commit() that follows has nothing left to release and must not raise.
        f.write(2);
        guard.commit();
    }, {2}},
    ScopeCase{"InnerRollbackKeepsTheOuter", [](const GuardFile& f) {
        Savepoint outer(f.db(), "outer");
        f.write(1);
        {
            Savepoint inner(f.db(), "inner");
            f.write(2);
        }
        f.write(3);
        outer.commit();
    }, {1, 3}},
    ScopeCase{"InnerOfTheSameNameRollsBackOnlyItself", [](const GuardFile& f) {
        Savepoint outer(f.db(), "scope");
        f.write(1);
        {
            // SQLite resolves a savepoint name to the newest one that bears it, so the inner
            // rollback reaches 2 but not 1. ROLLBACK TO alone leaves the savepoint on the stack;
            // were it still there, the outer commit would release the inner one and leave the
            // transaction open.
            Savepoint inner(f.db(), "scope");
            f.write(2);
        }
        outer.commit();
    }, {1}},
    ScopeCase{"OuterRollbackTakesTheCommittedInner", [](const GuardFile& f) {
        Savepoint outer(f.db(), "outer");
        f.write(1);
        Savepoint inner(f.db(), "inner");
        f.write(2);
        // Releasing a nested savepoint merges its write into the outer one and puts nothing in the
        // file. The outer guard then ends without a commit, which takes back both 1 and 2.
        inner.commit();
    }, {}},
    ScopeCase{"ImmediateOutermostCommits", [](const GuardFile& f) {
        Savepoint guard(f.db(), "scope", {}, Start::Immediate);
        f.write(1);
        guard.commit();
    }, {1}},
    ScopeCase{"ImmediateOutermostRollsBack", [](const GuardFile& f) {
        Savepoint guard(f.db(), "scope", {}, Start::Immediate);
        f.write(1);
    }, {}},
    ScopeCase{"ImmediateInsideATransactionIsAPlainSavepoint", [](const GuardFile& f) {
        Savepoint outer(f.db(), "outer");
        f.write(1);
        {
            // SQLite refuses a BEGIN inside a transaction, so here the immediate start has to
            // become a nested savepoint. Its rollback takes 2 and leaves the outer guard's 1.
            Savepoint inner(f.db(), "inner", {}, Start::Immediate);
            f.write(2);
        }
        outer.commit();
    }, {1}},
    ScopeCase{"NullConnectionDoesNothing", [](const GuardFile& f) {
        Savepoint guard(nullptr, "scope");
        EXPECT_FALSE(guard.isOpen());
        // No transaction is open on the real connection, so this write commits by itself and must
        // survive the end of the guard.
        f.write(1);
    }, {1}}),
    caseName<ScopeCase>);
// clang-format on

TEST(Savepoint, ImmediateTakesTheWriteLockAtOnceAndNestedWaitsForTheFirstWrite)
{
    for (const Start start : {Start::Immediate, Start::Nested}) {
        GuardFile file;
        OtherConnection other(file.path());
        Savepoint guard(file.db(), "scope", {}, start);
        EXPECT_TRUE(file.inTransaction());
        // An immediate guard already holds the write lock, so this gets SQLITE_BUSY. A plain
        // savepoint takes no lock until a statement needs one, so there the other connection gets
        // the write lock although the guard is open.
        const int rc = other.exec("BEGIN IMMEDIATE");
        EXPECT_EQ(rc, start == Start::Immediate ? SQLITE_BUSY : SQLITE_OK);
        if (rc == SQLITE_OK)
            other.exec("ROLLBACK");
    }
}

// The ways a commit of the outermost guard fails for real: a deferred key with no parent row, and a
// reader on another connection that keeps the file from being written.
struct CommitFailure {
    const char* name;
    Start start;
    // True when a reader blocks the commit, false when a child row without a parent does.
    bool busy;
    // SQLite's own error text, which the test passes through DatabaseError::formatted before
    // comparing.
    const char* message;
};
void PrintTo(const CommitFailure& c, std::ostream* out)
{
    *out << c.name;
}

class SavepointCommitFailures : public testing::TestWithParam<CommitFailure>
{
};

TEST_P(SavepointCommitFailures, RaiseTheFailureTextAndLeaveNothingOfTheScope)
{
    const CommitFailure& c = GetParam();
    GuardFile file;
    // Committed before the guard opens, so the final {1} shows that the rollback took the scope's
    // write and nothing older.
    file.write(1);
    OtherConnection other(file.path());
    sqlite3_stmt* reading = nullptr;
    if (c.busy) {
        sqlite3_prepare_v2(other.db, "SELECT v FROM t", -1, &reading, nullptr);
        // The statement is left on its row, which keeps a shared lock on the file. Writers may
        // still begin, but the commit needs the file to itself and fails. The row written above is
        // needed: on an empty table the step would finish and drop the lock.
        ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
    }
    try {
        // The guard lives inside the try block, so its destructor has run before the handler.
        // SQLite keeps the transaction open after either of these failed commits, so ending it is
        // up to the guard.
        Savepoint guard(file.db(), "scope", {DatabaseError::InsertFailed, "store/Test", "write"}, c.start);
        file.write(2);
        if (!c.busy)
            testdb::exec(file.db(), QStringLiteral("INSERT INTO child (parentID) VALUES (7)"));
        guard.commit();
        ADD_FAILURE() << "the commit did not fail";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.text(), DatabaseError::formatted(DatabaseError::InsertFailed, c.message));
        EXPECT_EQ(error.sourcePath(), "store/Test");
        EXPECT_EQ(error.operation(), "write");
    }
    // Gives up the reader's shared lock, without which the second guard below could not commit. In
    // the foreign key cases the pointer is null, which sqlite3_finalize accepts.
    sqlite3_finalize(reading);
    EXPECT_FALSE(file.inTransaction()) << "the connection is left inside a transaction";
    EXPECT_EQ(file.values(), QList<qint64>{1});
    EXPECT_EQ(testdb::scalar(file.db(), QStringLiteral("SELECT count(*) FROM child")).toInt(), 0);
    // The file takes writes again.
    {
        Savepoint guard(file.db(), "again");
        file.write(3);
        guard.commit();
    }
    EXPECT_EQ(file.values(), (QList<qint64>{1, 3}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Guard, SavepointCommitFailures, testing::Values(
    CommitFailure{"DeferredKeyOnRelease", Start::Nested, false, "FOREIGN KEY constraint failed"},
    CommitFailure{"DeferredKeyOnCommit", Start::Immediate, false, "FOREIGN KEY constraint failed"},
    CommitFailure{"BusyFileOnRelease", Start::Nested, true, "database is locked"},
    CommitFailure{"BusyFileOnCommit", Start::Immediate, true, "database is locked"}),
    caseName<CommitFailure>);
// clang-format on

// The ways a guard cannot open: a write statement still running on the connection (no savepoint
// may begin then), and another connection holding the write lock against an immediate start.
struct OpenFailure {
    const char* name;
    Start start;
    const char* message;
};
void PrintTo(const OpenFailure& c, std::ostream* out)
{
    *out << c.name;
}

class SavepointOpenFailures : public testing::TestWithParam<OpenFailure>
{
};

TEST_P(SavepointOpenFailures, RaiseOrWithContinueDoNothing)
{
    const OpenFailure& c = GetParam();
    // Both modes meet the same obstacle on a fresh file: Raise must throw from the constructor,
    // Continue must hand back a guard that is not open.
    for (const OnFailure onFailure : {OnFailure::Raise, OnFailure::Continue}) {
        GuardFile file;
        OtherConnection other(file.path());
        sqlite3_stmt* running = nullptr;
        if (c.start == Start::Immediate) {
            ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        } else {
            // RETURNING hands out its row on the first step and leaves the write statement active
            // until it is finalized. SQLite opens no savepoint while such a statement is running.
            sqlite3_prepare_v2(file.db(), "INSERT INTO t (v) VALUES (1) RETURNING v", -1, &running, nullptr);
            ASSERT_EQ(sqlite3_step(running), SQLITE_ROW);
        }
        // The count belongs to the class and not to one guard, so the tests compare it with an
        // earlier reading instead of a fixed number.
        const quint64 opened = Savepoint::openedCount();
        try {
            Savepoint guard(file.db(), "scope", {DatabaseError::SaveFailed, "store/Test", "open"}, c.start,
                            onFailure);
            EXPECT_EQ(onFailure, OnFailure::Continue) << "the guard opened";
            EXPECT_FALSE(guard.isOpen());
            // Must do nothing on a guard that did not open. If it raised in the Continue round,
            // the handler's check for Raise would fail.
            guard.commit();
        } catch (const DatabaseError& error) {
            EXPECT_EQ(onFailure, OnFailure::Raise);
            EXPECT_EQ(error.text(), DatabaseError::formatted(DatabaseError::SaveFailed, c.message));
        }
        EXPECT_EQ(Savepoint::openedCount(), opened);
        // Ending the statement completes its automatic transaction, so the value 1 is in the file
        // afterwards. It has to come before the checks on values and autocommit.
        sqlite3_finalize(running);
        other.exec("ROLLBACK");
        // The running statement's own write is its own: no guard took it back.
        EXPECT_EQ(file.values(), c.start == Start::Immediate ? QList<qint64>{} : QList<qint64>{1});
        EXPECT_FALSE(file.inTransaction());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Guard, SavepointOpenFailures, testing::Values(
    OpenFailure{"WriteInProgress", Start::Nested, "cannot open savepoint - SQL statements in progress"},
    OpenFailure{"FileLockedByAnotherWriter", Start::Immediate, "database is locked"}),
    caseName<OpenFailure>);
// clang-format on

TEST(Savepoint, ABadNameRaisesBeforeAnythingRuns)
{
    GuardFile file;
    // A savepoint name cannot be bound as a parameter, so it has to be a plain identifier: this
    // one carries a second statement, the next starts with a digit.
    EXPECT_THROW(Savepoint(file.db(), "scope; DROP TABLE t"), DatabaseError);
    EXPECT_THROW(Savepoint(file.db(), "1scope"), DatabaseError);
    EXPECT_FALSE(file.inTransaction());
}

TEST(Savepoint, OnAReadOnlyFileAReadGuardWorksAndAWriteInsideFailsAsWithout)
{
    GuardFile file;
    file.write(1);
    sqlite3* readOnly = testdb::open(file.path(), true);
    const quint64 opened = Savepoint::openedCount();
    {
        Savepoint guard(readOnly, "read", {}, Start::Nested, OnFailure::Continue);
        EXPECT_TRUE(guard.isOpen());
        EXPECT_EQ(testdb::scalar(readOnly, QStringLiteral("SELECT v FROM t")).toLongLong(), 1);
        // The refused INSERT fails as a statement and leaves the savepoint standing, so the
        // commit() after it still succeeds.
        EXPECT_EQ(sqlite3_exec(readOnly, "INSERT INTO t (v) VALUES (2)", nullptr, nullptr, nullptr),
                  SQLITE_READONLY);
        guard.commit();
    }
    EXPECT_EQ(Savepoint::openedCount(), opened + 1);
    EXPECT_NE(sqlite3_get_autocommit(readOnly), 0);
    testdb::close(readOnly);
    EXPECT_EQ(file.values(), QList<qint64>{1});
}

} // namespace
