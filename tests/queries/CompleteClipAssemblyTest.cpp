// The assembly of complete-clip rows from the store, their release and the face-sheet order.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Slate.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"
#include "support/ShootingFixture.h"
#include "support/StatementTrace.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{

using Rows = QList<std::shared_ptr<CompleteClip>>;

// One row as "slates:take" with "/clip" for a clip row, "/setting" for a setting row and nothing
// more for a take row.
QString describe(const CompleteClip& row)
{
    // A shot without slates gives an empty text before the colon, so its rows still show up in a
    // comparison.
    QString text =
        row.shot()->slates().value_or(QString()) + u':' + QString::number(row.take()->takeNumber());
    // The clip is asked for first because a clip row carries a take camera setting as well; the
    // other way round it would be described as a setting row.
    if (row.clip())
        text += u'/' + QString::number(row.clip()->clipID());
    else if (row.takeCameraSetting())
        text += QStringLiteral("/setting");
    return text;
}

// Keeps the order of the rows, so comparing two lists checks the sequence and the number of rows
// as well as their content.
QStringList describe(const Rows& rows)
{
    QStringList texts;
    for (const auto& row : rows)
        texts.append(describe(*row));
    return texts;
}

// Builds the expected text of a clip row in exactly the form describe() gives. The two must be
// changed together.
QString clipRow(const char* slates, qint64 take, qint64 clipID)
{
    return QString::fromLatin1(slates) + u':' + QString::number(take) + u'/' + QString::number(clipID);
}

// Gives each test a freshly built standard set of shots, takes and clips, with the IDs of its
// records in s and the production that reads them. Tests retain rows through it and hand them back
// with release(), which also empties the list for the next query. Since holder counts are part of
// what is tested, a row left unreleased would disturb later checks of the cache.
class CompleteClipAssembly : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s = file.buildStandard();
        production = file.production();
    }

    // A true result means the query succeeded, not that it found something: several tests get an
    // empty list through here. The defaults ask for clip rows of all shot types without a circle
    // filter.
    Rows retainDay(qint64 dayID, const QString& shotType = QString(), bool incomplete = false,
                   qint64 circle = 0)
    {
        Rows rows;
        EXPECT_TRUE(production->retainCompleteClips(rows, dayID, shotType, incomplete, circle));
        return rows;
    }
    // Releasing gives back the holds but leaves the list filled. Without the clear the next retain
    // into the same list would start with old rows in it.
    void release(Rows& rows)
    {
        production->releaseCompleteClips(rows, false);
        rows.clear();
    }

    fixture::ShootingFixture file;
    fixture::Standard s;
    // Borrowed from the fixture file, which hands it out; not to be deleted here.
    Production* production = nullptr;
};

TEST_F(CompleteClipAssembly, ADayGivesItsClipRowsShotByShotInCacheOrder)
{
    Rows rows = retainDay(s.day1);
    // The unslated shot gives nothing, whatever its clips.
    EXPECT_EQ(describe(rows),
              QStringList({clipRow("12A", 1, s.take12A1.clipIDs[0]), clipRow("12A", 1, s.take12A1.clipIDs[1]),
                           clipRow("12A", 2, s.take12A2.clipIDs[0]), clipRow("12A", 2, s.take12A2.clipIDs[1]),
                           clipRow("12B", 1, s.take12B1.clipIDs[0]), clipRow("WT1", 1, s.wild1.clipIDs[0])}));

    // What a clip row carries, looked up.
    const CompleteClip& first = *rows.first();
    EXPECT_EQ(first.production(), production);
    // A clip row reaches upward through its setting: clip to take camera setting, to camera
    // setting, to camera and slate.
    EXPECT_EQ(first.takeCameraSetting()->takeCameraSettingID(), s.take12A1.takeCameraSettingIDs[0]);
    EXPECT_EQ(first.cameraSetting()->cameraSettingID(), s.shot12A.cameraSettingIDs[0]);
    EXPECT_EQ(first.camera()->cameraID(), s.shot12A.cameraIDs[0]);
    EXPECT_EQ(first.slate()->slateID(), s.shot12A.slateID);
    // The roll, the day and the shot below are compared as pointers, so an equal copy would not
    // pass.
    EXPECT_EQ(first.cameraRoll(), production->cameraRollForID(s.rollA001));
    EXPECT_EQ(first.shootDay(), production->shootDayForID(s.day1));
    EXPECT_EQ(first.scenes(), QStringLiteral("12"));
    // Rows share the store's instances.
    EXPECT_EQ(rows.at(0)->shot(), rows.at(1)->shot());
    EXPECT_EQ(rows.at(0)->shot(), production->shotForID(s.shot12A.shotID));
    // Row 4 is the clip of 12B, a shot in two scenes; their numbers are joined with a comma and a
    // blank.
    EXPECT_EQ(rows.at(4)->scenes(), QStringLiteral("12, 14"));
    // A clip without a roll has none.
    EXPECT_EQ(rows.at(5)->cameraRoll(), nullptr);
    release(rows);
}

