#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One take of a shot (a row of tblTake): its number within the shot, its take type from the
// pick lists, its start and end, a synchronisation flag and its notes. It carries a copy of its
// shot's number and slate text for display.
//
// The start and end are held as "MM/dd/yyyy HH:mm:ss" ("" for a take never rolled) and stored as
// "yyyy-MM-dd HH:mm:ss", the empty time as "0001-01-01 00:00:00".
class Take : public BaseDatabaseObject
{
public:
    Take() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    Take(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    Take(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 takeID() const { return m_takeID; }
    void setTakeID(qint64 takeID) { record::assign(*this, m_takeID, takeID); }
    qint64 shotID() const { return m_shotID; }
    // A new key also copies the shot's number and slate text, borrowed from the store, into
    // shotNumber and shotDescription (the load does the same). The store keeps its cached takes
    // indexed by this field; the setter tells it of a change.
    void setShotID(qint64 value);
    qint64 takeNumber() const { return m_takeNumber; }
    void setTakeNumber(qint64 value) { record::assign(*this, m_takeNumber, value); }
    qint64 takeTypeID() const { return m_takeTypeID; }
    void setTakeTypeID(qint64 value) { record::assign(*this, m_takeTypeID, value); }
    const record::Text& startDateTime() const { return m_startDateTime; }
    void setStartDateTime(const record::Text& value) { record::assign(*this, m_startDateTime, value); }
    const record::Text& endDateTime() const { return m_endDateTime; }
    void setEndDateTime(const record::Text& value) { record::assign(*this, m_endDateTime, value); }
    qint64 synchedWithCODEX() const { return m_synchedWithCODEX; }
    void setSynchedWithCODEX(qint64 value) { record::assign(*this, m_synchedWithCODEX, value); }
    const record::Text& takeNotes() const { return m_takeNotes; }
    void setTakeNotes(const record::Text& value) { record::assign(*this, m_takeNotes, value); }

    // Copies of the shot's number and slate text, for display; never stored, mark nothing dirty.
    // The slate text is none until set.
    qint64 shotNumber() const { return m_shotNumber; }
    void setShotNumber(qint64 shotNumber) { m_shotNumber = shotNumber; }
    const record::Text& shotDescription() const { return m_shotDescription; }
    void setShotDescription(const record::Text& shotDescription) { m_shotDescription = shotDescription; }

    // The take number as shown: "4" for a take of the regular take type (the setting
    // REGULARTAKETYPE; a missing setting counts as type 0), "4 PU" for any other type.
    QString displayTakeNumber() const;
    // The shot's slate text and the take number: "12A: 3".
    QString shotDescriptionTakeNumber() const;

    // Take number ascending; equal numbers answer Same.
    record::Ordering sortByTakeNumber(const Take& other) const;
    // Takes without a readable start first (two such answer Same), then the earlier start; equal
    // starts answer Same.
    record::Ordering sortByStartDateTime(const Take& other) const;
    // By the shot's slate text, then by take number (equal numbers answer Same). Slate texts with a
    // "/" come before those without and compare by the integers before and after the "/"; the
    // others by the number between their leading and trailing letters, then by prefix (present
    // before absent) and suffix (absent before present), without regard to case. A text of
    // letters only counts as number 0 with the whole text as suffix.
    record::Ordering sortByShotDescriptionTakeNumber(const Take& other) const;

    // TAKEID to TAKENOTES; the start and end as the locale's short date, a blank and "HH:mm:ss"
    // (an empty element for a take never rolled).
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 shotID_OV() const { return m_shotID_OV; }
    void setShotID_OV(qint64 value) { m_shotID_OV = value; }
    qint64 takeNumber_OV() const { return m_takeNumber_OV; }
    void setTakeNumber_OV(qint64 value) { m_takeNumber_OV = value; }
    qint64 takeTypeID_OV() const { return m_takeTypeID_OV; }
    void setTakeTypeID_OV(qint64 value) { m_takeTypeID_OV = value; }
    const record::Text& startDateTime_OV() const { return m_startDateTime_OV; }
    void setStartDateTime_OV(const record::Text& value) { m_startDateTime_OV = value; }
    const record::Text& endDateTime_OV() const { return m_endDateTime_OV; }
    void setEndDateTime_OV(const record::Text& value) { m_endDateTime_OV = value; }
    qint64 synchedWithCODEX_OV() const { return m_synchedWithCODEX_OV; }
    void setSynchedWithCODEX_OV(qint64 value) { m_synchedWithCODEX_OV = value; }
    const record::Text& takeNotes_OV() const { return m_takeNotes_OV; }
    void setTakeNotes_OV(const record::Text& value) { m_takeNotes_OV = value; }

private:
    // shotNumber and shotDescription from the shot with key shotID, borrowed from the store.
    void takeShotValues();
    static const record::Description<Take>& recordDescription();

    qint64 m_takeID = 0;
    qint64 m_shotID = 0;
    qint64 m_takeNumber = 0;
    qint64 m_takeTypeID = 0;
    record::Text m_startDateTime{QStringLiteral("")};
    record::Text m_endDateTime{QStringLiteral("")};
    qint64 m_synchedWithCODEX = 0;
    record::Text m_takeNotes{QStringLiteral("")};

    qint64 m_shotID_OV = 0;
    qint64 m_takeNumber_OV = 0;
    qint64 m_takeTypeID_OV = 0;
    record::Text m_startDateTime_OV{QStringLiteral("")};
    record::Text m_endDateTime_OV{QStringLiteral("")};
    qint64 m_synchedWithCODEX_OV = 0;
    record::Text m_takeNotes_OV{QStringLiteral("")};

    qint64 m_shotNumber = 0;
    record::Text m_shotDescription;
    Production* m_production = nullptr;
};
