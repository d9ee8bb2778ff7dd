#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

class Production;

// The link of a dialogue change (tblDialogChange) to one take it applies to (tblTake): a row of
// tblDialogChangeTake. A change may have any number of them. In a unit file its changes are logged
// under the link's own key.
class DialogChangeTake : public BaseDatabaseObject
{
public:
    DialogChangeTake() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    DialogChangeTake(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 dialogChangeTakeID() const { return m_dialogChangeTakeID; }
    void setDialogChangeTakeID(qint64 value) { record::assign(*this, m_dialogChangeTakeID, value); }
    qint64 dialogChangeID() const { return m_dialogChangeID; }
    void setDialogChangeID(qint64 value) { record::assign(*this, m_dialogChangeID, value); }
    qint64 takeID() const { return m_takeID; }
    void setTakeID(qint64 value) { record::assign(*this, m_takeID, value); }

    // <DIALOGCHANGETAKEID>..</DIALOGCHANGETAKEID><DIALOGCHANGEID>..</DIALOGCHANGEID><TAKEID>..</TAKEID>
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    qint64 dialogChangeID_OV() const { return m_dialogChangeID_OV; }
    void setDialogChangeID_OV(qint64 value) { m_dialogChangeID_OV = value; }
    qint64 takeID_OV() const { return m_takeID_OV; }
    void setTakeID_OV(qint64 value) { m_takeID_OV = value; }

private:
    static const record::Description<DialogChangeTake>& description();

    qint64 m_dialogChangeTakeID = 0;
    qint64 m_dialogChangeID = 0;
    qint64 m_takeID = 0;
    qint64 m_dialogChangeID_OV = 0;
    qint64 m_takeID_OV = 0;
    Production* m_production = nullptr;
};
