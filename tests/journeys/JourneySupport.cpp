/*
 * Drives the application in a test as a user would: mouse and key events go to visible widgets,
 * while alerts, file panels, modal dialogs and print dialogs are answered from queues that the
 * test fills beforehand. SetUp moves the home folder to a temporary one and installs the
 * responders that take from those queues; TearDown undoes this in a fixed order. The application
 * starts at the first call of app(). An answer has to be queued before the step that needs it, and
 * expectAllAnswered reports what is left over. Helpers that fail record a test failure, so the
 * caller can simply stop.
 */
#include "JourneySupport.h"

#include "app/AppController.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "shootdays/SelectDailyReportsWindowController.h"
#include "support/ScreenplayPdf.h"
#include "support/Screenshot.h"
#include "ui/ProgressWindowController.h"
#include "ui/TimecodeClock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace journey
{

namespace
{

// A menu's or item's text as the user reads it: the mnemonic's "&" gone ("&&" is one "&").
QString shown(QString text)
{
    // The order matters: a doubled "&" is parked as a control character before single ones are
    // removed, or it would vanish with them. "Save && &Quit" becomes "Save \x01 &Quit", then "Save
    // \x01 Quit", then "Save & Quit".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Returns the first exact match, so case and a trailing "…" count. Hidden and disabled items are
// found too, which lets choose() tell "missing" from "hidden" and "disabled".
QAction* itemNamed(const QList<QAction*>& items, const QString& text)
{
    for (QAction* item : items)
        if (!item->isSeparator() && shown(item->text()) == text)
            return item;
    return nullptr;
}

// Words a widget for failure messages and accepts null, so a message about an absent widget needs
// no check of its own.
QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) +
           (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

// Popups nest: when a submenu closes, the menu beneath it becomes the active popup, so the loop
// goes on until none is left.
void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Starts from the top-level window, so a widget inside it serves as well as the window itself.
// QMainWindow::menuBar() creates an empty bar when there is none, so for a main window the result
// is not null and a lookup fails at the menu's name instead.
QMenuBar* menuBarOf(QWidget* window)
{
    if (!window)
        return nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(window->window()))
        return main->menuBar();
    return window->window()->findChild<QMenuBar*>();
}

} // namespace

JourneyTest::JourneyTest() = default;
JourneyTest::~JourneyTest() = default;

void JourneyTest::SetUp()
{
    // Saved before the first assertion: GoogleTest runs TearDown even when SetUp fails, and
    // TearDown writes these values back.
    m_savedHome = qgetenv("HOME");
    m_savedConfig = qgetenv("XDG_CONFIG_HOME");
    // The folder is deleted with the fixture object, after TearDown, so it still exists while the
    // application is being destroyed.
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    // Has to happen before app() creates the AppController, so that paths taken from the
    // environment at launch already point into the temporary home.
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->path() + QStringLiteral("/.config")));
    QDir().mkpath(documentsFolder());
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVINA_VERSION));
    UserDefaults::clearRegisteredDefaults();
    UserDefaults::remove(QString::fromLatin1(AppController::PickListFileLocationKey));

    AlertWindowController::clearRequests();
    // The responder captures this fixture, so TearDown must replace it before the fixture goes
    // away. Answers are taken first in, first out. With none queued the alert gets its default
    // button, so the journey runs on, and it counts as a failure unless m_allowAlerts is set.
    AlertWindowController::setResponder([this](const AlertRequest& request) {
        const QString text = request.title + QStringLiteral(" / ") + request.message;
        if (m_alertAnswers.isEmpty()) {
            if (!m_allowAlerts)
                ADD_FAILURE() << "an alert nobody expected: " << text.toStdString();
            return request.defaultButton;
        }
        const AlertAnswer answer = m_alertAnswers.takeFirst();
        // An answer queued without a title fits whichever alert comes next; with a title, a
        // mismatch is reported but the button is still pressed.
        if (!answer.title.isEmpty()) {
            EXPECT_EQ(request.title, answer.title) << "the alert shown: " << text.toStdString();
        }
        return answer.button;
    });
    FilePanel::clearRequests();
    FilePanel::setResponder([this](const FilePanelRequest& request) {
        if (m_panelAnswers.isEmpty()) {
            ADD_FAILURE() << "a file panel nobody expected: " << request.title.toStdString();
            return QString();
        }
        return m_panelAnswers.takeFirst();
    });
    ModalDialog::clearRequests();
    ModalDialog::setResponder([this](QDialog& dialog) {
        if (m_dialogAnswers.isEmpty()) {
            ADD_FAILURE() << "a dialog nobody expected: " << dialog.objectName().toStdString() << " \""
                          << dialog.windowTitle().toStdString() << "\"";
            return int(QDialog::Rejected);
        }
        // The answer leaves the queue before its responder runs, so a responder that opens a
        // second dialog gets the next answer and not its own again.
        const auto [name, responder] = m_dialogAnswers.takeFirst();
        EXPECT_EQ(dialog.objectName(), name) << "the dialog shown: " << dialog.windowTitle().toStdString();
        // The dialog is on screen while it is answered, as the user sees it.
        m_answering.append(&dialog);
        // The dialog is already in m_answering at this point. The wait below and the responder
        // both process events, so the watchdog can fire during them and would otherwise reject the
        // dialog.
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << dialog.objectName().toStdString();
        const int code = responder(dialog);
        // From here the watchdog treats this dialog like any other modal window again.
        m_answering.removeAll(&dialog);
        return code;
    });
    ReportPrintDialog::setResponder([this](const PrintableView&) -> std::optional<ReportPrintChoice> {
        if (m_printAnswers.isEmpty()) {
            ADD_FAILURE() << "a print dialog nobody expected";
            return std::nullopt;
        }
        return ReportPrintChoice{m_printAnswers.takeFirst(), std::nullopt};
    });

    // A modal window that none of the answers above reaches would wait for a user forever: it
    // fails the journey and is closed.
    m_watchdog = std::make_unique<QTimer>();
    // The timer also fires inside the nested event loop of a modal window. That is how the check
    // gets its turn while the test's own code is blocked in the call that opened the window.
    m_watchdog->setInterval(250);
    QObject::connect(m_watchdog.get(), &QTimer::timeout, [this] { checkModalsNobodyAnswers(); });
    m_watchdog->start();
}

