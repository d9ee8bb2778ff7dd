// Credits of scenes by shoot day: the sums, the partly credited scenes of a day and the scenes new
// on a day.
#include "Shared_Classes/Database_Classes/Scene.h"
#include "store/Production.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A scene without a number appears as an empty string instead of being skipped, so the list is as
// long as the input and in the same order.
QStringList numbers(const QList<std::shared_ptr<Scene>>& scenes)
{
    QStringList list;
    for (const auto& scene : scenes)
        list.append(scene->sceneNumber().value_or(QString()));
    return list;
}

} // namespace

// Scene 4 has two credits on one day and a third on another, so the sums per day and over every
// day differ. Scene 5 has none and must give 0.
TEST(SceneCredits, SumsPerDayAndForEveryDay)
{
    ScriptFixture fixture;
    const qint64 day1 = fixture.addShootDay(1, 1);
    const qint64 day2 = fixture.addShootDay(2, 1);
    const qint64 scene = fixture.addScene(s("4"), 1, 24);
    const qint64 bare = fixture.addScene(s("5"), 2, 8);
    fixture.addCredit(scene, day1, 3, 10.5);
    fixture.addCredit(scene, day1, 2, 10.5);
    fixture.addCredit(scene, day2, 7, 30.9, true);
    Production& store = fixture.store();

    // Day key 0 adds up every day: 3 + 2 + 7 = 12 eighths.
    EXPECT_EQ(store.eighthsCreditedForSceneID(scene, 0), 12);
    // The running total loses its fraction after each credit: 10.5 becomes 10, 10 + 10.5 becomes
    // 20, and 20 + 30.9 becomes 50. Adding first and cutting once would give 51.
    EXPECT_EQ(store.secondsCreditedForSceneID(scene, 0), 50); // 10, 20, 50: cut credit by credit
    EXPECT_EQ(store.eighthsCreditedForSceneID(scene, day1), 5);
    // The same cutting applies within a day, so two credits of 10.5 seconds give 20 and not 21.
    EXPECT_EQ(store.secondsCreditedForSceneID(scene, day1), 20);
    EXPECT_EQ(store.eighthsCreditedForSceneID(scene, 99), 0);
    EXPECT_EQ(store.secondsCreditedForSceneID(scene, 99), 0);
    EXPECT_EQ(store.eighthsCreditedForSceneID(bare, 0), 0);
    EXPECT_EQ(store.secondsCreditedForSceneID(bare, 0), 0);
    EXPECT_TRUE(store.sceneCrediteds().isEmpty()); // every credit given back
}

// A scene counts for a day when it has a credit on that day, unless a single credit completed it.
// Scene 1 is left out for that reason.
TEST(SceneCredits, PartlyCreditedScenesOfADay)
{
    ScriptFixture fixture;
    const qint64 day1 = fixture.addShootDay(1, 1);
    const qint64 day2 = fixture.addShootDay(2, 1);
    // In sort order 4, 1, 2, 3, 5; the result follows the store's order, not the script's.
    const qint64 single = fixture.addScene(s("1"), 2);  // completed by its one credit on day 1
    const qint64 second = fixture.addScene(s("2"), 3);  // started day 1, completed day 2
    const qint64 partial = fixture.addScene(s("3"), 4); // one credit, not completing
    const qint64 twice = fixture.addScene(s("4"), 1);   // two credits on day 1
    fixture.addScene(s("5"), 5);                        // never credited
    fixture.addCredit(single, day1, 8, 60.0, true);
    fixture.addCredit(second, day1, 4, 30.0);
    fixture.addCredit(second, day2, 4, 30.0, true);
    fixture.addCredit(partial, day1, 2, 10.0);
    fixture.addCredit(twice, day1, 1, 5.0);
    fixture.addCredit(twice, day1, 1, 5.0);
    Production& store = fixture.store();

    // Holding the scenes first gives each a known user count of 1, against which the queries can
    // be measured.
    QList<std::shared_ptr<Scene>> held;
    for (const qint64 key : {single, second, partial, twice})
        ASSERT_TRUE(store.retainScene(held, key));

    // Scene 4 appears once in spite of its two credits on day 1. Scene 2 appears on both days,
    // even on day 2 where it is completed, because that took more than one credit.
    EXPECT_EQ(numbers(store.partiallyCreditedScenesForShootDayID(day1, false)),
              (QStringList{s("2"), s("3"), s("4")}));
    EXPECT_EQ(numbers(store.partiallyCreditedScenesForShootDayID(day2, false)), QStringList{s("2")});
    EXPECT_TRUE(store.partiallyCreditedScenesForShootDayID(99, false).isEmpty());
    // A count above 1 would mean that a query kept its hold on a scene; a lower one, that it gave
    // back a hold that wasn't its own.
    for (const auto& scene : held)
        EXPECT_EQ(scene->userCount(), 1) << "scene " << numbers({scene}).join(QString()).toStdString();
    EXPECT_TRUE(store.sceneCrediteds().isEmpty());
    store.releaseScenes(held, false);
}

// Units 1 and 2 both have a day numbered 5, under different keys. Both credits are on days of unit
// 2, so asking for the day of unit 1 shows whether keys or day numbers are compared.
TEST(SceneCredits, OtherUnitsCountByDayNumber)
{
    ScriptFixture fixture;
    const qint64 mainDay5 = fixture.addShootDay(5, 1);
    const qint64 secondDay5 = fixture.addShootDay(5, 2);
    const qint64 secondDay6 = fixture.addShootDay(6, 2);
    const qint64 onSecondUnit = fixture.addScene(s("7"), 1);
    const qint64 onDay6 = fixture.addScene(s("8"), 2);
    fixture.addCredit(onSecondUnit, secondDay5, 3, 20.0);
    fixture.addCredit(onDay6, secondDay6, 3, 20.0);
    Production& store = fixture.store();

    // Without other units the day keys must be equal, and no credit carries the key of mainDay5.
    // With them, day number 5 matches the credit of scene 7, while the one on day 6 stays out.
    EXPECT_TRUE(store.partiallyCreditedScenesForShootDayID(mainDay5, false).isEmpty());
    EXPECT_EQ(numbers(store.partiallyCreditedScenesForShootDayID(mainDay5, true)), QStringList{s("7")});
    // A key of no known day: compared as it is without other units, matching nothing with them.
    EXPECT_TRUE(store.partiallyCreditedScenesForShootDayID(999, true).isEmpty());
    EXPECT_TRUE(store.partiallyCreditedScenesForShootDayID(0, true).isEmpty());
}

// The answer needs a change row with both this scene number and this day. The number must match
// exactly: "12a" and "12 " with its trailing space both miss the row of scene 12.
TEST(SceneCredits, SceneNewOnAShootDay)
{
    ScriptFixture fixture;
    const qint64 day = fixture.addShootDay(3, 1);
    const qint64 otherDay = fixture.addShootDay(4, 1);
    fixture.addEighthsChanged(s("12"), day, 1, 8);
    fixture.addEighthsChanged(s("14"), day, 3, 2);
    Production& store = fixture.store();

    EXPECT_TRUE(store.scene(s("12"), day));
    EXPECT_FALSE(store.scene(s("12"), otherDay));
    EXPECT_FALSE(store.scene(s("12a"), day));
    EXPECT_FALSE(store.scene(s("12 "), day));
    EXPECT_FALSE(store.scene(s("14"), day)); // eighths added, not a scene
    EXPECT_TRUE(store.eighthsChangeds().isEmpty());
}
