/*
 * Stores, loads, exports and orders shot records. Database and XML work goes through one shared
 * table description, which is handed with the object to the record functions, so these methods
 * hold no SQL of their own. The production pointer links a shot to its surroundings: it supplies
 * the day title for the XML and receives notice when the shot moves to another day. The sort
 * methods only read the two shots and answer how this one stands to the other.
 */
#include "Shared_Classes/Database_Classes/Shot.h"

#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "store/XmlText.h"

namespace
{

// A null text counts as an empty one, so the two compare as Same; "a12" and "A12" also give c = 0
// and Same.
record::Ordering caseInsensitive(const record::Text& a, const record::Text& b)
{
    const int c = QString::compare(a.value_or(QString()), b.value_or(QString()), Qt::CaseInsensitive);
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

// Recognises the failure by its wording: the message template is cut at its "%s" and the error
// text must begin with the part before it. Changing the template so that it starts with "%s" would
// leave an empty prefix, which every error matches.
bool isPrepareFailure(const DatabaseError& error)
{
    const QString prepareText = QString::fromLatin1(DatabaseError::PrepareFailed);
    return error.text().startsWith(prepareText.left(prepareText.indexOf(QLatin1String("%s"))));
}

} // namespace

const record::Description<Shot>& Shot::recordDescription()
{
    // Built on the first call and shared by all shots afterwards. DAY is computed rather than read
    // from a column, so its lambda has to escape the title itself.
    static const auto description =
        record::Description<Shot>("tblShot", "ShotID", &Shot::m_shotID)
            .ownedBy(&Shot::m_production)
            .source(record::databaseClassesFolder, "Shot")
            .statements(ProductionStatement::shot_init_statement, ProductionStatement::shot_save_statement,
                        ProductionStatement::shot_insert_statement,
                        ProductionStatement::shot_delete_statement)
            .column("ShootDayID", &Shot::m_shootDayID, &Shot::m_shootDayID_OV)
            .column("ShotNumber", &Shot::m_shotNumber, &Shot::m_shotNumber_OV)
            .column("Slates", &Shot::m_slates, &Shot::m_slates_OV)
            .column("Description", &Shot::m_description, &Shot::m_description_OV)
            .column("ShotType", &Shot::m_shotType, &Shot::m_shotType_OV)
            .xmlKey()
            .xmlElement("DAY", [](const Shot& shot) { return XmlText::escape(shot.shootDayTitle()); })
            .xmlColumn("ShotNumber")
            .xmlColumn("Slates")
            .xmlColumn("Description")
            .xmlColumn("ShotType");
    return description;
}

Shot::Shot(qint64 primaryKey, Production* production) : m_shotID(primaryKey), m_production(production)
{
    // The load looks the row up by m_shotID, which the initializer list has already set.
    record::load(*this, recordDescription());
}

Shot::Shot(record::Row row, Production* production) : m_production(production)
{
    // The key comes out of the row here, so the row's columns must stand in the order that
    // rowsText() selects them.
    record::loadRow(*this, recordDescription(), row);
}

const QByteArray& Shot::rowsText()
{
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

bool Shot::save()
{
    try {
        record::save(*this, recordDescription());
    } catch (const DatabaseError& error) {
        // The error has written its warning line (path, operation and SQLite's message) to the
        // log; the record stays dirty, so the next save runs the update again.
        if (isPrepareFailure(error))
            throw;
        // Reached for database errors other than a failed prepare; exceptions of other types pass
        // straight through to the caller.
        return false;
    }
    return true;
}

void Shot::insertIntoDatabase(Production* production)
{
    // The description names m_production as the owner, so it is set before the insert uses that
    // description.
    m_production = production;
    record::insert(*this, recordDescription());
}

void Shot::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering Shot::sortByShotNumber(const Shot& other) const
{
    // Slates decide only between equal numbers: shot 3 "b" against shot 3 "A" goes on to the text
    // comparison and answers Descending.
    if (const auto byNumber = record::compareValues(m_shotNumber, other.m_shotNumber);
        byNumber != record::Ordering::Same)
        return byNumber;
    return caseInsensitive(m_slates, other.m_slates);
}

record::Ordering Shot::sortByDescription(const Shot& other) const
{
    return caseInsensitive(m_description, other.m_description);
}

record::Ordering Shot::sortBySlates(const Shot& other) const
{
    return caseInsensitive(m_slates, other.m_slates);
}

record::Ordering Shot::sortByID(const Shot& other) const
{
    return record::compareValues(m_shotID, other.m_shotID);
}

record::Ordering Shot::sortByStartDateTime(const Shot& other) const
{
    const QDateTime a = Utilities::timeFromString(m_startDateTime.value_or(QString()));
    const QDateTime b = Utilities::timeFromString(other.m_startDateTime.value_or(QString()));
    // This case must come first. Otherwise two shots without a valid start would each answer
    // Ascending against the other, and the sort would have no consistent order.
    if (!a.isValid() && !b.isValid())
        return record::compareValues(m_shotID, other.m_shotID);
    if (!a.isValid())
        return record::Ordering::Ascending;
    if (!b.isValid())
        return record::Ordering::Descending;
    return record::compareValues(a, b);
}

QString Shot::shootDayTitle() const
{
    // A missing production, a day that is not found and a null title all end as an empty string.
    const auto day = m_production ? m_production->shootDayForID(m_shootDayID) : nullptr;
    return day ? day->title().value_or(QString()) : QString();
}

QString Shot::xml() const
{
    return record::xml(*this, recordDescription());
}

void Shot::setShootDayID(qint64 value)
{
    // The old day is kept before the assignment overwrites it, because the production's index is
    // told which value the shot was filed under. The notice also goes out when the value is
    // unchanged.
    const qint64 old = m_shootDayID;
    record::assign(*this, m_shootDayID, value);
    if (m_production)
        m_production->shots().fieldChanged(*this, &Shot::shootDayID, old);
}
