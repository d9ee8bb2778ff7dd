#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One revision of the production's script (a row of tblScriptRevision): its description, the
// date of the revision, the date its script was imported and the watermark printed across the
// lined-script pages of that revision. A revision whose import date is empty is open: its script
// has not been imported yet.
//
// The two dates are held as "MM/dd/yyyy" ("" for none) and stored as "yyyy-MM-dd HH:mm:ss", the
// empty date as "0001-01-01 00:00:00". A stored date that does not read loads as none, which the
// next save stores as the empty date.
class ScriptRevision : public BaseDatabaseObject
{
public:
    // A new revision: the localized "LATESTREVISION" text as description and today as revision
    // date, set through the setters, so it starts dirty.
    ScriptRevision();
    // The stored row with that key; a key without a row keeps the values of a new revision and is
    // clean.
    ScriptRevision(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    ScriptRevision(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 scriptRevisionID() const { return m_scriptRevisionID; }
    void setScriptRevisionID(qint64 value) { record::assignKey(*this, m_scriptRevisionID, value); }
    const record::Text& description() const { return m_description; }
    void setDescription(const record::Text& value) { record::assign(*this, m_description, value); }
    // "MM/dd/yyyy" or "".
    const record::Text& revisionDate() const { return m_revisionDate; }
    void setRevisionDate(const record::Text& value) { record::assign(*this, m_revisionDate, value); }
    // "MM/dd/yyyy", or "" while the revision is open.
    const record::Text& importDate() const { return m_importDate; }
    void setImportDate(const record::Text& value) { record::assign(*this, m_importDate, value); }
    const record::Text& watermark() const { return m_watermark; }
    void setWatermark(const record::Text& value) { record::assign(*this, m_watermark, value); }

    // Key ascending; equal keys answer Same.
    record::Ordering sortByScriptRevisionID(const ScriptRevision& other) const;

    // SCRIPTREVISIONID, DESCRIPTION, REVISIONDATE, IMPORTDATE, WATERMARK; the dates as the
    // locale's short date, an empty element when there is none.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    const record::Text& description_OV() const { return m_description_OV; }
    void setDescription_OV(const record::Text& value) { m_description_OV = value; }
    const record::Text& revisionDate_OV() const { return m_revisionDate_OV; }
    void setRevisionDate_OV(const record::Text& value) { m_revisionDate_OV = value; }
    const record::Text& importDate_OV() const { return m_importDate_OV; }
    void setImportDate_OV(const record::Text& value) { m_importDate_OV = value; }
    const record::Text& watermark_OV() const { return m_watermark_OV; }
    void setWatermark_OV(const record::Text& value) { m_watermark_OV = value; }

private:
    // The dates as held after a load: the row's converted when a row was read, else the given ones.
    void holdLoadedDates(bool rowRead, const record::Text& revisionDateWithoutRow,
                         const record::Text& importDateWithoutRow);
    static const record::Description<ScriptRevision>& recordDescription();

    qint64 m_scriptRevisionID = 0;
    record::Text m_description{QStringLiteral("")};
    record::Text m_revisionDate{QStringLiteral("")};
    record::Text m_importDate{QStringLiteral("")};
    record::Text m_watermark{QStringLiteral("")};

    record::Text m_description_OV{QStringLiteral("")};
    record::Text m_revisionDate_OV{QStringLiteral("")};
    record::Text m_importDate_OV{QStringLiteral("")};
    record::Text m_watermark_OV{QStringLiteral("")};

    Production* m_production = nullptr;
};
