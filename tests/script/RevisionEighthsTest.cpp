// Eighths of a page, running times and eighths changes of an imported revision.
#include "script/RevisionEighths.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "support/ScriptFixture.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{

QString key(const char* text)
{
    return QString::fromUtf8(text);
}

// The line count is set by hand, so no text has to be wrapped to reach a given height. The default
// type 2 is an ordinary part that counts on its own; the tests pass 5 to get one half of a dual
// pair.
std::shared_ptr<ScriptPart> part(qint64 sceneID, qint64 lines, qint64 type = 2)
{
    auto made = std::make_shared<ScriptPart>();
    made->setSceneID(sceneID);
    made->setPartType(type);
    made->setLines(lines);
    return made;
}

// Lines divided by lines per eighth are rounded to the nearest eighth, with one eighth as the
// least. The running time is then reckoned from the rounded eighths, not from the lines, so 60 and
// 64 lines, both nine eighths, share 67 seconds.
TEST(RevisionEighthsTest, LinesBecomeEighthsAndSeconds)
{
    struct Case {
        qint64 lines;
        qint64 eighths;
        float seconds;
    };
    // 54 lines a page make 6.75 lines an eighth, which a float holds exactly.
    const float l8 = 54 * 0.125f;
    // Around the rounding point, 10 lines are 1.48 eighths and give 1, while 11 are 1.63 and give
    // 2. No lines at all still give 1. One eighth lasts 8 seconds and three last 23, but nine last
    // 67, so rounding 7.5 seconds an eighth half up, which makes 68, does not reproduce the table.
    const Case cases[] = {{3, 1, 8.0f},  {20, 3, 23.0f}, {60, 9, 67.0f}, {0, 1, 8.0f},  {7, 1, 8.0f},
                          {10, 1, 8.0f}, {11, 2, 15.0f}, {64, 9, 67.0f}, {57, 8, 60.0f}};
    for (const Case& c : cases) {
        const qint64 eighths = RevisionEighths::eighthsForLines(c.lines, l8);
        EXPECT_EQ(eighths, c.eighths) << c.lines << " lines";
        EXPECT_EQ(RevisionEighths::runningTimeForEighths(eighths), c.seconds) << c.lines << " lines";
    }
    // Twelve lines are 1.68 eighths at 57 lines a page and 1.63 at 59: both 2.
    EXPECT_EQ(RevisionEighths::eighthsForLines(12, 57 * 0.125f), 2);
    // 11 / 7.375 is 1.49, just under the half, so it rounds down.
    EXPECT_EQ(RevisionEighths::eighthsForLines(11, 59 * 0.125f), 1);
}

// Two neighbouring parts of type 5 print side by side, so the pair takes the lines of the taller
// one instead of the sum. The taller part stands second in the first check and first in the next,
// where 2 + 6 + 1 makes 9.
TEST(RevisionEighthsTest, ADualPairCountsItsTallerPart)
{
    EXPECT_EQ(RevisionEighths::linesOfParts({part(1, 4, 5), part(1, 6, 5)}), 6);
    EXPECT_EQ(RevisionEighths::linesOfParts({part(1, 2), part(1, 6, 5), part(1, 4, 5), part(1, 1)}), 9);
    // A dual part without a dual partner counts alone, before the next part or at the end.
    EXPECT_EQ(RevisionEighths::linesOfParts({part(1, 3, 5), part(1, 2)}), 5);
    EXPECT_EQ(RevisionEighths::linesOfParts({part(1, 2), part(1, 3, 5)}), 5);
}

TEST(RevisionEighthsTest, LinesPerEighthFollowTheProductionsLinesPerPage)
{
    ScriptFixture fixture;
    Production& store = fixture.store();
    // Built once, before the loop changes the setting: linesPerEighth has to read the production
    // at the time of the call, and a value cached here would fail from the second pair on.
    const RevisionEighths eighths(store);
    // The setting is divided by 8, so 57 gives 7.125. Zero and negative settings fall back to 54
    // lines, which keeps the divisor used by eighthsForLines above zero.
    for (const auto& [perPage, perEighth] :
         {std::pair{54, 6.75f}, {57, 7.125f}, {59, 7.375f}, {0, 6.75f}, {-3, 6.75f}}) {
        store.setAverageLinesPerPage(perPage);
        EXPECT_EQ(eighths.linesPerEighth(), perEighth) << perPage;
    }
}

