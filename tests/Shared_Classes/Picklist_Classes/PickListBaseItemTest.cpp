// The pick-list items: loading by key, their defaults, their statements,
// inserts and their failures, the change rows a unit file gets through the pick
// lists' store, and the sort order.
#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/CharacterInSceneType.h"
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "Shared_Classes/Picklist_Classes/FilmStockType.h"
#include "Shared_Classes/Picklist_Classes/ParticipantType.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "Shared_Classes/Picklist_Classes/TakeType.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "platform/core/LocalizedStrings.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using testdb::Kind;

namespace
{

// What a load by key left in an item.
struct Loaded {
    qint64 key = 0;
    record::Text description;
    qint64 sortOrder = 0;
    // Starts as true so that a result which was never filled in fails the check for a clean item.
    bool dirty = true;
};

// One item class, driven through its own operations.
struct ItemClass {
    const char* name;
    const char* table;
    // Slot of the class's own SELECT; a test looks here after a load to see that this statement
    // was used.
    PickListStatement initSlot;
    // Loads the item with that key, changes its sort order and description (and
    // for some classes a further column), and saves it.
    std::function<void(PickLists*, qint64)> changeAndSave;
    // Loads the item afresh by key before deleting it, so it does not depend on an object left
    // over from changeAndSave.
    std::function<void(PickLists*, qint64)> remove;
    std::function<Loaded(PickLists*, qint64)> load;
    // Columns that changeAndSave alters, in the order their change rows are expected. The lists
    // are compared in order, so SortOrder must stay ahead of Description, although the UPDATE
    // texts name Description first.
    QStringList changedColumns;
};

// Builds the entry for one class. The key getter is passed as a member pointer because each class
// gives it a different name. A column changed in changeMore must also be named in moreColumns, or
// the expected change rows will not match.
template <class Item>
ItemClass itemClass(const char* name, const char* table, PickListStatement initSlot,
                    qint64 (Item::*keyOf)() const, std::function<void(Item&)> changeMore = {},
                    QStringList moreColumns = {})
{
    ItemClass c{name, table, initSlot, {}, {}, {}, QStringList{"SortOrder", "Description"} + moreColumns};
    // changeMore is captured by value because the returned entry outlives this function's
    // parameters.
    c.changeAndSave = [changeMore](PickLists* lists, qint64 key) {
        Item item(key, lists);
        // Adding 40 gives a value that differs from the loaded one whatever that was, for example
        // 5 becomes 45. An unchanged column would leave no change row.
        item.setSortOrder(item.sortOrder() + 40);
        item.setDescription(QStringLiteral("Changed"));
        // Most classes pass no further change, and calling an empty std::function would throw.
        if (changeMore)
            changeMore(item);
        item.save();
    };
    c.remove = [](PickLists* lists, qint64 key) {
        Item item(key, lists);
        item.deleteFromDatabase();
    };
    c.load = [keyOf](PickLists* lists, qint64 key) {
        const Item item(key, lists);
        // Calls the getter through the member pointer; the other values come from functions that
        // all item classes share.
        return Loaded{(item.*keyOf)(), item.description(), item.sortOrder(), item.isDirty()};
    };
    return c;
}

// The nine classes that the looping tests run through. Each call builds a new list, and a class
// added here is picked up by the fixture's rows, the change-row tests and the test of defaults
// alike.
QList<ItemClass> allItemClasses()
{
    return {
        itemClass<CameraModeType>("CameraModeType", "tblCameraModeType",
                                  PickListStatement::cameraModeType_init_statement,
                                  &CameraModeType::cameraModeTypeID),
        itemClass<CameraType>("CameraType", "tblCameraType", PickListStatement::cameraType_init_statement,
                              &CameraType::cameraTypeID,
                              [](CameraType& t) {
                                  // Green and alpha change while red and blue stay as loaded, so
                                  // logging every colour column instead of the changed ones would
                                  // break the expected list.
                                  t.setLineColorGreen(200);
                                  t.setLineColorAlpha(100);
                              },
                              {"LineColorGreen", "LineColorAlpha"}),
        itemClass<CharacterInSceneType>("CharacterInSceneType", "tblCharacterInSceneType",
                                        PickListStatement::characterInSceneType_init_statement,
                                        &CharacterInSceneType::characterInSceneTypeID),
        itemClass<FilmStockType>("FilmStockType", "tblFilmStockType",
                                 PickListStatement::filmStockType_init_statement,
                                 &FilmStockType::filmStockTypeID),
        itemClass<ParticipantType>("ParticipantType", "tblParticipantType",
                                   PickListStatement::participant_init_statement,
                                   &ParticipantType::participantTypeID),
        itemClass<SelectType>("SelectType", "tblSelectType", PickListStatement::selectType_init_statement,
                              &SelectType::selectTypeID),
        itemClass<ShotLookType>("ShotLookType", "tblShotLookType",
                                PickListStatement::shotLookType_init_statement, &ShotLookType::shotLookTypeID,
                                [](ShotLookType& t) { t.setZone(4); }, {"Zone"}),
        itemClass<ShutterAngleType>("ShutterAngleType", "tblShutterAngleType",
                                    PickListStatement::shutterAngleType_init_statement,
                                    &ShutterAngleType::shutterAngleTypeID),
        itemClass<TakeType>("TakeType", "tblTakeType", PickListStatement::takeType_init_statement,
                            &TakeType::takeTypeID),
    };
}

// Change rows of one table, oldest first. The filter on the table name keeps rows logged for
// classes handled earlier in a loop out of the comparison.
QList<QVariantList> changeRows(sqlite3* db, const QString& table)
{
    return testdb::rows(db,
                        QStringLiteral("SELECT ChangeType, RecordID, ColumnName "
                                       "FROM DataChange WHERE TableName=? "
                                       "ORDER BY DataChangeID"),
                        {table});
}

// A unit file whose pick-list tables each hold row 5 (there when the file was
// made, MaxID 10) and row 11 (added in the unit file since).
class UnitFileItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rows and the MaxID entries are written before the production is opened below, so it
        // finds a file that is already complete.
        for (const ItemClass& c : allItemClasses()) {
            const QString table = QString::fromLatin1(c.table);
            // The key column is derived from the table name: "tblCameraType" loses its first three
            // characters and gains "ID", giving "CameraTypeID". A table that does not follow this
            // pattern would need its own key name.
            const QString key = table.mid(3) + QStringLiteral("ID");
            // The two ids lie on either side of the MaxID of 10 set below: 5 is within it and
            // belongs to the main file, 11 is beyond it and belongs to the unit file.
            for (qint64 id : {5, 11})
                testdb::insertRow(file.db(), table,
                                  {{key, id},
                                   {QStringLiteral("Description"), QStringLiteral("Row %1").arg(id)},
                                   {QStringLiteral("SortOrder"), id}});
            file.setMaxID(table, 10);
        }
        production = std::make_unique<Production>(file.db());
        // The tests expect change rows, which a main unit does not write, so it is pointless to go
        // on if the file was opened as one.
        ASSERT_FALSE(production->isMainUnit());
        ASSERT_NE(production->pickLists(), nullptr);
    }
    void TearDown() override
    {
        // Objects go before statements, and the pick lists' pointer to the production is cleared
        // last, while both still exist.
        production->pickLists()->removeAllObjects();
        production->removeAllObjects();
        production->finalizeAllProductionStatements();
        production->pickLists()->finalizeAllPickListClasses();
        production->pickLists()->setProduction(nullptr);
    }

    // Declared before the production, so it is destroyed after it; the production works on this
    // file's database handle.
    testdb::TempProduction file{Kind::UnitFile};
    std::unique_ptr<Production> production;
};

} // namespace

