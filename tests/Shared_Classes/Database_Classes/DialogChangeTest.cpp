// DialogChange: its defaults, the XML with the character name, the comparators, the take links it
// loads, and the restore under its key.
#include "Shared_Classes/Database_Classes/DialogChange.h"

#include "Shared_Classes/Database_Classes/DialogChangeTake.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

// The script part is 20 for each change, so the tests vary only version, location and type. Shared
// pointers are used because the sort test orders a list of pointers.
std::shared_ptr<DialogChange> change(qint64 version, qint64 location, qint64 type = 1)
{
    auto c = std::make_shared<DialogChange>();
    c->setScriptPartID(20);
    c->setScriptPartVersion(version);
    c->setLinkWordRangeLocation(location);
    c->setChangeType(type);
    return c;
}

} // namespace

TEST(DialogChangeInit, TheFlagIsOneTextsEmptyAndNoTakes)
{
    const DialogChange c;
    // The flag starts at 1, not 0, and its _OV value starts at 1 too. The new change still counts
    // as clean.
    EXPECT_EQ(c.includeOnLinedScriptFlag(), 1);
    EXPECT_EQ(c.includeOnLinedScriptFlag_OV(), 1);
    // The texts are present but empty, while slatesTakes further down has no value at all. Readers
    // have to treat the two differently.
    EXPECT_EQ(c.characterName(), record::Text(QString()));
    EXPECT_EQ(c.dialog(), record::Text(QString()));
    EXPECT_EQ(c.linkWord(), record::Text(QString()));
    EXPECT_EQ(c.dialog_OV(), record::Text(QString()));
    EXPECT_TRUE(c.takeIDs().isEmpty());
    EXPECT_EQ(c.slatesTakes(), std::nullopt);
    EXPECT_EQ(c.changeType(), 0);
    EXPECT_EQ(c.scriptPartVersion(), 0);
    EXPECT_FALSE(c.isDirty());
}

TEST(DialogChangeXml, ElementsInOrderWithTheCharacterBeforeTheLinkWord)
{
    DialogChange c;
    c.setDialogChangeID(9);
    c.setScriptPartID(20);
    c.setChangeType(3);
    // The character name has its own element between change type and link word, although the
    // change is otherwise identified by its script part.
    c.setCharacterName(QStringLiteral("KATE"));
    // Angle brackets in the dialog must come out escaped, or they would be read as a tag.
    c.setDialog(QStringLiteral("Not <now>."));
    c.setLinkWord(QStringLiteral("now"));
    c.setLinkWordPosition(1);
    c.setLinkWordRangeLocation(14);
    c.setLinkWordRangeLength(3);
    c.setScriptPartVersion(2);
    EXPECT_EQ(c.xml(),
              QStringLiteral("<DIALOGCHANGEID>9</DIALOGCHANGEID><SCRIPTPARTID>20</SCRIPTPARTID>"
                             "<CHANGETYPE>3</CHANGETYPE><CHARACTERNAME>KATE</CHARACTERNAME>"
                             "<LINKWORD>now</LINKWORD><LINKWORDPOSITION>1</LINKWORDPOSITION>"
                             "<LINKWORDRANGELOCATION>14</LINKWORDRANGELOCATION>"
                             "<LINKWORDRANGELENGTH>3</LINKWORDRANGELENGTH><DIALOG>Not &lt;now&gt;.</DIALOG>"
                             "<SCRIPTPARTVERSION>2</SCRIPTPARTVERSION>"
                             "<INCLUDEONLINEDSCRIPTFLAG>1</INCLUDEONLINEDSCRIPTFLAG>"));
}

// Version 0 comes before version 1 whatever the location, so (1,5) ends up last despite having the
// lowest location. Within version 0, location 7 comes before 50.
TEST(DialogChangeSort, UnstampedChangesFirstThenByLocation)
{
    QList<std::shared_ptr<DialogChange>> changes{change(1, 5), change(0, 50), change(0, 7)};
    record::stableSort(changes, &DialogChange::sortByScriptPartVersionLinkLocation);
    QList<std::pair<qint64, qint64>> order;
    for (const auto& c : changes)
        order.append({c->scriptPartVersion(), c->linkWordRangeLocation()});
    EXPECT_EQ(order, (QList<std::pair<qint64, qint64>>{{0, 7}, {0, 50}, {1, 5}}));
}

