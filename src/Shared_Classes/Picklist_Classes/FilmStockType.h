#pragma once

#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

class PickLists;

// A film stock: one row of tblFilmStockType.
class FilmStockType : public PickListBaseItem
{
public:
    FilmStockType() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    FilmStockType(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this item's own key; a key already present is passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 filmStockTypeID() const { return m_filmStockTypeID; }
    void setFilmStockTypeID(qint64 filmStockTypeID)
    {
        record::assign(*this, m_filmStockTypeID, filmStockTypeID);
    }

    PickLists* pickLists() const { return m_pickLists; }
    void setPickLists(PickLists* pickLists) { m_pickLists = pickLists; }

private:
    static const record::Description<FilmStockType>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_filmStockTypeID = 0;
};
