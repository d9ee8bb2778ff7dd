// The document's commands: the unit item and the lock for syncing, the tools of the script-change
// log, the validation of the report items, the counts log, and a command whose store call fails.
#include "AppTestSupport.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "app/Document.h"
#include "store/Production.h"
#include "support/LogCapture.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QPointer>
#include <QTabWidget>

#include <sqlite3.h>

namespace
{

// Scenes 1 (included, 8 eighths) and 2 (omitted, 3 eighths), and two script revisions.
void twoScenes(sqlite3* db)
{
    // White goes in before Blue, and the expected rows further down rely on the IDs this gives: 1
    // for White, 2 for Blue.
    testdb::insertRow(db, QStringLiteral("tblScriptRevision"),
                      {{QStringLiteral("Description"), QStringLiteral("White")}});
    testdb::insertRow(db, QStringLiteral("tblScriptRevision"),
                      {{QStringLiteral("Description"), QStringLiteral("Blue")}});
    testdb::insertRow(db, QStringLiteral("tblScene"),
                      {{QStringLiteral("SceneNumber"), QStringLiteral("1")},
                       {QStringLiteral("IncludedFlag"), 1},
                       {QStringLiteral("ScriptedEighths"), 8},
                       {QStringLiteral("SortOrder"), 1}});
    testdb::insertRow(db, QStringLiteral("tblScene"),
                      {{QStringLiteral("SceneNumber"), QStringLiteral("2")},
                       {QStringLiteral("IncludedFlag"), 0},
                       {QStringLiteral("ScriptedEighths"), 3},
                       {QStringLiteral("SortOrder"), 2}});
}

// Sorted by key, so rows come back in the order they were written. The change date is left out
// because it depends on the clock; the reset test checks it separately.
QList<QVariantList> logRows(sqlite3* db)
{
    return testdb::rows(db,
                        QStringLiteral("SELECT SceneNumber, ChangeType, Eighths, ScriptRevisionID, Method, "
                                       "ShootDayID FROM tblEighthsChanged ORDER BY EighthsChangedID"));
}

// An expected row as a list of one, so that several can be joined with +. It carries the method
// "I" and shoot day 0 that the commands write, while addLogRow writes "M", so a row left over from
// the set-up cannot pass for a new one.
QList<QVariantList> logRow(const char* scene, qint64 type, qint64 eighths, qint64 revision)
{
    return {{QString::fromLatin1(scene), type, eighths, revision, QStringLiteral("I"), qint64(0)}};
}

// Keeps the lines that start with one of the audit's two prefixes, in their order, so other
// messages caught meanwhile do not upset a comparison.
QStringList auditLines(const LogCapture& log)
{
    QStringList lines;
    for (const QString& line : log.lines())
        if (line.startsWith(QLatin1String("Scene: ")) ||
            line.startsWith(QLatin1String("EighthsChanged Scene")))
            lines << line;
    return lines;
}

// Writes a log row by hand, without date, revision or shoot day. As the audit cases below show,
// types 1 and 3 add their eighths to a scene's sum and types 2 and 4 take them off, while only 1
// and 2 also say whether the scene is in or out.
void addLogRow(sqlite3* db, const char* scene, qint64 type, qint64 eighths)
{
    testdb::insertRow(db, QStringLiteral("tblEighthsChanged"),
                      {{QStringLiteral("SceneNumber"), QString::fromLatin1(scene)},
                       {QStringLiteral("ChangeType"), type},
                       {QStringLiteral("Eighths"), eighths},
                       {QStringLiteral("Method"), QStringLiteral("M")}});
}

} // namespace

class DocumentCommandsTest : public AppTest
{
protected:
    // Builds a unit file in a temporary place, then copies it under the wanted name into the
    // documents folder, where the test opens it as a user's file. The name must be new in that
    // folder, since QFile::copy does not overwrite.
    QString unitFile(const QString& name, bool locked = false)
    {
        testdb::TempProduction unit(testdb::Kind::UnitFile);
        // The lock is written with SQL straight into the file, so it is already there when the
        // application first opens it.
        if (locked)
            testdb::exec(unit.db(), QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = 1"));
        // Closed before the copy, so that the copy is taken from a file no connection is still
        // writing to.
        unit.close();
        const QString path = documentsFolder() + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(unit.path(), path));
        return path;
    }

    // The one menu item that belongs to the application, not to a document; its title changes with
    // the document that validates it.
    QAction* unitItem() { return app().action(QStringLiteral("menuPUnitManagement")); }
};

