/*
 * Drives a ShotWindowController over a fixture production and compares three views of each action:
 * the widgets, the rows read back with SQL, and the objects the production holds in memory. The
 * usual path is to add takes, open the window on one of them, then call rollCamera with a tag: 1
 * for a take, 2 for a pick-up, 3 for another run of the current take. The first call with a tag
 * starts the roll and the second one cuts it. The shared clock `now` is moved forward between the
 * two calls, and that gap becomes the clip's length. Tests that need several windows or fresh data
 * per pass build their own Document or ShotLogProduction in place of the shared window.
 */
#include "shotlog/ShotWindowController.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "ShotLogTestSupport.h"
#include "ShotWindowTestFixture.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "app/SendMailScript.h"
#include "app/TimecodeClock.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "queries/PhotoTree.h"
#include "shotlog/ShotWindowTables.h"
#include "shotlog/TakeTableModel.h"
#include "store/Production.h"
#include "support/FakeMailer.h"
#include "support/IntegrityWalkers.h"
#include "support/LargeProduction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>

// Opening with take ID 0 makes a new shot in the database at once, before anything is typed. Both
// passes check that one shot, one slate and one take numbered 1 come into being, then which
// widgets the shot's kind brings up.
TEST_F(ShotWindowTest, NewShotOfEachKind)
{
    // comboShown stands for three widgets: the shot type box and the add-camera button appear when
    // it is true, the wild track description when it is false.
    struct Case {
        int type;
        const char* shotType;
        bool comboShown;
    };
    for (const Case& c : {Case{ShotWindowController::Regular, "Regular", true},
                          Case{ShotWindowController::WildTrack, "Wild Track", false}}) {
        SCOPED_TRACE(c.shotType);
        const qint64 shotsBefore = count("SELECT COUNT(*) FROM tblShot");
        open(0, c.type);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblShot"), shotsBefore + 1);
        const auto shotRow = window->currentShot();
        ASSERT_TRUE(shotRow);
        EXPECT_EQ(shotRow->shotType().value_or(QString()), QString::fromLatin1(c.shotType));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblSlate WHERE ShotID = ?", {shotRow->shotID()}), 1);
        // Despite its name, count hands back the single value of the query, so here the 1 is the
        // take's number and not a number of rows. The next check reads the take type the same way.
        EXPECT_EQ(count("SELECT TakeNumber FROM tblTake WHERE ShotID = ?", {shotRow->shotID()}), 1);
        EXPECT_EQ(count("SELECT TakeTypeID FROM tblTake WHERE ShotID = ?", {shotRow->shotID()}),
                  p.keys.regular);
        EXPECT_EQ(outlet<QLineEdit>("tfSHTake")->text(), QStringLiteral("1"));
        // isHidden tells whether the widget itself was hidden, whereas isVisible would also be
        // false for as long as the window around it has not been shown.
        EXPECT_EQ(!outlet<QComboBox>("cmbShotType")->isHidden(), c.comboShown);
        EXPECT_EQ(!outlet<QLineEdit>("tfWildTrackDescription")->isHidden(), !c.comboShown);
        EXPECT_EQ(!outlet<QWidget>("cmdAddCameraToShot")->isHidden(), c.comboShown);
        if (!c.comboShown) {
            EXPECT_EQ(shotRow->description().value_or(QString()),
                      LocalizedStrings::text("NEW") + QLatin1Char(' ') + LocalizedStrings::text("WILDTRACK"));
        }
        // A fresh window covers no scene: nothing rolls.
        for (const char* name : {"cmdRollTake", "cmdRollPickUpTake", "cmdRollContinuous"})
            EXPECT_FALSE(outlet<QAbstractButton>(name)->isEnabled()) << name;
        // The window of this pass has to be gone before the next pass opens another through the
        // same fixture member.
        window->close();
        delete window.data();
    }
}

// Flag 1 enables the button and makes the label's background opaque. Flags 0 and 2 have the same
// outcome here: a disabled button and a background faded to about 8 percent.
TEST_F(ShotWindowTest, ButtonFlags)
{
    open(0);
    auto* b = outlet<QAbstractButton>("cmdActionNote");
    auto* label = outlet<QLabel>("lblActionNote");
    ShotWindowController::button(b, label, 1);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_FLOAT_EQ(label->palette().color(QPalette::Window).alphaF(), 1.0f);
    ShotWindowController::button(b, label, 0);
    EXPECT_FALSE(b->isEnabled());
    // The tolerance leaves room for a colour channel stored in coarse steps: 0.08 of 255 is 20.4,
    // and an 8-bit channel holding 20 reads back as 0.078.
    EXPECT_NEAR(label->palette().color(QPalette::Window).alphaF(), 0.08, 0.005);
    ShotWindowController::button(b, label, 2);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_NEAR(label->palette().color(QPalette::Window).alphaF(), 0.08, 0.005);
}

TEST_F(ShotWindowTest, OpensOnATakeWithItsButtonsAndTitle)
{
    // Takes 1 and 3 leave a gap in the numbers, so a title ending in 3 shows the take's own number
    // and not its position in the list.
    recordedTake(1);
    const auto take3 = recordedTake(3);
    open(take3.takeID);
    EXPECT_EQ(outlet<QLineEdit>("tfSHSlates")->text(), QStringLiteral("12A"));
    EXPECT_EQ(outlet<QComboBox>("cmbShotType")->currentIndex(), 0);
    // The list has a row for each clip, not for each take: two takes with two cameras each give 4
    // rows.
    EXPECT_EQ(window->takesThisSlate().size(), 4);
    EXPECT_TRUE(outlet<QAbstractButton>("cmdRollTake")->isEnabled());
    EXPECT_TRUE(outlet<QAbstractButton>("cmdRollPickUpTake")->isEnabled());
    EXPECT_TRUE(outlet<QAbstractButton>("cmdRollContinuous")->isEnabled());
    EXPECT_TRUE(window->windowTitle().endsWith(LocalizedStrings::text("TAKE") + QStringLiteral(":3")))
        << window->windowTitle().toStdString();
    EXPECT_EQ(window->shotScriptViewController()->cameraLineViews().size(), 2);
}

