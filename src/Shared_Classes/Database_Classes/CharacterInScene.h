#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// The appearance of one character in one scene version under a character-in-scene type from the
// pick lists (a row of tblCharacterInScene). Its load also reads the character's number and name
// for display; a link whose character is gone loads as a blank record under its key.
class CharacterInScene : public BaseDatabaseObject
{
public:
    CharacterInScene() = default;
    // The stored row with that key and its character's number and name. A key without a row, a
    // link whose character row is gone, and a load statement that cannot be prepared (tried again
    // by the next load) all give the defaults with that key.
    CharacterInScene(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 characterInSceneID() const { return m_characterInSceneID; }
    void setCharacterInSceneID(qint64 value) { record::assign(*this, m_characterInSceneID, value); }
    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 value) { record::assign(*this, m_sceneID, value); }
    qint64 characterID() const { return m_characterID; }
    void setCharacterID(qint64 value) { record::assign(*this, m_characterID, value); }
    // 1 on screen, 2 off screen, 3 non-speaking as seeded.
    qint64 characterInSceneTypeID() const { return m_characterInSceneTypeID; }
    void setCharacterInSceneTypeID(qint64 value) { record::assign(*this, m_characterInSceneTypeID, value); }

    // Display number ascending; equal numbers answer Descending.
    record::Ordering sortByCharacterNumber(const CharacterInScene& other) const;
    // Display names without regard to case; equal names answer Same.
    record::Ordering sortByCharacterName(const CharacterInScene& other) const;

    // CHARACTERINSCENEID, SCENEID, CHARACTERNUMBER, CHARACTERINSCENETYPEID.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // ---- the character's number and name as the load read them; never stored ----
    qint64 characterNumber() const { return m_characterNumber; }
    void setCharacterNumber(qint64 value) { m_characterNumber = value; }
    // None until a load or a caller sets it.
    const record::Text& characterName() const { return m_characterName; }
    void setCharacterName(const record::Text& value) { m_characterName = value; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 sceneID_OV() const { return m_sceneID_OV; }
    void setSceneID_OV(qint64 value) { m_sceneID_OV = value; }
    qint64 characterID_OV() const { return m_characterID_OV; }
    void setCharacterID_OV(qint64 value) { m_characterID_OV = value; }
    qint64 characterInSceneTypeID_OV() const { return m_characterInSceneTypeID_OV; }
    void setCharacterInSceneTypeID_OV(qint64 value) { m_characterInSceneTypeID_OV = value; }

private:
    static const record::Description<CharacterInScene>& recordDescription();

    qint64 m_characterInSceneID = 0;
    qint64 m_sceneID = 0;
    qint64 m_characterID = 0;
    qint64 m_characterInSceneTypeID = 0;

    qint64 m_sceneID_OV = 0;
    qint64 m_characterID_OV = 0;
    qint64 m_characterInSceneTypeID_OV = 0;

    Production* m_production = nullptr;
    qint64 m_characterNumber = 0;
    record::Text m_characterName;
};
