// The shoot-days window driven as the user drives it: the openers, the day list and its report
// groups, the day buttons, adding, deleting and moving days, the title, date and unit edits, the
// day's credit totals and the screenshot.
#include "shootdays/ShootDaysWindowController.h"

#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "ShootDaysTestSupport.h"
#include "app/Document.h"
#include "platform/core/UserDefaults.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/ShootDayListModel.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "ui/TimecodeSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

using namespace shootdaystest;

namespace
{

// Reads the list through the model, row by row, so the captions of the report groups come back
// along with the days and row numbers in the tests match positions in this list. A day's text
// holds two lines, title and date, then the unit.
QStringList dayListTexts(const ShootDaysWindowController& window)
{
    QStringList texts;
    const ShootDayListModel& model = *window.dayListModel();
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row)).toString();
    return texts;
}

// Looks the widget up by object name and type, through the whole tree below the window. It returns
// null when either does not match, and the tests use the result unchecked, so renaming a widget in
// the window ends the test in a crash rather than a failed check.
template <class W> W* child(const ShootDaysWindowController& window, const char* name)
{
    return window.window()->findChild<W*>(QString::fromLatin1(name));
}

} // namespace

// Adds nothing to the shared fixture; it gives the tests here a suite name of their own.
class ShootDaysWindowTest : public ShootDaysTest
{
};

// Both menu actions are triggered with the window already open, so each must find that window
// instead of making a second one. New Shoot Day must add a row each time, and Shoot Days must add
// none.
TEST_F(ShootDaysWindowTest, TheOpenersShowOneWindowAndNewShootDayAddsADay)
{
    Document* document = openProduction({});
    ASSERT_NE(document, nullptr);
    QAction* shootDays = app().action(key("menuShootDays"));
    QAction* newDay = app().action(key("menuPNewShootDay"));
    ASSERT_TRUE(shootDays && newDay);
    EXPECT_TRUE(app().validateMenuItem(shootDays));
    EXPECT_TRUE(app().validateMenuItem(newDay));

    ShootDaysWindowController* window = openWindow(document);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->window()->windowTitle(),
              QFileInfo(document->thisFileName()).fileName() + key(" - ") + text("SHOOTDAYS"));
    // Opening the window writes no day by itself, so the count at the end comes from the triggers
    // alone.
    EXPECT_EQ(value(key("SELECT count(*) FROM tblShootDay")), 0);
    newDay->trigger();
    settle();
    newDay->trigger();
    settle();
    shootDays->trigger();
    settle();
    int windows = 0;
    // The document keeps controllers of several kinds; the cast gives null for the others, which
    // then count as 0.
    for (WindowController* controller : document->windowControllers())
        windows += qobject_cast<ShootDaysWindowController*>(controller) ? 1 : 0;
    EXPECT_EQ(windows, 1);
    // Two triggers of New Shoot Day make two days; the trigger of Shoot Days after them leaves the
    // count as it is.
    EXPECT_EQ(value(key("SELECT count(*) FROM tblShootDay")), 2);
}

// Adding is called on the controller itself, past the menu and the buttons, so the refusal has to
// come from the controller and not from a disabled control. Neither the file nor the day being
// edited may change.
TEST_F(ShootDaysWindowTest, AReadOnlyFileSaysSoAndAddsNothing)
{
    ShootDaysWindowController* window = openWindow({}, true);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->window()->windowTitle().endsWith(key(Document::ReadOnlyMarker)));
    window->addShootDay();
    settle();
    EXPECT_EQ(value(key("SELECT count(*) FROM tblShootDay")), 0);
    EXPECT_EQ(window->currentlyEditingShootDay(), nullptr);
}

