// ActionNote: its defaults, the restore of a removed note under its key (in a unit file too), the
// comparators, the XML and the layout values that are no columns.
#include "Shared_Classes/Database_Classes/ActionNote.h"

#include "support/RecordStore.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

// Handed to the store's add, count and setMaxID helpers; storedRow spells the same name out in its
// SQL, so a renamed table has to be changed in both places.
const QString table = QStringLiteral("tblActionNote");

// Gives each field it sets a value other than the default: the flag is 0 where a new note has 1,
// and the change type is -1 where a new note has 0. A field dropped on the way to the database or
// back therefore shows up as a difference. The ampersand in the note text makes the XML test
// exercise escaping.
ActionNote filledNote()
{
    ActionNote note;
    note.setScriptPartID(12);
    note.setLinkWord(QStringLiteral("door"));
    note.setLinkWordPosition(3);
    note.setLinkWordRangeLocation(40);
    note.setLinkWordRangeLength(4);
    note.setNote(QStringLiteral("slams it & runs"));
    note.setFirstShotFlag(1);
    note.setChangeType(-1);
    note.setIncludeOnLinedScriptFlag(0);
    note.setScriptPartVersion(2);
    return note;
}

// Reads the row with plain SQL rather than through ActionNote, so a fault shared by the record's
// own writing and reading cannot hide. Without a matching row, value(0) gives an empty list
// instead of running past the end.
QVariantList storedRow(Store& store, qint64 key)
{
    return testdb::rows(store.db(), QStringLiteral("SELECT * FROM tblActionNote WHERE ActionNoteID=?"), {key})
        .value(0);
}

} // namespace

TEST(ActionNoteInit, TheFlagAndItsCopyAreOneTextsEmptyEverythingElseZero)
{
    const ActionNote note;
    EXPECT_EQ(note.includeOnLinedScriptFlag(), 1);
    EXPECT_EQ(note.includeOnLinedScriptFlag_OV(), 1);
    EXPECT_EQ(note.linkWord(), record::Text(QString()));
    EXPECT_EQ(note.note(), record::Text(QString()));
    EXPECT_EQ(note.linkWord_OV(), record::Text(QString()));
    EXPECT_EQ(note.note_OV(), record::Text(QString()));
    // The whole string is compared, so the order of the elements is fixed as well as their values.
    // Empty texts still get their element.
    EXPECT_EQ(
        note.xml(),
        QStringLiteral("<ACTIONNOTEID>0</ACTIONNOTEID><SCRIPTPARTID>0</SCRIPTPARTID><LINKWORD></LINKWORD>"
                       "<LINKWORDPOSITION>0</LINKWORDPOSITION><LINKWORDRANGELENGTH>0</LINKWORDRANGELENGTH>"
                       "<NOTE></NOTE><FIRSTSHOTFLAG>0</FIRSTSHOTFLAG><CHANGETYPE>0</CHANGETYPE>"
                       "<INCLUDEONLINEDSCRIPTFLAG>1</INCLUDEONLINEDSCRIPTFLAG>"
                       "<SCRIPTPARTVERSION>0</SCRIPTPARTVERSION>"));
    EXPECT_EQ(note.linkWordRangeLocation(), 0);
    EXPECT_EQ(note.splitAtY(), 0);
    EXPECT_FALSE(note.includedOnLinedScriptReport());
    EXPECT_FALSE(note.isDirty());
}

TEST(ActionNoteRestore, ADeletedNoteComesBackWithItsKeyAndValues)
{
    Store store;
    ActionNote note = filledNote();
    note.insertIntoDatabase(store.production());
    const qint64 key = note.actionNoteID();
    // Taken while the row still exists; it is the only record of the stored columns once the
    // delete has run.
    const QVariantList before = storedRow(store, key);
    note.deleteFromDatabase();
    ASSERT_EQ(store.count(table), 0);

    // The note keeps its key after the delete, and this insert reuses that key instead of having a
    // new one assigned.
    note.insertIntoDatabaseWithID(store.production());
    EXPECT_EQ(note.actionNoteID(), key);
    EXPECT_EQ(storedRow(store, key), before);
    // Loads a second object from the restored row. Comparing XML alone would miss the range
    // location, which has no element; the row comparison above covers it.
    const ActionNote reloaded(key, store.production());
    EXPECT_EQ(reloaded.xml(), note.xml());
}

TEST(ActionNoteRestore, InAUnitFileTheDeleteAndRestoreLeaveNoChangeRow)
{
    Store store(testdb::Kind::UnitFile);
    // Key 3 lies below the maximum of 5 set here, and the delete of such a row is expected to be
    // logged as one D row.
    store.setMaxID(table, 5);
    store.add(table,
              {{QStringLiteral("ActionNoteID"), 3}, {QStringLiteral("Note"), QStringLiteral("falls")}});
    ActionNote note(3, store.production());
    note.deleteFromDatabase();
    ASSERT_EQ(store.changeRows(), (QList<QVariantList>{recordtest::changeRow("D", "tblActionNote", 3, "")}));
    note.insertIntoDatabaseWithID(store.production());
    // The restore takes the D row away again rather than logging an insert beside it, so a delete
    // that is undone counts as no change.
    EXPECT_TRUE(store.changeRows().isEmpty());
    EXPECT_EQ(ActionNote(3, store.production()).note(), record::Text(QStringLiteral("falls")));
}