void JourneyTest::TearDown()
{
    // The watchdog goes first, so it cannot fire while the steps below process events.
    m_watchdog.reset();
    closePopups();
    // The application is destroyed while the responders are still installed, so an alert or dialog
    // raised as it closes is still answered. settle() then delivers the deferred deletions this
    // leaves behind.
    m_app.reset();
    settle();
    // The clock's function and the responders hold a pointer to this fixture, so they are all
    // cleared before the next test builds another.
    TimecodeClock::setNow({});
    AlertWindowController::setResponder({});
    FilePanel::setResponder({});
    ModalDialog::setResponder({});
    ReportPrintDialog::setResponder({});
    AlertWindowController::clearRequests();
    FilePanel::clearRequests();
    ModalDialog::clearRequests();
    UserDefaults::clearRegisteredDefaults();
    qputenv("HOME", m_savedHome);
    qputenv("XDG_CONFIG_HOME", m_savedConfig);
}

void JourneyTest::checkModalsNobodyAnswers()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // The dialogs being answered are shown on purpose; a service call's wait ends with its call.
    if (m_answering.contains(modal) || modal->objectName() == QLatin1String("ServiceWaitWindowController"))
        return;
    // A progress window, and the daily reports dialog while its package runs, show work under way
    // and wait for nobody; the watchdog can fire while they let the screen catch up.
    if (qobject_cast<ProgressWindowController*>(modal) ||
        qobject_cast<SelectDailyReportsWindowController*>(modal))
        return;
    ADD_FAILURE() << "a modal window nobody answers: " << nameOf(modal).toStdString() << " \""
                  << modal->windowTitle().toStdString() << "\"";
    // Rejecting a dialog ends its exec() with Rejected, so the blocked caller returns and the test
    // can finish with the failure on record. A modal widget that is no QDialog has no such result
    // and is closed.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

QString JourneyTest::home() const
{
    return m_home->path();
}

QString JourneyTest::documentsFolder() const
{
    return home() + QStringLiteral("/Documents");
}

