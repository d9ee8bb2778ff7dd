/*
 * Orders report rows for the various lists and reads the start times that settle most ties. A
 * comparator takes its keys from the records the row points to, puts 0 or an empty text in place
 * of many missing ones, and lets the next key decide when one ties. The pick-list, text and slate
 * comparators share the helpers at the top, while the longer ones chain into each other and mostly
 * end in sortByStartDateTime. That rule goes through startTime, which keeps the parsed value in
 * mutable members, so comparing rows can write to them even though they are const.
 */
#include "queries/CompleteClip.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/RecordDateColumns.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "queries/QueryText.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"

#include <QDate>
#include <QStringList>

using query_text::compareWithoutCase;
using query_text::textOf;
using record::Ordering;

namespace
{

constexpr Ordering Ascending = Ordering::Ascending;
constexpr Ordering Same = Ordering::Same;
constexpr Ordering Descending = Ordering::Descending;

// The first key that does not tie decides.
Ordering then(Ordering first, Ordering next)
{
    // Both arguments are worked out before the call, so the second key is computed even when the
    // first decides. The comparators that return early spare that work.
    return first != Same ? first : next;
}

const PickLists* pickListsOf(const CompleteClip& row)
{
    // Null for a row without a store; callers must then do without pick lists.
    return row.production() ? row.production()->pickLists() : nullptr;
}

// The pick-list rule on the item each row names by ID (0 for a row without the record): rows whose
// items are both missing, or share a sort order, go to the start-time rule; a row with an item
// comes before one without; otherwise the smaller sort order.
template <class Item>
Ordering pickListRule(const CompleteClip& mine, const CompleteClip& theirs,
                      qint64 (*idOf)(const CompleteClip&),
                      std::shared_ptr<Item> (PickLists::*lookup)(qint64) const)
{
    // Both IDs are looked up in the lists of the first row's store. Without lists neither item is
    // found, and the start times decide.
    const PickLists* lists = pickListsOf(mine);
    const std::shared_ptr<Item> myItem = lists ? (lists->*lookup)(idOf(mine)) : nullptr;
    const std::shared_ptr<Item> theirItem = lists ? (lists->*lookup)(idOf(theirs)) : nullptr;
    if (!myItem && !theirItem)
        return mine.sortByStartDateTime(theirs);
    if (!myItem || !theirItem)
        return myItem ? Ascending : Descending;
    // Sort orders 10 and 20 put the first row ahead whatever the clips' times are; 10 and 10 leave
    // it to the start times.
    return then(record::compareValues(myItem->sortOrder(), theirItem->sortOrder()),
                mine.sortByStartDateTime(theirs));
}

// The text rule for a text of the camera setting: equal when upper-cased goes to the start-time
// rule, otherwise a comparison without regard to case.
Ordering textRule(const CompleteClip& mine, const CompleteClip& theirs,
                  const record::Text& (CameraSetting::*text)() const)
{
    // A row without a camera setting counts as one with an empty text, so two such rows tie here
    // and go on to the start times.
    const QString a = mine.cameraSetting() ? textOf(((*mine.cameraSetting()).*text)()) : QString();
    const QString b = theirs.cameraSetting() ? textOf(((*theirs.cameraSetting()).*text)()) : QString();
    // "50mm" and "50MM" count as the same text, so their rows are ordered by start time and not by
    // spelling.
    if (a.toUpper() == b.toUpper())
        return mine.sortByStartDateTime(theirs);
    return compareWithoutCase(a, b);
}

qint64 takeNumberOf(const CompleteClip& row)
{
    // A row without a take counts as take 0 and so comes before takes numbered from 1.
    return row.take() ? row.take()->takeNumber() : 0;
}

QString slatesOf(const CompleteClip& row)
{
    // No shot and a shot without slates give the same empty text, so the slate order does not tell
    // them apart.
    return row.shot() ? textOf(row.shot()->slates()) : QString();
}

// A slates text split around its number: 12A is "", 12, "A"; A12 is "A", 12, "".
struct SlateParts {
    QString prefix;
    qint64 number = 0;
    QString suffix;
};

SlateParts slateParts(const QString& slates)
{
    if (slates.isEmpty())
        return {};
    const QString number = query_text::withoutEndLetters(slates);
    // A text of letters alone, such as "AB", has no number to split around: it becomes number 0
    // with the whole text as suffix, and so comes before slates numbered from 1.
    if (number.isEmpty())
        return {QString(), 0, slates};
    // The number is what remains after the letters at the ends are taken off, so it is found in
    // the text and the pieces on either side are the prefix and suffix. "A12B" gives position 1
    // and the parts "A", 12 and "B".
    const qsizetype at = slates.indexOf(number);
    return {slates.left(at), Utilities::integerValue(number), slates.mid(at + number.size())};
}

// The slate order of two slates texts: one with a slash comes before one without, two with
// slashes go by the numbers before and after the slash, and the others by number, prefix (a row
// with one first) and suffix (a row without one first).
Ordering slateOrder(const QString& a, const QString& b)
{
    const qsizetype aSlash = a.indexOf(u'/');
    const qsizetype bSlash = b.indexOf(u'/');
    // True when exactly one text has a slash. Past this point both have one or neither has.
    if ((aSlash >= 0) != (bSlash >= 0))
        return aSlash >= 0 ? Ascending : Descending;
    if (aSlash >= 0) {
        // The parts compare as numbers, not as text: "12/3" comes before "12/10" because 12 ties
        // and 3 is less than 10. The split is at the first slash.
        return then(record::compareValues(Utilities::integerValue(a.left(aSlash)),
                                          Utilities::integerValue(b.left(bSlash))),
                    record::compareValues(Utilities::integerValue(a.mid(aSlash + 1)),
                                          Utilities::integerValue(b.mid(bSlash + 1))));
    }
    // With the same number the three forms come out as "A12", "12", "12A": the prefix puts the
    // first ahead, and the missing suffix puts the second before the third.
    const SlateParts mine = slateParts(a);
    const SlateParts theirs = slateParts(b);
    if (const Ordering byNumber = record::compareValues(mine.number, theirs.number); byNumber != Same)
        return byNumber;
    if (mine.prefix.isEmpty() != theirs.prefix.isEmpty())
        return mine.prefix.isEmpty() ? Descending : Ascending;
    // Two empty prefixes tie as well, so plain numbers and numbers with a suffix go on to the
    // suffix test.
    if (const Ordering byPrefix = compareWithoutCase(mine.prefix, theirs.prefix); byPrefix != Same)
        return byPrefix;
    if (mine.suffix.isEmpty() != theirs.suffix.isEmpty())
        return mine.suffix.isEmpty() ? Ascending : Descending;
    return compareWithoutCase(mine.suffix, theirs.suffix);
}

} // namespace

