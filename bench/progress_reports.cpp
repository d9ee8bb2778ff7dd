// The daily progress report at wrap, made, counted and written as a PDF, the way the supervisor
// prints it for the whole report group. A production of 60 days of 40 shots of 3 takes on 3
// cameras (21,600 clips) from the large-production builder, to which this program adds a second
// unit with 60 days shot alike, 300 scenes with credits on both units' days and eighths changes.
// Targets: the report of day 60 under 1.5 s of CPU time, and within 2.5x of the instructions of the
// report of day 30 (the work grows with the days before the report day, not faster). Then notes of 50,000
// characters on a day with nothing else, counted and printed under 1 s and within 12x of one layout of the
// whole text (a split that measures again after each character it gives up fails this). Prints one JSON line
// per measure and exits 1 on a miss.
// The second layout: a day of 200 scenes credited (a table over six pages) and notes of 50,000
// characters, made, counted and printed under 1 s and within 2.3x of the instructions of a day of 100
// scenes and 25,000 characters (a row's credits are fetched once, and no page passes over every row).
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "platform/print/TextMetrics.h"
#include "reports/ReportPaper.h"
#include "reports/progress/ReportProgressReportStyle1.h"
#include "reports/progress/ReportProgressReportStyle2.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/LargeProduction.h"
#include "support/PopplerTools.h"
#include "support/StoreLists.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace
{

using bench::timed;
using bench::timings;
using large_production::LargeProduction;

void run(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, message ? message : "");
        std::exit(2);
    }
}

