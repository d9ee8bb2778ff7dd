/*
 * Binds shot framings to tblShotLookType through one record description that adds a zone to the
 * shared label and position. Loading, saving, inserting and deleting pass that description to the
 * record functions.
 */
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"

#include "store/PickLists.h"

const record::Description<ShotLookType>& ShotLookType::recordDescription()
{
    // The lambda lets the description be extended before it becomes the const static; it runs
    // once, on the first call.
    static const auto description = [] {
        auto d = itemDescription<ShotLookType>(
            "tblShotLookType", "ShotLookTypeID", &ShotLookType::m_shotLookTypeID, &ShotLookType::m_pickLists,
            "ShotLookType", PickListStatement::shotLookType_init_statement,
            PickListStatement::shotLookType_save_statement, PickListStatement::shotLookType_insert_statement,
            PickListStatement::shotLookType_insertWithID_statement,
            PickListStatement::shotLookType_delete_statement);
        // The order is given again because itemDescription lists just SortOrder and Description,
        // which would leave Zone out of it.
        d.column("Zone", &ShotLookType::m_zone, &ShotLookType::m_zone_OV)
            .changeRowOrder({"SortOrder", "Description", "Zone"});
        return d;
    }();
    return description;
}

ShotLookType::ShotLookType(qint64 primaryKey, PickLists* pickLists)
    : m_pickLists(pickLists), m_shotLookTypeID(primaryKey)
{
    record::load(*this, recordDescription());
}

void ShotLookType::save()
{
    record::save(*this, recordDescription());
}

void ShotLookType::insertIntoDatabase(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void ShotLookType::insertIntoDatabaseWithID(PickLists* pickLists)
{
    // The owner must be in place before the insert looks for it through the description.
    m_pickLists = pickLists;
    record::insertWithKey(*this, recordDescription());
}

void ShotLookType::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
