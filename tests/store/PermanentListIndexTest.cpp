// The key indexes beside the permanent lists: after every kind of change a look-up by key answers
// what a walk of the list from its start answers (the first entry with the key, or null).
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "store/Production.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using recordtest::Store;

namespace
{

// Takes three kinds of permanent list through the same chain of changes and, after each step,
// compares the store's look-up by key with a plain walk of the list. ListTraits gives the shared
// fixture the names and accessors that differ between the record types. The steps build on one
// another and share one Production, so an index gone stale in one step shows in that step or a
// later one. The changes include some that leave the list's size alone and some that touch only a
// record's key.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// What the test needs of each list: its table, the store's list and look-up, and the record's key.
template <class T> struct ListTraits;

// The general template is declared without a body, so a type added to the test needs such a
// specialisation or it will not compile.
template <> struct ListTraits<CameraRoll> {
    static constexpr const char* table = "tblCameraRoll";
    static constexpr const char* column = "RollNumber";
    // Gives the list for changing, unlike the look-up below, which takes a const Production.
    static QList<std::shared_ptr<CameraRoll>>& list(Production& p) { return p.cameraRolls(); }
    static std::shared_ptr<CameraRoll> forID(const Production& p, qint64 key)
    {
        return p.cameraRollForID(key);
    }
    static qint64 key(const CameraRoll& r) { return r.cameraRollID(); }
    static void setKey(CameraRoll& r, qint64 key) { r.setCameraRollID(key); }
};

template <> struct ListTraits<ShootDay> {
    static constexpr const char* table = "tblShootDay";
    static constexpr const char* column = "Title";
    static QList<std::shared_ptr<ShootDay>>& list(Production& p) { return p.shootDays(); }
    static std::shared_ptr<ShootDay> forID(const Production& p, qint64 key) { return p.shootDayForID(key); }
    static qint64 key(const ShootDay& r) { return r.shootDayID(); }
    static void setKey(ShootDay& r, qint64 key) { r.setShootDayID(key); }
};

template <> struct ListTraits<SceneLocation> {
    static constexpr const char* table = "tblSceneLocation";
    static constexpr const char* column = "Title";
    static QList<std::shared_ptr<SceneLocation>>& list(Production& p) { return p.sceneLocations(); }
    static std::shared_ptr<SceneLocation> forID(const Production& p, qint64 key)
    {
        return p.sceneLocationForID(key);
    }
    static qint64 key(const SceneLocation& r) { return r.sceneLocationID(); }
    static void setKey(SceneLocation& r, qint64 key) { r.setSceneLocationID(key); }
};

template <class T> class PermanentListIndex : public ::testing::Test
{
protected:
    using Traits = ListTraits<T>;
    using Step = std::pair<const char*, std::function<void(Production&)>>;

    // The reference answer: null entries are passed over and the earliest entry wins when several
    // share a key.
    static std::shared_ptr<T> linear(Production& p, qint64 key)
    {
        for (const auto& entry : std::as_const(Traits::list(p)))
            if (entry && Traits::key(*entry) == key)
                return entry;
        return nullptr;
    }

    // Every key in the list, the keys once used, and some never used.
    static void expectSameAsLinear(Production& p, std::set<qint64>& keys)
    {
        for (const auto& entry : std::as_const(Traits::list(p)))
            if (entry)
                keys.insert(Traits::key(*entry));
        // Tried in every step, whether or not the list happens to hold them.
        for (const qint64 extra : {qint64(-1), qint64(0), qint64(999), qint64(5000)})
            keys.insert(extra);
        const Production& reader = p;
        for (const qint64 key : keys) {
            // The look-up first, so the walk's non-const access does not rebuild the index for it.
            const std::shared_ptr<T> found = Traits::forID(reader, key);
            // Compares the pointers, so another record with the same key is not accepted.
            EXPECT_EQ(found, linear(p, key)) << "key " << key;
        }
    }

    void run()
    {
        Store file;
        for (int row = 0; row < 4; ++row)
            file.add(s(Traits::table), {{s(Traits::column), s("Row %1").arg(row)}});
        Production& p = *file.production();
        // The steps below reach into the list by index, so they need the four rows to be loaded.
        ASSERT_EQ(Traits::list(p).size(), 4);

        // Lives outside the steps because one step appends it and the next inserts it into the
        // database.
        std::shared_ptr<T> pending;
        // The order counts, as later steps use what earlier ones left. The sizes run 4, 5, 5, 4,
        // 4, 5, 6, 6, 6, 7 and 0.
        const std::vector<Step> steps = {
            {"as loaded", [](Production&) {}},
            {"a new record appended before its insert",
             [&](Production& store) {
                 pending = std::make_shared<T>();
                 Traits::list(store).append(pending);
             }},
            // The insert gives the record its key in place: the list itself does not change.
            {"the appended record inserted", [&](Production& store) { pending->insertIntoDatabase(&store); }},
            {"a record deleted from the middle",
             [](Production& store) {
                 // The record is deleted while the list still holds it; its key must then find
                 // nothing.
                 Traits::list(store).at(1)->deleteFromDatabase();
                 Traits::list(store).removeAt(1);
             }},
            {"a key changed in place",
             [](Production& store) { Traits::setKey(*Traits::list(store).at(0), 700); }},
            {"a second record with the first one's key, later in the list",
             [](Production& store) {
                 // Key 700 now belongs to the first and the last entry, and the look-up must still
                 // give the first.
                 auto twin = std::make_shared<T>();
                 Traits::setKey(*twin, Traits::key(*Traits::list(store).at(0)));
                 Traits::list(store).append(twin);
             }},
            {"a record with the last one's key, at the front",
             [](Production& store) {
                 // The last entry is the twin with key 700, so three records now share it and the
                 // answer must move to this new one at the front.
                 auto twin = std::make_shared<T>();
                 Traits::setKey(*twin, Traits::key(*Traits::list(store).last()));
                 Traits::list(store).prepend(twin);
             }},
            {"the list reversed in place",
             [](Production& store) {
                 auto& list = Traits::list(store);
                 // Moves the entries through iterators, with no change of size. The answer for 700
                 // becomes the twin that was last before.
                 std::reverse(list.begin(), list.end());
             }},
            {"an entry replaced by a record of a new key",
             [](Production& store) {
                 auto other = std::make_shared<T>();
                 Traits::setKey(*other, 800);
                 // Assigned in place, again at the same size: 800 must be found and the replaced
                 // record's key must not.
                 Traits::list(store)[2] = other;
             }},
            {"a null entry in the list", [](Production& store) { Traits::list(store).insert(1, nullptr); }},
            {"the list emptied", [](Production& store) { Traits::list(store).clear(); }},
        };
        // Kept across the steps, so keys of records that were deleted, replaced or given another
        // key go on being asked for.
        std::set<qint64> keys;
        for (const auto& [name, apply] : steps) {
            SCOPED_TRACE(name);
            apply(p);
            expectSameAsLinear(p, keys);
        }
    }
};

using ListTypes = ::testing::Types<CameraRoll, ShootDay, SceneLocation>;
TYPED_TEST_SUITE(PermanentListIndex, ListTypes);

TYPED_TEST(PermanentListIndex, LooksUpAsALinearSearchAfterEveryChange)
{
    // The base class depends on the template parameter, so the call needs this-> for the name to
    // be found.
    this->run();
}

} // namespace
