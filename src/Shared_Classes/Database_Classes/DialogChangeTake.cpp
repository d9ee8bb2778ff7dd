/*
 * Stores the link between a dialogue change and a take as a row holding the two keys beside its
 * own. Each operation passes the object and one shared description to the record functions, which
 * find the database through the object's production.
 */
#include "Shared_Classes/Database_Classes/DialogChangeTake.h"

#include "store/Production.h"

const record::Description<DialogChangeTake>& DialogChangeTake::description()
{
    using L = DialogChangeTake;
    // Initialized once, on first use, so the returned reference stays valid for later calls.
    static const auto description =
        record::Description<L>("tblDialogChangeTake", "DialogChangeTakeID", &L::m_dialogChangeTakeID)
            .ownedBy(&L::m_production)
            .source(record::databaseClassesFolder, "DialogChangeTake")
            .statements(ProductionStatement::dialogChangeTake_init_statement,
                        ProductionStatement::dialogChangeTake_save_statement,
                        ProductionStatement::dialogChangeTake_insert_statement,
                        ProductionStatement::dialogChangeTake_delete_statement)
            .column("DialogChangeID", &L::m_dialogChangeID, &L::m_dialogChangeID_OV)
            .column("TakeID", &L::m_takeID, &L::m_takeID_OV);
    return description;
}

// The key and production must both be in place before the load, which uses them to find the row.
DialogChangeTake::DialogChangeTake(qint64 primaryKey, Production* production)
    : m_dialogChangeTakeID(primaryKey), m_production(production)
{
    record::load(*this, description());
}

void DialogChangeTake::save()
{
    record::save(*this, description());
}

void DialogChangeTake::insertIntoDatabase(Production* production)
{
    // Replaces any earlier owner before the insert, so the row goes into the given production's
    // database.
    m_production = production;
    record::insert(*this, description());
}

void DialogChangeTake::deleteFromDatabase()
{
    record::remove(*this, description());
}

QString DialogChangeTake::xml() const
{
    return record::xml(*this, description());
}
