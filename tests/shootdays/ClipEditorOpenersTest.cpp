// The shoot-days window's ways into the clip editors and the shot window: the slate and wild-track
// rows' buttons run the editors on the day's rows, a double click opens the row's take in a shot
// window, and the add buttons open a new shot or wild track on the day.
#include "Shared_Classes/Database_Classes/Clip.h"
#include "ShootDaysTestSupport.h"
#include "app/Document.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "ui/DualTableViewScrollView.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>

using namespace shootdaystest;

// Each test opens the window on a small production whose single day holds one slate and one wild
// track, calls the window's methods directly and checks what they did. openDay fills the database
// and selects the day, the tests select a row before calling a method that works on it, and
// results are read from the database, the list model and the document's window controllers. m_take
// and m_wildTake carry the clip ids out of the fill, so they hold nothing useful until openDay has
// run. Shot windows belong to the document, so TearDown closes them before the base fixture goes.
class ClipEditorOpenersTest : public ShootDaysTest
{
protected:
    ShootDaysWindowController* openDay()
    {
        ShootDaysWindowController* window = openWindow([&](ScriptFixture& f, const Units& u) {
            const qint64 a = f.addCameraType(key("A"), 1);
            const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
            const qint64 scene = f.addScene(key("12"), 1);
            const auto shot = f.addShotWithCameras(day, key("12A"), {a}, {scene});
            fixture::ClipValues clip;
            clip.start = key("03/15/2026 10:00:00");
            m_take = f.addTakeWithClips(shot, 1, {clip});
            const auto wild = f.addShotWithCameras(day, key("WT1"), {a}, {scene}, key("Wild Track"));
            // The same clip values are reused with a new start, so the two clips lie an hour apart
            // and are otherwise equal.
            clip.start = key("03/15/2026 11:00:00");
            m_wildTake = f.addTakeWithClips(wild, 1, {clip});
        });
        // Without a window there is no day to select; the null goes back to the caller, which
        // asserts on it.
        if (window)
            selectDay(*window, 1);
        return window;
    }
    int shotWindows() const
    {
        int count = 0;
        // The condition of the ?: is the whole && expression, so a shot window that is closed but
        // still listed counts as 0.
        for (WindowController* controller : m_document->windowControllers())
            count += qobject_cast<ShotWindowController*>(controller) && !controller->isClosed() ? 1 : 0;
        return count;
    }
    void TearDown() override
    {
        // m_document is null when the opening failed. The conditional yields a list value of its
        // own, so a controller that leaves the document on close does not disturb the loop.
        for (WindowController* controller :
             m_document ? m_document->windowControllers() : QList<WindowController*>())
            if (qobject_cast<ShotWindowController*>(controller))
                controller->close();
        settle();
        ShootDaysTest::TearDown();
    }
    fixture::TakeSetup m_take, m_wildTake;
};

TEST_F(ClipEditorOpenersTest, TheRowsEditorsRunOnTheDaysRows)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->slatesModel()->rowCount(), 1);
    QStringList ran;
    ModalDialog::clearRequests();
    // One responder answers both editors and notes which came up. setText does not emit
    // editingFinished, so the signal is sent by hand, as leaving the field would.
    ModalDialog::setResponder([&](QDialog& dialog) {
        ran << dialog.objectName();
        auto* comments = dialog.findChild<QLineEdit*>(key("tfComments"));
        comments->setText(key("Soft focus"));
        emit comments->editingFinished();
        return int(QDialog::Accepted);
    });
    // The spy starts after the window is filled, so it sees just what the two edits post.
    QSignalSpy posted(&NotificationCenter::defaultCenter(), &NotificationCenter::posted);
    selectRow(window->lstSlates(), 0);
    window->editSlateClipSettings(window->lstSlates());
    selectRow(window->lstWildTracks(), 0);
    window->editWildTrackClipSettings(window->lstWildTracks());
    EXPECT_EQ(ran,
              QStringList({key("CompleteClipEditWindowController"), key("WildTrackEditWindowController")}));
    EXPECT_EQ(
        value(key("SELECT SelectComments FROM tblClip WHERE ClipID = ?"), {m_take.clipIDs[0]}).toString(),
        "Soft focus");
    EXPECT_EQ(
        value(key("SELECT SelectComments FROM tblClip WHERE ClipID = ?"), {m_wildTake.clipIDs[0]}).toString(),
        "Soft focus");
    // The model's own clip object must show the comment too, not just the database row.
    EXPECT_EQ(window->slatesModel()->rows().first()->clip()->selectComments().value_or(QString()),
              "Soft focus");
    int changed = 0;
    for (const QList<QVariant>& signal : posted)
        changed += signal.at(0).toString() == key("CompleteClipChanged") ? 1 : 0;
    // Two editors ran, yet exactly one post carries this name.
    EXPECT_EQ(changed, 1);
}

TEST_F(ClipEditorOpenersTest, DoubleClicksAndAddButtonsOpenShotWindows)
{
    ShootDaysWindowController* window = openDay();
    ASSERT_NE(window, nullptr);
    selectRow(window->lstSlates(), 0);
    window->editShot(window->lstSlates());
    settle();
    EXPECT_EQ(shotWindows(), 1);
    // The same shot's window comes forward.
    window->editShot(window->lstSlates());
    settle();
    EXPECT_EQ(shotWindows(), 1);
    selectRow(window->lstWildTracks(), 0);
    // The wild track is another shot than the slate's, so its window adds to the one already open:
    // 1 becomes 2, and the new slate below makes 3.
    window->editWildTrack();
    settle();
    EXPECT_EQ(shotWindows(), 2);
    window->addSlate();
    settle();
    EXPECT_EQ(shotWindows(), 3);
}
