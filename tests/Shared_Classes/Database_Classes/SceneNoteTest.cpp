// The legacy department notes (WardrobeNote, HairNote, MakeupNote, PropNote): each reads its own
// table, and copy works onto any note.
#include "Shared_Classes/Database_Classes/HairNote.h"
#include "Shared_Classes/Database_Classes/MakeupNote.h"
#include "Shared_Classes/Database_Classes/PropNote.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/WardrobeNote.h"
#include "support/RecordStore.h"

using recordtest::Store;

namespace
{

// Stores one row under key 5 in the named table, loads a Note from it through the key-and-database
// constructor, and checks each column through its getter. No two columns share a value, so a note
// that mixed up two of them would fail. The class is a template parameter so that the same checks
// run on every type that offers these getters.
template <class Note> void expectLoadsFrom(const char* table)
{
    // All instantiations share the assertions below, so the trace is what tells a failure in one
    // table from the same failure in another.
    SCOPED_TRACE(table);
    Store file;
    const QString name = QString::fromLatin1(table);
    // The key column is the table name without its first three letters, plus ID: "tblHairNote"
    // gives "HairNote" and so "HairNoteID". A table that breaks this pattern cannot be tested with
    // this helper.
    file.add(name, {{name.mid(3) + QStringLiteral("ID"), 5},
                    {QStringLiteral("SceneID"), 3},
                    {QStringLiteral("CharacterID"), 8},
                    {QStringLiteral("Source"), QStringLiteral("Corvina")},
                    {QStringLiteral("SourceName"), QStringLiteral("me")},
                    {QStringLiteral("ItemsNotes"), QStringLiteral("items")},
                    {QStringLiteral("GeneralNotes"), QStringLiteral("general")}});
    const Note note(5, file.production());
    EXPECT_FALSE(note.isDirty());
    EXPECT_EQ(note.noteID(), 5);
    EXPECT_EQ(note.sceneID(), 3);
    EXPECT_EQ(note.characterID(), 8);
    EXPECT_EQ(note.source(), QStringLiteral("Corvina"));
    EXPECT_EQ(note.sourceName(), QStringLiteral("me"));
    EXPECT_EQ(note.itemsNotes(), QStringLiteral("items"));
    EXPECT_EQ(note.generalNotes(), QStringLiteral("general"));
}

} // namespace

TEST(LegacyNote, EachClassLoadsFromItsOwnTable)
{
    expectLoadsFrom<WardrobeNote>("tblWardrobeNote");
    expectLoadsFrom<HairNote>("tblHairNote");
    expectLoadsFrom<MakeupNote>("tblMakeupNote");
    expectLoadsFrom<PropNote>("tblPropNote");
}

TEST(LegacyNote, CopyGoesOntoAnyNoteButNotItsKey)
{
    HairNote source;
    source.setNoteID(5);
    source.setSceneID(3);
    source.setCharacterID(8);
    source.setSource(QStringLiteral("Corvina"));
    source.setSourceName(QStringLiteral("me"));
    source.setItemsNotes(QStringLiteral("wig"));
    source.setGeneralNotes(QStringLiteral("wet"));

    // The target here is another class than the source. It takes over the scene, character and
    // texts but keeps its own key 0, and its department stays 0 because the source sets none.
    SceneCharacterNote current;
    source.copy(current);
    EXPECT_TRUE(current.isDirty());
    EXPECT_EQ(current.xml(),
              QStringLiteral("<SCENECHARACTERNOTEID>0</SCENECHARACTERNOTEID><SCENEID>3</SCENEID>"
                             "<CHARACTERID>8</CHARACTERID><DEPARTMENTID>0</DEPARTMENTID>"
                             "<SOURCE>Corvina</SOURCE><SOURCENAME>me</SOURCENAME><ITEMSNOTES>wig</ITEMSNOTES>"
                             "<GENERALNOTES>wet</GENERALNOTES>"));

    MakeupNote legacy;
    source.copy(legacy);
    EXPECT_TRUE(legacy.isDirty());
    // The source's key is 5, so 0 shows that the target would still be saved as a record of its
    // own.
    EXPECT_EQ(legacy.noteID(), 0);
    EXPECT_EQ(legacy.itemsNotes(), QStringLiteral("wig"));
    EXPECT_EQ(legacy.sceneID(), 3);
}

TEST(LegacyNote, SavingInTheMainUnitWritesTheRowAndLogsNothing)
{
    Store file;
    // The row starts with nothing but its key, so the character and items text read back below can
    // only come from save().
    file.add(QStringLiteral("tblPropNote"), {{QStringLiteral("PropNoteID"), 5}});
    PropNote note(5, file.production());
    note.setItemsNotes(QStringLiteral("cup"));
    note.setCharacterID(2);
    note.save();
    EXPECT_FALSE(note.isDirty());
    // Read with plain SQL, so the check does not depend on what the note object itself believes it
    // has stored.
    EXPECT_EQ(file.rows(QStringLiteral("SELECT CharacterID,ItemsNotes FROM tblPropNote WHERE PropNoteID=5")),
              (QList<QVariantList>{{2, QStringLiteral("cup")}}));
    EXPECT_TRUE(file.changeRows().isEmpty());
}
