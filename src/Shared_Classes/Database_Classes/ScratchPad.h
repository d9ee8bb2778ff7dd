#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One page of the production's scratch pad (a row of tblScratchPad): a topic and free notes under
// it. The store keeps every page in its permanent list for as long as the file is open.
class ScratchPad : public BaseDatabaseObject
{
public:
    ScratchPad() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    ScratchPad(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    ScratchPad(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 scratchPadID() const { return m_scratchPadID; }
    void setScratchPadID(qint64 value) { record::assign(*this, m_scratchPadID, value); }
    const record::Text& topic() const { return m_topic; }
    void setTopic(const record::Text& value) { record::assign(*this, m_topic, value); }
    const record::Text& notes() const { return m_notes; }
    void setNotes(const record::Text& value) { record::assign(*this, m_notes, value); }

    // Topics compared without regard to case; topics that differ only in case are the same.
    record::Ordering sortByTopic(const ScratchPad& other) const;

    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    const record::Text& topic_OV() const { return m_topic_OV; }
    void setTopic_OV(const record::Text& value) { m_topic_OV = value; }
    const record::Text& notes_OV() const { return m_notes_OV; }
    void setNotes_OV(const record::Text& value) { m_notes_OV = value; }

private:
    static const record::Description<ScratchPad>& description();

    qint64 m_scratchPadID = 0;
    record::Text m_topic{QStringLiteral("")};
    record::Text m_notes{QStringLiteral("")};

    record::Text m_topic_OV{QStringLiteral("")};
    record::Text m_notes_OV{QStringLiteral("")};
    Production* m_production = nullptr;
};
