// The production-wide roll reports and a day's coverage, built and written as PDF files the way the
// supervisor prints them. A production of 60 days on 2 cameras (6,000 clips, a camera roll per
// camera and day) from the large-production builder, dressed here with plain SQL: 300 sound-roll
// texts in recording order, the last shot of every day turned into a wild track (600 clips) and
// 200 photos of 640 x 480 on the circled takes of the middle day. The roll reports run again on a
// production twice that size (120 days, 600 sound rolls, 1,200 wild-track clips) in the same run.
// Targets: each report's median under 5 s, the coverage's under 3 s, and each roll report on the
// double production within 2.3 times its instructions on the single one. Prints the times and page counts,
// one JSON line per measure, and answers 1 on a miss.
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportPrinting.h"
#include "reports/ReportPaper.h"
#include "reports/logs/ReportCameraRolls.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportSoundRolls.h"
#include "reports/logs/ReportWildTracks.h"
#include "store/Production.h"
#include "support/LargeProduction.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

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

QByteArray photo(int seed)
{
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x + seed * 7) % 256, (y * 2 + seed) % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

struct Fixture {
    std::unique_ptr<LargeProduction> large;
    qint64 photoDay = 0;
};

// The dressed production of days x 60 days (scale 1 or 2), made once.
Fixture& production(int scale)
{
    static std::map<int, Fixture> made;
    Fixture& fixture = made[scale];
    if (fixture.large)
        return fixture;
    fixture.large = std::make_unique<LargeProduction>(large_production::Shape{60 * scale, 10, 5, 2});
    sqlite3* db = fixture.large->db();
    execute(db, "BEGIN");
    // Sound rolls change in recording order, 20 clips to a roll.
    execute(db, "UPDATE tblClip SET SoundRoll = CAST((ClipID - 1) / 20 + 1 AS TEXT)");
    execute(db, "UPDATE tblShot SET ShotType = 'Wild Track' WHERE ShotNumber = 10");
    fixture.photoDay = fixture.large->days().at(fixture.large->days().size() / 2);
    // The circled takes of the day's regular shots share the 200 photos in turn.
    QList<qint64> takes;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT t.TakeID FROM tblTake t JOIN tblShot s ON s.ShotID = t.ShotID WHERE s.ShootDayID = ? "
        "AND s.ShotType = 'Regular' AND t.TakeNumber % 3 = 0 ORDER BY t.TakeID",
        -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, fixture.photoDay);
    while (sqlite3_step(statement) == SQLITE_ROW)
        takes.append(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (?, ?)", -1, &statement, nullptr);
    for (int n = 0; n < 200 && !takes.isEmpty(); ++n) {
        const QByteArray bytes = photo(n);
        sqlite3_bind_int64(statement, 1, takes.at(n % takes.size()));
        sqlite3_bind_blob(statement, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            std::fprintf(stderr, "photos: %s\n", sqlite3_errmsg(db));
            std::exit(2);
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    execute(db, "COMMIT");
    return fixture;
}

std::map<std::string, qint64>& pageCounts()
{
    static std::map<std::string, qint64> pages;
    return pages;
}

using Make = std::function<std::unique_ptr<ReportView>(Fixture&, const PrintInfo&)>;

void runReport(benchmark::State& state, const std::string& name, const Make& make)
{
    Fixture& fixture = production(int(state.range(0)));
    Production* store = fixture.large->production();
    const PrintInfo info = printInfoForProduction(*store, 20, 30, 35, 35);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    const std::string key = name + "/" + std::to_string(state.range(0));
    bench::timed(
        state, key.c_str(), [] {},
        [&] {
            const auto report = make(fixture, info);
            if (!ReportPrinting::writePdf(*report, path).ok) {
                std::fprintf(stderr, "%s was not written\n", key.c_str());
                std::exit(2);
            }
            pageCounts()[key] = report->pageCount();
        });
    state.counters["pages"] = double(pageCounts()[key]);
}

void BM_SoundRolls(benchmark::State& state)
{
    runReport(state, "BM_SoundRolls", [](Fixture& f, const PrintInfo& info) {
        return std::make_unique<ReportSoundRolls>(f.large->production(), info);
    });
}
void BM_WildTracks(benchmark::State& state)
{
    runReport(state, "BM_WildTracks", [](Fixture& f, const PrintInfo& info) {
        return std::make_unique<ReportWildTracks>(f.large->production(), info);
    });
}
void BM_CameraRolls(benchmark::State& state)
{
    runReport(state, "BM_CameraRolls", [](Fixture& f, const PrintInfo& info) {
        return std::make_unique<ReportCameraRolls>(f.large->production(), info);
    });
}
void BM_Coverage(benchmark::State& state)
{
    runReport(state, "BM_Coverage", [](Fixture& f, const PrintInfo& info) {
        Production* store = f.large->production();
        return std::make_unique<ReportCoverage>(store, store->shootDayForID(f.photoDay), 0, info);
    });
}

BENCHMARK(BM_SoundRolls)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_WildTracks)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_CameraRolls)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_Coverage)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(
            argv[0], "roll_reports",
            QStringList{QStringLiteral("--benchmark_filter=BM_SoundRolls|BM_WildTracks|BM_CameraRolls")});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bench::counting())
        return 0;
    const bench::InstructionCounts counts = counting->wait();

    const auto ms = [](const std::string& key) { return bench::median(bench::timings()[key]); };
    for (const auto& [key, pages] : pageCounts())
        std::printf("{\"bench\":\"roll_reports\",\"case\":\"%s\",\"pages\":%lld,\"median_ms\":%.1f}\n",
                    key.c_str(), pages, ms(key));
    bench::Targets checks("roll_reports");
    for (const char* report : {"BM_SoundRolls", "BM_WildTracks", "BM_CameraRolls"}) {
        const std::string single = std::string(report) + "/1";
        const std::string twice = std::string(report) + "/2";
        checks.atMost(single + " median", ms(single), 5000, "ms");
        checks.ratioAtMost(twice + " / " + single, counts.of(twice), counts.of(single), 2.3);
    }
    checks.atMost("BM_Coverage/1 median", ms("BM_Coverage/1"), 3000, "ms");
    return checks.exitCode();
}
