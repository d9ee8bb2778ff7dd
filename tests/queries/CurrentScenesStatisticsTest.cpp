// The script statistics: the eighths-change passes, the scene walk with its running-time
// arithmetic, and the derived texts and numbers the statistics panel shows.
#include "queries/CurrentScenesStatistics.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "platform/core/Log.h"
#include "store/Production.h"
#include "support/LogCapture.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

namespace
{

// Builds small scripts in a ScriptFixture, lets the store reckon its statistics and compares the
// results with figures worked out by hand. Most tests add their rows first and then go through
// reckon, which runs calcStatistics and gives back the object the store holds. fields flattens
// such an object into one vector, so that a whole reckoning can be compared at once. The derived
// page, time and ratio values are read from the same object, and one test sets its fields
// directly, without a store.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The reference points into the fixture's store, so the fixture must outlive it. To compare two
// runs, copy the values out before the second call, as fields does.
const CurrentScenesStatistics& reckon(ScriptFixture& fixture)
{
    fixture.store().calcStatistics();
    return *fixture.store().statistics();
}

// The thirteen stored fields, for comparing two reckonings as a whole.
std::vector<double> fields(const CurrentScenesStatistics& st)
{
    // The order counts: one test reads totalScenes as element 0, and the zero checks expect
    // exactly thirteen elements. Everything becomes double because creditedScenes is a
    // fraction-capable number among whole ones.
    return {double(st.totalScenes()),
            double(st.totalScriptedScenes()),
            double(st.totalAddedScenes()),
            double(st.totalAddedEighths()),
            double(st.totalCutScenes()),
            double(st.totalCutEighths()),
            double(st.totalEighths()),
            double(st.totalScriptedEighths()),
            double(st.creditedScenes()),
            double(st.creditedEighths()),
            double(st.estimatedTime()),
            double(st.actualTime()),
            double(st.totalRemainingEstimatedTime())};
}

} // namespace

TEST(CurrentScenesStatistics, EmptyProductionGivesZerosAndTheNeutralTexts)
{
    ScriptFixture fixture;
    const CurrentScenesStatistics& st = reckon(fixture);
    EXPECT_EQ(fields(st), std::vector<double>(13, 0.0));
    EXPECT_EQ(st.totalPages(), s("0/8"));
    EXPECT_EQ(st.estimatedMinSec(), s("0:00"));
    EXPECT_EQ(st.varianceMinSec(), s("0:00"));
    // With no credited time and no credited pages the ratio is 1, not 0 and not the result of a
    // division by zero.
    EXPECT_EQ(st.ratio(), 1.0f);
    EXPECT_EQ(st.projectedTime(), 0.0f);
}

TEST(CurrentScenesStatistics, ReckoningTwiceGivesTheSameValuesAndStartsFromZero)
{
    ScriptFixture fixture;
    const qint64 a = fixture.addScene(s("1"), 1, 12, 90.5);
    fixture.addScene(s("2"), 2, 4, 30.0);
    // The credit and the two eighths changes give the other sums something to add, so a total that
    // kept its value from the first run would come out larger in the second.
    fixture.addCredit(a, 1, 12, 100.0, true);
    fixture.addEighthsChanged(s("3"), 0, 1, 5);
    fixture.addEighthsChanged(s("4"), 2, 2, 3);

    const std::vector<double> first = fields(reckon(fixture));
    const std::vector<double> second = fields(reckon(fixture));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.at(0), 2.0); // totalScenes counted once, not added to the first run
}

TEST(CurrentScenesStatistics, ExcludedSceneCountsNowhereAndIsLoggedOnce)
{
    ScriptFixture fixture;
    // The last argument, 0, excludes the scene. Were it counted, its credit would show as 16
    // credited eighths and an actual time of 70.
    const qint64 omitted = fixture.addScene(s("12"), 1, 16, 60.0, 0);
    fixture.addCredit(omitted, 1, 16, 70.0, true);
    fixture.addScene(s("13"), 2, 0, 0.0, 1, 0); // not current: not even looked at

    LogCapture log;
    fixture.store().calcStatistics();
    EXPECT_EQ(fields(*fixture.store().statistics()), std::vector<double>(13, 0.0));
    // The line is a detail diagnostic: written only while its category is on.
    EXPECT_EQ(log.lines().contains(s("12 not counted")), lcCorvinaDetail().isDebugEnabled());

    // The rule must be in force before the second reckoning and is taken back before the check, so
    // that later tests don't run with the category on. Comparing the whole list also shows that
    // scene 13 leaves no line.
    QLoggingCategory::setFilterRules(QStringLiteral("corvina.detail.debug=true"));
    LogCapture detailed;
    fixture.store().calcStatistics();
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(detailed.lines(), QStringList{s("12 not counted")});
}

