// The store's scene selections: current, previous and wish-list scenes with the list of acts, the
// scenes still owed, the scenes of a shoot day, of script pages and of a scene number.
#include "store/CachedRecords.h"
#include "store/Production.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

using Scenes = QList<std::shared_ptr<Scene>>;

// Values for one scene row. The defaults describe a current scene without an act, so a test names
// only the fields it depends on; {"1", 0} is a scene 1 that is not current. Scenes with the
// default sort order 0 tie.
struct SceneRow {
    const char* number;
    qint64 current = 1;
    qint64 sortOrder = 0;
    const char* act = "";
};

// Stores the scene as included each time; the test of owed scenes changes that on the loaded
// object. Returns the key the tests expect back.
qint64 addScene(Store& store, const SceneRow& row)
{
    return store.add(s("tblScene"), {{s("SceneNumber"), s(row.number)},
                                     {s("CurrentVersionFlag"), row.current},
                                     {s("IncludedFlag"), 1},
                                     {s("SortOrder"), row.sortOrder},
                                     {s("Act"), s(row.act)}});
}

// Keeps order and repeats, so an expected list of keys also catches a wrong order or a scene
// handed out twice.
QList<qint64> keysOf(const Scenes& scenes)
{
    QList<qint64> keys;
    for (const auto& scene : scenes)
        keys.append(scene->sceneID());
    return keys;
}

// Reads how many holders a cached scene has. 0 and -1 are different answers: 0 is a scene that is
// cached while nobody holds it, -1 a scene the cache does not have.
qint64 countOf(Production& p, qint64 sceneID)
{
    const auto scene = p.sceneForID(sceneID);
    return scene ? scene->userCount() : -1; // -1: not cached
}

// ---- current scenes and acts --------------------------------------------------------------------

TEST(SceneSelectionsCurrent, WithoutScenesAnswersNoAndLeavesActsAlone)
{
    Store store;
    Production& p = *store.production();
    // Assigns through the reference that acts() returns. The entry is there to show that a
    // selection that finds nothing leaves the list alone instead of clearing it.
    p.acts() = QStringList{s("Act One")};
    Scenes scenes;
    EXPECT_FALSE(p.retainScenesCurrent(scenes));
    EXPECT_TRUE(scenes.isEmpty());
    EXPECT_EQ(p.acts(), QStringList{s("Act One")});
}

TEST(SceneSelectionsCurrent, ListsEachActOnceAndKeepsThemAcrossCalls)
{
    Store store;
    const qint64 a = addScene(store, {"1", 1, 1, "ONE"});
    const qint64 b = addScene(store, {"2", 1, 2, "ONE"});
    const qint64 c = addScene(store, {"3", 1, 3, ""});
    Production& p = *store.production();

    Scenes first;
    EXPECT_TRUE(p.retainScenesCurrent(first));
    EXPECT_EQ(keysOf(first), (QList<qint64>{a, b, c}));
    // Acts are listed in the order they are first met, once each. Scenes 1 and 2 share ONE, and
    // scene 3's empty act counts as an act of its own.
    EXPECT_EQ(p.acts(), (QStringList{s("ONE"), s("")}));

    // Scene 1 stops being current, a new scene with another act comes; ONE stays listed.
    p.sceneForID(a)->setCurrentVersionFlag(0);
    // The test changes both scenes in memory and saves neither. The second selection still follows
    // the changes, so for scenes that are loaded the held object decides, not its row. The new
    // scene 4 can only come from the table.
    p.sceneForID(b)->setAct(s("TWO"));
    const qint64 d = addScene(store, {"4", 1, 4, "THREE"});
    Scenes second;
    EXPECT_TRUE(p.retainScenesCurrent(second));
    // Scene 1 is out because of its flag alone; it is still held by the first array.
    EXPECT_EQ(keysOf(second), (QList<qint64>{b, c, d}));
    // No current scene has the act ONE any more, as scene 2 moved to TWO. The list only grows: new
    // acts go to the end and old ones stay in place.
    EXPECT_EQ(p.acts(), (QStringList{s("ONE"), s(""), s("TWO"), s("THREE")}));
    // Each array gives back the counts it took. Scenes 2 and 3 are in both arrays, so one release
    // would leave them held.
    p.releaseScenes(first, false);
    p.releaseScenes(second, false);
}

