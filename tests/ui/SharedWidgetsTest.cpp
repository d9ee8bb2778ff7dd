// The twin tables that scroll as one, the tables and combo boxes and their keyboard focus, and the
// view that tells single from double clicks.
#include "ui/ComboBox.h"
#include "ui/DoubleClickView.h"
#include "ui/DualTableView.h"
#include "ui/DualTableViewScrollView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Scrolling, keyboard focus and click counting are checked on real widgets driven from code. The
// scroll test links two tables over one model in both directions, moves one scroll bar and reads
// the other. The click test sends mouse events with chosen timestamps, so its result does not
// depend on how fast the machine runs. The focus test needs an active window before it can start.
struct TwinTables {
    // Declared first and so destroyed last. The tables become its children through the layout but
    // are members too; they must be gone before the window, which would otherwise delete them
    // itself.
    QWidget window;
    // Also outlives the tables that show it, since setModel() does not take ownership.
    QStandardItemModel model{200, 12};
    DualTableViewScrollView narrow;
    DualTableViewScrollView wide;

    TwinTables()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(&narrow);
        layout->addWidget(&wide);
        narrow.setModel(&model);
        wide.setModel(&model);
        // Twelve columns of 160 make 1920 pixels, far more than the 700 of the window. The other
        // table keeps its default widths, so the two have different horizontal ranges.
        for (int column = 0; column < 12; ++column)
            wide.setColumnWidth(column, 160);
        window.resize(700, 300);
        window.show();
        // Each table is told about its twin separately, so following works both ways only with
        // both calls.
        narrow.setSynchronizedScrollView(&wide);
        wide.setSynchronizedScrollView(&narrow);
        // The scroll ranges are worked out during layout; before these events have run, the maxima
        // checked by the test may still be zero.
        QApplication::processEvents();
    }
};

void send(QWidget* target, QEvent::Type type, quint64 timestamp)
{
    // A mouse event reports the buttons held after it happened, so a release names the left button
    // as its cause but none as still down.
    QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // The view is meant to judge the gap between clicks from this time, not from the clock.
    event.setTimestamp(timestamp);
    QApplication::sendEvent(target, &event);
}

// One click at the moment given, in milliseconds; a second press that comes soon enough arrives as
// a double-click event, the way the platform sends it.
void click(QWidget* target, quint64 at, bool asDoubleClick = false)
{
    send(target, asDoubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at);
    send(target, QEvent::MouseButtonRelease, at + 10);
}

} // namespace

TEST(DualTableViewScrollViewTest, AVerticalScrollMovesTheTwinByTheSameAmountAndNothingElse)
{
    TwinTables twins;
    // A scroll bar clamps values beyond its maximum, so these ranges make sure that the positions
    // set below can be reached.
    ASSERT_GT(twins.wide.verticalScrollBar()->maximum(), 400);
    ASSERT_GT(twins.narrow.horizontalScrollBar()->maximum(), 50);
    // An offset other than zero would give away a vertical scroll that also copied the horizontal
    // position.
    twins.narrow.horizontalScrollBar()->setValue(40);
    QSignalSpy narrowFollowed(&twins.narrow, &DualTableViewScrollView::followedTwin);
    QSignalSpy wideFollowed(&twins.wide, &DualTableViewScrollView::followedTwin);

    twins.wide.verticalScrollBar()->setValue(200);
    EXPECT_EQ(twins.narrow.verticalScrollBar()->value(), 200);
    EXPECT_EQ(twins.narrow.horizontalScrollBar()->value(), 40);
    // One exchange: the narrow table followed, and its own move found the wide one in place.
    EXPECT_EQ(narrowFollowed.count(), 1);
    EXPECT_EQ(wideFollowed.count(), 0);

    twins.wide.horizontalScrollBar()->setValue(300);
    EXPECT_EQ(twins.narrow.horizontalScrollBar()->value(), 40);
    EXPECT_EQ(twins.narrow.verticalScrollBar()->value(), 200);
    twins.narrow.horizontalScrollBar()->setValue(10);
    EXPECT_EQ(twins.wide.horizontalScrollBar()->value(), 300);
    EXPECT_EQ(twins.wide.verticalScrollBar()->value(), 200);
    // The total is still the one from the vertical scroll, so the sideways moves were not passed
    // on at all.
    EXPECT_EQ(narrowFollowed.count() + wideFollowed.count(), 1);

    // Stopping on the follower is enough: the wide table still names it as its twin, yet the move
    // from 200 to 0 leaves it at 200.
    twins.narrow.stopSynching();
    twins.wide.verticalScrollBar()->setValue(0);
    EXPECT_EQ(twins.narrow.verticalScrollBar()->value(), 200);
}

TEST(FocusWidgetsTest, TheTableNeverTakesTheFocusAndTheComboBoxAlwaysDoes)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* field = new QLineEdit;
    auto* table = new DualTableView;
    auto* combo = new ComboBox;
    combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    layout->addWidget(field);
    layout->addWidget(table);
    layout->addWidget(combo);
    window.show();
    window.activateWindow();
    // A widget reports keyboard focus only inside the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    // An item view receives its mouse events on the viewport, so the click goes there.
    QTest::mouseClick(table->viewport(), Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus());
    table->setFocus();
    EXPECT_FALSE(table->hasFocus());
    EXPECT_EQ(table->focusPolicy(), Qt::NoFocus);

    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(combo->hasFocus()) << "the tab skips the table and lands on the combo box";
    field->setFocus();
    QTest::mouseClick(combo, Qt::LeftButton);
    // The click opens the list, which is closed again before the focus is read.
    combo->hidePopup();
    EXPECT_TRUE(combo->hasFocus());
}

TEST(DoubleClickViewTest, TellsSingleFromDoubleClicksAndIgnoresFurtherClicks)
{
    DoubleClickView view(QStringLiteral("Scene 12"));
    QSignalSpy single(&view, &DoubleClickView::singleAction);
    QSignalSpy twice(&view, &DoubleClickView::doubleAction);
    // A quarter of the system's own interval keeps the clicks close together on any setting. With
    // 400 milliseconds they fall at 1000, 1100 and 1200.
    const quint64 soon = quint64(QApplication::doubleClickInterval()) / 4;

    click(&view, 1000);
    // The single action comes with the first click and does not wait to see whether a second
    // follows, so a double click sends both signals in turn.
    EXPECT_EQ(single.count(), 1);
    EXPECT_EQ(twice.count(), 0);
    click(&view, 1000 + soon, true);
    EXPECT_EQ(single.count(), 1);
    EXPECT_EQ(twice.count(), 1);
    EXPECT_EQ(twice.constFirst().constFirst().value<DoubleClickView*>(), &view);
    // Sent as an ordinary press, yet it must not count as a new single click, because it is still
    // within the same run.
    click(&view, 1000 + 2 * soon);
    EXPECT_EQ(single.count(), 1);
    EXPECT_EQ(twice.count(), 1) << "the third release of a triple click sends nothing";

    // A click long after starts a new run.
    click(&view, 1000 + 10 * quint64(QApplication::doubleClickInterval()));
    EXPECT_EQ(single.count(), 2);

    // A view nobody listens to takes its clicks quietly.
    DoubleClickView alone;
    click(&alone, 5000);
    click(&alone, 5000 + soon, true);
    // The count goes on without any connected slot.
    EXPECT_EQ(alone.clickCount(), 2);
}
