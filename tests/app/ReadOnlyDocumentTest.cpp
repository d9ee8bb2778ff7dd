// A production that may not be changed, for each reason a file opens read-only: the window says
// why, every command that would change the file is off, and the file keeps every byte.
#include "AppTestSupport.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/ProductionWriteLock.h"
#include "support/TestDatabases.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include <sqlite3.h>
#include <unistd.h>

namespace
{

// Opens production files through the application and checks what the document allows. The first
// test puts each read-only cause in place, opens the file, tries menu items, buttons and direct
// calls, and compares the file's SHA-256 from before the open with the one after the close. That
// order matters: the cause has to be set before the hash is taken, and the hash before the
// document touches the file. The second test is the counterpart, a writable file whose document
// holds the write lock until it closes.
QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Gives three scenes, numbered 104 to 106 with sort orders 1 to 3, so the middle one has
// neighbours on both sides and a delete or a move would show.
void fillScenes(sqlite3* db)
{
    testdb::insertRow(db, key("tblScriptRevision"), {{key("Description"), key("White")}});
    for (int i = 0; i < 3; ++i)
        testdb::insertRow(db, key("tblScene"),
                          {{key("SceneNumber"), QString::number(104 + i)},
                           {key("CurrentVersionFlag"), 1},
                           {key("IncludedFlag"), 1},
                           {key("ScriptedEighths"), 8},
                           {key("SortOrder"), i + 1}});
}

// Makes a file or folder unwritable for this user: for root, whom permissions do not stop, the
// file system's immutable flag.
bool makeUnwritable(const QString& path, bool unwritable)
{
    if (::geteuid() != 0) {
        // The execute bit is kept because a folder without it cannot be entered, and the file
        // inside could then not even be read.
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        return QFile::setPermissions(path, unwritable ? owner : owner | QFileDevice::WriteOwner);
    }
    // An exit code other than 0, or a chattr that cannot be started, gives false, so the caller's
    // assertion stops the test instead of running it on a file that is still writable.
    return QProcess::execute(QStringLiteral("chattr"),
                             {unwritable ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}

} // namespace

class ReadOnlyDocumentTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The File menu's items work once the launch is done.
        app().applicationDidFinishLaunching();
        forgetRequests();
    }
};

