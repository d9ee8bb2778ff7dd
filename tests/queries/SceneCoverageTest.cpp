// The coverage rows of a scene and the take tests behind them.
#include "queries/SceneCoverage.h"

#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "store/Production.h"
#include "support/ShootingFixture.h"

#include <gtest/gtest.h>

namespace
{

using Coverage = QList<std::shared_ptr<SceneCoverage>>;

// A read that fails is noted with EXPECT_TRUE, which does not stop the test, so the caller still
// gets a list that may be empty. Tests that index into the result therefore check its size or its
// lines with an ASSERT first.
Coverage coverageOf(Production* production, qint64 sceneID, qint64 excludeShotID = 0)
{
    Coverage rows;
    EXPECT_TRUE(production->getSceneCoverage(rows, sceneID, excludeShotID));
    return rows;
}

// The keys keep the order of the rows, so comparing them with a list checks the sorting as well as
// which rows are there.
QList<qint64> lineIDs(const Coverage& rows)
{
    QList<qint64> ids;
    for (const auto& row : rows)
        ids.append(row->cameraLineID());
    return ids;
}

// Like the line keys, these stay in the order of the parts, which lets a test check their order
// down the page.
QList<qint64> partIDs(const SceneCoverage::Parts& parts)
{
    QList<qint64> ids;
    for (const auto& part : parts)
        ids.append(part->cameraLinePartID());
    return ids;
}

// Only the status is set; the other values stay at the defaults of the fixture. The spelling is
// passed on as given, which the tests of lower-case statuses depend on.
fixture::ClipValues withStatus(const char* status)
{
    fixture::ClipValues values;
    values.status = QString::fromLatin1(status);
    return values;
}

TEST(SceneCoverageOfTheStandardProduction, RowsForEveryLineWithPartsInTheScene)
{
    fixture::ShootingFixture file;
    const fixture::Standard s = file.buildStandard();
    Production* production = file.production();

    const Coverage scene12 = coverageOf(production, s.scene12);
    // The ASSERT guards the at(0) and at(1) below, which must not be reached with fewer than two
    // rows.
    ASSERT_EQ(lineIDs(scene12), QList<qint64>({s.line12A, s.line12B}));
    // The reference points into a row owned by scene12, so that list has to outlive it.
    const SceneCoverage& every = *scene12.at(0);
    // A line of every take stands for the lowest take number.
    EXPECT_EQ(every.takeID(), s.take12A1.takeID);
    EXPECT_EQ(every.takeNumber(), 1);
    EXPECT_EQ(every.slate(), QStringLiteral("12A"));
    EXPECT_EQ(every.sceneID(), s.scene12);
    EXPECT_EQ(every.shotID(), s.shot12A.shotID);
    EXPECT_EQ(every.zone(), 1);
    EXPECT_EQ(every.shotLookDescription(), QStringLiteral("wide"));
    EXPECT_EQ(every.cameraTypeID(), s.cameraTypeA);
    EXPECT_EQ(every.cameraTypeDescription(), QStringLiteral("A"));
    EXPECT_EQ(every.cameraTypeSortOrder(), 1);
    EXPECT_EQ(every.cameraLineParts().size(), 2);
    EXPECT_FALSE(every.isWildTrack());

    // A line through two scenes gives a row in each, each with the parts of both.
    const SceneCoverage& through = *scene12.at(1);
    const Coverage scene14 = coverageOf(production, s.scene14);
    ASSERT_EQ(lineIDs(scene14), QList<qint64>({s.line12B}));
    EXPECT_EQ(through.cameraLineParts().size(), 1);
    EXPECT_EQ(scene14.first()->cameraLineParts().size(), 1);
    // Each row's own list has one part, and the two are different parts. The full list has both,
    // in the same order whichever scene was asked for.
    EXPECT_NE(partIDs(through.cameraLineParts()), partIDs(scene14.first()->cameraLineParts()));
    EXPECT_EQ(through.allCameraLineParts().size(), 2);
    EXPECT_EQ(partIDs(scene14.first()->allCameraLineParts()), partIDs(through.allCameraLineParts()));

    // Leaving out the logged shot takes away exactly its rows; key 0 leaves none out.
    EXPECT_EQ(lineIDs(coverageOf(production, s.scene12, s.shot12A.shotID)), QList<qint64>({s.line12B}));
    EXPECT_EQ(lineIDs(coverageOf(production, s.scene12, 0)).size(), 2);
    // Nothing stays held.
    EXPECT_EQ(production->cameraLines().size(), 0);
    EXPECT_EQ(production->shots().size(), 0);
    EXPECT_EQ(production->takes().size(), 0);
}

// GoogleTest makes a new object for each test, so every case starts with its own file and can't
// see the shots or takes of another.
class SceneCoverageCases : public ::testing::Test
{
protected:
    // Adds just what the cases share: two camera types, scenes 7 and 8 and one shoot day. Shots
    // and takes are left to each test, because the order in which they are added matters to some
    // of them.
    void SetUp() override
    {
        typeA = file.addCameraType(QStringLiteral("A"), 1);
        typeB = file.addCameraType(QStringLiteral("B"), 2);
        scene = file.addScene(QStringLiteral("7"));
        otherScene = file.addScene(QStringLiteral("8"));
        day = file.addShootDay(1);
    }
    // A line of the shot's first camera with one part in the scene.
    qint64 lineWithPart(const fixture::ShotSetup& shot, qint64 takeID, qint64 inScene = 0,
                        double yStart = 10.0)
    {
        // The line always belongs to the first camera of the shot, even when the shot has several.
        // A takeID of 0 makes it a line of every take.
        const qint64 line = file.addCameraLine(shot.cameraIDs.first(), takeID);
        // An inScene of 0 stands for the fixture's own scene, so this helper can't make a part
        // that belongs to no scene.
        file.addCameraLinePart(line, inScene ? inScene : scene, yStart);
        return line;
    }

