// The character queries: uniqueness and look-up by name, the characters of a scene and their
// breakdown texts, the deletion of a character with its rows, and a rename carried into notes.
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/QueryTestSupport.h"
#include "store/CachedRecords.h"
#include "store/Production.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

using querytest::count;
using querytest::s;
using recordtest::Store;

namespace
{

// Gives back the new row's ID, which the tests use as CharacterID. Just the number and name are
// written here, so neither is checked for being unique.
qint64 addCharacter(Store& store, qint64 number, const char* name)
{
    return store.add(s("tblCharacter"), {{s("CharacterNumber"), number}, {s("CharacterName"), s(name)}});
}

// Scenes are current unless told otherwise. The rename test writes its superseded scene itself,
// because it also needs notes in it.
qint64 addScene(Store& store, const char* number, qint64 current = 1)
{
    return store.add(s("tblScene"), {{s("SceneNumber"), s(number)}, {s("CurrentVersionFlag"), current}});
}

// The tests use type 1 for on screen, 2 for off screen and 3 for non-speaking. Type 5 stands for a
// type the breakdown has no mark for.
void addToScene(Store& store, qint64 sceneID, qint64 characterID, qint64 type)
{
    store.add(
        s("tblCharacterInScene"),
        {{s("SceneID"), sceneID}, {s("CharacterID"), characterID}, {s("CharacterInSceneTypeID"), type}});
}

// Reports a failed retain with EXPECT rather than ASSERT, since ASSERT cannot be used in a
// function that returns a value. An empty holder then gives a null pointer instead of a call to
// last() on an empty list. The hold belongs to the caller's list.
std::shared_ptr<Character> retained(Production& p, QList<std::shared_ptr<Character>>& holder, qint64 id)
{
    EXPECT_TRUE(p.retainCharacter(holder, id));
    return holder.isEmpty() ? nullptr : holder.last();
}

} // namespace

TEST(CharacterQueries, NamesAndNumbersAreLookedUpOverAllCharacters)
{
    Store store;
    Production& p = *store.production();
    // Without characters the highest number is 0, not an error or a null.
    EXPECT_EQ(p.maxCharacterNumber(), 0);
    EXPECT_FALSE(p.characterNameInUse(s("KING"), nullptr));

    const qint64 king = addCharacter(store, 3, "King");
    // A comma separates the aliases of one character, so this one answers to KING as well as to
    // RULER.
    addCharacter(store, 12, "KING, RULER");
    addCharacter(store, 5, "GUARD");
    QList<std::shared_ptr<Character>> held;
    const auto kingRecord = retained(p, held, king);

    EXPECT_TRUE(p.characterNameInUse(s("KING"), nullptr));
    // The second argument leaves the king's own record out of the search. "KING, RULER" is still
    // there and does not count, so uniqueness compares the whole name and not its aliases.
    EXPECT_FALSE(p.characterNameInUse(s("KING"), kingRecord.get()));
    // Leaving out one record does not hide the others: "guard" still meets "GUARD", with case
    // ignored.
    EXPECT_TRUE(p.characterNameInUse(s("guard"), kingRecord.get()));
    EXPECT_EQ(p.maxCharacterNumber(), 12);
    EXPECT_TRUE(p.characterNumberInUse(5));
    EXPECT_FALSE(p.characterNumberInUse(4));

    // The first character with a matching alias, in store order; the name asked for is not trimmed.
    ASSERT_TRUE(p.characterForName(s("ruler")));
    // Found through the second alias of "KING, RULER", again without regard to case.
    EXPECT_EQ(p.characterForName(s("ruler"))->characterNumber(), 12);
    ASSERT_TRUE(p.characterForName(s("King")));
    // Both number 3 and number 12 answer to "King"; number 3 was added first and wins.
    EXPECT_EQ(p.characterForName(s("King"))->characterID(), king);
    EXPECT_FALSE(p.characterForName(s("King ")));
    // The beginning of an alias is not enough, it has to match as a whole.
    EXPECT_FALSE(p.characterForName(s("RUL")));
    p.releaseCharacters(held, false);
}

