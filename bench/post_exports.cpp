// The day's files for post-production as the shoot-days window writes them: the Technicolor and
// SIM ZuraDuvi editor's logs and the clip-bin text of a day of 600 clips (30 shots, 10 takes, 2
// cameras), with 300 take photos of 60 KB and a camera line of 8 parts for every camera and take,
// on a production from the large-production builder to which this program adds its own script
// (120 pages, 180 current scenes, 2,400 script parts; the day's shots lie in those scenes). The
// same exports of a day of 300 clips (15 shots, 150 photos) run in the same program.
// Targets: the Technicolor export's median under 2 s, the SIM export's under 1 s, the clip bin's
// text under 0.2 s, and each export of the 600-clip day at most 2.2 times the instructions of the
// 300-clip day.
// Prints one JSON line per measure and answers 1 on a miss.
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "exports/DailyExports.h"
#include "queries/CompleteClip.h"
#include "queries/ReportClipTexts.h"
#include "store/Production.h"
#include "support/LargeProduction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using large_production::LargeProduction;

void execute(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), message ? message : "");
        std::exit(2);
    }
}

struct Day {
    std::unique_ptr<LargeProduction> large;
    qint64 day = 0;
    QList<std::shared_ptr<CompleteClip>> rows;
};

// The day of 30 shots (scale 2) or 15 (scale 1), dressed once.
Day& dayOf(int scale)
{
    static std::map<int, Day> made;
    Day& day = made[scale];
    if (day.large)
        return day;
    day.large = std::make_unique<LargeProduction>(large_production::Shape{10, 15 * scale, 10, 2});
    sqlite3* db = day.large->db();
    day.day = day.large->days().at(day.large->days().size() / 2);
    const std::string dayKey = std::to_string(day.day);
    execute(db, "BEGIN");
    // The script: the builder's scenes give way to 180 current scenes of 13 or 14 parts on 120 pages.
    execute(db, "UPDATE tblScene SET CurrentVersionFlag = 0");
    execute(db,
            "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 180) "
            "INSERT INTO tblScene (SceneNumber, CurrentVersionFlag, SortOrder, ScriptedEighths, Act, Slug) "
            "SELECT 'S' || k, 1, k, 6, 'ACT ' || (1 + k / 60), 'KITCHEN & HALL' FROM n");
    execute(db, "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 2399) "
                "INSERT INTO tblScriptPart (SceneID, PageNumber, PageOrder, PartType, Character, ScriptText) "
                "SELECT (SELECT SceneID FROM tblScene WHERE SceneNumber = 'S' || (1 + k * 180 / 2400)), "
                "CAST(1 + k * 120 / 2400 AS TEXT), k, 2 + k % 2, CASE k % 2 WHEN 1 THEN 'ANNA' ELSE '' END, "
                "'She crosses to the window <slowly> & looks out at the street below.' FROM n");
    execute(db, "UPDATE tblShotScene SET SceneID = (SELECT SceneID FROM tblScene WHERE SceneNumber = 'S' || "
                "(1 + tblShotScene.ShotSceneID % 180))");
    // Editorial texts on every clip and setting of the day.
    execute(db, "UPDATE tblClip SET TimeCodeIn = '01:00:00:00', TimeCodeOut = '01:00:30:12', "
                "SelectComments = 'good for sound', EndDateTime = StartDateTime");
    execute(db, "UPDATE tblCameraSetting SET EditorDescription = 'WIDE', Lens = '35mm', FOrTStop = 'T2.8'");
    // A camera line of 8 parts for every camera and take of the day (take 1 under take key 0).
    execute(db, "INSERT INTO tblCameraLine (CameraID, TakeID) "
                "SELECT c.CameraID, CASE t.TakeNumber WHEN 1 THEN 0 ELSE t.TakeID END FROM tblCamera c "
                "JOIN tblShot s ON s.ShotID = c.ShotID JOIN tblTake t ON t.ShotID = s.ShotID "
                "WHERE s.ShootDayID = " +
                    dayKey);
    execute(db,
            "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 8) "
            "INSERT INTO tblCameraLinePart (CameraLineID, SceneID, yStart, LineType, ScriptPartIDStart, "
            "ExtendedFromSceneID) SELECT l.CameraLineID, 0, k * 40.0, 1, 0, "
            "CASE k WHEN 1 THEN (SELECT MIN(SceneID) FROM tblScene WHERE CurrentVersionFlag = 1) ELSE 0 END "
            "FROM tblCameraLine l, n");
    // Photos of 60 KB on the first takes of the day, one each: 300 for the large day, 150 for the small.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO tblTakePhoto (TakeID, Photo) SELECT t.TakeID, ? FROM tblTake t JOIN tblShot s "
        "ON s.ShotID = t.ShotID WHERE s.ShootDayID = ? ORDER BY t.TakeID LIMIT ?",
        -1, &statement, nullptr);
    QByteArray photo(60 * 1024, '\0');
    for (qsizetype i = 0; i < photo.size(); ++i)
        photo[i] = char((i * 131 + i / 7) & 0xFF);
    sqlite3_bind_blob(statement, 1, photo.constData(), int(photo.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, day.day);
    sqlite3_bind_int(statement, 3, 150 * scale);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        std::fprintf(stderr, "photos: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
    sqlite3_finalize(statement);
    execute(db, "COMMIT");

    Production* store = day.large->production();
    store->retainCompleteClips(day.rows, day.day, QString(), false, 0);
    store->sortClipsForFaceSheet(day.rows);
    clip_texts::numberSetups(day.rows);
    if (day.rows.size() != 300 * scale) {
        std::fprintf(stderr, "the day has %d rows, not %d\n", int(day.rows.size()), 300 * scale);
        std::exit(2);
    }
    return day;
}

using Export = export_text::WriteOutcome (*)(Production&, const daily_exports::Rows&, const QString&,
                                             const QDateTime&);

// Each run writes into a folder of its own, as a day's files go into a new folder: the folders
// of earlier runs stay until the benchmark ends, so no run pays for deleting another's files, and
// their bytes are flushed to disk before the next run starts, so no run pays for another's
// writeback.
void runExport(benchmark::State& state, const char* name, Export writer)
{
    Day& day = dayOf(int(state.range(0)));
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    QString path;
    const std::string key = std::string(name) + "/" + std::to_string(state.range(0));
    const QDateTime now = QDateTime::currentDateTime();
    bench::timed(
        state, key.c_str(),
        [&] {
            ::sync();
            folders.push_back(std::make_unique<QTemporaryDir>());
            path = folders.back()->filePath(QStringLiteral("Film DAY Day 5 Main Unit.xml"));
        },
        [&] {
            const auto outcome = writer(*day.large->production(), day.rows, path, now);
            if (!outcome) {
                std::fprintf(stderr, "%s: %s\n", key.c_str(), outcome.reason.toUtf8().constData());
                std::exit(2);
            }
        });
}

void BM_Technicolor(benchmark::State& state)
{
    runExport(state, "BM_Technicolor", &daily_exports::technicolorEditorLogXML);
}

void BM_SimZuraduvi(benchmark::State& state)
{
    runExport(state, "BM_SimZuraduvi", &daily_exports::simZuraduviEditorLogXM);
}

// The clip-bin text alone: its callers write it.
void BM_ClipBin(benchmark::State& state)
{
    Day& day = dayOf(int(state.range(0)));
    const std::string key = "BM_ClipBin/" + std::to_string(state.range(0));
    bench::timed(
        state, key.c_str(), [] {},
        [&] {
            const QString text = daily_exports::editorLogInFileFormat(*day.large->production(), day.rows);
            if (text.count(QLatin1Char('\n')) != 11 + day.rows.size())
                std::exit(2);
        });
}

BENCHMARK(BM_Technicolor)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_SimZuraduvi)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ClipBin)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "post_exports");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bench::counting())
        return 0;
    const bench::InstructionCounts counts = counting->wait();

    const auto ms = [](const std::string& key) { return bench::median(bench::timings()[key]); };
    for (const char* name : {"BM_Technicolor", "BM_SimZuraduvi", "BM_ClipBin"})
        for (const char* scale : {"1", "2"}) {
            const std::string key = std::string(name) + "/" + scale;
            std::printf("{\"bench\":\"post_exports\",\"case\":\"%s\",\"clips\":%d,\"median_ms\":%.1f}\n",
                        key.c_str(), 300 * std::atoi(scale), ms(key));
        }
    bench::Targets checks("post_exports");
    checks.atMost("BM_Technicolor/2 median", ms("BM_Technicolor/2"), 2000, "ms");
    checks.atMost("BM_SimZuraduvi/2 median", ms("BM_SimZuraduvi/2"), 1000, "ms");
    checks.atMost("BM_ClipBin/2 median", ms("BM_ClipBin/2"), 200, "ms");
    for (const char* name : {"BM_Technicolor", "BM_SimZuraduvi", "BM_ClipBin"})
        checks.ratioAtMost(std::string(name) + "/2 / " + name + "/1", counts.of(std::string(name) + "/2"),
                           counts.of(std::string(name) + "/1"), 2.2);
    return checks.exitCode();
}
