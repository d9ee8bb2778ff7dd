// Child windows: kept above their parent as its transients, moved with it, and let go when either
// window goes.
#include "platform/widgets/ChildWindows.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Puts real top-level windows on screen and checks how a child follows its parent. Windows are
// linked with ChildWindows::addChildWindow, a parent is moved or destroyed, settle() lets the
// events run, and only then are position, visibility and link compared. The tests own the windows
// through unique_ptr, so parent and child can go in either order.
std::unique_ptr<QWidget> shownWindow(const QPoint& at)
{
    auto window = std::make_unique<QWidget>();
    window->resize(200, 120);
    window->move(at);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

// Handling one event can post another, so a single round might return before the child has been
// moved.
void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

} // namespace

TEST(ChildWindows, AChildRidesOnItsParentUntilRemoved)
{
    auto parent = shownWindow(QPoint(100, 100));
    // Never shown by the test itself, so it can only become visible through its parent.
    auto child = std::make_unique<QWidget>();
    child->resize(80, 60);
    child->move(150, 130);

    ChildWindows::addChildWindow(child.get(), parent.get());
    settle();
    EXPECT_EQ(ChildWindows::parentWindow(child.get()), parent.get());
    EXPECT_TRUE(child->isVisible()) << "a parent on screen brings its child on screen";
    // A widget has no window handle until its native window is created, and the next line needs
    // one.
    ASSERT_NE(child->windowHandle(), nullptr);
    EXPECT_EQ(child->windowHandle()->transientParent(), parent->windowHandle());

    const QPoint childAt = child->pos();
    parent->move(parent->pos() + QPoint(40, 25));
    settle();
    EXPECT_EQ(child->pos(), childAt + QPoint(40, 25));

    ChildWindows::removeChildWindow(child.get());
    EXPECT_EQ(ChildWindows::parentWindow(child.get()), nullptr);
    EXPECT_EQ(child->windowHandle()->transientParent(), nullptr);
    // Read again after the removal, so that only the parent's second move could change it.
    const QPoint alone = child->pos();
    parent->move(parent->pos() + QPoint(-30, 10));
    settle();
    EXPECT_EQ(child->pos(), alone);
    // Removing a window that is no child does nothing.
    ChildWindows::removeChildWindow(child.get());
}

TEST(ChildWindows, AChildMovesToANewParentAndIsLetGoWhenItsParentGoes)
{
    auto first = shownWindow(QPoint(50, 50));
    auto second = shownWindow(QPoint(400, 50));
    auto child = std::make_unique<QWidget>();
    child->resize(80, 60);
    ChildWindows::addChildWindow(child.get(), first.get());
    // Added without being removed first: the new parent replaces the old one, whose moves no
    // longer count.
    ChildWindows::addChildWindow(child.get(), second.get());
    settle();
    EXPECT_EQ(ChildWindows::parentWindow(child.get()), second.get());

    const QPoint childAt = child->pos();
    first->move(first->pos() + QPoint(10, 10));
    settle();
    EXPECT_EQ(child->pos(), childAt);

    // The child outlives its parent and stays on screen; only the link goes.
    second.reset();
    settle();
    EXPECT_EQ(ChildWindows::parentWindow(child.get()), nullptr);
    EXPECT_TRUE(child->isVisible());

    // A parent not on screen yet is placed without moving its child.
    QWidget hidden;
    // The first placing of a hidden parent is not a move to follow, so the child keeps its
    // position.
    ChildWindows::addChildWindow(child.get(), &hidden);
    const QPoint before = child->pos();
    hidden.move(300, 300);
    hidden.show();
    settle();
    EXPECT_EQ(child->pos(), before);
    // A child going away leaves nothing behind.
    child.reset();
    // If the link outlived the child, this move would reach a destroyed widget.
    hidden.move(320, 320);
    settle();
}
