// The presence and lookup questions of windows and reports: the counting queries, free scene
// numbers, the takes of a scene, a camera's last setting and the pages of scenes.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "queries/QueryTestSupport.h"
#include "store/Production.h"
#include "support/LogCapture.h"
#include "support/RecordStore.h"
#include "support/StatementTrace.h"

#include <gtest/gtest.h>

#include <functional>

using querytest::s;
using recordtest::Store;

namespace
{

// Checks Production's yes-or-no and lookup questions against a store that each test fills with
// just the rows it needs. The helpers insert shots, scene links and takes and hand back the new
// keys, which the tests then pass to Production as arguments or expect as answers. Some tests also
// look at how a query ran, through the traced statement text, the raised error or the log.
// Cameras, settings and scenes are retained into lists owned by the test, which gives them back
// through the matching release call.
qint64 addShot(Store& store, qint64 day, qint64 shotID = 0)
{
    // A key above 0 is written into the row, so a test can make key order differ from insertion
    // order; 0 leaves the ShotID column out of the insert.
    if (shotID > 0)
        return store.add(s("tblShot"), {{s("ShotID"), shotID}, {s("ShootDayID"), day}});
    return store.add(s("tblShot"), {{s("ShootDayID"), day}});
}

qint64 link(Store& store, qint64 shot, qint64 scene)
{
    // The shot row names only its shoot day, so this row alone ties a shot to a scene. A scene
    // without one counts as having no shots and no takes.
    return store.add(s("tblShotScene"), {{s("ShotID"), shot}, {s("SceneID"), scene}});
}

qint64 addTake(Store& store, qint64 shot, qint64 number)
{
    return store.add(s("tblTake"), {{s("ShotID"), shot}, {s("TakeNumber"), number}});
}

QList<qint64> takeIDs(const QList<std::shared_ptr<Take>>& takes)
{
    // Keeps the order of the list, so that a comparison checks the sorting as well as the content.
    QList<qint64> ids;
    for (const auto& take : takes)
        ids << take->takeID();
    return ids;
}

} // namespace

