// The record operations that borrow records through the store or find them in its cache and
// permanent lists: credit values and the scene heading, a scene's characters, the comparators that
// borrow, and the values a take, a script part, a shot and a character link take from the store.
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "store/CachedRecords.h"
#include "store/RecordSort.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The list type that the retain calls fill and the release calls empty. The store counts the users
// of a record and drops it from its cache once the last holder gives it back. Some tests also use
// it for plain lists of records built in memory.
template <class T> using Holder = QList<std::shared_ptr<T>>;

// Built in memory without a row in the database. Tests hand such values to setIntExts, which puts
// them in the production's permanent list, where a scene finds them by key.
std::shared_ptr<IntExt> intExt(qint64 key, const char* title)
{
    auto value = std::make_shared<IntExt>();
    value->setIntExtID(key);
    value->setTitle(s(title));
    return value;
}

// The counterpart of intExt for setSceneLocations; the key given here is what a scene's location
// ID has to match.
std::shared_ptr<SceneLocation> location(qint64 key, const char* title)
{
    auto value = std::make_shared<SceneLocation>();
    value->setSceneLocationID(key);
    value->setTitle(s(title));
    return value;
}

} // namespace

// ---- Scene: credit values ----

TEST(SceneCredits, TheLoadTakesItsCreditedValuesFromTheCredits)
{
    Store store;
    // The 40 eighths and shoot day 9 in the scene's own row are there to be overruled. The load
    // adds up the credits instead: 3 + 5 = 8 eighths and 45.5 + 60.0 = 105.5 seconds.
    const qint64 scene =
        store.add(s("tblScene"),
                  {{s("ActualRunningTime"), 12.0}, {s("EighthsCredited"), 40}, {s("ShootDayCreditedID"), 9}});
    store.add(s("tblSceneCredited"), {{s("SceneID"), scene},
                                      {s("EighthsCredited"), 3},
                                      {s("SecondsCredited"), 45.5},
                                      {s("ShootDayID"), 4},
                                      {s("FullyCreditedThisDay"), 1}});
    store.add(s("tblSceneCredited"), {{s("SceneID"), scene},
                                      {s("EighthsCredited"), 5},
                                      {s("SecondsCredited"), 60.0},
                                      {s("ShootDayID"), 7},
                                      {s("FullyCreditedThisDay"), 1}});
    // This scene has values in its row but no credits, so its load must answer 0 for them rather
    // than fall back on 30.0 and 6.
    const qint64 bare = store.add(s("tblScene"), {{s("ActualRunningTime"), 30.0}, {s("EighthsCredited"), 6}});
    Production& p = *store.production();

    Holder<Scene> scenes;
    ASSERT_TRUE(p.retainScene(scenes, scene));
    ASSERT_TRUE(p.retainScene(scenes, bare));
    const Scene& credited = *scenes.at(0);
    EXPECT_EQ(credited.eighthsCredited(), 8);
    EXPECT_FLOAT_EQ(credited.actualRunningTime(), 105.5f);
    // The copy keeps the 12 from the row while the value itself is the credited 105.5. That
    // difference is what the next save picks up, as the following test shows.
    EXPECT_FLOAT_EQ(credited.actualRunningTime_OV(), 12.0f);
    EXPECT_EQ(credited.shootDayCreditedID(), 7); // the completing credit handed out last
    // The XML drops the fraction, so 105.5 is written as 105.
    EXPECT_TRUE(credited.xml().contains(s("<ACTUALRUNNINGTIME>105</ACTUALRUNNINGTIME>")));
    // Replacing row values by credited ones during the load does not count as an edit, even though
    // the two now differ.
    EXPECT_FALSE(credited.isDirty());
    EXPECT_TRUE(p.sceneCrediteds().isEmpty()); // the credits it borrowed are back

    const Scene& uncredited = *scenes.at(1);
    EXPECT_EQ(uncredited.eighthsCredited(), 0);
    EXPECT_EQ(uncredited.shootDayCreditedID(), 0);
    EXPECT_FLOAT_EQ(uncredited.actualRunningTime(), 0.0f);
    p.releaseScenes(scenes, false);
}

