#pragma once

#include <QtGlobal>

struct sqlite3;

// The root of every persistent class: the store, the pick lists, every record and pick-list item.
// It carries what they all share and nothing more: whether the object holds unsaved changes, the
// connection of the file it belongs to (never owned here), and how many holders share a cached
// record (0 for objects outside the record cache).
class BaseDatabaseObject
{
public:
    bool isDirty() const { return m_isDirty; }
    void setIsDirty(bool isDirty) { m_isDirty = isDirty; }

    sqlite3* database() const { return m_database; }
    void setDatabase(sqlite3* database) { m_database = database; }

    qint64 userCount() const { return m_userCount; }
    void setUserCount(qint64 userCount) { m_userCount = userCount; }

private:
    bool m_isDirty = false;
    sqlite3* m_database = nullptr;
    qint64 m_userCount = 0;
};