// A second unit whose 60 days repeat the first unit's shots with their takes and clips (the keys
// moved past the first unit's), and 300 scenes credited over both units' days, each with its
// eighths change of the first breakdown and every tenth added on a day.
void addWhatTheShapeLacks(LargeProduction& large)
{
    sqlite3* db = large.db();
    run(db, "BEGIN");
    run(db, "INSERT INTO tblUnit (Description,SortOrder,MasterUnitFlag) VALUES ('Main Unit',1,1)");
    run(db, "INSERT INTO tblUnit (Description,SortOrder,MasterUnitFlag) VALUES ('Second Unit',2,0)");
    run(db, "UPDATE tblShootDay SET UnitID = (SELECT UnitID FROM tblUnit WHERE MasterUnitFlag = 1)");
    // The shape's start times run past midnight (8 o'clock plus the shot's number); a day's takes
    // and clips keep their order within the 24 hours of a clock.
    for (const char* table : {"tblTake", "tblClip"}) {
        for (const char* column : {"StartDateTime", "EndDateTime"}) {
            const std::string sql = std::string("UPDATE ") + table + " SET " + column + " = substr(" +
                                    column + ", 1, 11) || printf('%02d', 4 + (CAST(substr(" + column +
                                    ", 12, 2) AS INTEGER) - 8) * 19 / 40) || substr(" + column + ", 14)";
            run(db, sql.c_str());
        }
    }
    run(db, "CREATE TEMP TABLE offsets AS SELECT (SELECT max(ShootDayID) FROM tblShootDay) AS dayOff,"
            " (SELECT max(ShotID) FROM tblShot) AS shotOff, (SELECT max(SlateID) FROM tblSlate) AS slateOff,"
            " (SELECT max(CameraID) FROM tblCamera) AS cameraOff,"
            " (SELECT max(CameraSettingID) FROM tblCameraSetting) AS settingOff,"
            " (SELECT max(TakeID) FROM tblTake) AS takeOff,"
            " (SELECT max(TakeCameraSettingID) FROM tblTakeCameraSetting) AS tcsOff");
    run(db,
        "INSERT INTO tblShootDay (ShootDayID,Day,UnitID,ShootDate,Title) SELECT ShootDayID + o.dayOff, Day,"
        " (SELECT UnitID FROM tblUnit WHERE MasterUnitFlag = 0), ShootDate, Title || ' (2nd)'"
        " FROM tblShootDay, offsets o");
    run(db,
        "INSERT INTO tblShot (ShotID,ShootDayID,ShotNumber,Slates,Description,ShotType) SELECT ShotID + "
        "o.shotOff,"
        " ShootDayID + o.dayOff, ShotNumber, Slates || 'X', Description, ShotType FROM tblShot, offsets o");
    run(db, "INSERT INTO tblSlate (SlateID,ShotID,Slate) SELECT SlateID + o.slateOff, ShotID + o.shotOff, "
            "Slate || 'X'"
            " FROM tblSlate, offsets o");
    run(db,
        "INSERT INTO tblShotScene (ShotID,SceneID,ShotOrder) SELECT ShotID + o.shotOff, SceneID, ShotOrder"
        " FROM tblShotScene, offsets o WHERE ShotID <= o.shotOff");
    run(db, "INSERT INTO tblCamera (CameraID,ShotID,SlateID,CameraTypeID,CameraModeID,ShotSpecial)"
            " SELECT CameraID + o.cameraOff, ShotID + o.shotOff, SlateID + o.slateOff, CameraTypeID, "
            "CameraModeID,"
            " ShotSpecial FROM tblCamera, offsets o");
    run(db, "INSERT INTO tblCameraSetting (CameraSettingID,CameraID,ShotLookID,EditorDescription,"
            "ShotDescription,Lens) SELECT CameraSettingID + o.settingOff, CameraID + o.cameraOff, ShotLookID,"
            " EditorDescription, ShotDescription, Lens FROM tblCameraSetting, offsets o");
    run(db,
        "INSERT INTO tblTake (TakeID,ShotID,TakeNumber,StartDateTime,EndDateTime,TakeNotes)"
        " SELECT TakeID + o.takeOff, ShotID + o.shotOff, TakeNumber, StartDateTime, EndDateTime, TakeNotes"
        " FROM tblTake, offsets o");
    run(db, "INSERT INTO tblTakeCameraSetting (TakeCameraSettingID,TakeID,CameraSettingID)"
            " SELECT TakeCameraSettingID + o.tcsOff, TakeID + o.takeOff, CameraSettingID + o.settingOff"
            " FROM tblTakeCameraSetting, offsets o");
    run(db, "INSERT INTO tblClip (TakeCameraSettingID,TimeCodeIn,TimeCodeOut,StartDateTime,EndDateTime,"
            "CameraRollID,SoundRoll,RecordedTime,Comments,ClipNumber,ClipStatus) SELECT TakeCameraSettingID "
            "+ o.tcsOff,"
            " TimeCodeIn, TimeCodeOut, StartDateTime, EndDateTime, CameraRollID, SoundRoll, RecordedTime,"
            " Comments, ClipNumber, ClipStatus FROM tblClip, offsets o");
    // Scenes 5001 to 5300: three credits each on days 2k, 2k + 1 (second unit) and 2k + 2, the last
    // one completing every other scene; their first breakdown and some additions and cuts.
    run(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
            " INSERT INTO tblScene (SceneNumber,CurrentVersionFlag,IncludedFlag,SortOrder,ScriptedEighths,"
            "EstimatedRunningTime) SELECT 5000 + i, 1, 1, 5000 + i, 8 + i % 16, 60.5 + i FROM n");
    run(db,
        "INSERT INTO tblSceneCredited (SceneID,ShootDayID,EighthsCredited,SecondsCredited,"
        "FullyCreditedThisDay) SELECT s.SceneID, d.ShootDayID, 3, 22.5, 0 FROM tblScene s JOIN tblShootDay d"
        " ON d.Day = 1 + (CAST(s.SceneNumber AS INTEGER) - 5000) % 58 AND d.UnitID ="
        " (SELECT UnitID FROM tblUnit WHERE MasterUnitFlag = 1) WHERE CAST(s.SceneNumber AS INTEGER) > 5000");
    run(db,
        "INSERT INTO tblSceneCredited (SceneID,ShootDayID,EighthsCredited,SecondsCredited,"
        "FullyCreditedThisDay) SELECT s.SceneID, d.ShootDayID, 2, 15.25, 0 FROM tblScene s JOIN tblShootDay d"
        " ON d.Day = 2 + (CAST(s.SceneNumber AS INTEGER) - 5000) % 58 AND d.UnitID ="
        " (SELECT UnitID FROM tblUnit WHERE MasterUnitFlag = 0) WHERE CAST(s.SceneNumber AS INTEGER) > 5000");
    run(db, "INSERT INTO tblSceneCredited (SceneID,ShootDayID,EighthsCredited,SecondsCredited,"
            "FullyCreditedThisDay) SELECT s.SceneID, d.ShootDayID, 3, 30, CAST(s.SceneNumber AS INTEGER) % 2"
            " FROM tblScene s JOIN tblShootDay d ON d.Day = 3 + (CAST(s.SceneNumber AS INTEGER) - 5000) % 58"
            " AND d.UnitID = (SELECT UnitID FROM tblUnit WHERE MasterUnitFlag = 1)"
            " WHERE CAST(s.SceneNumber AS INTEGER) > 5000");
    run(db,
        "INSERT INTO tblEighthsChanged (SceneNumber,ShootDayID,ChangeType,Eighths) SELECT SceneNumber, 0, 1,"
        " ScriptedEighths FROM tblScene WHERE CAST(SceneNumber AS INTEGER) > 5000");
    run(db, "INSERT INTO tblEighthsChanged (SceneNumber,ShootDayID,ChangeType,Eighths) SELECT s.SceneNumber,"
            " d.ShootDayID, 1 + CAST(s.SceneNumber AS INTEGER) % 4, 2 FROM tblScene s JOIN tblShootDay d"
            " ON d.Day = 1 + (CAST(s.SceneNumber AS INTEGER) - 5000) % 60"
            " WHERE CAST(s.SceneNumber AS INTEGER) % 10 = 0 AND CAST(s.SceneNumber AS INTEGER) > 5000");
    run(db, "DROP TABLE offsets");
    run(db, "COMMIT");

    Production& store = *large.production();
    store.pickLists()->removeAllObjects();
    store.pickLists()->loadAllPickLists();
    // The days the store listed when it opened, moved to the main unit as the file has them now.
    for (const auto& day : store.shootDays())
        day->setUnitID(store.pickLists()->unitIDForMasterUnit());
    store_lists::addMissingEntries(store);
}