TEST_F(UnitFileItems, ASavedOrDeletedRowThatTheMainFileHasWritesItsChangeRows)
{
    PickLists* lists = production->pickLists();
    for (const ItemClass& c : allItemClasses()) {
        SCOPED_TRACE(c.name);
        const QString table = QString::fromLatin1(c.table);
        c.changeAndSave(lists, 5);
        // Grows with the steps below: first one "U" row per changed column, then a "D" row. For
        // CameraType that makes four and then five rows.
        QList<QVariantList> expected;
        for (const QString& column : c.changedColumns)
            expected.append({"U", 5, column});
        EXPECT_EQ(changeRows(file.db(), table), expected);
        // Asking by rowid spares the name of the key column, which differs from table to table; it
        // relies on the key being SQLite's rowid.
        EXPECT_EQ(
            testdb::scalar(file.db(), QStringLiteral("SELECT Description FROM %1 WHERE rowid=5").arg(table)),
            QStringLiteral("Changed"));

        // The deletion adds one row with an empty column name and leaves the earlier "U" rows in
        // place.
        c.remove(lists, 5);
        expected.append({"D", 5, ""});
        EXPECT_EQ(changeRows(file.db(), table), expected);

        // A row added in the unit file is the merge's to insert; its changes are
        // not logged.
        c.changeAndSave(lists, 11);
        // Row 11 goes through the same change and deletion, and the expected list stays as it was
        // after row 5.
        c.remove(lists, 11);
        EXPECT_EQ(changeRows(file.db(), table), expected);
        // An unlogged deletion could also be one that did not happen, so the count proves that
        // both rows are really gone.
        EXPECT_EQ(testdb::scalar(file.db(),
                                 QStringLiteral("SELECT count(*) FROM %1 WHERE rowid IN (5, 11)").arg(table))
                      .toLongLong(),
                  0);
    }
}

