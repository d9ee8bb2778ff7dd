// The record protocol on a production of 100,000 scene-line links: loading every row by key
// through the record's constructor, and in a unit file changing and saving 20,000 records with
// their two change rows each inside one enclosing transaction. Both should stay under 2 s (the
// mean of the three iterations); the program answers 1 when one does not.
#include "BenchProductionFile.h"
#include "BenchTargets.h"
#include "Shared_Classes/Database_Classes/SceneLineTake.h"
#include "platform/core/ResourcePaths.h"
#include "store/Production.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{

constexpr int rowCount = 100000;
constexpr int savedCount = 20000;

using bench::run;

// A copy of the production template holding rowCount links; as a unit file it belongs to unit 2
// and every link existed when the copy was made.
class BenchProduction
{
public:
    explicit BenchProduction(bool unitFile)
    {
        sqlite3* db = m_file.db();
        run(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tblSceneLineTake (SceneLineID,TakeID) VALUES (?,?)", -1, &insert,
                           nullptr);
        for (int i = 1; i <= rowCount; ++i) {
            sqlite3_bind_int64(insert, 1, i % 997);
            sqlite3_bind_int64(insert, 2, i % 4001);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (unitFile) {
            QFile unitSql(ResourcePaths::find(QStringLiteral("schema/unit-sync.sql")));
            if (!unitSql.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the unit-file schema");
            run(db, unitSql.readAll().constData());
            run(db, "UPDATE tblProduction SET unitID=2");
            run(db,
                "INSERT INTO MaxTableID (TableName,MaxID) SELECT 'tblSceneLineTake', max(SceneLineTakeID) "
                "FROM tblSceneLineTake");
        }
        run(db, "COMMIT");
        m_file.start();
    }
    sqlite3* db() const { return m_file.db(); }
    Production* production() const { return m_file.production(); }

private:
    bench::ProductionFile m_file;
};

// range(0): 1 to run the loads inside one read transaction, as a loader of many records may; 0 to
// let every load take its own (a lock and a look at the file's header each).
void BM_LoadEveryRowByKey(benchmark::State& state)
{
    BenchProduction bench(false);
    const bool oneTransaction = state.range(0) != 0;
    qint64 checksum = 0;
    for (auto _ : state) {
        if (oneTransaction)
            run(bench.db(), "BEGIN");
        for (qint64 key = 1; key <= rowCount; ++key) {
            const SceneLineTake link(key, bench.production());
            checksum += link.takeID();
        }
        if (oneTransaction)
            run(bench.db(), "COMMIT");
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["rows"] = rowCount;
}
BENCHMARK(BM_LoadEveryRowByKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same reads straight through SQLite, for comparison: what the protocol adds is the rest.
void BM_LoadEveryRowBySQLiteAlone(benchmark::State& state)
{
    BenchProduction bench(false);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(bench.db(), "SELECT SceneLineID,TakeID FROM tblSceneLineTake WHERE SceneLineTakeID=?",
                       -1, &select, nullptr);
    qint64 checksum = 0;
    for (auto _ : state) {
        for (qint64 key = 1; key <= rowCount; ++key) {
            sqlite3_bind_int64(select, 1, key);
            if (sqlite3_step(select) == SQLITE_ROW)
                checksum += sqlite3_column_int64(select, 1);
            sqlite3_reset(select);
        }
    }
    sqlite3_finalize(select);
    benchmark::DoNotOptimize(checksum);
}
BENCHMARK(BM_LoadEveryRowBySQLiteAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveWithChangeRowsInAUnitFile(benchmark::State& state)
{
    BenchProduction bench(true);
    if (bench.production()->isMainUnit())
        state.SkipWithError("the copy is not a unit file");
    std::vector<SceneLineTake> links;
    links.reserve(savedCount);
    for (qint64 key = 1; key <= savedCount; ++key)
        links.emplace_back(key, bench.production());
    qint64 round = 0;
    for (auto _ : state) {
        ++round;
        for (SceneLineTake& link : links) {
            link.setSceneLineID(link.sceneLineID_OV() + round);
            link.setTakeID(link.takeID_OV() + round);
        }
        run(bench.db(), "BEGIN");
        for (SceneLineTake& link : links)
            link.save();
        run(bench.db(), "COMMIT");
        state.PauseTiming();
        run(bench.db(), "DELETE FROM DataChange");
        state.ResumeTiming();
    }
    state.counters["records"] = savedCount;
}
BENCHMARK(BM_SaveWithChangeRowsInAUnitFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::Targets targets("record_protocol");
    targets.atMost("load every row by key, own transactions", reporter.medianMs("BM_LoadEveryRowByKey/0"),
                   2000.0, "ms");
    targets.atMost("load every row by key, one transaction", reporter.medianMs("BM_LoadEveryRowByKey/1"),
                   2000.0, "ms");
    targets.atMost("save with change rows in a unit file",
                   reporter.medianMs("BM_SaveWithChangeRowsInAUnitFile"), 2000.0, "ms");
    return targets.exitCode();
}
