#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

#include <memory>
#include <utility>

class Production;

// One character of the script with its number in the cast list, its name, a short name and the
// actor who plays it (a row of tblCharacter).
class Character : public BaseDatabaseObject
{
public:
    Character() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    Character(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 characterID() const { return m_characterID; }
    void setCharacterID(qint64 value) { record::assign(*this, m_characterID, value); }
    qint64 characterNumber() const { return m_characterNumber; }
    void setCharacterNumber(qint64 value) { record::assign(*this, m_characterNumber, value); }
    // May hold several names separated by ",".
    const record::Text& characterName() const { return m_characterName; }
    void setCharacterName(const record::Text& value) { record::assign(*this, m_characterName, value); }
    const record::Text& actorName() const { return m_actorName; }
    void setActorName(const record::Text& value) { record::assign(*this, m_actorName, value); }
    const record::Text& shortName() const { return m_shortName; }
    void setShortName(const record::Text& value) { record::assign(*this, m_shortName, value); }

    // Number ascending; equal numbers answer Descending.
    record::Ordering sortByNumber(const Character& other) const;
    // Names without regard to case; equal names answer Same.
    record::Ordering sortByCharacterName(const Character& other) const;
    record::Ordering sortByActorName(const Character& other) const;

    // The characters with the two keys, borrowed from the store for one comparison and given back
    // before this answers; each null when no such character exists (or there is no store).
    static std::pair<std::shared_ptr<Character>, std::shared_ptr<Character>>
    borrowedPair(Production* production, qint64 characterID, qint64 otherCharacterID);

    // CHARACTERID, CHARACTERNUMBER, CHARACTERNAME, ACTORNAME, SHORTNAME.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // A check mark of the lists that show characters; never stored.
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 characterNumber_OV() const { return m_characterNumber_OV; }
    void setCharacterNumber_OV(qint64 value) { m_characterNumber_OV = value; }
    const record::Text& characterName_OV() const { return m_characterName_OV; }
    void setCharacterName_OV(const record::Text& value) { m_characterName_OV = value; }
    const record::Text& actorName_OV() const { return m_actorName_OV; }
    void setActorName_OV(const record::Text& value) { m_actorName_OV = value; }
    const record::Text& shortName_OV() const { return m_shortName_OV; }
    void setShortName_OV(const record::Text& value) { m_shortName_OV = value; }

private:
    static const record::Description<Character>& recordDescription();

    qint64 m_characterID = 0;
    qint64 m_characterNumber = 0;
    record::Text m_characterName{QStringLiteral("")};
    record::Text m_actorName{QStringLiteral("")};
    record::Text m_shortName{QStringLiteral("")};

    qint64 m_characterNumber_OV = 0;
    record::Text m_characterName_OV{QStringLiteral("")};
    record::Text m_actorName_OV{QStringLiteral("")};
    record::Text m_shortName_OV{QStringLiteral("")};

    Production* m_production = nullptr;
    bool m_selected = false;
};
