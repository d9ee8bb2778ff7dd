// The cascading deletes over a small shoot: what goes, what stays, the change log of a unit file,
// the integrity of the file and of the cache after each cascade, and the all-or-nothing rule.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "queries/QueryTestSupport.h"
#include "store/CachedRecords.h"
#include "store/Production.h"
#include "support/StatementTrace.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using querytest::count;
using querytest::s;
using shooting::Store;

namespace
{

// Two shots of one day over two scenes. Shot A has two cameras (the second sharing the first's
// setup), three takes on both, slates, links to both scenes, a camera line on each camera; shot B
// has one take and a camera sharing A's first setup. The first scene's parts carry notes and
// dialogue changes linked to A's takes alone, to A's and B's, or made on the first shot; its page
// carries drawn lines and an arrow linked to takes, and take A1 has a photo.
struct Shoot {
    explicit Shoot(Store& store) : store(store)
    {
        // One transaction for the set-up: a sync per row would make every test slow.
        store.exec(s("BEGIN"));
        day = add("tblShootDay", {{"Day", 1}});
        scene1 = add("tblScene", {{"SceneNumber", s("1")}});
        scene2 = add("tblScene", {{"SceneNumber", s("2")}});
        action = add("tblScriptPart", {{"SceneID", scene1}, {"PartType", 2}, {"PageOrder", 1}});
        dialogue = add("tblScriptPart", {{"SceneID", scene1}, {"PartType", 3}, {"PageOrder", 2}});
        otherPart = add("tblScriptPart", {{"SceneID", scene2}, {"PartType", 2}});

        shotA = add("tblShot", {{"ShootDayID", day}, {"Slates", s("12")}});
        shotB = add("tblShot", {{"ShootDayID", day}, {"Slates", s("13")}});
        slatesA = {add("tblSlate", {{"ShotID", shotA}, {"Slate", s("12")}}),
                   add("tblSlate", {{"ShotID", shotA}, {"Slate", s("12A")}})};
        add("tblSlate", {{"ShotID", shotB}, {"Slate", s("13")}});
        linkA1 = add("tblShotScene", {{"ShotID", shotA}, {"SceneID", scene1}});
        linkA2 = add("tblShotScene", {{"ShotID", shotA}, {"SceneID", scene2}});
        linkB1 = add("tblShotScene", {{"ShotID", shotB}, {"SceneID", scene1}});

        cameraA1 = add("tblCamera", {{"ShotID", shotA}, {"CameraTypeID", 1}});
        cameraA2 = add("tblCamera", {{"ShotID", shotA}, {"CameraTypeID", 2}, {"SetupID", cameraA1}});
        cameraB1 = add("tblCamera", {{"ShotID", shotB}, {"CameraTypeID", 1}, {"SetupID", cameraA1}});
        settingA1 = add("tblCameraSetting", {{"CameraID", cameraA1}});
        settingA2 = add("tblCameraSetting", {{"CameraID", cameraA2}});
        settingB1 = add("tblCameraSetting", {{"CameraID", cameraB1}});

        for (qint64 number = 1; number <= 3; ++number) {
            const qint64 take = add("tblTake", {{"ShotID", shotA}, {"TakeNumber", number}});
            takesA << take;
            for (const qint64 setting : {settingA1, settingA2}) {
                const qint64 takeSetting = add("tblTakeCameraSetting", {{"TakeID", take}, {"CameraSettingID", setting}});
                takeSettingsA << takeSetting;
                clipsA << add("tblClip", {{"TakeCameraSettingID", takeSetting}, {"ClipStatus", s("Circle")}});
            }
        }
        takeB1 = add("tblTake", {{"ShotID", shotB}, {"TakeNumber", 1}});
        takeSettingB1 = add("tblTakeCameraSetting", {{"TakeID", takeB1}, {"CameraSettingID", settingB1}});
        clipB1 = add("tblClip", {{"TakeCameraSettingID", takeSettingB1}});

        lineA1 = add("tblCameraLine", {{"CameraID", cameraA1}});
        lineA2 = add("tblCameraLine", {{"CameraID", cameraA2}, {"TakeID", takesA.at(1)}});
        lineB1 = add("tblCameraLine", {{"CameraID", cameraB1}});
        partsA = {add("tblCameraLinePart", {{"CameraLineID", lineA1}, {"SceneID", scene1}, {"yStart", 1.0}}),
                  add("tblCameraLinePart", {{"CameraLineID", lineA1}, {"SceneID", scene2}, {"yStart", 2.0}}),
                  add("tblCameraLinePart", {{"CameraLineID", lineA2}, {"SceneID", scene1}, {"yStart", 3.0}})};
        partB1 = add("tblCameraLinePart", {{"CameraLineID", lineB1}, {"SceneID", scene1}, {"yStart", 4.0}});

        noteAlone = add("tblActionNote", {{"ScriptPartID", action}});
        add("tblActionNoteTake", {{"ActionNoteID", noteAlone}, {"TakeID", takesA.at(0)}});
        noteShared = add("tblActionNote", {{"ScriptPartID", action}});
        add("tblActionNoteTake", {{"ActionNoteID", noteShared}, {"TakeID", takesA.at(1)}});
        noteSharedB = add("tblActionNoteTake", {{"ActionNoteID", noteShared}, {"TakeID", takeB1}});
        noteFirstShot = add("tblActionNote", {{"ScriptPartID", action}, {"FirstShotFlag", 1}});
        changeAlone = add("tblDialogChange", {{"ScriptPartID", dialogue}});
        add("tblDialogChangeTake", {{"DialogChangeID", changeAlone}, {"TakeID", takesA.at(2)}});
        changeOfB = add("tblDialogChange", {{"ScriptPartID", dialogue}});
        add("tblDialogChangeTake", {{"DialogChangeID", changeOfB}, {"TakeID", takeB1}});

        drawnAlone = add("tblSceneLine", {{"SceneID", scene1}});
        add("tblSceneLineTake", {{"SceneLineID", drawnAlone}, {"TakeID", takesA.at(0)}});
        drawnShared = add("tblSceneLine", {{"SceneID", scene1}});
        add("tblSceneLineTake", {{"SceneLineID", drawnShared}, {"TakeID", takesA.at(0)}});
        add("tblSceneLineTake", {{"SceneLineID", drawnShared}, {"TakeID", takeB1}});
        arrow = add("tblSceneArrow", {{"SceneID", scene1}});
        add("tblSceneArrowTake", {{"SceneArrowID", arrow}, {"TakeID", takesA.at(1)}});
        photo = add("tblTakePhoto", {{"TakeID", takesA.at(0)}});
        store.exec(s("COMMIT"));
    }

