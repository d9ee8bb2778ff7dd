// pdf-import-speed [runs=5]
//
// Times the PDF import (import-summary) against pdftotext's layout mode on generated screenplays of
// three writer families (the test generator's own drawing, a PDFKit-like layout of flipped runs in
// a composite font, and a Final-Draft-12-like layout of small word groups, as Quartz prints it) at
// 30, 120 and 480 pages. Each run is a whole process on the same file, one warm-up of each and then
// the runs, interleaved; the time is the process's CPU time (user and system), the median of the
// runs. Prints one line of JSON per case, and exits 1 on any miss: an import that does not finish
// with 101 and the scenes that were written, a ratio to pdftotext above the family's target, an
// import of 480 pages that grows more than 1.1 times as fast as its pages from 30 (its instructions
// at 480 over those at 30, against 480 / 30), or a peak memory of the import on the 480-page file
// above twice pdftotext's. The growth is taken on the instructions each process runs from its start
// to its end, counted once by valgrind's callgrind, so a busy machine cannot move it; pdftotext's
// growth is printed beside it (it grows more slowly than its pages: its fixed cost is larger). The
// ratios to pdftotext stay on CPU time.
#include "BenchScreenplay.h"
#include "BenchStatistics.h"
#include "support/ScreenplayPdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

constexpr double LinearTarget = 1.1; // the import's growth from 30 to 480 pages against the pages' own
constexpr double MemoryTarget = 2.0; // peak memory of the import against pdftotext's, at 480 pages
const int PageCounts[] = {30, 120, 480};

struct Family {
    const char* name;
    testpdf::ScreenplayPdf::Drawing drawing;
    double target; // the ratio of CPU times the import may take at most
};
const Family Families[] = {
    {"generator", testpdf::ScreenplayPdf::Drawing::PositionedLines, 1.0},
    {"pdfkit", testpdf::ScreenplayPdf::Drawing::FlippedRuns, 1.0},
    {"finaldraft12", testpdf::ScreenplayPdf::Drawing::WordGroups, 1.5},
};

struct Run {
    double cpuMs = 0.0;
    long peakKb = 0;
    int exitCode = -1;
    QByteArray out;
};

extern "C" char** environ;

// The processes are started by a launcher forked before anything is generated: a child's peak
// memory counts the memory of the process it was spawned from, and the launcher's is small.
class Launcher
{
public:
    struct Result {
        double cpuMs;
        long peakKb;
        int exitCode;
    };

    void start()
    {
        int requests[2];
        int replies[2];
        if (pipe(requests) != 0 || pipe(replies) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(requests[1]);
            close(replies[0]);
            serve(requests[0], replies[1]);
            _exit(0);
        }
        close(requests[0]);
        close(replies[1]);
        m_requests = requests[1];
        m_replies = replies[0];
    }

    // The first argument is the file the output goes to, the second the program.
    Result run(const std::vector<QByteArray>& arguments)
    {
        Result result{0.0, 0, -1};
        QByteArray request;
        for (const QByteArray& argument : arguments)
            request += argument + '\0';
        const quint32 size = quint32(request.size());
        if (!writeAll(m_requests, &size, sizeof size) || !writeAll(m_requests, request.constData(), size) ||
            !readAll(m_replies, &result, sizeof result))
            return Result{0.0, 0, -1};
        return result;
    }

private:
    static bool writeAll(int fd, const void* data, size_t size)
    {
        const char* bytes = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t written = write(fd, bytes, size);
            if (written <= 0)
                return false;
            bytes += written;
            size -= size_t(written);
        }
        return true;
    }
    static bool readAll(int fd, void* data, size_t size)
    {
        char* bytes = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t got = read(fd, bytes, size);
            if (got <= 0)
                return false;
            bytes += got;
            size -= size_t(got);
        }
        return true;
    }

    static void serve(int requests, int replies)
    {
        for (;;) {
            quint32 size = 0;
            if (!readAll(requests, &size, sizeof size))
                return;
            std::vector<char> request(size);
            if (!readAll(requests, request.data(), size))
                return;
            std::vector<char*> argv;
            for (size_t i = 0; i < request.size(); i += std::strlen(request.data() + i) + 1)
                argv.push_back(request.data() + i);
            Result result{0.0, 0, -1};
            if (argv.size() >= 2) {
                const char* output = argv.front();
                argv.erase(argv.begin());
                argv.push_back(nullptr);
                posix_spawn_file_actions_t actions;
                posix_spawn_file_actions_init(&actions);
                posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output,
                                                 O_WRONLY | O_CREAT | O_TRUNC, 0600);
                pid_t pid = 0;
                int status = 0;
                rusage usage{};
                if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                    wait4(pid, &status, 0, &usage) == pid) {
                    result.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
                    result.peakKb = usage.ru_maxrss;
                    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                }
                posix_spawn_file_actions_destroy(&actions);
            }
            if (!writeAll(replies, &result, sizeof result))
                return;
        }
    }

    pid_t m_pid = -1;
    int m_requests = -1;
    int m_replies = -1;
};