// A production of one day on which that many scenes are credited in part, with notes of that length.
std::unique_ptr<LargeProduction> creditedDay(int scenes, const QString& notes)
{
    auto made = std::make_unique<LargeProduction>(large_production::Shape{1, 0, 0, 1});
    sqlite3* db = made->db();
    const std::string dayID = std::to_string(made->days().first());
    run(db, ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
             std::to_string(scenes) +
             ") INSERT INTO tblScene (SceneNumber,CurrentVersionFlag,IncludedFlag,SortOrder,ScriptedEighths,"
             "EstimatedRunningTime) SELECT i, 1, 1, i, 8 + i % 16, 60.5 + i FROM n")
                .c_str());
    run(db, ("INSERT INTO tblSceneCredited (SceneID,ShootDayID,EighthsCredited,SecondsCredited,"
             "FullyCreditedThisDay) SELECT SceneID, " +
             dayID + ", 4, 40.5, 0 FROM tblScene")
                .c_str());
    made->production()->shootDayForID(made->days().first())->setProductionNotes(notes);
    return made;
}

struct Productions {
    std::unique_ptr<LargeProduction> large;
    std::unique_ptr<LargeProduction> empty;
    std::unique_ptr<LargeProduction> credited100;
    std::unique_ptr<LargeProduction> credited200;
    QString notes;
    QTemporaryDir folder;
};

Productions& productions()
{
    static Productions p = [] {
        Productions made;
        made.large = std::make_unique<LargeProduction>(large_production::Shape{60, 40, 3, 3});
        addWhatTheShapeLacks(*made.large);
        made.empty = std::make_unique<LargeProduction>(large_production::Shape{1, 0, 0, 1});
        while (made.notes.size() < 50000)
            made.notes +=
                QStringLiteral("Rain stopped play at ten; the second setup (the long dolly along the "
                               "quay) went again after lunch, and sound asks for a wild line. ");
        made.notes.truncate(50000);
        made.empty->production()->shootDayForID(made.empty->days().first())->setProductionNotes(made.notes);
        made.credited100 = creditedDay(100, made.notes.left(25000));
        made.credited200 = creditedDay(200, made.notes);
        return made;
    }();
    return p;
}

std::shared_ptr<ShootDay> mainUnitDay(Production& production, qint64 number)
{
    for (const auto& day : production.shootDays())
        if (day->day() == number && day->unitID() == production.pickLists()->unitIDForMasterUnit())
            return day;
    std::fprintf(stderr, "no day %lld\n", static_cast<long long>(number));
    std::exit(2);
}

