/*
 * Builds a production file on disk, lets the application open it, and drives the editors through
 * menu actions while the test answers their modal runs. The file is filled over its own
 * connection, which is closed before the application opens the file; checks then read it back over
 * short-lived connections of their own. The keys of the filled rows are kept, so that tests can
 * name rows without looking them up. TearDown undoes this in reverse, with the file going last.
 */
#include "PreferenceEditorsTestSupport.h"

#include "app/Document.h"
#include "platform/widgets/ModalDialog.h"
#include "store/PickLists.h"

#include <QAction>
#include <QMenu>

#include <sqlite3.h>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Inserts the row, then sets each further column with an UPDATE of its own and returns the key.
// The values go into the SQL as bare text, so they must be numbers: {LineColorRed, 10} becomes SET
// LineColorRed = 10, whereas a word would be read as a column name.
qint64 item(sqlite3* db, const char* table, const char* description, qint64 sortOrder,
            std::initializer_list<std::pair<QString, QVariant>> more = {})
{
    const qint64 key =
        testdb::insertRow(db, s(table), {{s("Description"), s(description)}, {s("SortOrder"), sortOrder}});
    for (const auto& [column, value] : more)
        testdb::exec(db, QStringLiteral("UPDATE %1 SET %2 = %3 WHERE rowid = %4")
                             .arg(s(table), column, value.toString())
                             .arg(key));
    return key;
}

// Any row of that name is deleted first, so a value the new file came with is replaced and not
// doubled.
void setting(sqlite3* db, const char* name, const QString& value)
{
    testdb::exec(db, QStringLiteral("DELETE FROM tblDefaultSetting WHERE Setting = '%1'").arg(s(name)));
    testdb::insertRow(db, s("tblDefaultSetting"), {{s("Setting"), s(name)}, {s("Value"), value}});
}

} // namespace

// The items are written before the settings because the settings store their keys, as text. Sort
// orders are given by hand and follow the order of the calls within each table.
ListKeys fillLists(sqlite3* db)
{
    ListKeys k;
    k.producer = item(db, "tblParticipantType", "Producer", 1);
    k.director = item(db, "tblParticipantType", "Director", 2);
    k.supervisor = item(db, "tblParticipantType", "Script Supervisor", 3);
    k.editor = item(db, "tblParticipantType", "Editor", 4);
    k.dp = item(db, "tblParticipantType", "DP", 5);
    k.grip = item(db, "tblParticipantType", "Grip", 6);
    k.company = item(db, "tblParticipantType", "Production Company", 7);
    k.bsf = item(db, "tblSelectType", "BSF", 1);
    k.fav = item(db, "tblSelectType", "FAV", 2);
    k.cameraA = item(db, "tblCameraType", "A", 1,
                     {{s("LineColorRed"), 10},
                      {s("LineColorGreen"), 20},
                      {s("LineColorBlue"), 30},
                      {s("LineColorAlpha"), 255}});
    // Only alpha is set, so this camera differs from A in having no colour values of its own.
    k.cameraB = item(db, "tblCameraType", "B", 2, {{s("LineColorAlpha"), 255}});
    k.sticks = item(db, "tblCameraModeType", "Sticks", 1);
    k.dolly = item(db, "tblCameraModeType", "Dolly", 2);
    k.wide = item(db, "tblShotLookType", "wide", 1, {{s("Zone"), 1}});
    k.cu = item(db, "tblShotLookType", "cu", 2, {{s("Zone"), 4}});
    k.stock5219 = item(db, "tblFilmStockType", "5219", 1);
    k.stock5207 = item(db, "tblFilmStockType", "5207", 2);
    k.shutter180 = item(db, "tblShutterAngleType", "180", 1);
    k.shutter90 = item(db, "tblShutterAngleType", "90", 2);
    k.regular = item(db, "tblTakeType", "Regular", 1);
    k.pickUp = item(db, "tblTakeType", "Pick Up", 2);
    setting(db, "PRODUCERTYPE", QString::number(k.producer));
    setting(db, "DIRECTORTYPE", QString::number(k.director));
    setting(db, "SCRIPTSUPERVISORTYPE", QString::number(k.supervisor));
    setting(db, "EDITORTYPE", QString::number(k.editor));
    setting(db, "DPTYPE", QString::number(k.dp));
    setting(db, "COMPANYTYPE", QString::number(k.company));
    setting(db, "REGULARTAKETYPE", s("0"));
    setting(db, "PICKUPTAKETYPE", QString::number(k.pickUp));
    setting(db, "SHUTTERANGLETYPE", QString::number(k.shutter180));
    // Not every database filled here need have this table, and an insert would fail without it.
    // Where it is absent, interior and exterior stay 0.
    if (testdb::scalar(db, s("SELECT count(*) FROM sqlite_master WHERE name = 'tblIntExt'")).toInt() == 1) {
        k.interior = testdb::insertRow(db, s("tblIntExt"), {{s("Title"), s("INT.")}});
        k.exterior = testdb::insertRow(db, s("tblIntExt"), {{s("Title"), s("EXT.")}});
    }
    return k;
}

