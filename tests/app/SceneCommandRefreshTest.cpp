// After every scene command, and after one that fails, the list and the statistics panel show what
// the file holds.
#include "AppTestSupport.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "support/TestDatabases.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include <sqlite3.h>

namespace
{

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

class SceneCommandRefreshTest : public AppTest
{
protected:
    // Ten current, included scenes numbered 101 to 110 with 8 eighths each, so the panel starts at
    // 10 scenes and 80 eighths.
    Document* openTenScenes(const QString& extraSql = QString())
    {
        const QString path = makeProduction(QStringLiteral("Refresh.corvina"), [&extraSql](sqlite3* db) {
            testdb::insertRow(db, key("tblScriptRevision"), {{key("Description"), key("White")}});
            testdb::insertRow(db, key("tblScriptRevision"), {{key("Description"), key("Blue")}});
            for (int i = 0; i < 10; ++i)
                testdb::insertRow(db, key("tblScene"),
                                  {{key("SceneNumber"), QString::number(101 + i)},
                                   {key("CurrentVersionFlag"), 1},
                                   {key("IncludedFlag"), 1},
                                   {key("ScriptedEighths"), 8},
                                   {key("ScriptRevisionID"), 1},
                                   {key("SortOrder"), i + 1}});
            // Runs after the scenes are in, so a trigger passed here acts only on what the
            // commands do later.
            if (!extraSql.isEmpty())
                testdb::exec(db, extraSql);
        });
        return open(path);
    }

    // Clears the old selection and takes the whole row, so a command finds exactly one scene
    // chosen. The row counts from 0 in the list's present order.
    static void select(Document* document, int row)
    {
        document->currentScenesSelection()->setCurrentIndex(document->sceneListModel()->index(row, 0),
                                                            QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    }

    // The result is null for an unknown name, and the callers use it unchecked, so the names must
    // match the window's.
    static QPushButton* button(Document* document, const char* name)
    {
        return document->window()->findChild<QPushButton*>(key(name));
    }

    // The panel, the list and the file agree on the number of current scenes.
    static void expectAgreement(Document* document, qint64 scenes)
    {
        // The file is read afresh with SQL and compared with the expected number first; the list
        // and the panel are then held to that same number.
        const qint64 stored =
            testdb::scalar(document->database(),
                           key("SELECT count(*) FROM tblScene WHERE CurrentVersionFlag = 1"))
                .toLongLong();
        EXPECT_EQ(stored, scenes);
        EXPECT_EQ(document->sceneListModel()->rowCount(), scenes);
        EXPECT_EQ(document->statisticFields().constFirst()->text(), QString::number(scenes));
        // SQLite's total() gives a floating-point number, and 0.0 instead of NULL when no row
        // matches. Converting it to an integer makes the ten scenes' 80.0 read "80", as in the
        // field.
        EXPECT_EQ(document->window()->findChild<QLineEdit*>(key("tfScriptedEighths"))->text(),
                  QString::number(testdb::scalar(document->database(),
                                                 key("SELECT total(ScriptedEighths) FROM tblScene "
                                                     "WHERE CurrentVersionFlag = 1 AND IncludedFlag = 1"))
                                      .toLongLong()));
    }
};

TEST_F(SceneCommandRefreshTest, EveryCommandLeavesPanelListAndFileAgreeing)
{
    Document* document = openTenScenes();
    ASSERT_NE(document, nullptr);
    expectAgreement(document, 10);

    struct Step {
        const char* name;
        std::function<void()> run;
        qint64 scenes;
    };
    // The steps share one document and build on each other, so their order matters: 10 scenes
    // become 11, then 10, stay at 10 through revising and moving, then reach 20 and 21.
    const QList<Step> steps = {
        {"add", [&] { button(document, "cmdSceneAdd")->click(); }, 11},
        {"delete",
         [&] {
             select(document, 0);
             // The answer is queued before the click because the command asks while it runs.
             // Button 2 is the one that confirms the deletion.
             answerAlerts({2});
             button(document, "cmdSceneDelete")->click();
         },
         10},
        {"revise",
         [&] {
             // A revision leaves the number of current scenes as it was, so this step expects 10
             // again.
             select(document, 2);
             button(document, "cmdSceneRevise")->click();
         },
         10},
        {"down",
         [&] {
             select(document, 3);
             button(document, "cmdSceneDown")->click();
         },
         10},
        {"commercial", [&] { document->proceedAddingScenesForCommercial(10, 301); }, 20},
        {"add after the commercial", [&] { button(document, "cmdSceneAdd")->click(); }, 21},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        forgetRequests();
        step.run();
        // Other alerts are allowed, such as the question before deleting; only a database error
        // fails the step.
        for (const AlertRequest& alert : alerts())
            EXPECT_NE(alert.title, key("Database Error")) << describe(alert);
        expectAgreement(document, step.scenes);
    }
}

TEST_F(SceneCommandRefreshTest, AFailedDeleteLeavesTheListAndPanelAsTheFileIs)
{
    // The trigger aborts every deletion from the scene table, so the command fails inside the
    // database after the user has confirmed it.
    Document* document = openTenScenes(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tblScene BEGIN "
                                                      "SELECT RAISE(ABORT, 'scenes are kept'); END"));
    ASSERT_NE(document, nullptr);
    select(document, 4);
    // Two answers are needed: 2 confirms the deletion and 1 dismisses the error that follows.
    answerAlerts({2, 1});
    button(document, "cmdSceneDelete")->click();
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().at(1).title, key("Database Error"));
    EXPECT_TRUE(alerts().at(1).message.contains(key("scenes are kept"))) << describe(alerts().at(1));
    settle();
    expectAgreement(document, 10);
    // The failed command must not leave a record of changed eighths for a scene that is still
    // there.
    EXPECT_EQ(testdb::scalar(document->database(), key("SELECT count(*) FROM tblEighthsChanged")), 0);
}

TEST_F(SceneCommandRefreshTest, CommandsWithoutASelectionSayWhatToChoose)
{
    Document* document = openTenScenes();
    ASSERT_NE(document, nullptr);
    document->currentScenesSelection()->clearSelection();
    // The selection handler is called directly, so the buttons reflect the empty selection before
    // they are checked.
    document->tableViewSelectionDidChange(document->lstScenesCurrent());
    // Moving needs a row.
    EXPECT_FALSE(button(document, "cmdSceneUp")->isEnabled());
    EXPECT_FALSE(button(document, "cmdSceneDown")->isEnabled());

    struct Case {
        const char* button;
        const char* title;
        const char* message;
    };
    // Unlike the move buttons, these are clicked without a selection, and each has to answer with
    // a single alert of its own. The texts are keys, looked up when compared.
    const Case cases[] = {
        {"cmdSceneEdit", "EDITSCENETITLE", "SELECTSCENETOEDIT"},
        {"cmdSceneDelete", "MESSAGE82TITLE", "SELECTSCENETODELETE"},
        {"cmdSceneRevise", "MESSAGE85TITLE", "MESSAGE85"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        forgetRequests();
        button(document, c.button)->click();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().constFirst().title, LocalizedStrings::text(c.title));
        EXPECT_EQ(alerts().constFirst().message, LocalizedStrings::text(c.message));
    }
    // None of the three clicks may have changed the scenes.
    expectAgreement(document, 10);

    // The first row has nothing above it, so only moving down is offered.
    select(document, 0);
    EXPECT_FALSE(button(document, "cmdSceneUp")->isEnabled());
    EXPECT_TRUE(button(document, "cmdSceneDown")->isEnabled());
}
