// The scene lists of the production window on a large production (2,000 current scenes with two
// parts each, 300 previous versions, 50 wish-list scenes, 1,500 shots, 3,000 credits, 40 shoot
// days): filling the current list from none with its row values, sort and statistics and a first
// paint of both current tables; the wish list back to the current list; moving a scene up in the
// middle of the script. Each must have a median of at most 100 ms and no run over 200 ms (the
// move: every run under 100 ms); the program answers 1 when one misses.
#include "BenchSceneProduction.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "app/Document.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int currentScenes = 2000;

struct Target {
    double medianMs;
    double maxMs;
};

using bench::timed;
using bench::timings;
using BenchProduction = bench::SceneProduction;

std::unique_ptr<BenchProduction>& benchProduction()
{
    static std::unique_ptr<BenchProduction> bench;
    return bench;
}

BenchProduction& production()
{
    if (!benchProduction())
        benchProduction() = std::make_unique<BenchProduction>(bench::SceneProductionSize{});
    return *benchProduction();
}

void BM_FillCurrentList(benchmark::State& state)
{
    BenchProduction& bench = production();
    timed(
        state, "BM_FillCurrentList", [&] { bench.document().displaySceneList(0); },
        [&] { bench.showCurrentList(); });
    state.counters["scenes"] = double(bench.document().scenes().size());
}
BENCHMARK(BM_FillCurrentList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_WishListBackToCurrent(benchmark::State& state)
{
    BenchProduction& bench = production();
    timed(
        state, "BM_WishListBackToCurrent", [&] { bench.document().displaySceneList(3); },
        [&] { bench.showCurrentList(); });
}
BENCHMARK(BM_WishListBackToCurrent)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_MoveSceneUpInTheMiddle(benchmark::State& state)
{
    BenchProduction& bench = production();
    Document& document = bench.document();
    timed(
        state, "BM_MoveSceneUpInTheMiddle",
        [&] {
            document.displaySceneList(1);
            document.currentScenesSelection()->setCurrentIndex(
                document.sceneListModel()->index(currentScenes / 2, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        },
        [&] { document.sceneUp(); });
}
BENCHMARK(BM_MoveSceneUpInTheMiddle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The document and its window go while the application is still there.
    benchProduction().reset();

    const std::map<std::string, Target> targets = {
        {"BM_FillCurrentList", {100, 200}},
        {"BM_WishListBackToCurrent", {100, 200}},
        {"BM_MoveSceneUpInTheMiddle", {100, 100}},
    };
    bench::Targets checks("scene_lists");
    for (auto& [name, runs] : timings()) {
        std::sort(runs.begin(), runs.end());
        const Target target = targets.at(name);
        checks.atMost(name + " median", runs.at(runs.size() / 2), target.medianMs, "ms");
        checks.atMost(name + " slowest", runs.back(), target.maxMs, "ms");
    }
    return checks.exitCode();
}
