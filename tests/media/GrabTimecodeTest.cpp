// Set Timecode: a still of the live video, the typed timecode checked by its frame rate, and the
// clock's new start.
#include "MediaTestSupport.h"
#include "app/AppController.h"
#include "media/GrabTimecodeWindowController.h"
#include "media/PictureView.h"
#include "media/VideoWindowController.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/capture/TestPatternSource.h"
#include "ui/TimecodeClock.h"
#include "ui/TimecodeSettings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace mediatest;

// Exercises the timecode grab with a still from the test pattern, without one, and through the
// menu. captured() opens the feed and takes the still, enter() picks a rate and fills the four
// fields, and setTimecode() answers with one alert and, for valid input, stores rate, seconds
// since midnight, frames and start in TimecodeSettings. Those settings, the still wait, the clock
// and the makers are reached through static calls and outlive a window, so the tests set known
// values first and put the hooks back afterwards.
class GrabTimecodeTest : public MediaTest
{
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        VideoWindowController::setCaptureSourceMaker([] { return std::make_unique<TestPatternSource>(); });
        AppController::setVideoWindowMaker([] { return new VideoWindowController; });
        AppController::setGrabTimecodeWindowMaker([] { return new GrabTimecodeWindowController; });
    }
    void TearDown() override
    {
        // Deleting a null QPointer is harmless, so this also serves tests that made no window or
        // already deleted theirs.
        delete grab.data();
        if (app().videoWindowController())
            app().menuLiveVideoFeed(nullptr);
        // One test shortens this static wait to 200; left that way, it would also govern the tests
        // that run later in the same process.
        GrabTimecodeWindowController::setStillWait(5000);
        ModalDialog::setResponder({});
        AppController::setVideoWindowMaker({});
        AppController::setGrabTimecodeWindowMaker({});
        VideoWindowController::setCaptureSourceMaker({});
        MediaTest::TearDown();
    }
    GrabTimecodeWindowController* captured()
    {
        // Expects no video window to be open yet: the command toggles, so a second call would
        // close the feed that the still has to come from.
        app().menuLiveVideoFeed(nullptr);
        grab = new GrabTimecodeWindowController;
        // No waiting follows, because callers look at captureDate() straight away: capturePhoto()
        // returns once the still is in or has been given up.
        grab->capturePhoto();
        return grab;
    }
    static void type(QLineEdit* field, const char* text)
    {
        // setText() does not emit editingFinished; Qt does that when the user presses Return or
        // leaves the field. Emitting it by hand lets the window tidy the text, as in "7" becoming
        // "07".
        field->setText(s(text));
        emit field->editingFinished();
    }
    void enter(int typeID, const char* h, const char* m, const char* sec, const char* f)
    {
        // Type 0 stands for no rate chosen. An exclusive QButtonGroup will not let its checked
        // button be unchecked, so exclusivity is lifted while the buttons are cleared and then
        // restored.
        if (typeID == 0) {
            grab->optTimecodeType()->setExclusive(false);
            for (QAbstractButton* button : grab->optTimecodeType()->buttons())
                button->setChecked(false);
            grab->optTimecodeType()->setExclusive(true);
        } else {
            // The group finds the button by id and returns null for an id it does not know, so a
            // new case must use an id that the window assigns.
            grab->optTimecodeType()->button(typeID)->setChecked(true);
        }
        type(grab->tfHours(), h);
        type(grab->tfMinutes(), m);
        type(grab->tfSeconds(), sec);
        type(grab->tfFrames(), f);
    }

    QPointer<GrabTimecodeWindowController> grab;
};

