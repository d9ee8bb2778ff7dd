// The daily editor's log of a long day, laid out and written as a PDF, the way the supervisor
// prints it at wrap. A 40-day production whose middle day has 300 takes (60 shots of 5 takes on two
// cameras: 600 clips with descriptions, comments and lenses, a second run on every tenth take, two
// pages of editor notes), against the same log of a 600-take day in the same run, so a pass that
// grows faster than the rows shows as a ratio. Targets: median under 1 s of CPU time, no run over
// 2 s, the 600-take day within 2.2x of the 300-take day's instructions. Prints one JSON line per
// measure and exits 1 on a miss.
#include "BenchInstructions.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportPrinting.h"
#include "reports/ReportPaper.h"
#include "reports/logs/ReportEditorLog.h"
#include "store/Production.h"
#include "support/LargeProduction.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace
{

using large_production::LargeProduction;

constexpr int rounds = 7;

void execute(sqlite3* db, const char* sql, qint64 day)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(2);
    }
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i)
        sqlite3_bind_int64(statement, i, day);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(2);
    }
    sqlite3_finalize(statement);
}

// A second run (a clip of the same take on the same camera) for every tenth take of the day, and
// two pages of editor notes.
void dressDay(LargeProduction& large, qint64 day)
{
    execute(large.db(),
            "INSERT INTO tblClip (TakeCameraSettingID,TimeCodeIn,TimeCodeOut,StartDateTime,EndDateTime,"
            "CameraRollID,SoundRoll,RecordedTime,Comments,ClipNumber,ClipStatus) "
            "SELECT c.TakeCameraSettingID,c.TimeCodeIn,c.TimeCodeOut,c.StartDateTime,c.EndDateTime,"
            "c.CameraRollID,c.SoundRoll,c.RecordedTime,c.Comments,c.ClipNumber + 100000,c.ClipStatus "
            "FROM tblClip c JOIN tblTakeCameraSetting tcs ON tcs.TakeCameraSettingID=c.TakeCameraSettingID "
            "JOIN tblTake t ON t.TakeID=tcs.TakeID JOIN tblShot s ON s.ShotID=t.ShotID "
            "WHERE s.ShootDayID=? AND t.TakeID % 10 = 0",
            day);
    QString notes;
    for (int line = 1; line <= 110; ++line)
        notes += QStringLiteral("Note %1: the dolly track was relaid before the second setup; "
                                "sound asks for a wild line of the last speech.\n")
                     .arg(line);
    large.production()->shootDayForID(day)->setEditorNotes(notes);
}

struct Measure {
    double medianSeconds = 0;
    double slowestSeconds = 0;
    qint64 pages = 0;
    qint64 rows = 0;
};

// Lays out and writes the log; exits when it was not written.
void writeLog(Production* production, qint64 day, const PrintInfo& info, const QString& path, Measure& result)
{
    ReportEditorLog log(production, production->shootDayForID(day), 0, 1, info);
    const ReportFileResult written = ReportPrinting::writePdf(log, path);
    if (!written.ok) {
        std::fprintf(stderr, "the log was not written: %s\n", written.reason.toUtf8().constData());
        std::exit(2);
    }
    bench::keep(path);
    result.pages = log.pageCount();
    result.rows = log.editorLog().size();
}

Measure measure(int shotsPerDay, const QString& folder)
{
    LargeProduction large({40, shotsPerDay, 5, 2});
    const qint64 day = large.days().at(large.days().size() / 2 - 1);
    dressDay(large, day);
    Production* production = large.production();
    const PrintInfo info = printInfoForProduction(*production, 20, 30, 35, 35);
    const QString path = folder + QStringLiteral("/log-%1.pdf").arg(shotsPerDay);

    Measure result;
    if (bench::counting()) {
        bench::count(std::to_string(shotsPerDay * 5) + " takes", {},
                     [&] { writeLog(production, day, info, path, result); });
        return result;
    }
    std::vector<double> seconds;
    for (int round = 0; round < rounds; ++round) {
        const bench::CpuClock clock;
        writeLog(production, day, info, path, result);
        seconds.push_back(clock.elapsedMs() / 1e3);
    }
    std::sort(seconds.begin(), seconds.end());
    result.medianSeconds = seconds[seconds.size() / 2];
    result.slowestSeconds = seconds.back();
    return result;
}

bool report(const char* name, double value, double target)
{
    const bool met = value <= target;
    std::printf(
        "{\"bench\":\"editor_log_pdf\",\"measure\":\"%s\",\"value\":%.4f,\"target\":%.4f,\"met\":%s}\n", name,
        value, target, met ? "true" : "false");
    return met;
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
        counting.emplace(argv[0], "editor_log_pdf");
    QTemporaryDir folder;

    const Measure day300 = measure(60, folder.path());
    const Measure day600 = measure(120, folder.path());
    if (bench::counting())
        return 0;
    const bench::InstructionCounts counts = counting->wait();
    std::printf("{\"bench\":\"editor_log_pdf\",\"day\":\"300 takes\",\"rows\":%lld,\"pages\":%lld,"
                "\"median_s\":%.4f,\"slowest_s\":%.4f}\n",
                day300.rows, day300.pages, day300.medianSeconds, day300.slowestSeconds);
    std::printf("{\"bench\":\"editor_log_pdf\",\"day\":\"600 takes\",\"rows\":%lld,\"pages\":%lld,"
                "\"median_s\":%.4f,\"slowest_s\":%.4f}\n",
                day600.rows, day600.pages, day600.medianSeconds, day600.slowestSeconds);

    bool met = report("median_300_takes_s", day300.medianSeconds, 1.0);
    met = report("slowest_300_takes_s", day300.slowestSeconds, 2.0) && met;
    const double counted300 = counts.of("300 takes");
    met = report("ratio_600_to_300_takes", counted300 > 0 ? counts.of("600 takes") / counted300 : 1e9, 2.2) &&
          met;
    return met ? 0 : 1;
}
