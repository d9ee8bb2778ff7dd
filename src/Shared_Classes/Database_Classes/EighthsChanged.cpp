/*
 * Keeps the log entries for changes in script size in the database, using one static description
 * for loading, saving, inserting, removing and XML. The change date needs extra care because its
 * stored and held forms differ: the description converts it on the way out, while the loading
 * constructor converts it after the row has been read. Code that touches the date must keep these
 * two directions matched.
 */
#include "Shared_Classes/Database_Classes/EighthsChanged.h"

#include "store/Production.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"
#include "store/XmlText.h"

namespace
{

const QString datePattern = QString::fromLatin1(Utilities::DatePattern);

// A stored date as held: "MM/dd/yyyy", "" for the empty date, none for a text that is no date.
record::Text heldDate(const QString& stored)
{
    // An empty answer is ambiguous, as it can mean the empty date or unreadable text; the lines
    // below tell the two apart.
    const QString shown = Toolkit::convertDateString(stored, datePattern);
    if (!shown.isEmpty())
        return shown;
    // 19 characters is the length of "yyyy-MM-dd HH:mm:ss", so any fraction is dropped:
    // "0001-01-01 00:00:00.000" still matches the empty date and gives "".
    const QString cut = stored.left(19);
    if (cut.isEmpty() || cut == QLatin1String(Utilities::EmptyStorageDate))
        return QStringLiteral("");
    return std::nullopt;
}

record::Text dateToStored(const record::Text& held)
{
    // A missing date is passed on as an empty string, so the converter also decides what is stored
    // for it.
    return Toolkit::convertDateStringForSaving(held.value_or(QString()), datePattern);
}

} // namespace

const record::Description<EighthsChanged>& EighthsChanged::recordDescription()
{
    static const auto description =
        record::Description<EighthsChanged>("tblEighthsChanged", "EighthsChangedID",
                                            &EighthsChanged::m_eighthsChangedID)
            .ownedBy(&EighthsChanged::m_production)
            .source(record::databaseClassesFolder, "EighthsChanged")
            .statements(ProductionStatement::eighthsChanged_init_statement,
                        ProductionStatement::eighthsChanged_save_statement,
                        ProductionStatement::eighthsChanged_insert_statement,
                        ProductionStatement::eighthsChanged_delete_statement)
            .column("ShootDayID", &EighthsChanged::m_shootDayID, &EighthsChanged::m_shootDayID_OV)
            .column("SceneNumber", &EighthsChanged::m_sceneNumber, &EighthsChanged::m_sceneNumber_OV)
            .column("ChangeType", &EighthsChanged::m_changeType, &EighthsChanged::m_changeType_OV)
            .column("Method", &EighthsChanged::m_method, &EighthsChanged::m_method_OV)
            .column("Eighths", &EighthsChanged::m_eighths, &EighthsChanged::m_eighths_OV)
            // The date loads as stored; the constructor turns it into its held form.
            .column("ChangeDate", &EighthsChanged::m_changeDate, &EighthsChanged::m_changeDate_OV)
            .convert(nullptr, dateToStored)
            .column("ScriptRevisionID", &EighthsChanged::m_scriptRevisionID,
                    &EighthsChanged::m_scriptRevisionID_OV)
            .xmlKey()
            .xmlColumn("ShootDayID")
            .xmlColumn("SceneNumber")
            .xmlColumn("ChangeType")
            .xmlColumn("Method")
            .xmlColumn("Eighths")
            .xmlElement("CHANGEDATE",
                        [](const EighthsChanged& entry) {
                            // The XML takes the date from its held form, not the stored one, and
                            // escapes the localized text because this element supplies its own
                            // content.
                            return XmlText::escape(Utilities::localizedShortDateStringForDays(
                                1, entry.m_changeDate.value_or(QString())));
                        })
            .xmlColumn("ScriptRevisionID");
    return description;
}

EighthsChanged::EighthsChanged(qint64 primaryKey, Production* production)
    : m_eighthsChangedID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
    // The date is none by default, so it holds a text only when a row came.
    if (m_changeDate) {
        // Assigned directly rather than through setChangeDate, so this conversion does not go
        // through record::assign as an edit would.
        m_changeDate = heldDate(*m_changeDate);
        // The as-loaded copy takes the same form; otherwise it would keep the storage text and
        // differ from an unedited date.
        m_changeDate_OV = m_changeDate;
    }
}

void EighthsChanged::save()
{
    record::save(*this, recordDescription());
}

void EighthsChanged::insertIntoDatabase(Production* production)
{
    // The insert reaches its database through this member, so it is set first.
    m_production = production;
    record::insert(*this, recordDescription());
}

void EighthsChanged::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering EighthsChanged::sortBySceneNumber(const EighthsChanged& other) const
{
    // A missing scene number compares as empty text and so comes before any number that has
    // characters.
    const int c = QString::compare(m_sceneNumber.value_or(QString()), other.m_sceneNumber.value_or(QString()),
                                   Qt::CaseInsensitive);
    if (c != 0)
        return c < 0 ? record::Ordering::Ascending : record::Ordering::Descending;
    // Breaks ties between equal scene numbers: "12a" with key 4 comes before "12A" with key 7.
    return m_eighthsChangedID < other.m_eighthsChangedID ? record::Ordering::Ascending
                                                         : record::Ordering::Descending;
}

QString EighthsChanged::xml() const
{
    return record::xml(*this, recordDescription());
}
