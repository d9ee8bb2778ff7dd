// A writer killed part-way: Compact, a burst of saves in a unit file, Save As and New, each run in
// a child process that stops just before a chosen write and is killed there with SIGKILL. After
// every kill the file opens read-write with every committed row, and the next Save As or New into
// the folder leaves no partial copy behind. Also a second process that holds a read transaction
// while the file opens, saves and closes: a save either lands or is reported as not done.
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/ChildProcess.h"
#include "support/KillPoints.h"
#include "support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <random>
#include <set>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

QByteArray command(std::initializer_list<QString> fields)
{
    return QStringList(fields).join(QLatin1Char('\t')).toUtf8();
}

QStringList partialsIn(const QString& folder)
{
    return QDir(folder).entryList({s(".*partial-*")}, QDir::Files | QDir::Hidden);
}

// What the child reported before it stopped, and whether it stopped before the write.
struct ChildRun {
    QList<QByteArray> lines;
    bool paused = false;
};

class ProductionFileKillTest : public ::testing::Test
{
protected:
    // Opens path in a child, runs operation with a pause before write `point` (0: none) and kills
    // it there; without a pause the child finishes the operation (its answer starts with done)
    // and quits. writes, when given, receives the number of writes the operation made.
    ChildRun runChild(const QString& path, const QByteArray& operation, const QByteArray& done, qint64 point,
                      qint64* writes = nullptr)
    {
        ChildRun run;
        ChildProcess child;
        EXPECT_TRUE(child.start(ChildProcess::helperPath()));
        child.send(command({s("open"), path}));
        EXPECT_EQ(child.readLine(), QByteArray("opened rw"));
        child.send("pause-at\t" + QByteArray::number(point));
        child.send(operation);
        for (;;) {
            const QByteArray line = child.readLine();
            if (line.isNull()) {
                ADD_FAILURE() << "the child ended without an answer";
                break;
            }
            if (line.startsWith("paused")) {
                run.paused = true;
                EXPECT_EQ(child.kill().signal, SIGKILL);
                return run;
            }
            run.lines.append(line);
            if (line.startsWith(done) || line.startsWith("failed"))
                break;
        }
        if (writes) {
            child.send("writes");
            *writes = child.readUntil("writes").mid(7).toLongLong();
        }
        child.send("quit");
        EXPECT_EQ(child.wait().exitCode, 0);
        return run;
    }

    // The file opens read-write through the store, whole; answers its connection's checks done
    // by check.
    void expectOpensWhole(const QString& path, const std::function<void(sqlite3*)>& check = {})
    {
        ProductionFile::Opening opening = ProductionFile::open(path);
        ASSERT_NE(opening.file, nullptr) << opening.outcome.alertText.toStdString();
        EXPECT_FALSE(opening.file->isReadOnly());
        EXPECT_FALSE(opening.outcome.hasAlert()) << opening.outcome.alertText.toStdString();
        EXPECT_EQ(testdb::scalar(opening.file->database(), s("PRAGMA integrity_check")).toString(), s("ok"));
        if (check)
            check(opening.file->database());
    }

    // Runs operation to count its writes, then kills it at each of its 20 points on a fresh
    // copy of original; after each kill, verify(copy, run) checks what is left.
    // prepare, when given, runs before each run (so every run makes the same writes).
    void killAtTwentyPoints(const QString& original, const QByteArray& operation, const QByteArray& done,
                            const std::function<void(const QString&, const ChildRun&)>& verify,
                            const std::function<void()>& prepare = {})
    {
        const QString copy = QFileInfo(original).absolutePath() + s("/Killed.corvina");
        const auto freshCopy = [&] {
            if (prepare)
                prepare();
            QFile::remove(copy);
            QFile::remove(copy + s("-journal"));
            ASSERT_TRUE(QFile::copy(original, copy));
        };
        qint64 writes = 0;
        freshCopy();
        const ChildRun whole = runChild(copy, operation, done, 0, &writes);
        ASSERT_FALSE(whole.lines.isEmpty());
        ASSERT_TRUE(whole.lines.last().startsWith(done)) << whole.lines.last().constData();
        ASSERT_GT(writes, 20);
        for (const qint64 point : killPoints(writes)) {
            SCOPED_TRACE("killed before write " + std::to_string(point) + " of " + std::to_string(writes));
            freshCopy();
            const ChildRun run = runChild(copy, operation, done, point);
            EXPECT_TRUE(run.paused) << run.lines.join(' ').constData();
            verify(copy, run);
        }
    }

    QTemporaryDir m_dir;
};

