#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

class Production;

// The tables that link a record to the takes it applies to, one row a take.
enum class TakeLinkKind { ActionNote, DialogChange, SceneArrow };

// A row of a take-link table: its own key, the key of the linked record and the take's. The
// classes of those tables are this one under their own names for the key and the linked record
// (ActionNoteTake: actionNoteTakeID and actionNoteID). In a unit file its changes are logged under
// the link's own key.
template <TakeLinkKind Kind> class TakeLink : public BaseDatabaseObject
{
public:
    TakeLink() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    TakeLink(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 takeID() const { return m_takeID; }
    void setTakeID(qint64 value) { record::assign(*this, m_takeID, value); }
    qint64 takeID_OV() const { return m_takeID_OV; }
    void setTakeID_OV(qint64 value) { m_takeID_OV = value; }

    // The key, the linked record's key and the take's, each element named by its column in
    // capitals: <ACTIONNOTETAKEID>..</ACTIONNOTETAKEID><ACTIONNOTEID>..</ACTIONNOTEID><TAKEID>..</TAKEID>.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

protected:
    qint64 linkKey() const { return m_linkKey; }
    void setLinkKey(qint64 value) { record::assign(*this, m_linkKey, value); }
    qint64 linkedKey() const { return m_linkedKey; }
    void setLinkedKey(qint64 value) { record::assign(*this, m_linkedKey, value); }
    qint64 linkedKey_OV() const { return m_linkedKey_OV; }
    void setLinkedKey_OV(qint64 value) { m_linkedKey_OV = value; }

private:
    static const record::Description<TakeLink>& recordDescription();

    qint64 m_linkKey = 0;
    qint64 m_linkedKey = 0;
    qint64 m_takeID = 0;
    qint64 m_linkedKey_OV = 0;
    qint64 m_takeID_OV = 0;
    Production* m_production = nullptr;
};

// The three tables' classes are made once, in TakeLink.cpp.
extern template class TakeLink<TakeLinkKind::ActionNote>;
extern template class TakeLink<TakeLinkKind::DialogChange>;
extern template class TakeLink<TakeLinkKind::SceneArrow>;
