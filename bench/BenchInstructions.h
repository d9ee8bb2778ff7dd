#pragma once

// Growth figures a busy machine cannot move. A growth ratio (the same work on twice the rows, days or
// pages) is taken on the instructions the process itself runs, counted by valgrind's callgrind, not
// on a clock another program can slow down:
//
//   - the program's own run starts an InstructionCounting(argv[0], arguments), which runs the
//     program again under callgrind with instrumentation off beside the program's own timed runs,
//     and its wait() reads the instructions of each measure from callgrind's dumps;
//   - in that counting run (counting() is true) the program sets up only what its growth measures
//     need and calls count(name, setUp, work) for each: the work runs once uncounted to warm up, then
//     again with instrumentation on, and its instructions (every thread's) are dumped under the name.
//
// Instruction counts are the same from run to run whatever else the machine does, so a growth bound
// can be tight. Times users feel (absolute bounds, ratios against a baseline) stay on CPU time
// (cpuMs()).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench
{

// The CPU time (user and system, every thread) the process has used so far, in milliseconds.
inline double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Measures CPU time from start() as QElapsedTimer measures wall time.
class CpuClock
{
public:
    CpuClock() { start(); }
    void start() { m_start = cpuMs(); }
    double elapsedMs() const { return cpuMs() - m_start; }

private:
    double m_start = 0;
};

namespace detail
{
inline const char* countingVariable()
{
    return "CORVINA_BENCH_COUNTING";
}
inline std::set<std::string>& countedNames()
{
    static std::set<std::string> names;
    return names;
}
} // namespace detail

// Whether this process is the counting run started by countInstructions().
inline bool counting()
{
    return RUNNING_ON_VALGRIND && !qEnvironmentVariableIsEmpty(detail::countingVariable());
}

// Whether the counting run has counted the measure already (a repetition of it need not run).
inline bool counted(const std::string& name)
{
    return counting() && detail::countedNames().count(name) > 0;
}

// In the counting run: set-up and work run once to warm caches and lazy state, then set-up again and
// the work with its instructions counted under the name (once per name; a second call does nothing).
// Outside the counting run: nothing.
inline void count(const std::string& name, const std::function<void()>& setUp,
                  const std::function<void()>& work)
{
    if (!counting() || !detail::countedNames().insert(name).second)
        return;
    if (setUp)
        setUp();
    work();
    if (setUp)
        setUp();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    work();
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
}

// The instructions of each measure of the counting run, by name; empty when it could not run (the
// reason is on standard error).
class InstructionCounts
{
public:
    bool ok() const { return !m_counts.empty(); }
    // The instructions of the measure; 0 when it was not counted (a ratio of it then counts as missed).
    double of(const std::string& name) const
    {
        const auto at = m_counts.find(name);
        return at == m_counts.end() ? 0.0 : at->second;
    }
    const std::map<std::string, double>& all() const { return m_counts; }

    std::map<std::string, double> m_counts;
};

// The counting run of this program under callgrind with the arguments, started at once and
// running beside the program's own timed runs (on another core; the counts do not depend on what
// else runs), its output in a log of its own and its settings in a folder of its own. wait() reads
// each measure it counted, prints which measure the program's growth figures are taken on and each
// measure's instructions as JSON lines.
class InstructionCounting
{
public:
    InstructionCounting(const char* program, std::string bench, const QStringList& arguments = {})
        : m_bench(std::move(bench))
    {
        const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
        if (valgrind.isEmpty()) {
            std::fprintf(stderr, "valgrind is not installed (make deps installs it): no growth figures\n");
            return;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(detail::countingVariable()), QStringLiteral("1"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        m_run.setProcessEnvironment(environment);
        m_run.setProcessChannelMode(QProcess::MergedChannels);
        m_run.setStandardOutputFile(m_dir.filePath(QStringLiteral("log")));
        QStringList all{QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                        QStringLiteral("--dump-line=no"),
                        QStringLiteral("--callgrind-out-file=") +
                            m_dir.filePath(QStringLiteral("count.out"))};
        all << QString::fromLocal8Bit(program) << arguments;
        m_run.start(valgrind, all);
        m_started = m_run.waitForStarted(-1);
        if (!m_started)
            std::fprintf(stderr, "valgrind did not start: no growth figures\n");
    }
    InstructionCounting(const InstructionCounting&) = delete;
    InstructionCounting& operator=(const InstructionCounting&) = delete;

    InstructionCounts wait()
    {
        InstructionCounts counts;
        if (!m_started)
            return counts;
        if (!m_run.waitForFinished(-1) || m_run.exitStatus() != QProcess::NormalExit ||
            m_run.exitCode() != 0) {
            QFile log(m_dir.filePath(QStringLiteral("log")));
            log.open(QIODevice::ReadOnly);
            std::fprintf(stderr, "the counting run under callgrind failed:\n%s\n",
                         log.readAll().right(4000).constData());
            return counts;
        }
        for (const QString& name :
             QDir(m_dir.path()).entryList({QStringLiteral("count.out*")}, QDir::Files)) {
            QFile dump(m_dir.filePath(name));
            if (!dump.open(QIODevice::ReadOnly))
                continue;
            QByteArray measure;
            double instructions = -1;
            while (!dump.atEnd()) {
                const QByteArray line = dump.readLine().trimmed();
                if (line.startsWith("desc: Trigger: Client Request: "))
                    measure = line.mid(31);
                else if (line.startsWith("summary:") || (instructions < 0 && line.startsWith("totals:")))
                    instructions = line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble();
            }
            if (!measure.isEmpty() && instructions >= 0)
                counts.m_counts[measure.toStdString()] = instructions;
        }
        // On a line of its own: the benchmark library's console output may end in a colour code.
        std::printf("\n{\"bench\":\"%s\",\"growth\":\"growth measured on instructions (callgrind)\"}\n",
                    m_bench.c_str());
        for (const auto& [name, instructions] : counts.m_counts)
            std::printf("{\"bench\":\"%s\",\"counted\":\"%s\",\"instructions\":%.0f}\n", m_bench.c_str(),
                        name.c_str(), instructions);
        std::fflush(stdout);
        if (counts.m_counts.empty())
            std::fprintf(stderr, "the counting run under callgrind counted nothing\n");
        return counts;
    }

private:
    std::string m_bench;
    QTemporaryDir m_dir;
    QProcess m_run;
    bool m_started = false;
};

// The counting run started and waited for at once.
inline InstructionCounts countInstructions(const char* program, const std::string& bench,
                                           const QStringList& arguments = {})
{
    return InstructionCounting(program, bench, arguments).wait();
}

// With CORVINA_BENCH_KEEP naming a folder, a file the benchmark wrote is copied there under the prefix
// and its own name (replacing one of that name), so that a change's reports can be compared page by
// page with those before it. Without it: nothing.
inline void keep(const QString& path, const QString& prefix = {})
{
    const QString folder = qEnvironmentVariable("CORVINA_BENCH_KEEP");
    if (folder.isEmpty() || counting())
        return;
    QDir().mkpath(folder);
    const QString copy = folder + u'/' + prefix + QFileInfo(path).fileName();
    QFile::remove(copy);
    QFile::copy(path, copy);
}

} // namespace bench
