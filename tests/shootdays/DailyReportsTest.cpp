// The current day's single logs: each item of the Daily Reports menu prints its log of that day
// through the print dialog, on the production's paper; none is offered without a day.
#include "ShootDaysTestSupport.h"
#include "platform/print/PrintableView.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "reports/logs/LogTestSupport.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/logs/ReportEditorLogRed.h"
#include "reports/logs/ReportTimecodeLog.h"
#include "shootdays/ShootDaysWindowController.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>

using namespace shootdaystest;

namespace
{

fixture::ClipValues clip(const char* start)
{
    fixture::ClipValues values;
    values.start = QStringLiteral("03/15/2026 ") + key(start);
    values.status = key("Circle");
    return values;
}

} // namespace

class DailyReportsTest : public ShootDaysTest
{
protected:
    void TearDown() override
    {
        ReportPrintDialog::setResponder({});
        ShootDaysTest::TearDown();
    }
};

TEST_F(DailyReportsTest, EachItemPrintsItsLogOfTheCurrentDayOnTheProductionsPaper)
{
    ShootDaysWindowController* window = openWindow([](ScriptFixture& f, const Units& u) {
        const qint64 a = f.addCameraType(key("A"), 1);
        const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
        const auto shot = f.addShotWithCameras(day, key("12"), {a});
        f.addTakeWithClips(shot, 1, {clip("10:00:00")});
        f.addTakeWithClips(shot, 2, {clip("10:05:00")});
        f.exec(key("UPDATE tblProduction SET PaperSize = 'A4'"));
    });
    ASSERT_NE(window, nullptr);
    QMenu* menu = window->dailyReportsMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 9);
    // Without a day every item is off.
    selectDay(*window, -1);
    for (QAction* item : items) {
        EXPECT_TRUE(window->dayActionGroup()->actions().contains(item));
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }

    selectDay(*window, 1);
    ASSERT_NE(window->currentlyEditingShootDay(), nullptr);
    struct Printed {
        QString kind;
        bool photos = false;
        QSizeF paper;
        qint64 pages = 0;
    };
    QList<Printed> printed;
    int run = 0;
    // The first log of each kind is kept beside the screenshots to be looked at.
    QDir().mkpath(key(CORVINA_SCREENSHOT_DIR));
    const auto pdfPath = [this](int n) -> QString {
        if (n == 1 || n == 3 || n == 7)
            return key(CORVINA_SCREENSHOT_DIR "/daily-log-%1.pdf").arg(n);
        return home() + key("/log%1.pdf").arg(n);
    };
    ReportPrintDialog::setResponder([&](const PrintableView& view) {
        const auto* timecode = dynamic_cast<const ReportTimecodeLog*>(&view);
        const QString kind = dynamic_cast<const ReportEditorLog*>(&view)      ? key("editor")
                             : dynamic_cast<const ReportEditorLogRed*>(&view) ? key("red")
                             : timecode                                       ? key("timecode")
                             : dynamic_cast<const ReportCoverage*>(&view)     ? key("coverage")
                                                                              : QString();
        printed << Printed{kind, timecode && timecode->showPhotos(), view.pageSize(), view.knowsPageRange()};
        return std::optional<ReportPrintChoice>(ReportPrintChoice{pdfPath(++run), std::nullopt});
    });
    for (QAction* item : items) {
        SCOPED_TRACE(item->text().toStdString());
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        QApplication::processEvents();
    }
    ASSERT_EQ(printed.size(), 9);
    for (int i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(items.at(i)->text().toStdString());
        // A4 for a production whose paper is not "LETTER".
        EXPECT_NEAR(printed.at(i).paper.width(), 595.44, 0.01);
        EXPECT_NEAR(printed.at(i).paper.height(), 841.68, 0.01);
        EXPECT_GE(printed.at(i).pages, 1);
        QFile pdf(pdfPath(i + 1));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        logtest::expectOnlyReportFaces(pdf.fileName());
    }
    // The three logs, each in its two or four variants, then the coverage; photos from tag 3 of the timecode
    // log.
    QStringList kinds;
    QList<bool> photos;
    for (const Printed& p : std::as_const(printed)) {
        kinds << p.kind;
        photos << p.photos;
    }
    EXPECT_EQ(kinds, QStringList({key("editor"), key("editor"), key("red"), key("red"), key("timecode"),
                                  key("timecode"), key("timecode"), key("timecode"), key("coverage")}));
    EXPECT_EQ(photos, QList<bool>({false, false, false, false, false, false, true, true, false}));

    // A command or tag outside the menu's prints nothing.
    printed.clear();
    window->printDailyReport(key("menuRDailyTimecodeLog"), 5);
    window->printDailyReport(key("menuRDailyEditorLog"), 3);
    EXPECT_TRUE(printed.isEmpty());
}
