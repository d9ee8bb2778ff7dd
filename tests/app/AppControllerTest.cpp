// The application's start-up: registered defaults, the place of the master preferences database,
// the File menu before and after the launch, the data-location command and the timecode label.
#include "app/AppController.h"

#include "AppTestSupport.h"
#include "app/Document.h"
#include "platform/core/UserDefaults.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace
{

// Holds the full path of the preferences database, file name included, and is an empty string
// until a launch has settled on a place.
const QString locationKey = QStringLiteral("pickListFileLocation");

QString defaultPreferencesPath(const QString& documents)
{
    return documents + QStringLiteral("/Corvina Data/CorvinaPreferences.db");
}

} // namespace

using AppControllerTest = AppTest;

TEST_F(AppControllerTest, RegistersTheDefaultsWithoutStoringThem)
{
    app();
    // A registered default makes the value an empty string, which is different from the invalid
    // value of a key that has none, as timecodeType shows further down.
    EXPECT_EQ(UserDefaults::value(locationKey), QVariant(QString()));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("vrkCorvinaUserStatus")), QStringLiteral("CUSTOMER"));
    for (const char* key :
         {"ccvuvoraviVozadiUserName", "ccvuvoraviVozadiUserUUID", "ccvuvoraviVozadiDeviceID"})
        EXPECT_EQ(UserDefaults::value(QString::fromLatin1(key)), QVariant(QString())) << key;
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ACCOUNTMESSGAEDISPLAYED")), QStringLiteral("N"));
    // The default is answered on reading but not written, so isStored() still tells whether a
    // value was really set.
    EXPECT_FALSE(UserDefaults::isStored(QStringLiteral("vrkCorvinaUserStatus")));
    EXPECT_FALSE(UserDefaults::value(QStringLiteral("timecodeType")).isValid());
    EXPECT_FALSE(AppController::applicationShouldOpenUntitledFile());
}

TEST_F(AppControllerTest, TheFirstLaunchMakesThePreferencesDatabaseInDocumentsAndStoresItsPath)
{
    app().applicationDidFinishLaunching();
    const QString expected = defaultPreferencesPath(documentsFolder());
    EXPECT_EQ(UserDefaults::string(locationKey), expected);
    ASSERT_TRUE(QFile::exists(expected));
    sqlite3* db = testdb::open(expected, true);
    // An empty or newly made database would have no such rows, so this shows that the file was
    // copied with its contents.
    EXPECT_GT(testdb::scalar(db, QStringLiteral("SELECT count(*) FROM tblDefaultSetting")).toInt(), 30);
    testdb::close(db);
    // Hidden files are listed too, so a temporary or journal file left beside the database would
    // fail the test.
    EXPECT_TRUE(
        QDir(documentsFolder() + QStringLiteral("/Corvina Data")).entryList(QDir::Files | QDir::Hidden) ==
        QStringList{QStringLiteral("CorvinaPreferences.db")});
    EXPECT_TRUE(app().applicationWindow()->isVisible());
    EXPECT_TRUE(app().documents().isEmpty()) << "no production opens by itself";
}

TEST_F(AppControllerTest, AStoredPathWhoseFileWentFallsBackToTheDataFolder)
{
    // The folder Elsewhere is not created here, so the stored path leads nowhere.
    const QString gone = home() + QStringLiteral("/Elsewhere/CorvinaPreferences.db");
    const QString fallback = defaultPreferencesPath(documentsFolder());

    // An existing copy in the data folder is taken as it is.
    UserDefaults::setValue(locationKey, gone);
    QDir().mkpath(documentsFolder() + QStringLiteral("/Corvina Data"));
    {
        QFile existing(fallback);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        // These four bytes are no database. Finding them unchanged afterwards proves that an
        // existing file is neither replaced nor written to when its path is chosen.
        existing.write("kept");
    }
    EXPECT_EQ(AppController::locatePreferencesDatabase(), fallback);
    EXPECT_EQ(UserDefaults::string(locationKey), fallback);
    EXPECT_EQ(testdb::fileBytes(fallback), QByteArray("kept"));

    // Without one, a fresh copy is made.
    QFile::remove(fallback);
    // The call above has stored the fallback path, so the dead path has to be set again to reach
    // the same branch.
    UserDefaults::setValue(locationKey, gone);
    EXPECT_EQ(AppController::locatePreferencesDatabase(), fallback);
    EXPECT_EQ(UserDefaults::string(locationKey), fallback);
    // Compared byte by byte with the copy among the resources, so an empty file or a partial copy
    // would not pass.
    EXPECT_EQ(testdb::fileBytes(fallback),
              testdb::fileBytes(testdb::resourcePath(QStringLiteral("CorvinaPreferences.db"))));
}

