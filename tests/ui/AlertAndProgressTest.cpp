// The alert window (titles, buttons, the default button, Escape, the shared frame) and the
// progress window's step pattern.
#include "AppTestSupport.h"
#include "platform/core/UserDefaults.h"
#include "support/Screenshot.h"
#include "ui/AlertWindowController.h"
#include "ui/FlippedView.h"
#include "ui/ProgressWindowController.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace
{

// Runs the real alert window and presses a key (or clicks a button) once it is up. Answers what
// the alert answered, or none when it was still open after the key (it is then closed by button 1).
std::optional<int> runWithKey(AlertWindowController& alert, Qt::Key key, int clickButton = 0)
{
    bool stillOpen = false;
    // The timer is set before exec blocks and fires once the alert's own event loop runs, which is
    // the one chance to act on a modal window from the same thread.
    QTimer::singleShot(0, &alert, [&] {
        if (clickButton == 2)
            alert.cmdButton2()->click();
        else if (clickButton == 1)
            alert.cmdButton1()->click();
        else
            QTest::keyClick(&alert, key);
        // A second turn of the event loop gives the key or click time to close the window before
        // its state is read.
        QTimer::singleShot(0, &alert, [&] {
            if (alert.isVisible()) {
                stillOpen = true;
                // Without this click exec would never return and the test would hang.
                alert.cmdButton1()->click();
            }
        });
    });
    const int answer = alert.exec();
    // The forced click above makes exec return 1, which must not be taken for the answer to the
    // key.
    if (stillOpen)
        return std::nullopt;
    return answer;
}

// One set of captions with the expected result. Button numbers count from 1 and an empty caption
// means a hidden button. An empty returnAnswer means that Return leaves the alert open.
struct ButtonsCase {
    const char* name;
    QStringList captions;
    int defaultButton;
    QList<bool> shown;
    int defaultShown; // 0: no default button
    std::optional<int> returnAnswer;
};

} // namespace

class AlertTest : public AppTest
{
protected:
    void SetUp() override
    {
        // The base class is set up first, so that a responder installed there would be removed as
        // well by the next call.
        AppTest::SetUp();
        // These tests run the real window.
        AlertWindowController::setResponder({});
    }
};

TEST_F(AlertTest, AnEmptyTitleAsksAQuestion)
{
    // The arguments after the window's name are title, message, three captions and the number of
    // the default button.
    AlertWindowController alert(QStringLiteral("AlertWindowController"), QString(), QStringLiteral("Go on?"),
                                QStringLiteral("NO"), QStringLiteral("YES"), QString(), 1);
    EXPECT_EQ(alert.windowTitle(), QStringLiteral("Question?"));
    EXPECT_EQ(alert.lblMessage()->text(), QStringLiteral("Go on?"));
    AlertWindowController titled(QStringLiteral("AlertWindowController"), QStringLiteral("Compact File"),
                                 QString(), QStringLiteral("OK"), QString(), QString(), 1);
    EXPECT_EQ(titled.windowTitle(), QStringLiteral("Compact File"));
}

TEST_F(AlertTest, ButtonsShowByCaptionAndOnlyTheDefaultTakesReturn)
{
    // The last two cases name a default that cannot be used, one hidden and one out of range. The
    // alert must then have no default at all instead of falling back on another button.
    const ButtonsCase cases[] = {
        {"notice", {QStringLiteral("OK"), QString(), QString()}, 1, {true, false, false}, 1, 1},
        {"question", {QStringLiteral("NO"), QStringLiteral("YES"), QString()}, 1, {true, true, false}, 1, 1},
        {"three",
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
         3,
         {true, true, true},
         3,
         3},
        {"default on an empty caption",
         {QStringLiteral("NO"), QString(), QString()},
         2,
         {true, false, false},
         0,
         std::nullopt},
        {"default out of range",
         {QStringLiteral("NO"), QStringLiteral("YES"), QString()},
         7,
         {true, true, false},
         0,
         std::nullopt},
    };
    for (const ButtonsCase& c : cases) {
        SCOPED_TRACE(c.name);
        AlertWindowController alert(QStringLiteral("AlertWindowController"), QStringLiteral("Title"),
                                    QStringLiteral("Message"), c.captions.at(0), c.captions.at(1),
                                    c.captions.at(2), c.defaultButton);
        QPushButton* const buttons[] = {alert.cmdButton1(), alert.cmdButton2(), alert.cmdButton3()};
        for (int i = 0; i < 3; ++i) {
            // isHidden is asked here because the window is not up yet, and isVisible would be
            // false for all three buttons.
            EXPECT_EQ(!buttons[i]->isHidden(), c.shown.at(i)) << "button " << i + 1;
            // Qt turns autoDefault on for push buttons in a dialog, and such a button can take
            // Return when it has the focus or when no default is set. Left on, it would answer the
            // last two cases.
            EXPECT_FALSE(buttons[i]->autoDefault()) << "button " << i + 1;
        }
        EXPECT_EQ(alert.defaultPushButton(), c.defaultShown ? buttons[c.defaultShown - 1] : nullptr);
        EXPECT_EQ(runWithKey(alert, Qt::Key_Return), c.returnAnswer);
    }
}

