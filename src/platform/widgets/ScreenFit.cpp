#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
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

class FitOnShow : public QObject
{
public:
    explicit FitOnShow(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            ScreenFit::fitWindow(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

void fitNow(QWidget* window)
{
    QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameMargins(window);
    const QSize room(std::max(1, available.width() - frame.left() - frame.right()),
                     std::max(1, available.height() - frame.top() - frame.bottom()));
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

} // namespace

namespace ScreenFit
{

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
