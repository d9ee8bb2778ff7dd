// The record cache of the store: loaders, lookups, membership tests, the retain and release
// families and their hooks. The family rules run as one table over several record types; the
// selections that decide something of their own have a test each.
#include "store/ProductionCache.h"

#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "store/CachedRecords.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/RecordStore.h"
#include "support/ShootingProduction.h"
#include "support/StatementTrace.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <type_traits>

using recordtest::Store;

namespace
{

// Decodes the literal as UTF-8, so table names, column names and cell values can be written in
// place wherever a QString is wanted.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The list a retain appends to and a release reads. Its shared pointers keep a record alive after
// the cache has dropped it, which lets the tests below look at a record's count once it has left.
template <class T> using Holder = QList<std::shared_ptr<T>>;

// One record type as the family rules see it: its table and the parent column its by-field retain
// selects by, and the store's members for it.
template <class T> struct Family;

// Expands to one Family specialization; the line that uses it supplies the closing semicolon.
// cacheName serves two overloads: without arguments it is the cache itself, with an array and a
// key it is the membership test. The by-field and the keyed retain have the same shape, so
// swapping the two arguments would still compile and show only as failing rules.
#define CORVINA_FAMILY(Type, tableName, parentColumnName, cacheName, loader, byFieldRetain, keyedRetain,     \
                       release, lookup, parentSetter)                                                        \
    template <> struct Family<Type> {                                                                        \
        static QString table() { return s(tableName); }                                                      \
        static QString parentColumn() { return s(parentColumnName); }                                        \
        static RecordCache<Type>& cache(Production& p) { return p.cacheName(); }                             \
        static bool load(Production& p, qint64 parent) { return p.loader(parent); }                          \
        static bool byField(Production& p, Holder<Type>& a, qint64 parent)                                   \
        {                                                                                                    \
            return p.byFieldRetain(a, parent);                                                               \
        }                                                                                                    \
        static bool byKey(Production& p, Holder<Type>& a, qint64 key) { return p.keyedRetain(a, key); }      \
        static void give(Production& p, const Holder<Type>& a, bool alsoDeleting)                            \
        {                                                                                                    \
            p.release(a, alsoDeleting);                                                                      \
        }                                                                                                    \
        static std::shared_ptr<Type> find(Production& p, qint64 key) { return p.lookup(key); }               \
        static bool holds(Production& p, const Holder<Type>& a, qint64 key) { return p.cacheName(a, key); }  \
        static void setParent(Type& r, qint64 parent) { r.parentSetter(parent); }                            \
    }

// The two retains of takes differ by one letter: retainTakes selects by ShotID, retainTake by the
// take's own key.
CORVINA_FAMILY(Take, "tblTake", "ShotID", takes, loadTakesForShot, retainTakes, retainTake, releaseTakes,
               takeForID, setShotID);
CORVINA_FAMILY(Clip, "tblClip", "TakeCameraSettingID", clips, loadClipsForTakeCameraSettingID,
               retainClipsForTakeCameraSettingID, retainClip, releaseClips, clipForID,
               setTakeCameraSettingID);
CORVINA_FAMILY(ScriptPart, "tblScriptPart", "SceneID", scriptParts, loadScriptPartsForSceneID,
               retainScriptParts, retainScriptPart, releaseScriptParts, scriptPartForID, setSceneID);
CORVINA_FAMILY(CameraSetting, "tblCameraSetting", "CameraID", cameraSettings, loadCameraSettingsForCameraID,
               retainCameraSettings, retainCameraSetting, releaseCameraSettings, cameraSettingForID,
               setCameraID);
CORVINA_FAMILY(HairNote, "tblHairNote", "SceneID", hairNotes, loadHairNotesForSceneID,
               retainHairNotesForSceneID, retainHairNote, releaseHairNotes, hairNoteForID, setSceneID);

#undef CORVINA_FAMILY

// Holds what the family rules share. GoogleTest builds a new fixture for each test and type, so no
// cached record or row carries over from one rule to the next.
template <class T> class FamilyRules : public ::testing::Test
{
protected:
    // Inserts a row with just its parent column set and returns the row's key. The parent row
    // itself is never inserted: the rules need the column's value, not a record behind it.
    qint64 add(qint64 parent) { return store.add(Family<T>::table(), {{Family<T>::parentColumn(), parent}}); }
    Production& p() { return *store.production(); }
    // Lists the keys in cache order, unsorted, so that comparing the result also checks where a
    // loader put its records. The key comes from the cache's keyOf because the key accessor has
    // another name in each record type.
    QList<qint64> cachedKeys()
    {
        QList<qint64> keys;
        for (const auto& record : Family<T>::cache(p()))
            keys.append(Family<T>::cache(p()).keyOf(*record));
        return keys;
    }
    Store store;
};

using FamilyTypes = ::testing::Types<Take, Clip, ScriptPart, CameraSetting, HairNote>;
// Runs each TYPED_TEST below once per listed type. A further record type needs both a
// CORVINA_FAMILY line and its name in FamilyTypes.
TYPED_TEST_SUITE(FamilyRules, FamilyTypes);

} // namespace

TYPED_TEST(FamilyRules, LoadersCacheEachRowOnceInRowOrderAndHandNothingOut)
{
    using F = Family<TypeParam>;
    // The rows a and b belong to parent 1 and c to parent 2, which lets the loads below run in
    // another order than the keys.
    const qint64 a = this->add(1);
    const qint64 b = this->add(1);
    const qint64 c = this->add(2);
    Production& p = this->p();

    EXPECT_FALSE(F::load(p, 99)); // no row
    EXPECT_TRUE(F::cache(p).isEmpty());
    EXPECT_FALSE(F::find(p, a)); // a row never loaded is not found

    // Parent 2 goes first, so c is cached ahead of a and b although its key was given out last.
    // The cache keeps the order of loading and does not sort by key.
    ASSERT_TRUE(F::load(p, 2));
    ASSERT_TRUE(F::load(p, 1));
    EXPECT_EQ(this->cachedKeys(), (QList<qint64>{c, a, b})); // appended after those cached
    // Keeping the pointer lets the check after the second load tell the same instance from a new
    // one with equal values.
    const auto first = F::find(p, a);
    ASSERT_TRUE(first);
    // A loader only caches. The count stays 0 until a retain puts the record into an array.
    EXPECT_EQ(first->userCount(), 0);

    // A change in memory survives a later load of its row; a second run creates nothing.
    F::setParent(*first, 50);
    // The row still stores parent 1, so the query finds a again, but its key is already cached and
    // the edited instance stays. The answer true means that rows were found, not that records were
    // created.
    EXPECT_TRUE(F::load(p, 1));
    EXPECT_EQ(F::find(p, a), first);
    EXPECT_TRUE(first->isDirty());
    EXPECT_EQ(this->cachedKeys(), (QList<qint64>{c, a, b}));

    // A query that cannot run answers false and changes nothing.
    this->store.exec(s("DROP TABLE ") + F::table());
    // The answer false covers both a failed query and a selection without rows, as for parent 99
    // above; a caller cannot tell the two apart by it.
    EXPECT_FALSE(F::load(p, 1));
    EXPECT_EQ(this->cachedKeys(), (QList<qint64>{c, a, b}));
}

