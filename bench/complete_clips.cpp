// The complete-clip rows of one shoot day, built through the store from an empty cache, against one
// hand-written join over the same nine tables into plain structs, on a production of 200 shoot
// days (2,000 shots, 20,000 takes, 60,000 clips), and the same store path on a production of 20
// days. Targets: the store within 3x of the join, and the 200-day production within 1.25x of the
// 20-day one (the time does not grow with the number of other days). Both ratios are printed, from
// the best of five rounds of each.
#include "queries/CompleteClip.h"
#include "store/Production.h"
#include "support/LargeProduction.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{

using large_production::LargeProduction;

LargeProduction& production200()
{
    static LargeProduction production({200, 10, 10, 3});
    return production;
}

LargeProduction& production20()
{
    static LargeProduction production({20, 10, 10, 3});
    return production;
}

// Day 100 of the large production and day 10 of the small one.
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

void runStorePath(benchmark::State& state, LargeProduction& large)
{
    Production* store = large.production();
    const qint64 day = dayOf(large);
    qint64 rows = 0;
    for (auto _ : state) {
        QList<std::shared_ptr<CompleteClip>> clips;
        store->retainCompleteClips(clips, day, QString(), false, 0);
        rows += clips.size();
        store->releaseCompleteClips(clips, false);
        clips.clear();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// (a) The store, from an empty cache each time, on the 200-day production.
void BM_StoreRows200Days(benchmark::State& state)
{
    runStorePath(state, production200());
}

// (b) One join into plain structs, prepared once.
void BM_JoinedRows200Days(benchmark::State& state)
{
    LargeProduction& large = production200();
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

// Keeps the best time per iteration of each benchmark over its rounds besides the console
// output: the machine's other load only ever adds time, so the best run is the one to compare.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            const auto at = m_seconds.find(run.run_name.function_name);
            if (at == m_seconds.end() || seconds < at->second)
                m_seconds[run.run_name.function_name] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double seconds(const std::string& name) const
    {
        const auto at = m_seconds.find(name);
        return at == m_seconds.end() ? 0.0 : at->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!checkPaths(production200()) || !checkPaths(production20()))
        return 1;
    // The three cases take turns, five rounds of each, so that a change in the machine's other load
    // reaches them alike.
    for (int round = 0; round < 5; ++round) {
        benchmark::RegisterBenchmark("BM_StoreRows200Days", BM_StoreRows200Days)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.4);
        benchmark::RegisterBenchmark("BM_JoinedRows200Days", BM_JoinedRows200Days)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.4);
        benchmark::RegisterBenchmark("BM_StoreRows20Days", BM_StoreRows20Days)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.4);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double store200 = reporter.seconds("BM_StoreRows200Days");
    const double joined200 = reporter.seconds("BM_JoinedRows200Days");
    const double store20 = reporter.seconds("BM_StoreRows20Days");
    if (store200 > 0 && joined200 > 0)
        std::printf("store / join on 200 days: %.2f (target at most 3)\n", store200 / joined200);
    if (store200 > 0 && store20 > 0)
        std::printf("200 days / 20 days through the store: %.2f (target at most 1.25)\n", store200 / store20);
    benchmark::Shutdown();
    return 0;
}