    qint64 add(const char* table, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        QStringList columns;
        QVariantList binds;
        for (const auto& [name, value] : values) {
            columns << s(name);
            binds << value;
        }
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << s("?");
        testdb::rows(store.db(), s("INSERT INTO %1 (%2) VALUES (%3)").arg(s(table), columns.join(QLatin1Char(',')),
                                                                       marks.join(QLatin1Char(','))),
                     binds);
        return sqlite3_last_insert_rowid(store.db());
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
        ASSERT_TRUE(p.retainTake(heldTakes, takesA.at(0)));
        ASSERT_TRUE(p.retainCamera(heldCameras, cameraB1));
    }
    void release(Production& p)
    {
        p.releaseTakes(heldTakes, false);
        p.releaseCameras(heldCameras, false);
    }

    QList<qint64> allTakes() const { return takesA + QList<qint64>{takeB1}; }
    bool exists(const char* table, qint64 key) const
    {
        return count(store, s(table), s("%1ID = %2").arg(s(table).mid(3)).arg(key)) == 1;
    }
    QList<qint64> takesLinked(const char* linkTable, const char* noteColumn, qint64 note) const
    {
        QList<qint64> takes;
        for (const QVariantList& row :
             testdb::rows(store.db(), s("SELECT TakeID FROM %1 WHERE %2 = ? ORDER BY 1").arg(s(linkTable), s(noteColumn)),
                          {note}))
            takes << row.at(0).toLongLong();
        return takes;
    }