// Despite the method's name, types 1 and 3 make no difference: with part 20 and version 1 on both
// sides, each change answers Descending to the other. A caller that needs an order by type has to
// compare it separately.
TEST(DialogChangeSort, TheChangeTypeIsNotCompared)
{
    const auto alternate = change(1, 30, 1);
    const auto inserted = change(1, 30, 3);
    EXPECT_EQ(alternate->sortByScriptPartIDScriptPartVersionChangeType(*inserted),
              record::Ordering::Descending);
    EXPECT_EQ(inserted->sortByScriptPartIDScriptPartVersionChangeType(*alternate),
              record::Ordering::Descending);
    auto otherPart = change(0, 0);
    otherPart->setScriptPartID(19);
    EXPECT_EQ(otherPart->sortByScriptPartIDScriptPartVersionChangeType(*alternate),
              record::Ordering::Ascending);
    // Version 0 goes before version 1 even though location 90 lies after 30, so the location is
    // not compared here either.
    EXPECT_EQ(change(0, 90)->sortByScriptPartIDScriptPartVersionChangeType(*alternate),
              record::Ordering::Ascending);
}

TEST(DialogChangeTakes, EveryStoredLinkIsAppendedToTakeIDs)
{
    Store store;
    const qint64 changeKey =
        store.add(QStringLiteral("tblDialogChange"), {{QStringLiteral("ScriptPartID"), 20}});
    // Stores a bare link row between a change and a take. No take rows are needed, since loading
    // the links reads only their keys.
    const auto link = [&](qint64 dialogChangeID, qint64 takeID) {
        store.add(QStringLiteral("tblDialogChangeTake"),
                  {{QStringLiteral("DialogChangeID"), dialogChangeID}, {QStringLiteral("TakeID"), takeID}});
    };
    link(changeKey, 41);
    // This link belongs to another change and is stored between the two wanted ones, so a load
    // that did not filter by key would return three.
    link(changeKey + 1, 42);
    link(changeKey, 43);
    DialogChange c(changeKey, store.production());
    // Constructing a change reads only its own row. The take links stay empty until
    // loadDialogChangeTakes() is called, so callers must do that before using takeIDs().
    EXPECT_TRUE(c.takeIDs().isEmpty());
    c.loadDialogChangeTakes();
    // The test stops here on a wrong count, because at(0) and at(1) below need both elements.
    ASSERT_EQ(c.takeIDs().size(), 2);
    EXPECT_EQ(c.takeIDs().at(0)->takeID(), 41);
    EXPECT_EQ(c.takeIDs().at(1)->takeID(), 43);
    EXPECT_EQ(c.takeIDs().at(1)->dialogChangeID(), changeKey);
    // Loading links fills the list without marking the change as edited.
    EXPECT_FALSE(c.isDirty());
    // The links loaded belong to this change alone; the production's own list of take links is not
    // filled along the way.
    EXPECT_TRUE(store.production()->dialogChangeTakes().isEmpty());
}

TEST(DialogChangeRestore, ADeletedChangeComesBackUnderItsKeyAndTakesBackItsDeletion)
{
    Store store(testdb::Kind::UnitFile);
    store.setMaxID(QStringLiteral("tblDialogChange"), 5);
    store.add(QStringLiteral("tblDialogChange"), {{QStringLiteral("DialogChangeID"), 4},
                                                  {QStringLiteral("CharacterName"), QStringLiteral("KATE")}});
    DialogChange c(4, store.production());
    // Removes the row but not the values held in c, which is what makes the restore below
    // possible.
    c.deleteFromDatabase();
    // In this store the deletion leaves one row in the change record, which the restore then has
    // to take back.
    ASSERT_EQ(store.changeRows().size(), 1);
    // Inserts under the old key 4 instead of a new one, so links that refer to the change by key
    // fit again. The recorded deletion goes away with it.
    c.insertIntoDatabaseWithID(store.production());
    EXPECT_TRUE(store.changeRows().isEmpty());
    // A fresh load shows that the name is back in the table and not just still held by c.
    EXPECT_EQ(DialogChange(4, store.production()).characterName(), record::Text(QStringLiteral("KATE")));
    // The row with key 4 exists again, so a second restore cannot insert it. The failure is raised
    // as a DatabaseError whose source path names this class.
    const DatabaseError error = recordtest::failure([&] { c.insertIntoDatabaseWithID(store.production()); });
    EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Database_Classes/DialogChange"));
}
