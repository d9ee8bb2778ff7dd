#pragma once

#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

#include <QString>

class PickLists;

// One film unit of the production: one row of tblUnit. The unit whose master flag is 1 is the
// main unit; a file belongs to the main unit when its own unit key is that unit's key. For each
// unit the main file also records whether a unit file issued to it is still out, and the identity
// stamped into that file.
class Unit : public PickListBaseItem
{
public:
    Unit() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    Unit(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this unit's own key (the main unit keeps key 1); a key already present is
    // passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 unitID() const { return m_unitID; }
    void setUnitID(qint64 unitID) { record::assign(*this, m_unitID, unitID); }
    qint64 masterUnitFlag() const { return m_masterUnitFlag; }
    void setMasterUnitFlag(qint64 flag) { record::assign(*this, m_masterUnitFlag, flag); }
    // 1 while a unit file issued to this unit has not been merged back or reset.
    qint64 remoteFileOutstandingFlag() const { return m_remoteFileOutstandingFlag; }
    void setRemoteFileOutstandingFlag(qint64 flag)
    {
        record::assign(*this, m_remoteFileOutstandingFlag, flag);
    }
    // The identity stamped into the unit file issued to this unit; "" when none is out.
    const record::Text& remoteFileGUID() const { return m_remoteFileGUID; }
    void setRemoteFileGUID(const record::Text& guid) { record::assign(*this, m_remoteFileGUID, guid); }

    qint64 masterUnitFlag_OV() const { return m_masterUnitFlag_OV; }
    void setMasterUnitFlag_OV(qint64 flag) { m_masterUnitFlag_OV = flag; }
    qint64 remoteFileOutstandingFlag_OV() const { return m_remoteFileOutstandingFlag_OV; }
    void setRemoteFileOutstandingFlag_OV(qint64 flag) { m_remoteFileOutstandingFlag_OV = flag; }
    const record::Text& remoteFileGUID_OV() const { return m_remoteFileGUID_OV; }
    void setRemoteFileGUID_OV(const record::Text& guid) { m_remoteFileGUID_OV = guid; }

    // A file name the unit-management window keeps with the unit while it works; no column, never
    // saved, never marks the unit dirty.
    const QString& syncFileName() const { return m_syncFileName; }
    void setSyncFileName(const QString& fileName) { m_syncFileName = fileName; }

    PickLists* pickLists() const { return m_pickLists; }
    void setPickLists(PickLists* pickLists) { m_pickLists = pickLists; }

private:
    static const record::Description<Unit>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_unitID = 0;
    qint64 m_masterUnitFlag = 0;
    qint64 m_remoteFileOutstandingFlag = 0;
    record::Text m_remoteFileGUID{QStringLiteral("")};
    qint64 m_masterUnitFlag_OV = 0;
    qint64 m_remoteFileOutstandingFlag_OV = 0;
    record::Text m_remoteFileGUID_OV{QStringLiteral("")};
    QString m_syncFileName{QStringLiteral("")};
};