// A digest of the scenes, which Compact must keep as they are.
QString scenesDigest(sqlite3* db)
{
    return testdb::scalar(db, s("SELECT group_concat(SceneID || ':' || ifnull(SceneNumber,'') || ':' || "
                                "ifnull(Slug,''), ',') FROM (SELECT * FROM tblScene ORDER BY SceneID)"))
        .toString();
}

} // namespace

TEST_F(ProductionFileKillTest, ACompactCutOffLeavesTheFileWhole)
{
    testdb::TempProduction file;
    for (int i = 0; i < 400; ++i)
        testdb::insertRow(file.db(), s("tblScene"),
                          {{s("SceneNumber"), QString::number(i)},
                           {s("Slug"), QString(300, QLatin1Char('a' + i % 26))},
                           {s("CurrentVersionFlag"), 1}});
    testdb::exec(file.db(), s("DELETE FROM tblScene WHERE SceneID % 3 = 0"));
    const QString digest = scenesDigest(file.db());
    file.close();

    killAtTwentyPoints(file.path(), "compact", "compacted", [&](const QString& path, const ChildRun&) {
        expectOpensWhole(path, [&](sqlite3* db) { EXPECT_EQ(scenesDigest(db), digest); });
    });
}

// Every save the child reported is there with its change rows, and no change row is left without
// the change it names.
TEST_F(ProductionFileKillTest, SavesCutOffKeepEveryCommittedSaveWithItsChangeRows)
{
    testdb::TempProduction file(testdb::Kind::UnitFile);
    qint64 firstStored = 0;
    for (int i = 0; i < 100; ++i) {
        const qint64 id = testdb::insertRow(
            file.db(), s("tblScene"),
            {{s("SceneNumber"), QString::number(i)}, {s("Slug"), s("stored")}, {s("CurrentVersionFlag"), 1}});
        firstStored = firstStored ? firstStored : id;
    }
    file.setMaxID(s("tblScene"), firstStored + 99);
    file.close();

    const QByteArray saves = "saves\t200\t" + QByteArray::number(firstStored);
    killAtTwentyPoints(file.path(), saves, "saves done", [&](const QString& path, const ChildRun& run) {
        expectOpensWhole(path, [&](sqlite3* db) {
            for (const QByteArray& line : run.lines) {
                const QList<QByteArray> words = line.split(' ');
                ASSERT_EQ(words.size(), 3) << line.constData();
                const qint64 id = words[1].toLongLong();
                const QString value = QString::fromUtf8(words[2]);
                if (words[0] == "inserted") {
                    EXPECT_EQ(testdb::scalar(db, s("SELECT SceneNumber FROM tblScene WHERE SceneID=?"), {id})
                                  .toString(),
                              value);
                } else {
                    EXPECT_EQ(
                        testdb::scalar(db, s("SELECT Slug FROM tblScene WHERE SceneID=?"), {id}).toString(),
                        value);
                    EXPECT_EQ(testdb::scalar(db,
                                             s("SELECT count(*) FROM DataChange WHERE ChangeType='U' AND "
                                               "TableName='tblScene' AND RecordID=? AND ColumnName='Slug'"),
                                             {id})
                                  .toInt(),
                              1)
                        << "scene " << id;
                }
            }
            // A change row names a stored scene whose slug did change.
            EXPECT_EQ(testdb::scalar(db, s("SELECT count(*) FROM DataChange d LEFT JOIN tblScene s ON "
                                           "s.SceneID = d.RecordID WHERE d.TableName = 'tblScene' AND "
                                           "(s.SceneID IS NULL OR s.Slug = 'stored')"))
                          .toInt(),
                      0);
        });
    });
}

