/*
 * Selects the shoot days a progress report draws on and builds its notes and setup texts from
 * them. Days are matched by their day number, and the includeOtherUnits switch widens the choice
 * from the report day's own unit to days of other units with fitting numbers. The setup texts come
 * from a walk over each day's sorted clips that remembers counted shot and camera pairs from day
 * to day, so the order in which days are passed decides where a setup appears.
 */
#include "queries/ProgressDays.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "queries/CompleteClip.h"
#include "store/PickLists.h"
#include "store/Production.h"

#include <QHash>

namespace progress
{

namespace
{

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// A missing shot or camera counts as key 0, so all rows lacking both share the pair (0, 0) and are
// counted as one setup.
QPair<qint64, qint64> shotAndCamera(const CompleteClip& row)
{
    return {row.shot() ? row.shot()->shotID() : 0, row.camera() ? row.camera()->cameraID() : 0};
}

} // namespace

ReportDays reportDays(const Production& production, const ShootDay& reportDay, bool includeOtherUnits)
{
    ReportDays days;
    for (const auto& day : production.shootDays()) {
        // For day 5 with other units included, every day numbered 5 is today and every lower
        // number is previous. Without them, today is the report day alone and previous takes lower
        // numbers of its unit; another unit's day 5 lands in neither list.
        if (includeOtherUnits ? day->day() == reportDay.day() : day->shootDayID() == reportDay.shootDayID()) {
            days.today.append(day);
            // The key sets are filled in step with the lists, so both describe the same days.
            days.m_todayIDs.insert(day->shootDayID());
        } else if (day->day() < reportDay.day() &&
                   (includeOtherUnits || day->unitID() == reportDay.unitID())) {
            days.previous.append(day);
            days.m_previousIDs.insert(day->shootDayID());
        }
    }
    return days;
}

ChangeDay changeDay(const Production& production, const ShootDay& reportDay, qint64 shootDayID)
{
    // Keys of 0 or below are not looked up and end as None, as does a key with no day. The unit
    // plays no part in this test.
    const std::shared_ptr<ShootDay> day = shootDayID > 0 ? production.shootDayForID(shootDayID) : nullptr;
    if (!day)
        return ChangeDay::None;
    if (day->day() == reportDay.day())
        return ChangeDay::Today;
    return day->day() < reportDay.day() ? ChangeDay::Previous : ChangeDay::None;
}

QString productionNotes(const Production& production, const ShootDay& reportDay, bool includeOtherUnits)
{
    QString notes = text(reportDay.productionNotes());
    if (!includeOtherUnits)
        return notes;
    const PickLists* pickLists = production.pickLists();
    for (const auto& day : production.shootDays()) {
        if (day->shootDayID() == reportDay.shootDayID() || day->day() != reportDay.day())
            continue;
        // The heading is written even when that day's notes are empty; without pick lists the unit
        // name is left blank.
        const QString unit = pickLists ? pickLists->unitDescriptionForID(day->unitID()) : QString();
        // Concatenated, so a unit name or notes holding "%1" print as typed.
        notes += QLatin1Char('\n') + unit + QLatin1String(" Notes:\n") + text(day->productionNotes());
    }
    return notes;
}

std::shared_ptr<ShootDay> shootDayForTimes(const Production& production,
                                           const std::shared_ptr<ShootDay>& reportDay, bool includeOtherUnits)
{
    if (!reportDay || !includeOtherUnits)
        return reportDay;
    // Counted beforehand because a report day without a unit may fall back on the one day that
    // bears its number.
    qsizetype sameNumber = 0;
    for (const auto& day : production.shootDays())
        if (day->day() == reportDay->day())
            ++sameNumber;
    const qint64 masterUnit = production.pickLists() ? production.pickLists()->unitIDForMasterUnit() : 0;
    const qint64 unit = reportDay->unitID();
    for (const auto& day : production.shootDays()) {
        if (day->day() != reportDay->day())
            continue;
        // A report day with a unit takes the first day of that unit. With unit 0 it takes a day of
        // the main unit, or the sole day of that number. Two days numbered 5, neither of the main
        // unit, give null for unit 0.
        if ((unit > 0 && day->unitID() == unit) || (unit == 0 && day->unitID() == masterUnit) ||
            (unit == 0 && sameNumber == 1))
            return day;
    }
    return nullptr;
}

// Returns true just when the number is new. SetupWalk uses that answer to decide whether a joined
// row counts as dealt with.
bool NumberList::add(const QString& number)
{
    if (number.isEmpty() || m_entries.contains(number))
        return false;
    m_entries.append(number);
    return true;
}

QStringList SetupWalk::day(const QList<std::shared_ptr<CompleteClip>>& rows)
{
    // The rows whose camera joins another camera's setup, by that camera.
    QHash<qint64, QList<qsizetype>> joining;
    // Collected in a pass of its own, because a joining row may stand before or after the row of
    // the camera it joins.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CompleteClip& row = *rows.at(i);
        if (row.clip() && row.camera() && row.camera()->setupID() > 0)
            joining[row.camera()->setupID()].append(i);
    }
    QStringList setups;
    qint64 number = 0;
    for (const auto& row : rows) {
        // Pairs counted on earlier calls are skipped too, so further clips of the same shot and
        // camera add no setup. The number itself restarts at 1 with each call.
        if (!row->clip() || m_counted.contains(shotAndCamera(*row)))
            continue;
        // Skipped without being marked, so a later clip of the same pair with recorded time can
        // still make the setup.
        if (m_rules.recordedClipsOnly && !(row->clip()->recordedTime() > 0))
            continue;
        ++number;
        NumberList slates(QStringLiteral(","));
        slates.add(row->shot() ? text(row->shot()->slates()) : QString());
        const qint64 cameraID = row->camera() ? row->camera()->cameraID() : 0;
        if (cameraID > 0) {
            for (const qsizetype j : joining.value(cameraID)) {
                const CompleteClip& joined = *rows.at(j);
                const QString joinedSlates = joined.shot() ? text(joined.shot()->slates()) : QString();
                // If camera 11 with slate 5B joins camera 10 with slate 5A, camera 10's entry
                // lists both and camera 11 gets no number later. When the joined slate is empty or
                // already listed, the row is marked only under countListedJoins; otherwise it can
                // still get its own number.
                if (slates.add(joinedSlates) || m_rules.countListedJoins)
                    m_counted.insert(shotAndCamera(joined));
            }
        }
        setups.append(QString::number(number) + m_rules.numberSeparator + slates.text());
        m_counted.insert(shotAndCamera(*row));
    }
    return setups;
}

QStringList setupTextsForDays(Production& production, const QList<std::shared_ptr<ShootDay>>& days)
{
    // One walk serves all days, so a pair listed on one day is not listed again on the next.
    SetupWalk walk;
    QStringList setups;
    QList<std::shared_ptr<CompleteClip>> rows;
    for (const auto& day : days) {
        production.retainCompleteClips(rows, day->shootDayID(), QStringLiteral("SHOT"), false, 0);
        // Sorting has to come before the walk, which numbers setups in row order.
        production.sortClipsForFaceSheet(rows);
        setups += walk.day(rows);
        production.releaseCompleteClips(rows, false);
        rows.clear();
    }
    return setups;
}

} // namespace progress
