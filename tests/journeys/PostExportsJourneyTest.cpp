// From the production window to the day's files for post-production by menus and clicks alone:
// Shoot Days from the Production menu, a click on the day, then each file item of the Daily
// Reports menu with the folder chosen in its panel; the files are what an editing room reads.
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "ShootDaysTestSupport.h"
#include "shootdays/ShootDaysWindowController.h"
#include "support/PostProductionFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace shootdaystest;

namespace
{

// Matches the object name, not the visible text, and looks only at the menu's own actions, not
// inside submenus. A null menu gives null, so callers need one check for both.
QAction* itemNamed(QMenu* menu, const char* item)
{
    if (menu)
        for (QAction* action : menu->actions())
            if (action->objectName() == key(item))
                return action;
    return nullptr;
}

// A file that cannot be opened reads as empty, so the content checks fail on it just as on an
// empty file.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks only that the XML parses, not that it follows a schema. QProcess::execute returns a
// negative code when xmllint cannot be started, so a machine without the tool gives false as well.
bool wellFormed(const QString& path)
{
    return QProcess::execute(key("xmllint"), {key("--noout"), path}) == 0;
}

} // namespace

class PostExportsJourneyTest : public ShootDaysTest
{
};

TEST_F(PostExportsJourneyTest, EachFileFromTheDailyReportsMenu)
{
    Document* document = openProduction([](ScriptFixture& f, const Units& u) {
        postfixture::build(f, false, u.main, u.second);
        // The title opens each expected file name below, as in "Film ClipBin Day Day 3.txt".
        f.exec(key("UPDATE tblProduction SET MovieTitle = 'Film'"));
    });
    ASSERT_NE(document, nullptr);
    auto* main = qobject_cast<QMainWindow*>(document->window());
    ASSERT_NE(main, nullptr);
    QMenu* production = main->menuBar()->findChild<QMenu*>(key("menuProduction"));
    QAction* shootDays = itemNamed(production, "menuShootDays");
    ASSERT_NE(shootDays, nullptr);
    // The menu is never popped up here, so its items are validated by hand before the enabled
    // state is read.
    app().validateMenu(production);
    ASSERT_TRUE(shootDays->isEnabled());
    shootDays->trigger();
    settle();
    ShootDaysWindowController* days = nullptr;
    for (WindowController* controller : document->windowControllers())
        if (auto* window = qobject_cast<ShootDaysWindowController*>(controller))
            days = window;
    ASSERT_NE(days, nullptr);
    m_window = days;

    // The day's row, clicked where the user sees it.
    auto* list = days->window()->findChild<QListView*>(key("lstShootDays"));
    ASSERT_NE(list, nullptr);
    QModelIndex dayRow;
    // Takes the first row whose text contains the title; the check after the click confirms that
    // the selected day is titled exactly Day 3.
    for (int row = 0; row < list->model()->rowCount() && !dayRow.isValid(); ++row)
        if (list->model()->index(row, 0).data().toString().contains(key("Day 3")))
            dayRow = list->model()->index(row, 0);
    ASSERT_TRUE(dayRow.isValid());
    // Scrolled first, because visualRect is relative to the viewport and a row outside it could
    // not be clicked.
    list->scrollTo(dayRow);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(dayRow).center());
    settle();
    ASSERT_EQ(days->currentlyEditingShootDay()->title().value_or(QString()), key("Day 3"));

    // Removed with its contents when the test ends, so the files have to be read before then.
    QTemporaryDir out;
    QMenu* daily = days->dailyReportsMenu();
    // The checks after the loop pick the files by position: 0 and 1 are the XML files, 2 is the
    // clip bin.
    const struct {
        const char* item;
        const char* file;
    } cases[] = {{"menuRDailySIMZuraduviFile", "Film DAY Day 3 Main Unit SIM Zuraduvi.xml"},
                 {"menuRDailyTechnicolorXMLFile", "Film DAY Day 3 Main Unit.xml"},
                 {"menuRClipBinFile", "Film ClipBin Day Day 3.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* item = itemNamed(daily, c.item);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        // Each pass gives its own folder answer before the trigger that asks for it.
        answerPanels({out.path()});
        item->trigger();
        settle();
        // Only an expectation, so one missing file does not keep the remaining items from being
        // tried.
        EXPECT_TRUE(QFileInfo::exists(out.filePath(key(c.file))));
    }
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_TRUE(wellFormed(out.filePath(key(cases[0].file))));
    EXPECT_TRUE(wellFormed(out.filePath(key(cases[1].file))));
    EXPECT_TRUE(bytesOf(out.filePath(key(cases[0].file))).contains("<script_take>2.2</script_take>"));
    // The picture lies in a folder named like the second XML file without its extension.
    EXPECT_TRUE(QFileInfo::exists(out.filePath(key("Film DAY Day 3 Main Unit/14B-1 001.jpg"))));
    const QByteArray bin = bytesOf(out.filePath(key(cases[2].file)));
    EXPECT_TRUE(bin.startsWith("Heading\nFIELD_DELIM\tTABS\n"));
    // The line breaks at both ends pin the whole row, so an extra, missing or reordered column
    // fails; the full text is printed when it does.
    EXPECT_TRUE(
        bin.contains("\n14B-3 PU\t01:00:00:00\t01:00:12:00\t14\t3 PU\tWIDE on Anna\tnice\tA001\t12\t50mm\n"))
        << bin.toStdString();
}