// A click on another take's row names that take in the title; the notes box still writes to the
// current take, and its caption says so before anything is typed.
TEST_F(ShotWindowTest, TheNotesBoxNamesTheTakeItsNotesGoTo)
{
    recordedTake(1);
    const auto take2 = recordedTake(2);
    const auto take3 = recordedTake(3);
    open(take3.takeID);
    // Qt delivers focus events only within the active window. The test relies on focus leaving the
    // notes box further down, so the window has to be shown and activated first.
    window->showWindow();
    QApplication::setActiveWindow(window->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    auto* caption = outlet<QLabel>("lblNotes");
    EXPECT_EQ(caption->text(), QStringLiteral("Notes – Take 3"));

    QTableView* takes = window->tables()->view(TakeTable::ThisSlate);
    // Take 2 has a row for each of its cameras. The loop keeps the first match, and -1 remains if
    // there is none, which the assertion below catches before the row is selected.
    int row2 = -1;
    for (int row = 0; row < int(window->takesThisSlate().size()); ++row)
        if (window->takesThisSlate().at(row)->take()->takeID() == take2.takeID && row2 < 0)
            row2 = row;
    ASSERT_GE(row2, 0);
    takes->selectRow(row2);
    EXPECT_TRUE(window->window()->windowTitle().endsWith(QStringLiteral(":2")))
        << window->window()->windowTitle().toStdString();
    // Selecting a row moves the title to take 2 but leaves the current take at 3, and the caption
    // follows the current take.
    EXPECT_EQ(caption->text(), QStringLiteral("Notes – Take 3"));

    auto* notes = outlet<QTextEdit>("tvSHTakeComments");
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Focus buzz"));
    // Moving the focus to another field ends the editing of the notes. The two queries that follow
    // depend on this step: take 3 must now hold the text and take 2 must still have none.
    outlet<QLineEdit>("tfSHSlates")->setFocus();
    EXPECT_EQ(
        p.value(QStringLiteral("SELECT TakeNotes FROM tblTake WHERE TakeID = ?"), {take3.takeID}).toString(),
        QStringLiteral("Focus buzz"));
    EXPECT_EQ(
        p.value(QStringLiteral("SELECT TakeNotes FROM tblTake WHERE TakeID = ?"), {take2.takeID}).toString(),
        QString());

    // A roll makes take 4 current: the caption follows, and the box holds take 4's notes.
    now = now.addSecs(5);
    window->rollCamera(1);
    EXPECT_EQ(caption->text(), QStringLiteral("Notes – Take 4"));
    EXPECT_EQ(notes->toPlainText(), QString());
    // The second press cuts take 4, so the test does not end with a take rolling.
    window->rollCamera(1);
}

// An ID that matches no take is treated differently from 0: no shot is made, the title falls back
// to its plain form, and starting a new shot stays possible while rolling does not.
TEST_F(ShotWindowTest, MissingTakeLeavesTheWindowCleared)
{
    open(999999);
    EXPECT_FALSE(window->currentShot());
    EXPECT_EQ(window->window()->windowTitle(), QStringLiteral("Shot Window"));
    EXPECT_TRUE(outlet<QAbstractButton>("cmdShotNew")->isEnabled());
    EXPECT_FALSE(outlet<QAbstractButton>("cmdRollTake")->isEnabled());
}

// Follows one take through both presses and checks the database after each, so a ROLL that wrote
// its rows only at CUT would fail in the first half.
TEST_F(ShotWindowTest, RollTakeThenCutWritesEachPressAtOnce)
{
    recordedTake(1);
    const auto take3 = recordedTake(3);
    open(take3.takeID);
    const qint64 takesBefore = count("SELECT COUNT(*) FROM tblTake");

    window->rollCamera(1);
    EXPECT_TRUE(window->takeRolling());
    ASSERT_TRUE(window->currentTake());
    // The new number is one above the highest, 3 + 1 = 4. Counting the two existing takes would
    // have given 3.
    EXPECT_EQ(window->currentTake()->takeNumber(), 4);
    EXPECT_EQ(outlet<QLineEdit>("tfSHTake")->text(), QStringLiteral("4"));
    EXPECT_EQ(window->window()->palette().color(QPalette::Window), QColor(255, 34, 67));
    EXPECT_TRUE(outlet<QWidget>("cmdRollPickUpTake")->isHidden());
    EXPECT_EQ(outlet<QLabel>("lblRollTake")->text(), QStringLiteral("\n") + LocalizedStrings::text("CUT"));
    // Committed at ROLL: the take, its two settings and clips with their starts.
    const qint64 takeID = window->currentTake()->takeID();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblTake"), takesBefore + 1);
    // '0001-01-01 00:00:00' is the value a clip carries while a time is unset. Both cameras' clips
    // must already have a real start although the take is still rolling.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblClip c JOIN tblTakeCameraSetting s ON "
                    "c.TakeCameraSettingID = s.TakeCameraSettingID WHERE s.TakeID = ? AND "
                    "c.StartDateTime <> '0001-01-01 00:00:00'",
                    {takeID}),
              2);
    // The roll also fills the day's first shot time.
    EXPECT_NE(
        p.value(QStringLiteral("SELECT FirstShotTime FROM tblShootDay WHERE ShootDayID = ?"), {p.keys.day1})
            .toString(),
        QString());

    // The run lasts 9.8 seconds and is expected as RecordedTime 9, so the length is cut to whole
    // seconds and not rounded up to 10.
    now = now.addMSecs(9800);
    window->rollCamera(1);
    EXPECT_FALSE(window->takeRolling());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblClip c JOIN tblTakeCameraSetting s ON "
                    "c.TakeCameraSettingID = s.TakeCameraSettingID WHERE s.TakeID = ? AND c.RecordedTime = 9",
                    {takeID}),
              2);
    // The two presses together bring up exactly one dialog, the one for the clip notes. Its title
    // names slate, take and run.
    ASSERT_EQ(dialogTitles.size(), 1);
    EXPECT_EQ(dialogTitles.first(), QStringLiteral("Clip Notes for Slate: 12A   Take: 4   Run: 1"));
    EXPECT_EQ(outlet<QLabel>("lblRollTake")->text(), LocalizedStrings::text("ROLLTAKE"));
    EXPECT_FALSE(outlet<QWidget>("cmdRollPickUpTake")->isHidden());
}

