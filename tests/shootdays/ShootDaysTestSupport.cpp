/*
 * Provides what the shoot-days tests share: a fixture file, the document opened from it, the
 * window, a fixed clock and helpers that act on the controls. openProduction writes and closes the
 * file and has the application open it, openWindow reaches the window through the menu, and value
 * reads back through the document's own database. The day and field helpers call settle after
 * acting, so that a test looks at the window once it has caught up.
 */
#include "ShootDaysTestSupport.h"

#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/WindowController.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "support/TestDatabases.h"
#include "ui/TimecodeClock.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

namespace shootdaystest
{

QString key(const char* text)
{
    return QString::fromUtf8(text);
}

QString text(const char* key)
{
    return LocalizedStrings::text(key);
}

QDateTime pinnedNow()
{
    return QDateTime(QDate(2026, 3, 15), QTime(14, 5, 30));
}

// findChild matches the object name at any depth, so a submenu is found too. A null window, or one
// that is no QMainWindow, gives null.
QMenu* barMenu(QWidget* window, const char* menuName)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    return main ? main->menuBar()->findChild<QMenu*>(key(menuName)) : nullptr;
}

QAction* itemIn(QMenu* menu, const char* itemName)
{
    if (menu)
        for (QAction* action : menu->actions())
            if (action->objectName() == key(itemName))
                return action;
    return nullptr;
}

} // namespace shootdaystest

using namespace shootdaystest;

void ShootDaysTest::SetUp()
{
    AppTest::SetUp();
    // The default reaches only QLocale objects made later, so it is set before a window opens.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    TimecodeClock::setNow([] { return pinnedNow(); });
}

void ShootDaysTest::TearDown()
{
    // m_window is a QPointer and reads null if the window has already gone. Closing and settling
    // come before the base class's TearDown. The document pointer is only forgotten here, not
    // deleted, and the fixture goes last because its file backs the document.
    if (m_window)
        m_window->close();
    settle();
    ModalDialog::setResponder({});
    TimecodeClock::setNow({});
    AppTest::TearDown();
    m_document = nullptr;
    m_fixture.reset();
}

qint64 ShootDaysTest::addDatedDay(ScriptFixture& f, qint64 day, qint64 unit, const QString& title,
                                  const QString& date)
{
    const qint64 id = f.addShootDay(day, unit, title);
    // 03/14/2026 is stored as 2026-03-14 00:00:00. Text in another form parses to an invalid date,
    // for which toString gives an empty string.
    const QDate parsed = QDate::fromString(date, QStringLiteral("MM/dd/yyyy"));
    f.exec(QStringLiteral("UPDATE tblShootDay SET ShootDate = '%1 00:00:00' WHERE ShootDayID = %2")
               .arg(parsed.toString(QStringLiteral("yyyy-MM-dd")))
               .arg(id));
    return id;
}

Document* ShootDaysTest::openProduction(const Fill& fill, bool readOnly)
{
    m_fixture = std::make_unique<ScriptFixture>(testdb::Kind::MainUnit);
    m_fixture->exec(key("DELETE FROM tblUnit"));
    m_units.main = m_fixture->addUnit(key("Main"), 1, true);
    m_units.second = m_fixture->addUnit(key("Unit 2"), 2, false);
    m_fixture->exec(key("UPDATE tblProduction SET UnitID = %1, MovieTitle = 'Film'").arg(m_units.main));
    if (fill)
        fill(*m_fixture, m_units);
    // The lock is written into the file after fill, so the application meets it on opening.
    if (readOnly)
        m_fixture->exec(key("UPDATE tblProduction SET ProjectLockedForSync = 1"));
    // The fixture lets go of the production and its file before the application opens the same
    // path.
    m_fixture->dropProduction();
    m_fixture->file().close();
    m_document = open(m_fixture->file().path());
    // Drops what opening recorded, so a test counts only its own alerts and panels.
    forgetRequests();
    return m_document;
}

ShootDaysWindowController* ShootDaysTest::openWindow(Document* document)
{
    ShootDaysWindowController* window = openThroughMenu<ShootDaysWindowController>(document, "menuShootDays");
    if (window)
        m_window = window;
    return window;
}

ShootDaysWindowController* ShootDaysTest::openWindow(const Fill& fill, bool readOnly)
{
    return openWindow(openProduction(fill, readOnly));
}

QVariant ShootDaysTest::value(const QString& sql, const QVariantList& binds) const
{
    return testdb::scalar(m_document->database(), sql, binds);
}

void ShootDaysTest::selectDay(ShootDaysWindowController& window, int row)
{
    window.selectShootDayRow(row);
    settle();
}

void ShootDaysTest::selectDayTitled(ShootDaysWindowController& window, const QString& title)
{
    const ShootDayListModel& model = *window.dayListModel();
    // The first match wins, and a day without a title counts as having an empty one.
    for (int row = 0; row < model.rowCount(); ++row)
        if (const auto day = model.dayAt(row); day && day->title().value_or(QString()) == title) {
            selectDay(window, row);
            return;
        }
    ADD_FAILURE() << "no day titled " << title.toStdString();
}

bool ShootDaysTest::clickDayTitled(ShootDaysWindowController& window, const QString& title)
{
    const ShootDayListModel& model = *window.dayListModel();
    auto* list = window.window()->findChild<QListView*>(key("lstShootDays"));
    for (int row = 0; list && row < model.rowCount(); ++row)
        if (const auto day = model.dayAt(row); day && day->title().value_or(QString()) == title) {
            // This mouse event at the centre of the row goes through the view, whereas selectDay
            // calls the controller directly.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(model.index(row)).center());
            settle();
            return true;
        }
    ADD_FAILURE() << "no row of the day list shows " << title.toStdString();
    return false;
}

void ShootDaysTest::selectRow(QTableView* table, int row)
{
    if (row < 0) {
        table->selectionModel()->clearSelection();
        return;
    }
    table->selectionModel()->setCurrentIndex(table->model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    settle();
}

void ShootDaysTest::typeInto(ShootDaysWindowController& window, const char* objectName, const QString& typed)
{
    auto* field = window.window()->findChild<QLineEdit*>(QString::fromLatin1(objectName));
    // ASSERT_NE leaves this helper only; the calling test goes on after the recorded failure.
    ASSERT_NE(field, nullptr) << objectName;
    // setText does not emit editingFinished, so the signal is sent by hand as if the user had left
    // the field.
    field->setText(typed);
    emit field->editingFinished();
    settle();
}
