/*
 * Stores and loads camera rolls and puts them in order. The database methods, rowsText() and xml()
 * work from one shared description, so a column added there reaches them together. A roll can be
 * loaded by its key or from a row already fetched with rowsText(). Sorting by camera also needs
 * the pick lists of the production.
 */
#include "Shared_Classes/Database_Classes/CameraRoll.h"

#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"

namespace
{

// Gives the number inside a roll name: "A012B" is cut to "012" before the conversion. Trimming
// stops at the first character that is not a letter, so "A12B3" becomes "12B3". A missing number,
// or one of letters only, passes on an empty text.
qint64 rollValue(const record::Text& rollNumber)
{
    const QString text = rollNumber.value_or(QString());
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).isLetter())
        ++first;
    while (last > first && text.at(last - 1).isLetter())
        --last;
    return Utilities::integerValue(text.mid(first, last - first));
}

} // namespace

const record::Description<CameraRoll>& CameraRoll::recordDescription()
{
    static const auto description =
        record::Description<CameraRoll>("tblCameraRoll", "CameraRollID", &CameraRoll::m_cameraRollID)
            .ownedBy(&CameraRoll::m_production)
            .source(record::databaseClassesFolder, "CameraRoll")
            .statements(ProductionStatement::cameraRoll_init_statement,
                        ProductionStatement::cameraRoll_save_statement,
                        ProductionStatement::cameraRoll_insert_statement,
                        ProductionStatement::cameraRoll_delete_statement)
            .column("CameraTypeID", &CameraRoll::m_cameraTypeID, &CameraRoll::m_cameraTypeID_OV)
            .column("RollNumber", &CameraRoll::m_rollNumber, &CameraRoll::m_rollNumber_OV)
            .column("FilmStockID", &CameraRoll::m_filmStockID, &CameraRoll::m_filmStockID_OV)
            .column("ProcessingNotes", &CameraRoll::m_processingNotes, &CameraRoll::m_processingNotes_OV);
    return description;
}

CameraRoll::CameraRoll(qint64 primaryKey, Production* production)
    : m_cameraRollID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

// The key is not set here, since the row brings it along with the columns.
CameraRoll::CameraRoll(record::Row row, Production* production) : m_production(production)
{
    record::loadRow(*this, recordDescription(), row);
}

const QByteArray& CameraRoll::rowsText()
{
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void CameraRoll::save()
{
    record::save(*this, recordDescription());
}

void CameraRoll::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void CameraRoll::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering CameraRoll::sortByCameraRollID(const CameraRoll& other) const
{
    return record::compareLastKey(m_cameraRollID, other.m_cameraRollID);
}

record::Ordering CameraRoll::sortByCameraRoll(const CameraRoll& other) const
{
    // A missing number compares like an empty one. This is text order, so "A10" comes before "A9",
    // unlike in sortByCameraThenRoll.
    const int c = QString::compare(m_rollNumber.value_or(QString()), other.m_rollNumber.value_or(QString()),
                                   Qt::CaseInsensitive);
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

record::Ordering CameraRoll::sortByCameraThenRoll(const CameraRoll& other) const
{
    // Without a production or pick lists both types count as 0, and the roll numbers alone decide.
    // This roll's production serves for both rolls.
    const PickLists* pickLists = m_production ? m_production->pickLists() : nullptr;
    auto sortOrderOf = [pickLists](qint64 cameraTypeID) -> qint64 {
        if (!pickLists)
            return 0;
        const auto cameraType = pickLists->cameraTypeForCameraTypeID(cameraTypeID);
        return cameraType ? cameraType->sortOrder() : 0;
    };
    const auto byType = record::compareValues(sortOrderOf(m_cameraTypeID), sortOrderOf(other.m_cameraTypeID));
    // Different types with the same sort order also get past this, so their rolls mix by number.
    if (byType != record::Ordering::Same)
        return byType;
    // Read as integers, "A9" comes before "A10".
    return record::compareLastKey(rollValue(m_rollNumber), rollValue(other.m_rollNumber));
}

QString CameraRoll::xml() const
{
    return record::xml(*this, recordDescription());
}
