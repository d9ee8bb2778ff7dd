#pragma once

#include "store/DatabaseError.h"

#include <QString>

struct sqlite3;

// The store's one transaction guard. A named savepoint held for a scope: commit() keeps what the
// scope wrote; every other way out (an early return, an exception) rolls it back. Guards nest: an
// inner guard that rolls back leaves the outer one's work in place.
//
// Start::Immediate opens the outermost transaction with BEGIN IMMEDIATE, so that a long write (an
// import, a merge) takes the write lock before its first statement instead of failing half-way with
// a busy file; inside a running transaction it is a plain savepoint.
//
// A savepoint or a release that fails raises the DatabaseError of the failure text with the
// connection's message (the scope's writes are rolled back on the way out). A guard made with
// OnFailure::Continue does not raise when it cannot open: it does nothing, and isOpen() says so;
// a read batch uses that, since its statements run just as well one by one. A null connection gives
// a guard that does nothing.
class Savepoint
{
public:
    enum class Start { Nested, Immediate };
    enum class OnFailure { Raise, Continue };

    struct Failure {
        const char* text = DatabaseError::SaveFailed;
        QString sourcePath;
        QString operation;
    };

    // name is a fixed identifier: letters, digits and '_', not starting with a digit.
    Savepoint(sqlite3* database, const char* name, Failure failure, Start start = Start::Nested,
              OnFailure onFailure = OnFailure::Raise);
    // (GCC 12 takes no "= {}" default for a member struct with initializers inside its class.)
    Savepoint(sqlite3* database, const char* name) : Savepoint(database, name, Failure()) {}
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    bool isOpen() const { return m_open; }

    // Releases the savepoint (commits the transaction when this guard began it). A release that
    // fails raises the failure and leaves the guard open, so its destructor rolls the scope back.
    void commit();
    // Rolls the scope back now and closes the guard; a failure raises.
    void rollback();

    // The number of guards opened on any connection since the program started (for tests).
    static quint64 openedCount();

private:
    bool run(const QByteArray& sql) const;
    [[noreturn]] void raise() const;

    sqlite3* m_database = nullptr;
    QByteArray m_name;
    Failure m_failure;
    bool m_open = false;
    bool m_beganTransaction = false;
};
