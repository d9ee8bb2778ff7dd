// The upgrade list on a file of an older version: every column and table it adds, and the data
// moves that run once, when their lead made its change.
#include "store/SchemaUpgrades.h"

#include "support/TestDatabases.h"

#include <QMap>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

struct AddedColumn {
    const char* table;
    const char* column;
    const char* defaultValue;
};

// What the list adds to tables that older files already had (table, column, declared default).
const AddedColumn addedColumns[] = {
    {"tblEighthsChanged", "ScriptRevisionID", "0"},
    {"tblUnit", "RemoteFileOutstandingFlag", "0"},
    {"tblProduction", "ProductionGUID", "''"},
    {"tblProduction", "ProjectLockedForSync", "0"},
    {"tblProduction", "drEditorReport", "0"},
    {"tblProduction", "drEditorLogXML", "0"},
    {"tblProduction", "drSIMZuraduvi", "0"},
    {"tblProduction", "SlateNumberingMethod", "0"},
    {"tblParticipant", "EmailEditorReport", "0"},
    {"tblParticipant", "EmailEditorLogXML", "0"},
    {"tblParticipant", "EmailFacingPages", "0"},
    {"tblParticipant", "EmailLinedScript", "0"},
    {"tblParticipant", "EmailCameraRolls", "0"},
    {"tblParticipant", "EmailSIMZuraDuvi", "0"},
    {"tblSceneCredited", "ShootDayID", "0"},
    {"tblSceneCredited", "FullyCreditedThisDay", "0"},
    {"tblProduction", "drFacingPages", "0"},
    {"tblProduction", "drLinedScript", "0"},
    {"tblProduction", "AverageLinesPerPage", "0"},
    {"tblCameraSetting", "VFXFlag", "0"},
    {"tblActionNote", "IncludeOnLinedScriptFlag", "1"},
    {"tblDialogChange", "IncludeOnLinedScriptFlag", "1"},
    {"tblShootDay", "EditorNotes", "''"},
    {"tblShootDay", "OvertimeToday", "''"},
    {"tblShootDay", "OvertimeWeek", "''"},
    {"tblShootDay", "Title", "''"},
    {"tblClip", "TailSlate", "0"},
    {"tblScriptPart", "DialogueNumber", "''"},
    {"tblActionNote", "ScriptPartVersion", "0"},
    {"tblScriptRevision", "Watermark", "''"},
    {"tblScriptElement", "LinesBeforeText", "0"},
};

// Tables the list makes, with a column each must have afterwards, and its default.
const AddedColumn addedTables[] = {
    {"tblCharacterOnSet", "CharacterID", "0"}, {"tblSceneCharacterNote", "DepartmentID", "0"},
    {"tblAttachment", "UseAsScriptFlag", "0"}, {"tblEntityAttachment", "EntityType", "0"},
    {"tblAttachmentArrow", "DrawnRatio", "0"}, {"tblAttachmentLine", "Percentages", "''"},
    {"tblSceneArrow", "DrawnInSection", "0"},  {"tblSceneArrow", "CameraSectionCamera", "0"},
    {"tblSceneArrow", "NOTE", "''"},           {"tblSceneLine", "IncludeOnLinedScriptFlag", "0"},
    {"tblSceneLine", "ScriptRevisionID", "0"}, {"tblSceneLine", "ShotID", "0"},
    {"tblSceneLine", "DrawnInSection", "0"},   {"tblSceneLine", "CameraSectionCamera", "0"},
    {"tblSceneArrowTake", "TakeID", "0"},      {"tblSceneLineTake", "SceneLineID", "0"},
};

// The order carries meaning: the position plus one is the DepartmentID the notes get in
// tblSceneCharacterNote, so tblWardrobeNote is 1 and tblPropNote is 4. Reordering the list breaks
// the check of the moved notes.
const char* const legacyTables[] = {"tblWardrobeNote", "tblHairNote", "tblMakeupNote", "tblPropNote"};

