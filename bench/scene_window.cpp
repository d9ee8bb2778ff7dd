// The scene window on a scene of twelve parts and eight characters, in a production of 2,000
// current scenes and in one of 20 built alike: opening it on the scene up to its first paint, and
// Next to the following scene. Medians of at most 100 ms to open and 50 ms for Next, and the large
// production's medians at most twice the small one's; the program answers 1 when one misses.
#include "BenchSceneProduction.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "editors/SceneWindowController.h"
#include "store/Borrowing.h"
#include "store/Production.h"

#include <QApplication>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace
{

using bench::timed;
using bench::timings;

std::map<int, std::unique_ptr<bench::SceneProduction>>& productions()
{
    static std::map<int, std::unique_ptr<bench::SceneProduction>> all;
    return all;
}

bench::SceneProduction& production(int scenes)
{
    auto& made = productions()[scenes];
    if (!made) {
        bench::SceneProductionSize size;
        if (scenes != size.currentScenes)
            size = {scenes, 3, 2, 15, 30, 4};
        made = std::make_unique<bench::SceneProduction>(size, true);
        made->document().displaySceneList(1);
    }
    return *made;
}

// A scene window of the document on the full scene, shown and painted once.
std::unique_ptr<SceneWindowController> openOnFullScene(bench::SceneProduction& bench)
{
    Document& document = bench.document();
    Production* store = document.currentProduction();
    auto window = std::make_unique<SceneWindowController>(document, store, false);
    Borrowing<Scene> scene(store, &ProductionCache::releaseScenes);
    store->retainScene(scene.records(), bench.fullSceneNumber());
    window->setScene(scene.first());
    window->window()->resize(878, 720);
    (void)window->window()->grab();
    return window;
}

void BM_OpenOnScene(benchmark::State& state)
{
    bench::SceneProduction& bench = production(int(state.range(0)));
    const std::string name = "BM_OpenOnScene/" + std::to_string(state.range(0));
    std::unique_ptr<SceneWindowController> window;
    timed(
        state, name.c_str(), [&] { window.reset(); }, [&] { window = openOnFullScene(bench); });
    state.counters["parts"] = double(window ? window->scriptParts().size() : 0);
    window.reset();
}
BENCHMARK(BM_OpenOnScene)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_Next(benchmark::State& state)
{
    bench::SceneProduction& bench = production(int(state.range(0)));
    const std::string name = "BM_Next/" + std::to_string(state.range(0));
    std::unique_ptr<SceneWindowController> window = openOnFullScene(bench);
    timed(
        state, name.c_str(),
        [&] {
            Production* store = bench.document().currentProduction();
            Borrowing<Scene> scene(store, &ProductionCache::releaseScenes);
            store->retainScene(scene.records(), bench.fullSceneNumber());
            window->setScene(scene.first());
        },
        [&] {
            window->sceneNext();
            (void)window->window()->grab();
        });
    window.reset();
}
BENCHMARK(BM_Next)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

double median(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs.empty() ? 0.0 : runs.at(runs.size() / 2);
}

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
    // The documents and their windows go while the application is still there.
    productions().clear();

    bench::Targets checks("scene_window");
    for (const char* measure : {"BM_OpenOnScene", "BM_Next"}) {
        const double large = median(timings()[std::string(measure) + "/2000"]);
        const double small = median(timings()[std::string(measure) + "/20"]);
        const double target = std::string(measure) == "BM_Next" ? 50 : 100;
        checks.atMost(std::string(measure) + "/2000 median", large, target, "ms");
        checks.atMost(std::string(measure) + "/20 median", small, target, "ms");
        checks.ratioAtMost(std::string(measure) + " 2000 / 20", large, small, 2.0);
    }
    return checks.exitCode();
}
