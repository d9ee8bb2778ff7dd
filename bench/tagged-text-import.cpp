// tagged-text-import
//
// A tagged plain-text screenplay of 120 pages (200 scenes, 3,500 parts) imported as the script
// revisions window imports it, on this thread, into a fresh production's first revision, and then
// again, unchanged, into its second. Runs five times, each on a fresh production, and prints one
// line of JSON with the medians. Exits 1 when the median first import takes 2 s or more, or when
// the production does not hold the generator's scenes and parts.
#include "BenchInstructions.h"
#include "BenchProductionFile.h"
#include "BenchStatistics.h"
#include "BenchTaggedScript.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "import/TaggedTextImporter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr qint64 ImportTargetMs = 2000;
constexpr int Runs = 5;

using bench::median;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Built once, outside the loop, so that the runs all import the same bytes and making them is
    // not timed.
    const bench::TaggedScript script = bench::taggedScript(200, 3500, 120);

    std::vector<double> firstMs;
    std::vector<double> againMs;
    bool wrong = false;
    for (int run = 0; run < Runs; ++run) {
        bench::ProductionFile production;
        // Both revisions go in before the store starts. With only one, constFirst() and
        // constLast() below would be the same revision and the second import would go into the
        // first's.
        bench::run(production.db(), "INSERT INTO tblScriptRevision (Description) VALUES ('WHITE')");
        bench::run(production.db(), "INSERT INTO tblScriptRevision (Description) VALUES ('BLUE')");
        bench::run(production.db(), "INSERT INTO tblIntExt (Title) VALUES ('INT.')");
        bench::run(production.db(), "INSERT INTO tblIntExt (Title) VALUES ('EXT.')");
        production.start();
        Production& store = *production.production();
        const auto revisions = store.scriptRevisions();

        // No start() comes before the first reading, so the clock has to run from its
        // construction. Keep it next to the import, or the production's setup is timed too.
        bench::CpuClock timer;
        const auto first =
            TaggedTextImporter(store).importBytes(script.text, revisions.constFirst(), nullptr);
        firstMs.push_back(timer.elapsedMs());
        // Restarted so that the second figure leaves out the first import.
        timer.start();
        const auto again = TaggedTextImporter(store).importBytes(script.text, revisions.constLast(), nullptr);
        againMs.push_back(timer.elapsedMs());

        // Counted after both imports, so the totals also show whether the second one reused the
        // rows. If it stored its scenes again there would be 400 instead of 200, and the run would
        // count as wrong.
        const qint64 scenes = bench::count(production.db(), "SELECT COUNT(*) FROM tblScene");
        const qint64 parts = bench::count(production.db(), "SELECT COUNT(*) FROM tblScriptPart");
        if (first.result != TaggedTextImporter::Result::Imported ||
            again.result != TaggedTextImporter::Result::Imported || scenes != script.scenes ||
            parts != script.parts) {
            std::fprintf(stderr, "run %d: results %d/%d, %lld scenes and %lld parts stored, %d and %d made\n",
                         run, int(first.result), int(again.result), static_cast<long long>(scenes),
                         static_cast<long long>(parts), script.scenes, script.parts);
            // The loop goes on, so the JSON line is still printed with the runs' times, and the
            // exit code reports the failure at the end.
            wrong = true;
        }
    }

    // Rounds each time to a tenth for the lists: 1234.56 becomes 12345.6, then 12346, then 1234.6.
    // The medians are taken from the unrounded times.
    const auto list = [](const std::vector<double>& values) {
        QJsonArray array;
        for (double value : values)
            array.append(qRound(value * 10) / 10.0);
        return array;
    };
    const double firstMedian = median(firstMs);
    const QJsonObject line{{QStringLiteral("pages"), script.pages},
                           {QStringLiteral("scenes"), script.scenes},
                           {QStringLiteral("parts"), script.parts},
                           {QStringLiteral("bytes"), qint64(script.text.size())},
                           {QStringLiteral("importMedianMs"), firstMedian},
                           {QStringLiteral("reimportMedianMs"), median(againMs)},
                           {QStringLiteral("importMs"), list(firstMs)},
                           {QStringLiteral("reimportMs"), list(againMs)},
                           {QStringLiteral("importTargetMs"), ImportTargetMs}};
    // Only this line goes to stdout; complaints go to stderr, so a reader can parse the output as
    // it stands.
    std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());

    bool missed = wrong;
    // A median of exactly 2000 ms is a miss, 1999.9 is not. The second import's median is reported
    // but has no limit.
    if (firstMedian >= double(ImportTargetMs)) {
        std::fprintf(stderr, "the import took %.1f ms\n", firstMedian);
        missed = true;
    }
    return missed ? 1 : 0;
}
