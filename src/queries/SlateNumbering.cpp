// Slate, shot and take numbers: the next slate under the production's numbering scheme, whether a
// slate is taken, the highest take and shot numbers, and the uniqueness of a shoot day's number and
// title within its unit.
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "queries/CompleteClip.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace
{

// How many steps the search for a free slate takes at most.
constexpr int maximumSlateSteps = 10000;

// The slate numbering schemes of SLATENUMBERINGMETHOD.
enum SlateScheme : qint64 {
    letterSchemeDefault = 0,
    letterScheme = 1,
    slashScheme = 2,
    numberScheme = 3,
};

// The first column of the one row of a query, read as a 64-bit integer; 0 for no row, a NULL, or
// a query that cannot be prepared. The statement is finalized before it answers.
qint64 singleInteger(sqlite3* database, const char* sql, const std::function<void(sqlite3_stmt*)>& bind = {})
{
    sqlite3_stmt* statement = nullptr;
    if (!database || sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
        // Finalizing a null statement does nothing, so this also serves the case where there is no
        // database.
        sqlite3_finalize(statement);
        return 0;
    }
    if (bind)
        bind(statement);
    qint64 value = 0;
    // MAX over no matching rows still yields one row, holding NULL, which SQLite reads as 0.
    // Callers therefore can't tell "nothing found" from a highest value of 0.
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

qint64 slateNumberingScheme(const Production& production)
{
    // Without pick lists the default applies, which nextSlateForSlate handles exactly like
    // letterScheme.
    if (!production.pickLists())
        return letterSchemeDefault;
    return Utilities::integerValue(
        production.pickLists()->valueForSetting(QStringLiteral("SLATENUMBERINGMETHOD")));
}

} // namespace

// Steps on from the given slate until slateExists finds a candidate that is free. Under the number
// scheme, "12" with 13 and 14 taken answers "15". The answer is empty for an unknown scheme, for a
// step that stands still on a taken slate, and when the step limit runs out, so callers must be
// ready for no suggestion.
QString Production::nextSlateForSlate(const QString& slate)
{
    QString current = slate;
    for (int step = 0; step < maximumSlateSteps; ++step) {
        QString candidate;
        switch (slateNumberingScheme(*this)) {
        case letterSchemeDefault:
        case letterScheme:
            candidate = Toolkit::nextSlateMethod1(current);
            break;
        case slashScheme:
            candidate = Toolkit::nextSlateMethod2(current);
            break;
        case numberScheme: {
            const qint64 number = Utilities::integerValue(current);
            // At the largest 64-bit value the number stays put, as adding 1 would overflow. If
            // that slate is taken, the check for a standing step below ends the search.
            candidate = QString::number(number < std::numeric_limits<qint64>::max() ? number + 1 : number);
            break;
        }
        default:
            return QString();
        }
        if (!slateExists(candidate))
            return candidate;
        // A step that gives back the taken slate it started from would never get any further.
        if (candidate == current)
            return QString();
        current = candidate;
    }
    return QString();
}

// The cast makes SQLite read the leading digits of a slate, so "12A" counts as 12 and a slate with
// no leading number as 0. With no regular or retake shot the answer is 0.
qint64 Production::maxSlate()
{
    return singleInteger(database(),
                         "SELECT MAX(CAST(Slates as integer)) FROM tblShot WHERE UPPER(ShotType) = "
                         "'REGULAR' or UPPER(ShotType) = 'RETAKE' ");
}

QString Production::nextSlateForShootDay(qint64 shootDayID)
{
    const qint64 scheme = slateNumberingScheme(*this);
    // Under the number scheme the count runs through the whole production, so the shoot day
    // doesn't matter and no clips need to be read: a highest slate of 41 gives "42".
    if (scheme == numberScheme)
        return QString::number(maxSlate() + 1);
    // An unknown scheme leaves before the clips are retained, so there is nothing to release on
    // this path.
    if (scheme < letterSchemeDefault || scheme > numberScheme)
        return QString();

    QList<std::shared_ptr<CompleteClip>> clips;
    retainCompleteClips(clips, shootDayID, QStringLiteral("SHOT"), true, 0);
    // The sort works on a copy, so the list handed back to releaseCompleteClips is still the one
    // that was retained, in its own order.
    QList<std::shared_ptr<CompleteClip>> ordered = clips;
    record::stableSort(ordered, &CompleteClip::sortByStartDateTime);
    // Kept optional to tell "no shot found" from a shot whose slates are empty: the latter still
    // goes through nextSlateForSlate, while the former gets the scheme's first slate.
    std::optional<QString> lastSlate;
    // Walks back from the last clip by start time and stops at the first whose shot is not a wild
    // track, since those are numbered apart by nextWildTrackSlate.
    for (auto row = ordered.crbegin(); row != ordered.crend(); ++row) {
        const std::shared_ptr<Shot>& shot = (*row)->shot();
        if (shot && shot->shotType() != QStringLiteral("Wild Track")) {
            // Copies the text out, because it is used after the clips have been released.
            lastSlate = shot->slates().value_or(QString());
            break;
        }
    }
    releaseCompleteClips(clips, false);

    if (lastSlate)
        return nextSlateForSlate(*lastSlate);
    return scheme == slashScheme ? QStringLiteral("1/1") : QStringLiteral("1");
}

QString Production::nextWildTrackSlate()
{
    QList<std::shared_ptr<Shot>> wildTracks;
    retainShots(wildTracks, QStringLiteral("Wild Track"));
    qint64 highest = 0;
    for (const auto& shot : wildTracks)
        highest = std::max(highest, Utilities::integerValue(shot->slates().value_or(QString())));
    releaseShots(wildTracks, false);
    // Wild tracks begin at 1001. A highest of 1004 gives "1005"; having no wild tracks, or none
    // that reads above 0, starts the series.
    return highest == 0 ? QStringLiteral("1001") : QString::number(highest + 1);
}

namespace
{

// Whether the retain handed out any shot; the shots are given back.
bool anyShotRetained(Production& production, QList<std::shared_ptr<Shot>>& shots)
{
    // The answer is taken before the release, which is handed the list itself.
    const bool any = !shots.isEmpty();
    production.releaseShots(shots, false);
    return any;
}

} // namespace

bool Production::slateExists(const QString& slate)
{
    QList<std::shared_ptr<Shot>> shots;
    retainShot(shots, slate);
    return anyShotRetained(*this, shots);
}

bool Production::slateExists(const QString& slate, qint64 ignoreShotID)
{
    QList<std::shared_ptr<Shot>> shots;
    retainShot(shots, slate, ignoreShotID);
    return anyShotRetained(*this, shots);
}

bool Production::slateExists(const QString& slate, qint64 ignoreShotID, qint64 onShootDayID)
{
    QList<std::shared_ptr<Shot>> shots;
    retainShot(shots, slate, ignoreShotID, onShootDayID);
    return anyShotRetained(*this, shots);
}

qint64 Production::maxTakeNumberForSlate(const QString& slate)
{
    const QByteArray text = slate.toUtf8();
    return singleInteger(database(),
                         "SELECT MAX(TakeNumber) FROM tblTake INNER JOIN tblShot ON tblTake.ShotID = "
                         "tblShot.ShotID WHERE tblShot.Slates = ?",
                         [&](sqlite3_stmt* statement) {
                             // The length is in UTF-8 bytes, not characters, and SQLITE_TRANSIENT
                             // makes SQLite keep its own copy of them.
                             sqlite3_bind_text(statement, 1, text.constData(), int(text.size()),
                                               SQLITE_TRANSIENT);
                         });
}

// One above the highest number in use, so gaps are not filled: shots 1, 2 and 5 give 6. A day
// without shots gives 1.
qint64 Production::nextShotNumberForShootDay(qint64 shootDayID)
{
    QList<std::shared_ptr<Shot>> shots;
    retainShotsForShootDayID(shots, shootDayID);
    qint64 highest = 0;
    for (const auto& shot : shots)
        highest = std::max(highest, shot->shotNumber());
    releaseShots(shots, false);
    return highest + 1;
}

// Finds the unit's last day that has shots, then takes the shot of that day's last clip in
// face-sheet order. Answers 0 when there are no clips or the last one has no shot.
qint64 Production::lastShotIDForUnitID(qint64 unitID)
{
    // 0 (no day of the unit with shots) asks for the rows of every day.
    qint64 lastDayID = 0;
    QList<std::shared_ptr<Shot>> shots;
    for (const auto& shootDay : shootDays()) {
        if (shootDay->unitID() != unitID)
            continue;
        retainShotsForShootDayID(shots, shootDay->shootDayID());
        // Each later day with shots overwrites the earlier one, so "last" means last in the order
        // of shootDays().
        if (!shots.isEmpty())
            lastDayID = shootDay->shootDayID();
        releaseShots(shots, false);
        // The list is reused for the next day; shots left in it would make an empty day look
        // filled and be released twice.
        shots.clear();
    }

    QList<std::shared_ptr<CompleteClip>> clips;
    retainCompleteClips(clips, lastDayID, QStringLiteral("SHOT"), true, 0);
    QList<std::shared_ptr<CompleteClip>> ordered = clips;
    sortClipsForFaceSheet(ordered);
    // The key is copied out before the clips go back, since the shot is reached through them.
    qint64 shotID = 0;
    if (!ordered.isEmpty() && ordered.last()->shot())
        shotID = ordered.last()->shot()->shotID();
    releaseCompleteClips(clips, false);
    return shotID;
}

// The key of the take that sorts last by take number, or 0 for a shot without takes.
qint64 Production::lastTakeIDForShotID(qint64 shotID)
{
    QList<std::shared_ptr<Take>> takes;
    retainTakes(takes, shotID);
    QList<std::shared_ptr<Take>> ordered = takes;
    record::stableSort(ordered, &Take::sortByTakeNumber);
    const qint64 takeID = ordered.isEmpty() ? 0 : ordered.last()->takeID();
    releaseTakes(takes, false);
    return takeID;
}

// Finds another take of the shot with this number. Passing a take's own key as ignoreTakeID keeps
// it from matching itself; 0 means the number is free within the shot.
qint64 Production::takeIDForTakeNumber(qint64 takeNumber, qint64 shotID, qint64 ignoreTakeID)
{
    QList<std::shared_ptr<Take>> takes;
    retainTakes(takes, shotID);
    qint64 takeID = 0;
    for (const auto& take : takes) {
        if (take->takeNumber() == takeNumber && take->takeID() != ignoreTakeID) {
            takeID = take->takeID();
            break;
        }
    }
    releaseTakes(takes, false);
    return takeID;
}

// Whether another shoot day of the unit already has this number. The same number in a different
// unit doesn't count, and the ignored day can't clash with itself.
bool Production::day(qint64 dayNumber, qint64 unitID, qint64 ignoreShootDayID) const
{
    for (const auto& shootDay : shootDays()) {
        if (shootDay->shootDayID() != ignoreShootDayID && shootDay->unitID() == unitID &&
            shootDay->day() == dayNumber)
            return true;
    }
    return false;
}

// Same test as day(), on the title. The comparison is exact, so titles that differ only in letter
// case count as different.
bool Production::title(const QString& title, qint64 unitID, qint64 ignoreShootDayID) const
{
    for (const auto& shootDay : shootDays()) {
        if (shootDay->shootDayID() != ignoreShootDayID && shootDay->unitID() == unitID &&
            shootDay->title() == title)
            return true;
    }
    return false;
}

bool Production::anyShotsForShootDayID(qint64 shootDayID)
{
    // Key 0 stands for all days, hence a statement without a day condition and nothing to bind. A
    // query that can't be prepared reads as 0 and so answers false.
    if (shootDayID == 0)
        return singleInteger(database(), "SELECT COUNT(ShotID) FROM tblShot WHERE ShotType = 'Regular' OR "
                                         "ShotType = 'Retake'") > 0;
    return singleInteger(database(),
                         "SELECT COUNT(ShotID) FROM tblShot WHERE (ShotType = 'Regular' OR ShotType = "
                         "'Retake') AND ShootDayID = ?",
                         [&](sqlite3_stmt* statement) { sqlite3_bind_int64(statement, 1, shootDayID); }) > 0;
}
