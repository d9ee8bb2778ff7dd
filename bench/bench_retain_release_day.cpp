// One shoot day retained as a daily report holds it, and given back: the day's shots; per shot its
// takes, cameras, slates and shot scenes; per take its take camera settings; per take camera
// setting its clips and camera setting. Measured on a production of 200 days (25 shots a day, 4
// takes a shot, 3 cameras), on one of 50 days, on a day twice as large (8 takes a shot), and with
// 20 other days held by another report.
//
// Targets (Release): under 50 ms a day; the 50-day production within 1.3x of the 200-day one; the
// double day within 2.5x; with 20 other days held within 2x of the cold cache.
#include "BenchProductionFile.h"
#include "store/Production.h"
#include "support/ShootingProduction.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
        testdb::DayHolders report;
        report.retain(production, day);
        clips = report.clips.size();
        report.release(production);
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
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
