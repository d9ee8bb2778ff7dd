// The record protocol across the shooting records: the statement texts each class keeps in the
// store's registry, the paths every class shares (a key without a row, a read-only file), and the
// change rows a unit file collects.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/CharacterOnSet.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Participant.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Slate.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using recordtest::changeRow;
using recordtest::Store;

namespace
{

// Runs every verb of a class once: load of a missing key, insert, load, a change and save, delete.
template <class R, class Key, class Change> void runEveryVerb(Production* production, Key key, Change change)
{
    // The object is not used again; constructing it is the point, since a load puts the init
    // statement into its slot even when no row has the key.
    const R missing(987654, production);
    R fresh;
    fresh.insertIntoDatabase(production);
    // The key argument is a pointer to the member function that answers the class's key, such as
    // clipID. The inner parentheses are needed because a call binds tighter than the
    // pointer-to-member operator. The insert has to come first, since the key read here is the one
    // it gave the new record.
    R loaded((fresh.*key)(), production);
    // The change has to leave the record dirty. A clean save does not run its statement, and the
    // save slot would then stay empty.
    change(loaded);
    loaded.save();
    // Comes last, as the save and whatever the change function does need the row.
    loaded.deleteFromDatabase();
}

using Texts = QList<std::pair<ProductionStatement, const char*>>;

// Pairs a class's run of verbs with the texts its slots should hold afterwards. The std::function
// hides the record type, so that different classes fit into one array.
struct StatementCase {
    const char* name;
    std::function<void(Production*)> run;
    Texts texts;
};

} // namespace

