#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One shot of a shoot day (a row of tblShot): a regular shot, a retake or a wild track, with its
// slate text as shown and its description. Its takes, slates, shot scenes and cameras name it by
// its key.
class Shot : public BaseDatabaseObject
{
public:
    Shot() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    Shot(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    Shot(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    // Writes the changed record. A failed update (other than on a read-only file) writes a warning
    // to the log, leaves the record dirty so that the next save tries again, and answers false;
    // a statement that cannot be prepared raises the database error like every record.
    bool save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 shotID() const { return m_shotID; }
    void setShotID(qint64 shotID) { record::assign(*this, m_shotID, shotID); }
    qint64 shootDayID() const { return m_shootDayID; }
    // The store keeps its cached shots indexed by this field; the setter tells it of a change.
    void setShootDayID(qint64 value);
    qint64 shotNumber() const { return m_shotNumber; }
    void setShotNumber(qint64 value) { record::assign(*this, m_shotNumber, value); }
    const record::Text& slates() const { return m_slates; }
    void setSlates(const record::Text& value) { record::assign(*this, m_slates, value); }
    const record::Text& description() const { return m_description; }
    void setDescription(const record::Text& value) { record::assign(*this, m_description, value); }
    const record::Text& shotType() const { return m_shotType; }
    void setShotType(const record::Text& value) { record::assign(*this, m_shotType, value); }

    // The start of the shot's first take as "MM/dd/yyyy HH:mm:ss", set by whoever sorts shots by
    // time; never stored, marks nothing dirty.
    const record::Text& startDateTime() const { return m_startDateTime; }
    void setStartDateTime(const record::Text& startDateTime) { m_startDateTime = startDateTime; }

    // Shot number ascending, then the slate texts without regard to case (equal ones answer Same).
    record::Ordering sortByShotNumber(const Shot& other) const;
    // The descriptions, and the slate texts, without regard to case; equal texts answer Same.
    record::Ordering sortByDescription(const Shot& other) const;
    record::Ordering sortBySlates(const Shot& other) const;
    // Key ascending; equal keys answer Same.
    record::Ordering sortByID(const Shot& other) const;
    // Shots without a readable start first (among themselves by key), then the earlier start;
    // equal starts answer Same.
    record::Ordering sortByStartDateTime(const Shot& other) const;

    // SHOTID, DAY (the title of the shot's shoot day in the store's list, "" when it has none
    // there), SHOTNUMBER, SLATES, DESCRIPTION, SHOTTYPE.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 shootDayID_OV() const { return m_shootDayID_OV; }
    void setShootDayID_OV(qint64 value) { m_shootDayID_OV = value; }
    qint64 shotNumber_OV() const { return m_shotNumber_OV; }
    void setShotNumber_OV(qint64 value) { m_shotNumber_OV = value; }
    const record::Text& slates_OV() const { return m_slates_OV; }
    void setSlates_OV(const record::Text& value) { m_slates_OV = value; }
    const record::Text& description_OV() const { return m_description_OV; }
    void setDescription_OV(const record::Text& value) { m_description_OV = value; }
    const record::Text& shotType_OV() const { return m_shotType_OV; }
    void setShotType_OV(const record::Text& value) { m_shotType_OV = value; }

private:
    static const record::Description<Shot>& recordDescription();

    qint64 m_shotID = 0;
    qint64 m_shootDayID = 0;
    qint64 m_shotNumber = 0;
    record::Text m_slates{QStringLiteral("")};
    record::Text m_description{QStringLiteral("")};
    record::Text m_shotType{QStringLiteral("")};

    qint64 m_shootDayID_OV = 0;
    qint64 m_shotNumber_OV = 0;
    record::Text m_slates_OV{QStringLiteral("")};
    record::Text m_description_OV{QStringLiteral("")};
    record::Text m_shotType_OV{QStringLiteral("")};

    QString shootDayTitle() const;

    record::Text m_startDateTime{QStringLiteral("")};
    Production* m_production = nullptr;
};
