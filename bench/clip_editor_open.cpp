// The logged clip editor opened on the last shot of a shoot day (its set-up list, which looks at
// every earlier shot of the day, included), on a day of 100 shots and on a day of 10 shots, each shot
// with 3 takes on 3 cameras, from the large-production builder: the median on the long day must
// be at most 100 ms of CPU time and its instructions at most 3 times the short day's. The program answers 1
// when one misses.
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "editors/CompleteClipEditWindowController.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"
#include "support/LargeProduction.h"
#include "ui/AlertWindowController.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace
{

using bench::timed;
using bench::timings;

struct Day {
    std::unique_ptr<large_production::LargeProduction> production;
    QList<std::shared_ptr<CompleteClip>> rows;
};

// The production of one day of that many shots, with the rows of its last shot held.
Day& day(int shots)
{
    static std::map<int, Day> days;
    Day& day = days[shots];
    if (!day.production) {
        large_production::Shape shape;
        shape.days = 1;
        shape.shotsPerDay = shots;
        shape.takesPerShot = 3;
        shape.cameras = 3;
        day.production = std::make_unique<large_production::LargeProduction>(shape);
        Production& store = *day.production->production();
        QList<std::shared_ptr<Shot>> shotsOfDay;
        store.retainShotsForShootDayID(shotsOfDay, day.production->days().first());
        qint64 last = 0;
        for (const auto& shot : shotsOfDay)
            last = std::max(last, shot->shotID());
        store.releaseShots(shotsOfDay, false);
        store.retainCompleteClips(day.rows, last, false);
    }
    return day;
}

void BM_OpenClipEditor(benchmark::State& state)
{
    Day& d = day(static_cast<int>(state.range(0)));
    const std::string name = "BM_OpenClipEditor/" + std::to_string(state.range(0));
    std::size_t setups = 0;
    timed(
        state, name.c_str(), [] {},
        [&] {
            CompleteClipEditWindowController editor(d.production->production(), d.rows.last(), d.rows);
            setups = static_cast<std::size_t>(editor.possibleSetups().size());
        });
    state.counters["setups"] = double(setups);
}
BENCHMARK(BM_OpenClipEditor)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

using bench::median;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "clip_editor_open");
    AlertWindowController::setResponder([](const AlertRequest&) { return 1; });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bench::counting())
        return 0;
    const bench::InstructionCounts counts = counting->wait();

    const double longDay = median(timings()["BM_OpenClipEditor/100"]);
    for (const int shots : {10, 100}) {
        Day& d = day(shots);
        d.production->production()->releaseCompleteClips(d.rows, false);
        d.rows.clear();
    }
    bench::Targets checks("clip_editor_open");
    checks.atMost("BM_OpenClipEditor/100 median", longDay, 100, "ms");
    checks.ratioAtMost("100 shots / 10 shots", counts.of("BM_OpenClipEditor/100"),
                       counts.of("BM_OpenClipEditor/10"), 3);
    return checks.exitCode();
}
