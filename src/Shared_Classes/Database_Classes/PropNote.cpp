/*
 * Binds a prop note to its row in tblPropNote through one shared description, which load, save,
 * insert and delete all use.
 */
#include "Shared_Classes/Database_Classes/PropNote.h"

#include "store/Production.h"

const record::Description<PropNote>& PropNote::recordDescription()
{
    static const auto description =
        departmentDescription<PropNote>(
            "tblPropNote", "PropNoteID", "PropNote", ProductionStatement::propNote_init_statement,
            ProductionStatement::propNote_save_statement, ProductionStatement::propNote_insert_statement,
            ProductionStatement::propNote_delete_statement)
            .ownedBy(&PropNote::m_production);
    return description;
}

PropNote::PropNote(qint64 primaryKey, Production* production) : m_production(production)
{
    // The base class owns this field, so it is assigned here rather than in the initializer list;
    // after the load it would be too late to choose the row.
    m_noteID = primaryKey;
    record::load(*this, recordDescription());
}

void PropNote::save()
{
    record::save(*this, recordDescription());
}

void PropNote::insertIntoDatabase(Production* production)
{
    // Set before the insert, because the description finds the owning production through this
    // member.
    m_production = production;
    record::insert(*this, recordDescription());
}

void PropNote::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering PropNote::sortByCharacterNumber(const PropNote& other) const
{
    return compareCharacterNumbers(other, m_production, record::Ordering::Same);
}