Launcher launcher;

// Runs the program to its end with its output in a file; its CPU time and peak memory.
Run runProcess(const QString& program, const QStringList& arguments, const QString& outputFile)
{
    std::vector<QByteArray> request{outputFile.toLocal8Bit(), program.toLocal8Bit()};
    for (const QString& argument : arguments)
        request.push_back(argument.toLocal8Bit());
    const Launcher::Result result = launcher.run(request);
    Run run;
    run.cpuMs = result.cpuMs;
    run.peakKb = result.peakKb;
    run.exitCode = result.exitCode;
    QFile file(outputFile);
    if (file.open(QIODevice::ReadOnly))
        run.out = file.readAll();
    return run;
}

using bench::median;

// The instructions the program runs from its start to its end, counted by callgrind; 0 when it
// could not be counted.
double instructionsOf(const QString& program, const QStringList& arguments)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
        std::fprintf(stderr, "pdf-import-speed: valgrind is not installed (make deps installs it)\n");
        return 0.0;
    }
    QTemporaryDir dir;
    QProcess run;
    run.setStandardOutputFile(QProcess::nullDevice());
    run.setStandardErrorFile(dir.filePath(QStringLiteral("log")));
    run.start(valgrind,
              QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--dump-line=no"),
                          QStringLiteral("--callgrind-out-file=") + dir.filePath(QStringLiteral("count.out")),
                          program} +
                  arguments);
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        std::fprintf(stderr, "pdf-import-speed: %s under callgrind failed\n", qPrintable(program));
        return 0.0;
    }
    QFile dump(dir.filePath(QStringLiteral("count.out")));
    if (!dump.open(QIODevice::ReadOnly))
        return 0.0;
    while (!dump.atEnd()) {
        const QByteArray line = dump.readLine().trimmed();
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble();
    }
    return 0.0;
}

int fail(const char* message)
{
    std::fprintf(stderr, "pdf-import-speed: %s\n", message);
    return 2;
}

struct Measured {
    double ratio = 0.0;
    long importKb = 0;
    long textKb = 0;
    bool met = false;
    // The instructions of one run of each, at the first and the last page count.
    double textInstructions = 0;
    double importInstructions = 0;
};

Measured measure(const Family& family, int pages, const testpdf::ScreenplayPdf& script,
                 const testpdf::ScreenplayPdf::Options& options, int runs, const QString& pdftotext,
                 const QString& importSummary, const QTemporaryDir& dir)
{
    const QString file = script.writeTo(
        dir.path(), QStringLiteral("%1-%2.pdf").arg(QLatin1String(family.name)).arg(pages), options);
    const QString output = dir.filePath(QStringLiteral("out.txt"));
    const QStringList textArguments{QStringLiteral("-layout"), file, QStringLiteral("/dev/null")};
    const Run warmText = runProcess(pdftotext, textArguments, output);
    const Run warmImport = runProcess(importSummary, {file}, output);
    const QJsonObject summary = QJsonDocument::fromJson(warmImport.out).object();
    const bool imported = warmText.exitCode == 0 && warmImport.exitCode == 0 &&
                          summary.value(QStringLiteral("code")).toInt() == 101 &&
                          summary.value(QStringLiteral("sceneCount")).toInt() == script.sceneCount();
    if (!imported)
        std::fprintf(
            stderr,
            "pdf-import-speed: %s %d pages: import-summary reported %s (expected code 101 and %d scenes)\n",
            family.name, pages, warmImport.out.trimmed().left(200).constData(), script.sceneCount());

    std::vector<double> textTimes;
    std::vector<double> importTimes;
    Measured measured;
    for (int run = 0; run < runs; ++run) {
        const Run text = runProcess(pdftotext, textArguments, output);
        const Run import = runProcess(importSummary, {file}, output);
        textTimes.push_back(text.cpuMs);
        importTimes.push_back(import.cpuMs);
        measured.textKb = std::max(measured.textKb, text.peakKb);
        measured.importKb = std::max(measured.importKb, import.peakKb);
    }
    const double textMs = median(textTimes);
    const double importMs = median(importTimes);
    measured.ratio = textMs > 0.0 ? importMs / textMs : 0.0;
    measured.met = imported && measured.ratio <= family.target;

    const QByteArray line =
        QStringLiteral("{\"family\":\"%1\",\"pages\":%2,\"scenes\":%3,\"textGroupsPerPage\":%4,"
                       "\"pdftotextCpuMs\":%5,\"importCpuMs\":%6,\"ratio\":%7,\"target\":%8,"
                       "\"pdftotextPeakKb\":%9,\"importPeakKb\":%10,\"met\":%11}")
            .arg(QLatin1String(family.name))
            .arg(pages)
            .arg(script.sceneCount())
            .arg(script.textGroupCount(options) / std::max(1, pages))
            .arg(textMs, 0, 'f', 1)
            .arg(importMs, 0, 'f', 1)
            .arg(measured.ratio, 0, 'f', 3)
            .arg(family.target, 0, 'f', 1)
            .arg(measured.textKb)
            .arg(measured.importKb)
            .arg(measured.met ? QStringLiteral("true") : QStringLiteral("false"))
            .toUtf8();
    std::printf("%s\n", line.constData());
    if (pages == PageCounts[0] || pages == PageCounts[std::size(PageCounts) - 1]) {
        measured.textInstructions = instructionsOf(pdftotext, textArguments);
        measured.importInstructions = instructionsOf(importSummary, {file});
        std::printf(
            "{\"family\":\"%s\",\"pages\":%d,\"pdftotextInstructions\":%.0f,\"importInstructions\":%.0f}\n",
            family.name, pages, measured.textInstructions, measured.importInstructions);
    }
    std::fflush(stdout);
    return measured;
}

} // namespace

