#pragma once

// The fixture of the shoot-days window's tests: a production written through ScriptFixture with a
// main unit and a second unit (the file is the main unit's), opened by the application as the
// File menu opens it, and its shoot-days window opened from the menu. "Now" is pinned to
// 2026-03-15 14:05:30 and the locale is en_US; alerts take the queued answers (1 once the queue is
// empty) and are recorded.

#include "AppTestSupport.h"
#include "support/ScriptFixture.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class Document;
class QAction;
class QMenu;
class QTableView;
class QWidget;
class ShootDaysWindowController;

namespace shootdaystest
{

QString key(const char* text);
QString text(const char* key);

// The keys a fill gets: the two units.
struct Units {
    qint64 main = 0;
    qint64 second = 0;
};

// The moment "now" reads in these tests.
QDateTime pinnedNow();

// The menu of that name on the window's menu bar; null when it has none.
QMenu* barMenu(QWidget* window, const char* menuName);
// The item of the menu as the user finds it there; null when it is not there.
QAction* itemIn(QMenu* menu, const char* itemName);

} // namespace shootdaystest

class ShootDaysTest : public AppTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    using Fill = std::function<void(ScriptFixture&, const shootdaystest::Units&)>;

    Document* openProduction(const Fill& fill, bool readOnly = false);
    ShootDaysWindowController* openWindow(Document* document);
    ShootDaysWindowController* openWindow(const Fill& fill, bool readOnly = false);

    QVariant value(const QString& sql, const QVariantList& binds = {}) const;

    // Selects a row of the day list as a click does (-1 clears the selection).
    void selectDay(ShootDaysWindowController& window, int row);
    // Selects the row of the day list that shows the day's title.
    void selectDayTitled(ShootDaysWindowController& window, const QString& title);
    // Clicks the row of the day list that shows the day's title, as the user does; false with a
    // failure when no row shows it.
    bool clickDayTitled(ShootDaysWindowController& window, const QString& title);
    void selectRow(QTableView* table, int row);
    // Types into a field and ends its editing.
    void typeInto(ShootDaysWindowController& window, const char* objectName, const QString& typed);

    // A day dated "MM/dd/yyyy" (stored form yyyy-MM-dd 00:00:00).
    static qint64 addDatedDay(ScriptFixture& f, qint64 day, qint64 unit, const QString& title,
                              const QString& date);

    Document* m_document = nullptr;
    QPointer<ShootDaysWindowController> m_window;
    std::unique_ptr<ScriptFixture> m_fixture;
    shootdaystest::Units m_units;
};
