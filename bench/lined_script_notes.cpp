// The lined script pane with what stands beside and behind the script: the ten-page scene of 241
// parts with two cameras and 40 marks (the pane tests' fixture), 60 notes linked to the shot's
// take (30 action notes, 30 alternate lines) and the coverage of six other shots of the scene.
// Two figures after one warm-up run:
// - refreshView with coverage shown, then one paint of the whole pane tile by tile at the scroll
//   area's 1000 x 800: median at most 60 ms, no run over 100 ms;
// - getCoverage over the 100 coverage rows of one scene: median at most 20 ms.
// The program answers 1 when a figure misses.
#include "BenchInstructions.h"
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "FakeShotWindow.h"
#include "PaneBench.h"
#include "linedscript/ShotScriptViewController.h"
#include "queries/SceneCoverage.h"
#include "store/Production.h"
#include "support/LinedScriptFixture.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

// Marks on a covering shot's camera line: a line at the first part, changes along the scene.
void addCoverageLine(LinedScriptFixture& f, qint64 line, qint64 scene, const QList<qint64>& parts, int seed)
{
    for (int m = 0; m < 4; ++m) {
        const qint64 part = parts[(seed * 7 + m * parts.size() / 4) % parts.size()];
        f.addMark(line, scene, part, {m == 3 ? 4 : 1 + (seed + m) % 3, 0.25, double(m)});
    }
}

// Another shot of the scene with cameraCount cameras, each with a line and a keeper clip.
void addCoveringShot(LinedScriptFixture& f, const ExampleScene& e, const QList<qint64>& parts, int n,
                     int cameraCount, qint64 look)
{
    const QString slate = QStringLiteral("%1X%2").arg(n / 26 + 1).arg(QChar(u'A' + n % 26));
    const qint64 shot = f.addShot(f.day, slate, QStringLiteral("Regular"), 10 + n);
    const qint64 slateID = f.addSlate(shot, slate);
    f.addShotScene(shot, e.scene, 1);
    const qint64 take = f.addTake(shot, 1);
    const qint64 types[] = {f.cameraTypeA, f.cameraTypeB, f.cameraTypeC};
    for (int c = 0; c < cameraCount; ++c) {
        const qint64 camera = f.addCamera(shot, slateID, types[c % 3]);
        fixture::SettingValues values;
        values.shotLookID = look;
        const qint64 setting = f.addCameraSetting(camera, values);
        fixture::ClipValues clip;
        clip.status = QStringLiteral("Circle");
        f.addClip(f.addTakeCameraSetting(take, setting), clip);
        const qint64 line = f.addCameraLine(camera, 0);
        addCoverageLine(f, line, e.scene, parts, n * 3 + c);
    }
}

struct Scene {
    LinedScriptFixture fixture;
    ExampleScene shot = fixture.buildLongScene(10, 2, 40);
    // The same scene for getCoverage: 100 rows of other shots, 5 zones.
    LinedScriptFixture many;
    ExampleScene manyShot = many.buildLongScene(10, 2, 0);

    Scene()
    {
        build(fixture, shot, 6, 1, 60);
        build(many, manyShot, 50, 2, 0);
    }

    static void build(LinedScriptFixture& f, const ExampleScene& e, int shots, int cameras, int notes)
    {
        QList<qint64> actions, speeches, all;
        for (qint64 order = 1;; ++order) {
            const QVariant id = f.value(
                QStringLiteral("SELECT ScriptPartID FROM tblScriptPart WHERE SceneID = ? AND PageOrder = ?"),
                {e.scene, order});
            if (!id.isValid())
                break;
            const qint64 type =
                f.value(QStringLiteral("SELECT PartType FROM tblScriptPart WHERE ScriptPartID = ?"), {id})
                    .toLongLong();
            all.append(id.toLongLong());
            if (type == 2)
                actions.append(id.toLongLong());
            else if (type == 3)
                speeches.append(id.toLongLong());
        }
        for (int n = 0; n < notes / 2; ++n) {
            const qint64 action = actions[n * actions.size() / (notes / 2)];
            f.addActionNoteTake(f.addActionNoteRow(action, 1, QStringLiteral("Slow on the turn."), 4, 4),
                                e.take);
            const qint64 speech = speeches[n * speeches.size() / (notes / 2)];
            f.addDialogChangeTake(f.addDialogChangeRow(speech, 1, QStringLiteral("I said it, slowly."),
                                                       QStringLiteral("said"), 17, 4),
                                  e.take);
        }
        QList<qint64> looks;
        for (int z = 1; z <= 5; ++z)
            looks.append(f.addShotLookType(QStringLiteral("look %1").arg(z), z, z));
        for (int n = 0; n < shots; ++n)
            addCoveringShot(f, e, all, n, cameras, looks[n % looks.size()]);
    }
};

Scene& scene()
{
    static Scene built;
    return built;
}

// One rebuild with coverage shown and one full paint, timed.
void rebuildAndPaint(bool timedRun, benchmark::State* state = nullptr)
{
    Scene& s = scene();
    FakeShotWindow window;
    window.resize(1000, 800);
    window.load(s.fixture.production(), s.shot.shot, s.shot.take, {s.shot.shotScene});
    ShotScriptViewController pane(s.fixture.production(), &window);
    window.setWidget(pane.view());
    pane.setShowCoverage(true);

    bench::CpuClock timer;
    pane.refreshView();
    bench::paintWholePane(pane.view());
    const double ms = timer.elapsedMs();
    if (timedRun) {
        state->SetIterationTime(ms / 1000.0);
        bench::timings()["refresh"].push_back(ms);
    }
    pane.clear();
    window.takeWidget();
}

void BM_RefreshWithNotesAndCoverage(benchmark::State& state)
{
    for (auto _ : state)
        rebuildAndPaint(true, &state);
}
BENCHMARK(BM_RefreshWithNotesAndCoverage)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);

void BM_GetCoverage(benchmark::State& state)
{
    Scene& s = scene();
    FakeShotWindow window;
    window.resize(1000, 800);
    window.load(s.many.production(), s.manyShot.shot, s.manyShot.take, {s.manyShot.shotScene});
    ShotScriptViewController pane(s.many.production(), &window);
    window.setWidget(pane.view());
    pane.refreshView();
    qsizetype rows = 0;
    bench::timed(
        state, "coverage", [] {}, [&] { rows = pane.getCoverage().size(); });
    state.counters["rows"] = double(rows);
    pane.clear();
    window.takeWidget();
}
BENCHMARK(BM_GetCoverage)->UseManualTime()->Iterations(1)->Repetitions(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    (void)scene();
    rebuildAndPaint(false); // warm-up: fonts, the first layout of every widget type
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Both refresh figures are taken on the CPU time of the timed part alone (refresh and paint):
    // the iteration's own CPU time would count the window made before it and the pane torn down
    // after it as well.
    const auto& refresh = bench::timings()["refresh"];
    bench::Targets targets("lined_script_notes");
    targets.atMost("refresh_and_paint_median", refresh.empty() ? 0.0 : bench::median(refresh), 60.0, "ms");
    targets.atMost("refresh_and_paint_max",
                   refresh.empty() ? 0.0 : *std::max_element(refresh.begin(), refresh.end()), 100.0, "ms");
    targets.atMost("get_coverage_median", reporter.medianMs("BM_GetCoverage"), 20.0, "ms");
    return targets.exitCode();
}
