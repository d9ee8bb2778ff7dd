/*
 * Binds take types to tblTakeType. The shared label and position are its columns, and the record
 * functions load, save, insert and delete an item by following the one description built here.
 */
#include "Shared_Classes/Picklist_Classes/TakeType.h"

#include "store/PickLists.h"

const record::Description<TakeType>& TakeType::recordDescription()
{
    // The five statements must stay in the order load, save, insert, insert with key, delete: they
    // share one type, so the compiler would accept a swap.
    static const auto description = itemDescription<TakeType>(
        "tblTakeType", "TakeTypeID", &TakeType::m_takeTypeID, &TakeType::m_pickLists, "TakeType",
        PickListStatement::takeType_init_statement, PickListStatement::takeType_save_statement,
        PickListStatement::takeType_insert_statement, PickListStatement::takeType_insertWithID_statement,
        PickListStatement::takeType_delete_statement);
    return description;
}

TakeType::TakeType(qint64 primaryKey, PickLists* pickLists) : m_pickLists(pickLists), m_takeTypeID(primaryKey)
{
    record::load(*this, recordDescription());
}

void TakeType::save()
{
    record::save(*this, recordDescription());
}

void TakeType::insertIntoDatabase(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void TakeType::insertIntoDatabaseWithID(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insertWithKey(*this, recordDescription());
}

void TakeType::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
