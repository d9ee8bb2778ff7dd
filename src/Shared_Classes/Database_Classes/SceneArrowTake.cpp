/*
 * Ties one row of tblSceneArrowTake to an object through a single description that names the
 * table, key, statements and columns. Loading, saving, inserting, deleting and XML output each
 * pass the object and that description to the record functions, so a column is declared in one
 * place. The constructor loads at once; an insert first takes on the production it is given.
 */
#include "Shared_Classes/Database_Classes/SceneArrowTake.h"

#include "store/Production.h"

const record::Description<SceneArrowTake>& SceneArrowTake::description()
{
    using L = SceneArrowTake;
    // Built on the first call and then shared by reference. Each column pairs the current member
    // with its as-loaded _OV copy.
    static const auto description =
        record::Description<L>("tblSceneArrowTake", "SceneArrowTakeID", &L::m_sceneArrowTakeID)
            .ownedBy(&L::m_production)
            .source(record::databaseClassesFolder, "SceneArrowTake")
            .statements(ProductionStatement::sceneArrowTake_init_statement,
                        ProductionStatement::sceneArrowTake_save_statement,
                        ProductionStatement::sceneArrowTake_insert_statement,
                        ProductionStatement::sceneArrowTake_delete_statement)
            .column("SceneArrowID", &L::m_sceneArrowID, &L::m_sceneArrowID_OV)
            .column("TakeID", &L::m_takeID, &L::m_takeID_OV);
    return description;
}

SceneArrowTake::SceneArrowTake(qint64 primaryKey, Production* production)
    : m_sceneArrowTakeID(primaryKey), m_production(production)
{
    record::load(*this, description());
}

void SceneArrowTake::save()
{
    record::save(*this, description());
}

void SceneArrowTake::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, description());
}

void SceneArrowTake::deleteFromDatabase()
{
    record::remove(*this, description());
}

QString SceneArrowTake::xml() const
{
    return record::xml(*this, description());
}
