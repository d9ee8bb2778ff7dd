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
#include "shootdays/DayClipListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "shotlog/ClipNotesWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/ShotWindowTables.h"
#include "shotlog/TakeTableModel.h"
#include "support/TestDatabases.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QButtonGroup>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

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

    // A production with the journeys' script, made and imported through the program.
    Document* productionWithScript()
    {
        const journey::Screenplay script = journey::writeScreenplay(documentsFolder());
        Document* document = newProduction(QStringLiteral("The Long Road.corvina"));
        if (!document)
            return nullptr;
        ScriptRevisionsWindowController* revisions = importScript(document, script);
        if (!revisions || !click(revisions->cmdDone()))
            return nullptr;
        expectAllAnswered();
        return document;
    }

    // Production > Shoot Days, then + for a new day.
    ShootDaysWindowController* newShootDay(Document* document)
    {
        if (!choose(document->window(), QStringLiteral("Production > Shoot Days")))
            return nullptr;
        auto* days = windowOf<ShootDaysWindowController>(document);
        if (!days) {
            ADD_FAILURE() << "Production > Shoot Days opened no window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(days->window()));
        step(days->window(), QStringLiteral("shoot-days"));
        if (!click(days->window(), "cmdShootDayAdd"))
            return nullptr;
        step(days->window(), QStringLiteral("new-day"));
        return days;
    }

    // Start Shooting on the new day, the slate proposed taken, the scene typed and a camera added.
    ShotWindowController* startShooting(Document* document, ShootDaysWindowController* days,
                                        const QString& scene)
    {
        if (!click(days->window(), "cmdStartShooting"))
            return nullptr;
        auto* shot = windowOf<ShotWindowController>(document);
        if (!shot) {
            ADD_FAILURE() << "Start Shooting opened no shot window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shot->window()));
        step(shot->window(), QStringLiteral("shot-window"));
        auto* slate = shot->outlet<QLineEdit>("tfSHSlates");
        if (!slate || slate->text().isEmpty()) {
            ADD_FAILURE() << "the new shot proposes no slate";
            return nullptr;
        }
        if (!typeInto(slate, slate->text()) || !typeInto(shot->outlet<QLineEdit>("tfSHSceneNumber"), scene))
            return nullptr;
        if (!click(shot->window(), "cmdAddCameraToShot"))
            return nullptr;
        step(shot->window(), QStringLiteral("scene-and-camera"));
        return shot;
    }

    // One take: ROLL, the note typed while it rolls, CUT, and the clip-notes dialog answered (with
    // Circle when asked) and closed with Done.
    bool logTake(ShotWindowController* shot, const QString& note, bool circle)
    {
        advanceClock(20);
        if (!click(shot->window(), "cmdRollTake"))
            return false;
        step(shot->window(), QStringLiteral("rolling"));
        if (!typeInto(shot->outlet<QTextEdit>("tvSHTakeComments"), note, false))
            return false;
        advanceClock(30);
        answerDialog(QString::fromLatin1(ClipNotesWindowController::WindowNibName), [this, circle](QDialog& dialog) {
            auto& notes = static_cast<ClipNotesWindowController&>(dialog);
            step(&notes, QStringLiteral("clip-notes"));
            if (circle)
                click(notes.segStatus()->button(1));
            click(notes.cmdDone());
            return int(QDialog::Accepted);
        });
        if (!click(shot->window(), "cmdRollTake"))
            return false;
        step(shot->window(), QStringLiteral("cut"));
        return true;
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

TEST_F(OnSetJourney, ThreeTakesLoggedAreFoundAgainFromTheDaysSlateList)
{
    pinClock(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
    Document* document = productionWithScript();
    ASSERT_NE(document, nullptr);
    ShootDaysWindowController* days = newShootDay(document);
    ASSERT_NE(days, nullptr);
    ShotWindowController* shot = startShooting(document, days, QStringLiteral("1"));
    ASSERT_NE(shot, nullptr);
    const QStringList notes = {QStringLiteral("Boom in frame at the end"), QStringLiteral("Plane overhead"),
                               QStringLiteral("Clean, a touch slow")};
    for (int take = 0; take < 3; ++take)
        ASSERT_TRUE(logTake(shot, notes.at(take), take == 0)) << "take " << take + 1;
    expectAllAnswered();
    EXPECT_TRUE(shot->window()->windowTitle().endsWith(QStringLiteral("Take:3"))) << shot->window()->windowTitle().toStdString();

    // The file holds three takes, each with its note, and the circle on take 1.
    const auto takes = fileRows(document, QStringLiteral(
        "SELECT t.TakeNumber, t.TakeNotes, c.ClipStatus, c.RecordedTime FROM tblTake t "
        "JOIN tblTakeCameraSetting s ON s.TakeID = t.TakeID JOIN tblClip c ON c.TakeCameraSettingID = "
        "s.TakeCameraSettingID ORDER BY t.TakeNumber"));
    ASSERT_EQ(takes.size(), 3);
    for (int take = 0; take < 3; ++take) {
        SCOPED_TRACE(take + 1);
        EXPECT_EQ(takes.at(take).at(0).toInt(), take + 1);
        EXPECT_EQ(takes.at(take).at(1).toString(), notes.at(take));
        EXPECT_EQ(takes.at(take).at(2).toString(), take == 0 ? QStringLiteral("Circle") : QStringLiteral("Active"));
        EXPECT_EQ(takes.at(take).at(3).toInt(), 30);
    }

    // Closed, and opened again from the day's slate list: the same takes and notes.
    shot->window()->close();
    settle();
    EXPECT_EQ(windowOf<ShotWindowController>(document), nullptr);
    ASSERT_TRUE(clickTab(days->window(), QStringLiteral("Slates")));
    step(days->window(), QStringLiteral("day-with-slate"));
    ASSERT_EQ(days->slatesModel()->rowCount(), 3);
    ASSERT_TRUE(doubleClickRow(days->lstSlatesFixed(), 1,
                               days->slatesModel()->columnOf(QStringLiteral("displayTakeNumber"))));
    shot = windowOf<ShotWindowController>(document);
    ASSERT_NE(shot, nullptr);
    step(shot->window(), QStringLiteral("reopened-on-take-2"));
    EXPECT_EQ(shot->outlet<QLineEdit>("tfSHTake")->text(), QStringLiteral("2"));
    EXPECT_EQ(shot->outlet<QTextEdit>("tvSHTakeComments")->toPlainText(), notes.at(1));
    const TakeTableModel* rows = shot->tables()->model(TakeTable::ThisSlate);
    ASSERT_EQ(rows->rowCount(), 3);
}

} // namespace
