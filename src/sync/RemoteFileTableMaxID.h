#pragma once

#include "sync/PrimaryKeyID.h"
#include "sync/TableColumn.h"

#include <QList>
#include <QString>

// One row of a unit file's MaxTableID: the highest key a production table had when the unit file
// was made. Rows of the table with a key not above it existed in the main file, so their changes
// are logged for the merge. The two lists are the merge's own and start empty: the table's columns as
// the main file describes them, and one entry per row the unit created.
class RemoteFileTableMaxID
{
public:
    const QString& tableName() const { return m_tableName; }
    void setTableName(const QString& tableName) { m_tableName = tableName; }

    qint64 maxID() const { return m_maxID; }
    void setMaxID(qint64 maxID) { m_maxID = maxID; }

    QList<TableColumn>& columns() { return m_columns; }
    const QList<TableColumn>& columns() const { return m_columns; }
    void setColumns(const QList<TableColumn>& columns) { m_columns = columns; }

    QList<PrimaryKeyID>& primaryKeys() { return m_primaryKeys; }
    const QList<PrimaryKeyID>& primaryKeys() const { return m_primaryKeys; }
    void setPrimaryKeys(const QList<PrimaryKeyID>& primaryKeys) { m_primaryKeys = primaryKeys; }

    // The key reserved in the main file for the unit's row oldID; 0 when none was.
    qint64 newIDForOldID(qint64 oldID) const
    {
        for (const PrimaryKeyID& key : m_primaryKeys)
            if (key.oldID() == oldID)
                return key.newID();
        return 0;
    }

private:
    QString m_tableName;
    qint64 m_maxID = 0;
    QList<TableColumn> m_columns;
    QList<PrimaryKeyID> m_primaryKeys;
};