TEST(ActionNoteRestore, AKeyStillPresentRaisesAndAReadOnlyFileDoesNothing)
{
    Store store;
    store.add(table, {{QStringLiteral("ActionNoteID"), 3}});
    ActionNote note(3, store.production());
    note.setNote(QStringLiteral("again"));
    const DatabaseError error =
        recordtest::failure([&] { note.insertIntoDatabaseWithID(store.production()); });
    EXPECT_EQ(error.text(),
              QStringLiteral("Error: failed to insert into the production.database with message "
                             "'UNIQUE constraint failed: tblActionNote.ActionNoteID'."));
    // A failed insert leaves the note dirty, so the edited text still counts as unsaved.
    EXPECT_TRUE(note.isDirty());

    Production* readOnly = store.readOnly();
    ActionNote copy(3, readOnly);
    // Key 4 is free, so no key conflict can be what stops the insert; the row count of 1 below
    // then shows that the read-only file alone did.
    copy.setActionNoteID(4);
    EXPECT_NO_THROW(copy.insertIntoDatabaseWithID(readOnly));
    EXPECT_EQ(store.count(table), 1);
}

TEST(ActionNoteSort, ByScriptPartThenLinkLocation)
{
    auto note = [](qint64 part, qint64 location) {
        auto n = std::make_shared<ActionNote>();
        n->setScriptPartID(part);
        n->setLinkWordRangeLocation(location);
        return n;
    };
    // The note of part 3 has the largest location, 90, yet has to come first, which shows that the
    // script part outranks the location. The two notes of part 7 start in the wrong order, 40
    // before 10.
    QList<std::shared_ptr<ActionNote>> notes{note(7, 40), note(3, 90), note(7, 10)};
    record::stableSort(notes, &ActionNote::sortByScriptPartIDLinkLocation);
    QList<std::pair<qint64, qint64>> order;
    for (const auto& n : notes)
        order.append({n->scriptPartID(), n->linkWordRangeLocation()});
    EXPECT_EQ(order, (QList<std::pair<qint64, qint64>>{{3, 90}, {7, 10}, {7, 40}}));

    // Equal keys answer descending both ways.
    EXPECT_EQ(note(7, 10)->sortByScriptPartIDLinkLocation(*note(7, 10)), record::Ordering::Descending);
    EXPECT_EQ(note(1, 10)->sortByLinkLocation(*note(9, 20)), record::Ordering::Ascending);
    EXPECT_EQ(note(9, 20)->sortByLinkLocation(*note(1, 10)), record::Ordering::Descending);
}

TEST(ActionNoteXml, NoRangeLocationAndAWellFormedFlag)
{
    const ActionNote note = filledNote();
    const QString xml = note.xml();
    EXPECT_FALSE(xml.contains(QStringLiteral("LINKWORDRANGELOCATION")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<INCLUDEONLINEDSCRIPTFLAG>0</INCLUDEONLINEDSCRIPTFLAG>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<NOTE>slams it &amp; runs</NOTE>")));
    // xml() returns sibling elements without a root, which the reader would reject after the first
    // one, so a root is put round them here and left out of the collected names.
    QXmlStreamReader reader(QStringLiteral("<NOTE_RECORD>") + xml + QStringLiteral("</NOTE_RECORD>"));
    QStringList names;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() != QStringLiteral("NOTE_RECORD"))
            names.append(reader.name().toString());
    // atEnd() also turns true on a parse error, so the loop can end early; this check tells a
    // complete read from a broken one.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("ACTIONNOTEID"), QStringLiteral("SCRIPTPARTID"),
                           QStringLiteral("LINKWORD"), QStringLiteral("LINKWORDPOSITION"),
                           QStringLiteral("LINKWORDRANGELENGTH"), QStringLiteral("NOTE"),
                           QStringLiteral("FIRSTSHOTFLAG"), QStringLiteral("CHANGETYPE"),
                           QStringLiteral("INCLUDEONLINEDSCRIPTFLAG"), QStringLiteral("SCRIPTPARTVERSION")}));
}

TEST(ActionNoteLayout, ValuesThatAreNoColumnsLeaveTheNoteClean)
{
    Store store;
    store.add(table, {{QStringLiteral("ActionNoteID"), 3}});
    ActionNote note(3, store.production());
    // These three setters change the object only. Unlike setNote they must not mark it dirty, or
    // laying out a page would cause needless saves.
    note.setSplitAtY(14);
    note.setDisplayRect(QRectF(1.0, 2.0, 30.0, 40.0));
    note.setIncludedOnLinedScriptReport(true);
    EXPECT_FALSE(note.isDirty());
    EXPECT_EQ(note.displayRect(), QRectF(1.0, 2.0, 30.0, 40.0));
}
