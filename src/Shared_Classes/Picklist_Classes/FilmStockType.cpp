/*
 * Keeps film stocks as pick-list rows with no columns beyond those common to pick-list items; the
 * constructor and the storage methods pass the item and its description to the record functions.
 */
#include "Shared_Classes/Picklist_Classes/FilmStockType.h"

#include "store/PickLists.h"

const record::Description<FilmStockType>& FilmStockType::recordDescription()
{
    // A function-local static is built on the first call, even with several threads calling, and
    // the reference returned stays valid until the program ends.
    static const auto description = itemDescription<FilmStockType>(
        "tblFilmStockType", "FilmStockTypeID", &FilmStockType::m_filmStockTypeID, &FilmStockType::m_pickLists,
        "FilmStockType", PickListStatement::filmStockType_init_statement,
        PickListStatement::filmStockType_save_statement, PickListStatement::filmStockType_insert_statement,
        PickListStatement::filmStockType_insertWithID_statement,
        PickListStatement::filmStockType_delete_statement);
    return description;
}

FilmStockType::FilmStockType(qint64 primaryKey, PickLists* pickLists)
    : m_pickLists(pickLists), m_filmStockTypeID(primaryKey)
{
    // The initializer list has already set the owner and the key, which the load needs to find the
    // row.
    record::load(*this, recordDescription());
}

void FilmStockType::save()
{
    record::save(*this, recordDescription());
}

void FilmStockType::insertIntoDatabase(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void FilmStockType::insertIntoDatabaseWithID(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insertWithKey(*this, recordDescription());
}

void FilmStockType::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
