/*
 * Maps one shooting day between its database row, its members and its XML, and orders days for
 * display. A single record description ties the columns to pairs of current and as-loaded members,
 * and the constructors, save, insert, delete and xml() pass it to the record functions. The shoot
 * date is the one column with conversions, which run inside the load and the save, so the
 * constructors have no date work left to do. Sorting is the only operation here that also needs
 * the production's pick lists.
 */
#include "Shared_Classes/Database_Classes/ShootDay.h"

#include "Shared_Classes/Database_Classes/RecordDateColumns.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "store/XmlText.h"

namespace
{

// A stored text of a real date and time gives its date as it stands, without a look at the time
// zone (the same date the general conversion gives: a daylight-saving shift moves the time, never
// the day); other texts take the general conversion.
QString dateFromStored(const QString& stored)
{
    // The test is isNull, not isEmpty: an empty but non-null answer is a valid result and is
    // returned as it is, while a null one means that the text was not in the plain stored form.
    QString held = RecordDateColumns::heldFromStored(stored, false);
    if (!held.isNull())
        return held;
    // Slower general path for the texts the direct reading turned down.
    return Utilities::dateStringForDisplayWithFormat(stored, QLatin1String(Utilities::DatePattern));
}

// dateFromStored of a stored text of a real date and time, straight from its UTF-8 bytes; a null
// text for any other text.
QString dateFromStoredUtf8(const char* stored, qsizetype bytes)
{
    // Has to agree with dateFromStored on the texts it accepts, since both serve the same column;
    // a null answer leaves the text to the other conversion.
    return RecordDateColumns::heldFromStoredUtf8(stored, bytes, false);
}

record::Text dateToStored(const record::Text& held)
{
    // A date of none is passed on as an empty text, so none and "" are stored alike. The held text
    // must follow DatePattern, because it is read back with that pattern.
    return Utilities::dateStringForSavingFromFormat(held.value_or(QString()),
                                                    QLatin1String(Utilities::DatePattern));
}

} // namespace