TEST(PickListItemChangeRows, TheMasterFileAndTheMainUnitNeverWriteChangeRows)
{
    // Neither file has a DataChange table, so any attempt to log would fail the
    // save.
    testdb::TempPreferences prefs;
    testdb::TempProduction main(Kind::MainUnit);
    // These lists open a preferences file of their own by path, while the production's lists come
    // with the main unit; the loop below puts both through the same steps.
    auto master = std::make_unique<PickLists>(prefs.path());
    auto production = std::make_unique<Production>(main.db());
    ASSERT_TRUE(production->isMainUnit());
    for (PickLists* lists : {master.get(), production->pickLists()}) {
        for (const ItemClass& c : allItemClasses()) {
            SCOPED_TRACE(c.name);
            const QString table = QString::fromLatin1(c.table);
            // The key is whatever the insert returned, as these files may already hold rows.
            const qint64 key = testdb::insertRow(
                lists->database(), table,
                {{QStringLiteral("Description"), QStringLiteral("Mine")}, {QStringLiteral("SortOrder"), 1}});
            EXPECT_NO_THROW(c.changeAndSave(lists, key));
            EXPECT_NO_THROW(c.remove(lists, key));
        }
    }
    master->removeAllObjects();
    production->pickLists()->removeAllObjects();
    production->removeAllObjects();
    production->finalizeAllProductionStatements();
    production->pickLists()->finalizeAllPickListClasses();
    production->pickLists()->setProduction(nullptr);
}

// ---- loading and defaults
// --------------------------------------------------------------------

TEST(PickListItems, AKeyWithoutARowGivesTheDefaultsWithThatKeyAndItsCleanSaveRunsNothing)
{
    // The lists are opened on the bare database handle here, without a Production object.
    testdb::TempProduction production;
    PickLists lists(production.db());
    for (const ItemClass& c : allItemClasses()) {
        SCOPED_TRACE(c.name);
        // No row has the key 77. Loading does not fail: the item keeps that key, and its other
        // values stay at their defaults.
        const Loaded item = c.load(&lists, 77);
        EXPECT_EQ(item.key, 77);
        EXPECT_EQ(item.description, QString());
        EXPECT_EQ(item.sortOrder, 0);
        EXPECT_FALSE(item.dirty);
        // A slot is null until its statement has been prepared, so a non-null one shows that the
        // load went through it, even though it found no row.
        EXPECT_NE(lists.statement(c.initSlot), nullptr) << "not loaded through its own statement";
    }

    CameraType camera(77, &lists);
    EXPECT_EQ(camera.cameraTypeID(), 77);
    EXPECT_EQ(camera.description(), QString());
    // The comparison above does not show that a text is present; this does. A missing row gives an
    // empty description, not an absent one.
    EXPECT_TRUE(camera.description().has_value());
    EXPECT_EQ(camera.sortOrder(), 0);
    // Alpha starts at 255, unlike the other numbers checked here, which start at 0.
    EXPECT_EQ(camera.lineColorAlpha(), 255);
    EXPECT_FALSE(camera.isDirty());
    camera.save();
    // The save slot is still null, so saving a clean item did not even prepare its UPDATE. The
    // loop above only loads, which keeps this check valid.
    EXPECT_EQ(lists.statement(PickListStatement::cameraType_save_statement), nullptr);

    ShotLookType look(77, &lists);
    // The zone has a default of 1, which a load without a row must leave alone.
    EXPECT_EQ(look.zone(), 1);
    EXPECT_FALSE(look.isDirty());
    look.save();
    EXPECT_EQ(lists.statement(PickListStatement::shotLookType_save_statement), nullptr);
}

