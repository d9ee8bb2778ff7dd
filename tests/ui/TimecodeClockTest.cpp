// The timecode clock: its formatters and the 23.976 counter, readings against a pinned wall clock,
// the stored start, and the Set Timecode and Clear Timecode commands.
#include "ui/TimecodeClock.h"

#include "LiveVideoStandIns.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ChildWindows.h"
#include "ui/TimecodeSettings.h"

#include <QAction>
#include <QLabel>
#include <QLocale>

namespace
{

QString text(const char* value)
{
    return QString::fromLatin1(value);
}

// storedClock() returns its values in this order, and the Clear Timecode test compares them by
// position, with the start sixth.
const QStringList clockKeys = {
    QStringLiteral("timecodeHoursStart"),
    QStringLiteral("timecodeMinutesStart"),
    QStringLiteral("timecodeSecondsStart"),
    QStringLiteral("timecodeFramesStart"),
    QStringLiteral("timecodeType"),
    QStringLiteral("timecodeStart"),
    QStringLiteral("timecodeTimeSinceMidnight"),
};

// The seven keys as the settings file holds them; "-" for a key it does not hold.
QStringList storedClock()
{
    QStringList values;
    for (const QString& key : clockKeys)
        values << (UserDefaults::isStored(key) ? UserDefaults::value(key).toString() : QStringLiteral("-"));
    return values;
}

const QDateTime pinnedNow(QDate(2024, 3, 5), QTime(14, 7, 9, 640));

} // namespace

// Replaces the wall clock with the fixture's now. The installed function captures the fixture, not
// a copy of the time, so a test moves the clock by assigning to now.
class TimecodeClockTest : public LiveVideoTest
{
protected:
    void SetUp() override
    {
        LiveVideoTest::SetUp();
        TimecodeClock::setNow([this] { return now; });
    }
    void TearDown() override
    {
        // The installed function points into this fixture, which is destroyed after the test; left
        // in place, a later reading would call through a dangling pointer.
        TimecodeClock::setNow({});
        LiveVideoTest::TearDown();
    }

    // Type 0 gives no reading. Type 1 adds the elapsed time to seconds; type 5 counts from h, m, s
    // and f and leaves seconds out. The start loses its milliseconds on the way into the settings.
    static void setClock(int type, const QDateTime& start, qint64 h, qint64 m, qint64 s, qint64 f,
                         double seconds)
    {
        TimecodeSettings::setTimecodeType(type);
        TimecodeSettings::setTimecodeStart(start);
        TimecodeSettings::setTimecodeHoursStart(h);
        TimecodeSettings::setTimecodeMinutesStart(m);
        TimecodeSettings::setTimecodeSecondsStart(s);
        TimecodeSettings::setTimecodeFramesStart(f);
        TimecodeSettings::setTimeSinceMidnight(seconds);
    }

    QDateTime now = pinnedNow;
};

// The part of a second is cut to a frame, not rounded: 0.75 × 25 = 18.75 gives 18, and 0.999 × 30
// = 29.97 gives 29. Drop frame skips the numbers 00 and 01 at the start of a minute unless it is a
// tenth one, so 60.0 reads 00:01:00:02 while 600.0 reads 00:10:00:00.
TEST(TimecodeFormatters, FixedRatesDropFrameAndTheDayWrap)
{
    struct Case {
        int type;
        double t;
        const char* expected;
    };
    const Case cases[] = {
        {1, 3723.5, "01:02:03:12"},
        {2, 10.75, "00:00:10:18"},
        {3, 59.999, "00:00:59:29"},
        // The part of a second and its product in single precision (double gives 03 and 05).
        {2, 1.16, "00:00:01:04"},
        {3, 1.2, "00:00:01:06"},
        {4, 60.0, "00:01:00:02"},
        {4, 60.5, "00:01:00:16"},
        {4, 600.0, "00:10:00:00"},
        {4, 61.0, "00:01:01:00"},
        // Time of day: hours wrap at 24, and a time before midnight is the day before's.
        {1, 90000.0, "01:00:00:00"},
        {1, 86400.0, "00:00:00:00"},
        {1, -1.0, "23:59:59:00"},
        {1, 0.0, "00:00:00:00"},
    };
    for (const Case& c : cases) {
        const QString got = c.type == 1   ? TimecodeSettings::calc24FPS(c.t)
                            : c.type == 2 ? TimecodeSettings::calc25FPS(c.t)
                            : c.type == 3 ? TimecodeSettings::calc30FPS(c.t)
                                          : TimecodeSettings::calc30DropFrame(c.t);
        EXPECT_EQ(got, text(c.expected)) << "type " << c.type << " at " << c.t;
    }
}

