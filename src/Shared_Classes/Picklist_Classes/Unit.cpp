/*
 * Binds film units to tblUnit. The record description extends the shared label and position with
 * the master flag and the two columns about an issued unit file, and loading, saving, inserting
 * and deleting go through it.
 */
#include "Shared_Classes/Picklist_Classes/Unit.h"

#include "store/PickLists.h"

const record::Description<Unit>& Unit::recordDescription()
{
    static const auto description = [] {
        auto d = itemDescription<Unit>(
            "tblUnit", "UnitID", &Unit::m_unitID, &Unit::m_pickLists, "Unit",
            PickListStatement::unit_init_statement, PickListStatement::unit_save_statement,
            PickListStatement::unit_insert_statement, PickListStatement::unit_insertWithID_statement,
            PickListStatement::unit_delete_statement);
        // A new stored field needs its column here and its name in the change-row order below.
        // m_syncFileName is left out of both, which keeps it out of the database.
        d.column("MasterUnitFlag", &Unit::m_masterUnitFlag, &Unit::m_masterUnitFlag_OV)
            .column("RemoteFileOutstandingFlag", &Unit::m_remoteFileOutstandingFlag,
                    &Unit::m_remoteFileOutstandingFlag_OV)
            .column("RemoteFileGUID", &Unit::m_remoteFileGUID, &Unit::m_remoteFileGUID_OV)
            .changeRowOrder({"SortOrder", "Description", "MasterUnitFlag", "RemoteFileOutstandingFlag",
                             "RemoteFileGUID"});
        return d;
    }();
    return description;
}

Unit::Unit(qint64 primaryKey, PickLists* pickLists) : m_pickLists(pickLists), m_unitID(primaryKey)
{
    record::load(*this, recordDescription());
}

void Unit::save()
{
    record::save(*this, recordDescription());
}

void Unit::insertIntoDatabase(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void Unit::insertIntoDatabaseWithID(PickLists* pickLists)
{
    // The owner is switched first; the key already held by the unit is the one the row gets.
    m_pickLists = pickLists;
    record::insertWithKey(*this, recordDescription());
}

void Unit::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