    Store& store;
    qint64 day = 0, scene1 = 0, scene2 = 0, action = 0, dialogue = 0, otherPart = 0;
    qint64 shotA = 0, shotB = 0, linkA1 = 0, linkA2 = 0, linkB1 = 0;
    qint64 cameraA1 = 0, cameraA2 = 0, cameraB1 = 0, settingA1 = 0, settingA2 = 0, settingB1 = 0;
    QList<qint64> slatesA, takesA, takeSettingsA, clipsA, partsA;
    qint64 takeB1 = 0, takeSettingB1 = 0, clipB1 = 0;
    qint64 lineA1 = 0, lineA2 = 0, lineB1 = 0, partB1 = 0;
    qint64 noteAlone = 0, noteShared = 0, noteSharedB = 0, noteFirstShot = 0, changeAlone = 0, changeOfB = 0;
    qint64 drawnAlone = 0, drawnShared = 0, arrow = 0, photo = 0;
    QList<std::shared_ptr<Take>> heldTakes;
    QList<std::shared_ptr<Camera>> heldCameras;
};

} // namespace

TEST(CascadingDeletes, AShotGoesWithEverythingUnderItAndOneDeletionRowPerRow)
{
    Store store(testdb::Kind::UnitFile);
    Shoot shoot(store);
    querytest::markAllRowsAsBefore(store);
    // Clips above the file's MaxID were made in the unit file itself: their deletion is not logged.
    const qint64 lastLoggedClip = shoot.clipsA.at(2);
    store.setMaxID(s("tblClip"), lastLoggedClip);
    Production& p = *store.production();
    shoot.cacheEverything(p);
    const QSet<QString> before = querytest::rowKeys(store);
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
    EXPECT_EQ(shoot.takesLinked("tblActionNoteTake", "ActionNoteID", shoot.noteShared), QList<qint64>{shoot.takeB1});
    EXPECT_TRUE(shoot.exists("tblActionNote", shoot.noteFirstShot));
    EXPECT_EQ(shoot.takesLinked("tblDialogChangeTake", "DialogChangeID", shoot.changeOfB),
              QList<qint64>{shoot.takeB1});
    EXPECT_EQ(shoot.takesLinked("tblSceneLineTake", "SceneLineID", shoot.drawnShared), QList<qint64>{shoot.takeB1});
    // The arrow stays without its link.
    EXPECT_TRUE(shoot.exists("tblSceneArrow", shoot.arrow));
    EXPECT_TRUE(shoot.takesLinked("tblSceneArrowTake", "SceneArrowID", shoot.arrow).isEmpty());
    for (const auto& [table, key] : {std::pair{"tblShot", shoot.shotB}, {"tblTake", shoot.takeB1},
                                     {"tblClip", shoot.clipB1}, {"tblCameraLinePart", shoot.partB1}})
        EXPECT_TRUE(shoot.exists(table, key)) << table;

    // The other shot's camera lost its setup link, in the table and in the cache, without an edit.
    EXPECT_EQ(store.value(s("SELECT SetupID FROM tblCamera WHERE CameraID = ?"), {shoot.cameraB1}), QVariant(0));
    EXPECT_EQ(cameraB1->setupID(), 0);
    EXPECT_EQ(cameraB1->setupID_OV(), 0);
    EXPECT_FALSE(cameraB1->isDirty());
    EXPECT_TRUE(querytest::changes(store, "U").isEmpty());

    QSet<QString> logged = before;
    for (const qint64 clip : shoot.clipsA)
        if (clip > lastLoggedClip)
            logged.remove(s("tblClip %1").arg(clip));
    querytest::expectOneDeletionRowEach(store, logged);
    querytest::expectIntact(store);
    shoot.release(p);
}