AppController& JourneyTest::app()
{
    // Created on first use, so a journey can put files in the Documents folder, set defaults or
    // pin the clock before launch. Later calls return the same instance until TearDown.
    if (!m_app) {
        m_app = std::make_unique<AppController>();
        m_app->applicationDidFinishLaunching();
        settle();
    }
    return *m_app;
}

QString JourneyTest::journeyName() const
{
    // Gives suite and test name joined by a dot, such as
    // "ExportsJourney.TheViewerFolderAndBothBreakdownFilesFromTheReportsMenu". step() and keep()
    // use it as a folder name, which keeps the pictures of different journeys apart. Outside a
    // running test there is no test info, hence the fallback.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') +
                      QString::fromLatin1(info->name())
                : QStringLiteral("journey");
}

Document* JourneyTest::newProduction(const QString& fileName)
{
    AppController& application = app();
    // With a document open the menu is chosen in its window, otherwise in the application window.
    QWidget* start = application.currentDocument() ? application.currentDocument()->window()
                                                   : application.applicationWindow();
    // Taken before the menu is used, since the new production is recognised as the document that
    // was not in this list.
    const QList<Document*> before = application.documents();
    // Queued before choose(), because the file panel asks for its answer while the menu item is
    // being carried out.
    answerPanel(documentsFolder() + QLatin1Char('/') + fileName);
    if (!choose(start, QStringLiteral("File > New Production…")))
        return nullptr;
    Document* made = nullptr;
    // A new document counts only once it has a file name, so one that is listed but not yet saved
    // keeps the wait going.
    waitUntil([&] {
        for (Document* document : application.documents())
            if (!before.contains(document) && !document->thisFileName().isEmpty())
                made = document;
        return made != nullptr;
    });
    if (!made) {
        ADD_FAILURE() << "File > New Production… made no production " << fileName.toStdString();
        return nullptr;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(made->window()));
    settle();
    return made;
}

Document* JourneyTest::openProduction(const QString& path)
{
    AppController& application = app();
    QWidget* start = application.currentDocument() ? application.currentDocument()->window()
                                                   : application.applicationWindow();
    answerPanel(path);
    if (!choose(start, QStringLiteral("File > Open…")))
        return nullptr;
    settle();
    // Canonical paths are compared, so a symbolic link or a ".." in one of them does not hide the
    // match. A document that was already open at this path is returned as well.
    for (Document* document : application.documents())
        if (QFileInfo(document->thisFileName()).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
            return document;
    ADD_FAILURE() << "File > Open… did not open " << path.toStdString();
    return nullptr;
}

// ---- menus ----

bool JourneyTest::choose(QWidget* window, const QString& path)
{
    // The path holds a menu and at least one item: "File > Open…" gives "File" and "Open…". The
    // texts are compared as shown(), without mnemonics.
    const QStringList parts = path.split(QStringLiteral(" > "));
    QMenuBar* bar = menuBarOf(window);
    if (!bar || parts.size() < 2) {
        ADD_FAILURE() << "no menu bar on " << nameOf(window).toStdString() << " for " << path.toStdString();
        return false;
    }
    // Checked up front, because QTest can deliver events to a window that a user could not see or
    // reach.
    if (window->window()->isMinimized() || !window->window()->isVisible()) {
        ADD_FAILURE() << "the window of menu item \"" << path.toStdString() << "\" is not on screen";
        return false;
    }
    window->window()->activateWindow();
    settle();
    QAction* entry = itemNamed(bar->actions(), parts.first());
    if (!entry || !entry->menu() || !entry->isVisible() || !entry->isEnabled()) {
        ADD_FAILURE() << "menu \"" << parts.first().toStdString() << "\" is "
                      << (!entry                ? "missing"
                          : !entry->isVisible() ? "hidden"
                                                : "disabled")
                      << " on " << nameOf(window->window()).toStdString();
        return false;
    }
    // Opened as a click on the menu bar opens it: the menu validates its items.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
    QMenu* menu = entry->menu();
    // The lambda copies the menu pointer and the wait processes events, so a menu that appears a
    // little after the click is still caught.
    if (!waitUntil([menu] { return menu->isVisible(); }, 2000)) {
        ADD_FAILURE() << "menu \"" << parts.first().toStdString() << "\" did not open";
        closePopups();
        return false;
    }
    // Each round handles one level. For "A > B > C", round 1 finds B in A's menu, clicks it and
    // moves on to its submenu; round 2 finds C there, clicks it and ends the loop.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        QAction* item = itemNamed(menu->actions(), parts.at(i));
        // The path up to this level, for messages: with "A > B > C" and i = 1 it is "A > B", which
        // shows where the walk stopped.
        const QString so = parts.mid(0, i + 1).join(QStringLiteral(" > "));
        if (!item || !item->isVisible() || !item->isEnabled()) {
            // Lists what the menu does hold, with "(off)" after disabled items, so a renamed item
            // can be spotted from the failure text alone.
            QStringList offered;
            for (QAction* other : menu->actions())
                if (!other->isSeparator())
                    offered << shown(other->text()) +
                                   (other->isEnabled() ? QString() : QStringLiteral(" (off)"));
            ADD_FAILURE() << "menu item \"" << so.toStdString() << "\" is "
                          << (!item                ? "missing"
                              : !item->isVisible() ? "hidden"
                                                   : "disabled")
                          << "; the menu offers: " << offered.join(QStringLiteral(", ")).toStdString();
            closePopups();
            return false;
        }
        const QPoint centre = menu->actionGeometry(item).center();
        if (i + 1 < parts.size()) {
            if (!item->menu()) {
                ADD_FAILURE() << "menu item \"" << so.toStdString() << "\" has no submenu";
                closePopups();
                return false;
            }
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, centre);
            QMenu* sub = item->menu();
            if (!waitUntil([sub] { return sub->isVisible(); }, 2000)) {
                ADD_FAILURE() << "submenu \"" << so.toStdString() << "\" did not open";
                closePopups();
                return false;
            }
            menu = sub;
            continue;
        }
        // The pointer moves onto the item first, because a QMenu tracks the item under the pointer
        // and the click then acts on it.
        QTest::mouseMove(menu, centre);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, centre);
    }
    // Slots connected directly to the item have run inside the click, including a panel or dialog
    // they opened and waited for. What is left is to close a menu that stayed open.
    closePopups();
    settle();
    return true;
}

