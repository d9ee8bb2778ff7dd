// Camera-line editing in the lined script pane on the ten-page scene of 241 parts with two cameras
// (the pane tests' fixture). Three figures after one warm-up run, each a median of at most 20 ms:
// a squiggle placed on a speech of BOB and repeated over his 20 speeches above the end line
// (answered YES, with its continuations and the scene extensions), its Undo and its Redo. Then,
// after 200 marks, refreshView with one paint of the whole pane tile by tile at 1000 x 800: median
// at most 50 ms and no run over 100 ms. The program answers 1 when a figure misses.
#include "BenchInstructions.h"
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "FakeShotWindow.h"
#include "PaneBench.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/widgets/ModalDialog.h"
#include "store/Production.h"
#include "support/LinedScriptFixture.h"
#include "ui/AlertWindowController.h"

#include <QApplication>
#include <QImage>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

struct Scene {
    LinedScriptFixture fixture;
    ExampleScene shot = fixture.buildLongScene(10, 2, 0);
    LinedScriptFixture marked;
    ExampleScene markedShot = marked.buildLongScene(10, 2, 200);
};

Scene& scene()
{
    static Scene built;
    return built;
}

struct OpenPane {
    FakeShotWindow window;
    std::unique_ptr<ShotScriptViewController> pane;
    OpenPane(LinedScriptFixture& f, const ExampleScene& e)
    {
        window.resize(1000, 800);
        window.load(f.production(), e.shot, e.take, {e.shotScene});
        pane = std::make_unique<ShotScriptViewController>(f.production(), &window);
        window.setWidget(pane->view());
        pane->refreshView();
    }
    ~OpenPane()
    {
        window.undo.clear();
        pane->clear();
        window.takeWidget();
    }
};

// Column y of the n-th BOB speech's top, and of the one after the 20th (the end line).
int speechTop(const ShotScriptViewController& pane, int n)
{
    int seen = 0;
    for (const auto& part : pane.shotScriptParts())
        if (part->partType() == 3 && seen++ == n)
            return pane.scriptTextViewForScriptPartID(part->scriptPartID())->y() - 15;
    return 0;
}

void BM_RepeatUndoRedo(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        OpenPane open(s.fixture, s.shot);
        CameraLineViewController* column = open.pane->cameraLineViews()[0];
        QList<int> codes{4, 2};
        ModalDialog::setResponder([&](QDialog&) { return codes.takeFirst(); });
        column->mouseDown(QPoint(9, speechTop(*open.pane, 20) - 2));
        const int first = speechTop(*open.pane, 0) + 10;
        bench::CpuClock clock;
        column->mouseDown(QPoint(9, first));
        bench::timings()["repeat"].push_back(clock.elapsedMs());
        clock.start();
        open.window.undo.undo();
        bench::timings()["undo"].push_back(clock.elapsedMs());
        clock.start();
        open.window.undo.redo();
        bench::timings()["redo"].push_back(clock.elapsedMs());
        state.SetIterationTime(0.001);
        // Back to the end line alone for the next run.
        open.window.undo.undo();
        open.window.undo.undo();
        ModalDialog::setResponder({});
    }
}
BENCHMARK(BM_RepeatUndoRedo)->UseManualTime()->Iterations(1)->Repetitions(15)->Unit(benchmark::kMillisecond);

void BM_RefreshAfter200Marks(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        FakeShotWindow window;
        window.resize(1000, 800);
        window.load(s.marked.production(), s.markedShot.shot, s.markedShot.take, {s.markedShot.shotScene});
        ShotScriptViewController pane(s.marked.production(), &window);
        window.setWidget(pane.view());
        bench::CpuClock clock;
        pane.refreshView();
        bench::paintWholePane(pane.view());
        const double ms = clock.elapsedMs();
        state.SetIterationTime(ms / 1000.0);
        bench::timings()["refresh"].push_back(ms);
        pane.clear();
        window.takeWidget();
    }
}
BENCHMARK(BM_RefreshAfter200Marks)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);

using bench::median;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AlertWindowController::setResponder([](const AlertRequest&) { return 1; });
    (void)scene();
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The warm-up: the first run of each figure is left out.
    auto& t = bench::timings();
    for (auto& [name, runs] : t)
        if (!runs.empty())
            runs.erase(runs.begin());

    bench::Targets targets("lined_script_editing");
    targets.atMost("repeat_squiggle_median", median(t["repeat"]), 20.0, "ms");
    targets.atMost("undo_median", median(t["undo"]), 20.0, "ms");
    targets.atMost("redo_median", median(t["redo"]), 20.0, "ms");
    targets.atMost("refresh_and_paint_median", median(t["refresh"]), 50.0, "ms");
    const auto& refresh = t["refresh"];
    targets.atMost("refresh_and_paint_max",
                   refresh.empty() ? 0.0 : *std::max_element(refresh.begin(), refresh.end()), 100.0, "ms");
    return targets.exitCode();
}