int main(int argc, char** argv)
{
    launcher.start();
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    int runs = 5;
    if (arguments.size() == 2) {
        QString text = arguments.at(1);
        if (text.startsWith(QLatin1String("runs=")))
            text = text.mid(5);
        bool ok = false;
        runs = text.toInt(&ok);
        if (!ok || runs < 1)
            runs = -1;
    }
    if (runs < 1 || arguments.size() > 2)
        return fail("usage: pdf-import-speed [runs=5]");

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return fail("pdftotext is not installed (poppler-utils)");
    const QString importSummary =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("import-summary"));
    if (!QFileInfo(importSummary).isExecutable())
        return fail("import-summary is not built beside this program");

    QTemporaryDir dir;
    bool allMet = true;
    std::printf(
        "{\"bench\":\"pdf-import-speed\",\"growth\":\"growth measured on instructions (callgrind)\"}\n");
    for (const Family& family : Families) {
        testpdf::ScreenplayPdf::Options options;
        options.numberFont = true;
        options.compressed = true;
        options.drawing = family.drawing;
        double firstRatio = 0.0;
        double firstImport = 0.0;
        double firstText = 0.0;
        for (const int pages : PageCounts) {
            const testpdf::ScreenplayPdf script = bench::generateScreenplay(pages, options);
            const Measured measured =
                measure(family, pages, script, options, runs, pdftotext, importSummary, dir);
            allMet = allMet && measured.met;
            const double instructionRatio =
                measured.textInstructions > 0 ? measured.importInstructions / measured.textInstructions : 0.0;
            if (pages == PageCounts[0]) {
                firstRatio = instructionRatio;
                firstImport = measured.importInstructions;
                firstText = measured.textInstructions;
            }
            if (pages == PageCounts[std::size(PageCounts) - 1]) {
                const double pageGrowth = double(pages) / double(PageCounts[0]);
                const double growth =
                    firstImport > 0.0 ? measured.importInstructions / firstImport / pageGrowth : 0.0;
                const double textGrowth =
                    firstText > 0.0 ? measured.textInstructions / firstText / pageGrowth : 0.0;
                const double againstText = firstRatio > 0.0 ? instructionRatio / firstRatio : 0.0;
                const double memory =
                    measured.textKb > 0 ? double(measured.importKb) / double(measured.textKb) : 0.0;
                const bool met = growth > 0 && growth <= LinearTarget && memory <= MemoryTarget;
                std::printf("{\"family\":\"%s\",\"importGrowth480Over30\":%.3f,\"linearTarget\":%.1f,"
                            "\"pdftotextGrowth480Over30\":%.3f,\"ratio480Over30\":%.3f,"
                            "\"peakMemoryRatio480\":%.3f,\"memoryTarget\":%.1f,\"met\":%s}\n",
                            family.name, growth, LinearTarget, textGrowth, againstText, memory, MemoryTarget,
                            met ? "true" : "false");
                std::fflush(stdout);
                allMet = allMet && met;
            }
        }
    }
    return allMet ? 0 : 1;
}
