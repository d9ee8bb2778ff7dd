// The live video commands: the roll, capture and toggle items and their rules, the link between the
// video window and the key shot window, the feed, always-on-top, and rolls sent to shot windows.
#include "LiveVideoStandIns.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "platform/widgets/ChildWindows.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace
{

QString text(const char* value)
{
    return QString::fromLatin1(value);
}

// Deletes before inserting so that one row with this name is left, whether the database already
// held the setting or not. That lets it serve both for building the master file and for changing
// the value later in a test.
void alwaysOnTop(sqlite3* db, const char* value)
{
    testdb::exec(db,
                 QStringLiteral("DELETE FROM tblDefaultSetting WHERE Setting = 'VIDEOWINDOWALWAYSONTOP'"));
    testdb::insertRow(db, text("tblDefaultSetting"),
                      {{text("Setting"), text("VIDEOWINDOWALWAYSONTOP")}, {text("Value"), text(value)}});
}

// Reads through a connection of its own, so the answer is what the file holds and not what the
// application remembers. The value is turned into a QString before the connection is closed.
QString storedAlwaysOnTop(const QString& path)
{
    sqlite3* db = testdb::open(path, true);
    const QString value =
        testdb::scalar(
            db,
            QStringLiteral("SELECT Value FROM tblDefaultSetting WHERE Setting = 'VIDEOWINDOWALWAYSONTOP'"))
            .toString();
    testdb::close(db);
    return value;
}

} // namespace

class LiveVideoCommandsTest : public LiveVideoTest
{
protected:
    // A copy of an item's title and enabled flag, so a state taken before an event can be compared
    // with one taken after the application has changed the actions.
    struct ItemState {
        QString title;
        bool enabled;
    };

    // The order is take, pick up, continuous. Tests compare by index, so their expected lists must
    // keep the same order.
    QList<ItemState> rollItems()
    {
        QList<ItemState> states;
        for (const char* name : {"menuSRollTake", "menuSRollPickup", "menuSRollContinuous"})
            states.append({item(name)->text(), item(name)->isEnabled()});
        return states;
    }

    // The master database holding VIDEOWINDOWALWAYSONTOP with that value.
    QString masterWithAlwaysOnTop(const char* value)
    {
        return makeMasterPreferences([value](sqlite3* db) { alwaysOnTop(db, value); });
    }

    // A production with a shot window that was key when the feed was grabbed; document is its
    // document. Fails the test when there is no video window.
    FakeShotWindow* keyShotWindowWithFeed()
    {
        // A test that opened a production itself keeps it; otherwise the default one is opened
        // here and stays in the member for adding further shot windows.
        if (!document)
            document = openProduction();
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this function returns a pointer. A failure is recorded and the run goes on, which is why
        // tests check video() again where they need it.
        EXPECT_NE(document, nullptr);
        // Must come before the feed item is performed, since the application gets its video window
        // from this maker.
        registerVideoWindows();
        FakeShotWindow* shot = addShotWindow(document);
        makeKey(shot);
        // The item is a toggle: performed while a feed is on, it takes the video window away
        // again. So this helper is for a test that has no feed yet.
        app().perform(item("menuLiveVideoFeed"));
        settle();
        EXPECT_NE(video(), nullptr);
        return shot;
    }

    // Two shot windows in a first production, one in a second.
    QList<FakeShotWindow*> shotWindowsInTwoProductions()
    {
        Document* first = openProduction("First.corvina");
        Document* second = openProduction("Second.corvina");
        // An empty list stands for a production that did not open; the callers assert a size of 3
        // before they index it.
        if (!first || !second)
            return {};
        // Braced initialisers run from left to right, so indexes 0 and 1 are the first
        // production's windows in the order they were added, and index 2 is the second
        // production's. The test of the first fitting window relies on that.
        return {addShotWindow(first), addShotWindow(first), addShotWindow(second)};
    }

    // Null until the test or keyShotWindowWithFeed opens a production. The fixture does not delete
    // it.
    Document* document = nullptr;
};