TEST(CharacterQueries, BreakdownTextsMarkOffScreenAndNonSpeakingCharacters)
{
    Store store;
    const qint64 scene = addScene(store, "1");
    const qint64 empty = addScene(store, "2");
    const qint64 extra = addScene(store, "3");
    // The characters are added as 7, 1, 4, 9 and enter the scene as 7, 4, 1, so texts sorted by
    // number cannot come from the order of insertion.
    const qint64 seven = addCharacter(store, 7, "N7");
    const qint64 one = addCharacter(store, 1, "N1");
    const qint64 four = addCharacter(store, 4, "N4");
    const qint64 nine = addCharacter(store, 9, "N9");
    addToScene(store, scene, seven, 3);
    addToScene(store, scene, four, 2);
    addToScene(store, scene, one, 1);
    // A type added to the pick list later is separated like an on-screen one.
    addToScene(store, extra, nine, 5);
    addToScene(store, extra, one, 1);
    Production& p = *store.production();

    // Sorted by character number, with the mark directly after the number. The names below have a
    // space before the mark.
    EXPECT_EQ(p.characterNumbersInScene(scene),
              s("1,4(os),7(%1)").arg(LocalizedStrings::text("NONSPEAKINGSHORT")));
    EXPECT_EQ(LocalizedStrings::text("NONSPEAKINGSHORT"), s("ns"));
    EXPECT_EQ(p.characterNamesInScene(scene), s("N1,N4 (os),N7 (ns)"));
    // Number 9 entered this scene before number 1 and still comes second. Its type 5 gets no mark.
    EXPECT_EQ(p.characterNumbersInScene(extra), s("1,9"));
    EXPECT_EQ(p.characterNumbersInScene(empty), QString());
    EXPECT_EQ(p.characterNamesInScene(empty), QString());

    // On and off screen only, in the store's order of the scene's rows; nobody's holder count moves.
    QList<std::shared_ptr<Character>> held;
    // Held before the query, so that an existing holder count of 1 can be seen to stay as it is.
    const auto fourRecord = retained(p, held, four);
    const auto characters = p.charactersInScene(scene);
    // Three rows belong to the scene. Number 7 is non-speaking and drops out, which leaves two.
    ASSERT_EQ(characters.size(), 2);
    EXPECT_EQ(characters.at(0)->characterID(), four);
    EXPECT_EQ(characters.at(1)->characterID(), one);
    // Compares the pointers: a character already in the cache is handed out as the same instance,
    // not as a copy.
    EXPECT_EQ(characters.at(0), fourRecord);
    EXPECT_EQ(fourRecord->userCount(), 1);
    EXPECT_EQ(p.characterForID(one), characters.at(1));
    // A character loaded by the query itself is in the cache without a holder.
    EXPECT_EQ(characters.at(1)->userCount(), 0);
    for (const auto& row : p.characterInScenes())
        EXPECT_EQ(row->userCount(), 0);
    EXPECT_TRUE(p.charactersInScene(empty).isEmpty());
    p.releaseCharacters(held, false);
}

TEST(CharacterQueries, DeletingACharacterTakesEverythingOfItAlongInOneUnit)
{
    Store store(testdb::Kind::UnitFile);
    const qint64 scene = addScene(store, "1");
    const qint64 day = store.add(s("tblShootDay"), {{s("Day"), 1}});
    const qint64 king = addCharacter(store, 3, "KING");
    const qint64 queen = addCharacter(store, 4, "QUEEN");
    // The queen gets the same rows as the king, so a deletion that reaches too far shows up as a
    // missing row of hers in the same table.
    for (const qint64 character : {king, queen}) {
        addToScene(store, scene, character, 1);
        for (const char* table : {"tblWardrobeNote", "tblHairNote", "tblMakeupNote", "tblPropNote"})
            store.add(s(table), {{s("SceneID"), scene}, {s("CharacterID"), character}});
        store.add(s("tblSceneCharacterNote"),
                  {{s("SceneID"), scene}, {s("CharacterID"), character}, {s("DepartmentID"), 2}});
        store.add(s("tblCharacterOnSet"), {{s("ShootDayID"), day}, {s("CharacterID"), character}});
        store.add(s("tblSmartListItem"), {{s("CharacterID"), character}, {s("ItemType"), 1}});
    }
    // Comes after the last insert and before the deletion, so that the rows set up here count as
    // existing beforehand.
    querytest::markAllRowsAsBefore(store.db());
    Production& p = *store.production();
    QList<std::shared_ptr<CharacterInScene>> rows;
    // Held so that the ID of the deleted row can still be read from the list after the deletion.
    ASSERT_TRUE(p.retainCharacterInSCenes(rows, king));
    QList<std::shared_ptr<Character>> held;
    const auto kingRecord = retained(p, held, king);

    p.deleteCharacter(kingRecord);

    for (const char* table :
         {"tblCharacterInScene", "tblWardrobeNote", "tblHairNote", "tblMakeupNote", "tblPropNote",
          "tblSceneCharacterNote", "tblCharacterOnSet", "tblSmartListItem", "tblCharacter"}) {
        EXPECT_EQ(count(store.db(), s(table), s("CharacterID = %1").arg(king)), 0) << table;
        EXPECT_EQ(count(store.db(), s(table), s("CharacterID = %1").arg(queen)), 1) << table;
        // The blank after the table name keeps "tblCharacter" from also matching the entries of
        // "tblCharacterInScene". One deletion per table is logged, the king's.
        EXPECT_EQ(querytest::changes(store.db(), "D").filter(s(table) + s(" ")).size(), 1) << table;
    }
    // The cached collections must lose the records too, not just the tables.
    EXPECT_FALSE(p.characters().contains(king));
    EXPECT_FALSE(p.characterInScenes().contains(rows.first()->characterInSceneID()));
    // Number 3 is free again once its character is gone, while the queen's number 4 stays taken.
    EXPECT_FALSE(p.characterNumberInUse(3));
    EXPECT_TRUE(p.characterNumberInUse(4));
    querytest::expectIntact(store.db(), *store.production());
}