// The template taken back to an older version: the columns and tables above are not there.
void makeOlder(sqlite3* db)
{
    // Tests need no durability; the upgrade commits each change on its own.
    testdb::exec(db, QStringLiteral("PRAGMA synchronous = OFF"));
    // One transaction around all the drops means one commit instead of one for every statement.
    testdb::exec(db, QStringLiteral("BEGIN"));
    // tblSceneArrow and tblSceneLine stand in the list several times, once per column to check. IF
    // EXISTS lets the repeated drops pass.
    for (const AddedColumn& table : addedTables) {
        testdb::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(QString::fromLatin1(table.table)));
    }
    // DROP COLUMN has no IF EXISTS form, so an entry must name a column that the template really
    // has, and name it once.
    for (const AddedColumn& column : addedColumns)
        testdb::exec(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                             .arg(QString::fromLatin1(column.table), QString::fromLatin1(column.column)));
    // Ends the transaction before the caller runs the upgrade, which commits its changes itself.
    testdb::exec(db, QStringLiteral("COMMIT"));
}

QVariantList column(sqlite3* db, const char* table, const char* name)
{
    for (const QVariantList& row :
         testdb::rows(db, QStringLiteral("SELECT name, dflt_value, \"notnull\" FROM pragma_table_info(?)"),
                      {QString::fromLatin1(table)}))
        if (row.at(0).toString() == QLatin1String(name))
            return row;
    return {};
}

// Gives the first value of the result as a number, so it also serves to read a single stored
// value, as the check of SetupID does.
int count(sqlite3* db, const QString& sql)
{
    return testdb::scalar(db, sql).toInt();
}

// ItemsNotes is filled with the name of the source table, so a note found later in the shared
// table shows where it came from.
void addLegacyNote(sqlite3* db, const char* table, qint64 sceneID)
{
    testdb::insertRow(db, QString::fromLatin1(table),
                      {{QStringLiteral("SceneID"), sceneID},
                       {QStringLiteral("CharacterID"), 7},
                       {QStringLiteral("Source"), QStringLiteral("Script")},
                       {QStringLiteral("SourceName"), QStringLiteral("Blue pages")},
                       {QStringLiteral("ItemsNotes"), QString::fromLatin1(table)},
                       {QStringLiteral("GeneralNotes"), QStringLiteral("torn sleeve")}});
}

} // namespace

