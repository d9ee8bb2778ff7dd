/*
 * Holds one prepared SQLite statement: the constructor compiles the SQL, the bind methods fill its
 * parameters, step() advances it and the readers take values from the current row. Ask isReady()
 * first, since SQL that fails to compile leaves a null handle. Parameters count from 1, columns
 * from 0.
 */
#pragma once

#include <QString>

#include <sqlite3.h>

// A statement of the unit file code (making and merging), finalized on every way out.
class UnitFileStatement
{
public:
    UnitFileStatement(sqlite3* database, const QString& sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(database, utf8.constData(), int(utf8.size()), &m_statement, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
        }
    }
    ~UnitFileStatement() { sqlite3_finalize(m_statement); }
    UnitFileStatement(const UnitFileStatement&) = delete;
    UnitFileStatement& operator=(const UnitFileStatement&) = delete;

    bool isReady() const { return m_statement != nullptr; }
    sqlite3_stmt* get() const { return m_statement; }
    void bindText(int parameter, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // A null pointer would bind NULL instead of empty text, hence the literal.
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is gone once this returns.
        sqlite3_bind_text(m_statement, parameter, utf8.constData() ? utf8.constData() : "", int(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    void bindInt64(int parameter, qint64 value) { sqlite3_bind_int64(m_statement, parameter, value); }
    // One step: SQLITE_ROW, SQLITE_DONE or the failure.
    int step() { return sqlite3_step(m_statement) & 0xff; }
    QString text(int column) const
    {
        // Fetched before the byte count, because this call may convert the value to UTF-8 and so
        // change its length.
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return value ? QString::fromUtf8(value, sqlite3_column_bytes(m_statement, column)) : QString();
    }
    qint64 int64(int column) const { return sqlite3_column_int64(m_statement, column); }
    double real(int column) const { return sqlite3_column_double(m_statement, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

private:
    sqlite3_stmt* m_statement = nullptr;
};
