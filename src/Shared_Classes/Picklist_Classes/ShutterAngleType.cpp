/*
 * Binds shutter angles to tblShutterAngleType. The class adds no column of its own, so the
 * description from itemDescription is used unchanged, and the loading constructor, save, inserts
 * and delete work through it.
 */
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"

#include "store/PickLists.h"

const record::Description<ShutterAngleType>& ShutterAngleType::recordDescription()
{
    // The member pointers passed here tell the record functions where the key and the owner sit in
    // an item; the static is made once and shared by the items.
    static const auto description = itemDescription<ShutterAngleType>(
        "tblShutterAngleType", "ShutterAngleTypeID", &ShutterAngleType::m_shutterAngleTypeID,
        &ShutterAngleType::m_pickLists, "ShutterAngleType",
        PickListStatement::shutterAngleType_init_statement,
        PickListStatement::shutterAngleType_save_statement,
        PickListStatement::shutterAngleType_insert_statement,
        PickListStatement::shutterAngleType_insertWithID_statement,
        PickListStatement::shutterAngleType_delete_statement);
    return description;
}

ShutterAngleType::ShutterAngleType(qint64 primaryKey, PickLists* pickLists)
    : m_pickLists(pickLists), m_shutterAngleTypeID(primaryKey)
{
    record::load(*this, recordDescription());
}

void ShutterAngleType::save()
{
    record::save(*this, recordDescription());
}

void ShutterAngleType::insertIntoDatabase(PickLists* pickLists)
{
    // Replaces an owner set earlier, so the item belongs to these pick lists from now on.
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void ShutterAngleType::insertIntoDatabaseWithID(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insertWithKey(*this, recordDescription());
}

void ShutterAngleType::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
