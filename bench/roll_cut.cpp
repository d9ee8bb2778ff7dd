// ROLL take and CUT in the shot window on a production of 200 days x 10 shots x 10 takes (20,000
// takes, 3 cameras, from the large-production builder), plus a shot of 40 takes on a three-page
// scene of 75 parts with 20 notes that four other shots cover, a second shot window open on one of
// those, the clip-notes dialog answered at once and the day's first-shot time already set. After
// 3 warm-up pairs, 50 consecutive ROLL -> CUT pairs, each press timed until the events it posted
// are processed, on CPU time. Targets: median press at most 50 ms, median pair at most 100 ms,
// slowest pair at most 250 ms, and a pair at most 1.5 x the instructions of the same shot's pair on a
// one-day production. One JSON line; exit 1 on a miss.
#include "BenchInstructions.h"
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "app/Document.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ModalDialog.h"
#include "shotlog/ShotWindowController.h"
#include "store/Production.h"
#include "support/LargeProduction.h"
#include "ui/AlertWindowController.h"
#include "ui/TimecodeClock.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace
{

using Value = std::variant<qint64, double, QString>;

// Runs one statement with its values bound; answers the new row's key.
qint64 write(sqlite3* db, const char* sql, std::initializer_list<Value> values = {})
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
    int at = 0;
    for (const Value& value : values) {
        ++at;
        if (const qint64* number = std::get_if<qint64>(&value))
            sqlite3_bind_int64(statement, at, *number);
        else if (const double* real = std::get_if<double>(&value))
            sqlite3_bind_double(statement, at, *real);
        else {
            const QByteArray text = std::get<QString>(value).toUtf8();
            sqlite3_bind_text(statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    const int stepped = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (stepped != SQLITE_DONE && stepped != SQLITE_ROW)
        throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
    return sqlite3_last_insert_rowid(db);
}

qint64 number(sqlite3* db, const char* sql, std::initializer_list<Value> values = {})
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
    int at = 0;
    for (const Value& value : values)
        sqlite3_bind_int64(statement, ++at, std::get<qint64>(value));
    const qint64 answer = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    return answer;
}

// The shot the presses run on, written into the builder's file: its take to open on and a take
// of one of the four other shots that cover its scene.
struct LongShot {
    qint64 dayID = 0;
    qint64 takeID = 0;
    qint64 otherTakeID = 0;
};

LongShot addLongShot(sqlite3* db, qint64 dayID)
{
    LongShot s;
    s.dayID = dayID;
    write(db, "BEGIN");
    const qint64 scene = write(db, "INSERT INTO tblScene (SceneNumber,CurrentVersionFlag,ScriptedEighths) "
                                   "VALUES ('900',1,24)");
    QList<qint64> parts;
    for (int i = 0; i < 75; ++i) {
        const bool speech = i % 3 == 1;
        parts << write(
            db,
            "INSERT INTO tblScriptPart (SceneID,PageOrder,PartType,ScriptText,PageNumber,Character) "
            "VALUES (?,?,?,?,?,?)",
            {scene, qint64(i + 1),
             qint64(i == 0   ? 1
                    : speech ? 3
                             : 2),
             speech ? QStringLiteral("I said it before and I will say it again, slowly this time.")
                    : QStringLiteral("The room is dark. A clock ticks somewhere behind the wall."),
             QString::number(1 + i / 25), speech ? QStringLiteral("BOB") : QString()});
    }
    for (int n = 0; n < 20; ++n)
        write(db,
              "INSERT INTO tblActionNote (ScriptPartID,LinkWord,LinkWordPosition,ChangeType,"
              "IncludeOnLinedScriptFlag) VALUES (?,?,1,1,1)",
              {parts.at(n * 3 + 2), QStringLiteral("room")});
    // Four shots of the day cover the scene too.
    const qint64 firstShot = number(db, "SELECT MIN(ShotID) FROM tblShot WHERE ShootDayID = ?", {dayID});
    for (qint64 shot = firstShot; shot < firstShot + 4; ++shot)
        write(db, "INSERT INTO tblShotScene (ShotID,SceneID,ShotOrder) VALUES (?,?,2)", {shot, scene});
    s.otherTakeID = number(db, "SELECT MIN(TakeID) FROM tblTake WHERE ShotID = ?", {firstShot});

    const qint64 shot = write(db,
                              "INSERT INTO tblShot (ShootDayID,ShotNumber,Slates,Description,ShotType) "
                              "VALUES (?,99,'900A','','Regular')",
                              {dayID});
    const qint64 slate = write(db, "INSERT INTO tblSlate (ShotID,Slate) VALUES (?,'900A')", {shot});
    write(db, "INSERT INTO tblShotScene (ShotID,SceneID,ShotOrder) VALUES (?,?,1)", {shot, scene});
    QList<qint64> settings;
    for (qint64 type = 1; type <= 3; ++type) {
        const qint64 cameraType = number(db,
                                         "SELECT CameraTypeID FROM tblCameraType ORDER BY SortOrder "
                                         "LIMIT 1 OFFSET ?",
                                         {type - 1});
        const qint64 camera = write(db,
                                    "INSERT INTO tblCamera (ShotID,SlateID,CameraTypeID,CameraModeID) "
                                    "VALUES (?,?,?,0)",
                                    {shot, slate, cameraType});
        settings << write(db, "INSERT INTO tblCameraSetting (CameraID,Lens) VALUES (?,'35mm')", {camera});
    }
    for (qint64 take = 1; take <= 40; ++take) {
        s.takeID = write(db,
                         "INSERT INTO tblTake (ShotID,TakeNumber,StartDateTime,EndDateTime) "
                         "VALUES (?,?,'2024-03-14 09:00:00','2024-03-14 09:00:30')",
                         {shot, take});
        for (const qint64 setting : settings) {
            const qint64 takeSetting =
                write(db, "INSERT INTO tblTakeCameraSetting (TakeID,CameraSettingID) VALUES (?,?)",
                      {s.takeID, setting});
            write(
                db,
                "INSERT INTO tblClip (TakeCameraSettingID,StartDateTime,EndDateTime,RecordedTime,ClipStatus) "
                "VALUES (?,'2024-03-14 09:00:00','2024-03-14 09:00:30',30,'Active')",
                {takeSetting});
        }
    }
    write(db, "UPDATE tblShootDay SET FirstShotTime = '9:00 AM' WHERE ShootDayID = ?", {dayID});
    write(db, "COMMIT");
    return s;
}

struct Figures {
    std::vector<double> presses;
    std::vector<double> pairs;
};

using bench::median;

// Opens the production in a document, the long shot's window and a second window on a covering
// shot, then presses ROLL take and CUT: 3 warm-up pairs, then 50 timed.
Figures run(const large_production::Shape& shape)
{
    large_production::LargeProduction large(shape);
    const LongShot shot = addLongShot(large.db(), large.days().last());
    Document document;
    if (!document.readFromURL(large.path(), QString::fromLatin1(Document::ProductionType)))
        throw std::runtime_error("the production did not open");
    std::shared_ptr<ShootDay> day;
    for (const auto& each : document.currentProduction()->shootDays())
        if (each->shootDayID() == shot.dayID)
            day = each;
    QPointer<WindowController> second = document.openShotWindow(shot.otherTakeID, day, 1);
    QPointer<ShotWindowController> window =
        qobject_cast<ShotWindowController*>(document.openShotWindow(shot.takeID, day, 1));
    if (!window || !second)
        throw std::runtime_error("no shot window");

    Figures figures;
    const auto press = [&] {
        const bench::CpuClock clock;
        window->rollCamera(1);
        QCoreApplication::processEvents();
        return clock.elapsedMs();
    };
    // The counting run: a pair after the warm-up pairs.
    for (int pair = 0; pair < 53 && bench::counting(); ++pair) {
        if (pair < 3) {
            press();
            press();
            continue;
        }
        bench::count("pair, " + std::to_string(shape.days) + " days", {}, [&] {
            press();
            press();
        });
        break;
    }
    for (int pair = 0; pair < 53 && !bench::counting(); ++pair) {
        const double roll = press();
        const double cut = press();
        if (pair < 3)
            continue;
        figures.presses.push_back(roll);
        figures.presses.push_back(cut);
        figures.pairs.push_back(roll + cut);
    }
    document.close();
    QCoreApplication::processEvents();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    QApplication application(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "roll_cut");
    UserDefaults::clearRegisteredDefaults();
    AlertWindowController::setResponder([](const AlertRequest&) { return 1; });
    ModalDialog::setResponder([](QDialog&) { return 1; });
    int seconds = 0;
    const QDateTime start(QDate(2024, 3, 14), QTime(10, 0, 0));
    TimecodeClock::setNow([&] { return start.addSecs(seconds += 7); });

    const Figures large = run(large_production::Shape{200, 10, 10, 3});
    const Figures small = run(large_production::Shape{1, 10, 10, 3});
    if (bench::counting())
        return 0;
    const bench::InstructionCounts counts = counting->wait();

    bench::Targets targets("roll_cut");
    targets.atMost("press_median", median(large.presses), 50.0, "ms");
    targets.atMost("pair_median", median(large.pairs), 100.0, "ms");
    targets.atMost("pair_max", *std::max_element(large.pairs.begin(), large.pairs.end()), 250.0, "ms");
    targets.ratioAtMost("pair_median_vs_one_day", counts.of("pair, 200 days"), counts.of("pair, 1 days"),
                        1.5);
    return targets.exitCode();
}
