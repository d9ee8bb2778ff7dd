// The indexes of the shooting records' child keys reach older files through the upgrade list.
#include "store/SchemaUpgrades.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

namespace
{

// Shows that the upgrade run restores indexes a file lacks. A fresh production must hold each name
// in this list; the test drops them one at a time to imitate an older file, runs the upgrades on
// the same connection and looks again. The first check keeps the last one meaningful, since an
// index must have existed before its return proves anything.
const char* const shootingIndexes[] = {"idxShotShootDayID",
                                       "idxTakeShotID",
                                       "idxTakeCameraSettingTakeID",
                                       "idxTakeCameraSettingCameraSettingID",
                                       "idxClipTakeCameraSettingID",
                                       "idxClipCameraRollID",
                                       "idxCameraShotID",
                                       "idxCameraSettingCameraID",
                                       "idxCameraLineCameraID",
                                       "idxCameraLinePartCameraLineID",
                                       "idxShotSceneShotID",
                                       "idxShotSceneSceneID",
                                       "idxSlateShotID"};

bool hasIndex(sqlite3* db, const char* name)
{
    return testdb::scalar(db,
                          QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' AND name=?"),
                          {QString::fromLatin1(name)})
               .toInt() == 1;
}

TEST(ShootingIndexes, AreInTheTemplateAndComeBackToAnOlderFile)
{
    testdb::TempProduction production;
    for (const char* name : shootingIndexes) {
        EXPECT_TRUE(hasIndex(production.db(), name)) << name;
        // SQL parameters stand for values and not for identifiers, so the index name is joined
        // into the statement.
        testdb::exec(production.db(), QStringLiteral("DROP INDEX ") + QString::fromLatin1(name));
    }
    SchemaUpgrades::run(production.db());
    // A second loop, because the upgrades run once, after the whole list is gone.
    for (const char* name : shootingIndexes)
        EXPECT_TRUE(hasIndex(production.db(), name)) << name;
}

} // namespace