TEST_F(GrabTimecodeTest, TheTypedTimecodeIsCheckedByItsRateAndStored)
{
    captured();
    ASSERT_TRUE(grab->captureDate());
    EXPECT_FALSE(grab->imgSlate()->image().isNull());
    EXPECT_TRUE(grab->tfHours()->isEnabled());
    EXPECT_FALSE(dynamic_cast<VideoWindowController*>(app().videoWindowController())->isFlashing());

    const char* minuteRule = "If the timecode is at the start of a minute and it is not a tenth minute, the "
                             "frames cannot be 00 or 01.";
    struct Case {
        int type;
        const char *h, *m, *sec, *f;
        const char* message; // null: stored
        double sinceMidnight;
    };
    for (const Case& c : {
             // Stored values are hours, minutes and seconds in seconds plus frames divided by the
             // rate: type 2 with 10:00:00:12 gives 36000 + 12/25 = 36000.48, type 4 with
             // 01:00:00:15 gives 3600 + 15/30 = 3600.5. Without a rate the frames add nothing, so
             // type 0 gives 3600. The minute rule refuses 00:01:00:00 but lets 00:10:00:00 through
             // as a tenth minute (600) and 00:01:01:00 because its seconds are not 00 (61).
             Case{4, "00", "01", "00", "00", minuteRule, 0},
             Case{4, "00", "01", "00", "01", minuteRule, 0},
             Case{4, "00", "10", "00", "00", nullptr, 600},
             Case{4, "00", "01", "01", "00", nullptr, 61},
             Case{5, "00", "01", "00", "01", minuteRule, 0},
             Case{5, "00", "00", "10", "24", nullptr, 10 + 24.0 / 24},
             Case{2, "24", "00", "00", "00", nullptr, 86400},
             Case{2, "25", "00", "00", "00", "Hours must be from 0 to 24.", 0},
             Case{1, "01", "00", "00", "24", "Frames must be from 0 to 23.", 0},
             Case{2, "10", "00", "00", "12", nullptr, 36000.48},
             Case{4, "01", "00", "00", "15", nullptr, 3600.5},
             Case{0, "01", "00", "00", "15", nullptr, 3600},
         }) {
        const std::string label = std::to_string(c.type) + " " + c.h + ":" + c.m + ":" + c.sec + ":" + c.f;
        // No case uses type 9, so finding it afterwards proves that refused input stored nothing,
        // and a value left by the previous case cannot pass for this one's.
        TimecodeSettings::setTimecodeType(9);
        enter(c.type, c.h, c.m, c.sec, c.f);
        // Drops the alerts of earlier cases, so that the count of one below belongs to this case
        // alone.
        forgetRequests();
        grab->setTimecode();
        ASSERT_EQ(alerts().size(), 1) << label;
        EXPECT_EQ(alerts().first().title, s("Timecode")) << label;
        if (c.message) {
            EXPECT_EQ(alerts().first().message, s(c.message)) << label;
            EXPECT_EQ(TimecodeSettings::timecodeType(), 9) << label;
            // Searching for "rames" matches both "Frames must be" and "the frames cannot be". A
            // refusal over the frames resets that field to 00, while one over the hours leaves
            // what was typed.
            if (std::string(c.message).find("rames") != std::string::npos)
                EXPECT_EQ(grab->tfFrames()->text(), s("00")) << label;
            else
                EXPECT_EQ(grab->tfHours()->text(), s(c.h)) << label;
            continue;
        }
        EXPECT_EQ(alerts().first().message, s("Timecode has been set.")) << label;
        EXPECT_EQ(TimecodeSettings::timecodeType(), c.type) << label;
        EXPECT_DOUBLE_EQ(TimecodeSettings::timeSinceMidnight(), c.sinceMidnight) << label;
        // The typed frame number is kept as well as the seconds, even without a rate: type 0 with
        // 15 frames stores 3600 and 15.
        EXPECT_EQ(TimecodeSettings::timecodeFramesStart(), QString::fromLatin1(c.f).toLongLong()) << label;
        ASSERT_TRUE(TimecodeSettings::timecodeStart()) << label;
        // With a still, the timecode counts from the moment of the picture and not from the press
        // of Set. The comparison is in whole seconds, so fractions are ignored.
        EXPECT_EQ(TimecodeSettings::timecodeStart()->toSecsSinceEpoch(),
                  grab->captureDate()->toSecsSinceEpoch())
            << label;
    }
}

TEST_F(GrabTimecodeTest, FieldsReadTwoDigitsAndSetWaitsForAllFour)
{
    captured();
    EXPECT_FALSE(grab->cmdSet()->isEnabled());
    type(grab->tfHours(), "7");
    EXPECT_EQ(grab->tfHours()->text(), s("07"));
    type(grab->tfMinutes(), "5");
    type(grab->tfSeconds(), "0");
    EXPECT_FALSE(grab->cmdSet()->isEnabled());
    type(grab->tfFrames(), "3");
    EXPECT_TRUE(grab->cmdSet()->isEnabled());
    // Emptying a field that was already filled must disable Set again; the button follows the
    // present texts, not the fact that each field was once edited.
    type(grab->tfSeconds(), "");
    EXPECT_FALSE(grab->cmdSet()->isEnabled());
}

