// The on-set road as a new user walks it, from the production window to the day's paperwork: a
// new production, its script imported, a shoot day, three takes logged and found again, a camera
// line and a note in the pane, and the day's editor's log. Every window is reached through the
// program's own menus, buttons and clicks.
#include "JourneySupport.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "app/DualTableViewScrollView.h"
#include "app/SceneListModel.h"
#include "revisions/PDFImportWindowController.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "support/TestDatabases.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

namespace
{

using journey::JourneyTest;

class OnSetJourney : public JourneyTest
{
protected:
    // The texts of a table's column, row by row, as the user reads them.
    static QStringList column(const QAbstractItemView* view, int column)
    {
        QStringList texts;
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    // What the production file holds, read through a connection of the test's own.
    QList<QVariantList> fileRows(const Document* document, const QString& sql)
    {
        sqlite3* db = testdb::open(document->thisFileName(), true);
        const QList<QVariantList> rows = testdb::rows(db, sql);
        testdb::close(db);
        return rows;
    }

    // The road to an imported script: Production > Script Revisions, Add, a description typed
    // into the new row, Import, the open panel, the PDF sheet (from page 2), the preview, and the
    // closing alert. Answers the revisions window.
    ScriptRevisionsWindowController* importScript(Document* document, const journey::Screenplay& script)
    {
        if (!choose(document->window(), QStringLiteral("Production > Script Revisions")))
            return nullptr;
        auto* revisions = windowOf<ScriptRevisionsWindowController>(document);
        if (!revisions) {
            ADD_FAILURE() << "Production > Script Revisions opened no window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(revisions->window()));
        step(revisions->window(), QStringLiteral("script-revisions"));
        if (!click(revisions->cmdRevisionAdd()))
            return nullptr;
        // The new revision's description is being edited.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!waitUntil([&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())); }, 3000)) {
            ADD_FAILURE() << "Add left no description to type";
            return nullptr;
        }
        QTest::keyClicks(editor, QStringLiteral("white"));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        step(revisions->window(), QStringLiteral("revision-added"));

        answerPanel(script.path);
        answerDialog(QString::fromLatin1(PDFImportWindowController::WindowNibName), [this](QDialog& dialog) {
            auto& sheet = static_cast<PDFImportWindowController&>(dialog);
            typeInto(sheet.tfPage(), QStringLiteral("2"), false);
            step(&sheet, QStringLiteral("pdf-first-page"));
            click(sheet.cmdProceed());
            return dialog.result();
        });
        answerDialog(QStringLiteral("FullScriptWindowController"), [this](QDialog& dialog) {
            step(&dialog, QStringLiteral("import-preview"));
            click(&dialog, "cmdProceed");
            return dialog.result();
        });
        answerAlert(1);
        if (!click(revisions->cmdRevisionImport()))
            return nullptr;
        if (!waitUntil([&] { return !alerts().isEmpty(); }, 60000)) {
            ADD_FAILURE() << "the import never finished";
            return nullptr;
        }
        settle();
        return revisions;
    }
};

TEST_F(OnSetJourney, ANewProductionImportsItsScriptFromPageTwo)
{
    const journey::Screenplay script = journey::writeScreenplay(documentsFolder());
    Document* document = newProduction(QStringLiteral("The Long Road.corvina"));
    ASSERT_NE(document, nullptr);
    step(document->window(), QStringLiteral("new-production"));

    ScriptRevisionsWindowController* revisions = importScript(document, script);
    ASSERT_NE(revisions, nullptr);
    ASSERT_FALSE(alerts().isEmpty());
    EXPECT_EQ(alerts().constLast().title, QStringLiteral("Script Revisions"));
    step(revisions->window(), QStringLiteral("imported"));
    expectAllAnswered();

    // The revision carries its import date; the production window lists the script's scenes.
    const QAbstractItemModel* list = revisions->lstScriptRevisions()->model();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->index(0, 0).data().toString(), QStringLiteral("WHITE"));
    EXPECT_FALSE(list->index(0, 2).data().toString().isEmpty());
    ASSERT_TRUE(click(revisions->cmdDone()));
    EXPECT_EQ(windowOf<ScriptRevisionsWindowController>(document), nullptr);
    step(document->window(), QStringLiteral("scene-list"));
    const QTableView* scenes = document->lstScenesCurrentScenes();
    EXPECT_EQ(column(scenes, SceneListModel::columnOf(QStringLiteral("sceneNumber"))), script.sceneNumbers);
    // The title page was not read.
    EXPECT_EQ(fileRows(document, QStringLiteral("SELECT COUNT(*) FROM tblScriptPart WHERE ScriptText LIKE '%Written by%'"))
                  .value(0)
                  .value(0)
                  .toInt(),
              0);
}

} // namespace
