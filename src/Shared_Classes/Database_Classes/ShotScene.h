#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// The link of a shot to one scene of the script (a row of tblShotScene), with the scene's place
// among the shot's scenes. Its load also reads the scene's number for display; a shot scene whose
// scene row is gone finds no row at all and keeps its defaults.
class ShotScene : public BaseDatabaseObject
{
public:
    ShotScene() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    ShotScene(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 shotSceneID() const { return m_shotSceneID; }
    void setShotSceneID(qint64 shotSceneID) { record::assign(*this, m_shotSceneID, shotSceneID); }
    qint64 shotID() const { return m_shotID; }
    // The store keeps its cached shotScenes indexed by this field; the setter tells it of a change.
    void setShotID(qint64 value);
    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 value) { record::assign(*this, m_sceneID, value); }
    qint64 shotOrder() const { return m_shotOrder; }
    void setShotOrder(qint64 value) { record::assign(*this, m_shotOrder, value); }

    // Values that are no columns and mark nothing dirty: the scene's number as it was at the load
    // (none until loaded or set), and the top and height of the scene's text in the lined-script
    // pane, set by the pane when it lays out the script.
    const record::Text& sceneNumber() const { return m_sceneNumber; }
    void setSceneNumber(const record::Text& sceneNumber) { m_sceneNumber = sceneNumber; }
    double sceneTop() const { return m_sceneTop; }
    void setSceneTop(double sceneTop) { m_sceneTop = sceneTop; }
    double sceneHeight() const { return m_sceneHeight; }
    void setSceneHeight(double sceneHeight) { m_sceneHeight = sceneHeight; }

    // Shot key ascending, then place in the shot ascending; equal in both answers Same.
    record::Ordering sortByShotOrder(const ShotScene& other) const;
    // Key ascending; equal keys answer Same.
    record::Ordering sortByID(const ShotScene& other) const;

    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 shotID_OV() const { return m_shotID_OV; }
    void setShotID_OV(qint64 value) { m_shotID_OV = value; }
    qint64 sceneID_OV() const { return m_sceneID_OV; }
    void setSceneID_OV(qint64 value) { m_sceneID_OV = value; }
    qint64 shotOrder_OV() const { return m_shotOrder_OV; }
    void setShotOrder_OV(qint64 value) { m_shotOrder_OV = value; }

private:
    static const record::Description<ShotScene>& recordDescription();

    qint64 m_shotSceneID = 0;
    qint64 m_shotID = 0;
    qint64 m_sceneID = 0;
    qint64 m_shotOrder = 0;

    qint64 m_shotID_OV = 0;
    qint64 m_sceneID_OV = 0;
    qint64 m_shotOrder_OV = 0;

    record::Text m_sceneNumber;
    double m_sceneTop = 0.0;
    double m_sceneHeight = 0.0;
    Production* m_production = nullptr;
};
