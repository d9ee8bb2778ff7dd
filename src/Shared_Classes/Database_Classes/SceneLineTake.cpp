/*
 * Ties the fields of a line-to-take link to tblSceneLineTake in one description and hands it, with
 * the record, to the shared record functions. Loading, saving, inserting, deleting and the XML
 * text therefore work from the same list of columns.
 */
#include "Shared_Classes/Database_Classes/SceneLineTake.h"

#include "store/Production.h"

const record::Description<SceneLineTake>& SceneLineTake::recordDescription()
{
    // Built on the first call and kept for the rest of the run. Each column pairs the current
    // field with its as-loaded copy.
    static const auto description =
        record::Description<SceneLineTake>("tblSceneLineTake", "SceneLineTakeID",
                                           &SceneLineTake::m_sceneLineTakeID)
            .ownedBy(&SceneLineTake::m_production)
            .source(record::databaseClassesFolder, "SceneLineTake")
            .statements(ProductionStatement::sceneLineTake_init_statement,
                        ProductionStatement::sceneLineTake_save_statement,
                        ProductionStatement::sceneLineTake_insert_statement,
                        ProductionStatement::sceneLineTake_delete_statement)
            .column("SceneLineID", &SceneLineTake::m_sceneLineID, &SceneLineTake::m_sceneLineID_OV)
            .column("TakeID", &SceneLineTake::m_takeID, &SceneLineTake::m_takeID_OV);
    return description;
}

SceneLineTake::SceneLineTake(qint64 primaryKey, Production* production)
    : m_sceneLineTakeID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

void SceneLineTake::save()
{
    record::save(*this, recordDescription());
}

void SceneLineTake::insertIntoDatabase(Production* production)
{
    // Set first, because record::insert gets no production as an argument and has to find it in
    // the record.
    m_production = production;
    record::insert(*this, recordDescription());
}

void SceneLineTake::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

QString SceneLineTake::xml() const
{
    return record::xml(*this, recordDescription());
}
