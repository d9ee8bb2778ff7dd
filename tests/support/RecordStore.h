#pragma once

// A production file with a store on it, for the tests of the records and the store's queries.
// Rows are added and MaxIDs set before the store is first used, since the store reads the MaxTableID
// list when it is built; readOnly() reopens the file read-only under a new store. A main-unit file
// gets the DataChange table too, so that a stray change row shows.

#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/TestDatabases.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace recordtest
{

class Store
{
public:
    explicit Store(testdb::Kind kind = testdb::Kind::MainUnit) : m_file(kind)
    {
        if (kind == testdb::Kind::MainUnit)
            testdb::exec(db(), QString::fromUtf8(testdb::fileBytes(
                                   testdb::resourcePath(QStringLiteral("schema/unit-sync.sql")))));
    }
    ~Store() { dropStore(); }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    sqlite3* db() const { return m_file.db(); }
    testdb::TempProduction& file() { return m_file; }

    // The store, made on first use.
    Production* production()
    {
        if (!m_production)
            m_production = std::make_unique<Production>(m_file.db());
        return m_production.get();
    }
    // Empties the store as a document does before it closes, closes the file and opens it again
    // read-only, with a new store.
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
    void exec(const QString& sql) { testdb::exec(m_file.db(), sql); }
    QVariant value(const QString& sql, const QVariantList& binds = {}) const
    {
        return testdb::scalar(m_file.db(), sql, binds);
    }
    QList<QVariantList> rows(const QString& sql, const QVariantList& binds = {}) const
    {
        return testdb::rows(m_file.db(), sql, binds);
    }
    qint64 count(const QString& table) const
    {
        return value(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }
    // Every row of a table in key order, to see that nothing changed.
    QList<QVariantList> all(const QString& table) const
    {
        return rows(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"));
    }
    // Every DataChange row as (ChangeType, TableName, RecordID, ColumnName), in the order written.
    QList<QVariantList> changeRows() const
    {
        return rows(QStringLiteral("SELECT ChangeType,TableName,RecordID,ColumnName FROM DataChange "
                                   "ORDER BY DataChangeID"));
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

// The statement text a registry slot holds, "" while the slot is empty.
inline QString slotText(Production* production, ProductionStatement slot)
{
    sqlite3_stmt* statement = production->statement(slot);
    return statement ? QString::fromUtf8(sqlite3_sql(statement)) : QString();
}

// The element names of an xml body, in order (each element counted once, at its opening tag).
inline QStringList elementNames(const QString& xml)
{
    QStringList names;
    qsizetype at = 0;
    while ((at = xml.indexOf(QLatin1Char('<'), at)) >= 0) {
        const qsizetype end = xml.indexOf(QLatin1Char('>'), at);
        if (end < 0)
            break;
        const QString tag = xml.mid(at + 1, end - at - 1);
        if (!tag.startsWith(QLatin1Char('/')))
            names.append(tag);
        at = end + 1;
    }
    return names;
}

// Collects the program's own log lines (category "corvina") while it lives.
class LogLines
{
public:
    LogLines() : m_previous(qInstallMessageHandler(collect)) { lines_().clear(); }
    ~LogLines() { qInstallMessageHandler(m_previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    const QStringList& lines() const { return lines_(); }

private:
    static QStringList& lines_()
    {
        static QStringList lines;
        return lines;
    }
    static void collect(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && QLatin1String(context.category) == QLatin1String("corvina"))
            lines_().append(message);
    }
    QtMessageHandler m_previous;
};

// Pins the locale for the duration of a test: the display forms of the xml bodies follow it.
class PinnedLocale
{
public:
    explicit PinnedLocale(const char* name = "en_US") : m_saved(QLocale())
    {
        QLocale::setDefault(QLocale(QLatin1String(name)));
    }
    ~PinnedLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

} // namespace recordtest
