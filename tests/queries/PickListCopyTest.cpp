// The copy of the master pick lists into a new production and the in-use tests of the pick-list
// editor.
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/RecordStore.h"
#include "support/StatementTrace.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

#include <functional>

using recordtest::Store;

namespace
{

// Copies the pick lists of a master preferences file into a production, compares the tables row by
// row, and checks the queries that tell whether an item is still referred to. Master prepares the
// source: its statements change a temporary file before PickLists opens it, and rows reads that
// file back. Store supplies the production, and rows that the copy should meet there go in before
// copyPickListsFromMaster runs. The copy keeps the master's keys, leaves the production's main
// unit alone, writes no change rows, and undoes everything when an insert fails.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The failure test compares all of these before and after the copy. Settings and units are among
// them, although their rows are copied by rules of their own.
const QStringList pickListTables = {
    s("tblCameraModeType"), s("tblCameraType"),    s("tblCharacterInSceneType"),
    s("tblDefaultSetting"), s("tblFilmStockType"), s("tblParticipantType"),
    s("tblSelectType"),     s("tblShotLookType"),  s("tblShutterAngleType"),
    s("tblTakeType"),       s("tblUnit")};

// A master preferences file, changed by the given statements before it is opened; with
// afterFirstOpening, once an opening has put the starting rows in, as a user's master has them.
class Master
{
public:
    // The steps depend on their order: starting rows, then the given statements, then the final
    // opening that loads the lists.
    explicit Master(const QString& sql = QString(), const QString& fileName = s("CorvinaPreferences.db"),
                    bool afterFirstOpening = false)
        : m_file(fileName)
    {
        // The first opening is closed down completely before the file is edited. Without it an
        // UPDATE meant for the starting rows would run before they exist and change nothing.
        if (afterFirstOpening) {
            PickLists first(m_file.path());
            first.removeAllObjects();
            first.finalizeAllPickListClasses();
        }
        if (!sql.isEmpty()) {
            sqlite3* db = testdb::open(m_file.path());
            testdb::exec(db, sql);
            testdb::close(db);
        }
        // Created here and not in the initializer list, because the lists must load the file as
        // the statements above left it.
        m_lists = std::make_unique<PickLists>(m_file.path());
    }
    // Closes the lists in the body, while the temporary file still exists.
    ~Master()
    {
        m_lists->removeAllObjects();
        m_lists->finalizeAllPickListClasses();
    }
    const PickLists& lists() const { return *m_lists; }
    // Opens a connection of its own, so it returns what the file holds and not what the loaded
    // objects hold.
    QList<QVariantList> rows(const QString& sql) const
    {
        sqlite3* db = testdb::open(m_file.path(), true);
        const auto result = testdb::rows(db, sql);
        testdb::close(db);
        return result;
    }

private:
    // Declared before the lists so that it is destroyed after them.
    testdb::TempPreferences m_file;
    std::unique_ptr<PickLists> m_lists;
};

} // namespace

