/*
 * Links child windows to parents in a hash table held by one process-wide event filter. The public
 * functions drop null arguments and hand on to that filter. Adding a link installs the filter on
 * the parent; from then on a parent's Move event shifts its children and its WindowActivate event
 * raises the visible ones. A link ends by removal or when either widget is destroyed.
 */
#include "platform/widgets/ChildWindows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace
{

bool windowsCanBePlaced()
{
    // A prefix match, so that plugin names such as "wayland-egl" count too.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Watches the parents: their moves and activations reach their children.
class ChildWindowKeeper : public QObject
{
public:
    struct Link {
        QPointer<QWidget> child;
        QPointer<QWidget> parent;
        // The parent's top left corner as last seen; the next Move event is measured against it.
        QPoint parentPosition;
    };

    static ChildWindowKeeper& shared()
    {
        // Never deleted, so no static destructor can take it away before the last widgets.
        static auto* keeper = new ChildWindowKeeper;
        return *keeper;
    }

    void add(QWidget* child, QWidget* parent)
    {
        // Drops an earlier link first, so a child has one parent and its destroyed connection
        // isn't doubled.
        remove(child);
        m_links.insert(child, {child, parent, parent->geometry().topLeft()});
        parent->installEventFilter(this);
        // By the time destroyed is emitted the widget part is gone; the pointer serves only as a
        // key.
        connect(child, &QObject::destroyed, this, [this, child] { m_links.remove(child); });
        connect(parent, &QObject::destroyed, this, [this, parent] { forgetParent(parent); });
        // winId() forces the native windows into being; without them windowHandle() could be null.
        child->winId();
        parent->winId();
        if (QWindow* handle = child->windowHandle())
            handle->setTransientParent(parent->windowHandle());
        if (parent->isVisible())
            child->show();
        if (child->isVisible())
            child->raise();
    }

    void remove(QWidget* child)
    {
        const auto found = m_links.find(child);
        if (found == m_links.end())
            return;
        // Copied out because erasing invalidates the iterator.
        const QPointer<QWidget> parent = found->parent;
        m_links.erase(found);
        disconnect(child, &QObject::destroyed, this, nullptr);
        if (QWindow* handle = child->windowHandle())
            handle->setTransientParent(nullptr);
        // Siblings still linked to this parent need the filter.
        if (parent && !hasChildren(parent)) {
            parent->removeEventFilter(this);
            disconnect(parent, &QObject::destroyed, this, nullptr);
        }
    }

    QWidget* parentOf(const QWidget* child) const
    {
        const auto found = m_links.constFind(const_cast<QWidget*>(child));
        return found == m_links.cend() ? nullptr : found->parent.data();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate) {
            auto* parent = static_cast<QWidget*>(watched);
            for (Link& link : m_links) {
                if (link.parent != parent || !link.child)
                    continue;
                if (event->type() == QEvent::Move) {
                    const QPoint position = parent->geometry().topLeft();
                    // A parent not yet on screen is being placed: its child keeps its place.
                    if (parent->isVisible() && windowsCanBePlaced() && position != link.parentPosition)
                        link.child->move(link.child->pos() + (position - link.parentPosition));
                    // Recorded even when the child stays put, so a later move counts only its own
                    // distance: from (100,100) to (130,90) shifts the child by (30,-10).
                    link.parentPosition = position;
                } else if (link.child->isVisible()) {
                    link.child->raise();
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool hasChildren(const QWidget* parent) const
    {
        for (const Link& link : m_links)
            if (link.parent == parent)
                return true;
        return false;
    }

    void forgetParent(QObject* parent)
    {
        for (auto it = m_links.begin(); it != m_links.end();) {
            // QPointers are cleared before destroyed is emitted, so the dying parent's links
            // already read null.
            if (it->parent == nullptr || it->parent == parent) {
                if (it->child && it->child->windowHandle())
                    it->child->windowHandle()->setTransientParent(nullptr);
                it = m_links.erase(it);
            } else {
                ++it;
            }
        }
    }

    QHash<QWidget*, Link> m_links;
};

} // namespace

namespace ChildWindows
{

void addChildWindow(QWidget* child, QWidget* parent)
{
    // A window linked to itself would answer its own move with another.
    if (!child || !parent || child == parent)
        return;
    ChildWindowKeeper::shared().add(child, parent);
}

void removeChildWindow(QWidget* child)
{
    if (child)
        ChildWindowKeeper::shared().remove(child);
}

QWidget* parentWindow(const QWidget* child)
{
    return child ? ChildWindowKeeper::shared().parentOf(child) : nullptr;
}

} // namespace ChildWindows