QString CompleteClip::scenes() const
{
    // A missing shot scene still adds an empty entry, so the text keeps one place per list entry:
    // "12", nothing and "14" give "12, , 14".
    QStringList numbers;
    numbers.reserve(m_shotScenes.size());
    for (const auto& shotScene : m_shotScenes)
        numbers.append(shotScene ? textOf(shotScene->sceneNumber()) : QString());
    return numbers.join(QStringLiteral(", "));
}

// "MM/dd/yyyy HH:mm:ss", strictly, of a real date and time, in milliseconds since the epoch; the
// wall-clock value is taken as UTC, so that no time is lost to the machine's daylight-saving gap.
std::optional<qint64> CompleteClip::startTimeOfText(const QString& text)
{
    const auto read = RecordDateColumns::readWallClock(text, QLatin1String(Utilities::DateTimePattern));
    if (!read)
        return std::nullopt;
    // Whole days since the epoch plus the milliseconds of the day. "01/02/1970 00:00:01" is 1 day
    // and 1000 ms, which makes 86401000. Dates before 1970 give negative values, which still sort
    // correctly.
    const qint64 days = read->date.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return days * 86400000 + read->time.msecsSinceStartOfDay();
}

std::optional<qint64> CompleteClip::startTime() const
{
    // Without a clip the kept reading is dropped, so that it cannot be taken for that of a clip
    // set later.
    if (!m_clip) {
        m_startTimeRead = false;
        m_startTimeClip = nullptr;
        return std::nullopt;
    }
    const QString text = textOf(m_clip->startDateTime());
    // The text is fetched on each call so that an edit to the clip is noticed; what the kept value
    // saves is the parsing. A text that does not fit is kept as "no time" too, which is why
    // m_startTimeRead is a flag of its own: an empty m_startTime may be a finished answer.
    if (!m_startTimeRead || m_startTimeClip != m_clip.get() || m_startTimeText != text) {
        m_startTime = startTimeOfText(text);
        m_startTimeText = text;
        m_startTimeClip = m_clip.get();
        m_startTimeRead = true;
    }
    return m_startTime;
}

qint64 CompleteClip::cameraTypeOrder() const
{
    const PickLists* pickLists = pickListsOf(*this);
    // A missing camera, store or list entry gives 0, so such a row comes before rows whose camera
    // type has a positive sort order.
    if (!m_camera || !pickLists)
        return 0;
    const auto cameraType = pickLists->cameraTypeForCameraTypeID(m_camera->cameraTypeID());
    return cameraType ? cameraType->sortOrder() : 0;
}