    fixture::ShootingFixture file;
    qint64 typeA = 0, typeB = 0, scene = 0, otherScene = 0, day = 0;
};

// Four lines are drawn in scene 7 and two give rows. The line of the take whose only clip is
// "Ignore" is dropped, and so is the line of every take in shot 7B, which has no take to stand for
// it.
TEST_F(SceneCoverageCases, TheTakeOfALine)
{
    const auto shot = file.addShotWithCameras(day, QStringLiteral("7A"), {typeA}, {scene});
    const auto ignored = file.addTakeWithClips(shot, 1, {withStatus("Ignore")});
    const auto held = file.addTakeWithClips(shot, 2, {withStatus("Hold")});
    lineWithPart(shot, ignored.takeID);
    const qint64 heldLine = lineWithPart(shot, held.takeID);
    const auto empty = file.addShotWithCameras(day, QStringLiteral("7B"), {typeA}, {scene});
    lineWithPart(empty, 0); // a line of every take in a shot without takes
    const qint64 everyLine = lineWithPart(shot, 0);

    const Coverage rows = coverageOf(file.production(), scene);
    // The line of every take was added last but comes first, because it stands for take 1 and the
    // held line is on take 2. The order of adding is thus not what sorts the rows.
    EXPECT_EQ(lineIDs(rows), QList<qint64>({everyLine, heldLine}));
    EXPECT_EQ(rows.at(0)->takeID(), ignored.takeID); // the lowest number, whatever its clips
    EXPECT_EQ(rows.at(1)->takeID(), held.takeID);
}

// The first line has its only part in scene 8, so it must give no row for scene 7 although its
// shot is linked to both scenes.
TEST_F(SceneCoverageCases, PartsOfOtherScenesOnlyGiveNoRowAndPartsSortTopToBottom)
{
    const auto shot = file.addShotWithCameras(day, QStringLiteral("7A"), {typeA}, {scene, otherScene});
    const auto take = file.addTakeWithClips(shot, 1, {withStatus("Active")});
    lineWithPart(shot, take.takeID, otherScene);
    const qint64 line = file.addCameraLine(shot.cameraIDs.first(), take.takeID);
    // The parts are added at 300, 200 and 100, the reverse of their order on the page. A result in
    // the order of adding would give low before high and fail the check below.
    const qint64 low = file.addCameraLinePart(line, scene, 300.0);
    const qint64 elsewhere = file.addCameraLinePart(line, otherScene, 200.0);
    const qint64 high = file.addCameraLinePart(line, scene, 100.0);
    const Coverage rows = coverageOf(file.production(), scene);
    ASSERT_EQ(lineIDs(rows), QList<qint64>({line}));
    EXPECT_EQ(partIDs(rows.first()->cameraLineParts()), QList<qint64>({high, low}));
    // The part at 200 lies in scene 8, so it counts among all three parts of the line but not
    // among the two of the row.
    EXPECT_EQ(rows.first()->allCameraLineParts().size(), 3);
    EXPECT_TRUE(partIDs(rows.first()->allCameraLineParts()).contains(elsewhere));
}

// The zone of a row comes from the shot look of its take's camera setting. When that look is not
// in the list, the smallest listed zone is used instead, with 5 as the upper limit.
TEST_F(SceneCoverageCases, ZoneAndShotLookOfTheTakesSetting)
{
    struct Case {
        const char* fact;
        QList<qint64> listedZones; // the shot look list, besides the look in use
        bool lookListed;           // whether the setting's look is in the list (with zone 0)
        qint64 zone;
    };
    // Traced through the cases: zones 3 and 2 give 2; 7 and 9 would give 7 but are held to 5; no
    // zones at all also give 5; and 3 together with the listed look of zone 0 gives 0.
    const Case cases[] = {
        {"an unlisted look takes the smallest zone of the list", {3, 2}, false, 2},
        {"the first zone is never above 5", {7, 9}, false, 5},
        {"an empty list gives 5", {}, false, 5},
        {"a listed look of zone 0 takes the smallest zone, its own", {3}, true, 0},
    };
    for (const Case& c : cases) {
        // A new file for each case keeps the look lists apart. In a shared one, zone 2 from the
        // first case would still be the smallest in the second, which expects 5.
        fixture::ShootingFixture one;
        const qint64 type = one.addCameraType(QStringLiteral("A"), 1);
        for (const qint64 zone : c.listedZones)
            one.addShotLookType(QStringLiteral("look"), zone);
        fixture::SettingValues setting;
        // The key 999 stands for a look that is not in the list. Its row still gets a zone, but
        // its description is empty.
        setting.shotLookID = c.lookListed ? one.addShotLookType(QStringLiteral("insert"), 0) : 999;
        const qint64 oneScene = one.addScene(QStringLiteral("1"));
        const auto shot = one.addShotWithCameras(one.addShootDay(1), QStringLiteral("1"), {type}, {oneScene},
                                                 QStringLiteral("Regular"), 0, setting);
        const auto take = one.addTakeWithClips(shot, 1, {withStatus("Circle")});
        one.addCameraLinePart(one.addCameraLine(shot.cameraIDs.first(), take.takeID), oneScene, 1.0);
        const Coverage rows = coverageOf(one.production(), oneScene);
        // A failed ASSERT leaves the whole test, not just this round of the loop, so the later
        // cases would not run.
        ASSERT_EQ(rows.size(), 1) << c.fact;
        EXPECT_EQ(rows.first()->zone(), c.zone) << c.fact;
        EXPECT_EQ(rows.first()->shotLookDescription(), c.lookListed ? QStringLiteral("insert") : QString())
            << c.fact;
    }
}

// The line still gives its row here, but with zone 0 and no look. The listed look of zone 1 shows
// that the smallest zone is not used as a substitute when the setting itself is missing.
TEST_F(SceneCoverageCases, ATakeWithoutASettingForTheCameraHasNoZone)
{
    file.addShotLookType(QStringLiteral("wide"), 1);
    const auto shot = file.addShotWithCameras(day, QStringLiteral("7A"), {typeA, typeB}, {scene});
    // The take's only setting is camera B's; the line is camera A's.
    const qint64 take = file.addTake(shot.shotID, 1);
    // Index 1 is camera B, while lineWithPart draws on the first camera, A. The circled clip
    // therefore keeps the take in the coverage without giving the line a setting.
    file.addClip(file.addTakeCameraSetting(take, shot.cameraSettingIDs.at(1)), withStatus("Circle"));
    lineWithPart(shot, take);
    const Coverage rows = coverageOf(file.production(), scene);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->zone(), 0);
    EXPECT_EQ(rows.first()->shotLookDescription(), QString());
}