// Each day number up to the highest has a caption before it, and one more caption follows the last
// day. Days 1 and 3 therefore give captions 1 to 4, with nothing between captions 2 and 3 because
// no day has number 2.
TEST_F(ShootDaysWindowTest, TheDayListShowsReportGroups)
{
    struct Case {
        const char* name;
        // An empty fill leaves the production without days.
        Fill fill;
        QStringList texts;
    };
    // A day without a date keeps the separator, as in "Day 3 - " followed by the unit on the next
    // line. With no days at all the list still has one row, whose text is empty.
    const Case cases[] = {
        {"days 1 and 3 of two units",
         [](ScriptFixture& f, const Units& u) {
             addDatedDay(f, 1, u.main, key("Day 1"), key("03/02/2026"));
             addDatedDay(f, 3, u.second, key("Day 3"), key(""));
         },
         {key("Report Group 1"), key("Day 1 - 3/2/26\nMain Unit"), key("Report Group 2"),
          key("Report Group 3"), key("Day 3 - \nUnit 2"), key("Report Group 4")}},
        {"a day 0 is not listed",
         [](ScriptFixture& f, const Units& u) {
             f.addShootDay(0, u.main, key("Zero"));
             addDatedDay(f, 1, u.main, key("One"), key(""));
         },
         {key("Report Group 1"), key("One - \nMain Unit"), key("Report Group 2")}},
        {"no days", {}, {key("")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShootDaysWindowController* window = openWindow(c.fill);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(dayListTexts(*window), c.texts);
        const ShootDayListModel& model = *window->dayListModel();
        // Row 0 is a caption in the first two cases and the lone empty row in the last; it has the
        // caption colour in all three.
        EXPECT_EQ(model.data(model.index(0), Qt::BackgroundRole).value<QColor>(), QColor(190, 255, 255));
        // The window opens on the main unit's last day, when it has one.
        EXPECT_EQ(
            window->window()->findChild<QWidget*>(key("vShootDayBackground"))->isVisibleTo(window->window()),
            c.texts.size() > 1);
        // The next case opens a window of its own, so this one is closed and its pending events
        // are run first.
        window->close();
        settle();
    }
}

// Unlike a production without days, which shows one empty row, a production whose only day is
// numbered below one still shows the first caption.
TEST_F(ShootDaysWindowTest, ADayNumberedBelowOneIsNotListed)
{
    ShootDaysWindowController* window =
        openWindow([](ScriptFixture& f, const Units& u) { addDatedDay(f, 2, u.main, key("Two"), key("")); });
    ASSERT_NE(window, nullptr);
    // The number is changed on the loaded day only, after the window has opened; the list shows it
    // once refreshShootDays has rebuilt the rows.
    window->production()->shootDays().constFirst()->setDay(-1);
    window->refreshShootDays();
    EXPECT_EQ(dayListTexts(*window), QStringList{key("Report Group 1")});
}

// The window opens on the last day of its file's unit; without one its day side is empty, and the
// window keeps its whole width all the same: its title and menus need the room.
TEST_F(ShootDaysWindowTest, TheWindowOpensOnTheUnitsLastDayOrWithItsDaySideEmpty)
{
    // A null title in shown means that no day may be shown when the window opens.
    struct Case {
        const char* name;
        Fill fill;
        const char* shown;
    };
    // Day 3 has the highest number but belongs to the second unit, so the first case must open on
    // Day 2, the last day of the main unit.
    const Case cases[] = {
        {"days of both units",
         [](ScriptFixture& f, const Units& u) {
             f.addShootDay(1, u.main, key("Day 1"));
             f.addShootDay(2, u.main, key("Day 2"));
             f.addShootDay(3, u.second, key("Day 3"));
         },
         "Day 2"},
        {"days of the other unit only",
         [](ScriptFixture& f, const Units& u) { f.addShootDay(1, u.second, key("Day 1")); }, nullptr},
        {"no days", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShootDaysWindowController* window = openWindow(c.fill);
        ASSERT_NE(window, nullptr);
        // The checks below read isVisible and real widths, which mean something only once the
        // window is on the screen.
        window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        auto* list = child<QWidget>(*window, "vShootDays");
        if (c.shown) {
            ASSERT_NE(window->currentlyEditingShootDay(), nullptr);
            EXPECT_EQ(window->currentlyEditingShootDay()->title(), key(c.shown));
            EXPECT_TRUE(child<QWidget>(*window, "vShootDayBackground")->isVisible());
            // The bound is the same with and without a day: the window must be more than three
            // times as wide as its day list, so an empty day side may not shrink it.
            EXPECT_GT(window->window()->width(), 3 * list->width());
        } else {
            EXPECT_EQ(window->currentlyEditingShootDay(), nullptr);
            EXPECT_FALSE(child<QPushButton>(*window, "cmdShootDayDelete")->isEnabled());
            EXPECT_FALSE(child<QWidget>(*window, "vShootDayBackground")->isVisible());
            EXPECT_GT(window->window()->width(), 3 * list->width());
            // A new day is shown in the whole window.
            window->addShootDay();
            // The new day is shown after the pending events have run; its width is then held to
            // the same bound as before.
            settle();
            ASSERT_NE(window->currentlyEditingShootDay(), nullptr);
            EXPECT_GT(window->window()->width(), 3 * list->width());
        }
        window->close();
        settle();
    }
}

// The buttons that start a slate or a wild track need a day shown and a file that may be written;
// the window keeps its frame for the next time it opens.
TEST_F(ShootDaysWindowTest, TheNewSlateButtonsNeedADayAndAWritableFileAndTheWindowKeepsItsFrame)
{
    struct Case {
        const char* name;
        const char* dayUnit;
        bool readOnly;
        bool enabled;
    };
    // The read-only case uses a day of the main unit, so a day is shown and only the state of the
    // file can disable the buttons. The second case is the reverse: the file may be written, but
    // its one day belongs to the other unit and is not shown.
    for (const Case& c :
         {Case{"a day of the file's unit", "main", false, true}, Case{"no day shown", "second", false, false},
          Case{"a read-only file", "main", true, false}}) {
        SCOPED_TRACE(c.name);
        // Comparing through QByteArray compares the characters; two const char pointers would
        // compare addresses.
        const bool main = QByteArray(c.dayUnit) == "main";
        ShootDaysWindowController* window =
            openWindow([main](ScriptFixture& f,
                              const Units& u) { f.addShootDay(1, main ? u.main : u.second, key("Day 1")); },
                       c.readOnly);
        ASSERT_NE(window, nullptr);
        for (const char* button : {"cmdSlateAdd", "cmdWildTrackAdd", "cmdStartShooting"})
            EXPECT_EQ(child<QPushButton>(*window, button)->isEnabled(), c.enabled) << button;
        window->close();
        settle();
    }

    // From here on one document is used for both openings, so that the second window can take up
    // the frame the first one left.
    Document* document = openProduction({});
    ShootDaysWindowController* window = openWindow(document);
    ASSERT_NE(window, nullptr);
    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    window->addShootDay();
    settle();
    const QRect available = window->window()->screen()->availableGeometry();
    // Lower and shorter than it opened.
    const QRect frame(window->window()->x(), available.top() + 50, window->window()->width(),
                      available.height() * 2 / 3);
    window->window()->setGeometry(frame);
    settle();
    window->close();
    settle();
    window = openWindow(document);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    // The same frame, but for the few pixels a guessed window frame may move it in by.
    const QRect kept = window->window()->geometry();
    // Size and top must come back exactly; only the left edge has a tolerance, of 4 pixels.
    EXPECT_EQ(kept.size(), frame.size());
    EXPECT_EQ(kept.top(), frame.top());
    EXPECT_NEAR(kept.left(), frame.left(), 4);
}

// With days 1 and 2 the rows are: 0 caption, 1 Day 1, 2 caption, 3 Day 2, 4 caption. A click on a
// caption must fall back to the row selected before it, or to none.
TEST_F(ShootDaysWindowTest, ACaptionClickKeepsTheDaySelectedBefore)
{
    // Days of the other unit: the window opens on none of them.
    ShootDaysWindowController* window = openWindow([](ScriptFixture& f, const Units& u) {
        f.addShootDay(1, u.second, key("Day 1"));
        f.addShootDay(2, u.second, key("Day 2"));
    });
    ASSERT_NE(window, nullptr);
    // Nothing selected before: the caption does not stay selected.
    selectDay(*window, 0);
    EXPECT_EQ(window->selectedShootDayRow(), -1);
    EXPECT_EQ(window->currentlyEditingShootDay(), nullptr);
    EXPECT_FALSE(window->dayActionGroup()->isEnabled());

    // Row 3 is Day 2. The click on caption row 2 further down must lead back here, both in the
    // list's selection and in the day being edited.
    selectDay(*window, 3);
    ASSERT_NE(window->currentlyEditingShootDay(), nullptr);
    EXPECT_EQ(window->currentlyEditingShootDay()->title(), key("Day 2"));
    EXPECT_TRUE(window->dayActionGroup()->isEnabled());
    selectDay(*window, 2);
    EXPECT_EQ(window->selectedShootDayRow(), 3);
    EXPECT_EQ(window->currentlyEditingShootDay()->title(), key("Day 2"));
    EXPECT_TRUE(window->validateMenuItem(nullptr));
}

// Day 1 cannot move up, since numbers start at 1, but the last day can still move down, because
// that opens a group after it.
TEST_F(ShootDaysWindowTest, TheDayButtonsFollowTheSelection)
{
    struct Case {
        const char* name;
        // The row to select; -1 clears the selection. With two days, row 1 is Day 1 and row 3 is
        // Day 2.
        int row;
        bool remove, up, down;
    };
    const Case cases[] = {
        {"nothing selected", -1, false, false, false},
        {"day 1", 1, true, false, true},
        {"day 2", 3, true, true, true},
    };
    // Days of the other unit: the window opens on none of them.
    ShootDaysWindowController* window = openWindow([](ScriptFixture& f, const Units& u) {
        f.addShootDay(1, u.second, key("Day 1"));
        f.addShootDay(2, u.second, key("Day 2"));
    });
    ASSERT_NE(window, nullptr);
    // One window serves all cases, so each also checks that the buttons change over from the
    // selection before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectDay(*window, c.row);
        EXPECT_EQ(child<QPushButton>(*window, "cmdShootDayDelete")->isEnabled(), c.remove);
        EXPECT_EQ(child<QPushButton>(*window, "cmdShootDayUp")->isEnabled(), c.up);
        EXPECT_EQ(child<QPushButton>(*window, "cmdShootDayDown")->isEnabled(), c.down);
        EXPECT_EQ(window->dayActionGroup()->isEnabled(), c.row >= 0);
    }
    // Moving day 2 down opens a new report group; moving it up again brings it back.
    selectDay(*window, 3);
    // Day 2 becomes day 3 and number 2 is left empty. The rows are then caption 1, Day 1, captions
    // 2 and 3, Day 2, caption 4, so the selected day goes from row 3 to row 4 and the selection
    // has to follow it.
    child<QPushButton>(*window, "cmdShootDayDown")->click();
    settle();
    EXPECT_EQ(value(key("SELECT Day FROM tblShootDay WHERE Title = 'Day 2'")), 3);
    // The expected row is asked of the model by the day's ID, so the check follows the day and not
    // a fixed position.
    EXPECT_EQ(window->selectedShootDayRow(),
              window->dayListModel()->rowOfDay(window->currentlyEditingShootDay()->shootDayID()));
    child<QPushButton>(*window, "cmdShootDayUp")->click();
    settle();
    EXPECT_EQ(value(key("SELECT Day FROM tblShootDay WHERE Title = 'Day 2'")), 2);
}

// The day number and the title are worked out separately: the number can be shared with another
// unit that shot on the same date, while the title counts on from the unit's own days.
TEST_F(ShootDaysWindowTest, AddingADayNumbersAndTitlesIt)
{
    struct Case {
        const char* name;
        Fill fill;
        qint64 day;
        const char* title;
    };
    // In the second case the other unit's day 4 has today's date, so the new day is number 4 too,
    // but its title follows the main unit's Day 1 and reads Day 2. In the third, the letter in Day
    // 7A does not hinder the count: number and title both go on to 8.
    const Case cases[] = {
        {"no days", {}, 1, "Day 1"},
        {"another unit shot day 4 today",
         [](ScriptFixture& f, const Units& u) {
             addDatedDay(f, 1, u.main, key("Day 1"), key("03/10/2026"));
             addDatedDay(f, 4, u.second, key("Day 4"), key("03/15/2026"));
         },
         4, "Day 2"},
        {"after Day 7A",
         [](ScriptFixture& f, const Units& u) {
             addDatedDay(f, 7, u.main, key("Day 7A"), key("03/14/2026"));
         },
         8, "Day 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShootDaysWindowController* window = openWindow(c.fill);
        ASSERT_NE(window, nullptr);
        // Set to a value other than 0, so that the check for 0 further down shows that adding a
        // day put the setting back.
        TimecodeSettings::setTimecodeType(3);
        // The focus check at the end of the round needs a window that is on the screen.
        window->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        child<QPushButton>(*window, "cmdShootDayAdd")->click();
        settle();
        const auto day = window->currentlyEditingShootDay();
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->day(), c.day);
        EXPECT_EQ(day->title(), key(c.title));
        // The tests run with a fixed present day, and a new day takes it as its date: 03/15/2026.
        EXPECT_EQ(day->shootDate(), key("03/15/2026"));
        EXPECT_EQ(day->unitID(), m_units.main);
        // The day was checked as an object above; this query shows that the same title and number
        // also reached the file, and just once.
        EXPECT_EQ(
            value(key("SELECT count(*) FROM tblShootDay WHERE Title = ? AND Day = ?"), {key(c.title), c.day}),
            1);
        // The new day must also be the selected row of the list, not only the day in the panel.
        EXPECT_EQ(window->dayListModel()->dayAt(window->selectedShootDayRow()), day);
        EXPECT_EQ(child<QTabWidget>(*window, "tbTabs")->currentIndex(), 7);
        auto* start = child<QPushButton>(*window, "cmdStartShooting");
        // The button is offered for a day without shots. The test of the day totals further down
        // holds the opposite: on a day with shots it is hidden.
        EXPECT_TRUE(start->isVisibleTo(window->window()));
        EXPECT_TRUE(start->isDefault());
        EXPECT_EQ(UserDefaults::value(key("timecodeType")).toInt(), 0);
        // After adding, typing goes straight to the crew call.
        EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*window, "tfCrewCall"));
        window->close();
        settle();
    }
}