TEST_F(AlertTest, ButtonsReadInTheirNumbersOrderAndEveryQuestionReadsNoThenYes)
{
    struct Case {
        QStringList captions;
        QStringList shown;
    };
    const QString no = QStringLiteral("NO");
    const QString yes = QStringLiteral("YES");
    // In a question the No button is shown on the left and the Yes button on the right, whichever
    // numbers they have, with capitals making no difference. With a Cancel between them the outer
    // two change places: YES, CANCEL, NO reads NO, CANCEL, YES. Captions that are not such a pair
    // keep their order.
    const Case cases[] = {
        {{no, yes, QString()}, {no, yes}},
        {{yes, no, QString()}, {no, yes}},
        {{QStringLiteral("Yes"), QStringLiteral("No"), QString()},
         {QStringLiteral("No"), QStringLiteral("Yes")}},
        {{QStringLiteral("REMOVE"), QStringLiteral("DELETE"), QStringLiteral("CANCEL")},
         {QStringLiteral("REMOVE"), QStringLiteral("DELETE"), QStringLiteral("CANCEL")}},
        {{yes, QStringLiteral("CANCEL"), no}, {no, QStringLiteral("CANCEL"), yes}},
        {{QStringLiteral("OK"), QString(), QString()}, {QStringLiteral("OK")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions.join(QLatin1Char('|')).toStdString());
        AlertWindowController alert(QStringLiteral("AlertWindowController"), QStringLiteral("Title"),
                                    QStringLiteral("Message"), c.captions.at(0), c.captions.at(1),
                                    c.captions.at(2), 1);
        alert.show();
        // The buttons have their final positions only after the window has been laid out and
        // shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alert));
        QList<QPushButton*> shown;
        for (QPushButton* button : {alert.cmdButton1(), alert.cmdButton2(), alert.cmdButton3()})
            if (button->isVisible())
                shown.append(button);
        // Sorting by the left edge gives the order in which a user reads the buttons, independent
        // of their numbers.
        std::sort(shown.begin(), shown.end(),
                  [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
        QStringList texts;
        for (const QPushButton* button : std::as_const(shown))
            texts << button->text();
        EXPECT_EQ(texts, c.shown);
        alert.close();
    }
}

TEST_F(AlertTest, EachButtonAnswersItsNumber)
{
    for (int button : {1, 2}) {
        AlertWindowController alert(QStringLiteral("AlertWindowController"), QStringLiteral("Title"),
                                    QStringLiteral("Message"), QStringLiteral("NO"), QStringLiteral("YES"),
                                    QString(), 1);
        // A button number other than 0 makes runWithKey click and ignore the key.
        EXPECT_EQ(runWithKey(alert, Qt::Key_unknown, button), button);
    }
}

TEST_F(AlertTest, EscapeAcknowledgesANoticeAndAnswersNoToAQuestion)
{
    AlertWindowController notice(QStringLiteral("AlertWindowController"), QStringLiteral("Title"),
                                 QStringLiteral("Message"), QStringLiteral("OK"), QString(), QString(), 1);
    // A notice has a single button, so Escape can stand for it.
    EXPECT_EQ(runWithKey(notice, Qt::Key_Escape), 1);
    AlertWindowController question(QStringLiteral("AlertWindowController"), QStringLiteral("Title"),
                                   QStringLiteral("Message"), QStringLiteral("NO"), QStringLiteral("YES"),
                                   QString(), 1);
    // The answer is 1 because NO is button 1 here.
    EXPECT_EQ(runWithKey(question, Qt::Key_Escape), 1);
    // An alert without a No, a Quit or a Cancel waits for one of its buttons.
    AlertWindowController choice(QStringLiteral("AlertWindowController"), QStringLiteral("Title"),
                                 QStringLiteral("Message"), QStringLiteral("Replace"), QStringLiteral("Keep"),
                                 QString(), 1);
    // Button 1 is the default here, yet Escape must not choose it: neither Replace nor Keep means
    // backing out.
    EXPECT_EQ(runWithKey(choice, Qt::Key_Escape), std::nullopt);
    // The window's close button behaves as Escape.
    AlertWindowController closing(QStringLiteral("AlertWindowController"), QStringLiteral("Title"),
                                  QStringLiteral("Message"), QStringLiteral("Replace"),
                                  QStringLiteral("Keep"), QString(), 1);
    // The visibility is read straight after close, before a button ends the alert. Button 2 is
    // clicked because its answer differs from the default's 1, so a result of 2 can come only from
    // that click.
    bool stayedOpen = false;
    QTimer::singleShot(0, &closing, [&] {
        closing.close();
        stayedOpen = closing.isVisible();
        closing.cmdButton2()->click();
    });
    EXPECT_EQ(closing.exec(), 2);
    EXPECT_TRUE(stayedOpen);
}

TEST_F(AlertTest, AnAlertMovedAndClosedMakesTheNextOneOpenThere)
{
    {
        // The block destroys the first alert before the next is built, so the position can pass
        // between them only through the stored frame.
        AlertWindowController alert(QStringLiteral("AlertWindowController"), QStringLiteral("Moved"),
                                    QStringLiteral("Message"), QStringLiteral("OK"), QString(), QString(), 1);
        QTimer::singleShot(0, &alert, [&] {
            // Moved while the window is up, as a user would do it; the position has to be stored
            // when the alert closes.
            alert.move(140, 90);
            alert.cmdButton1()->click();
        });
        alert.exec();
    }
    // Any caller: a notice through the short form, answered by a responder, opens there too.
    QPoint where;
    AlertWindowController::setResponder([](const AlertRequest&) { return 1; });
    // This alert is never run. Its position is read right after construction, so the constructor
    // itself has to restore the frame.
    AlertWindowController next(QStringLiteral("AlertWindowController"), QStringLiteral("Next"),
                               QStringLiteral("Message"), QStringLiteral("OK"), QString(), QString(), 1);
    where = next.pos();
    EXPECT_EQ(where, QPoint(140, 90));
    EXPECT_TRUE(UserDefaults::isStored(QStringLiteral("vrkAlertPanelFrame")));
}

TEST_F(AlertTest, AMessageShowsWholeOrScrollsWithinTheScreen)
{
    // Builds a heading, an empty line and then the given number of entries, so 19 gives a message
    // of 21 lines.
    const auto lines = [](int count) {
        QStringList list{QStringLiteral("These items were not made:"), QString()};
        for (int i = 1; i <= count; ++i)
            list << QStringLiteral("Editor's Log by Camera Roll %1: Permission denied").arg(i);
        return list.join(QLatin1Char('\n'));
    };
    struct Case {
        const char* name;
        int lines;
        bool scrolls;
    };
    for (const Case& c : {Case{"nineteen lines", 19, false}, Case{"two hundred lines", 200, true}}) {
        SCOPED_TRACE(c.name);
        // The frame kept from a short alert before.
        UserDefaults::setValue(QStringLiteral("vrkAlertPanelFrame"), QRect(60, 60, 440, 150));
        AlertWindowController alert(QStringLiteral("AlertWindowController"), QStringLiteral("Failed"),
                                    lines(c.lines), QStringLiteral("OK"), QString(), QString(), 1);
        // The measurements are taken while the window is up and judged after exec has returned.
        struct Seen {
            QRect frame, available;
            int viewportHeight = 0, textHeight = 0, scrollRange = 0, lastLineBottom = 0;
        } seen;
        QTimer::singleShot(0, &alert, [&] {
            // frameGeometry includes the title bar and borders, and availableGeometry leaves out
            // the space taken by panels, so the whole window must fit into what a user can see.
            seen.frame = alert.frameGeometry();
            seen.available = alert.screen()->availableGeometry();
            QScrollBar* bar = alert.scrMessage()->verticalScrollBar();
            seen.viewportHeight = alert.scrMessage()->viewport()->height();
            seen.textHeight = alert.lblMessage()->height();
            // A maximum of 0 means that the whole message fits and there is nothing to scroll.
            seen.scrollRange = bar->maximum();
            // At the end of the scroll the last line stands inside the view.
            bar->setValue(bar->maximum());
            // Gives the label's lower edge in the coordinates of the view. A label 3000 high in a
            // view of 500 scrolls by 2500, which puts its edge at 500, just inside. A larger
            // result would mean text that cannot be reached.
            seen.lastLineBottom =
                alert.lblMessage()
                    ->mapTo(alert.scrMessage()->viewport(), QPoint(0, alert.lblMessage()->height()))
                    .y();
            if (c.scrolls) {
                // More than two colours shows that the picture is not blank and holds more than
                // plain text on a background.
                EXPECT_GT(
                    screenshot::colours(screenshot::save(alert, QStringLiteral("AlertWindowController"))), 2);
            }
            alert.cmdButton1()->click();
        });
        EXPECT_EQ(alert.exec(), 1);
        EXPECT_TRUE(seen.available.contains(seen.frame)) << seen.frame.height();
        EXPECT_EQ(seen.scrollRange > 0, c.scrolls);
        if (!c.scrolls) {
            EXPECT_LE(seen.textHeight, seen.viewportHeight);
        }
        EXPECT_LE(seen.lastLineBottom, seen.viewportHeight);
        // A minimum height, since a view squeezed to a few pixels could still scroll and pass the
        // checks above.
        EXPECT_GE(seen.viewportHeight, 40);
    }
}

TEST(ProgressWindow, RunsFromZeroToTheStepCountWithEachStepsLabel)
{
    ProgressWindowController progress;
    progress.begin(QStringLiteral("Printing the lined script"), 3);
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Printing the lined script"));
    EXPECT_EQ(progress.pgiProgress()->minimum(), 0);
    EXPECT_EQ(progress.pgiProgress()->maximum(), 3);
    EXPECT_EQ(progress.pgiProgress()->value(), 0);
    // The label stays empty until the first step, when it names the work under way.
    EXPECT_TRUE(progress.lblProgress()->text().isEmpty());
    // begin shows the window by itself; the caller makes no separate call for it.
    EXPECT_TRUE(progress.isVisible());
    const QStringList labels = {QStringLiteral("Page 1"), QStringLiteral("Page 2"), QStringLiteral("Page 3")};
    // One step sets the label and moves the bar by one, so as many steps as begin was given end
    // exactly at the maximum.
    for (int k = 1; k <= 3; ++k) {
        progress.step(labels.at(k - 1));
        EXPECT_EQ(progress.lblProgress()->text(), labels.at(k - 1));
        EXPECT_EQ(progress.pgiProgress()->value(), k);
    }
}

// The job never returns to the event loop between steps, so each step must paint what it changed
// before it returns; and paint it once, as a long job steps hundreds of times.
TEST(ProgressWindow, EachStepPaintsItsLabelAndBarOnceBeforeItReturns)
{
    // Records what the label and the bar hold at the moment a paint event reaches them. It is
    // declared before the progress window, so it outlives the widgets it watches.
    struct Painted : QObject {
        QStringList labels;
        QList<int> values;
        QLabel* label = nullptr;
        QProgressBar* bar = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched == label)
                labels << label->text();
            if (event->type() == QEvent::Paint && watched == bar)
                values << bar->value();
            // Answering false lets the event go on to the widget, so the painting itself is not
            // suppressed.
            return false;
        }
    } painted;
    ProgressWindowController progress;
    progress.begin(QStringLiteral("Processing Full Facing and Lined Script"), 5);
    // Works off the paints still pending from begin, which would otherwise be counted with the
    // first step.
    QCoreApplication::processEvents();
    painted.label = progress.lblProgress();
    painted.bar = progress.pgiProgress();
    painted.label->installEventFilter(&painted);
    painted.bar->installEventFilter(&painted);
    for (int k = 1; k <= 5; ++k) {
        // Emptied before each step, so a late or repeated paint is charged to the step that caused
        // it.
        painted.labels.clear();
        painted.values.clear();
        const QString message = QStringLiteral("Processing Script Page %1 (%1 of 5)...").arg(k);
        progress.step(message);
        // No events are processed between the step and this check, so the paint must have happened
        // inside step. The joined text equals the message just when there was one paint: none
        // gives an empty string, and two give the message twice with a bar between.
        EXPECT_EQ(painted.labels.join(u'|'), message) << k;
        EXPECT_EQ(painted.values, QList<int>{k}) << k;
    }
}

TEST(FlippedViewTest, PlacesASubviewAtTheOriginInItsTopLeftCorner)
{
    FlippedView view;
    view.resize(200, 100);
    QWidget child(&view);
    child.setGeometry(0, 0, 10, 10);
    // Qt already counts y downwards from the top left corner, so a flipped view needs no
    // conversion: a child placed at 0, 0 stands in that corner.
    EXPECT_TRUE(view.isFlipped());
    EXPECT_EQ(child.mapTo(&view, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(view.rect().topLeft(), QPoint(0, 0));
}
