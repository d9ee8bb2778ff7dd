// The unit management window on the application: its buttons for each unit's file state, the
// units table's writes, issuing a unit file through the save panel (and the failures that leave
// every file as it was), and merging the returned file through the open panel, its checks, a merge
// that fails, and one that stands and closes the production.
#include "AppTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/ProductionWriteLock.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/Screenshot.h"
#include "support/TestDatabases.h"
#include "ui/ProgressWindowController.h"
#include "ui/StatusColors.h"
#include "units/UnitManagementWindowController.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

QString w(const char* text)
{
    return QString::fromUtf8(text);
}

// Hidden files are listed too, so a partial file left behind by a failed issue shows up when the
// folder is compared before and after.
QStringList folderFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// openMain() builds and opens the production, openWindow() reaches the window through its menu
// command, and a test then clicks its buttons with the panel and alert answers queued in advance.
// Results are read from the Unit objects the window holds and from the main file, through a
// connection of the test's own that shows what was really written.
class UnitManagementWindowTest : public AppTest
{
protected:
    // "Pilot: Night" with scenes 1 to 3 (scene 2 on "BARN") and its units, stored out of their sort
    // order: the main unit, "Second Unit", "Splinter Unit" with a file out and, when asked, "Stunt
    // Unit" with a flag no state has.
    Document* openMain(bool withOddFlag = true)
    {
        m_mainPath = makeProduction(w("Show.corvina"), [withOddFlag](sqlite3* db) {
            // unitID 1 is the main unit's row, inserted below. A file issued to a unit holds that
            // unit's ID here instead.
            testdb::exec(db, w("UPDATE tblProduction SET unitID = 1, MovieTitle = 'Pilot: Night'"));
            if (withOddFlag)
                testdb::exec(db, w("INSERT INTO tblUnit (UnitID, Description, SortOrder, "
                                   "RemoteFileOutstandingFlag) VALUES (4, 'Stunt Unit', 4, 2)"));
            // Flag 1 with a GUID is the stored form of a file that is out. A reset or a merge that
            // stands puts them back to 0 and an empty string.
            testdb::exec(db,
                         w("INSERT INTO tblUnit (UnitID, Description, SortOrder, RemoteFileOutstandingFlag, "
                           "RemoteFileGUID) VALUES (3, 'Splinter Unit', 3, 1, 'c0ffee00-0000-4000-8000-"
                           "000000000003')"));
            testdb::exec(db, w("INSERT INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) "
                               "VALUES (1, 'Main Unit', 1, 1)"));
            testdb::exec(
                db, w("INSERT INTO tblUnit (UnitID, Description, SortOrder) VALUES (2, 'Second Unit', 2)"));
            // The scenes share one slug, so a slug changed by the merge stands out against those
            // it must leave alone.
            for (int key = 1; key <= 3; ++key)
                testdb::insertRow(db, w("tblScene"),
                                  {{w("SceneID"), key},
                                   {w("SceneNumber"), QString::number(key)},
                                   {w("Slug"), w("BARN")},
                                   {w("SortOrder"), key}});
        });
        m_document = open(m_mainPath);
        return m_document;
    }
    UnitManagementWindowController* openWindow()
    {
        m_window = openThroughMenu<UnitManagementWindowController>(m_document, "menuPUnitManagement");
        if (m_window)
            m_window->window()->show();
        return m_window;
    }
    void TearDown() override
    {
        // A merge that stands closes the production, which can take the window with it. The
        // QPointer is null once the window is destroyed, so a dead window is not touched here.
        if (m_window)
            m_window->close();
        AppTest::TearDown();
    }