TEST(PickListItems, NewItemsHaveTheirClassDefaults)
{
    const CameraType camera;
    EXPECT_EQ(camera.cameraTypeID(), 0);
    EXPECT_EQ(camera.description(), QString());
    EXPECT_EQ((QList<qint64>{camera.lineColorRed(), camera.lineColorGreen(), camera.lineColorBlue(),
                             camera.lineColorAlpha()}),
              (QList<qint64>{0, 0, 0, 255}));
    // The loaded-value copy of alpha is 0 while alpha itself is 255, and yet the item is clean
    // below. Being dirty is therefore not worked out by comparing values with their copies.
    EXPECT_EQ((QList<qint64>{camera.lineColorRed_OV(), camera.lineColorGreen_OV(), camera.lineColorBlue_OV(),
                             camera.lineColorAlpha_OV()}),
              (QList<qint64>{0, 0, 0, 0}));
    EXPECT_FALSE(camera.isDirty());

    const ShotLookType look;
    EXPECT_EQ(look.zone(), 1);
    // Here the copy starts at 1 like the zone itself, unlike the alpha of a camera type.
    EXPECT_EQ(look.zone_OV(), 1);
    EXPECT_EQ(look.sortOrder(), 0);
    EXPECT_EQ(look.description_OV(), QString());
}

TEST(PickListItems, ALoadSetsEveryColumnAndItsCopyAndLeavesTheItemClean)
{
    testdb::TempProduction production;
    // Every number is different, so a column read into the wrong field, or a copy taken from the
    // wrong one, shows up in the comparisons below.
    const qint64 key = testdb::insertRow(production.db(), QStringLiteral("tblCameraType"),
                                         {{QStringLiteral("Description"), QStringLiteral("C")},
                                          {QStringLiteral("SortOrder"), 3},
                                          {QStringLiteral("LineColorRed"), 10},
                                          {QStringLiteral("LineColorGreen"), 20},
                                          {QStringLiteral("LineColorBlue"), 30},
                                          {QStringLiteral("LineColorAlpha"), 40}});
    PickLists lists(production.db());
    const CameraType camera(key, &lists);
    EXPECT_EQ(camera.description(), QStringLiteral("C"));
    EXPECT_EQ(camera.description_OV(), QStringLiteral("C"));
    EXPECT_EQ(camera.sortOrder(), 3);
    EXPECT_EQ(camera.sortOrder_OV(), 3);
    EXPECT_EQ((QList<qint64>{camera.lineColorRed(), camera.lineColorGreen(), camera.lineColorBlue(),
                             camera.lineColorAlpha(), camera.lineColorRed_OV(), camera.lineColorGreen_OV(),
                             camera.lineColorBlue_OV(), camera.lineColorAlpha_OV()}),
              (QList<qint64>{10, 20, 30, 40, 10, 20, 30, 40}));
    EXPECT_FALSE(camera.isDirty());
    // The item remembers the lists it was loaded through, which is why save and deleteFromDatabase
    // take no argument.
    EXPECT_EQ(camera.pickLists(), &lists);
}