// The contrast ratio of two colours, 1 to 21, as readability guides count it.
double contrast(const QColor& a, const QColor& b)
{
    // Relative luminance: each sRGB channel is first made linear, with a straight segment near
    // black and a power curve above it, then the three are weighted. The weights add up to 1, so
    // white gives 1 and black gives 0.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // Taking the larger value on top makes the order of the arguments irrelevant. Black and white
    // give (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Runs each of the three roll buttons through a roll and a cut, and judges the caption by its
// rendered pixels, so a style that is set but does not reach the screen would fail.
TEST_F(ShotWindowTest, WhileRollingCutReadsAsAButtonOnTheRedWindow)
{
    const auto take1 = recordedTake(1);
    open(take1.takeID);
    // The label counts as visible only once its window is shown, and the first assertion in the
    // loop needs that.
    window->showWindow();
    for (const auto& [tag, caption] : {std::pair{1, "lblRollTake"}, std::pair{2, "lblRollPickUpTake"},
                                       std::pair{3, "lblRollContinuous"}}) {
        SCOPED_TRACE(caption);
        window->rollCamera(tag);
        auto* label = outlet<QLabel>(caption);
        ASSERT_TRUE(label->isVisible());
        // The caption as drawn: its fill (the colour at its middle's left) against the window, and
        // its darkest ink against the fill.
        const QImage drawn = label->grab().toImage();
        const QColor fill = drawn.pixelColor(6, drawn.height() / 2);
        // Starts at the fill itself, a ratio of 1, and is replaced whenever a pixel stands out
        // more. It ends as the pixel with the strongest contrast to the fill, which is a stroke of
        // the caption if the text is readable at all.
        QColor ink = fill;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (contrast(drawn.pixelColor(x, y), fill) > contrast(ink, fill))
                    ink = drawn.pixelColor(x, y);
        // The fill needs less contrast against the window than the text needs against the fill.
        EXPECT_GE(contrast(fill, window->window()->palette().color(QPalette::Window)), 3.0);
        EXPECT_GE(contrast(ink, fill), 4.5);
        EXPECT_TRUE(label->font().bold());
        now = now.addSecs(5);
        window->rollCamera(tag);
        // The cut has to take the bold font and the frame away again, otherwise an idle caption
        // would still look like a CUT button.
        EXPECT_FALSE(label->font().bold());
        EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
    }
}

// The three roll buttons sit side by side at x = 5, 86 and 167. While a pick-up or a continuous
// run rolls, its button takes the leftmost place, and the cut puts it back.
TEST_F(ShotWindowTest, PickUpAndContinuousMoveAndComeBack)
{
    const auto take1 = recordedTake(1);
    open(take1.takeID);
    window->rollCamera(2);
    // A pick-up is a take of its own: after take 1 it gets number 2, shown with the suffix PU.
    EXPECT_EQ(window->currentTake()->displayTakeNumber(), QStringLiteral("2 PU"));
    EXPECT_EQ(outlet<QWidget>("cmdRollPickUpTake")->geometry(), QRect(5, 88, 80, 42));
    now = now.addSecs(3);
    window->rollCamera(2);
    EXPECT_EQ(outlet<QWidget>("cmdRollPickUpTake")->geometry(), QRect(86, 88, 80, 42));

    // Tag 3 films the current take again. It adds one clip for each of the two cameras and writes
    // a line with the run number into the take's notes.
    const qint64 clipsBefore = count("SELECT COUNT(*) FROM tblClip");
    window->rollCamera(3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblClip"), clipsBefore + 2);
    EXPECT_TRUE(outlet<QTextEdit>("tvSHTakeComments")
                    ->toPlainText()
                    .endsWith(QStringLiteral("\n%1 2\n").arg(LocalizedStrings::text("RUN"))));
    EXPECT_EQ(outlet<QWidget>("cmdRollContinuous")->geometry(), QRect(5, 88, 80, 42));
    now = now.addSecs(3);
    window->rollCamera(3);
    EXPECT_EQ(outlet<QWidget>("cmdRollContinuous")->geometry(), QRect(167, 88, 80, 42));
    // The dialog after this cut counts the runs of the take, so it says 2 although this was the
    // first press of the continuous button.
    EXPECT_TRUE(dialogTitles.last().endsWith(QStringLiteral("Run: 2"))) << dialogTitles.last().toStdString();
}

// A trigger makes SQLite refuse the new take, so the roll fails in the middle of its work.
// Afterwards the file, the objects in memory and the window must all be as they were before the
// press, with a single alert to tell the user.
TEST_F(ShotWindowTest, FailedRollLeavesTheWindowIdle)
{
    const auto take1 = recordedTake(1);
    open(take1.takeID);
    AlertAnswers alerts;
    p.value(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tblTake BEGIN SELECT RAISE(ABORT, 'no'); END"));
    const qint64 takesBefore = count("SELECT COUNT(*) FROM tblTake");
    // The size of the in-memory collection is compared as well, because a take object left behind
    // there would not show up in the table count.
    const qint64 cachedBefore = p.production()->takes().size();
    window->rollCamera(1);
    EXPECT_FALSE(window->takeRolling());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblTake"), takesBefore);
    EXPECT_EQ(p.production()->takes().size(), cachedBefore);
    EXPECT_EQ(window->currentTake()->takeID(), take1.takeID);
    EXPECT_EQ(alerts.asked().size(), 1);
    // With the trigger gone the same window has to roll normally, which shows that the failed
    // press left no state that blocks the next one.
    p.value(QStringLiteral("DROP TRIGGER refuse"));
    window->rollCamera(1);
    EXPECT_TRUE(window->takeRolling());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblTake"), takesBefore + 1);
}

// Closing is refused because of the empty slate field, not because a take is rolling: once the
// text is back, windowShouldClose agrees in the middle of the roll.
TEST_F(ShotWindowTest, CloseRefusesAnEmptySlateAndGivesEverythingBack)
{
    const auto take1 = recordedTake(1);
    open(take1.takeID);
    window->rollCamera(1);
    outlet<QLineEdit>("tfSHSlates")->clear();
    EXPECT_FALSE(window->windowShouldClose());
    outlet<QLineEdit>("tfSHSlates")->setText(QStringLiteral("12A"));
    EXPECT_TRUE(window->windowShouldClose());
    // The ID is read before closing, since the query afterwards needs it to find the take that was
    // rolling.
    const qint64 takeID = window->currentTake()->takeID();
    window->close();
    // Closing while rolling cuts the take first.
    EXPECT_NE(
        p.value(QStringLiteral("SELECT EndDateTime FROM tblTake WHERE TakeID = ?"), {takeID}).toString(),
        QStringLiteral("0001-01-01 00:00:00"));
    // After closing, the cached objects must agree with the file, and no take may still be counted
    // as in use by the window that is gone.
    EXPECT_TRUE(integrity::staleCacheEntries(*p.production()).isEmpty());
    for (const auto& take : p.production()->takes())
        EXPECT_EQ(take->userCount(), 0) << take->takeID();
}

// The shoot day keeps three separate first-shot times: for the start, after lunch and after
// dinner. Which one a roll fills depends on the meal times already entered.
TEST_F(ShotWindowTest, ShootDayTimesAtTheFirstRollOfEachPart)
{
    // setUp fills what belongs to the earlier parts of the day and blanks the column under test,
    // so any text found there afterwards was written by the roll.
    struct Case {
        const char* name;
        const char* setUp;
        const char* column;
    };
    for (const Case& c : {Case{"first shot", "UPDATE tblShootDay SET FirstShotTime = ''", "FirstShotTime"},
                          Case{"after lunch",
                               "UPDATE tblShootDay SET FirstShotTime = '8:00 AM', LunchInTime = '1:00 PM', "
                               "ALFirstShotTime = ''",
                               "ALFirstShotTime"},
                          Case{"after dinner",
                               "UPDATE tblShootDay SET FirstShotTime = '8:00 AM', LunchInTime = '1:00 PM', "
                               "ALFirstShotTime = '2:00 PM', DinnerInTime = '7:00 PM', ADFirstShotTime = ''",
                               "ADFirstShotTime"}}) {
        SCOPED_TRACE(c.name);
        p.value(QString::fromLatin1(c.setUp));
        // The update above goes straight to the table, past any objects already loaded, so the
        // production is dropped before the window is opened on it.
        p.dropProduction();
        const auto take = p.addTake(shot, 1, shot.cameraSettingIDs);
        open(take.takeID);
        window->rollCamera(1);
        const QString column = QString::fromLatin1(c.column);
        EXPECT_NE(p.value(QStringLiteral("SELECT %1 FROM tblShootDay WHERE ShootDayID = ?").arg(column),
                          {p.keys.day1})
                      .toString(),
                  QString());
        now = now.addSecs(2);
        window->rollCamera(1);
        window->close();
        delete window.data();
        // The next pass adds a take 1 to the same shot again, so the one from this pass is
        // removed.
        p.value(QStringLiteral("DELETE FROM tblTake WHERE TakeID = ?"), {take.takeID});
    }
}

// The column is blanked first and must still be blank after the roll: a wild track does not count
// as the day's first shot.
TEST_F(ShotWindowTest, WildTrackRollSetsNoShootDayTime)
{
    p.value(QStringLiteral("UPDATE tblShootDay SET FirstShotTime = ''"));
    open(0, ShotWindowController::WildTrack);
    window->rollCamera(1);
    EXPECT_EQ(
        p.value(QStringLiteral("SELECT FirstShotTime FROM tblShootDay WHERE ShootDayID = ?"), {p.keys.day1})
            .toString(),
        QString());
}

// Covers what the lists contain and which notices make them rebuild. The slate has take 1 with two
// clips and take 2 with no camera setting, which is the difference between the complete and the
// incomplete rows.
TEST_F(ShotWindowTest, ListsAndNotifications)
{
    const auto take1 = recordedTake(1);
    const auto other = p.addSlate(QStringLiteral("13"), {p.keys.typeA});
    p.addTake(other, 1, other.cameraSettingIDs);
    // A take without settings: only incomplete rows show it.
    p.ShootingFixture::addTake(shot.shotID, 2);
    open(take1.takeID);
    // Both rows are clips of take 1. Take 2 has no setting and therefore no clip, so it does not
    // appear here.
    EXPECT_EQ(window->takesThisSlate().size(), 2);
    for (const auto& row : window->otherSlates())
        EXPECT_NE(row->shot()->shotID(), shot.shotID);
    EXPECT_FALSE(window->otherSlates().isEmpty());

    // A notice of an unlisted take or another shot changes nothing.
    const auto rows = window->takesThisSlate();
    // The rows are compared through their pointers, so an equal list means the very same objects
    // were kept. A rebuild with identical contents would already count as a change.
    NotificationCenter::defaultCenter().post(QStringLiteral("RepPhotosChanged"), nullptr,
                                             {{QStringLiteral("TakeID"), 999999}});
    NotificationCenter::defaultCenter().post(QStringLiteral("CompleteClipChanged"), nullptr,
                                             {{QStringLiteral("ShotID"), other.shotID}});
    EXPECT_EQ(window->takesThisSlate(), rows);
    NotificationCenter::defaultCenter().post(QStringLiteral("CompleteClipChanged"), nullptr,
                                             {{QStringLiteral("ShotID"), shot.shotID}});
    // Nothing in the database has changed, yet the rows differ, because the notice for this
    // window's own shot made it build new ones.
    EXPECT_NE(window->takesThisSlate(), rows);

    // The wild-track list holds incomplete rows: "wild TRACK" in any case fills it.
    window->currentShot()->setShotType(QStringLiteral("wild TRACK"));
    window->refreshTakes();
    // Three rows: the two clips of take 1 and one row for take 2, which has no clip.
    EXPECT_EQ(window->takesThisWildTrack().size(), 3);
}

// With a read-only file the window still has to go through its presses without an alert, and the
// bytes on disk must stay the same, which the hash before and after proves.
TEST_F(ShotWindowTest, ReadOnlyFileRollsAndCutsInMemory)
{
    const auto take1 = recordedTake(1);
    p.production();
    p.dropProduction();
    p.file().reopen(true);
    const QByteArray before = fileHash(p.file().path());
    AlertAnswers alerts;
    open(take1.takeID);
    // Confirms that the production really is read-only. Without it the unchanged hash at the end
    // would prove little.
    ASSERT_FALSE(p.production()->permanentListsWritable());
    // The integer division gives the tags 1, 1, 2, 2: a take is rolled and cut, then a pick-up is
    // rolled and cut.
    for (int press = 0; press < 4; ++press) {
        now = now.addSecs(5);
        window->rollCamera(1 + press / 2);
    }
    EXPECT_FALSE(window->takeRolling());
    EXPECT_TRUE(alerts.asked().isEmpty()) << alerts.asked().join(QLatin1Char('|')).toStdString();
    window->close();
    // The window is closed and destroyed before the file is hashed again, so a write made during
    // either step would be noticed too.
    delete window.data();
    EXPECT_EQ(fileHash(p.file().path()), before);
}

// The first ROLL of the day mails the notice to the participants who asked for it, signed by the
// script supervisor, through a recording stand-in for xdg-email first on PATH.
TEST_F(ShotWindowTest, FirstShotNoticeGoesToTheParticipantsWhoAskedForIt)
{
    QTemporaryDir home;
    FakeMailer mailer(home.path());

    // The setting names participant type 7 as the script supervisor. Anna is added with type 7,
    // which is why her name appears in the signature, while the other two have type 1.
    p.setSetting(QStringLiteral("SCRIPTSUPERVISORTYPE"), QStringLiteral("7"));
    p.addParticipant(QStringLiteral("ANNA LEE"), 7, QString(), QString(), QStringLiteral("anna@example.com"));
    p.addParticipant(QStringLiteral("Bob"), 1, QString(), QString(), QStringLiteral("bob@example.com"));
    p.addParticipant(QStringLiteral("Cara"), 1, QString(), QString(), QStringLiteral("cara@example.com"));
    p.value(QStringLiteral("UPDATE tblParticipant SET Email1stShot = 1 WHERE ParticipantName <> 'Cara'"));
    // The notice belongs to the first roll of the day, so the day must not have a first shot time
    // yet.
    p.value(QStringLiteral("UPDATE tblShootDay SET FirstShotTime = ''"));
    p.dropProduction();
    const auto take = p.addTake(shot, 1, shot.cameraSettingIDs);
    open(take.takeID);
    window->rollCamera(1);
    const QList<QStringList> calls = mailer.calls(1);
    ASSERT_EQ(calls.size(), 1);
    // Joining with bars and adding one at the end lets an argument be matched whole: the subject
    // is searched for as "|title - First Shot|", which longer text around it would not satisfy.
    const QString arguments = calls.first().join(QLatin1Char('|')) + QLatin1Char('|');
    const QString title = p.production()->movieTitle().value_or(QString());
    EXPECT_TRUE(arguments.contains(QStringLiteral("|%1 - First Shot|").arg(title)))
        << arguments.toStdString();
    // The recipients come last, one argument each, and only those with the flag set, so the text
    // ends right after Bob.
    EXPECT_TRUE(arguments.endsWith(QStringLiteral("anna@example.com|bob@example.com|")))
        << arguments.toStdString();
    EXPECT_FALSE(arguments.contains(QStringLiteral("cara@")));
    EXPECT_TRUE(arguments.contains(QStringLiteral("\nFirst Shot of the Day at: ")));
    EXPECT_TRUE(arguments.contains(QStringLiteral("\n\nANNA LEE, Script Supervisor\n\n")));
}

// Adding a camera gives it a clip in each existing take, and one question decides whether those
// clips take over the recorded values. Answer 2 copies them, answer 1 leaves them blank.
TEST_F(ShotWindowTest, CameraAddTakesTheNextTypeAndAsksBeforeCopying)
{
    // With copying, both takes have a recorded clip but only take 1 is circled, hence 2 and 1.
    // Without it the new clips still exist but carry neither, hence 0 and 0.
    struct Case {
        int answer;
        qint64 recordedClips;
        qint64 circledClips;
    };
    for (const Case& c : {Case{2, 2, 1}, Case{1, 0, 0}}) {
        SCOPED_TRACE(c.answer);
        // Each pass adds a camera to the shot, so it works on a production of its own, where types
        // A and B are again the only ones in use.
        ShotLogProduction q;
        const auto slate = q.addSlate(QStringLiteral("12A"), {q.keys.typeA, q.keys.typeB});
        for (const qint64 number : {1, 2}) {
            const auto take = q.addTake(slate, number, slate.cameraSettingIDs);
            for (const qint64 clip : take.clipIDs)
                q.value(QStringLiteral(
                            "UPDATE tblClip SET RecordedTime = 5, TimeCodeIn = '01:00:00:00', ClipStatus = ? "
                            "WHERE ClipID = ?"),
                        {number == 1 ? QStringLiteral("Circle") : QStringLiteral("Active"), clip});
        }
        AlertAnswers alerts({c.answer});
        {
            ShotWindowController shotWindow(
                QString::fromLatin1(ShotWindowController::WindowNibName), nullptr, q.production(),
                q.value(QStringLiteral("SELECT MIN(TakeID) FROM tblTake")).toLongLong(), nullptr,
                ShotWindowController::Regular);
            shotWindow.cameraAdd();
            EXPECT_EQ(alerts.asked().size(), 1);
            // The query sorts the newest camera first and value reads the first row. With A and B
            // taken, the next type is C.
            EXPECT_EQ(
                q.value(QStringLiteral(
                            "SELECT CameraTypeID FROM tblCamera WHERE ShotID = ? ORDER BY CameraID DESC"),
                        {slate.shotID})
                    .toLongLong(),
                q.keys.typeC);
            const qint64 newCamera =
                q.value(QStringLiteral("SELECT MAX(CameraID) FROM tblCamera WHERE ShotID = ?"),
                        {slate.shotID})
                    .toLongLong();
            const QString clipsOfNew = QStringLiteral(
                "SELECT COUNT(*) FROM tblClip c JOIN tblTakeCameraSetting t ON c.TakeCameraSettingID = "
                "t.TakeCameraSettingID JOIN tblCameraSetting s ON t.CameraSettingID = s.CameraSettingID "
                "WHERE "
                "s.CameraID = ?");
            // One clip for each of the two takes, whatever the answer was.
            EXPECT_EQ(q.value(clipsOfNew, {newCamera}).toLongLong(), 2);
            EXPECT_EQ(
                q.value(clipsOfNew + QStringLiteral(" AND c.RecordedTime > 0"), {newCamera}).toLongLong(),
                c.recordedClips);
            EXPECT_EQ(q.value(clipsOfNew + QStringLiteral(" AND c.ClipStatus = 'Circle'"), {newCamera})
                          .toLongLong(),
                      c.circledClips);
            EXPECT_EQ(shotWindow.shotScriptViewController()->cameraLineViews().size(), 3);
            EXPECT_TRUE(shotWindow.outlet<QAbstractButton>("cmdRollTake")->isEnabled());
            shotWindow.close();
        }
    }
}

// Checks the timecode text for each clock type directly, then checks that a roll and its cut store
// the text of their own moment in the clips.
TEST_F(ShotWindowTest, TimecodeOfEachClockType)
{
    // The clock was started 90 seconds ago at 3600 seconds after midnight. Types 1 to 4 therefore
    // show 3600 + 90 = 3690 seconds, type 5 shows only the 90 elapsed seconds, and type 6 gives no
    // text.
    AppController::setTimecodeStart(now.addSecs(-90));
    AppController::setTimeSinceMidnight(3600.0);
    struct Case {
        int type;
        QString expected;
    };
    for (const Case& c :
         {Case{1, AppController::calc24FPS(3690.0)}, Case{2, AppController::calc25FPS(3690.0)},
          Case{3, AppController::calc30FPS(3690.0)}, Case{4, AppController::calc30DropFrame(3690.0)},
          Case{5, AppController::calc24DropFrame(90.0)}, Case{6, QString()}}) {
        SCOPED_TRACE(c.type);
        AppController::setTimecodeType(c.type);
        EXPECT_EQ(ShotWindowController::timecodeText(now), c.expected);
    }
    // The clips of a ROLL and its CUT carry the texts of their moments.
    AppController::setTimecodeType(1);
    const auto take1 = recordedTake(1);
    open(take1.takeID);
    window->rollCamera(1);
    const qint64 takeID = window->currentTake()->takeID();
    now = now.addSecs(10);
    window->rollCamera(1);
    // The %1 is filled with the column name. MIN reduces the clips of both cameras to one value,
    // and an empty text in one of them would sort first and fail the comparison.
    const QString clips = QStringLiteral("SELECT MIN(%1) FROM tblClip c JOIN tblTakeCameraSetting s ON "
                                         "c.TakeCameraSettingID = s.TakeCameraSettingID WHERE s.TakeID = ?");
    EXPECT_EQ(p.value(clips.arg(QStringLiteral("TimeCodeIn")), {takeID}).toString(),
              AppController::calc24FPS(3690.0));
    // The cut comes 10 seconds after the roll, so its text stands for 3690 + 10 = 3700 seconds.
    EXPECT_EQ(p.value(clips.arg(QStringLiteral("TimeCodeOut")), {takeID}).toString(),
              AppController::calc24FPS(3700.0));
    // The clock settings are static and would outlive this test, so they are put back for the
    // tests that run after it.
    AppController::setTimecodeType(0);
    AppController::setTimecodeStart(std::nullopt);
    AppController::setTimeSinceMidnight(0.0);
}

// A column that starts with a clip number counts it up by one for each run, and a column left
// blank stays blank. The new number keeps its leading zeros, as in A001C009 to A001C010.
TEST_F(ShotWindowTest, EachClipOfACameraTakesTheNextClipNumber)
{
    const auto take1 = recordedTake(1);
    open(take1.takeID);
    const auto columns = window->cameraLineViews();
    ASSERT_EQ(columns.size(), 2);
    columns[0]->setClipNumber(QStringLiteral("A001C009"));
    columns[1]->setClipNumber(QString());
    // Two takes and a second run of the last: every run is a clip of its own.
    for (const int tag : {1, 1, 3}) {
        window->rollCamera(tag);
        now = now.addSecs(5);
        window->rollCamera(tag);
    }
    QStringList numbers;
    // Take 1 was recorded before any number was set, so only the later takes are collected.
    for (const auto& row : window->takesThisSlate())
        if (row->take()->takeNumber() > 1)
            numbers << row->clip()->clipNumber().value_or(QString());
    numbers.sort();
    // Three runs on two cameras give six clips. Sorting puts the three blank ones of the second
    // column in front of the three numbered ones.
    EXPECT_EQ(numbers, QStringList({"", "", "", "A001C009", "A001C010", "A001C011"}));
    EXPECT_EQ(columns[0]->clipNumber(), QStringLiteral("A001C012"));
    EXPECT_EQ(columns[1]->clipNumber(), QString());
    // A window opened later proposes the same next clip.
    window->close();
    delete window.data();
    open(take1.takeID);
    EXPECT_EQ(window->cameraLineViews().first()->clipNumber(), QStringLiteral("A001C012"));
}

// Follows a pick-up and then a second run of it, and checks that the run adds clips to the take
// without adding settings. The two passes also show that the default for complete takes is
// compared by case: "Y" sets the mark, "y" does not.
TEST_F(ShotWindowTest, PickUpAndContinuousRunsOfATake)
{
    struct Case {
        const char* complete;
        qint64 takeComplete;
    };
    for (const Case& c : {Case{"Y", 1}, Case{"y", 0}}) {
        SCOPED_TRACE(c.complete);
        ShotLogProduction q;
        const auto slate = q.addSlate(QStringLiteral("12A"), {q.keys.typeA, q.keys.typeB});
        q.setSetting(QStringLiteral("DEFAULTTAKECOMPLETE"), QString::fromLatin1(c.complete));
        for (const qint64 number : {1, 2}) {
            const auto take = q.addTake(slate, number, slate.cameraSettingIDs);
            for (const qint64 clip : take.clipIDs)
                q.value(QStringLiteral("UPDATE tblClip SET RecordedTime = 5 WHERE ClipID = ?"), {clip});
        }
        ShotWindowController shotWindow(
            QString::fromLatin1(ShotWindowController::WindowNibName), nullptr, q.production(),
            q.value(QStringLiteral("SELECT MIN(TakeID) FROM tblTake")).toLongLong(), nullptr,
            ShotWindowController::Regular);
        // A pick-up is take 3 PU, in the take field and the title.
        shotWindow.rollCamera(2);
        // The ID is kept because the continuous run below must land in this same take.
        const qint64 takeID = shotWindow.currentTake()->takeID();
        EXPECT_EQ(shotWindow.outlet<QLineEdit>("tfSHTake")->text(), QStringLiteral("3 PU"));
        EXPECT_TRUE(shotWindow.window()->windowTitle().endsWith(
            QStringLiteral("12A %1:3 PU").arg(LocalizedStrings::text("TAKE"))))
            << shotWindow.window()->windowTitle().toStdString();
        now = now.addSecs(4);
        shotWindow.rollCamera(2);
        // A second run: one more clip per column under the take's same settings.
        const QString clipsOfTake = QStringLiteral(
            "SELECT COUNT(*) FROM tblClip c JOIN tblTakeCameraSetting s ON c.TakeCameraSettingID = "
            "s.TakeCameraSettingID WHERE s.TakeID = ?");
        now = now.addSecs(4);
        shotWindow.rollCamera(3);
        // Two runs on two cameras make 4 clips, while the number of settings stays at 2, one per
        // camera.
        EXPECT_EQ(q.value(clipsOfTake, {takeID}).toLongLong(), 4);
        EXPECT_EQ(
            q.value(QStringLiteral("SELECT COUNT(*) FROM tblTakeCameraSetting WHERE TakeID = ?"), {takeID})
                .toLongLong(),
            2);
        // All four clips must carry the mark, those of the second run as well as those of the
        // first.
        EXPECT_EQ(q.value(clipsOfTake + QStringLiteral(" AND c.TakeComplete = ?"), {takeID, c.takeComplete})
                      .toLongLong(),
                  4);
        now = now.addSecs(4);
        shotWindow.rollCamera(3);
        EXPECT_TRUE(
            shotWindow.windowTitle().endsWith(QStringLiteral("%1:2").arg(LocalizedStrings::text("RUN"))))
            << shotWindow.windowTitle().toStdString();
        shotWindow.close();
    }
}

// What the window shows of its slate is what the file holds, after a session of three takes, a
// pick-up, a continuous run and a camera added.
TEST_F(ShotWindowTest, TheTakesListEqualsTheFileAfterASession)
{
    const auto take1 = recordedTake(1);
    open(take1.takeID);
    // Answers the question cameraAdd will ask with 2, the choice that copies the recorded values
    // to the new camera.
    AlertAnswers alerts({2});
    // Moves the clock before every press, so each run, and each pause between runs, lasts 6
    // seconds.
    const auto press = [&](int tag) {
        now = now.addSecs(6);
        window->rollCamera(tag);
    };
    for (int take = 0; take < 3; ++take) {
        press(1);
        press(1);
    }
    press(2);
    press(2);
    press(3);
    press(3);
    window->cameraAdd();
    press(1);
    press(1);

    // Reads the rows of the whole shoot day from the database, independently of the window, and
    // keeps those of this shot for the comparison.
    large_production::DayRowReader reader(p.db());
    QList<large_production::PlainRow> stored;
    for (const auto& row : reader.read(p.keys.day1))
        if (row.shotID == shot.shotID)
            stored << row;
    QList<large_production::PlainRow> shown;
    for (const auto& row : window->takesThisSlate())
        shown << large_production::plainRowOf(*row);
    // Before the camera is added there are six runs: take 1, three takes, the pick-up and its
    // second run. On two cameras that is 12 clips, the new camera adds 6, and the last take adds 3
    // for its three cameras: 21.
    EXPECT_EQ(stored.size(), 21);
    // An empty result from differenceBetween means that the two lists agree.
    EXPECT_EQ(large_production::differenceBetween(stored, shown), QString());
}

// A press refreshes the other shot windows on the same scenes, through the document; a window on
// another scene is left alone.
TEST_F(ShotWindowTest, RollAndCutRefreshTheOtherWindowsOnTheScene)
{
    const auto take1 = recordedTake(1);
    const auto sameScene = p.addSlate(QStringLiteral("13"), {p.keys.typeA});
    const auto sameTake = p.addTake(sameScene, 1, sameScene.cameraSettingIDs);
    const qint64 scene20 = p.addScene(QStringLiteral("20"), 2);
    p.addScriptPart(scene20, 1);
    const auto elsewhere = p.addShotWithCameras(p.keys.day1, QStringLiteral("20"), {p.keys.typeA}, {scene20},
                                                QStringLiteral("Regular"));
    const auto elsewhereTake = p.addTake(elsewhere, 1, elsewhere.cameraSettingIDs);
    // The Document below reads the same file into a production of its own, so the fixture's copy
    // is let go first.
    p.dropProduction();

    Document document;
    ASSERT_TRUE(document.readFromURL(p.file().path(), QString::fromLatin1(Document::ProductionType)));
    QPointer<ShotWindowController> pressed =
        qobject_cast<ShotWindowController*>(document.openShotWindow(take1.takeID, nullptr, 1));
    QPointer<ShotWindowController> same =
        qobject_cast<ShotWindowController*>(document.openShotWindow(sameTake.takeID, nullptr, 1));
    QPointer<ShotWindowController> other =
        qobject_cast<ShotWindowController*>(document.openShotWindow(elsewhereTake.takeID, nullptr, 1));
    ASSERT_TRUE(pressed && same && other);
    // A refill resets the table model, so counting modelReset shows when a window was refreshed.
    // The list of other slates is watched because the pressed shot appears there in the other
    // windows.
    QSignalSpy sameRefills(same->tables()->model(TakeTable::OtherSlates), &QAbstractItemModel::modelReset);
    QSignalSpy otherRefills(other->tables()->model(TakeTable::OtherSlates), &QAbstractItemModel::modelReset);
    const qsizetype before = same->otherSlates().size();

    pressed->rollCamera(1);
    EXPECT_GE(sameRefills.size(), 1);
    // The new take shows up in the neighbouring window with one row for each of its two cameras
    // while it is still rolling.
    EXPECT_EQ(same->otherSlates().size(), before + 2);
    const qsizetype afterRoll = sameRefills.size();
    now = now.addSecs(5);
    pressed->rollCamera(1);
    // The cut has to trigger a refresh of its own, beyond those the roll caused.
    EXPECT_GT(sameRefills.size(), afterRoll);
    EXPECT_EQ(otherRefills.size(), 0);
    document.close();
    // No event loop runs here, so objects handed to deleteLater would stay around. This carries
    // out those deletions while the document still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A press in one window has the other window on its scene fill again only what the press can
// change for it: after a session of takes, a pick-up and a continuous run, with and without clip
// numbers, its lists and the clip numbers its columns propose are those of a whole refresh, and
// the rows of the pressed shot are what the file holds.
TEST_F(ShotWindowTest, AnotherWindowsPressesLeaveItAsAWholeRefreshWould)
{
    const auto take1 = recordedTake(1);
    const auto sameScene = p.addSlate(QStringLiteral("13"), {p.keys.typeA});
    const auto sameTake = p.addTake(sameScene, 1, sameScene.cameraSettingIDs);
    p.dropProduction();

    Document document;
    ASSERT_TRUE(document.readFromURL(p.file().path(), QString::fromLatin1(Document::ProductionType)));
    QPointer<ShotWindowController> pressed =
        qobject_cast<ShotWindowController*>(document.openShotWindow(take1.takeID, nullptr, 1));
    QPointer<ShotWindowController> same =
        qobject_cast<ShotWindowController*>(document.openShotWindow(sameTake.takeID, nullptr, 1));
    ASSERT_TRUE(pressed && same);
    // The second window has a single camera, of type A, so the proposals checked below are read
    // from its only column.
    ASSERT_EQ(same->cameraLineViews().size(), 1);

    // Reduces the four lists to IDs, since a refresh may build new row objects for the same data.
    // A row without a clip is noted by its negative take ID, which cannot be mistaken for a clip
    // ID.
    const auto lists = [&] {
        QList<QList<qint64>> keys;
        for (const auto& list : {same->takesThisSlate(), same->takesThisWildTrack(), same->otherSlates(),
                                 same->otherWildTracks()}) {
            keys.append(QList<qint64>());
            for (const auto& row : list)
                keys.last() << (row->clip() ? row->clip()->clipID() : -row->take()->takeID());
        }
        return keys;
    };
    const auto proposedClipNumber = [&] { return same->cameraLineViews().first()->clipNumber(); };
    int cut = 0;
    // One roll and cut in the pressed window, then the comparison: the state the other window
    // reached through the press alone is noted, a whole refresh is forced, and neither lists nor
    // proposal may change.
    const auto pair = [&](int tag, bool numbered) {
        now = now.addSecs(6);
        pressed->rollCamera(tag);
        ++cut;
        // The numbers are entered while the take rolls, so the cut finds them in the columns. They
        // are built from the camera and the counter, such as A1 and B1 in the first round.
        for (CameraLineViewController* column : pressed->cameraLineViews())
            column->setClipNumber(numbered
                                      ? QStringLiteral("%1%2")
                                            .arg(column->camera()->cameraTypeID() == p.keys.typeA ? "A" : "B")
                                            .arg(cut)
                                      : QString());
        now = now.addSecs(6);
        pressed->rollCamera(tag);
        SCOPED_TRACE(cut);
        // Has to be read before refreshShot, which would cover up anything the press had failed to
        // update.
        const auto partial = lists();
        const QString proposal = proposedClipNumber();
        same->refreshShot();
        EXPECT_EQ(lists(), partial);
        EXPECT_EQ(proposedClipNumber(), proposal);
    };
    pair(1, true);
    // The first round stored A1 on the type A camera, so the other window's column of that type
    // proposes A2.
    EXPECT_EQ(proposedClipNumber(), QStringLiteral("A2"));
    pair(1, false);
    pair(2, true);
    pair(3, true);
    // The fourth round stored A4, hence A5. The blank second round used up a count but left no
    // number behind.
    EXPECT_EQ(proposedClipNumber(), QStringLiteral("A5"));
    pair(1, false);
    // A run without clip numbers does not disturb the proposal: it still continues from A4.
    EXPECT_EQ(proposedClipNumber(), QStringLiteral("A5"));

    large_production::DayRowReader reader(p.db());
    QList<large_production::PlainRow> stored, shown;
    for (const auto& row : reader.read(p.keys.day1))
        if (row.shotID == shot.shotID)
            stored << row;
    for (const auto& row : same->otherSlates())
        if (row->shot()->shotID() == shot.shotID)
            shown << large_production::plainRowOf(*row);
    // Take 1 and the five rounds make six runs, and on two cameras that is 12 clips.
    EXPECT_EQ(stored.size(), 12);
    EXPECT_EQ(large_production::differenceBetween(stored, shown), QString());
    document.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The Photos column of a fill shows for every row what the window answers for that row alone:
// "View" for a take with stored photos, "Select" for one whose folder holds a still, else "None".
TEST_F(ShotWindowTest, ThePhotosColumnShowsEachRowsOwnTitle)
{
    QTemporaryDir home;
    // The location is pointed into a temporary directory for this test and cleared again at the
    // end, because the directory disappears with `home`.
    UserDefaults::setValue(QStringLiteral("pickListFileLocation"), home.filePath(QStringLiteral("Prefs.db")));
    const auto take1 = recordedTake(1);
    recordedTake(2);
    recordedTake(3);
    p.add(QStringLiteral("tblTakePhoto"),
          {{QStringLiteral("TakeID"), take1.takeID}, {QStringLiteral("FileName"), QStringLiteral("a.jpg")}});
    // Take 1 has a stored photo, take 2 gets a file in its folder below, and take 3 has neither,
    // so the three titles each have a take to stand for them.
    open(take1.takeID);
    const auto rows = window->takesThisSlate();
    ASSERT_EQ(rows.size(), 6);
    for (const auto& row : rows)
        if (row->take()->takeNumber() == 2) {
            // Both rows of take 2 lead to the same folder. Doing this twice does no harm, as
            // mkpath accepts an existing folder and the file is merely opened again.
            const QString folder = PhotoTree::takePhotoFolder(*p.production(), *row->shot(), *row->take());
            QDir().mkpath(folder);
            // The file stays empty and has its extension in capitals: neither its contents nor the
            // case of the ending may matter for the title.
            QFile(folder + QStringLiteral("/still.JPG")).open(QIODevice::WriteOnly);
        }
    // The rows were filled before the file existed, so they have to be filled again for the new
    // still to be seen.
    window->refreshTakes();
    TakeTableModel* model = window->tables()->model(TakeTable::ThisSlate);
    const int column = model->columnForId(QStringLiteral("showPhotos"));
    QStringList titles;
    for (int row = 0; row < rows.size(); ++row) {
        const QString shown = model->index(row, column).data().toString();
        // Model row and list row share the same index. The title from the filled column must match
        // the one worked out for that single row.
        EXPECT_EQ(shown, window->photosButtonTitleForCompleteClip(*window->takesThisSlate().at(row))) << row;
        if (!titles.contains(shown))
            titles << shown;
    }
    titles.sort();
    QStringList expected{LocalizedStrings::text("VIEW"), LocalizedStrings::text("SELECT"),
                         LocalizedStrings::text("NONE")};
    expected.sort();
    // Requires each of the three titles to have occurred. Otherwise the comparison in the loop
    // could pass with the same title in every row.
    EXPECT_EQ(titles, expected);
    UserDefaults::setValue(QStringLiteral("pickListFileLocation"), QString());
}