TEST(CurrentScenesStatistics, PartlyCreditedSceneCountsItsCreditsButByItsEstimate)
{
    ScriptFixture fixture;
    const qint64 scene = fixture.addScene(s("5"), 1, 16, 120.0);
    // Six of the 16 eighths are credited without the completing flag. They count as credited
    // eighths and as 45 seconds of actual time, but the scene stays uncredited, so the remaining
    // time keeps the full 120 and is not reduced to 75.
    fixture.addCredit(scene, 1, 6, 45.0);
    const CurrentScenesStatistics& st = reckon(fixture);
    EXPECT_EQ(st.creditedEighths(), 6);
    EXPECT_EQ(st.actualTime(), 45);
    EXPECT_EQ(st.creditedScenes(), 0.0f);
    EXPECT_EQ(st.totalRemainingEstimatedTime(), 120);
    EXPECT_EQ(st.remainingScenes(), 1);
}

TEST(CurrentScenesStatistics, EighthsChangesByKindAndDay)
{
    struct Case {
        qint64 shootDayID;
        qint64 changeType;
        // totalScriptedScenes, totalScriptedEighths, added scenes, added eighths, cut scenes, cut eighths
        std::vector<qint64> expected;
    };
    // Day 0 changes the scripted totals with a sign, a positive day feeds the added or cut totals,
    // and day -1 changes nothing. Five eighths of type 2 give -1 scene and -5 eighths on day 0,
    // but 1 cut scene and 5 cut eighths on day 7. Types 3 and 4 move eighths without a scene.
    const Case cases[] = {
        {0, 1, {1, 5, 0, 0, 0, 0}},  {0, 2, {-1, -5, 0, 0, 0, 0}}, {0, 3, {0, 5, 0, 0, 0, 0}},
        {0, 4, {0, -5, 0, 0, 0, 0}}, {0, 5, {0, -5, 0, 0, 0, 0}},  {7, 1, {0, 0, 1, 5, 0, 0}},
        {7, 3, {0, 0, 0, 5, 0, 0}},  {7, 2, {0, 0, 0, 0, 1, 5}},   {7, 4, {0, 0, 0, 0, 0, 5}},
        {7, 5, {0, 0, 0, 0, 0, 0}},  {-1, 1, {0, 0, 0, 0, 0, 0}},  {-1, 4, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ScriptFixture fixture;
        fixture.addEighthsChanged(s("9"), c.shootDayID, c.changeType, 5);
        const CurrentScenesStatistics& st = reckon(fixture);
        const std::vector<qint64> got{st.totalScriptedScenes(), st.totalScriptedEighths(),
                                      st.totalAddedScenes(),    st.totalAddedEighths(),
                                      st.totalCutScenes(),      st.totalCutEighths()};
        EXPECT_EQ(got, c.expected) << "day " << c.shootDayID << " type " << c.changeType;
        // An eighths change alone never raises the scene count here, whatever its day and type.
        EXPECT_EQ(st.totalScenes(), 0);
    }
}

TEST(CurrentScenesStatistics, RunningTimesDropTheirFractionsSceneByScene)
{
    ScriptFixture fixture;
    for (int i = 1; i <= 3; ++i)
        fixture.addScene(QString::number(i), i, 4, 10.6);
    const CurrentScenesStatistics& st = reckon(fixture);
    // Each 10.6 is cut to 10 before it is added, which gives 30. Cutting the sum of 31.8 would
    // give 31, and rounding each scene would give 33.
    EXPECT_EQ(st.estimatedTime(), 30);
    EXPECT_EQ(st.totalRemainingEstimatedTime(), 30);
    EXPECT_EQ(st.totalEighths(), 12);
    EXPECT_EQ(st.totalPages(), s("1 4/8"));
}

TEST(CurrentScenesStatistics, PagesRemainingAndRatio)
{
    ScriptFixture fixture;
    const qint64 credited = fixture.addScene(s("1"), 1, 8, 60.0);
    fixture.addScene(s("2"), 2, 4, 30.0);
    fixture.addCredit(credited, 1, 8, 90.0);
    // Half of scene 3 is credited with no time, so credited eighths become 8 + 4 = 12 while the
    // actual time stays 90.
    fixture.addCredit(fixture.addScene(s("3"), 3, 8, 0.0), 1, 4, 0.0);
    const CurrentScenesStatistics& st = reckon(fixture);
    EXPECT_EQ(st.totalEighths(), 20);
    EXPECT_EQ(st.totalPages(), s("2 4/8"));
    EXPECT_EQ(st.creditedEighths(), 12);
    EXPECT_EQ(st.creditedPages(), s("1 4/8"));
    EXPECT_EQ(st.remainingEighths(), 8);
    // A whole page keeps its "0/8", whereas less than one page drops the page figure, as in "4/8".
    EXPECT_EQ(st.remainingPages(), s("1 0/8"));
    EXPECT_EQ(st.actualTime(), 90);
    EXPECT_EQ(st.actualMinSec(), s("1:30"));
    EXPECT_EQ(st.ratio(), 1.0f); // 1.5 minutes over 1.5 pages
}

TEST(CurrentScenesStatistics, DerivedValuesFromTheFields)
{
    CurrentScenesStatistics st;
    st.setTotalEighths(12);
    st.setCreditedEighths(8);
    EXPECT_EQ(st.remainingEighths(), 4);
    EXPECT_EQ(st.remainingPages(), s("4/8"));
    st.setTotalScriptedEighths(-9);
    st.setTotalAddedEighths(19);
    st.setTotalCutEighths(5);
    // Division and remainder both go towards zero: -9 eighths are -1 page and -1 eighth, so the
    // sign appears twice.
    EXPECT_EQ(st.scriptedPages(), s("-1 -1/8"));
    EXPECT_EQ(st.addedPages(), s("2 3/8"));
    EXPECT_EQ(st.cutPages(), s("5/8"));
    st.setTotalScenes(3);
    st.setCreditedScenes(1.0f);
    EXPECT_EQ(st.remainingScenes(), 2);

    struct Variance {
        qint64 actual;
        qint64 estimated;
        const char* text;
    };
    // The variance is the size of the difference without its direction: 80 and 70 against 75 both
    // give "0:05".
    for (const Variance& v : {Variance{0, 75, "1:15"}, Variance{80, 75, "0:05"}, Variance{70, 75, "0:05"},
                              Variance{75, 75, "0:00"}}) {
        st.setActualTime(v.actual);
        st.setEstimatedTime(v.estimated);
        EXPECT_EQ(st.varianceMinSec(), s(v.text)) << v.actual << " against " << v.estimated;
    }
}

TEST(CurrentScenesStatistics, ProjectedTimeCountsCreditedTimeOnce)
{
    ScriptFixture fixture;
    const qint64 a = fixture.addScene(s("A"), 1, 8, 90.0);
    fixture.addScene(s("B"), 2, 8, 60.0);
    fixture.addCredit(a, 1, 8, 100.0, true);
    const CurrentScenesStatistics& st = reckon(fixture);
    EXPECT_EQ(st.actualTime(), 100);
    EXPECT_EQ(st.estimatedTime(), 150);
    // The credited scene enters with its actual 100 and the open one with its estimate of 60. The
    // projected time equals this 160; adding the actual time again would give 260.
    EXPECT_EQ(st.totalRemainingEstimatedTime(), 160);
    EXPECT_EQ(st.projectedMinSec(), s("2:40"));
    EXPECT_EQ(st.projectedTime(), 160.0f);
    EXPECT_EQ(st.creditedScenes(), 1.0f);
    EXPECT_EQ(st.remainingScenes(), 1);
}

TEST(CurrentScenesStatistics, ScenesAreHeldOnlyWhileTheReckoningRuns)
{
    ScriptFixture fixture;
    fixture.addScene(s("1"), 1, 8, 10.0);
    fixture.addEighthsChanged(s("1"), 0, 3, 2);
    Production& store = fixture.store();
    QList<std::shared_ptr<Scene>> held;
    ASSERT_TRUE(store.retainScene(held, 1));
    store.calcStatistics();
    // The test's own hold is the one left, so the reckoning has given its hold back.
    EXPECT_EQ(held.first()->userCount(), 1);
    EXPECT_TRUE(store.eighthsChangeds().isEmpty());
    store.releaseScenes(held, false);
}
