/*
 * Binds a makeup note to its row in tblMakeupNote through one shared description, which load,
 * save, insert and delete all use.
 */
#include "Shared_Classes/Database_Classes/MakeupNote.h"

#include "store/Production.h"

const record::Description<MakeupNote>& MakeupNote::recordDescription()
{
    static const auto description =
        departmentDescription<MakeupNote>(
            "tblMakeupNote", "MakeupNoteID", "MakeupNote", ProductionStatement::makeupNote_init_statement,
            ProductionStatement::makeupNote_save_statement, ProductionStatement::makeupNote_insert_statement,
            ProductionStatement::makeupNote_delete_statement)
            .ownedBy(&MakeupNote::m_production);
    return description;
}

MakeupNote::MakeupNote(qint64 primaryKey, Production* production) : m_production(production)
{
    // Set in the body because the field belongs to the base class, and before the load, which has
    // no other source for the key.
    m_noteID = primaryKey;
    record::load(*this, recordDescription());
}

void MakeupNote::save()
{
    record::save(*this, recordDescription());
}

void MakeupNote::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void MakeupNote::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering MakeupNote::sortByCharacterNumber(const MakeupNote& other) const
{
    // Notes whose characters have equal numbers answer Same, so neither is placed before the
    // other, whichever of the two is asked.
    return compareCharacterNumbers(other, m_production, record::Ordering::Same);
}
