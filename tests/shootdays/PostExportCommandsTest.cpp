// The shoot-days window's three files for post-production: each item of the Daily Reports menu
// asks for a folder and writes the current day's file there under its own name; Cancel writes
// nothing and a file that cannot be written is named in an alert.
#include "ShootDaysTestSupport.h"
#include "shootdays/ShootDaysWindowController.h"
#include "support/PostProductionFixture.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using namespace shootdaystest;

namespace
{

// Triggers the three post-production items of the Daily Reports menu and compares the files they
// leave in a temporary folder with what the fixture day holds. openDay builds the production and
// selects Day 3; a test then queues folders with answerPanels, triggers items found by itemOf,
// calls settle and reads the results, mostly through contents. The answers must be queued before
// the trigger, since an export asks for its folder as it runs.
QAction* itemOf(ShootDaysWindowController& window, const char* command)
{
    for (QAction* action : window.dailyReportsMenu()->actions())
        if (action->objectName() == key(command))
            return action;
    return nullptr;
}

// A missing or unreadable file comes back as an empty array, so it shows up as a failed comparison
// in the test.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PostExportCommandsTest : public ShootDaysTest
{
protected:
    ShootDaysWindowController* openDay()
    {
        ShootDaysWindowController* window = openWindow([this](ScriptFixture& f, const Units& u) {
            m_day = postfixture::build(f, false, u.main, u.second);
            f.exec(key("UPDATE tblProduction SET MovieTitle = 'Film'"));
            m_slashed = f.addShootDay(4, u.main, key("3/4"));
        });
        // A window that failed to open is passed on as null for the caller's ASSERT_NE; selecting
        // a day in it would crash.
        if (window)
            selectDayTitled(*window, key("Day 3"));
        return window;
    }

    postfixture::Day m_day;
    qint64 m_slashed = 0;
    // Each test gets a new fixture object and with it an empty folder, which the checks on the
    // folder's whole contents depend on.
    QTemporaryDir m_out;
};

TEST_F(PostExportCommandsTest, TheItemsFollowTheLogsAndNeedADay)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    const QList<QAction*> items = window->dailyReportsMenu()->actions();
    ASSERT_EQ(items.size(), 24);
    EXPECT_EQ(items.at(2)->objectName(), key("menuRDailyEditorLog"));
    EXPECT_EQ(items.at(15)->objectName(), key("menuRDailyLinedScriptPage"));
    EXPECT_TRUE(items.at(16)->isSeparator());
    const char* const commands[] = {"menuRDailySIMZuraduviFile", "menuRDailyTechnicolorXMLFile",
                                    "menuRClipBinFile"};
    // The separator sits at 16, so the three items take positions 17, 18 and 19 in the order of
    // commands.
    for (int i = 0; i < 3; ++i) {
        QAction* item = items.at(17 + i);
        EXPECT_EQ(item->objectName(), key(commands[i]));
        EXPECT_TRUE(window->dayActionGroup()->actions().contains(item));
        EXPECT_TRUE(item->isEnabled());
    }
    // The menu as the user opens it: every title whole, the files below a separator.
    QMenu* menu = window->dailyReportsMenu();
    // popup returns at once, unlike exec, so the test can go on to grab the menu and hide it.
    menu->popup(window->window()->mapToGlobal(QPoint(20, 20)));
    settle();
    EXPECT_GE(screenshot::colours(screenshot::save(*menu, key("ShootDaysDailyReportsMenu"))), 2);
    menu->hide();
    selectDay(*window, -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(items.at(11 + i)->isEnabled()) << commands[i];
}

TEST_F(PostExportCommandsTest, EachItemWritesTheDaysFileIntoTheChosenFolder)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    const QString folder = m_out.path();
    // One folder for each trigger, used up in the order of the three calls below.
    answerPanels({folder, folder, folder});
    itemOf(*window, "menuRDailySIMZuraduviFile")->trigger();
    itemOf(*window, "menuRDailyTechnicolorXMLFile")->trigger();
    itemOf(*window, "menuRClipBinFile")->trigger();
    settle();