TEST_F(SceneCoverageCases, WildTracksAndTheCoverageOrder)
{
    // The shot type is compared with its case: "wild track" is not a wild track, "Wild Track" is.
    const auto lowerCase =
        file.addShotWithCameras(day, QStringLiteral("W1"), {typeA}, {scene}, QStringLiteral("wild track"));
    lineWithPart(lowerCase, file.addTakeWithClips(lowerCase, 1, {withStatus("Active")}).takeID);
    const auto wild =
        file.addShotWithCameras(day, QStringLiteral("W2"), {typeA}, {scene}, QStringLiteral("Wild Track"));
    lineWithPart(wild, file.addTakeWithClips(wild, 1, {withStatus("Active")}).takeID);
    // Two lines of one camera: the take with the smaller key comes first whatever its number.
    const auto shot = file.addShotWithCameras(day, QStringLiteral("a1"), {typeA}, {scene});
    // Take 2 is added before take 1 so that it gets the smaller key, and the lines are then added
    // the other way round. Neither the take number nor the order of the lines can explain the
    // expected result.
    const auto smallerKey = file.addTakeWithClips(shot, 2, {withStatus("Active")});
    const auto largerKey = file.addTakeWithClips(shot, 1, {withStatus("Active")});
    lineWithPart(shot, largerKey.takeID);
    lineWithPart(shot, smallerKey.takeID);

    const Coverage rows = coverageOf(file.production(), scene);
    ASSERT_EQ(rows.size(), 4);
    QStringList order;
    for (const auto& row : rows)
        order.append(row->slate() + u'/' + QString::number(row->takeNumber()) +
                     (row->isWildTrack() ? QStringLiteral("/wild") : QString()));
    // Shot a1 comes before W1 although it was added later and a lower-case "a" follows "W" in
    // plain character order, so the case of the slate does not decide.
    EXPECT_EQ(order, QStringList({"a1/2", "a1/1", "W1/1", "W2/1/wild"}));
}

