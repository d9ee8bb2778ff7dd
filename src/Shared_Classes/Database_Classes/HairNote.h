#pragma once

#include "Shared_Classes/Database_Classes/SceneNote.h"

class Production;

// A hair note of one character in one scene as older production files keep it (a row of
// tblHairNote). The store loads such rows with their scene or character only to delete them.
class HairNote : public SceneNote
{
public:
    HairNote() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    HairNote(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    // By the numbers of the two notes' characters (see SceneNote); equal numbers answer Descending.
    record::Ordering sortByCharacterNumber(const HairNote& other) const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

private:
    static const record::Description<HairNote>& recordDescription();

    Production* m_production = nullptr;
};