// A slot is empty until its statement is first used, so the verbs of a class run before its texts
// are compared. The comparison is exact, down to spaces and letter case. The column order matters
// beyond the text: the ? markers are numbered by position, so it decides which bound value reaches
// which column.
TEST(ShootingRecordStatements, EverySlotHoldsItsText)
{
    using S = ProductionStatement;
    // The compiler joins neighbouring string literals, so where a text is broken across lines has
    // no meaning, but a space lost at a break would change the statement.
    const StatementCase cases[] = {
        {"Clip",
         [](Production* p) {
             runEveryVerb<Clip>(p, &Clip::clipID, [](Clip& r) { r.setComments(QStringLiteral("x")); });
         },
         {{S::clip_init_statement,
           "SELECT "
           "TakeCameraSettingID,TimeCodeIn,TimeCodeOut,StartDateTime,EndDateTime,CameraRollID,SoundRoll,"
           "RecordedTime,Comments,SelectTypeID,SelectComments,ClipNumber,ClipStatus,TakeComplete,"
           "TechnicalComments,"
           "TailSlate FROM tblClip WHERE ClipID=?"},
          {S::clip_save_statement,
           "UPDATE tblClip SET "
           "TakeCameraSettingID=?,TimeCodeIn=?,TimeCodeOut=?,StartDateTime=?,EndDateTime=?,"
           "CameraRollID=?,SoundRoll=?,RecordedTime=?,Comments=?,SelectTypeID=?,SelectComments=?,ClipNumber=?"
           ","
           "ClipStatus=?,TakeComplete=?,TechnicalComments=?,TailSlate=? WHERE ClipID=?"},
          {S::clip_insert_statement,
           "INSERT INTO tblClip "
           "(TakeCameraSettingID,TimeCodeIn,TimeCodeOut,StartDateTime,EndDateTime,CameraRollID,"
           "SoundRoll,RecordedTime,Comments,SelectTypeID,SelectComments,ClipNumber,ClipStatus,TakeComplete,"
           "TechnicalComments,TailSlate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"},
          {S::clip_delete_statement, "DELETE FROM tblClip WHERE ClipID=?"}}},
        {"Camera",
         [](Production* p) {
             // The load reads eight columns, two of them from the joined tables, while the save
             // and the insert write the six that belong to tblCamera. The LEFT JOINs let a camera
             // load even when no slate or camera type matches its keys.
             runEveryVerb<Camera>(p, &Camera::cameraID, [](Camera& r) { r.setSlateID(3); });
         },
         {{S::camera_init_statement,
           "SELECT "
           "tblCamera.ShotID,tblCamera.SlateID,tblCamera.CameraTypeID,CameraModeID,ShotSpecial,SetupID,"
           "tblSlate.Slate,tblCameraType.Description FROM tblCamera LEFT JOIN tblSlate on tblCamera.SlateID "
           "= "
           "tblSlate.SlateID LEFT JOIN tblCameraType on tblCamera.CameraTypeID = tblCameraType.CameraTypeID "
           "WHERE "
           "CameraID=?"},
          {S::camera_save_statement,
           "UPDATE tblCamera SET ShotID=?,SlateID=?,CameraTypeID=?,CameraModeID=?,ShotSpecial=?,SetupID=? "
           "WHERE "
           "CameraID=?"},
          {S::camera_insert_statement,
           "INSERT INTO tblCamera (ShotID,SlateID,CameraTypeID,CameraModeID,ShotSpecial,SetupID) VALUES "
           "(?,?,?,?,?,?)"},
          {S::camera_delete_statement, "DELETE FROM tblCamera WHERE CameraID=?"}}},
        {"CameraSetting",
         [](Production* p) {
             // The thirteen columns stand in the same order in the select, the update and the
             // insert. In the update the key follows as the fourteenth marker.
             runEveryVerb<CameraSetting>(p, &CameraSetting::cameraSettingID,
                                         [](CameraSetting& r) { r.setLens(QStringLiteral("50mm")); });
         },
         {{S::cameraSetting_init_statement,
           "SELECT "
           "CameraID,ShotLookID,EditorDescription,ShotDescription,Lens,Filter,FOrTStop,LensHeight,FrameRate,"
           "ShutterAngleID,CharacterDistance,EffectsNotes,VFXFlag FROM tblCameraSetting WHERE "
           "CameraSettingID=?"},
          {S::cameraSetting_save_statement,
           "UPDATE tblCameraSetting SET CameraID=?,ShotLookID=?,EditorDescription=?,ShotDescription=?,Lens=?,"
           "Filter=?,FOrTStop=?,LensHeight=?,FrameRate=?,ShutterAngleID=?,CharacterDistance=?,EffectsNotes=?,"
           "VFXFlag=? WHERE CameraSettingID=?"},
          {S::cameraSetting_insert_statement,
           "INSERT INTO tblCameraSetting (CameraID,ShotLookID,EditorDescription,ShotDescription,Lens,Filter,"
           "FOrTStop,LensHeight,FrameRate,ShutterAngleID,CharacterDistance,EffectsNotes,VFXFlag) VALUES "
           "(?,?,?,?,?,?,?,?,?,?,?,?,?)"},
          {S::cameraSetting_delete_statement, "DELETE FROM tblCameraSetting WHERE CameraSettingID=?"}}},
        {"CameraRoll",
         [](Production* p) {
             runEveryVerb<CameraRoll>(p, &CameraRoll::cameraRollID,
                                      [](CameraRoll& r) { r.setRollNumber(QStringLiteral("A1")); });
         },
         {{S::cameraRoll_init_statement, "SELECT CameraTypeID,RollNumber,FilmStockID,ProcessingNotes FROM "
                                         "tblCameraRoll WHERE CameraRollID=?"},
          {S::cameraRoll_save_statement,
           "UPDATE tblCameraRoll SET CameraTypeID=?,RollNumber=?,FilmStockID=?,ProcessingNotes=? WHERE "
           "CameraRollID=?"},
          {S::cameraRoll_insert_statement,
           "INSERT INTO tblCameraRoll (CameraTypeID,RollNumber,FilmStockID,ProcessingNotes) VALUES "
           "(?,?,?,?)"},
          {S::cameraRoll_delete_statement, "DELETE FROM tblCameraRoll WHERE CameraRollID=?"}}},
        {"ShootDay",
         [](Production* p) {
             // The column order here is not that of the xml body: Title is last and EditorNotes
             // follows the wrap times, while the xml has Title second and EditorNotes before
             // ProductionNotes. Day is a column but has no xml element.
             runEveryVerb<ShootDay>(p, &ShootDay::shootDayID, [](ShootDay& r) { r.setDay(2); });
         },
         {{S::shootDay_init_statement,
           "SELECT Day,UnitID,ShootDate,WeatherNotes,OnSetNotes,ProductionNotes,CrewCallTime,SecondCallTime,"
           "FirstShotTime,LunchOutTime,LunchDuration,LunchInTime,ALFirstShotTime,DinnerOutTime,"
           "DinnerDuration,"
           "DinnerInTime,ADFirstShotTime,CameraWrapTime,SoundWrapTime,ScriptWrapTime,EditorNotes,"
           "OvertimeToday,"
           "OvertimeWeek,Title FROM tblShootDay WHERE ShootDayID=?"},
          {S::shootDay_save_statement,
           "UPDATE tblShootDay SET Day=?,UnitID=?,ShootDate=?,WeatherNotes=?,OnSetNotes=?,ProductionNotes=?,"
           "CrewCallTime=?,SecondCallTime=?,FirstShotTime=?,LunchOutTime=?,LunchDuration=?,LunchInTime=?,"
           "ALFirstShotTime=?,DinnerOutTime=?,DinnerDuration=?,DinnerInTime=?,ADFirstShotTime=?,"
           "CameraWrapTime=?,"
           "SoundWrapTime=?,ScriptWrapTime=?,EditorNotes=?,OvertimeToday=?,OvertimeWeek=?,Title=? WHERE "
           "ShootDayID=?"},
          {S::shootDay_insert_statement,
           "INSERT INTO tblShootDay "
           "(Day,UnitID,ShootDate,WeatherNotes,OnSetNotes,ProductionNotes,CrewCallTime,"
           "SecondCallTime,FirstShotTime,LunchOutTime,LunchDuration,LunchInTime,ALFirstShotTime,"
           "DinnerOutTime,"
           "DinnerDuration,DinnerInTime,ADFirstShotTime,CameraWrapTime,SoundWrapTime,ScriptWrapTime,"
           "EditorNotes,"
           "OvertimeToday,OvertimeWeek,Title) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"},
          {S::shootDay_delete_statement, "DELETE FROM tblShootDay WHERE ShootDayID=?"}}},
        {"Shot",
         [](Production* p) { runEveryVerb<Shot>(p, &Shot::shotID, [](Shot& r) { r.setShotNumber(4); }); },
         {{S::shot_init_statement,
           "SELECT ShootDayID,ShotNumber,Slates,Description,ShotType FROM tblShot WHERE "
           "ShotID=?"},
          {S::shot_save_statement,
           "UPDATE tblShot SET ShootDayID=?,ShotNumber=?,Slates=?,Description=?,ShotType=? WHERE ShotID=?"},
          {S::shot_insert_statement,
           "INSERT INTO tblShot (ShootDayID,ShotNumber,Slates,Description,ShotType) VALUES (?,?,?,?,?)"},
          {S::shot_delete_statement, "DELETE FROM tblShot WHERE ShotID=?"}}},
        {"ShotScene",
         [](Production* p) {
             // The INNER JOIN means that a row whose SceneID matches no scene loads as if the row
             // did not exist. SceneNumber comes from tblScene and is just read; the save and the
             // insert write the three columns of tblShotScene.
             runEveryVerb<ShotScene>(p, &ShotScene::shotSceneID, [](ShotScene& r) { r.setShotOrder(2); });
         },
         {{S::shotScene_init_statement,
           "SELECT ShotID,tblShotScene.SceneID,ShotOrder,SceneNumber FROM tblShotScene INNER JOIN tblScene "
           "ON "
           "tblShotScene.SceneID = tblScene.SceneID WHERE ShotSceneID=? ORDER BY ShotOrder"},
          {S::shotScene_save_statement,
           "UPDATE tblShotScene SET ShotID=?,SceneID=?,ShotOrder=? WHERE ShotSceneID=?"},
          {S::shotScene_insert_statement,
           "INSERT INTO tblShotScene (ShotID,SceneID,ShotOrder) VALUES (?,?,?)"},
          {S::shotScene_delete_statement, "DELETE FROM tblShotScene WHERE ShotSceneID=?"}}},
        {"Slate",
         [](Production* p) {
             runEveryVerb<Slate>(p, &Slate::slateID, [](Slate& r) { r.setSlate(QStringLiteral("12A")); });
         },
         {{S::slate_init_statement, "SELECT ShotID,Slate FROM tblSlate WHERE SlateID=?"},
          {S::slate_save_statement, "UPDATE tblSlate SET ShotID=?,Slate=? WHERE SlateID=?"},
          {S::slate_insert_statement, "INSERT INTO tblSlate (ShotID,Slate) VALUES (?,?)"},
          {S::slate_delete_statement, "DELETE FROM tblSlate WHERE SlateID=?"}}},
        {"Take",
         [](Production* p) { runEveryVerb<Take>(p, &Take::takeID, [](Take& r) { r.setTakeNumber(2); }); },
         {{S::take_init_statement,
           "SELECT ShotID,TakeNumber,TakeTypeID,StartDateTime,EndDateTime,SynchedWithCODEX,"
           "TakeNotes FROM tblTake WHERE TakeID=?"},
          {S::take_save_statement, "UPDATE tblTake SET ShotID=?,TakeNumber=?,TakeTypeID=?,StartDateTime=?,"
                                   "EndDateTime=?,SynchedWithCODEX=?,TakeNotes=? WHERE TakeID=?"},
          {S::take_insert_statement,
           "INSERT INTO tblTake (ShotID,TakeNumber,TakeTypeID,StartDateTime,EndDateTime,"
           "SynchedWithCODEX,TakeNotes) VALUES (?,?,?,?,?,?,?)"},
          {S::take_delete_statement, "DELETE FROM tblTake WHERE TakeID=?"}}},
        {"TakeCameraSetting",
         [](Production* p) {
             runEveryVerb<TakeCameraSetting>(p, &TakeCameraSetting::takeCameraSettingID,
                                             [](TakeCameraSetting& r) { r.setTakeID(2); });
         },
         {{S::takeCameraSetting_init_statement,
           "SELECT TakeID,CameraSettingID FROM tblTakeCameraSetting WHERE TakeCameraSettingID=?"},
          {S::takeCameraSetting_save_statement,
           "UPDATE tblTakeCameraSetting SET TakeID=?,CameraSettingID=? WHERE TakeCameraSettingID=?"},
          {S::takeCameraSetting_insert_statement,
           "INSERT INTO tblTakeCameraSetting (TakeID,CameraSettingID) VALUES (?,?)"},
          {S::takeCameraSetting_delete_statement,
           "DELETE FROM tblTakeCameraSetting WHERE TakeCameraSettingID=?"}}},
        {"Participant",
         [](Production* p) {
             // A column added here has to go into the same place in the select, the update and the
             // insert, with one more marker in the insert. The texts list twenty-five columns, so
             // a slip in the order would be hard to see in the data.
             runEveryVerb<Participant>(p, &Participant::participantID,
                                       [](Participant& r) { r.setEmail(QStringLiteral("a@b.c")); });
         },
         {{S::participant_init_statement,
           "SELECT "
           "ParticipantName,Title,OfficePhone,MobilePhone,Email,ParticipantTypeID,Email1stShot,"
           "EmailEditorLog,"
           "EmailProgressReport,EmailCoverageSheet,EmailFacingAndLinedScript,EmailCorvinaFile,"
           "EmailClipBinFile,"
           "EmailTimeCodeLog,EmailTimeCodeLogPhotos,EmailCameraWrap,EmailLunchReport,EmailEditorLogRed,"
           "Email1stShotAfterLunch,EmailEditorReport,EmailEditorLogXML,EmailFacingPages,EmailLinedScript,"
           "EmailCameraRolls,EmailSIMZuraduvi FROM tblParticipant WHERE ParticipantID=?"},
          {S::participant_save_statement,
           "UPDATE tblParticipant SET ParticipantName=?,Title=?,OfficePhone=?,MobilePhone=?,Email=?,"
           "ParticipantTypeID=?,Email1stShot=?,EmailEditorLog=?,EmailProgressReport=?,EmailCoverageSheet=?,"
           "EmailFacingAndLinedScript=?,EmailCorvinaFile=?,EmailClipBinFile=?,EmailTimeCodeLog=?,"
           "EmailTimeCodeLogPhotos=?,EmailCameraWrap=?,EmailLunchReport=?,EmailEditorLogRed=?,"
           "Email1stShotAfterLunch=?,EmailEditorReport=?,EmailEditorLogXML=?,EmailFacingPages=?,"
           "EmailLinedScript=?,"
           "EmailCameraRolls=?,EmailSIMZuraduvi=? WHERE ParticipantID=?"},
          {S::participant_insert_statement,
           "INSERT INTO tblParticipant "
           "(ParticipantName,Title,OfficePhone,MobilePhone,Email,ParticipantTypeID,"
           "Email1stShot,EmailEditorLog,EmailProgressReport,EmailCoverageSheet,EmailFacingAndLinedScript,"
           "EmailCorvinaFile,EmailClipBinFile,EmailTimeCodeLog,EmailTimeCodeLogPhotos,EmailCameraWrap,"
           "EmailLunchReport,EmailEditorLogRed,Email1stShotAfterLunch,EmailEditorReport,EmailEditorLogXML,"
           "EmailFacingPages,EmailLinedScript,EmailCameraRolls,EmailSIMZuraduvi) VALUES "
           "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"},
          {S::participant_delete_statement, "DELETE FROM tblParticipant WHERE ParticipantID=?"}}},
        {"TakePhoto",
         [](Production* p) {
             // The image has two statements of its own and is absent from the select, update and
             // insert texts. Loading and saving the record would leave those two slots empty, so
             // this change function calls them itself.
             runEveryVerb<TakePhoto>(p, &TakePhoto::takePhotoID, [](TakePhoto& r) {
                 // Makes the record dirty for the save that runEveryVerb calls afterwards.
                 r.setExportedForViewer(1);
                 // Writes the image at once through its own UPDATE, which needs the key of a row
                 // already inserted.
                 r.savePhoto(QByteArray("jpeg"));
                 r.getPhoto();
             });
         },
         {{S::takePhoto_init_statement, "SELECT TakeID,FileName,ExportedForViewer FROM tblTakePhoto WHERE "
                                        "TakePhotoID=?"},
          {S::takePhoto_save_statement,
           "UPDATE tblTakePhoto SET TakeID=?,FileName=?,ExportedForViewer=? WHERE TakePhotoID=?"},
          {S::takePhoto_insert_statement,
           "INSERT INTO tblTakePhoto (TakeID,FileName,ExportedForViewer) VALUES (?,?,?)"},
          {S::takePhoto_delete_statement, "DELETE FROM tblTakePhoto WHERE TakePhotoID=?"},
          {S::takePhoto_photo_statement, "UPDATE tblTakePhoto SET Photo=? WHERE TakePhotoID=?"},
          {S::takePhoto_getPhoto_statement, "SELECT Photo FROM tblTakePhoto WHERE TakePhotoID=?"}}},
        {"CharacterOnSet",
         [](Production* p) {
             runEveryVerb<CharacterOnSet>(p, &CharacterOnSet::characterOnSetID,
                                          [](CharacterOnSet& r) { r.setCharacterID(7); });
         },
         {{S::characterOnSet_init_statement,
           "SELECT ShootDayID,CharacterID FROM tblCharacterOnSet WHERE CharacterOnSetID=?"},
          {S::characterOnSet_save_statement,
           "UPDATE tblCharacterOnSet SET ShootDayID=?,CharacterID=? WHERE CharacterOnSetID=?"},
          {S::characterOnSet_insert_statement,
           "INSERT INTO tblCharacterOnSet (ShootDayID,CharacterID) VALUES (?,?)"},
          {S::characterOnSet_delete_statement, "DELETE FROM tblCharacterOnSet WHERE CharacterOnSetID=?"}}},
    };
    // One store serves all the cases. That works because the slots belong to one class each, so a
    // case cannot fill a slot that another one checks.
    Store store;
    for (const StatementCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(store.production());
        for (const auto& [slot, text] : c.texts) {
            // Puts the slot's name into a failure message; the class name alone would leave four
            // or more statements to choose from.
            SCOPED_TRACE(Production::statementName(slot).toStdString());
            sqlite3_stmt* statement = store.production()->statement(slot);
            // A null slot means that the verb never used its statement. The assert ends the whole
            // test at that point, as there is no text to compare.
            ASSERT_NE(statement, nullptr);
            // sqlite3_sql answers the text the statement was prepared from, with its ? markers and
            // without the bound values, so the values used in the run do not matter.
            EXPECT_STREQ(sqlite3_sql(statement), text);
        }
    }
}

