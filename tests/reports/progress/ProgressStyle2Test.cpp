// The style-2 daily progress report: its figures over a real store, the scene table's cells, the
// summary section and the page plan as data, and the values of a processing report.
#include "ProgressTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "queries/ProgressFiguresStyle2.h"
#include "reports/progress/ProcessingReport.h"
#include "reports/progress/ProgressStyle2Plan.h"
#include "reports/progress/ProgressSummaryBox.h"

#include <set>

namespace
{

using progress::ProgressFiguresStyle2;
using progresstest::ProgressTest;

// Checks the style-2 report from stored rows up to placed page boxes. Tests that need data write
// days, scenes, credits and changes through the fixture f, then build a view with style2() and
// compare its figures, table cells, summary section or page plan with values worked out by hand.
// Others call the layout functions directly with figures or rows made up on the spot, so no store
// is involved. Rows go in before the view is built, since the store lives on until reset() drops
// it. Geometry is compared in absolute page positions, which textAt() turns back into offsets from
// a section's corner.
class ProgressStyle2Test : public ProgressTest
{
public:
    // The view is a temporary that lives to the end of the return statement, so the figures are
    // handed back by value and stay valid after it is gone.
    ProgressFiguresStyle2 figures(qint64 dayID, bool includeOtherUnits = false)
    {
        return style2(dayID, includeOtherUnits)->figures();
    }

    // A location of that title for the scene.
    void locate(qint64 sceneID, const QString& title)
    {
        // An existing row of that title is reused, so two scenes given the same title share one
        // location key; the row is added only on the title's first use.
        qint64 id = 0;
        const auto found = testdb::rows(
            f.db(), QStringLiteral("SELECT SceneLocationID FROM tblSceneLocation WHERE Title = ?"), {title});
        if (found.isEmpty())
            id = f.add(QStringLiteral("tblSceneLocation"), {{QStringLiteral("Title"), title}});
        else
            id = found.first().first().toLongLong();
        setLocation(sceneID, id);
    }
    // Writes the key straight into the scene's row, past the store's objects, so it has to run
    // before a report reads the scene.
    void setLocation(qint64 sceneID, qint64 locationID)
    {
        testdb::rows(f.db(), QStringLiteral("UPDATE tblScene SET SceneLocationID = ? WHERE SceneID = ?"),
                     {locationID, sceneID});
    }

