/*
 * Gives a test its own temporary home, an application object made on first use, and scripted
 * answers where the user would click. SetUp redirects the environment before app() can build the
 * AppController, so the application starts inside the temporary folder. TearDown goes the other
 * way and drops the application while the home and the responders still stand. The remaining
 * helpers copy template databases into that home and reduce files to values that tests can
 * compare.
 */
#include "AppTestSupport.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/UserDefaults.h"
#include "support/TestDatabases.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>

#include <sqlite3.h>

AppTest::AppTest() = default;
AppTest::~AppTest() = default;

void AppTest::SetUp()
{
    m_savedHome = qgetenv("HOME");
    m_savedConfig = qgetenv("XDG_CONFIG_HOME");
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->path() + QStringLiteral("/.config")));
    QDir().mkpath(documentsFolder());
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVINA_VERSION));
    UserDefaults::clearRegisteredDefaults();

    AlertWindowController::clearRequests();
    // Answers leave the queue from the front, in the order in which answerAlerts() added them.
    AlertWindowController::setResponder(
        [this](const AlertRequest&) { return m_alertAnswers.isEmpty() ? 1 : m_alertAnswers.takeFirst(); });
    FilePanel::clearRequests();
    FilePanel::setResponder([this](const FilePanelRequest&) {
        return m_panelAnswers.isEmpty() ? QString() : m_panelAnswers.takeFirst();
    });
}

void AppTest::TearDown()
{
    // The application goes first, so that whatever it asks or writes while closing still meets the
    // responders and the temporary home.
    m_app.reset();
    settle();
    // Both responders capture this fixture, so they must not outlast it.
    AlertWindowController::setResponder({});
    FilePanel::setResponder({});
    AlertWindowController::clearRequests();
    FilePanel::clearRequests();
    UserDefaults::clearRegisteredDefaults();
    qputenv("HOME", m_savedHome);
    qputenv("XDG_CONFIG_HOME", m_savedConfig);
    qunsetenv("CORVINA_RESOURCES");
}

AppController& AppTest::app()
{
    if (!m_app)
        m_app = std::make_unique<AppController>();
    return *m_app;
}

void AppTest::forgetRequests()
{
    AlertWindowController::clearRequests();
    FilePanel::clearRequests();
}

namespace
{

// A writable copy of a template resource at path, changed by fill on an open connection.
void copyTemplate(const char* resource, const QString& path, const std::function<void(sqlite3*)>& fill)
{
    // QFile::copy refuses to overwrite, so an earlier file of the same name has to go first.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(testdb::resourcePath(QString::fromLatin1(resource)), path));
    // The copy takes over the permissions of its source, and SQLite could not change a read-only
    // file.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!fill)
        return;
    sqlite3* db = testdb::open(path);
    fill(db);
    testdb::close(db);
}

} // namespace

QString AppTest::makeProduction(const QString& name, const std::function<void(sqlite3*)>& fill)
{
    const QString path = documentsFolder() + QLatin1Char('/') + name;
    copyTemplate("Corvina.db", path, fill);
    return path;
}

QString AppTest::makeMasterPreferences(const std::function<void(sqlite3*)>& fill)
{
    QDir().mkpath(home() + QStringLiteral("/Master"));
    const QString path = home() + QStringLiteral("/Master/CorvinaPreferences.db");
    copyTemplate("CorvinaPreferences.db", path, fill);
    UserDefaults::setValue(QStringLiteral("pickListFileLocation"), path);
    return path;
}

Document* AppTest::open(const QString& path)
{
    return app().openDocument(path);
}

void AppTest::settle()
{
    // Handling one event can post another, or a further deletion, hence several rounds. Deferred
    // deletions are sent explicitly because processEvents() alone does not deliver them here.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QByteArray AppTest::sha256(const QString& path)
{
    return QCryptographicHash::hash(testdb::fileBytes(path), QCryptographicHash::Sha256).toHex();
}

QStringList AppTest::dump(const QString& path)
{
    QStringList lines;
    sqlite3* db = testdb::open(path, true);
    // Indexes that SQLite makes by itself have a NULL sql and are left out.
    const auto tables = testdb::rows(
        db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY name"));
    for (const QVariantList& table : tables) {
        lines << table.at(1).toString();
        // Indexes, views and triggers add their SQL text but have no rows to list.
        if (!table.at(1).toString().startsWith(QLatin1String("CREATE TABLE")))
            continue;
        for (const QVariantList& row : testdb::rows(
                 db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.at(0).toString()))) {
            QStringList values;
            for (const QVariant& value : row)
                values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
            // A row (1, NULL, a) of table T becomes "T:1|NULL|a".
            lines << table.at(0).toString() + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    testdb::close(db);
    return lines;
}

std::string describe(const AlertRequest& request)
{
    return QString(request.title + QStringLiteral(" / ") + request.message).toStdString();
}
