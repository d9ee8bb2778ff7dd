// Save As (the copy becomes the document's file) and Compact.
#include "AppTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "app/Document.h"
#include "platform/widgets/WindowController.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <sqlite3.h>

namespace
{

// Checks Save As and Compact on real files, comparing hashes, sizes and stored titles before and
// after the command. Productions are prepared through a callback that writes to the database
// before the document opens it. Some tests go through the application's menu action and others
// call the document's method directly. Titles are read back over a separate connection, so the
// checks see what is stored in the file and not what the document holds in memory.
QString titleIn(const QString& path)
{
    sqlite3* db = testdb::open(path, true);
    const QString title =
        testdb::scalar(db, QStringLiteral("SELECT MovieTitle FROM tblProduction")).toString();
    testdb::close(db);
    return title;
}

// Inserts scenes numbered 1 to count, each with a slug of 400 characters so that a large count
// fills many database pages. The connection must not be inside a transaction already, since SQLite
// does not nest BEGIN.
void addScenes(sqlite3* db, int count)
{
    // One transaction around the loop saves a commit for every row, which matters with the 1000
    // rows of the compact test.
    testdb::exec(db, QStringLiteral("BEGIN"));
    for (int i = 1; i <= count; ++i)
        testdb::insertRow(db, QStringLiteral("tblScene"),
                          {{QStringLiteral("SceneNumber"), QString::number(i)},
                           {QStringLiteral("Slug"), QString(400, QLatin1Char('x'))}});
    testdb::exec(db, QStringLiteral("COMMIT"));
}

} // namespace

using DocumentSaveAsTest = AppTest;

TEST_F(DocumentSaveAsTest, TheCopyBecomesTheDocumentsFileAndTheOriginalStaysAsItWas)
{
    const QString original = makeProduction(QStringLiteral("Original.corvina"), [](sqlite3* db) {
        testdb::exec(db, QStringLiteral("UPDATE tblProduction SET MovieTitle = 'The Show'"));
        addScenes(db, 3);
    });
    Document* document = open(original);
    ASSERT_NE(document, nullptr);
    // A bare controller with an empty widget stands for another window of the document; the
    // QPointer below tells whether it was destroyed.
    auto* other = new WindowController(QStringLiteral("SceneWindowController"));
    other->setWindow(new QWidget);
    document->addWindowController(other);
    QPointer<WindowController> otherWindow = other;
    // The hash is taken after the document has opened the file, so it covers the time from here to
    // the end of the test, including the later save.
    const QByteArray originalBytes = sha256(original);

    // The target folder has to exist before the command is given a path inside it.
    QDir().mkpath(documentsFolder() + QStringLiteral("/Copies"));
    const QString copy = documentsFolder() + QStringLiteral("/Copies/Second.corvina");
    answerPanels({documentsFolder() + QStringLiteral("/Copies/Second")});
    app().applicationDidFinishLaunching();
    // Going through the menu action also tests that the application passes the command on to this
    // document.
    app().perform(app().action(QStringLiteral("menuSaveAs")));
    settle();

    ASSERT_EQ(panels().size(), 1);
    // The panel proposes the current file's name, not the movie title "The Show".
    EXPECT_EQ(panels().constFirst().proposedName, QStringLiteral("Original.corvina"));
    EXPECT_EQ(panels().constFirst().title, QStringLiteral("Name the Production File"));
    EXPECT_EQ(panels().constFirst().allowedFileTypes, QStringList{QStringLiteral("corvina")});
    EXPECT_TRUE(alerts().isEmpty()) << (alerts().isEmpty() ? std::string() : describe(alerts().constFirst()));
    EXPECT_EQ(document->thisFileName(), copy);
    EXPECT_TRUE(otherWindow.isNull()) << "the document's other windows closed";
    // What remains is the production window, which the document keeps when it moves to the copy.
    EXPECT_EQ(document->windowControllers().size(), 1);
    EXPECT_EQ(document->window()->windowTitle(), QStringLiteral("The Show \u2014 Second.corvina"));
    ASSERT_EQ(document->scenes().size(), 3);
    // The scenes must point to the production that is open now; a pointer kept from the one opened
    // on the original would be stale.
    for (const auto& scene : document->scenes())
        EXPECT_EQ(scene->production(), document->currentProduction());
    // The copy, and the lock it holds while open for changes.
    EXPECT_EQ(QDir(documentsFolder() + QStringLiteral("/Copies")).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral(".Second.corvina.lock"), QStringLiteral("Second.corvina")}));

    // A change saved after the command shows where the document writes: the copy gets the new
    // title and the original keeps its own, down to the last byte.
    document->currentProduction()->setMovieTitle(QStringLiteral("Second Show"));
    ASSERT_TRUE(document->currentProduction()->save());
    EXPECT_EQ(titleIn(copy), QStringLiteral("Second Show"));
    EXPECT_EQ(titleIn(original), QStringLiteral("The Show"));
    EXPECT_EQ(sha256(original), originalBytes);
}

