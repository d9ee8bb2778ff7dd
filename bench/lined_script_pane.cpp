// The lined script pane on a shot of two cameras and 40 marks over one ten-page scene of 241
// parts (built by the pane tests' fixture): refreshView from an empty cache, then one paint of the whole
// pane, tile by tile at the scroll area's 1000 x 800, into an image. After one warm-up run the median must be
// at most 50 ms and no run may take over 100 ms; the program answers 1 when one misses.
#include "BenchInstructions.h"
#include "BenchTargets.h"
#include "FakeShotWindow.h"
#include "PaneBench.h"
#include "linedscript/ShotScriptViewController.h"
#include "store/Production.h"
#include "support/LinedScriptFixture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

struct Scene {
    LinedScriptFixture fixture;
    ExampleScene shot = fixture.buildLongScene(10, 2, 40);
};

Scene& scene()
{
    static Scene built;
    return built;
}

std::vector<double>& runs()
{
    static std::vector<double> all;
    return all;
}

// One rebuild and one full paint; answers the milliseconds taken.
double rebuildAndPaint()
{
    Scene& s = scene();
    FakeShotWindow window;
    window.resize(1000, 800);
    window.load(s.fixture.production(), s.shot.shot, s.shot.take, {s.shot.shotScene});
    ShotScriptViewController pane(s.fixture.production(), &window);
    window.setWidget(pane.view());

    bench::CpuClock timer;
    pane.refreshView();
    bench::paintWholePane(pane.view());
    const double ms = timer.elapsedMs();
    pane.clear();
    window.takeWidget();
    return ms;
}

void BM_RefreshAndPaint(benchmark::State& state)
{
    for (auto _ : state) {
        const double ms = rebuildAndPaint();
        state.SetIterationTime(ms / 1000.0);
        runs().push_back(ms);
    }
}
BENCHMARK(BM_RefreshAndPaint)->UseManualTime()->Iterations(1)->Repetitions(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    (void)scene();
    (void)rebuildAndPaint(); // warm-up: fonts, the first layout of every widget type
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bench::Targets targets("lined_script_pane");
    targets.atMost("refresh_and_paint_median", reporter.medianMs("BM_RefreshAndPaint"), 50.0, "ms");
    const double worst = runs().empty() ? 0.0 : *std::max_element(runs().begin(), runs().end());
    targets.atMost("refresh_and_paint_max", worst, 100.0, "ms");
    return targets.exitCode();
}