// A wild track alone is enough to keep a day, although it is not a regular shot.
TEST_F(ShootDaysWindowTest, ADayWithShotsOrWildTracksIsNotDeleted)
{
    struct Case {
        const char* name;
        const char* shotType;
    };
    const Case cases[] = {{"a regular shot", "Regular"}, {"only a wild track", "Wild Track"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShootDaysWindowController* window = openWindow([&c](ScriptFixture& f, const Units& u) {
            const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
            f.addShot(day, key("1"), key(c.shotType));
        });
        ASSERT_NE(window, nullptr);
        selectDay(*window, 1);
        child<QPushButton>(*window, "cmdShootDayDelete")->click();
        settle();
        // A single alert, with the refusal's own title, means that the user is told no at once and
        // is not first asked to confirm.
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().at(0).title, text("MESSAGE111TITLE"));
        EXPECT_EQ(alerts().at(0).message, text("MESSAGE111"));
        EXPECT_EQ(value(key("SELECT count(*) FROM tblShootDay")), 1);
        window->close();
        settle();
    }
}

// Script changes outlive the day they were made on: the row in tblEighthsChanged stays and its
// ShootDayID becomes 0.
TEST_F(ShootDaysWindowTest, DeletingADayAsksAndMovesItsScriptChangesToNoDay)
{
    // Filled in by the lambda while openWindow builds the production, and needed later to find the
    // row again once its day is gone.
    qint64 change = 0;
    ShootDaysWindowController* window = openWindow([&change](ScriptFixture& f, const Units& u) {
        f.addShootDay(1, u.main, key("Day 1"));
        const qint64 day2 = f.addShootDay(2, u.main, key("Day 2"));
        change = f.addEighthsChanged(key("12"), day2, 1, 8);
    });
    ASSERT_NE(window, nullptr);
    selectDay(*window, 3);
    // Answer 1 declines and answer 2 deletes. The default button is 1, so pressing Return on the
    // question keeps the day.
    answerAlerts({1});
    child<QPushButton>(*window, "cmdShootDayDelete")->click();
    settle();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().at(0).message, text("MESSAGE112").arg(key("Day 2 - Main Unit")));
    EXPECT_EQ(alerts().at(0).defaultButton, 1);
    // Declined, so both days are still in the file.
    EXPECT_EQ(value(key("SELECT count(*) FROM tblShootDay")), 2);

    answerAlerts({2});
    child<QPushButton>(*window, "cmdShootDayDelete")->click();
    settle();
    EXPECT_EQ(value(key("SELECT count(*) FROM tblShootDay WHERE Title = 'Day 2'")), 0);
    EXPECT_EQ(value(key("SELECT ShootDayID FROM tblEighthsChanged WHERE EighthsChangedID = ?"), {change}), 0);
    // Day 1 is still there, but it does not take over the selection; the test has to select it by
    // hand before deleting it too.
    EXPECT_EQ(window->currentlyEditingShootDay(), nullptr);
    EXPECT_EQ(window->selectedShootDayRow(), -1);

    // The last day: one empty caption row, no panel.
    selectDay(*window, 1);
    answerAlerts({2});
    child<QPushButton>(*window, "cmdShootDayDelete")->click();
    settle();
    // With the last day gone the list returns to the state of a production without days, rather
    // than keeping the caption "Report Group 1".
    EXPECT_EQ(dayListTexts(*window), QStringList{key("")});
    EXPECT_FALSE(child<QWidget>(*window, "vShootDayBackground")->isVisibleTo(window->window()));
}

