#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One location (set) of the production, as scene headings name it (a row of tblSceneLocation).
// The store keeps every location in one list in title order.
class SceneLocation : public BaseDatabaseObject
{
public:
    SceneLocation() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    SceneLocation(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    SceneLocation(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 sceneLocationID() const { return m_sceneLocationID; }
    void setSceneLocationID(qint64 value) { record::assignKey(*this, m_sceneLocationID, value); }
    const record::Text& title() const { return m_title; }
    void setTitle(const record::Text& value) { record::assign(*this, m_title, value); }
    const record::Text& description() const { return m_description; }
    void setDescription(const record::Text& value) { record::assign(*this, m_description, value); }
    const record::Text& comments() const { return m_comments; }
    void setComments(const record::Text& value) { record::assign(*this, m_comments, value); }

    // The titles without regard to case; titles that differ only in case answer Same.
    record::Ordering sortByTitle(const SceneLocation& other) const;

    // SCENELOCATIONID, TITLE, DESCRIPTION, COMMENTS.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    const record::Text& title_OV() const { return m_title_OV; }
    void setTitle_OV(const record::Text& value) { m_title_OV = value; }
    const record::Text& description_OV() const { return m_description_OV; }
    void setDescription_OV(const record::Text& value) { m_description_OV = value; }
    const record::Text& comments_OV() const { return m_comments_OV; }
    void setComments_OV(const record::Text& value) { m_comments_OV = value; }

private:
    static const record::Description<SceneLocation>& recordDescription();

    qint64 m_sceneLocationID = 0;
    record::Text m_title{QStringLiteral("")};
    record::Text m_description{QStringLiteral("")};
    record::Text m_comments{QStringLiteral("")};

    record::Text m_title_OV{QStringLiteral("")};
    record::Text m_description_OV{QStringLiteral("")};
    record::Text m_comments_OV{QStringLiteral("")};

    Production* m_production = nullptr;
};
