// From the production window to the scene window's shots, wild tracks and attachments tabs and to
// the scene's own reports, by double-clicks, tabs, buttons and the Reports menu alone: the scene's
// clips open the shot window, a drawing is added and opened, and the scene's script and editor's
// log come out as PDFs whose text the user would read.
#include "Shared_Classes/Database_Classes/Shot.h"
#include "ShootDaysTestSupport.h"
#include "app/DualTableViewScrollView.h"
#include "editors/SceneAttachmentsModel.h"
#include "editors/SceneAttachmentsTab.h"
#include "editors/SceneWindowController.h"
#include "media/DrawingWindowController.h"
#include "platform/print/PrintableView.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "platform/widgets/UrlOpener.h"
#include "shotlog/ShotWindowController.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace shootdaystest;

namespace
{

// Builds a production with one scene, one circled shot and one wild track, then drives the scene
// window as a user would: from the scene list through its tabs to the windows they open, and on to
// two reports. The helpers turn a cell or a tab title into mouse events and read a finished PDF
// back as text. The two reports come out by different routes, the script through the URL opener
// and the editor's log through the print dialog, so each route has its own handler recording what
// passes through it.
QString pdfText(const QString& path)
{
    QProcess process;
    // The final "-" sends the text to standard output, where it is read below, and -layout keeps
    // the page's arrangement. If the tool can't start, the result is empty and the caller's text
    // check fails.
    process.start(key("pdftotext"), {key("-layout"), path, key("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void doubleClick(QAbstractItemView* view, int row, int column)
{
    // visualRect is in viewport coordinates, so the events go to the viewport and not to the view
    // itself. Nothing scrolls here, so the cell must already be visible.
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void clickTab(QTabWidget* tabs, const QString& title)
{
    // Titles must match exactly and the first match wins. A missing title is recorded as a
    // failure, but the test carries on with the tab that was already showing.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == title) {
            // Making the tab current first also brings it into view when the bar scrolls, so the
            // rectangle read next is one the mouse can reach.
            tabs->tabBar()->setCurrentIndex(i);
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                              tabs->tabBar()->tabRect(i).center());
            return;
        }
    ADD_FAILURE() << "no tab " << title.toStdString();
}

} // namespace

class SceneTabsJourneyTest : public ShootDaysTest
{
protected:
    void TearDown() override
    {
        // The handlers are static and refer to local lists of the test body, which are gone by
        // now. They are cleared before the base teardown, and also when an ASSERT ended the test
        // early.
        ReportPrintDialog::setResponder({});
        UrlOpener::setUrlHandler({});
        ShootDaysTest::TearDown();
    }
};

TEST_F(SceneTabsJourneyTest, TheScenesTabsAndReportsFromTheSceneList)
{
    Document* document = openProduction([](ScriptFixture& f, const Units& u) {
        const qint64 a = f.addCameraType(key("A"), 1);
        const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
        const qint64 scene = f.addScene(key("12"), 1);
        const qint64 part = f.addScriptPart(scene, 1);
        // This sentence is what the script report's PDF is searched for at the end; the part and
        // the scene are given the same page number, 12.
        f.exec(
            key("UPDATE tblScriptPart SET PartType = 2, PageNumber = '12', ScriptText = 'Rain on the deck.' "
                "WHERE ScriptPartID = %1")
                .arg(part));
        f.exec(key("UPDATE tblScene SET ScriptPageNumber = '12' WHERE SceneID = %1").arg(scene));
        const auto shot = f.addShotWithCameras(day, key("12A"), {a}, {scene});
        fixture::ClipValues circled;
        circled.status = key("Circle");
        circled.start = key("03/15/2026 10:00:00");
        f.addTakeWithClips(shot, 1, {circled});
        // The wild track belongs to the same scene as 12A, so the two tabs have to tell them
        // apart: each must list one row, not two.
        const auto wild = f.addShotWithCameras(day, key("WT1"), {a}, {scene}, key("Wild Track"));
        f.addTakeWithClips(wild, 1, {fixture::ClipValues{}});
    });
    ASSERT_NE(document, nullptr);
    document->showWindows();
    settle();

    // A double click on the scene's row opens its window.
    QTableView* scenes = document->lstScenesCurrent();
    ASSERT_GT(scenes->model()->rowCount(), 0);
    // The fixture adds a single scene, so row 0 is scene 12.
    doubleClick(scenes, 0, 1);
    settle();
    auto* window = windowOf<SceneWindowController>(document);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window->window()));

    // The shots tab lists the circled clip; a double click opens the shot window on it.
    clickTab(window->tbTabs(), key("Shots"));
    settle();
    QTableView* shots = window->lstShotsForScene();
    // One row means that WT1 stayed out of this tab.
    ASSERT_EQ(shots->model()->rowCount(), 1);
    EXPECT_EQ(shots->model()->index(0, 0).data().toString(), key("12A"));
    doubleClick(shots, 0, 1);
    settle();
    auto* shotWindow = windowOf<ShotWindowController>(document);
    ASSERT_NE(shotWindow, nullptr);
    // An absent slate is compared as an empty string, so it fails the check instead of throwing.
    EXPECT_EQ(shotWindow->currentShot()->slates().value_or(QString()), key("12A"));
    shotWindow->close();
    settle();

    clickTab(window->tbTabs(), key("Wild Tracks"));
    settle();
    ASSERT_EQ(window->lstWildTracksForScene()->model()->rowCount(), 1);
    EXPECT_EQ(window->lstWildTracksForScene()->model()->index(0, 0).data().toString(), key("WT1"));

    // A drawing joins the attachments and opens in the viewer.
    clickTab(window->tbTabs(), key("Attachments"));
    settle();
    auto* drawing = window->window()->findChild<QPushButton*>(key("cmdAttachmentDrawing"));
    ASSERT_NE(drawing, nullptr);
    QTest::mouseClick(drawing, Qt::LeftButton);
    settle();
    auto* attachments = window->window()->findChild<QTableView*>(key("tvEntityAttachments"));
    ASSERT_EQ(attachments->model()->rowCount(), 1);
    EXPECT_EQ(attachments->model()->index(0, SceneAttachmentsModel::TitleColumn).data().toString(),
              key("New Drawing"));
    // The double click goes to the image cell, not the title cell checked above.
    doubleClick(attachments, 0, SceneAttachmentsModel::ImageColumn);
    settle();
    auto* viewer = windowOf<DrawingWindowController>(document);
    ASSERT_NE(viewer, nullptr);
    viewer->close();
    settle();

    // The Reports menu of the scene window prints the scene's script and its editor's log.
    QList<QUrl> opened;
    UrlOpener::setUrlHandler([&](const QUrl& url) {
        // Returning true reports the URL as handled; the list keeps it so the PDF can be read
        // afterwards.
        opened << url;
        return true;
    });
    QStringList printed;
    ReportPrintDialog::setResponder([&](const PrintableView&) {
        // The number comes from the list's size before the append, so the first file is
        // scene-report1.pdf; constLast below then gives that same path to the print choice.
        printed << home() + key("/scene-report%1.pdf").arg(printed.size() + 1);
        return std::optional<ReportPrintChoice>(ReportPrintChoice{printed.constLast(), std::nullopt});
    });
    window->window()->activateWindow();
    QApplication::setActiveWindow(window->window());
    settle();
    QMenu* reports = barMenu(window->window(), "menuReports");
    ASSERT_NE(reports, nullptr);
    // The menu is never popped up, so its items are validated by hand before their text and
    // enabled state are read.
    app().validateMenu(reports);
    QAction* script = itemIn(reports, "menuRSScript");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->text(), key("Script for Scene 12"));
    // Triggering a disabled action does nothing, so without this check the failure would only show
    // as a timeout below.
    ASSERT_TRUE(script->isEnabled());
    script->trigger();
    // The script's PDF is known only from the URL handed to the opener, so the test waits up to
    // three seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 3000));
    EXPECT_TRUE(pdfText(opened.first().toLocalFile()).contains(key("Rain on the deck.")));

    QAction* log = itemIn(reports, "menuRSEditorsLog");
    ASSERT_NE(log, nullptr);
    app().validateMenu(reports);
    EXPECT_EQ(log->text(), key("Editor's Log for Scene 12"));
    log->trigger();
    settle();
    // Exactly one print also shows that the script report did not go through the print dialog.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(pdfText(printed.first()).contains(key("12A")));
    window->close();
}
