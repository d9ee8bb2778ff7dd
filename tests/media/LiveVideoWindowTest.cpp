// The live video window on the test pattern and on the real capture framework without a camera:
// what it offers, its stills as files and notifications, and a device that goes away.
#include "MediaTestSupport.h"
#include "app/AppController.h"
#include "media/VideoPreviewView.h"
#include "media/VideoWindowController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/capture/QtCaptureSource.h"
#include "platform/widgets/capture/TestPatternSource.h"

#include <QComboBox>
#include <QFile>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace mediatest;

namespace
{

// Every "LiveVidePhotoCapturedNotfication" heard on the main thread, by its path.
class StillPosts : public QObject
{
public:
    StillPosts()
    {
        // Passing this as context ends the connection with the object, so a StillPosts on a test's
        // stack is not called after it is gone. It hears only what is posted after its
        // construction and must therefore be made before the capture.
        connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
                [this](const QString& name, QObject*, const QVariantMap& userInfo) {
                    // The centre sends notifications of different names through this one signal,
                    // so others are filtered out here.
                    if (name == QLatin1String(VideoWindowController::PhotoCapturedNotification)) {
                        paths << userInfo.value(s("Path")).toString();
                        onMainThread = onMainThread && QThread::currentThread() == thread();
                    }
                });
    }
    QStringList paths;
    bool onMainThread = true;
};

} // namespace

// Tests that call openWindow() own their window through the QPointer and reach its simulated
// camera with pattern(). The device test instead lets the application make the window and closes
// it through the menu. Stills go to a temporary folder that disappears with the fixture.
class LiveVideoWindowTest : public MediaTest
{
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        VideoWindowController::setCaptureSourceMaker([] { return std::make_unique<TestPatternSource>(); });
    }
    void TearDown() override
    {
        // The window goes before the makers are reset; where a test opened none, the pointer is
        // null and this does nothing.
        delete window.data();
        VideoWindowController::setCaptureSourceMaker({});
        AppController::setVideoWindowMaker({});
        MediaTest::TearDown();
    }
    VideoWindowController* openWindow()
    {
        window = new VideoWindowController;
        window->showWindow();
        return window;
    }
    // Needs an open window, and gives null when the window runs on another kind of source, as in
    // the test without a camera.
    TestPatternSource* pattern() { return dynamic_cast<TestPatternSource*>(window->captureSource()); }

    QPointer<VideoWindowController> window;
    QTemporaryDir stills;
};

TEST_F(LiveVideoWindowTest, WithoutACameraThePictureIsBlackAndNoStillIsTaken)
{
    // Replaces the maker from SetUp, and must do so before openWindow() constructs the window that
    // will use it.
    VideoWindowController::setCaptureSourceMaker([] { return std::make_unique<QtCaptureSource>(); });
    openWindow();
    // The rest holds only where no device exists, so a machine with a camera stops here with a
    // clear reason instead of failing check by check.
    ASSERT_TRUE(window->videoDevices().isEmpty()) << "this machine has a camera";
    EXPECT_TRUE(window->selectedVideoDevice().isEmpty());
    EXPECT_EQ(window->previewView()->message(), s("No video capture device found."));
    EXPECT_FALSE(window->cmbVideoDevice()->isEnabled());
    EXPECT_TRUE(window->availableSessionPresets().isEmpty());
    window->window()->resize(560, 520);
    const QImage picture = window->previewView()->grab().toImage();
    EXPECT_EQ(picture.pixel(4, 4), qRgb(0, 0, 0));

    StillPosts posts;
    const QString path = stills.filePath(s("still.jpg"));
    window->capturePhotoToFile(path);
    // An absence gives no signal to wait for, so the capture gets 300 ms in which a file or a
    // notification could wrongly turn up.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(posts.paths.isEmpty());
}