TEST(CascadingDeletes, AShotWithoutTakesOrWithEmptySlatesGoesToo)
{
    Store store;
    Shoot shoot(store);
    const qint64 noTakes = shoot.add("tblShot", {{"ShootDayID", shoot.day}, {"Slates", s("20")}});
    const qint64 camera = shoot.add("tblCamera", {{"ShotID", noTakes}});
    shoot.add("tblCameraSetting", {{"CameraID", camera}});
    shoot.add("tblCameraLine", {{"CameraID", camera}});
    shoot.add("tblShotScene", {{"ShotID", noTakes}, {"SceneID", shoot.scene2}});
    const qint64 emptySlates = shoot.add("tblShot", {{"ShootDayID", shoot.day}, {"Slates", s("")}});
    shoot.add("tblSlate", {{"ShotID", emptySlates}, {"Slate", s("")}});
    shoot.add("tblTake", {{"ShotID", emptySlates}});
    Production& p = *store.production();

    for (const qint64 shot : {noTakes, emptySlates}) {
        EXPECT_TRUE(p.deleteShot(shot));
        EXPECT_FALSE(shoot.exists("tblShot", shot));
        for (const char* table : {"tblTake", "tblSlate", "tblShotScene", "tblCamera"})
            EXPECT_EQ(count(store, s(table), s("ShotID = %1").arg(shot)), 0) << table;
    }
    EXPECT_TRUE(p.deleteShot(999));
    querytest::expectIntact(store);
}

