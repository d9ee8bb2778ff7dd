#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One camera roll of one camera type (a row of tblCameraRoll): its roll number, film stock and
// processing notes. Clips name the roll they were recorded on by its key; the store keeps every
// roll of the production in its permanent list, in sortByCameraThenRoll order.
class CameraRoll : public BaseDatabaseObject
{
public:
    CameraRoll() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    CameraRoll(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    CameraRoll(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 cameraRollID() const { return m_cameraRollID; }
    void setCameraRollID(qint64 cameraRollID) { record::assignKey(*this, m_cameraRollID, cameraRollID); }
    qint64 cameraTypeID() const { return m_cameraTypeID; }
    void setCameraTypeID(qint64 value) { record::assign(*this, m_cameraTypeID, value); }
    const record::Text& rollNumber() const { return m_rollNumber; }
    void setRollNumber(const record::Text& value) { record::assign(*this, m_rollNumber, value); }
    qint64 filmStockID() const { return m_filmStockID; }
    void setFilmStockID(qint64 value) { record::assign(*this, m_filmStockID, value); }
    const record::Text& processingNotes() const { return m_processingNotes; }
    void setProcessingNotes(const record::Text& value) { record::assign(*this, m_processingNotes, value); }

    // A display text that nothing sets or reads yet; never loaded or saved, marks nothing dirty.
    // None until set.
    const record::Text& filmStockDescription() const { return m_filmStockDescription; }
    void setFilmStockDescription(const record::Text& value) { m_filmStockDescription = value; }

    // Key ascending; equal keys answer Descending.
    record::Ordering sortByCameraRollID(const CameraRoll& other) const;
    // Roll numbers without regard to case; equal numbers answer Same.
    record::Ordering sortByCameraRoll(const CameraRoll& other) const;
    // By the sort order of the rolls' camera types in the pick lists of this roll's production (a
    // type not in the list counts as 0), then by the roll numbers with letters trimmed from both
    // ends read as integers; equal numbers answer Descending.
    record::Ordering sortByCameraThenRoll(const CameraRoll& other) const;

    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 cameraTypeID_OV() const { return m_cameraTypeID_OV; }
    void setCameraTypeID_OV(qint64 value) { m_cameraTypeID_OV = value; }
    const record::Text& rollNumber_OV() const { return m_rollNumber_OV; }
    void setRollNumber_OV(const record::Text& value) { m_rollNumber_OV = value; }
    qint64 filmStockID_OV() const { return m_filmStockID_OV; }
    void setFilmStockID_OV(qint64 value) { m_filmStockID_OV = value; }
    const record::Text& processingNotes_OV() const { return m_processingNotes_OV; }
    void setProcessingNotes_OV(const record::Text& value) { m_processingNotes_OV = value; }

private:
    static const record::Description<CameraRoll>& recordDescription();

    qint64 m_cameraRollID = 0;
    qint64 m_cameraTypeID = 0;
    record::Text m_rollNumber{QStringLiteral("")};
    qint64 m_filmStockID = 0;
    record::Text m_processingNotes{QStringLiteral("")};

    qint64 m_cameraTypeID_OV = 0;
    record::Text m_rollNumber_OV{QStringLiteral("")};
    qint64 m_filmStockID_OV = 0;
    record::Text m_processingNotes_OV{QStringLiteral("")};

    record::Text m_filmStockDescription;
    Production* m_production = nullptr;
};
