#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

class Production;

// The link of a line drawn on a lined-script page (tblSceneLine) to the take it belongs to
// (tblTake): one row of tblSceneLineTake. The store's loaders create these records and the retain
// and release families share them; the program never builds a new one itself.
class SceneLineTake : public BaseDatabaseObject
{
public:
    SceneLineTake() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    SceneLineTake(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 sceneLineTakeID() const { return m_sceneLineTakeID; }
    void setSceneLineTakeID(qint64 sceneLineTakeID)
    {
        record::assign(*this, m_sceneLineTakeID, sceneLineTakeID);
    }
    qint64 sceneLineID() const { return m_sceneLineID; }
    void setSceneLineID(qint64 sceneLineID) { record::assign(*this, m_sceneLineID, sceneLineID); }
    qint64 takeID() const { return m_takeID; }
    void setTakeID(qint64 takeID) { record::assign(*this, m_takeID, takeID); }

    // <SCENELINETAKEID>..</SCENELINETAKEID><SCENELINEID>..</SCENELINEID><TAKEID>..</TAKEID>
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    qint64 sceneLineID_OV() const { return m_sceneLineID_OV; }
    void setSceneLineID_OV(qint64 sceneLineID) { m_sceneLineID_OV = sceneLineID; }
    qint64 takeID_OV() const { return m_takeID_OV; }
    void setTakeID_OV(qint64 takeID) { m_takeID_OV = takeID; }

private:
    static const record::Description<SceneLineTake>& recordDescription();

    qint64 m_sceneLineTakeID = 0;
    qint64 m_sceneLineID = 0;
    qint64 m_takeID = 0;
    qint64 m_sceneLineID_OV = 0;
    qint64 m_takeID_OV = 0;
    Production* m_production = nullptr;
};
