/*
 * Binds take marks to tblSelectType. One shared record description names the table, key, owner and
 * statements, and the loading constructor, save, inserts and delete pass it to the record
 * functions, which do the database work.
 */
#include "Shared_Classes/Picklist_Classes/SelectType.h"

#include "store/PickLists.h"

const record::Description<SelectType>& SelectType::recordDescription()
{
    // Built on the first call and kept for the rest of the run, so the reference returned stays
    // valid.
    static const auto description = itemDescription<SelectType>(
        "tblSelectType", "SelectTypeID", &SelectType::m_selectTypeID, &SelectType::m_pickLists, "SelectType",
        PickListStatement::selectType_init_statement, PickListStatement::selectType_save_statement,
        PickListStatement::selectType_insert_statement, PickListStatement::selectType_insertWithID_statement,
        PickListStatement::selectType_delete_statement);
    return description;
}

SelectType::SelectType(qint64 primaryKey, PickLists* pickLists)
    : m_pickLists(pickLists), m_selectTypeID(primaryKey)
{
    record::load(*this, recordDescription());
}

void SelectType::save()
{
    record::save(*this, recordDescription());
}

void SelectType::insertIntoDatabase(PickLists* pickLists)
{
    // Set before the insert, because the description names m_pickLists as the item's owner.
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void SelectType::insertIntoDatabaseWithID(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insertWithKey(*this, recordDescription());
}

void SelectType::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
