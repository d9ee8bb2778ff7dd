#pragma once

// A production file for the tests of the script records (scenes, credits, locations, script
// parts, element formats, revisions, characters, department notes, eighths changes), with the
// store made on demand so that rows and MaxIDs can be set up first.
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/TestDatabases.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace scripttest
{

class ScriptFile
{
public:
    // A main-unit file gets the unit-sync tables too, so that a stray change row would show.
    explicit ScriptFile(testdb::Kind kind = testdb::Kind::MainUnit) : m_file(kind)
    {
        if (kind == testdb::Kind::MainUnit)
            testdb::exec(db(), QString::fromUtf8(testdb::fileBytes(
                                   testdb::resourcePath(QStringLiteral("schema/unit-sync.sql")))));
    }
    ~ScriptFile() { closeStore(); }
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    sqlite3* db() const { return m_file.db(); }
    testdb::TempProduction& file() { return m_file; }

    // The store on the file, made at the first call.
    Production* store()
    {
        if (!m_production)
            m_production = std::make_unique<Production>(db());
        return m_production.get();
    }
    // Empties the store and finalizes its statements, as a document does before it closes.
    void closeStore()
    {
        if (!m_production)
            return;
        ProductionFile::emptyStore(*m_production);
        m_production.reset();
    }
    // Reopens the file read-only (before any store was made).
    void reopenReadOnly()
    {
        closeStore();
        m_file.reopen(true);
    }

    qint64 insert(const QString& table, std::initializer_list<std::pair<QString, QVariant>> values)
    {
        return testdb::insertRow(db(), table, values);
    }
    QVariant value(const QString& sql, const QVariantList& binds = {}) const
    {
        return testdb::scalar(db(), sql, binds);
    }
    QList<QVariantList> rows(const QString& sql, const QVariantList& binds = {}) const
    {
        return testdb::rows(db(), sql, binds);
    }
    // Every DataChange row as (ChangeType, TableName, RecordID, ColumnName), in the order written.
    QList<QVariantList> changeRows() const
    {
        return rows(QStringLiteral("SELECT ChangeType,TableName,RecordID,ColumnName FROM DataChange "
                                   "ORDER BY DataChangeID"));
    }

private:
    testdb::TempProduction m_file;
    std::unique_ptr<Production> m_production;
};

inline QVariantList changeRow(const char* type, const char* table, qint64 key, const char* column)
{
    return {QString::fromLatin1(type), QString::fromLatin1(table), key, QString::fromLatin1(column)};
}

// Runs an operation that must fail and answers its error.
inline DatabaseError failure(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const DatabaseError& error) {
        return error;
    }
    ADD_FAILURE() << "no DatabaseError";
    return DatabaseError(QString());
}

// The SQL text of a registry slot, "" while it is empty.
inline QString slotText(Production* store, ProductionStatement slot)
{
    sqlite3_stmt* statement = store->statement(slot);
    return statement ? QString::fromUtf8(sqlite3_sql(statement)) : QString();
}

} // namespace scripttest
