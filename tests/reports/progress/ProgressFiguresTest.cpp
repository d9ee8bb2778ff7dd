// The figures of the style-1 progress reports, gathered over a real store: credits, change rows,
// the list texts, setups and the empty production.
#include "queries/ProgressFigures.h"

#include "ProgressTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "store/Production.h"

namespace
{

using progress::ProgressFigures;
using progresstest::ProgressTest;

// Reduces scenes to their numbers, in list order, so that a failed comparison prints readable
// texts. A scene without a number gives an empty one.
QStringList sceneNumbers(const QList<std::shared_ptr<Scene>>& scenes)
{
    QStringList numbers;
    for (const auto& scene : scenes)
        numbers << scene->sceneNumber().value_or(QString());
    return numbers;
}

// The credit figures of one report: today's, the previous days' and what is not credited.
struct Credits {
    // creditsOf and the expected tables fill these by position. All are qint64, so a changed order
    // would still compile and compare the wrong figures.
    qint64 todayEighths, todayART, todayERT, previousEighths, previousART, previousERT, timeNotCredited,
        eighthsNotCredited, todayScenes, previousScenes;
    friend bool operator==(const Credits&, const Credits&) = default;
};

// The order must follow the fields of Credits exactly; note that the time not credited comes
// before the eighths not credited.
Credits creditsOf(const ProgressFigures& f)
{
    return {f.todayEighthsCredited,     f.todayARTSeconds,    f.todayERTSeconds,
            f.previousEighthsCredited,  f.previousARTSeconds, f.previousERTSeconds,
            f.estimatedTimeNotCredited, f.eighthsNotCredited, f.todayScenesCredited,
            f.previousScenesCredited};
}

// GoogleTest finds this operator because it is in the namespace of Credits. Without it, a failed
// comparison would print the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Credits& c)
{
    return out << "today " << c.todayEighths << "/" << c.todayART << "/" << c.todayERT << " previous "
               << c.previousEighths << "/" << c.previousART << "/" << c.previousERT << " not credited "
               << c.timeNotCredited << "s " << c.eighthsNotCredited << " scenes " << c.todayScenes << "+"
               << c.previousScenes;
}

// The added and cut counters of today and of the previous days, and the script's totals.
struct Counters {
    // Filled by position like Credits, but without an output operator, so the test compares with
    // EXPECT_TRUE and a failure shows the case, not the values.
    qint64 scenesAdded, eighthsAdded, scenesCut, eighthsCut;
    qint64 previousScenesAdded, previousEighthsAdded, previousScenesCut, previousEighthsCut;
    qint64 scriptedScenes, scriptedEighths;
    friend bool operator==(const Counters&, const Counters&) = default;
};

// Adds nothing to ProgressTest; it gives these tests a suite name of their own.
class ProgressFiguresTest : public ProgressTest
{
};

// The scene has 16 eighths and an estimate of 120 seconds. On day 5 it is completed, so the last
// row takes what the earlier one left, 120 - 30 = 90, while its own 70 seconds remain the ART
// figure. The eighths are not filled up in the same way: 16 - 2 - 3 leaves 11 not credited.
TEST_F(ProgressFiguresTest, ACompletedSceneSharesItsEstimateOverItsCreditRows)
{
    const qint64 day3 = day(3);
    day(4);
    const qint64 day5 = day(5);
    const qint64 scene = f.addScene(QStringLiteral("12"), 1, 16, 120);
    f.addCredit(scene, day3, 2, 30);
    f.addCredit(scene, day5, 3, 70, true);
    const struct {
        qint64 day;
        Credits credits;
    } cases[] = {
        {day5, {3, 70, 90, 2, 30, 30, 0, 11, 1, 0}},
        {day3, {2, 30, 30, 0, 0, 0, 90, 14, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        for (const bool lunch : {false, true}) {
            // The loop variable hides the method lunch(), hence this->. The figures are copied
            // because the report is a temporary that ends with this statement.
            const ProgressFigures figures = lunch ? this->lunch(c.day)->figures() : daily(c.day)->figures();
            EXPECT_EQ(creditsOf(figures), c.credits) << (lunch ? "lunch" : "daily");
            EXPECT_EQ(sceneNumbers(figures.scenesFullyCredited),
                      c.day == day5 ? QStringList{QStringLiteral("12")} : QStringList{});
        }
    }
}

TEST_F(ProgressFiguresTest, CreditRowsOfOneScene)
{
    const qint64 day2 = day(2);
    const qint64 day3 = day(3);
    const qint64 day4 = day(4);
    const qint64 second3 = day(3, secondUnit);
    // Completed by a single row the day before: its whole estimate, whatever the row's seconds.
    const qint64 single = f.addScene(QStringLiteral("1"), 1, 8, 60);
    f.addCredit(single, day2, 8, 10, true);
    // Completed today by a row of 90 s, with an empty row on a later day.
    const qint64 withEmptyRow = f.addScene(QStringLiteral("2"), 2, 8, 120);
    f.addCredit(withEmptyRow, day3, 4, 90, true);
    f.addCredit(withEmptyRow, day4, 0, 0);
    // Two rows of 2.5 s today, not completed.
    const qint64 halves = f.addScene(QStringLiteral("3"), 3, 8, 30);
    // Each row counts as 2 seconds, the half being cut, so the two bring 4 rather than 5.
    f.addCredit(halves, day3, 1, 2.5);
    f.addCredit(halves, day3, 1, 2.5);
    // Completed on the other unit's day 3: only a report of the group credits it.
    const qint64 otherUnit = f.addScene(QStringLiteral("4"), 4, 8, 40);
    f.addCredit(otherUnit, second3, 8, 45, true);
    // Omitted, yet completed today: listed, never counted.
    const qint64 omitted = f.addScene(QStringLiteral("5"), 5, 8, 50, 0);
    f.addCredit(omitted, day3, 8, 50, true);

    // The four scenes that count have 32 eighths and 60 + 120 + 30 + 40 = 250 seconds; the omitted
    // one is in neither sum. In each case, today's, the previous and the uncredited figures add up
    // to these totals, for example 124 + 60 + 66 in the first.
    const struct {
        const char* name;
        bool lunch, group;
        Credits credits;
        QStringList fullyCredited;
    } cases[] = {
        // The daily report drops the empty row, so the row of 90 s is the last and takes 120.
        {"daily", false, false, {6, 94, 124, 8, 10, 60, 66, 18, 1, 1}, {"2", "5"}},
        // The lunch report keeps it: the row of 90 s is the first of two and brings 90.
        {"lunch", true, false, {6, 94, 94, 8, 10, 60, 96, 18, 1, 1}, {"2", "5"}},
        {"daily, report group", false, true, {14, 139, 164, 8, 10, 60, 26, 10, 2, 1}, {"2", "4", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgressFigures figures =
            c.lunch ? lunch(day3, c.group)->figures() : daily(day3, c.group)->figures();
        EXPECT_EQ(creditsOf(figures), c.credits);
        EXPECT_EQ(sceneNumbers(figures.scenesFullyCredited), c.fullyCredited);
    }
}

TEST_F(ProgressFiguresTest, PartialEntriesShowTheReportDaysOwnCredits)
{
    const qint64 day3 = day(3);
    const qint64 second3 = day(3, secondUnit);
    // Partly shot by the other unit alone.
    const qint64 other = f.addScene(QStringLiteral("5"), 1, 16, 120);
    f.addCredit(other, second3, 6, 40);
    // Partly shot by both units; today's two half-second rows make 4 s, each addition cut.
    const qint64 both = f.addScene(QStringLiteral("6"), 2, 16, 120);
    f.addCredit(both, day3, 1, 2.5);
    f.addCredit(both, day3, 1, 2.5);
    f.addCredit(both, second3, 3, 10);

    // The group decides which scenes are listed, not the amounts: scene 5 appears with zeros, and
    // scene 6 leaves out the 3 eighths of the other unit. The 8 is the denominator of the eighths,
    // not the scene's length, which is 16 here.
    const struct {
        const char* name;
        bool lunch, group;
        QStringList entries;
    } cases[] = {
        {"own unit", false, false, {"6: 2/8 - 0:04"}},
        {"report group", false, true, {"5: 0/8 - 0:00", "6: 2/8 - 0:04"}},
        {"lunch, report group", true, true, {"5: 0/8 - 0:00", "6: 2/8 - 0:04"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgressFigures figures =
            c.lunch ? lunch(day3, c.group)->figures() : daily(day3, c.group)->figures();
        EXPECT_EQ(figures.partialSceneEntries, c.entries);
    }
}

// Each case stores a single change row and reads the report of day 3, so a counter that moves can
// come from that row alone.
TEST_F(ProgressFiguresTest, ChangeRowsCountOnTheirDayNumberOfAnyUnit)
{
    const qint64 day1 = day(1);
    const qint64 second1 = day(1, secondUnit);
    const qint64 day3 = day(3);
    const qint64 second3 = day(3, secondUnit);
    const qint64 day5 = day(5);
    // Types 1 and 2 add and cut a scene with its eighths; 3 and 4 change eighths alone. Rows of
    // the second unit count without the report group too, since the day number decides. Day 1 goes
    // into the previous counters, and day 5 is later and counts nowhere. Shoot day 0 feeds the
    // scripted totals, where cuts are negative.
    const struct {
        qint64 shootDayID, changeType, eighths;
        Counters counters;
    } cases[] = {
        {day3, 1, 8, {1, 8, 0, 0, 0, 0, 0, 0, 0, 0}}, {second3, 3, 2, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {day3, 2, 5, {0, 0, 1, 5, 0, 0, 0, 0, 0, 0}}, {second3, 4, 1, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {day1, 1, 8, {0, 0, 0, 0, 1, 8, 0, 0, 0, 0}}, {second1, 3, 2, {0, 0, 0, 0, 0, 2, 0, 0, 0, 0}},
        {day1, 2, 4, {0, 0, 0, 0, 0, 0, 1, 4, 0, 0}}, {second1, 4, 3, {0, 0, 0, 0, 0, 0, 0, 3, 0, 0}},
        {day5, 1, 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {day3, 9, 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, 1, 10, {0, 0, 0, 0, 0, 0, 0, 0, 1, 10}},  {0, 2, 3, {0, 0, 0, 0, 0, 0, 0, 0, -1, -3}},
        {0, 3, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},    {0, 4, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
        {0, 9, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.shootDayID << " type " << c.changeType);
        // The table is changed by direct SQL, so the production is dropped first and the next
        // report works from the new rows, not from records loaded for the case before.
        f.dropProduction();
        f.exec(QStringLiteral("DELETE FROM tblEighthsChanged"));
        f.addEighthsChanged(QStringLiteral("12"), c.shootDayID, c.changeType, c.eighths);
        for (const bool group : {false, true}) {
            const ProgressFigures g = daily(day3, group)->figures();
            const Counters counters{g.todayScenesAdded,  g.todayEighthsAdded,   g.todayScenesCut,
                                    g.todayEighthsCut,   g.previousScenesAdded, g.previousEighthsAdded,
                                    g.previousScenesCut, g.previousEighthsCut,  g.scriptedScenes,
                                    g.scriptedEighths};
            EXPECT_TRUE(counters == c.counters) << (group ? "report group" : "one unit");
        }
    }
}

TEST_F(ProgressFiguresTest, ListTexts)
{
    const qint64 day3 = day(3);
    const qint64 second3 = day(3, secondUnit);
    // The %1 in the name checks that it is copied as it stands. If the heading were put together
    // with a further QString::arg call after the name went in, the marker would be replaced.
    testdb::rows(f.db(), QStringLiteral("UPDATE tblUnit SET Description = ? WHERE UnitID = ?"),
                 {QStringLiteral("Second %1 Unit"), secondUnit});
    f.setShootDayNotes(day3, QStringLiteral("Rain at noon."));
    const qint64 s12 = f.addScene(QStringLiteral("12"), 1);
    const qint64 s14A = f.addScene(QStringLiteral("14A"), 2);
    f.addScene(QStringLiteral("10"), 3);
    f.addScene(QStringLiteral("1"), 4);
    // Scene 12 has two rows but is listed once. Scenes 10 and 1 test the comparison: "1" is
    // contained in the numbers listed before it, so looking for it inside the joined text would
    // wrongly drop it.
    for (const char* number : {"12", "12", "14A", "10", "1"})
        f.addEighthsChanged(QString::fromLatin1(number), day3, 1, 1);
    // A change on the second unit's day 3 shows in the list of the first unit's report, as the
    // counters do.
    f.addEighthsChanged(QStringLiteral("10"), second3, 2, 1);
    // Both retake shots cover scene 12, which is still listed once. The wild track covers it too
    // but belongs to its own counter.
    shot(day3, QStringLiteral("12R"), {s12, s14A}, QStringLiteral("Retake"));
    shot(day3, QStringLiteral("12S"), {s12}, QStringLiteral("Retake"));
    shot(day3, QStringLiteral("WT1"), {s12}, QStringLiteral("Wild Track"));

    // Kept in a variable so that the report outlives the reads of its figures below.
    const auto daily3 = daily(day3);
    EXPECT_EQ(daily3->figures().scenesAddedToday, QStringLiteral("12, 14A, 10, 1"));
    EXPECT_EQ(daily3->figures().scenesCutToday, QStringLiteral("10"));
    EXPECT_EQ(daily3->figures().retakes, QStringLiteral("12,14A"));
    // The lunch report puts a space after the comma and the daily report does not; both forms are
    // expected.
    EXPECT_EQ(lunch(day3)->figures().retakes, QStringLiteral("12, 14A"));
    EXPECT_EQ(daily3->figures().todayWildTracks, 1);
    EXPECT_EQ(daily3->figures().allProductionNotes, QStringLiteral("Rain at noon."));
    // The second unit has no notes, yet its heading is printed, followed by an empty line.
    EXPECT_EQ(daily(day3, true)->figures().allProductionNotes,
              QStringLiteral("Rain at noon.\nSecond %1 Unit Notes:\n"));
}

TEST_F(ProgressFiguresTest, SetupsOfTheDay)
{
    // The function shoots the case's material on day 3 of the first unit and, where needed, on day
    // 3 of the second. It receives the fixture as an argument, so the table can be built from
    // lambdas without captures.
    struct Case {
        const char* name;
        std::function<void(ProgressFiguresTest&, qint64 day, qint64 other)> shoot;
        bool group;
        QStringList setups;
    };
    // An expected entry is the setup's number followed by its slates. Two takes on one camera stay
    // a single setup, and two cameras on one slate make two.
    const Case cases[] = {
        {"two takes on one camera",
         [](ProgressFiguresTest& t, qint64 d, qint64) { t.take(t.shot(d, QStringLiteral("23A")), 2); },
         false,
         {"1 23A"}},
        {"a clip that recorded nothing",
         [](ProgressFiguresTest& t, qint64 d, qint64) {
             // Uses addShotWithCameras rather than shot(), because in the cases below shot() alone
             // is enough to make a setup count. The clip of no length must leave the day without
             // one.
             const auto setup = t.f.addShotWithCameras(d, QStringLiteral("23A"), {t.typeA});
             t.take(setup, 1, 0);
         },
         false,
         {}},
        {"a camera joining from slate 24",
         [](ProgressFiguresTest& t, qint64 d, qint64) {
             const auto a = t.shot(d, QStringLiteral("23A"));
             const auto b = t.shot(d, QStringLiteral("24"));
             t.f.setCameraSetup(b.cameraIDs.at(0), a.cameraIDs.at(0));
         },
         false,
         {"1 23A,24"}},
        {"slates 24 joining 124",
         [](ProgressFiguresTest& t, qint64 d, qint64) {
             // The text "24" is contained in "124", so the joining slate must be compared as a
             // whole to be listed at all.
             const auto a = t.shot(d, QStringLiteral("124"));
             const auto b = t.shot(d, QStringLiteral("24"));
             t.f.setCameraSetup(b.cameraIDs.at(0), a.cameraIDs.at(0));
         },
         false,
         {"1 124,24"}},
        {"two cameras, numbered again on the other unit's day",
         [](ProgressFiguresTest& t, qint64 d, qint64 other) {
             t.shot(d, QStringLiteral("5"), {}, QStringLiteral("Regular"), {t.typeA, t.typeB});
             t.shot(other, QStringLiteral("6"));
         },
         true,
         {"1 5", "2 5", "1 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts over; setups left by the one before would change the numbers and
        // counts.
        reset();
        const qint64 d3 = day(3);
        const qint64 other = day(3, secondUnit);
        // Day 2 is added after day 3, so it counts as previous by its day number, not by order of
        // creation. Its setup does not shift today's numbering, which starts at 1 in every case.
        const qint64 d2 = day(2);
        shot(d2, QStringLiteral("1"));
        c.shoot(*this, d3, other);
        const auto report = daily(d3, c.group);
        EXPECT_EQ(report->figures().setupsToday, c.setups);
        EXPECT_EQ(report->figures().todaySetups, c.setups.size());
        EXPECT_EQ(report->figures().previousSetups, 1);
    }
}

TEST_F(ProgressFiguresTest, AnEmptyDayCountsNothing)
{
    const qint64 day1 = day(1);
    f.addScene(QStringLiteral("1"), 1, 8, 60.5f);
    f.addScene(QStringLiteral("2"), 2, 4, 30.7f);
    // The omitted scene stays out of both remainders at the end: 8 + 4 gives 12 eighths, without
    // its 16, and its 90 seconds are not in the time either.
    f.addScene(QStringLiteral("3"), 3, 16, 90, 0);
    for (const bool lunch : {false, true}) {
        SCOPED_TRACE(lunch ? "lunch" : "daily");
        const ProgressFigures g = lunch ? this->lunch(day1)->figures() : daily(day1)->figures();
        // The scripted totals are zero as well, although the store has scenes: they come from the
        // change rows of shoot day 0, and there are none here.
        const qint64 counters[] = {
            g.todayScenesCredited,     g.previousScenesCredited, g.todayEighthsCredited,
            g.previousEighthsCredited, g.todayERTSeconds,        g.previousERTSeconds,
            g.todayARTSeconds,         g.previousARTSeconds,     g.todaySetups,
            g.previousSetups,          g.todayWildTracks,        g.previousWildTracks,
            g.todayScenesAdded,        g.previousScenesAdded,    g.todayEighthsAdded,
            g.previousEighthsAdded,    g.todayScenesCut,         g.previousScenesCut,
            g.todayEighthsCut,         g.previousEighthsCut,     g.scriptedScenes,
            g.scriptedEighths};
        for (const qint64 counter : counters)
            EXPECT_EQ(counter, 0);
        // Joined into one text, so a single list that is not empty fails the check. Qt treats a
        // null and an empty QString as equal, so either form passes.
        const QString texts = g.scenesAddedToday + g.scenesCutToday + g.retakes + g.allProductionNotes +
                              g.cameraRolls + g.soundRolls;
        EXPECT_EQ(texts, QString());
        EXPECT_TRUE(g.scenesFullyCredited.isEmpty() && g.scenesPartiallyCredited.isEmpty() &&
                    g.setupsToday.isEmpty() && g.wildTracksToday.isEmpty());
        EXPECT_EQ(g.eighthsNotCredited, 12);
        EXPECT_EQ(g.estimatedTimeNotCredited, 90); // 60.5 cut to 60, then 60 + 30.7 cut to 90
    }
}

} // namespace
