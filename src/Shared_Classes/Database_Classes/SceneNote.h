#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

#include <utility>

class Production;

// What the four department tables of older production files hold for one character in one scene:
// the department's items and general notes. The department classes (WardrobeNote, HairNote,
// MakeupNote, PropNote) add their table and store; current files keep these notes in
// tblSceneCharacterNote (SceneCharacterNote), and the open of an older file moves the rows there.
//
// A legacy note keeps no as-loaded copies: a save in a unit file logs one change row for the whole
// row, with an empty column name.
class SceneNote : public BaseDatabaseObject
{
public:
    // The key of the note's row in its department table.
    qint64 noteID() const { return m_noteID; }
    void setNoteID(qint64 value) { record::assign(*this, m_noteID, value); }
    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 value) { record::assign(*this, m_sceneID, value); }
    qint64 characterID() const { return m_characterID; }
    void setCharacterID(qint64 value) { record::assign(*this, m_characterID, value); }
    const record::Text& source() const { return m_source; }
    void setSource(const record::Text& value) { record::assign(*this, m_source, value); }
    const record::Text& sourceName() const { return m_sourceName; }
    void setSourceName(const record::Text& value) { record::assign(*this, m_sourceName, value); }
    const record::Text& itemsNotes() const { return m_itemsNotes; }
    void setItemsNotes(const record::Text& value) { record::assign(*this, m_itemsNotes, value); }
    const record::Text& generalNotes() const { return m_generalNotes; }
    void setGeneralNotes(const record::Text& value) { record::assign(*this, m_generalNotes, value); }

    // Sets characterID, generalNotes, itemsNotes, sceneID, source and sourceName of other through
    // its setters, in that order. other is any note with those setters: a legacy note or a
    // SceneCharacterNote. No key and no department is copied.
    template <class Note> void copy(Note& other) const
    {
        other.setCharacterID(m_characterID);
        other.setGeneralNotes(m_generalNotes);
        other.setItemsNotes(m_itemsNotes);
        other.setSceneID(m_sceneID);
        other.setSource(m_source);
        other.setSourceName(m_sourceName);
    }

protected:
    SceneNote() = default;

    // The order of two notes by the numbers of their characters, borrowed from the store for the
    // comparison: neither character found answers Same, only the other's Ascending (a note without
    // a character first), only this one's Descending; then the smaller number first, and
    // equalNumbers on a tie.
    record::Ordering compareCharacterNumbers(const SceneNote& other, Production* production,
                                             record::Ordering equalNumbers) const;

    // The description every department class shares: its table, key column and statements, the
    // six columns in statement order, and one change row without a column per save.
    template <class Note, class Slot>
    static record::Description<Note> departmentDescription(const char* table, const char* keyColumn,
                                                           const char* className, Slot load, Slot save,
                                                           Slot insert, Slot remove)
    {
        return std::move(
            record::Description<Note>(table, keyColumn, static_cast<qint64 Note::*>(&SceneNote::m_noteID))
                .source(record::databaseClassesFolder, className)
                .statements(load, save, insert, remove)
                .column("SceneID", static_cast<qint64 Note::*>(&SceneNote::m_sceneID))
                .column("CharacterID", static_cast<qint64 Note::*>(&SceneNote::m_characterID))
                .column("Source", static_cast<record::Text Note::*>(&SceneNote::m_source))
                .column("SourceName", static_cast<record::Text Note::*>(&SceneNote::m_sourceName))
                .column("ItemsNotes", static_cast<record::Text Note::*>(&SceneNote::m_itemsNotes))
                .column("GeneralNotes", static_cast<record::Text Note::*>(&SceneNote::m_generalNotes))
                .oneChangeRowWithoutColumn());
    }

    qint64 m_noteID = 0;
    qint64 m_sceneID = 0;
    qint64 m_characterID = 0;
    record::Text m_source{QStringLiteral("")};
    record::Text m_sourceName{QStringLiteral("")};
    record::Text m_itemsNotes{QStringLiteral("")};
    record::Text m_generalNotes{QStringLiteral("")};
};
