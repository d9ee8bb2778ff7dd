// From the production window to the day's progress reports by menus and clicks alone: Production
// Options names the progress report's layout, Production > Shoot Days opens the day, and its Daily
// Reports menu prints the progress report (asking whether the other unit's day is taken in) and the
// lunch report, each through the print dialog into a PDF whose pages the user would read.
#include "JourneySupport.h"
#include "ShootDaysTestSupport.h"
#include "platform/print/PrintableView.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "shootdays/ShootDaysWindowController.h"
#include "support/PopplerTools.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>

using namespace shootdaystest;

class ProgressReportsJourneyTest : public ShootDaysTest
{
protected:
    void TearDown() override
    {
        ReportPrintDialog::setResponder({});
        ShootDaysTest::TearDown();
    }
};

TEST_F(ProgressReportsJourneyTest, BothLayoutsAndTheLunchReportFromTheDaysMenuToTheirPdfs)
{
    Document* document = openProduction([](ScriptFixture& f, const Units& u) {
        const qint64 a = f.addCameraType(key("A"), 1);
        const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
        // The second unit shot its first day too: the progress reports ask whether it is taken in.
        f.addShootDay(1, u.second, key("Second Unit Day 1"));
        const qint64 scene = f.addScene(key("12"), 1, 12, 90);
        f.addScene(key("14"), 2, 8, 60);
        f.addCredit(scene, day, 12, 95, true);
        const auto shot = f.addShotWithCameras(day, key("12A"), {a}, {scene});
        fixture::ClipValues circled;
        circled.status = key("Circle");
        circled.start = key("03/15/2026 10:00:00");
        f.addTakeWithClips(shot, 1, {circled});
    });
    ASSERT_NE(document, nullptr);

    QStringList printed;
    const QString folder =
        key(CORVINA_SCREENSHOT_DIR "/") + journey::screenshotFolder() + key("/progress-reports");
    QDir().mkpath(folder);
    ReportPrintDialog::setResponder([&](const PrintableView&) {
        static const char* const names[] = {"progress-report-layout-1", "progress-report-layout-2",
                                            "lunch-report"};
        const qsizetype n = printed.size();
        printed << folder + u'/' + key(names[std::min<qsizetype>(n, 2)]) + key(".pdf");
        return std::optional<ReportPrintChoice>(ReportPrintChoice{printed.constLast(), std::nullopt});
    });

    // Production > Shoot Days, then a click on the day.
    QMenu* production = barMenu(document->window(), "menuProduction");
    QAction* shootDays = itemIn(production, "menuShootDays");
    ASSERT_NE(shootDays, nullptr);
    app().validateMenu(production);
    ASSERT_TRUE(shootDays->isEnabled());
    shootDays->trigger();
    settle();
    ShootDaysWindowController* days = windowOf<ShootDaysWindowController>(document);
    ASSERT_NE(days, nullptr);
    m_window = days;
    ASSERT_TRUE(clickDayTitled(*days, key("Day 1")));
    ASSERT_NE(days->currentlyEditingShootDay(), nullptr);

    struct Step {
        const char* style; // the Production Options item chosen first, if any
        const char* item;  // in the shoot-days window's Daily Reports menu
        int answer;        // to "take in the other units?": 1 Yes, 2 No
        QStringList shown; // on the first page
    };
    const Step steps[] = {
        {"menuProductionProgressReportStyle1",
         "menuRDailyProgressReport",
         2,
         {key("DAILY PROGRESS REPORT"), key("Day 1 - Main Unit"), key("Page 1 of 1")}},
        {"menuProductionProgressReportStyle2",
         "menuRDailyProgressReport",
         1,
         {key("DAILY PROGRESS REPORT"), key("Day 1 - All Units"), key("To Date"), key("Page 1 of 1")}},
        {nullptr, "menuRDailyPartialProgressReport", 2, {key("PARTIAL PROGRESS REPORT"), key("Page 1 of 1")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.item);
        if (step.style) {
            QMenu* options = barMenu(document->window(), "menuProductionOptions");
            QAction* style = itemIn(options, step.style);
            ASSERT_NE(style, nullptr);
            app().validateMenu(options);
            ASSERT_TRUE(style->isEnabled());
            style->trigger();
            settle();
            EXPECT_TRUE(style->isChecked());
        }
        QAction* item = itemIn(days->dailyReportsMenu(), step.item);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        forgetRequests();
        answerAlerts({step.answer});
        const qsizetype before = printed.size();
        item->trigger();
        settle();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().first().message, text("MESSAGE1021"));
        ASSERT_EQ(printed.size(), before + 1);
        const QString path = printed.constLast();
        EXPECT_EQ(poppler::pageCountOf(path), 1);
        EXPECT_TRUE(poppler::pdfInfo(path).contains(key("612 x 792 pts")));
        const QString page = poppler::pageText(path, 1);
        for (const QString& shown : step.shown)
            EXPECT_TRUE(page.contains(shown)) << shown.toStdString() << "\n" << page.toStdString();
        EXPECT_TRUE(page.contains(key("Film"))) << page.toStdString();
        // Each report's page as the user would see it, kept beside the screenshots.
        const QImage picture(poppler::renderPage(path, 1, path.chopped(4)));
        EXPECT_FALSE(picture.isNull());
    }
}
