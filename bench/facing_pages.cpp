// The script facing pages as the supervisor prints them for the editor. First one facing page of
// 400 clips and 200 representative photos (432 x 324 JPEG, as representative copies are stored),
// made, counted and then printed page by page, each page alone, against the same page with half as
// many clips and photos; every photo must be decoded once. Then the facing and lined script of the
// fixed 120-page screenplay as one run into one PDF, against the lined pages alone in the same run.
// Targets: the big facing page at most 3 s of CPU time and at most 2.3 times the half one's
// instructions; the run at most 10 s and at most 2.5 times the lined pages alone. Prints one JSON line per
// measure and exits 1 on a miss.
#include "BenchInstructions.h"
#include "BenchLinedProduction.h"
#include "BenchProductionFile.h"
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "reports/ReportPaper.h"
#include "reports/scriptpages/ReportFacingPage.h"
#include "reports/scriptpages/ScriptPagesPrintRun.h"
#include "store/Production.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <vector>

namespace
{

using namespace bench::linedproduction;

constexpr int Rounds = 3;

QByteArray representativeJpeg(int n)
{
    QImage image(432, 324, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 432, 324);
    gradient.setColorAt(0, QColor::fromHsv((n * 37) % 360, 120, 200));
    gradient.setColorAt(1, QColor::fromHsv((n * 37 + 90) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// Script page page: one scene with one action, and shots of it whose clips number clips (two
// takes of two clips each a shot) with one photo a take.
void shootPage(sqlite3* db, const QString& page, int clips, qint64 day)
{
    exec(db, QStringLiteral("INSERT INTO tblScene (SceneNumber, SortOrder, ScriptPageNumber, IncludedFlag, "
                            "CurrentVersionFlag, ScriptRevisionID) VALUES ('%1', %1, '%1', 1, 1, 1)")
                 .arg(page));
    const qint64 scene = sqlite3_last_insert_rowid(db);
    exec(db,
         QStringLiteral("INSERT INTO tblScriptPart (SceneID, PageOrder, PartType, ScriptText, PageNumber) "
                        "VALUES (%1, 1, 2, 'The room.', '%2')")
             .arg(scene)
             .arg(page));
    sqlite3_stmt* photo = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (?, ?)", -1, &photo, nullptr);
    for (int s = 0; s < clips / 4; ++s) {
        const QString slate = page + u'-' + QString::number(s + 1);
        exec(db,
             QStringLiteral("INSERT INTO tblShot (ShootDayID, ShotNumber, Slates, ShotType) VALUES (%1, %2, "
                            "'%3', 'Regular')")
                 .arg(day)
                 .arg(s + 1)
                 .arg(slate));
        const qint64 shot = sqlite3_last_insert_rowid(db);
        exec(db, QStringLiteral("INSERT INTO tblShotScene (ShotID, SceneID, ShotOrder) VALUES (%1, %2, 1)")
                     .arg(shot)
                     .arg(scene));
        exec(db,
             QStringLiteral("INSERT INTO tblSlate (ShotID, Slate) VALUES (%1, '%2')").arg(shot).arg(slate));
        const qint64 slateID = sqlite3_last_insert_rowid(db);
        exec(db,
             QStringLiteral("INSERT INTO tblCamera (ShotID, SlateID, CameraTypeID, CameraModeID) VALUES (%1, "
                            "%2, 1, 0)")
                 .arg(shot)
                 .arg(slateID));
        const qint64 camera = sqlite3_last_insert_rowid(db);
        exec(db, QStringLiteral(
                     "INSERT INTO tblCameraSetting (CameraID, ShotDescription, Lens, FrameRate) VALUES "
                     "(%1, 'Over the shoulder, the window behind her', '50mm', '24')")
                     .arg(camera));
        const qint64 setting = sqlite3_last_insert_rowid(db);
        for (int t = 1; t <= 2; ++t) {
            exec(db,
                 QStringLiteral("INSERT INTO tblTake (ShotID, TakeNumber) VALUES (%1, %2)").arg(shot).arg(t));
            const qint64 take = sqlite3_last_insert_rowid(db);
            exec(db,
                 QStringLiteral("INSERT INTO tblTakeCameraSetting (TakeID, CameraSettingID) VALUES (%1, %2)")
                     .arg(take)
                     .arg(setting));
            const qint64 takeSetting = sqlite3_last_insert_rowid(db);
            for (int c = 0; c < 2; ++c)
                exec(db,
                     QStringLiteral("INSERT INTO tblClip (TakeCameraSettingID, ClipStatus, SoundRoll, "
                                    "RecordedTime, StartDateTime, TechnicalComments) VALUES (%1, '%2', '%3', "
                                    "%4, '2024-03-14 %5:%6:00', 'Boom shadow on the wall')")
                         .arg(takeSetting)
                         .arg(c == 0 ? QStringLiteral("Circle") : QStringLiteral("Active"))
                         .arg(1 + s / 10)
                         .arg(30 + s)
                         .arg(8 + s / 60, 2, 10, QLatin1Char('0'))
                         .arg(s % 60, 2, 10, QLatin1Char('0')));
            const QByteArray bytes = representativeJpeg(s * 2 + t);
            sqlite3_bind_int64(photo, 1, take);
            sqlite3_bind_blob(photo, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            sqlite3_step(photo);
            sqlite3_reset(photo);
        }
    }
    sqlite3_finalize(photo);
}

struct PageRun {
    double medianSeconds = 0;
    qint64 pages = 0;
    qint64 decodes = 0;
};

// The facing page made and counted, then each of its pages printed alone.
void writeFacingPage(Production& production, const QString& page, const QString& path, const PrintInfo& info,
                     PageRun& result)
{
    ReportFacingPage::ShotsIncluded run;
    ReportFacingPage view(&production, nullptr, page, 0, run, 0, info);
    ReportPdfFile file(path, info);
    for (qint64 p = 1; p <= view.knowsPageRange(); ++p)
        file.append(view, p, p);
    if (!file.commit().ok) {
        std::fprintf(stderr, "the facing page was not written\n");
        std::exit(2);
    }
    bench::keep(path);
    result.pages = view.knowsPageRange();
    result.decodes = view.photoDecodes();
}

PageRun printFacingPage(Production& production, const QString& page, const QString& path)
{
    const PrintInfo info = printInfoForProduction(production, 20, 25, 45, 35);
    std::vector<double> seconds;
    PageRun result;
    if (bench::counting()) {
        bench::count("facing page " + page.toStdString(), {},
                     [&] { writeFacingPage(production, page, path, info, result); });
        return result;
    }
    for (int round = 0; round < Rounds; ++round) {
        const bench::CpuClock clock;
        writeFacingPage(production, page, path, info, result);
        seconds.push_back(clock.elapsedMs() / 1e3);
    }
    result.medianSeconds = bench::median(seconds);
    return result;
}

// One run of the script pages into one file; its CPU time in seconds.
double printRun(Production& production, const QStringList& pages, bool facing, const QString& path,
                qint64& printed)
{
    const PrintInfo facingInfo = printInfoForProduction(production, 20, 25, 45, 35);
    const PrintInfo linedInfo = printInfoForProduction(production, 20, 30, 35, 35);
    const bench::CpuClock clock;
    ReportPdfFile file(path, linedInfo);
    ScriptPagesPrintRun run(&production, nullptr, 0,
                            {facing, ScriptPagesPrintRun::LinedPages::WithLinesAndNotes}, facingInfo,
                            linedInfo, file);
    printed = run.printPages(pages);
    if (!file.commit().ok) {
        std::fprintf(stderr, "the run was not written\n");
        std::exit(2);
    }
    return clock.elapsedMs() / 1e3;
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
        counting.emplace(argv[0], "facing_pages");
    ReportFonts::ensureLoaded();
    QTemporaryDir dir;
    bench::Targets targets("facing_pages");

    {
        bench::ProductionFile file;
        bench::run(file.db(), "INSERT INTO tblScriptRevision (Description) VALUES ('WHITE')");
        bench::run(file.db(), "INSERT INTO tblCameraType (Description, SortOrder) VALUES ('A', 1)");
        bench::run(file.db(), "INSERT INTO tblShootDay (Day, UnitID) VALUES (1, 0)");
        const qint64 day = sqlite3_last_insert_rowid(file.db());
        bench::run(file.db(), "UPDATE tblProduction SET IncludeRepresentativePhotos = 1");
        shootPage(file.db(), QStringLiteral("1"), 400, day);
        shootPage(file.db(), QStringLiteral("2"), 200, day);
        file.start();
        const PageRun big = printFacingPage(*file.production(), QStringLiteral("1"), dir.filePath("big.pdf"));
        const PageRun half =
            printFacingPage(*file.production(), QStringLiteral("2"), dir.filePath("half.pdf"));
        if (bench::counting())
            return 0;
        const bench::InstructionCounts counts = counting->wait();
        std::printf(
            "{\"bench\":\"facing_pages\",\"run\":\"400 clips, 200 photos\",\"pages\":%lld,\"decodes\":%lld,"
            "\"median_s\":%.4f}\n",
            static_cast<long long>(big.pages), static_cast<long long>(big.decodes), big.medianSeconds);
        std::printf(
            "{\"bench\":\"facing_pages\",\"run\":\"200 clips, 100 photos\",\"pages\":%lld,\"decodes\":%lld,"
            "\"median_s\":%.4f}\n",
            static_cast<long long>(half.pages), static_cast<long long>(half.decodes), half.medianSeconds);
        targets.atMost("facing_page_median_s", big.medianSeconds, 3.0, "s");
        targets.ratioAtMost("facing_page_ratio_to_half", counts.of("facing page 1"),
                            counts.of("facing page 2"), 2.3);
        // Each photo decoded once: 200 of them, and not one more.
        targets.atMost("photo_decodes_over_200", big.decodes == 200 ? 1.0 : 1000.0, 1.0, "ratio");
    }

    bench::ProductionFile file;
    std::vector<ScenePart> parts;
    if (!makeShotScript(file, dir.path(), 120, true, parts))
        return 2;
    Production& production = *file.production();
    const QStringList pages = scriptPages(file.db());
    qint64 both = 0, linedOnly = 0;
    // The two runs take turns, so that a change in the machine's other load reaches them alike.
    std::vector<double> facingRuns, linedRuns;
    for (int round = 0; round < Rounds; ++round) {
        facingRuns.push_back(printRun(production, pages, true, dir.filePath("run.pdf"), both));
        linedRuns.push_back(printRun(production, pages, false, dir.filePath("lined.pdf"), linedOnly));
    }
    const double withFacing = bench::median(facingRuns);
    const double lined = bench::median(linedRuns);
    std::printf("{\"bench\":\"facing_pages\",\"run\":\"facing and "
                "lined\",\"script_pages\":%lld,\"printed_pages\":%lld,"
                "\"median_s\":%.4f}\n",
                static_cast<long long>(pages.size()), static_cast<long long>(both), withFacing);
    std::printf(
        "{\"bench\":\"facing_pages\",\"run\":\"lined alone\",\"printed_pages\":%lld,\"median_s\":%.4f}\n",
        static_cast<long long>(linedOnly), lined);
    targets.atMost("run_median_s", withFacing, 10.0, "s");
    targets.ratioAtMost("run_ratio_to_lined_alone", withFacing, lined, 2.5);
    return targets.exitCode();
}
