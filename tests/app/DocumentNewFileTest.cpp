// A new production from the template: the panel, Cancel, the new file's title, version, identity,
// pick lists and unit, and the ways it can fail without touching any file.
#include "AppTestSupport.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/UserDefaults.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <sqlite3.h>

namespace
{

// Runs the New command with a queued panel answer and then inspects what it left behind: the files
// in the documents folder, the returned document and the alerts raised. The fixture first writes a
// master preferences database with two units, since a new production takes its settings and units
// from there. Answers have to be queued before the command runs, and panels() and alerts() are
// read after it. Documents are held by QPointer, so one that is destroyed when the command fails
// reads as null. The folder listing includes hidden files because a lock file's name begins with a
// dot.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class DocumentNewFileTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        makeMasterPreferences([](sqlite3* db) {
            testdb::insertRow(db, QStringLiteral("tblUnit"),
                              {{QStringLiteral("UnitID"), 1},
                               {QStringLiteral("Description"), QStringLiteral("Main")},
                               {QStringLiteral("MasterUnitFlag"), 1}});
            // A second unit without the master flag lets a test tell the unit found by its flag
            // from the other one, and its description shows that the pick lists came from this
            // database.
            testdb::insertRow(db, QStringLiteral("tblUnit"),
                              {{QStringLiteral("UnitID"), 6},
                               {QStringLiteral("Description"), QStringLiteral("Splinter Unit")},
                               {QStringLiteral("MasterUnitFlag"), 0}});
        });
    }

    // The New command up to the answer of its panel.
    QPointer<Document> makeNew(const QString& answer)
    {
        // The answer is queued before the command because the panel is asked for while
        // newDocument() runs.
        answerPanels({answer});
        QPointer<Document> document = app().newDocument();
        // Settling before the return lets a window that is being closed go away, so the caller can
        // test the pointer for null.
        settle();
        return document;
    }
};

TEST_F(DocumentNewFileTest, AsksForTheNameAndCancelMakesNoFile)
{
    // The whole listing is compared later, so a leftover lock or temporary file would fail the
    // test as surely as a new production.
    const QStringList before = filesIn(documentsFolder());
    QPointer<Document> document = makeNew(QString());
    // This must be an ASSERT: the next line takes a reference to the first request, which an empty
    // list does not have.
    ASSERT_EQ(panels().size(), 1);
    const FilePanelRequest& request = panels().constFirst();
    EXPECT_EQ(request.kind, FilePanelRequest::Kind::Save);
    EXPECT_EQ(request.title, QStringLiteral("Name the Production File"));
    EXPECT_EQ(request.proposedName, QStringLiteral("New Production.corvina"));
    EXPECT_EQ(request.folder, documentsFolder());
    EXPECT_EQ(request.allowedFileTypes, QStringList{QStringLiteral("corvina")});
    EXPECT_TRUE(document.isNull()) << "the untitled window goes";
    EXPECT_TRUE(app().documents().isEmpty());
    EXPECT_EQ(filesIn(documentsFolder()), before);
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DocumentNewFileTest, MakesTheFileFromTheTemplateWithTitleIdentityPickListsAndUnit)
{
    // The answer has no extension, and the command adds it: "/Pilot" becomes "/Pilot.corvina".
    QPointer<Document> document = makeNew(documentsFolder() + QStringLiteral("/Pilot"));
    const QString path = documentsFolder() + QStringLiteral("/Pilot.corvina");
    ASSERT_FALSE(document.isNull());
    EXPECT_TRUE(alerts().isEmpty()) << (alerts().isEmpty() ? std::string() : describe(alerts().constFirst()));
    // The production is dereferenced below, so a null pointer has to end the test here.
    ASSERT_NE(document->currentProduction(), nullptr);
    EXPECT_EQ(document->thisFileName(), path);
    // The file and the lock it holds while open for changes; no passing file is left.
    EXPECT_EQ(filesIn(documentsFolder()),
              QStringList({QStringLiteral(".Pilot.corvina.lock"), QStringLiteral("Pilot.corvina")}));

    Production& production = *document->currentProduction();
    // value_or turns a missing value into an empty string, so an unset title shows up as an
    // ordinary mismatch.
    EXPECT_EQ(production.movieTitle().value_or(QString()), QStringLiteral("Pilot"));
    EXPECT_EQ(production.corvinaVersion().value_or(QString()), QCoreApplication::applicationVersion());
    // The anchors demand the bare lower-case form, 8-4-4-4-12 hex digits, so an identity in braces
    // or capitals fails, and so does a missing one, which becomes an empty string.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
            .match(production.productionGUID().value_or(QString()))
            .hasMatch());
    // Of the two units in the fixture, unit 1 carries the master flag, so that is the one a new
    // production belongs to.
    EXPECT_EQ(production.unitID(), production.pickLists()->unitIDForMasterUnit());
    EXPECT_TRUE(production.isMainUnit());
    EXPECT_EQ(production.pickLists()->unitDescriptionForID(6), QStringLiteral("Splinter Unit"));

    // The master's settings, under the master's keys.
    sqlite3* master = testdb::open(AppController::pickListFileLocation(), true);
    // Both queries sort by the ID, so the lists compare row by row, and a setting copied under
    // another ID counts as a difference.
    const auto masterSettings = testdb::rows(
        master, QStringLiteral("SELECT DefaultSettingID, Setting, Value FROM tblDefaultSetting ORDER BY 1"));
    testdb::close(master);
    // This reads through the document's own connection, so it checks the database the document is
    // really using.
    EXPECT_EQ(testdb::rows(document->database(),
                           QStringLiteral(
                               "SELECT DefaultSettingID, Setting, Value FROM tblDefaultSetting ORDER BY 1")),
              masterSettings);

    // The title may be typed at once.
    EXPECT_FALSE(document->tfTitle()->isReadOnly());
    EXPECT_EQ(document->tfTitle()->text(), QStringLiteral("Pilot"));
    EXPECT_EQ(document->imgTitleLock()->accessibleName(), QStringLiteral("Unlocked"));
    // The window's focusWidget() is asked because it names the child that holds the focus within
    // that window, whether or not the window is active.
    EXPECT_EQ(document->window()->focusWidget(), document->tfTitle());
    EXPECT_EQ(document->currentScenesList(), 1);
}