// Asks without clicking and without recording a failure: a missing bar, menu or item gives false,
// and so does a path with no item part. Each menu on the way is told it is about to show, so its
// items are validated as choose() would find them.
bool JourneyTest::isEnabled(QWidget* window, const QString& path)
{
    const QStringList parts = path.split(QStringLiteral(" > "));
    QMenuBar* bar = menuBarOf(window);
    QAction* entry = bar ? itemNamed(bar->actions(), parts.first()) : nullptr;
    QMenu* menu = entry ? entry->menu() : nullptr;
    QAction* item = nullptr;
    QList<QMenu*> opened;
    for (qsizetype i = 1; menu && i < parts.size(); ++i) {
        // The menu validates its items as when it opens.
        emit menu->aboutToShow();
        // Prepended, so that the loop at the end hides the innermost menu first, the reverse of
        // the opening order.
        opened.prepend(menu);
        item = itemNamed(menu->actions(), parts.at(i));
        // Becomes null after the last part or when an item is missing, which ends the loop with
        // item holding the result.
        menu = item && i + 1 < parts.size() ? item->menu() : nullptr;
    }
    const bool enabled = item && item->isVisible() && item->isEnabled();
    // And closes again, as the user's look ends.
    for (QMenu* shown : std::as_const(opened))
        emit shown->aboutToHide();
    return enabled;
}

// ---- pointer and keys ----

bool JourneyTest::click(QWidget* widget)
{
    // A null widget is passed on, so that clickAt() reports it as a failure instead of this line
    // dereferencing it.
    return clickAt(widget, widget ? widget->rect().center() : QPoint());
}