const record::Description<ShootDay>& ShootDay::recordDescription()
{
    // Built once, on the first call, and shared by all shoot days. A new column needs its member,
    // its _OV twin and a line here; convert belongs to the column named just before it. The XML
    // list is separate and has its own order: Title is the last column but the first element after
    // the key, and Day has no element.
    static const auto description =
        record::Description<ShootDay>("tblShootDay", "ShootDayID", &ShootDay::m_shootDayID)
            .ownedBy(&ShootDay::m_production)
            .source(record::databaseClassesFolder, "ShootDay")
            .statements(ProductionStatement::shootDay_init_statement,
                        ProductionStatement::shootDay_save_statement,
                        ProductionStatement::shootDay_insert_statement,
                        ProductionStatement::shootDay_delete_statement)
            .column("Day", &ShootDay::m_day, &ShootDay::m_day_OV)
            .column("UnitID", &ShootDay::m_unitID, &ShootDay::m_unitID_OV)
            .column("ShootDate", &ShootDay::m_shootDate, &ShootDay::m_shootDate_OV)
            .convert(dateFromStored, dateToStored, dateFromStoredUtf8)
            .column("WeatherNotes", &ShootDay::m_weatherNotes, &ShootDay::m_weatherNotes_OV)
            .column("OnSetNotes", &ShootDay::m_onSetNotes, &ShootDay::m_onSetNotes_OV)
            .column("ProductionNotes", &ShootDay::m_productionNotes, &ShootDay::m_productionNotes_OV)
            .column("CrewCallTime", &ShootDay::m_crewCallTime, &ShootDay::m_crewCallTime_OV)
            .column("SecondCallTime", &ShootDay::m_secondCallTime, &ShootDay::m_secondCallTime_OV)
            .column("FirstShotTime", &ShootDay::m_firstShotTime, &ShootDay::m_firstShotTime_OV)
            .column("LunchOutTime", &ShootDay::m_lunchOutTime, &ShootDay::m_lunchOutTime_OV)
            .column("LunchDuration", &ShootDay::m_lunchDuration, &ShootDay::m_lunchDuration_OV)
            .column("LunchInTime", &ShootDay::m_lunchInTime, &ShootDay::m_lunchInTime_OV)
            .column("ALFirstShotTime", &ShootDay::m_aLFirstShotTime, &ShootDay::m_aLFirstShotTime_OV)
            .column("DinnerOutTime", &ShootDay::m_dinnerOutTime, &ShootDay::m_dinnerOutTime_OV)
            .column("DinnerDuration", &ShootDay::m_dinnerDuration, &ShootDay::m_dinnerDuration_OV)
            .column("DinnerInTime", &ShootDay::m_dinnerInTime, &ShootDay::m_dinnerInTime_OV)
            .column("ADFirstShotTime", &ShootDay::m_aDFirstShotTime, &ShootDay::m_aDFirstShotTime_OV)
            .column("CameraWrapTime", &ShootDay::m_cameraWrapTime, &ShootDay::m_cameraWrapTime_OV)
            .column("SoundWrapTime", &ShootDay::m_soundWrapTime, &ShootDay::m_soundWrapTime_OV)
            .column("ScriptWrapTime", &ShootDay::m_scriptWrapTime, &ShootDay::m_scriptWrapTime_OV)
            .column("EditorNotes", &ShootDay::m_editorNotes, &ShootDay::m_editorNotes_OV)
            .column("OvertimeToday", &ShootDay::m_overtimeToday, &ShootDay::m_overtimeToday_OV)
            .column("OvertimeWeek", &ShootDay::m_overtimeWeek, &ShootDay::m_overtimeWeek_OV)
            .column("Title", &ShootDay::m_title, &ShootDay::m_title_OV)
            .xmlKey()
            .xmlColumn("Title")
            .xmlColumn("UnitID")
            .xmlElement("SHOOTDATE",
                        [](const ShootDay& day) {
                            // The XML shows the date in the locale's short form, so it is built
                            // from the held text here and escaped by hand instead of going out
                            // through xmlColumn.
                            return XmlText::escape(Utilities::localizedShortDateStringForDays(
                                1, day.m_shootDate.value_or(QString())));
                        })
            .xmlColumn("WeatherNotes")
            .xmlColumn("OnSetNotes")
            .xmlColumn("EditorNotes")
            .xmlColumn("ProductionNotes")
            .xmlColumn("CrewCallTime")
            .xmlColumn("SecondCallTime")
            .xmlColumn("FirstShotTime")
            .xmlColumn("LunchOutTime")
            .xmlColumn("LunchDuration")
            .xmlColumn("LunchInTime")
            .xmlColumn("ALFirstShotTime")
            .xmlColumn("DinnerOutTime")
            .xmlColumn("DinnerDuration")
            .xmlColumn("DinnerInTime")
            .xmlColumn("ADFirstShotTime")
            .xmlColumn("CameraWrapTime")
            .xmlColumn("SoundWrapTime")
            .xmlColumn("ScriptWrapTime")
            .xmlColumn("OvertimeToday")
            .xmlColumn("OvertimeWeek");
    return description;
}

ShootDay::ShootDay(qint64 primaryKey, Production* production)
    : m_shootDayID(primaryKey), m_production(production)
{
    // The key and the production are set by the initializers above, since the load needs both. The
    // members keep their in-class defaults when no row is found.
    record::load(*this, recordDescription());
}

ShootDay::ShootDay(record::Row row, Production* production) : m_production(production)
{
    // The key comes from the row here, so only the production has to be given beforehand.
    record::loadRow(*this, recordDescription(), row);
}

const QByteArray& ShootDay::rowsText()
{
    // The text is put together once; later calls return a reference to the same bytes.
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void ShootDay::save()
{
    record::save(*this, recordDescription());
}

void ShootDay::insertIntoDatabase(Production* production)
{
    // Set before the insert, because the description finds the owner through this member. It also
    // replaces a production the day had before.
    m_production = production;
    record::insert(*this, recordDescription());
}

void ShootDay::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering ShootDay::sortByShootDay(const ShootDay& other) const
{
    // Day 3 comes before day 5 whatever their units are; the pick lists matter only for two days
    // with the same number.
    if (const auto byDay = record::compareValues(m_day, other.m_day); byDay != record::Ordering::Same)
        return byDay;
    // The lists are those of this day's production, also for the other day's unit, so days sorted
    // together should share one production. Without a production or lists, days with equal numbers
    // answer Same.
    const PickLists* pickLists = m_production ? m_production->pickLists() : nullptr;
    if (!pickLists)
        return record::Ordering::Same;
    // Compares the places in the pick list, not the keys: with unit 7 at place 1 and unit 2 at
    // place 4, the day of unit 7 comes first.
    return record::compareValues(pickLists->sortOrderForUnitID(m_unitID),
                                 pickLists->sortOrderForUnitID(other.m_unitID));
}

QString ShootDay::xml() const
{
    return record::xml(*this, recordDescription());
}
