#pragma once

// Helpers of the domain-query tests: the integrity checks every cascade test ends with, the
// unit-file set-up in which every row of the file existed when the unit file was made, and looks
// at the file before and after an operation.

#include "support/IntegrityWalkers.h"
#include "support/TestDatabases.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

class Production;
struct sqlite3;

namespace querytest
{

inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// No orphan row in the file and no deleted record in the store's caches.
inline void expectIntact(sqlite3* db, Production& production)
{
    EXPECT_EQ(integrity::orphanRows(db), QStringList());
    EXPECT_EQ(integrity::staleCacheEntries(production), QStringList());
}

// In a unit file, before its store is made: every row so far counts as one that existed when the
// file was made.
inline void markAllRowsAsBefore(sqlite3* db)
{
    testdb::exec(db, s("UPDATE MaxTableID SET MaxID = 1000000"));
}

inline qint64 count(sqlite3* db, const QString& table, const QString& where = QString())
{
    return testdb::scalar(db, s("SELECT COUNT(*) FROM ") + table +
                                  (where.isEmpty() ? QString() : s(" WHERE ") + where))
        .toLongLong();
}

inline bool exists(sqlite3* db, const char* table, qint64 key)
{
    return count(db, s(table), s("%1ID = %2").arg(s(table).mid(3)).arg(key)) == 1;
}

// The DataChange rows of one change type, as "table key column", in the order written.
inline QStringList changes(sqlite3* db, const char* type)
{
    QStringList out;
    for (const QVariantList& row :
         testdb::rows(db,
                      s("SELECT TableName, RecordID, ColumnName FROM DataChange WHERE ChangeType = ? "
                        "ORDER BY DataChangeID"),
                      {s(type)}))
        out << s("%1 %2 %3").arg(row.at(0).toString(), row.at(1).toString(), row.at(2).toString()).trimmed();
    return out;
}

// Every row of every table of the file, to see that an operation changed nothing.
inline QMap<QString, QList<QVariantList>> snapshot(sqlite3* db)
{
    QMap<QString, QList<QVariantList>> tables;
    for (const QVariantList& row :
         testdb::rows(db, s("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString table = row.at(0).toString();
        tables.insert(table, testdb::rows(db, s("SELECT * FROM ") + table + s(" ORDER BY 1")));
    }
    return tables;
}

// The keys of the rows of every record table, as "table key".
inline QSet<QString> rowKeys(sqlite3* db)
{
    QSet<QString> keys;
    for (const QVariantList& table :
         testdb::rows(db, s("SELECT name FROM sqlite_master WHERE type = 'table' "
                            "AND name LIKE 'tbl%' AND name <> 'tblProduction'"))) {
        const QString name = table.at(0).toString();
        for (const QVariantList& row : testdb::rows(db, s("SELECT %1ID FROM %2").arg(name.mid(3), name)))
            keys.insert(s("%1 %2").arg(name, row.at(0).toString()));
    }
    return keys;
}

// In a unit file: the rows that went since the look before are exactly the rows logged as
// deleted, each once, less those the caller knows were made in the unit file itself.
inline void expectOneDeletionRowEach(sqlite3* db, const QSet<QString>& before,
                                     const QSet<QString>& unlogged = {})
{
    const QSet<QString> after = rowKeys(db);
    QStringList gone;
    for (const QString& key : before)
        if (!after.contains(key) && !unlogged.contains(key))
            gone << key;
    gone.sort();
    QStringList logged = changes(db, "D");
    logged.sort();
    EXPECT_EQ(logged, gone);
}

} // namespace querytest
