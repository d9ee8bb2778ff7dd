/*
 * Maps the camera record to its table, keeps the store informed when a camera moves to another
 * shot, and orders cameras for sorted lists. Loading uses a joined query, so the slate text and
 * the type description arrive with the camera's own columns. The sort methods compare those
 * display texts in memory and run no query. Sorting by slate first splits each text into prefix,
 * number and suffix, so that numbers compare as numbers.
 */
#include "Shared_Classes/Database_Classes/Camera.h"

#include "store/Production.h"
#include "store/Utilities.h"

namespace
{

record::Ordering caseInsensitive(const record::Text& a, const record::Text& b)
{
    // An absent text counts as an empty one, so the two compare as the same.
    const int c = QString::compare(a.value_or(QString()), b.value_or(QString()), Qt::CaseInsensitive);
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

struct SlateParts {
    QString prefix;
    qint64 number = 0;
    QString suffix;
};

// Trims letters from both ends to find the number, then cuts the text around it. For "A12B" first
// stops at 1 and last at 3, giving "A", 12 and "B"; "12" gives empty texts around 12.
SlateParts splitSlate(const QString& slate)
{
    qsizetype first = 0;
    qsizetype last = slate.size();
    while (first < last && slate.at(first).isLetter())
        ++first;
    while (last > first && slate.at(last - 1).isLetter())
        --last;
    const QString numberText = slate.mid(first, last - first);
    // Reached by an empty slate or one of letters only. Returning here also keeps the search below
    // from looking for an empty text, which would match at position 0.
    if (numberText.isEmpty())
        return {slate, 0, QString()};
    const qsizetype at = slate.indexOf(numberText);
    return {slate.left(at), Utilities::integerValue(numberText), slate.mid(at + numberText.size())};
}

} // namespace

const record::Description<Camera>& Camera::recordDescription()
{
    // The load's select lists the six columns in the order of the column calls, at positions 0 to
    // 5, so the joined texts stand at 6 and 7. A column added to the select before them shifts
    // both display numbers. The left joins keep the camera's row when its slate or type has none.
    static const auto description =
        record::Description<Camera>("tblCamera", "CameraID", &Camera::m_cameraID)
            .ownedBy(&Camera::m_production)
            .source(record::databaseClassesFolder, "Camera")
            .statements(
                ProductionStatement::camera_init_statement, ProductionStatement::camera_save_statement,
                ProductionStatement::camera_insert_statement, ProductionStatement::camera_delete_statement)
            .column("ShotID", &Camera::m_shotID, &Camera::m_shotID_OV)
            .column("SlateID", &Camera::m_slateID, &Camera::m_slateID_OV)
            .column("CameraTypeID", &Camera::m_cameraTypeID, &Camera::m_cameraTypeID_OV)
            .column("CameraModeID", &Camera::m_cameraModeID, &Camera::m_cameraModeID_OV)
            .column("ShotSpecial", &Camera::m_shotSpecial, &Camera::m_shotSpecial_OV)
            .column("SetupID", &Camera::m_setupID, &Camera::m_setupID_OV)
            .text(
                record::Verb::Load,
                "SELECT "
                "tblCamera.ShotID,tblCamera.SlateID,tblCamera.CameraTypeID,CameraModeID,ShotSpecial,SetupID,"
                "tblSlate.Slate,tblCameraType.Description FROM tblCamera "
                "LEFT JOIN tblSlate on tblCamera.SlateID = tblSlate.SlateID "
                "LEFT JOIN tblCameraType on tblCamera.CameraTypeID = tblCameraType.CameraTypeID WHERE "
                "CameraID=?")
            .display(6, &Camera::m_slate)
            .display(7, &Camera::m_cameraTypeDescription);
    return description;
}

Camera::Camera(qint64 primaryKey, Production* production) : m_cameraID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

void Camera::save()
{
    record::save(*this, recordDescription());
}

void Camera::insertIntoDatabase(Production* production)
{
    // The insert finds its production through this member, so it has to be set beforehand.
    m_production = production;
    record::insert(*this, recordDescription());
}

void Camera::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering Camera::sortByCameraID(const Camera& other) const
{
    return record::compareLastKey(m_cameraID, other.m_cameraID);
}

record::Ordering Camera::sortByCameraTypeDescription(const Camera& other) const
{
    return caseInsensitive(m_cameraTypeDescription, other.m_cameraTypeDescription);
}

record::Ordering Camera::sortBySlate(const Camera& other) const
{
    const SlateParts a = splitSlate(m_slate.value_or(QString()));
    const SlateParts b = splitSlate(other.m_slate.value_or(QString()));
    // The number decides first, so "9B" and "12" are compared as 9 and 12, not character by
    // character.
    if (const auto byNumber = record::compareValues(a.number, b.number); byNumber != record::Ordering::Same)
        return byNumber;
    // The two emptiness checks run in opposite directions. With the number 12 in each, the order
    // is "A12", "12", "12A". A plain text comparison would put the empty prefix first, so this
    // check has to precede it.
    if (a.prefix.isEmpty() != b.prefix.isEmpty())
        return a.prefix.isEmpty() ? record::Ordering::Descending : record::Ordering::Ascending;
    if (const auto byPrefix = caseInsensitive(a.prefix, b.prefix); byPrefix != record::Ordering::Same)
        return byPrefix;
    if (a.suffix.isEmpty() != b.suffix.isEmpty())
        return a.suffix.isEmpty() ? record::Ordering::Ascending : record::Ordering::Descending;
    return caseInsensitive(a.suffix, b.suffix);
}

QString Camera::xml() const
{
    return record::xml(*this, recordDescription());
}

void Camera::setShotID(qint64 value)
{
    // Taken before the assignment overwrites it. On a change from shot 3 to 5, fieldChanged gets 3
    // as the old value while the getter already answers 5. A camera without a production has no
    // store to tell.
    const qint64 old = m_shotID;
    record::assign(*this, m_shotID, value);
    if (m_production)
        m_production->cameras().fieldChanged(*this, &Camera::shotID, old);
}
