/*
 * Maps a link row, made of its own key, a note key and a take key, to tblActionNoteTake, and
 * leaves loading, saving, inserting, removing and XML to the record:: functions. They share the
 * one description below, which finds the production through m_production, so that pointer is
 * stored before a load or an insert.
 */
#include "Shared_Classes/Database_Classes/ActionNoteTake.h"

#include "store/Production.h"

const record::Description<ActionNoteTake>& ActionNoteTake::description()
{
    using L = ActionNoteTake;
    // Made once and shared by all links; unlike the description of ActionNote, it names no
    // separate XML list.
    static const auto description =
        record::Description<L>("tblActionNoteTake", "ActionNoteTakeID", &L::m_actionNoteTakeID)
            .ownedBy(&L::m_production)
            .source(record::databaseClassesFolder, "ActionNoteTake")
            .statements(ProductionStatement::actionNoteTake_init_statement,
                        ProductionStatement::actionNoteTake_save_statement,
                        ProductionStatement::actionNoteTake_insert_statement,
                        ProductionStatement::actionNoteTake_delete_statement)
            .column("ActionNoteID", &L::m_actionNoteID, &L::m_actionNoteID_OV)
            .column("TakeID", &L::m_takeID, &L::m_takeID_OV);
    return description;
}

ActionNoteTake::ActionNoteTake(qint64 primaryKey, Production* production)
    : m_actionNoteTakeID(primaryKey), m_production(production)
{
    record::load(*this, description());
}

void ActionNoteTake::save()
{
    record::save(*this, description());
}

void ActionNoteTake::insertIntoDatabase(Production* production)
{
    // Replaces any earlier production, and stays replaced if the insert throws.
    m_production = production;
    record::insert(*this, description());
}

void ActionNoteTake::deleteFromDatabase()
{
    record::remove(*this, description());
}

QString ActionNoteTake::xml() const
{
    return record::xml(*this, description());
}
