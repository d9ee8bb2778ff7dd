// A new production's pick lists, copied from the master preferences database under its keys.
#include "Shared_Classes/Picklist_Classes/TakeType.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

QList<QVariantList> rowsOf(sqlite3* db, const char* sql)
{
    return testdb::rows(db, QString::fromLatin1(sql));
}

} // namespace

TEST(PickListCopy, CopiesTheMastersListsUnderTheirKeysAndKeepsTheProductionsMainUnit)
{
    testdb::TempPreferences preferences;
    sqlite3* masterDb = testdb::open(preferences.path());
    testdb::insertRow(masterDb, QStringLiteral("tblCameraType"),
                      {{QStringLiteral("CameraTypeID"), 40},
                       {QStringLiteral("Description"), QStringLiteral("Z")},
                       {QStringLiteral("SortOrder"), 9},
                       {QStringLiteral("LineColorRed"), 12},
                       {QStringLiteral("LineColorGreen"), 34},
                       {QStringLiteral("LineColorBlue"), 56},
                       {QStringLiteral("LineColorAlpha"), 78}});
    testdb::insertRow(masterDb, QStringLiteral("tblUnit"),
                      {{QStringLiteral("UnitID"), 1},
                       {QStringLiteral("Description"), QStringLiteral("Master's own main unit")},
                       {QStringLiteral("MasterUnitFlag"), 1}});
    testdb::insertRow(masterDb, QStringLiteral("tblUnit"),
                      {{QStringLiteral("UnitID"), 7},
                       {QStringLiteral("Description"), QStringLiteral("Second Unit")},
                       {QStringLiteral("SortOrder"), 2},
                       {QStringLiteral("MasterUnitFlag"), 0}});
    testdb::close(masterDb);
    PickLists master(preferences.path());
    ASSERT_TRUE(master.isOpen());
    ASSERT_FALSE(master.takeTypes().isEmpty());
    master.shutterAngleTypes().clear();

    testdb::TempProduction file;
    // Tests need no durability; every copied item is written on its own.
    testdb::exec(file.db(), QStringLiteral("PRAGMA synchronous = OFF"));
    // The production already has a shutter angle of its own, and a take type under a master key.
    testdb::insertRow(file.db(), QStringLiteral("tblShutterAngleType"),
                      {{QStringLiteral("Description"), QStringLiteral("172.8")}});
    const qint64 takenKey = master.takeTypes().constFirst()->takeTypeID();
    testdb::insertRow(
        file.db(), QStringLiteral("tblTakeType"),
        {{QStringLiteral("TakeTypeID"), takenKey}, {QStringLiteral("Description"), QStringLiteral("Own")}});
    {
        Production production(file.db());
        ASSERT_NE(production.pickLists(), nullptr);
        const auto ownUnits =
            rowsOf(file.db(), "SELECT UnitID, Description FROM tblUnit WHERE MasterUnitFlag = 1");
        production.copyPickListsFromMaster(master);

        sqlite3* fresh = testdb::open(preferences.path(), true);
        EXPECT_EQ(
            rowsOf(file.db(), "SELECT DefaultSettingID, Setting, Value FROM tblDefaultSetting ORDER BY 1"),
            rowsOf(fresh, "SELECT DefaultSettingID, Setting, Value FROM tblDefaultSetting ORDER BY 1"));
        for (const char* sql :
             {"SELECT CameraModeTypeID, Description, SortOrder FROM tblCameraModeType ORDER BY 1",
              "SELECT CharacterInSceneTypeID, Description, SortOrder FROM tblCharacterInSceneType ORDER BY 1",
              "SELECT FilmStockTypeID, Description, SortOrder FROM tblFilmStockType ORDER BY 1",
              "SELECT ParticipantTypeID, Description, SortOrder FROM tblParticipantType ORDER BY 1",
              "SELECT SelectTypeID, Description, SortOrder FROM tblSelectType ORDER BY 1",
              "SELECT ShotLookTypeID, Description, Zone, SortOrder FROM tblShotLookType ORDER BY 1",
              "SELECT CameraTypeID, Description, LineColorRed, LineColorGreen, LineColorBlue, "
              "LineColorAlpha, SortOrder FROM tblCameraType ORDER BY 1"})
            EXPECT_EQ(rowsOf(file.db(), sql), rowsOf(fresh, sql)) << sql;
        testdb::close(fresh);

        EXPECT_EQ(rowsOf(file.db(), "SELECT LineColorRed, LineColorGreen, LineColorBlue, LineColorAlpha FROM "
                                    "tblCameraType WHERE CameraTypeID = 40"),
                  (QList<QVariantList>{{qint64(12), qint64(34), qint64(56), qint64(78)}}));
        // The production's own main unit stays; the master's other units come with their keys.
        EXPECT_EQ(rowsOf(file.db(), "SELECT UnitID, Description FROM tblUnit WHERE MasterUnitFlag = 1"),
                  ownUnits);
        EXPECT_EQ(rowsOf(file.db(),
                         "SELECT Description, SortOrder, RemoteFileOutstandingFlag, RemoteFileGUID FROM "
                         "tblUnit WHERE UnitID = 7"),
                  (QList<QVariantList>{{QStringLiteral("Second Unit"), qint64(2), qint64(0), QString()}}));
        // An empty master list copies nothing; a key already there keeps its row.
        EXPECT_EQ(rowsOf(file.db(), "SELECT Description FROM tblShutterAngleType"),
                  (QList<QVariantList>{{QStringLiteral("172.8")}}));
        EXPECT_EQ(testdb::scalar(file.db(),
                                 QStringLiteral("SELECT Description FROM tblTakeType WHERE TakeTypeID = ?"),
                                 {takenKey})
                      .toString(),
                  QStringLiteral("Own"));
        EXPECT_EQ(testdb::scalar(file.db(), QStringLiteral("SELECT count(*) FROM tblTakeType")).toInt(),
                  master.takeTypes().size());

        production.pickLists()->removeAllObjects();
        production.removeAllObjects();
        production.finalizeAllProductionStatements();
        production.pickLists()->finalizeAllPickListClasses();
        production.pickLists()->setProduction(nullptr);
    }
    master.removeAllObjects();
}
