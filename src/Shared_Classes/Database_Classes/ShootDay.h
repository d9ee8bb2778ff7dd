/*
 * Declares the record of one shooting day, which is filled from a row, changed through setters and
 * written back with save or insert. Column values exist twice, as the current value and as an _OV
 * copy from the load; the ordinary setters go through record::assign, while the _OV setters write
 * the bare member. Beside the columns the object carries a few values for the windows and a
 * pointer to its production, which database work and sorting by unit rely on. The private
 * description connects the members with the table.
 */
#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

// A forward declaration is enough, because only pointers to the production appear here; the source
// file includes the full type.
class Production;

// One shooting day of one unit (a row of tblShootDay): the day's number within its unit, the
// date, the title, four kinds of notes, the wall-clock times of the day (free texts, never
// parsed), the lunch and dinner durations and the overtime. Every shot belongs to one day.
//
// The date is held as "MM/dd/yyyy" ("" when there is none) and stored as "yyyy-MM-dd HH:mm:ss",
// the empty date as "0001-01-01 00:00:00".
class ShootDay : public BaseDatabaseObject
{
public:
    // Gives key 0, empty values and no production. insertIntoDatabase supplies the production, so
    // such a day can be filled first and bound later.
    ShootDay() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    ShootDay(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    ShootDay(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    // Needs a production, given by a constructor, by setProduction or by an earlier insert.
    void save();
    // Binds the day to the given production before inserting, so later saves and deletes go there
    // as well.
    void insertIntoDatabase(Production* production);
    // Works on the stored row; the object and its values stay with the caller.
    void deleteFromDatabase();

    qint64 shootDayID() const { return m_shootDayID; }
    // The key goes through assignKey, not through assign as the column values do, and it has no
    // _OV twin.
    void setShootDayID(qint64 shootDayID) { record::assignKey(*this, m_shootDayID, shootDayID); }
    qint64 day() const { return m_day; }
    // Like the other column setters, it hands the record itself to record::assign so that a change
    // can mark the day dirty. Code that writes the member directly skips that mark.
    void setDay(qint64 value) { record::assign(*this, m_day, value); }
    qint64 unitID() const { return m_unitID; }
    // Takes the key of a unit, not its place in the list; sortByShootDay looks up the place when
    // it compares.
    void setUnitID(qint64 value) { record::assign(*this, m_unitID, value); }
    const record::Text& shootDate() const { return m_shootDate; }
    // Neither checks nor converts the text. Callers have to pass "MM/dd/yyyy" or "", since the
    // save reads it with that pattern: "03/09/2024" is the 9th of March. A stored "2024-03-09
    // 14:30:00" is held as "03/09/2024", so the time of day is gone after a load.
    void setShootDate(const record::Text& value) { record::assign(*this, m_shootDate, value); }
    const record::Text& weatherNotes() const { return m_weatherNotes; }
    void setWeatherNotes(const record::Text& value) { record::assign(*this, m_weatherNotes, value); }
    const record::Text& onSetNotes() const { return m_onSetNotes; }
    void setOnSetNotes(const record::Text& value) { record::assign(*this, m_onSetNotes, value); }
    const record::Text& productionNotes() const { return m_productionNotes; }
    void setProductionNotes(const record::Text& value) { record::assign(*this, m_productionNotes, value); }
    const record::Text& crewCallTime() const { return m_crewCallTime; }
    // The time setters take the text as it is, with no check of its format or of its order against
    // the other times.
    void setCrewCallTime(const record::Text& value) { record::assign(*this, m_crewCallTime, value); }
    const record::Text& secondCallTime() const { return m_secondCallTime; }
    void setSecondCallTime(const record::Text& value) { record::assign(*this, m_secondCallTime, value); }
    const record::Text& firstShotTime() const { return m_firstShotTime; }
    void setFirstShotTime(const record::Text& value) { record::assign(*this, m_firstShotTime, value); }
    const record::Text& lunchOutTime() const { return m_lunchOutTime; }
    void setLunchOutTime(const record::Text& value) { record::assign(*this, m_lunchOutTime, value); }
    qint64 lunchDuration() const { return m_lunchDuration; }
    // A plain number, unlike the times around it, so it cannot be none; a day without an entry
    // holds 0. Setting it does not move lunchInTime, and setting the two lunch times does not
    // change it: callers keep the three in step.
    void setLunchDuration(qint64 value) { record::assign(*this, m_lunchDuration, value); }
    const record::Text& lunchInTime() const { return m_lunchInTime; }
    void setLunchInTime(const record::Text& value) { record::assign(*this, m_lunchInTime, value); }
    const record::Text& aLFirstShotTime() const { return m_aLFirstShotTime; }
    // The column is named ALFirstShotTime; the small first letter belongs to the member and the
    // getter only.
    void setALFirstShotTime(const record::Text& value) { record::assign(*this, m_aLFirstShotTime, value); }
    const record::Text& dinnerOutTime() const { return m_dinnerOutTime; }
    void setDinnerOutTime(const record::Text& value) { record::assign(*this, m_dinnerOutTime, value); }
    qint64 dinnerDuration() const { return m_dinnerDuration; }
    // Independent of the dinner times in the same way as the lunch duration is of the lunch times.
    void setDinnerDuration(qint64 value) { record::assign(*this, m_dinnerDuration, value); }
    const record::Text& dinnerInTime() const { return m_dinnerInTime; }
    void setDinnerInTime(const record::Text& value) { record::assign(*this, m_dinnerInTime, value); }
    const record::Text& aDFirstShotTime() const { return m_aDFirstShotTime; }
    void setADFirstShotTime(const record::Text& value) { record::assign(*this, m_aDFirstShotTime, value); }
    const record::Text& cameraWrapTime() const { return m_cameraWrapTime; }
    void setCameraWrapTime(const record::Text& value) { record::assign(*this, m_cameraWrapTime, value); }
    const record::Text& soundWrapTime() const { return m_soundWrapTime; }
    void setSoundWrapTime(const record::Text& value) { record::assign(*this, m_soundWrapTime, value); }
    const record::Text& scriptWrapTime() const { return m_scriptWrapTime; }
    void setScriptWrapTime(const record::Text& value) { record::assign(*this, m_scriptWrapTime, value); }
    const record::Text& editorNotes() const { return m_editorNotes; }
    void setEditorNotes(const record::Text& value) { record::assign(*this, m_editorNotes, value); }
    const record::Text& overtimeToday() const { return m_overtimeToday; }
    // Overtime is held as text, unlike the meal durations, so it can be none and needs parsing
    // before any sum. It is not derived from the wrap times or from overtimeWeek.
    void setOvertimeToday(const record::Text& value) { record::assign(*this, m_overtimeToday, value); }
    const record::Text& overtimeWeek() const { return m_overtimeWeek; }
    void setOvertimeWeek(const record::Text& value) { record::assign(*this, m_overtimeWeek, value); }
    const record::Text& title() const { return m_title; }
    // Free text with no part in the sorting, so two days may carry the same title.
    void setTitle(const record::Text& value) { record::assign(*this, m_title, value); }

    // Marks of the windows, never stored: whether the day may be edited (true for a new record)
    // and the highest camera setup of the day.
    bool canEdit() const { return m_canEdit; }
    // The setters and save do not look at this flag; a window that wants to respect it has to ask
    // canEdit first.
    void setCanEdit(bool canEdit) { m_canEdit = canEdit; }
    qint64 highestSetup() const { return m_highestSetup; }
    // Not computed here: it stays 0 until a caller sets it, and it does not follow later changes
    // to the day's shots.
    void setHighestSetup(qint64 highestSetup) { m_highestSetup = highestSetup; }

    // By day number, then by the sort order of the days' units in the production's pick lists (a
    // unit not in the list counts as 0); equal in both answers Same.
    record::Ordering sortByShootDay(const ShootDay& other) const;

    // SHOOTDAYID, TITLE, UNITID, SHOOTDATE (the locale's short date), the notes, the times, the
    // durations and the overtime; the day number has no element.
    QString xml() const;

    Production* production() const { return m_production; }
    // Only the pointer changes: nothing is saved, reloaded or marked dirty. The day does not own
    // the production, which therefore has to outlive any use the day makes of it.
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 day_OV() const { return m_day_OV; }
    // Writing an as-loaded copy leaves the current value alone, so code that wants both to agree
    // sets both.
    void setDay_OV(qint64 value) { m_day_OV = value; }
    qint64 unitID_OV() const { return m_unitID_OV; }
    void setUnitID_OV(qint64 value) { m_unitID_OV = value; }
    const record::Text& shootDate_OV() const { return m_shootDate_OV; }
    // Takes the date in the same "MM/dd/yyyy" form as setShootDate, so that the two texts can be
    // compared.
    void setShootDate_OV(const record::Text& value) { m_shootDate_OV = value; }
    const record::Text& weatherNotes_OV() const { return m_weatherNotes_OV; }
    void setWeatherNotes_OV(const record::Text& value) { m_weatherNotes_OV = value; }
    const record::Text& onSetNotes_OV() const { return m_onSetNotes_OV; }
    void setOnSetNotes_OV(const record::Text& value) { m_onSetNotes_OV = value; }
    const record::Text& productionNotes_OV() const { return m_productionNotes_OV; }
    void setProductionNotes_OV(const record::Text& value) { m_productionNotes_OV = value; }
    const record::Text& crewCallTime_OV() const { return m_crewCallTime_OV; }
    void setCrewCallTime_OV(const record::Text& value) { m_crewCallTime_OV = value; }
    const record::Text& secondCallTime_OV() const { return m_secondCallTime_OV; }
    void setSecondCallTime_OV(const record::Text& value) { m_secondCallTime_OV = value; }
    const record::Text& firstShotTime_OV() const { return m_firstShotTime_OV; }
    void setFirstShotTime_OV(const record::Text& value) { m_firstShotTime_OV = value; }
    const record::Text& lunchOutTime_OV() const { return m_lunchOutTime_OV; }
    void setLunchOutTime_OV(const record::Text& value) { m_lunchOutTime_OV = value; }
    qint64 lunchDuration_OV() const { return m_lunchDuration_OV; }
    // As with the current values, the duration copies are numbers among texts, with 0 as their
    // starting value.
    void setLunchDuration_OV(qint64 value) { m_lunchDuration_OV = value; }
    const record::Text& lunchInTime_OV() const { return m_lunchInTime_OV; }
    void setLunchInTime_OV(const record::Text& value) { m_lunchInTime_OV = value; }
    const record::Text& aLFirstShotTime_OV() const { return m_aLFirstShotTime_OV; }
    void setALFirstShotTime_OV(const record::Text& value) { m_aLFirstShotTime_OV = value; }
    const record::Text& dinnerOutTime_OV() const { return m_dinnerOutTime_OV; }
    void setDinnerOutTime_OV(const record::Text& value) { m_dinnerOutTime_OV = value; }
    qint64 dinnerDuration_OV() const { return m_dinnerDuration_OV; }
    void setDinnerDuration_OV(qint64 value) { m_dinnerDuration_OV = value; }
    const record::Text& dinnerInTime_OV() const { return m_dinnerInTime_OV; }
    void setDinnerInTime_OV(const record::Text& value) { m_dinnerInTime_OV = value; }
    const record::Text& aDFirstShotTime_OV() const { return m_aDFirstShotTime_OV; }
    void setADFirstShotTime_OV(const record::Text& value) { m_aDFirstShotTime_OV = value; }
    const record::Text& cameraWrapTime_OV() const { return m_cameraWrapTime_OV; }
    void setCameraWrapTime_OV(const record::Text& value) { m_cameraWrapTime_OV = value; }
    const record::Text& soundWrapTime_OV() const { return m_soundWrapTime_OV; }
    void setSoundWrapTime_OV(const record::Text& value) { m_soundWrapTime_OV = value; }
    const record::Text& scriptWrapTime_OV() const { return m_scriptWrapTime_OV; }
    void setScriptWrapTime_OV(const record::Text& value) { m_scriptWrapTime_OV = value; }
    const record::Text& editorNotes_OV() const { return m_editorNotes_OV; }
    void setEditorNotes_OV(const record::Text& value) { m_editorNotes_OV = value; }
    const record::Text& overtimeToday_OV() const { return m_overtimeToday_OV; }
    void setOvertimeToday_OV(const record::Text& value) { m_overtimeToday_OV = value; }
    const record::Text& overtimeWeek_OV() const { return m_overtimeWeek_OV; }
    void setOvertimeWeek_OV(const record::Text& value) { m_overtimeWeek_OV = value; }
    const record::Text& title_OV() const { return m_title_OV; }
    // The title is the last pair; the key, the window values and the production have no as-loaded
    // copy.
    void setTitle_OV(const record::Text& value) { m_title_OV = value; }

private:
    // One description serves all shoot days. It is a member so that it can name the private fields
    // below.
    static const record::Description<ShootDay>& recordDescription();

    // Stays 0 until a constructor, a loaded row or the setter gives a key.
    qint64 m_shootDayID = 0;
    // First criterion of sortByShootDay.
    qint64 m_day = 0;
    qint64 m_unitID = 0;
    // A record::Text can also be none, which is what it would be without an initializer; the text
    // fields start as a present, empty text instead. These defaults are also what a day keeps when
    // its key has no row.
    record::Text m_shootDate{QStringLiteral("")};
    record::Text m_weatherNotes{QStringLiteral("")};
    record::Text m_onSetNotes{QStringLiteral("")};
    record::Text m_productionNotes{QStringLiteral("")};
    record::Text m_crewCallTime{QStringLiteral("")};
    record::Text m_secondCallTime{QStringLiteral("")};
    record::Text m_firstShotTime{QStringLiteral("")};
    record::Text m_lunchOutTime{QStringLiteral("")};
    qint64 m_lunchDuration = 0;
    record::Text m_lunchInTime{QStringLiteral("")};
    record::Text m_aLFirstShotTime{QStringLiteral("")};
    record::Text m_dinnerOutTime{QStringLiteral("")};
    qint64 m_dinnerDuration = 0;
    record::Text m_dinnerInTime{QStringLiteral("")};
    record::Text m_aDFirstShotTime{QStringLiteral("")};
    record::Text m_cameraWrapTime{QStringLiteral("")};
    record::Text m_soundWrapTime{QStringLiteral("")};
    record::Text m_scriptWrapTime{QStringLiteral("")};
    record::Text m_editorNotes{QStringLiteral("")};
    record::Text m_overtimeToday{QStringLiteral("")};
    record::Text m_overtimeWeek{QStringLiteral("")};
    record::Text m_title{QStringLiteral("")};

    // The as-loaded copies start with the same defaults as the current values, so a new day shows
    // no difference between the pairs.
    qint64 m_day_OV = 0;
    qint64 m_unitID_OV = 0;
    record::Text m_shootDate_OV{QStringLiteral("")};
    record::Text m_weatherNotes_OV{QStringLiteral("")};
    record::Text m_onSetNotes_OV{QStringLiteral("")};
    record::Text m_productionNotes_OV{QStringLiteral("")};
    record::Text m_crewCallTime_OV{QStringLiteral("")};
    record::Text m_secondCallTime_OV{QStringLiteral("")};
    record::Text m_firstShotTime_OV{QStringLiteral("")};
    record::Text m_lunchOutTime_OV{QStringLiteral("")};
    qint64 m_lunchDuration_OV = 0;
    record::Text m_lunchInTime_OV{QStringLiteral("")};
    record::Text m_aLFirstShotTime_OV{QStringLiteral("")};
    record::Text m_dinnerOutTime_OV{QStringLiteral("")};
    qint64 m_dinnerDuration_OV = 0;
    record::Text m_dinnerInTime_OV{QStringLiteral("")};
    record::Text m_aDFirstShotTime_OV{QStringLiteral("")};
    record::Text m_cameraWrapTime_OV{QStringLiteral("")};
    record::Text m_soundWrapTime_OV{QStringLiteral("")};
    record::Text m_scriptWrapTime_OV{QStringLiteral("")};
    record::Text m_editorNotes_OV{QStringLiteral("")};
    record::Text m_overtimeToday_OV{QStringLiteral("")};
    record::Text m_overtimeWeek_OV{QStringLiteral("")};
    record::Text m_title_OV{QStringLiteral("")};

    // The initializer holds for the loading constructors too, so a loaded day also starts as
    // editable until a caller says otherwise.
    bool m_canEdit = true;
    qint64 m_highestSetup = 0;
    // Null for a day built without a production; sortByShootDay allows for that and then compares
    // by day number alone.
    Production* m_production = nullptr;
};
