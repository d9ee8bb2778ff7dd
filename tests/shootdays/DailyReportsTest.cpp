// The current day's single reports: the progress report in the production's layout and the lunch
// report, each taking in the other units when the user says so, then each log of the Daily Reports
// menu through the print dialog, on the production's paper, and last the selected scene's lined
// script page; none is offered without a day.
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "ShootDaysTestSupport.h"
#include "platform/print/PrintableView.h"
#include "platform/print/SharedPrintSettings.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "reports/logs/LogTestSupport.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/logs/ReportEditorLogRed.h"
#include "reports/logs/ReportTimecodeLog.h"
#include "reports/progress/ReportPartialProgressStyle1.h"
#include "reports/progress/ReportProgressReportStyle1.h"
#include "reports/progress/ReportProgressReportStyle2.h"
#include "reports/scriptpages/ReportFacingPage.h"
#include "reports/scriptpages/ReportScriptPage.h"
#include "shootdays/DaySceneListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "ui/DualTableViewScrollView.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>

using namespace shootdaystest;

namespace
{

// Makes the values of one clip from a time of day alone, the date being fixed: clip("10:05:00")
// starts at "03/15/2026 10:05:00". The status is the same for each clip, and the fields not set
// here keep the defaults of ClipValues.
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
    // The responder is static and outlives a test, while the lambdas set below capture locals of
    // the test body by reference. It is emptied here, ahead of the base class's own teardown, so
    // that no later print can call into variables that are gone.
    void TearDown() override
    {
        ReportPrintDialog::setResponder({});
        ShootDaysTest::TearDown();
    }
};

