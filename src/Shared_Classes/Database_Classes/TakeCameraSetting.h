#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

class Production;

// The link of a take to the camera setting one camera used for it (a row of
// tblTakeCameraSetting): a take has one per camera, and each clip of that camera's runs names it.
class TakeCameraSetting : public BaseDatabaseObject
{
public:
    TakeCameraSetting() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    TakeCameraSetting(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    TakeCameraSetting(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 takeCameraSettingID() const { return m_takeCameraSettingID; }
    void setTakeCameraSettingID(qint64 takeCameraSettingID)
    {
        record::assign(*this, m_takeCameraSettingID, takeCameraSettingID);
    }
    qint64 takeID() const { return m_takeID; }
    // The store keeps its cached takeCameraSettings indexed by this field; the setter tells it of a change.
    void setTakeID(qint64 value);
    qint64 cameraSettingID() const { return m_cameraSettingID; }
    void setCameraSettingID(qint64 value) { record::assign(*this, m_cameraSettingID, value); }

    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 takeID_OV() const { return m_takeID_OV; }
    void setTakeID_OV(qint64 value) { m_takeID_OV = value; }
    qint64 cameraSettingID_OV() const { return m_cameraSettingID_OV; }
    void setCameraSettingID_OV(qint64 value) { m_cameraSettingID_OV = value; }

private:
    static const record::Description<TakeCameraSetting>& recordDescription();

    qint64 m_takeCameraSettingID = 0;
    qint64 m_takeID = 0;
    qint64 m_cameraSettingID = 0;

    qint64 m_takeID_OV = 0;
    qint64 m_cameraSettingID_OV = 0;

    Production* m_production = nullptr;
};
