// Merging a unit file back into a main production of 20,000 rows over six tables (scenes, shots,
// shot-scene links, takes, characters, locations), as the unit management window does it: the
// file's checks, then the merge with its complete safety copy. The unit file brings 5,000 new rows
// whose references point at each other (links and takes of new shots and scenes, scenes at new
// locations) and 10,000 logged changes: 8,000 "U" of texts, integers and reals, 2,000 "D".
//
// Measured in the same run, five rounds of each taking turns, each on a fresh copy of the main file:
// - the merge, and the merge of a unit file with half of everything;
// - a baseline: the same number of bound INSERT, UPDATE and DELETE statements in one transaction on a
//   connection opened as the merge's is (synchronous FULL);
// - making the unit file, and a plain Save As copy of the main file.
// Targets: the merge at most 5x the baseline and at most 2.2x the half merge, its median under 5 s;
// making the unit file at most 2x the plain copy. The merge's growth (against the half merge) is
// taken on instructions, counted by a run under callgrind beside the timed one; the rest on CPU
// time, the making and the copy over 25 runs each (they last a few milliseconds; a plain copy is
// mostly the kernel's, which instructions would leave out). One JSON line per target; exit 1 on a
// miss.
#include "BenchInstructions.h"
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "platform/core/ResourcePaths.h"
#include "store/ProductionFile.h"
#include "sync/RemoteFileManagement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace
{

const char* const benchGuid = "5b0c1d2e-3f40-4a51-8b62-7c83d94ea5f6";

// Rows of each main table, and the unit's new rows of each (the whole file; the half file has half).
struct TableSize {
    const char* table;
    int rows;
    int added;
};
const TableSize tableSizes[] = {{"tblScene", 4000, 1000},     {"tblShot", 4000, 1000},
                                {"tblShotScene", 4000, 1000}, {"tblTake", 4000, 1000},
                                {"tblCharacter", 2000, 500},  {"tblSceneLocation", 2000, 500}};

void run(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "";
        sqlite3_free(message);
        throw std::runtime_error(sql.substr(0, 80) + ": " + text);
    }
}

sqlite3* openFile(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
    return db;
}

