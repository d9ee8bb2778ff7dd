#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// That a character of the script was on set on a shoot day: one row of tblCharacterOnSet linking
// the day and the character.
class CharacterOnSet : public BaseDatabaseObject
{
public:
    CharacterOnSet() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    CharacterOnSet(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 characterOnSetID() const { return m_characterOnSetID; }
    void setCharacterOnSetID(qint64 characterOnSetID)
    {
        record::assign(*this, m_characterOnSetID, characterOnSetID);
    }
    qint64 shootDayID() const { return m_shootDayID; }
    void setShootDayID(qint64 value) { record::assign(*this, m_shootDayID, value); }
    qint64 characterID() const { return m_characterID; }
    void setCharacterID(qint64 value) { record::assign(*this, m_characterID, value); }

    // Both comparators borrow the two records' characters from the store for the comparison. A
    // record whose character is missing comes after one whose character exists; two missing, or
    // two records of the same character, answer Same.
    // By the characters' actor names without regard to case (names equal but for case are Same).
    record::Ordering sortByActorName(const CharacterOnSet& other) const;
    // As Character::sortByNumber orders the two characters.
    record::Ordering sortByCharacterNumber(const CharacterOnSet& other) const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 shootDayID_OV() const { return m_shootDayID_OV; }
    void setShootDayID_OV(qint64 value) { m_shootDayID_OV = value; }
    qint64 characterID_OV() const { return m_characterID_OV; }
    void setCharacterID_OV(qint64 value) { m_characterID_OV = value; }

private:
    static const record::Description<CharacterOnSet>& recordDescription();

    qint64 m_characterOnSetID = 0;
    qint64 m_shootDayID = 0;
    qint64 m_characterID = 0;

    qint64 m_shootDayID_OV = 0;
    qint64 m_characterID_OV = 0;

    Production* m_production = nullptr;
};
