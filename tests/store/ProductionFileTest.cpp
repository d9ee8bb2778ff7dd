// The production file without windows: the one connection of an open, the read-only open of a
// locked file, the files that are no production, the ordered close, and New, Save As and Compact
// with their failures.
#include "store/ProductionFile.h"

#include "platform/core/LocalizedStrings.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Expected wording is looked up by key instead of being spelled out, so a reworded message does
// not break a test. Placeholders such as %1 come back unfilled, and the caller fills them with
// arg.
QString text(const char* key)
{
    return LocalizedStrings::text(key);
}

// Hidden files must be listed because the partial copies of Save As and New start with a dot. QDir
// sorts by name by default, so two listings of an unchanged folder compare equal.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Replaces whatever the file held. A failed ASSERT leaves only this helper, not the test that
// called it, so the test carries on with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A production made from the template in a folder of its own, closed, with the rows of setUp.
class ProductionFileTest : public ::testing::Test
{
protected:
    // The name must not be in use in the folder yet, since QFile::copy does not overwrite. The SQL
    // runs on a plain test connection that is closed before the path is returned, so the store's
    // own open starts from a file nobody holds.
    QString makeProduction(const char* sql = nullptr, const QString& name = s("Show.corvina"))
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(QFile::copy(testdb::resourcePath(s("Corvina.db")), path));
        // QFile::copy carries the source's permissions over, so a write-protected template would
        // give a copy that neither the SQL below nor the store could change.
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (sql) {
            sqlite3* db = testdb::open(path);
            testdb::exec(db, s(sql));
            testdb::close(db);
        }
        return path;
    }
    QString folder() const { return m_dir.path(); }

    // Each test gets a fixture of its own and so a fresh folder, which is deleted with its
    // contents after the test body's locals are gone.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ProductionFileTest, OpenMakesOneConnectionUpgradesStampsAndBuildsTheStore)
{
    // Sets the row back to values the open has to change: an empty GUID, an old version and a
    // cleared flag. The title is there to show that the user's own data comes through the upgrade.
    const QString path =
        makeProduction("UPDATE tblProduction SET ProductionGUID = '', CorvinaVersion = '0.0.0', "
                       "IncludePartialsInDailyProgressReport = 0, MovieTitle = 'Pilot'");
    // The counter is compared as a difference, because opens made earlier in the same process may
    // already have raised it.
    const quint64 before = ProductionFile::connectionsOpened();
    ProductionFile::Opening opening = ProductionFile::open(path);
    EXPECT_EQ(ProductionFile::connectionsOpened() - before, 1u);

    ASSERT_NE(opening.file, nullptr);
    EXPECT_TRUE(opening.outcome.succeeded);
    EXPECT_FALSE(opening.outcome.hasAlert());
    const ProductionFile& file = *opening.file;
    EXPECT_EQ(file.path(), path);
    EXPECT_FALSE(file.isReadOnly());
    EXPECT_FALSE(file.isLockedForSync());
    ASSERT_NE(file.production(), nullptr);
    // The production and its pick lists must point at each other, so both directions are checked.
    EXPECT_EQ(file.pickLists(), file.production()->pickLists());
    EXPECT_EQ(file.pickLists()->production(), file.production());
    EXPECT_EQ(file.production()->movieTitle().value_or(QString()), s("Pilot"));
    EXPECT_EQ(testdb::scalar(file.database(), s("SELECT CorvinaVersion FROM tblProduction")).toString(),
              QCoreApplication::applicationVersion());
    EXPECT_EQ(testdb::scalar(file.database(), s("SELECT IncludePartialsInDailyProgressReport FROM "
                                                "tblProduction"))
                  .toInt(),
              1);
    EXPECT_FALSE(
        testdb::scalar(file.database(), s("SELECT ProductionGUID FROM tblProduction")).toString().isEmpty());
}