// Counts the SELECTs that one load of two rows costs, then compares each cached record with one
// built from its key alone.
TYPED_TEST(FamilyRules, ALoadReadsWhatALoadByKeyReadsAndTypesBuiltFromRowsRunOneStatement)
{
    using F = Family<TypeParam>;
    const qint64 a = this->add(1);
    const qint64 b = this->add(1);
    Production& p = this->p();

    QStringList reads;
    {
        // The trace lives in a block of its own, so the by-key records built further down, which
        // read the table too, stay out of the count.
        StatementTrace trace(this->store.db());
        ASSERT_TRUE(F::load(p, 1));
        for (const QString& statement : trace.statements())
            if (statement.contains(s("FROM ") + F::table()))
                reads.append(statement);
    }
    // Decided at compile time from the constructors. A type that takes a row is filled straight
    // from the selection, one statement for both rows. A type without such a constructor is read
    // again by key: one selection plus two reads makes 3. Giving a type a row constructor
    // therefore changes the number expected here.
    constexpr bool fromRows = std::is_constructible_v<TypeParam, record::Row, Production*>;
    EXPECT_EQ(reads.size(), fromRows ? 1 : 3) << reads.join(u'\n').toStdString();
    // Being built from a row must not count as a change, hence the dirty check. The comparison by
    // XML is compiled just for types that have xml(); the others are checked for being found and
    // not dirty.
    for (const qint64 key : {a, b}) {
        const auto cached = F::find(p, key);
        ASSERT_TRUE(cached);
        EXPECT_FALSE(cached->isDirty());
        if constexpr (requires { cached->xml(); }) {
            EXPECT_EQ(cached->xml(), TypeParam(key, &p).xml());
        }
    }
}

TYPED_TEST(FamilyRules, RetainsHandOutTheCachedInstanceOncePerArray)
{
    using F = Family<TypeParam>;
    const qint64 a = this->add(1);
    const qint64 b = this->add(1);
    // Gives parent 2 a stored row, which the by-field retain for 2 further down needs in order to
    // answer true.
    this->add(2);
    Production& p = this->p();

    Holder<TypeParam> one;
    Holder<TypeParam> two;
    ASSERT_TRUE(F::byField(p, one, 1));
    ASSERT_EQ(one.size(), 2);
    // True says that the selection matched, even when the array already held all of it. Callers
    // must not read it as something having been appended.
    EXPECT_TRUE(F::byField(p, one, 1)); // the same selection again: nothing more
    EXPECT_EQ(one.size(), 2);
    EXPECT_TRUE(F::byKey(p, one, a));
    EXPECT_EQ(one.size(), 2);
    // The array two gets b alone, so from here on a has one holder and b has two.
    ASSERT_TRUE(F::byKey(p, two, b));
    ASSERT_EQ(two.size(), 1);
    EXPECT_EQ(two.first(), one.at(1));
    // The repeated retains into one left the counts alone: a was asked for three times and still
    // counts 1. A count is the number of arrays holding the record, not the number of calls.
    EXPECT_EQ(one.at(0)->userCount(), 1);
    EXPECT_EQ(one.at(1)->userCount(), 2);

    // Keyed with a key that has no row, or 0: false, nothing appended.
    EXPECT_FALSE(F::byKey(p, two, 999));
    EXPECT_FALSE(F::byKey(p, two, 0));
    EXPECT_EQ(two.size(), 1);

    // Membership compares keys: another instance with the key counts.
    Holder<TypeParam> other{std::make_shared<TypeParam>()};
    // A record built without a key stands for one that does not match a.
    other.first()->setUserCount(0);
    EXPECT_FALSE(F::holds(p, other, a));
    EXPECT_TRUE(F::holds(p, one, a));
    // An empty array holds no key, even one that is cached.
    EXPECT_FALSE(F::holds(p, Holder<TypeParam>{}, a));

    // The loader finds the rows of parent 2 and 1, but in memory one record moved to 2 and the
    // other away: the cached records are picked by their values in memory.
    F::setParent(*one.at(0), 2);
    // In memory a now carries 2 and b carries 77, while both rows still store 1. The retains below
    // tell the two views apart.
    F::setParent(*one.at(1), 77);
    Holder<TypeParam> three;
    // Works in two steps: the query for stored parent 2 finds the third row and caches it, then
    // the cached records are filtered by their value in memory. That adds a, which comes first
    // because it was cached first.
    ASSERT_TRUE(F::byField(p, three, 2));
    ASSERT_EQ(three.size(), 2); // in cache order: the record moved there in memory, then the row of 2
    EXPECT_EQ(three.first(), one.at(0));
    Holder<TypeParam> four;
    // The answer comes from the query and the content from memory, so true with an empty array is
    // a regular result that callers have to expect.
    EXPECT_TRUE(F::byField(p, four, 1)); // rows found, no cached record has 1 in memory any more
    EXPECT_TRUE(four.isEmpty());
    // No stored row for 77: false, although a cached record carries 77 in memory.
    EXPECT_FALSE(F::byField(p, four, 77));
    EXPECT_TRUE(four.isEmpty());

    F::give(p, one, false);
    F::give(p, two, false);
    F::give(p, three, false);
    // Each record given back was the cached instance for its key, so none of the three releases
    // counts as stale.
    EXPECT_EQ(p.staleReleaseCount(), 0);
}