TEST_F(DocumentSaveAsTest, RefusesItsOwnPathAndThatOfAnotherOpenProduction)
{
    const QString first = makeProduction(QStringLiteral("First.corvina"));
    const QString second = makeProduction(QStringLiteral("Second.corvina"));
    Document* secondDocument = open(second);
    Document* document = open(first);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(secondDocument, nullptr);
    const QByteArray secondBytes = sha256(second);

    // The first target is the document's own full path. The second lacks its extension, so it
    // matches the other open file only once ".corvina" has been added.
    for (const QString& target : QStringList{first, documentsFolder() + QStringLiteral("/Second")}) {
        // Clears the requests of the round before, so that exactly one alert is expected each
        // time.
        forgetRequests();
        answerPanels({target});
        // The method is called on the document itself, so it does not matter which of the two
        // windows is active.
        document->menuFSaveAs();
        ASSERT_EQ(alerts().size(), 1) << target.toStdString();
        // Its own path is told as the file the window edits.
        EXPECT_TRUE(alerts().constFirst().message.contains(
            target == first ? QStringLiteral("this window edits") : QStringLiteral("open in Corvina")))
            << describe(alerts().constFirst());
        EXPECT_EQ(document->thisFileName(), first);
        // A refused Save As must leave the production open, not closed in preparation for a move.
        ASSERT_NE(document->currentProduction(), nullptr);
    }
    EXPECT_EQ(sha256(second), secondBytes);
    EXPECT_EQ(secondDocument->thisFileName(), second);
}

TEST_F(DocumentSaveAsTest, AFolderThatCannotBeWrittenGivesAnAlertAndTheDocumentStaysOnItsFile)
{
    const QString path = makeProduction(QStringLiteral("Stay.corvina"));
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    // A file stands where the folder should be.
    QFile blocker(documentsFolder() + QStringLiteral("/NotAFolder"));
    // A plain file in the folder's place makes the path impossible to create for every user,
    // whereas a folder without write permission would not stop an administrator.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    answerPanels({documentsFolder() + QStringLiteral("/NotAFolder/Copy.corvina")});
    document->menuFSaveAs();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, QStringLiteral("Copy Not Saved"));
    EXPECT_EQ(document->thisFileName(), path);
    ASSERT_NE(document->currentProduction(), nullptr);
    // Saving once more proves that the document still has a working, writable connection to its
    // first file after the failure.
    document->currentProduction()->setMovieTitle(QStringLiteral("Still writable"));
    EXPECT_TRUE(document->currentProduction()->save());

    // Cancel changes nothing.
    forgetRequests();
    // No answer is queued this time, which the panel treats as Cancel.
    document->menuFSaveAs();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(document->thisFileName(), path);
}

using DocumentCompactTest = AppTest;

TEST_F(DocumentCompactTest, AFileWithDeletedRowsGetsSmallerAndTheUserIsTold)
{
    const QString path = makeProduction(QStringLiteral("Compact.corvina"), [](sqlite3* db) {
        // SQLite normally keeps the pages of deleted rows in the file for later use. Inserting
        // 1000 rows with 400,000 characters of slugs and deleting them therefore leaves a large
        // file with little in it, which compacting can shrink.
        addScenes(db, 1000);
        testdb::exec(db, QStringLiteral("DELETE FROM tblScene"));
    });
    const qint64 before = QFileInfo(path).size();
    Document* document = open(path);
    ASSERT_NE(document, nullptr);

    app().perform(app().action(QStringLiteral("menuFCompactFile")));
    // A new QFileInfo is made for the second size because an existing object may return the size
    // it has cached.
    EXPECT_LT(QFileInfo(path).size(), before);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, QStringLiteral("Compact File"));
    EXPECT_EQ(alerts().constFirst().message, QStringLiteral("The production file has been compacted."));
    EXPECT_EQ(alerts().constFirst().button1Caption, QStringLiteral("OK"));
}

TEST_F(DocumentCompactTest, AReadOnlyFileTellsTheDatabasesMessage)
{
    const QString path = makeProduction(QStringLiteral("LockedCompact.corvina"), [](sqlite3* db) {
        // The flag is set before the document opens the file, as it makes the document open it for
        // reading only.
        testdb::exec(db, QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = 1"));
    });
    const QByteArray before = sha256(path);
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    // Drops whatever opening the locked file reported, so that the count below is for Compact
    // alone.
    forgetRequests();

    document->menuFCompactFile();
    ASSERT_EQ(alerts().size(), 1);
    // The text is SQLite's own message for a write to a read-only database, passed to the user
    // unchanged.
    EXPECT_EQ(alerts().constFirst().message, QStringLiteral("attempt to write a readonly database"));
    // The document is closed before the last hash, so a write made while closing would be noticed
    // too.
    document->close();
    settle();
    EXPECT_EQ(sha256(path), before);
}