TEST_F(DocumentCommandsTest, TheUnitItemIsNamedForTheFile)
{
    struct Case {
        const char* name;
        QString path;
        const char* title;
        bool enabled;
    };
    const Case cases[] = {
        {"main unit", makeProduction(QStringLiteral("Main.corvina")), "Unit Management", true},
        {"unit file", unitFile(QStringLiteral("Unit.corvina")), "Lock File for Syncing", true},
        {"locked unit file", unitFile(QStringLiteral("Locked.corvina"), true), "File is Locked", false},
    };
    ASSERT_EQ(unitItem()->data().toInt(), 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document* document = open(c.path);
        ASSERT_NE(document, nullptr);
        // Validation comes before the title check because it is what renames the item. Its result
        // is the enabled state: a locked unit file gets its title but leaves the item off.
        EXPECT_EQ(document->validateMenuItem(unitItem()), c.enabled);
        EXPECT_EQ(unitItem()->text(), QString::fromLatin1(c.title));
        document->close();
        settle();
    }
}

// Runs the command twice on one document, first refused and then accepted, and afterwards reads
// the lock from the file itself and opens the file again.
TEST_F(DocumentCommandsTest, LockingAUnitFileAsksStoresTheLockAndClosesTheDocument)
{
    const QString path = unitFile(QStringLiteral("Unit.corvina"));
    Document* document = open(path);
    ASSERT_NE(document, nullptr);

    // NO (or Return) changes nothing.
    answerAlerts({1});
    app().perform(unitItem());
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, QStringLiteral("Lock File for Snycing"));
    EXPECT_EQ(alerts().constFirst().message,
              QStringLiteral(
                  "Locking the file will prevent further changes from being saved. Are you sure you want "
                  "to lock this unit file?"));
    EXPECT_EQ(alerts().constFirst().button1Caption, QStringLiteral("No"));
    EXPECT_EQ(alerts().constFirst().button2Caption, QStringLiteral("Yes"));
    EXPECT_EQ(alerts().constFirst().defaultButton, 1);
    // Neither the lock nor the set of open documents may have changed after "No".
    EXPECT_EQ(document->currentProduction()->projectLockedForSync(), 0);
    EXPECT_EQ(app().documents().size(), 1);

    forgetRequests();
    QPointer<Document> closing = document;
    // 2 says "Yes" to the question and 1 dismisses the notice that follows. A closing question
    // would show up as a third alert.
    answerAlerts({2, 1});
    app().perform(unitItem());
    settle();
    ASSERT_EQ(alerts().size(), 2) << "the question and the notice, but no closing question";
    EXPECT_EQ(alerts().at(1).title, QStringLiteral("File Locked for Syncing"));
    EXPECT_EQ(alerts().at(1).message,
              QStringLiteral("The file has been locked. Any further changes to the file will not be saved."));
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(app().documents().isEmpty());

    // The document is gone by now, so this connection reads what was stored in the file and not a
    // value held in memory.
    sqlite3* db = testdb::open(path, true);
    EXPECT_EQ(testdb::scalar(db, QStringLiteral("SELECT ProjectLockedForSync FROM tblProduction")).toInt(),
              1);
    testdb::close(db);
    // Clears the earlier alerts, so that the first one looked at below belongs to this opening.
    forgetRequests();
    Document* reopened = open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->isReadOnly());
    EXPECT_EQ(alerts().constFirst().title, QStringLiteral("File is LOCKED"));
}

// The log starts with a changed-eighths row for scene 1 and a row for scene 9, which does not
// exist. The reset drops both and writes the log anew from the two current scenes.
TEST_F(DocumentCommandsTest, ResettingTheLogWritesOneRowPerSceneAndACutRowPerOmittedScene)
{
    Document* document = open(makeProduction(QStringLiteral("Log.corvina"), [](sqlite3* db) {
        twoScenes(db);
        addLogRow(db, "1", 3, 5);
        addLogRow(db, "9", 1, 4);
    }));
    ASSERT_NE(document, nullptr);
    // Yes to the question, then OK to the notice that the reset is done.
    answerAlerts({2, 1});
    app().perform(app().action(QStringLiteral("resetEighthsChangesLog")));

    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().at(0).title, QStringLiteral("Reset Script Changes Log"));
    EXPECT_EQ(
        alerts().at(0).message,
        QStringLiteral("Are you sure you want to reset the log? This will remove log entries for scenes that "
                       "were added or deleted during production."));
    EXPECT_EQ(alerts().at(1).message, QStringLiteral("The script changes log has been reset."));
    // Scene 1 gets one row with its 8 eighths. Scene 2 is omitted, so its 3 eighths are added and
    // then cut, which sums to 0. Each row belongs to revision 1, the first one.
    QList<QVariantList> expected = logRow("1", 1, 8, 1) + logRow("2", 1, 3, 1) + logRow("2", 2, 3, 1);
    EXPECT_EQ(logRows(document->database()), expected);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Matching only the start of the stored date leaves room for a time after the day.
    EXPECT_EQ(testdb::scalar(document->database(),
                             QStringLiteral("SELECT count(*) FROM tblEighthsChanged WHERE ChangeDate LIKE ?"),
                             {QVariant(today + QStringLiteral("%"))})
                  .toInt(),
              3);

    // The audit of that log finds nothing to say.
    LogCapture log;
    // The sums agree with the scenes: 8 for scene 1, and 3 - 3 = 0 for the omitted scene 2.
    document->auditEighthsChanged();
    EXPECT_TRUE(auditLines(log).isEmpty()) << auditLines(log).join(QLatin1Char('\n')).toStdString();
}

