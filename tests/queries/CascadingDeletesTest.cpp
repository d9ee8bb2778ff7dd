// The cascading deletes over a small shoot: what goes, what stays, the change log of a unit file,
// the integrity of the file and of the cache after each cascade, and the all-or-nothing rule.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "queries/CompleteClip.h"
#include "queries/QueryTestSupport.h"
#include "store/CachedRecords.h"
#include "store/Production.h"
#include "support/RecordStore.h"
#include "support/ShootingFixture.h"
#include "support/StatementTrace.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using fixture::ShootingFixture;
using querytest::count;
using querytest::s;

namespace
{

// Two shots of one day over two scenes. Shot A has two cameras (the second sharing the first's
// setup), three takes on both, slates, links to both scenes, a camera line on each camera; shot B
// has one take and a camera sharing A's first setup. The first scene's parts carry notes and
// dialogue changes linked to A's takes alone, to A's and B's, or made on the first shot; its page
// carries drawn lines and an arrow linked to takes, and take A1 has a photo.
struct Shoot {
    // Builds the rows parents first, since every later row needs the key of an earlier one, and
    // keeps the keys in the fields for the tests to name. The shoot writes through the file it is
    // given, so it has to be built before the rows are marked as older or the file is reopened
    // read-only.
    explicit Shoot(fixture::ShootingFixture& shootingFile) : file(shootingFile)
    {
        const qint64 typeA = file.addCameraType(s("A"), 1);
        const qint64 typeB = file.addCameraType(s("B"), 2);
        day = file.addShootDay(1);
        scene1 = file.addScene(s("1"));
        scene2 = file.addScene(s("2"));
        action = file.addScriptPart(scene1, 1);
        dialogue = file.addScriptPart(scene1, 2);
        // The second part becomes one of type 3, and the dialogue changes below hang on it, while
        // the action notes hang on the first.
        file.exec(s("UPDATE tblScriptPart SET PartType = 3 WHERE ScriptPartID = %1").arg(dialogue));
        otherPart = file.addScriptPart(scene2, 1);

        const fixture::ShotSetup a = file.addShotWithCameras(day, s("12"), {typeA, typeB}, {scene1, scene2});
        const fixture::ShotSetup b = file.addShotWithCameras(day, s("13"), {typeA}, {scene1});
        shotA = a.shotID;
        shotB = b.shotID;
        // The shot comes with one slate of its own; the second one makes the cascade delete more
        // than a single slate.
        slatesA = {a.slateID, file.addSlate(shotA, s("12A"))};
        linkA1 = shotScene(shotA, scene1);
        linkA2 = shotScene(shotA, scene2);
        cameraA1 = a.cameraIDs.at(0);
        cameraA2 = a.cameraIDs.at(1);
        cameraB1 = b.cameraIDs.at(0);
        settingA1 = a.cameraSettingIDs.at(0);
        settingA2 = a.cameraSettingIDs.at(1);
        // SetupID holds the key of a camera. All three cameras point at A1, A1 itself included, so
        // deleting A1 has to clear a link inside its own shot (A2) and one in another shot (B1).
        file.exec(s("UPDATE tblCamera SET SetupID = %1 WHERE CameraID IN (%2, %3)")
                      .arg(cameraA1)
                      .arg(cameraA2)
                      .arg(cameraB1));

        fixture::ClipValues circle;
        circle.status = s("Circle");
        // Every take has one clip on each of the two cameras, so three takes append six settings
        // and six clips, take by take.
        for (qint64 number = 1; number <= 3; ++number) {
            const fixture::TakeSetup take = file.addTakeWithClips(a, number, {circle, circle});
            takesA << take.takeID;
            takeSettingsA << take.takeCameraSettingIDs;
            clipsA << take.clipIDs;
        }
        const fixture::TakeSetup takeB = file.addTakeWithClips(b, 1, {fixture::ClipValues()});
        takeB1 = takeB.takeID;
        clipB1 = takeB.clipIDs.at(0);

        // The second argument is the take a line belongs to, and 0 makes a line that is not tied
        // to a single take. Line A2 is therefore the line of the second take only.
        lineA1 = file.addCameraLine(cameraA1, 0);
        lineA2 = file.addCameraLine(cameraA2, takesA.at(1));
        lineB1 = file.addCameraLine(cameraB1, 0);
        // The order matters to the tests: parts 0 and 1 are the marks of line A1 in scene 1 and
        // scene 2, part 2 is the mark of line A2 in scene 1.
        partsA = {file.addCameraLinePart(lineA1, scene1, 1.0), file.addCameraLinePart(lineA1, scene2, 2.0),
                  file.addCameraLinePart(lineA2, scene1, 3.0)};
        partB1 = file.addCameraLinePart(lineB1, scene1, 4.0);

        // The names tell what keeps a note alive. The first note has only take 1 of shot A behind
        // it and goes with that take; the second also has the take of shot B and must outlive shot
        // A with that one link.
        noteAlone = file.addActionNote(action, {});
        file.addActionNoteTake(noteAlone, takesA.at(0));
        noteShared = file.addActionNote(action, {});
        file.addActionNoteTake(noteShared, takesA.at(1));
        file.addActionNoteTake(noteShared, takeB1);
        // This note has no take link at all. Its flag is what keeps it, so a cascade that deletes
        // notes without links must spare it.
        fixture::NoteValues firstShot;
        firstShot.firstShotFlag = 1;
        noteFirstShot = file.addActionNote(action, firstShot);
        changeAlone = file.addDialogChange(dialogue, {});
        file.addDialogChangeTake(changeAlone, takesA.at(2));
        changeOfB = file.addDialogChange(dialogue, {});
        file.addDialogChangeTake(changeOfB, takeB1);

        // Drawn lines follow the same pattern as the notes: one linked to a take of shot A alone,
        // one also linked to the take of shot B. The arrow is linked to a take of shot A alone,
        // yet it is expected to stay when that link goes.
        drawnAlone = add("tblSceneLine", {{"SceneID", scene1}});
        add("tblSceneLineTake", {{"SceneLineID", drawnAlone}, {"TakeID", takesA.at(0)}});
        drawnShared = add("tblSceneLine", {{"SceneID", scene1}});
        add("tblSceneLineTake", {{"SceneLineID", drawnShared}, {"TakeID", takesA.at(0)}});
        add("tblSceneLineTake", {{"SceneLineID", drawnShared}, {"TakeID", takeB1}});
        arrow = add("tblSceneArrow", {{"SceneID", scene1}});
        add("tblSceneArrowTake", {{"SceneArrowID", arrow}, {"TakeID", takesA.at(1)}});
        photo = add("tblTakePhoto", {{"TakeID", takesA.at(0)}});
    }