TEST(SceneCredits, AUnitFileLogsTheCreditedRunningTimeWithTheNextSave)
{
    Store store(testdb::Kind::UnitFile);
    const qint64 scene = store.add(s("tblScene"), {{s("ActualRunningTime"), 12.0}});
    store.add(s("tblSceneCredited"), {{s("SceneID"), scene}, {s("SecondsCredited"), 20.0}});
    store.setMaxID(s("tblScene"), scene);
    Production& p = *store.production();
    Holder<Scene> scenes;
    ASSERT_TRUE(p.retainScene(scenes, scene));
    // The only edit made here. The running time was already changed from 12 to 20 by the load,
    // without marking the scene, and it waits for a save that something else causes.
    scenes.first()->setEffectNotes(s("rain"));
    scenes.first()->save();
    // Both columns are logged, the running time ahead of the edited notes. Opening a scene and
    // saving an unrelated field in a unit file can therefore also send a new running time.
    EXPECT_EQ(store.changeRows(),
              (QList<QVariantList>{recordtest::changeRow("U", "tblScene", scene, "ActualRunningTime"),
                                   recordtest::changeRow("U", "tblScene", scene, "EffectNotes")}));
    EXPECT_EQ(store.value(s("SELECT ActualRunningTime FROM tblScene")).toDouble(), 20.0);
    p.releaseScenes(scenes, false);
}

// ---- Scene: heading ----

