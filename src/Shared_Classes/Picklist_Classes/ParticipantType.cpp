/*
 * Keeps participant types as pick-list rows with only the common columns; loading, saving,
 * inserting and deleting share one record description.
 */
#include "Shared_Classes/Picklist_Classes/ParticipantType.h"

#include "store/PickLists.h"

const record::Description<ParticipantType>& ParticipantType::recordDescription()
{
    // The statement constants begin with participant_, without the Type that the table and key
    // names carry.
    static const auto description = itemDescription<ParticipantType>(
        "tblParticipantType", "ParticipantTypeID", &ParticipantType::m_participantTypeID,
        &ParticipantType::m_pickLists, "ParticipantType", PickListStatement::participant_init_statement,
        PickListStatement::participant_save_statement, PickListStatement::participant_insert_statement,
        PickListStatement::participant_insertWithID_statement,
        PickListStatement::participant_delete_statement);
    return description;
}

ParticipantType::ParticipantType(qint64 primaryKey, PickLists* pickLists)
    : m_pickLists(pickLists), m_participantTypeID(primaryKey)
{
    record::load(*this, recordDescription());
}

void ParticipantType::save()
{
    record::save(*this, recordDescription());
}

void ParticipantType::insertIntoDatabase(PickLists* pickLists)
{
    // The new owner replaces any earlier one before the insert runs, and it stays set for later
    // saves and deletes.
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void ParticipantType::insertIntoDatabaseWithID(PickLists* pickLists)
{
    // Unlike the plain insert, this one uses the key the item already holds, so that key must be
    // set before the call.
    m_pickLists = pickLists;
    record::insertWithKey(*this, recordDescription());
}

void ParticipantType::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
