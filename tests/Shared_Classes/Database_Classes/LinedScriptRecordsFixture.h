#pragma once

// A production file with a store on it, for the tests of the lined-script, attachment and
// scratch-pad records. Rows are added and MaxIDs set before the store is made (the store reads the
// MaxTableID list when it is built); readOnly() then reopens the file read-only under a new store.

#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/TestDatabases.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace linedscript
{

class Store
{
public:
    explicit Store(testdb::Kind kind = testdb::Kind::MainUnit) : m_file(kind) {}
    ~Store() { dropStore(); }

    sqlite3* db() const { return m_file.db(); }
    testdb::TempProduction& file() { return m_file; }

    // The store, made on first use.
    Production* production()
    {
        if (!m_production)
            m_production = std::make_unique<Production>(m_file.db());
        return m_production.get();
    }
    // Closes the file and opens it again read-only, with a new store.
    Production* readOnly()
    {
        dropStore();
        m_file.reopen(true);
        return production();
    }

    qint64 add(const QString& table, std::initializer_list<std::pair<QString, QVariant>> values)
    {
        return testdb::insertRow(m_file.db(), table, values);
    }
    void setMaxID(const QString& table, qint64 maxID) { m_file.setMaxID(table, maxID); }

    QList<QVariantList> changeRows() const
    {
        return testdb::rows(m_file.db(),
                            QStringLiteral("SELECT ChangeType,TableName,RecordID,ColumnName FROM "
                                           "DataChange ORDER BY DataChangeID"));
    }
    qint64 count(const QString& table) const
    {
        return testdb::scalar(m_file.db(), QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }
    // Every row of a table, key order, as text (to see that nothing changed).
    QList<QVariantList> all(const QString& table) const
    {
        return testdb::rows(m_file.db(),
                            QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"));
    }

private:
    void dropStore()
    {
        if (!m_production)
            return;
        ProductionFile::emptyStore(*m_production);
        m_production.reset();
    }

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

// The statement text a registry slot holds, "" when the slot is empty.
inline QString slotText(Production* production, ProductionStatement slot)
{
    sqlite3_stmt* statement = production->statement(slot);
    return statement ? QString::fromUtf8(sqlite3_sql(statement)) : QString();
}

} // namespace linedscript