TEST_F(ProductionFileTest, ALockedFileOpensReadOnlyWithItsNoticeAndKeepsEveryByte)
{
    // The empty GUID is bait: an ordinary open fills it in, as the test above shows, so unchanged
    // bytes at the end prove that the set-up writes were skipped for a locked file.
    const QString path =
        makeProduction("UPDATE tblProduction SET ProjectLockedForSync = 1, ProductionGUID = ''");
    const QByteArray before = testdb::fileBytes(path);
    {
        // The opening lives in an inner scope, so it is destroyed before the bytes are compared
        // and a write made while closing would be caught too.
        ProductionFile::Opening opening = ProductionFile::open(path);
        ASSERT_NE(opening.file, nullptr);
        EXPECT_TRUE(opening.outcome.succeeded);
        EXPECT_EQ(opening.outcome.alertTitle, s("File is LOCKED"));
        EXPECT_EQ(opening.outcome.alertText,
                  s("This file is LOCKED. Any changes you make will NOT be saved.\n\nIf you need to make "
                    "changes, you should get an updated file from the Main File manager."));
        EXPECT_TRUE(opening.file->isReadOnly());
        EXPECT_TRUE(opening.file->isLockedForSync());
        // SQLite answers 1 for a read-only database, 0 for a writable one and -1 for an unknown
        // name. This checks the connection itself, not just the flag the file object reports.
        EXPECT_EQ(sqlite3_db_readonly(opening.file->database(), "main"), 1);

        // The setter only changes the object in memory; it is the save that has to be refused.
        opening.file->production()->setMovieTitle(s("Changed"));
        EXPECT_FALSE(opening.file->production()->save());
        const ProductionFileOutcome compacted = opening.file->compact();
        EXPECT_FALSE(compacted.succeeded);
        EXPECT_EQ(compacted.alertTitle, text("MESSAGE1030TITLE"));
        // This is SQLite's own message for a write to a read-only database, passed on to the user
        // as the alert text.
        EXPECT_EQ(compacted.alertText, s("attempt to write a readonly database"));
    }
    EXPECT_EQ(testdb::fileBytes(path), before);
}

TEST_F(ProductionFileTest, AFileThatIsNoProductionOpensNothingAndStaysAsItWas)
{
    const QString production = makeProduction();
    const QByteArray template_ = testdb::fileBytes(production);
    QByteArray badHeader = template_;
    // The first 16 bytes of an SQLite file are its signature. Replacing them with as many other
    // bytes keeps the size and every later offset, so the header is the only thing wrong.
    badHeader.replace(0, 16, QByteArray(16, 'x'));
    testdb::TempPreferences preferences;

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* messageKey;
    };
    // The cases fail at different depths. SQLite accepts a zero-length file as an empty database,
    // and the preferences are a real database of another kind, so a valid format alone is not
    // enough. The cut file keeps its signature but lacks two thirds of its bytes, hence the
    // message about damage.
    const QList<Case> cases = {
        {"Empty.corvina", QByteArray(), "FILENOTAPRODUCTION"},
        {"Text.corvina", "INT. KITCHEN - DAY\nShe opens the fridge.\n", "FILENOTAPRODUCTION"},
        {"Preferences.corvina", testdb::fileBytes(preferences.path()), "FILENOTAPRODUCTION"},
        {"Header.corvina", badHeader, "FILENOTAPRODUCTION"},
        {"Cut.corvina", template_.left(template_.size() / 3), "FILEDAMAGED"},
    };
    for (const Case& c : cases) {
        const QString path = folder() + QLatin1Char('/') + s(c.name);
        writeFile(path, c.bytes);
        // Listed after the case's file is written, so the comparison below shows only what the
        // open itself added or removed, such as a journal.
        const QStringList filesBefore = filesIn(folder());
        // Declared outside the try so that the catch can look at it: when open throws, the
        // assignment never happens and the file pointer is still null.
        ProductionFile::Opening opening;
        try {
            opening = ProductionFile::open(path);
            EXPECT_EQ(opening.file, nullptr) << c.name;
            EXPECT_FALSE(opening.outcome.succeeded) << c.name;
            EXPECT_EQ(opening.outcome.alertTitle, text("OPENFAILEDTITLE")) << c.name;
            EXPECT_EQ(opening.outcome.alertText, text(c.messageKey).arg(QDir::toNativeSeparators(path)))
                << c.name;
        } catch (const std::exception& error) {
            // A store that cannot be read raises its database error instead; nothing is left open.
            EXPECT_EQ(opening.file, nullptr) << c.name << ": " << error.what();
        }
        EXPECT_EQ(testdb::fileBytes(path), c.bytes) << c.name;
        EXPECT_EQ(filesIn(folder()), filesBefore) << c.name;
    }

    // SQLite can create a missing database when it opens one, so the test also checks that the
    // failed open left no new file at this path.
    const QString missing = folder() + s("/Missing.corvina");
    ProductionFile::Opening opening = ProductionFile::open(missing);
    EXPECT_EQ(opening.file, nullptr);
    EXPECT_EQ(opening.outcome.alertText, text("FILENOTFOUND").arg(QDir::toNativeSeparators(missing)));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(ProductionFile::open(folder()).outcome.alertText,
              text("FILENOTAPRODUCTION").arg(QDir::toNativeSeparators(folder())));
}

