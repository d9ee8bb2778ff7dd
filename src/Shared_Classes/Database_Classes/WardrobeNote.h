#pragma once

#include "Shared_Classes/Database_Classes/SceneNote.h"

class Production;

// A wardrobe note of one character in one scene as older production files keep it (a row of
// tblWardrobeNote). The store loads such rows with their scene or character only to delete them.
class WardrobeNote : public SceneNote
{
public:
    WardrobeNote() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    WardrobeNote(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    // By the numbers of the two notes' characters (see SceneNote); equal numbers answer Same.
    record::Ordering sortByCharacterNumber(const WardrobeNote& other) const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

private:
    static const record::Description<WardrobeNote>& recordDescription();

    Production* m_production = nullptr;
};
