/*
 * Keeps the on-screen status types as pick-list rows and gives the standard ones a localized name.
 * Loading and storing go through the shared record description, while the localized name depends
 * on the key alone and not on the stored description text.
 */
#include "Shared_Classes/Picklist_Classes/CharacterInSceneType.h"

#include "platform/core/LocalizedStrings.h"
#include "store/PickLists.h"

const record::Description<CharacterInSceneType>& CharacterInSceneType::recordDescription()
{
    static const auto description = itemDescription<CharacterInSceneType>(
        "tblCharacterInSceneType", "CharacterInSceneTypeID", &CharacterInSceneType::m_characterInSceneTypeID,
        &CharacterInSceneType::m_pickLists, "CharacterInSceneType",
        PickListStatement::characterInSceneType_init_statement,
        PickListStatement::characterInSceneType_save_statement,
        PickListStatement::characterInSceneType_insert_statement,
        PickListStatement::characterInSceneType_insertWithID_statement,
        PickListStatement::characterInSceneType_delete_statement);
    return description;
}

CharacterInSceneType::CharacterInSceneType(qint64 primaryKey, PickLists* pickLists)
    : m_pickLists(pickLists), m_characterInSceneTypeID(primaryKey)
{
    record::load(*this, recordDescription());
}

void CharacterInSceneType::save()
{
    record::save(*this, recordDescription());
}

void CharacterInSceneType::insertIntoDatabase(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void CharacterInSceneType::insertIntoDatabaseWithID(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insertWithKey(*this, recordDescription());
}

void CharacterInSceneType::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

// Switches on the key, so editing an item's description doesn't change this name, and the rows
// with keys 1 to 3 must keep their meaning. Key 2 looks up OFFSCREEN; a default-built item has key
// 0 and ends in the default branch.
QString CharacterInSceneType::localizedDescription() const
{
    switch (m_characterInSceneTypeID) {
    case 1:
        return LocalizedStrings::text("ONSCREEN");
    case 2:
        return LocalizedStrings::text("OFFSCREEN");
    case 3:
        return LocalizedStrings::text("NONSPEAKING");
    default:
        // A null string, for which isEmpty() is true, so a caller can test for it and show another
        // text.
        return QString();
    }
}
