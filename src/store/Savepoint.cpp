/*
 * Runs a scope of SQLite work as a transaction or nested savepoint that is undone unless
 * committed. The constructor opens the scope and records how it did so, which decides the
 * statement that later ends it. Commit, rollback and the destructor act only while the scope is
 * marked open.
 */
#include "store/Savepoint.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <atomic>

namespace
{

std::atomic<quint64> openedGuards{0};

// The name is joined to the SQL unquoted, so only ASCII letters, digits and underscores pass, with
// no leading digit: "row_2" passes, "2row" does not.
bool isIdentifier(const char* name)
{
    if (!name || !*name || (*name >= '0' && *name <= '9'))
        return false;
    for (const char* c = name; *c; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        if (!letter && *c != '_' && !(*c >= '0' && *c <= '9'))
            return false;
    }
    return true;
}

} // namespace

Savepoint::Savepoint(sqlite3* database, const char* name, Failure failure, Start start, OnFailure onFailure)
    : m_database(database), m_name(name), m_failure(std::move(failure))
{
    if (!isIdentifier(name))
        throw DatabaseError(DatabaseError::formatted(m_failure.text, QStringLiteral("bad savepoint name")),
                            m_failure.sourcePath, m_failure.operation);
    // Without a database the guard stays closed, and commit and rollback do nothing.
    if (!m_database)
        return;
    // Read before the opening statement, which itself turns autocommit off.
    const bool outermost = sqlite3_get_autocommit(m_database) != 0;
    // SQLite refuses BEGIN inside a transaction, so a nested guard takes a savepoint even when
    // Immediate is asked for.
    const bool immediate = start == Start::Immediate && outermost;
    if (!run(immediate ? QByteArray("BEGIN IMMEDIATE") : "SAVEPOINT " + m_name)) {
        if (onFailure == OnFailure::Continue)
            return;
        raise();
    }
    m_open = true;
    m_outermost = outermost;
    m_immediate = immediate;
    ++openedGuards;
}

Savepoint::~Savepoint()
{
    if (m_open && !rollBackScope())
        qCWarning(lcCorvina).noquote()
            << "Could not roll back" << m_name << ':' << QString::fromUtf8(sqlite3_errmsg(m_database));
}

void Savepoint::commit()
{
    if (!m_open)
        return;
    if (!run(m_immediate ? QByteArray("COMMIT") : "RELEASE " + m_name))
        raise();
    // Reached only on success; after a failed commit the scope stays open and the destructor rolls
    // it back.
    m_open = false;
}

void Savepoint::rollback()
{
    if (!m_open)
        return;
    // Cleared first so that the destructor does not try again when the rollback fails.
    m_open = false;
    if (!rollBackScope())
        raise();
}

quint64 Savepoint::openedCount()
{
    return openedGuards.load();
}

bool Savepoint::run(const QByteArray& sql) const
{
    return sqlite3_exec(m_database, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Savepoint::rollBackScope() const
{
    // A transaction the connection has already ended (an I/O error or a full disk rolls it back
    // by itself) holds nothing of the scope any more.
    if (sqlite3_get_autocommit(m_database) != 0)
        return true;
    if (m_outermost)
        return run("ROLLBACK");
    // ROLLBACK TO undoes the changes but keeps the savepoint on the stack; RELEASE then removes
    // it.
    return run("ROLLBACK TO " + m_name) && run("RELEASE " + m_name);
}

void Savepoint::raise() const
{
    throw DatabaseError::fromConnection(m_failure.text, m_database, m_failure.sourcePath,
                                        m_failure.operation);
}
