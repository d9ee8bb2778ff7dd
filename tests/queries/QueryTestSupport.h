#pragma once

// Helpers of the domain-query tests: the integrity checks every cascade test ends with, and the
// unit-file set-up in which every row of the file existed when the unit file was made.

#include "Shared_Classes/Database_Classes/ShootingRecordsFixture.h"
#include "support/IntegrityWalkers.h"
#include "support/TestDatabases.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace querytest
{

inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// No orphan row in the file and no deleted record in the store's caches.
inline void expectIntact(shooting::Store& store)
{
    EXPECT_EQ(integrity::orphanRows(store.db()), QStringList());
    EXPECT_EQ(integrity::staleCacheEntries(*store.production()), QStringList());
}

// In a unit file: every row added so far counts as one that existed when the file was made.
inline void markAllRowsAsBefore(shooting::Store& store)
{
    store.exec(s("UPDATE MaxTableID SET MaxID = 1000000"));
}

inline qint64 count(shooting::Store& store, const QString& table, const QString& where = QString())
{
    return store.value(s("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : s(" WHERE ") + where))
        .toLongLong();
}

// The DataChange rows of one change type, as "table key column".
inline QStringList changes(shooting::Store& store, const char* type)
{
    QStringList out;
    for (const QVariantList& row : store.changeRows())
        if (row.at(0).toString() == QLatin1String(type))
            out << s("%1 %2 %3").arg(row.at(1).toString(), row.at(2).toString(), row.at(3).toString()).trimmed();
    return out;
}

// Every row of every table of the file, to see that an operation changed nothing.
inline QMap<QString, QList<QVariantList>> snapshot(shooting::Store& store)
{
    QMap<QString, QList<QVariantList>> tables;
    for (const QVariantList& row :
         testdb::rows(store.db(), s("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        tables.insert(row.at(0).toString(), store.all(row.at(0).toString()));
    return tables;
}

// The keys of the rows of every record table, as "table key".
inline QSet<QString> rowKeys(shooting::Store& store)
{
    QSet<QString> keys;
    for (const QVariantList& table :
         testdb::rows(store.db(), s("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl%' AND name <> 'tblProduction'"))) {
        const QString name = table.at(0).toString();
        for (const QVariantList& row : testdb::rows(store.db(), s("SELECT %1ID FROM %2").arg(name.mid(3), name)))
            keys.insert(s("%1 %2").arg(name, row.at(0).toString()));
    }
    return keys;
}

// In a unit file: the rows that went between two looks are exactly the rows logged as deleted,
// each once.
inline void expectOneDeletionRowEach(shooting::Store& store, const QSet<QString>& before)
{
    const QSet<QString> after = rowKeys(store);
    QStringList gone = QStringList(before.cbegin(), before.cend());
    gone.removeIf([&](const QString& key) { return after.contains(key); });
    gone.sort();
    QStringList logged = changes(store, "D");
    logged.sort();
    EXPECT_EQ(logged, gone);
}

} // namespace querytest
