#pragma once

#include "Shared_Classes/Database_Classes/SceneNote.h"

class Production;

// A prop note of one character in one scene as older production files keep it (a row of
// tblPropNote). The store loads such rows with their scene or character only to delete them.
class PropNote : public SceneNote
{
public:
    PropNote() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    PropNote(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    // By the numbers of the two notes' characters (see SceneNote); equal numbers answer Same.
    record::Ordering sortByCharacterNumber(const PropNote& other) const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

private:
    static const record::Description<PropNote>& recordDescription();

    Production* m_production = nullptr;
};
