// From the live video to the photo windows: a still captured while a take rolls is filed in the
// take's folder, listed by the navigator and offered by the representative photos.
#include "MediaTestSupport.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "media/PhotoNavigatorWindowController.h"
#include "media/RepPhotosWindowController.h"
#include "media/VideoWindowController.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/capture/TestPatternSource.h"
#include "queries/CompleteClip.h"
#include "queries/PhotoTree.h"
#include "shotlog/ShotWindowController.h"
#include "ui/TimecodeClock.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace mediatest;

// Follows one still from a simulated camera to the photo windows. The test opens the shot window,
// starts the live video, rolls a take, captures while it rolls and cuts, and only then opens the
// navigator and the representative photos. The expected path is worked out before the capture from
// the current take and the frozen clock, so the file on disk and both windows' lists are compared
// with one string.
class CaptureToPhotosTest : public MediaTest
{
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        VideoWindowController::setCaptureSourceMaker([] { return std::make_unique<TestPatternSource>(); });
        AppController::setVideoWindowMaker([] { return new VideoWindowController; });
        // The still's path is built from TimecodeClock::now(), so the clock is frozen at 14:05:09.
        // With a running clock, a second passing between working out the path and the capture
        // could make the two differ.
        TimecodeClock::setNow([] { return QDateTime(QDate(2024, 3, 2), QTime(14, 5, 9)); });
        // The clip notes after a cut are left as they are.
        ModalDialog::setResponder([](QDialog&) { return int(QDialog::Rejected); });
    }
    void TearDown() override
    {
        // The menu command is a toggle: with a video window open it closes it, without one it
        // would open one. The guard matters when a test stops before the feed was started.
        if (app().videoWindowController())
            app().menuLiveVideoFeed(nullptr);
        settle();
        TimecodeClock::setNow({});
        ModalDialog::setResponder({});
        AppController::setVideoWindowMaker({});
        VideoWindowController::setCaptureSourceMaker({});
        MediaTest::TearDown();
    }
};

TEST_F(CaptureToPhotosTest, AStillOfTheRollingTakeReachesThePhotoWindows)
{
    qint64 takeID = 0;
    openProduction([&](ScriptFixture& f) {
        const qint64 camera = f.addCameraType(s("A"), 1);
        const qint64 day = f.addShootDay(1, 0, s("Day 1"));
        const qint64 scene = f.addScene(s("12"), 1);
        f.addScriptPart(scene, 1);
        const auto shot = f.addShotWithCameras(day, s("12A"), {camera}, {scene});
        f.addCameraLine(shot.cameraIDs.first(), 0);
        takeID = f.addTakeWithClips(shot, 1, {fixture::ClipValues{}}).takeID;
    });
    ASSERT_NE(m_document, nullptr);
    // Held in a QPointer because the event loop runs several times below; were the window
    // destroyed meanwhile, the pointer would read null instead of dangling.
    QPointer<ShotWindowController> shot =
        qobject_cast<ShotWindowController*>(m_document->openShotWindow(takeID, nullptr, 1));
    ASSERT_TRUE(shot);
    shot->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shot->window()));
    app().perform(app().action(s("menuLiveVideoFeed")));
    settle();
    ASSERT_TRUE(shot->videoIsLive());
    app().perform(app().action(s("menuSRollTake")));
    settle();
    ASSERT_TRUE(shot->takeRolling());
    ASSERT_TRUE(shot->currentTake());

    // Read only once the take is rolling, since folder and take number must be those of the take
    // being recorded.
    const QString folder = PhotoTree::takePhotoFolder(*m_document->currentProduction(), *shot->currentShot(),
                                                      *shot->currentTake());
    const QString expected =
        PhotoTree::stillPath(folder, s("12A"), shot->currentTake()->takeNumber(), TimecodeClock::now());
    app().perform(app().action(s("menuSCapturePhoto")));
    // The file need not be there when the menu command returns, so the test polls for it.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(expected); }));
    QFile still(expected);
    ASSERT_TRUE(still.open(QIODevice::ReadOnly));
    EXPECT_TRUE(isCompleteJpeg(still.readAll()));
    // The id is kept before the cut, so the later checks do not depend on which take is current
    // afterwards.
    const qint64 rolledTake = shot->currentTake()->takeID();
    // The same command that started the take ends it.
    app().perform(app().action(s("menuSRollTake")));
    settle();
    EXPECT_FALSE(shot->takeRolling());

    auto* navigator = openThroughMenu<PhotoNavigatorWindowController>(m_document, "photoNavigator");
    ASSERT_NE(navigator, nullptr);
    ASSERT_EQ(navigator->slatesTakes().size(), 1);
    EXPECT_EQ(navigator->slatesTakes().first()->take()->takeID(), rolledTake);
    ASSERT_EQ(navigator->allPhotos().size(), 1);
    EXPECT_EQ(navigator->allPhotos().first().fileName, expected);

    m_document->showPhotosForTakeID(rolledTake);
    settle();
    auto* photos = windowOf<RepPhotosWindowController>(m_document);
    ASSERT_NE(photos, nullptr);
    EXPECT_TRUE(photos->otherPhotosShown());
    ASSERT_EQ(photos->allPhotos().size(), 1);
    EXPECT_EQ(photos->allPhotos().first().fileName, expected);
}