// Two ways of changing nothing: with no revision the command ends before it asks, and with one it
// asks and stops at "No".
TEST_F(DocumentCommandsTest, ResettingAsksFirstAndDoesNothingWithoutARevision)
{
    Document* document = open(makeProduction(QStringLiteral("NoRevision.corvina"), [](sqlite3* db) {
        twoScenes(db);
        // Takes away the two revisions that twoScenes has just added, leaving scenes and a log but
        // nothing to date the new rows by.
        testdb::exec(db, QStringLiteral("DELETE FROM tblScriptRevision"));
        addLogRow(db, "1", 3, 5);
    }));
    ASSERT_NE(document, nullptr);
    const auto before = logRows(document->database());
    document->resetEighthsChangesLog();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(logRows(document->database()), before);

    // A revision added the way the script revisions window adds one: in the file and the store's list.
    Production* production = document->currentProduction();
    const qint64 revision = testdb::insertRow(document->database(), QStringLiteral("tblScriptRevision"),
                                              {{QStringLiteral("Description"), QStringLiteral("White")}});
    production->scriptRevisions().append(std::make_shared<ScriptRevision>(revision, production));
    answerAlerts({1});
    document->resetEighthsChangesLog();
    EXPECT_EQ(alerts().size(), 1) << "NO ends it after the question";
    EXPECT_EQ(logRows(document->database()), before);
}

// Unlike the reset, this command asks nothing, writes no rows for omitted scenes and uses revision
// 2, the later one, where the reset uses 1.
TEST_F(DocumentCommandsTest, RebuildingTheLogTakesTheIncludedScenesOfTheListOnShow)
{
    Document* document = open(makeProduction(QStringLiteral("Rebuild.corvina"), [](sqlite3* db) {
        twoScenes(db);
        // An older version of scene 1 with 6 eighths. It is not on the list of current versions,
        // so its eighths must not turn up in the new log.
        testdb::insertRow(db, QStringLiteral("tblScene"),
                          {{QStringLiteral("SceneNumber"), QStringLiteral("1")},
                           {QStringLiteral("CurrentVersionFlag"), 0},
                           {QStringLiteral("ScriptedEighths"), 6}});
        addLogRow(db, "7", 1, 2);
    }));
    ASSERT_NE(document, nullptr);
    // List 1 holds the current versions; the rebuild depends on which list is on show, so this is
    // made certain first.
    ASSERT_EQ(document->currentScenesList(), 1);
    app().perform(app().action(QStringLiteral("resetEighthsChanged")));
    EXPECT_TRUE(alerts().isEmpty()) << "no question";
    // One row is left: scene 1 with 8 eighths. The old row for scene 7 is gone, the omitted scene
    // 2 is passed over, and so is the older version with 6.
    EXPECT_EQ(logRows(document->database()), logRow("1", 1, 8, 2));
}

