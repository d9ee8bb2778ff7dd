// The day's report set at wrap: every item of the package made into one folder, as the shoot-days
// window's Daily Reports… makes them in folder mode, the backup through the open document's copy.
// A production of 20 days from the large-production builder whose last day has 300 takes of 40
// slates on two cameras, 60 scenes on the slates' 40 script pages with camera lines, every scene
// credited and a photo of every take; the same build with 150 takes is the half day. Every item
// must make its file with its pages and text (a miss is named and fails the run). Targets: the
// whole set under 5 s by its median and no run over 8 s; the set at most 1.2 times the sum of its
// items made one by one through the same writers, on CPU time; the 300-take day at most 2.2 times the
// 150-take day in instructions (each set counted once under callgrind, in a counting run beside the
// timed one). Prints each item's time and one JSON line per measure, and exits 1 on a miss.
#include "BenchInstructions.h"
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "app/Document.h"
#include "exports/DailyReportNames.h"
#include "platform/print/ReportFonts.h"
#include "shootdays/DailyReportSet.h"
#include "store/Production.h"
#include "support/LargeProduction.h"
#include "support/PopplerTools.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace
{

using daily_names::Item;
using large_production::LargeProduction;

constexpr int Rounds = 5;

void run(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), message ? message : "");
        std::exit(2);
    }
}

