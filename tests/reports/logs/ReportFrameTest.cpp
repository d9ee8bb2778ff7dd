// The page frame and the PDF harness, on a daily editor's log.
#include "LogTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "platform/core/UserDefaults.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "platform/print/TextMetrics.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/logs/ReportEditorLogRed.h"
#include "reports/logs/ReportTimecodeLog.h"
#include "store/Production.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>

namespace
{

using logtest::LogTest;

class ReportFrameTest : public LogTest
{
protected:
    // A day whose rows fill three pages.
    void fillThreePages()
    {
        // Shots 20 to 39 with three takes each. The start minute grows by 4 while the takes use
        // the three minutes after it, so shots never share a minute: the first has 09:01 to 09:03,
        // the second 09:05 to 09:07 and the last 10:17 to 10:19.
        for (int s = 0; s < 20; ++s)
            takes(shot(QStringLiteral("%1").arg(20 + s), QStringLiteral("Line one\nline two\nline three")), 3,
                  s * 4);
    }
};

TEST_F(ReportFrameTest, GeometryFollowsPaperAndMargins)
{
    // The page here counts from 0, unlike the number given to rectForPage. Pages lie below one
    // another in one coordinate space, so page 2 on letter paper adds 2 * 792 = 1584 and its title
    // moves from y 20 to 1604.
    struct Case {
        PrintInfo info;
        int page;
        QRectF title, date, movie, shootDay, headings, footer;
        double ruleY, ruleEnd;
    };
    PrintInfo letter{612, 792, 35, 35, 20, 30};
    PrintInfo a4{595.44, 841.68, 35, 35, 20, 30};
    // Unequal margins show which margin a rectangle depends on. The bands lose the left margin on
    // both sides, 612 - 2 * 45 = 522, while the rule's end follows the right margin, 612 - 35 =
    // 577. With equal margins, as in the other cases, the two could not be told apart.
    PrintInfo wideLeft{612, 792, 45, 35, 20, 30};
    const Case cases[] = {
        {letter,
         0,
         {35, 20, 542, 20},
         {35, 20, 100, 20},
         {35, 40, 542, 20},
         {487, 20, 100, 20},
         {35, 60, 542, 12},
         {35, 732, 542, 40},
         72,
         577},
        {letter,
         2,
         {35, 1604, 542, 20},
         {35, 1604, 100, 20},
         {35, 1624, 542, 20},
         {487, 1604, 100, 20},
         {35, 1644, 542, 12},
         {35, 2316, 542, 40},
         1656,
         577},
        {a4,
         1,
         {35, 861.68, 525.44, 20},
         {35, 861.68, 100, 20},
         {35, 881.68, 525.44, 20},
         {470.44, 861.68, 100, 20},
         {35, 901.68, 525.44, 12},
         {35, 781.68 + 841.68, 525.44, 40},
         913.68,
         560.44},
        {wideLeft,
         0,
         {45, 20, 522, 20},
         {45, 20, 100, 20},
         {45, 40, 522, 20},
         {477, 20, 100, 20},
         {45, 60, 522, 12},
         {45, 732, 522, 40},
         72,
         577},
    };
    for (const Case& c : cases) {
        // The sum is only a label that tells the cases apart in a failure message: 647, 649,
        // 631.44 and 657.
        SCOPED_TRACE(c.info.width + c.info.left + c.page);
        ReportEditorLog log(production(), shootDay(), 0, 1, c.info);
        const auto near = [](const QRectF& a, const QRectF& b) {
            EXPECT_NEAR(a.x(), b.x(), 1e-6);
            EXPECT_NEAR(a.y(), b.y(), 1e-6);
            EXPECT_NEAR(a.width(), b.width(), 1e-6);
            EXPECT_NEAR(a.height(), b.height(), 1e-6);
        };
        near(log.rectForReportTitle(c.page), c.title);
        near(log.rectForDate(c.page), c.date);
        near(log.rectForScreenPlayTitle(c.page), c.movie);
        near(log.rectForShootDay(c.page), c.shootDay);
        near(log.rectForColumnHeadings(c.page), c.headings);
        near(log.rectForReportPageNumber(c.page), c.footer);
        // The rule runs from L to W - R, 52 below the title band's top.
        const QRectF rule = log.rectForLine(float(log.rectForReportTitle(c.page).y() + 52));
        // The y passes through a float, which cannot hold a value such as 913.68 to within 1e-6,
        // hence the wider tolerance.
        EXPECT_NEAR(rule.y(), c.ruleY, 1e-3);
        EXPECT_NEAR(rule.x(), c.info.left, 1e-6);
        // The width is compared with the x at which the rule ends, 577 on letter paper, and not
        // with the 542 points between the margins.
        EXPECT_NEAR(rule.width(), c.ruleEnd, 1e-6);
    }
    ReportEditorLog log(production(), shootDay(), 0, 1, letter);
    // rectForPage counts from 1, so page 1 starts at y 0 and page 3 at 2 * 792 = 1584.
    EXPECT_EQ(log.rectForPage(1), QRectF(0, 0, 612, 792));
    EXPECT_EQ(log.rectForPage(3), QRectF(0, 1584, 612, 792));
}

TEST_F(ReportFrameTest, TitlesAndBadges)
{
    const PrintInfo info = letter();
    struct Case {
        qint64 version;
        const char* daily;
        const char* timecode;
    };
    // Only a version above 0 adds "(REVISED)": 1 and 3 get it, while 0 and the negative -1 keep
    // the plain title.
    for (const Case& c : {Case{0, "DAILY EDITOR'S LOG", "DAILY TIMECODE LOG"},
                          Case{1, "DAILY EDITOR'S LOG (REVISED)", "DAILY TIMECODE LOG (REVISED)"},
                          Case{3, "DAILY EDITOR'S LOG (REVISED)", "DAILY TIMECODE LOG (REVISED)"},
                          Case{-1, "DAILY EDITOR'S LOG", "DAILY TIMECODE LOG"}}) {
        EXPECT_EQ(ReportEditorLog(production(), shootDay(), c.version, 1, info).reportTitle(),
                  QString::fromUtf8(c.daily));
        EXPECT_EQ(ReportTimecodeLog(production(), shootDay(), c.version, 1, info, false).reportTitle(),
                  QString::fromUtf8(c.timecode));
    }
    EXPECT_EQ(ReportEditorLog(production(), info).reportTitle(), QStringLiteral("EDITOR'S LOG BY SCENE"));
    // The scene is retained for the one-scene log and released with the same list once the title
    // has been read, so the two calls must stay paired.
    QList<std::shared_ptr<Scene>> scenes;
    production()->retainScene(scenes, scene12);
    EXPECT_EQ(ReportEditorLog(production(), scenes.value(0), info).reportTitle(),
              QStringLiteral("EDITOR'S LOG FOR SCENE 12"));
    production()->releaseScenes(scenes, false);

    // An empty status and one that is not known, such as GOLD, fall back to the same logo as
    // CUSTOMER. Loading the image as well proves that the returned path leads to a picture that
    // can be decoded, not just to the right name.
    for (const auto& [status, badge] :
         {std::pair{"TRAINED", "Corvina_Trained.jpg"}, std::pair{"CERTIFIED", "Corvina_Certified.jpg"},
          std::pair{"CUSTOMER", "Corvina_logo1.jpeg"}, std::pair{"", "Corvina_logo1.jpeg"},
          std::pair{"GOLD", "Corvina_logo1.jpeg"}}) {
        const QString resource = ReportView::badgeResource(QString::fromUtf8(status));
        EXPECT_TRUE(resource.endsWith(QString::fromUtf8(badge))) << status;
        EXPECT_FALSE(QImage(resource).isNull()) << resource.toStdString();
    }
}

TEST_F(ReportFrameTest, ThreePageLogAsPdf)
{
    fillThreePages();
    production()->setMovieTitle(QStringLiteral("THE SILENT HARBOR"));
    ReportEditorLog log(production(), shootDay(), 0, 1, letter());
    // Stops the test here if the rows no longer fill exactly three pages, since the page totals
    // expected below depend on it.
    ASSERT_EQ(log.pageCount(), 3);
    QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
    const QString path = QStringLiteral(CORVINA_SCREENSHOT_DIR "/daily-editor-log.pdf");
    ASSERT_TRUE(logtest::writeLog(log, path));
    const QString info = logtest::pdfInfo(path);
    // The run of spaces is part of what is matched, because pdfinfo pads its labels into columns.
    EXPECT_TRUE(info.contains(QLatin1String("Pages:           3"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QLatin1String("612 x 792 pts (letter)"))) << info.toStdString();
    const QString first = logtest::pageText(path, 1, true);
    for (const char* expected :
         {"DAILY EDITOR'S LOG", "THE SILENT HARBOR", "Day: ", "Date:", "Page 1 of 3", "Day 3 -", "3/14/24"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected << "\n" << first.toStdString();
    EXPECT_TRUE(logtest::pageText(path, 2).contains(QLatin1String("Page 2 of 3")));

    PrintInfo a4 = letter();
    // pdfinfo prints whole points, so 595.44 x 841.68 is expected as 595 x 842, together with the
    // paper name it recognises.
    a4.width = 595.44;
    a4.height = 841.68;
    ReportEditorLog onA4(production(), shootDay(), 0, 1, a4);
    const QString a4Path = tempPath(QStringLiteral("a4.pdf"));
    ASSERT_TRUE(logtest::writeLog(onA4, a4Path));
    EXPECT_TRUE(logtest::pdfInfo(a4Path).contains(QLatin1String("595 x 842 pts (A4)")));
}

TEST_F(ReportFrameTest, FilesAppearOnlyWhenCommitted)
{
    takes(shot(QStringLiteral("1"), QStringLiteral("Wide")), 2, 0);
    ReportEditorLog log(production(), shootDay(), 0, 1, letter());
    ReportTimecodeLog timecode(production(), shootDay(), 0, 1, letter(), false);

    // Two views follow each other in one file; the old file keeps its bytes until the commit.
    const QString path = tempPath(QStringLiteral("both.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
    }
    ReportPdfFile file(path, letter());
    file.append(log);
    file.append(timecode);
    // Nine bytes is still the old content: appending both views must not touch the target. The
    // pages may show up only after commit, which the checks below read back in the order of the
    // appends.
    EXPECT_EQ(QFileInfo(path).size(), 9);
    ASSERT_TRUE(file.commit().ok);
    logtest::expectOnlyReportFaces(path);
    EXPECT_EQ(logtest::pageCountOf(path), 2);
    EXPECT_TRUE(logtest::pageText(path, 1).contains(QLatin1String("DAILY EDITOR'S LOG")));
    EXPECT_TRUE(logtest::pageText(path, 2).contains(QLatin1String("DAILY TIMECODE LOG")));

    // Without pages: one blank page.
    const QString blank = tempPath(QStringLiteral("blank.pdf"));
    ReportPdfFile empty(blank, letter());
    ASSERT_TRUE(empty.commit().ok);
    EXPECT_EQ(logtest::pageCountOf(blank), 1);

    // A folder that cannot be written: no file, and the reason.
    const QString nowhere = QStringLiteral("/proc/corvina-no-such-folder/log.pdf");
    const ReportFileResult failed = ReportPrinting::writePdf(log, nowhere);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.reason.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST_F(ReportFrameTest, FooterAndShrink)
{
    takes(shot(QStringLiteral("1"), QStringLiteral("Wide")), 1, 0);
    UserDefaults::setValue(QStringLiteral("vrkCorvinaUserStatus"), QStringLiteral("NOBODY"));
    ReportEditorLog log(production(), shootDay(), 0, 1, letter());
    const QString path = tempPath(QStringLiteral("footer.pdf"));
    ASSERT_TRUE(logtest::writeLog(log, path));
    // No supervisor: the line stays blank, the page line is there.
    EXPECT_TRUE(logtest::pageText(path, 1).contains(QLatin1String("Page 1 of 1")));
    UserDefaults::remove(QStringLiteral("vrkCorvinaUserStatus"));

    // One-line cells shrink by whole points from 10 and never below 5.
    const QString slate = QStringLiteral("123ABC");
    const QFont at7 = ReportFonts::helvetica(7);
    // 2835 dots per metre is about 72 dots per inch, so the width measured on this image comes out
    // in points and can be compared with a cell width.
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(2835);
    device.setDotsPerMeterY(2835);
    // Rounding down and adding 1 gives the narrowest whole width that surely holds the slate at 7
    // points, so the expected answer is 7 and no larger size. The next two checks take the ends of
    // the range: a text far too long for 20 points stops at 5, and a single digit in 40 stays at
    // 10.
    const int width7 = int(std::floor(QFontMetricsF(at7, &device).size(0, slate).width()));
    EXPECT_EQ(ReportView::shrinkFontSize(slate, width7 + 1), 7);
    EXPECT_EQ(ReportView::shrinkFontSize(QStringLiteral("A VERY LONG SLATE TEXT INDEED"), 20), 5);
    EXPECT_EQ(ReportView::shrinkFontSize(QStringLiteral("1"), 40), 10);

    // n lines of Nimbus Sans 10 measure 10 n.
    for (int n : {1, 2, 5})
        EXPECT_FLOAT_EQ(TextMetrics::heightForWidth(QStringLiteral("x\n").repeated(n).chopped(1), 100,
                                                    ReportFonts::helvetica(10)),
                        10.0f * n);
}

} // namespace

namespace
{

// Each log of a varied day, written where the window tests keep their screenshots, for a look.
TEST_F(ReportFrameTest, SamplePagesOfEachLog)
{
    // Switched on before any log is built, as the loop at the end looks for the scene text on the
    // first page of all six.
    f.setSetting(QStringLiteral("SHOWSCENENUMBERSONREPORTS"), QStringLiteral("Y"));
    const qint64 roll = f.addCameraRoll(typeA, QStringLiteral("12"));
    // Two camera types give the shot two cameras, so its three takes write six clips; the wild
    // track below adds a seventh on camera A alone.
    const auto wide =
        shot(QStringLiteral("12A"), QStringLiteral("Wide on the harbour as the ferry docks"), {typeA, typeB});
    takes(wide, 3, 0, QStringLiteral("Circle"));
    takes(shot(QStringLiteral("WT1"), QString(), {}, QStringLiteral("Wild Track")), 1, 30);
    // Without a WHERE clause this fills all the clips, those of the wild track included, so the
    // columns have something to show.
    testdb::rows(f.db(),
                 QStringLiteral("UPDATE tblClip SET CameraRollID = ?, TimeCodeIn = '01:00:00:00', "
                                "TimeCodeOut = '01:00:12:10', RecordedTime = 75.9, TechnicalComments = ?, "
                                "EndDateTime = '2024-03-14 09:15:30', TailSlate = 1"),
                 {roll, QStringLiteral("Boom in at the end")});
    testdb::rows(f.db(),
                 QStringLiteral("UPDATE tblCameraSetting SET Lens = '35mm', LensHeight = '5ft', VFXFlag = 1, "
                                "EffectsNotes = 'sky replace'"));
    // Runs after the update of all clips and changes only the one with the highest ID, so that one
    // clip differs in status from the circled ones.
    testdb::rows(f.db(), QStringLiteral("UPDATE tblClip SET ClipStatus = 'Hold' WHERE ClipID = (SELECT "
                                        "MAX(ClipID) FROM tblClip)"));
    // The updates above go straight to the database, past the Production, so it is dropped before
    // the logs ask for their data. The scenes are retained only after this, from the production
    // the logs are built on.
    f.dropProduction();
    QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
    // The paper and margins the logs' creators use: 45 and 35 for the editor's logs, 35 for the
    // timecode log; the daily editor's log also on A4.
    PrintInfo editors = letter();
    editors.left = 45;
    PrintInfo a4 = editors;
    a4.width = 595.44;
    a4.height = 841.68;
    QList<std::shared_ptr<Scene>> scenes;
    production()->retainScene(scenes, scene12);
    ReportEditorLog editor(production(), shootDay(), 1, 1, editors);
    ReportEditorLog editorA4(production(), shootDay(), 0, 1, a4);
    ReportEditorLog byScene(production(), editors);
    ReportEditorLog oneScene(production(), scenes.value(0), editors);
    ReportEditorLogRed red(production(), shootDay(), 0, 1, editors);
    ReportTimecodeLog timecode(production(), shootDay(), 0, 1, letter(), true);
    for (auto [view, name] : {std::pair<ReportView*, const char*>{&editor, "editor-log"},
                              {&editorA4, "editor-log-a4"},
                              {&byScene, "editor-log-by-scene"},
                              {&oneScene, "editor-log-scene"},
                              {&red, "editor-log-red"},
                              {&timecode, "timecode-log"}}) {
        const QString path =
            QStringLiteral(CORVINA_SCREENSHOT_DIR "/") + QString::fromLatin1(name) + QStringLiteral(".pdf");
        ASSERT_TRUE(logtest::writeLog(*view, path));
        // Compares the pages really written with the view's own count, so a page lost or added in
        // printing shows up for any of the logs.
        EXPECT_EQ(logtest::pageCountOf(path), int(view->pageCount()));
        EXPECT_TRUE(logtest::pageText(path, 1).contains(QLatin1String("Scene(s): 12"))) << name;
    }
    // Released only after the loop, because the one-scene log was built on this scene and is drawn
    // there.
    production()->releaseScenes(scenes, false);
}

} // namespace