// The number in rolling is the tag of the kind being rolled: 1 take, 2 pick up, 3 continuous, 0
// none. When idle, the three items offer to roll; when one kind rolls, its item turns to "Cut" and
// stays enabled while the other two are disabled.
TEST_F(LiveVideoCommandsTest, RollItemsFollowTheOneOpenShotWindow)
{
    document = openProduction();
    ASSERT_NE(document, nullptr);
    FakeShotWindow* shot = addShotWindow(document);
    struct Case {
        int rolling;
        QList<ItemState> expected;
    };
    // Kinds follow each other without an idle step between them, so a title left over from the
    // case before would show: going from 2 to 1 must turn "Cut Pick Up" back into "Roll Pick Up".
    const Case cases[] = {
        {0, {{text("Roll Take"), true}, {text("Roll Pick Up"), true}, {text("Roll Continuous"), true}}},
        {2, {{text("Roll Take"), false}, {text("Cut Pick Up"), true}, {text("Roll Continuous"), false}}},
        {1, {{text("Cut Take"), true}, {text("Roll Pick Up"), false}, {text("Roll Continuous"), false}}},
        {3, {{text("Roll Take"), false}, {text("Roll Pick Up"), false}, {text("Cut Continuous"), true}}},
    };
    for (const Case& c : cases) {
        // Setting the field tells the application nothing, unlike a roll through its menu, so the
        // items have to be validated by hand before they are read.
        shot->rolling = c.rolling;
        app().validateShotItems();
        const QList<ItemState> got = rollItems();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got.at(i).title, c.expected.at(i).title) << "rolling " << c.rolling;
            EXPECT_EQ(got.at(i).enabled, c.expected.at(i).enabled)
                << "rolling " << c.rolling << " item " << i;
        }
    }
}

// With a second shot window open the roll items are disabled but keep their titles, and closing it
// enables them again. The remaining window then takes the keyboard shortcut.
TEST_F(LiveVideoCommandsTest, TwoShotWindowsDisableTheRollItemsUntilOneCloses)
{
    Document* first = openProduction("First.corvina");
    Document* second = openProduction("Second.corvina");
    ASSERT_TRUE(first && second);
    FakeShotWindow* shot = addShotWindow(first);
    shot->rolling = 1;
    app().validateShotItems();
    ASSERT_EQ(item("menuSRollTake")->text(), text("Cut Take"));
    // Reset without validating, so the title still says "Cut Take" although nothing rolls. In the
    // first round this shows that opening a second window leaves the titles alone and does not
    // work them out afresh.
    shot->rolling = 0;

    // The second window belongs once to the same document and once to another, because shot
    // windows are counted across documents.
    for (Document* other : {first, second}) {
        const QList<ItemState> before = rollItems();
        FakeShotWindow* another = addShotWindow(other);
        makeKey(another);
        const QList<ItemState> after = rollItems();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(after.at(i).enabled);
            EXPECT_EQ(after.at(i).title, before.at(i).title);
        }
        // Validation is asked separately from the enabled flag, as both have to refuse the item.
        EXPECT_FALSE(app().validateMenuItem(item("menuSRollPickup")));

        // Closing the second brings them back at once, no menu opened; the key equivalent rolls.
        another->close();
        settle();
        for (const ItemState& state : rollItems())
            EXPECT_TRUE(state.enabled);
    }
    // The shortcut belongs to the menu bar of a window, so the remaining shot window must be
    // active before the key is sent.
    makeKey(shot);
    QTest::keyClick(shot->window(), Qt::Key_R, Qt::ControlModifier);
    settle();
    EXPECT_EQ(shot->rolls, QList<int>({1}));
    EXPECT_EQ(item("menuSRollTake")->text(), text("Cut Take"));
    EXPECT_FALSE(item("menuSRollPickup")->isEnabled());
}

