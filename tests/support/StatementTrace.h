#pragma once

#include <QStringList>

struct sqlite3;

// Records the text of every statement a connection runs while it lives (as prepared, with its
// parameters unexpanded), so a test can tell which query an operation ran. Statements run by
// triggers are left out.
class StatementTrace
{
public:
    explicit StatementTrace(sqlite3* database);
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    const QStringList& statements() const { return m_statements; }
    bool ran(const QString& sql) const { return m_statements.contains(sql); }
    void clear() { m_statements.clear(); }

private:
    static int record(unsigned type, void* context, void* statement, void* text);

    sqlite3* m_database = nullptr;
    QStringList m_statements;
};
