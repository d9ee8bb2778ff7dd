// A second unit's work, from the main unit's production window back into its file: Production >
// Unit Management, a unit added and named in its row, its file issued through the save panel; the
// unit opens that file, deletes a scene and locks the file from its own Production menu; the main
// unit merges it back through the open panel, and the reopened production shows what the unit did,
// with the change log beside it; a splinter unit's file is issued, reset and the unit deleted.
// Every window is reached through menus, buttons and clicks.
#include "JourneySupport.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "support/TestDatabases.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"
#include "units/UnitManagementWindowController.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <sqlite3.h>

namespace
{

using journey::JourneyTest;

QString j(const char* text)
{
    return QString::fromUtf8(text);
}

class UnitFilesJourney : public JourneyTest
{
protected:
    // The scene numbers the production window lists, in its order.
    static QStringList sceneNumbers(const Document* document)
    {
        QStringList numbers;
        const QAbstractItemModel* model = document->lstScenesCurrentScenes()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            numbers << model->index(row, SceneListModel::columnOf(j("sceneNumber"))).data().toString();
        return numbers;
    }
};

TEST_F(UnitFilesJourney, AUnitsFileIsIssuedWorkedLockedAndMergedBack)
{
    // A new production, given a script revision and two scenes while it is closed.
    Document* main = newProduction(j("Journey.corvina"));
    ASSERT_NE(main, nullptr);
    const QString mainPath = main->thisFileName();
    main->close();
    settle();
    {
        sqlite3* db = testdb::open(mainPath);
        testdb::exec(db,
                     j("INSERT INTO tblScriptRevision (ScriptRevisionID, Description) VALUES (1, 'WHITE')"));
        for (int key = 1; key <= 2; ++key)
            testdb::insertRow(db, j("tblScene"),
                              {{j("SceneID"), key},
                               {j("SceneNumber"), QString::number(key)},
                               {j("Slug"), key == 1 ? j("BARN") : j("FIELD")},
                               {j("SortOrder"), key},
                               {j("ScriptRevisionID"), 1},
                               {j("IncludedFlag"), 1},
                               {j("CurrentVersionFlag"), 1}});
        testdb::close(db);
    }
    main = openProduction(mainPath);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(sceneNumbers(main), (QStringList{j("1"), j("2")}));

    // The main unit adds the second unit and issues its file.
    ASSERT_TRUE(choose(main->window(), j("Production > Unit Management")));
    auto* units = windowOf<UnitManagementWindowController>(main);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->window()->windowTitle(), j("Journey.corvina - Unit Management"));
    ASSERT_TRUE(click(units->cmdAdd()));
    auto* cell = units->lstUnits()->findChild<QLineEdit*>();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(typeInto(cell, j("Second Unit")));
    ASSERT_TRUE(clickRow(units->lstUnits(), 1));
    EXPECT_EQ(units->cmdCreateSyncFile()->text(), j("Create Unit File"));
    step(units->window(), j("units"));
    const QString unitPath = documentsFolder() + j("/Journey - Second Unit.corvina");
    answerPanel(unitPath);
    answerAlert(1, j("Prepare Unit File"));
    ASSERT_TRUE(click(units->cmdCreateSyncFile()));
    expectAllAnswered();
    EXPECT_EQ(alerts().constLast().message,
              j("The Second Unit file is ready to send:\n") + QDir::toNativeSeparators(unitPath));
    EXPECT_EQ(units->cmdCreateSyncFile()->text(), j("Sync Unit File"));
    step(units->window(), j("unit-file-issued"));
    ASSERT_TRUE(click(units->cmdDone()));

    // The unit opens its file, deletes scene 1 and locks the file for the merge.
    Document* unit = openProduction(unitPath);
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(isEnabled(unit->window(), j("Production > Lock File for Syncing")));
    ASSERT_TRUE(clickRow(unit->lstScenesCurrentScenes(), 0));
    answerAlert(2, j("Scenes"));
    ASSERT_TRUE(click(unit->window(), "cmdSceneDelete"));
    EXPECT_EQ(sceneNumbers(unit), QStringList{j("2")});
    step(unit->window(), j("unit-scene-deleted"));
    answerAlert(2, j("Lock File for Snycing"));
    answerAlert(1, j("File Locked for Syncing"));
    ASSERT_TRUE(choose(unit->window(), j("Production > Lock File for Syncing")));
    settle();
    expectAllAnswered();
    ASSERT_EQ(app().documents().size(), 1);

    // The main unit merges the returned file; the production closes and is opened again.
    ASSERT_TRUE(choose(main->window(), j("Production > Unit Management")));
    units = windowOf<UnitManagementWindowController>(main);
    ASSERT_NE(units, nullptr);
    ASSERT_TRUE(clickRow(units->lstUnits(), 1));
    EXPECT_EQ(units->cmdCreateSyncFile()->text(), j("Sync Unit File"));
    answerPanel(unitPath);
    answerAlert(1, j("Sync Unit File"));
    ASSERT_TRUE(click(units->cmdCreateSyncFile()));
    settle();
    expectAllAnswered();
    EXPECT_EQ(alerts().constLast().message,
              j("The file has been synced. You must reopen this file for all the updates to take effect."));
    EXPECT_TRUE(app().documents().isEmpty());

    main = openProduction(mainPath);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(sceneNumbers(main), QStringList{j("2")});
    step(main->window(), j("merged"));
    ASSERT_TRUE(choose(main->window(), j("Production > Unit Management")));
    units = windowOf<UnitManagementWindowController>(main);
    ASSERT_NE(units, nullptr);
    ASSERT_TRUE(clickRow(units->lstUnits(), 1));
    EXPECT_EQ(units->cmdCreateSyncFile()->text(), j("Create Unit File"));

    // A splinter unit's file that will not come back is reset, and the unit deleted.
    ASSERT_TRUE(click(units->cmdAdd()));
    cell = units->lstUnits()->findChild<QLineEdit*>();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(typeInto(cell, j("Splinter Unit")));
    ASSERT_TRUE(clickRow(units->lstUnits(), 2));
    answerPanel(documentsFolder() + j("/Splinter.corvina"));
    answerAlert(1, j("Prepare Unit File"));
    ASSERT_TRUE(click(units->cmdCreateSyncFile()));
    answerAlert(2, j("Reset File for Splinter Unit"));
    ASSERT_TRUE(click(units->cmdResetFile()));
    EXPECT_EQ(units->cmdCreateSyncFile()->text(), j("Create Unit File"));
    answerAlert(2, j("Delete Unit"));
    ASSERT_TRUE(click(units->cmdDelete()));
    expectAllAnswered();
    EXPECT_EQ(units->lstUnits()->model()->rowCount(), 2);
    step(units->window(), j("splinter-unit-gone"));
    ASSERT_TRUE(click(units->cmdDone()));

    // Beside the production: the safety copy and the change log the user reads.
    EXPECT_TRUE(QFileInfo::exists(documentsFolder() +
                                  j("/Backups/Journey BEFORE SYNC of Journey - Second Unit.corvina")));
    QFile log(documentsFolder() +
              j("/Backups/Reports/Journey Change Log for sync of Journey - Second Unit.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(j("tblScene - Deleting Record\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(j("SceneNumber: 1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(j("Slug: BARN\n"))) << text.toStdString();
    keep(log.fileName());
}

} // namespace