    // Rows follow the sort order, not the order of insertion: 0 is the main unit, 1 Second Unit, 2
    // Splinter Unit and 3 Stunt Unit, if present. A negative row means no selection.
    void select(int row)
    {
        QTableView* table = m_window->lstUnits();
        if (row < 0)
            table->clearSelection();
        else
            table->selectRow(row);
    }
    QList<QVariantList> mainRows(const char* sql) const
    {
        // Each call opens its own connection and closes it before returning, so none from here
        // stays on the file while the window writes.
        sqlite3* db = testdb::open(m_mainPath, true);
        const QList<QVariantList> rows = testdb::rows(db, w(sql));
        testdb::close(db);
        return rows;
    }
    // The unit's issue state in the main file: flag and GUID.
    QVariantList issueState(qint64 unitID) const
    {
        // The bytes from toUtf8() live until the end of this full expression, by which time
        // mainRows() has returned. Keeping only the constData() pointer in a variable would leave
        // it dangling.
        const auto rows = mainRows(
            QStringLiteral("SELECT RemoteFileOutstandingFlag, RemoteFileGUID FROM tblUnit WHERE UnitID = %1")
                .arg(unitID)
                .toUtf8()
                .constData());
        return rows.isEmpty() ? QVariantList() : rows.constFirst();
    }
    // Gives the first match, or null. The tests use the result unchecked, so the name must be one
    // the window is sure to hold.
    std::shared_ptr<Unit> unitNamed(const char* description) const
    {
        for (const auto& unit : m_window->units())
            if (unit->description().value_or(QString()) == w(description))
                return unit;
        return nullptr;
    }
    // Issues a file to the second unit through the window, at path.
    void issueSecondUnitFile(const QString& path)
    {
        select(1);
        answerPanels({path});
        answerAlerts({1});
        m_window->cmdCreateSyncFile()->click();
        // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_TRUE(QFileInfo::exists(path));
        ASSERT_EQ(unitNamed("Second Unit")->remoteFileOutstandingFlag(), 1);
        forgetRequests();
    }

    QString m_mainPath;
    Document* m_document = nullptr;
    QPointer<UnitManagementWindowController> m_window;
};

TEST_F(UnitManagementWindowTest, TheButtonsFollowTheSelectedUnitsFileState)
{
    ASSERT_NE(openMain(), nullptr);
    ASSERT_NE(openWindow(), nullptr);
    EXPECT_EQ(m_window->window()->windowTitle(), w("Show.corvina - Unit Management"));

    // By sort order; the unit with its file out on the application's yellow.
    QStringList names;
    for (int row = 0; row < m_window->lstUnits()->model()->rowCount(); ++row) {
        const QModelIndex cell = m_window->lstUnits()->model()->index(row, 0);
        names << cell.data().toString();
        // Only row 2, with flag 1, has a background; the flag of 2 in row 3 does not count as a
        // file out.
        EXPECT_EQ(cell.data(Qt::BackgroundRole).isValid(), row == 2) << row;
    }
    EXPECT_EQ(names, (QStringList{w("Main Unit"), w("Second Unit"), w("Splinter Unit"), w("Stunt Unit")}));
    EXPECT_EQ(m_window->lstUnits()->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(),
              StatusColors::yellowColor());
    EXPECT_EQ(m_window->lstUnits()->model()->headerData(0, Qt::Horizontal, Qt::UserRole).toString(),
              w("description"));

    struct Case {
        const char* name;
        int row;
        const char* createTitle; // nullptr: hidden
        bool reset;
        bool deleteEnabled;
    };
    // Flags 0 and 2 both show the Create title; only flag 1 offers Sync and Reset. The main unit
    // behaves like no selection: nothing to create, reset or delete.
    const Case cases[] = {
        {"no selection", -1, nullptr, false, false},          {"the main unit", 0, nullptr, false, false},
        {"no file out", 1, "Create Unit File", false, true},  {"a file out", 2, "Sync Unit File", true, true},
        {"another flag", 3, "Create Unit File", false, true},
    };
    QWidget* window = m_window->window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.row);
        // isVisibleTo() tells whether the button itself is hidden within the window, so the answer
        // does not depend on the window being on screen.
        EXPECT_EQ(m_window->cmdCreateSyncFile()->isVisibleTo(window), c.createTitle != nullptr);
        if (c.createTitle) {
            EXPECT_EQ(m_window->cmdCreateSyncFile()->text(), w(c.createTitle));
        }
        EXPECT_EQ(m_window->cmdResetFile()->isVisibleTo(window), c.reset);
        EXPECT_EQ(m_window->cmdDelete()->isEnabled(), c.deleteEnabled);
    }

    // The button of a unit in no known state does nothing.
    select(3);
    // The button still reads "Create Unit File" for this unit, so only the absence of both a panel
    // and an alert shows that the click was ignored.
    forgetRequests();
    m_window->cmdCreateSyncFile()->click();
    EXPECT_TRUE(panels().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());

    // One window per document: the command brings it forward.
    const qsizetype windows = m_document->windowControllers().size();
    EXPECT_EQ(openThroughMenu<UnitManagementWindowController>(m_document, "menuPUnitManagement"), m_window);
    EXPECT_EQ(m_document->windowControllers().size(), windows);
}

