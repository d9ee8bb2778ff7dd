// The store's questions about camera rolls, clip and sound-roll numbers, shoot days and revisions.
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "store/Production.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

#include <utility>

using recordtest::Store;

namespace
{

// Turns the tests' UTF-8 literals into the QString values that the store, its rows and the
// expectations work with.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

constexpr qint64 typeA = 1; // sort order 1
constexpr qint64 typeB = 2; // sort order 2

void addCameraTypes(Store& store)
{
    // B first in the table, so that only the sort order puts A first.
    store.add(s("tblCameraType"),
              {{s("CameraTypeID"), typeB}, {s("Description"), s("B")}, {s("SortOrder"), 2}});
    store.add(s("tblCameraType"),
              {{s("CameraTypeID"), typeA}, {s("Description"), s("A")}, {s("SortOrder"), 1}});
}

// Returns the key of the new row, which tests keep to tell apart rolls that share a number.
qint64 addRoll(Store& store, qint64 cameraType, const char* number)
{
    return store.add(s("tblCameraRoll"), {{s("CameraTypeID"), cameraType}, {s("RollNumber"), s(number)}});
}

// A null roll gives the visible text "<null>", so a failed lookup reads differently in a failure
// message from a roll that exists but has no number, which gives an empty string.
QString numberOf(const std::shared_ptr<CameraRoll>& roll)
{
    return roll ? roll->rollNumber().value_or(QString()) : s("<null>");
}

// Keeps the order of the list, so comparing the result with an expected list checks the order as
// well as the content.
QStringList numbersOf(const QList<std::shared_ptr<CameraRoll>>& rolls)
{
    QStringList numbers;
    for (const auto& roll : rolls)
        numbers.append(numberOf(roll));
    return numbers;
}

// ---- camera rolls -------------------------------------------------------------------------------

TEST(RollQueries, TheLastRollOfATypeFollowsTheListsCurrentOrder)
{
    struct Case {
        const char* name;
        // Numbers in the order their rows are added, which is the order the list has before
        // anything sorts it.
        QList<const char*> loaded;
        const char* lastBeforeSort;
        const char* lastAfterSort;
    };
    const Case cases[] = {
        // 12 and 12B tie on their trimmed number: they keep their order, the later one is last.
        {"tie on the trimmed number", {"3", "12", "12B"}, "12B", "12B"},
        {"loaded out of order", {"11", "10"}, "10", "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        addCameraTypes(store);
        for (const char* number : c.loaded)
            addRoll(store, typeA, number);
        // Bound by reference, so the three questions below go to one store and the sorting done by
        // the second can be seen by the third.
        Production& p = *store.production();
        // Asked before any sorting, this takes the type's last roll as the list stands: with 11
        // and 10 loaded in that order it answers 10, although 11 is the higher number.
        EXPECT_EQ(numberOf(p.lastCameraRollForCameraType(typeA)), s(c.lastBeforeSort));
        // This call sorts the store's own list as a side effect, so it has to stand between the
        // two single-type questions. Only camera type A has rolls, so the answer holds one entry
        // and type B adds none.
        EXPECT_EQ(numbersOf(p.lastCameraRolls()), QStringList{s(c.lastAfterSort)});
        // The same question as before the sort, now answered from the sorted list: 11 in place of
        // 10 in the second case, and still 12B in the first because the tie keeps its order.
        EXPECT_EQ(numberOf(p.lastCameraRollForCameraType(typeA)), s(c.lastAfterSort));
    }
}

TEST(RollQueries, LastRollsComeByTheCameraTypesSortOrderAndLeaveTheListSorted)
{
    Store store;
    addCameraTypes(store);
    addRoll(store, typeB, "1");
    addRoll(store, typeA, "2");
    addRoll(store, typeB, "3");
    addRoll(store, typeA, "1");
    Production& p = *store.production();
    const auto lastRolls = p.lastCameraRolls();
    // Type A has rolls 2 and 1, type B has 1 and 3. The highest of each is taken and A comes first
    // by its sort order, giving 2 then 3, although B was added first both as a type and as a roll.
    EXPECT_EQ(numbersOf(lastRolls), (QStringList{s("2"), s("3")}));
    EXPECT_EQ(lastRolls.first(), p.lastCameraRollForCameraType(typeA)); // the list's own instance
    // The list is now ordered by the type's sort order and then by number: A1, A2, B1, B3. It was
    // loaded as B1, A2, B3, A1, so this must be checked after lastCameraRolls().
    EXPECT_EQ(numbersOf(p.cameraRolls()), (QStringList{s("1"), s("2"), s("1"), s("3")}));
    // Two rolls carry the number 1, so the numbers alone don't show which type leads; the type key
    // settles it.
    EXPECT_EQ(p.cameraRolls().first()->cameraTypeID(), typeA);
}

// With an empty list the queries answer with an empty list, a null pointer or false. Callers
// therefore have to test a returned roll before using it.
TEST(RollQueries, WithoutRollsEveryQueryFindsNothing)
{
    Store store;
    Production& p = *store.production();
    EXPECT_TRUE(p.lastCameraRolls().isEmpty());
    EXPECT_FALSE(p.lastCameraRollForCameraType(typeA));
    EXPECT_FALSE(p.cameraRollForRollNumber(s("1")));
    EXPECT_FALSE(p.cameraRollAlreadyUsed(s("1"), typeA, 0));
}

TEST(RollQueries, RollNumbersAreFoundAcrossTypesAndCheckedWithinOne)
{
    Store store;
    addCameraTypes(store);
    const qint64 bFive = addRoll(store, typeB, "5");
    const qint64 aFive = addRoll(store, typeA, "5");
    Production& p = *store.production();
    // Type plays no part in this lookup. Both types have a roll 5, and the one loaded first
    // answers, here B's, since nothing has sorted the list yet.
    EXPECT_EQ(p.cameraRollForRollNumber(s("5"))->cameraRollID(), bFive);
    // The whole number has to match; 5A does not fall back to roll 5.
    EXPECT_FALSE(p.cameraRollForRollNumber(s("5A")));

    struct Case {
        const char* number;
        qint64 type;
        // Key of a roll to leave out of the check, as when a roll is compared with the others of
        // its type. 0 leaves out none of the rolls here.
        qint64 ignore;
        bool used;
    };
    // A number counts as used only if another roll of the same type has it. Leaving out A's roll 5
    // frees the number for type A, but the same key with type B changes nothing, because B's own
    // roll 5 is still there. Type 9 has no rolls, so 5 is free in it.
    const Case cases[] = {
        {"5", typeA, 0, true},  {"5", typeA, aFive, false}, {"5", typeB, aFive, true},
        {"6", typeA, 0, false}, {"5", 9, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.cameraRollAlreadyUsed(s(c.number), c.type, c.ignore), c.used)
            << c.number << " type " << c.type << " ignoring " << c.ignore;
}

// ---- clip and sound-roll numbers ----------------------------------------------------------------

// One clip on a camera of the type, through its camera setting and take camera setting.
qint64 addClip(Store& store, qint64 cameraType, const char* clipNumber, const char* soundRoll = "")
{
    // Each call builds its own chain of camera, camera setting and take camera setting. Two clips
    // of one type therefore share nothing but the type, and a query can relate them only by
    // following the chain up to the camera.
    const qint64 camera = store.add(s("tblCamera"), {{s("CameraTypeID"), cameraType}});
    const qint64 setting = store.add(s("tblCameraSetting"), {{s("CameraID"), camera}});
    const qint64 takeSetting = store.add(s("tblTakeCameraSetting"), {{s("CameraSettingID"), setting}});
    return store.add(s("tblClip"), {{s("TakeCameraSettingID"), takeSetting},
                                    {s("ClipNumber"), s(clipNumber)},
                                    {s("SoundRoll"), s(soundRoll)}});
}

TEST(ClipNumberQueries, TheNumberOfTheNewestNumberedClipOfTheType)
{
    Store store;
    addClip(store, typeA, "A001");
    // The apostrophe checks that a clip number comes back unchanged even though it is the quote
    // character of SQL text.
    addClip(store, typeA, "A'03");
    // Newer than A'03 but without a number, so it must be passed over and must not turn the answer
    // into an empty one.
    addClip(store, typeA, "");
    addClip(store, typeB, "B009");
    addClip(store, 7, "");
    Production& p = *store.production();
    EXPECT_EQ(p.lastClipNumberForCameraType(typeA), s("A'03"));
    EXPECT_EQ(p.lastClipNumberForCameraType(typeB), s("B009"));
    // Type 7 has one clip without a number and type 8 has no clip at all; both answers compare
    // equal to an empty string.
    EXPECT_EQ(p.lastClipNumberForCameraType(7), QString());
    EXPECT_EQ(p.lastClipNumberForCameraType(8), QString());
}

// A type whose last numbered clip lies behind many newer clips of another type is still answered,
// and a newer number of the type answers in its place.
TEST(ClipNumberQueries, ANumberFarBackIsFoundAndANewerOneWins)
{
    Store store;
    addClip(store, typeA, "A001");
    addClip(store, typeB, "B001");
    // Adds 2000 clips that all share the take camera setting of clip B001 and so belong to type B.
    // Every seventh gets a number, B7, B14 and so on, and the others get an empty one. The highest
    // multiple of 7 up to 2000 is 1995, so five unnumbered clips follow B1995, and A001 ends up
    // behind 2001 newer clips.
    store.exec(
        s("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO tblClip (TakeCameraSettingID,ClipNumber) SELECT (SELECT TakeCameraSettingID "
          "FROM tblClip WHERE ClipNumber = 'B001'), CASE WHEN i % 7 = 0 THEN 'B' || i ELSE '' END FROM n"));
    Production& p = *store.production();
    EXPECT_EQ(p.lastClipNumberForCameraType(typeA), s("A001"));
    EXPECT_EQ(p.lastClipNumberForCameraType(typeB), s("B1995"));
    // Added after both types were asked about once, so an answer remembered from the first round
    // would show up here. For type A the numbered clip is the newest and wins; for type B the new
    // clip has no number, so B1995 stands.
    addClip(store, typeA, "");
    addClip(store, typeA, "A002");
    addClip(store, typeB, "");
    EXPECT_EQ(p.lastClipNumberForCameraType(typeA), s("A002"));
    EXPECT_EQ(p.lastClipNumberForCameraType(typeB), s("B1995"));
}

TEST(ClipNumberQueries, TheLastSoundRollIsKeptWhenItIsNotBelowTheSetting)
{
    struct Case {
        const char* name;
        const char* setting;
        QList<const char*> soundRolls;
        const char* expected;
    };
    // Only the newest clip with a sound roll is compared with the setting, and by value, not as
    // text: 12 beats 4 although "12" sorts before "4". In the last case the newest roll is 7,
    // below the setting 9, so 9 stays; the older clip's 12 is not considered.
    const Case cases[] = {
        {"no clip with a sound roll", "4", {""}, "4"},
        {"the newest clip's roll is higher", "4", {"9", "12"}, "12"},
        {"equal counts", "12", {"12"}, "12"},
        {"the newest clip's roll is lower", "9", {"12", "7"}, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        store.exec(s("UPDATE tblProduction SET LastSoundRoll = '%1'").arg(s(c.setting)));
        for (const char* roll : c.soundRolls)
            addClip(store, typeA, "", roll);
        Production& p = *store.production();
        EXPECT_EQ(p.getLastSoundRoll(), s(c.expected));
        // The answer is also in the settings row at once, without a call to save().
        EXPECT_EQ(store.value(s("SELECT LastSoundRoll FROM tblProduction")).toString(), s(c.expected));
        // The question may change the sound roll, yet it leaves no pending change behind: the
        // value is already stored.
        EXPECT_FALSE(p.isDirty());
    }
}

TEST(ClipNumberQueries, AReadOnlyFileKeepsTheSoundRollInMemoryOnly)
{
    Store store;
    addClip(store, typeA, "", "6");
    // The clip is added first, through the writable store; the read-only store then finds sound
    // roll 6 in it.
    Production& p = *store.readOnly();
    EXPECT_EQ(p.getLastSoundRoll(), s("6"));
    // The property takes the value found even though the row cannot, so memory and file differ
    // from here on.
    EXPECT_EQ(p.lastSoundRoll(), s("6"));
    EXPECT_EQ(store.value(s("SELECT LastSoundRoll FROM tblProduction")).toString(), QString());
}

// ---- shoot days ---------------------------------------------------------------------------------

TEST(ShootDayQueries, DaysAreFoundByDateUnitAndNumber)
{
    Store store;
    store.add(s("tblUnit"), {{s("UnitID"), 1}, {s("SortOrder"), 1}, {s("MasterUnitFlag"), 1}});
    store.add(s("tblUnit"), {{s("UnitID"), 2}, {s("SortOrder"), 2}, {s("MasterUnitFlag"), 0}});
    auto day = [&](qint64 number, qint64 unit, const char* date) {
        return store.add(s("tblShootDay"),
                         {{s("Day"), number}, {s("UnitID"), unit}, {s("ShootDate"), s(date)}});
    };
    // The second unit's day 1 goes into the table first. Only the unit's sort order can then make
    // the main unit's day 1 the answer to shootDayForDay(1).
    const qint64 secondUnitsFirst = day(1, 2, "2024-03-06 00:00:00");
    const qint64 mainFirst = day(1, 1, "2024-03-05 00:00:00");
    const qint64 mainSecond = day(2, 1, "2024-03-07 00:00:00");
    Production& p = *store.production();
    // Maps a missing day to 0, so each expectation can compare plain keys and a null answer does
    // not crash the test.
    auto key = [](const std::shared_ptr<ShootDay>& found) { return found ? found->shootDayID() : 0; };

    // The lookup takes the date as month/day/year, while the row holds 2024-03-05 00:00:00. The
    // same date written as 2024-03-05 is not found, and neither is the right date with the wrong
    // unit.
    EXPECT_EQ(key(p.shootDayForDate(s("03/05/2024"), 1)), mainFirst);
    EXPECT_EQ(key(p.shootDayForDate(s("03/05/2024"), 2)), 0);
    EXPECT_EQ(key(p.shootDayForDate(s("2024-03-05"), 1)), 0);
    // The main unit has days on March 5 and March 7, so its last is day 2. Unit 3 has no row and
    // no days, and answers null.
    EXPECT_EQ(key(p.lastShootDayForUnitID(1)), mainSecond);
    EXPECT_EQ(key(p.lastShootDayForUnitID(2)), secondUnitsFirst);
    EXPECT_EQ(key(p.lastShootDayForUnitID(3)), 0);
    // Takes no unit key: unit 1 is the one with the master flag set, so the answer is the same as
    // for unit 1.
    EXPECT_EQ(key(p.lastShootDayForMainUnit()), mainSecond);
    // Day 1 of both units: the unit that sorts first.
    EXPECT_EQ(key(p.shootDayForDay(1)), mainFirst);
    EXPECT_EQ(key(p.shootDayForDay(3)), 0);
    EXPECT_EQ(p.shootDayForDay(2), p.shootDays().last()); // the list's own instance
}

// ---- revisions ----------------------------------------------------------------------------------

TEST(RevisionQueries, TheFirstOpenRevisionIsTheLastWhenItHasNoImportDate)
{
    struct Case {
        const char* name;
        QList<const char*> importDates;
        int expected; // index in the list, -1 for null
    };
    // Only the last revision is looked at. An open one followed by an imported one gives null, and
    // of two open ones the second is the answer, at index 1. An empty list gives null too.
    const Case cases[] = {
        {"open, imported", {"", "01/02/2024"}, -1},
        {"imported, open", {"01/02/2024", ""}, 1},
        {"open, open", {"", ""}, 1},
        {"none", {}, -1},
    };
    Store store;
    Production& p = *store.production();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<std::shared_ptr<ScriptRevision>> revisions;
        for (const char* date : c.importDates) {
            // The revisions are built in memory only, without rows; the query reads what the
            // store's list holds.
            revisions.append(std::make_shared<ScriptRevision>());
            revisions.last()->setImportDate(s(date));
        }
        // Replaces the whole list, so one store can serve every case without leftovers from the
        // one before.
        p.setScriptRevisions(revisions);
        // Compares pointers: the answer has to be the very object handed in, not an equal copy.
        EXPECT_EQ(p.firstOpenRevision(), c.expected < 0 ? nullptr : revisions.at(c.expected));
    }
}

} // namespace