// The master unit; the takes' and clips' times within the day; the last day cut to the takes asked for (the
// last take of as many of its first slates as it takes); its 40 scenes and one more for each of its first 20
// slates, all on the slates' 40 script pages, each with a heading and two paragraphs; a camera line of every
// camera of the day over its slate's scene; every scene credited on the day; a photo of every
// take, shown on the facing pages.
void addWhatTheShapeLacks(LargeProduction& large, int takes)
{
    sqlite3* db = large.db();
    const QString last = QString::number(large.days().constLast());
    run(db, QStringLiteral("BEGIN"));
    run(db, QStringLiteral("DELETE FROM tblUnit"));
    run(db, QStringLiteral(
                "INSERT INTO tblUnit (Description,SortOrder,MasterUnitFlag) VALUES ('Main Unit',1,1)"));
    run(db, QStringLiteral("UPDATE tblShootDay SET UnitID = (SELECT UnitID FROM tblUnit)"));
    run(db, QStringLiteral("UPDATE tblProduction SET UnitID = (SELECT UnitID FROM tblUnit), MovieTitle = "
                           "'Film', IncludeRepresentativePhotos = 1"));
    // The shape's start times run past midnight (8 o'clock plus the slate's number); a day's takes
    // and clips keep their order within the 24 hours of a clock.
    for (const char* table : {"tblTake", "tblClip"})
        for (const char* column : {"StartDateTime", "EndDateTime"}) {
            // Put together as it stands: the pattern's "%02d" is no place for an argument.
            const QString c = QLatin1String(column);
            run(db, QLatin1String("UPDATE ") + QLatin1String(table) + QLatin1String(" SET ") + c +
                        QLatin1String(" = substr(") + c +
                        QLatin1String(", 1, 11) || printf('%02d', 4 + (CAST(substr(") + c +
                        QLatin1String(", 12, 2) AS INTEGER) - 8) * 19 / 40) || substr(") + c +
                        QLatin1String(", 14)"));
        }
    run(db, QStringLiteral("CREATE TEMP TABLE cut AS SELECT t.TakeID FROM tblTake t JOIN tblShot s ON "
                           "s.ShotID = t.ShotID WHERE s.ShootDayID = %1 AND t.TakeNumber = (SELECT "
                           "max(TakeNumber) FROM tblTake) AND s.ShotNumber <= (SELECT count(*) FROM tblTake "
                           "t2 JOIN tblShot s2 ON s2.ShotID = t2.ShotID WHERE s2.ShootDayID = %1) - %2")
                .arg(last)
                .arg(takes));
    run(db, QStringLiteral("DELETE FROM tblClip WHERE TakeCameraSettingID IN (SELECT TakeCameraSettingID "
                           "FROM tblTakeCameraSetting WHERE TakeID IN (SELECT TakeID FROM cut))"));
    run(db, QStringLiteral("DELETE FROM tblTakeCameraSetting WHERE TakeID IN (SELECT TakeID FROM cut)"));
    run(db, QStringLiteral("DELETE FROM tblTake WHERE TakeID IN (SELECT TakeID FROM cut)"));
    run(db, QStringLiteral("DROP TABLE cut"));
    // The day's scenes: the slate's own on the slate's page, and a second one on the first 20.
    run(db, QStringLiteral("CREATE TEMP TABLE pages AS SELECT s.ShotID, s.ShotNumber, ss.SceneID FROM "
                           "tblShot s JOIN tblShotScene ss ON ss.ShotID = s.ShotID WHERE s.ShootDayID = %1")
                .arg(last));
    run(db, QStringLiteral("UPDATE tblScene SET IncludedFlag = 1, HasHeading = 1, SortOrder = SceneID * 2, "
                           "ScriptPageNumber = (SELECT CAST(ShotNumber AS TEXT) FROM pages WHERE "
                           "pages.SceneID = tblScene.SceneID) WHERE SceneID IN (SELECT SceneID FROM pages)"));
    run(db, QStringLiteral("INSERT INTO tblScene (SceneNumber,CurrentVersionFlag,IncludedFlag,HasHeading,"
                           "ScriptedEighths,SortOrder,ScriptPageNumber) SELECT sc.SceneNumber || 'A', 1, 1, "
                           "1, 4, sc.SortOrder + 1, sc.ScriptPageNumber FROM tblScene sc JOIN pages p ON "
                           "p.SceneID = sc.SceneID WHERE p.ShotNumber <= 20"));
    run(db,
        QStringLiteral("INSERT INTO tblShotScene (ShotID,SceneID,ShotOrder) SELECT p.ShotID, a.SceneID, 2 "
                       "FROM pages p JOIN tblScene sc ON sc.SceneID = p.SceneID JOIN tblScene a ON "
                       "a.SceneNumber = sc.SceneNumber || 'A' WHERE p.ShotNumber <= 20"));
    run(db, QStringLiteral("CREATE TEMP TABLE dayScenes AS SELECT SceneID, ScriptPageNumber, SortOrder FROM "
                           "tblScene WHERE SceneID IN (SELECT SceneID FROM tblShotScene WHERE ShotID IN "
                           "(SELECT ShotID FROM pages))"));
    for (const auto& [order, type, text] :
         {std::tuple{1, 1, "INT. KITCHEN - NIGHT"},
          std::tuple{2, 2,
                     "The kettle sings. Anna takes it off the stove and pours two cups without a word."},
          std::tuple{3, 2, "Outside, the rain has not stopped since noon."}})
        run(db,
            QStringLiteral("INSERT INTO tblScriptPart (SceneID,PageOrder,PartType,ScriptText,PageNumber) "
                           "SELECT SceneID, SortOrder * 4 + %1, %2, '%3', ScriptPageNumber FROM dayScenes")
                .arg(order)
                .arg(type)
                .arg(QString::fromLatin1(text)));
    run(db, QStringLiteral("INSERT INTO tblSceneCredited (SceneID,ShootDayID,EighthsCredited,SecondsCredited,"
                           "FullyCreditedThisDay) SELECT SceneID, %1, 4, 45.5, SceneID % 2 FROM dayScenes")
                .arg(last));
    // A camera line of every camera over its slate's own scene, from the heading into the action.
    run(db,
        QStringLiteral("INSERT INTO tblCameraLine (CameraID,TakeID) SELECT c.CameraID, 0 FROM tblCamera c "
                       "WHERE c.ShotID IN (SELECT ShotID FROM pages) ORDER BY c.CameraID"));
    run(db,
        QStringLiteral("INSERT INTO tblCameraLinePart (CameraLineID,SceneID,ScriptPartIDStart,yStart,"
                       "LineType,ScriptPartPercentage) SELECT l.CameraLineID, p.SceneID, sp.ScriptPartID, "
                       "sp.PageOrder % 4, CASE sp.PageOrder % 4 WHEN 1 THEN 1 ELSE 4 END, CASE "
                       "sp.PageOrder % 4 WHEN 1 THEN 0 ELSE 0.5 END FROM tblCameraLine l JOIN tblCamera c "
                       "ON c.CameraID = l.CameraID JOIN pages p ON p.ShotID = c.ShotID JOIN tblScriptPart "
                       "sp ON sp.SceneID = p.SceneID AND sp.PageOrder % 4 IN (1, 2)"));
    run(db, QStringLiteral("DROP TABLE dayScenes"));
    run(db, QStringLiteral("DROP TABLE pages"));

    // A still of every take of the day.
    QImage still(320, 180, QImage::Format_RGB32);
    QPainter painter(&still);
    QLinearGradient sky(0, 0, 320, 180);
    sky.setColorAt(0, QColor(40, 60, 120));
    sky.setColorAt(1, QColor(220, 170, 90));
    painter.fillRect(still.rect(), sky);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    still.save(&buffer, "JPG", 80);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO tblTakePhoto (TakeID,FileName,Photo) SELECT t.TakeID, 'Still ' || t.TakeID "
        "|| '.jpg', ? FROM tblTake t JOIN tblShot s ON s.ShotID = t.ShotID WHERE s.ShootDayID = ?",
        -1, &insert, nullptr);
    sqlite3_bind_blob(insert, 1, jpeg.constData(), int(jpeg.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 2, large.days().constLast());
    if (sqlite3_step(insert) != SQLITE_DONE) {
        std::fprintf(stderr, "photos: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
    sqlite3_finalize(insert);
    run(db, QStringLiteral("COMMIT"));
}

// What the last day holds, counted from the file.
qint64 count(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    const qint64 n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return n;
}

void describe(const char* name, LargeProduction& large)
{
    sqlite3* db = large.db();
    // Times that are no time of a clock would send every row through the slow reading of a date.
    const qint64 unreal =
        count(db, QStringLiteral("SELECT (SELECT count(*) FROM tblClip WHERE StartDateTime NOT "
                                 "GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:*' "
                                 "OR substr(StartDateTime, 12, 2) > '23') + (SELECT count(*) FROM "
                                 "tblTake WHERE substr(StartDateTime, 12, 2) > '23')"));
    if (unreal != 0) {
        std::fprintf(stderr, "%s: %lld takes and clips start at no time of a clock\n", name, unreal);
        std::exit(2);
    }
    const QString day = QString::number(large.days().constLast());
    const QString shots = QStringLiteral("(SELECT ShotID FROM tblShot WHERE ShootDayID = %1)").arg(day);
    std::printf(
        "%s: %lld takes, %lld clips, %lld slates, %lld scenes on %lld script pages, %lld credits, "
        "%lld photos\n",
        name, count(db, QStringLiteral("SELECT count(*) FROM tblTake WHERE ShotID IN ") + shots),
        count(db, QStringLiteral("SELECT count(*) FROM tblClip c JOIN tblTakeCameraSetting t ON "
                                 "t.TakeCameraSettingID = c.TakeCameraSettingID JOIN tblTake k ON "
                                 "k.TakeID = t.TakeID WHERE k.ShotID IN ") +
                      shots),
        count(db, QStringLiteral("SELECT count(*) FROM tblSlate WHERE ShotID IN ") + shots),
        count(db,
              QStringLiteral("SELECT count(DISTINCT SceneID) FROM tblShotScene WHERE ShotID IN ") + shots),
        count(db, QStringLiteral("SELECT count(DISTINCT PageNumber) FROM tblScriptPart WHERE SceneID "
                                 "IN (SELECT SceneID FROM tblShotScene WHERE ShotID IN ") +
                      shots + QStringLiteral(")")),
        count(db, QStringLiteral("SELECT count(*) FROM tblSceneCredited WHERE ShootDayID = ") + day),
        count(db, QStringLiteral("SELECT count(*) FROM tblTakePhoto WHERE TakeID IN (SELECT TakeID "
                                 "FROM tblTake WHERE ShotID IN ") +
                      shots + QStringLiteral(")")));
}

struct Made {
    double totalMs = 0;
    std::map<QString, double> itemMs;
};

// One package item made into the set's folder.
using Step = std::function<void(DailyReportSet&)>;

std::vector<std::pair<QString, Step>> steps(Production& production)
{
    std::vector<std::pair<QString, Step>> all;
    const auto item = [&all](const char* name, Item which) {
        all.emplace_back(QString::fromLatin1(name), [which, name](DailyReportSet& set) {
            set.make(which, QString::fromLatin1(name), daily_names::packageName(which, set.parts()), 0);
        });
    };
    const int style = progressReportStyle(production);
    all.emplace_back(QStringLiteral("lunch"), [](DailyReportSet& set) {
        set.makeUnitGroup(
            0, QStringLiteral("lunch"),
            [](const daily_names::Parts& p, daily_names::Scope s, int) {
                return daily_names::packageName(Item::Lunch, p, s);
            },
            false);
    });
    all.emplace_back(QStringLiteral("progress"), [style](DailyReportSet& set) {
        set.makeUnitGroup(
            style, QStringLiteral("progress"),
            [](const daily_names::Parts& p, daily_names::Scope s, int) {
                return daily_names::packageName(Item::Progress, p, s);
            },
            false);
    });
    item("editor log", Item::EditorLog);
    item("editor log by roll", Item::EditorLogByRoll);
    item("editor log red", Item::EditorLogRed);
    item("editor log red by roll", Item::EditorLogRedByRoll);
    item("metadata xml", Item::MetadataXml);
    item("sim xml", Item::SimXml);
    item("editor report", Item::EditorReport);
    item("timecode log", Item::TimecodeLog);
    item("timecode log by roll", Item::TimecodeLogByRoll);
    item("timecode log photos", Item::TimecodeLogPhotos);
    item("timecode log photos by roll", Item::TimecodeLogPhotosByRoll);
    item("facing and lined", Item::FacingAndLined);
    item("facing pages", Item::FacingPages);
    item("lined script", Item::LinedScript);
    item("coverage", Item::Coverage);
    item("clip bin", Item::ClipBin);
    return all;
}

// The CPU time of the work, in milliseconds.
double elapsed(const std::function<void()>& work)
{
    const bench::CpuClock clock;
    work();
    return clock.elapsedMs();
}

// The fewest pages a report of the day takes: a page a script page for the joined pages, two for
// the facing and lined pages together.
int fewestPages(const QString& item)
{
    if (item == QLatin1String("facing and lined"))
        return 80;
    if (item == QLatin1String("facing pages") || item == QLatin1String("lined script"))
        return 40;
    return 1;
}

bool missed = false;

// Every item of the set made, with something in it: a PDF of its pages with text on its first, any
// other file not empty. A miss is named and fails the run.
void check(const char* production, const DailyReportSet& set, std::size_t items)
{
    const auto fail = [&](const QString& what) {
        std::fprintf(stderr, "MISSED (%s): %s\n", production, qPrintable(what));
        missed = true;
    };
    if (std::size_t(set.records().size()) != items)
        fail(QStringLiteral("%1 files made of %2").arg(set.records().size()).arg(items));
    for (const DailyReportSet::Record& record : set.records()) {
        const QFileInfo file(record.path);
        if (!record.made || !file.isFile() || file.size() == 0) {
            fail(QStringLiteral("%1 made nothing: %2").arg(record.item, record.reason));
            continue;
        }
        QString what = QStringLiteral("%1 bytes").arg(file.size());
        if (file.suffix() == QLatin1String("pdf")) {
            const int pages = poppler::pageCountOf(record.path);
            if (pages < fewestPages(record.item))
                fail(QStringLiteral("%1 has %2 pages").arg(record.item).arg(pages));
            if (poppler::pageText(record.path, 1).trimmed().size() < 20)
                fail(QStringLiteral("%1 has no text on its first page").arg(record.item));
            what = QStringLiteral("%1 pages").arg(pages);
        }
        std::printf("  %-28s %s\n", qPrintable(record.item), qPrintable(what));
    }
}

// The counting run: each day's whole set counted once, in a folder of its own.
void countSet(const char* name, Document& document, qint64 dayID)
{
    Production& production = *document.currentProduction();
    const auto day = production.shootDayForID(dayID);
    const auto all = steps(production);
    std::optional<DailyReportSet> set;
    std::optional<QTemporaryDir> folder;
    bench::count(
        name,
        [&] {
            set.reset();
            folder.emplace();
            set.emplace(&production, day, &document, folder->path());
        },
        [&] {
            for (const auto& [item, step] : all)
                step(*set);
            set->backup(QStringLiteral("backup"));
        });
    set.reset();
}

// One round: the whole set in one folder, and each item alone in a folder of its own.
void measure(const char* name, Document& document, qint64 dayID, std::vector<double>& whole,
             std::vector<double>& alone, std::map<QString, std::vector<double>>& perItem, int round)
{
    Production& production = *document.currentProduction();
    const auto day = production.shootDayForID(dayID);
    const auto all = steps(production);
    {
        QTemporaryDir folder;
        DailyReportSet set(&production, day, &document, folder.path());
        whole.push_back(elapsed([&] {
            for (const auto& [item, step] : all)
                step(set);
            set.backup(QStringLiteral("backup"));
        }));
        if (round == 0) {
            std::printf("%s, the set:\n", name);
            check(name, set, all.size() + 1);
        }
        double sum = 0;
        for (const auto& [item, step] : all) {
            QTemporaryDir own;
            const double ms = elapsed([&] {
                DailyReportSet alone(&production, day, &document, own.path());
                step(alone);
            });
            perItem[item].push_back(ms);
            sum += ms;
        }
        QTemporaryDir own;
        const double ms = elapsed([&] {
            DailyReportSet alone(&production, day, &document, own.path());
            alone.backup(QStringLiteral("backup"));
        });
        perItem[QStringLiteral("backup")].push_back(ms);
        alone.push_back(sum + ms);
    }
}

// The production file opened as the program opens it.
std::unique_ptr<Document> opened(const LargeProduction& large)
{
    auto document = std::make_unique<Document>();
    if (!document->readFromURL(large.path(), QString::fromLatin1(Document::ProductionType))) {
        std::fprintf(stderr, "the production did not open\n");
        std::exit(2);
    }
    return document;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ReportFonts::ensureLoaded();
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "daily_package");

    LargeProduction full({20, 40, 8, 2});
    addWhatTheShapeLacks(full, 300);
    describe("full day", full);
    LargeProduction half({20, 40, 4, 2});
    addWhatTheShapeLacks(half, 150);
    describe("half day", half);
    const auto fullDocument = opened(full);
    const auto halfDocument = opened(half);
    if (bench::counting()) {
        countSet("set of 300 takes", *fullDocument, full.days().constLast());
        countSet("set of 150 takes", *halfDocument, half.days().constLast());
        fullDocument->close();
        halfDocument->close();
        return 0;
    }

    std::vector<double> whole, alone, halfWhole, halfAlone;
    std::map<QString, std::vector<double>> perItem, halfItems;
    // The two days take turns, so that a change in the machine's other load reaches them alike.
    for (int round = 0; round < Rounds; ++round) {
        measure("full day", *fullDocument, full.days().constLast(), whole, alone, perItem, round);
        measure("half day", *halfDocument, half.days().constLast(), halfWhole, halfAlone, halfItems, round);
    }
    for (const auto& [name, times] : perItem)
        std::printf("item %-28s median %8.1f ms (half day %8.1f ms)\n", qPrintable(name),
                    bench::median(times), bench::median(halfItems[name]));

    bench::Targets targets("daily_package");
    const bench::InstructionCounts counts = counting->wait();
    targets.atMost("package of 300 takes median", bench::median(whole), 5000, "ms");
    targets.atMost("package of 300 takes slowest", *std::max_element(whole.cbegin(), whole.cend()), 8000,
                   "ms");
    targets.ratioAtMost("package / its items made alone", bench::median(whole), bench::median(alone), 1.2);
    targets.ratioAtMost("300 takes / 150 takes", counts.of("set of 300 takes"), counts.of("set of 150 takes"),
                        2.2);
    fullDocument->close();
    halfDocument->close();
    if (missed)
        std::fprintf(stderr, "MISSED: an item of the set made nothing or too little (above)\n");
    return missed ? 1 : targets.exitCode();
}