TEST(PickListItems, StatementsAreTheFixedTextsInTheirOwnSlots)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    // From here to the table of texts the calls serve to fill statement slots; what they leave in
    // the database is not checked.
    auto take = std::make_shared<TakeType>();
    take->setDescription(QStringLiteral("Regular"));
    take->insertIntoDatabase(&lists);
    // The change is needed: saving an item that is still clean would leave the save slot empty.
    take->setSortOrder(2);
    take->save();
    TakeType keyed;
    keyed.setTakeTypeID(50);
    keyed.insertIntoDatabaseWithID(&lists);
    take->deleteFromDatabase();
    // A temporary whose only use is to run the class's SELECT.
    TakeType(keyed.takeTypeID(), &lists);

    CameraType camera;
    camera.insertIntoDatabase(&lists);
    camera.setSortOrder(1);
    camera.save();
    // The camera's row already exists under this key, so the insert is refused and passed over
    // quietly. Its statement is prepared all the same, which is what counts here.
    camera.insertIntoDatabaseWithID(&lists);
    camera.deleteFromDatabase();
    CameraType(1, &lists);

    ShotLookType look;
    look.insertIntoDatabase(&lists);
    look.setSortOrder(1);
    look.save();
    look.insertIntoDatabaseWithID(&lists);
    look.deleteFromDatabase();
    ShotLookType(1, &lists);

    // Loads by key 1 fill the init slots whether or not such a row exists.
    ParticipantType(1, &lists);
    Unit(1, &lists);
    DefaultSetting(1, &lists);
    // Needs a list that is not empty and a first setting whose value is not already "2"; otherwise
    // there would be nothing to save and the save slot would stay empty.
    lists.defaultSettings().first()->setValue(QStringLiteral("2"));
    lists.defaultSettings().first()->save();
    ParticipantType participant;
    participant.insertIntoDatabase(&lists);
    participant.setSortOrder(1);
    participant.save();
    participant.insertIntoDatabaseWithID(&lists);
    participant.deleteFromDatabase();

    // Texts are compared character by character, so spacing and column order count. Column order
    // is also the order of the parameters: the UPDATEs take the key last, the keyed INSERTs take
    // it first. The insert slots of Unit and DefaultSetting are listed although the test calls
    // neither insert itself; they are filled by the work of the lists.
    const struct {
        PickListStatement slot;
        const char* text;
    } texts[] = {
        {PickListStatement::takeType_init_statement,
         "SELECT Description,SortOrder FROM tblTakeType WHERE TakeTypeID=?"},
        {PickListStatement::takeType_save_statement,
         "UPDATE tblTakeType SET Description=?,SortOrder=? WHERE TakeTypeID=?"},
        {PickListStatement::takeType_insert_statement,
         "INSERT INTO tblTakeType (Description,SortOrder) VALUES (?,?)"},
        {PickListStatement::takeType_insertWithID_statement,
         "INSERT INTO tblTakeType (TakeTypeID,Description,SortOrder) VALUES "
         "(?,?,?)"},
        {PickListStatement::takeType_delete_statement, "DELETE FROM tblTakeType WHERE TakeTypeID=?"},
        {PickListStatement::cameraType_init_statement,
         "SELECT "
         "Description,SortOrder,LineColorRed,LineColorGreen,LineColorBlue,"
         "LineColorAlpha FROM tblCameraType "
         "WHERE CameraTypeID=?"},
        {PickListStatement::cameraType_save_statement,
         "UPDATE tblCameraType SET "
         "Description=?,SortOrder=?,LineColorRed=?,LineColorGreen=?,"
         "LineColorBlue=?,LineColorAlpha=? WHERE "
         "CameraTypeID=?"},
        {PickListStatement::cameraType_insert_statement,
         "INSERT INTO tblCameraType "
         "(Description,SortOrder,LineColorRed,LineColorGreen,LineColorBlue,"
         "LineColorAlpha) "
         "VALUES (?,?,?,?,?,?)"},
        {PickListStatement::cameraType_insertWithID_statement,
         "INSERT INTO tblCameraType "
         "(CameraTypeID,Description,SortOrder,LineColorRed,LineColorGreen,"
         "LineColorBlue,LineColorAlpha) VALUES "
         "(?,?,?,?,?,?,?)"},
        {PickListStatement::cameraType_delete_statement, "DELETE FROM tblCameraType WHERE CameraTypeID=?"},
        {PickListStatement::shotLookType_init_statement,
         "SELECT Description,SortOrder,Zone FROM tblShotLookType WHERE "
         "ShotLookTypeID=?"},
        {PickListStatement::shotLookType_save_statement,
         "UPDATE tblShotLookType SET Description=?,SortOrder=?,Zone=? WHERE "
         "ShotLookTypeID=?"},
        {PickListStatement::shotLookType_insert_statement,
         "INSERT INTO tblShotLookType (Description,SortOrder,Zone) VALUES "
         "(?,?,?)"},
        {PickListStatement::shotLookType_insertWithID_statement,
         "INSERT INTO tblShotLookType "
         "(ShotLookTypeID,Description,SortOrder,Zone) VALUES (?,?,?,?)"},
        {PickListStatement::shotLookType_delete_statement,
         "DELETE FROM tblShotLookType WHERE ShotLookTypeID=?"},
        {PickListStatement::participant_init_statement,
         "SELECT Description,SortOrder FROM tblParticipantType WHERE "
         "ParticipantTypeID=?"},
        {PickListStatement::participant_save_statement,
         "UPDATE tblParticipantType SET Description=?,SortOrder=? WHERE "
         "ParticipantTypeID=?"},
        {PickListStatement::participant_insert_statement,
         "INSERT INTO tblParticipantType (Description,SortOrder) VALUES (?,?)"},
        {PickListStatement::participant_insertWithID_statement,
         "INSERT INTO tblParticipantType "
         "(ParticipantTypeID,Description,SortOrder) VALUES (?,?,?)"},
        {PickListStatement::participant_delete_statement,
         "DELETE FROM tblParticipantType WHERE ParticipantTypeID=?"},
        {PickListStatement::unit_init_statement,
         "SELECT "
         "Description,SortOrder,MasterUnitFlag,RemoteFileOutstandingFlag,"
         "RemoteFileGUID FROM tblUnit WHERE "
         "UnitID=?"},
        {PickListStatement::unit_insertWithID_statement,
         "INSERT INTO tblUnit "
         "(UnitID,Description,SortOrder,MasterUnitFlag,RemoteFileOutstandingFlag,"
         "RemoteFileGUID) "
         "VALUES (?,?,?,?,?,?)"},
        {PickListStatement::defaultSetting_init_statement,
         "SELECT Setting,Value FROM tblDefaultSetting WHERE DefaultSettingID=?"},
        {PickListStatement::defaultSetting_insert_statement,
         "INSERT INTO tblDefaultSetting (Setting,Value) VALUES (?,?)"},
        {PickListStatement::defaultSetting_save_statement,
         "UPDATE tblDefaultSetting SET Setting=?,Value=? WHERE "
         "DefaultSettingID=?"},
    };
    for (const auto& t : texts) {
        // Names the slot in a failure message, since the texts alone are long and much alike.
        SCOPED_TRACE(PickLists::statementName(t.slot).toStdString());
        sqlite3_stmt* statement = lists.statement(t.slot);
        ASSERT_NE(statement, nullptr);
        EXPECT_STREQ(sqlite3_sql(statement), t.text);
    }
    lists.removeAllObjects();
    // Statements are finalized while the lists and the database they were prepared on still exist.
    lists.finalizeAllPickListClasses();
}

