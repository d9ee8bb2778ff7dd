/*
 * Binds a hair note to its row in tblHairNote through one shared description, which load, save,
 * insert and delete all use.
 */
#include "Shared_Classes/Database_Classes/HairNote.h"

#include "store/Production.h"

const record::Description<HairNote>& HairNote::recordDescription()
{
    static const auto description =
        departmentDescription<HairNote>(
            "tblHairNote", "HairNoteID", "HairNote", ProductionStatement::hairNote_init_statement,
            ProductionStatement::hairNote_save_statement, ProductionStatement::hairNote_insert_statement,
            ProductionStatement::hairNote_delete_statement)
            .ownedBy(&HairNote::m_production);
    return description;
}

HairNote::HairNote(qint64 primaryKey, Production* production) : m_production(production)
{
    // The key field is inherited, so the initializer list cannot set it; it has to be set before
    // the load, which gets the key from this record.
    m_noteID = primaryKey;
    record::load(*this, recordDescription());
}

void HairNote::save()
{
    record::save(*this, recordDescription());
}

void HairNote::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void HairNote::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering HairNote::sortByCharacterNumber(const HairNote& other) const
{
    // The last argument is the answer for equal numbers: Descending here, where MakeupNote and
    // PropNote pass Same.
    return compareCharacterNumbers(other, m_production, record::Ordering::Descending);
}