TEST_F(UnitManagementWindowTest, AddRenameDeleteAndResetWriteTheUnitsTableAtOnce)
{
    ASSERT_NE(openMain(), nullptr);
    ASSERT_NE(openWindow(), nullptr);
    QTableView* table = m_window->lstUnits();

    // Add: "New Unit" last, one more than the last sort order, its cell open with its text selected.
    m_window->cmdAdd()->click();
    ASSERT_EQ(m_window->units().size(), 5);
    // The shared pointer keeps the unit alive after its deletion, when the test looks for it in
    // the production's pick list.
    const auto added = m_window->units().constLast();
    EXPECT_EQ(added->sortOrder(), 5);
    // Read before any typing: the row is in the file as soon as the button is clicked, not when
    // the editor closes. The highest UnitID is the new row.
    EXPECT_EQ(
        mainRows(
            "SELECT Description, SortOrder FROM tblUnit WHERE UnitID = (SELECT max(UnitID) FROM tblUnit)"),
        (QList<QVariantList>{{w("New Unit"), 5}}));
    // The cell's editor is a child of the table and has to be searched for. With all its text
    // selected, typing replaces "New Unit" instead of adding to it.
    auto* editor = table->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->selectedText(), w("New Unit"));
    QTest::keyClicks(editor, w("Drone Unit"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(mainRows("SELECT Description FROM tblUnit WHERE UnitID = (SELECT max(UnitID) FROM tblUnit)"),
              (QList<QVariantList>{{w("Drone Unit")}}));

    // Delete asks; NO keeps the unit, YES takes it from the table and the file.
    select(4);
    forgetRequests();
    // Button 1 is NO and also the default here, so answer 1 refuses and answer 2 goes ahead.
    answerAlerts({1});
    m_window->cmdDelete()->click();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, w("Delete Unit"));
    EXPECT_EQ(alerts().constFirst().message, w("Are you sure you want to delete this unit?"));
    EXPECT_EQ(alerts().constFirst().button1Caption, LocalizedStrings::text("NO"));
    EXPECT_EQ(alerts().constFirst().button2Caption, LocalizedStrings::text("YES"));
    EXPECT_EQ(alerts().constFirst().defaultButton, 1);
    EXPECT_EQ(mainRows("SELECT count(*) FROM tblUnit"), (QList<QVariantList>{{5}}));
    answerAlerts({2});
    m_window->cmdDelete()->click();
    EXPECT_EQ(mainRows("SELECT count(*) FROM tblUnit WHERE Description = 'Drone Unit'"),
              (QList<QVariantList>{{0}}));
    EXPECT_EQ(table->model()->rowCount(), 4);
    EXPECT_FALSE(m_document->currentProduction()->pickLists()->units().contains(added));

    // Reset asks; NO changes nothing, YES clears the issue state.
    select(2);
    // The deletion took the last row, so row 2 is still the Splinter Unit.
    forgetRequests();
    answerAlerts({1});
    m_window->cmdResetFile()->click();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, w("Reset File for Splinter Unit"));
    EXPECT_EQ(alerts().constFirst().message,
              w("You will not be able to receive a remote file for this unit nor will you be able to sync a "
                "file for this unit until you create a new file. Are you sure you want to reset the remote "
                "file for this unit?"));
    EXPECT_EQ(issueState(3), (QVariantList{1, w("c0ffee00-0000-4000-8000-000000000003")}));
    answerAlerts({2});
    m_window->cmdResetFile()->click();
    // Flag and GUID are cleared together. The button's title, the Reset button and the row's
    // colour follow at once, without the unit being selected again.
    EXPECT_EQ(issueState(3), (QVariantList{0, w("")}));
    EXPECT_EQ(m_window->cmdCreateSyncFile()->text(), w("Create Unit File"));
    EXPECT_FALSE(m_window->cmdResetFile()->isVisibleTo(m_window->window()));
    EXPECT_FALSE(table->model()->index(2, 0).data(Qt::BackgroundRole).isValid());
}

