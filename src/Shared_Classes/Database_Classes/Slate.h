#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// A slate text of a shot (a row of tblSlate): a number with letters before or after it (12, 12A,
// A12) or the form N/M. Cameras name the slate they shoot by its key.
class Slate : public BaseDatabaseObject
{
public:
    Slate() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    Slate(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    Slate(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 slateID() const { return m_slateID; }
    void setSlateID(qint64 slateID) { record::assign(*this, m_slateID, slateID); }
    qint64 shotID() const { return m_shotID; }
    // The store keeps its cached slates indexed by this field; the setter tells it of a change.
    void setShotID(qint64 value);
    const record::Text& slate() const { return m_slate; }
    void setSlate(const record::Text& value) { record::assign(*this, m_slate, value); }

    // Slate texts by number, then prefix, then suffix. The prefix is the run of letters at the
    // start, the suffix the run at the end and the number what lies between them, read as an
    // integer (so 12/3 counts as 12); a text without a number part counts as number 0 with the
    // whole text as prefix. A text with a prefix comes before one without, one without a suffix
    // before one with; prefixes and suffixes compare without regard to case.
    record::Ordering sortBySlate(const Slate& other) const;
    // Key ascending; equal keys answer Same.
    record::Ordering sortBySlateID(const Slate& other) const;

    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 shotID_OV() const { return m_shotID_OV; }
    void setShotID_OV(qint64 value) { m_shotID_OV = value; }
    const record::Text& slate_OV() const { return m_slate_OV; }
    void setSlate_OV(const record::Text& value) { m_slate_OV = value; }

private:
    static const record::Description<Slate>& recordDescription();

    qint64 m_slateID = 0;
    qint64 m_shotID = 0;
    record::Text m_slate{QStringLiteral("")};

    qint64 m_shotID_OV = 0;
    record::Text m_slate_OV{QStringLiteral("")};

    Production* m_production = nullptr;
};