TEST(SceneSelectionsCurrent, AnArrayHoldingSomeGetsOnlyTheOthersButEveryActIsListed)
{
    Store store;
    const qint64 a = addScene(store, {"1", 1, 1, "ONE"});
    const qint64 b = addScene(store, {"2", 1, 2, "TWO"});
    Production& p = *store.production();
    Scenes scenes;
    // Puts scene 2 into the array before the selection runs, which gives it its single count.
    ASSERT_TRUE(p.retainScene(scenes, b));
    EXPECT_TRUE(p.retainScenesCurrent(scenes));
    // The scene already there keeps its place and the missing one is appended, so the result is
    // not in script order: 2 comes before 1.
    EXPECT_EQ(keysOf(scenes), (QList<qint64>{b, a}));
    EXPECT_EQ(countOf(p, a), 1);
    // Still 1: a scene the array already holds is not counted a second time, so one release of the
    // array is enough.
    EXPECT_EQ(countOf(p, b), 1);
    // The act of the scene already held comes first, although that scene sorts second.
    EXPECT_EQ(p.acts(), (QStringList{s("TWO"), s("ONE")}));
    p.releaseScenes(scenes, false);
}

TEST(SceneSelectionsVersions, EachSceneIsInTheSelectionOfItsFlagAndNumber)
{
    Store store;
    // The flag and the number together sort a scene into one selection: flag 1 is current, flag 0
    // with a number is previous, flag 0 without a number is wish list.
    const qint64 current = addScene(store, {"1", 1});
    const qint64 previous = addScene(store, {"1", 0});
    const qint64 wish = addScene(store, {"", 0});
    // Flag 2, with or without a number, belongs to none of the three, so neither of these scenes
    // may turn up below.
    addScene(store, {"4", 2});
    addScene(store, {"", 2});
    Production& p = *store.production();

    struct Case {
        const char* name;
        // Pointer to the member function under test; the three selections share a signature, so
        // one loop can run them all.
        bool (Production::*select)(Scenes&);
        QList<qint64> expected;
    };
    const Case cases[] = {
        {"current", &Production::retainScenesCurrent, {current}},
        {"previous", &Production::retainScenesPrevious, {previous}},
        {"wish list", &Production::retainScenesWishList, {wish}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenes scenes;
        EXPECT_TRUE((p.*c.select)(scenes));
        EXPECT_EQ(keysOf(scenes), c.expected);
        p.releaseScenes(scenes, false);
    }
    // Without a stored row of their kind the selections answer NO.
    store.exec(s("DELETE FROM tblScene WHERE CurrentVersionFlag = 0"));
    // With the rows of flag 0 gone, both the previous and the wish-list selection answer false and
    // leave the array empty.
    Scenes none;
    EXPECT_FALSE(p.retainScenesPrevious(none));
    EXPECT_FALSE(p.retainScenesWishList(none));
    EXPECT_TRUE(none.isEmpty());
}

// ---- owed scenes --------------------------------------------------------------------------------

TEST(SceneSelectionsOwed, AnIncludedSceneIsOwedForInsertsNotesOrAMissingCredit)
{
    struct Case {
        const char* name;
        qint64 included;
        qint64 oweInserts;
        const char* oweNotes;
        qint64 creditedDay;
        bool owed;
    };
    // An included scene is owed if any one of three things holds: inserts are owed, the notes hold
    // more than white space, or no shoot day is credited. Notes of blanks and a line break count
    // as empty, so the first case is settled by its credit. The omitted scene meets all three and
    // is still not owed.
    const Case cases[] = {
        {"blank notes, credited", 1, 0, " \n ", 5, false},
        {"blank notes, not credited", 1, 0, " \n ", 0, true},
        {"inserts owed", 1, 1, "", 5, true},
        {"notes owed", 1, 0, "a close-up", 5, true},
        {"omitted", 0, 1, "a close-up", 0, false},
    };
    Store store;
    QList<qint64> keys;
    // The loop only needs one scene per case; the values of the case are set later on the loaded
    // scenes. Key i therefore belongs to case i.
    for (const Case& c : cases) {
        Q_UNUSED(c);
        keys.append(addScene(store, {"1"}));
    }
    Production& p = *store.production();
    // Held for the whole test so that the scenes stay loaded with the values set below, which are
    // not saved. It is also the first of the two counts checked at the end.
    Scenes held;
    ASSERT_TRUE(p.retainScenesCurrent(held));
    QList<qint64> owed;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Case& c = cases[i];
        Scene& scene = *p.sceneForID(keys.at(i));
        scene.setIncludedFlag(c.included);
        scene.setOweInserts(c.oweInserts);
        scene.setOweNotes(s(c.oweNotes));
        scene.setShootDayCreditedID(c.creditedDay);
        if (c.owed)
            owed.append(keys.at(i));
    }

    Scenes scenes;
    EXPECT_TRUE(p.retainScenesOwed(scenes));
    // The scenes tie on sort order, and the owed ones come in the order they were added: cases
    // two, three and four.
    EXPECT_EQ(keysOf(scenes), owed);
    // The borrowed current scenes went back: one count for the test's array, one for the result.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(countOf(p, keys.at(i)), cases[i].owed ? 2 : 1);
    }
    p.releaseScenes(scenes, false);
    p.releaseScenes(held, false);
}

