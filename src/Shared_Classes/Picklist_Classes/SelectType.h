#pragma once

#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

class PickLists;

// A take mark (BSF, FAV, NG, OK ...): one row of tblSelectType.
class SelectType : public PickListBaseItem
{
public:
    SelectType() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    SelectType(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this item's own key; a key already present is passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 selectTypeID() const { return m_selectTypeID; }
    void setSelectTypeID(qint64 selectTypeID) { record::assign(*this, m_selectTypeID, selectTypeID); }

    PickLists* pickLists() const { return m_pickLists; }
    void setPickLists(PickLists* pickLists) { m_pickLists = pickLists; }

private:
    static const record::Description<SelectType>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_selectTypeID = 0;
};