    // The text placed with its top left corner at (x, y) from the section's corner.
    static QString textAt(const PlacedGroup& group, double left, double top, double x, double y)
    {
        for (const PlacedText& text : group.texts)
            if (qFuzzyCompare(text.rect.x(), left + x) && qFuzzyCompare(text.rect.y(), top + y))
                return text.text;
        return QStringLiteral("<none>");
    }
};

// ---- figures ----

TEST_F(ProgressStyle2Test, TheEstimateIsSharedOutNeverPastTheScenesEstimate)
{
    // Three days are needed so that the same credits can be read both as today's and as earlier
    // ones: day 3 is today in one case and previous in the other.
    const qint64 day2 = day(2);
    const qint64 day3 = day(3);
    const qint64 day4 = day(4);
    // The worked example: 50 s, 80 s, and 10 s completing.
    const qint64 worked = f.addScene(QStringLiteral("1"), 1, 24, 120);
    // The last three values are eighths, recorded seconds and whether the credit completes the
    // scene. Of the 120 s estimate the rows take 50, then 70 of the 80 recorded, then nothing,
    // while the recorded times stay whole: 50 + 80 + 10 = 140.
    f.addCredit(worked, day2, 8, 50);
    f.addCredit(worked, day3, 8, 80);
    f.addCredit(worked, day4, 8, 10, true);
    // A completing row of 0 s and 0 eighths still takes what is left of the estimate.
    const qint64 emptyCompletion = f.addScene(QStringLiteral("2"), 2, 8, 120);
    f.addCredit(emptyCompletion, day2, 8, 50);
    f.addCredit(emptyCompletion, day3, 0, 0, true);

    // Holding the five sums in one comparable value lets a single expectation check them all; the
    // defaulted operator compares member by member.
    struct Sums {
        qint64 todayERT, todayART, todayToBeShot, previousERT, previousART;
        bool operator==(const Sums&) const = default;
    };
    const struct {
        const char* name;
        qint64 day;
        Sums sums;
    } cases[] = {
        // Scene 1: previous 50 + 70 (the day-3 row reaches the estimate); today nothing, ART 10.
        // Scene 2 is all previous: 50, then the rest (70) on day 3.
        {"day 4", day4, {0, 10, 10, 120 + 120, 130 + 50}},
        // Scene 1 today: 80 s row gives 70; scene 2 completes today with 70 and 0 s.
        {"day 3", day3, {70 + 70, 80, 80, 50 + 50, 50 + 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgressFiguresStyle2 fig = figures(c.day);
        // The initialiser goes by position, so its order has to follow the members of Sums and the
        // rows of the cases table.
        const Sums sums{fig.todayERTSeconds, fig.todayARTSeconds, fig.todayToBeShotSeconds,
                        fig.previousERTSeconds, fig.previousARTSeconds};
        // The sums are streamed by hand because Sums has no output operator, and a failure would
        // otherwise show only its raw bytes.
        EXPECT_EQ(sums, c.sums) << sums.todayERT << " " << sums.todayART << " " << sums.todayToBeShot << " "
                                << sums.previousERT << " " << sums.previousART;
        EXPECT_EQ(fig.previousToBeShotSeconds, fig.previousARTSeconds);
    }
}

TEST_F(ProgressStyle2Test, TheDaysListsAsTexts)
{
    const qint64 day3 = day(3);
    const qint64 second3 = day(3, secondUnit);
    const qint64 done = f.addScene(QStringLiteral("10"), 10, 8, 60);
    f.addCredit(done, day3, 8, 60, true);
    // Completed and partly credited today: listed as completed only.
    const qint64 both = f.addScene(QStringLiteral("11"), 11, 16, 60);
    f.addCredit(both, day3, 4, 20);
    f.addCredit(both, day3, 12, 40, true);
    // With the last argument 0, scene 11B is left out of the completed, partial and credited
    // lists, although its credit completes it on this very day.
    const qint64 excluded = f.addScene(QStringLiteral("11B"), 11, 8, 60, 0);
    f.addCredit(excluded, day3, 8, 60, true);
    const qint64 p12 = f.addScene(QStringLiteral("12"), 12, 16, 60);
    f.addCredit(p12, day3, 4, 20);
    const qint64 p14 = f.addScene(QStringLiteral("14A"), 14, 16, 60);
    f.addCredit(p14, day3, 4, 20);
    // Wild tracks are listed by slate, while retakes are listed by the number of the scene they
    // cover: slate 12R is expected as 12. Both lists join with a bare comma, unlike the scene
    // lists, which use a comma and a blank.
    shot(day3, QStringLiteral("W1"), {}, QStringLiteral("Wild Track"));
    shot(day3, QStringLiteral("W2"), {}, QStringLiteral("Wild Track"));
    shot(day3, QStringLiteral("12R"), {p12}, QStringLiteral("Retake"));
    shot(day3, QStringLiteral("14R"), {p14}, QStringLiteral("Retake"));
    // Scene 20 added on both units' day 3: listed once.
    f.addScene(QStringLiteral("20"), 20, 8, 30);
    f.addEighthsChanged(QStringLiteral("20"), day3, 1, 8);
    f.addEighthsChanged(QStringLiteral("20"), second3, 1, 8);

    // Only the report day is asked for here, not the group.
    const ProgressFiguresStyle2 fig = figures(day3);
    EXPECT_EQ(fig.scenesCompleted, QStringLiteral("10, 11"));
    EXPECT_EQ(fig.scenesPartial, QStringLiteral("12, 14A"));
    EXPECT_EQ(fig.wildTracks, QStringLiteral("W1,W2"));
    EXPECT_EQ(fig.retakes, QStringLiteral("12,14A"));
    EXPECT_EQ(fig.scenesAddedToday, QStringLiteral("20"));
    // Scene 11 has two credits today but must appear once, and completed and partly credited
    // scenes share this one list in scene order.
    QStringList credited;
    for (const auto& scene : fig.scenesCredited)
        credited << scene->sceneNumber().value_or(QString());
    EXPECT_EQ(credited, (QStringList{"10", "11", "12", "14A"}));
}

TEST_F(ProgressStyle2Test, LocationsAreListedOnceByWholeTitle)
{
    // STREET is also the tail of MAIN STREET, so a test for "already in the text" would wrongly
    // drop it. The repeated MAIN STREET must still collapse into one entry, and scene 4, without a
    // location, must not leave an empty entry between commas.
    const qint64 day3 = day(3);
    const struct {
        const char* number;
        const char* location; // none: key 0
    } scenes[] = {
        {"1", "MAIN STREET"}, {"2", "MAIN STREET"}, {"3", "STREET"}, {"4", nullptr}, {"5", "DINER"}};
    qint64 order = 0;
    for (const auto& s : scenes) {
        const qint64 id = f.addScene(QLatin1String(s.number), ++order, 8, 60);
        f.addCredit(id, day3, 8, 60, true);
        if (s.location)
            locate(id, QLatin1String(s.location));
    }
    EXPECT_EQ(figures(day3).shootLocations, QStringLiteral("MAIN STREET, STREET, DINER"));
}

TEST_F(ProgressStyle2Test, SecondsOfAddedAndCutScenesComeFromTheCurrentScene)
{
    const qint64 day2 = day(2);
    const qint64 day3 = day(3);
    const qint64 second3 = day(3, secondUnit);
    // The fraction shows where the cutting happens: 10.6 becomes 10, then 10 + 10.6 = 20.6 becomes
    // 20. Cutting only the final 21.2 would give 21.
    f.addScene(QStringLiteral("1"), 1, 8, 10.6);
    f.addScene(QStringLiteral("2"), 2, 8, 45);
    f.addScene(QStringLiteral("3"), 3, 8, 30);
    // The breakdown adds scene 1 twice: 10.6 + 10.6, each sum cut to whole seconds.
    f.addEighthsChanged(QStringLiteral("1"), 0, 1, 8);
    f.addEighthsChanged(QStringLiteral("1"), 0, 1, 8);
    // The third argument is the kind of change: 1 adds a scene, 2 cuts it, 3 changes its eighths.
    // A day of 0 stands for the breakdown.
    f.addEighthsChanged(QStringLiteral("2"), day2, 1, 8);
    f.addEighthsChanged(QStringLiteral("3"), second3, 2, 8);
    // No current scene of that number; and eighths rows add no seconds.
    f.addEighthsChanged(QStringLiteral("99"), day3, 1, 8);
    f.addEighthsChanged(QStringLiteral("2"), day3, 3, 4);
    // Both modes expect the same values: the cut entered on the second unit's day 3 counts for the
    // main unit's day 3 even when the other units are not included.
    for (const bool group : {false, true}) {
        SCOPED_TRACE(group ? "report group" : "report day");
        const ProgressFiguresStyle2 fig = figures(day3, group);
        EXPECT_EQ(fig.scriptedSeconds, 20);
        EXPECT_EQ(fig.previousSecondsAdded, 45);
        EXPECT_EQ(fig.todaySecondsAdded, 0);
        EXPECT_EQ(fig.todaySecondsCut, 30);
        EXPECT_EQ(fig.scenesCutToday, QStringLiteral("3"));
        // Scene 99 was added today but has no current scene, so it is missing from the list as
        // well as from the seconds.
        EXPECT_EQ(fig.scenesAddedToday, QString());
    }
}

// ---- the scene table ----

TEST_F(ProgressStyle2Test, SceneTableCells)
{
    // Cells run: scene, four of eighths (previous, today, total, left), then estimate, previous,
    // today, total, still to shoot and difference. In the first case 6 + 4 = 10 eighths print as 1
    // 2/8 and 16 - 10 leaves 6/8; 120 - 90 s leaves 0:30. Once the scene is complete nothing is
    // left to shoot and the difference shows instead: 90 - 120 = -0:30.
    const struct {
        const char* name;
        qint64 scripted;
        bool earlier;
        QStringList cells;
    } cases[] = {
        {"in part",
         16,
         true,
         {"7pt", "6/8", "4/8", "1 2/8", "6/8", "2:00", "0:50", "0:40", "1:30", "0:30", "0:00"}},
        {"complete, with an earlier credit",
         10,
         true,
         {"7pt", "6/8", "4/8", "1 2/8", "0/8", "2:00", "0:50", "0:40", "1:30", "0:00", "-0:30"}},
        // No failure over the share of no eighths; never complete, so the time still to shoot shows.
        {"no scripted eighths",
         0,
         true,
         {"7", "6/8", "4/8", "1 2/8", "-1 -2/8", "2:00", "0:50", "0:40", "1:30", "0:30", "0:00"}},
        {"completed by one credit today",
         4,
         false,
         {"7", "0/8", "4/8", "4/8", "0/8", "2:00", "0:00", "0:40", "0:40", "0:00", "-1:20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes scene 7 again, so the rows of the case before have to go first. The
        // days go with them, which is why their keys are fetched anew inside the loop.
        reset();
        const qint64 day2 = day(2);
        const qint64 day3 = day(3);
        // The other unit's day 3 counts neither as today nor as previous.
        const qint64 second3 = day(3, secondUnit);
        const qint64 scene = f.addScene(QStringLiteral("7"), 7, c.scripted, 120);
        if (c.earlier)
            f.addCredit(scene, day2, 6, 50.5);
        f.addCredit(scene, day3, 4, 40);
        f.addCredit(scene, second3, 1, 5);
        const auto view = style2(day3);
        const auto& s = view->scenes();
        const auto found = std::find_if(
            s.begin(), s.end(), [](const auto& sc) { return sc->sceneNumber() == QStringLiteral("7"); });
        // Stops the test before the iterator is dereferenced below.
        ASSERT_NE(found, s.end());
        const progress::ReportDays days = progress::reportDays(*f.production(), *shootDay(day3), false);
        EXPECT_EQ(progress::sceneTableCells(*f.production(), **found, *shootDay(day3), days), c.cells);
    }
}

TEST_F(ProgressStyle2Test, AReportGroupCountsEachOfItsDaysAsToday)
{
    const qint64 day3 = day(3);
    const qint64 second3 = day(3, secondUnit);
    const qint64 scene = f.addScene(QStringLiteral("7"), 7, 16, 120);
    f.addCredit(scene, day3, 2, 10);
    f.addCredit(scene, second3, 4, 20);
    // Cell 2 holds today's eighths: 2 + 4 = 6 for the group, 2 for the report day alone. The row
    // count is 1 in both modes, so a scene credited by two units still gets a single row.
    for (const bool group : {true, false}) {
        SCOPED_TRACE(group ? "report group" : "report day");
        const auto view = style2(day3, group);
        ASSERT_FALSE(view->plan().isEmpty());
        ASSERT_EQ(view->plan().first().rowCells.size(), 1);
        EXPECT_EQ(view->plan().first().rowCells.first().at(2),
                  group ? QStringLiteral("6/8") : QStringLiteral("2/8"));
    }
}

TEST_F(ProgressStyle2Test, TheTableGrid)
{
    // Collects the x of each vertical line that starts at exactly this y; the set drops doubles
    // and sorts them.
    const auto verticals = [](const QList<QLineF>& lines, double top) {
        std::set<double> xs;
        for (const QLineF& line : lines)
            if (line.x1() == line.x2() && line.y1() == top)
                xs.insert(line.x1());
        return xs;
    };
    // Twelve edges bound the eleven cells: 90 for the scene, then ten columns of 45, ending at
    // 540.
    const std::set<double> all{0, 90, 135, 180, 225, 270, 315, 360, 405, 450, 495, 540};
    const PlacedGroup heading = progress::sceneTableHeading(0, 100);
    // The heading has two bands of 15. The upper one is divided only at 90 and 270, where the
    // eighths and the times begin; the lower one carries every column edge.
    EXPECT_EQ(verticals(heading.lines, 100), (std::set<double>{0, 90, 270, 540}));
    EXPECT_EQ(verticals(heading.lines, 115), all);
    const progress::RowBoxes row = progress::sceneRowBoxes(0, 200, true);
    EXPECT_EQ(verticals(row.lines, 200), all);
    // The shaded boxes are the scene column and the two columns for today, at 135 for eighths and
    // 360 for time.
    EXPECT_EQ(row.fills, (QList<QRectF>{{0, 200, 90, 15}, {135, 200, 45, 15}, {360, 200, 45, 15}}));
    EXPECT_TRUE(progress::sceneRowBoxes(0, 200, false).fills.isEmpty());
    EXPECT_EQ(ReportProgressReportStyle2::shading(), QColor(227, 227, 227));
}

// ---- the summary section ----

TEST_F(ProgressStyle2Test, TotalsAndRunningTimes)
{
    const qint64 day2 = day(2);
    const qint64 day3 = day(3);
    // 50 scenes broken down, 2 added and 1 cut earlier, 1 added today; 10 credited before, 3 today.
    for (int i = 1; i <= 50; ++i) {
        // Scene 1 takes what the other 49 leave of 6000 s: 6000 - 1470 = 4530.
        const qint64 id = f.addScene(QString::number(i), i, 8, i == 1 ? 6000 - 49 * 30 : 30);
        f.addEighthsChanged(QString::number(i), 0, 1, 8);
        if (i <= 10)
            f.addCredit(id, day2, 8, 30, true);
        else if (i <= 13)
            f.addCredit(id, day3, 8, 30, true);
    }
    // Scenes 51 to 53 exist only as change rows, yet the totals below count them.
    f.addEighthsChanged(QStringLiteral("51"), day2, 1, 8);
    f.addEighthsChanged(QStringLiteral("52"), day2, 1, 8);
    f.addEighthsChanged(QStringLiteral("50"), day2, 2, 8);
    f.addEighthsChanged(QStringLiteral("53"), day3, 1, 8);
    const auto view = style2(day3);
    const PlacedGroup section = view->summarySection();
    const double left = letter().left;
    const double top = view->geometry().contentTop(0);
    // 50 + 2 - 1 = 51 before today, 52 with today's addition, and 52 - 13 credited = 39 remaining.
    EXPECT_EQ(textAt(section, left, top, 82, 216), QStringLiteral("51"));
    EXPECT_EQ(textAt(section, left, top, 82, 261), QStringLiteral("52"));
    EXPECT_EQ(textAt(section, left, top, 82, 321), QStringLiteral("39"));
    EXPECT_EQ(textAt(section, left, top, 212, 291), QStringLiteral("0"));

    // The sign rule and the remaining and projected times, on figures set by hand.
    const auto runningTimes = [](qint64 previousERT, qint64 previousART, qint64 todayERT, qint64 todayART) {
        ProgressFiguresStyle2 fig;
        fig.scriptedSeconds = 6000;
        fig.previousERTSeconds = previousERT;
        fig.previousARTSeconds = previousART;
        fig.todayERTSeconds = todayERT;
        fig.todayARTSeconds = todayART;
        return progress::style2SummarySection(fig, nullptr, false, 0, 0);
    };
    // The column tells the sign: an estimate above the recorded time goes to x 498, a recorded
    // time above the estimate to x 454, both printed without a sign. Here 330 - 240 = 90 s gives
    // 1:30 at 498, and today's equal times print nothing in either column.
    const PlacedGroup times = runningTimes(330, 240, 100, 100);
    EXPECT_EQ(textAt(times, 0, 0, 498, 216), QStringLiteral("1:30"));
    EXPECT_EQ(textAt(times, 0, 0, 454, 216), QStringLiteral("<none>"));
    EXPECT_EQ(textAt(times, 0, 0, 454, 231), QStringLiteral("<none>"));
    EXPECT_EQ(textAt(times, 0, 0, 498, 231), QStringLiteral("<none>"));
    // The estimate used is 300 + 1200 = 1500, so 6000 - 1500 = 4500 s remain, 75:00. Adding the
    // 1600 s recorded gives 6100 s, 101:40, and the recorded time is 100 s over, 1:40.
    const PlacedGroup projected = runningTimes(300, 400, 1200, 1200);
    EXPECT_EQ(textAt(projected, 0, 0, 366, 261), QStringLiteral("75:00"));
    EXPECT_EQ(textAt(projected, 0, 0, 410, 276), QStringLiteral("101:40"));
    EXPECT_EQ(textAt(projected, 0, 0, 454, 246), QStringLiteral("1:40"));
}

TEST_F(ProgressStyle2Test, TheDayBoxTimes)
{
    const qint64 day3 = day(3);
    f.setShootDayTimes(day3, {QStringLiteral("7:00 AM")});
    // A day without a unit, and a second day of its number of a unit that is not the master.
    const qint64 unitless = day(4, 0);
    f.setShootDayTimes(unitless, {QStringLiteral("6:00 AM")});
    day(4, secondUnit);
    const double left = letter().left;
    // Both layouts end the time's box at x 80; the group's box starts 10 further left and is that
    // much wider. In the last case the group has two days, but one has no unit and the other is
    // not the master's, so neither supplies times.
    const struct {
        const char* name;
        qint64 day;
        bool group;
        double x, width;
        QString call;
    } cases[] = {
        {"report day", day3, false, 45, 35, QStringLiteral("7:00 AM")},
        {"report group", day3, true, 35, 45, QStringLiteral("7:00 AM")},
        {"no day qualifies", unitless, true, 0, 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = style2(c.day, c.group);
        const PlacedGroup section = view->summarySection();
        const double top = view->geometry().contentTop(0);
        // The label is expected even when there are no times to print beside it.
        EXPECT_NE(textAt(section, left, top, 5, 22), QStringLiteral("<none>"));
        if (c.call.isEmpty()) {
            EXPECT_EQ(view->timesDay(), nullptr);
            // The unitless day does have a call time, so this shows that its times are not used as
            // a fallback.
            EXPECT_EQ(section.find(QStringLiteral("6:00 AM")), nullptr);
            continue;
        }
        const PlacedText* call = section.find(c.call);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->rect, QRectF(left + c.x, top + 22, c.width, 11));
    }
}

// ---- the page plan ----

TEST_F(ProgressStyle2Test, RowsPerPageAndTheNotesUnderThem)
{
    const progress::Style2Geometry g{letter()};
    EXPECT_EQ(g.contentHeight(), 625);
    const auto rows = [](int n) { return QList<QStringList>(n, QStringList{QStringLiteral("1")}); };
    const double c0 = g.contentTop(0);
    {
        // The first page loses 344 to the summary and 30 to the table heading: (625 - 344 - 30) /
        // 15 holds 16 whole rows. Later pages lose only the heading: (625 - 30) / 15 holds 39. The
        // one row beyond both must open a third page.
        const auto plan = progress::planStyle2Pages(rows(16 + 39 + 1), QString(), g);
        ASSERT_EQ(plan.size(), 3);
        EXPECT_EQ(plan.at(0).rowTops.size(), 16);
        EXPECT_EQ(plan.at(0).rowTops.first(), c0 + 344 + 30);
        EXPECT_EQ(plan.at(1).rowTops.size(), 39);
        EXPECT_EQ(*plan.at(1).tableTop, g.contentTop(1));
        EXPECT_EQ(plan.at(2).rowTops.size(), 1);
    }
    const QString notes = QStringLiteral("Rain stopped play at four.");
    // The notes label sits 3 below the summary or below a table ending on the first page, but 18
    // below a table ending on a later page. With 20 rows, 16 fill the first page and 4 carry over,
    // hence 4 * 15.
    const struct {
        const char* name;
        int rows;
        qsizetype page;
        double labelY;
    } cases[] = {
        {"no table", 0, 0, c0 + 347},
        {"a table ending on the first page", 3, 0, c0 + 344 + 30 + 45 + 3},
        {"a table ending on a later page", 20, 1, g.contentTop(1) + 30 + 4 * 15 + 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = progress::planStyle2Pages(rows(c.rows), notes, g);
        // Also stops the test before at() could run past the end of the plan.
        ASSERT_EQ(plan.size(), c.page + 1);
        EXPECT_EQ(plan.first().tableTop.has_value(), c.rows > 0);
        ASSERT_TRUE(plan.at(c.page).notesLabel);
        EXPECT_EQ(plan.at(c.page).notesLabel->rect.y(), c.labelY);
        ASSERT_TRUE(plan.at(c.page).notes);
        EXPECT_EQ(plan.at(c.page).notes->rect.y(), c.labelY + 12);
    }
    // Empty notes take no page of their own: a full first page keeps its label off.
    const auto full = progress::planStyle2Pages(rows(16), QString(), g);
    EXPECT_EQ(full.size(), 1);
    EXPECT_FALSE(full.first().notesLabel);
}

TEST_F(ProgressStyle2Test, NotesCarriedOverKeepTheirCharacters)
{
    const progress::Style2Geometry g{letter()};
    QString notes;
    // Long enough that the text cannot fit on one page; the brackets and commas put punctuation
    // near possible line breaks.
    while (notes.size() < 8000)
        notes += QStringLiteral("The crane arrived late (rain) wet, we shot the inserts first. ");
    const auto plan = progress::planStyle2Pages({}, notes, g);
    ASSERT_GE(plan.size(), 2);
    QString joined;
    for (const auto& page : plan)
        if (page.notes)
            joined += page.notes->text;
    // Only line feeds and blanks at a split are left out.
    QString expected = notes;
    // remove() edits its string in place, which is why a copy of the notes is compared. Blanks are
    // taken out of both sides because those at a page split are dropped.
    EXPECT_EQ(joined.remove(u' '), expected.remove(u' '));
}

TEST(ProcessingReportTest, StartValues)
{
    // Built on its own without the fixture, so these values come from construction alone and not
    // from a store.
    const ProcessingReport report;
    EXPECT_EQ(report.reportType(), 0);
    EXPECT_EQ(report.fullPath(), QString());
    EXPECT_FALSE(report.creationDate());
    EXPECT_FALSE(report.selected());
    EXPECT_FALSE(report.deleteAfterPreview());
    EXPECT_EQ(report.participantID(), 0);
}

} // namespace
