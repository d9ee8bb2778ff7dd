/*
 * Maps the record of a character on a shoot day to its table and orders such records by their
 * characters. The row holds only keys, so each comparator first borrows both characters through
 * the store. It then settles missing or identical characters in a shared helper, and only after
 * that compares names or numbers.
 */
#include "Shared_Classes/Database_Classes/CharacterOnSet.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "store/Production.h"

#include <optional>

const record::Description<CharacterOnSet>& CharacterOnSet::recordDescription()
{
    static const auto description =
        record::Description<CharacterOnSet>("tblCharacterOnSet", "CharacterOnSetID",
                                            &CharacterOnSet::m_characterOnSetID)
            .ownedBy(&CharacterOnSet::m_production)
            .source(record::databaseClassesFolder, "CharacterOnSet")
            .statements(ProductionStatement::characterOnSet_init_statement,
                        ProductionStatement::characterOnSet_save_statement,
                        ProductionStatement::characterOnSet_insert_statement,
                        ProductionStatement::characterOnSet_delete_statement)
            .column("ShootDayID", &CharacterOnSet::m_shootDayID, &CharacterOnSet::m_shootDayID_OV)
            .column("CharacterID", &CharacterOnSet::m_characterID, &CharacterOnSet::m_characterID_OV);
    return description;
}

CharacterOnSet::CharacterOnSet(qint64 primaryKey, Production* production)
    : m_characterOnSetID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

void CharacterOnSet::save()
{
    record::save(*this, recordDescription());
}

void CharacterOnSet::insertIntoDatabase(Production* production)
{
    // Set first because the insert finds the store through the owner field named in the
    // description.
    m_production = production;
    record::insert(*this, recordDescription());
}

void CharacterOnSet::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

namespace
{

// The part of both comparators that deals with missing characters and with one character for both;
// answers nothing when the characters' own order decides.
std::optional<record::Ordering> orderOfMissing(const std::shared_ptr<Character>& mine,
                                               const std::shared_ptr<Character>& theirs)
{
    // From here on at least one is missing, so the two tests inside tell both missing from just
    // one.
    if (!mine || !theirs) {
        if (!mine && !theirs)
            return record::Ordering::Same;
        // Exactly one exists here. If it is this record's, Ascending puts this record first;
        // otherwise Descending puts it last.
        return mine ? record::Ordering::Ascending : record::Ordering::Descending;
    }
    // Compares the pointers, not the contents. Without this step two records of one character
    // would reach Character::sortByNumber, which answers Descending for equal numbers instead of
    // Same.
    if (mine == theirs)
        return record::Ordering::Same;
    return std::nullopt;
}

} // namespace

record::Ordering CharacterOnSet::sortByActorName(const CharacterOnSet& other) const
{
    // Both characters come from this record's production; the other record's production is not
    // consulted. With no production both are null, and the helper answers Same.
    const auto [mine, theirs] = Character::borrowedPair(m_production, m_characterID, other.m_characterID);
    // Past this test both pointers are non-null, which the dereferences below rely on.
    if (const auto missing = orderOfMissing(mine, theirs))
        return *missing;
    const int c = QString::compare(mine->actorName().value_or(QString()),
                                   theirs->actorName().value_or(QString()), Qt::CaseInsensitive);
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

record::Ordering CharacterOnSet::sortByCharacterNumber(const CharacterOnSet& other) const
{
    const auto [mine, theirs] = Character::borrowedPair(m_production, m_characterID, other.m_characterID);
    if (const auto missing = orderOfMissing(mine, theirs))
        return *missing;
    // Two different characters that share a number still answer Descending, since only the same
    // character is caught above.
    return mine->sortByNumber(*theirs);
}