// A test first queues scenes with importScene, which stores their rows and collects keys and
// parts, and then calls run once to reckon over the queue. The answers are read back from the
// tables, so they show what was written and not just what the objects hold.
class RevisionEighthsChangesTest : public ::testing::Test
{
protected:
    // Revision 1 (older) and 2 (the import's); scenes of 2 each with one part of the given lines.
    void SetUp() override
    {
        m_older = revision("WHITE");
        m_revision = revision("BLUE");
        // Fixes 6.75 lines an eighth, on which the expected eighths below rest.
        m_fixture.exec(key("UPDATE tblProduction SET AverageLinesPerPage = 54"));
    }
    qint64 revision(const char* description)
    {
        return m_fixture.add(key("tblScriptRevision"), {{key("Description"), key(description)}});
    }
    qint64 version(const QString& number, qint64 revisionID, bool current, bool included, qint64 eighths,
                   double seconds = 0.0)
    {
        return m_fixture.add(key("tblScene"), {{key("SceneNumber"), number},
                                               {key("ScriptRevisionID"), revisionID},
                                               {key("CurrentVersionFlag"), current ? 1 : 0},
                                               {key("IncludedFlag"), included ? 1 : 0},
                                               {key("ScriptedEighths"), eighths},
                                               {key("EstimatedRunningTime"), seconds}});
    }
    // A scene of the import: its previous version first when it has one.
    struct Previous {
        // While this is false the scene is new to the script and the other two fields keep their
        // defaults, so the import's version starts with 0 eighths.
        bool exists = false;
        bool included = true;
        qint64 eighths = 0;
    };
    qint64 importScene(const QString& number, Previous previous, bool included, qint64 lines)
    {
        if (previous.exists)
            version(number, m_older, false, previous.included, previous.eighths, 33.0);
        // An import gives a changed scene the old version's eighths and running time.
        const qint64 scene =
            version(number, m_revision, true, included, previous.eighths, previous.exists ? 33.0 : 0.0);
        m_sceneKeys << scene;
        // An omitted scene brings no part, so any eighths reported for it must come from its
        // earlier version.
        if (included)
            m_parts << part(scene, lines);
        return scene;
    }
    // Runs the reckoning over the import's scenes and answers the rows it wrote.
    QList<QVariantList> run(qint64 shootDayID = 0)
    {
        // With the default day of 0 the rows written carry ShootDayID 0 and today's date.
        Production& store = m_fixture.store();
        QList<std::shared_ptr<Scene>> scenes;
        for (const qint64 sceneID : std::as_const(m_sceneKeys))
            store.retainScene(scenes, sceneID);
        const auto revision = store.scriptRevisionForID(m_revision);
        const auto day = store.shootDayForID(shootDayID);
        RevisionEighths(store).calculateEighths(*revision, day, scenes, m_parts,
                                                [this](const QString& status) { m_statuses << status; });
        // Pairs with the retainScene calls above, and comes after calculateEighths has finished
        // with the scenes.
        store.releaseScenes(scenes, false);
        return testdb::rows(m_fixture.db(),
                            key("SELECT SceneNumber, ChangeType, Eighths, Method, ShootDayID, "
                                "substr(ChangeDate, 1, 10), ScriptRevisionID "
                                "FROM tblEighthsChanged ORDER BY EighthsChangedID"));
    }
    QVariantList sceneValues(qint64 sceneID)
    {
        // A scene without a row gives an empty list here, so the comparison in the test fails
        // instead of reading past the end.
        return testdb::rows(
                   m_fixture.db(),
                   key("SELECT ScriptedEighths, EstimatedRunningTime FROM tblScene WHERE SceneID = ?"),
                   {sceneID})
            .value(0);
    }