TEST_F(ProductionFileTest, CloseEmptiesTheStoreAndFinalizesEveryStatementBeforeTheConnectionGoes)
{
    const QString path = makeProduction("INSERT INTO tblScene (SceneNumber) VALUES ('1')");
    ProductionFile::Opening opening = ProductionFile::open(path);
    ASSERT_NE(opening.file, nullptr);
    ProductionFile& file = *opening.file;
    // At least one list must hold something before the close, otherwise finding them empty
    // afterwards would prove nothing.
    ASSERT_FALSE(file.production()->scriptRevisions().isEmpty() && file.pickLists()->units().isEmpty());

    bool checked = false;
    // The callback runs between two stages of the close: the store is already emptied, but the
    // production object and the connection still exist. An ASSERT in it leaves only the lambda,
    // and checked shows that it ran at all.
    file.close([&] {
        checked = true;
        ASSERT_NE(file.production(), nullptr) << "the store is there until the connection goes";
        EXPECT_TRUE(file.production()->scriptRevisions().isEmpty());
        EXPECT_TRUE(file.production()->scenes().isEmpty());
        EXPECT_TRUE(file.pickLists()->defaultSettings().isEmpty());
        EXPECT_TRUE(file.pickLists()->units().isEmpty());
        EXPECT_EQ(file.pickLists()->production(), nullptr);
        // With a null statement, sqlite3_next_stmt returns the connection's first prepared
        // statement, so null here means that none is left.
        EXPECT_EQ(sqlite3_next_stmt(file.database(), nullptr), nullptr) << "a statement is still open";
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.production(), nullptr);
    EXPECT_EQ(file.database(), nullptr);
    file.close(); // a second close does nothing

    // A statement held outside the store keeps the connection: the close says so, and goes anyway.
    opening = ProductionFile::open(path);
    // From here on use opening.file: the reference named file was bound to the object that the
    // reopening has just replaced.
    ASSERT_NE(opening.file, nullptr);
    sqlite3_stmt* leftOpen = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(opening.file->database(), "SELECT 1", -1, &leftOpen, nullptr), SQLITE_OK);
    try {
        opening.file->close();
        ADD_FAILURE() << "the close should fail";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Error: failed to close database with message 'unable to close due to "
                                   "unfinalized statements or unfinished backups'.");
    }
    EXPECT_FALSE(opening.file->isOpen());
    // The store knows nothing of this statement, so the test has to finalize it. That is still
    // valid after the failed close, because SQLite keeps a connection alive while a statement on
    // it is unfinalized.
    sqlite3_finalize(leftOpen);
}

