/*
 * Binds the arrow's fields to their table and leaves each database operation to the generic record
 * functions. One description names the key, the owning production, the four statements and the
 * columns; loading, saving, inserting, deleting and the XML text all run from it. No method here
 * handles a column by itself, so a change to the columns belongs in description().
 */
#include "Shared_Classes/Database_Classes/SceneArrow.h"

#include "store/Production.h"

const record::Description<SceneArrow>& SceneArrow::description()
{
    using R = SceneArrow;
    // Built on the first call and kept for the program's life, which keeps the returned reference
    // valid. Each column pairs a current field with its _OV partner; a pointer to the wrong field
    // of the same type would still compile.
    static const auto description =
        record::Description<R>("tblSceneArrow", "SceneArrowID", &R::m_sceneArrowID)
            .ownedBy(&R::m_production)
            .source(record::databaseClassesFolder, "SceneArrow")
            .statements(ProductionStatement::sceneArrow_init_statement,
                        ProductionStatement::sceneArrow_save_statement,
                        ProductionStatement::sceneArrow_insert_statement,
                        ProductionStatement::sceneArrow_delete_statement)
            .column("SceneID", &R::m_sceneID, &R::m_sceneID_OV)
            .column("End1HorizontalPercentage", &R::m_end1HorizontalPercentage,
                    &R::m_end1HorizontalPercentage_OV)
            .column("End1VerticalPercentage", &R::m_end1VerticalPercentage, &R::m_end1VerticalPercentage_OV)
            .column("End2HorizontalPercentage", &R::m_end2HorizontalPercentage,
                    &R::m_end2HorizontalPercentage_OV)
            .column("End2VerticalPercentage", &R::m_end2VerticalPercentage, &R::m_end2VerticalPercentage_OV)
            .column("Color", &R::m_color, &R::m_color_OV)
            .column("DrawnRatio", &R::m_drawnRatio, &R::m_drawnRatio_OV)
            .column("IncludeOnLinedScriptFlag", &R::m_includeOnLinedScriptFlag,
                    &R::m_includeOnLinedScriptFlag_OV)
            .column("ScriptRevisionID", &R::m_scriptRevisionID, &R::m_scriptRevisionID_OV)
            .column("ShotID", &R::m_shotID, &R::m_shotID_OV)
            .column("DrawnInSection", &R::m_drawnInSection, &R::m_drawnInSection_OV)
            .column("CameraSectionCamera", &R::m_cameraSectionCamera, &R::m_cameraSectionCamera_OV)
            .column("Note", &R::m_note, &R::m_note_OV);
    return description;
}

SceneArrow::SceneArrow(qint64 primaryKey, Production* production)
    : m_sceneArrowID(primaryKey), m_production(production)
{
    // Key and production are already set by the initialiser list, so the load has both to work
    // with.
    record::load(*this, description());
}

void SceneArrow::save()
{
    record::save(*this, description());
}

void SceneArrow::insertIntoDatabase(Production* production)
{
    // Must come before the insert: the description reaches the owning production through this
    // field.
    m_production = production;
    record::insert(*this, description());
}

void SceneArrow::deleteFromDatabase()
{
    record::remove(*this, description());
}

QString SceneArrow::xml() const
{
    return record::xml(*this, description());
}