// Within a document the first window that fits the command gets it, and each document is served on
// its own. An idle window fits a roll; a capture needs one that is rolling with live video.
TEST_F(LiveVideoCommandsTest, RollAndCaptureGoToTheFirstFittingShotWindowOfEachDocument)
{
    const QList<FakeShotWindow*> windows = shotWindowsInTwoProductions();
    ASSERT_EQ(windows.size(), 3);
    FakeShotWindow* a = windows.at(0);
    FakeShotWindow* b = windows.at(1);
    FakeShotWindow* c = windows.at(2);

    // Called directly, so the enabled state of the item, which is off with several shot windows
    // open, plays no part.
    app().rollCameraForOnlyOpenShotWindow(item("menuSRollPickup"));
    settle();
    EXPECT_EQ(a->rolls, QList<int>({2}));
    EXPECT_TRUE(b->rolls.isEmpty());
    EXPECT_EQ(c->rolls, QList<int>({2}));
    EXPECT_TRUE(a->window()->isVisible());
    // Of the two windows that were rolled, the one in the second document ends up active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(c->window()));

    // Capture: exactly one window rolling with live video.
    const auto captureEnabled = [this] {
        app().validateShotItems();
        return item("menuSCapturePhoto")->isEnabled();
    };
    // Clears the pick ups that the roll above left running in a and c.
    for (FakeShotWindow* shot : {a, b, c})
        shot->rolling = 0;
    EXPECT_FALSE(captureEnabled());
    b->rolling = 1;
    EXPECT_FALSE(captureEnabled());
    b->live = true;
    EXPECT_TRUE(captureEnabled());
    c->rolling = 3;
    c->live = true;
    // Two windows now roll with live video, so the item cannot tell which one is meant and is
    // disabled.
    EXPECT_FALSE(captureEnabled());
    // Window a is live but idle, so the capture must pass over it and go to b, while c serves the
    // second document. The counts are therefore 0, 1, 1, and the direct call works although the
    // item is disabled.
    a->live = true;
    a->rolling = 0;
    app().capturePhotoForRollingShotWindow();
    EXPECT_EQ(QList<int>({a->captures, b->captures, c->captures}), QList<int>({0, 1, 1}));
}

TEST_F(LiveVideoCommandsTest, TheToggleFollowsTheVideoWindow)
{
    registerVideoWindows();
    EXPECT_FALSE(item("menuPToggleVideo")->isEnabled());
    app().perform(item("menuLiveVideoFeed"));
    settle();
    ASSERT_NE(video(), nullptr);
    EXPECT_TRUE(item("menuPToggleVideo")->isEnabled());
    EXPECT_EQ(item("menuPToggleVideo")->text(), text("Hide Video Window"));
    // Hiding keeps the video window and its controller; the title changes to offer showing it
    // again.
    app().perform(item("menuPToggleVideo"));
    EXPECT_FALSE(video()->isVisible());
    EXPECT_EQ(item("menuPToggleVideo")->text(), text("Show Video Window"));
    // Shown with no shot window key: on its own.
    app().perform(item("menuPToggleVideo"));
    EXPECT_TRUE(video()->isVisible());
    EXPECT_EQ(ChildWindows::parentWindow(video()->window()), nullptr);
}

// Being linked and being carried are two things. The key shot window is linked, which sets live,
// under either setting; the video window becomes its child, and so moves with it, when the setting
// is "Y".
TEST_F(LiveVideoCommandsTest, TheKeyShotWindowIsLinkedAndCarriesTheVideoWhenAlwaysOnTop)
{
    masterWithAlwaysOnTop("N");
    FakeShotWindow* first = keyShotWindowWithFeed();
    ASSERT_NE(video(), nullptr);
    EXPECT_TRUE(first->live);
    EXPECT_EQ(app().shotWindowWithVideo(), first);
    EXPECT_EQ(ChildWindows::parentWindow(video()->window()), nullptr);
    // Brought back to the front after the video window came.
    EXPECT_TRUE(QTest::qWaitForWindowActive(first->window()));

    // The setting is changed in the file while the application runs. The next shot window to
    // become key already follows it, so the value is looked up at that moment and not kept from
    // launch.
    sqlite3* db = testdb::open(app().pickListFileLocation());
    alwaysOnTop(db, "Y");
    testdb::close(db);
    FakeShotWindow* second = addShotWindow(document);
    makeKey(second);
    // The link moves from one shot window to the other; the earlier one is told that it has no
    // live video any more.
    EXPECT_FALSE(first->live);
    EXPECT_TRUE(second->live);
    EXPECT_EQ(ChildWindows::parentWindow(video()->window()), second->window());

    const QPoint videoAt = video()->window()->pos();
    second->window()->move(second->window()->pos() + QPoint(40, 25));
    settle();
    // A child window keeps its offset from its parent: moving the shot window by 40 and 25 moves
    // the video window by the same amounts.
    EXPECT_EQ(video()->window()->pos(), videoAt + QPoint(40, 25));

    // Closing unlinks at once; the controller itself is deleted once the events run.
    second->close();
    EXPECT_FALSE(second->live);
    settle();
    EXPECT_EQ(app().shotWindowWithVideo(), nullptr);
    EXPECT_TRUE(video()->isVisible());
    EXPECT_EQ(ChildWindows::parentWindow(video()->window()), nullptr);
}