    ASSERT_EQ(panels().size(), 3);
    for (const FilePanelRequest& request : panels()) {
        EXPECT_EQ(request.kind, FilePanelRequest::Kind::Folder);
        EXPECT_EQ(request.title, text("SAVEREPORTSSELECTLOCATION"));
        EXPECT_EQ(request.folder, QFileInfo(m_fixture->file().path()).absolutePath());
    }
    EXPECT_TRUE(alerts().isEmpty());
    const QString sim = folder + key("/Film DAY Day 3 Main Unit SIM Zuraduvi.xml");
    EXPECT_TRUE(
        contents(sim).startsWith("<?xml version = \"1.0\" encoding=\"UTF-8\"?>\n<CorvinaSIMZuraduvi"));
    EXPECT_TRUE(contents(sim).contains("\t\t\t<script_setup>2</script_setup>\n"));
    EXPECT_TRUE(QFileInfo(folder + key("/Film DAY Day 3 Main Unit SIM Zuraduvi")).isDir());
    // Stamped with the clock's now.
    EXPECT_TRUE(contents(sim).contains("\t<created>2026-03-15T14:05:30</created>\n"));
    const QString tech = folder + key("/Film DAY Day 3 Main Unit.xml");
    // The photo's path is relative to the XML file, and the next check finds the picture at that
    // place with the fixture's bytes.
    EXPECT_TRUE(contents(tech).contains("<TakePhoto>Film DAY Day 3 Main Unit/14B-2 001.jpg</TakePhoto>"));
    EXPECT_EQ(contents(folder + key("/Film DAY Day 3 Main Unit/14B-2 001.jpg")), m_day.photo2);

    // The clip bin in start order, without setups: slate 4's camera B, which has no start, last.
    const QStringList bin =
        QString::fromUtf8(contents(folder + key("/Film ClipBin Day Day 3.txt"))).split(u'\n');
    // 12 lines come before the clips, so the ten clip rows run from index 12 to 21. There is no
    // final line break, or split would add an empty entry and constLast would not be a clip.
    ASSERT_EQ(bin.size(), 12 + 10);
    EXPECT_TRUE(bin.at(12).startsWith(key("4-1\t"))) << bin.at(12).toStdString();
    EXPECT_TRUE(bin.at(13).startsWith(key("5-1\t")));
    EXPECT_TRUE(bin.at(19).startsWith(key("14B-3 PU\t")));
    EXPECT_TRUE(bin.constLast().startsWith(key("4-1\t")));
}

TEST_F(PostExportCommandsTest, ADayTitleWithASlashNamesAFileInTheFolderItself)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    selectDayTitled(*window, key("3/4"));
    answerPanels({m_out.path()});
    itemOf(*window, "menuRDailySIMZuraduviFile")->trigger();
    settle();
    // The title 3/4 loses its slash and becomes 34. A slash left in the name would point into a
    // subfolder.
    EXPECT_TRUE(QFileInfo::exists(m_out.filePath(key("Film DAY 34 Main Unit SIM Zuraduvi.xml"))));
    // The listing is sorted by name, and the folder's name is the beginning of the file's, so the
    // folder comes first.
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{key("Film DAY 34 Main Unit SIM Zuraduvi"),
                           key("Film DAY 34 Main Unit SIM Zuraduvi.xml")}));
}

TEST_F(PostExportCommandsTest, CancelWritesNothingAndAFailureIsNamedInAnAlert)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    // A null string is the answer of a cancelled panel.
    answerPanels({QString()});
    itemOf(*window, "menuRClipBinFile")->trigger();
    settle();
    EXPECT_TRUE(QDir(m_out.path()).isEmpty());
    EXPECT_TRUE(alerts().isEmpty());

    // A file where the SIM folder would go.
    const QString blocker = m_out.filePath(key("Film DAY Day 3 Main Unit SIM Zuraduvi"));
    {
        // Opening for writing is enough to create the file, and the inner block closes it before
        // the export runs.
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    answerPanels({m_out.path()});
    itemOf(*window, "menuRDailySIMZuraduviFile")->trigger();
    settle();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, text("EXPORTFAILEDTITLE"));
    EXPECT_TRUE(alerts().constFirst().message.contains(blocker))
        << alerts().constFirst().message.toStdString();
    // When the folder cannot be made, the XML file that belongs to it must be absent too.
    EXPECT_FALSE(QFileInfo::exists(m_out.filePath(key("Film DAY Day 3 Main Unit SIM Zuraduvi.xml"))));
}
