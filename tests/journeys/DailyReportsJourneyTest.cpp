// From the production window to the day's paperwork by menus and clicks alone: Shoot Days from
// the Production menu, a click on the day, then Daily Reports > Daily Reports… with boxes ticked
// and the folder button clicked in the set dialog, the two mails, the facing pages file and a
// report option; the user gets PDF files that read as the day's reports and mails in the mail
// program's stand-in.
#include "JourneySupport.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "ShootDaysTestSupport.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/UrlOpener.h"
#include "reports/logs/LogTestSupport.h"
#include "shootdays/SelectDailyReportsWindowController.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/Production.h"
#include "support/FakeMailer.h"
#include "support/PostProductionFixture.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace shootdaystest;

class DailyReportsJourneyTest : public ShootDaysTest
{
protected:
    void TearDown() override
    {
        UrlOpener::setUrlHandler({});
        ShootDaysTest::TearDown();
    }

    // Opens the menu of the bar and triggers its item as a user's click does.
    bool chooseItem(QWidget* window, const char* menuName, const char* itemName)
    {
        QMenu* menu = barMenu(window, menuName);
        QAction* item = itemIn(menu, itemName);
        if (!item) {
            ADD_FAILURE() << "no item " << itemName;
            return false;
        }
        app().validateMenu(menu);
        if (!item->isEnabled()) {
            ADD_FAILURE() << itemName << " is off";
            return false;
        }
        item->trigger();
        settle();
        return true;
    }

    static void clickButton(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

TEST_F(DailyReportsJourneyTest, TheDaysPaperworkFromTheShootDaysWindow)
{
    FakeMailer mailer(home());
    Document* document = openProduction([](ScriptFixture& f, const Units& u) {
        postfixture::build(f, false, u.main, u.second);
        f.exec(key("UPDATE tblProduction SET MovieTitle = 'Film'"));
        f.setSetting(key("INCLUDEUNITPROGRESSREPORTS"), key("N"));
        const qint64 ana = f.addParticipant(key("Ana"), 3, QString(), QString(), key("ana@example.org"));
        f.exec(
            key("UPDATE tblParticipant SET EmailLunchReport = 1, EmailEditorLog = 1 WHERE ParticipantID = %1")
                .arg(ana));
    });
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(chooseItem(document->window(), "menuProduction", "menuShootDays"));
    ShootDaysWindowController* days = nullptr;
    for (WindowController* controller : document->windowControllers())
        if (auto* window = qobject_cast<ShootDaysWindowController*>(controller))
            days = window;
    ASSERT_NE(days, nullptr);
    m_window = days;
    ASSERT_TRUE(clickDayTitled(*days, key("Day 3")));
    ASSERT_EQ(days->currentlyEditingShootDay()->title().value_or(QString()), key("Day 3"));

    // Daily Reports > Daily Reports…: the lunch report and the editor's log ticked, the folder
    // button clicked, the folder chosen.
    QTemporaryDir out;
    ModalDialog::setResponder([&](QDialog& dialog) {
        auto* set = qobject_cast<SelectDailyReportsWindowController*>(&dialog);
        if (!set)
            return 0;
        dialog.show();
        settle();
        for (QCheckBox* box : set->checkBoxes())
            if (box->isChecked() !=
                (box == set->checkBox("chkLunch") || box == set->checkBox("chkEditorLogOrderShot")))
                clickButton(box);
        screenshot::save(dialog, journey::screenshotFolder() + key("/DailyReportsJourneyTest/01-report-set"));
        clickButton(set->cmdProceed());
        return dialog.result();
    });
    answerPanels({out.path()});
    ASSERT_TRUE(chooseItem(days->window(), "menuDailyReports", "menuRDailyReportsToFolder"));
    ModalDialog::setResponder({});
    const QString log = out.filePath(key("Film Editor Log Day 3.pdf"));
    ASSERT_TRUE(QFile::exists(log)) << QDir(out.path()).entryList().join(u',').toStdString();
    EXPECT_TRUE(
        QFile::exists(out.filePath(key("Film Lunch Report Day 3 ") + text("MAINUNIT") + key(".pdf"))));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 2);
    const QString page = logtest::pageText(log, 1);
    EXPECT_TRUE(page.contains(key("14B"))) << page.toStdString();
    const QString kept = key(CORVINA_SCREENSHOT_DIR "/") + journey::screenshotFolder() +
                         key("/DailyReportsJourneyTest/editor-log.pdf");
    QFile::remove(kept);
    QFile::copy(log, kept);
    EXPECT_TRUE(alerts().isEmpty());

    // The two mails: the lunch report to Ana, then her editor's log.
    ASSERT_TRUE(chooseItem(days->window(), "menuDailyReports", "menuEmailLunchReports"));
    ASSERT_TRUE(chooseItem(days->window(), "menuDailyReports", "menuEmailDailyReports"));
    const QList<QStringList> calls = mailer.calls(2);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(0).at(calls.at(0).indexOf(key("--subject")) + 1), key("Film - Lunch Report"));
    EXPECT_EQ(calls.at(1).at(calls.at(1).indexOf(key("--subject")) + 1), key("Film - Day 3 Reports"));
    const QString mailedLog = calls.at(1).at(calls.at(1).indexOf(key("--attach")) + 1);
    EXPECT_TRUE(logtest::pageText(mailedLog, 1).contains(key("14B")));

    // Daily Reports > Facing Pages: a PDF opened for the user a moment later.
    QList<QUrl> opened;
    UrlOpener::setUrlHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QMenu* daily = days->dailyReportsMenu();
    QAction* facing = nullptr;
    for (QAction* action : daily->actions())
        if (action->objectName() == key("menuRDailyFacingAndLinedScriptReport") &&
            action->data().toInt() == 2)
            facing = action;
    ASSERT_NE(facing, nullptr);
    ASSERT_TRUE(facing->isEnabled());
    facing->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 2000));
    const QString facingFile = opened.first().toLocalFile();
    EXPECT_EQ(QFileInfo(facingFile).fileName(), key("Film Facing Pages.pdf"));
    EXPECT_TRUE(logtest::pageText(facingFile, 1).contains(key("SCRIPT FACING PAGE")))
        << logtest::pageText(facingFile, 1).toStdString();

    // A report option of the production, from the application's menu.
    const qint64 before = document->currentProduction()->editorLogCircleOnly();
    QAction* circled = app().action(key("menuREditorLogCircleOnly"));
    ASSERT_NE(circled, nullptr);
    ASSERT_TRUE(app().validateMenuItem(circled));
    circled->trigger();
    settle();
    EXPECT_NE(document->currentProduction()->editorLogCircleOnly(), before);
    EXPECT_EQ(circled->isChecked(), document->currentProduction()->editorLogCircleOnly() == 1);
}
