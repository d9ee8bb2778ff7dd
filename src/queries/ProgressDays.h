#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class CompleteClip;
class Production;
class ShootDay;

// The pieces the daily progress reports of both layouts and the lunch report share: which shoot
// days a report speaks of, the notes of the other units, the list texts of scene numbers and the
// setups of a day.
namespace progress
{

// The days of a progress report, each list in the order of the production's shootDays (day number,
// then the unit's sort order). The report day's report group is every unit's day with its number.
struct ReportDays {
    // With includeOtherUnits every day numbered as the report day, else the report day alone.
    QList<std::shared_ptr<ShootDay>> today;
    // With includeOtherUnits every day numbered below the report day, else those of its unit.
    QList<std::shared_ptr<ShootDay>> previous;

    bool isToday(qint64 shootDayID) const { return m_todayIDs.contains(shootDayID); }
    bool isPrevious(qint64 shootDayID) const { return m_previousIDs.contains(shootDayID); }

private:
    friend ReportDays reportDays(const Production& production, const ShootDay& reportDay,
                                 bool includeOtherUnits);
    QSet<qint64> m_todayIDs;
    QSet<qint64> m_previousIDs;
};

ReportDays reportDays(const Production& production, const ShootDay& reportDay, bool includeOtherUnits);

// Where a change of the script's eighths recorded on a shoot day counts: on the report day's number
// (today) or below it (previous), of any unit, whatever the report covers. A day the production
// does not list counts nowhere.
enum class ChangeDay { None, Today, Previous };
ChangeDay changeDay(const Production& production, const ShootDay& reportDay, qint64 shootDayID);

// The report day's production notes; with includeOtherUnits each other day of its number follows,
// in day order, as a new line, "<unit> Notes:", a new line and that day's notes (also when they are
// empty).
QString productionNotes(const Production& production, const ShootDay& reportDay, bool includeOtherUnits);

// The day whose times the daily report's time column shows. Without includeOtherUnits the report
// day. With it, the first day numbered as the report day that is of the report day's unit (when
// that unit is set), or, for a report day without a unit, of the master unit, or the only day of
// that number; null when none qualifies.
std::shared_ptr<ShootDay> shootDayForTimes(const Production& production,
                                           const std::shared_ptr<ShootDay>& reportDay,
                                           bool includeOtherUnits);

// A list text of numbers ("12, 14"). A number is added once: the entries added so far are compared
// whole and exactly, so 1 still joins a list holding 10 or 1A. An empty number is never added.
class NumberList
{
public:
    explicit NumberList(QString separator = QStringLiteral(", ")) : m_separator(std::move(separator)) {}

    // Whether the number was added (false when it is listed already or empty).
    bool add(const QString& number);
    bool contains(const QString& number) const { return m_entries.contains(number); }
    const QStringList& entries() const { return m_entries; }
    QString text() const { return m_entries.join(m_separator); }

private:
    QString m_separator;
    QStringList m_entries;
};

// How a walk of a day's clip rows names the setups shot. Each camera of a shot makes one setup,
// numbered from 1 for each day; a camera whose setupID names that camera joins it and adds its
// shot's slates to the setup's text ("1 23A,24"), once per slates.
struct SetupRules {
    // Between the setup number and the slates: "1 23A" on the reports, "1 - 23A" in the shoot-days
    // window.
    QString numberSeparator = QStringLiteral(" ");
    // The reports count only clips that recorded time; the window counts every clip.
    bool recordedClipsOnly = true;
    // The window counts a joined camera as used even when its slates were listed already; the
    // reports leave such a camera to make a setup of its own.
    bool countListedJoins = false;
};

// Setups over one or more days. The rows a walk has counted stay counted for the walks after it.
class SetupWalk
{
public:
    explicit SetupWalk(SetupRules rules = {}) : m_rules(std::move(rules)) {}

    // The setup texts of one day's rows, given in face-sheet order; rows without a clip take no part.
    QStringList day(const QList<std::shared_ptr<CompleteClip>>& rows);

private:
    SetupRules m_rules;
    QSet<QPair<qint64, qint64>> m_counted; // shot, camera
};

// The setups of the days, in their order: each day's regular and retake clip rows retained, put in
// face-sheet order, walked with the reports' rules and given back.
QStringList setupTextsForDays(Production& production, const QList<std::shared_ptr<ShootDay>>& days);

} // namespace progress