// Follows one row through its counts: lowered while others hold it, taken out at the last holder,
// and built anew when it is wanted again.
TYPED_TEST(FamilyRules, ReleasesCountDownAndTheLastHolderTakesTheRecordOut)
{
    using F = Family<TypeParam>;
    const qint64 a = this->add(1);
    Production& p = this->p();

    Holder<TypeParam> one;
    Holder<TypeParam> two;
    ASSERT_TRUE(F::byKey(p, one, a));
    ASSERT_TRUE(F::byKey(p, two, a));
    // This extra pointer lies outside the count, which follows retains and releases and not the
    // owners of the shared pointer.
    const auto record = one.first();
    ASSERT_EQ(record->userCount(), 2);

    // The count goes from 2 to 1 and the record stays cached for the second holder.
    F::give(p, one, false);
    EXPECT_EQ(F::find(p, a), record);
    EXPECT_EQ(record->userCount(), 1);
    EXPECT_EQ(one.size(), 1); // the caller's array is the caller's to empty
    F::give(p, two, false);
    EXPECT_FALSE(F::find(p, a));
    // The last release takes the record out without lowering its count, so a record that has left
    // shows 1 and not 0.
    EXPECT_EQ(record->userCount(), 1);
    F::give(p, two, false); // no longer cached: nothing happens
    EXPECT_EQ(record->userCount(), 1);

    // Retained again: a new instance, which the lookup finds.
    Holder<TypeParam> three;
    // The row is still there, so the retain reads it into a new instance. The old one lives on in
    // the arrays that still hold it but is no longer the cache's.
    ASSERT_TRUE(F::byKey(p, three, a));
    EXPECT_NE(three.first(), record);
    EXPECT_EQ(F::find(p, a), three.first());

    // The same instance twice in one array: the second occurrence acts on what the first left.
    Holder<TypeParam> four;
    ASSERT_TRUE(F::byKey(p, four, a));
    ASSERT_EQ(three.first()->userCount(), 2);
    // The array is walked entry by entry: the first occurrence lowers the count from 2 to 1, the
    // second finds 1 and takes the record out. One call can thus use up the hold of another array.
    F::give(p, Holder<TypeParam>{three.first(), three.first()}, false);
    EXPECT_FALSE(F::find(p, a));

    // Count 3 with alsoDeleting: out at once, its count left; the other holders' releases do nothing.
    Holder<TypeParam> holders[3];
    // Three arrays, three holds: the count of 3 would keep the record cached through two ordinary
    // releases.
    for (auto& holder : holders)
        ASSERT_TRUE(F::byKey(p, holder, a));
    const auto shared = holders[0].first();
    ASSERT_EQ(shared->userCount(), 3);
    // With alsoDeleting the count is not consulted, and it stays at 3 because nobody counts down a
    // record that is out of the cache.
    F::give(p, holders[0], true);
    EXPECT_FALSE(F::find(p, a));
    EXPECT_EQ(shared->userCount(), 3);
    F::give(p, holders[1], false);
    F::give(p, holders[2], false);
    EXPECT_EQ(shared->userCount(), 3);

    // A cached record with count 0 in the caller's array leaves on a release without alsoDeleting.
    ASSERT_TRUE(F::load(p, 1));
    const auto unheld = F::find(p, a);
    ASSERT_TRUE(unheld);
    EXPECT_EQ(unheld->userCount(), 0);
    // A loaded record that nobody retained has nothing to count down, so the release treats it
    // like one at its last holder.
    F::give(p, Holder<TypeParam>{unheld}, false);
    EXPECT_FALSE(F::find(p, a));
    // Several releases above met a key with no cached record. That is not stale: a stale entry
    // needs another instance cached under the same key.
    EXPECT_EQ(p.staleReleaseCount(), 0);
}

// Checks that a release of an outdated instance never lowers the count of, or removes, the newer
// record cached under its key.
TYPED_TEST(FamilyRules, AStaleEntryLeavesTheCachedInstanceInPlace)
{
    using F = Family<TypeParam>;
    if (!ProductionCache::staleReleaseCheck)
        GTEST_SKIP() << "the stale-release check is a debug build's";
    const qint64 a = this->add(1);
    Production& p = this->p();

    Holder<TypeParam> one;
    Holder<TypeParam> two;
    ASSERT_TRUE(F::byKey(p, one, a));
    ASSERT_TRUE(F::byKey(p, two, a));
    const auto old = one.first();
    // Takes the record out at count 2 while one and two still hold it, which is how an array comes
    // to have an outdated entry.
    F::give(p, Holder<TypeParam>{old}, true); // deleted by a third party, the holders keep it
    Holder<TypeParam> fresh;
    ASSERT_TRUE(F::byKey(p, fresh, a));
    ASSERT_NE(fresh.first(), old);

    // Collects the log from here on; the two stale releases below are expected to write one line
    // each.
    const recordtest::LogLines log;
    F::give(p, one, false); // count 2: the entry's own count goes down
    EXPECT_EQ(old->userCount(), 1);
    EXPECT_EQ(F::find(p, a), fresh.first());
    // The new instance keeps the hold of its own array. Had the release gone by key alone, this
    // count would have suffered for a record that was never handed to that array.
    EXPECT_EQ(fresh.first()->userCount(), 1);
    EXPECT_EQ(p.staleReleaseCount(), 1);
    // The second stale release would be a last one by the entry's own count. Removing by key at
    // this point would pull the new instance away from its holder.
    F::give(p, two, false); // count 1: it would leave, but the cached instance is another
    EXPECT_EQ(F::find(p, a), fresh.first());
    EXPECT_EQ(p.staleReleaseCount(), 2);
    EXPECT_EQ(log.lines().size(), 2);
}

// ---- loaders with rules of their own ----

TEST(Loaders, CacheFirstAndAlwaysAskingSingleRecordLoaders)
{
    // Compares two loaders that take a record's key: one trusts the cache, the other the database.
    Store store;
    const qint64 note = store.add(s("tblActionNote"), {{s("ScriptPartID"), 1}});
    const qint64 line = store.add(s("tblCameraLine"), {{s("CameraID"), 1}});
    Production& p = *store.production();
    ASSERT_TRUE(p.loadActionNote(note));
    ASSERT_TRUE(p.loadCameraLine(line));
    // The rows go while the records stay cached, so the answers below show where each loader
    // looks.
    store.exec(s("DELETE FROM tblActionNote; DELETE FROM tblCameraLine"));
    EXPECT_TRUE(p.loadActionNote(note));  // cached: answered without a query
    EXPECT_FALSE(p.loadCameraLine(line)); // always asks
    // The loader answered false, yet the record is still cached. A failed load does not evict.
    EXPECT_TRUE(p.cameraLineForID(line));
    // Neither cached nor stored, so here the action note loader has to ask and finds nothing.
    EXPECT_FALSE(p.loadActionNote(note + 1));
}