TEST(PickListItems, CharacterInSceneTypesNameTheThreeStandardKeys)
{
    // Keys 1 to 3 each have a text; 4 lies just past them and 0 is the key of a new item, and both
    // must give an empty string.
    const struct {
        qint64 key;
        const char* text;
    } cases[] = {{1, "ONSCREEN"}, {2, "OFFSCREEN"}, {3, "NONSPEAKING"}, {4, nullptr}, {0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CharacterInSceneType type;
        type.setCharacterInSceneTypeID(c.key);
        // A description that matches none of the texts shows that the key alone decides the
        // result.
        type.setDescription(QStringLiteral("whatever the row says"));
        // The expected text is looked up the same way, so the test does not depend on the wording
        // or language in use. The condition keeps a null name out of the lookup.
        EXPECT_EQ(type.localizedDescription(), c.text ? LocalizedStrings::text(c.text) : QString());
    }
}

// ---- inserts and failures
// --------------------------------------------------------------------

TEST(PickListItems, AnInsertTakesTheNewKeyAndAKeyedInsertKeepsItsOwn)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    CameraType camera;
    camera.setDescription(QStringLiteral("K"));
    camera.setSortOrder(4);
    // Only blue is set, so the 255 read back for alpha below must come from the class default
    // being written with the row.
    camera.setLineColorBlue(90);
    camera.insertIntoDatabase(&lists);
    EXPECT_GT(camera.cameraTypeID(), 0);
    // The insert ties the item to these lists, so later saves and deletions go to the same
    // database.
    EXPECT_EQ(camera.pickLists(), &lists);
    EXPECT_EQ(testdb::rows(production.db(),
                           QStringLiteral("SELECT Description, SortOrder, "
                                          "LineColorBlue, LineColorAlpha FROM "
                                          "tblCameraType WHERE CameraTypeID=?"),
                           {camera.cameraTypeID()}),
              (QList<QVariantList>{{"K", 4, 90, 255}}));

    CameraModeType mode;
    mode.setCameraModeTypeID(40);
    mode.setDescription(QStringLiteral("Slider"));
    mode.insertIntoDatabaseWithID(&lists);
    EXPECT_EQ(mode.cameraModeTypeID(), 40);
    // Loads a second item by key, so the description is read from the database and not from the
    // object just inserted.
    EXPECT_EQ(CameraModeType(40, &lists).description(), QStringLiteral("Slider"));
}