TEST_F(AppControllerTest, AStoredPathElsewhereIsUsedAndNeverRewritten)
{
    // The database is made away from the Documents folder and its path is stored. After the launch
    // that path must be unchanged and no second database may exist in the default place.
    const QString master = makeMasterPreferences();
    app().applicationDidFinishLaunching();
    EXPECT_EQ(UserDefaults::string(locationKey), master);
    EXPECT_FALSE(QFile::exists(defaultPreferencesPath(documentsFolder())));
}

TEST_F(AppControllerTest, WithDocumentsUnwritableNothingIsStoredAndNoEmptyDatabaseAppears)
{
    // A file where the Documents folder should be: no folder can be made in it.
    QDir(documentsFolder()).removeRecursively();
    {
        // Opening for writing creates the file, and the end of the block closes it, so a plain
        // file stands at the folder's path when the launch begins.
        QFile blocker(documentsFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    app().applicationDidFinishLaunching();
    // Storing the path although the copy failed would point later launches at a file that does not
    // exist. The launch itself still finishes, without an alert.
    EXPECT_FALSE(UserDefaults::isStored(locationKey));
    EXPECT_FALSE(QFile::exists(defaultPreferencesPath(documentsFolder())));
    EXPECT_TRUE(app().hasFinishedLaunching());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(AppControllerTest, TheFileMenuOffersItsDocumentItemsOnlyOnceTheLaunchGotThere)
{
    const QStringList items = {QStringLiteral("menuFileNew"),    QStringLiteral("menuFileOpen"),
                               QStringLiteral("menuOpenRecent"), QStringLiteral("menuSave"),
                               QStringLiteral("menuClose"),      QStringLiteral("menuSaveAs"),
                               QStringLiteral("menuRevert")};
    QMenu* fileMenu = app().applicationWindow()->menuBar()->findChild<QMenu*>(QStringLiteral("menuFile"));
    ASSERT_NE(fileMenu, nullptr);
    for (const QString& name : items) {
        ASSERT_NE(app().action(name), nullptr) << name.toStdString();
        EXPECT_FALSE(app().action(name)->isEnabled()) << name.toStdString();
        // The action's own state and the validation are checked separately: the first is what the
        // menu shows now, the second what it would be given on the next validation.
        EXPECT_FALSE(app().validateMenuItem(app().action(name))) << name.toStdString();
    }
    EXPECT_EQ(app().action(QStringLiteral("menuPParticipants"))->text(), QStringLiteral("Participants"));

    app().applicationDidFinishLaunching();
    // The item states are worked out when the menu is validated, so this call has to come after
    // the launch and again after a production is opened.
    app().validateMenu(fileMenu);
    EXPECT_TRUE(app().action(QStringLiteral("menuFileNew"))->isEnabled());
    EXPECT_TRUE(app().action(QStringLiteral("menuFileOpen"))->isEnabled());
    EXPECT_TRUE(app().action(QStringLiteral("menuOpenRecent"))->isEnabled());
    // Without a production the document's items stay off.
    EXPECT_FALSE(app().action(QStringLiteral("menuSaveAs"))->isEnabled());
    EXPECT_FALSE(app().action(QStringLiteral("menuClose"))->isEnabled());

    Document* document = open(makeProduction(QStringLiteral("Menus.corvina")));
    ASSERT_NE(document, nullptr);
    app().validateMenu(fileMenu);
    EXPECT_TRUE(app().action(QStringLiteral("menuSaveAs"))->isEnabled());
    EXPECT_TRUE(app().action(QStringLiteral("menuClose"))->isEnabled());
    // A production that has just been opened has no changes to go back on, so this item stays off
    // while the others come on.
    EXPECT_FALSE(app().action(QStringLiteral("menuRevert"))->isEnabled());
    // Each production window carries the same actions.
    QMenu* windowFileMenu = qobject_cast<QMainWindow*>(document->window())
                                ->menuBar()
                                ->findChild<QMenu*>(QStringLiteral("menuFile"));
    ASSERT_NE(windowFileMenu, nullptr);
    // The window's menu holds the very same action objects, not copies, so a state set through
    // app() shows in every menu that carries them.
    EXPECT_TRUE(windowFileMenu->actions().contains(app().action(QStringLiteral("menuSaveAs"))));
}

TEST_F(AppControllerTest, TheDataLocationCommandShowsTheFolderOfThePreferencesDatabase)
{
    // The master database lies in the folder Master under home(); the alert must name that folder
    // without the file name.
    const QString master = makeMasterPreferences();
    app().perform(app().action(QStringLiteral("menuCorvinaDataLocation")));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, QStringLiteral("Location of the Corvina Data Folder"));
    // The path is shown with the separators of the platform, so the expected text needs the same
    // conversion.
    EXPECT_EQ(alerts().constFirst().message, QDir::toNativeSeparators(home() + QStringLiteral("/Master")));
    EXPECT_EQ(alerts().constFirst().button1Caption, QStringLiteral("OK"));
}

TEST_F(AppControllerTest, TheTimecodeLabelTellsWhenTheClockStartedInItsStatusColour)
{
    Document* document = open(makeProduction(QStringLiteral("Clock.corvina")));
    ASSERT_NE(document, nullptr);
    // Reads the palette anew at each call, so it gives the colour after the latest refresh and not
    // the one at the start.
    const auto colour = [&] { return document->lblTimecode()->palette().color(QPalette::WindowText); };

    EXPECT_EQ(document->lblTimecode()->text(), QStringLiteral("Not set"));
    EXPECT_EQ(colour(), QColor(Qt::white));

    const QDateTime today(QDate::currentDate(), QTime(7, 5, 9));
    // The stored text has a fixed month-first form in the C locale, while the label shows the date
    // in the user's locale. Using the user's locale here would make the stored value depend on the
    // machine.
    UserDefaults::setValue(QStringLiteral("timecodeStart"),
                           QLocale::c().toString(today, QStringLiteral("MM/dd/yyyy HH:mm:ss")));
    // Writing the value does not by itself give the test an updated label; the refresh reads it
    // again. The time appears with leading zeros, so 7:05:09 becomes 07:05:09.
    document->refreshTimecode();
    EXPECT_EQ(document->lblTimecode()->text(), QStringLiteral("Started: ") +
                                                   QLocale().toString(today.date(), QLocale::ShortFormat) +
                                                   QStringLiteral(" 07:05:09"));
    EXPECT_EQ(colour(), QColor(255, 34, 67));

    // A start on an earlier day gives a different colour from one today: (255, 255, 105) instead
    // of (255, 34, 67).
    UserDefaults::setValue(QStringLiteral("timecodeStart"), QStringLiteral("03/14/2021 18:30:00"));
    document->refreshTimecode();
    // Only the time is compared, as the date before it is written differently from one locale to
    // another.
    EXPECT_TRUE(document->lblTimecode()->text().endsWith(QStringLiteral(" 18:30:00")));
    EXPECT_EQ(colour(), QColor(255, 255, 105));
}

TEST_F(AppControllerTest, OpenAsksForAProductionInDocumentsAndRemembersIt)
{
    const QString path = makeProduction(QStringLiteral("Opened.corvina"));
    app().applicationDidFinishLaunching();
    // The answer has to be ready before the command runs, because the panel takes it from here
    // instead of waiting for a user.
    answerPanels({path});
    app().perform(app().action(QStringLiteral("menuFileOpen")));
    ASSERT_EQ(panels().size(), 1);
    EXPECT_EQ(panels().constFirst().kind, FilePanelRequest::Kind::Open);
    EXPECT_EQ(panels().constFirst().folder, documentsFolder());
    EXPECT_EQ(panels().constFirst().allowedFileTypes, QStringList{QStringLiteral("corvina")});
    ASSERT_EQ(app().documents().size(), 1);
    EXPECT_EQ(app().currentDocument()->thisFileName(), path);
    EXPECT_EQ(app().recentFiles(), QStringList{path});
    EXPECT_FALSE(app().applicationWindow()->isVisible()) << "the production window carries the menus now";

    app().currentDocument()->close();
    // Lets the closing run to its end, after which the application's own window comes back to
    // carry the menus.
    settle();
    EXPECT_TRUE(app().applicationWindow()->isVisible());
}