// Where no still comes (no camera feeds the live video, or none arrives within the wait) the
// window says so and the timecode is typed by hand; Set counts it from its own moment. Until then
// the clock stays as it was.
TEST_F(GrabTimecodeTest, WithoutAStillTheTimecodeIsTypedAndCountsFromSet)
{
    // Keeps the second case short, as it has to sit out the whole wait.
    GrabTimecodeWindowController::setStillWait(200);
    const QDateTime pressed(QDate(2024, 5, 6), QTime(8, 15, 30));
    TimecodeClock::setNow([pressed] { return pressed; });
    struct Case {
        const char* name;
        bool feed;
        const char* message;
    };
    for (const Case& c : {Case{"no camera", false, "No camera feeds the live video."},
                          Case{"no still within the wait", true, "No still arrived from the live video."}}) {
        SCOPED_TRACE(c.name);
        // Each round starts from type 3 and no start. Otherwise the second would inherit type 2
        // and the start stored by the first, and the checks for an unchanged clock would mean
        // nothing.
        TimecodeSettings::setTimecodeType(3);
        TimecodeSettings::setTimecodeStart(std::nullopt);
        if (c.feed) {
            app().menuLiveVideoFeed(nullptr);
            // A device whose picture is not running gives no still.
            dynamic_cast<VideoWindowController*>(app().videoWindowController())->captureSource()->stop();
        }
        // Made after the feed is opened or left out, because the Capture button is checked
        // straight after construction, before anything else happens.
        grab = new GrabTimecodeWindowController;
        EXPECT_EQ(grab->cmdCapture()->isEnabled(), c.feed);
        // Without a feed the window has switched to typing by the time it is built. With one, the
        // fields stay locked until a capture has failed, so only that case calls capturePhoto().
        if (c.feed) {
            EXPECT_FALSE(grab->tfHours()->isEnabled());
            grab->capturePhoto();
        }
        EXPECT_TRUE(grab->typedByHand());
        EXPECT_EQ(grab->lblCapturedAt()->text(), s(c.message));
        EXPECT_EQ(grab->imgSlate()->message(), s(c.message));
        EXPECT_FALSE(grab->captureDate());
        for (QLineEdit* field : {grab->tfHours(), grab->tfMinutes(), grab->tfSeconds(), grab->tfFrames()})
            EXPECT_TRUE(field->isEnabled());
        EXPECT_EQ(TimecodeSettings::timecodeType(), 3);
        EXPECT_FALSE(TimecodeSettings::timecodeStart());

        enter(2, "10", "00", "00", "12");
        EXPECT_TRUE(grab->cmdSet()->isEnabled());
        forgetRequests();
        grab->setTimecode();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().first().message, s("Timecode has been set."));
        EXPECT_EQ(TimecodeSettings::timecodeType(), 2);
        EXPECT_DOUBLE_EQ(TimecodeSettings::timeSinceMidnight(), 36000.48);
        ASSERT_TRUE(TimecodeSettings::timecodeStart());
        // Exact equality works because the clock is frozen at this moment; without a still the
        // start is the time of Set.
        EXPECT_EQ(*TimecodeSettings::timecodeStart(), pressed);
        delete grab.data();
        if (app().videoWindowController())
            app().menuLiveVideoFeed(nullptr);
    }
    TimecodeClock::setNow({});
}

TEST_F(GrabTimecodeTest, SetTimecodeFromTheVideoMenuRunsTheGrabOverAVideoWindowOfItsOwn)
{
    QStringList seen;
    // The menu command runs the window as a modal dialog, so the user's part has to happen inside
    // the responder, before the command returns.
    ModalDialog::setResponder([&](QDialog& dialog) {
        seen << dialog.objectName();
        QTest::mouseClick(dialog.findChild<QPushButton*>(s("cmdCapture")), Qt::LeftButton);
        dialog.findChild<QAbstractButton*>(s("optType25"))->setChecked(true);
        for (const char* name : {"tfHours", "tfMinutes", "tfSeconds", "tfFrames"}) {
            auto* field = dialog.findChild<QLineEdit*>(s(name));
            field->setText(s("1"));
            emit field->editingFinished();
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>(s("cmdSet")), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    app().perform(app().action(s("menuSetTimecode")));
    settle();
    EXPECT_EQ(seen, QStringList{s("GrabTimecodeWindowController")});
    // Guards last() below, which must not be called on an empty list.
    ASSERT_FALSE(alerts().isEmpty());
    EXPECT_EQ(alerts().last().message, s("Timecode has been set."));
    EXPECT_EQ(TimecodeSettings::timecodeType(), 2);
    // Each field received "1", so 01:01:01:01 at 25 frames gives 3600 + 60 + 1 + 1/25 = 3661.04.
    EXPECT_DOUBLE_EQ(TimecodeSettings::timeSinceMidnight(), 3661.04);
    // The video window made for the run went with it.
    EXPECT_EQ(app().videoWindowController(), nullptr);
}
