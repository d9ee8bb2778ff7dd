#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One credit of a scene version (a row of tblSceneCredited): the part of it shot on one shoot day,
// in eighths of a page and in seconds of running time, and whether that day completed the scene.
class SceneCredited : public BaseDatabaseObject
{
public:
    SceneCredited() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    SceneCredited(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 sceneCreditedID() const { return m_sceneCreditedID; }
    void setSceneCreditedID(qint64 value) { record::assign(*this, m_sceneCreditedID, value); }
    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 value) { record::assign(*this, m_sceneID, value); }
    // A shoot-day key carried with the credit; the revise-scene command copies it.
    qint64 shootDayCreditedID() const { return m_shootDayCreditedID; }
    void setShootDayCreditedID(qint64 value) { record::assign(*this, m_shootDayCreditedID, value); }
    qint64 eighthsCredited() const { return m_eighthsCredited; }
    void setEighthsCredited(qint64 value) { record::assign(*this, m_eighthsCredited, value); }
    float secondsCredited() const { return m_secondsCredited; }
    void setSecondsCredited(float value) { record::assign(*this, m_secondsCredited, value); }
    // The shoot day on which that part was shot.
    qint64 shootDayID() const { return m_shootDayID; }
    void setShootDayID(qint64 value) { record::assign(*this, m_shootDayID, value); }
    // 1 when that day completed the scene.
    qint64 fullyCreditedThisDay() const { return m_fullyCreditedThisDay; }
    void setFullyCreditedThisDay(qint64 value) { record::assign(*this, m_fullyCreditedThisDay, value); }

    // The eighths as a page count: "1 4/8" for 12, "3/8" for 3.
    QString pagesCredited() const;
    // The seconds, cut to whole seconds, as minutes and two-digit seconds: "1:15" for 75.9.
    QString timeCredited() const;

    // By the credits' shoot days in the store's list: the smaller day number first, then the day of
    // the higher unit key; equal days and units answer Same. A day the store does not know counts
    // as day 0 of unit 0.
    record::Ordering sortByShootDay(const SceneCredited& other) const;
    // By the sort order of the credits' scenes as the store holds them in memory (0 for a scene it
    // does not hold); equal sort orders answer Same.
    record::Ordering sortBySceneSortOrder(const SceneCredited& other) const;

    // SCENECREDITEDID to FULLYCREDITEDTHISDAY; the seconds with six decimals.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 sceneID_OV() const { return m_sceneID_OV; }
    void setSceneID_OV(qint64 value) { m_sceneID_OV = value; }
    qint64 shootDayCreditedID_OV() const { return m_shootDayCreditedID_OV; }
    void setShootDayCreditedID_OV(qint64 value) { m_shootDayCreditedID_OV = value; }
    qint64 eighthsCredited_OV() const { return m_eighthsCredited_OV; }
    void setEighthsCredited_OV(qint64 value) { m_eighthsCredited_OV = value; }
    float secondsCredited_OV() const { return m_secondsCredited_OV; }
    void setSecondsCredited_OV(float value) { m_secondsCredited_OV = value; }
    qint64 shootDayID_OV() const { return m_shootDayID_OV; }
    void setShootDayID_OV(qint64 value) { m_shootDayID_OV = value; }
    qint64 fullyCreditedThisDay_OV() const { return m_fullyCreditedThisDay_OV; }
    void setFullyCreditedThisDay_OV(qint64 value) { m_fullyCreditedThisDay_OV = value; }

private:
    static const record::Description<SceneCredited>& recordDescription();

    qint64 m_sceneCreditedID = 0;
    qint64 m_sceneID = 0;
    qint64 m_shootDayCreditedID = 0;
    qint64 m_eighthsCredited = 0;
    float m_secondsCredited = 0.0f;
    qint64 m_shootDayID = 0;
    qint64 m_fullyCreditedThisDay = 0;

    qint64 m_sceneID_OV = 0;
    qint64 m_shootDayCreditedID_OV = 0;
    qint64 m_eighthsCredited_OV = 0;
    float m_secondsCredited_OV = 0.0f;
    qint64 m_shootDayID_OV = 0;
    qint64 m_fullyCreditedThisDay_OV = 0;

    Production* m_production = nullptr;
};
