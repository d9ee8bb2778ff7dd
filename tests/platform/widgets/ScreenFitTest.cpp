#include "platform/widgets/ScreenFit.h"

#include <QGuiApplication>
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
