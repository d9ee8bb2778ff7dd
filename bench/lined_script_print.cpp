// The lined script printed page by page, as the supervisor prints it for the editor: the fixed
// 120-page screenplay imported into a production as the revisions window imports it, then 720 shots
// on three cameras whose lines run 4 to 8 marks over one to three script pages, 300 action notes
// and 300 dialogue changes; every script page printed with its lines and notes, one view each, into
// one PDF. The same run prints them without lines and notes, and the first 30 pages alone, so a
// pass that grows with the script shows as a ratio. Targets: median at most 5 s of CPU time; at most
// 3 times the run without lines and notes; 120 pages at most 4.5 times the instructions of the first 30.
// Prints one JSON line per measure (with the time per printed page and the printed pages) and exits 1 on a
// miss.
#include "BenchInstructions.h"
#include "BenchLinedProduction.h"
#include "BenchProductionFile.h"
#include "BenchScreenplay.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportPrinting.h"
#include "reports/ReportPaper.h"
#include "reports/scriptpages/ReportScriptPage.h"
#include "store/Production.h"

#include <QGuiApplication>
#include <QMutex>
#include <QTemporaryDir>
#include <QThreadPool>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace
{

constexpr int Pages = 120;
constexpr int Rounds = 5;

using namespace bench::linedproduction;

struct Measure {
    double medianSeconds = 0;
    qint64 printedPages = 0;
};

// Every page printed, one view each, into one PDF; answers the pages printed.
qint64 print(Production& production, const QStringList& pages, bool linesAndNotes, const QString& path,
             const PrintInfo& info)
{
    ReportPdfFile file(path, info);
    for (const QString& page : pages) {
        ReportScriptPage view(&production, nullptr, page, 0, linesAndNotes, 0, info);
        file.append(view);
    }
    const qint64 printed = file.pageCount();
    if (!file.commit().ok) {
        std::fprintf(stderr, "the lined script was not written\n");
        std::exit(2);
    }
    return printed;
}

Measure measure(Production& production, const QStringList& pages, bool linesAndNotes, const QString& path)
{
    const PrintInfo info = printInfoForProduction(production, 20, 30, 35, 35);
    std::vector<double> seconds;
    Measure result;
    if (bench::counting()) {
        bench::count(std::to_string(pages.size()) + " pages", {},
                     [&] { result.printedPages = print(production, pages, linesAndNotes, path, info); });
        return result;
    }
    for (int round = 0; round < Rounds; ++round) {
        const bench::CpuClock timer;
        result.printedPages = print(production, pages, linesAndNotes, path, info);
        seconds.push_back(timer.elapsedMs() / 1e3);
    }
    std::sort(seconds.begin(), seconds.end());
    result.medianSeconds = seconds[seconds.size() / 2];
    return result;
}

bool report(const char* name, double value, double target)
{
    const bool met = value <= target;
    std::printf("{\"bench\":\"lined_script_print\",\"measure\":\"%s\",\"value\":%.4f,\"target\":%.4f,"
                "\"met\":%s}\n",
                name, value, target, met ? "true" : "false");
    return met;
}

void describe(const char* run, const Measure& m)
{
    std::printf("{\"bench\":\"lined_script_print\",\"run\":\"%s\",\"printed_pages\":%lld,\"median_s\":%.4f,"
                "\"ms_per_printed_page\":%.3f}\n",
                run, static_cast<long long>(m.printedPages), m.medianSeconds,
                m.printedPages ? m.medianSeconds * 1000 / double(m.printedPages) : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "lined_script_print");
    QTemporaryDir dir;

    bench::ProductionFile file;
    std::vector<ScenePart> parts;
    if (!makeShotScript(file, dir.path(), Pages, false, parts))
        return 2;
    Production& production = *file.production();

    const QStringList pages = scriptPages(file.db());
    const QString pdf = dir.filePath(QStringLiteral("lined.pdf"));
    const Measure lined = measure(production, pages, true, pdf);
    if (bench::counting()) {
        measure(production, pages.mid(0, pages.size() / 4), true, pdf);
        return 0;
    }
    const Measure plain = measure(production, pages, false, pdf);
    const Measure first30 = measure(production, pages.mid(0, pages.size() / 4), true, pdf);
    const bench::InstructionCounts counts = counting->wait();
    const double quarter = counts.of(std::to_string(pages.size() / 4) + " pages");
    std::printf("{\"bench\":\"lined_script_print\",\"script_pages\":%lld,\"parts\":%lld}\n",
                static_cast<long long>(pages.size()), static_cast<long long>(parts.size()));
    describe("lines and notes", lined);
    describe("text only", plain);
    describe("first quarter with lines and notes", first30);

    bool met = report("median_s", lined.medianSeconds, 5.0);
    met = report("ratio_to_text_only", lined.medianSeconds / plain.medianSeconds, 3.0) && met;
    met = report("ratio_to_first_quarter",
                 quarter > 0 ? counts.of(std::to_string(pages.size()) + " pages") / quarter : 1e9, 4.5) &&
          met;
    return met ? 0 : 1;
}