// The apostrophes in the slate and scene number are deliberate: pasted unescaped into a statement,
// they would end the SQL text early and the selection would fail.
TEST(Loaders, SelectionsByJoinsTextsAndTheWholeTable)
{
    Store store;
    const qint64 take = store.add(s("tblTake"), {{s("ShotID"), 1}});
    // Three photos of one take give a join three rows for the same take, which must still be
    // cached once.
    for (int i = 0; i < 3; ++i)
        store.add(s("tblTakePhoto"), {{s("TakeID"), take}});
    // The shot of day 2 is stored before that of day 1, so key order and day order disagree.
    const qint64 second = store.add(s("tblShot"), {{s("ShootDayID"), 2}, {s("Slates"), s("12'A")}});
    const qint64 first = store.add(s("tblShot"), {{s("ShootDayID"), 1}});
    store.add(s("tblEighthsChanged"), {{s("SceneNumber"), s("4'B")}});
    Production& p = *store.production();

    EXPECT_TRUE(p.loadTakesWithPhotos());
    EXPECT_EQ(p.takes().size(), 1);
    // The day 0 selects the shots of all days. The shot of day 2 comes first, so the order is by
    // key and not by day.
    ASSERT_TRUE(p.loadShotsForShootDayID(0));
    EXPECT_EQ(p.shots().toList().first()->shotID(), second);
    EXPECT_EQ(p.shots().size(), 2);
    // Guards the premise of the order check above: the keys rise in the order of insertion.
    EXPECT_EQ(first, second + 1);

    Holder<Shot> shots;
    EXPECT_TRUE(p.retainShot(shots, s("12'A")));
    EXPECT_EQ(shots.size(), 1);
    Holder<EighthsChanged> changes;
    EXPECT_TRUE(p.retainEighthsChangeds(changes, s("4'B")));
    EXPECT_EQ(changes.size(), 1);
    p.releaseShots(shots, false);
    p.releaseEighthsChangeds(changes, false);
}

// ---- reading ahead ----

QList<qint64> takeKeys(Production& p)
{
    QList<qint64> keys;
    for (const auto& take : p.takes())
        keys.append(take->takeID());
    return keys;
}

// Keeps the list's order, so the tests compare the sequence handed out as well as its content.
QList<qint64> keysOf(const Holder<Take>& takes)
{
    QList<qint64> keys;
    for (const auto& take : takes)
        keys.append(take->takeID());
    return keys;
}

// Counts by a piece of text, which also matches tables whose names begin the same way, such as
// tblTakePhoto. It suits tests that run take selections alone.
int takeQueries(const StatementTrace& trace)
{
    int queries = 0;
    for (const QString& statement : trace.statements())
        queries += statement.contains(s("FROM tblTake")) ? 1 : 0;
    return queries;
}

// The takes of shots 1 and 2, interleaved by key, on a store of their own that already holds the
// last one.
struct InterleavedTakes {
    // Members are initialised in the order they are declared, so the store has to stay first and
    // the keys rise as a1, b1, a2, b2.
    Store store;
    qint64 a1 = store.add(s("tblTake"), {{s("ShotID"), 1}});
    qint64 b1 = store.add(s("tblTake"), {{s("ShotID"), 2}});
    qint64 a2 = store.add(s("tblTake"), {{s("ShotID"), 1}});
    qint64 b2 = store.add(s("tblTake"), {{s("ShotID"), 2}});
    // Caches b2 before anything else, so the tests can see that a record already cached keeps its
    // place in front.
    InterleavedTakes() { EXPECT_TRUE(store.production()->loadTake(b2)); }
};

// Two stores are filled alike, so their keys agree and the order cached by the plain loaders can
// be compared directly with the order left by the read-ahead.
TEST(ReadAhead, CachesWhatTheLoadersWouldInTheirOrderAndAnswersEachValueOnceWithoutAQuery)
{
    // The loaders one value at a time, shots 2, 1 and 3 (no rows), against the read-ahead.
    InterleavedTakes byValue;
    Production& one = *byValue.store.production();
    EXPECT_TRUE(one.loadTakesForShot(2));
    EXPECT_TRUE(one.loadTakesForShot(1));
    EXPECT_FALSE(one.loadTakesForShot(3));

    InterleavedTakes ahead;
    Production& p = *ahead.store.production();
    // The answers are tied to this object's lifetime; it has to outlive the retains that are meant
    // to profit from it.
    ProductionCache::ReadAhead readAhead(p);
    // Names shot 2 twice and shot 3, which has no rows. The cache ends as b2, which was there
    // before, then b1 for shot 2, then a1 and a2 for shot 1.
    readAhead.takesForShots({2, 1, 3, 2});
    EXPECT_EQ(takeKeys(p), takeKeys(one));
    EXPECT_EQ(takeKeys(p), (QList<qint64>{ahead.b2, ahead.b1, ahead.a1, ahead.a2}));

    // Starts after the read-ahead, so its own query is not counted against the retains.
    StatementTrace trace(ahead.store.db());
    Holder<Take> ofShot2, ofShot1, ofShot3;
    EXPECT_TRUE(p.retainTakes(ofShot2, 2));
    // Having no rows is remembered as well, so false comes without a query.
    EXPECT_FALSE(p.retainTakes(ofShot3, 3));
    // A row written since is not seen by the answer, only by the loader's next call, which asks.
    const qint64 a3 = ahead.store.add(s("tblTake"), {{s("ShotID"), 1}});
    EXPECT_TRUE(p.retainTakes(ofShot1, 1));
    EXPECT_EQ(takeQueries(trace), 0);
    EXPECT_EQ(keysOf(ofShot2), (QList<qint64>{ahead.b2, ahead.b1}));
    EXPECT_EQ(keysOf(ofShot1), (QList<qint64>{ahead.a1, ahead.a2}));
    // The answer for shot 1 was used up by the retain before, so this call queries and caches a3.
    // Only a3 is appended, because the array already holds a1 and a2.
    EXPECT_TRUE(p.retainTakes(ofShot1, 1));
    EXPECT_EQ(takeQueries(trace), 1);
    EXPECT_EQ(keysOf(ofShot1), (QList<qint64>{ahead.a1, ahead.a2, a3}));
    p.releaseTakes(ofShot1, false);
    p.releaseTakes(ofShot2, false);
}

