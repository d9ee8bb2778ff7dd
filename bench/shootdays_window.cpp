// The shoot-days window on a production of 60 days over two units, one day of 250 takes on two
// cameras (every seventh take with a second run on camera A), 40 scenes worked with three credits
// each: making that day current (rows, totals, setups, row heights and a first paint of the seven
// tables) must have a median of at most 100 ms and no run over 200 ms; a lens edit of take 1
// carried to 100 rows must stay under 50 ms in every run. The program answers 1 when one misses.
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "app/Document.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/Production.h"
#include "support/TestDatabases.h"
#include "ui/AlertWindowController.h"
#include "ui/DualTableViewScrollView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The 250 takes of the busy day are the 100 of the long shot and 15 other shots of 10 each.
constexpr int days = 60;
constexpr int longShotTakes = 100;
constexpr int otherShots = 15;
constexpr int otherShotTakes = 10;
constexpr int scenes = 40;

using bench::timed;
using bench::timings;

void exec(sqlite3* db, const QString& sql)
{
    testdb::exec(db, sql);
}

// Writes a production file with SQL, closes it, then opens it again as a Document with a
// shoot-days window on it. The day under test is the one with key 2; the other days carry no
// shots.
class BenchProduction
{
public:
    BenchProduction()
    {
        sqlite3* db = m_file.db();
        exec(db, QStringLiteral("BEGIN"));
        // Units already in the file would stand in the way of the fixed keys 1 and 2 that the days
        // refer to.
        exec(db, QStringLiteral("DELETE FROM tblUnit"));
        exec(db, QStringLiteral("INSERT INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) VALUES "
                                "(1, 'Main', 1, 1), (2, 'Second', 2, 0)"));
        exec(db, QStringLiteral("UPDATE tblProduction SET UnitID = 1, MovieTitle = 'Bench'"));
        exec(db, QStringLiteral("INSERT INTO tblCameraType (CameraTypeID, Description, SortOrder) VALUES "
                                "(1, 'A', 1), (2, 'B', 2)"));
        exec(db, QStringLiteral("INSERT INTO tblCameraRoll (CameraRollID, CameraTypeID, RollNumber) VALUES "
                                "(1, 1, 'A001'), (2, 2, 'B001')"));
        // Two keys share each day number, one per unit: keys 1 and 2 are both Day 1, and keys 59
        // and 60 both Day 30. Even keys fall to unit 1, so the busy day is Day 1 of the Main unit.
        for (int day = 1; day <= days; ++day)
            exec(db,
                 QStringLiteral("INSERT INTO tblShootDay (ShootDayID, Day, UnitID, Title, ShootDate) VALUES "
                                "(%1, %2, %3, 'Day %2', '2026-01-01 00:00:00')")
                     .arg(day)
                     .arg((day + 1) / 2)
                     .arg(1 + day % 2));
        for (int scene = 1; scene <= scenes; ++scene) {
            exec(db,
                 QStringLiteral("INSERT INTO tblScene (SceneID, SceneNumber, CurrentVersionFlag, "
                                "IncludedFlag, ScriptedEighths, EstimatedRunningTime, SortOrder, HasHeading, "
                                "Slug) VALUES (%1, '%1', 1, 1, 16, 120, %1, 1, 'ROOM %1 - A ROOM WITH A LONG "
                                "HEADING THAT WRAPS')")
                     .arg(scene));
            // The first credit of every scene is on the busy day, so all 40 scenes are credited
            // there; the other two go to days 4 and 6, which are of the same unit.
            for (int credit = 0; credit < 3; ++credit)
                exec(db, QStringLiteral("INSERT INTO tblSceneCredited (SceneID, ShootDayID, EighthsCredited, "
                                        "SecondsCredited) VALUES (%1, %2, 2, 30.5)")
                             .arg(scene)
                             .arg(credit == 0 ? 2 : 2 + credit * 2));
        }
        // One counter numbers the takes, settings, links and clips alike. The keys in a table have
        // gaps but never repeat.
        qint64 id = 0;
        int minute = 0;
        // Adds a whole shot to day 2, from its slate to its clips. The shot's number serves as the
        // key of the shot and of its slate, so it must not be used twice.
        const auto addShot = [&](int shot, int takes) {
            exec(db, QStringLiteral(
                         "INSERT INTO tblShot (ShotID, ShootDayID, ShotNumber, Slates, ShotType) VALUES "
                         "(%1, 2, %1, '%1A', 'Regular')")
                         .arg(shot));
            exec(db, QStringLiteral("INSERT INTO tblSlate (SlateID, ShotID, Slate) VALUES (%1, %1, '%1A')")
                         .arg(shot));
            // Three neighbouring scenes per shot, wrapped at 40: shot 1 takes 4, 5 and 6, and shot
            // 13 takes 40, 1 and 2.
            for (int scene = 0; scene < 3; ++scene)
                exec(db, QStringLiteral(
                             "INSERT INTO tblShotScene (ShotID, SceneID, ShotOrder) VALUES (%1, %2, %3)")
                             .arg(shot)
                             .arg(1 + (shot * 3 + scene) % scenes)
                             .arg(scene + 1));
            // The camera's key is built from the shot and the camera, 11 and 12 for shot 1, and
            // the settings below repeat the sum to find it. It stays unique while a shot has fewer
            // than ten cameras.
            for (int camera = 1; camera <= 2; ++camera)
                exec(db,
                     QStringLiteral("INSERT INTO tblCamera (CameraID, ShotID, SlateID, CameraTypeID) VALUES "
                                    "(%1, %2, %2, %3)")
                         .arg(shot * 10 + camera)
                         .arg(shot)
                         .arg(camera));
            for (int take = 1; take <= takes; ++take) {
                const qint64 takeID = ++id;
                exec(db,
                     QStringLiteral("INSERT INTO tblTake (TakeID, ShotID, TakeNumber) VALUES (%1, %2, %3)")
                         .arg(takeID)
                         .arg(shot)
                         .arg(take));
                for (int camera = 1; camera <= 2; ++camera) {
                    // Every take gets its own setting for each camera, with the lens left blank.
                    // The long shot so has 100 separate settings on camera A for the lens edit to
                    // reach.
                    const qint64 setting = ++id;
                    exec(db,
                         QStringLiteral("INSERT INTO tblCameraSetting (CameraSettingID, CameraID, Lens, "
                                        "ShotDescription) VALUES (%1, %2, '', 'A description of the set-up "
                                        "that wraps in its column')")
                             .arg(setting)
                             .arg(shot * 10 + camera));
                    const qint64 tcs = ++id;
                    exec(db, QStringLiteral("INSERT INTO tblTakeCameraSetting (TakeCameraSettingID, TakeID, "
                                            "CameraSettingID) VALUES (%1, %2, %3)")
                                 .arg(tcs)
                                 .arg(takeID)
                                 .arg(setting));
                    // Takes 7, 14 and so on up to 98 give the long shot 14 second runs, and take 7
                    // gives each other shot one. With 250 takes on two cameras that makes 529
                    // clips.
                    const int runs = camera == 1 && take % 7 == 0 ? 2 : 1;
                    for (int run = 0; run < runs; ++run) {
                        // The minute runs on over all the shots, so no two clips start together.
                        // The first starts at 08:01 and the last, number 529, at 16:49, still
                        // within the day.
                        ++minute;
                        exec(db, QStringLiteral(
                                     "INSERT INTO tblClip (ClipID, TakeCameraSettingID, StartDateTime, "
                                     "ClipStatus, RecordedTime, CameraRollID, SoundRoll) VALUES (%1, %2, "
                                     "'2026-01-01 %3:%4:00', 'Active', 40, %5, '1')")
                                     .arg(++id)
                                     .arg(tcs)
                                     .arg(8 + minute / 60, 2, 10, QLatin1Char('0'))
                                     .arg(minute % 60, 2, 10, QLatin1Char('0'))
                                     .arg(camera));
                    }
                }
            }
        };
        // The long shot goes in first, as shot 1; the lens benchmark counts on finding its take 1
        // in the first row.
        addShot(1, longShotTakes);
        for (int shot = 2; shot <= otherShots + 1; ++shot)
            addShot(shot, otherShotTakes);
        exec(db, QStringLiteral("COMMIT"));
        // The rows are committed and the connection closed before the document opens the same file
        // by its path.
        m_file.close();

        m_document = std::make_unique<Document>();
        // Without an open document there is nothing to measure, so the constructor throws.
        if (!m_document->readFromURL(m_file.path(), QString::fromLatin1(Document::ProductionType)))
            throw std::runtime_error("the production did not open");
        m_window = std::make_unique<ShootDaysWindowController>(
            QString::fromLatin1(ShootDaysWindowController::WindowNibName), m_document.get(),
            m_document->currentProduction());
        m_window->window()->resize(1400, 900);
        m_day = m_document->currentProduction()->shootDayForID(2);
    }