TEST_F(CompleteClipAssembly, IncompleteRowsOnlyWithTheFlagAndNoCircleFilter)
{
    // Two rows join the six of the plain query: take 3 of 12A, which has no camera settings, and
    // take 2 of 12B, which has a setting without a clip. Each stands in its take's place, not at
    // the end.
    Rows rows = retainDay(s.day1, QString(), true, 0);
    EXPECT_EQ(describe(rows),
              QStringList({clipRow("12A", 1, s.take12A1.clipIDs[0]), clipRow("12A", 1, s.take12A1.clipIDs[1]),
                           clipRow("12A", 2, s.take12A2.clipIDs[0]), clipRow("12A", 2, s.take12A2.clipIDs[1]),
                           QStringLiteral("12A:3"), clipRow("12B", 1, s.take12B1.clipIDs[0]),
                           QStringLiteral("12B:2/setting"), clipRow("WT1", 1, s.wild1.clipIDs[0])}));
    // Index 4 is "12A:3". Without a setting there is no camera, yet the day and the scenes are
    // there.
    const CompleteClip& takeRow = *rows.at(4);
    EXPECT_EQ(takeRow.takeCameraSetting(), nullptr);
    EXPECT_EQ(takeRow.camera(), nullptr);
    EXPECT_EQ(takeRow.shootDay(), production->shootDayForID(s.day1));
    EXPECT_EQ(takeRow.scenes(), QStringLiteral("12"));
    // Index 6 is "12B:2/setting". Camera and slate come through the setting; the roll is null
    // because there is no clip.
    const CompleteClip& settingRow = *rows.at(6);
    EXPECT_EQ(settingRow.camera()->cameraID(), s.shot12B.cameraIDs[0]);
    EXPECT_EQ(settingRow.slate()->slateID(), s.shot12B.slateID);
    EXPECT_EQ(settingRow.cameraRoll(), nullptr);
    release(rows);

    // The circle filter takes "Circle" and "Hold" clips only, and makes no incomplete rows.
    rows = retainDay(s.day1, QString(), true, 1);
    // The first clip of takes 1 and 2 passes. Take 3 of 12A and take 2 of 12B are left out
    // although incomplete rows are asked for.
    EXPECT_EQ(describe(rows), QStringList({clipRow("12A", 1, s.take12A1.clipIDs[0]),
                                           clipRow("12A", 2, s.take12A2.clipIDs[0])}));
    release(rows);
    // No clip of the standard day passes this filter value, and the incomplete flag does not fill
    // the gap.
    rows = retainDay(s.day1, QString(), true, 2);
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(CompleteClipAssembly, CircleFilterOnATakeOfActiveAndIgnoreClips)
{
    const qint64 typeA = s.cameraTypeA;
    // Three cameras, but take 1 below gets two clips, which leaves its third setting without one.
    const auto shot = file.addShotWithCameras(s.day2, QStringLiteral("20"), {typeA, typeA, typeA});
    fixture::ClipValues active, ignore, hold;
    ignore.status = QStringLiteral("Ignore");
    hold.status = QStringLiteral("Hold");
    file.addTakeWithClips(shot, 1, {active, ignore});
    const auto take2 = file.addTakeWithClips(shot, 2, {active, ignore, hold});
    Rows rows;
    // This form takes a shot ID and no circle filter: two clips of take 1 and three of take 2 make
    // five.
    production->retainCompleteClips(rows, shot.shotID, false);
    EXPECT_EQ(rows.size(), 5); // every clip; the third camera's setting of take 1 gives nothing
    release(rows);
    QList<std::shared_ptr<Shot>> shots;
    production->retainShot(shots, shot.shotID);
    // Only the "Hold" clip passes, the third of take 2. Take 1 has none that passes and yields no
    // row at all, not even an incomplete one.
    production->retainCompleteClips(rows, shots, QString(), true, 1);
    EXPECT_EQ(describe(rows), QStringList({clipRow("20", 2, take2.clipIDs[2])}));
    release(rows);
    production->releaseShots(shots, false);
}

TEST_F(CompleteClipAssembly, ShotTypeFilter)
{
    struct Case {
        const char* filter;
        QStringList slates;
    };
    // An empty filter lets all types through, case is ignored, and an unknown type gives nothing
    // rather than everything.
    const Case cases[] = {
        {"", {"12A", "12B", "WT1"}},
        {"shot", {"12A", "12B"}},
        {"SHOT", {"12A", "12B"}},
        {"WILD track", {"WT1"}},
        {"xyz", {}},
    };
    for (const Case& c : cases) {
        Rows rows = retainDay(s.day1, QString::fromLatin1(c.filter));
        QStringList slates;
        // Collects each slate once, in order of appearance: the four clip rows of 12A become a
        // single "12A".
        for (const auto& row : rows)
            if (!slates.contains(row->shot()->slates().value_or(QString())))
                slates.append(row->shot()->slates().value_or(QString()));
        EXPECT_EQ(slates, c.slates) << c.filter;
        release(rows);
    }
}

TEST_F(CompleteClipAssembly, HolderCountsRiseByRowAndFallOnRelease)
{
    const auto shot =
        file.addShotWithCameras(s.day2, QStringLiteral("30"), {s.cameraTypeA, s.cameraTypeA, s.cameraTypeB});
    // All three clips lie on the same roll, so the roll is shared between rows while the cameras
    // are not.
    fixture::ClipValues onRoll;
    onRoll.cameraRollID = s.rollA001;
    const auto take = file.addTakeWithClips(shot, 1, {onRoll, onRoll, onRoll});
    // The counts before the query are kept as a baseline, since roll and day may already have
    // holders. They have to be read before the rows are retained.
    const qint64 rollCount = production->cameraRollForID(s.rollA001)->userCount();
    const qint64 dayCount = production->shootDayForID(s.day2)->userCount();

    // Another holder keeps the shot; nobody keeps the take.
    QList<std::shared_ptr<Shot>> holder;
    production->retainShot(holder, shot.shotID);
    Rows rows;
    production->retainCompleteClips(rows, shot.shotID, false);
    ASSERT_EQ(rows.size(), 3);
    // One hold is the separate holder's, three come from the rows, one for each clip.
    EXPECT_EQ(production->shotForID(shot.shotID)->userCount(), 1 + 3);
    EXPECT_EQ(production->takeForID(take.takeID)->userCount(), 3);
    EXPECT_EQ(production->slateForID(shot.slateID)->userCount(), 3);
    // Each row has a camera of its own, so this count is 1 where the shared take and slate reach
    // 3.
    EXPECT_EQ(production->cameraForID(shot.cameraIDs[0])->userCount(), 1);
    EXPECT_EQ(rows.first()->shotScenes().size(), 0);

    // Called directly instead of through release(), which would empty the list and hide that the
    // production leaves it alone.
    production->releaseCompleteClips(rows, false);
    EXPECT_EQ(rows.size(), 3); // the list is the caller's to empty
    rows.clear();
    // The separate holder still keeps the shot in the cache. The records below had no holder but
    // the rows, and so leave the cache with them.
    EXPECT_EQ(production->shotForID(shot.shotID)->userCount(), 1);
    EXPECT_EQ(production->takeForID(take.takeID), nullptr);
    EXPECT_EQ(production->slateForID(shot.slateID), nullptr);
    EXPECT_EQ(production->clipForID(take.clipIDs[0]), nullptr);
    EXPECT_EQ(production->takeCameraSettingForID(take.takeCameraSettingIDs[0]), nullptr);
    EXPECT_EQ(production->cameraSettingForID(shot.cameraSettingIDs[0]), nullptr);
    EXPECT_EQ(production->cameraRollForID(s.rollA001)->userCount(), rollCount);
    EXPECT_EQ(production->shootDayForID(s.day2)->userCount(), dayCount);
    production->releaseShots(holder, false);
    // With the last holder gone the shot leaves the cache as well.
    EXPECT_EQ(production->shotForID(shot.shotID), nullptr);
}

TEST_F(CompleteClipAssembly, ShotScenesAreCountedPerRowAndGivenBack)
{
    Rows rows = retainDay(s.day1, QStringLiteral("Retake"));
    EXPECT_TRUE(rows.isEmpty()); // "Retake" is no filter of its own
    rows = retainDay(s.day1);
    const auto shotScenes = rows.at(4)->shotScenes(); // 12B: scenes 12 then 14
    ASSERT_EQ(shotScenes.size(), 2);
    // 12B has one clip row, so each of its two shot scenes is held once.
    EXPECT_EQ(shotScenes.at(0)->userCount(), 1);
    const auto of12A = rows.at(0)->shotScenes().first();
    // The four clip rows of 12A hold the same shot scene, one hold per row.
    EXPECT_EQ(of12A->userCount(), 4);
    release(rows);
    // The local variables still point to shot scenes here. The cache goes by holder counts, not by
    // how many shared pointers exist.
    EXPECT_EQ(production->shotScenes().size(), 0);
    EXPECT_EQ(production->shots().size(), 0);
}

// The shot scenes, takes, take camera settings and clips of a day's shots are each selected by
// their parent in one statement, however many shots and takes there are.
TEST_F(CompleteClipAssembly, ADaySelectsEachKindOfShotRecordByItsParentsInOneStatement)
{
    // Requires the key right after WHERE, with a blank behind it. The blank after the table name
    // makes tblTake and tblTakeCameraSetting count separately, although one name begins with the
    // other.
    const QRegularExpression byParent(
        QStringLiteral("FROM (tblShotScene|tblTake|tblTakeCameraSetting|tblClip) WHERE "
                       "(ShotID|TakeID|TakeCameraSettingID) "));
    // A table that is never selected this way gets no entry, so the comparison below fails for a
    // missing selection as well as for a repeated one.
    QMap<QString, int> selections;
    Rows rows;
    {
        // The trace lives just for this block, so the release and the checks afterwards lie
        // outside it.
        StatementTrace trace(file.db());
        rows = retainDay(s.day1);
        for (const QString& statement : trace.statements())
            if (const QRegularExpressionMatch match = byParent.match(statement); match.hasMatch())
                ++selections[match.captured(1)];
    }
    // Guards against passing with too little data: one statement per table has to bring all six
    // rows of several shots.
    EXPECT_EQ(rows.size(), 6);
    EXPECT_EQ(selections, (QMap<QString, int>{{QStringLiteral("tblShotScene"), 1},
                                              {QStringLiteral("tblTake"), 1},
                                              {QStringLiteral("tblTakeCameraSetting"), 1},
                                              {QStringLiteral("tblClip"), 1}}));
    // Records fetched together must still be given back one by one; nothing may stay in the cache.
    release(rows);
    EXPECT_EQ(production->shotScenes().size(), 0);
    EXPECT_EQ(production->takeCameraSettings().size(), 0);
    EXPECT_EQ(production->clips().size(), 0);
}

TEST_F(CompleteClipAssembly, CameraRollGivesEveryClipOfItsShots)
{
    const qint64 roll = file.addCameraRoll(s.cameraTypeA, QStringLiteral("A100"));
    const auto shot = file.addShotWithCameras(s.day2, QStringLiteral("40"), {s.cameraTypeA});
    QList<qint64> clips;
    // Ten takes with one clip each. Number 4 alone lies on the new roll, the other nine on another
    // one.
    for (qint64 number = 1; number <= 10; ++number) {
        fixture::ClipValues values;
        values.cameraRollID = number == 4 ? roll : s.rollA002;
        clips.append(file.addTakeWithClips(shot, number, {values}).clipIDs.first());
    }
    production = file.production();
    Rows rows;
    EXPECT_TRUE(production->retainCompleteClipsForCameraRollID(rows, roll, false));
    // One clip on the roll is enough to bring in its shot with all ten clips, including those on
    // the other roll.
    EXPECT_EQ(rows.size(), 10);
    release(rows);

    // Written past the production, while no clip is cached, so the next query has to read it from
    // the store. Index 6 is the clip of take 7.
    testdb::rows(file.db(), QStringLiteral("UPDATE tblClip SET CameraRollID = ? WHERE ClipID = ?"),
                 {roll, clips[6]});
    production->retainCompleteClipsForCameraRollID(rows, roll, false);
    // Two clips on the roll now lead to the same shot, which still comes once: ten rows, not
    // twenty.
    EXPECT_EQ(rows.size(), 10);
    release(rows);
    EXPECT_EQ(production->clips().size(), 0);
}

TEST_F(CompleteClipAssembly, AClipMovedToAnotherRollWhileCachedIsFoundUnderItsNewRoll)
{
    const qint64 roll = file.addCameraRoll(s.cameraTypeA, QStringLiteral("A100"));
    const auto shot = file.addShotWithCameras(s.day2, QStringLiteral("40"), {s.cameraTypeA});
    fixture::ClipValues values;
    values.cameraRollID = s.rollA002;
    const qint64 clipID = file.addTakeWithClips(shot, 1, {values}).clipIDs.first();
    production = file.production();
    QList<std::shared_ptr<Clip>> held;
    // This hold keeps the clip in the cache during both queries, so they meet an instance that was
    // loaded under its old roll.
    ASSERT_TRUE(production->retainClip(held, clipID));

    // Moved and saved while cached: the cached instance is the one found under its new roll.
    held.first()->setCameraRollID(roll);
    held.first()->save();
    Rows rows;
    production->retainCompleteClipsForCameraRollID(rows, roll, false);
    // The new roll had no clips before the move, so this row can come from the moved clip alone.
    EXPECT_EQ(describe(rows), QStringList{clipRow("40", 1, clipID)});
    release(rows);
    production->retainCompleteClipsForCameraRollID(rows, s.rollA002, false);
    // Asks about this clip alone, whatever else the old roll still gives.
    EXPECT_FALSE(describe(rows).contains(clipRow("40", 1, clipID)));
    release(rows);
    production->releaseClips(held, false);
}

TEST_F(CompleteClipAssembly, SceneFormsTakeEachShotOnce)
{
    // Has a clip but lies in no scene, so it must not appear below although it was shot on the
    // same day as 12A.
    const auto sceneless = file.addShotWithCameras(s.day1, QStringLiteral("50"), {s.cameraTypeA});
    file.addTakeWithClips(sceneless, 1, {fixture::ClipValues()});
    QList<std::shared_ptr<Scene>> scenes;
    production->retainScene(scenes, s.scene12);
    production->retainScene(scenes, s.scene14);
    Rows rows;
    // This form takes retained scenes, while the ones further down take scene IDs. Both must give
    // the same rows in the same order.
    production->retainCompleteClips(rows, scenes, QString(), false);
    // 12B lies in both scenes and comes once.
    QStringList expected = {
        clipRow("12A", 1, s.take12A1.clipIDs[0]), clipRow("12A", 1, s.take12A1.clipIDs[1]),
        clipRow("12A", 2, s.take12A2.clipIDs[0]), clipRow("12A", 2, s.take12A2.clipIDs[1]),
        clipRow("12B", 1, s.take12B1.clipIDs[0]), clipRow("WT1", 1, s.wild1.clipIDs[0]),
        clipRow("14", 1, s.take141.clipIDs[0]),   clipRow("14X", 1, s.takeSecond1.clipIDs[0])};
    EXPECT_EQ(describe(rows), expected);
    release(rows);
    production->releaseScenes(scenes, false);

    const QList<qint64> ids = {s.scene12, s.scene14};
    // The number after the shot type names a shot to leave out; 0 leaves out none.
    production->retainCompleteClips(rows, ids, QString(), 0, false);
    EXPECT_EQ(describe(rows), expected);
    release(rows);
    // Leaving out a shot that is not in these scenes changes nothing.
    production->retainCompleteClips(rows, ids, QString(), sceneless.shotID, false);
    EXPECT_EQ(describe(rows), expected);
    release(rows);
    // Leaving out the shot of 12A takes away its four clip rows, the first four expected texts,
    // and keeps the order of the rest.
    production->retainCompleteClips(rows, ids, QString(), s.shot12A.shotID, false);
    expected.remove(0, 4);
    EXPECT_EQ(describe(rows), expected);
    release(rows);
    // Neither the scenes nor the rows are held any more, so no shot may remain cached.
    EXPECT_EQ(production->shots().size(), 0);
}

TEST_F(CompleteClipAssembly, AllDaysLeavesOutShotsOfUnlistedDays)
{
    // No shoot day with the ID 999 is added, so the shot has a complete clip but no day to be
    // listed under.
    const auto orphan = file.addShotWithCameras(999, QStringLiteral("99"), {s.cameraTypeA});
    file.addTakeWithClips(orphan, 1, {fixture::ClipValues()});
    Rows rows;
    EXPECT_TRUE(production->completeClipsAll(rows, QString(), false));
    QStringList slates;
    for (const auto& row : rows)
        slates.append(row->shot()->slates().value_or(QString()));
    // One entry per clip row, not per slate, hence "12A" four times. "99" is missing.
    EXPECT_EQ(slates, QStringList({"12A", "12A", "12A", "12A", "12B", "WT1", "14", "14X"}));
    release(rows);
}

TEST_F(CompleteClipAssembly, FaceSheetOrder)
{
    // A file of its own, without the standard records, so that the order depends on nothing but
    // what is logged here.
    fixture::ShootingFixture other;
    const qint64 typeA = other.addCameraType(QStringLiteral("A"), 1);
    const qint64 typeB = other.addCameraType(QStringLiteral("B"), 2);
    const qint64 day = other.addShootDay(1);
    // The date is the same throughout and only the time differs, so start times alone decide
    // between the slates.
    auto at = [](const char* time) {
        fixture::ClipValues values;
        values.start = QStringLiteral("03/04/2024 ") + QString::fromLatin1(time);
        return values;
    };
    // Slate 4 is logged first but starts later than slate 5; a second shot shares the text "5".
    const auto four = other.addShotWithCameras(day, QStringLiteral("4"), {typeB, typeA});
    const auto four1 = other.addTakeWithClips(four, 1, {at("11:00:00"), at("11:00:00")});
    const auto five = other.addShotWithCameras(day, QStringLiteral("5"), {typeB, typeA});
    const auto five2 = other.addTakeWithClips(five, 2, {at("10:20:00"), at("10:20:00")});
    // Logged after take 2 but sorted before it. The A camera starts nine seconds later than B and
    // still comes first, so camera type and not start time decides within a take.
    const auto five1 = other.addTakeWithClips(five, 1, {at("10:00:00"), at("10:00:09")});
    const auto fiveAgain = other.addShotWithCameras(day, QStringLiteral("5"), {typeA});
    // Starts at 12:00, after slate 4 at 11:00, yet sorts before it: shots with the same slate text
    // form one group, and that of "5" begins at 10:00.
    const auto fiveAgain3 = other.addTakeWithClips(fiveAgain, 3, {at("12:00:00")});
    // Gives the row "5:1". It comes from the second shot but lies among the take 1 rows of the
    // first, behind those with a camera.
    other.addTakeWithoutSettings(fiveAgain, 1);

    Production* store = other.production();
    Rows rows;
    store->retainCompleteClips(rows, day, QString(), true, 0);
    // Seven clips and one take without settings make eight rows.
    ASSERT_EQ(rows.size(), 8);
    store->sortClipsForFaceSheet(rows);
    // Within a slate: take number, then a row with a camera before the take row, then camera type.
    EXPECT_EQ(describe(rows),
              QStringList({clipRow("5", 1, five1.clipIDs[1]), clipRow("5", 1, five1.clipIDs[0]),
                           QStringLiteral("5:1"), clipRow("5", 2, five2.clipIDs[1]),
                           clipRow("5", 2, five2.clipIDs[0]), clipRow("5", 3, fiveAgain3.clipIDs[0]),
                           clipRow("4", 1, four1.clipIDs[1]), clipRow("4", 1, four1.clipIDs[0])}));
    store->releaseCompleteClips(rows, false);
}

} // namespace