    // Inserts a row with only the named columns, so the rest take their defaults, and returns its
    // key. For {{"SceneID", 5}} on tblSceneLine the statement is "INSERT INTO tblSceneLine
    // (SceneID) VALUES (?)" with 5 bound.
    qint64 add(const char* table, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        QStringList columns;
        QStringList marks;
        QVariantList binds;
        for (const auto& [name, value] : values) {
            columns << s(name);
            marks << s("?");
            binds << value;
        }
        testdb::rows(file.db(),
                     s("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(s(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                     binds);
        // SQLite keeps this key per connection, so it has to be read from the same connection
        // right after the insert, before another one replaces it.
        return sqlite3_last_insert_rowid(file.db());
    }
    qint64 shotScene(qint64 shot, qint64 scene) const
    {
        return file
            .value(s("SELECT ShotSceneID FROM tblShotScene WHERE ShotID = ? AND SceneID = ?"), {shot, scene})
            .toLongLong();
    }

    // Caches much of the shoot the way open windows would: loaded records, a few of them held.
    void cacheEverything(Production& p)
    {
        for (const qint64 shot : {shotA, shotB}) {
            p.loadTakesForShot(shot);
            p.loadCamerasForShotID(shot);
            p.loadSlatesForShotID(shot);
            p.loadShotScenesForShotID(shot);
            p.loadShot(shot);
        }
        for (const qint64 camera : {cameraA1, cameraA2, cameraB1}) {
            p.loadCameraSettingsForCameraID(camera);
            p.loadCameraLinesForCameraID(camera);
        }
        for (const qint64 take : allTakes()) {
            p.loadTakeCameraSettingsForTake(take);
            p.loadActionNoteTakesForTakeID(take);
            p.loadDialogChangeTakesForTakeID(take);
            p.loadSceneLineTakesForTakeID(take);
            p.loadTakePhotosForTakeID(take);
        }
        // This has to follow the loop over the takes: the keys come from the take settings cached
        // there, and without them no clip would be loaded.
        for (const auto& takeSetting : p.takeCameraSettings().toList())
            p.loadClipsForTakeCameraSettingID(takeSetting->takeCameraSettingID());
        for (const qint64 part : {action, dialogue, otherPart}) {
            p.loadActionNotesForScriptPartID(part);
            p.loadDialogChangesForScriptPartID(part);
        }
        p.loadScriptPartsForSceneID(scene1);
        p.loadSceneLinesForSceneID(scene1);
        p.loadSceneArrowsForSceneID(scene1);
        p.loadSceneArrowTakesForSceneArrowID(arrow);
        // One record of each fate is held while the cascades run: a take that goes with shot A,
        // and the camera of shot B, which stays but loses its setup link. A failed ASSERT leaves
        // only this function, not the test that called it.
        ASSERT_TRUE(p.retainTake(heldTakes, takesA.at(0)));
        ASSERT_TRUE(p.retainCamera(heldCameras, cameraB1));
    }
    // Gives back what cacheEverything() holds. The tests that cache the shoot call it as their
    // last step, while the store is still there.
    void release(Production& p)
    {
        p.releaseTakes(heldTakes, false);
        p.releaseCameras(heldCameras, false);
    }

    QList<qint64> allTakes() const { return takesA + QList<qint64>{takeB1}; }
    bool exists(const char* table, qint64 key) const { return querytest::exists(file.db(), table, key); }
    // The takes come sorted by key, so an expected list has to be in key order too. The take of
    // shot B was added after those of shot A and therefore stands last.
    QList<qint64> takesLinked(const char* linkTable, const char* noteColumn, qint64 note) const
    {
        QList<qint64> takes;
        for (const QVariantList& row : testdb::rows(
                 file.db(),
                 s("SELECT TakeID FROM %1 WHERE %2 = ? ORDER BY 1").arg(s(linkTable), s(noteColumn)), {note}))
            takes << row.at(0).toLongLong();
        return takes;
    }

    // Only referred to, so the fixture must outlive the shoot. The connection is asked for at
    // every use, which is why the helpers still work after the file has been reopened.
    fixture::ShootingFixture& file;
    qint64 day = 0, scene1 = 0, scene2 = 0, action = 0, dialogue = 0, otherPart = 0;
    qint64 shotA = 0, shotB = 0, linkA1 = 0, linkA2 = 0;
    qint64 cameraA1 = 0, cameraA2 = 0, cameraB1 = 0, settingA1 = 0, settingA2 = 0;
    // Settings and clips are in the order take by take, camera by camera: index 0 is take 1 on
    // camera A1, index 1 take 1 on A2, index 2 take 2 on A1, and so on up to 5.
    QList<qint64> slatesA, takesA, takeSettingsA, clipsA, partsA;
    qint64 takeB1 = 0, clipB1 = 0;
    qint64 lineA1 = 0, lineA2 = 0, lineB1 = 0, partB1 = 0;
    qint64 noteAlone = 0, noteShared = 0, noteFirstShot = 0, changeAlone = 0, changeOfB = 0;
    qint64 drawnAlone = 0, drawnShared = 0, arrow = 0, photo = 0;
    QList<std::shared_ptr<Take>> heldTakes;
    QList<std::shared_ptr<Camera>> heldCameras;
};

// The store of a unit file whose rows all existed when it was made, with much of the shoot cached.
Production& openCached(fixture::ShootingFixture& file, Shoot& shoot)
{
    // The marking comes after the whole shoot is built. A row added later would count as made in
    // the unit file, and its deletion would not be logged.
    querytest::markAllRowsAsBefore(file.db());
    Production& p = *file.production();
    shoot.cacheEverything(p);
    return p;
}

// The store on a file opened read-only.
Production& reopenReadOnly(fixture::ShootingFixture& file)
{
    // The store goes before the connection it works on is closed, and a new one is made on the
    // reopened file. A reference to the earlier store must not be used after this call.
    file.dropProduction();
    file.file().reopen(true);
    return *file.production();
}

} // namespace

// The widest cascade. It checks the rows that go, the rows that other shots or flags keep, the
// setup link that pointed into the deleted shot, and the change log, which must hold one deletion
// for every logged row that is gone.
TEST(CascadingDeletes, AShotGoesWithEverythingUnderItAndOneDeletionRowPerRow)
{
    ShootingFixture file(testdb::Kind::UnitFile);
    Shoot shoot(file);
    querytest::markAllRowsAsBefore(file.db());
    // Clips above the file's MaxID were made in the unit file itself: their deletion is not logged.
    const qint64 lastLoggedClip = shoot.clipsA.at(2);
    // Replaces the mark for clips alone, so it has to come after all rows were marked. The third
    // of six clips is the last logged one: three deletions are logged and three are not.
    file.file().setMaxID(s("tblClip"), lastLoggedClip);
    Production& p = *file.production();
    shoot.cacheEverything(p);
    const QSet<QString> before = querytest::rowKeys(file.db());
    // The object is fetched before the cascade, so the checks below show that the cached camera
    // itself was updated, not one read again afterwards.
    const auto cameraB1 = p.cameraForID(shoot.cameraB1);
    ASSERT_TRUE(cameraB1);

    EXPECT_TRUE(p.deleteShot(shoot.shotA));

    const QList<std::pair<const char*, QList<qint64>>> gone = {
        {"tblShot", {shoot.shotA}},
        {"tblSlate", shoot.slatesA},
        {"tblShotScene", {shoot.linkA1, shoot.linkA2}},
        {"tblCamera", {shoot.cameraA1, shoot.cameraA2}},
        {"tblCameraSetting", {shoot.settingA1, shoot.settingA2}},
        {"tblTake", shoot.takesA},
        {"tblTakeCameraSetting", shoot.takeSettingsA},
        {"tblClip", shoot.clipsA},
        {"tblCameraLine", {shoot.lineA1, shoot.lineA2}},
        {"tblCameraLinePart", shoot.partsA},
        {"tblActionNote", {shoot.noteAlone}},
        {"tblDialogChange", {shoot.changeAlone}},
        {"tblSceneLine", {shoot.drawnAlone}},
        {"tblTakePhoto", {shoot.photo}},
    };
    for (const auto& [table, keys] : gone)
        for (const qint64 key : keys)
            EXPECT_FALSE(shoot.exists(table, key)) << table << " " << key;
    // What another shot's take still justifies stays with that link; first-shot notes stay.
    EXPECT_EQ(shoot.takesLinked("tblActionNoteTake", "ActionNoteID", shoot.noteShared),
              QList<qint64>{shoot.takeB1});
    EXPECT_TRUE(shoot.exists("tblActionNote", shoot.noteFirstShot));
    EXPECT_EQ(shoot.takesLinked("tblDialogChangeTake", "DialogChangeID", shoot.changeOfB),
              QList<qint64>{shoot.takeB1});
    EXPECT_EQ(shoot.takesLinked("tblSceneLineTake", "SceneLineID", shoot.drawnShared),
              QList<qint64>{shoot.takeB1});
    // The arrow stays without its link.
    EXPECT_TRUE(shoot.exists("tblSceneArrow", shoot.arrow));
    EXPECT_TRUE(shoot.takesLinked("tblSceneArrowTake", "SceneArrowID", shoot.arrow).isEmpty());
    for (const auto& [table, key] : {std::pair{"tblShot", shoot.shotB},
                                     {"tblTake", shoot.takeB1},
                                     {"tblClip", shoot.clipB1},
                                     {"tblCameraLinePart", shoot.partB1}})
        EXPECT_TRUE(shoot.exists(table, key)) << table;

    // The other shot's camera lost its setup link, in the table and in the cache, without an edit.
    EXPECT_EQ(file.value(s("SELECT SetupID FROM tblCamera WHERE CameraID = ?"), {shoot.cameraB1}),
              QVariant(0));
    // Both values follow the table, so the camera does not count as edited, and the cascade's own
    // change is not taken for one the user still has to save.
    EXPECT_EQ(cameraB1->setupID(), 0);
    EXPECT_EQ(cameraB1->setupID_OV(), 0);
    EXPECT_FALSE(cameraB1->isDirty());
    // Clearing the link is an update of tblCamera, yet it leaves no update row in the change log
    // of the unit file.
    EXPECT_TRUE(querytest::changes(file.db(), "U").isEmpty());

    // The expected deletions are found by comparing these earlier keys with the rows still there.
    // The clips above the mark are taken out of the set first, because they are gone without a log
    // row.
    QSet<QString> logged = before;
    for (const qint64 clip : shoot.clipsA)
        if (clip > lastLoggedClip)
            logged.remove(s("tblClip %1").arg(clip));
    querytest::expectOneDeletionRowEach(file.db(), logged);
    querytest::expectIntact(file.db(), p);
    shoot.release(p);
}

// Shots that have only some of the usual children: the first has a camera, a line and a scene link
// but no take and no slate row, the second a slate and a take but no camera. No step of the
// cascade may depend on an earlier one having found rows.
TEST(CascadingDeletes, AShotWithoutTakesOrWithEmptySlatesGoesToo)
{
    ShootingFixture file;
    Shoot shoot(file);
    const qint64 noTakes = shoot.add("tblShot", {{"ShootDayID", shoot.day}, {"Slates", s("20")}});
    const qint64 camera = shoot.add("tblCamera", {{"ShotID", noTakes}});
    shoot.add("tblCameraSetting", {{"CameraID", camera}});
    shoot.add("tblCameraLine", {{"CameraID", camera}});
    shoot.add("tblShotScene", {{"ShotID", noTakes}, {"SceneID", shoot.scene2}});
    const qint64 emptySlates = shoot.add("tblShot", {{"ShootDayID", shoot.day}, {"Slates", s("")}});
    shoot.add("tblSlate", {{"ShotID", emptySlates}, {"Slate", s("")}});
    shoot.add("tblTake", {{"ShotID", emptySlates}});
    Production& p = *file.production();

    for (const qint64 shot : {noTakes, emptySlates}) {
        EXPECT_TRUE(p.deleteShot(shot));
        EXPECT_FALSE(shoot.exists("tblShot", shot));
        for (const char* table : {"tblTake", "tblSlate", "tblShotScene", "tblCamera"})
            EXPECT_EQ(count(file.db(), s(table), s("ShotID = %1").arg(shot)), 0) << table;
    }
    // A key that no shot has is no failure: there is nothing to delete, and the answer is still
    // true.
    EXPECT_TRUE(p.deleteShot(999));
    querytest::expectIntact(file.db(), p);
}

// The cascade either stands as a whole or leaves no trace. Each fault strikes at a different
// point, and afterwards the file, the change log and the cached records must equal what they were
// before the call.
TEST(CascadingDeletes, AFailureAnywhereLeavesTheFileTheChangeLogAndTheCacheAsTheyWere)
{
    struct Fault {
        const char* name;
        const char* sql;
        const char* error;
    };
    // RAISE(ABORT) undoes only the statement that fired the trigger. As the shot's own row comes
    // last, the children deleted by earlier statements come back only if the whole cascade is
    // rolled back. The dropped table instead makes a statement fail before it can run.
    const Fault faults[] = {
        {"the shot's own row, the last one deleted",
         "CREATE TRIGGER refuse BEFORE DELETE ON tblShot BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "Error: failed to delete from production.database with message 'refused'."},
        {"a dropped table", "DROP TABLE tblTakePhoto",
         "Error: failed to prepare statement with message 'no such table: tblTakePhoto'."},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Every fault gets a new file, because the trigger or the dropped table would otherwise
        // stay for the next one.
        ShootingFixture file(testdb::Kind::UnitFile);
        Shoot shoot(file);
        Production& p = openCached(file, shoot);
        // The fault comes after the caching, which reads tblTakePhoto itself, and before the
        // snapshot, so that the snapshot already shows the changed schema.
        file.exec(s(fault.sql));
        const auto before = querytest::snapshot(file.db());
        const auto cachedTakes = p.takes().size();

        EXPECT_EQ(recordtest::failure([&] { p.deleteShot(shoot.shotA); }).text(), s(fault.error));

        EXPECT_EQ(querytest::snapshot(file.db()), before);
        EXPECT_EQ(p.takes().size(), cachedTakes);
        // The camera of the other shot still points at A1. The cache may follow the file only when
        // the deletions stand, otherwise it would show a cleared link that the table still has.
        EXPECT_EQ(p.cameraForID(shoot.cameraB1)->setupID(), shoot.cameraA1);
        querytest::expectIntact(file.db(), p);
        shoot.release(p);
    }
}

// The link of shot A to scene 1 goes, and with it the links from that scene's notes and dialogue
// changes to takes of shot A. A note or change left without any take goes too, unless it was made
// on the first shot; links to shot B stay, as that shot still covers the scene.
TEST(CascadingDeletes, TakingASceneOffAShotRemovesOnlyTheLinksThatShotJustified)
{
    ShootingFixture file(testdb::Kind::UnitFile);
    Shoot shoot(file);
    Production& p = openCached(file, shoot);
    const QSet<QString> before = querytest::rowKeys(file.db());

    EXPECT_TRUE(p.deleteShotScene(shoot.linkA1));

    EXPECT_FALSE(shoot.exists("tblShotScene", shoot.linkA1));
    EXPECT_FALSE(shoot.exists("tblActionNote", shoot.noteAlone));
    EXPECT_EQ(shoot.takesLinked("tblActionNoteTake", "ActionNoteID", shoot.noteShared),
              QList<qint64>{shoot.takeB1});
    EXPECT_TRUE(shoot.exists("tblActionNote", shoot.noteFirstShot));
    EXPECT_FALSE(shoot.exists("tblDialogChange", shoot.changeAlone));
    EXPECT_EQ(shoot.takesLinked("tblDialogChangeTake", "DialogChangeID", shoot.changeOfB),
              QList<qint64>{shoot.takeB1});
    // The shot itself, its camera lines and their marks are not touched.
    EXPECT_TRUE(shoot.exists("tblShotScene", shoot.linkA2));
    for (const qint64 part : shoot.partsA)
        EXPECT_TRUE(shoot.exists("tblCameraLinePart", part));
    // Line A1 keeps both marks in the cache as well, the one in scene 1 included, although its
    // shot is no longer linked to that scene.
    EXPECT_EQ(p.cameraLineForID(shoot.lineA1)->cameraLineParts().size(), 2);
    querytest::expectOneDeletionRowEach(file.db(), before);
    querytest::expectIntact(file.db(), p);

    // A link that is not there changes nothing.
    const auto unchanged = querytest::snapshot(file.db());
    // The second call finds no such link. It still answers true, and the equal snapshot shows that
    // it logs nothing either.
    EXPECT_TRUE(p.deleteShotScene(shoot.linkA1));
    EXPECT_EQ(querytest::snapshot(file.db()), unchanged);
    shoot.release(p);
}

// Deleting a line deletes the camera it belongs to, and so everything else of that camera: its
// other lines, its setting, and its part of every take. The takes themselves stay, because camera
// A2 shot them too.
TEST(CascadingDeletes, DeletingACameraLineTakesItsCameraAlongAndKeepsTheTakes)
{
    ShootingFixture file;
    Shoot shoot(file);
    // A second line on camera A1, tied to one take. Nobody asks for its deletion, so it can go
    // only because its camera goes.
    const qint64 takeLine =
        shoot.add("tblCameraLine", {{"CameraID", shoot.cameraA1}, {"TakeID", shoot.takesA.at(0)}});
    shoot.add("tblCameraLinePart", {{"CameraLineID", takeLine}, {"SceneID", shoot.scene1}});
    Production& p = *file.production();
    shoot.cacheEverything(p);
    const auto cameraA2 = p.cameraForID(shoot.cameraA2);
    const auto cameraB1 = p.cameraForID(shoot.cameraB1);

    EXPECT_TRUE(p.deleteCameraLine(shoot.lineA1, 12345));

    EXPECT_FALSE(shoot.exists("tblCamera", shoot.cameraA1));
    EXPECT_FALSE(shoot.exists("tblCameraSetting", shoot.settingA1));
    EXPECT_EQ(count(file.db(), s("tblCameraLine"), s("CameraID = %1").arg(shoot.cameraA1)), 0);
    EXPECT_EQ(count(file.db(), s("tblTakeCameraSetting"), s("CameraSettingID = %1").arg(shoot.settingA1)), 0);
    // Shot A has 3 x 2 = 6 clips and shot B has one. The three of camera A1 go with it, which
    // leaves 7 - 3 = 4.
    EXPECT_EQ(count(file.db(), s("tblClip")), 4);
    EXPECT_FALSE(shoot.exists("tblCameraLinePart", shoot.partsA.at(0)));
    EXPECT_FALSE(shoot.exists("tblCameraLinePart", shoot.partsA.at(1)));
    for (const qint64 take : shoot.allTakes())
        EXPECT_TRUE(shoot.exists("tblTake", take));
    // Both cameras that pointed at A1 lose the link, the one of the same shot and the one of the
    // other.
    for (const auto& camera : {cameraA2, cameraB1}) {
        EXPECT_EQ(file.value(s("SELECT SetupID FROM tblCamera WHERE CameraID = ?"), {camera->cameraID()}),
                  QVariant(0));
        EXPECT_EQ(camera->setupID(), 0);
        EXPECT_FALSE(camera->isDirty());
    }
    querytest::expectIntact(file.db(), p);
    // The line is already gone, and deleting it again is answered like a success.
    EXPECT_TRUE(p.deleteCameraLine(shoot.lineA1, 0));
    shoot.release(p);
}

// Two ways to lose a note: by its take, where a note survives as long as another take or the
// first-shot flag keeps it, and by its own key, where it goes with all its links. The steps build
// on each other, so their order matters.
TEST(CascadingDeletes, NoteLinksDrawnLinesAndSingleNotesOfATake)
{
    ShootingFixture file(testdb::Kind::UnitFile);
    Shoot shoot(file);
    Production& p = openCached(file, shoot);
    const QSet<QString> before = querytest::rowKeys(file.db());
    const qint64 takeA1 = shoot.takesA.at(0);

    EXPECT_TRUE(p.deleteActionNoteDialogChangesForTake(takeA1));
    EXPECT_FALSE(shoot.exists("tblActionNote", shoot.noteAlone));
    EXPECT_EQ(shoot.takesLinked("tblActionNoteTake", "ActionNoteID", shoot.noteShared),
              (QList<qint64>{shoot.takesA.at(1), shoot.takeB1}));
    EXPECT_TRUE(shoot.exists("tblActionNote", shoot.noteFirstShot));

    // Take A1 has no part in the arrow, which is linked to the second take, so the arrow's link
    // must come through untouched.
    p.deleteDrawingsForTake(takeA1);
    EXPECT_FALSE(shoot.exists("tblSceneLine", shoot.drawnAlone));
    EXPECT_EQ(shoot.takesLinked("tblSceneLineTake", "SceneLineID", shoot.drawnShared),
              QList<qint64>{shoot.takeB1});
    EXPECT_EQ(shoot.takesLinked("tblSceneArrowTake", "SceneArrowID", shoot.arrow),
              QList<qint64>{shoot.takesA.at(1)});

    // Two takes are still linked to this note, yet it goes: a note deleted by its key does not ask
    // what keeps it.
    EXPECT_TRUE(p.deleteActionNote(shoot.noteShared));
    EXPECT_TRUE(p.deleteDialogChange(shoot.changeOfB));
    EXPECT_FALSE(shoot.exists("tblActionNote", shoot.noteShared));
    EXPECT_TRUE(shoot.takesLinked("tblActionNoteTake", "ActionNoteID", shoot.noteShared).isEmpty());
    EXPECT_FALSE(shoot.exists("tblDialogChange", shoot.changeOfB));
    EXPECT_TRUE(shoot.takesLinked("tblDialogChangeTake", "DialogChangeID", shoot.changeOfB).isEmpty());
    EXPECT_TRUE(p.deleteActionNote(999));
    EXPECT_TRUE(p.deleteDialogChange(999));

    // The keys were read before the first call, so this one check covers the rows of all the
    // deletions above together.
    querytest::expectOneDeletionRowEach(file.db(), before);
    querytest::expectIntact(file.db(), p);
    shoot.release(p);
}

// Everything that names the scene by its key goes, while the attachment and the history of eighths
// stay. Only the link between scene and attachment is removed, since an attachment can belong to
// other entities too.
TEST(CascadingDeletes, TheChildrenOfADeletedSceneGoButItsAttachmentsAndHistoryStay)
{
    ShootingFixture file(testdb::Kind::UnitFile);
    Shoot shoot(file);
    const qint64 scene = shoot.scene1;
    const qint64 character = shoot.add("tblCharacter", {{"CharacterNumber", 1}});
    shoot.add("tblCharacterInScene", {{"SceneID", scene}, {"CharacterID", character}});
    shoot.add("tblSceneCredited", {{"SceneID", scene}, {"ShootDayID", shoot.day}});
    for (const char* table : {"tblWardrobeNote", "tblHairNote", "tblMakeupNote", "tblPropNote"})
        shoot.add(table, {{"SceneID", scene}, {"CharacterID", character}});
    shoot.add("tblSceneCharacterNote", {{"SceneID", scene}, {"CharacterID", character}});
    const qint64 attachment = shoot.add("tblAttachment", {{"Title", s("Plan")}});
    // A link names its owner by key and kind together. The scene is found under kind 1, and the
    // same key under another kind has to stay.
    shoot.add("tblEntityAttachment", {{"AttachmentID", attachment}, {"EntityID", scene}, {"EntityType", 1}});
    // Another kind of entity with the same key is not the scene's.
    const qint64 otherEntity = shoot.add(
        "tblEntityAttachment", {{"AttachmentID", attachment}, {"EntityID", scene}, {"EntityType", 2}});
    const qint64 revision = shoot.add("tblScriptRevision", {{"Description", s("White")}});
    // The history names the scene by its number as text, not by its key, so it does not hang on
    // the row being deleted.
    const qint64 history =
        shoot.add("tblEighthsChanged", {{"SceneNumber", s("1")}, {"ScriptRevisionID", revision}});
    Production& p = openCached(file, shoot);
    const QSet<QString> before = querytest::rowKeys(file.db());

    // The document deletes the scene row first, then its children.
    QList<std::shared_ptr<Scene>> scenes;
    ASSERT_TRUE(p.retainScene(scenes, scene));
    scenes.first()->deleteFromDatabase();
    p.releaseScenes(scenes, true);
    // The scene row no longer exists at this point, so the children have to be found by the scene
    // key alone.
    EXPECT_TRUE(p.deleteSceneChildRecordsForSceneID(scene));

    for (const char* table : {"tblCharacterInScene", "tblScriptPart", "tblSceneCredited", "tblWardrobeNote",
                              "tblHairNote", "tblMakeupNote", "tblPropNote", "tblSceneCharacterNote",
                              "tblCameraLinePart", "tblShotScene", "tblSceneLine", "tblSceneArrow"})
        EXPECT_EQ(count(file.db(), s(table), s("SceneID = %1").arg(scene)), 0) << table;
    // The script parts are gone already, so their notes and changes are looked up by the part keys
    // kept in the shoot.
    for (const char* table : {"tblActionNote", "tblDialogChange"})
        EXPECT_EQ(
            count(file.db(), s(table), s("ScriptPartID IN (%1, %2)").arg(shoot.action).arg(shoot.dialogue)),
            0);
    // All notes, changes, drawn lines and arrows of the shoot lie on scene 1. The link tables must
    // therefore be empty altogether, and the links to the take of shot B go as well.
    EXPECT_EQ(count(file.db(), s("tblActionNoteTake")), 0);
    EXPECT_EQ(count(file.db(), s("tblDialogChangeTake")), 0);
    EXPECT_EQ(count(file.db(), s("tblSceneLineTake")), 0);
    EXPECT_EQ(count(file.db(), s("tblSceneArrowTake")), 0);
    EXPECT_EQ(count(file.db(), s("tblEntityAttachment"), s("EntityType = 1")), 0);
    EXPECT_TRUE(shoot.exists("tblEntityAttachment", otherEntity));
    EXPECT_TRUE(shoot.exists("tblAttachment", attachment));
    EXPECT_TRUE(shoot.exists("tblEighthsChanged", history));
    // The marks of the scene leave the cached line, the marks of the other scene stay on it.
    const auto line = p.cameraLineForID(shoot.lineA1);
    ASSERT_TRUE(line);
    // The line had two marks, one per scene. The cached line drops the mark in scene 1 and keeps
    // the one in scene 2, without being loaded again.
    ASSERT_EQ(line->cameraLineParts().size(), 1);
    EXPECT_EQ(line->cameraLineParts().first()->cameraLinePartID(), shoot.partsA.at(1));

    querytest::expectOneDeletionRowEach(file.db(), before);
    querytest::expectIntact(file.db(), p);
    shoot.release(p);
}

// These deletions are single statements that bypass the change log even in a unit file, but they
// still have to keep the cached records in step with the tables.
TEST(CascadingDeletes, ThePlainStatementsWriteNoChangeRows)
{
    ShootingFixture file(testdb::Kind::UnitFile);
    Shoot shoot(file);
    const qint64 white = shoot.add("tblScriptRevision", {{"Description", s("White")}});
    const qint64 blue = shoot.add("tblScriptRevision", {{"Description", s("Blue")}});
    // The four rows differ in one respect at a time: the same number in upper and lower case under
    // one revision, the same number under another revision, and another number under that one.
    // Each deletion below must pick exactly its own.
    const qint64 upper =
        shoot.add("tblEighthsChanged", {{"SceneNumber", s("12A")}, {"ScriptRevisionID", white}});
    const qint64 lower =
        shoot.add("tblEighthsChanged", {{"SceneNumber", s("12a")}, {"ScriptRevisionID", white}});
    const qint64 otherRevision =
        shoot.add("tblEighthsChanged", {{"SceneNumber", s("12a")}, {"ScriptRevisionID", blue}});
    const qint64 sameRevision =
        shoot.add("tblEighthsChanged", {{"SceneNumber", s("3")}, {"ScriptRevisionID", blue}});
    // All rows are marked as older, so a logged deletion would leave a row in the change log; only
    // then does the empty log at the end mean something.
    querytest::markAllRowsAsBefore(file.db());
    Production& p = *file.production();
    ASSERT_TRUE(p.loadEighthsChangedsAll());
    const auto cachedUpper = p.eighthsChangedForID(upper);
    // The camera is loaded first so that the lookup by key finds it in the cache.
    const auto cameraA2 = (p.loadCamera(shoot.cameraA2), p.cameraForID(shoot.cameraA2));

    p.deleteSetupLinksForCameraID(shoot.cameraA1);
    // Every setup link of the shoot pointed at camera A1, its own included, so not one may be left
    // in the whole table.
    EXPECT_EQ(count(file.db(), s("tblCamera"), s("SetupID <> 0")), 0);
    EXPECT_EQ(cameraA2->setupID(), 0);
    EXPECT_FALSE(cameraA2->isDirty());

    StatementTrace trace(file.db());
    EXPECT_TRUE(p.deleteEighthsChangedForScene(s("12a"), white));
    // SQLite compares text with "=" by case unless told otherwise, so "12a" takes the lower-case
    // row and leaves "12A". The cache has to draw the same line: the record of "12A" remains the
    // same object.
    EXPECT_TRUE(trace.ran(s("DELETE FROM tblEighthsChanged WHERE SceneNumber=? AND ScriptRevisionID=?")));
    EXPECT_EQ(p.eighthsChangedForID(upper), cachedUpper);
    EXPECT_TRUE(shoot.exists("tblEighthsChanged", upper));
    EXPECT_FALSE(shoot.exists("tblEighthsChanged", lower));
    EXPECT_FALSE(p.eighthsChangedForID(lower));
    EXPECT_TRUE(shoot.exists("tblEighthsChanged", otherRevision));

    EXPECT_TRUE(p.deleteEighthsChangedForScriptRevision(blue));
    EXPECT_TRUE(trace.ran(s("DELETE FROM tblEighthsChanged WHERE ScriptRevisionID=?")));
    EXPECT_FALSE(shoot.exists("tblEighthsChanged", otherRevision));
    EXPECT_FALSE(shoot.exists("tblEighthsChanged", sameRevision));
    EXPECT_FALSE(p.eighthsChangedForID(sameRevision));
    EXPECT_TRUE(p.eighthsChangedForID(upper));

    EXPECT_TRUE(count(file.db(), s("DataChange")) == 0);
    querytest::expectIntact(file.db(), p);

    // Without the table both calls answer false, and the cached record stays, since nothing was
    // deleted in the file.
    file.exec(s("DROP TABLE tblEighthsChanged"));
    EXPECT_FALSE(p.deleteEighthsChangedForScene(s("12A"), white));
    EXPECT_FALSE(p.deleteEighthsChangedForScriptRevision(white));
    EXPECT_EQ(p.eighthsChangedForID(upper), cachedUpper);
}

// On a read-only file the cascades neither fail nor change anything: they answer true, as on a
// writable file, and leave the tables and the cache alone.
TEST(CascadingDeletes, OnAReadOnlyFileEveryCascadeChangesNothingAndAnswersAsUsual)
{
    ShootingFixture file;
    Shoot shoot(file);
    // These rows must be added before the file is reopened. They give deleteCharacter a character
    // with a scene, and eraseAllNumberedDialogue a number to erase, so that an unchanged file is
    // no accident.
    const qint64 character = shoot.add("tblCharacter", {{"CharacterNumber", 1}});
    shoot.add("tblCharacterInScene", {{"SceneID", shoot.scene1}, {"CharacterID", character}});
    shoot.add("tblScriptPart", {{"SceneID", shoot.scene1}, {"PartType", 3}, {"DialogueNumber", s("4")}});
    Production& p = reopenReadOnly(file);
    shoot.cacheEverything(p);
    const auto before = querytest::snapshot(file.db());

    // Calls without a result are wrapped to answer true, so for them only the snapshot decides.
    // All entries run in turn on the same file and store, and each one finds the full shoot only
    // because those before it changed nothing.
    const QList<std::pair<const char*, std::function<bool()>>> cascades = {
        {"deleteShot", [&] { return p.deleteShot(shoot.shotA); }},
        {"deleteShotScene", [&] { return p.deleteShotScene(shoot.linkA1); }},
        {"deleteCameraLine", [&] { return p.deleteCameraLine(shoot.lineA1, 0); }},
        {"deleteTakeUsingCompleteClip",
         [&] {
             QList<std::shared_ptr<CompleteClip>> rows;
             p.retainCompleteClips(rows, shoot.shotA, true);
             // An empty list answers false and so fails the entry, instead of reading a first row
             // that is not there.
             const bool answer = !rows.isEmpty() && p.deleteTakeUsingCompleteClip(*rows.first());
             p.releaseCompleteClips(rows, false);
             return answer;
         }},
        {"deleteActionNoteDialogChangesForTake",
         [&] { return p.deleteActionNoteDialogChangesForTake(shoot.takesA.at(0)); }},
        {"deleteDrawingsForTake",
         [&] {
             p.deleteDrawingsForTake(shoot.takesA.at(0));
             return true;
         }},
        {"deleteActionNote", [&] { return p.deleteActionNote(shoot.noteShared); }},
        {"deleteDialogChange", [&] { return p.deleteDialogChange(shoot.changeOfB); }},
        {"deleteSceneChildRecordsForSceneID",
         [&] { return p.deleteSceneChildRecordsForSceneID(shoot.scene1); }},
        {"deleteCharacter",
         [&] {
             p.loadCharacter(character);
             p.deleteCharacter(p.characterForID(character));
             return true;
         }},
        {"deleteSetupLinksForCameraID",
         [&] {
             p.deleteSetupLinksForCameraID(shoot.cameraA1);
             return true;
         }},
        {"numberAllDialogue",
         [&] {
             p.numberAllDialogue();
             return true;
         }},
        {"eraseAllNumberedDialogue",
         [&] {
             p.eraseAllNumberedDialogue();
             return true;
         }},
    };
    for (const auto& [name, run] : cascades) {
        EXPECT_TRUE(run()) << name;
        EXPECT_EQ(querytest::snapshot(file.db()), before) << name;
    }
    // The cache kept its state as well: the setup link still points at A1, and a take of the shot
    // that was to be deleted is still held.
    EXPECT_EQ(p.cameraForID(shoot.cameraB1)->setupID(), shoot.cameraA1);
    EXPECT_TRUE(p.takes().contains(shoot.takesA.at(0)));
    shoot.release(p);
}

// The deletion starts from one clip row, yet it has to reach the whole take: its settings and
// clips on all three cameras, its lines, and the camera setting that no other take uses. What the
// second take shares with it must stay.
TEST(CascadingDeletes, DeletingATakeThroughItsRowTakesItsSettingsLinesAndLinksOnEveryCamera)
{
    ShootingFixture file(testdb::Kind::UnitFile);
    const qint64 day = file.addShootDay(1);
    const qint64 scene = file.addScene(s("30"));
    const qint64 part = file.addScriptPart(scene, 1);
    QList<qint64> types;
    for (const char* letter : {"A", "B", "C"})
        types << file.addCameraType(s(letter), types.size() + 1);
    const fixture::ShotSetup shot = file.addShotWithCameras(day, s("30"), types, {scene});
    const fixture::ClipValues clip;
    const fixture::TakeSetup first = file.addTakeWithClips(shot, 1, {clip, clip, clip});
    const fixture::TakeSetup second = file.addTakeWithClips(shot, 2, {clip, clip, clip});
    // The first take's third camera ran under a setting of its own, with a second clip.
    const qint64 ownSetting = file.addCameraSetting(shot.cameraIDs.at(2));
    file.exec(s("UPDATE tblTakeCameraSetting SET CameraSettingID = %1 WHERE TakeCameraSettingID = %2")
                  .arg(ownSetting)
                  .arg(first.takeCameraSettingIDs.at(2)));
    const qint64 extraClip = file.addClip(first.takeCameraSettingIDs.at(2));
    QList<qint64> firstLines;
    for (const qint64 camera : shot.cameraIDs) {
        firstLines << file.addCameraLine(camera, first.takeID);
        file.addCameraLinePart(firstLines.last(), scene, 1.0);
    }
    // Two lines on the first camera that must survive: one not tied to a take, and one of the
    // second take. Deleting by camera instead of by take would remove them.
    const qint64 everyTake = file.addCameraLine(shot.cameraIDs.at(0), 0);
    const qint64 secondLine = file.addCameraLine(shot.cameraIDs.at(0), second.takeID);
    const qint64 alone = file.addActionNote(part, {});
    file.addActionNoteTake(alone, first.takeID);
    const qint64 both = file.addActionNote(part, {});
    file.addActionNoteTake(both, first.takeID);
    file.addActionNoteTake(both, second.takeID);
    querytest::markAllRowsAsBefore(file.db());
    Production& p = *file.production();
    const QSet<QString> before = querytest::rowKeys(file.db());

    QList<std::shared_ptr<CompleteClip>> rows;
    ASSERT_TRUE(p.retainCompleteClips(rows, shot.shotID, false));
    std::shared_ptr<CompleteClip> row;
    // The row chosen is on the first camera, so what disappears on the second and third can only
    // go by way of the take.
    for (const auto& candidate : rows)
        if (candidate->take()->takeID() == first.takeID &&
            candidate->camera()->cameraID() == shot.cameraIDs.at(0))
            row = candidate;
    ASSERT_TRUE(row);

    EXPECT_TRUE(p.deleteTakeUsingCompleteClip(*row));
    // The rows are given back after their records were deleted, as a window would do that still
    // shows them. That must not count as a stale release.
    p.releaseCompleteClips(rows, false);
    rows.clear();
    EXPECT_EQ(p.staleReleaseCount(), 0);

    EXPECT_FALSE(querytest::exists(file.db(), "tblTake", first.takeID));
    EXPECT_EQ(count(file.db(), s("tblTakeCameraSetting"), s("TakeID = %1").arg(first.takeID)), 0);
    // Four clips in all: one on each of the three cameras, and the second one on the third camera.
    for (const qint64 gone : first.clipIDs + QList<qint64>{extraClip})
        EXPECT_FALSE(querytest::exists(file.db(), "tblClip", gone));
    for (const qint64 line : firstLines)
        EXPECT_FALSE(querytest::exists(file.db(), "tblCameraLine", line));
    EXPECT_FALSE(querytest::exists(file.db(), "tblCameraSetting", ownSetting));
    for (const qint64 shared : shot.cameraSettingIDs)
        EXPECT_TRUE(querytest::exists(file.db(), "tblCameraSetting", shared));
    for (const qint64 kept : second.clipIDs)
        EXPECT_TRUE(querytest::exists(file.db(), "tblClip", kept));
    EXPECT_TRUE(querytest::exists(file.db(), "tblCameraLine", everyTake));
    EXPECT_TRUE(querytest::exists(file.db(), "tblCameraLine", secondLine));
    EXPECT_FALSE(querytest::exists(file.db(), "tblActionNote", alone));
    EXPECT_TRUE(querytest::exists(file.db(), "tblActionNote", both));
    // The shared note had two links; the one that is left belongs to the second take.
    EXPECT_EQ(count(file.db(), s("tblActionNoteTake"), s("ActionNoteID = %1").arg(both)), 1);

    querytest::expectOneDeletionRowEach(file.db(), before);
    querytest::expectIntact(file.db(), p);
}
