/*
 * Stores the link between a take and a camera setting as a row of tblTakeCameraSetting. An object
 * is filled either by its key, which runs a load, or from a row that a caller has already fetched
 * with rowsText. All persistence and the XML share one static description, while setTakeID also
 * keeps the store's cached links in step.
 */
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"

#include "store/Production.h"

const record::Description<TakeCameraSetting>& TakeCameraSetting::recordDescription()
{
    static const auto description =
        record::Description<TakeCameraSetting>("tblTakeCameraSetting", "TakeCameraSettingID",
                                               &TakeCameraSetting::m_takeCameraSettingID)
            .ownedBy(&TakeCameraSetting::m_production)
            .source(record::databaseClassesFolder, "TakeCameraSetting")
            .statements(ProductionStatement::takeCameraSetting_init_statement,
                        ProductionStatement::takeCameraSetting_save_statement,
                        ProductionStatement::takeCameraSetting_insert_statement,
                        ProductionStatement::takeCameraSetting_delete_statement)
            .column("TakeID", &TakeCameraSetting::m_takeID, &TakeCameraSetting::m_takeID_OV)
            .column("CameraSettingID", &TakeCameraSetting::m_cameraSettingID,
                    &TakeCameraSetting::m_cameraSettingID_OV);
    return description;
}

TakeCameraSetting::TakeCameraSetting(qint64 primaryKey, Production* production)
    : m_takeCameraSettingID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

TakeCameraSetting::TakeCameraSetting(record::Row row, Production* production) : m_production(production)
{
    record::loadRow(*this, recordDescription(), row);
}

const QByteArray& TakeCameraSetting::rowsText()
{
    // The text is assembled on the first call only; later calls return a reference to the same
    // static bytes.
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void TakeCameraSetting::save()
{
    record::save(*this, recordDescription());
}

void TakeCameraSetting::insertIntoDatabase(Production* production)
{
    // Set before the insert, which reaches the production through the description's ownedBy
    // member.
    m_production = production;
    record::insert(*this, recordDescription());
}

void TakeCameraSetting::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

QString TakeCameraSetting::xml() const
{
    return record::xml(*this, recordDescription());
}

void TakeCameraSetting::setTakeID(qint64 value)
{
    // The old key is read before the assignment overwrites it, since fieldChanged takes it as an
    // argument. The store is told on every call made with a production, even if the key stays the
    // same.
    const qint64 old = m_takeID;
    record::assign(*this, m_takeID, value);
    if (m_production)
        m_production->takeCameraSettings().fieldChanged(*this, &TakeCameraSetting::takeID, old);
}