// Each case fills the log of the same two scenes differently and names the exact lines the audit
// must write, in order.
TEST_F(DocumentCommandsTest, TheAuditTellsEachInconsistencyOfTheLog)
{
    struct Case {
        const char* name;
        std::function<void(sqlite3*)> log;
        QStringList lines;
    };
    // With an empty log, scene 1 gets a second line because 8 scripted eighths face a sum of 0.
    // Scene 2 is omitted, and a sum of 0 is right for it, so it gets only the first.
    const Case cases[] = {
        {"no rows at all",
         [](sqlite3*) {},
         {QStringLiteral("Scene: 1 has no log entries."),
          QStringLiteral("Scene: 1 Scripted Eighths: 8  Calc'd Eighths:0"),
          QStringLiteral("Scene: 2 has no log entries.")}},
        {"eighths that do not add up",
         [](sqlite3* db) {
             // Scene 1 comes to 8 - 2 = 6 against 8 scripted, and scene 2 to 3 - 1 = 2 against 3.
             // Their logged states are right, so only the sums are reported.
             addLogRow(db, "1", 1, 8);
             addLogRow(db, "1", 4, 2);
             addLogRow(db, "2", 1, 3);
             addLogRow(db, "2", 2, 1);
         },
         {QStringLiteral("Scene: 1 Scripted Eighths: 8  Calc'd Eighths:6"),
          QStringLiteral("Scene: 2 Scripted Eighths: 3  Calc'd Eighths:2")}},
        {"states the other way round",
         [](sqlite3* db) {
             // The sum is 8 - 8 + 8 - 0 = 8 and matches, but the last state row is a cut, so an
             // included scene is logged as omitted. The cut of 0 eighths changes the state without
             // changing the sum.
             addLogRow(db, "1", 1, 8);
             addLogRow(db, "1", 2, 8);
             addLogRow(db, "1", 1, 8);
             addLogRow(db, "1", 2, 0);
             // Scene 2 is omitted but has no cut row. Its sum equals the scripted 3, so only the
             // state is reported.
             addLogRow(db, "2", 1, 3);
         },
         {QStringLiteral("Scene: 1 Included but logged as omitted."),
          QStringLiteral("Scene: 2 Omitted but logged as included.")}},
        {"rows of scenes that are not current",
         [](sqlite3* db) {
             // Scenes 1 and 2 are logged correctly here, so each expected line comes from the
             // scenes that are not in the list.
             addLogRow(db, "1", 1, 8);
             addLogRow(db, "2", 1, 3);
             addLogRow(db, "2", 2, 3);
             // Scene 5A keeps a sum of 4, which earns a line of its own after the "not found"
             // lines.
             addLogRow(db, "5A", 1, 4);
             // Scene 6 comes to 2 - 2 = 0, so it gets no line about its sum, but "not found" is
             // told per row and therefore twice.
             addLogRow(db, "6", 1, 2);
             addLogRow(db, "6", 2, 2);
         },
         {QStringLiteral("EighthsChanged Scene 5A not found in scenes."),
          QStringLiteral("EighthsChanged Scene 6 not found in scenes."),
          QStringLiteral("EighthsChanged Scene 6 not found in scenes."),
          QStringLiteral("Scene: 5A Calc'd Eighths:4 Should be zero")}},
        {"eighths rows only: no logged state",
         [](sqlite3* db) {
             // Type 3 rows add up to the scripted 8 and 3 but say nothing of in or out, so even
             // the omitted scene 2 brings no complaint.
             addLogRow(db, "1", 3, 8);
             addLogRow(db, "2", 3, 3);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document* document = open(makeProduction(QStringLiteral("Audit.corvina"), [&c](sqlite3* db) {
            twoScenes(db);
            c.log(db);
        }));
        ASSERT_NE(document, nullptr);
        const auto before = logRows(document->database());
        // Starts after the production is open, so lines logged during opening are not caught.
        LogCapture log;
        app().perform(app().action(QStringLiteral("auditEighthsChanged")));
        EXPECT_EQ(auditLines(log), c.lines);
        // The audit only tells; it must leave the log's rows as they were.
        EXPECT_EQ(logRows(document->database()), before);
        document->close();
        settle();
    }
}

TEST_F(DocumentCommandsTest, TheReportItemsNeedANonEmptyCurrentList)
{
    Document* document = open(makeProduction(QStringLiteral("Reports.corvina"), [](sqlite3* db) {
        twoScenes(db);
        // Gives the list of previous versions one entry, so that the check on it further down is
        // not just another empty list.
        testdb::insertRow(db, QStringLiteral("tblScene"),
                          {{QStringLiteral("SceneNumber"), QStringLiteral("1")},
                           {QStringLiteral("CurrentVersionFlag"), 0}});
    }));
    Document* empty = open(makeProduction(QStringLiteral("Empty.corvina")));
    ASSERT_NE(document, nullptr);
    ASSERT_NE(empty, nullptr);
    QAction report;
    QAction other;
    other.setData(99);
    // The two ends and a point inside the range of report tags that depend on the scenes. The same
    // item is on for the production with scenes and off for the empty one.
    for (int tag : {100, 150, 210}) {
        report.setData(tag);
        EXPECT_TRUE(document->validateMenuItem(&report)) << tag;
        EXPECT_FALSE(empty->validateMenuItem(&report)) << tag;
    }
    // One past that range, the item is on even with no scenes.
    report.setData(211);
    EXPECT_TRUE(empty->validateMenuItem(&report));

    report.setData(100);
    // Changing the tab also changes what currentScenesList and scenes return, and validation
    // follows it.
    document->tbScenes()->setCurrentWidget(
        document->tbScenes()->findChild<QWidget*>(QStringLiteral("PreviousVersions")));
    EXPECT_EQ(document->currentScenesList(), 2);
    EXPECT_EQ(document->scenes().size(), 1);
    // This list has a scene, yet the item is off: being non-empty is not enough, the list on show
    // must be the one of current versions.
    EXPECT_FALSE(document->validateMenuItem(&report));
    document->tbScenes()->setCurrentWidget(
        document->tbScenes()->findChild<QWidget*>(QStringLiteral("WishList")));
    EXPECT_FALSE(document->validateMenuItem(&report));
    document->tbScenes()->setCurrentWidget(
        document->tbScenes()->findChild<QWidget*>(QStringLiteral("CurrentVersions")));
    EXPECT_TRUE(document->validateMenuItem(&report));
    // Tag 99 lies just below the range.
    EXPECT_TRUE(document->validateMenuItem(&other));

    // The shoot-days window and the scratch pad are there.
    EXPECT_TRUE(document->validateMenuItem(app().action(QStringLiteral("menuPNewShootDay"))));
    EXPECT_TRUE(document->validateMenuItem(app().action(QStringLiteral("menuSScratchPad"))));
}

TEST_F(DocumentCommandsTest, TheCountsGoToATextFileBesideTheProduction)
{
    const QString path = makeProduction(QStringLiteral("Pilot.corvina"));
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    // The file sits in the production's folder under the same base name, with .txt in place of
    // .corvina.
    const QString counts = documentsFolder() + QStringLiteral("/Pilot.txt");
    EXPECT_EQ(Document::countsLogPath(path), counts);
    app().perform(app().action(QStringLiteral("writeToLog")));
    app().perform(app().action(QStringLiteral("writeToLog")));
    const QString text = QString::fromUtf8(testdb::fileBytes(counts));
    // Two writes leave two entries, so the second is added to the file and does not replace it.
    EXPECT_EQ(text.count(QStringLiteral("Memory usage:")), 2) << text.toStdString();

    document->showRetainedObjectCounts();
    EXPECT_EQ(document->retainedObjects().value(QStringLiteral("scenes")).toLongLong(), 0);
}

// One production refuses each insert into the log while another is normal. The command must fail
// on the first with an alert, leave its log whole, and then still work on the second.
TEST_F(DocumentCommandsTest, AFailingStoreCallEndsTheCommandWithItsTextAndOtherDocumentsGoOn)
{
    Document* failing = open(makeProduction(QStringLiteral("Refusing.corvina"), [](sqlite3* db) {
        twoScenes(db);
        addLogRow(db, "1", 3, 5);
        // The trigger is created after the log row above, which it would otherwise refuse as well.
        testdb::exec(db, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblEighthsChanged "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }));
    Document* other = open(makeProduction(QStringLiteral("Fine.corvina"), twoScenes));
    ASSERT_NE(failing, nullptr);
    ASSERT_NE(other, nullptr);
    const auto before = logRows(failing->database());

    failing->showWindows();
    // The application sends a command to its current document, and the other production was opened
    // last, so this one is made current by hand.
    emit failing->becameCurrent(failing);
    ASSERT_EQ(app().currentDocument(), failing);
    // Only the question needs an answer; the alert after it is the error.
    answerAlerts({2});
    app().perform(app().action(QStringLiteral("resetEighthsChangesLog")));
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().at(1).title, QStringLiteral("Database Error"));
    EXPECT_EQ(alerts().at(1).message,
              QStringLiteral("Error: failed to insert into the production.database with message 'refused'."));
    EXPECT_EQ(alerts().at(1).button1Caption, QStringLiteral("OK"));
    // The reset has to remove the old rows as well as write new ones, so finding the old row again
    // means the whole change was taken back when an insert failed.
    EXPECT_EQ(logRows(failing->database()), before) << "the reset is one unit";
    EXPECT_EQ(app().documents().size(), 2);

    forgetRequests();
    emit other->becameCurrent(other);
    answerAlerts({2, 1});
    app().perform(app().action(QStringLiteral("resetEighthsChangesLog")));
    // The three rows of a complete reset: one for scene 1 and two for the omitted scene 2.
    EXPECT_EQ(logRows(other->database()).size(), 3);
    EXPECT_EQ(alerts().size(), 2);
}
