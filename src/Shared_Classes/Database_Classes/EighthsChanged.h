#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One entry of the log of the script's size (a row of tblEighthsChanged): a scene added to (1) or
// cut from (2) the script, or eighths added to (3) or cut from (4) a scene, tied to the shoot day
// on which it happened (0 for none) and to the scene by its number.
//
// The change date is held as "MM/dd/yyyy" and stored as "yyyy-MM-dd HH:mm:ss"; an entry made by
// the default constructor has none, which is stored as the empty date "0001-01-01 00:00:00" and
// reads back as "".
class EighthsChanged : public BaseDatabaseObject
{
public:
    enum ChangeType : qint64 {
        SceneAdded = 1,
        SceneCut = 2,
        EighthsAdded = 3,
        EighthsCut = 4,
    };

    EighthsChanged() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    EighthsChanged(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 eighthsChangedID() const { return m_eighthsChangedID; }
    void setEighthsChangedID(qint64 value) { record::assign(*this, m_eighthsChangedID, value); }
    qint64 shootDayID() const { return m_shootDayID; }
    void setShootDayID(qint64 value) { record::assign(*this, m_shootDayID, value); }
    const record::Text& sceneNumber() const { return m_sceneNumber; }
    void setSceneNumber(const record::Text& value) { record::assign(*this, m_sceneNumber, value); }
    qint64 changeType() const { return m_changeType; }
    void setChangeType(qint64 value) { record::assign(*this, m_changeType, value); }
    // "M" for a change made by hand, "I" for one written by an import or a rebuild of the log.
    const record::Text& method() const { return m_method; }
    void setMethod(const record::Text& value) { record::assign(*this, m_method, value); }
    // A count that is not negative: the scene's length for types 1 and 2, the difference for 3 and 4.
    qint64 eighths() const { return m_eighths; }
    void setEighths(qint64 value) { record::assign(*this, m_eighths, value); }
    // "MM/dd/yyyy", "" for the empty date, none until set.
    const record::Text& changeDate() const { return m_changeDate; }
    void setChangeDate(const record::Text& value) { record::assign(*this, m_changeDate, value); }
    qint64 scriptRevisionID() const { return m_scriptRevisionID; }
    void setScriptRevisionID(qint64 value) { record::assign(*this, m_scriptRevisionID, value); }

    // Scene numbers as texts without regard to case (10 before 9), then the key ascending; never
    // answers Same.
    record::Ordering sortBySceneNumber(const EighthsChanged& other) const;

    // EIGHTHSCHANGEDID to SCRIPTREVISIONID; the change date as the locale's short date, an empty
    // element when there is none.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 shootDayID_OV() const { return m_shootDayID_OV; }
    void setShootDayID_OV(qint64 value) { m_shootDayID_OV = value; }
    const record::Text& sceneNumber_OV() const { return m_sceneNumber_OV; }
    void setSceneNumber_OV(const record::Text& value) { m_sceneNumber_OV = value; }
    qint64 changeType_OV() const { return m_changeType_OV; }
    void setChangeType_OV(qint64 value) { m_changeType_OV = value; }
    const record::Text& method_OV() const { return m_method_OV; }
    void setMethod_OV(const record::Text& value) { m_method_OV = value; }
    qint64 eighths_OV() const { return m_eighths_OV; }
    void setEighths_OV(qint64 value) { m_eighths_OV = value; }
    const record::Text& changeDate_OV() const { return m_changeDate_OV; }
    void setChangeDate_OV(const record::Text& value) { m_changeDate_OV = value; }
    qint64 scriptRevisionID_OV() const { return m_scriptRevisionID_OV; }
    void setScriptRevisionID_OV(qint64 value) { m_scriptRevisionID_OV = value; }

private:
    static const record::Description<EighthsChanged>& recordDescription();

    qint64 m_eighthsChangedID = 0;
    qint64 m_shootDayID = 0;
    record::Text m_sceneNumber{QStringLiteral("")};
    qint64 m_changeType = 0;
    record::Text m_method{QStringLiteral("")};
    qint64 m_eighths = 0;
    record::Text m_changeDate;
    qint64 m_scriptRevisionID = 0;

    qint64 m_shootDayID_OV = 0;
    record::Text m_sceneNumber_OV{QStringLiteral("")};
    qint64 m_changeType_OV = 0;
    record::Text m_method_OV{QStringLiteral("")};
    qint64 m_eighths_OV = 0;
    record::Text m_changeDate_OV;
    qint64 m_scriptRevisionID_OV = 0;

    Production* m_production = nullptr;
};
