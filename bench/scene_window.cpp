// The scene window on a scene of twelve parts and eight characters, in a production of 2,000
// current scenes and in one of 20 built alike: opening it on the scene up to its first paint, and
// Next to the following scene. Medians of at most 100 ms to open and 50 ms for Next, and the large
// production's instructions at most twice the small one's. In the large production also: the shots tab
// of a scene of 300 clips over 100 takes, from the tab switch to its first paint, at most 100 ms
// and 12 times the instructions of the same scene cut to 30 clips; the attachments tab of 200 pictures at
// most 1.5 times decoding their 200 thumbnails alone. The program answers 1 when one misses.
#include "BenchSceneProduction.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "editors/SceneScriptPartsPanel.h"
#include "editors/SceneWindowController.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "support/TestDatabases.h"
#include "ui/Thumbnails.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMainWindow>
#include <QTabWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace
{

using bench::timed;
using bench::timings;

// Keyed by the number of current scenes, so the benchmarks that ask for the same size share one
// production and the cost of building it is paid once. The map is a static that would outlive the
// application, which is why main empties it by hand.
std::map<int, std::unique_ptr<bench::SceneProduction>>& productions()
{
    static std::map<int, std::unique_ptr<bench::SceneProduction>> all;
    return all;
}

// The first call for a size builds the production and later calls answer the same one. A size
// other than the default count replaces every field of the size, not just the scene count. The
// reference stays good until main clears the map, since adding another size to a std::map moves
// nothing.
bench::SceneProduction& production(int scenes)
{
    // operator[] puts an empty pointer in for a new key, and the test below takes that as not
    // built yet.
    auto& made = productions()[scenes];
    if (!made) {
        bench::SceneProductionSize size;
        if (scenes != size.currentScenes)
            size = {scenes, 3, 2, 15, 30, 4};
        made = std::make_unique<bench::SceneProduction>(size, true);
        made->document().displaySceneList(1);
    }
    return *made;
}

// A scene window of the document on the full scene, shown and painted once.
std::unique_ptr<SceneWindowController> openOnFullScene(bench::SceneProduction& bench)
{
    Document& document = bench.document();
    Production* store = document.currentProduction();
    auto window = std::make_unique<SceneWindowController>(document, store, false);
    // retainScene is handed the borrowed list to fill, so it has to run before first() is read.
    Borrowing<Scene> scene(store, &ProductionCache::releaseScenes);
    store->retainScene(scene.records(), bench.fullSceneNumber());
    window->setScene(scene.first());
    // The fixed size gives each run the same area to lay out and paint. grab() renders into a
    // pixmap at once, without waiting for the event loop, so the paint falls inside the caller's
    // measured work.
    window->window()->resize(878, 720);
    (void)window->window()->grab();
    return window;
}

void BM_OpenOnScene(benchmark::State& state)
{
    bench::SceneProduction& bench = production(int(state.range(0)));
    // main looks the runs and the instruction counts up under this same text, such as
    // BM_OpenOnScene/2000, so the two must change together.
    const std::string name = "BM_OpenOnScene/" + std::to_string(state.range(0));
    std::unique_ptr<SceneWindowController> window;
    // The previous run's window goes in the preparing step, so tearing it down is not counted as
    // part of opening the next one.
    timed(
        state, name.c_str(), [&] { window.reset(); }, [&] { window = openOnFullScene(bench); });
    // The last window is still open here, and its number of parts is shown beside the times as a
    // sign that the full scene was really loaded.
    state.counters["parts"] = double(window ? window->scriptPartsPanel()->scriptParts().size() : 0);
    window.reset();
}
BENCHMARK(BM_OpenOnScene)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// One window serves all the runs, so this measures only the step to the following scene and its
// paint, not the making of a window.
void BM_Next(benchmark::State& state)
{
    bench::SceneProduction& bench = production(int(state.range(0)));
    const std::string name = "BM_Next/" + std::to_string(state.range(0));
    std::unique_ptr<SceneWindowController> window = openOnFullScene(bench);
    timed(
        state, name.c_str(),
        [&] {
            // Puts the window back on the full scene before each run. Without this every Next
            // would start one scene further on, and the runs would measure different scenes.
            Production* store = bench.document().currentProduction();
            Borrowing<Scene> scene(store, &ProductionCache::releaseScenes);
            store->retainScene(scene.records(), bench.fullSceneNumber());
            window->setScene(scene.first());
        },
        [&] {
            window->sceneNext();
            (void)window->window()->grab();
        });
    window.reset();
}
BENCHMARK(BM_Next)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// A current scene of the large production with one shot of three cameras and takes × 3 clips;
// answers its key.
qint64 addShotScene(sqlite3* db, const QString& number, int takes)
{
    // Writes the rows from the scene down to the clips with plain SQL. Each insert needs its
    // parent's key, so last() has to be read before the next insert replaces it.
    const auto exec = [db](const QString& sql) { testdb::exec(db, sql); };
    const auto last = [db] { return qint64(sqlite3_last_insert_rowid(db)); };
    // One transaction for the lot: with 100 takes that is 710 inserts, which would otherwise each
    // be committed separately.
    exec(QStringLiteral("BEGIN"));
    exec(QStringLiteral(
             "INSERT INTO tblScene (SceneNumber, CurrentVersionFlag, IncludedFlag, SortOrder) VALUES "
             "('%1', 1, 1, 90000)")
             .arg(number));
    const qint64 scene = last();
    exec(QStringLiteral("INSERT INTO tblShot (ShootDayID, Slates, ShotType) VALUES (1, '%1A', 'Regular')")
             .arg(number));
    const qint64 shot = last();
    exec(QStringLiteral("INSERT INTO tblShotScene (ShotID, SceneID, ShotOrder) VALUES (%1, %2, 1)")
             .arg(shot)
             .arg(scene));
    exec(QStringLiteral("INSERT INTO tblSlate (ShotID, Slate) VALUES (%1, '%2A')").arg(shot).arg(number));
    const qint64 slate = last();
    // One setting per camera, made once and linked to every take, so the number of takes changes
    // the links and clips but not the cameras.
    QList<qint64> settings;
    for (int camera = 1; camera <= 3; ++camera) {
        exec(QStringLiteral("INSERT INTO tblCamera (ShotID, SlateID, CameraTypeID) VALUES (%1, %2, %3)")
                 .arg(shot)
                 .arg(slate)
                 .arg(camera));
        // The argument is worked out before the statement runs, so last() is still the camera's
        // key here; on the line after, it is the key of the new setting.
        exec(QStringLiteral(
                 "INSERT INTO tblCameraSetting (CameraID, ShotDescription) VALUES (%1, 'wide and slow')")
                 .arg(last()));
        settings << last();
    }
    // Each take adds three links and three clips, one per camera: 100 takes give 300 clips and 10
    // takes give 30.
    for (int take = 1; take <= takes; ++take) {
        exec(QStringLiteral("INSERT INTO tblTake (ShotID, TakeNumber) VALUES (%1, %2)").arg(shot).arg(take));
        const qint64 takeID = last();
        for (const qint64 setting : settings) {
            exec(QStringLiteral("INSERT INTO tblTakeCameraSetting (TakeID, CameraSettingID) VALUES (%1, %2)")
                     .arg(takeID)
                     .arg(setting));
            // A clip hangs on the link between take and setting, whose key last() gives here, and
            // not on the take itself.
            exec(QStringLiteral("INSERT INTO tblClip (TakeCameraSettingID, ClipStatus, RecordedTime, "
                                "TechnicalComments) VALUES (%1, 'Circle', 75.5, 'soft in the first half')")
                     .arg(last()));
        }
    }
    exec(QStringLiteral("COMMIT"));
    return scene;
}

// A scene of the large production with the pictures linked, each with an object of 200 KB and
// the thumbnail a drop stores; answers its key.
qint64 addPictureScene(sqlite3* db, int pictures)
{
    // The picture is drawn and encoded in memory and its thumbnail made once; all the attachments
    // then store the same thumbnail bytes.
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray thumbnail = Thumbnails::thumbnailFromData(png);
    // Filler of 204,800 bytes and no picture. Over 200 attachments it comes to about 40 MB, so a
    // tab that read the objects as well as the thumbnails would show it against the baseline.
    const QByteArray object(200 * 1024, 'x');
    testdb::exec(db, QStringLiteral("BEGIN"));
    testdb::exec(db, QStringLiteral("INSERT INTO tblScene (SceneNumber, CurrentVersionFlag, IncludedFlag, "
                                    "SortOrder) VALUES ('PICS', 1, 1, 90001)"));
    const qint64 scene = sqlite3_last_insert_rowid(db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tblAttachment (Title, ObjectType, Object, Thumbnail) VALUES (?, 2, ?, ?)",
                       -1, &insert, nullptr);
    for (int i = 0; i < pictures; ++i) {
        const QByteArray title = QByteArray("Picture ") + QByteArray::number(i);
        // The title lives for one pass of the loop, so SQLite is told to copy it. The two blobs
        // outlive the statement and are bound by pointer, which spares a copy of 200 KB per
        // picture.
        sqlite3_bind_text(insert, 1, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, object.constData(), int(object.size()), SQLITE_STATIC);
        sqlite3_bind_blob(insert, 3, thumbnail.constData(), int(thumbnail.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        // A statement that has been stepped must be reset before new values can be bound. The row
        // id read for the link below is still the attachment's, as that text is built before the
        // link is inserted.
        sqlite3_reset(insert);
        testdb::exec(db,
                     QStringLiteral("INSERT INTO tblEntityAttachment (AttachmentID, EntityID, EntityType, "
                                    "SortOrder) VALUES (%1, %2, 1, %3)")
                         .arg(sqlite3_last_insert_rowid(db))
                         .arg(scene)
                         .arg(i));
    }
    sqlite3_finalize(insert);
    testdb::exec(db, QStringLiteral("COMMIT"));
    return scene;
}

// The keys belong to the database of the 2,000-scene production, so they are of no use once that
// production is gone; main clears both maps together.
std::map<int, qint64>& tabScenes()
{
    static std::map<int, qint64> scenes;
    return scenes;
}

// The scene of the kind (300 or 30 clips, or 0 for the pictures) in the large production.
qint64 tabScene(int kind)
{
    // A scene is inserted on the first request only. The attachments tab and its baseline both ask
    // for kind 0 and so work on the same 200 pictures.
    auto& scenes = tabScenes();
    if (!scenes.count(kind)) {
        sqlite3* db = production(2000).document().database();
        // The clip count divided by three cameras gives the takes: 300 / 3 = 100 and 30 / 3 = 10.
        scenes[kind] =
            kind == 0
                ? addPictureScene(db, 200)
                : addShotScene(db, kind == 300 ? QStringLiteral("9300") : QStringLiteral("9030"), kind / 3);
    }
    return scenes[kind];
}

// Does what openOnFullScene does, but finds the scene by its key and always in the large
// production.
std::unique_ptr<SceneWindowController> openOn(qint64 sceneID)
{
    Document& document = production(2000).document();
    Production* store = document.currentProduction();
    auto window = std::make_unique<SceneWindowController>(document, store, false);
    Borrowing<Scene> scene(store, &ProductionCache::releaseScenes);
    store->retainScene(scene.records(), sceneID);
    window->setScene(scene.first());
    window->window()->resize(878, 720);
    (void)window->window()->grab();
    return window;
}

// From the script tab to the tab's first paint.
void switchTo(benchmark::State& state, const char* name, qint64 sceneID, int tab)
{
    std::unique_ptr<SceneWindowController> window = openOn(sceneID);
    timed(
        state, name,
        [&] {
            // Going back to the first tab and painting it makes every run a real switch, since
            // setting a tab that is already current changes nothing.
            window->tbTabs()->setCurrentIndex(0);
            (void)window->window()->grab();
        },
        [&] {
            // Callers count tabs from 1 and QTabWidget from 0, so the shots tab, 10, is index 9
            // and the attachments tab, 15, is index 14.
            window->tbTabs()->setCurrentIndex(tab - 1);
            (void)window->window()->grab();
        });
    window.reset();
}

void BM_ShotsTab(benchmark::State& state)
{
    const std::string name = "BM_ShotsTab/" + std::to_string(state.range(0));
    switchTo(state, name.c_str(), tabScene(int(state.range(0))), 10);
}
// The run on 30 clips has no time limit of its own; main uses only its instruction count, as the
// base of the ratio.
BENCHMARK(BM_ShotsTab)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_AttachmentsTab(benchmark::State& state)
{
    switchTo(state, "BM_AttachmentsTab", tabScene(0), 15);
}
BENCHMARK(BM_AttachmentsTab)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The baseline: the 200 thumbnails read and decoded, no object bytes read.
void BM_DecodeThumbnails(benchmark::State& state)
{
    const qint64 scene = tabScene(0);
    sqlite3* db = production(2000).document().database();
    timed(
        state, "BM_DecodeThumbnails", [] {},
        [&] {
            sqlite3_stmt* select = nullptr;
            // Preparing and finalizing the query belong to the measured work. The filter on
            // EntityType 1 matches the links addPictureScene writes.
            sqlite3_prepare_v2(db,
                               "SELECT a.Thumbnail FROM tblAttachment a JOIN tblEntityAttachment l ON "
                               "l.AttachmentID = a.AttachmentID WHERE l.EntityID = ? AND l.EntityType = 1",
                               -1, &select, nullptr);
            sqlite3_bind_int64(select, 1, scene);
            int decoded = 0;
            while (sqlite3_step(select) == SQLITE_ROW) {
                // The column's memory is good only until the next step, so the bytes are copied
                // before decoding.
                const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                                       sqlite3_column_bytes(select, 0));
                decoded += QImage::fromData(bytes).isNull() ? 0 : 1;
            }
            sqlite3_finalize(select);
            // Keeps the compiler from dropping the decoding because its result is not used.
            benchmark::DoNotOptimize(decoded);
        });
}
BENCHMARK(BM_DecodeThumbnails)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// Sorts a copy, so the recorded runs keep their order. With 15 runs the answer is index 7, the
// eighth; an empty list gives 0.0.
double median(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs.empty() ? 0.0 : runs.at(runs.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the QApplication is made, because its constructor picks the platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    // Only the outer run starts a counting run; without the test the counted program would start
    // another in turn. The filter names just the benchmarks whose instructions are compared below,
    // which leaves out the attachments tab, judged by time.
    if (!bench::counting())
        counting.emplace(
            argv[0], "scene_window",
            QStringList{QStringLiteral("--benchmark_filter=BM_OpenOnScene|BM_Next|BM_ShotsTab")});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The documents and their windows go while the application is still there.
    productions().clear();
    tabScenes().clear();
    // The counting run is there for its instructions, so it leaves before the time checks. Past
    // this point counting is sure to hold a value.
    if (bench::counting())
        return 0;
    const bench::InstructionCounts counts = counting->wait();

    bench::Targets checks("scene_window");
    for (const char* measure : {"BM_OpenOnScene", "BM_Next"}) {
        const double large = median(timings()[std::string(measure) + "/2000"]);
        const double small = median(timings()[std::string(measure) + "/20"]);
        // The same time limit goes for both sizes, while the ratio allows twice the instructions
        // for a hundred times the scenes.
        const double target = std::string(measure) == "BM_Next" ? 50 : 100;
        checks.atMost(std::string(measure) + "/2000 median", large, target, "ms");
        checks.atMost(std::string(measure) + "/20 median", small, target, "ms");
        checks.ratioAtMost(std::string(measure) + " 2000 / 20", counts.of(std::string(measure) + "/2000"),
                           counts.of(std::string(measure) + "/20"), 2.0);
    }
    const double shots = median(timings()["BM_ShotsTab/300"]);
    checks.atMost("BM_ShotsTab/300 median", shots, 100, "ms");
    // Ten times the clips would cost at most about ten times the instructions if the work grows in
    // step with them; 12 leaves some room, and growth with the square would come near 100.
    checks.ratioAtMost("BM_ShotsTab 300 / 30", counts.of("BM_ShotsTab/300"), counts.of("BM_ShotsTab/30"),
                       12.0);
    // Both sides are times from this same run, so the speed of the machine largely cancels out.
    checks.ratioAtMost("BM_AttachmentsTab / BM_DecodeThumbnails", median(timings()["BM_AttachmentsTab"]),
                       median(timings()["BM_DecodeThumbnails"]), 1.5);
    return checks.exitCode();
}
