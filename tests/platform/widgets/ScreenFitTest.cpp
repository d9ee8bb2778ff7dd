#include "platform/widgets/ScreenFit.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A window kept fitted opens inside its screen's available area, at most its size, whatever size
// and place it asked for; one that fits stays as it was.
TEST(ScreenFit, AWindowOpensInsideTheScreensAvailableArea)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize screen = available.size();
    const struct {
        const char* name;
        QRect asked;
        QSize minimum;
        bool staysAsAsked;
    } cases[] = {
        {"larger than the screen", QRect(available.topLeft(), screen + QSize(400, 300)), QSize(), false},
        {"a minimum larger than the screen", QRect(available.topLeft(), screen + QSize(100, 100)),
         screen + QSize(100, 100), false},
        {"below the screen's bottom",
         QRect(available.left() + 20, available.bottom() - 60, screen.width() / 2, screen.height() * 2 / 3),
         QSize(), false},
        {"left of the screen", QRect(available.left() - 200, available.top() + 10, 300, 200), QSize(), false},
        {"inside", QRect(available.left() + 10, available.top() + 10, 300, 200), QSize(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<QWidget>();
        if (c.minimum.isValid())
            window->setMinimumSize(c.minimum);
        window->setGeometry(c.asked);
        ScreenFit::keepFitted(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(20);
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        if (c.staysAsAsked)
            EXPECT_EQ(window->geometry(), c.asked);
        else
            EXPECT_EQ(window->size(), window->size().boundedTo(c.asked.size()));
    }
}

// A window with a menu bar opens wide enough for every menu of the bar, none of them behind the
// bar's overflow button, where the screen has the room; where it has not, it is as wide as the
// screen allows.
TEST(ScreenFit, AWindowOpensWideEnoughForItsMenus)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int menus : {6, 40}) {
        SCOPED_TRACE(menus);
        QMainWindow window;
        for (int i = 0; i < menus; ++i)
            window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i + 1));
        window.setCentralWidget(new QWidget);
        window.resize(200, 150);
        ScreenFit::keepFitted(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        const int needed = ScreenFit::menusWidth(window.menuBar());
        EXPECT_TRUE(available.contains(window.frameGeometry()));
        if (needed <= available.width() - 20) {
            EXPECT_GE(window.width(), needed);
            const auto* overflow =
                window.menuBar()->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
            EXPECT_TRUE(!overflow || !overflow->isVisible());
        } else {
            EXPECT_GE(window.frameGeometry().width(), available.width() - 20);
        }
    }
}

// Two windows placed side by side never stand over each other and stay inside the screen: beside
// each other where the width allows, one below the other where the height does, else sharing the
// width down to their least.
TEST(ScreenFit, TwoWindowsPlacedSideBySideStandApart)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QSize first, second, least;
        bool beside;
    } cases[] = {
        {"room beside", QSize(available.width() / 3, 200), QSize(available.width() / 3, 150), QSize(), true},
        {"room below", QSize(available.width() * 2 / 3, available.height() / 3),
         QSize(available.width() / 2, available.height() / 3), QSize(), false},
        {"room for neither", QSize(available.width() * 2 / 3, available.height() * 2 / 3),
         QSize(available.width() * 2 / 3, available.height() * 2 / 3), QSize(150, 100), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget first;
        QWidget second;
        if (c.least.isValid()) {
            first.setMinimumSize(c.least);
            second.setMinimumSize(c.least);
        }
        first.resize(c.first);
        second.resize(c.second);
        ScreenFit::keepFitted(&first);
        ScreenFit::keepFitted(&second);
        // The second is on screen already, where the first will open.
        second.move(available.topLeft() + QPoint(40, 40));
        second.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
        ScreenFit::placeSideBySide(&first, &second);
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        QTest::qWait(20);
        EXPECT_FALSE(first.frameGeometry().intersects(second.frameGeometry()));
        EXPECT_TRUE(available.contains(first.frameGeometry()));
        EXPECT_TRUE(available.contains(second.frameGeometry()));
        if (c.beside)
            EXPECT_LT(first.frameGeometry().right(), second.frameGeometry().left());
        else
            EXPECT_LT(first.frameGeometry().bottom(), second.frameGeometry().top());
    }
}