TEST(SchemaUpgradeList, GivesAnOlderFileEveryColumnAndTableWithItsDefault)
{
    testdb::TempProduction production;
    sqlite3* db = production.db();
    makeOlder(db);
    // Proves that makeOlder() took the columns away. Otherwise the checks after the upgrade could
    // pass on columns that the template had all along.
    for (const AddedColumn& expected : addedColumns)
        ASSERT_TRUE(column(db, expected.table, expected.column).isEmpty()) << expected.column;

    SchemaUpgrades::run(db);
    // An ASSERT inside the lambda leaves the lambda and not the test, so a missing column is
    // reported and the remaining entries are still checked.
    auto check = [&](const AddedColumn& expected) {
        const QVariantList found = column(db, expected.table, expected.column);
        ASSERT_FALSE(found.isEmpty()) << expected.table << "." << expected.column;
        EXPECT_EQ(found.at(1).toString(), QString::fromLatin1(expected.defaultValue))
            << expected.table << "." << expected.column;
        // The third value is the not-null flag: an added column must be declared NOT NULL as well
        // as carry its default.
        EXPECT_EQ(found.at(2).toInt(), 1) << expected.table << "." << expected.column;
    };
    for (const AddedColumn& expected : addedColumns)
        check(expected);
    for (const AddedColumn& expected : addedTables)
        check(expected);
    // The column checks cannot see indexes, so these are looked up by name in the schema, where
    // exactly one of each must exist.
    for (const char* index : {"idxSceneCharacterNoteScene", "idxSceneCharacterNoteCharacter",
                              "idxCharacterOnSet", "idxSceneLineTakeSceneLineID"})
        EXPECT_EQ(
            count(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' AND name='%1'")
                          .arg(QString::fromLatin1(index))),
            1)
            << index;
    EXPECT_EQ(testdb::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The upgrade must leave no helper objects of its own, recognised by this name prefix, behind
    // in the user's file.
    EXPECT_EQ(testdb::scalar(
                  db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'schema_upgrade%'"))
                  .toInt(),
              0);
}

TEST(SchemaUpgradeList, MovesTheDataOfAnOlderFileOnce)
{
    testdb::TempProduction production;
    sqlite3* db = production.db();
    makeOlder(db);
    // Credits of a scene credited on day 4, and of a scene never credited.
    const qint64 credited =
        testdb::insertRow(db, QStringLiteral("tblScene"), {{QStringLiteral("ShootDayCreditedID"), 4}});
    const qint64 uncredited =
        testdb::insertRow(db, QStringLiteral("tblScene"), {{QStringLiteral("ShootDayCreditedID"), 0}});
    // Both tables have a ShootDayCreditedID: the scene's holds the day it was credited, the one
    // written here holds the day of this credit row. The upgrade compares the two.
    const auto credit = [&](qint64 scene, qint64 day) {
        return testdb::insertRow(
            db, QStringLiteral("tblSceneCredited"),
            {{QStringLiteral("SceneID"), scene}, {QStringLiteral("ShootDayCreditedID"), day}});
    };
    const qint64 onItsDay = credit(credited, 4);
    const qint64 earlierDay = credit(credited, 3);
    // The days match here as well, 0 and 0, but zero means that no day was set, so this row must
    // not count as fully credited.
    const qint64 neverCredited = credit(uncredited, 0);
    testdb::insertRow(db, QStringLiteral("tblShootDay"), {{QStringLiteral("Day"), 3}});
    for (const char* type :
         {"Scene Heading", "Action", "Character", "Transition", "Dialogue", "Parenthetical"})
        testdb::insertRow(db, QStringLiteral("tblScriptElement"),
                          {{QStringLiteral("ElementType"), QString::fromLatin1(type)}});
    // Two notes in each of four tables make eight rows to move, the number checked after the
    // second run.
    for (const char* table : legacyTables) {
        addLegacyNote(db, table, credited);
        addLegacyNote(db, table, uncredited);
    }
    // The presence of this table is what sets off the camera cleanup: the upgrade drops it and
    // clears SetupID in tblCamera. Without it the cameras stay as they are, which the next test
    // checks.
    testdb::exec(db, QStringLiteral("CREATE TABLE tblSetup (SetupID integer primary key, Description text)"));
    testdb::insertRow(db, QStringLiteral("tblCamera"), {{QStringLiteral("SetupID"), 5}});

    SchemaUpgrades::run(db);

    // value(0) gives an empty list when the row is gone, so the comparison fails cleanly instead
    // of reading past the end.
    const auto creditRow = [&](qint64 key) {
        return testdb::rows(db,
                            QStringLiteral("SELECT ShootDayID, FullyCreditedThisDay FROM tblSceneCredited "
                                           "WHERE SceneCreditedID = ?"),
                            {key})
            .value(0);
    };
    // ShootDayID takes the credit row's own day. The flag is 1 where that day is also the scene's:
    // 4 equals 4 here, while 3 against 4 in the next row gives 0.
    EXPECT_EQ(creditRow(onItsDay), (QVariantList{qint64(4), qint64(1)}));
    EXPECT_EQ(creditRow(earlierDay), (QVariantList{qint64(3), qint64(0)}));
    EXPECT_EQ(creditRow(neverCredited), (QVariantList{qint64(0), qint64(0)}));
    EXPECT_EQ(testdb::scalar(db, QStringLiteral("SELECT Title FROM tblShootDay")).toString(),
              QStringLiteral("Day 3"));

    const auto lines =
        testdb::rows(db, QStringLiteral("SELECT ElementType, LinesBeforeText FROM tblScriptElement"));
    QMap<QString, qint64> linesBefore;
    for (const QVariantList& row : lines)
        linesBefore.insert(row.at(0).toString(), row.at(1).toLongLong());
    // The blank lines depend on the element type: two before a scene heading, one before action,
    // character and transition, none before dialogue and parentheticals.
    EXPECT_EQ(linesBefore.value(QStringLiteral("Scene Heading")), 2);
    EXPECT_EQ(linesBefore.value(QStringLiteral("Action")), 1);
    EXPECT_EQ(linesBefore.value(QStringLiteral("Character")), 1);
    EXPECT_EQ(linesBefore.value(QStringLiteral("Transition")), 1);
    EXPECT_EQ(linesBefore.value(QStringLiteral("Dialogue")), 0);
    EXPECT_EQ(linesBefore.value(QStringLiteral("Parenthetical")), 0);

    for (qint64 department = 1; department <= 4; ++department) {
        const auto notes =
            testdb::rows(db,
                         QStringLiteral("SELECT SceneID, CharacterID, Source, SourceName, ItemsNotes, "
                                        "GeneralNotes FROM tblSceneCharacterNote WHERE DepartmentID = ? "
                                        "ORDER BY SceneID"),
                         {department});
        // Stops the test when notes are missing, because at(0) below needs a row. That row belongs
        // to the credited scene, which was inserted first and so has the lower SceneID.
        ASSERT_EQ(notes.size(), 2) << department;
        EXPECT_EQ(
            notes.at(0),
            (QVariantList{credited, qint64(7), QStringLiteral("Script"), QStringLiteral("Blue pages"),
                          QString::fromLatin1(legacyTables[department - 1]), QStringLiteral("torn sleeve")}));
    }
    // The old tables themselves stay in the file; the move empties them once their notes are
    // copied.
    for (const char* table : legacyTables)
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))), 0)
            << table;
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'tblSetup'")), 0);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM tblCamera WHERE SetupID <> 0")), 0);

    // A second run moves nothing again.
    testdb::exec(db, QStringLiteral("UPDATE tblShootDay SET Title = 'Pick-up day'"));
    // Puts back the value from before the move. If the second run credited again, the row for day
    // 4 would return to 1 and the check below would find it.
    testdb::exec(db, QStringLiteral("UPDATE tblSceneCredited SET FullyCreditedThisDay = 0"));
    SchemaUpgrades::run(db);
    EXPECT_EQ(testdb::scalar(db, QStringLiteral("SELECT Title FROM tblShootDay")).toString(),
              QStringLiteral("Pick-up day"));
    EXPECT_EQ(
        count(db, QStringLiteral("SELECT count(*) FROM tblSceneCredited WHERE FullyCreditedThisDay = 1")), 0);
    // Still four tables times two notes: a second copy would show here as more than eight.
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM tblSceneCharacterNote")), 8);
}