namespace
{

// One class's share of the protocol paths: a key without a row, and the writes on a read-only
// file. Each class gets one row with key 1 in its table before the file is reopened read-only.
struct ProtocolCase {
    const char* name;
    const char* table;
    // Used to add the row with key 1; the other columns of that row are left to the table's
    // defaults.
    const char* keyColumn;
    // The slot that has to stay empty when a record without changes is saved.
    ProductionStatement saveSlot;
    // A key without a row: answers (loaded snapshot, blank snapshot with that key, dirty, save ran).
    std::function<void(Production*, ProductionStatement)> missingKey;
    // On the read-only store: change row 1 and save, insert a new record, delete row 1.
    std::function<void(Production*)> readOnlyWrites;
};

// Turns one class's member pointers and functions into the two std::functions of a case. R appears
// in no parameter, so the caller has to name it, as in protocolCase<Clip>, while the other types
// are deduced. The snapshot should cover the loaded values as text, and the change has to leave a
// record dirty whatever it held before.
template <class R, class Key, class SetKey, class Snapshot, class Change>
ProtocolCase protocolCase(const char* name, const char* table, const char* keyColumn,
                          ProductionStatement saveSlot, Key key, SetKey setKey, Snapshot snapshot,
                          Change change)
{
    ProtocolCase c{name, table, keyColumn, saveSlot, {}, {}};
    // The captures are by value because the function is stored in the case and called long after
    // this call has returned. The slot is passed in at the call instead of being captured.
    c.missingKey = [key, setKey, snapshot](Production* production, ProductionStatement slot) {
        R missing(424242, production);
        // The blank record has no store and holds the class's defaults. It is given the same key
        // because a snapshot may contain the key, and the two texts would then differ for that
        // reason alone.
        R blank;
        (blank.*setKey)(424242);
        EXPECT_EQ((missing.*key)(), 424242);
        EXPECT_EQ(snapshot(missing), snapshot(blank));
        // Finding no row must not mark the record as changed, or the save below would run.
        EXPECT_FALSE(missing.isDirty());
        missing.save();
        // An empty slot proves that the statement was not even prepared. This holds because the
        // test starts with a new store and no class comes twice in the list; an earlier save of
        // the same class would have filled the slot.
        EXPECT_EQ(production->statement(slot), nullptr) << "a clean save ran its statement";
    };
    c.readOnlyWrites = [key, change](Production* production) {
        // Loads the row added while the file could still be written.
        R stored(1, production);
        change(stored);
        // Without a change the save would have nothing to do and the test would prove nothing. The
        // assert leaves just this function, so the other classes still run.
        ASSERT_TRUE(stored.isDirty());
        stored.save();
        // The record counts as clean after the save although the file took no change. A clean
        // record is therefore no proof that its row was written.
        EXPECT_FALSE(stored.isDirty());
        R fresh;
        fresh.insertIntoDatabase(production);
        // The insert fails without an exception, and the key left at 0 is how a caller can tell
        // that no row was made.
        EXPECT_EQ((fresh.*key)(), 0);
        // Nothing is checked here; the caller compares the table with its copy afterwards and so
        // covers the save, the insert and the delete together.
        stored.deleteFromDatabase();
    };
    return c;
}

// A snapshot for the classes whose xml body is enough. Being a template, it is passed with its
// type named, as in xmlOf<Clip>, which gives an ordinary function pointer.
template <class R> QString xmlOf(const R& record)
{
    return record.xml();
}

// Both protocol tests run over this list, so a class added here is covered by both. Its table must
// be able to take a row with nothing but a key, and the class must stand in the list once, since
// the test of the missing key relies on save slots not used before. Camera, ShotScene and
// CharacterOnSet bring their own snapshots; the others use xmlOf.
QList<ProtocolCase> protocolCases()
{
    using S = ProductionStatement;
    return {
        protocolCase<Clip>("Clip", "tblClip", "ClipID", S::clip_save_statement, &Clip::clipID,
                           &Clip::setClipID, xmlOf<Clip>,
                           [](Clip& r) { r.setTimeCodeIn(QStringLiteral("01:00:00:00")); }),
        protocolCase<Camera>(
            "Camera", "tblCamera", "CameraID", S::camera_save_statement, &Camera::cameraID,
            &Camera::setCameraID,
            [](const Camera& r) -> QString {
                // Adds the two values read from the joined tables. The dash stands for no value,
                // so that a missing text and an empty one give different snapshots.
                return r.xml() + r.slate().value_or(QStringLiteral("-")) +
                       r.cameraTypeDescription().value_or(QStringLiteral("-"));
            },
            [](Camera& r) { r.setSlateID(9); }),
        protocolCase<CameraSetting>("CameraSetting", "tblCameraSetting", "CameraSettingID",
                                    S::cameraSetting_save_statement, &CameraSetting::cameraSettingID,
                                    &CameraSetting::setCameraSettingID, xmlOf<CameraSetting>,
                                    [](CameraSetting& r) { r.setFilter(QStringLiteral("ND3")); }),
        protocolCase<CameraRoll>("CameraRoll", "tblCameraRoll", "CameraRollID", S::cameraRoll_save_statement,
                                 &CameraRoll::cameraRollID, &CameraRoll::setCameraRollID, xmlOf<CameraRoll>,
                                 [](CameraRoll& r) { r.setRollNumber(QStringLiteral("A7")); }),
        protocolCase<ShootDay>("ShootDay", "tblShootDay", "ShootDayID", S::shootDay_save_statement,
                               &ShootDay::shootDayID, &ShootDay::setShootDayID, xmlOf<ShootDay>,
                               [](ShootDay& r) { r.setWeatherNotes(QStringLiteral("rain")); }),
        protocolCase<Shot>("Shot", "tblShot", "ShotID", S::shot_save_statement, &Shot::shotID,
                           &Shot::setShotID, xmlOf<Shot>,
                           [](Shot& r) { r.setSlates(QStringLiteral("12A")); }),
        protocolCase<ShotScene>(
            "ShotScene", "tblShotScene", "ShotSceneID", S::shotScene_save_statement, &ShotScene::shotSceneID,
            &ShotScene::setShotSceneID,
            [](const ShotScene& r) -> QString {
                // Adds the number read from the joined scene, with a mark for no value, so that
                // none and an empty number are told apart.
                return r.xml() + r.sceneNumber().value_or(QStringLiteral("(none)"));
            },
            [](ShotScene& r) { r.setShotOrder(3); }),
        protocolCase<Slate>("Slate", "tblSlate", "SlateID", S::slate_save_statement, &Slate::slateID,
                            &Slate::setSlateID, xmlOf<Slate>,
                            [](Slate& r) { r.setSlate(QStringLiteral("4")); }),
        protocolCase<Take>("Take", "tblTake", "TakeID", S::take_save_statement, &Take::takeID,
                           &Take::setTakeID, xmlOf<Take>,
                           [](Take& r) { r.setTakeNotes(QStringLiteral("soft")); }),
        protocolCase<TakeCameraSetting>("TakeCameraSetting", "tblTakeCameraSetting", "TakeCameraSettingID",
                                        S::takeCameraSetting_save_statement,
                                        &TakeCameraSetting::takeCameraSettingID,
                                        &TakeCameraSetting::setTakeCameraSettingID, xmlOf<TakeCameraSetting>,
                                        [](TakeCameraSetting& r) { r.setCameraSettingID(5); }),
        protocolCase<Participant>("Participant", "tblParticipant", "ParticipantID",
                                  S::participant_save_statement, &Participant::participantID,
                                  &Participant::setParticipantID, xmlOf<Participant>,
                                  [](Participant& r) { r.setEmailLunchReport(1); }),
        protocolCase<TakePhoto>("TakePhoto", "tblTakePhoto", "TakePhotoID", S::takePhoto_save_statement,
                                &TakePhoto::takePhotoID, &TakePhoto::setTakePhotoID, xmlOf<TakePhoto>,
                                [](TakePhoto& r) { r.setFileName(QStringLiteral("b.jpg")); }),
        protocolCase<CharacterOnSet>(
            "CharacterOnSet", "tblCharacterOnSet", "CharacterOnSetID", S::characterOnSet_save_statement,
            &CharacterOnSet::characterOnSetID, &CharacterOnSet::setCharacterOnSetID,
            [](const CharacterOnSet& r) -> QString {
                // Joins the two columns into one text: shoot day 2 and character 7 give 2/7. The
                // key is not part of it, but the case checks the key by itself.
                return QStringLiteral("%1/%2").arg(r.shootDayID()).arg(r.characterID());
            },
            [](CharacterOnSet& r) { r.setShootDayID(2); }),
    };
}

} // namespace