// Each refused edit must do three things: raise exactly one alert, put the former text back into
// the field, and leave the file unchanged.
TEST_F(ShootDaysWindowTest, RefusedTitlesDatesAndUnitsRestoreTheFieldAndWriteNothing)
{
    struct Case {
        const char* name;
        const char* field;
        const char* typed;
        const char* message;
        QString messageText;
    };
    // The titles clash only within one unit, which is why that message names the unit as well.
    // 13/45/26 has no such month or day. Durations are plain minutes, so 1:05 is refused rather
    // than read as 65.
    const Case cases[] = {
        {"a title of another day of the unit", "tfTitle", "Day 1", "MESSAGE113",
         text("MESSAGE113").arg(key("Day 1"), key("Main Unit"))},
        {"an empty title", "tfTitle", "", "MESSAGE114", text("MESSAGE114")},
        {"a date that does not read", "tfDate", "13/45/26", "MESSAGE81",
         text("MESSAGE81").arg(Utilities::shortDateExample())},
        {"lunch minutes that do not read", "tfLunchDuration", "abc", "MINUTESUNREAD", text("MINUTESUNREAD")},
        {"dinner hours and minutes", "tfDinnerDuration", "1:05", "MINUTESUNREAD", text("MINUTESUNREAD")},
    };
    ShootDaysWindowController* window = openWindow([](ScriptFixture& f, const Units& u) {
        addDatedDay(f, 1, u.main, key("Day 1"), key("03/01/2026"));
        addDatedDay(f, 2, u.main, key("Day 2"), key("03/02/2026"));
        // Shares the number 2 with Day 2 but not its title, so the change of unit at the end can
        // only be refused for the number.
        f.addShootDay(2, u.second, key("Second 2"));
    });
    ASSERT_NE(window, nullptr);
    selectDayTitled(*window, key("Day 2"));
    // Taken before the first edit and compared once after the last, so a write by any of the
    // refused edits shows up.
    const QStringList before = dump(m_document->thisFileName());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the alerts of the round before, so that the size of 1 below counts this edit
        // alone.
        forgetRequests();
        // Read before typing, because the duration fields have no expected text in the table.
        const QString shown = child<QLineEdit>(*window, c.field)->text();
        typeInto(*window, c.field, key(c.typed));
        EXPECT_EQ(child<QLineEdit>(*window, c.field)->text(), shown);
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().at(0).title, text("SHOOTDAY"));
        EXPECT_EQ(alerts().at(0).message, c.messageText);
        // Title and date are checked in every round, so a refusal in one field may not disturb
        // these two either.
        EXPECT_EQ(child<QLineEdit>(*window, "tfTitle")->text(), key("Day 2"));
        EXPECT_EQ(child<QLineEdit>(*window, "tfDate")->text(), key("3/2/26"));
    }
    // The second unit already has a day 2.
    forgetRequests();
    auto* unit = child<QComboBox>(*window, "cmbUnit");
    unit->setCurrentIndex(1);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // test emits it to stand for that choice.
    emit unit->activated(1);
    settle();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().at(0).message, text("MESSAGE113").arg(key("Day 2"), key("Unit 2")));
    // The box was set to the second unit by the test itself; the refusal has to set it back.
    EXPECT_EQ(unit->currentText(), key("Main Unit"));
    EXPECT_EQ(dump(m_document->thisFileName()), before);
}

