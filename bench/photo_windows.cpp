// The photo windows on many pictures. The import's rows for 500 JPEGs of 1600 x 1200 (read at list
// width, matched to 500 timed takes) must take at most 1.5 times as long as decoding the 500 at that
// width with QImageReader::setScaledSize alone, measured in the same run; the photo navigator
// (take list, first take's stills, first paint) over 300 take folders with stills must open in a
// median of at most 300 ms of CPU time and at most 3 times its instructions over 30 folders. The
// program answers 1 when one misses.
#include "BenchInstructions.h"
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "app/Document.h"
#include "media/GrabPhotosWindowController.h"
#include "media/PhotoNavigatorWindowController.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ModalDialog.h"
#include "support/TestDatabases.h"
#include "ui/AlertWindowController.h"
#include "ui/Thumbnails.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace
{

constexpr int pictures = 500;
constexpr int importRounds = 5;
constexpr int navigatorRounds = 15;
const QDateTime dayStart(QDate(2026, 1, 1), QTime(8, 0));

void exec(sqlite3* db, const QString& sql)
{
    testdb::exec(db, sql);
}

// A picture that is no flat colour, so its JPEG is of a usual size.
QImage picture(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ramp(0, 0, size.width(), size.height());
    ramp.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 200, 220));
    ramp.setColorAt(1, QColor::fromHsv((seed * 37 + 160) % 360, 180, 120));
    painter.fillRect(image.rect(), ramp);
    for (int i = 0; i < 40; ++i)
        painter.fillRect((i * 97 + seed * 13) % size.width(), (i * 53 + seed * 7) % size.height(), 60, 40,
                         QColor::fromHsv(i * 9 % 360, 255, 255));
    return image;
}

void writeJpeg(const QString& path, const QImage& image, const QDateTime& modified)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    if (!image.save(path, "JPEG", 90))
        throw std::runtime_error("a picture could not be written");
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(modified, QFileDevice::FileModificationTime))
        throw std::runtime_error("a picture's time could not be set");
}