qint64 printed(Production& production, const std::shared_ptr<ShootDay>& day, const QString& path)
{
    const PrintInfo info = printInfoForProduction(production, 20, 30, 35, 35);
    ReportProgressReportStyle1 report(&production, day, true, 0, info);
    const qint64 pages = report.knowsPageRange();
    if (!ReportPrinting::writePdf(report, path).ok) {
        std::fprintf(stderr, "the report was not written\n");
        std::exit(2);
    }
    bench::keep(path, QString::number(day->day()) + u'-' + QString::number(pages) + u'-');
    return pages;
}

void BM_ProgressReport(benchmark::State& state)
{
    Productions& p = productions();
    Production& production = *p.large->production();
    const std::shared_ptr<ShootDay> day = mainUnitDay(production, state.range(0));
    const std::string name = "BM_ProgressReport/" + std::to_string(state.range(0));
    qint64 pages = 0;
    timed(
        state, name.c_str(), [] {},
        [&] { pages = printed(production, day, p.folder.filePath(QStringLiteral("daily.pdf"))); });
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_ProgressReport)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_LongNotes(benchmark::State& state)
{
    Productions& p = productions();
    Production& production = *p.empty->production();
    const std::shared_ptr<ShootDay> day = production.shootDayForID(p.empty->days().first());
    qint64 pages = 0;
    timed(
        state, "BM_LongNotes", [] {},
        [&] { pages = printed(production, day, p.folder.filePath(QStringLiteral("notes.pdf"))); });
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_LongNotes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_SecondLayout(benchmark::State& state)
{
    Productions& p = productions();
    LargeProduction& large = state.range(0) == 200 ? *p.credited200 : *p.credited100;
    Production& production = *large.production();
    const std::shared_ptr<ShootDay> day = production.shootDayForID(large.days().first());
    const std::string name = "BM_SecondLayout/" + std::to_string(state.range(0));
    const QString path = p.folder.filePath(QStringLiteral("style2.pdf"));
    qint64 pages = 0;
    qint64 rows = 0;
    timed(
        state, name.c_str(), [] {},
        [&] {
            const PrintInfo info = printInfoForProduction(production, 20, 30, 35, 35);
            ReportProgressReportStyle2 report(&production, day, false, 0, info);
            pages = report.knowsPageRange();
            rows = report.figures().scenesCredited.size();
            if (!ReportPrinting::writePdf(report, path).ok) {
                std::fprintf(stderr, "the report was not written\n");
                std::exit(2);
            }
            bench::keep(path, QString::number(state.range(0)) + u'-');
        });
    if (poppler::pageCountOf(path) != pages) {
        std::fprintf(stderr, "%s: the count %lld is not the PDF's pages\n", name.c_str(),
                     static_cast<long long>(pages));
        std::exit(1);
    }
    state.counters["pages"] = double(pages);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_SecondLayout)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// One layout of the whole notes, the measure every page of them is made of.
void BM_NotesLayout(benchmark::State& state)
{
    const QString& notes = productions().notes;
    const QFont font = ReportFonts::helvetica(8);
    float height = 0;
    timed(
        state, "BM_NotesLayout", [] {}, [&] { height = TextMetrics::heightForWidth(notes, 534, font); });
    state.counters["height"] = double(height);
}
BENCHMARK(BM_NotesLayout)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "progress_reports",
                         QStringList{QStringLiteral("--benchmark_filter=BM_ProgressReport|BM_SecondLayout")});
    ReportFonts::ensureLoaded();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    productions();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bench::counting())
        return 0;
    const bench::InstructionCounts counts = counting->wait();

    const double day60 = bench::median(timings()["BM_ProgressReport/60"]);
    const double notes = bench::median(timings()["BM_LongNotes"]);
    const double layout = bench::median(timings()["BM_NotesLayout"]);
    bench::Targets targets("progress_reports");
    targets.atMost("BM_ProgressReport/60 median", day60, 1500, "ms");
    targets.ratioAtMost("day 60 / day 30", counts.of("BM_ProgressReport/60"),
                        counts.of("BM_ProgressReport/30"), 2.5);
    targets.atMost("BM_LongNotes median", notes, 1000, "ms");
    targets.ratioAtMost("50,000 characters of notes / one layout of them", notes, layout, 12);
    const double second200 = bench::median(timings()["BM_SecondLayout/200"]);
    targets.atMost("BM_SecondLayout/200 median", second200, 1000, "ms");
    targets.ratioAtMost("200 scenes and 50,000 characters / 100 and 25,000", counts.of("BM_SecondLayout/200"),
                        counts.of("BM_SecondLayout/100"), 2.3);
    return targets.exitCode();
}