// Covers the two ways an answer lapses: a record it relies on leaves the cache, or the read-ahead
// object ends.
TEST(ReadAhead, AValueWhoseRecordLeftTheCacheAndEveryValueAfterTheReadAheadAskTheDatabase)
{
    InterleavedTakes ahead;
    Production& p = *ahead.store.production();
    StatementTrace trace(ahead.store.db());
    {
        ProductionCache::ReadAhead readAhead(p);
        readAhead.takesForShots({1, 2});
        // Drops the read-ahead's own statements, so the count below starts at 0.
        trace.clear();
        // b1 leaves the cache: the loader reads its row again.
        p.releaseTakes({p.takeForID(ahead.b1)}, true);
        Holder<Take> ofShot2;
        // Answering from memory would hand out b2 alone. The retain queries instead, and b1 is
        // built again and cached at the end.
        EXPECT_TRUE(p.retainTakes(ofShot2, 2));
        EXPECT_EQ(takeQueries(trace), 1);
        EXPECT_EQ(keysOf(ofShot2), (QList<qint64>{ahead.b2, ahead.b1}));
        p.releaseTakes(ofShot2, false);
    }
    trace.clear();
    // Shot 1 was read ahead and its answer never used, yet it is gone with the object, so the
    // loader asks once more.
    EXPECT_TRUE(p.loadTakesForShot(1));
    EXPECT_EQ(takeQueries(trace), 1);
}

// The notes of script parts read ahead: each note as its loader builds it (every column, as the
// record's XML shows it), the parts' notes in their loaders' order, and the retains answered
// without a query. For action notes and dialogue changes alike.
template <class Note> struct NoteKind;
// Bundles the names that differ between the note types, so that one check serves both. Another
// kind of note needs a specialization with the same members.
template <> struct NoteKind<ActionNote> {
    static constexpr const char* table = "tblActionNote";
    static constexpr const char* text = "Note";
    static void readAhead(ProductionCache::ReadAhead& ahead, const QList<qint64>& parts)
    {
        ahead.actionNotesForScriptParts(parts);
    }
    static bool retain(Production& p, Holder<ActionNote>& notes, qint64 part)
    {
        return p.retainActionNotes(notes, part);
    }
    static void release(Production& p, const Holder<ActionNote>& notes)
    {
        p.releaseActionNotes(notes, false);
    }
};
template <> struct NoteKind<DialogChange> {
    static constexpr const char* table = "tblDialogChange";
    static constexpr const char* text = "Dialog";
    static void readAhead(ProductionCache::ReadAhead& ahead, const QList<qint64>& parts)
    {
        ahead.dialogChangesForScriptParts(parts);
    }
    static bool retain(Production& p, Holder<DialogChange>& notes, qint64 part)
    {
        return p.retainDialogChanges(notes, part);
    }
    static void release(Production& p, const Holder<DialogChange>& notes)
    {
        p.releaseDialogChanges(notes, false);
    }
};

// Retains the notes part by part from one store through the loaders, then from an equal store
// after a read-ahead, and expects the same answers and XML with no query in the second run.
template <class Note> void checkNotesReadAhead()
{
    using Kind = NoteKind<Note>;
    const QString table = QString::fromLatin1(Kind::table);
    // Rows 1 and 4 go to part 4, rows 0 and 2 to part 5, row 3 to part 7 and none to part 6. The
    // values vary on purpose: a non-ASCII letter, a line break, a null link word in row 2 and a
    // range location that falls from 10 to 6, so a swapped or dropped column shows in the XML.
    auto fill = [&](Store& store) {
        const int parts[] = {5, 4, 5, 7, 4};
        for (int at = 0; at < 5; ++at)
            store.add(table, {{s("ScriptPartID"), parts[at]},
                              {QString::fromLatin1(Kind::text), QStringLiteral("n\u00e9 %1\nline").arg(at)},
                              {s("LinkWord"), at == 2 ? QString() : s("cup")},
                              {s("LinkWordRangeLocation"), 10 - at},
                              {s("ScriptPartVersion"), at % 2}});
    };
    // The two stores hold different instances, so the records are compared by their XML; the equal
    // filling makes their keys match too.
    auto xmlOf = [](const Holder<Note>& notes) {
        QStringList xml;
        for (const auto& note : notes)
            xml.append(note->xml());
        return xml;
    };
    const QList<qint64> parts{4, 5, 6, 7};

    Store loaded;
    fill(loaded);
    Production& one = *loaded.production();
    QList<QStringList> expected;
    // One array per part, kept to the end, so that the records stay cached until all comparisons
    // are done.
    QList<Holder<Note>> held(parts.size());
    for (qsizetype at = 0; at < parts.size(); ++at) {
        // Part 6 is the one without notes and has to answer false in both runs.
        EXPECT_EQ(Kind::retain(one, held[at], parts[at]), parts[at] != 6);
        expected.append(xmlOf(held[at]));
    }

    Store ahead;
    fill(ahead);
    Production& p = *ahead.production();
    ProductionCache::ReadAhead readAhead(p);
    Kind::readAhead(readAhead, parts);
    // Begins after the read-ahead, so any selection from the notes' table counted below was caused
    // by a retain.
    StatementTrace trace(ahead.db());
    QList<Holder<Note>> answered(parts.size());
    for (qsizetype at = 0; at < parts.size(); ++at) {
        EXPECT_EQ(Kind::retain(p, answered[at], parts[at]), parts[at] != 6) << Kind::table;
        EXPECT_EQ(xmlOf(answered[at]), expected[at]) << Kind::table << " part " << parts[at];
    }
    int queries = 0;
    for (const QString& statement : trace.statements())
        queries += statement.contains(QStringLiteral("FROM ") + table) ? 1 : 0;
    EXPECT_EQ(queries, 0) << Kind::table;
    for (qsizetype at = 0; at < parts.size(); ++at) {
        Kind::release(one, held[at]);
        Kind::release(p, answered[at]);
    }
}

TEST(ReadAhead, TheNotesOfScriptPartsComeAsTheirLoadersBuildThem)
{
    checkNotesReadAhead<ActionNote>();
    checkNotesReadAhead<DialogChange>();
}

// ---- retains with rules of their own ----