TEST(PickListCopy, TheProductionTakesTheMastersItemsUnderTheirKeys)
{
    Store store;
    store.exec(s("INSERT INTO tblDefaultSetting (Setting, Value) VALUES ('ONLYINTHEPRODUCTION', 'x')"));
    Production& p = *store.production();
    const Master master(
        s("INSERT INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) VALUES "
          "(7, 'Second Unit', 2, 0);"
          "INSERT INTO tblCameraType (CameraTypeID, Description, LineColorRed, LineColorGreen, "
          "LineColorBlue, LineColorAlpha, SortOrder) VALUES (40, 'Q', 11, 22, 33, 44, 9);"
          "INSERT INTO tblFilmStockType (FilmStockTypeID, Description, SortOrder) VALUES "
          "(12, '5219', 1);"
          "INSERT INTO tblDefaultSetting (Setting, Value) VALUES ('MASTERONLY', 'm');"
          "UPDATE tblDefaultSetting SET Value = 'Z' WHERE Setting = 'WATERMARKREPORTS';"));
    // The production starts with one unit, its main unit. It is kept here to show that the copy
    // leaves it unchanged.
    const auto mainUnitBefore = store.all(s("tblUnit"));
    ASSERT_EQ(mainUnitBefore.size(), 1);

    p.copyPickListsFromMaster(master.lists());

    const QString settings = s("SELECT DefaultSettingID, Setting, Value FROM tblDefaultSetting ORDER BY 1");
    // Settings are replaced as a whole, keys included: ONLYINTHEPRODUCTION must be gone, and
    // MASTERONLY and the changed value 'Z' must be there.
    EXPECT_EQ(testdb::rows(store.db(), settings), master.rows(settings));

    // The master's main unit stays behind; the production keeps its own.
    const auto units = store.all(s("tblUnit"));
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units.at(0), mainUnitBefore.at(0));
    // The flag and the text that the master's INSERT didn't name arrive as 0 and as empty text,
    // not as NULL, which would make the whole joined string NULL.
    EXPECT_EQ(
        testdb::scalar(store.db(), s("SELECT Description || '/' || SortOrder || '/' || MasterUnitFlag || '/' "
                                     "|| RemoteFileOutstandingFlag || '/' || RemoteFileGUID FROM tblUnit "
                                     "WHERE UnitID = 7")),
        QVariant(s("Second Unit/2/0/0/")));

    // The four colour values are all different, so two columns exchanged in the copy would be
    // noticed.
    EXPECT_EQ(
        testdb::rows(store.db(), s("SELECT Description, LineColorRed, LineColorGreen, LineColorBlue, "
                                   "LineColorAlpha, SortOrder FROM tblCameraType WHERE CameraTypeID = 40")),
        (QList<QVariantList>{{s("Q"), 11, 22, 33, 44, 9}}));

    // Every other list arrives whole, keys included.
    for (const QString& table : {s("tblCameraModeType"), s("tblCharacterInSceneType"), s("tblFilmStockType"),
                                 s("tblParticipantType"), s("tblSelectType"), s("tblShotLookType"),
                                 s("tblShutterAngleType"), s("tblTakeType")}) {
        const QString all = s("SELECT * FROM ") + table + s(" ORDER BY 1");
        // Two empty tables would be equal and prove nothing. The film stock inserted above makes
        // sure that this list has a row.
        EXPECT_FALSE(master.rows(all).isEmpty()) << table.toStdString();
        EXPECT_EQ(testdb::rows(store.db(), all), master.rows(all)) << table.toStdString();
    }
    EXPECT_TRUE(store.changeRows().isEmpty());
}

TEST(PickListCopy, AnEmptyMasterListLeavesTheProductionsRowsAndAKeyAlreadyHeldTakesTheMastersItem)
{
    Store store;
    store.exec(s("INSERT INTO tblTakeType (TakeTypeID, Description, SortOrder) VALUES (5, 'Mine', 1);"
                 "INSERT INTO tblSelectType (SelectTypeID, Description, SortOrder) VALUES (3, 'Own', 1);"));
    Production& p = *store.production();
    // A file not named like the master template gets no starting rows: its select list is empty.
    const Master master(
        s("DELETE FROM tblTakeType; DELETE FROM tblSelectType;"
          "INSERT INTO tblTakeType (TakeTypeID, Description, SortOrder) VALUES (5, 'Theirs', 4), "
          "(6, 'Other', 5);"),
        s("prefs.db"));
    // The case depends on this: a select list with starting rows would be copied and not skipped.
    ASSERT_TRUE(master.lists().selectTypes().isEmpty());

    p.copyPickListsFromMaster(master.lists());

    // An empty list in the master is no order to empty the production's: the row 'Own' stays.
    EXPECT_EQ(store.all(s("tblSelectType")), (QList<QVariantList>{{3, s("Own"), 1}}));
    // Key 5 is held on both sides, and the master's description and order replace 'Mine' and 1.
    // Key 6 is simply added.
    EXPECT_EQ(store.all(s("tblTakeType")), (QList<QVariantList>{{5, s("Theirs"), 4}, {6, s("Other"), 5}}));
}

