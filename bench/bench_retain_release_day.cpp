// One shoot day retained as a daily report holds it, and given back: the day's shots; per shot its
// takes, cameras, slates and shot scenes; per take its take camera settings; per take camera
// setting its clips and camera setting. Measured on a production of 200 days (25 shots a day, 4
// takes a shot, 3 cameras), on one of 50 days, on a day twice as large (8 takes a shot), and with
// 20 other days held by another report.
//
// Targets (Release): under 50 ms a day; the 50-day production within 1.3x of the 200-day one; the
// double day within 2.5x; with 20 other days held within 2x of the cold cache. The times are the
// medians of three repetitions on CPU time, the ratios those of the instructions of one retain and
// release; the program answers 1 when a target is missed.
#include "BenchInstructions.h"
#include "BenchProductionFile.h"
#include "BenchTargets.h"
#include "store/Production.h"
#include "support/ShootingProduction.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace
{

class BenchProduction
{
public:
    explicit BenchProduction(const testdb::ShootingSize& size)
        : m_days(testdb::addShooting(m_file.db(), size))
    {
        m_file.start();
    }
    Production& production() const { return *m_file.production(); }
    const QList<qint64>& days() const { return m_days; }

private:
    bench::ProductionFile m_file;
    QList<qint64> m_days;
};

// range(0): days in the production; range(1): takes a shot; range(2): other days held meanwhile.
void BM_RetainAndReleaseOneDay(benchmark::State& state)
{
    const std::string name = "days:" + std::to_string(state.range(0)) +
                             "/takes:" + std::to_string(state.range(1)) +
                             "/held:" + std::to_string(state.range(2));
    if (bench::counted(name)) {
        for (auto _ : state) {
        }
        return;
    }
    testdb::ShootingSize size;
    size.days = int(state.range(0));
    size.takesPerShot = int(state.range(1));
    BenchProduction bench(size);
    Production& production = bench.production();

    std::vector<testdb::DayHolders> others(std::size_t(state.range(2)));
    for (std::size_t i = 0; i < others.size(); ++i)
        others[i].retain(production, bench.days().at(qsizetype(i) + 1));

    const qint64 day = bench.days().at(bench.days().size() / 2);
    qint64 clips = 0;
    const auto work = [&] {
        testdb::DayHolders report;
        report.retain(production, day);
        clips = report.clips.size();
        report.release(production);
    };
    for (auto _ : state) {
        if (bench::counting())
            bench::count(name, {}, work);
        else
            work();
    }
    for (auto& other : others)
        other.release(production);
    state.counters["clips"] = double(clips);
}
BENCHMARK(BM_RetainAndReleaseOneDay)
    ->ArgNames({"days", "takes", "held"})
    ->Args({200, 4, 0})
    ->Args({50, 4, 0})
    ->Args({200, 8, 0})
    ->Args({200, 4, 20})
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "retain_release_day");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::TimingReporter reporter;
    if (bench::counting()) {
        // One repetition is enough to count.
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bench::InstructionCounts counts = counting->wait();
    const double counted200 = counts.of("days:200/takes:4/held:0");
    const double counted50 = counts.of("days:50/takes:4/held:0");

    const std::string name = "BM_RetainAndReleaseOneDay/";
    const double day200 = reporter.medianMs(name + "days:200/takes:4/held:0");
    const double day50 = reporter.medianMs(name + "days:50/takes:4/held:0");
    bench::Targets targets("retain_release_day");
    targets.atMost("one day of 200", day200, 50.0, "ms");
    targets.atMost("one day of 50", day50, 50.0, "ms");
    // Either way round: the time of a day does not depend on the number of other days.
    targets.ratioAtMost("200 days against 50 days", std::max(counted50, counted200),
                        std::min(counted50, counted200), 1.3);
    targets.ratioAtMost("double day / day", counts.of("days:200/takes:8/held:0"), counted200, 2.5);
    targets.ratioAtMost("20 other days held / cold cache", counts.of("days:200/takes:4/held:20"), counted200,
                        2.0);
    return targets.exitCode();
}
