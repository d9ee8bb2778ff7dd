// How the photo windows are reached: the Photos menu, the document's openers, the shot window's and
// the shoot-days window's photo buttons; and what the open windows show after a change.
#include "MediaTestSupport.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "app/Document.h"
#include "media/PhotoNavigatorWindowController.h"
#include "media/RepPhotosWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CompleteClip.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/ShotWindowTables.h"
#include "shotlog/TakeTableModel.h"
#include "ui/DualTableViewScrollView.h"

#include <QMainWindow>
#include <QTableView>

#include <gtest/gtest.h>

using namespace mediatest;

namespace
{

// Closed controllers are skipped because a window can be closed and still be in the document's
// list. Classes derived from Window count too.
template <class Window> int countOf(Document* document)
{
    int count = 0;
    for (WindowController* controller : document->windowControllers())
        if (qobject_cast<Window*>(controller) && !controller->isClosed())
            ++count;
    return count;
}

// A negative row clears the selection but leaves the current index where it was, so a command that
// went by the current index would still find a row. Otherwise the row becomes both current and
// selected, across all its columns.
void selectRow(QTableView* table, int row)
{
    if (row < 0)
        table->selectionModel()->clearSelection();
    else
        table->selectionModel()->setCurrentIndex(
            table->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Rows without a take are passed over. The -1 for a missing take would make selectRow() clear the
// selection, so a test case relying on it then fails on its empty window title.
int rowOfTake(const QList<std::shared_ptr<CompleteClip>>& rows, qint64 takeID)
{
    for (int row = 0; row < rows.size(); ++row)
        if (rows.at(row)->take() && rows.at(row)->take()->takeID() == takeID)
            return row;
    return -1;
}

} // namespace

// Shares one production between the tests and keeps the keys of its takes and scene, so that
// expectations can name rows by key instead of by position.
class OpenersTest : public MediaTest
{
protected:
    // A day of the main unit with slate 12A (takes 1 and 2) and slate 13 (take 1), one camera each;
    // 12A's take 1 has a representative photo of the still in its folder.
    void openDay()
    {
        openProduction([this](ScriptFixture& f) {
            // The fixture's own units go first, so that the unit added next is the only one and
            // the production can point to it.
            f.exec(s("DELETE FROM tblUnit"));
            const qint64 unit = f.addUnit(s("Main"), 1, true);
            f.exec(s("UPDATE tblProduction SET UnitID = %1").arg(unit));
            const qint64 camera = f.addCameraType(s("A"), 1);
            const qint64 day = f.addShootDay(1, unit, s("Day 1"));
            const qint64 scene = f.addScene(s("12"), 1);
            f.addScriptPart(scene, 1);
            // Only the start is filled in. Its day differs from that of onTheDay(), which does not
            // matter here, as no picture is matched to a take by time.
            const auto clip = [](const char* start) {
                fixture::ClipValues values;
                values.start = s("03/15/2026 ") + s(start);
                return values;
            };
            const auto shot12A = f.addShotWithCameras(day, s("12A"), {camera}, {scene});
            const auto shot13 = f.addShotWithCameras(day, s("13"), {camera}, {scene});
            f.addCameraLine(shot12A.cameraIDs.first(), 0);
            m_take12A1 = f.addTakeWithClips(shot12A, 1, {clip("10:00:00")}).takeID;
            m_take12A2 = f.addTakeWithClips(shot12A, 2, {clip("10:05:00")}).takeID;
            m_take13 = f.addTakeWithClips(shot13, 1, {clip("11:00:00")}).takeID;
            m_scene = scene;
            // This is the database half of the photo; the file of the same name written below is
            // the other half. The removal test deletes the first and relies on the second
            // remaining.
            addRepPhoto(f, m_take12A1, "a.jpg");
        });
        // Written after the production is open, into the folder where the application looks for
        // the stills of slate 12A, take 1.
        writeJpeg(takeFolder(s("12A"), 1) + s("/a.jpg"), {320, 240}, QDateTime::currentDateTime());
    }
    // The title of the photo window last opened; empty when none opened.
    QString openedPhotos()
    {
        // Lets a window that is still opening finish, so that an empty title really means none
        // opened.
        settle();
        QString title;
        for (WindowController* controller : m_document->windowControllers())
            if (auto* photos = qobject_cast<RepPhotosWindowController*>(controller);
                photos && !photos->isClosed()) {
                // Each photo window found is closed, so the next case starts with none. Were
                // several open, the title of the last in the list would be returned.
                title = photos->window()->windowTitle();
                photos->close();
            }
        settle();
        return title;
    }

    // Set inside the fill function, so they are valid only after openDay() has returned.
    qint64 m_take12A1 = 0, m_take12A2 = 0, m_take13 = 0, m_scene = 0;
};

TEST_F(OpenersTest, ThePhotosMenuAndTheDocumentsOpeners)
{
    openDay();
    ASSERT_NE(m_document, nullptr);
    QAction* navigator = app().action(s("photoNavigator"));
    ASSERT_TRUE(app().validateMenuItem(navigator));
    // Performed twice on purpose: each call has to open a navigator of its own rather than bring
    // the first one forward.
    app().perform(navigator);
    app().perform(navigator);
    settle();
    EXPECT_EQ(countOf<PhotoNavigatorWindowController>(m_document), 2);

    struct Case {
        const char* name;
        std::function<void()> open;
        bool sceneMode;
        const char* title;
    };
    // The commands capture by reference and run later, in the loop below. Take 2 has no
    // representative photo, yet its window is expected to open all the same.
    const QList<Case> cases = {
        {"a take", [&] { m_document->showPhotosForTakeID(m_take12A2); }, false,
         "Pilot: Photos for Slate 12A:2"},
        {"a scene", [&] { m_document->showPhotosForSceneID(m_scene); }, true,
         "Pilot: Circle Take Photos for Scene: 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        settle();
        auto* photos = windowOf<RepPhotosWindowController>(m_document);
        ASSERT_NE(photos, nullptr);
        // The mode has to be read before openedPhotos(), which closes the window.
        EXPECT_EQ(photos->isSceneMode(), c.sceneMode);
        EXPECT_EQ(openedPhotos(), s(c.title));
    }
}

TEST_F(OpenersTest, ThePhotoButtonsOpenTheSelectedRowsTakeAndFollowARemoval)
{
    openDay();
    ASSERT_NE(m_document, nullptr);
    // The shot window opens on 12A's take 1, so slate 12A fills the first table and slate 13 is
    // found among the other slates.
    auto* shot = qobject_cast<ShotWindowController*>(m_document->openShotWindow(m_take12A1, nullptr, 1));
    ASSERT_NE(shot, nullptr);
    shot->showWindow();
    settle();
    auto* days = openThroughMenu<ShootDaysWindowController>(m_document, "menuShootDays");
    ASSERT_NE(days, nullptr);
    // The day chosen here fills the slate list used below, whose row 0 is expected to be 12A's
    // take 1.
    days->selectShootDayRow(1);
    settle();

    QTableView* thisSlate = shot->tables()->view(TakeTable::ThisSlate);
    QTableView* otherSlates = shot->tables()->view(TakeTable::OtherSlates);
    struct Case {
        const char* name;
        QTableView* table;
        int row;
        std::function<void()> command;
        const char* title;
    };
    // An empty title means that the command must open no window. The row numbers are looked up
    // once, while this list is built, so the commands must not reorder the tables.
    const QList<Case> cases = {
        {"this slate, no row", thisSlate, -1, [&] { shot->showTakePhotos(); }, ""},
        {"this slate", thisSlate, rowOfTake(shot->takesThisSlate(), m_take12A2),
         [&] { shot->showTakePhotos(); }, "Pilot: Photos for Slate 12A:2"},
        {"other slates, no row", otherSlates, -1, [&] { shot->shotOtherSlatePhotos(); }, ""},
        {"other slates", otherSlates, rowOfTake(shot->otherSlates(), m_take13),
         [&] { shot->shotOtherSlatePhotos(); }, "Pilot: Photos for Slate 13:1"},
        {"shoot days, no row", days->lstSlates(), -1, [&] { days->showTakePhotos(); }, ""},
        {"shoot days", days->lstSlates(), 0, [&] { days->showTakePhotos(); },
         "Pilot: Photos for Slate 12A:1"},
    };
    // openedPhotos() closes what a case opened, so a window left from one case cannot satisfy the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectRow(c.table, c.row);
        c.command();
        EXPECT_EQ(openedPhotos(), s(c.title));
    }

    // A removed representative photo: both windows offer the still in the folder (SELECT).
    TakeTableModel* takes = shot->tables()->model(TakeTable::ThisSlate);
    // The row is looked up again on each call, because the removal may rebuild the table and move
    // the take.
    const auto shotCell = [&] {
        const int row = rowOfTake(shot->takesThisSlate(), m_take12A1);
        return takes->index(row, takes->columnForId(s("showPhotos"))).data().toString();
    };
    // Returns an empty string when the take is not listed, which matches neither expected text and
    // so fails the check. It needs a take in each row it passes.
    const auto dayCell = [&] {
        for (int row = 0; row < days->slatesModel()->rowCount(); ++row)
            if (days->slatesModel()->rowAt(row)->take()->takeID() == m_take12A1)
                return days->slatesModel()->cellText(row, s("showPhotos"));
        return QString();
    };
    // Checks the starting state: without it, a cell that read SELECT all along would pass the
    // checks after the removal.
    ASSERT_EQ(shotCell(), LocalizedStrings::text("VIEW"));
    ASSERT_EQ(dayCell(), LocalizedStrings::text("VIEW"));
    m_document->showPhotosForTakeID(m_take12A1);
    settle();
    auto* photos = windowOf<RepPhotosWindowController>(m_document);
    ASSERT_NE(photos, nullptr);
    // The answer is set beforehand, because the question comes up while removeRepPhoto() is
    // running.
    answerAlerts({2});
    photos->removeRepPhoto();
    // Neither window is reopened or given a new selection after this, so the changed text has to
    // come from their following the document's change.
    settle();
    EXPECT_EQ(shotCell(), LocalizedStrings::text("SELECT"));
    EXPECT_EQ(dayCell(), LocalizedStrings::text("SELECT"));
}