TEST_F(ReadOnlyDocumentTest, EachCauseIsNamedInTheWindowAndNothingCanChangeTheFile)
{
    // The first three causes are written into the file itself, LockHeld comes from a lock this
    // test takes, and the last two from the permissions of the file or its folder.
    enum class Setup {
        LockedForSync,
        HeaderVersion,
        NewerVersion,
        LockHeld,
        FileUnwritable,
        FolderUnwritable
    };
    struct Case {
        const char* name;
        Setup setup;
        QString notice;
    };
    // The texts with a placeholder are filled from the set-up: the version written for
    // NewerVersion, and this process's own id, because the test itself is the lock's holder.
    const Case cases[] = {
        {"Locked", Setup::LockedForSync, LocalizedStrings::text("READONLYLOCKED")},
        {"Header", Setup::HeaderVersion, LocalizedStrings::text("READONLYHEADER")},
        {"Newer", Setup::NewerVersion, LocalizedStrings::text("READONLYNEWER").arg(key("99.0.0"))},
        {"Elsewhere", Setup::LockHeld, LocalizedStrings::text("READONLYELSEWHERE").arg(::getpid())},
        {"File", Setup::FileUnwritable, LocalizedStrings::text("READONLYFILE")},
        {"Folder", Setup::FolderUnwritable, LocalizedStrings::text("READONLYFOLDER")},
    };
    // These are the names of actions that must be off in a read-only document. menuSaveAs is left
    // out on purpose and checked apart, as it has to stay on.
    const QStringList changeItems = {
        key("menuProductionNumberDialogue"), key("menuProductionProgressReportStyle1"),
        key("menuRLongFormIncludeERT"),      key("resetEighthsChangesLog"),
        key("resetEighthsChanged"),          key("menuFCompactFile"),
        key("menuAddScenesForCommercial"),   key("menuScriptRevisions"),
        key("menuPUnitManagement")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so taking away write permission from one folder cannot
        // touch the other cases. The folder must exist before makeProduction writes into it.
        const QString folder = documentsFolder() + QLatin1Char('/') + key(c.name);
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/Show.corvina");
        makeProduction(key(c.name) + QStringLiteral("/Show.corvina"), [&c](sqlite3* db) {
            fillScenes(db);
            if (c.setup == Setup::LockedForSync)
                testdb::exec(db, key("UPDATE tblProduction SET ProjectLockedForSync = 1"));
            if (c.setup == Setup::NewerVersion)
                testdb::exec(db, key("UPDATE tblProduction SET CorvinaVersion = '99.0.0'"));
        });
        // Byte 18 of an SQLite file is its write version. A value above 2, with the read version
        // in the next byte left alone, gives a database that can be read but not written. It is
        // patched after makeProduction, once the file is complete.
        if (c.setup == Setup::HeaderVersion) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.seek(18));
            ASSERT_EQ(file.write("\x03", 1), 1);
        }
        // Declared outside the branch so that the lock taken below lives to the end of this pass;
        // inside it, the lock would be given back before the document opens.
        ProductionWriteLock::Taking other;
        if (c.setup == Setup::LockHeld) {
            other = ProductionWriteLock::take(path);
            ASSERT_EQ(other.outcome, ProductionWriteLock::Outcome::Taken);
        }

        // Stays empty for the causes that change no permissions, and both the set-up and the guard
        // below then do nothing.
        const QString unwritable = c.setup == Setup::FileUnwritable     ? path
                                   : c.setup == Setup::FolderUnwritable ? folder
                                                                        : QString();
        if (!unwritable.isEmpty()) {
            ASSERT_TRUE(makeUnwritable(unwritable, true));
        }
        // A failed assertion returns from the test early, and the guard still restores write
        // access then. Otherwise the test's folder could not be cleared away.
        const auto writable = qScopeGuard([&] {
            if (!unwritable.isEmpty())
                makeUnwritable(unwritable, false);
        });
        const QByteArray before = sha256(path);

        Document* document = open(path);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(document->isReadOnly());
        EXPECT_EQ(document->readOnlyNotice(), c.notice);
        EXPECT_EQ(document->lblReadOnly()->text(), c.notice);
        EXPECT_TRUE(document->lblReadOnly()->isVisibleTo(document->window()));
        EXPECT_TRUE(document->window()->windowTitle().endsWith(key(Document::ReadOnlyMarker)));
        // One picture serves for all causes, so only this case saves it, at a fixed window size.
        if (c.setup == Setup::LockHeld) {
            document->window()->resize(900, 560);
            QDir().mkpath(key(CORVINA_SCREENSHOT_DIR));
            EXPECT_TRUE(document->window()->grab().save(
                key(CORVINA_SCREENSHOT_DIR "/production-window-read-only.png")));
        }

        // Every change is off, Save As stays; the list still shows and selects.
        for (const QString& name : changeItems)
            EXPECT_FALSE(app().validateMenuItem(app().action(name))) << name.toStdString();
        EXPECT_TRUE(app().validateMenuItem(app().action(key("menuSaveAs"))));
        EXPECT_EQ(document->sceneListModel()->rowCount(), 3);
        // With a scene selected, the buttons cannot be off merely for want of a selection, and the
        // delete and move commands called below have a row they could act on.
        document->currentScenesSelection()->setCurrentIndex(document->sceneListModel()->index(1, 0),
                                                            QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
        for (QPushButton* button : document->changeButtons())
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_FALSE(document->window()->findChild<QToolButton*>(key("cmdTitleLock"))->isEnabled());
        EXPECT_TRUE(document->tfTitle()->isReadOnly());

        // Neither the buttons nor the menu's items change anything, nor does calling the commands.
        forgetRequests();
        // Clicking a disabled button does nothing in Qt, so this tests the button only. The direct
        // calls further down test that the commands refuse by themselves.
        document->window()->findChild<QPushButton*>(key("cmdSceneDelete"))->click();
        app().perform(app().action(key("menuProductionNumberDialogue")));
        app().perform(app().action(key("resetEighthsChanged")));
        // An answer is ready in case a command asks something, so a question would be answered and
        // the change carried out, and the checks below would catch it.
        answerAlerts({2});
        document->sceneDelete();
        document->sceneAdd();
        document->sceneDown();
        document->menuPUnitManagement();
        // Only the document's own window is there, so menuPUnitManagement opened none.
        EXPECT_EQ(document->windowControllers().size(), 1);
        // The message after the check is built only when it fails, so constFirst is not called on
        // an empty list.
        EXPECT_TRUE(alerts().isEmpty()) << describe(alerts().constFirst());
        EXPECT_EQ(document->sceneListModel()->rowCount(), 3);
        EXPECT_FALSE(app().action(key("menuProductionNumberDialogue"))->isChecked());

        document->close();
        settle();
        forgetRequests();
        // Hashed after the close has settled, so a write made while closing would be found as
        // well.
        EXPECT_EQ(sha256(path), before);
    }
}

TEST_F(ReadOnlyDocumentTest, AWritableFileHoldsItsLockWhileOpenAndShowsNoNotice)
{
    const QString path = makeProduction(QStringLiteral("Open.corvina"), fillScenes);
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->isReadOnly());
    EXPECT_TRUE(document->readOnlyNotice().isEmpty());
    EXPECT_FALSE(document->lblReadOnly()->isVisibleTo(document->window()));
    // The same two items are off in the read-only test; being on here shows that it is the
    // read-only state that turns them off.
    EXPECT_TRUE(app().validateMenuItem(app().action(key("menuProductionNumberDialogue"))));
    EXPECT_TRUE(app().validateMenuItem(app().action(key("menuScriptRevisions"))));

    // Another taker finds the lock held, with this program's id in it.
    EXPECT_TRUE(QFileInfo::exists(Document::writeLockPath(path)));
    // The lock is refused even to a second taker in the same process, and the holder reported is
    // the id of the process that has the document open.
    const ProductionWriteLock::Taking other = ProductionWriteLock::take(path);
    EXPECT_EQ(other.outcome, ProductionWriteLock::Outcome::HeldElsewhere);
    EXPECT_EQ(other.holder, ::getpid());
    document->close();
    settle();
    EXPECT_FALSE(QFileInfo::exists(Document::writeLockPath(path)));
    // The result is a temporary that ends with this statement and gives the lock back, so the lock
    // file is gone again when the next line looks for it.
    EXPECT_EQ(ProductionWriteLock::take(path).outcome, ProductionWriteLock::Outcome::Taken);
    EXPECT_FALSE(QFileInfo::exists(Document::writeLockPath(path)));
}