// The point is in the widget's own coordinates. The click is refused, with a failure, when a user
// could not make it there: the widget is hidden, disabled, scrolled away or covered.
bool JourneyTest::clickAt(QWidget* widget, const QPoint& at, bool twice, Qt::KeyboardModifiers modifiers)
{
    if (!widget) {
        ADD_FAILURE() << "no control to click";
        return false;
    }
    const std::string name = nameOf(widget).toStdString();
    if (!widget->isVisible() || !widget->isEnabled()) {
        ADD_FAILURE() << name << " is " << (widget->isVisible() ? "disabled" : "hidden");
        return false;
    }
    QWidget* top = widget->window();
    // Every widget around it shows the point: nothing has it scrolled or cut away.
    bool shown = widget->rect().contains(at);
    // Maps the point into each ancestor in turn, up to the window. A widget placed at y = 250 in a
    // viewport 200 high, clicked at y = 5, maps to 255 there, so the walk stops with shown false.
    for (const QWidget* around = widget->parentWidget(); around && shown; around = around->parentWidget()) {
        shown = around->rect().contains(widget->mapTo(around, at));
        if (around == top)
            break;
    }
    if (!shown) {
        ADD_FAILURE() << name << " is outside what its window shows at " << at.x() << "," << at.y();
        return false;
    }
    // childAt() returns the innermost visible child at the point, or null when only the window
    // itself is there. The widget or one of its descendants is fine; another widget lies over it
    // and would take a user's click.
    QWidget* hit = top->childAt(widget->mapTo(top, at));
    if (hit && hit != widget && !widget->isAncestorOf(hit)) {
        ADD_FAILURE() << name << " is covered by " << nameOf(hit).toStdString() << " at " << at.x() << ","
                      << at.y();
        return false;
    }
    top->activateWindow();
    // The press goes where the pointer is: the widget itself or its child there.
    QWidget* target = hit ? hit : widget;
    // The point travels from the widget up to the window and down into the target, so the press
    // lands on the same spot of the screen whichever of the two receives it.
    const QPoint local = target->mapFrom(top, widget->mapTo(top, at));
    QTest::mouseClick(target, Qt::LeftButton, modifiers, local);
    // The double-click event follows a complete single click, as it does with a real mouse, so
    // handlers of the first click run too.
    if (twice)
        QTest::mouseDClick(target, Qt::LeftButton, modifiers, local);
    settle();
    return true;
}

bool JourneyTest::click(QWidget* window, const char* objectName)
{
    QWidget* widget = window ? window->findChild<QWidget*>(QString::fromLatin1(objectName)) : nullptr;
    if (!widget) {
        ADD_FAILURE() << "no control \"" << objectName << "\" in " << nameOf(window).toStdString();
        return false;
    }
    return click(widget);
}

bool JourneyTest::pick(QComboBox* combo, const QString& item)
{
    // A null combo box gives -1 and joins the failure below, which can name it because nameOf()
    // accepts null.
    const int index = combo ? combo->findText(item) : -1;
    if (index < 0) {
        ADD_FAILURE() << "no item \"" << item.toStdString() << "\" in " << nameOf(combo).toStdString();
        return false;
    }
    if (!click(combo))
        return false;
    QAbstractItemView* list = combo->view();
    if (!waitUntil([list] { return list->isVisible(); }, 3000)) {
        ADD_FAILURE() << nameOf(combo).toStdString() << " shows no list";
        return false;
    }
    // A list takes no click in the first moment it is shown, as for a user's pointer still on its way.
    settle(QApplication::doubleClickInterval() + 50);
    // The combo box's item index serves as the row in its popup list.
    if (!clickRow(list, index))
        return false;
    return combo->currentIndex() == index;
}

bool JourneyTest::clickTab(QWidget* window, const QString& text)
{
    // The first tab with this text decides, among all tab widgets in the window including nested
    // ones. If that tab is hidden or disabled the search ends with a failure and no later one is
    // tried.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (shown(tabs->tabText(i)) == text) {
                QTabBar* bar = tabs->tabBar();
                if (!bar->isVisible() || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) {
                    ADD_FAILURE() << "tab \"" << text.toStdString() << "\" is hidden or disabled";
                    return false;
                }
                window->window()->activateWindow();
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
                settle();
                // A page that refuses the change shows up here as false, without a recorded
                // failure.
                return tabs->currentIndex() == i;
            }
    ADD_FAILURE() << "no tab \"" << text.toStdString() << "\" in " << nameOf(window).toStdString();
    return false;
}

