#pragma once

#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

class PickLists;

// A shot framing (wide, med, cu ...) with its zone, 1 the widest to 5 the closest: one row of
// tblShotLookType.
class ShotLookType : public PickListBaseItem
{
public:
    ShotLookType() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    ShotLookType(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this item's own key; a key already present is passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 shotLookTypeID() const { return m_shotLookTypeID; }
    void setShotLookTypeID(qint64 shotLookTypeID) { record::assign(*this, m_shotLookTypeID, shotLookTypeID); }
    qint64 zone() const { return m_zone; }
    void setZone(qint64 zone) { record::assign(*this, m_zone, zone); }
    qint64 zone_OV() const { return m_zone_OV; }
    void setZone_OV(qint64 zone) { m_zone_OV = zone; }

    PickLists* pickLists() const { return m_pickLists; }
    void setPickLists(PickLists* pickLists) { m_pickLists = pickLists; }

private:
    static const record::Description<ShotLookType>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_shotLookTypeID = 0;
    qint64 m_zone = 1;
    qint64 m_zone_OV = 1;
};