// The accepted counterpart of the refusals above: every edit here must reach the file, and none
// may raise an alert.
TEST_F(ShootDaysWindowTest, TitlesDatesAndUnitsAreStored)
{
    ShootDaysWindowController* window = openWindow(
        [](ScriptFixture& f, const Units& u) { addDatedDay(f, 1, u.main, key("Day 1"), key("03/01/2026")); });
    ASSERT_NE(window, nullptr);
    selectDay(*window, 1);
    for (const char* typed : {"3/15/26", "3/15/2026"}) {
        SCOPED_TRACE(typed);
        // Moves the date away first. Otherwise the second round would start on the date it is
        // about to type, and would pass without storing anything.
        typeInto(*window, "tfDate", key("1/1/26"));
        typeInto(*window, "tfDate", key(typed));
        // One date has three forms: year first with a midnight time in the file, 03/15/2026 in the
        // day object, and 3/15/26 in the field, whichever way the year was typed.
        EXPECT_EQ(value(key("SELECT ShootDate FROM tblShootDay")), key("2026-03-15 00:00:00"));
        EXPECT_EQ(window->currentlyEditingShootDay()->shootDate(), key("03/15/2026"));
        EXPECT_EQ(child<QLineEdit>(*window, "tfDate")->text(), key("3/15/26"));
    }
    typeInto(*window, "tfTitle", key("First Day"));
    EXPECT_EQ(value(key("SELECT Title FROM tblShootDay")), key("First Day"));
    // Row 0 is the caption, so the day is at index 1. Its text must follow the edit without a
    // refresh by the test.
    EXPECT_EQ(dayListTexts(*window).at(1), key("First Day - 3/15/26\nMain Unit"));
    auto* unit = child<QComboBox>(*window, "cmbUnit");
    unit->setCurrentIndex(1);
    emit unit->activated(1);
    settle();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(value(key("SELECT UnitID FROM tblShootDay")), m_units.second);
    // After the change of unit the list must still have the edited day selected.
    EXPECT_EQ(window->dayListModel()->dayAt(window->selectedShootDayRow()),
              window->currentlyEditingShootDay());
}

