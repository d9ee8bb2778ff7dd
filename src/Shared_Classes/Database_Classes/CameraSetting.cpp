/*
 * Stores and loads camera settings and copies them from one record to another. The database
 * methods, rowsText() and xml() share one description of the columns, while copySettings lists its
 * fields by hand. A setting is loaded by key or from a row fetched with rowsText(). To store a
 * copy, fill a new object with copySettings, then call insertIntoDatabase, which also gives it its
 * production.
 */
#include "Shared_Classes/Database_Classes/CameraSetting.h"

#include "store/Production.h"

// Pairs the fields with their columns and as-loaded copies. lastUsedInTake is absent, which keeps
// it out of the database and the XML. A new column belongs here and, if copies should carry it, in
// copySettings too.
const record::Description<CameraSetting>& CameraSetting::recordDescription()
{
    static const auto description =
        record::Description<CameraSetting>("tblCameraSetting", "CameraSettingID",
                                           &CameraSetting::m_cameraSettingID)
            .ownedBy(&CameraSetting::m_production)
            .source(record::databaseClassesFolder, "CameraSetting")
            .statements(ProductionStatement::cameraSetting_init_statement,
                        ProductionStatement::cameraSetting_save_statement,
                        ProductionStatement::cameraSetting_insert_statement,
                        ProductionStatement::cameraSetting_delete_statement)
            .column("CameraID", &CameraSetting::m_cameraID, &CameraSetting::m_cameraID_OV)
            .column("ShotLookID", &CameraSetting::m_shotLookID, &CameraSetting::m_shotLookID_OV)
            .column("EditorDescription", &CameraSetting::m_editorDescription,
                    &CameraSetting::m_editorDescription_OV)
            .column("ShotDescription", &CameraSetting::m_shotDescription,
                    &CameraSetting::m_shotDescription_OV)
            .column("Lens", &CameraSetting::m_lens, &CameraSetting::m_lens_OV)
            .column("Filter", &CameraSetting::m_filter, &CameraSetting::m_filter_OV)
            .column("FOrTStop", &CameraSetting::m_fOrTStop, &CameraSetting::m_fOrTStop_OV)
            .column("LensHeight", &CameraSetting::m_lensHeight, &CameraSetting::m_lensHeight_OV)
            .column("FrameRate", &CameraSetting::m_frameRate, &CameraSetting::m_frameRate_OV)
            .column("ShutterAngleID", &CameraSetting::m_shutterAngleID, &CameraSetting::m_shutterAngleID_OV)
            .column("CharacterDistance", &CameraSetting::m_characterDistance,
                    &CameraSetting::m_characterDistance_OV)
            .column("EffectsNotes", &CameraSetting::m_effectsNotes, &CameraSetting::m_effectsNotes_OV)
            .column("VFXFlag", &CameraSetting::m_vfxFlag, &CameraSetting::m_vfxFlag_OV);
    return description;
}

// The key must be in place before the load, which looks the row up by it.
CameraSetting::CameraSetting(qint64 primaryKey, Production* production)
    : m_cameraSettingID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

CameraSetting::CameraSetting(record::Row row, Production* production) : m_production(production)
{
    record::loadRow(*this, recordDescription(), row);
}

// The text is put together once, on the first call, and the reference stays valid afterwards, so
// callers can append their clauses to a copy of it.
const QByteArray& CameraSetting::rowsText()
{
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void CameraSetting::save()
{
    record::save(*this, recordDescription());
}

void CameraSetting::insertIntoDatabase(Production* production)
{
    // Has to come before the insert, which is handed only the object and its description.
    m_production = production;
    record::insert(*this, recordDescription());
}

void CameraSetting::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

// The destination keeps its own key, production and visual-effects mark: a source with vfxFlag 1
// copied into a new setting leaves 0 there. Its as-loaded copies are untouched as well.
void CameraSetting::copySettings(CameraSetting& destination) const
{
    destination.setCameraID(m_cameraID);
    destination.setShotLookID(m_shotLookID);
    destination.setEditorDescription(m_editorDescription);
    destination.setShotDescription(m_shotDescription);
    destination.setLens(m_lens);
    destination.setFilter(m_filter);
    destination.setFOrTStop(m_fOrTStop);
    destination.setLensHeight(m_lensHeight);
    destination.setFrameRate(m_frameRate);
    destination.setShutterAngleID(m_shutterAngleID);
    destination.setCharacterDistance(m_characterDistance);
    destination.setEffectsNotes(m_effectsNotes);
    // Unlike the setters above, this one does not make the destination dirty, so a difference in
    // this mark alone gives no reason to save.
    destination.setLastUsedInTake(m_lastUsedInTake);
}

record::Ordering CameraSetting::sortByCameraSettingID(const CameraSetting& other) const
{
    return record::compareLastKey(m_cameraSettingID, other.m_cameraSettingID);
}

QString CameraSetting::xml() const
{
    return record::xml(*this, recordDescription());
}
