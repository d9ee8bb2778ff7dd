#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

class Production;

// A scene-heading word such as INT. or EXT.: one row of tblIntExt. A production record, kept by
// the store as a permanent list; scenes point at a row by its key.
class IntExt : public BaseDatabaseObject
{
public:
    IntExt() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    IntExt(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    IntExt(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(Production* production);
    // Adds a row under this value's own key.
    void insertIntoDatabaseWithID(Production* production);
    void deleteFromDatabase();

    qint64 intExtID() const { return m_intExtID; }
    void setIntExtID(qint64 intExtID) { record::assignKey(*this, m_intExtID, intExtID); }
    const record::Text& title() const { return m_title; }
    void setTitle(const record::Text& title) { record::assign(*this, m_title, title); }
    const record::Text& title_OV() const { return m_title_OV; }
    void setTitle_OV(const record::Text& title) { m_title_OV = title; }

    // The titles compared without regard to letter case: Ascending, Same or Descending.
    record::Ordering sortByTitle(const IntExt& other) const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

private:
    static const record::Description<IntExt>& recordDescription();

    Production* m_production = nullptr;
    qint64 m_intExtID = 0;
    record::Text m_title{QStringLiteral("")};
    record::Text m_title_OV{QStringLiteral("")};
};