TEST(Retains, AWholeTableRetainHandsOutTheEarlierCachedRecordsFirst)
{
    // Shots 2 and 1 alternate by key, so cache order, key order and loader order all give
    // different sequences.
    Store store;
    const qint64 t1 = store.add(s("tblTake"), {{s("ShotID"), 2}});
    const qint64 t2 = store.add(s("tblTake"), {{s("ShotID"), 1}});
    const qint64 t3 = store.add(s("tblTake"), {{s("ShotID"), 2}});
    const qint64 t4 = store.add(s("tblTake"), {{s("ShotID"), 1}});
    Production& p = *store.production();
    Holder<Take> ofShot2;
    // Caches t1 and t3 ahead of the rest. On an empty cache the whole-table loader, going by shot
    // and key, would give t2, t4, t1, t3.
    ASSERT_TRUE(p.retainTakes(ofShot2, 2));
    Holder<Take> all;
    ASSERT_TRUE(p.retainTakesAll(all));
    QList<qint64> keys;
    for (const auto& take : all)
        keys.append(take->takeID());
    // t1, t3 cached first; then the loader's order, by shot and key.
    EXPECT_EQ(keys, (QList<qint64>{t1, t3, t2, t4}));
    EXPECT_EQ(all.first()->userCount(), 2);
    // Brings t1 and t3 from 2 down to 1; the release of all then finds each of the four takes at
    // its last holder and empties the cache.
    p.releaseTakes(ofShot2, false);
    p.releaseTakes(all, false);
    EXPECT_TRUE(p.takes().isEmpty());
}