Ordering CompleteClip::sortByStartDateTime(const CompleteClip& other) const
{
    // Two rows without a clip tie here, and so do two whose clips have no readable time below. A
    // stable sort then leaves them in the order they came in.
    if (!m_clip || !other.m_clip)
        return record::comparePresence(bool(m_clip), bool(other.m_clip));
    const std::optional<qint64> mine = startTime();
    const std::optional<qint64> theirs = other.startTime();
    if (!mine || !theirs)
        return record::comparePresence(mine.has_value(), theirs.has_value());
    return record::compareValues(*mine, *theirs);
}

Ordering CompleteClip::sortByShotTakeCameraClip(const CompleteClip& other) const
{
    // The full chain of keys is shot number, take number, camera present or not, camera type order
    // and start time; everything after the shot is left to sortForLogReport. A row without a shot
    // counts as shot 0.
    const qint64 myShot = m_shot ? m_shot->shotNumber() : 0;
    const qint64 theirShot = other.m_shot ? other.m_shot->shotNumber() : 0;
    if (const Ordering byShot = record::compareValues(myShot, theirShot); byShot != Same)
        return byShot;
    return sortForLogReport(other);
}

Ordering CompleteClip::sortForLogReport(const CompleteClip& other) const
{
    // The shot is not compared here, so in a list of several shots take 1 of each comes before any
    // take 2.
    if (const Ordering byTake = record::compareValues(takeNumberOf(*this), takeNumberOf(other));
        byTake != Same)
        return byTake;
    // Presence has to be tested before the camera type order, which is 0 both for a missing camera
    // and for an unlisted type. This test keeps the two apart and puts the row with a camera
    // first.
    if (const Ordering byCamera = record::comparePresence(bool(m_camera), bool(other.m_camera));
        byCamera != Same)
        return byCamera;
    return sortByCameraStartDateTime(other);
}

Ordering CompleteClip::sortByCameraStartDateTime(const CompleteClip& other) const
{
    // Rows are grouped by the camera type's place in the pick list, not by its ID, and run by time
    // within each group.
    return then(record::compareValues(cameraTypeOrder(), other.cameraTypeOrder()),
                sortByStartDateTime(other));
}

Ordering CompleteClip::sortByShotLookStartDateTime(const CompleteClip& other) const
{
    // ID 0 stands for a row without a camera setting. The order is that of the pick list, so
    // changing sort orders there changes this one too.
    return pickListRule(
        *this, other,
        [](const CompleteClip& row) -> qint64 {
            return row.cameraSetting() ? row.cameraSetting()->shotLookID() : 0;
        },
        &PickLists::shotLookTypeForID);
}

Ordering CompleteClip::sortByVFXStartDateTime(const CompleteClip& other) const
{
    // A missing camera setting counts as flag 0. The values are passed in reverse: for flag 1
    // against 0 the comparison is 0 with 1, which puts this row first.
    const qint64 mine = m_cameraSetting ? m_cameraSetting->vfxFlag() : 0;
    const qint64 theirs = other.m_cameraSetting ? other.m_cameraSetting->vfxFlag() : 0;
    // Effects shots first: the larger flag comes first.
    return then(record::compareValues(theirs, mine), sortByStartDateTime(other));
}

Ordering CompleteClip::sortByClipNumberStartDateTime(const CompleteClip& other) const
{
    // A missing clip counts as an empty clip number. Two rows without clips therefore reach the
    // start-time rule, which finds them equal.
    const QString mine = m_clip ? textOf(m_clip->clipNumber()) : QString();
    const QString theirs = other.m_clip ? textOf(other.m_clip->clipNumber()) : QString();
    if (mine == theirs)
        return sortByStartDateTime(other);
    return compareWithoutCase(mine, theirs);
}

Ordering CompleteClip::sortByClipStatusStartDateTime(const CompleteClip& other) const
{
    const QString mine = m_clip ? textOf(m_clip->clipStatus()) : QString();
    const QString theirs = other.m_clip ? textOf(other.m_clip->clipStatus()) : QString();
    return compareWithoutCase(mine, theirs);
}

Ordering CompleteClip::sortBySelectTypeStartDateTime(const CompleteClip& other) const
{
    // The select type is read from the clip, not from the camera setting, so a row made without a
    // clip passes ID 0.
    return pickListRule(
        *this, other,
        [](const CompleteClip& row) -> qint64 { return row.clip() ? row.clip()->selectTypeID() : 0; },
        &PickLists::selectTypeForID);
}

Ordering CompleteClip::sortByLensStartDateTime(const CompleteClip& other) const
{
    // The getter is handed over as a member pointer; textRule calls it on the camera setting of
    // each row that has one. The filter, stop, height, distance and frame rate comparators work
    // the same way.
    return textRule(*this, other, &CameraSetting::lens);
}

Ordering CompleteClip::sortbyFilterStartDateTime(const CompleteClip& other) const
{
    return textRule(*this, other, &CameraSetting::filter);
}