// A Save As or New cut off leaves at most its hidden partial copy, never a target that is not a
// whole production; the next Save As into the folder removes the copy.
TEST_F(ProductionFileKillTest, SaveAsAndNewCutOffLeaveNoPartialFileBehind)
{
    testdb::TempProduction file;
    testdb::exec(file.db(), s("UPDATE tblProduction SET MovieTitle = 'The Show'"));
    file.close();
    const testdb::TempPreferences preferences;
    const QString master = preferences.folder() + s("/Master.db");
    const QString folder = file.folder();
    const QString target = folder + s("/Target.corvina");
    // Each run gets the target's folder without the target and a fresh master, which a run killed
    // while upgrading it would otherwise leave to the next.
    const auto prepare = [&] {
        QFile::remove(target);
        for (const QString& name : QStringList{master, master + s("-journal")})
            QFile::remove(name);
        ASSERT_TRUE(QFile::copy(preferences.path(), master));
    };

    const struct {
        const char* name;
        QByteArray operation;
        QByteArray done;
        QString title;
    } operations[] = {
        {"Save As", command({s("saveas"), target}), "saved-as", s("The Show")},
        {"New", command({s("new"), target, testdb::resourcePath(s("Corvina.db")), master}), "made",
         s("Target")},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.name);
        killAtTwentyPoints(
            file.path(), operation.operation, operation.done,
            [&](const QString& path, const ChildRun&) {
                expectOpensWhole(path);
                if (QFile::exists(target)) {
                    ProductionFile::Opening opened = ProductionFile::open(target);
                    ASSERT_NE(opened.file, nullptr);
                    EXPECT_EQ(opened.file->production()->movieTitle().value_or(QString()), operation.title);
                    EXPECT_EQ(testdb::scalar(opened.file->database(), s("PRAGMA integrity_check")).toString(),
                              s("ok"));
                }
                ProductionFile::Opening opening = ProductionFile::open(path);
                ASSERT_NE(opening.file, nullptr);
                EXPECT_TRUE(opening.file->saveCopyAs(folder + s("/Again.corvina")).succeeded);
                EXPECT_EQ(partialsIn(folder), QStringList());
            },
            prepare);
    }
}

// Another program reads the file during the open, a save and the close: each write waits for it
// and lands, or the user is told and nothing is reported saved. After reopening, the file holds
// exactly what was reported saved.
TEST_F(ProductionFileKillTest, AReaderInAnotherProcessNeverSwallowsASave)
{
    struct Step {
        const char* name;
        // When the reader lets go: before the writer's timeout (the write waits and lands) or
        // never while the writer waits (the write fails and says so).
        bool releaseInTime;
    };
    for (const Step& step : {Step{"the reader lets go in time", true}, Step{"the reader holds on", false}}) {
        SCOPED_TRACE(step.name);
        // A file an older program wrote, so its first open has set-up writes to commit.
        testdb::TempProduction file;
        testdb::exec(file.db(), s("UPDATE tblProduction SET CorvinaVersion = '0.0.1', ProductionGUID = ''"));
        file.close();
        const QString path = file.path();
        ChildProcess reader;
        ASSERT_TRUE(reader.start(ChildProcess::helperPath()));
        ChildProcess writer;
        ASSERT_TRUE(writer.start(ChildProcess::helperPath()));
        const auto storedTitle = [&path] {
            sqlite3* db = testdb::open(path, true);
            const QString title = testdb::scalar(db, s("SELECT MovieTitle FROM tblProduction")).toString();
            testdb::close(db);
            return title;
        };
        QString expectedTitle = storedTitle();

        // The writer's command runs while the reader holds its read; once the writer says it waits
        // ("busy"), the reader lets go or holds on past the writer's timeout.
        const auto underRead = [&](const QByteArray& line, const QByteArray& ok) {
            reader.send(command({s("hold-read"), path}));
            EXPECT_EQ(reader.readLine(), QByteArray("holding"));
            bool held = true;
            const auto release = [&] {
                reader.send("release");
                EXPECT_EQ(reader.readLine(), QByteArray("released"));
                held = false;
            };
            writer.send(line);
            QByteArray answer = writer.readLine(30000);
            if (answer == "busy") {
                if (step.releaseInTime)
                    release();
                answer = writer.readLine(30000);
            }
            if (held)
                release();
            EXPECT_TRUE(answer.startsWith(ok) || answer.startsWith("failed")) << answer.constData();
            return answer.startsWith(ok);
        };

        const bool opened = underRead(command({s("open"), path}), "opened");
        if (!opened)
            continue;
        EXPECT_TRUE(opened || !step.releaseInTime);
        const QString title = s("Title %1").arg(step.releaseInTime);
        const bool saved = underRead(command({s("save-title"), title}), "saved");
        // Waiting for a reader that lets go lands the save; one that holds on past the wait is
        // the user's error, never a save reported as done.
        EXPECT_EQ(saved, step.releaseInTime);
        if (saved)
            expectedTitle = title;
        EXPECT_TRUE(underRead("close", "closed"));
        writer.send("quit");
        EXPECT_EQ(writer.wait().exitCode, 0);
        reader.send("quit");
        reader.wait();

        expectOpensWhole(path, [&](sqlite3* db) {
            EXPECT_EQ(testdb::scalar(db, s("SELECT MovieTitle FROM tblProduction")).toString(),
                      expectedTitle);
        });
        EXPECT_FALSE(QFile::exists(path + s("-journal")));
    }
}
