#pragma once

#include "sync/ChildKeyID.h"

#include <QList>

// One row a unit created: its key in the unit file, the key reserved for it in the main file, and
// the rows of other tables that refer to it.
class PrimaryKeyID
{
public:
    PrimaryKeyID() = default;
    PrimaryKeyID(qint64 oldID, qint64 newID) : m_oldID(oldID), m_newID(newID) {}

    qint64 oldID() const { return m_oldID; }
    void setOldID(qint64 oldID) { m_oldID = oldID; }

    qint64 newID() const { return m_newID; }
    void setNewID(qint64 newID) { m_newID = newID; }

    QList<ChildKeyID>& childTableIDs() { return m_childTableIDs; }
    const QList<ChildKeyID>& childTableIDs() const { return m_childTableIDs; }

private:
    qint64 m_oldID = 0;
    qint64 m_newID = 0;
    QList<ChildKeyID> m_childTableIDs;
};