// The master template with every item renamed and moved, the new file holding the first key of
// each list already (as it holds the production company it makes for itself): each list arrives
// as the master has it, the key 1 items included.
TEST(PickListCopy, EveryEditedMasterItemArrivesUnderItsKeyWithItsDescriptionAndOrder)
{
    struct List {
        const char* table;
        const char* key;
    };
    // Units and settings are left out because they don't arrive as plain copies; the units are
    // checked separately at the end.
    const List lists[] = {{"tblCameraModeType", "CameraModeTypeID"},
                          {"tblCameraType", "CameraTypeID"},
                          {"tblCharacterInSceneType", "CharacterInSceneTypeID"},
                          {"tblFilmStockType", "FilmStockTypeID"},
                          {"tblParticipantType", "ParticipantTypeID"},
                          {"tblSelectType", "SelectTypeID"},
                          {"tblShotLookType", "ShotLookTypeID"},
                          {"tblShutterAngleType", "ShutterAngleTypeID"},
                          {"tblTakeType", "TakeTypeID"}};
    Store store;
    Production& p = *store.production();
    // The film stock goes in ahead of the edits appended below, so it is renamed with the rest:
    // '5219' at order 1 becomes 'Edited 5219' at order 39.
    QString edits =
        s("INSERT OR IGNORE INTO tblFilmStockType (FilmStockTypeID, Description, SortOrder) VALUES "
          "(1, '5219', 1);"
          "INSERT INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) VALUES "
          "(7, 'Second Unit', 2, 0);"
          // A unit under the key of the production's main unit that is no main unit.
          "INSERT OR REPLACE INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) "
          "VALUES (1, 'Former Main', 3, 0);");
    for (const List& list : lists) {
        const QString table = s(list.table);
        // Puts a row under key 1 into each list of the production, so the copy has to overwrite it
        // and cannot merely add to the table.
        store.exec(s("INSERT OR REPLACE INTO %1 (%2, Description, SortOrder) VALUES (1, 'Production "
                     "Company', 10)")
                       .arg(table, s(list.key)));
        // Subtracting from 40 turns the order round: 1 becomes 39 and 10 becomes 30. A copy that
        // kept the old order values would therefore differ.
        edits +=
            s("UPDATE %1 SET Description = 'Edited ' || Description, SortOrder = 40 - SortOrder;").arg(table);
    }
    store.exec(s("INSERT INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) VALUES "
                 "(7, 'Old Second Unit', 9, 0)"));
    // The first row has to be key 1 with its main-unit flag, in column 3, set. The master has a
    // unit under that same key without the flag, and it must not take this one's place.
    const auto mainUnit = store.all(s("tblUnit")).constFirst();
    ASSERT_EQ(mainUnit.at(0).toInt(), 1);
    ASSERT_EQ(mainUnit.at(3).toInt(), 1);
    // The last argument asks for the first opening, which puts in the starting rows that the edits
    // rename.
    const Master master(edits, s("CorvinaPreferences.db"), true);

    p.copyPickListsFromMaster(master.lists());

    for (const List& list : lists) {
        const QString all = s("SELECT * FROM %1 ORDER BY 1").arg(s(list.table));
        const auto rows = master.rows(all);
        ASSERT_FALSE(rows.isEmpty()) << list.table;
        // The first row is the one whose key the production already holds, so the comparison below
        // covers an overwritten item in each list.
        EXPECT_EQ(rows.constFirst().constFirst().toInt(), 1) << list.table;
        // Confirms that the edits reached the master; otherwise unchanged rows on both sides could
        // pass as a good copy.
        EXPECT_TRUE(rows.constFirst().at(1).toString().startsWith(s("Edited "))) << list.table;
        EXPECT_EQ(testdb::rows(store.db(), all), rows) << list.table;
    }
    // The production's own main unit stays; the master's second unit replaces the one under its key.
    EXPECT_EQ(store.all(s("tblUnit")),
              (QList<QVariantList>{mainUnit, {7, s("Second Unit"), 2, 0, 0, s("")}}));
    EXPECT_TRUE(store.changeRows().isEmpty());
}