// The expected values fit the elapsed seconds times 23.976, rounded to the nearest frame and added
// to the start at 24 frames to the second. 0.04 s is 0.96 of a frame and counts as one; 0.01 s is
// 0.24 and counts as none. 370 s is 8871.12 frames, and 8871 = 369 × 24 + 15, hence 00:06:09:15.
TEST(TimecodeFormatters, TheFrameCounterCountsFromItsStartAndCarriesByArithmetic)
{
    struct Case {
        qint64 h, m, s, f;
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1.0, "00:00:01:00"},
        {23, 59, 59, 23, 0.04, "00:00:00:00"},
        // No frame has passed: nothing is added.
        {0, 0, 0, 0, 0.01, "00:00:00:00"},
        // Frames and hours of 24, as the grab window accepts them, carry.
        {0, 0, 0, 24, 0.04, "00:00:01:01"},
        {24, 0, 0, 0, 1.0, "00:00:01:00"},
        {0, 0, 0, 0, 370.0, "00:06:09:15"},
        // Set back before its start, the counter runs back into the day before.
        {0, 0, 0, 0, -1.0, "23:59:59:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimecodeClock::frameCounter(c.h, c.m, c.s, c.f, c.x), text(c.expected))
            << c.h << ":" << c.m << ":" << c.s << ":" << c.f << " + " << c.x;
}

TEST_F(TimecodeClockTest, ReadingsFollowTheTypeAndAnUnsetClockReadsEmpty)
{
    app();
    EXPECT_EQ(TimecodeSettings::currentTimecode(), QString());
    EXPECT_EQ(TimecodeSettings::timecodeType(), 0);
    EXPECT_EQ(TimecodeSettings::timecodeHoursStart() + TimecodeSettings::timecodeMinutesStart() +
                  TimecodeSettings::timecodeSecondsStart() + TimecodeSettings::timecodeFramesStart(),
              0);
    EXPECT_FALSE(TimecodeSettings::timecodeStart());
    EXPECT_EQ(TimecodeSettings::timeSinceMidnight(), 0.0);

    // Stored to the whole second, in the fixed format.
    TimecodeSettings::setTimecodeStart(pinnedNow);
    // Month first: 5 March is 03/05. The raw string is checked because a getter and setter that
    // changed format together would still agree.
    EXPECT_EQ(UserDefaults::value(text("timecodeStart")).toString(), text("03/05/2024 14:07:09"));
    EXPECT_EQ(*TimecodeSettings::timecodeStart(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));

    const QDateTime start = now.addSecs(-10);
    setClock(0, start, 1, 0, 0, 0, 3600.5);
    EXPECT_EQ(TimecodeSettings::currentTimecode(), QString());
    // 3600.5 + 10.64 = 3611.14 s: one hour, 11 seconds and 0.14 × 24 = 3.36, cut to frame 3. The
    // hour comes from the time since midnight; h = 1 is not added to it.
    setClock(1, start, 1, 0, 0, 0, 3600.5);
    // The start was cut to the second: 10.64 s have passed.
    EXPECT_EQ(TimecodeSettings::currentTimecode(), text("01:00:11:03"));
    now = TimecodeSettings::timecodeStart()->addSecs(10);
    EXPECT_EQ(TimecodeSettings::currentTimecode(), text("01:00:10:12"));
    // The counter adds no time since midnight: only its start values.
    setClock(5, *TimecodeSettings::timecodeStart(), 0, 0, 0, 0, 3600.5);
    // 10 s × 23.976 = 239.76, rounded to 240 frames, which is 10 seconds of 24.
    EXPECT_EQ(TimecodeSettings::currentTimecode(), text("00:00:10:00"));
    // No start means the key is removed, not stored as an empty value. The type is still 5, so the
    // missing start alone empties the reading.
    TimecodeSettings::setTimecodeStart(std::nullopt);
    EXPECT_FALSE(UserDefaults::isStored(text("timecodeStart")));
    EXPECT_EQ(TimecodeSettings::currentTimecode(), QString());
}

// Each reading must be worked out from the start. Were every 370 ms step rounded and added to the
// last, 8.87 frames would become 9, and 1000 steps would give 9000 frames, 00:06:15:00, instead of
// 8871.
TEST_F(TimecodeClockTest, CounterReadingsWriteNothingAndDoNotDrift)
{
    app();
    const QDateTime start(QDate(2024, 3, 5), QTime(8, 0, 0));
    setClock(5, start, 0, 0, 0, 0, 0.0);
    const QStringList before = storedClock();
    QString last;
    for (int reading = 1; reading <= 1000; ++reading) {
        now = start.addMSecs(370LL * reading);
        last = TimecodeSettings::currentTimecode();
    }
    EXPECT_EQ(storedClock(), before);
    EXPECT_EQ(last, text("00:06:09:15"));
    EXPECT_EQ(TimecodeSettings::calc24DropFrame(370.0), last);
}

TEST_F(TimecodeClockTest, ClearTimecodeAsksWithNoAsTheDefault)
{
    Document* first = openProduction("First.corvina");
    Document* second = openProduction("Second.corvina");
    ASSERT_TRUE(first && second);
    setClock(2, pinnedNow, 10, 0, 0, 5, 36000.2);
    const QStringList set = storedClock();

    // Answers are queued before the command, since the question comes up while it runs. Button 2
    // is No.
    answerAlerts({2});
    app().perform(item("menuClearTimecode"));
    ASSERT_EQ(alerts().size(), 1);
    const AlertRequest& question = alerts().constFirst();
    EXPECT_EQ(question.title, text("Clear Timecode"));
    EXPECT_EQ(question.message, text("Are you sure you want to clear the timecode?"));
    EXPECT_EQ(question.button1Caption, text("Yes"));
    EXPECT_EQ(question.button2Caption, text("No"));
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(storedClock(), set);

    // setClock() writes only the settings, so the label is refreshed by hand. It has to show a
    // start here, or the later "Not set" would prove no change.
    first->refreshTimecode();
    EXPECT_TRUE(first->lblTimecode()->text().startsWith(text("Started: ")));
    answerAlerts({1});
    app().perform(item("menuClearTimecode"));
    // The numbers go back to stored zeros, while the start, sixth in the list, leaves the settings
    // file.
    EXPECT_EQ(storedClock(),
              QStringList({text("0"), text("0"), text("0"), text("0"), text("0"), text("-"), text("0")}));
    EXPECT_EQ(first->lblTimecode()->text(), text("Not set"));
    EXPECT_EQ(second->lblTimecode()->text(), text("Not set"));
}

TEST_F(TimecodeClockTest, SetTimecodeMakesAVideoWindowForItsRunAndClosesItAfterwards)
{
    Document* first = openProduction("First.corvina");
    Document* second = openProduction("Second.corvina");
    ASSERT_TRUE(first && second);
    registerVideoWindows();
    QWidget* parentDuringRun = nullptr;
    QString feedTitleDuringRun;
    // Runs while the grab window is up and plays the user's part: it records what exists only then
    // and stores a clock. It captures locals by reference, so it must not outlast the test.
    registerGrabWindow([&](FakeGrabWindow& grab) {
        parentDuringRun =
            ChildWindows::parentWindow(app().videoWindowController() ? video()->window() : nullptr);
        EXPECT_EQ(parentDuringRun, grab.window());
        feedTitleDuringRun = item("menuLiveVideoFeed")->text();
        TimecodeSettings::setTimecodeStart(pinnedNow);
        TimecodeSettings::setTimecodeType(1);
    });
    ASSERT_TRUE(app().validateMenuItem(item("menuSetTimecode")));

    app().perform(item("menuSetTimecode"));
    settle();
    // Still null if the grab window never ran, in which case the check inside its function was
    // skipped too.
    EXPECT_NE(parentDuringRun, nullptr);
    EXPECT_EQ(feedTitleDuringRun, text("Disable Live Video Feed"));
    EXPECT_EQ(app().videoWindowController(), nullptr);
    EXPECT_EQ(log, QStringList({text("device:none"), text("closed")}));
    EXPECT_EQ(item("menuLiveVideoFeed")->text(), text("Grab Live Video Feed"));
    // The label shows the date in the locale's short format, so the expected text is built through
    // QLocale and not written out.
    const QString shown = QStringLiteral("Started: %1 14:07:09")
                              .arg(QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
    EXPECT_EQ(first->lblTimecode()->text(), shown);
    EXPECT_EQ(second->lblTimecode()->text(), shown);
}

// Here the feed is running before the command, so its window must outlive the run. The shot window
// loses the picture and does not get it back.
TEST_F(TimecodeClockTest, SetTimecodeBorrowsTheFeedFromItsShotWindow)
{
    Document* document = openProduction();
    ASSERT_NE(document, nullptr);
    registerVideoWindows();
    registerGrabWindow([](FakeGrabWindow&) {});
    FakeShotWindow* shot = addShotWindow(document);
    makeKey(shot);
    app().perform(item("menuLiveVideoFeed"));
    settle();
    FakeVideoWindow* feed = video();
    ASSERT_NE(feed, nullptr);
    ASSERT_TRUE(shot->live);

    app().perform(item("menuSetTimecode"));
    settle();
    EXPECT_FALSE(shot->live);
    EXPECT_EQ(video(), feed);
    EXPECT_TRUE(feed->isVisible());
    EXPECT_EQ(ChildWindows::parentWindow(feed->window()), nullptr);
    EXPECT_EQ(app().shotWindowWithVideo(), nullptr);
    EXPECT_EQ(item("menuLiveVideoFeed")->text(), text("Disable Live Video Feed"));
}

TEST_F(TimecodeClockTest, WithoutMakersTheFeedAndSetTimecodeAreOffAndClearStillWorks)
{
    // Gives Clear something to remove at the end; on an unset clock the last two checks would pass
    // without it.
    setClock(1, pinnedNow, 0, 0, 0, 0, 0.0);
    EXPECT_FALSE(item("menuLiveVideoFeed")->isEnabled());
    EXPECT_FALSE(item("menuSetTimecode")->isEnabled());
    EXPECT_FALSE(app().validateMenuItem(item("menuSetTimecode")));
    // The grab window alone is not enough: it needs a picture.
    registerGrabWindow([](FakeGrabWindow&) {});
    EXPECT_FALSE(item("menuSetTimecode")->isEnabled());
    registerVideoWindows();
    EXPECT_TRUE(item("menuSetTimecode")->isEnabled());
    EXPECT_TRUE(item("menuLiveVideoFeed")->isEnabled());
    // An empty maker withdraws the registration, and the command is disabled again without any
    // further step.
    AppController::setVideoWindowMaker({});
    AppController::setGrabTimecodeWindowMaker({});
    EXPECT_FALSE(item("menuSetTimecode")->isEnabled());

    EXPECT_TRUE(item("menuClearTimecode")->isEnabled());
    answerAlerts({1});
    item("menuClearTimecode")->trigger();
    EXPECT_EQ(TimecodeSettings::timecodeType(), 0);
    EXPECT_FALSE(TimecodeSettings::timecodeStart());
}