// Each case pairs the exact SQL text with one call that must answer yes and one that must answer
// no. The text is compared as written, with its question marks, so even a changed blank in a query
// fails here.
TEST(PresenceQueries, EachCountingQueryRunsItsTextWithTheKeysBound)
{
    Store store;
    // The only shot belongs to unit 2, which gives the yes for unit 2 and the no for unit 1.
    const qint64 day = store.add(s("tblShootDay"), {{s("UnitID"), 2}});
    const qint64 scene = store.add(s("tblScene"), {{s("SceneNumber"), s("1")}});
    const qint64 lonely = store.add(s("tblScene"), {{s("SceneNumber"), s("2")}});
    const qint64 shot = addShot(store, day);
    link(store, shot, scene);
    const qint64 take = addTake(store, shot, 1);
    const qint64 other = addTake(store, shot, 2);
    // Two takes use the shared setting, one take uses the other. Leaving out that first take still
    // finds one row for shared but none for own.
    const qint64 shared = store.add(s("tblCameraSetting"), {{s("CameraID"), 1}});
    const qint64 own = store.add(s("tblCameraSetting"), {{s("CameraID"), 1}});
    for (const auto& [t, setting] : {std::pair{take, shared}, {other, shared}, {take, own}})
        store.add(s("tblTakeCameraSetting"), {{s("TakeID"), t}, {s("CameraSettingID"), setting}});
    store.add(s("tblCameraLinePart"), {{s("SceneID"), scene}});
    store.add(s("tblTakePhoto"), {{s("TakeID"), take}});
    Production& p = *store.production();

    struct Case {
        const char* query;
        // The calls are wrapped so that they run inside the loop, after the trace has started, and
        // not while the table is built.
        std::function<bool()> yes;
        std::function<bool()> no;
    };
    const Case cases[] = {
        {"SELECT COUNT(ShotID) FROM tblShot INNER JOIN tblShootDay ON tblShot.ShootDayID = "
         "tblShootDay.shootDayID "
         "WHERE tblShootDay.UnitID=?",
         [&] { return p.anyShotsForUnitID(2); }, [&] { return p.anyShotsForUnitID(1); }},
        // 0 leaves no shot out; the only covering shot left out leaves none.
        {"SELECT COUNT(ShotID) FROM tblShotScene WHERE SceneID=? AND ShotID <>?",
         [&] { return p.anyShotsForSceneID(scene, 0); }, [&] { return p.anyShotsForSceneID(scene, shot); }},
        {"SELECT COUNT(CameraLinePartID) FROM tblCameraLinePart WHERE SceneID=?",
         [&] { return p.anyCameraLinesForSceneID(scene); },
         [&] { return p.anyCameraLinesForSceneID(lonely); }},
        {"SELECT COUNT(ShotSceneID) FROM tblShotScene WHERE SceneID = ?",
         [&] { return p.sceneInAnyShotsForSceneID(scene); },
         [&] { return p.sceneInAnyShotsForSceneID(lonely); }},
        // A setting used by that take alone is not used by another.
        {"SELECT COUNT(*) FROM tblTakeCameraSetting WHERE CameraSettingID=? AND TakeID <> ?",
         [&] { return p.takeCameraSetting(shared, take); }, [&] { return p.takeCameraSetting(own, take); }},
        {"SELECT COUNT(TakePhotoID) FROM tblTakePhoto WHERE TakeID = ?",
         [&] { return p.anyTakePhotosForTakeID(take); }, [&] { return p.anyTakePhotosForTakeID(other); }},
        {"SELECT COUNT(TakePhotoID) FROM tblTakePhoto ", [&] { return p.anyTakePhotos(); },
         [&] {
             // Empties the photo table, so this case has to stay last: the case before it needs
             // the photo row for its yes.
             store.exec(s("DELETE FROM tblTakePhoto"));
             return p.anyTakePhotos();
         }},
    };
    StatementTrace trace(store.db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // Drops what the previous case's no call ran, so that the list below holds the statements
        // of this yes call alone.
        trace.clear();
        EXPECT_TRUE(c.yes());
        // Comparing the whole list also proves that the answer took a single statement.
        EXPECT_EQ(trace.statements(), QStringList{s(c.query)});
        EXPECT_FALSE(c.no());
    }
}

TEST(PresenceQueries, ThreeQueriesRaiseWhenTheyCannotBePreparedTheOthersAnswerNo)
{
    Store store;
    Production& p = *store.production();
    // The tables go only after the production has been fetched, so the failures come from the
    // queries themselves. tblShot stays, which is why the first error names tblShootDay, the other
    // half of the join.
    store.exec(s("DROP TABLE tblShootDay; DROP TABLE tblShotScene; DROP TABLE tblCameraLinePart; "
                 "DROP TABLE tblTakeCameraSetting; DROP TABLE tblTakePhoto"));
    {
        LogCapture log;
        const DatabaseError error = recordtest::failure([&] { p.anyShotsForUnitID(1); });
        EXPECT_EQ(error.text(),
                  s("Error: failed to prepare statement with message 'no such table: tblShootDay'."));
        EXPECT_EQ(error.sourcePath(), s("Shared_Classes/Database_Classes/Production"));
        EXPECT_TRUE(log.contains(s("ERROR: no such table: tblShootDay")));
    }
    EXPECT_EQ(recordtest::failure([&] { p.anyShotsForSceneID(1, 0); }).text(),
              s("Error: failed to prepare statement with message 'no such table: tblShotScene'."));
    EXPECT_EQ(recordtest::failure([&] { p.anyCameraLinesForSceneID(1); }).text(),
              s("Error: failed to prepare statement with message 'no such table: tblCameraLinePart'."));
    // These four swallow the failure, so a no from them can mean a statement that could not run as
    // well as a count of zero.
    EXPECT_FALSE(p.sceneInAnyShotsForSceneID(1));
    EXPECT_FALSE(p.takeCameraSetting(1, 2));
    EXPECT_FALSE(p.anyTakePhotos());
    EXPECT_FALSE(p.anyTakePhotosForTakeID(1));
}

