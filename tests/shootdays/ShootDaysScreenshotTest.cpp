// The shoot-days window on a fixture day, grabbed at 1400 x 900 into the build tree.
#include "ShootDaysTestSupport.h"
#include "shootdays/ShootDaysWindowController.h"
#include "ui/DualTableViewScrollView.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTabWidget>
#include <QTest>

using namespace shootdaystest;

// Fills a production with a day shot on two cameras, opens the shoot-days window on it and saves
// pictures of three tabs. The data is written inside the fill callback, before the application
// opens the file; after that the window is shown, waited for and grabbed tab by tab. The checks
// are coarse: the size, that the image was saved and that it is not blank. How the tabs look is
// left to the eye.
class ShootDaysScreenshotTest : public ShootDaysTest
{
};

TEST_F(ShootDaysScreenshotTest, TheWindowShowsADayOfTwoCameras)
{
    ShootDaysWindowController* window = openWindow([](ScriptFixture& f, const Units& u) {
        // Take 3 below is given the same 2 as its TakeTypeID.
        f.setSetting(key("PICKUPTAKETYPE"), key("2"));
        const qint64 a = f.addCameraType(key("A"), 1);
        const qint64 b = f.addCameraType(key("B"), 2);
        const qint64 wide = f.addShotLookType(key("WIDE"), 1);
        addDatedDay(f, 1, u.main, key("Day 1"), key("03/14/2026"));
        const qint64 day = addDatedDay(f, 2, u.main, key("Day 2"), key("03/15/2026"));
        addDatedDay(f, 2, u.second, key("Day 2"), key("03/15/2026"));
        const qint64 a001 = f.addCameraRoll(a, key("A001"));
        const qint64 b001 = f.addCameraRoll(b, key("B001"));
        const qint64 s10 = f.addScene(key("10"), 1, 12, 90);
        const qint64 s11 = f.addScene(key("11"), 2, 8, 60);
        const qint64 s12 = f.addScene(key("12"), 3, 4, 30);
        fixture::SettingValues setting;
        setting.lens = key("35mm");
        setting.shotLookID = wide;
        const auto one =
            f.addShotWithCameras(day, key("10A"), {a, b}, {s10, s11}, key("Regular"), 1, setting);
        const auto two = f.addShotWithCameras(day, key("12"), {a}, {s12}, key("Regular"), 2, setting);
        int minute = 0;
        // Each call starts its clip one minute after the last, padded to two digits. Braced lists
        // are evaluated left to right, so in take 1 the A001 clip gets 10:00 and the B001 clip
        // 10:01.
        const auto clip = [&](qint64 roll, const char* status) {
            fixture::ClipValues values;
            values.start = QStringLiteral("03/15/2026 10:%1:00").arg(minute++, 2, 10, QLatin1Char('0'));
            values.cameraRollID = roll;
            values.soundRoll = key("1");
            values.status = key(status);
            return values;
        };
        for (int take = 1; take <= 3; ++take) {
            const auto made = f.addTakeWithClips(
                one, take, {clip(a001, take == 3 ? "Circle" : "Active"), clip(b001, "Active")});
            for (const qint64 id : made.clipIDs)
                f.exec(key("UPDATE tblClip SET RecordedTime = 42 WHERE ClipID = %1").arg(id));
            if (take == 3) {
                // A further clip on the first camera setting: take 3 ends up with two clips of
                // roll A001 and one of B001.
                const qint64 run = f.addClip(made.takeCameraSettingIDs.at(0), clip(a001, "Hold"));
                f.exec(key("UPDATE tblClip SET RecordedTime = 12 WHERE ClipID = %1").arg(run));
                f.exec(key("UPDATE tblTake SET TakeTypeID = 2 WHERE TakeID = %1").arg(made.takeID));
            }
        }
        f.addTakeWithClips(two, 1, {clip(0, "Active")});
        f.addTakeWithoutSettings(two, 2);
        // Scene 10 is credited with all its 12 eighths; scene 11 keeps 4 of its 8 open.
        f.addCredit(s10, day, 12, 88, true);
        f.addCredit(s11, day, 4, 30);
    });
    ASSERT_NE(window, nullptr);
    selectDayTitled(*window, key("Day 2"));
    QWidget* shown = window->window();
    shown->resize(1400, 900);
    shown->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    settle();
    // QImage::save does not create missing folders.
    QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
    const auto grab = [&](int tab, const char* name) {
        shown->findChild<QTabWidget*>(key("tbTabs"))->setCurrentIndex(tab);
        settle();
        const QImage image = shown->grab().toImage();
        // The image is measured in device pixels: at a ratio of 2 it is 2800 x 1800.
        EXPECT_EQ(image.size(), QSize(1400, 900) * image.devicePixelRatio());
        EXPECT_TRUE(image.save(QStringLiteral(CORVINA_SCREENSHOT_DIR "/") + key(name)));
        QSet<QRgb> colours;
        // Looks at every fifth pixel each way and stops at the fourth colour; a blank window would
        // not reach four.
        for (int y = 0; y < image.height() && colours.size() < 4; y += 5)
            for (int x = 0; x < image.width() && colours.size() < 4; x += 5)
                colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 4);
    };
    grab(0, "ShootDaysWindowController.png");
    grab(2, "ShootDaysWindowController-scenes.png");
    grab(7, "ShootDaysWindowController-times.png");
}