// One statement prepared once, stepped with its values bound.
class Bound
{
public:
    Bound(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
    }
    ~Bound() { sqlite3_finalize(m_statement); }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    Bound& integer(int at, qint64 value)
    {
        sqlite3_bind_int64(m_statement, at, value);
        return *this;
    }
    Bound& real(int at, double value)
    {
        sqlite3_bind_double(m_statement, at, value);
        return *this;
    }
    Bound& text(int at, const std::string& value)
    {
        sqlite3_bind_text(m_statement, at, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    void step()
    {
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
        sqlite3_reset(m_statement);
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// The main production: the template with a main and a second unit, the second issued.
void fillMain(const QString& path)
{
    if (!QFile::copy(ResourcePaths::productionTemplate(), path))
        throw std::runtime_error("no production template");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = openFile(path);
    run(db, "BEGIN");
    run(db, "UPDATE tblProduction SET unitID = 1");
    run(db,
        "INSERT INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) VALUES (1, 'Main Unit', 1, 1)");
    run(db, std::string("INSERT INTO tblUnit (UnitID, Description, SortOrder, RemoteFileOutstandingFlag, "
                        "RemoteFileGUID) VALUES (2, 'Second Unit', 2, 1, '") +
                benchGuid + "')");
    {
        Bound location(
            db, "INSERT INTO tblSceneLocation (SceneLocationID, Title, Description) VALUES (?1, ?2, ?3)");
        for (int key = 1; key <= 2000; ++key)
            location.integer(1, key).text(2, "LOCATION " + std::to_string(key)).text(3, "a place").step();
        Bound character(
            db, "INSERT INTO tblCharacter (CharacterID, CharacterNumber, CharacterName) VALUES (?1, ?1, ?2)");
        for (int key = 1; key <= 2000; ++key)
            character.integer(1, key).text(2, "CHARACTER " + std::to_string(key)).step();
        Bound scene(
            db, "INSERT INTO tblScene (SceneID, SceneNumber, Slug, SceneLocationID, ScriptedEighths, "
                "EstimatedRunningTime, SortOrder, IncludedFlag) VALUES (?1, ?1, 'BARN', ?2, 8, 60.5, ?1, 1)");
        for (int key = 1; key <= 4000; ++key)
            scene.integer(1, key).integer(2, 1 + key % 2000).step();
        Bound shot(db, "INSERT INTO tblShot (ShotID, ShotNumber, Description) VALUES (?1, ?1, 'wide')");
        for (int key = 1; key <= 4000; ++key)
            shot.integer(1, key).step();
        Bound link(db, "INSERT INTO tblShotScene (ShotSceneID, ShotID, SceneID) VALUES (?1, ?1, ?1)");
        for (int key = 1; key <= 4000; ++key)
            link.integer(1, key).step();
        Bound take(db,
                   "INSERT INTO tblTake (TakeID, ShotID, TakeNumber, TakeNotes) VALUES (?1, ?1, 1, 'clean')");
        for (int key = 1; key <= 4000; ++key)
            take.integer(1, key).step();
    }
    run(db, "COMMIT");
    sqlite3_close(db);
}

// What the unit did in its file, in a share of 1 (all) or 2 (half): new rows referring to each other,
// the columns it changed and the rows it deleted, each logged.
void workInUnitFile(const QString& path, int share)
{
    sqlite3* db = openFile(path);
    run(db, "BEGIN");
    {
        const int locations = 500 / share;
        const int many = 1000 / share;
        Bound location(db, "INSERT INTO tblSceneLocation (SceneLocationID, Title) VALUES (?1, 'NEW PLACE')");
        for (int i = 1; i <= locations; ++i)
            location.integer(1, 2000 + i).step();
        Bound character(db,
                        "INSERT INTO tblCharacter (CharacterID, CharacterName) VALUES (?1, 'NEW CHARACTER')");
        for (int i = 1; i <= locations; ++i)
            character.integer(1, 2000 + i).step();
        Bound scene(db, "INSERT INTO tblScene (SceneID, SceneNumber, Slug, SceneLocationID) VALUES (?1, ?1, "
                        "'RIVER', ?2)");
        Bound shot(db, "INSERT INTO tblShot (ShotID, ShotNumber) VALUES (?1, ?1)");
        Bound link(db, "INSERT INTO tblShotScene (ShotSceneID, ShotID, SceneID) VALUES (?1, ?1, ?1)");
        Bound take(db, "INSERT INTO tblTake (TakeID, ShotID, TakeNumber) VALUES (?1, ?1, 1)");
        for (int i = 1; i <= many; ++i) {
            scene.integer(1, 4000 + i).integer(2, 2000 + 1 + i % locations).step();
            shot.integer(1, 4000 + i).step();
            link.integer(1, 4000 + i).step();
            take.integer(1, 4000 + i).step();
        }

        Bound logged(
            db,
            "INSERT INTO DataChange (ChangeType, TableName, RecordID, ColumnName) VALUES (?1, ?2, ?3, ?4)");
        const auto log = [&](const char* type, const char* table, int record, const char* column) {
            logged.text(1, type).text(2, table).integer(3, record).text(4, column).step();
        };
        // 8,000 "U": slug and eighths of 2,000 scenes, running time of 2,000 more, notes of 2,000 takes.
        Bound slug(db, "UPDATE tblScene SET Slug = 'FIELD', ScriptedEighths = 12 WHERE SceneID = ?1");
        Bound time(db, "UPDATE tblScene SET EstimatedRunningTime = 75.25 WHERE SceneID = ?1");
        Bound notes(db, "UPDATE tblTake SET TakeNotes = 'boom in frame' WHERE TakeID = ?1");
        Bound gone(db, "DELETE FROM tblTake WHERE TakeID = ?1");
        const int changes = 2000 / share;
        for (int i = 1; i <= changes; ++i) {
            slug.integer(1, i).step();
            log("U", "tblScene", i, "Slug");
            log("U", "tblScene", i, "ScriptedEighths");
            time.integer(1, 2000 + i).step();
            log("U", "tblScene", 2000 + i, "EstimatedRunningTime");
            notes.integer(1, i).step();
            log("U", "tblTake", i, "TakeNotes");
        }
        // 2,000 "D" of takes.
        for (int i = 1; i <= changes; ++i) {
            gone.integer(1, 2000 + i).step();
            log("D", "tblTake", 2000 + i, "");
        }
    }
    run(db, "UPDATE tblProduction SET ProjectLockedForSync = 1");
    run(db, "COMMIT");
    sqlite3_close(db);
}

struct Files {
    QTemporaryDir folder;
    QString master;   // the main file as built, copied for each round
    QString main;     // the round's main file
    QString unit;     // the whole unit file
    QString halfUnit; // the half one
    QString copy;     // where the making and the plain copy write
};

Files& files()
{
    static Files made = [] {
        Files f;
        f.master = f.folder.path() + QStringLiteral("/Master.corvina");
        f.main = f.folder.path() + QStringLiteral("/work/Show.corvina");
        f.unit = f.folder.path() + QStringLiteral("/Second Unit.corvina");
        f.halfUnit = f.folder.path() + QStringLiteral("/Half Unit.corvina");
        f.copy = f.folder.path() + QStringLiteral("/Copy.corvina");
        QDir().mkpath(f.folder.path() + QStringLiteral("/work"));
        fillMain(f.master);
        for (const auto& [path, share] : {std::pair{f.unit, 1}, std::pair{f.halfUnit, 2}}) {
            ProductionFile::Opening opening = ProductionFile::open(f.master);
            if (!opening.file)
                throw std::runtime_error("the main file does not open");
            if (!RemoteFileManagement::prepareRemoteFile(*opening.file, path, 2, false,
                                                         QString::fromLatin1(benchGuid))
                     .succeeded)
                throw std::runtime_error("no unit file");
            opening.file.reset();
            workInUnitFile(path, share);
        }
        return f;
    }();
    return made;
}

// A fresh main file for a round, without the last round's backups.
void freshMain()
{
    Files& f = files();
    QFile::remove(f.main);
    QDir(QFileInfo(f.main).absolutePath() + QStringLiteral("/Backups")).removeRecursively();
    if (!QFile::copy(f.master, f.main))
        throw std::runtime_error("cannot copy the main file");
    QFile::setPermissions(f.main, QFile::ReadOwner | QFile::WriteOwner);
}

void merge(const QString& unit)
{
    const ProductionFileOutcome checked =
        RemoteFileManagement::checkRemoteFile(unit, QString::fromLatin1(benchGuid));
    if (!checked.succeeded)
        throw std::runtime_error(checked.alertText.toStdString());
    const RemoteFileSyncResult result = RemoteFileManagement::syncRemoteFile(unit, files().main);
    if (!result.succeeded || result.logPath.isEmpty())
        throw std::runtime_error("the merge failed: " + result.message.toStdString());
}

void BM_Merge(benchmark::State& state)
{
    bench::timed(state, "merge", freshMain, [] { merge(files().unit); });
}

void BM_MergeHalf(benchmark::State& state)
{
    bench::timed(state, "merge_half", freshMain, [] { merge(files().halfUnit); });
}

// The same number of statements as the whole merge writes, bound, in one transaction.
void BM_Baseline(benchmark::State& state)
{
    bench::timed(state, "baseline", freshMain, [] {
        sqlite3* db = openFile(files().main);
        run(db, "PRAGMA synchronous = FULL");
        run(db, "BEGIN IMMEDIATE");
        {
            Bound location(db, "INSERT INTO tblSceneLocation (Title) VALUES (?1)");
            Bound character(db, "INSERT INTO tblCharacter (CharacterName) VALUES (?1)");
            for (int i = 0; i < 500; ++i) {
                location.text(1, "NEW PLACE").step();
                character.text(1, "NEW CHARACTER").step();
            }
            Bound scene(db,
                        "INSERT INTO tblScene (SceneNumber, Slug, SceneLocationID) VALUES (?1, 'RIVER', ?2)");
            Bound shot(db, "INSERT INTO tblShot (ShotNumber) VALUES (?1)");
            Bound link(db, "INSERT INTO tblShotScene (ShotID, SceneID) VALUES (?1, ?2)");
            Bound take(db, "INSERT INTO tblTake (ShotID, TakeNumber) VALUES (?1, 1)");
            for (int i = 1; i <= 1000; ++i) {
                scene.text(1, std::to_string(4000 + i)).integer(2, 2000 + i % 500).step();
                shot.integer(1, 4000 + i).step();
                link.integer(1, 4000 + i).integer(2, 4000 + i).step();
                take.integer(1, 4000 + i).step();
            }
            Bound slug(db, "UPDATE tblScene SET Slug = ?1 WHERE SceneID = ?2");
            Bound eighths(db, "UPDATE tblScene SET ScriptedEighths = ?1 WHERE SceneID = ?2");
            Bound time(db, "UPDATE tblScene SET EstimatedRunningTime = ?1 WHERE SceneID = ?2");
            Bound notes(db, "UPDATE tblTake SET TakeNotes = ?1 WHERE TakeID = ?2");
            Bound gone(db, "DELETE FROM tblTake WHERE TakeID = ?1");
            for (int i = 1; i <= 2000; ++i) {
                slug.text(1, "FIELD").integer(2, i).step();
                eighths.integer(1, 12).integer(2, i).step();
                time.real(1, 75.25).integer(2, 2000 + i).step();
                notes.text(1, "boom in frame").integer(2, i).step();
                gone.integer(1, 2000 + i).step();
            }
        }
        run(db, "COMMIT");
        sqlite3_close(db);
    });
}

// The main file open as the document holds it while a unit file is made from it.
const ProductionFile& openMaster()
{
    static ProductionFile::Opening opening = [] {
        ProductionFile::Opening opened = ProductionFile::open(files().master);
        if (!opened.file)
            throw std::runtime_error("the main file does not open");
        return opened;
    }();
    return *opening.file;
}

void BM_MakeUnitFile(benchmark::State& state)
{
    bench::timed(
        state, "make", [] { QFile::remove(files().copy); },
        [] {
            if (!RemoteFileManagement::prepareRemoteFile(openMaster(), files().copy, 2, false,
                                                         QString::fromLatin1(benchGuid))
                     .succeeded)
                throw std::runtime_error("no unit file");
        });
}

void BM_PlainCopy(benchmark::State& state)
{
    bench::timed(
        state, "plain_copy", [] { QFile::remove(files().copy); },
        [] {
            if (!openMaster().saveCopyAs(files().copy).succeeded)
                throw std::runtime_error("no copy");
        });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The counting run under callgrind, beside this run's timed work; it counts each measure once.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "unit_merge");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        files();
        for (int round = 0; round < (bench::counting() ? 1 : 5); ++round) {
            using Measure = void (*)(benchmark::State&);
            struct Timed {
                const char* name;
                Measure function;
                int iterations;
            };
            const Timed measures[] = {{"BM_Merge", BM_Merge, 1},
                                      {"BM_MergeHalf", BM_MergeHalf, 1},
                                      {"BM_Baseline", BM_Baseline, 1},
                                      {"BM_MakeUnitFile", BM_MakeUnitFile, 5},
                                      {"BM_PlainCopy", BM_PlainCopy, 5}};
            for (const Timed& measure : measures)
                benchmark::RegisterBenchmark(measure.name, measure.function)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(measure.iterations)
                    ->UseManualTime();
        }
        bench::TimingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "unit_merge: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    if (bench::counting())
        return 0;
    const bench::InstructionCounts counts = counting->wait();

    const auto median = [](const char* name) { return bench::median(bench::timings()[name]); };
    bench::Targets targets("unit_merge");
    targets.ratioAtMost("merge / bound statements", median("merge"), median("baseline"), 5.0);
    targets.ratioAtMost("merge / half merge", counts.of("merge"), counts.of("merge_half"), 2.2);
    targets.atMost("merge median", median("merge"), 5000.0, "ms");
    targets.ratioAtMost("making a unit file / plain copy", median("make"), median("plain_copy"), 2.0);
    return targets.exitCode();
}
