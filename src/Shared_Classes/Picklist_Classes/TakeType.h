#pragma once

#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

class PickLists;

// A take type (regular, pick-up ...): one row of tblTakeType.
class TakeType : public PickListBaseItem
{
public:
    TakeType() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    TakeType(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this item's own key; a key already present is passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 takeTypeID() const { return m_takeTypeID; }
    void setTakeTypeID(qint64 takeTypeID) { record::assign(*this, m_takeTypeID, takeTypeID); }

    PickLists* pickLists() const { return m_pickLists; }
    void setPickLists(PickLists* pickLists) { m_pickLists = pickLists; }

private:
    static const record::Description<TakeType>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_takeTypeID = 0;
};
