// Settings rows in a unit file: a changed value is logged against the value the
// row was loaded with, for as long as it differs.
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"

#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

using testdb::Kind;

namespace
{

class UnitFileSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A first opening writes every default; the rows then count as the main
        // file's.
        {
            Production first(file.db());
            close(first);
        }
        file.setMaxID(QStringLiteral("tblDefaultSetting"), 1000);
        production = std::make_unique<Production>(file.db());
        setting = production->pickLists()->defaultSettingForSetting(QStringLiteral("NUMBERDIALOGUE"));
        ASSERT_TRUE(setting);
        ASSERT_EQ(setting->value_OV(), QStringLiteral("N"));
    }
    void TearDown() override { close(*production); }

    static void close(Production& p)
    {
        p.pickLists()->removeAllObjects();
        p.removeAllObjects();
        p.finalizeAllProductionStatements();
        p.pickLists()->finalizeAllPickListClasses();
        p.pickLists()->setProduction(nullptr);
    }
    QList<QVariantList> changeRows() const
    {
        return testdb::rows(file.db(),
                            QStringLiteral("SELECT ChangeType, TableName, RecordID, ColumnName FROM "
                                           "DataChange ORDER BY DataChangeID"));
    }

    testdb::TempProduction file{Kind::UnitFile};
    std::unique_ptr<Production> production;
    std::shared_ptr<DefaultSetting> setting;
};

} // namespace

TEST_F(UnitFileSettings, AChangedValueIsLoggedAgainstTheLoadedValue)
{
    const qint64 key = setting->defaultSettingID();
    const QList<QVariantList> valueRow = {{"U", "tblDefaultSetting", key, "Value"}};

    setting->setValue(QStringLiteral("Y"));
    setting->save();
    EXPECT_EQ(changeRows(), valueRow);

    // A save without a change writes and logs nothing.
    testdb::exec(file.db(), QStringLiteral("DELETE FROM DataChange"));
    setting->save();
    EXPECT_TRUE(changeRows().isEmpty());

    // Another value still differs from the loaded "N" and is logged again.
    setting->setValue(QStringLiteral("YES"));
    setting->save();
    EXPECT_EQ(changeRows(), valueRow);
    EXPECT_EQ(production->pickLists()->valueForSetting(QStringLiteral("NUMBERDIALOGUE")),
              QStringLiteral("YES"));

    // Back at the loaded value nothing differs.
    testdb::exec(file.db(), QStringLiteral("DELETE FROM DataChange"));
    setting->setValue(QStringLiteral("N"));
    setting->save();
    EXPECT_TRUE(changeRows().isEmpty());

    setting->deleteFromDatabase();
    EXPECT_EQ(changeRows(), (QList<QVariantList>{{"D", "tblDefaultSetting", key, ""}}));
}

TEST_F(UnitFileSettings, AFailedChangeRowUndoesTheSave)
{
    testdb::exec(file.db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DataChange BEGIN SELECT "
                                           "RAISE(ABORT, 'log full'); END"));
    setting->setValue(QStringLiteral("Y"));
    EXPECT_THROW(setting->save(), DatabaseError);
    EXPECT_TRUE(setting->isDirty());
    EXPECT_EQ(testdb::scalar(file.db(), QStringLiteral("SELECT Value FROM tblDefaultSetting WHERE Setting=?"),
                             {QStringLiteral("NUMBERDIALOGUE")}),
              QStringLiteral("N"));
}