TEST(ShootingRecordProtocol, AKeyWithoutARowKeepsTheDefaultsAndSavesNothing)
{
    // Shared by all the classes, which is fine as long as none of them has saved before its turn:
    // a filled save slot would look like a save that should not have run.
    Store store;
    for (const ProtocolCase& c : protocolCases()) {
        SCOPED_TRACE(c.name);
        c.missingKey(store.production(), c.saveSlot);
    }
}

TEST(ShootingRecordProtocol, AReadOnlyFileKeepsItsRowsAndLogsNothing)
{
    // A unit file, so that the writes would be logged if they went through.
    Store store(testdb::Kind::UnitFile);
    // The ShotScene load joins tblScene, so its row with key 1 would not be found without a scene
    // to match.
    store.add(QStringLiteral("tblScene"),
              {{QStringLiteral("SceneID"), 1}, {QStringLiteral("SceneNumber"), "7"}});
    const QList<ProtocolCase> cases = protocolCases();
    for (const ProtocolCase& c : cases) {
        store.add(QString::fromLatin1(c.table), {{QString::fromLatin1(c.keyColumn), 1}});
        // Key 1 is not above 10, so the row counts as one the unit file was made with. A change to
        // it would be logged if it went through, which gives the empty log at the end its meaning.
        store.setMaxID(QString::fromLatin1(c.table), 10);
    }
    // Ties the ShotScene row to the scene added above. The row was added with its key alone, in
    // the loop that treats the tables alike.
    store.exec(QStringLiteral("UPDATE tblShotScene SET SceneID = 1"));
    // Copied after the last set-up write, since an earlier copy would lack the SceneID just set,
    // and before the file is reopened.
    QMap<QString, QList<QVariantList>> before;
    for (const ProtocolCase& c : cases)
        before.insert(QString::fromLatin1(c.table), store.all(QString::fromLatin1(c.table)));

    // From here on the file takes no writes, so the rows, the MaxIDs and the copies all have to be
    // in place already.
    Production* production = store.readOnly();
    // The main unit logs nothing anyway, so on such a file the empty log at the end would prove
    // nothing.
    ASSERT_FALSE(production->isMainUnit());
    for (const ProtocolCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.readOnlyWrites(production);
        // Equal contents show that the changed row kept its old values, that no row was added and
        // that row 1 was not deleted.
        EXPECT_EQ(store.all(QString::fromLatin1(c.table)), before.value(QString::fromLatin1(c.table)));
    }
    // Checked once after all the classes, so a stray row from any of them fails the test.
    EXPECT_TRUE(store.changeRows().isEmpty());
}