TEST(SchemaUpgradeList, LeavesLegacyNotesAndCamerasAloneWhereTheirLeadFindsNothingToDo)
{
    // The template is used as it is, without makeOlder(), so the steps that add tables and columns
    // have nothing to do and the data moves tied to them must stay idle.
    testdb::TempProduction production;
    sqlite3* db = production.db();
    // tblSceneCharacterNote is already there, and there is no tblSetup.
    for (const char* table : legacyTables)
        addLegacyNote(db, table, 1);
    testdb::insertRow(db, QStringLiteral("tblCamera"), {{QStringLiteral("SetupID"), 5}});

    SchemaUpgrades::run(db);
    for (const char* table : legacyTables)
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))), 1)
            << table;
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM tblSceneCharacterNote")), 0);
    // There is one camera row, so this reads its SetupID and not a number of rows; the 5 written
    // above must be unchanged.
    EXPECT_EQ(count(db, QStringLiteral("SELECT SetupID FROM tblCamera")), 5);
}

TEST(SchemaUpgradeList, ALegacyTableThatCannotBeCopiedKeepsItsRowsWhileTheOthersMove)
{
    testdb::TempProduction production;
    sqlite3* db = production.db();
    makeOlder(db);
    // The copy reads Source from the old table, so without this column it fails for tblPropNote
    // while the other three tables remain complete.
    testdb::exec(db, QStringLiteral("ALTER TABLE tblPropNote DROP COLUMN Source"));
    for (const char* table : {"tblWardrobeNote", "tblHairNote", "tblMakeupNote"})
        addLegacyNote(db, table, 1);
    // Inserted directly because addLegacyNote() writes Source, which this table no longer has.
    testdb::insertRow(
        db, QStringLiteral("tblPropNote"),
        {{QStringLiteral("SceneID"), 1}, {QStringLiteral("ItemsNotes"), QStringLiteral("umbrella")}});
    testdb::insertRow(
        db, QStringLiteral("tblPropNote"),
        {{QStringLiteral("SceneID"), 2}, {QStringLiteral("ItemsNotes"), QStringLiteral("letter")}});

    SchemaUpgrades::run(db);
    // The failed copy must not lead to the emptying step, or the user's notes would be lost. Both
    // rows have to be here still.
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM tblPropNote")), 2);
    // Nothing may arrive for department 4, so a failed copy leaves no partial result next to the
    // rows it kept.
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM tblSceneCharacterNote WHERE DepartmentID = 4")),
              0);
    for (const char* table : {"tblWardrobeNote", "tblHairNote", "tblMakeupNote"})
        EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))), 0)
            << table;
    // One note from each of the three tables that could be copied, and none from tblPropNote.
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM tblSceneCharacterNote")), 3);
}
