// The script reports of a whole production laid out and written as PDF files, as the supervisor
// prints them: 400 current scenes with three-line descriptions, characters, four department notes,
// five scene notes and questions each, 300 of them owed, and 200 eighths changes. The long-form
// breakdown, the editor report and the timing report are timed against their bounds, and the long
// form is also printed on the same production cut to 100 scenes, so a layout that grows faster
// than its rows (a replay per page) shows as a ratio of their instructions; the times are CPU time.
// Prints one JSON line per measure and exits 1 on a miss.
#include "BenchInstructions.h"
#include "BenchTargets.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportPrinting.h"
#include "reports/ReportPaper.h"
#include "reports/script/ReportBreakdown.h"
#include "reports/script/ReportEditorReport.h"
#include "reports/script/ReportTiming.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/TestDatabases.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace
{

// An odd number, so the median is one real round: index 5 / 2 = 2 of the sorted five.
constexpr int rounds = 5;

// A production of that many scenes, dressed as above (owed: three of every four scenes).
class ReportProduction
{
public:
    // Fills an empty database with SQL in one transaction, then builds the Production on it. The
    // values come from the scene's number by remainders, so each run prints the same reports.
    explicit ReportProduction(int scenes)
    {
        sqlite3* db = m_file.db();
        testdb::exec(db, QStringLiteral("BEGIN"));
        testdb::exec(db, QStringLiteral("INSERT INTO tblScriptRevision (Description, RevisionDate) VALUES "
                                        "('WHITE', '2026-01-02 00:00:00'), ('BLUE', '2026-02-02 00:00:00')"));
        for (int day = 1; day <= 20; ++day)
            testdb::exec(
                db, QStringLiteral("INSERT INTO tblShootDay (Day, Title) VALUES (%1, 'Day %1')").arg(day));
        for (int c = 1; c <= 30; ++c)
            testdb::exec(db,
                         QStringLiteral("INSERT INTO tblCharacter (CharacterNumber, CharacterName) VALUES "
                                        "(%1, 'CHARACTER %1')")
                             .arg(c));
        // SceneID is not given, yet the rows below use s as the scene's key. That holds because
        // the scenes go into an empty table in order, which numbers them from 1; an insert ahead
        // of the loop would shift every link. The characters and shoot days count on the same
        // thing.
        for (int s = 1; s <= scenes; ++s) {
            const QString slug =
                QStringLiteral("The long walk of scene %1 along the cliffs, wind in the faces. "
                               "Below, the sea rolls grey over the rocks.\nA gull cries.")
                    .arg(s);
            // Each arg() fills the lowest marker left, so the order of the chain is the order of
            // the markers, and a text put in early must hold no percent marker of its own. Scene 1
            // gets revision 2, 3 eighths, a running time of 31.5 and the date 2026-06-02. Scene 4
            // divides by four and so owes nothing; of 400 scenes that leaves 300 owed, of 100
            // scenes 75.
            testdb::exec(db,
                         QStringLiteral(
                             "INSERT INTO tblScene (SceneNumber, SortOrder, CurrentVersionFlag, "
                             "IncludedFlag, ScriptRevisionID, ScriptedEighths, EstimatedRunningTime, "
                             "Slug, ScriptDay, ScriptDayOfWeek, ScriptDate, Act, ExtrasNotes, SetNotes, "
                             "EffectNotes, TransitionNotes, TrackingNotes, Questions, EditorNotes, "
                             "OweInserts, OweNotes) VALUES ('%1', %1, 1, 1, %2, %3, %4.5, '%5', '%6', "
                             "%7, '2026-06-%8 00:00:00', 'ACT %9', 'twenty extras', 'rain towers', 'smoke', "
                             "'CUT TO:', 'dolly left', 'Which hat in %1?', 'use take 3 of %1', %10, "
                             "'%11')")
                             .arg(s)
                             .arg(1 + s % 2)
                             .arg(2 + s % 14)
                             .arg(30 + s % 90)
                             .arg(slug)
                             .arg(1 + s / 8)
                             .arg(1 + s % 7)
                             .arg(1 + s % 28, 2, 10, QLatin1Char('0'))
                             .arg(1 + s * 4 / scenes)
                             .arg(s % 4 != 0 ? 1 : 0)
                             .arg(s % 4 != 0 ? QStringLiteral("inserts of the door") : QString()));
            // Steps of 7 over 30 characters give four different ones in each scene: scene 1 has 2,
            // 9, 16 and 23. The remainder keeps the keys between 1 and 30, so scene 30 wraps to
            // character 1. The note's department runs from 1 to 4 with c.
            for (int c = 0; c < 4; ++c) {
                const int character = 1 + (s + c * 7) % 30;
                testdb::exec(db, QStringLiteral("INSERT INTO tblCharacterInScene (SceneID, CharacterID, "
                                                "CharacterInSceneTypeID) VALUES (%1, %2, 1)")
                                     .arg(s)
                                     .arg(character));
                testdb::exec(db, QStringLiteral("INSERT INTO tblSceneCharacterNote (SceneID, CharacterID, "
                                                "DepartmentID, ItemsNotes, GeneralNotes) VALUES (%1, %2, %3, "
                                                "'coat, boots', 'keep it wet from scene %1 on')")
                                     .arg(s)
                                     .arg(character)
                                     .arg(c + 1));
            }
        }
        // The number of changes stays at 200 whatever the scene count. The remainder keeps the
        // scene number between 1 and scenes: change 200 falls on scene 201 of 400, or on scene 1
        // of 100.
        for (int e = 1; e <= 200; ++e)
            testdb::exec(db,
                         QStringLiteral("INSERT INTO tblEighthsChanged (SceneNumber, ShootDayID, ChangeType, "
                                        "Eighths) VALUES ('%1', %2, %3, 4)")
                             .arg(1 + (e * 3) % scenes)
                             .arg(1 + e % 20)
                             .arg(1 + e % 2));
        testdb::exec(db, QStringLiteral("COMMIT"));
        // Built after the commit, and the statistics are worked out here so that their cost stays
        // out of the measured rounds.
        m_production = std::make_unique<Production>(db);
        m_production->calcStatistics();
    }
    // The store is emptied while the Production and its database are both still there; the members
    // go only after this body.
    ~ReportProduction() { ProductionFile::emptyStore(*m_production); }

    Production& production() { return *m_production; }

private:
    // Declared before the Production because members are destroyed in reverse order, so the
    // database outlives the object that reads it.
    testdb::TempProduction m_file;
    std::unique_ptr<Production> m_production;
};

// The median stays 0 in a counting run, which takes no times. The pages are those of the last
// report written.
struct Measure {
    double medianSeconds = 0;
    qint64 pages = 0;
};

// The report made and written; exits when it was not written.
void write(const std::function<std::unique_ptr<PlannedReport>()>& make, const QString& path, Measure& result)
{
    // The report is made anew on each call, so building and layout are measured together with the
    // writing. A failure ends the program with 2, to tell it from the 1 of a missed target.
    const auto report = make();
    const ReportFileResult written = ReportPrinting::writePdf(*report, path);
    if (!written.ok) {
        std::fprintf(stderr, "the report was not written: %s\n", written.reason.toUtf8().constData());
        std::exit(2);
    }
    result.pages = report->pageCount();
}

Measure measure(const std::function<std::unique_ptr<PlannedReport>()>& make, const QString& path)
{
    Measure result;
    // Under the counter one pass is enough. The file's name, such as long-400.pdf, is the key main
    // later asks the counts for, so renaming the file means changing it there too.
    if (bench::counting()) {
        bench::count(QFileInfo(path).fileName().toStdString(), {}, [&] { write(make, path, result); });
        return result;
    }
    std::vector<double> seconds;
    // Every round writes over the same path, so the folder holds one file per measure.
    for (int round = 0; round < rounds; ++round) {
        const bench::CpuClock clock;
        write(make, path, result);
        seconds.push_back(clock.elapsedMs() / 1e3);
    }
    std::sort(seconds.begin(), seconds.end());
    result.medianSeconds = seconds[seconds.size() / 2];
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // A platform already set from outside is kept. The choice has to be made before the
    // application object exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "script_reports");
    QTemporaryDir folder;
    bench::Targets targets("script_reports");

    // Both sizes go through this one function with the same paper settings, so only the number of
    // scenes differs between the two sides of the ratio.
    const auto longForm = [&folder](ReportProduction& file, const char* name) {
        Production& p = file.production();
        const PrintInfo info = printInfoForProduction(p, 20, 30, 35, 35);
        return measure(
            [&] { return std::make_unique<ReportBreakdown>(&p, p.scriptRevisions().last(), 1, 1, info); },
            folder.filePath(QString::fromLatin1(name)));
    };

    // Declared outside the block because only the figures are kept: the production of 100 scenes
    // is gone before the one of 400 is built.
    Measure small;
    {
        ReportProduction hundred(100);
        small = longForm(hundred, "long-100.pdf");
    }
    ReportProduction full(400);
    Production& p = full.production();
    const PrintInfo info = printInfoForProduction(p, 20, 30, 35, 35);
    const Measure large = longForm(full, "long-400.pdf");
    // Only the two long forms are compared by instructions, so the counting run stops here and
    // prints neither of the other reports nor any result.
    if (bench::counting())
        return 0;
    // Waiting here means the editor and timing reports are measured after the counting run has
    // answered, while the long forms ran beside it.
    const bench::InstructionCounts counts = counting->wait();
    const Measure editor = measure([&] { return std::make_unique<ReportEditorReport>(&p, info); },
                                   folder.filePath(QStringLiteral("editor.pdf")));
    const Measure timing =
        measure([&] { return std::make_unique<ReportTiming>(&p, p.scriptRevisions().last(), info); },
                folder.filePath(QStringLiteral("timing.pdf")));
    // The page counts are printed for the reader and held against no limit.
    std::printf(
        "{\"bench\":\"script_reports\",\"pages\":{\"long_100\":%lld,\"long_400\":%lld,\"editor\":%lld,"
        "\"timing\":%lld}}\n",
        small.pages, large.pages, editor.pages, timing.pages);

    targets.atMost("long_form_400_median", large.medianSeconds, 3.0, "s");
    targets.atMost("editor_report_median", editor.medianSeconds, 2.0, "s");
    targets.atMost("timing_report_median", timing.medianSeconds, 1.0, "s");
    // Four times the scenes cost about four times the instructions when the layout grows with its
    // rows, and about sixteen times when it grows with their square. A limit of 6 lies between the
    // two.
    targets.ratioAtMost("long_form_400_to_100", counts.of("long-400.pdf"), counts.of("long-100.pdf"), 6.0);
    return targets.exitCode();
}