// The second shot carries two slates in one text and the third none, so a partial match or a match
// on a missing value would change the counts in the table.
TEST(Retains, ShotsBySlateCompareTheWholeTextExactly)
{
    Store store;
    const qint64 shot = store.add(s("tblShot"), {{s("ShootDayID"), 3}, {s("Slates"), s("12A")}});
    store.add(s("tblShot"), {{s("ShootDayID"), 3}, {s("Slates"), s("12A 12B")}});
    store.add(s("tblShot"), {{s("ShootDayID"), 4}, {s("ShotType"), s("Wild Track")}});
    Production& p = *store.production();
    // The answer and the number handed out are separate expectations, since other retains here can
    // answer true and append nothing.
    struct Case {
        const char* name;
        std::function<bool(Holder<Shot>&)> retain;
        bool answer;
        qsizetype handedOut;
    };
    // The argument after the slate is the key of a shot to leave out, with 0 for none, and the one
    // after that limits the search to a shooting day. The text is compared whole: 12A finds one
    // shot, not the one with 12A 12B as well, and 12B finds none.
    const Case cases[] = {
        {"exact", [&](Holder<Shot>& a) { return p.retainShot(a, s("12A")); }, true, 1},
        {"other case", [&](Holder<Shot>& a) { return p.retainShot(a, s("12a")); }, false, 0},
        {"one slate of several", [&](Holder<Shot>& a) { return p.retainShot(a, s("12B")); }, false, 0},
        {"the only carrier ignored", [&](Holder<Shot>& a) { return p.retainShot(a, s("12A"), shot); }, false,
         0},
        {"another shot ignored", [&](Holder<Shot>& a) { return p.retainShot(a, s("12A"), shot + 10); }, true,
         1},
        {"on its day", [&](Holder<Shot>& a) { return p.retainShot(a, s("12A"), 0, 3); }, true, 1},
        {"on another day", [&](Holder<Shot>& a) { return p.retainShot(a, s("12A"), 0, 4); }, false, 0},
        {"shot type", [&](Holder<Shot>& a) { return p.retainShots(a, s("Wild Track")); }, true, 1},
        {"shot type in other case", [&](Holder<Shot>& a) { return p.retainShots(a, s("wild track")); }, false,
         0},
        {"every shot", [&](Holder<Shot>& a) { return p.retainShotsForShootDayID(a, 0); }, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new array per case, because a retain skips records its array already holds and would
        // hide them from the count.
        Holder<Shot> shots;
        EXPECT_EQ(c.retain(shots), c.answer);
        EXPECT_EQ(shots.size(), c.handedOut);
        p.releaseShots(shots, false);
    }
}

// Selects the attachments not yet linked to one entity, given by its id and type.
TEST(Retains, AttachmentsNotLinkedHandOutTheSharedInstance)
{
    Store store;
    const qint64 linked = store.add(s("tblAttachment"), {{s("Title"), s("B")}, {s("ObjectType"), 1}});
    const qint64 free1 = store.add(s("tblAttachment"), {{s("Title"), s("Z")}, {s("ObjectType"), 1}});
    const qint64 free2 = store.add(s("tblAttachment"), {{s("Title"), s("A")}, {s("ObjectType"), 1}});
    store.add(s("tblEntityAttachment"),
              {{s("EntityID"), 5}, {s("EntityType"), 2}, {s("AttachmentID"), linked}});
    Production& p = *store.production();
    // Caches free1 before the selection runs. In cache order it would come first, so the order
    // checked below has to come from the query.
    Holder<Attachment> other;
    ASSERT_TRUE(p.retainAttachment(other, free1));

    Holder<Attachment> unlinked;
    EXPECT_TRUE(p.retainAttachments(unlinked, 5, 2));
    ASSERT_EQ(unlinked.size(), 2);
    EXPECT_EQ(unlinked.at(0)->attachmentID(), free2); // by object type, then title
    EXPECT_EQ(unlinked.at(1), other.first());
    EXPECT_EQ(other.first()->userCount(), 2);
    // The linked attachment was filtered out by the query and never entered the cache.
    EXPECT_EQ(p.attachments().size(), 2);

    // Links the remaining two as well, so that nothing is left to offer.
    store.exec(s("INSERT INTO tblEntityAttachment (EntityID,EntityType,AttachmentID) VALUES (5,2,") +
               QString::number(free1) + s("),(5,2,") + QString::number(free2) + s(")"));
    Holder<Attachment> none;
    // An empty selection answers true here, unlike the by-field retains of the family rules, which
    // answer false when no row is found.
    EXPECT_TRUE(p.retainAttachments(none, 5, 2));
    EXPECT_TRUE(none.isEmpty());
    p.releaseAttachments(other, false);
    p.releaseAttachments(unlinked, false);
    EXPECT_TRUE(p.attachments().isEmpty());
}

TEST(Retains, ShotsOfASceneComeOnceEach)
{
    Store store;
    const qint64 shot = store.add(s("tblShot"), {{s("ShootDayID"), 1}});
    const qint64 scene = store.add(s("tblScene"), {{s("SceneNumber"), s("7")}});
    // The same link is stored twice, so a walk over the links meets the shot two times.
    store.add(s("tblShotScene"), {{s("ShotID"), shot}, {s("SceneID"), scene}});
    store.add(s("tblShotScene"), {{s("ShotID"), shot}, {s("SceneID"), scene}});
    Production& p = *store.production();
    Holder<Shot> shots;
    EXPECT_TRUE(p.retainShotsForSceneID(shots, scene));
    ASSERT_EQ(shots.size(), 1);
    // Appended once and counted once. A second count without a second entry would keep the shot
    // cached after its release.
    EXPECT_EQ(shots.first()->userCount(), 1);
    EXPECT_TRUE(p.shotScenes().isEmpty()); // the shot scenes it borrowed are back
    EXPECT_FALSE(p.retainShotsForSceneID(shots, scene + 1));
    p.releaseShots(shots, false);
}

// The selection has to go from photos through takes to the shot, and must leave the counts and
// caches of what it passes through as it found them.
TEST(Retains, PhotosOfAShotGiveBackTheTakesAndShotsTheyLookedAt)
{
    Store store;
    const qint64 shot = store.add(s("tblShot"), {{s("ShootDayID"), 1}});
    const qint64 otherShot = store.add(s("tblShot"), {{s("ShootDayID"), 1}});
    // The take numbers run against the keys: ordering the photos by take number would put p2
    // before p1.
    const qint64 take1 = store.add(s("tblTake"), {{s("ShotID"), shot}, {s("TakeNumber"), 2}});
    const qint64 take2 = store.add(s("tblTake"), {{s("ShotID"), shot}, {s("TakeNumber"), 1}});
    const qint64 take3 = store.add(s("tblTake"), {{s("ShotID"), otherShot}});
    const qint64 p1 = store.add(s("tblTakePhoto"), {{s("TakeID"), take1}});
    const qint64 p2 = store.add(s("tblTakePhoto"), {{s("TakeID"), take2}});
    store.add(s("tblTakePhoto"), {{s("TakeID"), take3}});
    store.add(s("tblTakePhoto"), {{s("TakeID"), 999}}); // its take is gone
    Production& p = *store.production();

    Holder<TakePhoto> everyPhoto;
    // Caches all four photos in key order and holds them, which fixes the order the later
    // selection hands them out in.
    ASSERT_TRUE(p.retainTakePhotosAll(everyPhoto));
    Holder<Take> held;
    // Holding take1 beforehand tests both ways of giving back: its count must return to 1, while
    // the takes fetched just for the search must leave the cache.
    ASSERT_TRUE(p.retainTake(held, take1));

    Holder<TakePhoto> photos;
    EXPECT_TRUE(p.retainTakePhotosForShotID(photos, shot));
    // The photo of the other shot's take and the one whose take 999 has no row are both passed
    // over; the missing take does not fail the selection.
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(photos.at(0)->takePhotoID(), p1); // photo cache order
    EXPECT_EQ(photos.at(1)->takePhotoID(), p2);
    EXPECT_EQ(held.first()->userCount(), 1);
    EXPECT_EQ(p.takes().size(), 1);
    EXPECT_TRUE(p.shots().isEmpty());

    p.releaseTakes(held, false);
    // Brings p1 and p2 down to one hold each, so the release of everyPhoto takes out the last
    // photos.
    p.releaseTakePhotos(photos, false);
    p.releaseTakePhotos(everyPhoto, false);
    EXPECT_TRUE(p.takePhotos().isEmpty());
}

// ---- lookups ----

TEST(Lookups, SceneLocationsByTitleWithoutRegardToCase)
{
    Store store;
    Production& p = *store.production();
    // Builds records in memory without rows. The lookup goes through the cache alone, so the store
    // needs no scene locations.
    auto location = [](const record::Text& title) {
        auto l = std::make_shared<SceneLocation>();
        l->setTitle(title);
        return l;
    };
    const auto none = location(std::nullopt);
    const auto empty = location(s(""));
    const auto kitchen = location(s("Kitchen"));
    const auto kitchenUpper = location(s("KITCHEN"));
    // The order given here decides between titles that differ by case alone: the first match wins.
    p.setSceneLocations({none, empty, kitchen, kitchenUpper});
    EXPECT_EQ(p.sceneLocationForLocation(s("kitchen")), kitchen);
    // The later record matches this spelling exactly, yet the earlier one is found: exact case
    // earns no preference.
    EXPECT_EQ(p.sceneLocationForLocation(s("KITCHEN")), kitchen);
    EXPECT_EQ(p.sceneLocationForLocation(s("")), empty);
    // A null title finds nothing, not even the record whose own title is null.
    EXPECT_EQ(p.sceneLocationForLocation(std::nullopt), nullptr);
    EXPECT_EQ(p.sceneLocationForLocation(s("hall")), nullptr);
}

TEST(Lookups, KeysAtZeroAndBelowAreKeysLikeAnyOther)
{
    Store store;
    // Sets the key explicitly, since keys given out by the database would not be zero or below.
    store.add(s("tblTake"), {{s("TakeID"), -4}, {s("ShotID"), 1}});
    store.add(s("tblTake"), {{s("TakeID"), 0}, {s("ShotID"), 1}});
    Production& p = *store.production();
    Holder<Take> takes;
    ASSERT_TRUE(p.retainTakes(takes, 1));
    EXPECT_TRUE(p.takeForID(-4));
    // Zero is not a mark for "no key" in the lookup. The family rules get false for 0 because no
    // row there has that key.
    EXPECT_TRUE(p.takeForID(0));
    EXPECT_TRUE(p.takes(takes, -4));
    // A null array is allowed in the membership test and holds nothing.
    EXPECT_FALSE(p.takes(nullptr, -4));
    p.releaseTakes(takes, false);
}

// ---- the release hooks ----

TEST(ReleaseHooks, AScenesLastReleaseGivesItsCharactersBack)
{
    Store store;
    const qint64 scene = store.add(s("tblScene"), {{s("SceneNumber"), s("1")}});
    const qint64 character = store.add(s("tblCharacter"), {{s("CharacterName"), s("ANNA")}});
    store.add(s("tblCharacterInScene"), {{s("SceneID"), scene}, {s("CharacterID"), character}});
    Production& p = *store.production();
    Holder<Scene> one;
    Holder<Scene> two;
    ASSERT_TRUE(p.retainScene(one, scene));
    ASSERT_TRUE(p.retainScene(two, scene));
    const auto record = one.first();
    EXPECT_EQ(record->production(), &p);
    // Retains the links into the scene's own list, which makes the scene record their one holder.
    // Nobody else would release them if the scene left without doing so.
    ASSERT_TRUE(p.retainCharacterInScenes(record->charactersInScene(), scene));
    // Set by hand, so the later check can see that the release resets it.
    record->setPopulated(true);

    p.releaseScenes(one, false); // count 2: it stays, with its characters
    EXPECT_EQ(record->charactersInScene().size(), 1);
    EXPECT_EQ(p.characterInScenes().size(), 1);
    // The last release empties the list, clears the flag and gives the links back, and as the
    // scene was their only holder they leave their cache too.
    p.releaseScenes(two, false);
    EXPECT_TRUE(record->charactersInScene().isEmpty());
    EXPECT_FALSE(record->populated());
    EXPECT_TRUE(p.characterInScenes().isEmpty());
    EXPECT_EQ(p.staleReleaseCount(), 0);
}

TEST(ReleaseHooks, ACameraLineLeavingTheCacheLetsItsPartsGo)
{
    Store store;
    const qint64 line = store.add(s("tblCameraLine"), {{s("CameraID"), 1}});
    store.add(s("tblCameraLinePart"), {{s("CameraLineID"), line}, {s("LineType"), 1}});
    Production& p = *store.production();
    Holder<CameraLine> one;
    Holder<CameraLine> two;
    // Both arrays hold the same camera line, retained once by its camera and once by its key, so
    // its count is 2.
    ASSERT_TRUE(p.retainCameraLines(one, 1));
    ASSERT_TRUE(p.retainCameraLine(two, line));
    // The test never asked for the parts; they are already on the line when the retain hands it
    // out.
    ASSERT_EQ(one.first()->cameraLineParts().size(), 1);
    p.releaseCameraLines(one, false);
    EXPECT_EQ(one.first()->cameraLineParts().size(), 1);
    p.releaseCameraLines(two, false);
    // The array one still points to the record, so its parts can be checked after it has left the
    // cache.
    EXPECT_TRUE(one.first()->cameraLineParts().isEmpty());
}

// ---- close ----

TEST(StoreClose, EmptiesEveryCacheAndLeavesNoStatement)
{
    // The test builds the Production itself on this file's handle, so the order of the close is in
    // its own hands.
    testdb::TempProduction file;
    sqlite3* db = file.db();
    testdb::insertRow(db, s("tblTake"), {{s("ShotID"), 1}});
    const qint64 scene = testdb::insertRow(db, s("tblScene"), {{s("SceneNumber"), s("1")}});
    const qint64 character = testdb::insertRow(db, s("tblCharacter"), {{s("CharacterName"), s("ANNA")}});
    testdb::insertRow(db, s("tblCharacterInScene"), {{s("SceneID"), scene}, {s("CharacterID"), character}});
    {
        // The inner block ends the production and the arrays before the file is closed. The arrays
        // are declared after the production and therefore go first.
        Production p(db);
        Holder<Take> takes;
        Holder<Scene> scenes;
        ASSERT_TRUE(p.retainTakes(takes, 1));
        ASSERT_TRUE(p.retainScene(scenes, scene));
        ASSERT_TRUE(p.retainCharacterInScenes(scenes.first()->charactersInScene(), scene));
        ASSERT_EQ(p.characterInScenes().size(), 1);
        // The document's close order.
        p.pickLists()->removeAllObjects();
        // Empties the caches although the arrays still hold a take and a scene: a close does not
        // wait for counts to run down.
        p.removeAllObjects();
        EXPECT_TRUE(p.takes().isEmpty());
        EXPECT_TRUE(p.scenes().isEmpty());
        EXPECT_TRUE(p.characterInScenes().isEmpty());
        EXPECT_FALSE(p.isOpen());
        p.finalizeAllProductionStatements();
        p.pickLists()->finalizeAllPickListClasses();
        // Cuts the pick lists' pointer back to the production once their statements are finalized.
        p.pickLists()->setProduction(nullptr);
        // Given a null statement, SQLite returns the first prepared statement of the connection,
        // so a null result means that none is left.
        EXPECT_EQ(sqlite3_next_stmt(db, nullptr), nullptr);
        // The holders' records outlive the close and let nothing of the store be touched.
        scenes.first()->depopulate();
    }
    file.close(); // fails on a statement left open, and on a close that does not succeed
}

// ---- a day as a daily report holds it ----

TEST(DailyReportHold, TwoReportsShareOneDayAndLeaveNothingCached)
{
    Store store;
    testdb::ShootingSize size;
    // Two days are stored so that loading too much would show. One day has 2 shots, with 2 takes
    // each 4 takes, and with 2 cameras per take 8 clips.
    size.days = 2;
    size.shotsPerDay = 2;
    size.takesPerShot = 2;
    size.cameras = 2;
    size.scenes = 3;
    const QList<qint64> days = testdb::addShooting(store.db(), size);
    Production& p = *store.production();

    testdb::DayHolders first;
    testdb::DayHolders second;
    // Both reports take the second day; the first day's rows must stay out of the cache.
    first.retain(p, days.at(1));
    second.retain(p, days.at(1));
    EXPECT_EQ(first.shots.size(), 2);
    EXPECT_EQ(first.takes.size(), 4);
    EXPECT_EQ(first.cameras.size(), 4);
    EXPECT_EQ(first.slates.size(), 2);
    EXPECT_EQ(first.shotScenes.size(), 2);
    EXPECT_EQ(first.takeCameraSettings.size(), 8);
    EXPECT_EQ(first.clips.size(), 8);
    EXPECT_EQ(first.cameraSettings.size(), 4);
    // Comparing the lists compares the shared pointers, so equality means the same instances in
    // the same order and not just equal values.
    EXPECT_EQ(first.clips, second.clips);
    EXPECT_EQ(first.clips.first()->userCount(), 2);
    // Four shots are stored over the two days, so 2 shows that the other day was left alone.
    EXPECT_EQ(p.shots().size(), 2); // only the day's shots were loaded

    first.release(p);
    // The first report's release lowers the shared clips from 2 to 1, and the second report keeps
    // all of its records.
    EXPECT_EQ(second.clips.first()->userCount(), 1);
    second.release(p);
    EXPECT_TRUE(p.shots().isEmpty());
    EXPECT_TRUE(p.takes().isEmpty());
    EXPECT_TRUE(p.clips().isEmpty());
    EXPECT_TRUE(p.takeCameraSettings().isEmpty());
    EXPECT_TRUE(p.cameraSettings().isEmpty());
    EXPECT_EQ(p.staleReleaseCount(), 0);
}
