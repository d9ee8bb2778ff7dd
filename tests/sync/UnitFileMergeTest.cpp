// Merging a unit file back: the checks before it, fresh keys for the unit's new rows and their
// references, the logged changes and deletions with their change log, names from the file that the
// main file lacks, and a failure that rolls the whole merge back.
#include "Shared_Classes/Database_Classes/Scene.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/TestDatabases.h"
#include "sync/RemoteFileManagement.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

QString m(const char* text)
{
    return QString::fromUtf8(text);
}

// The same value goes into the unit file and into the unit's row of the main file, and the checks
// are given it as the expected GUID.
const char* const mergeGuid = "7c1e0d2a-94b3-4f6e-8a5d-2b9c0e1f3a47";

// Adds one row to the unit's change log by hand, to go with edits the tests make in plain SQL.
// Type "U" names a changed column; type "D" is a deletion and passes an empty column. The new
// value is not part of the entry: the merge has to read it from the unit's row.
void logChange(sqlite3* db, const char* type, const char* table, qint64 record, const char* column)
{
    testdb::insertRow(db, m("DataChange"),
                      {{m("ChangeType"), m(type)},
                       {m("TableName"), m(table)},
                       {m("RecordID"), record},
                       {m("ColumnName"), m(column)}});
}

// A main production with 40 scenes, one shot linked to scene 12 and an issued second unit whose file
// ("Bob's Unit.corvina") was made when the main file had those rows.
class UnitFileMergeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sqlite3* db = m_main.db();
        // One transaction around all the inserts avoids a commit for each row. It has to be
        // committed before the close, or the rows would be lost.
        testdb::exec(db, m("BEGIN"));
        testdb::exec(db, m("INSERT INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) "
                           "VALUES (2, 'Second Unit', 2, 0)"));
        // Forty scenes make 40 the MaxID of tblScene in the unit file, so a scene numbered 41 or
        // higher there is one of the unit's own.
        for (int key = 1; key <= 40; ++key)
            testdb::insertRow(
                db, m("tblScene"),
                {{m("SceneID"), key}, {m("SceneNumber"), QString::number(key)}, {m("Slug"), m("BARN")}});
        testdb::insertRow(db, m("tblShot"), {{m("ShotID"), 1}, {m("ShotNumber"), 1}});
        testdb::insertRow(db, m("tblShotScene"),
                          {{m("ShotSceneID"), 1}, {m("ShotID"), 1}, {m("SceneID"), 12}});
        testdb::exec(db, m("COMMIT"));
        m_main.close();
        {
            ProductionFile::Opening opening = ProductionFile::open(m_main.path());
            ASSERT_NE(opening.file, nullptr);
            // The apostrophe in the target's name is deliberate: a path put unescaped into an SQL
            // literal would break on it, both here and in the merge.
            ASSERT_TRUE(
                RemoteFileManagement::prepareRemoteFile(*opening.file, unitPath(), 2, false, m(mergeGuid))
                    .succeeded);
        }
        // The unit is flagged after the copy is made, because prepareRemoteFile leaves the main
        // file alone and its caller has to record the issue. These two columns are what a merge
        // clears again.
        sqlite3* main = testdb::open(m_main.path());
        testdb::exec(
            main,
            m("UPDATE tblUnit SET RemoteFileOutstandingFlag = 1, RemoteFileGUID = '%1' WHERE UnitID = 2")
                .arg(m(mergeGuid)));
        testdb::close(main);
    }

    QString unitPath() const { return m_main.folder() + m("/Bob's Unit.corvina"); }
    QString mainPath() const { return m_main.path(); }
    // checkRemoteFile refuses a unit file until this flag is set. The tests set it after the
    // unit's edits, as the last write to the file before the merge.
    void lockUnitFile() const
    {
        sqlite3* unit = testdb::open(unitPath());
        testdb::exec(unit, m("UPDATE tblProduction SET ProjectLockedForSync = 1"));
        testdb::close(unit);
    }
    // Opens and closes the file on each call, so it sees what is committed on disk and leaves no
    // handle open that could get in the way of a merge.
    QList<QVariantList> mainRows(const char* sql) const
    {
        sqlite3* db = testdb::open(mainPath(), true);
        const QList<QVariantList> rows = testdb::rows(db, m(sql));
        testdb::close(db);
        return rows;
    }
    // Flattens the rows a merge could touch into text for a before-and-after comparison. The
    // sqlite_sequence rows are included so that a rollback must also restore the key counters.
    // Each value is followed by a bar, which lets a test replace neighbouring columns by their
    // text.
    QString dump() const
    {
        QString text;
        for (const char* sql :
             {"SELECT * FROM tblScene ORDER BY SceneID", "SELECT * FROM tblShotScene ORDER BY 1",
              "SELECT * FROM tblUnit ORDER BY 1", "SELECT name, seq FROM sqlite_sequence ORDER BY 1"})
            for (const QVariantList& row : mainRows(sql)) {
                for (const QVariant& value : row)
                    text += value.toString() + QLatin1Char('|');
                text += QLatin1Char('\n');
            }
        return text;
    }

    testdb::TempProduction m_main{testdb::Kind::MainUnit, m("Show.corvina")};
};

} // namespace