    ScriptFixture m_fixture;
    qint64 m_older = 0, m_revision = 0;
    QList<qint64> m_sceneKeys;
    // One flat list for the whole import; a part belongs to a scene through its scene ID alone.
    QList<std::shared_ptr<ScriptPart>> m_parts;
    QStringList m_statuses;
};

TEST_F(RevisionEighthsChangesTest, EachSceneGetsTheChangesOfItsFirstMatchingRule)
{
    struct Case {
        const char* number;
        Previous previous;
        bool included;
        qint64 lines;
        QList<QList<qint64>> changes; // type and eighths
    };
    // Type 1 is a scene that comes in, 2 one that goes out, 3 a gain and 4 a loss. Scene 5 has 81
    // / 6.75 = 12 eighths against 10, a gain of 2; scene 6 has 68 lines, 10 eighths against 12, a
    // loss of 2. Scene 4 was omitted before, so its full new count comes in. Scene 7 stays at 3
    // and writes no row, and scene 2, new and omitted at once, writes two.
    const Case cases[] = {
        {"1", {}, true, 20, {{1, 3}}},
        {"2", {}, false, 0, {{1, 0}, {2, 0}}},
        {"3", {true, true, 5}, false, 0, {{2, 5}}},
        {"4", {true, false, 5}, true, 3, {{1, 1}}},
        {"5", {true, true, 10}, true, 81, {{3, 2}}},
        {"6", {true, true, 12}, true, 68, {{4, 2}}},
        {"7", {true, true, 3}, true, 20, {}},
    };
    for (const Case& c : cases)
        importScene(key(c.number), c.previous, c.included, c.lines);
    // A scene the import kept from the older revision gets nothing.
    m_sceneKeys << version(key("8"), m_older, true, true, 4);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QList<QVariantList> expected;
    for (const Case& c : cases)
        for (const auto& change : c.changes)
            expected << QVariantList{key(c.number), change.at(0), change.at(1), key("I"), 0,
                                     today,         m_revision};
    EXPECT_EQ(run(), expected);

    QStringList statuses;
    // Scene 7 is announced although it gets no row, while the kept scene 8 is not announced.
    for (const Case& c : cases)
        statuses << LocalizedStrings::text("Calculating eighths for Scene: ") + key(" ") + key(c.number) +
                        key("...");
    EXPECT_EQ(m_statuses, statuses);
}

TEST_F(RevisionEighthsChangesTest, NewScenesGetARunningTimeAndChangedOnesKeepTheirs)
{
    const qint64 fresh = importScene(key("1"), {}, true, 60);
    const qint64 changed = importScene(key("2"), {true, true, 10}, true, 60);
    const qint64 omitted = importScene(key("3"), {}, false, 0);
    run();
    EXPECT_EQ(sceneValues(fresh), (QVariantList{9, 67.0}));
    // The eighths follow the 60 new lines, 8.89 rounded to 9, but the 33 seconds copied from the
    // earlier version stay, so an estimate already in place is not overwritten.
    EXPECT_EQ(sceneValues(changed), (QVariantList{9, 33.0}));
    EXPECT_EQ(sceneValues(omitted), (QVariantList{0, 0.0}));
}

TEST_F(RevisionEighthsChangesTest, TheShootDayDatesTheChanges)
{
    const qint64 day = m_fixture.addShootDay(4, 0, key("Day 4"));
    // The date differs from today, so a row dated by the clock would fail. The query in run cuts
    // the time off.
    m_fixture.exec(key("UPDATE tblShootDay SET ShootDate = '2024-03-05 00:00:00'"));
    importScene(key("1"), {}, true, 3);
    EXPECT_EQ(run(day),
              (QList<QVariantList>{{key("1"), 1, 1, key("I"), day, key("2024-03-05"), m_revision}}));
}

} // namespace
