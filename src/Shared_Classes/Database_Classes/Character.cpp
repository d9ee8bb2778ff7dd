/*
 * Maps the Character object to its table through one shared description that names the key, the
 * owner, the statements and the columns with their as-loaded copies. Loading, saving, inserting,
 * deleting and writing XML each pass the object and that description to the record functions, so a
 * column is added or changed in one place. The comparators work on the fields in memory, while
 * borrowedPair goes to the store for two characters at once.
 */
#include "Shared_Classes/Database_Classes/Character.h"

#include "store/Borrowing.h"
#include "store/Production.h"

namespace
{

record::Ordering compareWithoutCase(const record::Text& a, const record::Text& b)
{
    // Text without a value is compared as an empty string, so it ties with "" and comes before a
    // name that has letters.
    const int c = QString::compare(a.value_or(QString()), b.value_or(QString()), Qt::CaseInsensitive);
    // Only the sign of the result counts: "anna" against "Bob" is below zero and answers
    // Ascending, "ANNA" against "anna" is 0 and answers Same.
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

} // namespace

const record::Description<Character>& Character::recordDescription()
{
    // Built on the first call and then shared by all characters; it holds member pointers, never
    // one object's values.
    static const auto description =
        record::Description<Character>("tblCharacter", "CharacterID", &Character::m_characterID)
            .ownedBy(&Character::m_production)
            .source(record::databaseClassesFolder, "Character")
            .statements(ProductionStatement::character_init_statement,
                        ProductionStatement::character_save_statement,
                        ProductionStatement::character_insert_statement,
                        ProductionStatement::character_delete_statement)
            .column("CharacterNumber", &Character::m_characterNumber, &Character::m_characterNumber_OV)
            .column("CharacterName", &Character::m_characterName, &Character::m_characterName_OV)
            .column("ActorName", &Character::m_actorName, &Character::m_actorName_OV)
            .column("ShortName", &Character::m_shortName, &Character::m_shortName_OV)
            // The unit merge reads a character's change rows in this order.
            .changeRowOrder({"CharacterNumber", "CharacterName", "ShortName", "ActorName"});
    return description;
}

Character::Character(qint64 primaryKey, Production* production)
    : m_characterID(primaryKey), m_production(production)
{
    // The key is already set by the initializer list, which the load needs to find the row.
    record::load(*this, recordDescription());
}

void Character::save()
{
    record::save(*this, recordDescription());
}

void Character::insertIntoDatabase(Production* production)
{
    // Must come before the insert, which receives only the object and the description and so finds
    // the store through the owner field.
    m_production = production;
    record::insert(*this, recordDescription());
}

void Character::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering Character::sortByNumber(const Character& other) const
{
    return record::compareLastKey(m_characterNumber, other.m_characterNumber);
}

record::Ordering Character::sortByCharacterName(const Character& other) const
{
    return compareWithoutCase(m_characterName, other.m_characterName);
}

record::Ordering Character::sortByActorName(const Character& other) const
{
    return compareWithoutCase(m_actorName, other.m_actorName);
}

QString Character::xml() const
{
    return record::xml(*this, recordDescription());
}

std::pair<std::shared_ptr<Character>, std::shared_ptr<Character>>
Character::borrowedPair(Production* production, qint64 characterID, qint64 otherCharacterID)
{
    // An empty pair holds two null pointers, so callers test each half just as they do for a
    // missing character.
    if (!production)
        return {};
    Borrowing<Character> borrowed(production, &ProductionCache::releaseCharacters);
    production->retainCharacter(borrowed.records(), characterID);
    production->retainCharacter(borrowed.records(), otherCharacterID);
    // The returned pair is built before the borrowing goes out of scope, so both lookups run while
    // the characters are still held. The shared pointers then keep the two objects alive for the
    // caller.
    return {production->characterForID(characterID), production->characterForID(otherCharacterID)};
}
