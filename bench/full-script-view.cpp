// The whole-script window on a tagged plain-text script of 120 pages, 200 scenes and 3,500 parts:
// the text imported into a fresh production must take under 2 s (the median of five imports, each
// into a production of its own), and on the production the last import made building the layout
// with the window and its first offscreen paint of the 700 x 800 viewport under 300 ms, and
// repainting after one scroll step (three lines) under 16 ms. The median of the repetitions counts;
// the program answers 1 when one misses, or when an import does not store the text's scenes and
// parts.
#include "BenchInstructions.h"
#include "BenchProductionFile.h"
#include "BenchStatistics.h"
#include "BenchTaggedScript.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "import/TaggedTextImporter.h"
#include "revisions/FullScriptWindowController.h"
#include "store/Production.h"
#include "ui/ScriptFieldsView.h"

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

constexpr int Pages = 120;
constexpr int Scenes = 200;
constexpr int Parts = 3500;
constexpr int ImportRuns = 5;

std::unique_ptr<bench::ProductionFile>& production()
{
    static std::unique_ptr<bench::ProductionFile> file;
    return file;
}

// The text imported into a fresh production's first revision as the revisions window imports it;
// answers the import's milliseconds, or a negative figure when the production does not hold the
// text's scenes and parts afterwards. The production is the one the window then shows.
double importScript(const bench::TaggedScript& script)
{
    production() = std::make_unique<bench::ProductionFile>();
    sqlite3* db = production()->db();
    bench::run(db, "INSERT INTO tblScriptRevision (Description) VALUES ('WHITE')");
    bench::run(db, "INSERT INTO tblIntExt (Title) VALUES ('INT.')");
    bench::run(db, "INSERT INTO tblIntExt (Title) VALUES ('EXT.')");
    production()->start();
    Production& store = *production()->production();
    const auto revision = store.scriptRevisions().constFirst();
    bench::CpuClock clock;
    const auto outcome = TaggedTextImporter(store).importBytes(script.text, revision, nullptr);
    const double ms = clock.elapsedMs();
    const qint64 scenes = bench::count(db, "SELECT COUNT(*) FROM tblScene");
    const qint64 parts = bench::count(db, "SELECT COUNT(*) FROM tblScriptPart");
    if (outcome.result != TaggedTextImporter::Result::Imported || scenes != script.scenes ||
        parts != script.parts) {
        std::fprintf(stderr, "import result %d: %lld scenes and %lld parts stored, %d and %d written\n",
                     int(outcome.result), static_cast<long long>(scenes), static_cast<long long>(parts),
                     script.scenes, script.parts);
        return -1.0;
    }
    return ms;
}

using bench::median;

void render(QWidget* viewport)
{
    static QImage image(700, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    viewport->render(&image);
}

std::unique_ptr<FullScriptWindowController> open()
{
    auto window = std::make_unique<FullScriptWindowController>(QStringLiteral("FullScriptWindowController"),
                                                               nullptr, production()->production());
    window->window()->resize(700, 800);
    return window;
}

void BM_LayoutAndFirstPaint(benchmark::State& state)
{
    std::unique_ptr<FullScriptWindowController> window;
    bench::timed(
        state, "layout_and_first_paint", [&] { window.reset(); },
        [&] {
            window = open();
            window->window()->show();
            render(window->scrScript()->viewport());
        });
    window.reset();
}
BENCHMARK(BM_LayoutAndFirstPaint)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state)
{
    const auto window = open();
    window->window()->show();
    QScrollBar* bar = window->scrScript()->verticalScrollBar();
    render(window->scrScript()->viewport());
    int at = bar->maximum() / 3;
    bench::timed(
        state, "scroll_step", [&] { bar->setValue(at); },
        [&] {
            at += 45;
            bar->setValue(at);
            render(window->scrScript()->viewport());
        });
}
BENCHMARK(BM_ScrollStep)->UseManualTime()->Iterations(1)->Repetitions(25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bench::TaggedScript script = bench::taggedScript(Scenes, Parts, Pages);
    std::vector<double> imports;
    for (int run = 0; run < ImportRuns; ++run)
        imports.push_back(importScript(script));
    const bool imported = *std::min_element(imports.begin(), imports.end()) > 0;
    (void)open(); // warm-up: fonts, the first layout of every widget type
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bench::Targets targets("full-script-view");
    targets.atMost("import_median", imported ? median(imports) : 0.0, 2000.0, "ms");
    targets.atMost("layout_and_first_paint_median", reporter.medianMs("BM_LayoutAndFirstPaint"), 300.0, "ms");
    targets.atMost("scroll_step_median", reporter.medianMs("BM_ScrollStep"), 16.0, "ms");
    return targets.exitCode();
}
