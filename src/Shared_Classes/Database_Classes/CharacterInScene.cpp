/*
 * Maps the link between a character and a scene to its table, and adds the character's number and
 * name for display. The load uses a join, so these two values arrive with the link's own columns
 * and the comparators can order links without asking the store. The XML instead takes the number
 * from the store's character at the moment of writing, so it can differ from the display number.
 * Saving, inserting and deleting follow the shared description.
 */
#include "Shared_Classes/Database_Classes/CharacterInScene.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "store/DatabaseError.h"
#include "store/Production.h"

const record::Description<CharacterInScene>& CharacterInScene::recordDescription()
{
    // The load text is written out here because it joins a second table. Its select list and the
    // calls below must stay in step: counted from 0, SceneID, CharacterID and
    // CharacterInSceneTypeID are at 0 to 2, CharacterNumber is at 3 and CharacterName at 4, which
    // are the positions given to the display calls.
    static const auto description =
        record::Description<CharacterInScene>("tblCharacterInScene", "CharacterInSceneID",
                                              &CharacterInScene::m_characterInSceneID)
            .ownedBy(&CharacterInScene::m_production)
            .source(record::databaseClassesFolder, "CharacterInScene")
            .statements(ProductionStatement::characterInScene_init_statement,
                        ProductionStatement::characterInScene_save_statement,
                        ProductionStatement::characterInScene_insert_statement,
                        ProductionStatement::characterInScene_delete_statement)
            .text(
                record::Verb::Load,
                "SELECT "
                "SceneID,tblCharacterInScene.CharacterID,CharacterInSceneTypeID,tblCharacter.CharacterNumber,"
                "tblCharacter.CharacterName FROM tblCharacterInScene INNER JOIN tblCharacter on "
                "tblCharacterInScene.CharacterID = tblCharacter.CharacterID WHERE CharacterInSceneID=?")
            .column("SceneID", &CharacterInScene::m_sceneID, &CharacterInScene::m_sceneID_OV)
            .column("CharacterID", &CharacterInScene::m_characterID, &CharacterInScene::m_characterID_OV)
            .column("CharacterInSceneTypeID", &CharacterInScene::m_characterInSceneTypeID,
                    &CharacterInScene::m_characterInSceneTypeID_OV)
            .display(3, &CharacterInScene::m_characterNumber)
            .display(4, &CharacterInScene::m_characterName)
            .xmlKey()
            .xmlColumn("SceneID")
            // The number of the character the store holds in memory for the link (not the display
            // value); 0 when the store does not hold it.
            .xmlElement("CHARACTERNUMBER",
                        [](const CharacterInScene& link) {
                            // Nothing is retained before this lookup, unlike in
                            // Character::borrowedPair, so the answer depends on what the store
                            // already holds.
                            const auto character = link.m_production
                                                       ? link.m_production->characterForID(link.m_characterID)
                                                       : nullptr;
                            return QString::number(character ? character->characterNumber() : 0);
                        })
            .xmlColumn("CharacterInSceneTypeID");
    return description;
}

CharacterInScene::CharacterInScene(qint64 primaryKey, Production* production)
    : m_characterInSceneID(primaryKey), m_production(production)
{
    // The key and the production are set before the try block, so they survive a load that fails.
    try {
        // Only DatabaseError is absorbed here; an exception of another kind leaves the constructor
        // and no object is made.
        record::load(*this, recordDescription());
    } catch (const DatabaseError&) {
        // A load statement that cannot be prepared leaves the link blank; the registry keeps no
        // statement, so the next load tries again.
        setIsDirty(false);
    }
}

void CharacterInScene::save()
{
    record::save(*this, recordDescription());
}

void CharacterInScene::insertIntoDatabase(Production* production)
{
    // The insert reaches the store through this field, so it has to be set first.
    m_production = production;
    record::insert(*this, recordDescription());
}

void CharacterInScene::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering CharacterInScene::sortByCharacterNumber(const CharacterInScene& other) const
{
    // Compares the numbers held in the links themselves. A character renumbered after the load
    // keeps its old place here until the link is loaded again or its display number is set.
    return record::compareLastKey(m_characterNumber, other.m_characterNumber);
}

record::Ordering CharacterInScene::sortByCharacterName(const CharacterInScene& other) const
{
    // The display name has no value until it is loaded or set; such a link compares as an empty
    // name and comes before one named "Anna".
    const int c = QString::compare(m_characterName.value_or(QString()),
                                   other.m_characterName.value_or(QString()), Qt::CaseInsensitive);
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

QString CharacterInScene::xml() const
{
    return record::xml(*this, recordDescription());
}
