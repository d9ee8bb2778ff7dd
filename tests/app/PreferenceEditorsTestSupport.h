#pragma once

// The fixture of the editors of pick lists, defaults, colour codes and smart lists: a production
// file with a few items in every list (and the settings that name some of them), opened by the
// application as the File menu opens it, and the editors' modal runs answered by the test.

#include "AppTestSupport.h"
#include "support/TestDatabases.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QAction;
struct sqlite3;

// The keys of the lists fillLists writes.
struct ListKeys {
    // Participant types; the first five are the defaults the settings name.
    qint64 producer = 0, director = 0, supervisor = 0, editor = 0, dp = 0, grip = 0, company = 0;
    qint64 bsf = 0, fav = 0;
    qint64 cameraA = 0, cameraB = 0;
    qint64 sticks = 0, dolly = 0;
    qint64 wide = 0, cu = 0;
    qint64 stock5219 = 0, stock5207 = 0;
    qint64 shutter180 = 0, shutter90 = 0;
    qint64 regular = 0, pickUp = 0;
    qint64 interior = 0, exterior = 0;
};

// Writes two items (seven participant types, the production company last) into every list, in sort orders 1,
// 2, ..., the int/ext words INT. and EXT., and the settings of the five default participant types, the
// pick-up take type (REGULARTAKETYPE stays "0") and the shutter angle.
ListKeys fillLists(sqlite3* db);

class PreferenceEditorsTest : public AppTest
{
protected:
    void TearDown() override;

    using Fill = std::function<void(sqlite3*)>;
    // A production (main unit, or a unit file whose settings rows count as the copy's own) after
    // fillLists and fill, opened; null when it did not open.
    Document* openProduction(const Fill& fill = {}, testdb::Kind kind = testdb::Kind::MainUnit);
    QString productionPath() const;
    // A master preferences database after fillLists and fill, stored as the user default.
    QString makeMaster(const Fill& fill = {});

    // One value of the open production's file, read on its own connection.
    QVariant value(const QString& sql, const QVariantList& binds = {}) const;
    QList<QVariantList> rows(const QString& sql, const QVariantList& binds = {}) const;
    // One value of a closed file.
    static QVariant valueOf(const QString& path, const QString& sql, const QVariantList& binds = {});

    // Runs the menu item (chosen: an item of its submenu) with work answering the editor's run;
    // answers how many editors ran.
    int perform(const char* item, qint64 listType, const std::function<int(QDialog&)>& work);
    QAction* listItem(const char* opener, qint64 listType);

    Document* m_document = nullptr;
    ListKeys m_keys;
    ListKeys m_masterKeys;

private:
    std::unique_ptr<testdb::TempProduction> m_file;
};

// Alerts titled "Database Error", for failure messages and checks.
QStringList databaseErrors(const QList<AlertRequest>& alerts);
