#pragma once

// Runs of a benchmark's work on the process's CPU time, kept by name for the program's own targets:
// each iteration runs its set-up untimed, then the work timed; the figure is also the iteration's
// manual time for the benchmark library. In the counting run under callgrind (BenchInstructions.h)
// the work is counted once instead and the other iterations pass.
#include "BenchInstructions.h"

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
    if (counting()) {
        for (auto _ : state) {
            count(name, setUp, work);
            state.SetIterationTime(1e-9);
        }
        return;
    }
    for (auto _ : state) {
        setUp();
        const CpuClock clock;
        work();
        const double ms = clock.elapsedMs();
        state.SetIterationTime(ms / 1000.0);
        timings()[name].push_back(ms);
    }
}

} // namespace bench
