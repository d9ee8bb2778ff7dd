#pragma once

// What every benchmark program ends with: its measures checked against their targets, one JSON line
// per measure on standard output, and the exit status 1 when any target is missed.
#include "BenchStatistics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench
{

// Keeps the CPU time per iteration (seconds) of every run of every benchmark besides the console
// output, by name and arguments ("BM_Open/days:20"), so a program can take the median of its
// repetitions.
class TimingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            m_seconds[name].push_back(run.cpu_accumulated_time / double(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of the runs of that name; 0 when none ran.
    double median(const std::string& name) const
    {
        const auto at = m_seconds.find(name);
        if (at == m_seconds.end() || at->second.empty())
            return 0.0;
        return bench::median(at->second);
    }
    double medianMs(const std::string& name) const { return median(name) * 1000.0; }

private:
    std::map<std::string, std::vector<double>> m_seconds;
};

// The measures of one program. A measure that did not run (a figure of 0 or less where a time or a
// ratio of times is expected) counts as missed.
class Targets
{
public:
    explicit Targets(std::string program) : m_program(std::move(program)) {}

    // The figure must be at most the target.
    void atMost(const std::string& measure, double figure, double target, const char* unit)
    {
        const bool met = figure > 0 && figure <= target;
        m_missed = m_missed || !met;
        std::printf("{\"bench\":\"%s\",\"measure\":\"%s\",\"value\":%.3f,\"target\":%.3f,\"unit\":\"%s\","
                    "\"met\":%s}\n",
                    m_program.c_str(), measure.c_str(), figure, target, unit, met ? "true" : "false");
        std::fflush(stdout);
    }
    // The quotient a / b must be at most the target (0 when b did not run).
    void ratioAtMost(const std::string& measure, double a, double b, double target)
    {
        atMost(measure, b > 0 ? a / b : 0.0, target, "ratio");
    }

    int exitCode() const { return m_missed ? 1 : 0; }

private:
    std::string m_program;
    bool m_missed = false;
};

} // namespace bench
