// The permanent lists the store loads when a production opens: their orders, the renumbering of
// shoot days, the standard script formats, and what a locked or read-only file keeps as stored.
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScratchPad.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "store/Production.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

using recordtest::changeRow;
using recordtest::failure;
using recordtest::Store;

namespace
{

// Decodes the literal as UTF-8, so inserted values and expected values pass through the same
// conversion and compare as QString.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Calls the member function behind the getter on each record and keeps list order and duplicates,
// so one comparison with an expected list checks order, length and values together.
template <class T, class Getter> QList<qint64> numbers(const QList<std::shared_ptr<T>>& list, Getter getter)
{
    QList<qint64> out;
    for (const auto& record : list)
        out.append(((*record).*getter)());
    return out;
}

template <class T, class Getter> QStringList texts(const QList<std::shared_ptr<T>>& list, Getter getter)
{
    QStringList out;
    for (const auto& record : list)
        out.append(((*record).*getter)().value_or(s("<none>")));
    return out;
}

// The caller picks the unit's key, because shoot days refer to it. SortOrder is what separates
// days of different units that carry the same day number.
qint64 addUnit(Store& store, qint64 unitID, qint64 sortOrder, bool master)
{
    return store.add(s("tblUnit"), {{s("UnitID"), unitID},
                                    {s("Description"), s("Unit %1").arg(unitID)},
                                    {s("SortOrder"), sortOrder},
                                    {s("MasterUnitFlag"), master ? 1 : 0}});
}

// Returns the new row's key. Keys follow the order of the calls, not the day numbers, so a test
// can tell key order from day order. Title and date are left out; tests that need them set them
// with an UPDATE.
qint64 addDay(Store& store, qint64 day, qint64 unitID)
{
    return store.add(s("tblShootDay"), {{s("Day"), day}, {s("UnitID"), unitID}});
}

// The default right indent of 2.0 occurs in none of the standard formats, so a row added with the
// defaults can't be mistaken for one the store created.
qint64 addFormat(Store& store, const char* elementType, double left = 1.0, double right = 2.0)
{
    return store.add(s("tblScriptElement"), {{s("ElementType"), s(elementType)},
                                             {s("LeftIndent"), left},
                                             {s("RightIndent"), right},
                                             {s("Alignment"), s("Left")}});
}

// The order matters as much as the names: in an empty table the format at position i gets key i +
// 1, and the tests compare the whole list.
const QStringList nineFormats = {s("Scene Heading"), s("Action"),     s("Character"),
                                 s("Dialogue"),      s("Transition"), s("New Act"),
                                 s("End of Act"),    s("Teaser"),     s("General")};

// Each table is filled in an order that differs from at least one other plausible order, so a list
// that came out right by accident would be noticed.
TEST(PermanentLists, EachListHoldsItsRowsInItsOrder)
{
    Store store;
    for (const char* roll : {"7", "2", "5"})
        store.add(s("tblCameraRoll"), {{s("RollNumber"), s(roll)}});
    // An index that covers the key makes SQLite hand the revisions out by description, not by key.
    store.exec(s("CREATE INDEX idxRevisionDescription ON tblScriptRevision (Description)"));
    // Descending descriptions give C key 1, B key 2 and A key 3, so reading through the index
    // yields 3, 2, 1.
    for (const char* description : {"C", "B", "A"})
        store.add(s("tblScriptRevision"), {{s("Description"), s(description)}});
    // Proves the premise first: the unordered statement really starts with key 3. Without that,
    // the later expectation of 1, 2, 3 would hold even if the store did no sorting of its own.
    ASSERT_EQ(testdb::rows(store.db(), s("SELECT ScriptRevisionID FROM tblScriptRevision ")).first().first(),
              3);
    for (const char* title : {"INT.", "ext.", "EXT./INT."})
        store.add(s("tblIntExt"), {{s("Title"), s(title)}});
    for (const char* title : {"Kitchen", "Attic", "Barn"})
        store.add(s("tblSceneLocation"), {{s("Title"), s(title)}});
    for (const char* topic : {"Wardrobe", "Continuity"})
        store.add(s("tblScratchPad"), {{s("Topic"), s(topic)}});

    // The lists are filled while the production opens, so every row has to be in the tables before
    // this call.
    Production& p = *store.production();
    // The expected 7, 2, 5 is neither ascending nor descending by roll number; it is the order in
    // which the rolls were added.
    EXPECT_EQ(texts(p.cameraRolls(), &CameraRoll::rollNumber), (QStringList{s("7"), s("2"), s("5")}));
    EXPECT_EQ(numbers(p.scriptRevisions(), &ScriptRevision::scriptRevisionID), (QList<qint64>{1, 2, 3}));
    // The statement's ORDER BY Title: SQLite's binary order, capitals first.
    EXPECT_EQ(texts(p.intExts(), &IntExt::title), (QStringList{s("EXT./INT."), s("INT."), s("ext.")}));
    // Compares shared pointers, so the lookup must return the very object in the list and not an
    // equal copy.
    for (const auto& intExt : p.intExts())
        EXPECT_EQ(p.intExtForID(intExt->intExtID()), intExt);
    EXPECT_EQ(texts(p.sceneLocations(), &SceneLocation::title),
              (QStringList{s("Attic"), s("Barn"), s("Kitchen")}));
    EXPECT_EQ(p.scratchPads().size(), 2);
    // Sorted by topic, Continuity (key 2) comes before Wardrobe (key 1).
    EXPECT_EQ(numbers(p.scratchPads(), &ScratchPad::scratchPadID), (QList<qint64>{2, 1}));
    for (const auto& roll : p.cameraRolls())
        EXPECT_EQ(roll->production(), &p);
}

// Every record of a list holds what a record loaded by its own key holds, and the list comes in
// the order of the list's statement of keys (before the list's own sort, where it has one).
template <class T>
void expectAsLoadedByKey(Production& p, const QList<std::shared_ptr<T>>& list, qint64 (T::*key)() const,
                         const char* keysInOrder, QString (*content)(const T&))
{
    // The same checks run for seven lists; the trace puts the statement of keys into the failure
    // message and so tells which list failed.
    SCOPED_TRACE(keysInOrder);
    QList<qint64> expected;
    // The keys are read after the open, so rows that the open itself added, such as missing script
    // formats, are among those expected.
    for (const QVariantList& row : testdb::rows(p.database(), s(keysInOrder)))
        expected.append(row.first().toLongLong());
    // Compares as many leading entries as the statement returned. A list that is too short fails,
    // since mid() then yields fewer keys than expected.
    EXPECT_EQ(numbers(list, key).mid(0, expected.size()), expected);
    for (const auto& record : list) {
        // Builds a second, independent record through the constructor that takes a key, then
        // compares the two through the content function. A column the list load skips or converts
        // differently shows up here if content covers it.
        const T byKey(((*record).*key)(), &p);
        EXPECT_EQ(content(*record), content(byKey));
        EXPECT_FALSE(record->isDirty());
        EXPECT_EQ(record->production(), &p);
    }
}

// Wraps the member call in a free function, because expectAsLoadedByKey takes a plain function
// pointer as its content argument.
template <class T> QString xmlOf(const T& record)
{
    return record.xml();
}

TEST(PermanentLists, EveryRecordHoldsWhatItsLoadByKeyReadsInTheStatementsOrder)
{
    Store store;
    store.add(s("tblCameraRoll"), {{s("RollNumber"), s("A7")},
                                   {s("CameraTypeID"), 2},
                                   {s("FilmStockID"), 4},
                                   {s("ProcessingNotes"), s("push one stop")}});
    // Sets the roll number alone, so the comparison also covers columns that were given no value,
    // next to the fuller row above.
    store.add(s("tblCameraRoll"), {{s("RollNumber"), s("A2")}});
    // A date stored in the transport form, one in another form, and none at all.
    addDay(store, 2, 1);
    // This UPDATE has no WHERE clause and therefore has to run while the first day is the only
    // row. Moved below the next addDay, it would give that day the same title and notes.
    store.exec(s("UPDATE tblShootDay SET ShootDate = '2024-03-05 07:30:00', Title = 'Pier', "
                 "WeatherNotes = 'rain', LunchDuration = 45"));
    // Day 1 is added after day 2, so ORDER BY Day gives the keys 2, 1, 3 and differs from key
    // order.
    const qint64 otherForm = addDay(store, 1, 1);
    store.exec(s("UPDATE tblShootDay SET ShootDate = '03/06/2024' WHERE ShootDayID = %1").arg(otherForm));
    const qint64 noDate = addDay(store, 3, 1);
    store.exec(s("UPDATE tblShootDay SET ShootDate = NULL WHERE ShootDayID = %1").arg(noDate));
    store.add(s("tblScriptRevision"), {{s("Description"), s("Blue")},
                                       {s("RevisionDate"), s("2024-02-01 00:00:00")},
                                       {s("Watermark"), s("COPY")}});
    store.add(s("tblScriptRevision"), {{s("Description"), s("White")}});
    // Action is one of the nine standard formats and Shot is not. The open therefore adds the
    // eight others, and these are compared with their load by key as well.
    addFormat(store, "Action", 1.25, 7.5);
    addFormat(store, "Shot");
    // Equal titles and topics: their order is the statement's, as SQLite sorts the rows.
    for (const char* title : {"INT.", "EXT.", "INT."})
        store.add(s("tblIntExt"), {{s("Title"), s(title)}});
    for (const char* title : {"Barn", "Attic", "Barn"})
        store.add(s("tblSceneLocation"), {{s("Title"), s(title)}, {s("Description"), s(title)}});
    for (const char* topic : {"Props", "Props", "Continuity"})
        store.add(s("tblScratchPad"), {{s("Topic"), s(topic)}, {s("Notes"), s("n")}});

    Production& p = *store.production();
    expectAsLoadedByKey(p, p.cameraRolls(), &CameraRoll::cameraRollID,
                        "SELECT CameraRollID FROM tblCameraRoll ", xmlOf<CameraRoll>);
    expectAsLoadedByKey(
        p, p.shootDays(), &ShootDay::shootDayID, "SELECT ShootDayID FROM tblShootDay ORDER BY Day",
        +[](const ShootDay& day) -> QString {
            return day.xml() + QString::number(day.day()) + day.shootDate().value_or(s("<none>"));
        });
    expectAsLoadedByKey(p, p.scriptRevisions(), &ScriptRevision::scriptRevisionID,
                        "SELECT ScriptRevisionID FROM tblScriptRevision ", xmlOf<ScriptRevision>);
    expectAsLoadedByKey(p, p.scriptElements(), &ScriptElementdb::scriptElementID,
                        "SELECT ScriptElementID FROM tblScriptElement ", xmlOf<ScriptElementdb>);
    expectAsLoadedByKey(
        p, p.intExts(), &IntExt::intExtID, "SELECT IntExtID FROM tblIntExt ORDER BY Title",
        +[](const IntExt& intExt) { return intExt.title().value_or(s("<none>")); });
    expectAsLoadedByKey(p, p.sceneLocations(), &SceneLocation::sceneLocationID,
                        "SELECT SceneLocationID FROM tblSceneLocation ORDER BY title", xmlOf<SceneLocation>);
    expectAsLoadedByKey(p, p.scratchPads(), &ScratchPad::scratchPadID,
                        "SELECT ScratchPadID FROM tblScratchPad ORDER BY Topic", xmlOf<ScratchPad>);
}

// Follows one record from the list load through a setter and save() to the change log.
TEST(PermanentLists, ARecordBuiltFromItsRowLogsOnlyWhatChanged)
{
    // The as-loaded copies are the row's: one change gives one change row in a unit file.
    Store store(testdb::Kind::UnitFile);
    const qint64 day = addDay(store, 4, 1);
    store.exec(s("UPDATE tblShootDay SET ShootDate = '2024-03-05 00:00:00', Title = 'Pier'"));
    // Puts the day's key within the stored maximum. Changes to rows above that maximum are not
    // logged, so the expected change row depends on this call.
    store.setMaxID(s("tblShootDay"), day);
    Production& p = *store.production();
    // Asserts before use, because the next lines dereference the result.
    const auto shootDay = p.shootDayForID(day);
    ASSERT_TRUE(shootDay);
    shootDay->setTitle(s("Harbour"));
    shootDay->save();
    // The date was also stored but not changed, so a row for ShootDate here would mean that the
    // as-loaded copy differs from the current value.
    EXPECT_EQ(store.changeRows(), (QList<QVariantList>{changeRow("U", "tblShootDay", day, "Title")}));
}

// Loading does not clear the list first. The open has already loaded the two rolls, so one more
// call gives 1, 2, 1, 2; a caller that wants a fresh list can't get it from this call alone.
TEST(PermanentLists, LoadingAListAgainAppendsItOnceMore)
{
    Store store;
    store.add(s("tblCameraRoll"), {{s("RollNumber"), s("1")}});
    store.add(s("tblCameraRoll"), {{s("RollNumber"), s("2")}});
    Production& p = *store.production();
    p.loadCameraRolls();
    EXPECT_EQ(numbers(p.cameraRolls(), &CameraRoll::cameraRollID), (QList<qint64>{1, 2, 1, 2}));
}

// failure() runs the callable and hands back the DatabaseError it ended with, so the text and the
// source path can be checked separately.
TEST(PermanentLists, AMissingTableEndsTheOpenWithThePrepareError)
{
    Store store;
    store.exec(s("DROP TABLE tblScratchPad"));
    const DatabaseError error = failure([&] { store.production(); });
    // Only the fixed beginning is compared in full. The rest is SQLite's own message, of which the
    // test requires no more than the table's name.
    EXPECT_TRUE(error.text().startsWith(s("Error: failed to prepare statement with message '")));
    EXPECT_TRUE(error.text().contains(s("tblScratchPad")));
    EXPECT_EQ(error.sourcePath(), s("Shared_Classes/Database_Classes/Production"));
    // The store let go of everything: the file closes with no statement left open.
}

// ---- shoot days ---------------------------------------------------------------------------------

TEST(PermanentListsShootDays, DaysWithoutANegativeNumberAreSortedAndKeepTheirNumbers)
{
    Store store;
    addDay(store, 3, 1);
    addDay(store, 1, 1);
    addDay(store, 5, 1);
    // Taken before the open, so the last check covers anything the open might write to the table.
    const auto stored = store.all(s("tblShootDay"));
    Production& p = *store.production();
    // The gaps stay: 1, 3, 5 is not closed up to 1, 2, 3, because sorting alone does not renumber.
    // Only the list's order changes, as the keys 2, 1, 3 show.
    EXPECT_EQ(numbers(p.shootDays(), &ShootDay::day), (QList<qint64>{1, 3, 5}));
    EXPECT_EQ(numbers(p.shootDays(), &ShootDay::shootDayID), (QList<qint64>{2, 1, 3}));
    EXPECT_EQ(store.all(s("tblShootDay")), stored);
}

// One negative day is enough to renumber the whole list, across units, and the new numbers are
// saved during the open.
TEST(PermanentListsShootDays, ANegativeDayRenumbersTheDaysOfAllUnitsInSortedOrder)
{
    Store store;
    addUnit(store, 1, 1, true);
    addUnit(store, 2, 2, false);
    // The second unit's day 2 is added first and so has the lowest key. Were the tie between the
    // two days numbered 2 broken by key instead of by unit sort order, this day would come out
    // ahead of the main unit's.
    const qint64 secondUnitsTwo = addDay(store, 2, 2);
    const qint64 negative = addDay(store, -1, 1);
    const qint64 mainUnitsTwo = addDay(store, 2, 1);
    Production& p = *store.production();
    // Sorted -1, 2 (unit sort order 1), 2 (sort order 2), then numbered 1, 2, 3.
    EXPECT_EQ(numbers(p.shootDays(), &ShootDay::shootDayID),
              (QList<qint64>{negative, mainUnitsTwo, secondUnitsTwo}));
    EXPECT_EQ(numbers(p.shootDays(), &ShootDay::day), (QList<qint64>{1, 2, 3}));
    // Reads the table itself, to show that the new numbers were stored and not just set on the
    // records in memory.
    EXPECT_EQ(testdb::rows(store.db(), s("SELECT ShootDayID, Day FROM tblShootDay ORDER BY Day")),
              (QList<QVariantList>{{negative, 1}, {mainUnitsTwo, 2}, {secondUnitsTwo, 3}}));
    // This store was not created as a unit file, so the renumbering leaves no change rows.
    EXPECT_TRUE(store.changeRows().isEmpty());
    for (const auto& day : p.shootDays())
        EXPECT_FALSE(day->isDirty());
}

// A unit file (own unit 2, the main unit 1) whose first three days existed when it was made.
struct UnitFileDays {
    UnitFileDays() : store(testdb::Kind::UnitFile)
    {
        // The four calls give ascending keys, and the third becomes the maximum below. That leaves
        // the first three days within it and the fourth, day 7, above it.
        secondUnitsTwo = addDay(store, 2, 2);
        negative = addDay(store, -1, 1);
        mainUnitsTwo = addDay(store, 2, 1);
        later = addDay(store, 7, 1);
        store.setMaxID(s("tblShootDay"), mainUnitsTwo);
    }
    Store store;
    qint64 secondUnitsTwo = 0, negative = 0, mainUnitsTwo = 0, later = 0;
};

// Sorted, the days are -1, 2, 2, 7 and become 1, 2, 3, 4. Three numbers change, but the change
// from 7 to 4 belongs to a key above the maximum, so two change rows remain.
TEST(PermanentListsShootDays, InAUnitFileEachRenumberedDayWithinMaxIDIsLogged)
{
    UnitFileDays f;
    Production& p = *f.store.production();
    EXPECT_EQ(numbers(p.shootDays(), &ShootDay::day), (QList<qint64>{1, 2, 3, 4}));
    // The main unit's day 2 kept its number; the day added after the copy is never logged.
    EXPECT_EQ(f.store.changeRows(),
              (QList<QVariantList>{changeRow("U", "tblShootDay", f.negative, "Day"),
                                   changeRow("U", "tblShootDay", f.secondUnitsTwo, "Day")}));
}

TEST(PermanentListsShootDays, AFailedSaveEndsTheOpenWithEveryRowAsStored)
{
    UnitFileDays f;
    // Number 4 goes to the last day in sorted order, the one stored as 7. By then the changes from
    // -1 to 1 and from 2 to 3 are due before it, which makes this a test of undoing earlier saves
    // too. RAISE(ABORT) by itself takes back just the failing statement.
    f.store.exec(s("CREATE TRIGGER refuseDay BEFORE UPDATE ON tblShootDay WHEN NEW.Day = 4 "
                   "BEGIN SELECT RAISE(ABORT, 'day refused'); END"));
    const auto stored = f.store.all(s("tblShootDay"));
    const DatabaseError error = failure([&] { f.store.production(); });
    // The trigger's text arrives inside the store's own save message, so the cause reported by
    // SQLite reaches the caller.
    EXPECT_EQ(error.text(), s("Error: failed to save with message 'day refused'."));
    EXPECT_EQ(f.store.all(s("tblShootDay")), stored);
    // The change rows must vanish together with the day updates; a log entry left behind would
    // describe a change that the table does not hold.
    EXPECT_TRUE(f.store.changeRows().isEmpty());
}

// ---- script formats -----------------------------------------------------------------------------

TEST(PermanentListsScriptElements, AnEmptyTableGetsTheNineStandardFormats)
{
    Store store;
    Production& p = *store.production();
    EXPECT_EQ(texts(p.scriptElements(), &ScriptElementdb::elementType), nineFormats);
    EXPECT_EQ(numbers(p.scriptElements(), &ScriptElementdb::scriptElementID),
              (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Columns are type, left indent, right indent, alignment and lines before the text, in the
    // order of the SELECT below.
    const QList<QVariantList> expected = {
        {s("Scene Heading"), 1.5, 7.5, s("Left"), 2}, {s("Action"), 1.5, 7.5, s("Left"), 1},
        {s("Character"), 3.5, 7.25, s("Left"), 1},    {s("Dialogue"), 2.5, 6.0, s("Left"), 0},
        {s("Transition"), 5.5, 7.0, s("Left"), 1},    {s("New Act"), 1.0, 7.5, s("Center"), 0},
        {s("End of Act"), 1.0, 7.5, s("Center"), 0},  {s("Teaser"), 1.0, 7.5, s("Center"), 0},
        {s("General"), 1.5, 7.5, s("Left"), 0},
    };
    EXPECT_EQ(testdb::rows(store.db(), s("SELECT ElementType, LeftIndent, RightIndent, Alignment, "
                                         "LinesBeforeText FROM tblScriptElement ORDER BY ScriptElementID")),
              expected);
    // The width is the right indent minus the left, times 72: (6.0 - 2.5) * 72 = 252 for Dialogue
    // and (7.25 - 3.5) * 72 = 270 for Character.
    EXPECT_EQ(p.widthForElement(s("Dialogue")), 252);
    EXPECT_EQ(p.widthForElement(s("Character")), 270);
}

// Surplus Transition rows are deleted from the table during the open, and the missing standard
// formats are appended after the rows that stay.
TEST(PermanentListsScriptElements, OnlyTheFirstTransitionStays)
{
    Store store;
    // Indents of 2.0 and 6.0 differ from the standard 1.5 and 7.5, so overwriting an existing
    // format with the standard values would be noticed.
    const qint64 heading = addFormat(store, "Scene Heading", 2.0, 6.0);
    const qint64 firstAction = addFormat(store, "Action");
    const qint64 firstTransition = addFormat(store, "Transition");
    const qint64 secondAction = addFormat(store, "Action");
    addFormat(store, "Transition");
    addFormat(store, "Transition");
    Production& p = *store.production();

    // Asks the table and not the list, since the surplus rows have to be gone from storage. Of the
    // keys 3, 5 and 6, only 3 is left.
    const auto transitions = testdb::rows(
        store.db(), s("SELECT ScriptElementID FROM tblScriptElement WHERE ElementType = 'Transition'"));
    EXPECT_EQ(transitions, (QList<QVariantList>{{firstTransition}}));
    // The present formats are neither changed nor duplicated; two rows of another type both stay.
    EXPECT_EQ(texts(p.scriptElements(), &ScriptElementdb::elementType),
              (QStringList{s("Scene Heading"), s("Action"), s("Transition"), s("Action"), s("Character"),
                           s("Dialogue"), s("New Act"), s("End of Act"), s("Teaser"), s("General")}));
    // The four surviving rows lead the list in key order, the two Action rows among them; the six
    // added formats follow.
    EXPECT_EQ(numbers(p.scriptElements(), &ScriptElementdb::scriptElementID).mid(0, 4),
              (QList<qint64>{heading, firstAction, firstTransition, secondAction}));
    EXPECT_EQ(testdb::rows(store.db(), s("SELECT LeftIndent, RightIndent FROM tblScriptElement "
                                         "WHERE ElementType = 'Scene Heading'")),
              (QList<QVariantList>{{2.0, 6.0}}));
}

// Format names are compared with case. "transition" does not count as the standard "Transition",
// so all nine are added and the list holds ten.
TEST(PermanentListsScriptElements, ALowerCaseTransitionGetsTheStandardOneBesideIt)
{
    Store store;
    addFormat(store, "transition");
    Production& p = *store.production();
    const QStringList types = texts(p.scriptElements(), &ScriptElementdb::elementType);
    EXPECT_EQ(types.first(), s("transition"));
    EXPECT_EQ(types.mid(1), nineFormats);
}

// ---- files that may not be written --------------------------------------------------------------

enum class Closed { LockedForSync, ReadOnly };

// Runs each test once per way of closing the file, with the same expectations for both.
class PermanentListsOnAClosedFile : public ::testing::TestWithParam<Closed>
{
protected:
    // Callers take their snapshot before calling this. The lock flag has to be in the table before
    // the production opens, because the open is what decides whether to write; it lives in
    // tblProduction, which the snapshot leaves out, so setting it does not disturb the comparison.
    Production& open(Store& store)
    {
        if (GetParam() == Closed::LockedForSync) {
            store.exec(s("UPDATE tblProduction SET ProjectLockedForSync = 1"));
            return *store.production();
        }
        return *store.readOnly();
    }
    // Joins days, formats and change rows into one list, so a single comparison before and after
    // the open catches an altered row, an added or deleted one, and a new log entry.
    static QList<QVariantList> untouchedTables(Store& store)
    {
        QList<QVariantList> all = store.all(s("tblShootDay"));
        all += store.all(s("tblScriptElement"));
        all += store.changeRows();
        return all;
    }
};

// The rows contain both triggers for writing: a negative day and surplus transitions. Neither may
// lead to a change in the file.
TEST_P(PermanentListsOnAClosedFile, DaysAndFormatsStayAsStored)
{
    Store store;
    addUnit(store, 1, 1, true);
    addUnit(store, 2, 2, false);
    addDay(store, 2, 2);
    addDay(store, -1, 1);
    addDay(store, 2, 1);
    const qint64 firstTransition = addFormat(store, "Transition");
    addFormat(store, "Transition");
    addFormat(store, "Transition");
    const auto stored = untouchedTables(store);

    Production& p = open(store);
    // The days are still sorted, but the negative number and the two equal ones stay, where a
    // writable file would give 1, 2, 3.
    EXPECT_EQ(numbers(p.shootDays(), &ShootDay::day), (QList<qint64>{-1, 2, 2}));
    const QStringList types = texts(p.scriptElements(), &ScriptElementdb::elementType);
    // The surplus transitions are left out of the list in memory while all three rows remain in
    // the table, so list and table differ on purpose here.
    EXPECT_EQ(types.count(s("Transition")), 1);
    EXPECT_EQ(p.scriptElements().first()->scriptElementID(), firstTransition);
    EXPECT_EQ(untouchedTables(store), stored);
    // Three rows means that no transition was deleted and no missing format was inserted.
    EXPECT_EQ(store.all(s("tblScriptElement")).size(), 3);
}

// The formats are usable without being stored: the list is complete and widths can be computed
// from it.
TEST_P(PermanentListsOnAClosedFile, MissingFormatsAreAddedInMemoryOnly)
{
    Store store;
    const auto stored = untouchedTables(store);
    Production& p = open(store);
    EXPECT_EQ(texts(p.scriptElements(), &ScriptElementdb::elementType), nineFormats);
    // Key 0 marks a format that has no row. The parentheses matter: they build nine zeros, while
    // braces would build a list of the two numbers 9 and 0.
    EXPECT_EQ(numbers(p.scriptElements(), &ScriptElementdb::scriptElementID), QList<qint64>(9, 0));
    EXPECT_EQ(p.widthForElement(s("Dialogue")), 252);
    EXPECT_EQ(untouchedTables(store), stored);
}

// The prefix is left empty, so the suite keeps its plain name and the parameter shows up as the
// suffix of each test.
INSTANTIATE_TEST_SUITE_P(, PermanentListsOnAClosedFile,
                         ::testing::Values(Closed::LockedForSync, Closed::ReadOnly),
                         [](const auto& instance) {
                             // GoogleTest needs these suffixes to be unique and free of spaces or
                             // punctuation; without the function the tests would be numbered 0 and
                             // 1.
                             return instance.param == Closed::LockedForSync ? std::string("LockedForSync")
                                                                            : std::string("ReadOnly");
                         });

} // namespace
