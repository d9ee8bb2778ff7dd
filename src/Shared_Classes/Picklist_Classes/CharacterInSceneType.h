#pragma once

#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

class PickLists;

// The on-screen status of a character in a scene: one row of tblCharacterInSceneType.
class CharacterInSceneType : public PickListBaseItem
{
public:
    CharacterInSceneType() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    CharacterInSceneType(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this item's own key; a key already present is passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 characterInSceneTypeID() const { return m_characterInSceneTypeID; }
    void setCharacterInSceneTypeID(qint64 characterInSceneTypeID)
    {
        record::assign(*this, m_characterInSceneTypeID, characterInSceneTypeID);
    }

    // The localized name of the three standard types (keys 1 on screen, 2 off screen, 3
    // non-speaking); "" for any other key.
    QString localizedDescription() const;

    PickLists* pickLists() const { return m_pickLists; }
    void setPickLists(PickLists* pickLists) { m_pickLists = pickLists; }

private:
    static const record::Description<CharacterInSceneType>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_characterInSceneTypeID = 0;
};
