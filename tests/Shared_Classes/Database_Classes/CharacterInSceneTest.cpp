// CharacterInScene: the load that joins its character, the display values, and the orderings.
#include "Shared_Classes/Database_Classes/CharacterInScene.h"

#include "support/RecordStore.h"

using record::Ordering;
using recordtest::Store;

namespace
{

// Character 8 (number 4, ANNA) in scene 3 as link 5, type 2.
void addLink(Store& file)
{
    // The keys are set explicitly so that the tests can load link 5 and change or delete character
    // 8 without looking them up.
    file.add(QStringLiteral("tblCharacter"), {{QStringLiteral("CharacterID"), 8},
                                              {QStringLiteral("CharacterNumber"), 4},
                                              {QStringLiteral("CharacterName"), QStringLiteral("ANNA")}});
    file.add(QStringLiteral("tblCharacterInScene"), {{QStringLiteral("CharacterInSceneID"), 5},
                                                     {QStringLiteral("SceneID"), 3},
                                                     {QStringLiteral("CharacterID"), 8},
                                                     {QStringLiteral("CharacterInSceneTypeID"), 2}});
}

// Fills just the two values the orderings compare. No store is needed, because the comparators
// read what the link holds and not the character's row.
CharacterInScene numbered(qint64 number, const char* name = "")
{
    CharacterInScene link;
    link.setCharacterNumber(number);
    link.setCharacterName(QString::fromLatin1(name));
    return link;
}

} // namespace

TEST(CharacterInSceneRecord, ALinkLoadsWithItsCharactersNumberAndName)
{
    Store file;
    addLink(file);
    // The load reads two tables: the keys come from the link's row, the number and name from
    // character 8.
    const CharacterInScene link(5, file.production());
    EXPECT_FALSE(link.isDirty());
    EXPECT_EQ(link.sceneID(), 3);
    EXPECT_EQ(link.characterID(), 8);
    EXPECT_EQ(link.characterInSceneTypeID(), 2);
    EXPECT_EQ(link.characterID_OV(), 8);
    EXPECT_EQ(link.characterInSceneTypeID_OV(), 2);
    // The link itself holds the joined number 4. The xml takes its number from elsewhere, which is
    // why it can differ from this value.
    EXPECT_EQ(link.characterNumber(), 4);
    EXPECT_EQ(link.characterName(), QStringLiteral("ANNA"));
    // The xml's number comes from the store's characters in memory, which hold none here.
    EXPECT_EQ(link.xml(), QStringLiteral("<CHARACTERINSCENEID>5</CHARACTERINSCENEID><SCENEID>3</SCENEID>"
                                         "<CHARACTERNUMBER>0</CHARACTERNUMBER>"
                                         "<CHARACTERINSCENETYPEID>2</CHARACTERINSCENETYPEID>"));
}

// Deleting the character hides the whole link from the load: scene 3 and type 2 read as 0 although
// the link's own row is still stored. Only the key passed to the constructor remains.
TEST(CharacterInSceneRecord, ALinkWhoseCharacterIsGoneLoadsBlank)
{
    Store file;
    addLink(file);
    file.rows(QStringLiteral("DELETE FROM tblCharacter WHERE CharacterID=8"));
    const CharacterInScene link(5, file.production());
    EXPECT_EQ(link.characterInSceneID(), 5);
    EXPECT_EQ(link.sceneID(), 0);
    EXPECT_EQ(link.characterID(), 0);
    EXPECT_EQ(link.characterInSceneTypeID(), 0);
    EXPECT_EQ(link.characterNumber(), 0);
    // The name has no value at all here, which is different from an empty text. Code that
    // dereferences it must check first.
    EXPECT_FALSE(link.characterName().has_value());
    EXPECT_FALSE(link.isDirty());
}

// Number and name are copies taken at load time. A link held in memory does not follow later
// changes to the character's row, so it has to be loaded anew to show them.
TEST(CharacterInSceneRecord, ARenamedCharacterShowsOnlyInAFreshLoad)
{
    Store file;
    addLink(file);
    const CharacterInScene before(5, file.production());
    file.rows(QStringLiteral(
        "UPDATE tblCharacter SET CharacterName='ANNIE', CharacterNumber=9 WHERE CharacterID=8"));
    EXPECT_EQ(before.characterName(), QStringLiteral("ANNA"));
    const CharacterInScene after(5, file.production());
    EXPECT_EQ(after.characterName(), QStringLiteral("ANNIE"));
    EXPECT_EQ(after.characterNumber(), 9);
}

// Number and name belong to the character, so setting them here must not make the link look
// changed.
TEST(CharacterInSceneRecord, DisplayValuesLeaveTheLinkClean)
{
    Store file;
    addLink(file);
    CharacterInScene link(5, file.production());
    link.setCharacterNumber(11);
    link.setCharacterName(QStringLiteral("BOB"));
    EXPECT_FALSE(link.isDirty());
}

// A failed prepare must leave no trace in the production, or later loads in the same session would
// fail as well.
TEST(CharacterInSceneRecord, ALoadThatCannotPrepareLeavesTheLinkBlankAndIsTriedAgain)
{
    Store file;
    addLink(file);
    Production* store = file.production();
    // With the joined table gone under its name, the load's statement cannot be prepared. The
    // link's own row is untouched.
    file.rows(QStringLiteral("ALTER TABLE tblCharacter RENAME TO tblCharacterAway"));
    const CharacterInScene blank(5, store);
    EXPECT_EQ(blank.characterInSceneID(), 5);
    EXPECT_EQ(blank.characterID(), 0);
    EXPECT_FALSE(blank.isDirty());
    // No statement is kept after the failure, so the next load prepares it again instead of
    // finding a broken one.
    EXPECT_EQ(store->statement(ProductionStatement::characterInScene_init_statement), nullptr);

    // The same production is used again once the table is back. The load now succeeds, and this
    // time its statement is kept.
    file.rows(QStringLiteral("ALTER TABLE tblCharacterAway RENAME TO tblCharacter"));
    const CharacterInScene loaded(5, store);
    EXPECT_EQ(loaded.characterID(), 8);
    EXPECT_NE(store->statement(ProductionStatement::characterInScene_init_statement), nullptr);
}

// Numbers have no tie: 5 against 5 answers Descending. Names do: "anna" and "ANNA" answer Same.
TEST(CharacterInSceneRecord, Orderings)
{
    EXPECT_EQ(numbered(2).sortByCharacterNumber(numbered(5)), Ordering::Ascending);
    EXPECT_EQ(numbered(5).sortByCharacterNumber(numbered(5)), Ordering::Descending);
    EXPECT_EQ(numbered(0, "anna").sortByCharacterName(numbered(0, "ANNA")), Ordering::Same);
    // Shows that case is ignored for order too. By character code "Bob" would come before "anna",
    // since capitals have the lower codes.
    EXPECT_EQ(numbered(0, "Bob").sortByCharacterName(numbered(0, "anna")), Ordering::Descending);
}
