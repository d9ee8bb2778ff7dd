#pragma once

#include <QStringList>

struct sqlite3;

// Records the text of every statement a connection runs while it lives (as prepared, with its
// parameters unexpanded), so a test can tell which query an operation ran. Statements run by
// triggers are left out. Kept::Writes keeps only the statements that would change the file (as
// SQLite judges it, so savepoints and reads are left out), whether or not they succeed: on a
// production that may not be changed, a write that fails inside SQLite is caught as well as one
// that reaches the file.
class StatementTrace
{
public:
    enum class Kept { All, Writes };
    explicit StatementTrace(sqlite3* database, Kept kept = Kept::All);
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    const QStringList& statements() const { return m_statements; }
    bool ran(const QString& sql) const { return m_statements.contains(sql); }
    void clear() { m_statements.clear(); }

private:
    static int record(unsigned type, void* context, void* statement, void* text);

    sqlite3* m_database = nullptr;
    Kept m_kept = Kept::All;
    QStringList m_statements;
};
