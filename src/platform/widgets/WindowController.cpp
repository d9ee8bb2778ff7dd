/*
 * Follows one top-level window from setWindow to its close, through an event filter on the window
 * and a property that leads from the window back to its controller. Closing a visible window ends
 * in the event filter either way: close() sets m_closing first, which skips the question, while a
 * close by the user arrives with it unset and is asked. The frame is saved before the signals go
 * out, and once m_closed is set the window can neither be shown nor closed again through the
 * controller.
 */
#include "platform/widgets/WindowController.h"

#include "platform/core/UserDefaults.h"
#include "platform/widgets/ScreenFit.h"

#include <QCloseEvent>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace
{

// The window's property that names its controller.
constexpr const char* ControllerProperty = "corvinaWindowController";

} // namespace

WindowController::WindowController(const QString& windowNibName, QObject* parent)
    : QObject(parent), m_windowNibName(windowNibName)
{
}

WindowController::~WindowController()
{
    // The window is destroyed with the members, after this body, so the filter and the property go
    // first; controllerOf then answers null while the window is being torn down.
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->setProperty(ControllerProperty, QVariant());
    }
}

WindowController* WindowController::controllerOf(const QWidget* window)
{
    if (!window)
        return nullptr;
    return qobject_cast<WindowController*>(window->property(ControllerProperty).value<QObject*>());
}

void WindowController::setWindow(QWidget* window)
{
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->setProperty(ControllerProperty, QVariant());
    }
    m_window.reset(window);
    if (m_window) {
        m_window->installEventFilter(this);
        m_window->setProperty(ControllerProperty, QVariant::fromValue<QObject*>(this));
        ScreenFit::keepFitted(m_window.get());
    }
}

void WindowController::showWindow()
{
    if (!m_window || m_closed)
        return;
    // Only the first showing restores the frame, and does so before show(); later ones leave the
    // window where the user put it.
    if (!m_shownOnce && !m_frameAutosaveName.isEmpty()) {
        const QByteArray frame = UserDefaults::value(QString::fromLatin1(WindowFramesKey))
                                     .toMap()
                                     .value(m_frameAutosaveName)
                                     .toByteArray();
        if (!frame.isEmpty())
            m_window->restoreGeometry(frame);
    }
    m_shownOnce = true;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool WindowController::close()
{
    if (m_closed || m_closing)
        return false;
    m_closing = true;
    if (m_window && m_window->isVisible()) {
        m_window->close();
    } else {
        // A window never shown gets no close event; it closes all the same.
        emit windowWillClose(this);
        m_closed = true;
        emit closed(this);
    }
    return true;
}

void WindowController::saveFrame() const
{
    if (m_frameAutosaveName.isEmpty() || !m_window || !m_window->isVisible())
        return;
    // The whole map is read and written back with one entry changed, so the frames kept under
    // other names survive.
    QVariantMap frames = UserDefaults::value(QString::fromLatin1(WindowFramesKey)).toMap();
    frames.insert(m_frameAutosaveName, m_window->saveGeometry());
    UserDefaults::setValue(QString::fromLatin1(WindowFramesKey), frames);
}

bool WindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        if (event->type() == QEvent::WindowActivate) {
            emit windowDidBecomeKey(this);
        } else if (event->type() == QEvent::Close) {
            // A close event after the close goes on to the window without a second save or signal.
            if (m_closed)
                return false;
            if (!m_closing && m_shouldClose && !m_shouldClose()) {
                // Ignoring the event keeps the window open, and answering true keeps the event
                // from the window's own handler.
                event->ignore();
                return true;
            }
            m_closing = true;
            // saveFrame skips a window that is not visible, so it has to run here, while the
            // window still shows.
            saveFrame();
            emit windowWillClose(this);
            m_closed = true;
            emit closed(this);
            return false;
        }
    }
    return QObject::eventFilter(watched, event);
}