namespace
{

// The centre of the row's cell, scrolled into view; null when the view has no such row.
std::optional<QPoint> cellCentre(QAbstractItemView* view, int row, int column)
{
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model || row < 0 || row >= model->rowCount())
        return std::nullopt;
    // A negative column means the first visible one: in a table whose columns 0 and 1 are hidden
    // this stops at 2. Views other than tables use column 0.
    if (column < 0) {
        column = 0;
        if (auto* table = qobject_cast<QTableView*>(view))
            while (column < model->columnCount() && table->isColumnHidden(column))
                ++column;
    }
    const QModelIndex index = model->index(row, column);
    // Scrolling comes before visualRect(), whose result is in viewport coordinates and moves with
    // the scroll position.
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    if (!view->viewport()->rect().contains(cell.center()))
        return std::nullopt;
    return cell.center();
}

} // namespace

bool JourneyTest::clickRow(QAbstractItemView* view, int row, int column)
{
    const auto centre = cellCentre(view, row, column);
    // A null view also gives no centre, so the condition ends before view is dereferenced.
    if (!centre || !view->isVisible() || !view->isEnabled()) {
        ADD_FAILURE() << "row " << row << " of " << nameOf(view).toStdString() << " cannot be clicked";
        return false;
    }
    view->window()->activateWindow();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, *centre);
    settle();
    return true;
}

bool JourneyTest::doubleClickRow(QAbstractItemView* view, int row, int column)
{
    const auto centre = cellCentre(view, row, column);
    if (!centre || !view->isVisible() || !view->isEnabled()) {
        ADD_FAILURE() << "row " << row << " of " << nameOf(view).toStdString() << " cannot be double-clicked";
        return false;
    }
    view->window()->activateWindow();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, *centre);
    // Follows a plain click on the same cell, as the second half of a user's double-click;
    // selection handlers have already run by then.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, *centre);
    settle();
    return true;
}

bool JourneyTest::typeInto(QWidget* field, const QString& text, bool finish)
{
    if (!click(field))
        return false;
    // The click may have gone to a child widget or not moved the focus, and the keys below are
    // meant for the field itself.
    if (!field->hasFocus())
        field->setFocus(Qt::MouseFocusReason);
    // Selects the old text so that the first typed character replaces it. An empty text has no
    // keystrokes to do that, which is why it needs Delete.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
    else
        QTest::keyClick(field, Qt::Key_Delete);
    // Leaving the field is a separate step, because many fields commit their value on Return or on
    // losing focus. Without finish the text stays as if the user were still typing.
    if (finish) {
        if (qobject_cast<QLineEdit*>(field))
            QTest::keyClick(field, Qt::Key_Return);
        // A text box keeps Tab as text: the user leaves it by clicking elsewhere.
        else if (qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QTextEdit*>(field))
            field->clearFocus();
        else
            QTest::keyClick(field, Qt::Key_Tab);
    }
    settle();
    return true;
}

void JourneyTest::key(QWidget* widget, int keyCode, Qt::KeyboardModifiers modifiers)
{
    // Null means the widget that has the keyboard focus, which lets a test press keys without
    // knowing where the focus went.
    QWidget* target = widget ? widget : QApplication::focusWidget();
    if (!target) {
        ADD_FAILURE() << "no widget has the keyboard focus";
        return;
    }
    QTest::keyClick(target, Qt::Key(keyCode), modifiers);
    settle();
}

void JourneyTest::drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps)
{
    widget->window()->activateWindow();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
        // Evenly spaced points, ending exactly on the target: from (0,0) to (100,0) in 4 steps
        // gives x = 25, 50, 75 and 100.
        const QPoint at = from + (to - from) * i / steps;
        // Built by hand with the left button held down, which QTest::mouseMove has no argument
        // for; a widget that tracks a drag looks at the held buttons.
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    settle();
}

// ---- answers ----

void JourneyTest::answerAlert(int button, const QString& title)
{
    m_alertAnswers.append({button, title});
}

void JourneyTest::answerPanel(const QString& path)
{
    m_panelAnswers.append(path);
}

void JourneyTest::answerDialog(const QString& objectName, DialogResponder responder)
{
    m_dialogAnswers.append({objectName, std::move(responder)});
}

void JourneyTest::answerPrintDialog(const QString& pdfPath)
{
    m_printAnswers.append(pdfPath);
}

