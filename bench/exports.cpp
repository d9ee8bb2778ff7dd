// The exports of the Reports menu on a large production: 20 shoot days of 10 shots of 5 takes on two
// cameras, to which this program adds 500 scenes of 6 characters and 8 department notes each and
// 1 000 photos of 60 KB. Measures:
//   - the companion viewer's export of all photos, against a baseline in the same run that reads
//     the same tables and photos with plain prepared statements and writes as many bytes (the data
//     file and one file per photo): at most 3 times the baseline;
//   - the rise of the process's peak resident memory over the viewer exports: at most 200 MB;
//   - the long-form breakdown CSV of the 500 scenes, built and written: under 1 s.
// One JSON line per measure; exit status 1 on a miss.
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "exports/BreakdownCsvExport.h"
#include "exports/CompanionViewerExport.h"
#include "store/Production.h"
#include "support/LargeProduction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{

using bench::timed;
using bench::timings;

constexpr int SceneCount = 500;
// Both the number of photos dress() inserts and the number the export must report as written, so
// the two sides change together.
constexpr int PhotoCount = 1000;
// 60 * 1024 is 61 440 bytes a photo, about 59 MB for the 1 000 together. Holding them all in
// memory at once would already use more than a quarter of the 200 MB allowed for the rise.
constexpr int PhotoBytes = 60 * 1024;

// For statements without parameters or rows. A failure ends the program with status 2, which keeps
// a broken setup apart from status 1, a missed target.
void run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "");
        std::exit(2);
    }
}

// The caller owns the returned statement and must finalize it. Bad SQL ends the program here, so
// callers use the result without a check.
sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(2);
    }
    return statement;
}

// Runs one bound insert and makes the statement ready for the next. SQLITE_DONE says only that the
// statement ran through: an INSERT ... SELECT whose SELECT finds nothing also ends this way.
void stepDone(sqlite3* db, sqlite3_stmt* statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE) {
        std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the next
    // round of the caller's loop depends on this.
    sqlite3_reset(statement);
}