TEST(SceneHeading, IntExtLocationAndExtension)
{
    struct Case {
        const char* name;
        qint64 intExtID;
        qint64 locationID;
        const char* extension;
        const char* heading;
    };
    // A title without a closing full stop gets one, so "INT" and "INT." give the same heading. The
    // extension brings its own " - " even when nothing stands before it, and an int/ext without a
    // location keeps its trailing space.
    const Case cases[] = {
        {"all three", 1, 1, "DAY", "INT. KITCHEN - DAY"},
        {"a title with its full stop", 2, 1, "DAY", "INT. KITCHEN - DAY"},
        {"an inner full stop only", 3, 1, "DAY", "INT./EXT. KITCHEN - DAY"},
        {"an inner and a last full stop", 4, 1, "DAY", "INT./EXT.. KITCHEN - DAY"},
        {"extension only", 0, 0, "DAY", " - DAY"},
        {"int/ext only", 1, 0, "", "INT. "},
    };
    Store store;
    Production& p = *store.production();
    // The lists are set directly, so the headings are put together without any rows in the
    // database.
    p.setIntExts({intExt(1, "INT"), intExt(2, "INT."), intExt(3, "INT./EXT"), intExt(4, "INT./EXT.")});
    p.setSceneLocations({location(1, "KITCHEN")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.setProduction(&p);
        // Without this flag the heading would come from the scene's first script part, and the
        // three values set below would be ignored.
        scene.setHasHeading(1);
        scene.setIntExtID(c.intExtID);
        scene.setSceneLocationID(c.locationID);
        scene.setExtension(s(c.extension));
        EXPECT_EQ(scene.sceneHeading(), s(c.heading));
    }
}

TEST(SceneHeading, WithoutAHeadingTheFirstScriptPartSpeaks)
{
    Store store;
    // The extension is set although the scene has no heading, to show that "NIGHT" does not find
    // its way into the text taken from the script part.
    const qint64 scene = store.add(s("tblScene"), {{s("HasHeading"), 0}, {s("Extension"), s("NIGHT")}});
    const qint64 empty = store.add(s("tblScene"), {{s("HasHeading"), 0}});
    store.add(s("tblScriptPart"), {{s("SceneID"), scene}, {s("ScriptText"), s("A field at dawn.")}});
    store.add(s("tblScriptPart"), {{s("SceneID"), scene}, {s("ScriptText"), s("Later.")}});
    Production& p = *store.production();
    Holder<Scene> scenes;
    ASSERT_TRUE(p.retainScene(scenes, scene));
    ASSERT_TRUE(p.retainScene(scenes, empty));
    EXPECT_EQ(scenes.at(0)->sceneHeading(), s("A field at dawn."));
    // Without a heading and without script parts there is nothing to quote, and the answer is an
    // empty string rather than an error.
    EXPECT_EQ(scenes.at(1)->sceneHeading(), QString());
    // The script parts were fetched only to read the first text, and the store must hold none of
    // them afterwards.
    EXPECT_TRUE(p.scriptParts().isEmpty());
    p.releaseScenes(scenes, false);
}

TEST(SceneHeading, AnUnknownLocationKeyIsClearedAndSaved)
{
    Store store(testdb::Kind::UnitFile);
    // No location has key 44, so the heading below can use only the extension.
    const qint64 scene = store.add(
        s("tblScene"), {{s("HasHeading"), 1}, {s("SceneLocationID"), 44}, {s("Extension"), s("DAY")}});
    store.setMaxID(s("tblScene"), scene);
    Production& p = *store.production();
    Holder<Scene> scenes;
    ASSERT_TRUE(p.retainScene(scenes, scene));
    // Asking for the heading is not a pure read here: finding no location for the key, it sets the
    // key to 0 and writes that to the database at once.
    EXPECT_EQ(scenes.first()->sceneHeading(), s(" - DAY"));
    EXPECT_EQ(scenes.first()->sceneLocationID(), 0);
    EXPECT_FALSE(scenes.first()->isDirty());
    EXPECT_EQ(store.value(s("SELECT SceneLocationID FROM tblScene")).toLongLong(), 0);
    // The clearing is logged like a user's edit, so in a unit file merely showing a heading can
    // add a change row.
    EXPECT_EQ(store.changeRows(),
              (QList<QVariantList>{recordtest::changeRow("U", "tblScene", scene, "SceneLocationID")}));
    p.releaseScenes(scenes, false);
}

// ---- Scene: characters ----

TEST(SceneCharacters, PopulateOnceAndDeleteALinkWithTheOnlyLinksNotes)
{
    Store store;
    const qint64 scene = store.add(s("tblScene"), {{s("SceneNumber"), s("1")}});
    const qint64 anna = store.add(s("tblCharacter"), {{s("CharacterName"), s("ANNA")}});
    const qint64 ben = store.add(s("tblCharacter"), {{s("CharacterName"), s("BEN")}});
    // Anna gets two links to the scene, of types 1 and 2, and Ben gets one. With two notes each,
    // this separates deleting one link of several from deleting a character's last link.
    const qint64 annaOnScreen =
        store.add(s("tblCharacterInScene"),
                  {{s("SceneID"), scene}, {s("CharacterID"), anna}, {s("CharacterInSceneTypeID"), 1}});
    store.add(s("tblCharacterInScene"),
              {{s("SceneID"), scene}, {s("CharacterID"), anna}, {s("CharacterInSceneTypeID"), 2}});
    const qint64 benLink =
        store.add(s("tblCharacterInScene"), {{s("SceneID"), scene}, {s("CharacterID"), ben}});
    const auto note = [&](qint64 character, qint64 department) {
        return store.add(
            s("tblSceneCharacterNote"),
            {{s("SceneID"), scene}, {s("CharacterID"), character}, {s("DepartmentID"), department}});
    };
    note(anna, 1);
    note(ben, 1);
    note(ben, 2);
    const qint64 annaHair = note(anna, 2);
    Production& p = *store.production();

    Holder<Scene> scenes;
    ASSERT_TRUE(p.retainScene(scenes, scene));
    Scene& sc = *scenes.first();
    // Called twice on purpose: the second call must neither add the three links again nor raise
    // their user count above 1.
    sc.populate();
    sc.populate();
    ASSERT_EQ(sc.charactersInScene().size(), 3);
    EXPECT_TRUE(sc.populated());
    EXPECT_EQ(sc.charactersInScene().first()->userCount(), 1);

    // One of Anna's two links: her notes stay.
    sc.deleteCharacterInScene(p.characterInSceneForID(annaOnScreen));
    // The deleted link has to leave the scene's own list, 3 to 2, as well as the store's cache; a
    // link left in either place would outlive its row.
    EXPECT_EQ(sc.charactersInScene().size(), 2);
    EXPECT_FALSE(p.characterInSceneForID(annaOnScreen));
    EXPECT_EQ(store.value(s("SELECT COUNT(*) FROM tblSceneCharacterNote")).toInt(), 4);

    // Ben's only link: his two notes go, fetched for the purpose and given back.
    sc.deleteCharacterInScene(p.characterInSceneForID(benLink));
    EXPECT_EQ(store.value(s("SELECT COUNT(*) FROM tblSceneCharacterNote WHERE CharacterID=?"), {ben}).toInt(),
              0);
    EXPECT_EQ(store.value(s("SELECT COUNT(*) FROM tblCharacterInScene")).toInt(), 1);
    // The notes were borrowed only to be deleted, so neither the scene's list nor the store's
    // cache may keep one of them.
    EXPECT_TRUE(sc.sceneCharacterNotes().isEmpty());
    EXPECT_TRUE(p.sceneCharacterNotes().isEmpty());
    EXPECT_EQ(sc.charactersInScene().size(), 1);

    // Notes already in hand are used as they are: the deleted one leaves them.
    ASSERT_TRUE(p.retainSceneCharacterNotesForSceneID(sc.sceneCharacterNotes(), scene));
    // The link left is Anna's second one and now her only one, so this time her two notes go with
    // it, taking the table from 2 rows to 0.
    sc.deleteCharacterInScene(sc.charactersInScene().first());
    EXPECT_EQ(store.value(s("SELECT COUNT(*) FROM tblSceneCharacterNote")).toInt(), 0);
    EXPECT_TRUE(sc.sceneCharacterNotes().isEmpty());
    // Her note must also be gone from the store's cache, where the retain above had put it.
    EXPECT_FALSE(p.sceneCharacterNoteForID(annaHair));
    EXPECT_TRUE(sc.charactersInScene().isEmpty());
    EXPECT_TRUE(p.characterInScenes().isEmpty());
    p.releaseScenes(scenes, false);
    // Checked after the scene has been released: giving back what it still held must not run into
    // the links and notes deleted above.
    EXPECT_EQ(p.staleReleaseCount(), 0);
}

TEST(SceneCharacters, AScenesDestructionGivesItsCharactersBackOnlyWhileTheStoreIsOpen)
{
    Store store;
    const qint64 scene = store.add(s("tblScene"), {{s("SceneNumber"), s("1")}});
    const qint64 anna = store.add(s("tblCharacter"), {{s("CharacterName"), s("ANNA")}});
    store.add(s("tblCharacterInScene"), {{s("SceneID"), scene}, {s("CharacterID"), anna}});
    Production& p = *store.production();
    {
        // Made directly instead of through retainScene, so no release call tidies up for it. Only
        // the scene's destructor can give the populated characters back.
        auto own = std::make_shared<Scene>(scene, &p);
        own->populate();
        ASSERT_EQ(p.characterInScenes().size(), 1);
    }
    EXPECT_TRUE(p.characterInScenes().isEmpty());

    auto kept = std::make_shared<Scene>(scene, &p);
    kept->populate();
    // Empties the store before the scene is destroyed. The destructor must notice this and not
    // hand its characters back to a store that has let them go.
    p.removeAllObjects(); // the store closes while the scene lives on
    kept.reset();
    // Nothing is left to compare; the test passes by getting through the reset above without a
    // crash.
    SUCCEED();
}

// ---- comparators that borrow ----

TEST(BorrowingComparators, DepartmentNotesByCharacterNumber)
{
    Store store;
    // Number 3 is inserted before number 1, so the order of the keys is the reverse of the order
    // of the numbers and a sort by key would fail.
    const qint64 three = store.add(s("tblCharacter"), {{s("CharacterNumber"), 3}});
    const qint64 one = store.add(s("tblCharacter"), {{s("CharacterNumber"), 1}});
    Production& p = *store.production();
    // The notes exist only in memory, but each needs the production, as the comparator looks up
    // the character's number there.
    const auto noteOf = [&](qint64 character, qint64 department) {
        auto n = std::make_shared<SceneCharacterNote>();
        n->setProduction(&p);
        n->setCharacterID(character);
        n->setDepartmentID(department);
        return n;
    };
    // Packs character and department into one number, so character 999 in department 2 reads 9992.
    // This stays unambiguous because the departments used are below 10.
    const auto departments = [](const Holder<SceneCharacterNote>& notes) {
        QList<qint64> out;
        for (const auto& n : notes)
            out.append(n->characterID() * 10 + n->departmentID());
        return out;
    };
    // Character 0 and the unknown 999 both count as having no character, so their departments
    // decide between them: 2 comes before 4, whatever their keys are.
    Holder<SceneCharacterNote> notes{noteOf(three, 1), noteOf(one, 3), noteOf(0, 4),
                                     noteOf(one, 1),   noteOf(one, 2), noteOf(999, 2)};
    record::stableSort(notes, &SceneCharacterNote::sortByCharacterNumber);
    // The props note and the note whose character is gone come first (by department), then 1, then 3.
    EXPECT_EQ(departments(notes),
              (QList<qint64>{999 * 10 + 2, 4, one * 10 + 1, one * 10 + 2, one * 10 + 3, three * 10 + 1}));
    EXPECT_TRUE(p.characters().isEmpty()); // loaded only for the comparisons, and given back

    // HairNote has a comparator of the same name with different ties: one character against itself
    // answers Descending, while two notes without a known character answer Same.
    const auto legacy = [&](qint64 character) {
        HairNote n;
        n.setProduction(&p);
        n.setCharacterID(character);
        return n;
    };
    EXPECT_EQ(legacy(one).sortByCharacterNumber(legacy(three)), record::Ordering::Ascending);
    EXPECT_EQ(legacy(0).sortByCharacterNumber(legacy(one)), record::Ordering::Ascending);
    EXPECT_EQ(legacy(one).sortByCharacterNumber(legacy(0)), record::Ordering::Descending);
    EXPECT_EQ(legacy(0).sortByCharacterNumber(legacy(998)), record::Ordering::Same);
    EXPECT_EQ(legacy(one).sortByCharacterNumber(legacy(one)),
              record::Ordering::Descending); // one character against itself answers Descending
    // PropNote answers Same for one character against itself, where HairNote answers Descending.
    // The tie rule belongs to each class and cannot be carried over from one to the other.
    PropNote a;
    a.setProduction(&p);
    a.setCharacterID(one);
    EXPECT_EQ(a.sortByCharacterNumber(a), record::Ordering::Same);
    EXPECT_TRUE(p.characters().isEmpty());
}

TEST(BorrowingComparators, CharactersOnSetLeaveNoHolder)
{
    Store store;
    const qint64 anna = store.add(s("tblCharacter"), {{s("CharacterNumber"), 2}, {s("ActorName"), s("zoe")}});
    const qint64 ben = store.add(s("tblCharacter"), {{s("CharacterNumber"), 1}, {s("ActorName"), s("Adam")}});
    Production& p = *store.production();
    Holder<Character> held;
    // Ben is held by the test and Anna is not, so the comparators meet both cases: a character
    // already in the cache and one that has to be loaded for the comparison.
    ASSERT_TRUE(p.retainCharacter(held, ben));
    const auto onSet = [&](qint64 character) {
        CharacterOnSet c;
        c.setProduction(&p);
        c.setCharacterID(character);
        return c;
    };
    EXPECT_EQ(onSet(anna).sortByCharacterNumber(onSet(anna)), record::Ordering::Same);
    EXPECT_EQ(onSet(anna).sortByActorName(onSet(anna)), record::Ordering::Same);
    EXPECT_EQ(onSet(anna).sortByCharacterNumber(onSet(ben)), record::Ordering::Descending);
    EXPECT_EQ(onSet(ben).sortByActorName(onSet(anna)), record::Ordering::Ascending);
    EXPECT_EQ(onSet(77).sortByCharacterNumber(onSet(ben)),
              record::Ordering::Descending); // missing goes after
    // Two missing characters tie. A single missing one goes last here, whereas the department
    // notes above put theirs first.
    EXPECT_EQ(onSet(77).sortByActorName(onSet(78)), record::Ordering::Same);
    EXPECT_EQ(p.characters().size(), 1); // anna came and went
    // The comparisons borrowed Ben several times; a count still at 1 shows that each borrow was
    // given back.
    EXPECT_EQ(held.first()->userCount(), 1);
    p.releaseCharacters(held, false);
}

TEST(BorrowingComparators, CameraLinePartsAtOneHeightByTheirScriptParts)
{
    Store store;
    const qint64 early = store.add(s("tblScriptPart"), {{s("PageOrder"), 1}});
    const qint64 late = store.add(s("tblScriptPart"), {{s("PageOrder"), 2}});
    Production& p = *store.production();
    // Every part starts at height 100, so sortByYStart cannot decide by height and has to fall
    // back on the script parts. That is why one expected answer serves both comparators below.
    const auto part = [&](qint64 scriptPart, float percentage, qint64 lineType) {
        CameraLinePart c;
        c.setProduction(&p);
        c.setYStart(100.0f);
        c.setScriptPartIDStart(scriptPart);
        c.setScriptPartPercentage(percentage);
        c.setLineType(lineType);
        return c;
    };
    struct Case {
        const char* name;
        CameraLinePart a, b;
        record::Ordering answer;
    };
    // The page order decides first, then the percentage within one script part, then the line
    // type. The page order cases set 0.9 and type 4 against 0.1 and type 1, so the lower keys
    // point the other way. Equal parts answer Descending, and so does a start part that is not
    // found.
    const Case cases[] = {
        {"same part, smaller percentage", part(early, 0.2f, 4), part(early, 0.5f, 1),
         record::Ordering::Ascending},
        {"same part, greater percentage", part(early, 0.5f, 1), part(early, 0.2f, 4),
         record::Ordering::Descending},
        {"same percentage, smaller type", part(early, 0.5f, 1), part(early, 0.5f, 4),
         record::Ordering::Ascending},
        {"same percentage, same type", part(early, 0.5f, 4), part(early, 0.5f, 4),
         record::Ordering::Descending},
        {"earlier page order", part(early, 0.9f, 4), part(late, 0.1f, 1), record::Ordering::Ascending},
        {"later page order", part(late, 0.1f, 1), part(early, 0.9f, 4), record::Ordering::Descending},
        {"a start part not found", part(999, 0.1f, 1), part(early, 0.9f, 4), record::Ordering::Descending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.sortByYStart(c.b), c.answer);
        EXPECT_EQ(c.a.sortByScriptPartPageOrderPercentage(c.b), c.answer);
    }
    // The script parts were loaded to read their page order and must all be back.
    EXPECT_TRUE(p.scriptParts().isEmpty());
}

TEST(BorrowingComparators, CreditsByShootDayAndBySceneSortOrder)
{
    Store store;
    Production& p = *store.production();
    const auto day = [](qint64 key, qint64 number, qint64 unit) {
        auto d = std::make_shared<ShootDay>();
        d->setShootDayID(key);
        d->setDay(number);
        d->setUnitID(unit);
        return d;
    };
    // Days 1 and 2 share the day number 3 and differ in unit, while the day with key 3 has the
    // number 2. The expected order of keys is therefore 3, 2, 1: the lower day number first, then
    // the higher unit.
    p.setShootDays({day(1, 3, 1), day(2, 3, 2), day(3, 2, 1)});
    const auto credit = [&](qint64 shootDay) {
        auto c = std::make_shared<SceneCredited>();
        c->setProduction(&p);
        c->setShootDayID(shootDay);
        return c;
    };
    Holder<SceneCredited> credits{credit(1), credit(2), credit(3)};
    record::stableSort(credits, &SceneCredited::sortByShootDay);
    EXPECT_EQ(credits.at(0)->shootDayID(), 3);
    EXPECT_EQ(credits.at(1)->shootDayID(), 2); // unit 2 before unit 1 on day 3
    EXPECT_EQ(credits.at(2)->shootDayID(), 1);
    EXPECT_EQ(credit(1)->sortByShootDay(*credit(1)), record::Ordering::Same);
    EXPECT_EQ(credit(99)->sortByShootDay(*credit(3)), record::Ordering::Ascending); // unknown: day 0

    // The scene that sorts second gets the lower key, so comparing scene keys instead of sort
    // orders would give the opposite answer.
    const qint64 second = store.add(s("tblScene"), {{s("SortOrder"), 20}});
    const qint64 first = store.add(s("tblScene"), {{s("SortOrder"), 10}});
    Holder<Scene> scenes;
    ASSERT_TRUE(p.retainScene(scenes, second));
    ASSERT_TRUE(p.retainScene(scenes, first));
    const auto ofScene = [&](qint64 scene) {
        auto c = credit(0);
        c->setSceneID(scene);
        return c;
    };
    EXPECT_EQ(ofScene(first)->sortBySceneSortOrder(*ofScene(second)), record::Ordering::Ascending);
    EXPECT_EQ(ofScene(second)->sortBySceneSortOrder(*ofScene(first)), record::Ordering::Descending);
    EXPECT_EQ(ofScene(first)->sortBySceneSortOrder(*ofScene(first)), record::Ordering::Same);
    // A scene that is not found sorts ahead of the one with sort order 10, just as an unknown
    // shoot day sorts ahead of the known ones.
    EXPECT_EQ(ofScene(999)->sortBySceneSortOrder(*ofScene(first)), record::Ordering::Ascending);
    p.releaseScenes(scenes, false);
}

TEST(BorrowingComparators, ScenesByIntExtAndLocation)
{
    Store store;
    Production& p = *store.production();
    p.setIntExts({intExt(1, "EXT."), intExt(2, "INT.")});
    p.setSceneLocations({location(1, "garden"), location(2, "HALL")});
    // Builds a scene in memory from just the keys the comparators read. The imported text is the
    // location title carried by the scene itself, separate from the location its key points to.
    const auto scene = [&](qint64 intExtID, qint64 locationID, qint64 sortOrder, const char* imported = "") {
        Scene sc;
        sc.setProduction(&p);
        sc.setIntExtID(intExtID);
        sc.setSceneLocationID(locationID);
        sc.setSortOrder(sortOrder);
        sc.setLocationTitle(s(imported));
        return sc;
    };
    // The comparator is part of the case as a member pointer, so one loop can run both orders over
    // the same kind of data.
    struct Case {
        const char* name;
        Scene a, b;
        record::Ordering (Scene::*order)(const Scene&) const;
        record::Ordering answer;
    };
    // In most rows the sort orders point against the expected answer, so a comparator that skipped
    // to its last key would be caught. "garden" before "HALL" needs case to be ignored. A scene
    // with an int/ext goes before one without; if neither has one, the imported texts are
    // compared, not the location titles, which is how "attic" beats "Barn" although HALL follows
    // garden.
    const Case cases[] = {
        {"location title without case", scene(0, 1, 9), scene(0, 2, 1), &Scene::sortByLocation,
         record::Ordering::Ascending},
        {"unknown location is the empty title", scene(0, 77, 9), scene(0, 1, 1), &Scene::sortByLocation,
         record::Ordering::Ascending},
        {"same location: sort order", scene(0, 2, 5), scene(0, 2, 1), &Scene::sortByLocation,
         record::Ordering::Descending},
        {"with int/ext first", scene(2, 2, 9), scene(0, 1, 1), &Scene::sortByIntExtLocation,
         record::Ordering::Ascending},
        {"without int/ext: imported texts", scene(0, 2, 9, "attic"), scene(0, 1, 1, "Barn"),
         &Scene::sortByIntExtLocation, record::Ordering::Ascending},
        {"without int/ext: then sort order", scene(0, 2, 9, "barn"), scene(0, 1, 1, "Barn"),
         &Scene::sortByIntExtLocation, record::Ordering::Descending},
        {"int/ext titles", scene(2, 1, 1), scene(1, 2, 9), &Scene::sortByIntExtLocation,
         record::Ordering::Descending},
        {"same int/ext: locations", scene(2, 1, 9), scene(2, 2, 1), &Scene::sortByIntExtLocation,
         record::Ordering::Ascending},
        {"all keys equal", scene(2, 1, 1), scene(2, 1, 1), &Scene::sortByIntExtLocation,
         record::Ordering::Same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((c.a.*c.order)(c.b), c.answer);
    }
    Scene dayTwo = scene(0, 2, 1);
    dayTwo.setScriptDay(s("Day 2"));
    Scene dayOne = scene(0, 1, 1);
    dayOne.setScriptDay(s("Day 1"));
    EXPECT_EQ(dayTwo.sortByScriptDayLocation(dayOne), record::Ordering::Descending);
    EXPECT_EQ(dayTwo.sortByLocationScriptDay(dayOne), record::Ordering::Descending); // HALL after garden
    // Both scenes are now in HALL, so the location ties and the script day has to decide.
    dayOne.setSceneLocationID(2);
    EXPECT_EQ(dayTwo.sortByLocationScriptDay(dayOne), record::Ordering::Descending); // then the day
    EXPECT_EQ(dayOne.sortByScriptDayIntExtLocation(dayTwo), record::Ordering::Ascending);
    dayOne.setExtension(s("NIGHT"));
    // The sort orders are equal, so the extension alone decides, and the scene without one goes
    // before "NIGHT".
    EXPECT_EQ(dayOne.sortByExtensionSortOrder(dayTwo), record::Ordering::Descending);
}

// ---- values taken from the store ----

TEST(ValuesFromTheStore, ATakeCarriesItsShotsNumberAndSlates)
{
    Store store;
    const qint64 shot = store.add(s("tblShot"), {{s("ShotNumber"), 7}, {s("Slates"), s("12A")}});
    const qint64 take = store.add(s("tblTake"), {{s("ShotID"), shot}, {s("TakeNumber"), 3}});
    Production& p = *store.production();
    Holder<Shot> held;
    // Puts the shot in the cache before the take is loaded, so the take finds it there.
    ASSERT_TRUE(p.retainShot(held, shot));
    Holder<Take> takes;
    ASSERT_TRUE(p.retainTake(takes, take));
    const Take& t = *takes.first();
    EXPECT_EQ(t.shotNumber(), 7);
    EXPECT_EQ(t.shotDescription(), s("12A"));
    // The slates and the take number are joined with a colon and a space, giving "12A: 3".
    EXPECT_EQ(t.shotDescriptionTakeNumber(), s("12A: 3"));
    EXPECT_FALSE(t.isDirty());
    // The take copied the shot's values and kept no hold on the shot, so the test's own holder is
    // still the only user.
    EXPECT_EQ(held.first()->userCount(), 1);

    Take loose;
    loose.setProduction(&p);
    loose.setShotID(999); // no such shot: the copies stay
    // Setting the key is a real edit and marks the take, whether or not a shot with that key
    // exists.
    EXPECT_TRUE(loose.isDirty());
    EXPECT_FALSE(loose.shotDescription().has_value());
    // The failed lookup of 999 adds nothing to the cache; only the shot held above is there.
    EXPECT_EQ(p.shots().size(), 1);
    p.releaseTakes(takes, false);
    p.releaseShots(held, false);
    EXPECT_TRUE(p.shots().isEmpty());
}

TEST(ValuesFromTheStore, AScriptPartTakesItsCachedScenesSortOrder)
{
    Store store;
    const qint64 scene = store.add(s("tblScene"), {{s("SortOrder"), 40}});
    const qint64 part = store.add(s("tblScriptPart"), {{s("SceneID"), scene}});
    Production& p = *store.production();
    {
        // Loading a script part does not fetch its scene. With the scene out of the cache the sort
        // order stays 0, although the row says 40.
        ScriptPart before(part, &p); // the scene is not cached yet
        EXPECT_EQ(before.sceneSortOrder(), 0);
    }
    Holder<Scene> scenes;
    ASSERT_TRUE(p.retainScene(scenes, scene));
    // The same row loaded again, now with the scene in the cache, takes over the 40. The result
    // depends on retaining scenes before script parts.
    ScriptPart loaded(part, &p);
    EXPECT_EQ(loaded.sceneSortOrder(), 40);
    ScriptPart fresh;
    fresh.setProduction(&p);
    fresh.setSceneSortOrder(5);
    // No scene has key -1, so the value 5 set by hand is left alone.
    fresh.setSceneID(-1);
    EXPECT_EQ(fresh.sceneSortOrder(), 5);
    // A key found in the cache overwrites the 5 with 40, so a sort order set by hand only lasts if
    // it is set after the scene's key.
    fresh.setSceneID(scene);
    EXPECT_EQ(fresh.sceneSortOrder(), 40);
    p.releaseScenes(scenes, false);
}

TEST(ValuesFromTheStore, ShotDayAndCharacterNumberElements)
{
    Store store;
    const qint64 anna = store.add(s("tblCharacter"), {{s("CharacterNumber"), 5}});
    Production& p = *store.production();
    auto day = std::make_shared<ShootDay>();
    day->setShootDayID(3);
    day->setTitle(s("Day 4"));
    p.setShootDays({day});
    Shot shot;
    shot.setProduction(&p);
    shot.setShootDayID(3);
    // DAY carries the title found in the shoot day list, "Day 4", and not the key 3 stored in the
    // shot.
    EXPECT_TRUE(shot.xml().startsWith(s("<SHOTID>0</SHOTID><DAY>Day 4</DAY>")));

    CharacterInScene link;
    link.setProduction(&p);
    link.setCharacterID(anna);
    link.setCharacterNumber(9); // the display value is not written
    // Anna's number is 5 in the database, but she is not in the cache, so the element says 0. The
    // export neither loads her nor falls back on the 9 set for display.
    EXPECT_TRUE(link.xml().contains(s("<CHARACTERNUMBER>0</CHARACTERNUMBER>")));
    Holder<Character> characters;
    ASSERT_TRUE(p.retainCharacter(characters, anna));
    // Only the retained character differs from the check above, and the element now says 5.
    // Characters have to be held before links are exported if their numbers are to appear.
    EXPECT_TRUE(link.xml().contains(s("<CHARACTERNUMBER>5</CHARACTERNUMBER>")));
    p.releaseCharacters(characters, false);
}