TEST(CascadingDeletes, AFailureAnywhereLeavesTheFileTheChangeLogAndTheCacheAsTheyWere)
{
    struct Fault {
        const char* name;
        const char* sql;
        const char* error;
    };
    const Fault faults[] = {
        {"the shot's own row, the last one deleted",
         "CREATE TRIGGER refuse BEFORE DELETE ON tblShot BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "Error: failed to delete from production.database with message 'refused'."},
        {"a dropped table", "DROP TABLE tblTakePhoto",
         "Error: failed to prepare statement with message 'no such table: tblTakePhoto'."},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        Store store(testdb::Kind::UnitFile);
        Shoot shoot(store);
        querytest::markAllRowsAsBefore(store);
        Production& p = *store.production();
        shoot.cacheEverything(p);
        store.exec(s(fault.sql));
        const auto before = querytest::snapshot(store);
        const auto cachedTakes = p.takes().size();

        EXPECT_EQ(shooting::failure([&] { p.deleteShot(shoot.shotA); }).text(), s(fault.error));

        EXPECT_EQ(querytest::snapshot(store), before);
        EXPECT_EQ(p.takes().size(), cachedTakes);
        EXPECT_EQ(p.cameraForID(shoot.cameraB1)->setupID(), shoot.cameraA1);
        querytest::expectIntact(store);
        shoot.release(p);
    }
}

TEST(CascadingDeletes, TakingASceneOffAShotRemovesOnlyTheLinksThatShotJustified)
{
    Store store(testdb::Kind::UnitFile);
    Shoot shoot(store);
    querytest::markAllRowsAsBefore(store);
    Production& p = *store.production();
    shoot.cacheEverything(p);
    const QSet<QString> before = querytest::rowKeys(store);

    EXPECT_TRUE(p.deleteShotScene(shoot.linkA1));

    EXPECT_FALSE(shoot.exists("tblShotScene", shoot.linkA1));
    EXPECT_FALSE(shoot.exists("tblActionNote", shoot.noteAlone));
    EXPECT_EQ(shoot.takesLinked("tblActionNoteTake", "ActionNoteID", shoot.noteShared), QList<qint64>{shoot.takeB1});
    EXPECT_TRUE(shoot.exists("tblActionNote", shoot.noteFirstShot));
    EXPECT_FALSE(shoot.exists("tblDialogChange", shoot.changeAlone));
    EXPECT_EQ(shoot.takesLinked("tblDialogChangeTake", "DialogChangeID", shoot.changeOfB),
              QList<qint64>{shoot.takeB1});
    // The shot itself, its camera lines and their marks are not touched.
    EXPECT_TRUE(shoot.exists("tblShotScene", shoot.linkA2));
    for (const qint64 part : shoot.partsA)
        EXPECT_TRUE(shoot.exists("tblCameraLinePart", part));
    EXPECT_EQ(p.cameraLineForID(shoot.lineA1)->cameraLineParts().size(), 2);
    querytest::expectOneDeletionRowEach(store, before);
    querytest::expectIntact(store);

    // A link that is not there changes nothing.
    const auto unchanged = querytest::snapshot(store);
    EXPECT_TRUE(p.deleteShotScene(shoot.linkA1));
    EXPECT_EQ(querytest::snapshot(store), unchanged);
    shoot.release(p);
}

TEST(CascadingDeletes, DeletingACameraLineTakesItsCameraAlongAndKeepsTheTakes)
{
    Store store;
    Shoot shoot(store);
    const qint64 takeLine = shoot.add("tblCameraLine", {{"CameraID", shoot.cameraA1}, {"TakeID", shoot.takesA.at(0)}});
    shoot.add("tblCameraLinePart", {{"CameraLineID", takeLine}, {"SceneID", shoot.scene1}});
    Production& p = *store.production();
    shoot.cacheEverything(p);
    const auto cameraA2 = p.cameraForID(shoot.cameraA2);
    const auto cameraB1 = p.cameraForID(shoot.cameraB1);

    EXPECT_TRUE(p.deleteCameraLine(shoot.lineA1, 12345));

    EXPECT_FALSE(shoot.exists("tblCamera", shoot.cameraA1));
    EXPECT_FALSE(shoot.exists("tblCameraSetting", shoot.settingA1));
    EXPECT_EQ(count(store, s("tblCameraLine"), s("CameraID = %1").arg(shoot.cameraA1)), 0);
    EXPECT_EQ(count(store, s("tblTakeCameraSetting"), s("CameraSettingID = %1").arg(shoot.settingA1)), 0);
    EXPECT_EQ(count(store, s("tblClip")), 4);
    EXPECT_FALSE(shoot.exists("tblCameraLinePart", shoot.partsA.at(0)));
    EXPECT_FALSE(shoot.exists("tblCameraLinePart", shoot.partsA.at(1)));
    for (const qint64 take : shoot.allTakes())
        EXPECT_TRUE(shoot.exists("tblTake", take));
    for (const auto& camera : {cameraA2, cameraB1}) {
        EXPECT_EQ(store.value(s("SELECT SetupID FROM tblCamera WHERE CameraID = ?"), {camera->cameraID()}), QVariant(0));
        EXPECT_EQ(camera->setupID(), 0);
        EXPECT_FALSE(camera->isDirty());
    }
    querytest::expectIntact(store);
    EXPECT_TRUE(p.deleteCameraLine(shoot.lineA1, 0));
    shoot.release(p);
}

TEST(CascadingDeletes, NoteLinksDrawnLinesAndSingleNotesOfATake)
{
    Store store(testdb::Kind::UnitFile);
    Shoot shoot(store);
    querytest::markAllRowsAsBefore(store);
    Production& p = *store.production();
    shoot.cacheEverything(p);
    const QSet<QString> before = querytest::rowKeys(store);
    const qint64 takeA1 = shoot.takesA.at(0);

    EXPECT_TRUE(p.deleteActionNoteDialogChangesForTake(takeA1));
    EXPECT_FALSE(shoot.exists("tblActionNote", shoot.noteAlone));
    EXPECT_EQ(shoot.takesLinked("tblActionNoteTake", "ActionNoteID", shoot.noteShared),
              (QList<qint64>{shoot.takesA.at(1), shoot.takeB1}));
    EXPECT_TRUE(shoot.exists("tblActionNote", shoot.noteFirstShot));

    p.deleteDrawingsForTake(takeA1);
    EXPECT_FALSE(shoot.exists("tblSceneLine", shoot.drawnAlone));
    EXPECT_EQ(shoot.takesLinked("tblSceneLineTake", "SceneLineID", shoot.drawnShared), QList<qint64>{shoot.takeB1});
    EXPECT_EQ(shoot.takesLinked("tblSceneArrowTake", "SceneArrowID", shoot.arrow), QList<qint64>{shoot.takesA.at(1)});

    EXPECT_TRUE(p.deleteActionNote(shoot.noteShared));
    EXPECT_TRUE(p.deleteDialogChange(shoot.changeOfB));
    EXPECT_FALSE(shoot.exists("tblActionNote", shoot.noteShared));
    EXPECT_TRUE(shoot.takesLinked("tblActionNoteTake", "ActionNoteID", shoot.noteShared).isEmpty());
    EXPECT_FALSE(shoot.exists("tblDialogChange", shoot.changeOfB));
    EXPECT_TRUE(shoot.takesLinked("tblDialogChangeTake", "DialogChangeID", shoot.changeOfB).isEmpty());
    EXPECT_TRUE(p.deleteActionNote(999));
    EXPECT_TRUE(p.deleteDialogChange(999));

    querytest::expectOneDeletionRowEach(store, before);
    querytest::expectIntact(store);
    shoot.release(p);
}

TEST(CascadingDeletes, TheChildrenOfADeletedSceneGoButItsAttachmentsAndHistoryStay)
{
    Store store(testdb::Kind::UnitFile);
    Shoot shoot(store);
    const qint64 scene = shoot.scene1;
    const qint64 character = shoot.add("tblCharacter", {{"CharacterNumber", 1}});
    shoot.add("tblCharacterInScene", {{"SceneID", scene}, {"CharacterID", character}});
    shoot.add("tblSceneCredited", {{"SceneID", scene}, {"ShootDayID", shoot.day}});
    for (const char* table : {"tblWardrobeNote", "tblHairNote", "tblMakeupNote", "tblPropNote"})
        shoot.add(table, {{"SceneID", scene}, {"CharacterID", character}});
    shoot.add("tblSceneCharacterNote", {{"SceneID", scene}, {"CharacterID", character}});
    const qint64 attachment = shoot.add("tblAttachment", {{"Title", s("Plan")}});
    shoot.add("tblEntityAttachment", {{"AttachmentID", attachment}, {"EntityID", scene}, {"EntityType", 1}});
    // Another kind of entity with the same key is not the scene's.
    const qint64 otherEntity =
        shoot.add("tblEntityAttachment", {{"AttachmentID", attachment}, {"EntityID", scene}, {"EntityType", 2}});
    const qint64 revision = shoot.add("tblScriptRevision", {{"Description", s("White")}});
    const qint64 history = shoot.add("tblEighthsChanged", {{"SceneNumber", s("1")}, {"ScriptRevisionID", revision}});
    querytest::markAllRowsAsBefore(store);
    Production& p = *store.production();
    shoot.cacheEverything(p);
    const QSet<QString> before = querytest::rowKeys(store);

    // The document deletes the scene row first, then its children.
    QList<std::shared_ptr<Scene>> scenes;
    ASSERT_TRUE(p.retainScene(scenes, scene));
    scenes.first()->deleteFromDatabase();
    p.releaseScenes(scenes, true);
    EXPECT_TRUE(p.deleteSceneChildRecordsForSceneID(scene));

    for (const char* table : {"tblCharacterInScene", "tblScriptPart", "tblSceneCredited", "tblWardrobeNote",
                              "tblHairNote", "tblMakeupNote", "tblPropNote", "tblSceneCharacterNote",
                              "tblCameraLinePart", "tblShotScene", "tblSceneLine", "tblSceneArrow"})
        EXPECT_EQ(count(store, s(table), s("SceneID = %1").arg(scene)), 0) << table;
    for (const char* table : {"tblActionNote", "tblDialogChange"})
        EXPECT_EQ(count(store, s(table), s("ScriptPartID IN (%1, %2)").arg(shoot.action).arg(shoot.dialogue)), 0);
    EXPECT_EQ(count(store, s("tblActionNoteTake")), 0);
    EXPECT_EQ(count(store, s("tblDialogChangeTake")), 0);
    EXPECT_EQ(count(store, s("tblSceneLineTake")), 0);
    EXPECT_EQ(count(store, s("tblSceneArrowTake")), 0);
    EXPECT_EQ(count(store, s("tblEntityAttachment"), s("EntityType = 1")), 0);
    EXPECT_TRUE(shoot.exists("tblEntityAttachment", otherEntity));
    EXPECT_TRUE(shoot.exists("tblAttachment", attachment));
    EXPECT_TRUE(shoot.exists("tblEighthsChanged", history));
    // The marks of the scene leave the cached line, the marks of the other scene stay on it.
    const auto line = p.cameraLineForID(shoot.lineA1);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->cameraLineParts().size(), 1);
    EXPECT_EQ(line->cameraLineParts().first()->cameraLinePartID(), shoot.partsA.at(1));

    querytest::expectOneDeletionRowEach(store, before);
    querytest::expectIntact(store);
    shoot.release(p);
}