namespace
{

// A change in a unit file and the change rows it should leave for a record that existed when the
// unit file was made (key 5; the table's MaxID is 10).
struct ChangeCase {
    const char* name;
    const char* table;
    const char* keyColumn;
    QList<std::pair<QString, QVariant>> row; // further columns of the stored row
    // Opens the record with the given key, changes it and writes it. The key is a parameter
    // because the same change is also run on a record that must not be logged.
    std::function<void(Production*, qint64)> change;
    // In the order written, as (ChangeType, TableName, RecordID, ColumnName); a deletion has an
    // empty column name.
    QList<QVariantList> rows;
};

// The expected rows name key 5, so they fit the test that uses that key. The test with key 11 and
// the main unit runs the same changes but ignores these rows and expects an empty log.
QList<ChangeCase> changeCases()
{
    return {
        {"clip timecode in",
         "tblClip",
         "ClipID",
         {},
         [](Production* p, qint64 k) {
             // The log spells the column TimecodeIn, while the SQL texts above have TimeCodeIn.
             // SQLite ignores case in column names, but the comparison of the change rows does
             // not, so the two spellings cannot be swapped freely.
             Clip clip(k, p);
             clip.setTimeCodeIn(QStringLiteral("01:02:03:04"));
             clip.save();
         },
         {changeRow("U", "tblClip", 5, "TimecodeIn")}},
        {"camera slate",
         "tblCamera",
         "CameraID",
         {},
         [](Production* p, qint64 k) {
             // Of the six columns the save writes, the one whose value differs gets a change row.
             Camera camera(k, p);
             camera.setSlateID(3);
             camera.save();
         },
         {changeRow("U", "tblCamera", 5, "SlateID")}},
        {"camera setting deleted",
         "tblCameraSetting",
         "CameraSettingID",
         {},
         [](Production* p, qint64 k) { CameraSetting(k, p).deleteFromDatabase(); },
         {changeRow("D", "tblCameraSetting", 5, "")}},
        {"shoot day weather notes only (its date is held in another form)",
         "tblShootDay",
         "ShootDayID",
         {{QStringLiteral("ShootDate"), QStringLiteral("2024-03-14 00:00:00")}},
         [](Production* p, qint64 k) {
             // The row stores 2024-03-14 00:00:00 and the record holds 03/14/2024. Comparing those
             // texts as they stand would log ShootDate as well, so the expected single row shows
             // that the date is not taken for a change.
             ShootDay day(k, p);
             day.setWeatherNotes(QStringLiteral("rain"));
             day.save();
         },
         {changeRow("U", "tblShootDay", 5, "WeatherNotes")}},
        {"take notes only (its times are held in another form)",
         "tblTake",
         "TakeID",
         {{QStringLiteral("StartDateTime"), QStringLiteral("2019-03-04 08:15:00")}},
         [](Production* p, qint64 k) {
             // The start time is filled for the same reason as the date of the shoot day: it must
             // not be logged just because its held text differs from the stored one.
             Take take(k, p);
             take.setTakeNotes(QStringLiteral("soft"));
             take.save();
         },
         {changeRow("U", "tblTake", 5, "TakeNotes")}},
        {"participant e-mail only",
         "tblParticipant",
         "ParticipantID",
         {{QStringLiteral("ParticipantName"), QStringLiteral("Adams")}},
         [](Production* p, qint64 k) {
             // The name is stored beforehand and left alone, to show that a filled column without
             // a change leaves no row.
             Participant participant(k, p);
             participant.setEmail(QStringLiteral("adams@example.com"));
             participant.save();
         },
         {changeRow("U", "tblParticipant", 5, "Email")}},
        {"participant switch and name, name first",
         "tblParticipant",
         "ParticipantID",
         {},
         [](Production* p, qint64 k) {
             Participant participant(k, p);
             // The switch is set before the name, yet the name is expected first. The change rows
             // follow the order of the columns in the save statement, where the name is first and
             // EmailCameraWrap sixteenth, and not the order of the setter calls.
             participant.setEmailCameraWrap(1);
             participant.setParticipantName(QStringLiteral("Baker"));
             participant.save();
         },
         {changeRow("U", "tblParticipant", 5, "ParticipantName"),
          changeRow("U", "tblParticipant", 5, "EmailCameraWrap")}},
        {"character on set, both columns",
         "tblCharacterOnSet",
         "CharacterOnSetID",
         {},
         [](Production* p, qint64 k) {
             CharacterOnSet onSet(k, p);
             // Again set against the column order: the character comes first here, but ShootDayID
             // is logged first. One save with two changed columns leaves two rows.
             onSet.setCharacterID(8);
             onSet.setShootDayID(3);
             onSet.save();
         },
         {changeRow("U", "tblCharacterOnSet", 5, "ShootDayID"),
          changeRow("U", "tblCharacterOnSet", 5, "CharacterID")}},
        {"take photo image",
         "tblTakePhoto",
         "TakePhotoID",
         {},
         [](Production* p, qint64 k) {
             TakePhoto photo(k, p);
             // No save() is needed, because savePhoto writes and logs by itself. The two images
             // differ, yet one change row is expected: writing the same column of the same record
             // again adds no second one.
             photo.savePhoto(QByteArray("one"));
             photo.savePhoto(QByteArray("two"));
         },
         {changeRow("U", "tblTakePhoto", 5, "Photo")}},
    };
}

// Adds the row that a change case works on, with the key as an argument so that it can lie below
// or above the MaxID.
void addRow(Store& store, const ChangeCase& c, qint64 key)
{
    const QString table = QString::fromLatin1(c.table);
    const QString keyColumn = QString::fromLatin1(c.keyColumn);
    // The row is made with its key alone; the further columns follow in updates, and a case
    // without any runs none.
    store.add(table, {{keyColumn, key}});
    // SQL cannot bind a table or column name, so the names are joined into the text, while the
    // value and the key are bound. The call to value() is there to run the UPDATE, and its answer
    // is dropped.
    for (const auto& [column, value] : c.row)
        store.value(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                        QStringLiteral("=? WHERE ") + keyColumn + QStringLiteral("=?"),
                    {value, key});
}

} // namespace