// The only scene is a previous version, so there is no current one. Unlike retainScenesCurrent(),
// which answers false in that situation, this selection answers true and leaves the array empty.
TEST(SceneSelectionsOwed, WithoutCurrentScenesAnswersYesWithNothing)
{
    Store store;
    addScene(store, {"1", 0});
    Production& p = *store.production();
    Scenes scenes;
    EXPECT_TRUE(p.retainScenesOwed(scenes));
    EXPECT_TRUE(scenes.isEmpty());
}

// ---- scenes of a shoot day ----------------------------------------------------------------------

TEST(SceneSelectionsShootDay, DayZeroGivesTheCurrentScenesInScriptOrder)
{
    Store store;
    // Stored as 3, 1, 2, so that the expected 1, 2, 3 can come only from the sort order. The
    // version of scene 2 with flag 0 shares its sort order with the current one and must be left
    // out.
    const qint64 third = addScene(store, {"3", 1, 30});
    const qint64 first = addScene(store, {"1", 1, 10});
    addScene(store, {"2", 0, 20});
    const qint64 second = addScene(store, {"2", 1, 20});
    Production& p = *store.production();
    Scenes scenes;
    // The typed zero picks the overload that takes a shoot day's key; a string list picks the
    // pages and a single string the scene number.
    EXPECT_TRUE(p.retainScenes(scenes, qint64(0)));
    EXPECT_EQ(keysOf(scenes), (QList<qint64>{first, second, third}));
    for (const qint64 key : {first, second, third})
        EXPECT_EQ(countOf(p, key), 1);
    p.releaseScenes(scenes, false);
}

TEST(SceneSelectionsShootDay, TheScenesOfTheDaysShotsComeOnceWhereFirstMet)
{
    Store store;
    // Not a current version: the selection of a day goes by what was shot and takes it all the
    // same.
    const qint64 x = addScene(store, {"10", 0});
    const qint64 y = addScene(store, {"11"});
    const qint64 z = addScene(store, {"12"});
    const qint64 day = store.add(s("tblShootDay"), {{s("Day"), 1}});
    const qint64 otherDay = store.add(s("tblShootDay"), {{s("Day"), 2}});
    auto shot = [&](qint64 shootDayID) { return store.add(s("tblShot"), {{s("ShootDayID"), shootDayID}}); };
    auto cover = [&](qint64 shotID, qint64 sceneID) {
        return store.add(s("tblShotScene"), {{s("ShotID"), shotID}, {s("SceneID"), sceneID}});
    };
    const qint64 first = shot(day);
    const qint64 second = shot(day);
    shot(day); // no shot scenes
    const qint64 elsewhere = shot(otherDay);
    // Braces evaluate their elements from left to right, so the link to scene 11 is stored before
    // the link to scene 10. The expected order, 11 then 10, depends on this.
    const std::pair firstLinks{cover(first, y), cover(first, x)};
    const qint64 secondsLink = cover(second, x);
    cover(second, 999); // a scene deleted since
    // Belongs to a shot of another day, so scene 12 must not appear.
    cover(elsewhere, z);
    Production& p = *store.production();

    // Someone else already holds the first shot and scene 11.
    QList<std::shared_ptr<Shot>> otherShots;
    ASSERT_TRUE(p.retainShot(otherShots, first));
    Scenes otherScenes;
    ASSERT_TRUE(p.retainScene(otherScenes, y));

    Scenes scenes;
    EXPECT_TRUE(p.retainScenes(scenes, day));
    // Scene 10 is covered by both shots of the day but comes once, at the place where the first
    // shot met it. The deleted scene 999 adds nothing.
    EXPECT_EQ(keysOf(scenes), (QList<qint64>{y, x}));
    // Scene 11 has two holders, the other array and this result; scene 10 was loaded by the
    // selection and has the result as its only holder.
    EXPECT_EQ(countOf(p, y), 2);
    EXPECT_EQ(countOf(p, x), 1);
    // What the selection borrowed is back: the held shot at its count, the rest out of the cache.
    EXPECT_EQ(p.shotForID(first)->userCount(), 1);
    // The day has three shots, and only the one held elsewhere is still cached; the other two were
    // loaded for the selection and dropped again.
    EXPECT_EQ(p.shots().size(), 1);
    // The link to the deleted scene loads without its row (its load joins the scene) and stays
    // cached uncounted, as any record a loader finds and no retain hands out.
    for (const qint64 key : {firstLinks.first, firstLinks.second, secondsLink})
        EXPECT_FALSE(p.shotSceneForID(key));
    for (const auto& shotScene : p.shotScenes())
        EXPECT_EQ(shotScene->userCount(), 0);

    Scenes none;
    // A day without shots also answers true, with an empty array.
    const qint64 emptyDay = store.add(s("tblShootDay"), {{s("Day"), 3}});
    EXPECT_TRUE(p.retainScenes(none, emptyDay));
    EXPECT_TRUE(none.isEmpty());

    p.releaseScenes(scenes, false);
    p.releaseScenes(otherScenes, false);
    p.releaseShots(otherShots, false);
}