// Scene 12 is credited twice on Day 1 and shot under two shots of the same slate, so the test
// tells counting from adding: the scene and the slate count once, while pages, time and clips add
// up.
TEST_F(ShootDaysWindowTest, TheDayTotalsCountEachSceneOnceAndAddEveryCredit)
{
    ShootDaysWindowController* window = openWindow([](ScriptFixture& f, const Units& u) {
        const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
        const qint64 other = f.addShootDay(2, u.main, key("Day 2"));
        const qint64 scene = f.addScene(key("12"), 1, 16, 120.2);
        const auto shot = f.addShotWithCameras(day, key("12A"), {}, {scene});
        const auto again = f.addShotWithCameras(day, key("12A"), {}, {scene});
        f.addTake(shot.shotID, 1);
        f.addTake(again.shotID, 1);
        // The two credits of the day give 3 + 2 = 5 eighths, shown as 5/8, and 45.4 + 45.3 = 90.7
        // seconds, shown as 1:30 and not rounded up to 1:31.
        f.addCredit(scene, day, 3, 45.4);
        f.addCredit(scene, day, 2, 45.3);
        // Belongs to Day 2, so it must not enter the totals of Day 1; with it the pages would come
        // to 13 eighths.
        f.addCredit(scene, other, 8, 100);
    });
    ASSERT_NE(window, nullptr);
    selectDay(*window, 1);
    EXPECT_EQ(child<QLabel>(*window, "lblTotalScenesCredited")->text(), text("TOTALSCENESCREDITED").arg(1));
    EXPECT_EQ(child<QLabel>(*window, "lblTotalPagesCredited")->text(),
              text("TOTALPAGESCREDITED").arg(key("5/8")));
    EXPECT_EQ(child<QLabel>(*window, "lblTotalERT")->text(), text("TOTALERT").arg(key("2:00")));
    EXPECT_EQ(child<QLabel>(*window, "lblTotalART")->text(), text("TOTALART").arg(key("1:30")));
    // The sign is negative when less was credited than estimated: 1:30 less 2:00 is -0:30.
    EXPECT_EQ(child<QLabel>(*window, "lblVariance")->text(), text("VARIANCE") + key(": -0:30"));
    // The two shots share the slate 12A and count as one; their single takes count as two clips.
    EXPECT_EQ(child<QLabel>(*window, "lblTotalSlateShots")->text(), text("TOTALSLATES").arg(1));
    EXPECT_EQ(child<QLabel>(*window, "lblTotalSlateClips")->text(), text("TOTALCLIPS").arg(2));
    EXPECT_FALSE(child<QPushButton>(*window, "cmdStartShooting")->isVisibleTo(window->window()));
}

