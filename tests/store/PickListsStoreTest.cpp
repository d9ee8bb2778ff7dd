// A production's own pick lists: created on the store's connection when the
// file opens, deciding the file's unit, logging only what changes after the
// opening, and torn down with the store.
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using testdb::Kind;

namespace
{

// The document's close order.
void closeStore(Production& production)
{
    production.pickLists()->removeAllObjects();
    production.removeAllObjects();
    production.finalizeAllProductionStatements();
    production.pickLists()->finalizeAllPickListClasses();
    production.pickLists()->setProduction(nullptr);
}

} // namespace

TEST(PickListsStore, TheUnitOfTheFileIsDecidedByTheMasterUnitOfItsPickLists)
{
    {
        // The template's row has unit 0: it belongs to the main unit, unit 1,
        // seeded at open.
        testdb::TempProduction file(Kind::MainUnit);
        Production production(file.db());
        ASSERT_NE(production.pickLists(), nullptr);
        EXPECT_EQ(production.pickLists()->production(), &production);
        EXPECT_EQ(production.pickLists()->database(), file.db());
        EXPECT_EQ(production.unitID(), 1);
        EXPECT_EQ(production.unitID_OV(), 0);
        EXPECT_TRUE(production.isMainUnit());
        EXPECT_FALSE(production.isDirty());
        EXPECT_TRUE(production.remoteMaxIDs().isEmpty());
        closeStore(production);
    }
    {
        // Own unit 2, and unit 1 is the master.
        testdb::TempProduction file(Kind::UnitFile);
        Production production(file.db());
        EXPECT_EQ(production.unitID(), 2);
        EXPECT_FALSE(production.isMainUnit());
        EXPECT_FALSE(production.remoteMaxIDs().isEmpty());
        closeStore(production);
    }
}

TEST(PickListsStore, NothingTheOpeningWritesIsLogged)
{
    testdb::TempProduction file(Kind::UnitFile);
    // As if the main file had had these rows: everything up to key 1000 would be
    // logged.
    for (const char* table : {"tblDefaultSetting", "tblParticipantType", "tblUnit"})
        file.setMaxID(QString::fromLatin1(table), 1000);
    Production production(file.db());
    // The opening inserted the settings and the production company and pointed
    // COMPANYTYPE at it.
    EXPECT_NE(production.pickLists()->valueForSetting(QStringLiteral("COMPANYTYPE")), QStringLiteral("0"));
    EXPECT_EQ(testdb::scalar(file.db(), QStringLiteral("SELECT count(*) FROM DataChange")).toLongLong(), 0);

    // A change made afterwards is.
    const auto company = production.pickLists()->defaultSettingForSetting(QStringLiteral("COMPANYTYPE"));
    company->setValue(QStringLiteral("0"));
    company->save();
    EXPECT_EQ(
        testdb::scalar(file.db(), QStringLiteral("SELECT RecordID FROM DataChange WHERE ColumnName='Value'"))
            .toLongLong(),
        company->defaultSettingID());
    closeStore(production);
}

TEST(PickListsStore, AfterTheCloseOrderTheConnectionClosesCleanly)
{
    testdb::TempProduction file(Kind::UnitFile);
    const qint64 intExt = testdb::insertRow(file.db(), QStringLiteral("tblIntExt"),
                                            {{QStringLiteral("Title"), QStringLiteral("INT.")}});
    auto production = std::make_unique<Production>(file.db());
    // Statements in both registries.
    IntExt value(intExt, production.get());
    value.setTitle(QStringLiteral("EXT."));
    value.save();
    CameraType camera;
    camera.setDescription(QStringLiteral("A"));
    camera.insertIntoDatabase(production->pickLists());
    production->pickLists()->units().first()->setSortOrder(4);
    production->pickLists()->units().first()->save();

    closeStore(*production);
    EXPECT_EQ(sqlite3_next_stmt(file.db(), nullptr), nullptr);
    production.reset();
    // Fails the test when a statement is left or sqlite3_close does not answer
    // SQLITE_OK.
    file.close();
}