// The two checks differ in what they need from a take's clips: "Active" is enough for a keeper,
// but only "Circle" makes the take circled. One matching clip is enough, even beside an ignored
// one.
TEST_F(SceneCoverageCases, KeeperTestsAndSetupDescription)
{
    const auto shot = file.addShotWithCameras(day, QStringLiteral("7C"), {typeA, typeB}, {scene});
    const auto noSettings = file.addTakeWithoutSettings(shot, 1);
    const auto noClips = file.addTakeWithClips(shot, 2, {});
    const auto active = file.addTakeWithClips(shot, 3, {withStatus("Ignore"), withStatus("Active")});
    const auto circle = file.addTakeWithClips(shot, 4, {withStatus("Ignore"), withStatus("Circle")});
    const auto lowerCase = file.addTakeWithClips(shot, 5, {withStatus("circle")});
    Production* production = file.production();
    struct Case {
        qint64 takeID;
        bool keeper;
        bool circled;
    };
    // A take without camera settings passes both checks, while one that has settings but no clips
    // passes neither. The lower-case "circle" fails both, so statuses must match in case.
    const Case cases[] = {{noSettings.takeID, true, true},
                          {noClips.takeID, false, false},
                          {active.takeID, true, false},
                          {circle.takeID, true, true},
                          {lowerCase.takeID, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(production->anyKeeperClipsForTakeID(c.takeID), c.keeper) << c.takeID;
        EXPECT_EQ(production->takeHasCircle(c.takeID), c.circled) << c.takeID;
    }
    // Both checks have to give back the clips and settings they read, or these counts would grow
    // with each take asked about.
    EXPECT_EQ(production->clips().size(), 0);
    EXPECT_EQ(production->takeCameraSettings().size(), 0);

    EXPECT_EQ(production->descriptionForSetupWithCameraID(shot.cameraIDs.at(1)), QStringLiteral("7C"));
    EXPECT_EQ(production->descriptionForSetupWithCameraID(0), QString());
    // The row is deleted with plain SQL, not through the store. A key whose camera is gone must
    // give an empty description, just as key 0 does.
    testdb::rows(file.db(), QStringLiteral("DELETE FROM tblCamera WHERE CameraID = ?"),
                 {shot.cameraIDs.at(0)});
    EXPECT_EQ(production->descriptionForSetupWithCameraID(shot.cameraIDs.at(0)), QString());
    EXPECT_EQ(production->cameras().size(), 0);
}

} // namespace