TEST_F(UnitFileMergeTest, NewRowsGetFreshKeysAndLoggedChangesApplyWithTheirLog)
{
    // The main file hands out scenes 41 to 45 meanwhile and deletes 44, 45 and two old ones.
    {
        // After the deletions the highest scene is 43, but the autoincrement counter still stands
        // at 45. The unit's new scenes must therefore get 46 and 47, and not 44 and 45, which were
        // already used once. Scenes 30 and 31 go so that the unit's changes to them meet no row.
        sqlite3* main = testdb::open(mainPath());
        for (int key = 41; key <= 45; ++key)
            testdb::insertRow(main, m("tblScene"),
                              {{m("SceneID"), key}, {m("SceneNumber"), QString::number(key)}});
        testdb::exec(main, m("DELETE FROM tblScene WHERE SceneID IN (44, 45, 30, 31)"));
        testdb::close(main);
    }
    // The unit edits through the record classes and adds rows of its own.
    {
        ProductionFile::Opening unit = ProductionFile::open(unitPath());
        ASSERT_NE(unit.file, nullptr);
        // This edit goes through the record class, which writes its own log entry; the plain SQL
        // edits below need logChange.
        Scene scene(5, unit.file->production());
        scene.setSlug(m("FIELD"));
        scene.save();
    }
    sqlite3* unit = testdb::open(unitPath());
    testdb::exec(unit, m("BEGIN"));
    // Keys 41 and 42 clash with scenes the main file has handed out meanwhile. ShootDayCreditedID
    // also holds 41 but does not refer to a scene, so it has to come through unchanged while the
    // scene's own key becomes 46.
    for (int key : {41, 42})
        testdb::insertRow(
            unit, m("tblScene"),
            {{m("SceneID"), key}, {m("SceneNumber"), m("U%1").arg(key)}, {m("ShootDayCreditedID"), 41}});
    // These links get the keys 2, 3 and 4. The first two point at the unit's own scenes and need
    // translating; the third points at scene 12, an old key that stays as it is.
    for (int scene : {41, 42, 12})
        testdb::insertRow(unit, m("tblShotScene"), {{m("ShotID"), 1}, {m("SceneID"), scene}});
    // Link 1 is an old row now pointing at a new scene, so a logged value needs its key translated
    // as well. The eighths value is above 2147483647, the largest 32-bit integer, and would be
    // damaged by a conversion to int.
    testdb::exec(unit,
                 m("UPDATE tblShotScene SET SceneID = 41 WHERE ShotSceneID = 1; "
                   "UPDATE tblScene SET Slug = 'GONE' WHERE SceneID = 30; "
                   "UPDATE tblScene SET ScriptedEighths = 3000000000, ScriptDate = '2024-03-05 14:07:09' "
                   "WHERE SceneID = 6; DELETE FROM tblScene WHERE SceneID IN (12, 31)"));
    logChange(unit, "U", "tblShotScene", 1, "SceneID");
    // Scene 30 no longer exists in the main file. The change must not bring it back, and it is
    // expected neither in the log nor among the skipped changes.
    logChange(unit, "U", "tblScene", 30, "Slug");
    logChange(unit, "U", "tblScene", 6, "ScriptedEighths");
    logChange(unit, "U", "tblScene", 6, "ScriptDate");
    logChange(unit, "D", "tblScene", 12, "");
    // A change logged against a row of the unit's own (above MaxID) never reaches the main file's
    // row of that key.
    logChange(unit, "U", "tblScene", 41, "SceneNumber");
    logChange(unit, "D", "tblScene", 42, "");
    // A slug with an accent checks that text survives both the merge and the written log as UTF-8.
    testdb::exec(unit, m("UPDATE tblScene SET Slug = 'Café' WHERE SceneID = 8"));
    logChange(unit, "U", "tblScene", 8, "Slug");
    logChange(unit, "D", "tblScene", 31, "");
    // Names the main file does not have: each is skipped and listed, and nothing else suffers.
    logChange(unit, "U", "tblScene", 7, "Slug\" = 'x'; DROP TABLE tblScene; --");
    // The table exists in any SQLite file, so looking for the name alone is not enough; it must be
    // refused as a target for changes.
    logChange(unit, "U", "sqlite_master", 1, "sql");
    logChange(unit, "D", "tblNoSuchTable", 3, "");
    testdb::exec(unit, m("COMMIT"));
    testdb::close(unit);
    lockUnitFile();
    // Taken after the lock is set, so that the comparison after the merge shows whether the merge
    // wrote to the unit file.
    const QByteArray unitBytes = testdb::fileBytes(unitPath());

    ASSERT_FALSE(RemoteFileManagement::checkRemoteFile(unitPath(), m(mergeGuid)).hasAlert());
    QStringList steps;
    const RemoteFileSyncResult merged = RemoteFileManagement::syncRemoteFile(
        unitPath(), mainPath(), [&](int, int, const QString& what) { steps << what; });
    ASSERT_TRUE(merged.succeeded) << merged.message.toStdString();
    EXPECT_EQ(testdb::fileBytes(unitPath()), unitBytes);
    EXPECT_TRUE(steps.contains(m("tblScene")));

    // Rows 41 to 43 are the main file's own and stay untouched, although the unit logged a change
    // to 41 and a deletion of 42. The unit's scenes follow as 46 and 47, with their
    // ShootDayCreditedID still 41.
    EXPECT_EQ(
        mainRows("SELECT SceneID, SceneNumber, ShootDayCreditedID FROM tblScene WHERE SceneID > 40"),
        (QList<QVariantList>{
            {41, m("41"), 0}, {42, m("42"), 0}, {43, m("43"), 0}, {46, m("U41"), 41}, {47, m("U42"), 41}}));
    // Link 1 had a logged change to scene 41, which becomes 46. Links 2 and 3 are new and follow
    // their scenes to 46 and 47. Link 4 keeps 12, although the merge also deletes that scene.
    EXPECT_EQ(mainRows("SELECT ShotSceneID, SceneID FROM tblShotScene ORDER BY ShotSceneID"),
              (QList<QVariantList>{{1, 46}, {2, 46}, {3, 47}, {4, 12}}));
    EXPECT_EQ(mainRows("SELECT Slug FROM tblScene WHERE SceneID = 5"), (QList<QVariantList>{{m("FIELD")}}));
    // The storage class is checked as well as the value, since the number could otherwise have
    // been stored as text or as a real.
    EXPECT_EQ(
        mainRows(
            "SELECT typeof(ScriptedEighths), ScriptedEighths, ScriptDate FROM tblScene WHERE SceneID = 6"),
        (QList<QVariantList>{{m("integer"), 3000000000LL, m("2024-03-05 14:07:09")}}));
    EXPECT_TRUE(mainRows("SELECT 1 FROM tblScene WHERE SceneID IN (12, 30, 31)").isEmpty());
    EXPECT_EQ(mainRows("SELECT RemoteFileOutstandingFlag, RemoteFileGUID FROM tblUnit WHERE UnitID = 2"),
              (QList<QVariantList>{{0, m("")}}));

    const QString folder = QFileInfo(mainPath()).absolutePath();
    // The safety copy is named after both files, and the folders are placed beside the main file,
    // not beside the unit file.
    EXPECT_EQ(merged.safetyCopyPath, folder + m("/Backups/Show BEFORE SYNC of Bob's Unit.corvina"));
    EXPECT_TRUE(QFileInfo::exists(merged.safetyCopyPath));
    ASSERT_EQ(merged.logPath, folder + m("/Backups/Reports/Show Change Log for sync of Bob's Unit.txt"));
    const QString log = QString::fromUtf8(testdb::fileBytes(merged.logPath));
    // A change is logged with the main file's old value (OV) and the value taken from the unit
    // (NV).
    EXPECT_TRUE(log.contains(m("tblScene\nSlug: OV: BARN NV: FIELD"))) << log.toStdString();
    EXPECT_TRUE(log.contains(m("tblScene\nScriptedEighths: OV: 0 NV: 3000000000"))) << log.toStdString();
    // A deletion lists the fields of the record, so they have to be read before the row is
    // deleted.
    EXPECT_TRUE(log.contains(m("tblScene - Deleting Record\nSceneID: 12 \nSceneNumber: 12\n")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(m("tblScene\nSlug: OV: BARN NV: Café"))) << log.toStdString();
    EXPECT_FALSE(log.contains(m("GONE")));
    EXPECT_FALSE(log.contains(m("SceneID: 31 ")));
    // Just the three entries with unknown names count as skipped. Changes to rows that have gone,
    // and entries about the unit's own rows, are left out silently.
    EXPECT_EQ(merged.skippedChanges.size(), 3) << merged.skippedChanges.join(m("\n")).toStdString();
    EXPECT_TRUE(log.contains(m("Skipped changes:\nU tblScene 7 Slug\" = 'x'; DROP TABLE tblScene; --\n"
                               "U sqlite_master 1 sql\nD tblNoSuchTable 3")))
        << log.toStdString();

    // The same file again: the unit no longer carries its GUID.
    EXPECT_EQ(RemoteFileManagement::checkRemoteFile(unitPath(), m("")).alertText,
              LocalizedStrings::text("SYNCIDMISMATCH"));
    // A second merge on the same day keeps the first safety copy and takes a stamped name.
    const RemoteFileSyncResult again = RemoteFileManagement::syncRemoteFile(unitPath(), mainPath());
    // syncRemoteFile goes ahead although the unit's GUID has been cleared: it does not compare
    // GUIDs itself, so a caller has to run checkRemoteFile first and stop on an alert.
    ASSERT_TRUE(again.succeeded);
    EXPECT_NE(again.safetyCopyPath, merged.safetyCopyPath);
    EXPECT_TRUE(
        QFileInfo(again.safetyCopyPath).fileName().startsWith(m("Show BEFORE SYNC of Bob's Unit 20")));
}

TEST_F(UnitFileMergeTest, AFileWithoutChangesMergesNothingAndWritesNoLog)
{
    lockUnitFile();
    const QString before = dump();
    const RemoteFileSyncResult merged = RemoteFileManagement::syncRemoteFile(unitPath(), mainPath());
    ASSERT_TRUE(merged.succeeded) << merged.message.toStdString();
    // Only the unit's issue state changed.
    QString cleared = before;
    // The flag and the GUID stand next to each other in a tblUnit row, so both can be cleared with
    // one replacement in the text. The rest of the dump must match exactly.
    cleared.replace(m("|1|%1|").arg(m(mergeGuid)), m("|0||"));
    EXPECT_EQ(dump(), cleared);
    EXPECT_TRUE(merged.logPath.isEmpty());
    // Without changes the Reports folder must not even be created.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(mainPath()).absolutePath() + m("/Backups/Reports")));
    EXPECT_EQ(mainRows("SELECT count(*) FROM tblScene"), (QList<QVariantList>{{40}}));
    EXPECT_EQ(mainRows("SELECT RemoteFileOutstandingFlag FROM tblUnit WHERE UnitID = 2"),
              (QList<QVariantList>{{0}}));
}

// A statement that fails inside the merge rolls all of it back: the main file's rows stay, the unit
// stays issued, and the file can be merged once the fault is gone.
TEST_F(UnitFileMergeTest, AFailingStatementRollsTheWholeMergeBack)
{
    sqlite3* unit = testdb::open(unitPath());
    testdb::insertRow(unit, m("tblScene"), {{m("SceneID"), 41}, {m("SceneNumber"), m("41")}});
    testdb::exec(unit, m("UPDATE tblScene SET Slug = 'FIELD' WHERE SceneID IN (3, 4)"));
    // Scene 3 is logged before scene 4, so there is a harmless change and a new scene alongside
    // the one that will fail.
    logChange(unit, "U", "tblScene", 3, "Slug");
    logChange(unit, "U", "tblScene", 4, "Slug");
    testdb::close(unit);
    lockUnitFile();
    sqlite3* main = testdb::open(mainPath());
    // The trigger refuses just an update of the slug of scene 4. ABORT undoes the failing
    // statement but leaves the transaction open with its earlier changes, so the merge has to roll
    // back by itself.
    testdb::exec(main, m("CREATE TRIGGER refuse BEFORE UPDATE OF Slug ON tblScene WHEN old.SceneID = 4 "
                         "BEGIN SELECT RAISE(ABORT, 'scene 4 is kept'); END"));
    testdb::close(main);
    const QString before = dump();

    const RemoteFileSyncResult merged = RemoteFileManagement::syncRemoteFile(unitPath(), mainPath());
    EXPECT_FALSE(merged.succeeded);
    EXPECT_EQ(merged.message, m("scene 4 is kept"));
    // Covers the scenes, the links, the unit's issue state and the key counters in one comparison.
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(merged.logPath.isEmpty());

    main = testdb::open(mainPath());
    testdb::exec(main, m("DROP TRIGGER refuse"));
    testdb::close(main);
    // The unit file is still locked and still carries its GUID, so it can be merged again without
    // being prepared anew.
    ASSERT_FALSE(RemoteFileManagement::checkRemoteFile(unitPath(), m(mergeGuid)).hasAlert());
    EXPECT_TRUE(RemoteFileManagement::syncRemoteFile(unitPath(), mainPath()).succeeded);
    // The new scene gets 41 this time. Had the failed merge left the counter advanced, the key
    // would be higher.
    EXPECT_EQ(mainRows("SELECT SceneID FROM tblScene WHERE Slug = 'FIELD' OR SceneID > 40"),
              (QList<QVariantList>{{3}, {4}, {41}}));
}

TEST_F(UnitFileMergeTest, TheChecksRefuseForeignDamagedAndUnlockedFilesWithoutWritingThem)
{
    const QString folder = QFileInfo(mainPath()).absolutePath();
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Makes a variant of the valid unit file: the SQL, if given, changes the one thing the case is
    // about.
    const auto copyUnit = [&](const QString& name, const char* sql) {
        const QString path = folder + QLatin1Char('/') + name;
        QFile::copy(unitPath(), path);
        if (sql) {
            sqlite3* db = testdb::open(path);
            testdb::exec(db, m(sql));
            testdb::close(db);
        }
        return path;
    };
    write(folder + m("/x.txt"), "text");
    // The extension is right but the content is not a database, which must be reported as damage;
    // x.txt is refused as not being a production file at all.
    write(folder + m("/Random.corvina"), QByteArray(8192, '\x5a'));
    // The copy is locked first, so a missing lock cannot be the reason for the refusal.
    const QString overwritten =
        copyUnit(m("Overwritten.corvina"), "UPDATE tblProduction SET ProjectLockedForSync = 1");
    {
        // One page of the scene table's pages overwritten with rubbish.
        QFile file(overwritten);
        // ReadWrite keeps the existing content; opening with WriteOnly would empty the file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Counts in pages of 4096 bytes and overwrites the middle one: with 100 pages that is the
        // one at offset 204800. The first page with the database header stays intact, so the
        // damage shows only when the content is checked.
        const qint64 pages = file.size() / 4096;
        file.seek((pages / 2) * 4096);
        file.write(QByteArray(4096, '\x7f'));
    }
    // An intact SQLite database under the right extension, but without the tables of a production.
    const QString foreign = folder + m("/Foreign.corvina");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(foreign).constData(), &db), SQLITE_OK);
        testdb::exec(db, m("CREATE TABLE tblOther (OtherID integer primary key)"));
        sqlite3_close(db);
    }
    const QString unlocked = copyUnit(m("Unlocked.corvina"), nullptr);
    // Locked like a finished unit file but without its change log, so it gets past the lock check
    // and is refused for the missing table.
    const QString noLog = copyUnit(
        m("NoLog.corvina"), "UPDATE tblProduction SET ProjectLockedForSync = 1; DROP TABLE DataChange");

    // The unlocked file appears twice. With a wrong GUID it must report the mismatch and not the
    // missing lock, which fixes the order of those two checks.
    const struct {
        QString path;
        QString guid;
        const char* key;
    } cases[] = {
        {folder + m("/x.txt"), m(mergeGuid), "SYNCNOTCORVINAFILE"},
        {folder + m("/Random.corvina"), m(mergeGuid), "SYNCDAMAGEDFILE"},
        {overwritten, m(mergeGuid), "SYNCDAMAGEDFILE"},
        {foreign, m(mergeGuid), "SYNCNOTCORVINAFILE"},
        {unlocked, m("another-guid"), "SYNCIDMISMATCH"},
        {unlocked, m(mergeGuid), "SYNCNOTLOCKED"},
        {noLog, m(mergeGuid), "SYNCNOTUNITFILE"},
    };
    const QByteArray mainBytes = testdb::fileBytes(mainPath());
    for (const auto& c : cases) {
        SCOPED_TRACE(QFileInfo(c.path).fileName().toStdString() + " " + c.key);
        const QByteArray bytes = testdb::fileBytes(c.path);
        const ProductionFileOutcome checked = RemoteFileManagement::checkRemoteFile(c.path, c.guid);
        EXPECT_FALSE(checked.succeeded);
        EXPECT_EQ(checked.alertTitle, m("Sync Unit File"));
        const QString expected = LocalizedStrings::text(c.key);
        // A message with a placeholder carries a detail that varies, so just its fixed start is
        // compared; the others must match whole.
        if (expected.contains(m("%1")))
            EXPECT_TRUE(checked.alertText.startsWith(expected.arg(QString())))
                << checked.alertText.toStdString();
        else
            EXPECT_EQ(checked.alertText, expected);
        // Checking must leave even a refused file as it was, byte for byte.
        EXPECT_EQ(testdb::fileBytes(c.path), bytes);
    }
    EXPECT_EQ(testdb::fileBytes(mainPath()), mainBytes);
}