    // The window was given a plain pointer to the document, so it is closed and destroyed first,
    // while the document is still open.
    ~BenchProduction()
    {
        m_window->close();
        m_window.reset();
        m_document->close();
    }

    ShootDaysWindowController& window() { return *m_window; }
    const std::shared_ptr<ShootDay>& day() const { return m_day; }

    // Painting is part of what is measured: each grab() renders its table at once, so work a table
    // puts off until it is shown is counted too. The casts give the list a single element type.
    void makeDayCurrent()
    {
        m_window->setCurrentlyEditingShootDay(m_day);
        for (QTableView* table :
             {static_cast<QTableView*>(m_window->lstSlates()),
              static_cast<QTableView*>(m_window->lstSlatesFixed()),
              static_cast<QTableView*>(m_window->lstWildTracks()),
              static_cast<QTableView*>(m_window->lstWildTracksFixed()),
              static_cast<QTableView*>(m_window->lstScenes()),
              static_cast<QTableView*>(m_window->lstScenesFixed()), m_window->lstSetups()})
            (void)table->grab();
    }

private:
    // The temporary file is declared first and so destroyed last, after the document that has it
    // open.
    testdb::TempProduction m_file;
    std::unique_ptr<Document> m_document;
    std::unique_ptr<ShootDaysWindowController> m_window;
    std::shared_ptr<ShootDay> m_day;
};