TEST_F(UnitManagementWindowTest, TheFirstUnitOfAnEmptyListGetsSortOrderOne)
{
    ASSERT_NE(openMain(false), nullptr);
    // A list the window finds empty (a file always has its main unit once open).
    m_document->currentProduction()->pickLists()->units().clear();
    ASSERT_NE(openWindow(), nullptr);
    m_window->cmdAdd()->click();
    ASSERT_EQ(m_window->units().size(), 1);
    // With no last unit to count from, the order starts at 1 instead of the last one plus one.
    EXPECT_EQ(m_window->units().constFirst()->sortOrder(), 1);
    // Only the list in memory was cleared; the file still has its own units, so the new row is
    // picked out by name.
    EXPECT_EQ(mainRows("SELECT SortOrder FROM tblUnit WHERE Description = 'New Unit'"),
              (QList<QVariantList>{{1}}));
}

// The colon becomes a hyphen and the slash is dropped before the two names are joined, as neither
// character can stand in a file name on every platform.
TEST(UnitFileNames, TheProposedNameIsCleanedAndTheExtensionAddedUnlessThere)
{
    EXPECT_EQ(UnitManagementWindowController::proposedFileName(w("Pilot: Night"), w("Second/Unit")),
              w("Pilot- Night - SecondUnit.corvina"));
    // The extension is matched without regard to case and kept as typed. Any other ending counts
    // as part of the name, as "Pilot.txt" shows.
    const std::pair<const char*, const char*> cases[] = {
        {"/f/Pilot", "/f/Pilot.corvina"},
        {"/f/Pilot.CORVINA", "/f/Pilot.CORVINA"},
        {"/f/Pilot.corvina", "/f/Pilot.corvina"},
        {"/f/Pilot.txt", "/f/Pilot.txt.corvina"},
    };
    for (const auto& [typed, used] : cases)
        EXPECT_EQ(UnitManagementWindowController::withUnitFileExtension(w(typed)), w(used)) << typed;
}