TEST(ShootingRecordChangeLog, AUnitFileLogsChangesOfRecordsItWasMadeWith)
{
    for (const ChangeCase& c : changeCases()) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps the log to that case's rows, so the whole log can be
        // compared with the expected list.
        Store store(testdb::Kind::UnitFile);
        addRow(store, c, 5);
        // Key 5 is not above 10, which marks the record as one that existed when the unit file was
        // made. Row and MaxID are set before the change opens the record.
        store.setMaxID(QString::fromLatin1(c.table), 10);
        c.change(store.production(), 5);
        // Compares the full list, so a missing row, an extra one or a different order fails. The
        // row added in the set-up must not show up either.
        EXPECT_EQ(store.changeRows(), c.rows);
    }
}

TEST(ShootingRecordChangeLog, NewRecordsAndTheMainUnitLogNothing)
{
    for (const ChangeCase& c : changeCases()) {
        SCOPED_TRACE(c.name);
        {
            // The braces close this store before the next one is opened.
            Store unit(testdb::Kind::UnitFile);
            // Key 11 is above the MaxID of 10, so the record counts as new in the unit file and
            // its changes are not logged one by one. Everything else is as in the test above, so
            // the key alone makes the difference.
            addRow(unit, c, 11);
            unit.setMaxID(QString::fromLatin1(c.table), 10);
            c.change(unit.production(), 11);
            EXPECT_TRUE(unit.changeRows().isEmpty()) << "key above the table's MaxID";
        }
        {
            Store main;
            // Key 5 would be logged in a unit file with a MaxID of 10. Here the log stays empty
            // because of the kind of file, and no MaxID is set.
            addRow(main, c, 5);
            c.change(main.production(), 5);
            EXPECT_TRUE(main.changeRows().isEmpty()) << "main unit";
        }
    }
}