TEST(CascadingDeletes, ThePlainStatementsWriteNoChangeRows)
{
    Store store(testdb::Kind::UnitFile);
    Shoot shoot(store);
    const qint64 white = shoot.add("tblScriptRevision", {{"Description", s("White")}});
    const qint64 blue = shoot.add("tblScriptRevision", {{"Description", s("Blue")}});
    const qint64 upper = shoot.add("tblEighthsChanged", {{"SceneNumber", s("12A")}, {"ScriptRevisionID", white}});
    const qint64 lower = shoot.add("tblEighthsChanged", {{"SceneNumber", s("12a")}, {"ScriptRevisionID", white}});
    const qint64 otherRevision =
        shoot.add("tblEighthsChanged", {{"SceneNumber", s("12a")}, {"ScriptRevisionID", blue}});
    const qint64 sameRevision = shoot.add("tblEighthsChanged", {{"SceneNumber", s("3")}, {"ScriptRevisionID", blue}});
    querytest::markAllRowsAsBefore(store);
    Production& p = *store.production();
    ASSERT_TRUE(p.loadEighthsChangedsAll());
    const auto cachedUpper = p.eighthsChangedForID(upper);
    const auto cameraA2 = (p.loadCamera(shoot.cameraA2), p.cameraForID(shoot.cameraA2));

    p.deleteSetupLinksForCameraID(shoot.cameraA1);
    EXPECT_EQ(count(store, s("tblCamera"), s("SetupID <> 0")), 0);
    EXPECT_EQ(cameraA2->setupID(), 0);
    EXPECT_FALSE(cameraA2->isDirty());

    StatementTrace trace(store.db());
    EXPECT_TRUE(p.deleteEighthsChangedForScene(s("12a"), white));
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

    EXPECT_TRUE(store.changeRows().isEmpty());
    querytest::expectIntact(store);

    store.exec(s("DROP TABLE tblEighthsChanged"));
    EXPECT_FALSE(p.deleteEighthsChangedForScene(s("12A"), white));
    EXPECT_FALSE(p.deleteEighthsChangedForScriptRevision(white));
    EXPECT_EQ(p.eighthsChangedForID(upper), cachedUpper);
}

