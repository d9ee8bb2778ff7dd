#pragma once

// A production file for tests of the shooting queries (complete clips, coverage, rolls, captions,
// numbering, statistics, deletes): builder functions that write rows with plain SQL and answer
// their keys, a store on the file made at first use, and one standard production that has a bit
// of everything.
//
// Rows may be written before or after the store is made: the cache loads them when asked. The
// store's permanent lists of shoot days and camera rolls and its pick lists are read once when the
// store is made; production() adds what was written through the fixture since then (shoot days
// re-sorted by day and unit), so every call sees the file as it stands.

#include "support/TestDatabases.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

class Production;
struct sqlite3;

namespace fixture
{

// One clip as the fixture writes it. start is the in-memory form "MM/dd/yyyy HH:mm:ss" ("" for
// no time) and is stored rearranged as text, without passing through a time zone.
struct ClipValues {
    QString status = QStringLiteral("Active");
    QString start;
    qint64 cameraRollID = 0;
    QString soundRoll;
    QString clipNumber;
    qint64 selectTypeID = 0;
    double recordedTime = 0;
};

// One camera setting as the fixture writes it.
struct SettingValues {
    qint64 shotLookID = 0;
    qint64 vfxFlag = 0;
    qint64 shutterAngleID = 0;
    QString lens;
    QString filter;
    QString fOrTStop;
    QString lensHeight;
    QString characterDistance;
    QString frameRate;
};

// An action note or a dialogue change as the fixture writes it.
struct NoteValues {
    qint64 changeType = 1;
    qint64 linkWordPosition = 1;
    QString linkWord;
    qint64 firstShotFlag = 0; // action notes only
    qint64 includeOnLinedScriptFlag = 1;
    qint64 linkWordRangeLocation = 0;
    qint64 scriptPartVersion = 0;
};

// A shot made by addShotWithCameras: its slate row and one camera with one camera setting per
// camera type, in the order given.
struct ShotSetup {
    qint64 shotID = 0;
    qint64 slateID = 0;
    QList<qint64> cameraIDs;
    QList<qint64> cameraSettingIDs;
};

// A take made by addTakeWithClips: one take camera setting per camera of the shot and the clips
// made for them, in camera order.
struct TakeSetup {
    qint64 takeID = 0;
    QList<qint64> takeCameraSettingIDs;
    QList<qint64> clipIDs;
};

// The keys of the standard production (ShootingFixture::buildStandard).
//
// Pick lists: units main (master, sort 1) and second (sort 2); camera types A (sort 1) and B
// (sort 2); shot looks "wide" (zone 1) and "cu" (zone 4).
// Script: scenes "12" and "14", one script part each.
// Days: day1 (day 1, main unit), day2 (day 2, main unit), day2Second (day 2, second unit).
// Camera rolls: A001 and A002 of type A, B001 of type B.
// Shots (slate rows carry the slates text):
//   shot12A  day1, "12A", Regular, number 1, scene 12; cameras A (wide) and B (cu).
//            take 1: A "Circle" 10:00:00 roll A001 sound "1"; B "Active" 10:00:05 roll B001 sound "1".
//            take 2: A "Hold" 10:10:00 roll A001 sound "1"; B "Ignore" 10:10:05 roll B001 sound "1".
//            take 3: no take camera settings.
//   shot12B  day1, "12B", Retake, number 2, scenes 12 then 14; camera A (wide).
//            take 1: A "Active" 11:00:00 roll A002 sound "2".  take 2: a setting without clips.
//   wild     day1, "WT1", Wild Track, number 3, scene 12; camera A.
//            take 1: A "Active" 11:30:00, no camera roll, no sound roll.
//   unslated day1, "" (no slates), Regular, number 4, scene 12; camera A; take 1: A "Circle".
//   shot14   day2, "14", Regular, number 1, scene 14; camera A. take 1: A "Circle" roll A002 sound "3".
//   shotSecond day2Second, "14X", Regular, number 1, scene 14; camera B.
//            take 1: B "Active" roll B001 sound "4".
//   All clip times fall on 03/04/2024.
// Camera lines: line12A (camera A of 12A, every take) with two parts in scene 12; line12B (camera
// A of 12B, take 1) with one part in scene 12 and one in scene 14.
// Notes on the script part of scene 12: actionNote (change type 1, position 1, "door") linked to 12A take 1
// and 12B take 1; dialogChange (change type 1, "hello") linked to 12A take 2.
struct Standard {
    qint64 mainUnit = 0, secondUnit = 0;
    qint64 cameraTypeA = 0, cameraTypeB = 0;
    qint64 shotLookWide = 0, shotLookCU = 0;
    qint64 scene12 = 0, scene14 = 0, part12 = 0, part14 = 0;
    qint64 day1 = 0, day2 = 0, day2Second = 0;
    qint64 rollA001 = 0, rollA002 = 0, rollB001 = 0;
    ShotSetup shot12A, shot12B, wild, unslated, shot14, shotSecond;
    TakeSetup take12A1, take12A2, take12A3, take12B1, take12B2, wild1, unslated1, take141, takeSecond1;
    qint64 line12A = 0, line12B = 0;
    qint64 actionNote = 0, dialogChange = 0;
};

class ShootingFixture
{
public:
    explicit ShootingFixture(testdb::Kind kind = testdb::Kind::MainUnit);
    ~ShootingFixture();
    ShootingFixture(const ShootingFixture&) = delete;
    ShootingFixture& operator=(const ShootingFixture&) = delete;

