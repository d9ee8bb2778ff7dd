/*
 * Ties a wardrobe note to its table row: the constructor and the storage methods hand the note and
 * one shared record description to the record functions, which reach the database through the
 * production the note points to.
 */
#include "Shared_Classes/Database_Classes/WardrobeNote.h"

#include "store/Production.h"

const record::Description<WardrobeNote>& WardrobeNote::recordDescription()
{
    static const auto description =
        departmentDescription<WardrobeNote>("tblWardrobeNote", "WardrobeNoteID", "WardrobeNote",
                                            ProductionStatement::wardrobeNote_init_statement,
                                            ProductionStatement::wardrobeNote_save_statement,
                                            ProductionStatement::wardrobeNote_insert_statement,
                                            ProductionStatement::wardrobeNote_delete_statement)
            .ownedBy(&WardrobeNote::m_production);
    return description;
}

WardrobeNote::WardrobeNote(qint64 primaryKey, Production* production) : m_production(production)
{
    // The key member is inherited, so it can't stand in the initializer list; it must be set
    // before the load, which finds the row by it.
    m_noteID = primaryKey;
    record::load(*this, recordDescription());
}

void WardrobeNote::save()
{
    record::save(*this, recordDescription());
}

void WardrobeNote::insertIntoDatabase(Production* production)
{
    // The insert is given no production of its own and finds it through this member, so the member
    // is set first.
    m_production = production;
    record::insert(*this, recordDescription());
}

void WardrobeNote::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering WardrobeNote::sortByCharacterNumber(const WardrobeNote& other) const
{
    return compareCharacterNumbers(other, m_production, record::Ordering::Same);
}
