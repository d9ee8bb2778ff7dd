#pragma once

#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

class PickLists;

// A camera support (sticks, dolly, crane ...): one row of tblCameraModeType.
class CameraModeType : public PickListBaseItem
{
public:
    CameraModeType() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    CameraModeType(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this item's own key; a key already present is passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 cameraModeTypeID() const { return m_cameraModeTypeID; }
    void setCameraModeTypeID(qint64 cameraModeTypeID)
    {
        record::assign(*this, m_cameraModeTypeID, cameraModeTypeID);
    }

private:
    static const record::Description<CameraModeType>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_cameraModeTypeID = 0;
};