const QList<AlertRequest>& JourneyTest::alerts() const
{
    return AlertWindowController::requests();
}

void JourneyTest::expectAllAnswered()
{
    // TearDown does not make this check, so a journey has to call it at the points where its
    // queued answers should be used up.
    for (const AlertAnswer& answer : std::as_const(m_alertAnswers))
        ADD_FAILURE() << "an alert answer nobody asked for: " << answer.button << " "
                      << answer.title.toStdString();
    for (const QString& path : std::as_const(m_panelAnswers))
        ADD_FAILURE() << "a panel answer nobody asked for: " << path.toStdString();
    for (const auto& dialog : std::as_const(m_dialogAnswers))
        ADD_FAILURE() << "a dialog that never came: " << dialog.first.toStdString();
    for (const QString& path : std::as_const(m_printAnswers))
        ADD_FAILURE() << "a print dialog that never came: " << path.toStdString();
    // Emptied after reporting, so a leftover answer cannot go to a later question or be reported
    // twice.
    m_alertAnswers.clear();
    m_panelAnswers.clear();
    m_dialogAnswers.clear();
    m_printAnswers.clear();
}

// ---- time ----

void JourneyTest::pinClock(const QDateTime& now)
{
    m_now = now;
    // The function reads m_now at each call, so advanceClock() needs only to change the field.
    // Time stands still in between: pinned at 14:07:09, it stays there until advanceClock(1) makes
    // it 14:07:10.
    TimecodeClock::setNow([this] { return m_now; });
}

void JourneyTest::advanceClock(int seconds)
{
    m_now = m_now.addSecs(seconds);
}

// ---- screens ----

void JourneyTest::step(QWidget* window, const QString& name)
{
    ASSERT_NE(window, nullptr) << "no window for step " << name.toStdString();
    QWidget* top = window->window();
    settle();
    // Numbered within the journey and padded to two digits, so the files sort in the order of the
    // steps: the first step named "production" becomes "01-production".
    ++m_step;
    const QString file = QStringLiteral("%1/%2/%3-%4")
                             .arg(screenshotFolder(), journeyName())
                             .arg(m_step, 2, 10, QLatin1Char('0'))
                             .arg(name);
    const QImage picture = screenshot::save(*top, file);
    EXPECT_FALSE(picture.isNull()) << file.toStdString();
    // A blank or unpainted window has one or two colours, so more than two is taken as a sign that
    // something was drawn.
    EXPECT_GT(screenshot::colours(picture), 2) << file.toStdString() << " shows nothing";
    EXPECT_TRUE(top->isVisible()) << file.toStdString() << ": the window is not on screen";
    if (QScreen* screen = top->screen()) {
        // The frame with its title bar must fit into the area that the desktop leaves free, so a
        // window too large for a small screen fails here.
        const QRect available = screen->availableGeometry();
        const QRect frame = top->frameGeometry();
        EXPECT_TRUE(available.contains(frame))
            << file.toStdString() << ": the window " << frame.x() << "," << frame.y() << " " << frame.width()
            << "×" << frame.height() << " leaves the screen's " << available.width() << "×"
            << available.height();
    }
}

QString JourneyTest::keep(const QString& path)
{
    const QString folder =
        QStringLiteral(CORVINA_SCREENSHOT_DIR "/") + screenshotFolder() + QLatin1Char('/') + journeyName();
    QDir().mkpath(folder);
    const QString copy = folder + QLatin1Char('/') + QFileInfo(path).fileName();
    // QFile::copy does not overwrite, so the copy of an earlier run has to go first. The copy
    // outlives the temporary home folder.
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(path, copy)) << path.toStdString();
    return copy;
}

void JourneyTest::settle(int ms)
{
    // Handling one event often posts others, hence several rounds. Deferred deletions are sent
    // explicitly, because processEvents() alone does not deliver those of deleteLater() calls made
    // outside a running event loop.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (ms > 0)
        QTest::qWait(ms);
}

bool JourneyTest::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the time, so one that already holds returns at once and even
    // a zero timeout tests it once. The short waits run the event loop, without which the awaited
    // change could not happen.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// ---- screens ----