TEST_F(DocumentNewFileTest, TheTitleIsTheNameWithoutItsLastExtension)
{
    // Two dots in the name show that just the last extension is cut: the title becomes "My.Film",
    // not "My".
    QPointer<Document> document = makeNew(documentsFolder() + QStringLiteral("/My.Film.corvina"));
    ASSERT_FALSE(document.isNull());
    ASSERT_NE(document->currentProduction(), nullptr);
    EXPECT_EQ(document->currentProduction()->movieTitle().value_or(QString()), QStringLiteral("My.Film"));
}

TEST_F(DocumentNewFileTest, AnExistingFileIsReplacedOnlyByACompleteNewFile)
{
    // The title "Old Show" differs from the file's name, so finding "Old" at the end proves that
    // the old content was replaced.
    const QString path = makeProduction(QStringLiteral("Old.corvina"), [](sqlite3* db) {
        testdb::exec(db, QStringLiteral("UPDATE tblProduction SET MovieTitle = 'Old Show'"));
    });
    const QByteArray before = sha256(path);

    // Without the template the old file keeps its bytes and the user hears why.
    // Replacing it is asked first (and answered Yes).
    qputenv("CORVINA_RESOURCES", QFile::encodeName(home() + QStringLiteral("/NoResources")));
    // The answer is for the replace question, which comes up while the command runs, so it is
    // queued first.
    answerAlerts({2});
    QPointer<Document> failed = makeNew(path);
    // The variable is cleared before the first check, since a failing ASSERT leaves the test at
    // once and would keep the wrong folder set for later tests in the process. The second attempt
    // below also needs the real template.
    qunsetenv("CORVINA_RESOURCES");
    EXPECT_TRUE(failed.isNull());
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().constFirst().title, QStringLiteral("Replace File?"));
    EXPECT_EQ(alerts().at(1).title, QStringLiteral("New Production Not Made"));
    EXPECT_TRUE(alerts().at(1).message.contains(QStringLiteral("template"))) << describe(alerts().at(1));
    EXPECT_EQ(sha256(path), before);
    // The old file stands alone again: the failed attempt left neither a lock nor a partly made
    // file.
    EXPECT_EQ(filesIn(documentsFolder()), QStringList{QStringLiteral("Old.corvina")});

    // Clears the two alerts of the failed attempt, so that the count below covers the second
    // attempt alone.
    forgetRequests();
    answerAlerts({2});
    QPointer<Document> made = makeNew(path);
    ASSERT_FALSE(made.isNull());
    ASSERT_NE(made->currentProduction(), nullptr);
    EXPECT_EQ(made->currentProduction()->movieTitle().value_or(QString()), QStringLiteral("Old"));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, QStringLiteral("Replace File?"));
}

TEST_F(DocumentNewFileTest, ThePathOfAnOpenProductionIsRefused)
{
    const QString path = makeProduction(QStringLiteral("Open.corvina"));
    Document* open = AppTest::open(path);
    ASSERT_NE(open, nullptr);
    const QByteArray before = sha256(path);

    // The "/./" and the absent extension make this text differ from the open file's path although
    // it names the same file, so a plain comparison of strings would not catch it.
    QPointer<Document> document = makeNew(documentsFolder() + QStringLiteral("/./Open"));
    EXPECT_TRUE(document.isNull());
    // The file exists, yet there is one alert, the refusal: the replace question is not asked for
    // a file that is open.
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts().constFirst().message.contains(QStringLiteral("open in Corvina")))
        << describe(alerts().constFirst());
    EXPECT_EQ(sha256(path), before);
    EXPECT_EQ(app().documents(), (QList<Document*>{open}));
}

TEST_F(DocumentNewFileTest, WithoutTheMasterPreferencesDatabaseNoFileIsMade)
{
    const QString masterPath = home() + QStringLiteral("/Gone/CorvinaPreferences.db");
    // This is set after the fixture's SetUp and before the command, so the new location is the one
    // the command looks up.
    UserDefaults::setValue(QStringLiteral("pickListFileLocation"), masterPath);
    QPointer<Document> document = makeNew(documentsFolder() + QStringLiteral("/Pilot"));
    EXPECT_TRUE(document.isNull());
    ASSERT_EQ(alerts().size(), 1);
    // The alert shows the path with the platform's separators, so the expected text is converted
    // in the same way.
    EXPECT_TRUE(alerts().constFirst().message.contains(QDir::toNativeSeparators(masterPath)))
        << describe(alerts().constFirst());
    EXPECT_TRUE(filesIn(documentsFolder()).isEmpty());
    // Looking for the missing master must not create an empty database in its place.
    EXPECT_FALSE(QFile::exists(masterPath));
}
