#pragma once

#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

class PickLists;

// A shutter angle: one row of tblShutterAngleType.
class ShutterAngleType : public PickListBaseItem
{
public:
    ShutterAngleType() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    ShutterAngleType(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this item's own key; a key already present is passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 shutterAngleTypeID() const { return m_shutterAngleTypeID; }
    void setShutterAngleTypeID(qint64 shutterAngleTypeID)
    {
        record::assign(*this, m_shutterAngleTypeID, shutterAngleTypeID);
    }

    PickLists* pickLists() const { return m_pickLists; }
    void setPickLists(PickLists* pickLists) { m_pickLists = pickLists; }

private:
    static const record::Description<ShutterAngleType>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_shutterAngleTypeID = 0;
};