// ---- scenes of pages and of a number ------------------------------------------------------------

TEST(SceneSelectionsPages, PageByPageTheCurrentScenesOnEachPageOnce)
{
    Store store;
    const qint64 spanning = addScene(store, {"2", 1, 2});
    const qint64 early = addScene(store, {"1", 1, 1});
    const qint64 old = addScene(store, {"1", 0, 1});
    const qint64 quoted = addScene(store, {"5", 1, 5});
    auto part = [&](qint64 sceneID, const char* page) {
        store.add(s("tblScriptPart"), {{s("SceneID"), sceneID}, {s("PageNumber"), s(page)}});
    };
    // Scene 2 has two parts on page 3 and one on page 4. However many parts and pages match, it
    // may come only once.
    part(spanning, "3");
    part(spanning, "3");
    part(spanning, "4");
    part(early, "4");
    part(early, "3");
    // A previous version on a requested page; it stays out because only current scenes are wanted.
    part(old, "3");
    part(quoted, "O'Neill's");
    Production& p = *store.production();

    struct Case {
        const char* name;
        QStringList pages;
        QList<qint64> expected;
    };
    // For pages 4 and 3, page 4 already yields both scenes, scene 1 first by sort order although
    // its part was added later. Page 3 then has nothing new to add. The page with apostrophes has
    // to be found like any other.
    const Case cases[] = {
        {"no pages", {}, {}},
        {"two pages", {s("4"), s("3")}, {early, spanning}},
        {"apostrophe", {s("O'Neill's")}, {quoted}},
        {"no such page", {s("99")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenes scenes;
        // True in each case, including no pages and a page that does not exist; only the array
        // tells whether something was found.
        EXPECT_TRUE(p.retainScenes(scenes, c.pages));
        EXPECT_EQ(keysOf(scenes), c.expected);
        p.releaseScenes(scenes, false);
    }
}

TEST(SceneSelectionsNumber, EveryVersionWithTheNumber)
{
    Store store;
    const qint64 older = addScene(store, {"12", 0});
    // Starts with 12 but is another number; the match has to be exact.
    addScene(store, {"12A"});
    const qint64 current = addScene(store, {"12"});
    const qint64 oldest = addScene(store, {"12", 0});
    Production& p = *store.production();
    // Someone holds the current scene 12: the selection hands out that same instance.
    Scenes held;
    ASSERT_TRUE(p.retainScene(held, current));
    Scenes scenes;
    EXPECT_TRUE(p.retainScenes(scenes, s("12")));
    QList<qint64> keys = keysOf(scenes);
    // The test fixes which scenes come, not their order, so the keys are sorted before comparing.
    // The expected list is in the order the rows were added.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<qint64>{older, current, oldest}));
    // One count from the array that already held it and one from this selection.
    EXPECT_EQ(countOf(p, current), 2);
    // Compares pointers, so an equal second copy of the scene would fail here.
    EXPECT_TRUE(scenes.contains(held.first()));
    p.releaseScenes(scenes, false);
    p.releaseScenes(held, false);
}

} // namespace
