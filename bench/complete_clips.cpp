// The complete-clip rows of one shoot day, built through the store from an empty cache, against one
// hand-written join over the same nine tables into plain structs, on a production of 800 shoot
// days (8,000 shots, 80,000 takes, 240,000 clips), and the same store path on a production of 20
// days. Targets: the store at most 1.5x the join, and the 800-day production at most 1.15x the
// 20-day one in instructions (the work does not grow with the number of other days). The times are
// the medians of five rounds of each on CPU time; the program answers 1 when a target is missed.
#include "BenchInstructions.h"
#include "BenchTargets.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"
#include "support/LargeProduction.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace
{

using large_production::LargeProduction;

LargeProduction& production800()
{
    static LargeProduction production({800, 10, 10, 3});
    return production;
}

LargeProduction& production20()
{
    static LargeProduction production({20, 10, 10, 3});
    return production;
}

// Day 400 of the large production and day 10 of the small one.
qint64 dayOf(const LargeProduction& production)
{
    return production.days().at(production.days().size() / 2 - 1);
}

QList<large_production::PlainRow> plainRowsOf(const QList<std::shared_ptr<CompleteClip>>& clips)
{
    QList<large_production::PlainRow> rows;
    for (const auto& row : clips)
        rows.append(large_production::plainRowOf(*row));
    return rows;
}

// Both paths must give the same 300 rows before anything is timed, and the store must start from
// an empty cache.
bool checkPaths(LargeProduction& large)
{
    Production* store = large.production();
    QList<std::shared_ptr<CompleteClip>> clips;
    store->retainCompleteClips(clips, dayOf(large), QString(), false, 0);
    large_production::DayRowReader reader(large.db());
    const QList<large_production::PlainRow> joined = reader.read(dayOf(large));
    const QString difference = large_production::differenceBetween(joined, plainRowsOf(clips));
    store->releaseCompleteClips(clips, false);
    clips.clear();
    if (joined.size() != 300 || !difference.isEmpty()) {
        std::fprintf(stderr, "the paths differ: %d joined rows; %s\n", int(joined.size()),
                     difference.toUtf8().constData());
        return false;
    }
    if (!store->shots().isEmpty() || !store->clips().isEmpty() || !store->takes().isEmpty()) {
        std::fprintf(stderr, "the release left records in the cache\n");
        return false;
    }
    return true;
}

// A day's rows through the store, from an empty cache, and given back.
qint64 storeRows(Production* store, qint64 day)
{
    QList<std::shared_ptr<CompleteClip>> clips;
    store->retainCompleteClips(clips, day, QString(), false, 0);
    const qint64 rows = clips.size();
    store->releaseCompleteClips(clips, false);
    return rows;
}

void runStorePath(benchmark::State& state, LargeProduction& large)
{
    Production* store = large.production();
    const qint64 day = dayOf(large);
    qint64 rows = 0;
    for (auto _ : state)
        rows += storeRows(store, day);
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// (a) The store, from an empty cache each time, on the 800-day production.
void BM_StoreRows800Days(benchmark::State& state)
{
    runStorePath(state, production800());
}

// (b) One join into plain structs, prepared once.
void BM_JoinedRows800Days(benchmark::State& state)
{
    LargeProduction& large = production800();
    large_production::DayRowReader reader(large.db());
    const qint64 day = dayOf(large);
    qint64 rows = 0;
    for (auto _ : state) {
        const QList<large_production::PlainRow> joined = reader.read(day);
        rows += joined.size();
        benchmark::DoNotOptimize(joined.data());
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// (c) The store on the 20-day production.
void BM_StoreRows20Days(benchmark::State& state)
{
    runStorePath(state, production20());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "complete_clips");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!checkPaths(production800()) || !checkPaths(production20()))
        return 1;
    if (bench::counting()) {
        for (LargeProduction* large : {&production800(), &production20()})
            bench::count(large == &production800() ? "800 days" : "20 days", {},
                         [&] { storeRows(large->production(), dayOf(*large)); });
        return 0;
    }
    // The three cases take turns, five rounds of each, so that a change in the machine's other load
    // reaches them alike.
    for (int round = 0; round < 5; ++round) {
        benchmark::RegisterBenchmark("BM_StoreRows800Days", BM_StoreRows800Days)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.4);
        benchmark::RegisterBenchmark("BM_JoinedRows800Days", BM_JoinedRows800Days)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.4);
        benchmark::RegisterBenchmark("BM_StoreRows20Days", BM_StoreRows20Days)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.4);
    }
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bench::InstructionCounts counts = counting->wait();
    bench::Targets targets("complete_clips");
    targets.ratioAtMost("store / join, 800 days", reporter.median("BM_StoreRows800Days"),
                        reporter.median("BM_JoinedRows800Days"), 1.5);
    targets.ratioAtMost("800 days / 20 days through the store", counts.of("800 days"), counts.of("20 days"),
                        1.15);
    return targets.exitCode();
}
