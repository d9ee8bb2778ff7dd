#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace
{

constexpr const char* KeptFitted = "corvinaKeptFitted";

// The frame the window system puts around a window: the shown window's own, else that of another
// window on screen, else a title bar and thin borders.
QMargins frameMargins(const QWidget* window)
{
    const auto margins = [](const QWidget* shown) {
        const QRect frame = shown->frameGeometry();
        const QRect inner = shown->geometry();
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    };
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        return margins(window);
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && other->frameGeometry() != other->geometry())
            return margins(other);
    return window->isVisible() ? QMargins() : QMargins(4, 30, 4, 4);
}

QScreen* screenOf(const QWidget* window)
{
    if (const QWidget* parent = window->parentWidget())
        return parent->window()->screen();
    if (window->isVisible())
        return window->screen();
    // A window not shown yet opens where the active window is, else on the main screen.
    if (const QWidget* active = QApplication::activeWindow())
        return active->screen();
    return QGuiApplication::primaryScreen();
}

void fitNow(QWidget* window);

// Fits the window at every show, and again as the window system places and frames it in the
// moment after: a window manager may put its frame around the window only once it is mapped, and
// the title bar it adds must not stand above the screen.
class FitOnShow : public QObject
{
public:
    explicit FitOnShow(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::Show) {
                ScreenFit::fitWindow(window);
                m_shown.start();
            } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                       event->spontaneous() && m_shown.isValid() && m_shown.elapsed() < PlacingTime &&
                       !m_fitting) {
                m_fitting = true;
                fitNow(window);
                m_fitting = false;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // How long after a show the window system's moves count as its placing the window.
    static constexpr qint64 PlacingTime = 1500;
    QElapsedTimer m_shown;
    bool m_fitting = false;
};

// The window's own menu bar (not one of a window inside it), or null.
QMenuBar* menuBarOf(const QWidget* window)
{
    for (QMenuBar* bar : window->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (!bar->isNativeMenuBar())
            return bar;
    return nullptr;
}

void fitNow(QWidget* window)
{
    QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameMargins(window);
    const QSize room(std::max(1, available.width() - frame.left() - frame.right()),
                     std::max(1, available.height() - frame.top() - frame.bottom()));
    // Every menu of its bar showing, as far as the area allows.
    if (QMenuBar* bar = menuBarOf(window)) {
        const int needed = std::min(ScreenFit::menusWidth(bar), room.width());
        if (window->width() < needed && window->maximumWidth() >= needed)
            window->resize(needed, window->height());
    }
    const QSize minimum = window->minimumSize();
    if (minimum.width() > room.width() || minimum.height() > room.height())
        window->setMinimumSize(std::min(minimum.width(), room.width()),
                               std::min(minimum.height(), room.height()));
    const QSize size = window->size();
    if (size.width() > room.width() || size.height() > room.height())
        window->resize(std::min(size.width(), room.width()), std::min(size.height(), room.height()));

    // The frame as it will stand, moved in where it leaves the area.
    QRect outer = window->geometry().marginsAdded(frame);
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved)) {
        // Not placed yet: the window system places it; only its size had to fit.
        return;
    }
    const QPoint before = outer.topLeft();
    outer.moveLeft(std::clamp(outer.left(), available.left(),
                              std::max(available.left(), available.right() - outer.width() + 1)));
    outer.moveTop(std::clamp(outer.top(), available.top(),
                             std::max(available.top(), available.bottom() - outer.height() + 1)));
    if (outer.topLeft() != before)
        window->move(window->pos() + (outer.topLeft() - before));
}

// The frame of a window as it stands, or will stand once shown.
QRect outerFrame(const QWidget* window)
{
    return window->geometry().marginsAdded(frameMargins(window));
}

// Moves the window so its frame's top left is at the point. Its inner rectangle is set, as the
// frame of a window not shown yet is only estimated: fitting it later reckons with the same frame.
void moveFrameTo(QWidget* window, const QPoint& topLeft)
{
    const QMargins frame = frameMargins(window);
    window->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window->size()));
}

} // namespace

namespace ScreenFit
{

int menusWidth(QMenuBar* bar)
{
    // As the bar lays its items out: each item's text in the style's item, the spacing between.
    bar->ensurePolished();
    const QStyle* style = bar->style();
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar);
    const int margin = style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar);
    const int panel = style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar);
    int width = 2 * (margin + panel);
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        QStyleOptionMenuItem option;
        option.initFrom(bar);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.checkType = QStyleOptionMenuItem::NotCheckable;
        option.text = action->text();
        option.icon = action->icon();
        const QSize text = bar->fontMetrics().size(Qt::TextShowMnemonic, action->text());
        width += style->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, bar).width() + spacing;
    }
    if (const QWidget* corner = bar->cornerWidget(Qt::TopRightCorner); corner && corner->isVisibleTo(bar))
        width += corner->sizeHint().width();
    return width;
}

void placeSideBySide(QWidget* first, QWidget* second)
{
    if (!first || !second || first == second)
        return;
    fitNow(first);
    QScreen* screen = screenOf(first);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize one = outerFrame(first).size();
    const QSize two = outerFrame(second).size();
    const auto centred = [](int start, int room, int length) {
        return start + std::max(0, (room - length) / 2);
    };
    if (one.width() + two.width() <= area.width()) {
        const int left = centred(area.left(), area.width(), one.width() + two.width());
        const int top = centred(area.top(), area.height(), std::max(one.height(), two.height()));
        moveFrameTo(first, QPoint(left, top));
        moveFrameTo(second, QPoint(left + one.width(), top));
    } else if (one.height() + two.height() <= area.height()) {
        const int top = centred(area.top(), area.height(), one.height() + two.height());
        const int left = centred(area.left(), area.width(), std::max(one.width(), two.width()));
        moveFrameTo(first, QPoint(left, top));
        moveFrameTo(second, QPoint(left, top + one.height()));
    } else {
        // The two share the width, each down to its least where needed; the second takes what
        // the first leaves beside it.
        const QMargins outerOne = frameMargins(first);
        const QMargins outerTwo = frameMargins(second);
        const int leastOne = std::max(first->minimumWidth(), first->minimumSizeHint().width()) +
                             outerOne.left() + outerOne.right();
        const int leastTwo = std::max(second->minimumWidth(), second->minimumSizeHint().width()) +
                             outerTwo.left() + outerTwo.right();
        const int widthOne = std::max(leastOne, std::min(one.width(), area.width() - leastTwo));
        first->resize(widthOne - outerOne.left() - outerOne.right(), first->height());
        moveFrameTo(first, area.topLeft());
        const int widthTwo = std::max(leastTwo, area.width() - widthOne);
        second->resize(widthTwo - outerTwo.left() - outerTwo.right(),
                       std::min(second->height(), area.height() - outerTwo.top() - outerTwo.bottom()));
        moveFrameTo(second,
                    QPoint(std::min(area.left() + widthOne, area.right() + 1 - widthTwo), area.top()));
    }
    fitNow(second);
}

void fitWindow(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    fitNow(window);
    // Once shown, the window system has placed it and given it its frame: it is looked at again.
    QTimer::singleShot(0, window, [shown = QPointer<QWidget>(window)] {
        if (shown && shown->isVisible())
            fitNow(shown);
    });
}

void keepFitted(QWidget* window)
{
    if (!window || window->property(KeptFitted).toBool())
        return;
    window->setProperty(KeptFitted, true);
    new FitOnShow(window);
}

} // namespace ScreenFit