// Goes through the menu in three passes: its layout and the disabled state without a day, then
// nine items triggered in menu order with their prints recorded, then the records compared item by
// item. The comparisons rely on one print for each item, in that order.
TEST_F(DailyReportsTest, EachItemPrintsItsLogOfTheCurrentDayOnTheProductionsPaper)
{
    ShootDaysWindowController* window = openWindow([](ScriptFixture& f, const Units& u) {
        const qint64 a = f.addCameraType(key("A"), 1);
        const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
        const auto shot = f.addShotWithCameras(day, key("12"), {a});
        f.addTakeWithClips(shot, 1, {clip("10:00:00")});
        f.addTakeWithClips(shot, 2, {clip("10:05:00")});
        // The update has no WHERE, so it reaches whatever production row the fixture holds. The
        // page size checks further down rest on it.
        f.exec(key("UPDATE tblProduction SET PaperSize = 'A4'"));
    });
    ASSERT_NE(window, nullptr);
    QMenu* menu = window->dailyReportsMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> all = menu->actions();
    // The two progress reports, eight logs, the coverage, the detailed editor's log and the three
    // facing and lined script files (PDF files opened for the user), the lined script page (which
    // prints nothing without a scene chosen), then after a separator the three files for
    // post-production, and after another the day's report set and its two mails.
    ASSERT_EQ(all.size(), 24);
    // The positions follow from the counts above: 0 and 1 are the progress reports, 2 to 10 the
    // logs and the coverage, 11 the detailed log, 12 to 14 the files, 15 the lined script page, 16
    // a separator, 17 to 19 post-production, 20 a separator, 21 to 23 the set and its mails. An
    // item added in the middle shifts these and the mid() below.
    EXPECT_EQ(all.at(0)->objectName(), key("menuRDailyProgressReport"));
    EXPECT_EQ(all.at(1)->objectName(), key("menuRDailyPartialProgressReport"));
    EXPECT_TRUE(all.at(16)->isSeparator());
    EXPECT_TRUE(all.at(20)->isSeparator());
    EXPECT_EQ(all.at(21)->objectName(), key("menuRDailyReportsToFolder"));
    EXPECT_EQ(all.at(22)->objectName(), key("menuEmailLunchReports"));
    EXPECT_EQ(all.at(23)->objectName(), key("menuEmailDailyReports"));
    // The print-dialog logs: eight logs and the coverage.
    const QList<QAction*> items = all.mid(2, 9);
    // Without a day every item is off.
    selectDay(*window, -1);
    // Separators are passed over, since they are no commands. For the rest, both membership of the
    // day group and the disabled state are checked, so an item left out of the group is caught
    // even if it happens to be off.
    for (QAction* item : all) {
        if (item->isSeparator())
            continue;
        EXPECT_TRUE(window->dayActionGroup()->actions().contains(item));
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }

    selectDay(*window, 1);
    ASSERT_NE(window->currentlyEditingShootDay(), nullptr);
    // What is kept of one print. The values are copied out of the view while the responder runs,
    // since it is only handed a reference.
    struct Printed {
        QString kind;
        bool photos = false;
        QSizeF paper;
        qint64 pages = 0;
    };
    QList<Printed> printed;
    QList<QList<double>> margins;
    // Counts the responder's calls. It is raised before use, so the first print is run 1 and the
    // record at index i belongs to pdfPath(i + 1).
    int run = 0;
    // The first log of each kind is kept beside the screenshots to be looked at.
    QDir().mkpath(key(CORVINA_SCREENSHOT_DIR));
    // Runs 1, 3 and 7 are the first editor log, the first red log and the first timecode log with
    // photos; they go to the screenshot folder. The other runs write to the test's home folder,
    // for example log2.pdf.
    const auto pdfPath = [this](int n) -> QString {
        if (n == 1 || n == 3 || n == 7)
            return key(CORVINA_SCREENSHOT_DIR "/daily-log-%1.pdf").arg(n);
        return home() + key("/log%1.pdf").arg(n);
    };
    // Answers in place of the print dialog: it notes what is about to be printed and hands back a
    // file path, so that the log ends up as a PDF that can be opened below. A view of no known
    // class gives an empty kind, which then fails the comparison of kinds.
    ReportPrintDialog::setResponder([&](const PrintableView& view) {
        const auto* timecode = dynamic_cast<const ReportTimecodeLog*>(&view);
        const QString kind = dynamic_cast<const ReportEditorLog*>(&view)      ? key("editor")
                             : dynamic_cast<const ReportEditorLogRed*>(&view) ? key("red")
                             : timecode                                       ? key("timecode")
                             : dynamic_cast<const ReportCoverage*>(&view)     ? key("coverage")
                             : dynamic_cast<const ReportFacingPage*>(&view)   ? key("detailed")
                                                                              : QString();
        // For a view that is no timecode log the cast gives null, and the photo flag is then false
        // without the pointer being followed.
        printed << Printed{kind, timecode && timecode->showPhotos(), view.pageSize(), view.knowsPageRange()};
        return std::optional<ReportPrintChoice>(ReportPrintChoice{pdfPath(++run), std::nullopt});
    });
    for (QAction* item : items) {
        SCOPED_TRACE(item->text().toStdString());
        // A disabled action ignores trigger(), which would leave a gap and pair later records with
        // the wrong items, so the test stops here instead.
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        QApplication::processEvents();
        // The paper and margins stay in the print settings every dialog shares.
        const PrintInfo& shared = sharedPrintInfo();
        // Copied after each print, in the order top, bottom, left, right, because the settings are
        // one shared object that the next print may change.
        margins << QList<double>{shared.top, shared.bottom, shared.left, shared.right};
        // A4 is 8.27 by 11.69 inches; at 72 points to the inch that makes 595.44 by 841.68.
        EXPECT_NEAR(shared.width, 595.44, 0.01);
        EXPECT_TRUE(window->window()->isActiveWindow());
    }
    // Must hold before the loop below, which uses one index for the records, the items and the PDF
    // files.
    ASSERT_EQ(printed.size(), 9);
    // The two sets differ only in the left margin: 45 for the editor and red logs, which are the
    // first four items, and 35 for the timecode logs and the coverage.
    const QList<double> logs{20, 30, 45, 35};
    const QList<double> others{20, 30, 35, 35};
    EXPECT_EQ(margins,
              QList<QList<double>>({logs, logs, logs, logs, others, others, others, others, others}));
    for (int i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(items.at(i)->text().toStdString());
        // A4 for a production whose paper is not "LETTER".
        EXPECT_NEAR(printed.at(i).paper.width(), 595.44, 0.01);
        EXPECT_NEAR(printed.at(i).paper.height(), 841.68, 0.01);
        EXPECT_GE(printed.at(i).pages, 1);
        QFile pdf(pdfPath(i + 1));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes, so an empty file or one of another format fails
        // here.
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        logtest::expectOnlyReportFaces(pdf.fileName());
    }
    // The three logs, each in its two or four variants, then the coverage; photos from tag 3 of the timecode
    // log.
    QStringList kinds;
    QList<bool> photos;
    // as_const keeps the range loop from detaching the Qt list, which would copy it if it were
    // shared.
    for (const Printed& p : std::as_const(printed)) {
        kinds << p.kind;
        photos << p.photos;
    }
    EXPECT_EQ(kinds, QStringList({key("editor"), key("editor"), key("red"), key("red"), key("timecode"),
                                  key("timecode"), key("timecode"), key("timecode"), key("coverage")}));
    EXPECT_EQ(photos, QList<bool>({false, false, false, false, false, false, true, true, false}));

    // A command or tag outside the menu's prints nothing.
    printed.clear();
    // Each tag is one past the last variant: the timecode log has four and the editor log two. The
    // window is called directly because no menu item carries these tags, and the list was cleared
    // first so that any entry in it comes from these calls.
    window->printDailyReport(key("menuRDailyTimecodeLog"), 5);
    window->printDailyReport(key("menuRDailyEditorLog"), 3);
    EXPECT_TRUE(printed.isEmpty());
}