// The responder goes first so that no dialog raised while closing is answered by the test's code.
// The document is closed and events settle before the base class tears down, and the file is
// released last because the application may use it until then.
void PreferenceEditorsTest::TearDown()
{
    ModalDialog::setResponder({});
    ModalDialog::clearRequests();
    if (m_document)
        m_document->close();
    settle();
    m_document = nullptr;
    AppTest::TearDown();
    m_file.reset();
}

// Builds the file from nothing on each call, and a second call replaces the first file. The test's
// own fill runs after fillLists, so it can change or add to the standard rows.
Document* PreferenceEditorsTest::openProduction(const Fill& fill, testdb::Kind kind)
{
    m_file = std::make_unique<testdb::TempProduction>(kind, s("Show.corvina"));
    m_keys = fillLists(m_file->db());
    if (fill)
        fill(m_file->db());
    if (kind == testdb::Kind::UnitFile)
        m_file->setMaxID(s("tblDefaultSetting"), 100000);
    // Our connection must be gone before the application opens the file, or the two could meet
    // each other's locks.
    m_file->close();
    m_document = open(m_file->path());
    // Drops what opening gave rise to, so a test sees only what its own steps cause.
    forgetRequests();
    return m_document;
}

// Empty until openProduction has run, and again after TearDown.
QString PreferenceEditorsTest::productionPath() const
{
    return m_file ? m_file->path() : QString();
}

QString PreferenceEditorsTest::makeMaster(const Fill& fill)
{
    const QString path = makeMasterPreferences([&](sqlite3* db) {
        // Kept apart from m_keys because the same item can have a different key in the master than
        // in a production.
        m_masterKeys = fillLists(db);
        if (fill)
            fill(db);
    });
    // Opened once, as the launch opens it: the lists left empty get their starting rows now.
    PickLists once(path);
    once.removeAllObjects();
    return path;
}

QVariant PreferenceEditorsTest::value(const QString& sql, const QVariantList& binds) const
{
    return valueOf(productionPath(), sql, binds);
}

// Uses a new connection for each call, so it sees what the application has committed and not what
// is still pending in a transaction.
QList<QVariantList> PreferenceEditorsTest::rows(const QString& sql, const QVariantList& binds) const
{
    sqlite3* db = testdb::open(productionPath(), true);
    const auto found = testdb::rows(db, sql, binds);
    testdb::close(db);
    return found;
}

QVariant PreferenceEditorsTest::valueOf(const QString& path, const QString& sql, const QVariantList& binds)
{
    sqlite3* db = testdb::open(path, true);
    const QVariant found = testdb::scalar(db, sql, binds);
    testdb::close(db);
    return found;
}

// Finds the submenu entry by the number in its data, not by its caption. Null when the opener is
// unknown, has no submenu or holds no such number. Data that is no number reads as 0, so 0 is no
// useful list type to ask for.
QAction* PreferenceEditorsTest::listItem(const char* opener, qint64 listType)
{
    QAction* parent = app().action(s(opener));
    if (!parent || !parent->menu())
        return nullptr;
    for (QAction* each : parent->menu()->actions())
        if (each->data().toLongLong() == listType)
            return each;
    return nullptr;
}

// The responder captures locals by reference, which holds only because the menu action runs the
// dialog before it returns; it is therefore removed before leaving. Without work, each dialog is
// simply accepted.
int PreferenceEditorsTest::perform(const char* item, qint64 listType,
                                   const std::function<int(QDialog&)>& work)
{
    int runs = 0;
    ModalDialog::setResponder([&](QDialog& dialog) {
        ++runs;
        return work ? work(dialog) : int(QDialog::Accepted);
    });
    app().perform(app().action(s(item)), listType ? listItem(item, listType) : nullptr);
    ModalDialog::setResponder({});
    return runs;
}

// Matches the exact title and keeps the messages in the order of the alerts.
QStringList databaseErrors(const QList<AlertRequest>& alerts)
{
    QStringList found;
    for (const AlertRequest& alert : alerts)
        if (alert.title == QLatin1String("Database Error"))
            found << alert.message;
    return found;
}