// A production titled "Bench" of shots of ten takes, take n of the day running from minute 2n to
// 2n + 1 after eight o'clock, opened as a document; the photo tree lies in the preferences folder.
class BenchProduction
{
public:
    explicit BenchProduction(int takes)
    {
        sqlite3* db = m_file.db();
        exec(db, QStringLiteral("BEGIN"));
        exec(db, QStringLiteral("UPDATE tblProduction SET MovieTitle = 'Bench'"));
        exec(db, QStringLiteral("INSERT INTO tblShootDay (ShootDayID, Day, Title) VALUES (1, 1, 'Day 1')"));
        for (int take = 0; take < takes; ++take) {
            const int shot = take / 10 + 1;
            if (take % 10 == 0)
                exec(db,
                     QStringLiteral("INSERT INTO tblShot (ShotID, ShootDayID, ShotNumber, Slates, ShotType) "
                                    "VALUES (%1, 1, %1, '%1A', 'Regular')")
                         .arg(shot));
            exec(
                db,
                QStringLiteral("INSERT INTO tblTake (TakeID, ShotID, TakeNumber, StartDateTime, EndDateTime) "
                               "VALUES (%1, %2, %3, '%4', '%5')")
                    .arg(take + 1)
                    .arg(shot)
                    .arg(take % 10 + 1)
                    .arg(dayStart.addSecs(take * 120).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         dayStart.addSecs(take * 120 + 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        }
        exec(db, QStringLiteral("COMMIT"));
        m_file.close();
        m_document = std::make_unique<Document>();
        if (!m_document->readFromURL(m_file.path(), QString::fromLatin1(Document::ProductionType)))
            throw std::runtime_error("the production did not open");
    }
    ~BenchProduction() { m_document->close(); }

    Document& document() { return *m_document; }
    Production* production() { return m_document->currentProduction(); }

private:
    testdb::TempProduction m_file;
    std::unique_ptr<Document> m_document;
};

double elapsedMs(const bench::CpuClock& clock)
{
    return clock.elapsedMs();
}

// The decoding alone: each file read at the list width.
double decodeAlone(const QStringList& files)
{
    const bench::CpuClock clock;
    qint64 pixels = 0;
    for (const QString& path : files) {
        QImageReader reader(path);
        const QSize size = reader.size();
        reader.setScaledSize(
            QSize(Thumbnails::ListWidth, Thumbnails::ListWidth * size.height() / size.width()));
        pixels += reader.read().width();
    }
    if (pixels <= 0)
        return 0;
    return elapsedMs(clock);
}

// The import window made on the files and its rows built.
double importRows(BenchProduction& bench, const QStringList& files)
{
    const bench::CpuClock clock;
    GrabPhotosWindowController window(QString::fromLatin1("GrabPhotosWindowController"), &bench.document(),
                                      bench.production(), files);
    window.windowDidLoad();
    const double ms = elapsedMs(clock);
    const bool complete = window.photoFiles().size() == files.size() && window.photoFiles().last().takeID > 0;
    window.close();
    QCoreApplication::processEvents();
    return complete ? ms : 0;
}

// The navigator opened on the production's photo tree and painted once.
double openNavigator(BenchProduction& bench)
{
    const bench::CpuClock clock;
    auto* window = new PhotoNavigatorWindowController(QString::fromLatin1("PhotoNavigatorWindowController"),
                                                      &bench.document(), bench.production());
    window->window()->resize(1000, 640);
    (void)window->window()->grab();
    const double ms = elapsedMs(clock);
    const bool listed = !window->slatesTakes().isEmpty() && !window->allPhotos().isEmpty();
    window->close();
    delete window;
    QCoreApplication::processEvents();
    return listed ? ms : 0;
}

std::vector<double> navigatorRuns(int takes, const QImage& still)
{
    BenchProduction bench(takes);
    const QString root = QFileInfo(UserDefaults::string(QStringLiteral("pickListFileLocation"))).path() +
                         QStringLiteral("/Bench");
    QDir(root).removeRecursively();
    for (int take = 0; take < takes; ++take)
        for (int n = 0; n < 3; ++n)
            writeJpeg(QStringLiteral("%1/%2A/%3/still-%4.jpg")
                          .arg(root)
                          .arg(take / 10 + 1)
                          .arg(take % 10 + 1)
                          .arg(n),
                      still, dayStart.addSecs(take * 120 + n));
    std::vector<double> runs;
    if (bench::counting()) {
        bench::count("navigator " + std::to_string(takes), {}, [&] { openNavigator(bench); });
        QDir(root).removeRecursively();
        return runs;
    }
    (void)openNavigator(bench);
    for (int round = 0; round < navigatorRounds; ++round)
        runs.push_back(openNavigator(bench));
    QDir(root).removeRecursively();
    return runs;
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
        counting.emplace(argv[0], "photo_windows");
    UserDefaults::clearRegisteredDefaults();
    AlertWindowController::setResponder([](const AlertRequest&) { return 1; });
    ModalDialog::setResponder([](QDialog&) { return 1; });
    UserDefaults::setValue(QStringLiteral("pickListFileLocation"),
                           QString(home.path() + QStringLiteral("/Corvina Data/CorvinaPreferences.db")));

    // 500 pictures, each taken inside one of 500 takes.
    QStringList files;
    {
        const QString folder = home.path() + QStringLiteral("/Pictures");
        for (int i = 0; i < pictures; ++i) {
            files << QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
            writeJpeg(files.last(), picture(QSize(1600, 1200), i % 20), dayStart.addSecs(i * 120 + 30));
        }
    }
    std::vector<double> decoded;
    std::vector<double> imported;
    if (!bench::counting()) {
        BenchProduction bench(pictures);
        (void)decodeAlone(files);
        (void)importRows(bench, files);
        for (int round = 0; round < importRounds; ++round) {
            decoded.push_back(decodeAlone(files));
            imported.push_back(importRows(bench, files));
        }
    }
    const QImage still = picture(QSize(640, 480), 3);
    const std::vector<double> small = navigatorRuns(30, still);
    const std::vector<double> large = navigatorRuns(300, still);
    if (bench::counting())
        return 0;
    const bench::InstructionCounts counts = counting->wait();

    // The figures the ratios are made of.
    std::fprintf(stderr,
                 "decode 500 median %.1f ms, import rows 500 median %.1f ms, navigator 30 median %.1f ms\n",
                 bench::median(decoded), bench::median(imported), bench::median(small));
    bench::Targets targets("photo_windows");
    targets.ratioAtMost("import_rows_vs_decode", bench::median(imported), bench::median(decoded), 1.5);
    targets.atMost("navigator_300_median", bench::median(large), 300.0, "ms");
    targets.ratioAtMost("navigator_300_vs_30", counts.of("navigator 300"), counts.of("navigator 30"), 3.0);
    return targets.exitCode();
}
