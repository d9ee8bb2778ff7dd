// The windows of a day as a small laptop's screen (1366 × 768) and a larger one (1600 × 1000) show
// them: each opens at its layout's size inside the screen with every menu of its bar in sight,
// every menu fits the screen's height, the scene list shows its page columns, and a frame kept from
// a screen it no longer fits comes back inside this one, title bar and all.
#include "JourneySupport.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "shootdays/ShootDaysWindowController.h"
#include "ui/SceneListModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace
{

using journey::JourneyTest;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class ScreenJourney : public JourneyTest
{
protected:
    static QRect available(const QWidget* window) { return window->screen()->availableGeometry(); }

    // Every menu of the window's bar in sight (none behind the bar's overflow button), and each one,
    // opened, inside the screen's height.
    void expectMenusFit(QWidget* window)
    {
        const std::string name = window->windowTitle().toStdString();
        QMenuBar* bar = static_cast<QMainWindow*>(window)->menuBar();
        const auto* overflow = bar->findChild<QToolButton*>(s("qt_menubar_ext_button"));
        EXPECT_TRUE(!overflow || !overflow->isVisible())
            << name << ": menus hidden behind the overflow button";
        for (QAction* entry : bar->actions()) {
            if (!entry->isVisible() || !entry->menu())
                continue;
            const QRect shown = bar->actionGeometry(entry);
            EXPECT_TRUE(!shown.isEmpty() && bar->rect().contains(shown))
                << name << ": menu " << entry->text().toStdString() << " is not in sight";
            // Filled and validated as when it opens.
            emit entry->menu()->aboutToShow();
            EXPECT_LE(entry->menu()->sizeHint().height(), available(window).height())
                << name << ": menu " << entry->text().toStdString() << " is taller than the screen";
            emit entry->menu()->aboutToHide();
        }
    }
};

TEST_F(ScreenJourney, EachWindowOpensInsideTheScreenWithItsMenusAndColumnsInSight)
{
    SCOPED_TRACE(journey::screenName().toStdString());
    // The start window: every menu of the program in sight.
    QMainWindow* start = app().applicationWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(start));
    step(start, s("start-window"));
    expectMenusFit(start);

    // A new production: its scene list shows the page columns beside the scene's place.
    Document* document = newProduction(s("Screen.corvina"));
    ASSERT_NE(document, nullptr);
    step(document->window(), s("production-window"));
    expectMenusFit(document->window());
    auto* scenes = document->window()->findChild<QTableView*>(s("lstScenesCurrent"));
    ASSERT_NE(scenes, nullptr);
    for (const char* column : {"scriptedEighths", "scriptedPages", "eighthsCredited", "pagesCredited"}) {
        const QHeaderView* header = scenes->horizontalHeader();
        const int section = SceneListModel::columnOf(s(column));
        const int left = header->sectionViewportPosition(section);
        EXPECT_TRUE(left >= 0 && left + header->sectionSize(section) <= scenes->viewport()->width())
            << column << " is out of sight, at " << left << " of " << scenes->viewport()->width();
    }

    // The shoot-days window of a production without a day: at its layout's size, its title and
    // menus in sight.
    ASSERT_TRUE(choose(document->window(), s("Production > Shoot Days")));
    auto* days = windowOf<ShootDaysWindowController>(document);
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(days->window()));
    step(days->window(), s("shoot-days-without-a-day"));
    const QRect area = available(days->window());
    EXPECT_GE(days->window()->frameGeometry().width(), std::min(1400, area.width() - 8));
    expectMenusFit(days->window());

    // Kept from a larger screen, its frame stood above the top and wider than this screen: it
    // comes back inside, its title bar on screen.
    days->window()->setGeometry(area.left() - 40, area.top() - 60, area.width() + 300, area.height() + 200);
    settle();
    days->window()->close();
    settle();
    ASSERT_TRUE(choose(document->window(), s("Production > Shoot Days")));
    days = windowOf<ShootDaysWindowController>(document);
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(days->window()));
    settle(50);
    step(days->window(), s("shoot-days-frame-kept"));
    EXPECT_GE(days->window()->frameGeometry().top(), area.top());
    EXPECT_GE(days->window()->frameGeometry().left(), area.left());
    expectMenusFit(days->window());
}

} // namespace