TEST(PresenceQueries, ASceneNumberIsInUseOnlyAsTypedAndOnlyByACurrentScene)
{
    Store store;
    store.add(s("tblScene"), {{s("SceneNumber"), s("12A")}});
    // The row for 14 exists but has its current flag at 0, so its number is free. The row for 12A
    // leaves the flag out and still counts as current.
    store.add(s("tblScene"), {{s("SceneNumber"), s("14")}, {s("CurrentVersionFlag"), 0}});
    Production& p = *store.production();
    EXPECT_TRUE(p.sceneNumberInUse(s("12A")));
    // The comparison is case-sensitive: 12a stays free while 12A is taken.
    EXPECT_FALSE(p.sceneNumberInUse(s("12a")));
    EXPECT_FALSE(p.sceneNumberInUse(s("14")));
}

TEST(PresenceQueries, TheTakesOfASceneComeShotByShotInTakeNumberOrder)
{
    Store store;
    const qint64 scene = store.add(s("tblScene"), {{s("SceneNumber"), s("1")}});
    const qint64 bare = store.add(s("tblScene"), {{s("SceneNumber"), s("2")}});
    // Shot 5 is inserted and linked before shot 3, and each shot's higher take number before its
    // lower one. An answer in insertion order would therefore fail.
    const qint64 five = addShot(store, 1, 5);
    const qint64 three = addShot(store, 1, 3);
    link(store, five, scene);
    link(store, three, scene);
    const qint64 five2 = addTake(store, five, 2);
    const qint64 five1 = addTake(store, five, 1);
    const qint64 three3 = addTake(store, three, 3);
    const qint64 three1 = addTake(store, three, 1);
    Production& p = *store.production();

    const auto takes = p.allTakesForScene(scene);
    // Shot 3 comes first with takes 1 and 3, then shot 5 with takes 1 and 2; take numbers are
    // sorted within a shot, not across the scene.
    EXPECT_EQ(takeIDs(takes), (QList<qint64>{three1, three3, five1, five2}));
    EXPECT_TRUE(p.allTakesForScene(bare).isEmpty());
    EXPECT_EQ(p.numberOfCamerasInShotID(five), 0);
}