// Builds one script page with a camera line running over two script parts, prints it through the
// menu item, and checks both the view handed to the dialog and the text of the resulting PDF.
TEST_F(DailyReportsTest, LinedScriptPageItemPrintsTheSelectedScenesPageWithItsCameraLines)
{
    ShootDaysWindowController* window = openWindow([](ScriptFixture& f, const Units& u) {
        const qint64 a = f.addCameraType(key("A"), 1);
        const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
        for (const char* element : {"Scene Heading", "Action"})
            f.add(key("tblScriptElement"),
                  {{key("ElementType"), key(element)}, {key("LeftIndent"), 1.5}, {key("RightIndent"), 7.5}});
        const qint64 scene = f.addScene(key("12"), 1);
        f.exec(key("UPDATE tblScene SET ScriptPageNumber = '12', HasHeading = 1"));
        const qint64 heading = f.add(key("tblScriptPart"), {{key("SceneID"), scene},
                                                            {key("PageOrder"), 1},
                                                            {key("PartType"), 1},
                                                            {key("ScriptText"), key("INT. KITCHEN - NIGHT")},
                                                            {key("PageNumber"), key("12")}});
        const qint64 action = f.add(key("tblScriptPart"), {{key("SceneID"), scene},
                                                           {key("PageOrder"), 2},
                                                           {key("PartType"), 2},
                                                           {key("ScriptText"), key("The kettle sings.")},
                                                           {key("PageNumber"), key("12")}});
        // The shot is named 12A while the scene and the page are both 12, so finding "12A" in the
        // printed text shows that the shot's label is there and not merely a scene or page number.
        const auto shot = f.addShotWithCameras(day, key("12A"), {a}, {scene});
        f.addTakeWithClips(shot, 1, {clip("10:00:00")});
        // The line belongs to the shot's only camera. Its first part lies on the heading and its
        // second on the action, in the page order of those script parts.
        const qint64 line = f.addCameraLine(shot.cameraIDs.first(), 0);
        f.addCameraLinePart(line, scene, 1, heading);
        const qint64 end = f.addCameraLinePart(line, scene, 2, action);
        // Changes only the second part, whose ID was kept for this; the part on the heading stays
        // as it was added.
        f.exec(key("UPDATE tblCameraLinePart SET LineType = 4, ScriptPartPercentage = 0.5 WHERE "
                   "CameraLinePartID = %1")
                   .arg(end));
    });
    ASSERT_NE(window, nullptr);
    selectDay(*window, 1);
    // Taken by position, then confirmed by name, so that a changed menu order stops the test
    // before another command is triggered.
    QAction* item = window->dailyReportsMenu()->actions().at(15);
    ASSERT_EQ(item->objectName(), key("menuRDailyLinedScriptPage"));
    QStringList kinds;
    const QString path = key(CORVINA_SCREENSHOT_DIR "/lined-script-page.pdf");
    QDir().mkpath(key(CORVINA_SCREENSHOT_DIR));
    // Records the page and its number of camera lines as one string: page "12" with one line gives
    // "12 1". Another kind of view gives an empty string.
    ReportPrintDialog::setResponder([&](const PrintableView& view) {
        const auto* page = dynamic_cast<const ReportScriptPage*>(&view);
        kinds << (page ? page->scriptPage() + u' ' + QString::number(page->content().cameraLines().size())
                       : QString());
        return std::optional<ReportPrintChoice>(ReportPrintChoice{path, std::nullopt});
    });
    ASSERT_GE(window->scenesModel()->rowCount(), 1);
    // The item prints nothing without a chosen scene, so the row has to be selected before the
    // trigger.
    selectRow(window->lstScenes(), 0);
    item->trigger();
    QApplication::processEvents();
    // Comparing the whole list also proves that the dialog was reached exactly once.
    EXPECT_EQ(kinds, QStringList{key("12 1")});
    const QString text = logtest::pageText(path, 1);
    EXPECT_TRUE(text.contains(key("INT. KITCHEN - NIGHT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(key("12A"))) << text.toStdString();
    logtest::expectOnlyReportFaces(path);
}

// Runs a table of cases against one open window, changing the style setting and the selected day
// between them. Each case checks whether the question was asked, which layout came and whether it
// took in the other units.
TEST_F(DailyReportsTest, ProgressItemsPrintTheLayoutTheProductionNamesAndAskForTheOtherUnits)
{
    ShootDaysWindowController* window = openWindow([](ScriptFixture& f, const Units& u) {
        const qint64 a = f.addCameraType(key("A"), 1);
        f.addShootDay(1, u.main, key("Day 1"));
        const qint64 day = f.addShootDay(2, u.main, key("Day 2"));
        // This one day of the second unit decides the question: its number 2 is within reach of
        // Day 2 but beyond Day 1. Its title differs from "Day 2", so selecting by title cannot
        // confuse the units.
        f.addShootDay(2, u.second, key("Second Day 2"));
        const auto shot = f.addShotWithCameras(day, key("12"), {a});
        f.addTakeWithClips(shot, 1, {clip("10:00:00")});
        // Any row already there for the setting is removed first, so that the lookup below finds
        // the one added here.
        f.exec(key("DELETE FROM tblDefaultSetting WHERE Setting = 'PROGRESSREPORTSTYLE'"));
        f.add(key("tblDefaultSetting"),
              {{key("Setting"), key("PROGRESSREPORTSTYLE")}, {key("Value"), key("1")}});
    });
    ASSERT_NE(window, nullptr);
    PickLists* lists = window->production()->pickLists();
    ASSERT_NE(lists, nullptr);
    const auto style = lists->defaultSettingForSetting(key("PROGRESSREPORTSTYLE"));
    ASSERT_NE(style, nullptr);
    struct Printed {
        QString kind;
        bool otherUnits = false;
        PrintInfo info;
    };
    QList<Printed> printed;
    ReportPrintDialog::setResponder([&](const PrintableView& view) {
        const auto* report = dynamic_cast<const ProgressReportView*>(&view);
        const QString kind = dynamic_cast<const ReportPartialProgressStyle1*>(&view)  ? key("lunch")
                             : dynamic_cast<const ReportProgressReportStyle1*>(&view) ? key("style 1")
                             : dynamic_cast<const ReportProgressReportStyle2*>(&view) ? key("style 2")
                                                                                      : QString();
        printed << Printed{kind, report && report->includeOtherUnits(),
                           report ? report->printInfo() : PrintInfo()};
        // No choice is returned, so no output file is named. This test needs only the view, which
        // has been recorded by then.
        return std::optional<ReportPrintChoice>();
    });
    struct Case {
        const char* style;
        const char* item;
        const char* day;
        // Each number is the button pressed: 1 is Yes and 2 is No, matching the captions checked
        // below. The list is empty where no question is expected.
        QList<int> answers; // to the question whether the other units are taken in
        const char* kind;   // "" when nothing prints
        bool asked;
        bool otherUnits;
    };
    const Case cases[] = {
        // The second unit has shot day 2 as well: the question, answered No, then Yes.
        {"1", "menuRDailyProgressReport", "Day 2", {2}, "style 1", true, false},
        {"2", "menuRDailyProgressReport", "Day 2", {1}, "style 2", true, true},
        // The lunch report has one layout, whatever the style.
        {"2", "menuRDailyPartialProgressReport", "Day 2", {2}, "lunch", true, false},
        {"1", "menuRDailyPartialProgressReport", "Day 2", {1}, "lunch", true, true},
        // No other unit has a day numbered 1 or less: nothing to ask.
        {"2", "menuRDailyProgressReport", "Day 1", {}, "style 2", false, false},
        // Any style but "1" is the second layout, as the production's menu ticks it.
        {"7", "menuRDailyProgressReport", "Day 2", {2}, "style 2", true, false},
        {"", "menuRDailyProgressReport", "Day 1", {}, "style 2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " style " + c.style + " " + c.day);
        // Set before the trigger, since the layout is chosen from this value. In the first case
        // style "1" with answer 2 must give "style 1" without the other units, after one question.
        style->setValue(key(c.style));
        selectDayTitled(*window, key(c.day));
        ASSERT_EQ(window->currentlyEditingShootDay()->title(), key(c.day));
        // Prints and alerts pile up over the cases, while the checks below expect the counts of a
        // single case, so both are emptied each time.
        printed.clear();
        AlertWindowController::clearRequests();
        // The answers are laid in before the trigger, because the question comes up while the
        // command runs.
        answerAlerts(c.answers);
        auto* item = window->dailyReportsMenu()->findChild<QAction*>(key(c.item));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        QApplication::processEvents();
        // Stops the test on a wrong count, which also guards the calls to first() below: they must
        // not be made on an empty list.
        ASSERT_EQ(alerts().size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(alerts().first().title, text("MESSAGE1021TITLE"));
            EXPECT_EQ(alerts().first().message, text("MESSAGE1021"));
            EXPECT_EQ(alerts().first().button1Caption, text("YES"));
            EXPECT_EQ(alerts().first().button2Caption, text("NO"));
            EXPECT_EQ(alerts().first().defaultButton, 1);
        }
        if (!*c.kind) {
            EXPECT_TRUE(printed.isEmpty());
            continue;
        }
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printed.first().kind, key(c.kind));
        EXPECT_EQ(printed.first().otherUnits, c.otherUnits);
        // The margins are read from the report's own print settings, not the shared ones, and are
        // the same for the lunch report and both progress layouts.
        const PrintInfo& info = printed.first().info;
        EXPECT_EQ(QList<double>({info.top, info.bottom, info.left, info.right}),
                  QList<double>({20, 30, 35, 35}));
    }
}
