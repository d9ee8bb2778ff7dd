// Making and merging unit files cut off: the child is killed before each of 20 of its writes, or
// one of its writes fails as a full disk would. Every file is left whole, and either all of the
// work is there or none of it.
#include "store/ProductionFile.h"
#include "support/ChildProcess.h"
#include "support/KillPoints.h"
#include "support/TestDatabases.h"
#include "sync/RemoteFileManagement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>

namespace
{

QString k(const char* text)
{
    return QString::fromUtf8(text);
}

const char* const killGuid = "0b6f3c2e-5a4d-4e7f-9b8c-1d2e3f405162";

// The rows a merge or the making of a unit file may change, as text (opened read-write, which rolls
// back what a killed writer left in its journal).
QString mergeDump(const QString& path)
{
    sqlite3* db = testdb::open(path);
    QString text;
    for (const char* sql :
         {"SELECT SceneID, SceneNumber, Slug FROM tblScene ORDER BY SceneID",
          "SELECT ShotSceneID, ShotID, SceneID FROM tblShotScene ORDER BY ShotSceneID",
          "SELECT UnitID, RemoteFileOutstandingFlag, RemoteFileGUID FROM tblUnit ORDER BY UnitID"})
        for (const QVariantList& row : testdb::rows(db, k(sql))) {
            for (const QVariant& value : row)
                text += value.toString() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    testdb::close(db);
    return text;
}

QString integrity(const QString& path)
{
    sqlite3* db = testdb::open(path);
    const QString verdict = testdb::scalar(db, k("PRAGMA integrity_check")).toString();
    testdb::close(db);
    return verdict;
}

struct KillRun {
    QByteArray answer; // the child's answer, null when it was killed first
    bool paused = false;
    qint64 writes = 0;
};

// Runs one command in a child with "pause-at point" (killed there) or "fail-at failAt".
KillRun runKillChild(const QStringList& fields, const QByteArray& done, qint64 point, qint64 failAt = 0)
{
    KillRun run;
    ChildProcess child;
    EXPECT_TRUE(child.start(ChildProcess::helperPath()));
    child.send("pause-at\t" + QByteArray::number(point));
    if (failAt)
        child.send("fail-at\t" + QByteArray::number(failAt));
    child.send(fields.join(QLatin1Char('\t')).toUtf8());
    for (;;) {
        const QByteArray line = child.readLine();
        if (line.isNull()) {
            ADD_FAILURE() << "the child ended without an answer";
            return run;
        }
        if (line.startsWith("paused")) {
            run.paused = true;
            EXPECT_EQ(child.kill().signal, SIGKILL);
            return run;
        }
        if (line.startsWith(done) || line.startsWith("failed")) {
            run.answer = line;
            break;
        }
    }
    child.send("writes");
    run.writes = child.readUntil("writes").mid(7).toLongLong();
    child.send("quit");
    EXPECT_EQ(child.wait().exitCode, 0);
    return run;
}

// A main production of 2,000 scenes with a second unit, and (made in SetUp) that unit's file with
// 200 new scenes and shot links to them, 300 changed slugs and 100 deletions, locked.
class UnitFileKillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sqlite3* db = m_main.db();
        testdb::exec(
            db, k("BEGIN; INSERT INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) "
                  "VALUES (2, 'Second Unit', 2, 0); INSERT INTO tblShot (ShotID, ShotNumber) VALUES (1, 1)"));
        testdb::exec(db,
                     k("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO tblScene (SceneID, SceneNumber, Slug) SELECT i, i, 'BARN ' || i FROM n"));
        testdb::exec(db, k("COMMIT"));
        m_main.close();
    }

    QString folder() const { return m_main.folder(); }
    QString mainPath() const { return m_main.path(); }
    QString unitPath() const { return folder() + k("/Second Unit.corvina"); }

    void makeChangedUnitFile()
    {
        {
            ProductionFile::Opening opening = ProductionFile::open(mainPath());
            ASSERT_NE(opening.file, nullptr);
            ASSERT_TRUE(
                RemoteFileManagement::prepareRemoteFile(*opening.file, unitPath(), 2, false, k(killGuid))
                    .succeeded);
        }
        sqlite3* main = testdb::open(mainPath());
        testdb::exec(
            main,
            k("UPDATE tblUnit SET RemoteFileOutstandingFlag = 1, RemoteFileGUID = '%1' WHERE UnitID = 2")
                .arg(k(killGuid)));
        testdb::close(main);
        sqlite3* unit = testdb::open(unitPath());
        testdb::exec(unit,
                     k("BEGIN; "
                       "WITH RECURSIVE n(i) AS (SELECT 2001 UNION ALL SELECT i + 1 FROM n WHERE i < 2200) "
                       "INSERT INTO tblScene (SceneID, SceneNumber, Slug) SELECT i, 'U' || i, 'NEW' FROM n; "
                       "INSERT INTO tblShotScene (ShotID, SceneID) SELECT 1, SceneID FROM tblScene "
                       "WHERE SceneID > 2000; "
                       "UPDATE tblScene SET Slug = 'FIELD' WHERE SceneID <= 300; "
                       "INSERT INTO DataChange (ChangeType, TableName, RecordID, ColumnName) "
                       "SELECT 'U', 'tblScene', SceneID, 'Slug' FROM tblScene WHERE SceneID <= 300; "
                       "DELETE FROM tblScene WHERE SceneID BETWEEN 1001 AND 1100; "
                       "WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
                       "INSERT INTO DataChange (ChangeType, TableName, RecordID, ColumnName) "
                       "SELECT 'D', 'tblScene', i, '' FROM n; "
                       "UPDATE tblProduction SET ProjectLockedForSync = 1; COMMIT"));
        testdb::close(unit);
    }