TEST_F(ProductionFileTest, NewMakesTheFileInOneStepOrLeavesEveryFileAsItWas)
{
    testdb::TempPreferences preferences;
    const QString templatePath = testdb::resourcePath(s("Corvina.db"));
    // Most failing cases aim at this existing production, so they also show that a failed New does
    // not harm the file it was meant to replace.
    const QString existing =
        makeProduction("UPDATE tblProduction SET MovieTitle = 'Old Show'", s("Old.corvina"));
    const QByteArray existingBytes = testdb::fileBytes(existing);
    const QString notATemplate = folder() + s("/template.txt");
    writeFile(notATemplate, "no database");
    // A plain file standing where a folder is expected makes any path below it impossible to
    // create.
    writeFile(folder() + s("/NotAFolder"), QByteArray());

    struct Case {
        const char* name;
        QString path;
        QString templatePath;
        QString masterPath;
        QString reason;
    };
    const QString missingMaster = folder() + s("/Gone/CorvinaPreferences.db");
    // An empty reason means the exact cause is not compared. Such a case is checked only up to the
    // first blank line of the message.
    const QList<Case> cases = {
        {"no master", existing, templatePath, missingMaster,
         text("PREFERENCESMISSING").arg(QDir::toNativeSeparators(missingMaster))},
        {"no template", existing, folder() + s("/none.db"), preferences.path(), text("TEMPLATEMISSING")},
        {"template no database", existing, notATemplate, preferences.path(), text("TEMPLATEMISSING")},
        {"folder is a file", folder() + s("/NotAFolder/New.corvina"), templatePath, preferences.path(),
         QString()},
    };
    for (const Case& c : cases) {
        const QStringList before = filesIn(folder());
        const ProductionFileOutcome outcome = ProductionFile::makeNew(c.path, c.templatePath, c.masterPath);
        EXPECT_FALSE(outcome.succeeded) << c.name;
        EXPECT_EQ(outcome.alertTitle, text("NEWFILEFAILEDTITLE")) << c.name;
        // section(separator, 0, 0) keeps the part before the first blank line, which can be
        // compared even when the reason is not known beforehand.
        EXPECT_TRUE(outcome.alertText.startsWith(
            text("NEWFILEFAILED").arg(QDir::toNativeSeparators(c.path), c.reason).section(s("\n\n"), 0, 0)))
            << c.name;
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(outcome.alertText,
                      text("NEWFILEFAILED").arg(QDir::toNativeSeparators(c.path), c.reason))
                << c.name;
        }
        EXPECT_EQ(filesIn(folder()), before) << c.name << ": no passing file is left";
        EXPECT_EQ(testdb::fileBytes(existing), existingBytes) << c.name;
    }

    // The same target as in the failing cases now succeeds, which shows that New replaces an
    // existing file and needs just one connection for it.
    const quint64 before = ProductionFile::connectionsOpened();
    const ProductionFileOutcome made = ProductionFile::makeNew(existing, templatePath, preferences.path());
    EXPECT_TRUE(made.succeeded) << made.alertText.toStdString();
    EXPECT_FALSE(made.hasAlert());
    EXPECT_EQ(ProductionFile::connectionsOpened() - before, 1u);
    sqlite3* db = testdb::open(existing, true);
    // The title comes from the file name without its extension: Old.corvina gives Old, and the
    // earlier title Old Show is gone with the replaced file.
    EXPECT_EQ(testdb::scalar(db, s("SELECT MovieTitle FROM tblProduction")).toString(), s("Old"));
    EXPECT_EQ(testdb::scalar(db, s("SELECT CorvinaVersion FROM tblProduction")).toString(),
              QCoreApplication::applicationVersion());
    testdb::close(db);
    EXPECT_NE(ProductionFile::open(existing).file, nullptr);
}

TEST_F(ProductionFileTest, SaveAsWritesACompleteCopyOrReportsWhyAndCompactTellsTheUser)
{
    const QString path = makeProduction("UPDATE tblProduction SET MovieTitle = 'The Show'");
    ProductionFile::Opening opening = ProductionFile::open(path);
    ASSERT_NE(opening.file, nullptr);
    ProductionFile& file = *opening.file;

    const QString copy = folder() + s("/Copy.corvina");
    const ProductionFileOutcome saved = file.saveCopyAs(copy);
    EXPECT_TRUE(saved.succeeded) << saved.alertText.toStdString();
    EXPECT_FALSE(saved.hasAlert());
    ProductionFile::Opening copied = ProductionFile::open(copy);
    ASSERT_NE(copied.file, nullptr);
    EXPECT_EQ(copied.file->production()->movieTitle().value_or(QString()), s("The Show"));
    // Lets go of the copy before the folder is listed, so that closing it cannot change the
    // listing between the two comparisons.
    copied.file.reset();

    writeFile(folder() + s("/NotAFolder"), QByteArray());
    const QString blocked = folder() + s("/NotAFolder/Copy.corvina");
    const QStringList before = filesIn(folder());
    const ProductionFileOutcome refused = file.saveCopyAs(blocked);
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.alertTitle, text("SAVEASFAILEDTITLE"));
    EXPECT_TRUE(refused.alertText.startsWith(
        text("SAVEASFAILED").arg(QDir::toNativeSeparators(blocked), QString()).section(s("\n\n"), 0, 0)));
    EXPECT_EQ(filesIn(folder()), before);
    // A refused Save As must leave the source production open, and the Compact below goes on using
    // it.
    EXPECT_TRUE(file.isOpen());

    const ProductionFileOutcome compacted = file.compact();
    // A successful Compact carries an alert as well, so hasAlert does not mean failure. The title
    // is the same as for the refused Compact of a locked file; succeeded and the text tell them
    // apart.
    EXPECT_TRUE(compacted.succeeded);
    EXPECT_EQ(compacted.alertTitle, text("MESSAGE1030TITLE"));
    EXPECT_EQ(compacted.alertText, text("MESSAGE1030"));
}

