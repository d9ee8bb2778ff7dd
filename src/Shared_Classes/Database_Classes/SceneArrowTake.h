#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

class Production;

// The link of an arrow drawn on a lined-script page (tblSceneArrow) to a take (tblTake): a row of
// tblSceneArrowTake. The store's loaders make these records; no window edits them. In a unit file
// its changes are logged under the link's own key.
class SceneArrowTake : public BaseDatabaseObject
{
public:
    SceneArrowTake() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    SceneArrowTake(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 sceneArrowTakeID() const { return m_sceneArrowTakeID; }
    void setSceneArrowTakeID(qint64 value) { record::assign(*this, m_sceneArrowTakeID, value); }
    qint64 sceneArrowID() const { return m_sceneArrowID; }
    void setSceneArrowID(qint64 value) { record::assign(*this, m_sceneArrowID, value); }
    qint64 takeID() const { return m_takeID; }
    void setTakeID(qint64 value) { record::assign(*this, m_takeID, value); }

    // <SCENEARROWTAKEID>..</SCENEARROWTAKEID><SCENEARROWID>..</SCENEARROWID><TAKEID>..</TAKEID>
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    qint64 sceneArrowID_OV() const { return m_sceneArrowID_OV; }
    void setSceneArrowID_OV(qint64 value) { m_sceneArrowID_OV = value; }
    qint64 takeID_OV() const { return m_takeID_OV; }
    void setTakeID_OV(qint64 value) { m_takeID_OV = value; }

private:
    static const record::Description<SceneArrowTake>& description();

    qint64 m_sceneArrowTakeID = 0;
    qint64 m_sceneArrowID = 0;
    qint64 m_takeID = 0;
    qint64 m_sceneArrowID_OV = 0;
    qint64 m_takeID_OV = 0;
    Production* m_production = nullptr;
};
