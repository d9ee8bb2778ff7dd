// The timing report: running times, started and credited days, acts and totals down the pages; and
// the started day it reads of each scene.
#include "ScriptReportTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "platform/core/LocalizedStrings.h"
#include "reports/script/ReportTiming.h"
#include "store/PickLists.h"
#include "store/Production.h"

namespace
{

using scripttest::ScriptReportTest;

// Fills the script tables, plans a timing report over them and reads the placed items back by tag,
// such as scene:7:ert or totals:art, so texts and positions are checked without parsing a PDF.
// Each test first writes its rows, then calls timing(), which takes the production's last script
// revision as the current one. Rows or settings added after the store was opened call for dropping
// it first. The last test skips the report and asks Scene directly for the day each scene was
// started.
class TimingTest : public ScriptReportTest
{
protected:
    std::unique_ptr<ReportTiming> timing()
    {
        Production* p = f.production();
        return std::make_unique<ReportTiming>(
            p, p->scriptRevisions().isEmpty() ? nullptr : p->scriptRevisions().last(), letter());
    }
    static QString cell(const ReportTiming& report, qint64 sceneID, const char* kind)
    {
        const PlacedItem* item =
            report.itemTagged(QStringLiteral("scene:%1:%2").arg(sceneID).arg(QLatin1String(kind)));
        return item ? item->text : QStringLiteral("<none>");
    }
    // A shot of the scene on the day with one take and one clip at the time given.
    void clipOn(qint64 sceneID, qint64 dayID, const QString& slate, const QString& start)
    {
        // The query gives 0 when the table has no camera type, and type A is then added, so the
        // helper can be called repeatedly in one test without adding a second type.
        const qint64 typeA =
            f.value(QStringLiteral("SELECT CameraTypeID FROM tblCameraType LIMIT 1")).toLongLong();
        const auto setup = f.addShotWithCameras(
            dayID, slate, {typeA ? typeA : f.addCameraType(QStringLiteral("A"), 1)}, {sceneID});
        fixture::ClipValues clip;
        clip.start = start;
        f.addTakeWithClips(setup, 1, {clip});
    }
};

TEST_F(TimingTest, TimesMarksDaysAndNotes)
{
    revision(1, QStringLiteral("WHITE"));
    revision(2, QStringLiteral("BLUE"), QStringLiteral("2024-06-02 00:00:00"));
    const qint64 master = f.production()->pickLists()->unitIDForMasterUnit();
    // Asking the pick lists for the master unit opened the store before the days, scenes and
    // credits below existed. Dropping it makes timing() start from a store that reads them.
    f.dropProduction();
    const qint64 day = f.addShootDay(4, master, QStringLiteral("Day 4"));
    const qint64 unit = f.addUnit(QStringLiteral("Second Unit"), 2, false);
    const qint64 other = f.addShootDay(5, unit, QStringLiteral("Day 5"));
    const qint64 credited = scene(QStringLiteral("1"), 1, QStringLiteral("ScriptRevisionID = 2"), 8, 90);
    f.addCredit(credited, day, 8, 95, true);
    const qint64 open = scene(QStringLiteral("2"), 2, QString(), 8, 22.5);
    const qint64 short_ = scene(QStringLiteral("3"), 3, QString(), 8, 90);
    f.addCredit(short_, other, 8, 80, true);
    clipOn(short_, other, QStringLiteral("3A"), QStringLiteral("03/14/2024 09:00:00"));
    const qint64 omitted = scene(QStringLiteral("4"), 4, QStringLiteral("IncludedFlag = 0"));

    auto report = timing();
    struct Case {
        qint64 scene;
        QStringList cells; // number, started, credited, ERT, ART, +/-
    };
    // Scene 1 belongs to the last revision, hence its star, and has a credit but no clip, so its
    // started day stays "0". Scene 2 has no credit, so its script time of 22.5 seconds serves as
    // both times, shown as 0:22. Scene 3 was credited 80 seconds against 90, giving -0:10, and its
    // day carries the unit's name because it is not the master unit's.
    const Case cases[] = {
        {credited, {"1 *", "0", "Day 4", "1:30", "1:35", "0:05"}},
        {open, {"2  ", "0", "0", "0:22", "0:22", "0"}},
        {short_, {"3  ", "Day 5-Second Unit", "Day 5-Second Unit", "1:30", "1:20", "-0:10"}},
    };
    for (const Case& c : cases) {
        const PlacedItem* number = report->itemTagged(QStringLiteral("scene:%1").arg(c.scene));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ((QStringList{number->text, cell(*report, c.scene, "started"),
                               cell(*report, c.scene, "credited"), cell(*report, c.scene, "ert"),
                               cell(*report, c.scene, "art"), cell(*report, c.scene, "diff")}),
                  c.cells);
    }
    EXPECT_EQ(cell(*report, omitted, "note"),
              QStringLiteral("%1 BLUE - 06/02/2024").arg(LocalizedStrings::text("OMITTEDASOF")));
    // Totals: ERT 90 + 22.5 (cut to 112) + 90; ART 95 + 22.5 (cut to 117) + 80.
    EXPECT_EQ(report->itemTagged(QStringLiteral("totals:ert"))->text, QStringLiteral("3:22"));
    // The cut after every addition matters: 95, then 117, then 197 seconds, which is 3:17. Against
    // the 202 seconds of the script times the difference is -5.
    EXPECT_EQ(report->itemTagged(QStringLiteral("totals:art"))->text, QStringLiteral("3:17"));
    EXPECT_EQ(report->itemTagged(QStringLiteral("totals:diff"))->text, QStringLiteral("-0:05"));
    const QString path = writeChecked(*report, QStringLiteral("timing.pdf"));
    const QString text = logtest::pageText(path, 1);
    EXPECT_TRUE(text.contains(LocalizedStrings::text("TIMINGREPORT").toUpper()));
    EXPECT_TRUE(text.contains(QStringLiteral("BLUE")));
}

TEST_F(TimingTest, UncreditedTimesAddUpSceneByScene)
{
    scene(QStringLiteral("1"), 1, QString(), 8, 22.5);
    scene(QStringLiteral("2"), 2, QString(), 8, 22.5);
    auto report = timing();
    // The running sum is cut to whole seconds at each scene: 22.5 becomes 22, then 22 + 22.5 =
    // 44.5 becomes 44. Adding first and cutting once would give 0:45.
    EXPECT_EQ(report->itemTagged(QStringLiteral("totals:ert"))->text, QStringLiteral("0:44"));
}

TEST_F(TimingTest, RowsActsAndTotalsDownThePages)
{
    struct Case {
        int rows;
        int totalsPage;
        double totalsY;
    };
    // Each row is 15 points high, so 39 rows put the totals at 104 + 585 = 689, still on the first
    // page. One more row moves them to the second. Positions run on through the pages, so 901
    // there is 109 points below the top of a sheet 792 high.
    for (const Case& c : {Case{0, 0, 104}, Case{39, 0, 104 + 39 * 15}, Case{40, 1, 901}}) {
        SCOPED_TRACE(c.rows);
        clearScript();
        for (int s = 1; s <= c.rows; ++s)
            scene(QString::number(s), s);
        auto report = timing();
        EXPECT_EQ(report->usableHeight(), 618);
        EXPECT_EQ(report->pageOfTag(QStringLiteral("totals")), c.totalsPage);
        EXPECT_EQ(report->itemTagged(QStringLiteral("totals"))->box.y(), c.totalsY);
        if (c.rows == 0) {
            EXPECT_EQ(report->itemTagged(QStringLiteral("totals"))->text, QStringLiteral("0"));
            EXPECT_EQ(report->itemTagged(QStringLiteral("totals:ert"))->text, QStringLiteral("0:00"));
        }
        writeChecked(*report, QStringLiteral("timing%1.pdf").arg(c.rows));
    }

    // An omitted scene without an act keeps act 2 open; an included one opens an act of its own.
    clearScript();
    scene(QStringLiteral("1"), 1, QStringLiteral("Act = 'ACT 2'"));
    scene(QStringLiteral("2"), 2, QStringLiteral("IncludedFlag = 0"));
    scene(QStringLiteral("3"), 3, QStringLiteral("Act = 'ACT 2'"));
    scene(QStringLiteral("4"), 4);
    auto report = timing();
    // The prefix ends in a colon, so the act-totals items are not counted among the headings.
    EXPECT_EQ(scripttest::tagged(*report, QStringLiteral("act:")).size(), 2);
    EXPECT_NE(report->itemTagged(QStringLiteral("act:")), nullptr);
    const auto actTotals = scripttest::tagged(*report, QStringLiteral("act-totals:"));
    ASSERT_EQ(actTotals.size(), 8); // the count and the three times of each of the two acts
    // The omitted scene 2 lies within this act but is not counted: scenes 1 and 3 make the two.
    EXPECT_EQ(report->itemTagged(QStringLiteral("act-totals:0"))->text, QStringLiteral("2"));
    EXPECT_EQ(report->itemTagged(QStringLiteral("act-totals:1"))->text, QStringLiteral("1"));
}

TEST_F(TimingTest, StartedDayIsTheDayOfTheFirstClip)
{
    const qint64 day3 = f.addShootDay(3, 0, QStringLiteral("Day 3"));
    const qint64 day5 = f.addShootDay(5, 0, QStringLiteral("Day 5"));
    const qint64 none = scene(QStringLiteral("1"), 1);
    const qint64 both = scene(QStringLiteral("2"), 2);
    const qint64 later = scene(QStringLiteral("3"), 3);
    // The later clip is inserted first, so an answer taken from insertion order would give day 5
    // instead of day 3.
    clipOn(both, day5, QStringLiteral("2B"), QStringLiteral("03/16/2024 09:00:00"));
    clipOn(both, day3, QStringLiteral("2A"), QStringLiteral("03/14/2024 09:00:00"));
    clipOn(later, day5, QStringLiteral("3A"), QStringLiteral("03/16/2024 10:00:00"));
    Production* p = f.production();
    QList<std::shared_ptr<Scene>> scenes;
    p->retainScenesCurrent(scenes);
    const QHash<qint64, qint64> started = Scene::startedOnShootDayIDs(*p, scenes);
    // The scene without clips must be in the answer with 0; leaving it out would make the hashes
    // differ.
    const QHash<qint64, qint64> expected{{none, 0}, {both, day3}, {later, day5}};
    EXPECT_EQ(started, expected);
    // The answer for the whole list and each scene's own answer must agree.
    for (const auto& s : std::as_const(scenes))
        EXPECT_EQ(s->startedOnShootDayID(), expected.value(s->sceneID())) << s->sceneID();
    // Scenes retained from the production are handed back to it once the checks are done.
    p->releaseScenes(scenes, false);
}

} // namespace