    // A fresh copy of the main file as it was before the merge, with no Backups.
    void restore(const QString& original)
    {
        QFile::remove(mainPath());
        QFile::remove(mainPath() + k("-journal"));
        QDir(folder() + k("/Backups")).removeRecursively();
        ASSERT_TRUE(QFile::copy(original, mainPath()));
    }

    testdb::TempProduction m_main{testdb::Kind::MainUnit, k("Show.corvina")};
};

} // namespace

TEST_F(UnitFileKillTest, AMergeCutOffOrOnAFullDiskIsAllOrNothing)
{
    makeChangedUnitFile();
    const QString original = folder() + k("/Original.keep");
    ASSERT_TRUE(QFile::copy(mainPath(), original));
    const QString before = mergeDump(mainPath());
    const QStringList merge{k("merge"), mainPath(), unitPath()};

    const KillRun whole = runKillChild(merge, "merged", 0);
    ASSERT_TRUE(whole.answer.startsWith("merged")) << whole.answer.constData();
    ASSERT_GT(whole.writes, 20);
    const QString merged = mergeDump(mainPath());
    ASSERT_NE(merged, before);
    const QByteArray unitBytes = testdb::fileBytes(unitPath());

    const auto verify = [&](bool committed) {
        EXPECT_EQ(integrity(mainPath()), k("ok"));
        EXPECT_EQ(mergeDump(mainPath()), committed ? merged : before);
        EXPECT_EQ(testdb::fileBytes(unitPath()), unitBytes);
        if (committed)
            return;
        // The unit is still issued: its file merges now, and all of it arrives.
        ASSERT_FALSE(RemoteFileManagement::checkRemoteFile(unitPath(), k(killGuid)).hasAlert());
        const RemoteFileSyncResult again = RemoteFileManagement::syncRemoteFile(unitPath(), mainPath());
        EXPECT_TRUE(again.succeeded) << again.message.toStdString();
        EXPECT_EQ(mergeDump(mainPath()), merged);
    };
    for (const qint64 point : killPoints(whole.writes)) {
        SCOPED_TRACE("killed before write " + std::to_string(point) + " of " + std::to_string(whole.writes));
        restore(original);
        const KillRun run = runKillChild(merge, "merged", point);
        EXPECT_TRUE(run.paused);
        // A kill after the commit point finds the merge whole; before it, the file as it was.
        verify(mergeDump(mainPath()) == merged);
    }
    for (const qint64 failAt : killPoints(whole.writes)) {
        SCOPED_TRACE("write " + std::to_string(failAt) + " of " + std::to_string(whole.writes) + " fails");
        restore(original);
        const KillRun run = runKillChild(merge, "merged", 0, failAt);
        ASSERT_FALSE(run.answer.isNull());
        verify(run.answer.startsWith("merged"));
    }
}

TEST_F(UnitFileKillTest, MakingAUnitFileCutOffOrOnAFullDiskLeavesNoHalfFile)
{
    const QString original = folder() + k("/Original.keep");
    {
        // Opened once, so that the child's open stamps nothing new and the main file keeps its bytes.
        ProductionFile::Opening opening = ProductionFile::open(mainPath());
        ASSERT_NE(opening.file, nullptr);
    }
    ASSERT_TRUE(QFile::copy(mainPath(), original));
    const QString before = mergeDump(mainPath());
    const QStringList make{k("make-unit"), mainPath(), unitPath(), k("2")};

    const KillRun whole = runKillChild(make, "made-unit", 0);
    ASSERT_EQ(whole.answer, QByteArray("made-unit"));
    ASSERT_GT(whole.writes, 20);
    const QString issued = mergeDump(mainPath());

    const auto verify = [&] {
        EXPECT_EQ(integrity(mainPath()), k("ok"));
        const QString now = mergeDump(mainPath());
        EXPECT_TRUE(now == before || now == issued);
        // No half-made file ever takes the unit file's name; the unit is flagged only once it is there.
        if (QFileInfo::exists(unitPath())) {
            EXPECT_EQ(integrity(unitPath()), k("ok"));
            sqlite3* unit = testdb::open(unitPath(), true);
            EXPECT_EQ(testdb::scalar(unit, k("SELECT ProductionGUID FROM tblProduction")).toString(),
                      k(killGuid));
            EXPECT_GT(testdb::scalar(unit, k("SELECT count(*) FROM MaxTableID")).toInt(), 0);
            testdb::close(unit);
        } else {
            EXPECT_EQ(now, before);
        }
        const QStringList partials = QDir(folder()).entryList({k(".*partial-*")}, QDir::Files | QDir::Hidden);
        for (const QString& partial : partials)
            QFile::remove(folder() + QLatin1Char('/') + partial);
    };
    for (const qint64 point : killPoints(whole.writes)) {
        SCOPED_TRACE("killed before write " + std::to_string(point) + " of " + std::to_string(whole.writes));
        restore(original);
        QFile::remove(unitPath());
        const KillRun run = runKillChild(make, "made-unit", point);
        EXPECT_TRUE(run.paused);
        verify();
    }
    for (const qint64 failAt : killPoints(whole.writes)) {
        SCOPED_TRACE("write " + std::to_string(failAt) + " of " + std::to_string(whole.writes) + " fails");
        restore(original);
        QFile::remove(unitPath());
        const KillRun run = runKillChild(make, "made-unit", 0, failAt);
        ASSERT_FALSE(run.answer.isNull());
        if (!run.answer.startsWith("made-unit")) {
            EXPECT_FALSE(QFileInfo::exists(unitPath())) << run.answer.constData();
            EXPECT_TRUE(QDir(folder()).entryList({k(".*partial-*")}, QDir::Files | QDir::Hidden).isEmpty());
        }
        verify();
    }
}