// The scenes, their characters and notes, and the photos this benchmark adds.
void dress(sqlite3* db)
{
    // One transaction around some 8 500 inserts; without it SQLite would commit each insert by
    // itself, which is far slower on a file.
    run(db, "BEGIN");
    sqlite3_stmt* character =
        prepare(db, "INSERT INTO tblCharacter (CharacterNumber, CharacterName) VALUES (?, ?)");
    for (int i = 1; i <= 30; ++i) {
        sqlite3_bind_int64(character, 1, i);
        const QByteArray name = QStringLiteral("CHARACTER %1").arg(i).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since name is gone at the end of this
        // round.
        sqlite3_bind_text(character, 2, name.constData(), -1, SQLITE_TRANSIENT);
        stepDone(db, character);
    }
    sqlite3_finalize(character);
    // The builder's own scenes become earlier versions: the breakdown holds the 500 scenes alone.
    run(db, "UPDATE tblScene SET CurrentVersionFlag = 0");
    sqlite3_stmt* scene =
        prepare(db, "INSERT INTO tblScene (SceneNumber, CurrentVersionFlag, IncludedFlag, SortOrder, "
                    "ScriptedEighths, EstimatedRunningTime, Slug, ExtrasNotes, SetNotes, Questions) "
                    "VALUES (?, 1, 1, ?, 11, 95.5, 'He crosses to the \"window\" and waits.', "
                    "'12 diners', 'practical lamps', 'Which door?')");
    sqlite3_stmt* inScene =
        prepare(db, "INSERT INTO tblCharacterInScene (SceneID, CharacterID) VALUES (?, ?)");
    sqlite3_stmt* note =
        prepare(db, "INSERT INTO tblSceneCharacterNote (SceneID, CharacterID, DepartmentID, "
                    "ItemsNotes, GeneralNotes) VALUES (?, ?, ?, 'hat, coat, scarf,', 'worn')");
    for (int i = 1; i <= SceneCount; ++i) {
        // Numbers run from 1001 to 1500, all of four digits, so sorting them as text gives the
        // same order as SortOrder.
        const QByteArray number = QByteArray::number(1000 + i);
        sqlite3_bind_text(scene, 1, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(scene, 2, i);
        stepDone(db, scene);
        // Must be read before the inserts below, because each of them may replace the connection's
        // last row id.
        const qint64 sceneID = sqlite3_last_insert_rowid(db);
        for (int c = 0; c < 6; ++c) {
            sqlite3_bind_int64(inScene, 1, sceneID);
            // Six different characters in a row, wrapping after 30: scene 28 gets 29, 30, 1, 2, 3
            // and 4.
            sqlite3_bind_int64(inScene, 2, 1 + (i + c) % 30);
            stepDone(db, inScene);
        }
        for (int n = 0; n < 8; ++n) {
            sqlite3_bind_int64(note, 1, sceneID);
            // The first six notes go to the scene's own characters, the seventh to the next
            // character, who is not linked to the scene, and the eighth to id 0, outside the range
            // 1 to 30. For scene 1 that is 2 to 7, then 8, then 0.
            sqlite3_bind_int64(note, 2, n == 7 ? 0 : 1 + (i + n) % 30);
            // Departments 1 to 4, each used twice in a scene: notes 0 and 4 share department 1 but
            // differ in character.
            sqlite3_bind_int64(note, 3, 1 + n % 4);
            stepDone(db, note);
        }
    }
    sqlite3_finalize(scene);
    sqlite3_finalize(inScene);
    sqlite3_finalize(note);
    // The take is picked by its position in TakeID order, so no ids need to be known here. A
    // position past the last take inserts no photo and raises no error; the count check after the
    // export is what would show it.
    sqlite3_stmt* photo = prepare(db, "INSERT INTO tblTakePhoto (TakeID, FileName, Photo) "
                                      "SELECT TakeID, ?, ? FROM tblTake ORDER BY TakeID LIMIT 1 OFFSET ?");
    QByteArray image(PhotoBytes, 'p');
    for (int i = 0; i < PhotoCount; ++i) {
        const QByteArray name = QStringLiteral("photos/day/still-%1.jpg").arg(i).toUtf8();
        // Changes the first byte so that neighbouring photos differ; the value repeats after 256
        // photos.
        image[0] = char(i);
        sqlite3_bind_text(photo, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(photo, 2, image.constData(), int(image.size()), SQLITE_TRANSIENT);
        // The 20 x 10 x 5 = 1 000 takes get one photo each. With a larger PhotoCount the positions
        // would start again at the first take.
        sqlite3_bind_int64(photo, 3, i % 1000);
        stepDone(db, photo);
    }
    sqlite3_finalize(photo);
    run(db, "COMMIT");
}

// Shared by the benchmarks. dataFileBytes is set by the viewer export and read by the baseline, so
// the export has to run first.
struct Fixture {
    std::unique_ptr<large_production::LargeProduction> large;
    std::unique_ptr<QTemporaryDir> out;
    qint64 dataFileBytes = 0;
};

// Builds the production on the first call, from inside a benchmark, and hands the same one to
// later callers. The cost falls on whichever benchmark asks first, before its timed part.
Fixture& fixture()
{
    static Fixture f;
    if (!f.large) {
        f.large = std::make_unique<large_production::LargeProduction>(large_production::Shape{20, 10, 5, 2});
        dress(f.large->db());
        f.out = std::make_unique<QTemporaryDir>();
    }
    return f;
}

// Empties the folder left by the previous round, so that every round creates its files anew
// instead of overwriting them.
QString freshFolder(const char* name)
{
    const QString folder = fixture().out->filePath(QString::fromLatin1(name));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// This is a high-water mark for the whole process: it does not fall when memory is freed. On Linux
// ru_maxrss is in kilobytes.
qint64 peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

qint64 peakBefore = 0;
qint64 peakAfter = 0;

void BM_ViewerExportAllPhotos(benchmark::State& state)
{
    Fixture& f = fixture();
    Production& store = *f.large->production();
    QString folder;
    // Taken after fixture() has built the production, so that the memory used for building is
    // already in the starting figure.
    peakBefore = peakResidentKilobytes();
    timed(
        state, "viewer", [&] { folder = freshFolder("viewer"); },
        [&] {
            CompanionViewerExport exporter(store, f.large->path());
            const CompanionViewerOutcome outcome = exporter.run(
                folder, CompanionViewerExport::Photos::All, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
            // An export that left photos out would look fast, so a short count stops the program
            // instead of giving a timing.
            if (!outcome.succeeded || outcome.photosWritten != PhotoCount) {
                std::fprintf(stderr, "the export failed: %s\n", outcome.reason.toUtf8().constData());
                std::exit(2);
            }
            f.dataFileBytes = QFileInfo(outcome.dataFile).size();
        });
    peakAfter = peakResidentKilobytes();
    state.counters["data_bytes"] = double(f.dataFileBytes);
}

// The same rows read with plain statements, as many bytes written into a data file, and every
// photo read and written to a file of its own.
void BM_PlainBaseline(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* db = f.large->db();
    // tblTakePhoto is left out because its rows are read further down, together with their images.
    static const char* const tables[] = {"tblEighthsChanged",
                                         "tblParticipant",
                                         "tblCharacter",
                                         "tblScriptRevision",
                                         "tblShootDay",
                                         "tblSceneLocation",
                                         "tblSceneCredited",
                                         "tblScene",
                                         "tblCharacterInScene",
                                         "tblScriptPart",
                                         "tblShot",
                                         "tblShotScene",
                                         "tblSlate",
                                         "tblCamera",
                                         "tblCameraLine",
                                         "tblCameraLinePart",
                                         "tblCameraSetting",
                                         "tblTake",
                                         "tblTakeCameraSetting",
                                         "tblClip",
                                         "tblCameraRoll",
                                         "tblActionNote",
                                         "tblActionNoteTake",
                                         "tblDialogChange",
                                         "tblDialogChangeTake"};
    QString folder;
    timed(
        state, "baseline", [&] { folder = freshFolder("baseline"); },
        [&] {
            QFile data(folder + QStringLiteral("/data.corvinaxml"));
            data.open(QIODevice::WriteOnly);
            QByteArray buffer;
            qint64 written = 0;
            for (const char* table : tables) {
                sqlite3_stmt* statement =
                    prepare(db, QByteArray(QByteArray("SELECT * FROM ") + table).constData());
                while (sqlite3_step(statement) == SQLITE_ROW)
                    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                        buffer += "<C>";
                        // A NULL column comes back as a null pointer, which QByteArray appends as
                        // nothing, leaving an empty pair of tags.
                        buffer += reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                        buffer += "</C>";
                    }
                sqlite3_finalize(statement);
                // Checked once per table, so the buffer can grow past 1 MB by the size of a table.
                // What remains is carried on into the photo rows and written after them.
                if (buffer.size() > (1 << 20)) {
                    written += data.write(buffer);
                    buffer.clear();
                }
            }
            sqlite3_stmt* photos =
                prepare(db, "SELECT TakePhotoID, TakeID, FileName, ExportedForViewer FROM tblTakePhoto");
            // Images are fetched one at a time by key, so the statement walking the list does not
            // carry them.
            sqlite3_stmt* blob = prepare(db, "SELECT Photo FROM tblTakePhoto WHERE TakePhotoID = ?");
            while (sqlite3_step(photos) == SQLITE_ROW) {
                buffer += "<TAKEPHOTO>";
                buffer += reinterpret_cast<const char*>(sqlite3_column_text(photos, 2));
                buffer += "</TAKEPHOTO>";
                sqlite3_bind_int64(blob, 1, sqlite3_column_int64(photos, 0));
                if (sqlite3_step(blob) == SQLITE_ROW) {
                    QFile file(folder + QStringLiteral("/photo-%1.jpg").arg(sqlite3_column_int64(photos, 0)));
                    file.open(QIODevice::WriteOnly);
                    // The blob pointer belongs to the statement and is valid only until the reset
                    // below, so the file is written first.
                    file.write(static_cast<const char*>(sqlite3_column_blob(blob, 0)),
                               sqlite3_column_bytes(blob, 0));
                }
                sqlite3_reset(blob);
            }
            sqlite3_finalize(photos);
            sqlite3_finalize(blob);
            written += data.write(buffer);
            // As many bytes as the export's data file.
            if (written < f.dataFileBytes)
                data.write(QByteArray(f.dataFileBytes - written, ' '));
            // Cuts the file back when the rows came to more bytes than the export's data file; the
            // padding above covers the opposite case.
            data.resize(std::max(f.dataFileBytes, qint64(0)));
        });
}

void BM_LongFormCsv(benchmark::State& state)
{
    Fixture& f = fixture();
    Production& store = *f.large->production();
    QString folder;
    timed(
        state, "csv", [&] { folder = freshFolder("csv"); },
        [&] {
            // Building the text and writing it stand in the same function, so the one figure
            // covers both.
            const QString text = BreakdownCsvExport::text(store, BreakdownCsvExport::Form::Long);
            QString reason;
            if (!BreakdownCsvExport::write(folder + QStringLiteral("/Large LongFormBreakdown.csv"), text,
                                           reason)) {
                std::fprintf(stderr, "the CSV was not written: %s\n", reason.toUtf8().constData());
                std::exit(2);
            }
        });
}

// Benchmarks run in the order registered. The viewer export must stay first: the baseline needs
// its file size, and an earlier benchmark with a higher memory peak would hide the export's own
// rise. Three iterations give the median a middle value.
BENCHMARK(BM_ViewerExportAllPhotos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PlainBaseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_LongFormCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the options it knows from argv, so anything left is a mistake
    // and nothing is run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The keys must match the names given to timed() in the benchmarks.
    const double viewer = bench::median(timings()["viewer"]);
    const double baseline = bench::median(timings()["baseline"]);
    const double csv = bench::median(timings()["csv"]);
    bench::Targets checks("exports");
    // With a baseline of 400 ms, for example, the export may take up to 1 200 ms.
    checks.ratioAtMost("viewer export, all photos / plain baseline", viewer, baseline, 3);
    // Kilobytes to megabytes: a rise of 102 400 KB gives 100.001. The added 0.001 keeps the figure
    // above zero when the peak did not move.
    checks.atMost("viewer export peak resident rise", double(peakAfter - peakBefore) / 1024.0 + 0.001, 200,
                  "MB");
    checks.atMost("long-form CSV of 500 scenes", csv, 1000, "ms");
    return checks.exitCode();
}