TEST_F(LiveVideoCommandsTest, ShowVideoWindowMakesItTheKeyShotWindowsChildWhateverTheSetting)
{
    masterWithAlwaysOnTop("N");
    FakeShotWindow* shot = keyShotWindowWithFeed();
    // The feed leaves the video window shown, so the first use of the toggle hides it and the
    // second, below, shows it again.
    app().perform(item("menuPToggleVideo"));
    ASSERT_FALSE(video()->isVisible());
    // Showing attaches the video window to whichever shot window is key at that moment, so this
    // one is made active first.
    makeKey(shot);
    app().perform(item("menuPToggleVideo"));
    EXPECT_TRUE(video()->isVisible());
    EXPECT_EQ(ChildWindows::parentWindow(video()->window()), shot->window());
    EXPECT_TRUE(shot->live);
}

TEST_F(LiveVideoCommandsTest, DisablingTheFeedUnlinksAndAShotWindowBecomingKeyMeanwhileIsNotLinked)
{
    masterWithAlwaysOnTop("Y");
    FakeShotWindow* first = keyShotWindowWithFeed();
    FakeShotWindow* second = addShotWindow(document);
    ASSERT_TRUE(first->live);
    // Runs inside setSelectedVideoDevice, in the middle of taking the feed down, when the video
    // window still exists. A shot window that becomes key at that point must not be linked to a
    // window about to close.
    video()->onDeviceChange = [this, second] { app().newShotWindowBecameKey(second); };

    app().perform(item("menuLiveVideoFeed"));
    settle();
    EXPECT_EQ(app().videoWindowController(), nullptr);
    EXPECT_FALSE(first->live);
    EXPECT_FALSE(second->live);
    EXPECT_EQ(app().shotWindowWithVideo(), nullptr);
    // The log was never cleared, so these two entries also show that grabbing the feed selected no
    // device, and that the device is released before the window closes.
    EXPECT_EQ(log, QStringList({text("device:none"), text("closed")}));
    EXPECT_EQ(item("menuLiveVideoFeed")->text(), text("Grab Live Video Feed"));
    EXPECT_FALSE(item("menuPToggleVideo")->isEnabled());
    settle();
    // The weak pointer turns null once the controller is deleted, so this checks that the window
    // is destroyed and not just closed.
    EXPECT_TRUE(videoWindows.constFirst().isNull());
}

TEST_F(LiveVideoCommandsTest, AResetMakesANewVideoWindowAndLinksTheKeyShotWindow)
{
    document = openProduction();
    ASSERT_NE(document, nullptr);
    registerVideoWindows();
    // Without a feed, capture and reset make nothing.
    app().capturePhotoToFile(home() + QStringLiteral("/still.jpg"));
    app().resetVideoWindow();
    EXPECT_TRUE(videoWindows.isEmpty());
    EXPECT_TRUE(log.isEmpty());

    FakeShotWindow* shot = keyShotWindowWithFeed();
    // Kept for comparing addresses; the object is gone after the reset and must not be used.
    FakeVideoWindow* old = video();
    makeKey(shot);
    app().resetVideoWindow();
    settle();
    // One window from the feed and one from the reset; a larger count would mean the reset made
    // more than it needed.
    ASSERT_EQ(videoWindows.size(), 2);
    EXPECT_NE(video(), old);
    EXPECT_TRUE(video()->isVisible());
    EXPECT_TRUE(shot->live);
    EXPECT_EQ(app().shotWindowWithVideo(), shot);
    EXPECT_TRUE(videoWindows.constFirst().isNull());

    app().capturePhotoToFile(home() + QStringLiteral("/still.jpg"));
    // The old and the new window write to the same log, so just the last entry is looked at.
    EXPECT_EQ(log.constLast(), QStringLiteral("capture:") + home() + QStringLiteral("/still.jpg"));
}