TEST(CascadingDeletes, OnAReadOnlyFileEveryCascadeChangesNothingAndAnswersAsUsual)
{
    Store store;
    Shoot shoot(store);
    const qint64 character = shoot.add("tblCharacter", {{"CharacterNumber", 1}});
    shoot.add("tblCharacterInScene", {{"SceneID", shoot.scene1}, {"CharacterID", character}});
    shoot.add("tblScriptPart", {{"SceneID", shoot.scene1}, {"PartType", 3}, {"DialogueNumber", s("4")}});
    Production& p = *store.readOnly();
    shoot.cacheEverything(p);
    const auto before = querytest::snapshot(store);

    const QList<std::pair<const char*, std::function<bool()>>> cascades = {
        {"deleteShot", [&] { return p.deleteShot(shoot.shotA); }},
        {"deleteShotScene", [&] { return p.deleteShotScene(shoot.linkA1); }},
        {"deleteCameraLine", [&] { return p.deleteCameraLine(shoot.lineA1, 0); }},
        {"deleteActionNoteDialogChangesForTake",
         [&] { return p.deleteActionNoteDialogChangesForTake(shoot.takesA.at(0)); }},
        {"deleteDrawingsForTake",
         [&] {
             p.deleteDrawingsForTake(shoot.takesA.at(0));
             return true;
         }},
        {"deleteActionNote", [&] { return p.deleteActionNote(shoot.noteShared); }},
        {"deleteDialogChange", [&] { return p.deleteDialogChange(shoot.changeOfB); }},
        {"deleteSceneChildRecordsForSceneID", [&] { return p.deleteSceneChildRecordsForSceneID(shoot.scene1); }},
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
        EXPECT_EQ(querytest::snapshot(store), before) << name;
    }
    EXPECT_EQ(p.cameraForID(shoot.cameraB1)->setupID(), shoot.cameraA1);
    EXPECT_TRUE(p.takes().contains(shoot.takesA.at(0)));
    shoot.release(p);
}
