/*
 * Maps a clip to its table, converting its wall-clock times on the way in and out, and writes it
 * as XML. A clip is loaded either by its key, or from a row that a caller is already reading with
 * the text from rowsText, which spares one statement per clip when many are read. Two setters also
 * report to the store's clip cache, which is indexed by the take camera setting and must follow a
 * change. The other methods pass the object and the shared description to the record functions.
 */
#include "Shared_Classes/Database_Classes/Clip.h"

#include "Shared_Classes/Database_Classes/RecordDateColumns.h"
#include "store/Production.h"
#include "store/Toolkit.h"

#include <cmath>
#include <limits>

namespace
{

using RecordDateColumns::dateTimeForXml;
using RecordDateColumns::dateTimeFromStored;
using RecordDateColumns::dateTimeFromStoredUtf8;
using RecordDateColumns::dateTimeToStored;

} // namespace

const record::Description<Clip>& Clip::recordDescription()
{
    // Each convert call applies to the column named just before it, so the pair must stay together
    // when columns are moved. The XML part lists its elements explicitly because the two times and
    // the recorded time are written in another form than the stored one; a new column therefore
    // needs its own entry there as well.
    static const auto description =
        record::Description<Clip>("tblClip", "ClipID", &Clip::m_clipID)
            .ownedBy(&Clip::m_production)
            .source(record::databaseClassesFolder, "Clip")
            .statements(ProductionStatement::clip_init_statement, ProductionStatement::clip_save_statement,
                        ProductionStatement::clip_insert_statement,
                        ProductionStatement::clip_delete_statement)
            .column("TakeCameraSettingID", &Clip::m_takeCameraSettingID, &Clip::m_takeCameraSettingID_OV)
            .column("TimeCodeIn", &Clip::m_timeCodeIn, &Clip::m_timeCodeIn_OV)
            .column("TimeCodeOut", &Clip::m_timeCodeOut, &Clip::m_timeCodeOut_OV)
            .column("StartDateTime", &Clip::m_startDateTime, &Clip::m_startDateTime_OV)
            .convert(dateTimeFromStored, dateTimeToStored, dateTimeFromStoredUtf8)
            .column("EndDateTime", &Clip::m_endDateTime, &Clip::m_endDateTime_OV)
            .convert(dateTimeFromStored, dateTimeToStored, dateTimeFromStoredUtf8)
            .column("CameraRollID", &Clip::m_cameraRollID, &Clip::m_cameraRollID_OV)
            .column("SoundRoll", &Clip::m_soundRoll, &Clip::m_soundRoll_OV)
            .column("RecordedTime", &Clip::m_recordedTime, &Clip::m_recordedTime_OV)
            .column("Comments", &Clip::m_comments, &Clip::m_comments_OV)
            .column("SelectTypeID", &Clip::m_selectTypeID, &Clip::m_selectTypeID_OV)
            .column("SelectComments", &Clip::m_selectComments, &Clip::m_selectComments_OV)
            .column("ClipNumber", &Clip::m_clipNumber, &Clip::m_clipNumber_OV)
            .column("ClipStatus", &Clip::m_clipStatus, &Clip::m_clipStatus_OV)
            .column("TakeComplete", &Clip::m_takeComplete, &Clip::m_takeComplete_OV)
            .column("TechnicalComments", &Clip::m_technicalComments, &Clip::m_technicalComments_OV)
            .column("TailSlate", &Clip::m_tailSlate, &Clip::m_tailSlate_OV)
            // The unit merge knows the timecode columns by these names.
            .changeRowName("TimeCodeIn", "TimecodeIn")
            .changeRowName("TimeCodeOut", "TimecodeOut")
            .xmlKey()
            .xmlColumn("TakeCameraSettingID")
            .xmlColumn("TimeCodeIn")
            .xmlColumn("TimeCodeOut")
            .xmlElement("STARTDATETIME",
                        [](const Clip& clip) { return dateTimeForXml(clip.m_startDateTime); })
            .xmlElement("ENDDATETIME", [](const Clip& clip) { return dateTimeForXml(clip.m_endDateTime); })
            .xmlColumn("CameraRollID")
            .xmlColumn("SoundRoll")
            .xmlElement(
                "RECORDEDTIME",
                [](const Clip& clip) { return QString::number(Toolkit::wholeSeconds(clip.m_recordedTime)); })
            .xmlColumn("Comments")
            .xmlColumn("SelectTypeID")
            .xmlColumn("SelectComments")
            .xmlColumn("ClipNumber")
            .xmlColumn("ClipStatus")
            .xmlColumn("TakeComplete")
            .xmlColumn("TechnicalComments")
            .xmlColumn("TailSlate");
    return description;
}

Clip::Clip(qint64 primaryKey, Production* production) : m_clipID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

// No key is passed in: it comes from the row, where rowsText selects it ahead of the columns. The
// row must therefore come from a statement that begins with that text.
Clip::Clip(record::Row row, Production* production) : m_production(production)
{
    record::loadRow(*this, recordDescription(), row);
}

const QByteArray& Clip::rowsText()
{
    // Built once and kept for the life of the program, so the returned reference stays valid and
    // callers can append their clauses to a copy.
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void Clip::save()
{
    record::save(*this, recordDescription());
}

void Clip::insertIntoDatabase(Production* production)
{
    // Has to precede the insert, which finds the store through this field. From here on the two
    // reporting setters below also have a store to tell.
    m_production = production;
    record::insert(*this, recordDescription());
}

void Clip::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering Clip::sortByClipID(const Clip& other) const
{
    return record::compareLastKey(m_clipID, other.m_clipID);
}

record::Ordering Clip::sortBySoundRoll(const Clip& other) const
{
    // A missing sound roll counts as an empty one, so the two tie, and "a1" ties with "A1".
    const int c = QString::compare(m_soundRoll.value_or(QString()), other.m_soundRoll.value_or(QString()),
                                   Qt::CaseInsensitive);
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

QString Clip::xml() const
{
    return record::xml(*this, recordDescription());
}

void Clip::setTakeCameraSettingID(qint64 value)
{
    // Read before the assignment overwrites it, because the cache is told the value the clip had
    // until now.
    const qint64 old = m_takeCameraSettingID;
    // The assignment comes before the report so that the getter passed along already answers the
    // new value. Changing 5 to 9 reports 5 as the old value while the getter gives 9.
    record::assign(*this, m_takeCameraSettingID, value);
    // A clip without a production has no store to inform and only changes its field. Loading
    // writes the members through the description and does not pass through this setter.
    if (m_production)
        m_production->clips().fieldChanged(*this, &Clip::takeCameraSettingID, old);
}

void Clip::setCameraRollID(qint64 value)
{
    // Same order as in setTakeCameraSettingID: keep the old value, assign, then report. Assigning
    // the field directly elsewhere would skip the report to the cache.
    const qint64 old = m_cameraRollID;
    record::assign(*this, m_cameraRollID, value);
    if (m_production)
        m_production->clips().fieldChanged(*this, &Clip::cameraRollID, old);
}