TEST_F(LiveVideoWindowTest, TheTestPatternsFormatsRatesAndPresets)
{
    openWindow();
    EXPECT_EQ(window->availableSessionPresets().join(s(", ")),
              s("Low, Medium, High, 640x480, 1280x720, Photo"));
    EXPECT_EQ(window->sessionPreset(), s("High"));
    EXPECT_FALSE(window->selectedVideoDeviceProvidesAudio());

    struct Case {
        const char* preset;
        const char* format;
        const char* rates;
    };
    const QString pixels = TestPatternSource::pixelFormatName();
    // The named presets share formats: "High" and "Photo" both pick 1280 x 720 with 1 to 30
    // frames, "Low" picks the same 640 x 480 at 25 as the preset named by its size. The order
    // makes the format change at each step but the one to "Low".
    for (const Case& c :
         {Case{"High", "1280 x 720", "FPS: 1.00-30.00"}, Case{"640x480", "640 x 480", "FPS: 25.00"},
          Case{"Low", "640 x 480", "FPS: 25.00"}, Case{"Photo", "1280 x 720", "FPS: 1.00-30.00"}}) {
        window->setSessionPreset(s(c.preset));
        // Format and rate range are optional and are dereferenced below, so their absence has to
        // end the test first.
        ASSERT_TRUE(window->videoDeviceFormat()) << c.preset;
        EXPECT_EQ(VideoWindowController::localizedName(*window->videoDeviceFormat()),
                  pixels + s(", ") + s(c.format))
            << c.preset;
        ASSERT_TRUE(window->frameRateRange()) << c.preset;
        EXPECT_EQ(VideoWindowController::localizedName(*window->frameRateRange()), s(c.rates)) << c.preset;
        EXPECT_EQ(window->cmbFrameRate()->currentText(), s(c.rates)) << c.preset;
    }

    // A range the active format does not offer changes nothing.
    window->setFrameRateRange({25.0, 25.0});
    // "Photo" came last in the loop, so 1280 x 720 is active with 1 to 30. The range 25 to 25
    // belongs to the 640 x 480 format, and asking for it must not switch the format.
    EXPECT_EQ(window->videoDeviceFormat()->resolution, QSize(1280, 720));
    // The second device: chosen from its pop-up.
    window->cmbVideoDevice()->activated(1);
    // The signal is emitted by hand because changing a combo box's index from code does not emit
    // activated().
    EXPECT_EQ(window->selectedVideoDevice(), QByteArray(TestPatternSource::SecondDeviceID));
}

TEST_F(LiveVideoWindowTest, AStillIsWholeWheneverItsNameIsThere)
{
    openWindow();
    StillPosts posts;
    const QString path = stills.filePath(s("12A001.jpg"));
    // The folder is watched and not the file, which does not exist yet.
    QFileSystemWatcher watcher({stills.path()});
    QList<bool> seenWhole;
    // On each change the file is read if its name is there, and a half-written one would leave a
    // false in the list. An empty list also passes, as no partial file was seen.
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, [&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            seenWhole << isCompleteJpeg(file.readAll());
    });

    // Two stills to one path, the second of a smaller picture: it is the one left.
    window->capturePhotoToFile(path);
    // The first still must be finished before the preset changes, so that the larger picture is
    // surely the one being replaced.
    ASSERT_TRUE(waitFor([&] { return posts.paths.size() == 1; }));
    window->setSessionPreset(s("640x480"));
    // Gives the source a frame at the new preset, so the second still does not have to rely on one
    // from before the change.
    pattern()->pushFrame();
    window->capturePhotoToFile(path);
    ASSERT_TRUE(waitFor([&] { return posts.paths.size() == 2; }));

    EXPECT_EQ(posts.paths, (QStringList{path, path}));
    EXPECT_TRUE(posts.onMainThread);
    EXPECT_FALSE(seenWhole.contains(false));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(isCompleteJpeg(bytes));
    // The window starts on "High", so the first still was 1280 x 720; 640 x 480 shows that the
    // second took its place.
    EXPECT_EQ(QImage::fromData(bytes).size(), QSize(640, 480));
    // Nothing but the still is left in the folder.
    EXPECT_EQ(QDir(stills.path()).entryList(QDir::Files | QDir::Hidden), QStringList{s("12A001.jpg")});
}

TEST_F(LiveVideoWindowTest, ADeviceThatGoesAwayBringsOneNewWindowOnTheNextTurn)
{
    int made = 0;
    AppController::setVideoWindowMaker([&made] {
        ++made;
        return new VideoWindowController;
    });
    app().menuLiveVideoFeed(nullptr);
    auto* first = dynamic_cast<VideoWindowController*>(app().videoWindowController());
    ASSERT_NE(first, nullptr);
    // first is a plain pointer and dangles once the window is replaced; this one turns null and
    // can be tested.
    const QPointer<VideoWindowController> gone = first;
    auto* source = dynamic_cast<TestPatternSource*>(first->captureSource());
    source->removeDevice(TestPatternSource::SecondDeviceID);
    source->removeDevice(TestPatternSource::FirstDeviceID);
    // Not yet: the request waits for the next turn of the event loop.
    EXPECT_EQ(app().videoWindowController(), first);
    EXPECT_TRUE(first->selectedVideoDevice().isEmpty());
    // Runs the waiting request, which replaces the window.
    settle();
    // One window for the menu command and one replacement, although two devices were removed in
    // the same turn.
    EXPECT_EQ(made, 2);
    auto* second = dynamic_cast<VideoWindowController*>(app().videoWindowController());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(gone);
    // The replacement gets a fresh source from the maker, so the first device is there again
    // despite its removal from the old one.
    EXPECT_EQ(second->selectedVideoDevice(), QByteArray(TestPatternSource::FirstDeviceID));
    // The fixture's window pointer was never set here, so the feed has to be closed through the
    // menu.
    app().menuLiveVideoFeed(nullptr);
    settle();
}
