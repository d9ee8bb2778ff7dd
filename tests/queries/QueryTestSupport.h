#pragma once

// Helpers of the domain-query tests: the integrity checks every cascade test ends with, and the
// unit-file set-up in which every row of the file existed when the unit file was made.

#include "Shared_Classes/Database_Classes/ShootingRecordsFixture.h"
#include "support/IntegrityWalkers.h"
#include "support/TestDatabases.h"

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
    for (const QVariantList& row : testdb::rows(store.db(), s("SELECT TableName FROM MaxTableID")))
        store.setMaxID(row.at(0).toString(), 1000000);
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

} // namespace querytest
