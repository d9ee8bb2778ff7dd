// The scene lists of the production window on a large production (2,000 current scenes with two
// parts each, 300 previous versions, 50 wish-list scenes, 1,500 shots, 3,000 credits, 40 shoot
// days): filling the current list from none with its row values, sort and statistics and a first
// paint of both current tables; the wish list back to the current list; moving a scene up in the
// middle of the script. Each must have a median of at most 100 ms and no run over 200 ms (the
// move: every run under 100 ms); the program answers 1 when one misses.
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "app/Document.h"
#include "app/DualTableViewScrollView.h"
#include "app/SceneListModel.h"
#include "support/TestDatabases.h"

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
constexpr int previousScenes = 300;
constexpr int wishScenes = 50;
constexpr int shots = 1500;
constexpr int credits = 3000;
constexpr int shootDays = 40;

struct Target {
    double medianMs;
    double maxMs;
};

using bench::timed;
using bench::timings;

void exec(sqlite3* db, const QString& sql)
{
    testdb::exec(db, sql);
}

// The production, made once and opened by one document with its window.
class BenchProduction
{
public:
    BenchProduction()
    {
        sqlite3* db = m_file.db();
        exec(db, QStringLiteral("BEGIN"));
        exec(db, QStringLiteral("INSERT INTO tblScriptRevision (Description) VALUES ('White'), ('Blue')"));
        for (int day = 1; day <= shootDays; ++day)
            exec(db, QStringLiteral("INSERT INTO tblShootDay (Day, Title, ShootDate) VALUES (%1, 'Day %1', "
                                    "'2026-01-01 00:00:00')")
                         .arg(day));
        for (int i = 1; i <= currentScenes; ++i) {
            exec(db,
                 QStringLiteral("INSERT INTO tblScene (SceneNumber, CurrentVersionFlag, ScriptRevisionID, "
                                "ScriptedEighths, EstimatedRunningTime, HasHeading, SortOrder, IncludedFlag) "
                                "VALUES ('%1', 1, 2, %2, %3, %4, %1, 1)")
                     .arg(i)
                     .arg(1 + i % 16)
                     .arg(30 + i % 90)
                     .arg(i % 2));
            exec(db, QStringLiteral("INSERT INTO tblScriptPart (SceneID, PageNumber, PageOrder, PartType, "
                                    "ScriptText) VALUES (%1, '%2', 1, 1, 'INT. ROOM %1 - DAY'), "
                                    "(%1, '%2', 2, 2, 'Action of scene %1.')")
                         .arg(i)
                         .arg(1 + i / 3));
        }
        for (int i = 1; i <= previousScenes; ++i)
            exec(db,
                 QStringLiteral("INSERT INTO tblScene (SceneNumber, CurrentVersionFlag, ScriptRevisionID) "
                                "VALUES ('%1', 0, 1)")
                     .arg(i * 5));
        for (int i = 1; i <= wishScenes; ++i)
            exec(db, QStringLiteral("INSERT INTO tblScene (SceneNumber, CurrentVersionFlag) VALUES ('', 0)"));
        for (int i = 1; i <= shots; ++i) {
            exec(db, QStringLiteral("INSERT INTO tblShot (ShotID) VALUES (%1)").arg(i));
            exec(db, QStringLiteral("INSERT INTO tblShotScene (ShotID, SceneID) VALUES (%1, %2)")
                         .arg(i)
                         .arg(1 + (i * 7) % currentScenes));
        }
        for (int i = 1; i <= credits; ++i)
            exec(db, QStringLiteral("INSERT INTO tblSceneCredited (SceneID, ShootDayID, EighthsCredited, "
                                    "FullyCreditedThisDay) VALUES (%1, %2, 1, %3)")
                         .arg(1 + (i * 3) % currentScenes)
                         .arg(1 + i % shootDays)
                         .arg(i % 2));
        exec(db, QStringLiteral("COMMIT"));
        m_file.close();

        m_document = std::make_unique<Document>();
        if (!m_document->readFromURL(m_file.path(), QString::fromLatin1(Document::ProductionType)))
            throw std::runtime_error("the production did not open");
        m_document->makeWindowControllers();
        m_document->window()->resize(1200, 800);
    }

    Document& document() { return *m_document; }

    // Fills the list and paints both current tables once.
    void showCurrentList()
    {
        m_document->displaySceneList(1);
        (void)m_document->lstScenesCurrent()->grab();
        (void)m_document->lstScenesCurrentScenes()->grab();
    }

private:
    testdb::TempProduction m_file;
    std::unique_ptr<Document> m_document;
};

std::unique_ptr<BenchProduction>& benchProduction()
{
    static std::unique_ptr<BenchProduction> bench;
    return bench;
}

BenchProduction& production()
{
    if (!benchProduction())
        benchProduction() = std::make_unique<BenchProduction>();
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