TEST(CharacterQueries, AFailedDeletionLeavesTheCharacterAndItsRowsAsTheyWere)
{
    Store store(testdb::Kind::UnitFile);
    const qint64 scene = addScene(store, "1");
    const qint64 king = addCharacter(store, 3, "KING");
    addToScene(store, scene, king, 1);
    // The trigger below fires per deleted row, so without this item nothing would refuse the
    // deletion.
    store.add(s("tblSmartListItem"), {{s("CharacterID"), king}, {s("ItemType"), 1}});
    querytest::markAllRowsAsBefore(store.db());
    // ABORT undoes the refused statement alone. Rows deleted earlier in the same unit come back
    // only when the whole unit is rolled back, which the counts below check.
    store.exec(
        s("CREATE TRIGGER refuse BEFORE DELETE ON tblSmartListItem BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    Production& p = *store.production();
    QList<std::shared_ptr<Character>> held;
    const auto kingRecord = retained(p, held, king);

    const DatabaseError error = recordtest::failure([&] { p.deleteCharacter(kingRecord); });

    EXPECT_EQ(error.text(), s("Error: failed to delete from production.database with message 'kept'."));
    EXPECT_EQ(count(store.db(), s("tblCharacterInScene")), 1);
    EXPECT_EQ(count(store.db(), s("tblCharacter")), 1);
    // The log of changes is part of the same unit: a deletion that did not happen leaves no
    // entries.
    EXPECT_TRUE(store.changeRows().isEmpty());
    // The cache still gives the very instance held before the attempt.
    EXPECT_EQ(p.characterForID(king), kingRecord);
    querytest::expectIntact(store.db(), *store.production());
    p.releaseCharacters(held, false);
}

TEST(CharacterQueries, ARenameReachesTheNotesOfCurrentScenesAsAWholeWord)
{
    Store store(testdb::Kind::UnitFile);
    // One column per case: a whole word, a word ended by an apostrophe, a longer word that begins
    // with the name, and the name in other case. The first two change, the last two stay.
    const qint64 changed = store.add(s("tblScene"), {{s("SceneNumber"), s("1")},
                                                     {s("TrackingNotes"), s("KING enters")},
                                                     {s("EditorNotes"), s("KING'S crown")},
                                                     {s("Questions"), s("KINGDOM")},
                                                     {s("OweNotes"), s("King")}});
    // Holds just the two near misses, so this scene must not be written at all.
    const qint64 untouched =
        store.add(s("tblScene"), {{s("SceneNumber"), s("2")}, {s("TrackingNotes"), s("KINGDOM of King")}});
    // The text would match, but the scene is not the current version and keeps its old wording.
    const qint64 previous = store.add(
        s("tblScene"),
        {{s("SceneNumber"), s("1")}, {s("CurrentVersionFlag"), 0}, {s("TrackingNotes"), s("KING enters")}});
    querytest::markAllRowsAsBefore(store.db());
    Production& p = *store.production();

    p.updateSceneNotesForCharacterName(s("KING"), s("QUEEN"));

    // The notes are changed in place; no further version of a scene is added.
    EXPECT_EQ(store.all(s("tblScene")).size(), 3);
    // Joining the four columns checks them in one comparison. A null in one of them would make the
    // whole result null and fail the test.
    EXPECT_EQ(
        store.value(s("SELECT TrackingNotes || '|' || EditorNotes || '|' || Questions || '|' || OweNotes "
                      "FROM tblScene WHERE SceneID = ?"),
                    {changed}),
        QVariant(s("QUEEN enters|QUEEN'S crown|KINGDOM|King")));
    EXPECT_EQ(store.value(s("SELECT TrackingNotes FROM tblScene WHERE SceneID = ?"), {untouched}),
              QVariant(s("KINGDOM of King")));
    EXPECT_EQ(store.value(s("SELECT TrackingNotes FROM tblScene WHERE SceneID = ?"), {previous}),
              QVariant(s("KING enters")));
    // Only the changed scene was written, and only its changed columns are logged.
    EXPECT_EQ(querytest::changes(store.db(), "U"), (QStringList{s("tblScene %1 TrackingNotes").arg(changed),
                                                                s("tblScene %1 EditorNotes").arg(changed)}));
}
