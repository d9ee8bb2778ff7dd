// The whole script from the Reports menu. First the facing and lined script of the fixed 120-page
// screenplay, shot on every page, written as the menu writes it (split into files of about 40
// script pages, each drawn straight into its file), against the same views drawn straight into one
// PDF in the same run; the peak resident memory after 120 pages against that after 20. Then the
// full-coverage search over 300 scenes, 2,000 takes and 1,000 photos, all on takes without keeper
// clips so that only the search runs, against 600 scenes and 4,000 takes.
// Targets: the menu's run at most 1.25 times the one-file run; at most 50 MB more peak memory
// after 120 pages than after 20; the search under 1 s of CPU time and the doubled one within 2.3
// times its instructions. Prints one JSON line per measure and exits 1 on a miss.
#include "BenchInstructions.h"
#include "BenchLinedProduction.h"
#include "BenchProductionFile.h"
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "app/FullCoverage.h"
#include "app/WholeScriptPrint.h"
#include "platform/core/UserDefaults.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "reports/scriptpages/ScriptPagesPrintRun.h"
#include "store/Production.h"
#include "ui/ProgressWindowController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>

namespace
{

using namespace bench::linedproduction;
using bench::timed;
using bench::timings;

// The peak resident set of the process so far, in MB.
double peakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

struct Script {
    QTemporaryDir dir;
    bench::ProductionFile file;
    QStringList pages;
    bool made = false;
};

// Made on first use and given up by main while the application still stands (its folder goes with it).
std::unique_ptr<Script>& madeScript()
{
    static std::unique_ptr<Script> made;
    return made;
}

Script& script()
{
    std::unique_ptr<Script>& made = madeScript();
    if (!made) {
        made = std::make_unique<Script>();
        std::vector<ScenePart> parts;
        made->made = makeShotScript(made->file, made->dir.path(), 120, true, parts);
        if (made->made)
            made->pages = WholeScriptPrint::pageList(*made->file.production());
    }
    return *made;
}

void emptyFolder(const QString& path)
{
    QDir(path).removeRecursively();
    QDir().mkpath(path);
}

void BM_MenuWholeScript(benchmark::State& state)
{
    Script& s = script();
    const QString out = s.dir.filePath(QStringLiteral("menu"));
    qsizetype files = 0;
    timed(
        state, "BM_MenuWholeScript", [&] { emptyFolder(out); },
        [&] {
            ProgressWindowController progress;
            WholeScriptPrint print(*s.file.production(), WholeScriptPrint::FacingAndLined, out);
            files = print.run(s.pages, progress).written.size();
        });
    state.counters["files"] = double(files);
}

void BM_OneFileBaseline(benchmark::State& state)
{
    Script& s = script();
    Production& production = *s.file.production();
    const QString path = s.dir.filePath(QStringLiteral("one.pdf"));
    timed(
        state, "BM_OneFileBaseline", [] {},
        [&] {
            const PrintInfo facing = WholeScriptPrint::facingPrintInfo(production);
            const PrintInfo lined = WholeScriptPrint::linedPrintInfo(production);
            ReportPdfFile file(path, lined);
            ScriptPagesPrintRun run(&production, nullptr, 0, {}, facing, lined, file);
            run.printPages(s.pages);
            file.commit();
        });
}

// Scenes of one shot each, the takes shared out among them, every take with one "Ignore" clip
// and every second take with a photo.
struct Coverage {
    bench::ProductionFile file;
};

std::unique_ptr<Coverage> coverageProduction(int scenes, int takes)
{
    auto made = std::make_unique<Coverage>();
    sqlite3* db = made->file.db();
    bench::run(db, "BEGIN");
    bench::run(db, "INSERT INTO tblCameraType (Description, SortOrder) VALUES ('A', 1)");
    bench::run(db, "INSERT INTO tblShootDay (Day, UnitID) VALUES (1, 0)");
    const qint64 day = sqlite3_last_insert_rowid(db);
    const QByteArray photo(2048, 'p');
    int take = 0;
    for (int scene = 1; scene <= scenes; ++scene) {
        exec(db,
             QStringLiteral("INSERT INTO tblScene (SceneNumber, SortOrder, IncludedFlag, CurrentVersionFlag) "
                            "VALUES ('%1', %1, 1, 1)")
                 .arg(scene));
        const qint64 sceneID = sqlite3_last_insert_rowid(db);
        exec(db,
             QStringLiteral("INSERT INTO tblShot (ShootDayID, ShotNumber, Slates, ShotType) VALUES (%1, %2, "
                            "'%2A', 'Regular')")
                 .arg(day)
                 .arg(scene));
        const qint64 shot = sqlite3_last_insert_rowid(db);
        exec(db, QStringLiteral("INSERT INTO tblShotScene (ShotID, SceneID, ShotOrder) VALUES (%1, %2, 1)")
                     .arg(shot)
                     .arg(sceneID));
        exec(db, QStringLiteral("INSERT INTO tblCamera (ShotID, SlateID, CameraTypeID) VALUES (%1, 0, 1)")
                     .arg(shot));
        const qint64 camera = sqlite3_last_insert_rowid(db);
        exec(db, QStringLiteral("INSERT INTO tblCameraSetting (CameraID) VALUES (%1)").arg(camera));
        const qint64 setting = sqlite3_last_insert_rowid(db);
        const int last = takes * scene / scenes;
        for (int number = 1; take < last; ++take, ++number) {
            exec(db, QStringLiteral("INSERT INTO tblTake (ShotID, TakeNumber) VALUES (%1, %2)")
                         .arg(shot)
                         .arg(number));
            const qint64 takeID = sqlite3_last_insert_rowid(db);
            exec(db,
                 QStringLiteral("INSERT INTO tblTakeCameraSetting (TakeID, CameraSettingID) VALUES (%1, %2)")
                     .arg(takeID)
                     .arg(setting));
            exec(db,
                 QStringLiteral("INSERT INTO tblClip (TakeCameraSettingID, ClipStatus) VALUES (%1, 'Ignore')")
                     .arg(sqlite3_last_insert_rowid(db)));
            if (take % 2 == 0)
                exec(db, QStringLiteral("INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (%1, zeroblob(%2))")
                             .arg(takeID)
                             .arg(photo.size()));
        }
    }
    bench::run(db, "COMMIT");
    made->file.start();
    return made;
}

void BM_FullCoverageSearch(benchmark::State& state)
{
    const int scenes = int(state.range(0));
    const std::string name = "BM_FullCoverageSearch/" + std::to_string(scenes);
    std::unique_ptr<Coverage> coverage;
    qsizetype written = 0;
    timed(
        state, name.c_str(), [&] { coverage = coverageProduction(scenes, scenes * 20 / 3); },
        [&] { written = FullCoverage::run(*coverage->file.production()).written.size(); });
    for (const QString& path :
         QDir(FullCoverage::wrapReportsFolder(*coverage->file.production())).entryList(QDir::Files))
        bench::keep(FullCoverage::wrapReportsFolder(*coverage->file.production()) + u'/' + path,
                    QString::number(scenes) + u'-');
    state.counters["written"] = double(written);
}

} // namespace