// The same menu action acts on whichever window is active, so the test makes each one active in
// turn before triggering it.
TEST_F(ShootDaysWindowTest, CloseClosesTheWindowInUseAndOnlyTheProductionWindowAsksToCloseTheProduction)
{
    makeMasterPreferences();
    app().applicationDidFinishLaunching();
    Document* document = openProduction({});
    ASSERT_NE(document, nullptr);
    ShootDaysWindowController* window = openWindow(document);
    ASSERT_NE(window, nullptr);
    QAction* close = app().action(key("menuClose"));
    ASSERT_NE(close, nullptr);
    // Returns whether the window really became the active one. The asserts rely on that, because
    // otherwise Close would act on another window and the checks after it would mean nothing.
    const auto activate = [](QWidget* widget) {
        widget->activateWindow();
        QApplication::setActiveWindow(widget);
        settle();
        return QApplication::activeWindow() == widget;
    };

    // In the shoot-days window, Close closes that window alone, without a question (its controller
    // may be gone once the close has run).
    const QPointer<ShootDaysWindowController> shootDays(window);
    ASSERT_TRUE(activate(window->window()));
    ASSERT_TRUE(app().validateMenuItem(close));
    // Drops whatever was asked up to here, so the list must stay empty through this close.
    forgetRequests();
    close->trigger();
    settle();
    // The streamed part is evaluated only when the check fails, so first() is not called on an
    // empty list.
    EXPECT_TRUE(alerts().isEmpty()) << describe(alerts().first());
    EXPECT_TRUE(shootDays.isNull() || shootDays->isClosed());
    // Closing the shoot-days window must leave the production's own window on the screen.
    EXPECT_TRUE(document->window()->isVisible());

    // In the production window it asks whether to close the production; No keeps it open.
    ASSERT_TRUE(activate(document->window()));
    answerAlerts({1});
    close->trigger();
    settle();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().message, text("MESSAGE1026"));
    EXPECT_TRUE(document->window()->isVisible());
}