// Follows one option through four states: on with no shot window key, off while the video is
// carried, on with a shot window key, and a change with the master file gone. The steps build on
// each other, as each starts from the value the one before stored.
TEST_F(LiveVideoCommandsTest, AlwaysOnTopOnWithoutAKeyShotWindowTellsTheUserAndStoresAllTheSame)
{
    const QString master = masterWithAlwaysOnTop("N");
    // Launching reads the master file and sets the ticks, so the file has to be made before this
    // call.
    app().applicationDidFinishLaunching();
    QAction* onTop = item("menuPVideoOnTop");
    ASSERT_FALSE(onTop->isChecked());
    ASSERT_TRUE(app().validateMenuItem(onTop));

    onTop->trigger();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, text("Video Window"));
    EXPECT_EQ(alerts().constFirst().message, text("Select a Shot Window to link to the Video Window."));
    EXPECT_EQ(alerts().constFirst().button1Caption, text("OK"));
    EXPECT_TRUE(alerts().constFirst().button2Caption.isEmpty());
    EXPECT_EQ(storedAlwaysOnTop(master), text("Y"));
    EXPECT_TRUE(onTop->isChecked());

    // Turned off, with a linked shot window carrying the video: the video stands on its own.
    FakeShotWindow* shot = keyShotWindowWithFeed();
    // The "Y" stored by the first trigger is in force by now, so the feed's video window becomes a
    // child straight away.
    ASSERT_EQ(ChildWindows::parentWindow(video()->window()), shot->window());
    onTop->trigger();
    EXPECT_EQ(storedAlwaysOnTop(master), text("N"));
    EXPECT_FALSE(onTop->isChecked());
    EXPECT_EQ(ChildWindows::parentWindow(video()->window()), nullptr);
    // Turning the option off undoes the carrying but leaves the link.
    EXPECT_TRUE(shot->live);

    // On again with the shot window key: linked and carried, no alert.
    forgetRequests();
    makeKey(shot);
    onTop->trigger();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(ChildWindows::parentWindow(video()->window()), shot->window());
    EXPECT_TRUE(onTop->isChecked());

    // A master file that is gone: told with its path, nothing stored, the tick kept.
    forgetRequests();
    ASSERT_TRUE(QFile::remove(master));
    onTop->trigger();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts().constFirst().message.contains(QDir::toNativeSeparators(master)))
        << describe(alerts().constFirst());
    // The trigger would have turned the option off; as nothing could be stored, the tick stays on.
    EXPECT_TRUE(onTop->isChecked());
    // SQLite creates a missing file when opened in its default mode, so this checks that the
    // failed change did not leave a new, empty master behind.
    EXPECT_FALSE(QFile::exists(master));
}

TEST_F(LiveVideoCommandsTest, NewRollsReachEveryShotWindowOfEveryDocument)
{
    const QList<FakeShotWindow*> windows = shotWindowsInTwoProductions();
    ASSERT_EQ(windows.size(), 3);
    FakeShotWindow* a = windows.at(0);
    FakeShotWindow* b = windows.at(1);
    FakeShotWindow* c = windows.at(2);
    auto roll = std::make_shared<CameraRoll>();
    app().updateCameraRoll(roll, 7);
    app().updateSoundRollForOpenShots(text("S012"));
    for (FakeShotWindow* shot : {a, b, c}) {
        // The lists are compared whole: each window is told once, also when two share a document,
        // and receives the same roll object and the type ID 7 unchanged. The local shared pointer
        // keeps the roll alive for the comparison.
        EXPECT_EQ(shot->cameraRolls, (QList<QPair<CameraRoll*, qint64>>{{roll.get(), 7}}));
        EXPECT_EQ(shot->soundRolls, QStringList({text("S012")}));
    }
}