BENCHMARK(BM_FullCoverageSearch)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    struct ScriptGoes {
        ~ScriptGoes() { madeScript().reset(); }
    } scriptGoes;
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "whole_script",
                         QStringList{QStringLiteral("--benchmark_filter=BM_FullCoverageSearch")});
    ReportFonts::ensureLoaded();
    QTemporaryDir data;
    UserDefaults::setValue(QStringLiteral("pickListFileLocation"), data.filePath(QStringLiteral("Prefs.db")));
    bench::Targets targets("whole_script");
    // The counting run counts the search alone.
    if (bench::counting()) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    Script& s = script();
    if (!s.made || s.pages.size() < 120) {
        std::fprintf(stderr, "the script was not made\n");
        return 2;
    }

    // Memory first, before the timed runs raise the peak: 20 pages, then all 120.
    double after20 = 0, after120 = 0;
    {
        const QString out = s.dir.filePath(QStringLiteral("memory"));
        emptyFolder(out);
        ProgressWindowController progress;
        WholeScriptPrint print(*s.file.production(), WholeScriptPrint::FacingAndLined, out);
        print.run(s.pages.mid(0, 20), progress);
        after20 = peakResidentMb();
        emptyFolder(out);
        print.run(s.pages, progress);
        after120 = peakResidentMb();
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The menu's run and the one-file run take turns, so that a change in the machine's other load
    // reaches them alike.
    for (int round = 0; round < 5; ++round) {
        benchmark::RegisterBenchmark("BM_MenuWholeScript", BM_MenuWholeScript)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark("BM_OneFileBaseline", BM_OneFileBaseline)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double menu = bench::median(timings()["BM_MenuWholeScript"]);
    const double one = bench::median(timings()["BM_OneFileBaseline"]);
    const double search = bench::median(timings()["BM_FullCoverageSearch/300"]);
    const bench::InstructionCounts counts = counting->wait();
    std::printf("{\"bench\":\"whole_script\",\"peak_mb_after_20\":%.1f,\"peak_mb_after_120\":%.1f}\n",
                after20, after120);
    targets.ratioAtMost("menu run / one-file run", menu, one, 1.25);
    targets.atMost("peak memory growth 20 to 120 pages", std::max(0.001, after120 - after20), 50, "MB");
    targets.atMost("full coverage search, 300 scenes", search, 1000, "ms");
    targets.ratioAtMost("600 scenes / 300 scenes", counts.of("BM_FullCoverageSearch/600"),
                        counts.of("BM_FullCoverageSearch/300"), 2.3);
    return targets.exitCode();
}
