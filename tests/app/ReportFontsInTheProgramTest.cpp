// A report printed by the program measures and looks as in the report tests, whatever drew before
// it. Each order runs in a fresh child of this test program (its disabled driver): the font list of
// a process is loaded once, by whatever draws or asks first, so only a new process shows what a
// user's program does.
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/UserDefaults.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "platform/print/TextMetrics.h"
#include "reports/ReportPaper.h"
#include "reports/logs/LogTestSupport.h"
#include "reports/logs/ReportEditorLog.h"
#include "store/Production.h"
#include "support/ShootingFixture.h"
#include "ui/AlertWindowController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

constexpr const char* ModeVariable = "CORVINA_FONT_CHILD_MODE";
constexpr const char* FileVariable = "CORVINA_FONT_CHILD_FILE";
constexpr const char* PdfVariable = "CORVINA_FONT_CHILD_PDF";

QString key(const char* text)
{
    return QString::fromUtf8(text);
}

// Two lines of the report font, as the log tests measure them.
float twoLines()
{
    return TextMetrics::heightForWidth(key("Wide on Anna\nas she turns"), 200, ReportFonts::helvetica(10));
}

class ReportFontsInTheProgramTest : public ::testing::Test
{
protected:
    // A day of two-line rows that fills three pages at 10 points a line; at any other line pitch
    // the page breaks and the page count move.
    void SetUp() override
    {
        const qint64 typeA = f.addCameraType(key("A"), 1);
        const qint64 day = f.addShootDay(3);
        f.exec(key("UPDATE tblShootDay SET Title = 'Day 3', ShootDate = '2024-03-14 00:00:00'"));
        const qint64 scene = f.addScene(key("12"));
        for (int s = 0; s < 30; ++s) {
            const fixture::ShotSetup shot =
                f.addShotWithCameras(day, QString::number(100 + s), {typeA}, {scene});
            f.exec(key("UPDATE tblCameraSetting SET EditorDescription = 'Wide on Anna as she turns to the "
                       "door, slowly' WHERE CameraSettingID = %1")
                       .arg(shot.cameraSettingIDs.at(0)));
            for (int t = 1; t <= 2; ++t) {
                fixture::ClipValues clip;
                clip.start = key("03/14/2024 10:%1:%2")
                                 .arg(s, 2, 10, QLatin1Char('0'))
                                 .arg(t, 2, 10, QLatin1Char('0'));
                f.addTakeWithClips(shot, t, {clip});
            }
        }
        f.dropProduction();
    }

    // Runs the child in that order; it prints the log to pdf and says its measures.
    QStringList runChild(const char* mode, const QString& pdf)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(key(ModeVariable), key(mode));
        environment.insert(key(FileVariable), f.file().path());
        environment.insert(key(PdfVariable), pdf);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(
            QCoreApplication::applicationFilePath(),
            {key("--gtest_also_run_disabled_tests"), key("--gtest_filter=ReportFontsChild.DISABLED_Print")});
        EXPECT_TRUE(child.waitForFinished(120000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_EQ(child.exitCode(), 0)
            << output.toStdString() << QString::fromUtf8(child.readAllStandardError()).toStdString();
        QStringList said;
        for (const QString& line : output.split(u'\n'))
            if (line.startsWith(key("said ")))
                said << line.mid(5);
        return said;
    }

    fixture::ShootingFixture f;
    QTemporaryDir dir;
};

TEST_F(ReportFontsInTheProgramTest, ALogPrintedAfterTheProductionWindowIsTheLogPrintedFirst)
{
    const QString first = dir.filePath(key("report-first.pdf"));
    const QString after = dir.filePath(key("window-first.pdf"));
    // Each child says its two measures (before and after the window drew) and whether the faces
    // were loaded from their own files.
    const QStringList reportFirst = runChild("report-first", first);
    const QStringList windowFirst = runChild("window-first", after);
    EXPECT_EQ(reportFirst.join(u'|').toStdString(), "20 20 pinned");
    EXPECT_EQ(windowFirst.join(u'|').toStdString(), "20 20 pinned");

    const int pages = logtest::pageCountOf(first);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(logtest::pageCountOf(after), pages);
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(logtest::pageText(after, page).toStdString(), logtest::pageText(first, page).toStdString())
            << "page " << page;
    logtest::expectOnlyReportFaces(first);
    logtest::expectOnlyReportFaces(after);
}

void say(const QByteArray& line)
{
    std::fputs(QByteArray("said " + line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The child: measures, opens the production as the program does, shows its window and prints the
// day's editor's log, in the order the mode names.
TEST(ReportFontsChild, DISABLED_Print)
{
    const QByteArray mode = qgetenv(ModeVariable);
    const QString path = qEnvironmentVariable(FileVariable);
    const QString pdf = qEnvironmentVariable(PdfVariable);
    if (mode.isEmpty())
        GTEST_SKIP() << "run by ReportFontsInTheProgramTest";
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString home = QFileInfo(pdf).absolutePath() + key("/home-") + QString::fromLatin1(mode);
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + key("/.config")));
    UserDefaults::clearRegisteredDefaults();
    AlertWindowController::setResponder([](const AlertRequest&) { return 1; });

    const bool reportFirst = mode == "report-first";
    float before = 0;
    if (reportFirst) {
        before = twoLines();
    } else {
        // Something draws before any report font is asked for.
        QLabel label(key("Corvina"));
        label.show();
        EXPECT_FALSE(label.grab().isNull());
    }
    AppController app;
    Document* document = app.openDocument(path);
    ASSERT_NE(document, nullptr);
    Production* production = document->currentProduction();
    ASSERT_NE(production, nullptr);
    ASSERT_FALSE(production->shootDays().isEmpty());
    const auto print = [&] {
        ReportEditorLog log(production, production->shootDays().at(0), 0, 1,
                            printInfoForProduction(*production, 20, 30, 45, 35));
        ASSERT_TRUE(ReportPrinting::writePdf(log, pdf).ok);
    };
    const auto showWindow = [&] {
        QWidget* window = document->window();
        window->resize(900, 600);
        window->show();
        QApplication::processEvents();
        EXPECT_FALSE(window->grab().isNull());
    };
    if (reportFirst) {
        print();
        showWindow();
    } else {
        showWindow();
        before = twoLines();
        print();
    }
    const float afterwards = twoLines();
    say(QByteArray::number(before) + ' ' + QByteArray::number(afterwards) + ' ' +
        (ReportFonts::facesArePinned() ? "pinned" : "as found"));
}

} // namespace