TEST(PresenceQueries, TheLastCameraSettingIsTheNewestOneNoTakeUsesYet)
{
    Store store;
    const qint64 camera = store.add(s("tblCamera"), {{s("ShotID"), 1}});
    const qint64 bare = store.add(s("tblCamera"), {{s("ShotID"), 1}});
    // The keys are inserted out of order, so that the highest key and the last inserted row can be
    // told apart: 9 is the highest, 7 the last.
    for (const qint64 key : {9, 4, 7})
        store.add(s("tblCameraSetting"), {{s("CameraSettingID"), key}, {s("CameraID"), camera}});
    // Take 1 uses setting 9, which leaves 4 and 7 free; the higher of them, 7, is the answer
    // expected below.
    store.add(s("tblTakeCameraSetting"), {{s("TakeID"), 1}, {s("CameraSettingID"), 9}});
    Production& p = *store.production();
    QList<std::shared_ptr<Camera>> cameras;
    ASSERT_TRUE(p.retainCamera(cameras, camera));
    ASSERT_TRUE(p.retainCamera(cameras, bare));
    EXPECT_EQ(p.numberOfCamerasInShotID(1), 2);

    QList<std::shared_ptr<CameraSetting>> settings;
    ASSERT_TRUE(p.retainLastCameraSetting(settings, *cameras.at(0)));
    // Asking again for a setting already in the list succeeds, but neither adds it twice nor
    // raises its user count above 1.
    ASSERT_TRUE(p.retainLastCameraSetting(settings, *cameras.at(0)));
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(settings.first()->cameraSettingID(), 7);
    EXPECT_EQ(settings.first()->userCount(), 1);
    // Compares pointers: the lookup by key must hand out the same object that the list holds.
    EXPECT_EQ(p.cameraSettingForID(7), settings.first());
    p.releaseCameraSettings(settings, false);
    settings.clear();

    // Every setting in use: the newest.
    for (const qint64 key : {4, 7})
        store.add(s("tblTakeCameraSetting"), {{s("TakeID"), 2}, {s("CameraSettingID"), key}});
    ASSERT_TRUE(p.retainLastCameraSetting(settings, *cameras.at(0)));
    ASSERT_EQ(settings.size(), 1);
    // With 4, 7 and 9 all in use the query falls back to the highest key. This also shows that
    // newest does not mean last inserted, which would be 7.
    EXPECT_EQ(settings.first()->cameraSettingID(), 9);

    // A camera without settings hands nothing over.
    EXPECT_FALSE(p.retainLastCameraSetting(settings, *cameras.at(1)));
    // The one entry is the setting retained above; the failed call left the list as it was.
    EXPECT_EQ(settings.size(), 1);
    p.releaseCameraSettings(settings, false);
    p.releaseCameras(cameras, false);
}

TEST(PresenceQueries, ScriptPagesAndTheLastPageFollowPageAndScriptOrder)
{
    Store store;
    Production& p = *store.production();
    // Without script parts there is no value at all, which differs from an empty page number.
    EXPECT_EQ(p.lastPageNumber(), std::nullopt);

    // Writes a scene and its pages from last to first: for pages 3 and 4, page 4 goes in first
    // with order 2, then page 3 with order 1.
    auto addScene = [&](qint64 sortOrder, qint64 included, QStringList pages) {
        const qint64 scene = store.add(s("tblScene"), {{s("SceneNumber"), QString::number(sortOrder)},
                                                       {s("SortOrder"), sortOrder},
                                                       {s("IncludedFlag"), included}});
        // Stored out of page order, so the page order has to decide.
        for (qsizetype i = pages.size() - 1; i >= 0; --i)
            store.add(s("tblScriptPart"),
                      {{s("SceneID"), scene}, {s("PageNumber"), pages.at(i)}, {s("PageOrder"), i + 1}});
        return scene;
    };
    // The scene with sort order 2 is made before the one with sort order 1, so script order
    // differs from key order.
    const qint64 first = addScene(2, 1, {s("3")});
    const qint64 second = addScene(1, 1, {s("3"), s("4")});
    const qint64 omitted = addScene(3, 0, {s("9")});
    QList<std::shared_ptr<Scene>> scenes;
    for (const qint64 scene : {first, second, omitted})
        ASSERT_TRUE(p.retainScene(scenes, scene));

    QStringList pages;
    p.scriptPages(pages, scenes);
    // Page 3 belongs to two scenes but is listed once, and page 9 is missing because its scene has
    // the included flag at 0.
    EXPECT_EQ(pages, (QStringList{s("3"), s("4")}));
    pages = QStringList{s("4")};
    p.scriptPages(pages, scenes);
    // Entries already in the list keep their place and only missing pages are appended, so 4 stays
    // ahead of 3.
    EXPECT_EQ(pages, (QStringList{s("4"), s("3")}));

    // Unlike the page list, the last page does take in the scene that is not included.
    EXPECT_EQ(p.lastPageNumber(), s("9"));
    addScene(4, 1, {s("10"), s("11")});
    // The last scene's last page decides. Comparing page numbers as text would have kept 9, which
    // sorts after 11.
    EXPECT_EQ(p.lastPageNumber(), s("11"));
    p.releaseScenes(scenes, false);
}