Ordering CompleteClip::sortByFOrTStopStartDateTime(const CompleteClip& other) const
{
    return textRule(*this, other, &CameraSetting::fOrTStop);
}

Ordering CompleteClip::sortByLensHeightStartDateTime(const CompleteClip& other) const
{
    return textRule(*this, other, &CameraSetting::lensHeight);
}

Ordering CompleteClip::sortByCharacterDistanceStartDateTime(const CompleteClip& other) const
{
    return textRule(*this, other, &CameraSetting::characterDistance);
}

Ordering CompleteClip::sortByFrameRateStartDateTime(const CompleteClip& other) const
{
    // Frame rates are held as text and compared as text, not as numbers.
    return textRule(*this, other, &CameraSetting::frameRate);
}

Ordering CompleteClip::sortByShutterAngleStartDateTime(const CompleteClip& other) const
{
    // Shutter angles follow the sort order of their pick list, not the size of the angle.
    return pickListRule(
        *this, other,
        [](const CompleteClip& row) -> qint64 {
            return row.cameraSetting() ? row.cameraSetting()->shutterAngleID() : 0;
        },
        &PickLists::shutterAngleTypeForID);
}

Ordering CompleteClip::sortByCameraMode(const CompleteClip& other) const
{
    return pickListRule(
        *this, other,
        [](const CompleteClip& row) -> qint64 { return row.camera() ? row.camera()->cameraModeID() : 0; },
        &PickLists::cameraModeTypeForID);
}

Ordering CompleteClip::sortByCameraRoll(const CompleteClip& other) const
{
    // When either roll is missing the answer comes from presence alone: the row with a roll goes
    // first, and two rows without one tie without a look at their start times.
    if (!m_cameraRoll || !other.m_cameraRoll)
        return record::comparePresence(bool(m_cameraRoll), bool(other.m_cameraRoll));
    const QString mine = textOf(m_cameraRoll->rollNumber());
    const QString theirs = textOf(other.m_cameraRoll->rollNumber());
    // The letters decide before the number, so all A rolls come before the B rolls. Within the
    // same letters the number counts by value: "A9" comes before "A10", which a plain text
    // comparison would turn round.
    if (const Ordering byLetters =
            compareWithoutCase(query_text::withoutEndDigits(mine), query_text::withoutEndDigits(theirs));
        byLetters != Same)
        return byLetters;
    if (const Ordering byNumber =
            record::compareValues(Utilities::integerValue(query_text::withoutEndLetters(mine)),
                                  Utilities::integerValue(query_text::withoutEndLetters(theirs)));
        byNumber != Same)
        return byNumber;
    return sortByStartDateTime(other);
}

Ordering CompleteClip::sortBySoundRoll(const CompleteClip& other) const
{
    const QString mine = m_clip ? textOf(m_clip->soundRoll()) : QString();
    const QString theirs = other.m_clip ? textOf(other.m_clip->soundRoll()) : QString();
    // Rows without a sound roll go to the end, unlike rows with a missing number in other
    // comparators, which count as 0. Two empty ones are ordered by start time.
    if (mine.isEmpty() || theirs.isEmpty()) {
        if (mine.isEmpty() && theirs.isEmpty())
            return sortByStartDateTime(other);
        return mine.isEmpty() ? Descending : Ascending;
    }
    // Rolls compare by value, so "9" comes before "10"; equal numbers go by start time.
    return then(record::compareValues(Utilities::integerValue(mine), Utilities::integerValue(theirs)),
                sortByStartDateTime(other));
}

Ordering CompleteClip::sortBySlate(const CompleteClip& other) const
{
    // Ends without the start-time rule: rows with equal slates tie, which lets the two comparators
    // below add their own further keys.
    return slateOrder(slatesOf(*this), slatesOf(other));
}

Ordering CompleteClip::sortBySlateTake(const CompleteClip& other) const
{
    // Rows with the same slate and take number stay tied here, whatever their cameras and times,
    // and keep their incoming order in a stable sort.
    return then(sortBySlate(other), record::compareValues(takeNumberOf(*this), takeNumberOf(other)));
}

Ordering CompleteClip::sortBySlateCameraTakeStart(const CompleteClip& other) const
{
    if (const Ordering bySlate = sortBySlate(other); bySlate != Same)
        return bySlate;
    // The camera type comes before the take, so on one slate all takes of the first camera are
    // listed before those of the second: orders 1 and 2 with takes 1 and 2 give 1/1, 1/2, 2/1, 2/2
    // as camera/take.
    if (const Ordering byCamera = record::compareValues(cameraTypeOrder(), other.cameraTypeOrder());
        byCamera != Same)
        return byCamera;
    return then(record::compareValues(takeNumberOf(*this), takeNumberOf(other)), sortByStartDateTime(other));
}