QString screenName()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize();
    // Yields for example "1920x1080"; without a screen the invalid size gives "-1x-1".
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString screenshotFolder()
{
    // The 1366x768 screen uses "journeys" itself and other sizes a folder beneath it, such as
    // "journeys/1920x1080", so runs on different screens do not overwrite each other's pictures.
    const QString screen = screenName();
    return screen == QLatin1String("1366x768") ? QStringLiteral("journeys")
                                               : QStringLiteral("journeys/") + screen;
}

// ---- the screenplay ----

Screenplay writeScreenplay(const QString& folder)
{
    testpdf::ScreenplayPdf script;
    // The title page: no scene on it, no page number.
    script.actTitle(QStringLiteral("THE LONG ROAD"))
        .action(QStringLiteral("Written by Nobody Here"))
        .pageBreak();
    const QStringList places = {
        QStringLiteral("INT. FARMHOUSE KITCHEN - DAY"), QStringLiteral("EXT. COUNTRY ROAD - DAY"),
        QStringLiteral("INT. TRUCK - MOVING - DAY"),    QStringLiteral("EXT. GAS STATION - DUSK"),
        QStringLiteral("INT. DINER - NIGHT"),           QStringLiteral("EXT. MOTEL PARKING LOT - NIGHT"),
        QStringLiteral("INT. MOTEL ROOM - NIGHT"),      QStringLiteral("EXT. RIVERBANK - DAWN"),
        QStringLiteral("INT. POLICE STATION - DAY"),    QStringLiteral("EXT. BRIDGE - DAY"),
    };
    Screenplay result;
    int number = 0;
    while (number < 26) {
        // Uses the number before it is raised below, so scene 1 gets the first place and scene 11,
        // with 10 % 10 = 0, gets the kitchen again. The 26 scenes go through the ten places twice
        // and use six of them a third time.
        const QString& place = places.at(number % places.size());
        {
            const QString n = QString::number(++number);
            // Recorded as each heading is written, so the result lists the scene numbers "1" to
            // "26" in script order for a test to compare with.
            result.sceneNumbers << n;
            script.heading(n, place)
                .action(QStringLiteral("Morning light through dusty glass. HANNA (40s) stands at the window "
                                       "and watches the road for a long while before she turns."))
                .dialogue(QStringLiteral("HANNA"),
                          {QStringLiteral("He said he would be back by noon."), QStringLiteral("(beat)"),
                           QStringLiteral("It is past two.")})
                .dialogue(QStringLiteral("LEO"),
                          {QStringLiteral("Then we go without him. The truck is loaded "
                                          "and the road will not wait for anyone.")});
            // One scene alone has two characters speaking side by side, so that layout occurs once
            // among the ordinary dialogue.
            if (number == 3)
                script.dualDialogue(
                    QStringLiteral("HANNA"), {QStringLiteral("Not yet."), QStringLiteral("Wait.")},
                    QStringLiteral("LEO"), {QStringLiteral("Now."), QStringLiteral("We have to go now.")});
            script
                .action(QStringLiteral("They look at each other. Nobody moves. Outside a dog barks twice, "
                                       "then the wind takes the sound away over the fields."))
                .dialogue(QStringLiteral("HANNA"), {QStringLiteral("All right. Get the maps.")})
                .action(QStringLiteral("Leo takes the maps from the drawer, spreads them on the table and "
                                       "smooths the creases flat with both hands. Hanna leans over him."))
                .dialogue(QStringLiteral("LEO"),
                          {QStringLiteral("(quietly)"),
                           QStringLiteral("North road, then the river. Two days if the "
                                          "bridge still stands, four if it does not.")})
                .action(QStringLiteral("She folds the maps again, slowly, and puts them in her coat."));
            // Closes scenes 4, 8, 12, 16, 20 and 24 with a transition; the others run straight
            // into the next heading.
            if (number % 4 == 0)
                script.transition(QStringLiteral("CUT TO:"));
        }
    }
    // The same options go to the page count and to the writing, so the reported number of pages
    // belongs to the file that is written.
    const testpdf::ScreenplayPdf::Options options;
    result.pages = script.pageCount(options);
    result.path = script.writeTo(folder, QStringLiteral("The Long Road.pdf"), options);
    return result;
}

} // namespace journey
