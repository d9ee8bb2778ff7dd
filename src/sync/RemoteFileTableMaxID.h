#pragma once

#include <QString>
#include <QStringList>

// One row of a unit file's MaxTableID: the highest key a production table had when the unit file
// was made. Rows of the table with a key not above it existed in the main file, so their changes
// are logged for the merge. The two lists are the merge's own and start empty.
class RemoteFileTableMaxID
{
public:
    const QString& tableName() const { return m_tableName; }
    void setTableName(const QString& tableName) { m_tableName = tableName; }

    qint64 maxID() const { return m_maxID; }
    void setMaxID(qint64 maxID) { m_maxID = maxID; }

    QStringList& columns() { return m_columns; }
    const QStringList& columns() const { return m_columns; }
    void setColumns(const QStringList& columns) { m_columns = columns; }

    QStringList& primaryKeys() { return m_primaryKeys; }
    const QStringList& primaryKeys() const { return m_primaryKeys; }
    void setPrimaryKeys(const QStringList& primaryKeys) { m_primaryKeys = primaryKeys; }

private:
    QString m_tableName;
    qint64 m_maxID = 0;
    QStringList m_columns;
    QStringList m_primaryKeys;
};