TEST(PickListItems, AKeyedInsertOfAKeyAlreadyThereIsPassedOverQuietly)
{
    testdb::TempPreferences prefs;
    PickLists lists(prefs.path());
    // Relies on a newly opened preferences file already having a camera type "B".
    const auto b = lists.cameraTypeForDescription(QStringLiteral("B"));
    // A copy of the whole table, so the comparison at the end would catch an overwritten row as
    // well as an added one.
    const QList<QVariantList> before =
        testdb::rows(lists.database(), QStringLiteral("SELECT * FROM tblCameraType ORDER BY CameraTypeID"));

    // Same key, different description: the insert breaks the key's uniqueness, which is not
    // reported as an error. The existing row wins, and "Not B" is not written.
    CameraType copy;
    copy.setCameraTypeID(b->cameraTypeID());
    copy.setDescription(QStringLiteral("Not B"));
    EXPECT_NO_THROW(copy.insertIntoDatabaseWithID(&lists));
    EXPECT_EQ(copy.cameraTypeID(), b->cameraTypeID());
    EXPECT_EQ(
        testdb::rows(lists.database(), QStringLiteral("SELECT * FROM tblCameraType ORDER BY CameraTypeID")),
        before);
}

namespace
{

// An SQL function that fails whenever it is called. It gives a generic SQLite error, whereas
// RAISE(ABORT) in a trigger gives a constraint error, and keyed inserts treat the two differently.
// The -1 tells SQLite to read the message up to its terminator.
void failingFunction(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_error(context, "the disk said no", -1);
}

} // namespace

TEST(PickListItems, RefusedWritesRaiseThePickListTextsWithTheClassPath)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    sqlite3* db = production.db();
    // The save and delete cases need a real row, because a row trigger does not fire for a
    // statement that matches none.
    const qint64 existing = testdb::insertRow(
        db, QStringLiteral("tblCameraType"),
        {{QStringLiteral("Description"), QStringLiteral("A")}, {QStringLiteral("SortOrder"), 1}});
    // SQLite registers functions per connection, so this must be the same handle that the lists
    // write through.
    ASSERT_EQ(
        sqlite3_create_function(db, "fail_here", 0, SQLITE_UTF8, nullptr, failingFunction, nullptr, nullptr),
        SQLITE_OK);

    const struct {
        const char* name;
        const char* trigger;
        std::function<void()> write;
        const char* expected; // null: passes quietly
    } cases[] = {
        {"insert refused",
         "BEFORE INSERT ON tblCameraType BEGIN SELECT RAISE(ABORT, 'no new "
         "cameras'); END",
         [&] {
             CameraType camera;
             camera.insertIntoDatabase(&lists);
         },
         "Error: failed to insert into the pickLists.database with message 'no "
         "new cameras'."},
        {"keyed insert refused by a constraint",
         "BEFORE INSERT ON tblCameraType BEGIN SELECT RAISE(ABORT, 'no new "
         "cameras'); END",
         [&] {
             // Key 60 is free, so it is the trigger that refuses this insert. It reports a
             // constraint error, which a keyed insert cannot tell from a key already there and so
             // passes over.
             CameraType camera;
             camera.setCameraTypeID(60);
             camera.insertIntoDatabaseWithID(&lists);
         },
         nullptr},
        {"keyed insert with a generic error", "BEFORE INSERT ON tblCameraType BEGIN SELECT fail_here(); END",
         [&] {
             // The same insert as in the case before, but with a generic error, which must be
             // raised: being quiet is limited to constraint errors.
             CameraType camera;
             camera.setCameraTypeID(60);
             camera.insertIntoDatabaseWithID(&lists);
         },
         "Error: failed to insert into the pickLists.database with message 'the "
         "disk said no'."},
        {"save refused",
         "BEFORE UPDATE ON tblCameraType BEGIN SELECT RAISE(ABORT, 'kept as it "
         "is'); END",
         [&] {
             CameraType camera(existing, &lists);
             // Changes the sort order from 1 to 9; without a change the save would run no UPDATE
             // and the trigger would not fire.
             camera.setSortOrder(9);
             camera.save();
         },
         "Error: failed to save with message 'kept as it is'."},
        {"delete refused",
         "BEFORE DELETE ON tblCameraType BEGIN SELECT RAISE(ABORT, 'still in "
         "use'); END",
         [&] { CameraType(existing, &lists).deleteFromDatabase(); },
         "Error: failed to delete from pickLists.database with message 'still in "
         "use'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own trigger under the same name, so just one is in force at a time.
        testdb::exec(db, QStringLiteral("CREATE TRIGGER refuse %1").arg(QLatin1String(c.trigger)));
        const QList<QVariantList> before = testdb::rows(db, QStringLiteral("SELECT * FROM tblCameraType"));
        if (c.expected) {
            try {
                c.write();
                // Records the failure without leaving the loop body, so the trigger is still
                // dropped and the remaining cases run.
                ADD_FAILURE() << "no error";
            } catch (const DatabaseError& error) {
                EXPECT_EQ(error.text(), QString::fromLatin1(c.expected));
                EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Picklist_Classes/CameraType"));
            }
        } else {
            EXPECT_NO_THROW(c.write());
        }
        // Checked for the quiet case too: passing over the refusal must not mean that a row with
        // key 60 was written.
        EXPECT_EQ(testdb::rows(db, QStringLiteral("SELECT * FROM tblCameraType")), before);
        // If the trigger stayed, the next case could not create its own under this name.
        testdb::exec(db, QStringLiteral("DROP TRIGGER refuse"));
    }
    lists.removeAllObjects();
    lists.finalizeAllPickListClasses();
}

