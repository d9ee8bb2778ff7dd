#pragma once
// The journeys' fixture: the program started as a new user starts it, on a home folder of its
// own, and driven only through what a user can touch: menu items found by their visible path and
// text, buttons clicked at their centre, table rows clicked and double-clicked, keys typed.
// Whatever the program asks in between (alerts, save and open panels, modal dialogs, the print
// dialog) is answered from queues the journey fills before the step; a question nobody expected
// fails the journey with its text and is answered with its cancel. Each step saves a screenshot
// of the window the user sees under build/screenshots/journeys/<journey>/ (see screenshotFolder).
//
// A failing look-up (a menu item missing, hidden or disabled; a button hidden, disabled or
// covered; a row that is not there) adds a failure that names the control and answers false, so a
// journey writes ASSERT_TRUE(choose(...)) and stops at the first step a user could not take.

#include "app/Document.h"
#include "platform/widgets/WindowController.h"
#include "ui/AlertWindowController.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

// Texts in failure messages as the user reads them.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class AppController;
class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QDialog;
class QTimer;
class QWidget;

namespace journey
{

class JourneyTest : public ::testing::Test
{
protected:
    JourneyTest();
    ~JourneyTest() override;
    void SetUp() override;
    void TearDown() override;

    // ---- the program ----
    // The application, launched on first use (the preferences database is set up as on a first
    // start); its window is the one a user sees before any production is open.
    AppController& app();
    QString home() const;
    QString documentsFolder() const;
    // File > New Production…, the save panel answered with the name in the Documents folder:
    // the new production's document (its window on screen), or null with a failure.
    Document* newProduction(const QString& fileName = QStringLiteral("Journey.corvina"));
    // File > Open…, the open panel answered with the path.
    Document* openProduction(const QString& path);

    // The newest open window of that kind among the document's windows, or null.
    template <class Window> static Window* windowOf(const Document* document)
    {
        Window* found = nullptr;
        if (document)
            for (WindowController* controller : document->windowControllers())
                if (auto* window = qobject_cast<Window*>(controller); window && !controller->isClosed())
                    found = window;
        return found;
    }

    // ---- a user's hands ----
    // Opens the window's menus along the path ("Production > Shoot Days"; texts as shown, without
    // the mnemonic's "&") and clicks the last item. False, with a failure naming the item, when any
    // step of the path is missing, hidden or disabled.
    bool choose(QWidget* window, const QString& path);
    // Whether the item is there and enabled right now (its menu is validated as when it opens, and
    // told it closed), for a step that checks an item is off; no failure either way.
    bool isEnabled(QWidget* window, const QString& path);
    // Clicks the button (or any widget) at its centre, where a user's pointer lands: false, with a
    // failure, when it is hidden, disabled, outside its window or covered by another control there.
    bool click(QWidget* widget);
    // The same for the child of the window with that object name.
    bool click(QWidget* window, const char* objectName);
    // A click (or, with twice, a double click) at a point of the widget, with the same checks.
    bool clickAt(QWidget* widget, const QPoint& at, bool twice = false,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Opens the combo box with a click and clicks its item with that text in the list it shows.
    bool pick(QComboBox* combo, const QString& item);
    // Clicks the tab with that text in one of the window's tab views.
    bool clickTab(QWidget* window, const QString& text);
    // A single click or a double click on the row's cell in the column (the first column shown
    // when -1), scrolled into view first.
    bool clickRow(QAbstractItemView* view, int row, int column = -1);
    bool doubleClickRow(QAbstractItemView* view, int row, int column = -1);
    // Clicks into the field, selects what it holds and types the text over it; with finish, Tab
    // (a line field: Return) ends the editing as a user leaving the field does.
    bool typeInto(QWidget* field, const QString& text, bool finish = true);
    // A key pressed in the widget (the focused one of the active window when null).
    void key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A drag with the left button from one point to another of the widget, in steps.
    void drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 8);

    // ---- answers in place of the user ----
    // The next alert is answered with that button; with a title, the alert must bear it.
    void answerAlert(int button, const QString& title = QString());
    // The next save or open panel is answered with the path (an empty one cancels).
    void answerPanel(const QString& path);
    // The next modal dialog run through ModalDialog::run must be the one with that object name; the
    // responder drives the real dialog and answers its result code.
    using DialogResponder = std::function<int(QDialog& dialog)>;
    void answerDialog(const QString& objectName, DialogResponder responder);
    // The next print dialog is answered with printing into that PDF file.
    void answerPrintDialog(const QString& pdfPath);
    // Unanswered alerts fail the journey unless allowed (then they get their default button).
    void allowUnexpectedAlerts(bool allow) { m_allowAlerts = allow; }
    // The alerts shown so far, oldest first.
    const QList<AlertRequest>& alerts() const;
    // Fails, naming each, for answers still queued: steps that asked less than the journey thought.
    void expectAllAnswered();

    // ---- time ----
    // The wall clock the program reads, pinned; each advance moves it on.
    void pinClock(const QDateTime& now);
    void advanceClock(int seconds);

    // ---- what the user sees ----
    // Saves the window's picture as the journey's next step ("03-shot-window.png") and checks it
    // shows something and that the window lies inside the screen's available area.
    void step(QWidget* window, const QString& name);
    // A copy of a file the journey made (a printed report) beside its screenshots; its path.
    QString keep(const QString& path);
    // Runs posted events and deferred deletions; with ms, also waits that long.
    static void settle(int ms = 0);
    // Waits, running events, until the condition holds (false after the timeout).
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);

private:
    QString journeyName() const;
    void checkModalsNobodyAnswers();

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<AppController> m_app;
    QByteArray m_savedHome;
    QByteArray m_savedConfig;
    struct AlertAnswer {
        int button;
        QString title;
    };
    QList<AlertAnswer> m_alertAnswers;
    QStringList m_panelAnswers;
    QList<std::pair<QString, DialogResponder>> m_dialogAnswers;
    QStringList m_printAnswers;
    bool m_allowAlerts = false;
    int m_step = 0;
    QDateTime m_now;
    std::unique_ptr<QTimer> m_watchdog;
    // The dialogs a responder is answering now.
    QList<QWidget*> m_answering;
};

// Where the journeys' pictures and kept files go, below the build tree's screenshots folder:
// "journeys" on the first screen the journeys run on (1366 × 768), "journeys/<width>x<height>" on
// any other, so that the runs at both sizes never write over each other's files.
QString screenshotFolder();
// The screen the journeys run on, as "1366x768".
QString screenName();

// The journeys' screenplay: a title page, then some twenty numbered pages of scenes with
// dialogue, parentheticals, transitions, a dual dialogue and a scene continued over a page break.
struct Screenplay {
    QString path;
    int pages = 0;
    // The scene numbers, in script order.
    QStringList sceneNumbers;
};
Screenplay writeScreenplay(const QString& folder);

} // namespace journey