namespace
{

// Stands outside the fixture class because it drops the production and reopens the file, which the
// shared members are not set up for.
TEST(CompleteClipAssemblyOnTheFile, LeavesTheCallersTransactionOpenAndReadsAReadOnlyFile)
{
    fixture::ShootingFixture file;
    const fixture::Standard s = file.buildStandard();
    Production* production = file.production();
    // Opened by the caller before the query. A query that committed or rolled back on its own
    // would end this transaction.
    file.exec(QStringLiteral("BEGIN"));
    // Not committed yet; it serves to show whether the rollback below still reaches it.
    const qint64 day = file.addShootDay(9);
    QList<std::shared_ptr<CompleteClip>> rows;
    production->retainCompleteClips(rows, s.day1, QString(), false, 0);
    EXPECT_EQ(rows.size(), 6);
    production->releaseCompleteClips(rows, false);
    rows.clear();
    // The caller's own work is still the caller's to undo.
    file.exec(QStringLiteral("ROLLBACK"));
    // A count of 1 would mean that the query had committed the caller's insert along with its own
    // work.
    EXPECT_EQ(
        file.value(QStringLiteral("SELECT count(*) FROM tblShootDay WHERE ShootDayID = ?"), {day}).toInt(),
        0);

    // The production goes before its file is reopened. The old pointer must not be used after
    // this, so it is fetched again below.
    file.dropProduction();
    file.file().reopen(true);
    production = file.production();
    // The same six rows must come from a file that cannot be written, so assembling them may not
    // depend on storing anything in it.
    production->retainCompleteClips(rows, s.day1, QString(), false, 0);
    EXPECT_EQ(rows.size(), 6);
    production->releaseCompleteClips(rows, false);
}

} // namespace