std::unique_ptr<BenchProduction>& benchProduction()
{
    static std::unique_ptr<BenchProduction> bench;
    return bench;
}

BenchProduction& production()
{
    // Built by the first benchmark that asks, before its measured work begins, and shared with the
    // next.
    if (!benchProduction())
        benchProduction() = std::make_unique<BenchProduction>();
    return *benchProduction();
}

void BM_MakeDayCurrent(benchmark::State& state)
{
    BenchProduction& bench = production();
    // Each run first leaves the window without a day, so that making the day current is a real
    // change and not a repeat of the one before.
    timed(
        state, "BM_MakeDayCurrent", [&] { bench.window().setCurrentlyEditingShootDay(nullptr); },
        [&] { bench.makeDayCurrent(); });
    state.counters["rows"] = double(bench.window().slatesModel()->rowCount());
}
BENCHMARK(BM_MakeDayCurrent)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_CarryTakeOneLens(benchmark::State& state)
{
    BenchProduction& bench = production();
    // The benchmark makes the day current itself, so it also works when a filter runs it alone.
    bench.makeDayCurrent();
    DayClipListModel& model = *bench.window().slatesModel();
    // The first row is take 1 of the long shot on camera A.
    const QModelIndex lens = model.index(0, model.columnOf(QStringLiteral("lens")));
    // Gives each run a new lens, 20mm, 21mm and so on, so no run writes the value that is already
    // there.
    int round = 0;
    timed(
        state, "BM_CarryTakeOneLens", [] {},
        [&] {
            model.setData(lens, QStringLiteral("%1mm").arg(20 + round++));
            // Handles the events the edit has posted, so updates put off to the event loop count
            // in the run's time.
            QCoreApplication::processEvents();
        });
}
BENCHMARK(BM_CarryTakeOneLens)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Answers every alert with 1 from code, as nobody is there to press a button and a waiting
    // alert would stop the run. It is set before the first benchmark opens the production.
    AlertWindowController::setResponder([](const AlertRequest&) { return 1; });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The production lives in a static that would otherwise last beyond main, so its window and
    // document are destroyed here while the application object still exists.
    benchProduction().reset();

    bench::Targets checks("shootdays_window");
    for (auto& [name, runs] : timings()) {
        // Sorts the recorded runs in place, which puts the median in the middle and the slowest at
        // the back.
        std::sort(runs.begin(), runs.end());
        if (name == "BM_MakeDayCurrent") {
            checks.atMost(name + " median", runs.at(runs.size() / 2), 100, "ms");
            checks.atMost(name + " slowest", runs.back(), 200, "ms");
        } else {
            // Taken by every name but BM_MakeDayCurrent, so a benchmark added later would also be
            // held to 50 ms unless it gets a branch of its own. The slowest run alone decides
            // here; a median would add nothing.
            checks.atMost(name + " slowest", runs.back(), 50, "ms");
        }
    }
    return checks.exitCode();
}