TEST_F(UnitManagementWindowTest, IssuingAFileAsksWhereAndFlagsTheUnitOnceTheFileIsThere)
{
    ASSERT_NE(openMain(), nullptr);
    ASSERT_NE(openWindow(), nullptr);
    select(1);
    // The answer has no extension. The file must still be made as Pilot.corvina, and the alert
    // must name that full path.
    answerPanels({documentsFolder() + w("/Pilot")});
    answerAlerts({1});
    m_window->cmdCreateSyncFile()->click();

    ASSERT_EQ(panels().size(), 1);
    const FilePanelRequest& panel = panels().constFirst();
    EXPECT_EQ(panel.kind, FilePanelRequest::Kind::Save);
    EXPECT_EQ(panel.title, w("Select Location for the File"));
    EXPECT_EQ(panel.proposedName, w("Pilot- Night - Second Unit.corvina"));
    EXPECT_EQ(panel.folder, documentsFolder());
    EXPECT_EQ(panel.allowedFileTypes, QStringList{w("corvina")});

    const QString unitPath = documentsFolder() + w("/Pilot.corvina");
    ASSERT_EQ(alerts().size(), 1) << describe(alerts().constLast());
    EXPECT_EQ(alerts().constFirst().title, w("Prepare Unit File"));
    EXPECT_EQ(alerts().constFirst().message,
              w("The Second Unit file is ready to send:\n") + QDir::toNativeSeparators(unitPath));

    // The unit is flagged with the identity stamped into its file.
    const QVariantList state = issueState(2);
    ASSERT_EQ(state.size(), 2);
    EXPECT_EQ(state.at(0), 1);
    sqlite3* unit = testdb::open(unitPath, true);
    EXPECT_EQ(testdb::scalar(unit, w("PRAGMA integrity_check")).toString(), w("ok"));
    // The file states that it belongs to unit 2 and carries the same GUID as that unit's row in
    // the main file; this pair links the file to the unit.
    EXPECT_EQ(testdb::rows(unit, w("SELECT unitID, ProductionGUID FROM tblProduction")),
              (QList<QVariantList>{{2, state.at(1)}}));
    testdb::close(unit);
    EXPECT_EQ(unitNamed("Second Unit")->remoteFileGUID().value_or(QString()), state.at(1).toString());
    EXPECT_EQ(m_window->cmdCreateSyncFile()->text(), w("Sync Unit File"));
    EXPECT_TRUE(m_window->cmdResetFile()->isVisibleTo(m_window->window()));
    EXPECT_TRUE(m_window->lstUnits()->model()->index(1, 0).data(Qt::BackgroundRole).isValid());

    // The open panel of the merge asks for that unit's file, productions only.
    forgetRequests();
    // An empty path stands for a cancelled panel: the command ends there, with no alert.
    answerPanels({QString()});
    m_window->cmdCreateSyncFile()->click();
    ASSERT_EQ(panels().size(), 1);
    EXPECT_EQ(panels().constFirst().kind, FilePanelRequest::Kind::Open);
    EXPECT_EQ(panels().constFirst().title, w("Select the Second Unit file."));
    EXPECT_EQ(panels().constFirst().allowedFileTypes, QStringList{w("corvina")});
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(UnitManagementWindowTest, AFileThatCannotBeMadeLeavesTheUnitAndEveryFileAsTheyWere)
{
    ASSERT_NE(openMain(), nullptr);
    ASSERT_NE(openWindow(), nullptr);
    const QString other = makeProduction(w("Other.corvina"));
    ASSERT_NE(open(other), nullptr);
    const QString held = documentsFolder() + w("/Held.corvina");
    {
        // The inner block closes the file, so its bytes are written out and the test holds no
        // handle on it when the cases start.
        QFile file(held);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the unit's old file");
    }

    struct Case {
        const char* name;
        QString target;
        bool holdTarget;
    };
    const Case cases[] = {
        {"a folder that does not exist", documentsFolder() + w("/No Such Folder/Unit.corvina"), false},
        {"the open production itself", m_mainPath, false},
        {"another open production", other, false},
        {"a file another program has open", held, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that a lock taken for one case lasts through its click and
        // checks, and is not carried into the next.
        ProductionWriteLock::Taking elsewhere;
        if (c.holdTarget) {
            elsewhere = ProductionWriteLock::take(c.target);
            // The case depends on this lock: without it nothing would stand in the way of the
            // save.
            ASSERT_EQ(elsewhere.outcome, ProductionWriteLock::Outcome::Taken);
        }
        // The folder's names would show leftovers, the main file's hash a unit flagged too early,
        // and the target's bytes an overwritten file. When the target is the open production
        // itself, the last two look at the same file.
        const QStringList filesBefore = folderFiles(documentsFolder());
        const QByteArray mainBefore = sha256(m_mainPath);
        const QByteArray targetBefore = testdb::fileBytes(c.target);
        forgetRequests();
        select(1);
        answerPanels({c.target});
        m_window->cmdCreateSyncFile()->click();

        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().constFirst().title, w("Prepare Unit File"));
        const QString lead = w("The unit file could not be made: ");
        EXPECT_TRUE(alerts().constFirst().message.startsWith(lead)) << describe(alerts().constFirst());
        EXPECT_GT(alerts().constFirst().message.size(), lead.size());
        EXPECT_EQ(folderFiles(documentsFolder()), filesBefore);
        EXPECT_EQ(sha256(m_mainPath), mainBefore);
        EXPECT_EQ(testdb::fileBytes(c.target), targetBefore);
        // A unit flagged with no file behind it would offer to sync something that does not exist,
        // so row and object must both be untouched.
        EXPECT_EQ(issueState(2), (QVariantList{0, w("")}));
        EXPECT_EQ(unitNamed("Second Unit")->remoteFileOutstandingFlag(), 0);
        EXPECT_EQ(m_window->cmdCreateSyncFile()->text(), w("Create Unit File"));
    }
}

// One issued file goes through three stages in order: the checks that refuse a file, a merge that
// is rolled back, and a merge that stands. Each stage relies on the one before leaving the unit
// issued, since the button syncs only then.
TEST_F(UnitManagementWindowTest, AReturnedFileIsCheckedThenMergedAndTheProductionCloses)
{
    ASSERT_NE(openMain(), nullptr);
    ASSERT_NE(openWindow(), nullptr);
    const QString unitPath = documentsFolder() + w("/Second.corvina");
    issueSecondUnitFile(unitPath);
    const QString guid = issueState(2).value(1).toString();

    // The unit works in its file as that unit: scene 2 moves to the field, scene 4 is new.
    {
        // The block ends this opening before the test hashes the file or writes to it through
        // SQLite.
        ProductionFile::Opening opening = ProductionFile::open(unitPath);
        ASSERT_NE(opening.file, nullptr);
        Production* store = opening.file->production();
        ASSERT_FALSE(store->isMainUnit());
        Scene changed(2, store);
        changed.setSlug(w("FIELD"));
        changed.save();
        Scene added;
        added.setSceneNumber(w("4"));
        // The scene goes in with its number only; the slug is set afterwards, so save() writes
        // RIVER to a row that already exists.
        added.insertIntoDatabase(store);
        added.setSlug(w("RIVER"));
        added.save();
    }
    const QString notes = documentsFolder() + w("/notes.txt");
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a production");
    }
    // A file without this flag is refused, as the second check below shows, so the test sets it
    // directly in the table.
    const auto lock = [&] {
        sqlite3* unit = testdb::open(unitPath);
        testdb::exec(unit, w("UPDATE tblProduction SET ProjectLockedForSync = 1"));
        testdb::close(unit);
    };
    const auto sync = [&](const QString& path) {
        forgetRequests();
        select(1);
        answerPanels({path});
        answerAlerts({1});
        m_window->cmdCreateSyncFile()->click();
    };

    // The checks refuse a file before anything is written; the unit stays issued.
    struct Check {
        const char* name;
        QString path;
        const char* message;
        bool lockFirst;
    };
    // The order matters: the second check needs the unit's file still unlocked, the third locks
    // it, and it stays locked for the merges further down. lockFirst acts on the unit's file even
    // though the third check picks the main file.
    const Check checks[] = {
        {"not a production", notes, "SYNCNOTCORVINAFILE", false},
        {"not locked", unitPath, "SYNCNOTLOCKED", false},
        {"another production's file", m_mainPath, "SYNCIDMISMATCH", true},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        if (c.lockFirst)
            lock();
        // Taken after lock(), which itself changes the unit's file.
        const QByteArray mainBefore = sha256(m_mainPath);
        const QByteArray unitBefore = sha256(unitPath);
        sync(c.path);
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().constFirst().title, w("Sync Unit File"));
        EXPECT_EQ(alerts().constFirst().message, LocalizedStrings::text(c.message));
        EXPECT_EQ(sha256(m_mainPath), mainBefore);
        EXPECT_EQ(sha256(unitPath), unitBefore);
        EXPECT_EQ(issueState(2), (QVariantList{1, guid}));
        // A refused file leaves no safety copy either: the Backups folder is not made for it.
        EXPECT_FALSE(QDir(documentsFolder() + w("/Backups")).exists());
    }

    // A statement of the merge that fails takes the whole merge back; the production stays open.
    sqlite3* main = testdb::open(m_mainPath);
    // The trigger fires on an update of a scene's slug, so the merge fails when it tries to turn
    // scene 2 from BARN to FIELD.
    testdb::exec(main, w("CREATE TRIGGER refuse_slug BEFORE UPDATE OF Slug ON tblScene "
                         "BEGIN SELECT RAISE(ABORT, 'slugs are kept'); END"));
    testdb::close(main);
    // Taken with the trigger already in place, so a difference afterwards can only be something
    // the merge left behind.
    const QStringList dumpBefore = dump(m_mainPath);
    sync(unitPath);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, w("Sync Unit File"));
    EXPECT_TRUE(alerts().constFirst().message.startsWith(w("The file could not be synced: ")))
        << describe(alerts().constFirst());
    EXPECT_TRUE(alerts().constFirst().message.endsWith(w("\n\nThe production file has not been changed.")));
    EXPECT_EQ(dump(m_mainPath), dumpBefore);
    EXPECT_EQ(unitNamed("Second Unit")->remoteFileOutstandingFlag(), 1);
    EXPECT_EQ(app().documents().size(), 1);
    main = testdb::open(m_mainPath);
    // Left in place, the trigger would stop the next merge as well.
    testdb::exec(main, w("DROP TRIGGER refuse_slug"));
    testdb::close(main);

    // The merge that stands: its steps shown, the alert, the production closed; the unit's file as
    // it came.
    const QByteArray unitBefore = sha256(unitPath);
    sync(unitPath);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, w("Sync Unit File"));
    EXPECT_EQ(alerts().constFirst().message,
              w("The file has been synced. You must reopen this file for all the updates to take effect."));
    // These checks come before settle(), because the production closes there and its window can go
    // with it. The progress window and the Unit objects are both reached through m_window, so they
    // have to be read first.
    ASSERT_TRUE(m_window && m_window->progressWindow());
    const QProgressBar* bar = m_window->progressWindow()->pgiProgress();
    EXPECT_EQ(m_window->progressWindow()->windowTitle(), w("Sync Unit File"));
    // More than one step was announced, and the bar ended on the last of them, so the steps
    // counted and the steps done agree.
    EXPECT_GT(bar->maximum(), 1);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(unitNamed("Second Unit")->remoteFileOutstandingFlag(), 0);
    EXPECT_EQ(unitNamed("Second Unit")->syncFileName(), w(""));
    settle();
    EXPECT_TRUE(app().documents().isEmpty());
    EXPECT_EQ(sha256(unitPath), unitBefore);

    EXPECT_EQ(issueState(2), (QVariantList{0, w("")}));
    // Scenes 1 and 3 keep their slug, scene 2 takes the unit's and scene 4 is added.
    EXPECT_EQ(mainRows("SELECT SceneNumber, Slug FROM tblScene ORDER BY SceneID"),
              (QList<QVariantList>{
                  {w("1"), w("BARN")}, {w("2"), w("FIELD")}, {w("3"), w("BARN")}, {w("4"), w("RIVER")}}));
    // The failed try left the plain safety copy; this one's carries the time.
    const QStringList copies =
        QDir(documentsFolder() + w("/Backups")).entryList({w("*.corvina")}, QDir::Files, QDir::Name);
    // Sorted by name, the copy with the time comes first, because the space after "Second" sorts
    // before the full stop in "Second.corvina".
    ASSERT_EQ(copies.size(), 2);
    EXPECT_TRUE(copies.contains(w("Show BEFORE SYNC of Second.corvina")))
        << copies.join(w(", ")).toStdString();
    EXPECT_TRUE(copies.constFirst().startsWith(w("Show BEFORE SYNC of Second 20")))
        << copies.join(w(", ")).toStdString();
    const QStringList logs = QDir(documentsFolder() + w("/Backups/Reports")).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    QFile log(documentsFolder() + w("/Backups/Reports/") + logs.constFirst());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(w("tblScene\nSlug: OV: BARN NV: FIELD")));
}

TEST_F(UnitManagementWindowTest, Screenshot)
{
    ASSERT_NE(openMain(false), nullptr);
    ASSERT_NE(openWindow(), nullptr);
    QWidget* window = m_window->window();
    window->resize(640, 400);
    select(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QImage image = screenshot::save(*window, w("unit-management-window"));
    ASSERT_FALSE(image.isNull());
    // More than three colours rules out a blank image; how the window looks is not compared with
    // anything.
    EXPECT_GT(screenshot::colours(image), 3);
}
