/*
 * Loads, saves, inserts, deletes and exports the rows of tblSceneLine by passing the object and
 * one shared description to the record functions. The constructor reads its row at once, using the
 * key and production it has just stored. Inserting differs from the other operations in having a
 * separate preparing step before the insert itself.
 */
#include "Shared_Classes/Database_Classes/SceneLine.h"

#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "store/Production.h"

const record::Description<SceneLine>& SceneLine::description()
{
    using R = SceneLine;
    // Created once, on first use, and shared by all objects of the class. A new column needs a
    // current member and an as-loaded _OV member here, and the four statements must agree with the
    // list.
    static const auto description =
        record::Description<R>("tblSceneLine", "SceneLineID", &R::m_sceneLineID)
            .ownedBy(&R::m_production)
            .source(record::databaseClassesFolder, "SceneLine")
            .statements(ProductionStatement::sceneLine_init_statement,
                        ProductionStatement::sceneLine_save_statement,
                        ProductionStatement::sceneLine_insert_statement,
                        ProductionStatement::sceneLine_delete_statement)
            .column("SceneID", &R::m_sceneID, &R::m_sceneID_OV)
            .column("Percentages", &R::m_percentages, &R::m_percentages_OV)
            .column("Color", &R::m_color, &R::m_color_OV)
            .column("DrawnRatio", &R::m_drawnRatio, &R::m_drawnRatio_OV)
            .column("IncludeOnLinedScriptFlag", &R::m_includeOnLinedScriptFlag,
                    &R::m_includeOnLinedScriptFlag_OV)
            .column("ScriptRevisionID", &R::m_scriptRevisionID, &R::m_scriptRevisionID_OV)
            .column("ShotID", &R::m_shotID, &R::m_shotID_OV)
            .column("DrawnInSection", &R::m_drawnInSection, &R::m_drawnInSection_OV)
            .column("CameraSectionCamera", &R::m_cameraSectionCamera, &R::m_cameraSectionCamera_OV);
    return description;
}

SceneLine::SceneLine(qint64 primaryKey, Production* production)
    : m_sceneLineID(primaryKey), m_production(production)
{
    record::load(*this, description());
}

void SceneLine::save()
{
    record::save(*this, description());
}

void SceneLine::insertIntoDatabase(Production* production)
{
    m_production = production;
    // The production is already set at this point, since the description names it as the owner.
    // This call must stay ahead of the insert it prepares.
    record::prepareInsertLoggingFailure(*this, description());
    record::insert(*this, description());
}

void SceneLine::deleteFromDatabase()
{
    record::remove(*this, description());
}

QString SceneLine::xml() const
{
    return record::xml(*this, description());
}