TEST(PickListItems, AFailedSaveKeepsTheItemDirty)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    // The row must exist, or the UPDATE would match nothing, the trigger would not fire and the
    // save would not fail.
    const qint64 key = testdb::insertRow(production.db(), QStringLiteral("tblTakeType"),
                                         {{QStringLiteral("Description"), QStringLiteral("Regular")}});
    testdb::exec(production.db(),
                 QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblTakeType BEGIN SELECT "
                                "RAISE(ABORT, 'no'); END"));
    TakeType take(key, &lists);
    take.setDescription(QStringLiteral("Normal"));
    EXPECT_THROW(take.save(), DatabaseError);
    // The change is not in the database, so the item must stay dirty: a clean item's save does
    // nothing, and a second attempt would be lost.
    EXPECT_TRUE(take.isDirty());
}

// ---- sorting
// ---------------------------------------------------------------------------------

TEST(PickListItems, SortBySortOrderNeverAnswersSameAndASortKeepsEqualItemsInTheirOrder)
{
    // Makes items that belong to no lists; sorting needs nothing but their own values.
    auto item = [](const char* description, qint64 sortOrder) {
        auto unit = std::make_shared<TakeType>();
        unit->setDescription(QString::fromLatin1(description));
        unit->setSortOrder(sortOrder);
        return unit;
    };
    const auto a = item("a", 2);
    const auto b = item("b", 2);
    // Both items have sort order 2, and each answers Descending when compared with the other. The
    // answer for equal values thus does not say which comes first, and code that needs to detect
    // equality cannot use this comparison.
    EXPECT_EQ(a->sortBySortOrder(*b), record::Ordering::Descending);
    EXPECT_EQ(b->sortBySortOrder(*a), record::Ordering::Descending);
    EXPECT_EQ(item("c", 1)->sortBySortOrder(*a), record::Ordering::Ascending);
    EXPECT_EQ(a->sortBySortOrder(*item("c", 1)), record::Ordering::Descending);

    // The input mixes the sort orders as 2, 1, 2, 1, 0. Sorted, z (0) comes first, then x before y
    // (1), then a before b (2), each pair in the order it had here.
    QList<std::shared_ptr<TakeType>> list = {a, item("x", 1), b, item("y", 1), item("z", 0)};
    // A sort that swapped two neighbours on every Descending would reverse equal items, so this
    // also tests how stableSort reads that answer.
    record::stableSort(list, &PickListBaseItem::sortBySortOrder);
    QStringList order;
    for (const auto& t : list)
        order << t->description().value_or(QString());
    EXPECT_EQ(order, (QStringList{"z", "x", "y", "a", "b"}));
}