// A Save As or New cut off leaves its passing copy and journal; the next one into that folder
// removes every leftover whose writer has gone, and nothing else.
TEST_F(ProductionFileTest, SaveAsAndNewRemoveTheLeftoversOfWritersThatAreGone)
{
    // Gets a process number that no longer belongs to a running process. The child leaves through
    // _exit, so it runs none of the test program's exit handlers, and waitpid reaps it; until then
    // its number would still count as in use.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const QString gone = QString::number(child);
    const QString running = QString::number(::getpid());

    const QString path = makeProduction();
    ProductionFile::Opening opening = ProductionFile::open(path);
    ASSERT_NE(opening.file, nullptr);
    testdb::TempPreferences preferences;

    struct Step {
        const char* name;
        std::function<ProductionFileOutcome()> run;
    };
    const Step steps[] = {
        {"Save As", [&] { return opening.file->saveCopyAs(folder() + s("/Copy.corvina")); }},
        {"New",
         [&] {
             return ProductionFile::makeNew(folder() + s("/Fresh.corvina"),
                                            testdb::resourcePath(s("Corvina.db")), preferences.path());
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A partial copy is named after its target, then the writer's process number, then a
        // random ending. One leftover belongs to Fresh.corvina and must go during the Save As to
        // Copy.corvina too, so the cleaning covers the folder and not just the current target.
        const QStringList leftovers{
            s(".Copy.corvina.partial-%1-Ab12Cd").arg(gone),
            s(".Copy.corvina.partial-%1-Ab12Cd-journal").arg(gone),
            s(".Fresh.corvina.partial-%1-x9Y8z7").arg(gone),
        };
        // The notes file carries the number of a writer that is gone, yet it must stay: that
        // number alone does not make a file a leftover.
        const QStringList kept{
            s(".Copy.corvina.partial-%1-Ab12Cd").arg(running), // a writer still at work
            s(".Copy.corvina.Ab12Cd"),                         // no writer named: may be anyone's
            s(".notes.partial-%1-Ab12Cd.txt").arg(gone),
            s("Show.corvina"),
        };
        // The second step needs the leftovers planted again, since the first removed them. Files
        // that exist are skipped, which keeps Show.corvina, the production that is open, from
        // being overwritten.
        for (const QString& name : leftovers + kept)
            if (!QFileInfo::exists(m_dir.filePath(name)))
                writeFile(m_dir.filePath(name), "partial");
        const ProductionFileOutcome outcome = step.run();
        EXPECT_TRUE(outcome.succeeded) << outcome.alertText.toStdString();
        const QStringList after = filesIn(folder());
        for (const QString& name : leftovers)
            EXPECT_FALSE(after.contains(name)) << name.toStdString();
        for (const QString& name : kept)
            EXPECT_TRUE(after.contains(name)) << name.toStdString();
        // The step runs in this process, so its own partial copy would carry the running number.
        // The planted file with that number is excused through kept, and the dash after the number
        // stops 12 from matching 123.
        for (const QString& name : after)
            EXPECT_FALSE(name.contains(s("partial-%1-").arg(running)) && !kept.contains(name))
                << "its own passing copy is gone: " << name.toStdString();
    }
}
