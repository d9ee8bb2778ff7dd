#pragma once

#include <QString>

// One row of another table of a unit file that refers to a row the unit created: the table and
// that row's key in the unit file.
class ChildKeyID
{
public:
    ChildKeyID() = default;
    ChildKeyID(const QString& childTableName, qint64 childID)
        : m_childTableName(childTableName), m_childID(childID)
    {
    }

    const QString& childTableName() const { return m_childTableName; }
    void setChildTableName(const QString& childTableName) { m_childTableName = childTableName; }

    qint64 childID() const { return m_childID; }
    void setChildID(qint64 childID) { m_childID = childID; }

private:
    QString m_childTableName;
    qint64 m_childID = 0;
};
