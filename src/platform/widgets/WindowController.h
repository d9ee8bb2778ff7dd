#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QUndoStack;
class QWidget;

// One top-level window of the program, made from the form named after its controller class and
// known by that layout name. A window controller may be attached to a document, which keeps it in
// its list of windows; when the window closes the controller says so (windowWillClose, then
// closed) and its owner drops it.
//
// Closing by the user (the window's close button) first asks shouldClose; closing through close()
// does not ask. A controller closes once.
class WindowController : public QObject
{
    Q_OBJECT

public:
    explicit WindowController(const QString& windowNibName, QObject* parent = nullptr);
    ~WindowController() override;
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    const QString& windowNibName() const { return m_windowNibName; }

    // The window; the controller owns it from here on.
    QWidget* window() const { return m_window.get(); }
    void setWindow(QWidget* window);

    // The document the window belongs to, or null.
    QObject* document() const { return m_document; }
    void setDocument(QObject* document) { m_document = document; }

    // Asked when the user closes the window; no answer set means yes.
    void setShouldClose(std::function<bool()> question) { m_shouldClose = std::move(question); }

    // Shows the window, raises it and makes it the active window. A window opens inside the
    // available area of its screen, at most that size (ScreenFit).
    void showWindow();
    // The window's frame is kept in the user defaults under this name whenever it closes, and the
    // first showWindow puts it back; an empty name keeps nothing.
    void setFrameAutosaveName(const QString& name) { m_frameAutosaveName = name; }
    const QString& frameAutosaveName() const { return m_frameAutosaveName; }
    static constexpr const char* WindowFramesKey = "vrkWindowFrames";
    // The steps the window's Edit menu undoes and redoes; none where the window keeps none.
    virtual QUndoStack* undoStack() const { return nullptr; }
    // The controller of a top-level window, or null for a window no controller holds.
    static WindowController* controllerOf(const QWidget* window);

    // Closes the window without asking. Answers false when it was closed before.
    bool close();
    bool isClosed() const { return m_closed; }

signals:
    // The window became the active window.
    void windowDidBecomeKey(WindowController* controller);
    // The window is about to close; it still shows what it showed.
    void windowWillClose(WindowController* controller);
    // The window closed; the controller is of no further use.
    void closed(WindowController* controller);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_windowNibName;
    std::unique_ptr<QWidget> m_window;
    QPointer<QObject> m_document;
    std::function<bool()> m_shouldClose;
    bool m_closing = false;
    bool m_closed = false;
    bool m_shownOnce = false;
    QString m_frameAutosaveName;

    void saveFrame() const;
};