    sqlite3* db() const { return m_file.db(); }
    testdb::TempProduction& file() { return m_file; }

    // The store on the file, made at first use, its permanent lists and pick lists brought up to
    // date with what the fixture wrote (see above).
    Production* production();
    // Empties and drops the store as a document's close does; the next production() makes a new one.
    void dropProduction();
    // Drops the store and opens the file again read-only, marked locked for sync or not first, as
    // a production opened from a locked folder or mid-sync is.
    void reopenReadOnly(bool lockedForSync);
    // The SHA-256 of the file's bytes as they stand.
    QByteArray fileDigest() const;

    // ---- plain rows ----
    qint64 add(const QString& table, std::initializer_list<std::pair<QString, QVariant>> values);
    void exec(const QString& sql);
    QVariant value(const QString& sql, const QVariantList& binds = {}) const;

    // ---- pick lists and settings ----
    qint64 addUnit(const QString& description, qint64 sortOrder, bool master);
    qint64 addCameraType(const QString& letter, qint64 sortOrder);
    qint64 addCameraModeType(const QString& description, qint64 sortOrder);
    qint64 addShotLookType(const QString& description, qint64 zone, qint64 sortOrder = 0);
    qint64 addSelectType(const QString& description, qint64 sortOrder);
    qint64 addShutterAngleType(const QString& description, qint64 sortOrder);
    // Sets a production setting, adding its row when there is none.
    void setSetting(const QString& setting, const QString& value);

    // ---- script ----
    qint64 addScene(const QString& sceneNumber);
    qint64 addScriptPart(qint64 sceneID, qint64 pageOrder = 0);

    // ---- shooting ----
    qint64 addShootDay(qint64 day, qint64 unitID = 0);
    qint64 addShot(qint64 shootDayID, const QString& slates,
                   const QString& shotType = QStringLiteral("Regular"), qint64 shotNumber = 0);
    qint64 addShotScene(qint64 shotID, qint64 sceneID, qint64 shotOrder);
    qint64 addSlate(qint64 shotID, const QString& slate);
    qint64 addCamera(qint64 shotID, qint64 slateID, qint64 cameraTypeID, qint64 cameraModeID = 0);
    // Makes the camera join the setup of another camera (its setupID); 0 makes it a setup of its own.
    void setCameraSetup(qint64 cameraID, qint64 setupCameraID);
    qint64 addCameraSetting(qint64 cameraID, const SettingValues& values = {});
    qint64 addTake(qint64 shotID, qint64 takeNumber);
    qint64 addTakeCameraSetting(qint64 takeID, qint64 cameraSettingID);
    qint64 addCameraRoll(qint64 cameraTypeID, const QString& rollNumber);
    qint64 addClip(qint64 takeCameraSettingID, const ClipValues& values = {});
    qint64 addCameraLine(qint64 cameraID, qint64 takeID);
    qint64 addCameraLinePart(qint64 cameraLineID, qint64 sceneID, double yStart,
                             qint64 scriptPartIDStart = 0);

    // ---- notes ----
    qint64 addActionNote(qint64 scriptPartID, const NoteValues& values);
    qint64 addActionNoteTake(qint64 actionNoteID, qint64 takeID);
    qint64 addDialogChange(qint64 scriptPartID, const NoteValues& values);
    qint64 addDialogChangeTake(qint64 dialogChangeID, qint64 takeID);

    // ---- composites ----
    // A shot with a slate row of its slates text, one camera per camera type (each with one camera
    // setting of the values) and shot scenes for the scenes in order (shot order 1, 2, ...).
    ShotSetup addShotWithCameras(qint64 shootDayID, const QString& slates, const QList<qint64>& cameraTypeIDs,
                                 const QList<qint64>& sceneIDs = {},
                                 const QString& shotType = QStringLiteral("Regular"), qint64 shotNumber = 0,
                                 const SettingValues& setting = {});
    // A take of the shot with one take camera setting per camera, using the camera's setting, and
    // clip i for camera i; cameras beyond the list get a setting without clips.
    TakeSetup addTakeWithClips(const ShotSetup& shot, qint64 takeNumber, const QList<ClipValues>& clips);
    // A take without take camera settings.
    TakeSetup addTakeWithoutSettings(const ShotSetup& shot, qint64 takeNumber);

    // The standard production described with Standard.
    Standard buildStandard();

private:
    void updateLists();

    testdb::TempProduction m_file;
    std::unique_ptr<Production> m_production;
    bool m_pickListsChanged = false;
};

} // namespace fixture