TEST(PickListCopy, AGeneralErrorOnOneItemLeavesEveryListAsItWas)
{
    Store store;
    Production& p = *store.production();
    const Master master;
    // The trigger fires on an insert into this table, so without an item here the copy would never
    // fail.
    ASSERT_FALSE(master.lists().shutterAngleTypes().isEmpty());
    QList<QList<QVariantList>> before;
    for (const QString& table : pickListTables)
        before.append(store.all(table));
    // A run-time error of the insert (not a refused key): the copy stops with it.
    store.exec(s("CREATE TRIGGER refuse BEFORE INSERT ON tblShutterAngleType BEGIN "
                 "SELECT abs(-9223372036854775808); END"));

    // The most negative 64-bit integer has no positive counterpart, so SQLite's abs raises an
    // error. That is a failure of the statement itself and not a key conflict, which the copy
    // would settle by taking the master's item.
    const DatabaseError error = recordtest::failure([&] { p.copyPickListsFromMaster(master.lists()); });

    EXPECT_EQ(error.text(), s("Error: failed to insert into the pickLists.database with message 'integer "
                              "overflow'."));
    // Looks at every list, so that rows written before the failing insert are seen to be undone as
    // well.
    for (qsizetype i = 0; i < pickListTables.size(); ++i)
        EXPECT_EQ(store.all(pickListTables.at(i)), before.at(i)) << pickListTables.at(i).toStdString();
}

TEST(PickListInUse, EachTestCountsTheRowsThatReferToTheItem)
{
    struct Case {
        const char* query;
        const char* table;
        const char* column;
        std::function<bool(Production&, qint64)> inUse;
    };
    // Each text has to match the statement the production runs, character for character, because
    // the trace is searched for it. The table and column beside it say where a referring row goes.
    const Case cases[] = {
        {"SELECT COUNT(CameraID) FROM tblCamera WHERE CameraModeID = ?", "tblCamera", "CameraModeID",
         [](Production& p, qint64 id) { return p.cameraModeTypeInUse(id); }},
        {"SELECT COUNT(ClipID) FROM tblClip WHERE SelectTypeID = ?", "tblClip", "SelectTypeID",
         [](Production& p, qint64 id) { return p.selectTypeInUse(id); }},
        {"SELECT COUNT(CameraRollID) FROM tblCameraRoll WHERE FilmStockID = ?", "tblCameraRoll",
         "FilmStockID", [](Production& p, qint64 id) { return p.filmStockTypeInUse(id); }},
        {"SELECT COUNT(ParticipantID) FROM tblParticipant WHERE ParticipantTypeID = ?", "tblParticipant",
         "ParticipantTypeID", [](Production& p, qint64 id) { return p.participantTypeInUse(id); }},
        {"SELECT COUNT(CameraSettingID) FROM tblCameraSetting WHERE ShutterAngleID = ?", "tblCameraSetting",
         "ShutterAngleID", [](Production& p, qint64 id) { return p.shutterAngleTypeInUse(id); }},
        {"SELECT COUNT(CameraID) FROM tblCamera WHERE CameraTypeID = ?", "tblCamera", "CameraTypeID",
         [](Production& p, qint64 id) { return p.cameraTypeInUse(id); }},
        {"SELECT COUNT(CameraSettingID) FROM tblCameraSetting WHERE ShotLookID = ?", "tblCameraSetting",
         "ShotLookID", [](Production& p, qint64 id) { return p.shotLookTypeInUse(id); }},
        {"SELECT COUNT(ShootDayID) FROM tblShootDay WHERE UnitID = ?", "tblShootDay", "UnitID",
         [](Production& p, qint64 id) { return p.unitTypeInUse(id); }},
    };
    // Each case gets a new store, since it ends by dropping its table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        Store store;
        Production& p = *store.production();
        // Must exist before the first call, or the query would run unseen.
        StatementTrace trace(store.db());
        // No row refers to key 7 yet, so the count is 0 and the answer is no.
        EXPECT_FALSE(c.inUse(p, 7));
        EXPECT_TRUE(trace.ran(s(c.query)));

        const qint64 row = store.add(s(c.table), {{s(c.column), 7}});
        EXPECT_TRUE(c.inUse(p, 7));
        // The same table now has one row, but it refers to 7. The key asked for must be compared,
        // not just the presence of rows.
        EXPECT_FALSE(c.inUse(p, 8));

        // A row that was there once no longer counts.
        store.exec(s("DELETE FROM %1 WHERE rowid = %2").arg(s(c.table)).arg(row));
        // The answer has to come from a new count; a remembered yes from the earlier call would
        // fail here.
        EXPECT_FALSE(c.inUse(p, 7));

        // A query that cannot be prepared answers no.
        store.add(s(c.table), {{s(c.column), 7}});
        store.exec(s("DROP TABLE ") + s(c.table));
        // The row added just before the drop would have made the answer yes, so this no comes from
        // the missing table.
        EXPECT_FALSE(c.inUse(p, 7));
    }
}
