#pragma once

#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

class PickLists;

// The role of a participant (producer, director ...): one row of tblParticipantType.
class ParticipantType : public PickListBaseItem
{
public:
    ParticipantType() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    ParticipantType(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this item's own key; a key already present is passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 participantTypeID() const { return m_participantTypeID; }
    void setParticipantTypeID(qint64 participantTypeID)
    {
        record::assign(*this, m_participantTypeID, participantTypeID);
    }

    PickLists* pickLists() const { return m_pickLists; }
    void setPickLists(PickLists* pickLists) { m_pickLists = pickLists; }

private:
    static const record::Description<ParticipantType>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_participantTypeID = 0;
};
