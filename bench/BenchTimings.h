#pragma once

// Wall-clock runs of a benchmark's work, kept by name for the program's own targets: each
// iteration runs its set-up untimed, then the work timed; the figure is also the iteration's
// manual time for the benchmark library.
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench
{

inline std::map<std::string, std::vector<double>>& timings()
{
    static std::map<std::string, std::vector<double>> all;
    return all;
}

inline void timed(benchmark::State& state, const char* name, const std::function<void()>& setUp,
                  const std::function<void()>& work)
{
    for (auto _ : state) {
        setUp();
        QElapsedTimer clock;
        clock.start();
        work();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        timings()[name].push_back(ms);
    }
}

} // namespace bench
