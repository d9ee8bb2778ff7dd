#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;
struct sqlite3;

// What one department records for one character in one scene version (a row of
// tblSceneCharacterNote): the items and general notes of wardrobe (1), hair (2), makeup (3) or
// props (4). A props note of the whole scene has characterID 0.
class SceneCharacterNote : public BaseDatabaseObject
{
public:
    enum Department : qint64 {
        Wardrobe = 1,
        Hair = 2,
        Makeup = 3,
        Props = 4,
    };

    SceneCharacterNote() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    SceneCharacterNote(qint64 primaryKey, Production* production);

    // A failed save is also logged as "ERROR: <database message>" before it raises.
    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 sceneCharacterNoteID() const { return m_sceneCharacterNoteID; }
    void setSceneCharacterNoteID(qint64 value) { record::assign(*this, m_sceneCharacterNoteID, value); }
    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 value) { record::assign(*this, m_sceneID, value); }
    qint64 characterID() const { return m_characterID; }
    void setCharacterID(qint64 value) { record::assign(*this, m_characterID, value); }
    // Where the note was made; this program's notes carry "Corvina".
    const record::Text& source() const { return m_source; }
    void setSource(const record::Text& value) { record::assign(*this, m_source, value); }
    const record::Text& sourceName() const { return m_sourceName; }
    void setSourceName(const record::Text& value) { record::assign(*this, m_sourceName, value); }
    const record::Text& itemsNotes() const { return m_itemsNotes; }
    void setItemsNotes(const record::Text& value) { record::assign(*this, m_itemsNotes, value); }
    const record::Text& generalNotes() const { return m_generalNotes; }
    void setGeneralNotes(const record::Text& value) { record::assign(*this, m_generalNotes, value); }
    qint64 departmentID() const { return m_departmentID; }
    void setDepartmentID(qint64 value) { record::assign(*this, m_departmentID, value); }

    // Sets characterID, departmentID, generalNotes, itemsNotes, sceneID, source and sourceName of
    // other through its setters; the key stays.
    void copy(SceneCharacterNote& other) const;

    // By the numbers of the two notes' characters, borrowed from the store for the comparison: a
    // note whose character is not found comes before one whose character is; when neither is
    // found, or the numbers are equal, by departmentID (equal departments answer Same).
    record::Ordering sortByCharacterNumber(const SceneCharacterNote& other) const;

    // SCENECHARACTERNOTEID, SCENEID, CHARACTERID, DEPARTMENTID, SOURCE, SOURCENAME, ITEMSNOTES,
    // GENERALNOTES.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 sceneID_OV() const { return m_sceneID_OV; }
    void setSceneID_OV(qint64 value) { m_sceneID_OV = value; }
    qint64 characterID_OV() const { return m_characterID_OV; }
    void setCharacterID_OV(qint64 value) { m_characterID_OV = value; }
    const record::Text& source_OV() const { return m_source_OV; }
    void setSource_OV(const record::Text& value) { m_source_OV = value; }
    const record::Text& sourceName_OV() const { return m_sourceName_OV; }
    void setSourceName_OV(const record::Text& value) { m_sourceName_OV = value; }
    const record::Text& itemsNotes_OV() const { return m_itemsNotes_OV; }
    void setItemsNotes_OV(const record::Text& value) { m_itemsNotes_OV = value; }
    const record::Text& generalNotes_OV() const { return m_generalNotes_OV; }
    void setGeneralNotes_OV(const record::Text& value) { m_generalNotes_OV = value; }
    qint64 departmentID_OV() const { return m_departmentID_OV; }
    void setDepartmentID_OV(qint64 value) { m_departmentID_OV = value; }

    // Moves the rows of the four legacy department tables of an older file into
    // tblSceneCharacterNote (wardrobe 1, hair 2, makeup 3, props 4). Each table is moved in a
    // savepoint of its own: its rows are copied, and the table is emptied only when every one of
    // them arrived; otherwise nothing of that table changes and a log line tells why. Once moved,
    // the legacy tables are empty and a later call adds nothing. A read-only connection is left
    // alone (nothing is tried there). Answers false when some table could not be moved.
    static bool moveLegacyDepartmentNotes(sqlite3* database);

private:
    static const record::Description<SceneCharacterNote>& recordDescription();

    qint64 m_sceneCharacterNoteID = 0;
    qint64 m_sceneID = 0;
    qint64 m_characterID = 0;
    record::Text m_source{QStringLiteral("")};
    record::Text m_sourceName{QStringLiteral("")};
    record::Text m_itemsNotes{QStringLiteral("")};
    record::Text m_generalNotes{QStringLiteral("")};
    qint64 m_departmentID = 0;

    qint64 m_sceneID_OV = 0;
    qint64 m_characterID_OV = 0;
    record::Text m_source_OV{QStringLiteral("")};
    record::Text m_sourceName_OV{QStringLiteral("")};
    record::Text m_itemsNotes_OV{QStringLiteral("")};
    record::Text m_generalNotes_OV{QStringLiteral("")};
    qint64 m_departmentID_OV = 0;

    Production* m_production = nullptr;
};
