#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

class Production;

// The link of an action note (tblActionNote) to one take it applies to (tblTake): a row of
// tblActionNoteTake. A note may have any number of them. In a unit file its changes are logged
// under the link's own key.
class ActionNoteTake : public BaseDatabaseObject
{
public:
    ActionNoteTake() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    ActionNoteTake(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 actionNoteTakeID() const { return m_actionNoteTakeID; }
    void setActionNoteTakeID(qint64 value) { record::assign(*this, m_actionNoteTakeID, value); }
    qint64 actionNoteID() const { return m_actionNoteID; }
    void setActionNoteID(qint64 value) { record::assign(*this, m_actionNoteID, value); }
    qint64 takeID() const { return m_takeID; }
    void setTakeID(qint64 value) { record::assign(*this, m_takeID, value); }

    // <ACTIONNOTETAKEID>..</ACTIONNOTETAKEID><ACTIONNOTEID>..</ACTIONNOTEID><TAKEID>..</TAKEID>
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    qint64 actionNoteID_OV() const { return m_actionNoteID_OV; }
    void setActionNoteID_OV(qint64 value) { m_actionNoteID_OV = value; }
    qint64 takeID_OV() const { return m_takeID_OV; }
    void setTakeID_OV(qint64 value) { m_takeID_OV = value; }

private:
    static const record::Description<ActionNoteTake>& description();

    qint64 m_actionNoteTakeID = 0;
    qint64 m_actionNoteID = 0;
    qint64 m_takeID = 0;
    qint64 m_actionNoteID_OV = 0;
    qint64 m_takeID_OV = 0;
    Production* m_production = nullptr;
};
