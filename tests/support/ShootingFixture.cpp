/*
 * Builds a shooting day's data in a throw-away database file and lends out a Production store that
 * works on it. The add calls insert rows directly and answer their IDs, which are handed down from
 * unit to shoot day to shot, and on to cameras, takes and clips. The store is made at the first
 * production() call; calls that change pick-list tables only raise a flag, and the next
 * production() call reloads the lists. addShotWithCameras() and addTakeWithClips() bundle the
 * single-row calls, and buildStandard() uses them to write one fixed set of data whose IDs it
 * returns.
 */
#include "support/ShootingFixture.h"

#include "store/PickLists.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/StoreLists.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace fixture
{

namespace
{

// "MM/dd/yyyy HH:mm:ss" as stored, "yyyy-MM-dd HH:mm:ss"; "" as the empty date. Any other text is
// stored as it stands.
QString storedDateTime(const QString& held)
{
    // No start time is stored as year 1 rather than as an empty text, so the column holds a date
    // in the same form either way.
    if (held.isEmpty())
        return QStringLiteral("0001-01-01 00:00:00");
    // Length is the only test, so a text of 19 characters has to be in the month-first form
    // already.
    if (held.size() != 19)
        return held;
    // Picks year, month and day out by position and keeps the rest with its leading blank:
    // "03/04/2024 10:00:00" gives "2024" + "03" + "04" + " 10:00:00", stored as "2024-03-04
    // 10:00:00".
    return held.mid(6, 4) + u'-' + held.left(2) + u'-' + held.mid(3, 2) + held.mid(10);
}

} // namespace

ShootingFixture::ShootingFixture(testdb::Kind kind) : m_file(kind)
{
    // A throw-away file: no waiting for the disk after every row.
    if (kind != testdb::Kind::ReadOnly)
        exec(QStringLiteral("PRAGMA synchronous = OFF"));
}

// The store works on m_file's database, so it is emptied and released here, before the destruction
// of the members begins and while the file is still open.
ShootingFixture::~ShootingFixture()
{
    dropProduction();
}

// Call it again after adding units, camera types, settings and the like: the reload happens here,
// not in the add calls. The fixture keeps ownership, and the pointer is good until
// dropProduction() or reopenReadOnly().
Production* ShootingFixture::production()
{
    if (!m_production) {
        m_production = std::make_unique<Production>(m_file.db());
        // List rows written before the store was made are no reason to reload it, so the flag
        // starts afresh; from here on it stands for changes made behind the store's back.
        m_pickListsChanged = false;
    }
    updateLists();
    return m_production.get();
}

// May be called with no store made, and more than once. The next production() call builds a new
// store from the file.
void ShootingFixture::dropProduction()
{
    if (!m_production)
        return;
    // Must come before the reset, as it needs the living store to empty it.
    ProductionFile::emptyStore(*m_production);
    m_production.reset();
}

// Leaves the fixture on a read-only file, so every row a test needs has to be added beforehand. A
// later production() call makes a new store on the reopened file.
void ShootingFixture::reopenReadOnly(bool lockedForSync)
{
    // The store was made with the database as it was open until now, so it has to go before the
    // file is reopened.
    dropProduction();
    // Opened for writing first, since the lock flag below could not be stored otherwise. The
    // update has no WHERE and so reaches every row of tblProduction.
    m_file.reopen(false);
    testdb::rows(m_file.db(), QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = ?"),
                 {lockedForSync ? 1 : 0});
    m_file.reopen(true);
}

// Lets a test compare the file's bytes before and after a step. An empty answer means that the
// file could not be opened, as a real SHA-256 digest is 32 bytes long.
QByteArray ShootingFixture::fileDigest() const
{
    QFile file(m_file.path());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void ShootingFixture::updateLists()
{
    Production* store = m_production.get();
    // Without a pick-list object the flag stays up, so the reload is tried again at the next
    // production() call.
    if (m_pickListsChanged && store->pickLists()) {
        // Emptied first, so that the reload starts from nothing instead of adding to the entries
        // already held.
        store->pickLists()->removeAllObjects();
        store->pickLists()->loadAllPickLists();
        m_pickListsChanged = false;
    }
    // Runs at every production() call, whether or not the flag was up.
    store_lists::addMissingEntries(*store);
}

// Does not raise m_pickListsChanged. A row put into a pick-list table through here or exec()
// directly is therefore not picked up by a store that already exists; the calls for those tables
// raise the flag themselves.
qint64 ShootingFixture::add(const QString& table, std::initializer_list<std::pair<QString, QVariant>> values)
{
    return testdb::insertRow(m_file.db(), table, values);
}

void ShootingFixture::exec(const QString& sql)
{
    testdb::exec(m_file.db(), sql);
}

QVariant ShootingFixture::value(const QString& sql, const QVariantList& binds) const
{
    return testdb::scalar(m_file.db(), sql, binds);
}

// Raises the flag as the other pick-list calls do, so a store already handed out shows the unit
// only after the next production() call.
qint64 ShootingFixture::addUnit(const QString& description, qint64 sortOrder, bool master)
{
    m_pickListsChanged = true;
    return add(QStringLiteral("tblUnit"), {{QStringLiteral("Description"), description},
                                           {QStringLiteral("SortOrder"), sortOrder},
                                           {QStringLiteral("MasterUnitFlag"), master ? 1 : 0}});
}

qint64 ShootingFixture::addCameraType(const QString& letter, qint64 sortOrder)
{
    m_pickListsChanged = true;
    return add(QStringLiteral("tblCameraType"),
               {{QStringLiteral("Description"), letter}, {QStringLiteral("SortOrder"), sortOrder}});
}

qint64 ShootingFixture::addCameraModeType(const QString& description, qint64 sortOrder)
{
    m_pickListsChanged = true;
    return add(QStringLiteral("tblCameraModeType"),
               {{QStringLiteral("Description"), description}, {QStringLiteral("SortOrder"), sortOrder}});
}

// The zone comes before the sort order in the arguments, though the row lists them the other way
// round: addShotLookType("cu", 4, 2) means zone 4, sort order 2.
qint64 ShootingFixture::addShotLookType(const QString& description, qint64 zone, qint64 sortOrder)
{
    m_pickListsChanged = true;
    return add(QStringLiteral("tblShotLookType"), {{QStringLiteral("Description"), description},
                                                   {QStringLiteral("SortOrder"), sortOrder},
                                                   {QStringLiteral("Zone"), zone}});
}

qint64 ShootingFixture::addSelectType(const QString& description, qint64 sortOrder)
{
    m_pickListsChanged = true;
    return add(QStringLiteral("tblSelectType"),
               {{QStringLiteral("Description"), description}, {QStringLiteral("SortOrder"), sortOrder}});
}

qint64 ShootingFixture::addShutterAngleType(const QString& description, qint64 sortOrder)
{
    m_pickListsChanged = true;
    return add(QStringLiteral("tblShutterAngleType"),
               {{QStringLiteral("Description"), description}, {QStringLiteral("SortOrder"), sortOrder}});
}

// Updates the setting if the file already has it and inserts it otherwise, so repeated calls do
// not pile up rows for one setting. The flag is raised on both ways.
void ShootingFixture::setSetting(const QString& setting, const QString& settingValue)
{
    m_pickListsChanged = true;
    if (value(QStringLiteral("SELECT count(*) FROM tblDefaultSetting WHERE Setting = ?"), {setting})
            .toLongLong() > 0) {
        testdb::rows(m_file.db(), QStringLiteral("UPDATE tblDefaultSetting SET Value = ? WHERE Setting = ?"),
                     {settingValue, setting});
        return;
    }
    add(QStringLiteral("tblDefaultSetting"),
        {{QStringLiteral("Setting"), setting}, {QStringLiteral("Value"), settingValue}});
}

// Writes no sort order, so that column keeps whatever the table gives it by default.
qint64 ShootingFixture::addScene(const QString& sceneNumber)
{
    return add(QStringLiteral("tblScene"),
               {{QStringLiteral("SceneNumber"), sceneNumber}, {QStringLiteral("CurrentVersionFlag"), 1}});
}

qint64 ShootingFixture::addScriptPart(qint64 sceneID, qint64 pageOrder)
{
    return add(QStringLiteral("tblScriptPart"), {{QStringLiteral("SceneID"), sceneID},
                                                 {QStringLiteral("PageOrder"), pageOrder},
                                                 {QStringLiteral("PartType"), 2}});
}

qint64 ShootingFixture::addShootDay(qint64 day, qint64 unitID)
{
    return add(QStringLiteral("tblShootDay"),
               {{QStringLiteral("Day"), day}, {QStringLiteral("UnitID"), unitID}});
}

qint64 ShootingFixture::addShot(qint64 shootDayID, const QString& slates, const QString& shotType,
                                qint64 shotNumber)
{
    return add(QStringLiteral("tblShot"), {{QStringLiteral("ShootDayID"), shootDayID},
                                           {QStringLiteral("ShotNumber"), shotNumber},
                                           {QStringLiteral("Slates"), slates},
                                           {QStringLiteral("ShotType"), shotType}});
}

qint64 ShootingFixture::addShotScene(qint64 shotID, qint64 sceneID, qint64 shotOrder)
{
    return add(QStringLiteral("tblShotScene"), {{QStringLiteral("ShotID"), shotID},
                                                {QStringLiteral("SceneID"), sceneID},
                                                {QStringLiteral("ShotOrder"), shotOrder}});
}

qint64 ShootingFixture::addSlate(qint64 shotID, const QString& slate)
{
    return add(QStringLiteral("tblSlate"),
               {{QStringLiteral("ShotID"), shotID}, {QStringLiteral("Slate"), slate}});
}

qint64 ShootingFixture::addCamera(qint64 shotID, qint64 slateID, qint64 cameraTypeID, qint64 cameraModeID)
{
    return add(QStringLiteral("tblCamera"), {{QStringLiteral("ShotID"), shotID},
                                             {QStringLiteral("SlateID"), slateID},
                                             {QStringLiteral("CameraTypeID"), cameraTypeID},
                                             {QStringLiteral("CameraModeID"), cameraModeID}});
}

// Points a camera row at another camera row through SetupID, so both cameras have to be added
// first; addCamera() leaves the column unset.
void ShootingFixture::setCameraSetup(qint64 cameraID, qint64 setupCameraID)
{
    testdb::rows(m_file.db(), QStringLiteral("UPDATE tblCamera SET SetupID = ? WHERE CameraID = ?"),
                 {setupCameraID, cameraID});
}

qint64 ShootingFixture::addCameraSetting(qint64 cameraID, const SettingValues& values)
{
    return add(QStringLiteral("tblCameraSetting"),
               {{QStringLiteral("CameraID"), cameraID},
                {QStringLiteral("ShotLookID"), values.shotLookID},
                {QStringLiteral("VFXFlag"), values.vfxFlag},
                {QStringLiteral("ShutterAngleID"), values.shutterAngleID},
                {QStringLiteral("Lens"), values.lens},
                {QStringLiteral("Filter"), values.filter},
                {QStringLiteral("FOrTStop"), values.fOrTStop},
                {QStringLiteral("LensHeight"), values.lensHeight},
                {QStringLiteral("CharacterDistance"), values.characterDistance},
                {QStringLiteral("FrameRate"), values.frameRate}});
}

qint64 ShootingFixture::addTake(qint64 shotID, qint64 takeNumber)
{
    return add(QStringLiteral("tblTake"),
               {{QStringLiteral("ShotID"), shotID}, {QStringLiteral("TakeNumber"), takeNumber}});
}

qint64 ShootingFixture::addTakeCameraSetting(qint64 takeID, qint64 cameraSettingID)
{
    return add(QStringLiteral("tblTakeCameraSetting"),
               {{QStringLiteral("TakeID"), takeID}, {QStringLiteral("CameraSettingID"), cameraSettingID}});
}

qint64 ShootingFixture::addCameraRoll(qint64 cameraTypeID, const QString& rollNumber)
{
    return add(QStringLiteral("tblCameraRoll"),
               {{QStringLiteral("CameraTypeID"), cameraTypeID}, {QStringLiteral("RollNumber"), rollNumber}});
}

// The start time is the one value converted on its way in; it is given month first, or empty for
// none. The other values are stored as they are.
qint64 ShootingFixture::addClip(qint64 takeCameraSettingID, const ClipValues& values)
{
    return add(QStringLiteral("tblClip"), {{QStringLiteral("TakeCameraSettingID"), takeCameraSettingID},
                                           {QStringLiteral("ClipStatus"), values.status},
                                           {QStringLiteral("StartDateTime"), storedDateTime(values.start)},
                                           {QStringLiteral("CameraRollID"), values.cameraRollID},
                                           {QStringLiteral("SoundRoll"), values.soundRoll},
                                           {QStringLiteral("ClipNumber"), values.clipNumber},
                                           {QStringLiteral("SelectTypeID"), values.selectTypeID},
                                           {QStringLiteral("RecordedTime"), values.recordedTime}});
}

// A takeID of 0 is stored as it is; buildStandard() uses it for a line that belongs to a camera
// but to no take.
qint64 ShootingFixture::addCameraLine(qint64 cameraID, qint64 takeID)
{
    return add(QStringLiteral("tblCameraLine"),
               {{QStringLiteral("CameraID"), cameraID}, {QStringLiteral("TakeID"), takeID}});
}

qint64 ShootingFixture::addCameraLinePart(qint64 cameraLineID, qint64 sceneID, double yStart,
                                          qint64 scriptPartIDStart)
{
    return add(QStringLiteral("tblCameraLinePart"), {{QStringLiteral("CameraLineID"), cameraLineID},
                                                     {QStringLiteral("SceneID"), sceneID},
                                                     {QStringLiteral("yStart"), yStart},
                                                     {QStringLiteral("ScriptPartIDStart"), scriptPartIDStart},
                                                     {QStringLiteral("LineType"), 1}});
}

qint64 ShootingFixture::addActionNote(qint64 scriptPartID, const NoteValues& values)
{
    return add(QStringLiteral("tblActionNote"),
               {{QStringLiteral("ScriptPartID"), scriptPartID},
                {QStringLiteral("LinkWord"), values.linkWord},
                {QStringLiteral("LinkWordPosition"), values.linkWordPosition},
                {QStringLiteral("LinkWordRangeLocation"), values.linkWordRangeLocation},
                {QStringLiteral("FirstShotFlag"), values.firstShotFlag},
                {QStringLiteral("ChangeType"), values.changeType},
                {QStringLiteral("IncludeOnLinedScriptFlag"), values.includeOnLinedScriptFlag},
                {QStringLiteral("ScriptPartVersion"), values.scriptPartVersion}});
}

qint64 ShootingFixture::addActionNoteTake(qint64 actionNoteID, qint64 takeID)
{
    return add(QStringLiteral("tblActionNoteTake"),
               {{QStringLiteral("ActionNoteID"), actionNoteID}, {QStringLiteral("TakeID"), takeID}});
}

// Shares NoteValues with addActionNote(), but firstShotFlag has no column here and is ignored.
qint64 ShootingFixture::addDialogChange(qint64 scriptPartID, const NoteValues& values)
{
    return add(QStringLiteral("tblDialogChange"),
               {{QStringLiteral("ScriptPartID"), scriptPartID},
                {QStringLiteral("ChangeType"), values.changeType},
                {QStringLiteral("LinkWord"), values.linkWord},
                {QStringLiteral("LinkWordPosition"), values.linkWordPosition},
                {QStringLiteral("LinkWordRangeLocation"), values.linkWordRangeLocation},
                {QStringLiteral("ScriptPartVersion"), values.scriptPartVersion},
                {QStringLiteral("IncludeOnLinedScriptFlag"), values.includeOnLinedScriptFlag}});
}

qint64 ShootingFixture::addDialogChangeTake(qint64 dialogChangeID, qint64 takeID)
{
    return add(QStringLiteral("tblDialogChangeTake"),
               {{QStringLiteral("DialogChangeID"), dialogChangeID}, {QStringLiteral("TakeID"), takeID}});
}

// Writes the shot, one slate, then a camera with one setting for each camera type, and last the
// links to the scenes. cameraIDs and cameraSettingIDs grow together, so the same index in both
// means the same camera, in the order of cameraTypeIDs. An empty slates text still makes a slate
// row.
ShotSetup ShootingFixture::addShotWithCameras(qint64 shootDayID, const QString& slates,
                                              const QList<qint64>& cameraTypeIDs,
                                              const QList<qint64>& sceneIDs, const QString& shotType,
                                              qint64 shotNumber, const SettingValues& setting)
{
    ShotSetup shot;
    shot.shotID = addShot(shootDayID, slates, shotType, shotNumber);
    shot.slateID = addSlate(shot.shotID, slates);
    for (const qint64 cameraTypeID : cameraTypeIDs) {
        const qint64 cameraID = addCamera(shot.shotID, shot.slateID, cameraTypeID);
        shot.cameraIDs.append(cameraID);
        // Every camera gets a row of its own with equal values; a test that wants them to differ
        // updates one row afterwards, as buildStandard() does for 12A.
        shot.cameraSettingIDs.append(addCameraSetting(cameraID, setting));
    }
    qint64 order = 0;
    // Scenes are numbered from 1 in the order given: {scene12, scene14} gives them ShotOrder 1 and
    // 2.
    for (const qint64 sceneID : sceneIDs)
        addShotScene(shot.shotID, sceneID, ++order);
    return shot;
}

// Clips are matched to cameras by position, so clips[0] goes to the shot's first camera. Each
// camera gets a take setting even when there is no clip for it.
TakeSetup ShootingFixture::addTakeWithClips(const ShotSetup& shot, qint64 takeNumber,
                                            const QList<ClipValues>& clips)
{
    TakeSetup take;
    take.takeID = addTake(shot.shotID, takeNumber);
    for (qsizetype camera = 0; camera < shot.cameraSettingIDs.size(); ++camera) {
        const qint64 settingID = addTakeCameraSetting(take.takeID, shot.cameraSettingIDs.at(camera));
        take.takeCameraSettingIDs.append(settingID);
        // With fewer clips than cameras the last cameras stay without one and clipIDs is shorter
        // than takeCameraSettingIDs; clips beyond the last camera are dropped.
        if (camera < clips.size())
            take.clipIDs.append(addClip(settingID, clips.at(camera)));
    }
    return take;
}

// Unlike addTakeWithClips() with an empty clip list, this leaves out the take's camera settings as
// well, so both ID lists come back empty.
TakeSetup ShootingFixture::addTakeWithoutSettings(const ShotSetup& shot, qint64 takeNumber)
{
    TakeSetup take;
    take.takeID = addTake(shot.shotID, takeNumber);
    return take;
}

// Tests rely on these exact rows, so a change to one value here reaches every test that uses the
// set. No store is made on the way.
Standard ShootingFixture::buildStandard()
{
    Standard s;
    // One transaction for the whole set spares a commit per row. SQLite does not nest BEGIN, so
    // nothing called before the COMMIT may start a transaction of its own.
    exec(QStringLiteral("BEGIN"));
    s.mainUnit = addUnit(QStringLiteral("Main Unit"), 1, true);
    s.secondUnit = addUnit(QStringLiteral("Second Unit"), 2, false);
    s.cameraTypeA = addCameraType(QStringLiteral("A"), 1);
    s.cameraTypeB = addCameraType(QStringLiteral("B"), 2);
    s.shotLookWide = addShotLookType(QStringLiteral("wide"), 1, 1);
    s.shotLookCU = addShotLookType(QStringLiteral("cu"), 4, 2);

    s.scene12 = addScene(QStringLiteral("12"));
    s.scene14 = addScene(QStringLiteral("14"));
    s.part12 = addScriptPart(s.scene12, 1);
    s.part14 = addScriptPart(s.scene14, 1);

    s.day1 = addShootDay(1, s.mainUnit);
    s.day2 = addShootDay(2, s.mainUnit);
    // Shares day number 2 with the main unit's day, so the two can be told apart only by unit or
    // by ID.
    s.day2Second = addShootDay(2, s.secondUnit);

    s.rollA001 = addCameraRoll(s.cameraTypeA, QStringLiteral("A001"));
    s.rollA002 = addCameraRoll(s.cameraTypeA, QStringLiteral("A002"));
    s.rollB001 = addCameraRoll(s.cameraTypeB, QStringLiteral("B001"));

    // All clips fall on 03/04/2024, those of day 2 included; only the time varies. A null time
    // would leave the start empty, which addClip() stores as the empty date.
    auto clip = [](const char* status, const char* time, qint64 roll, const char* sound) {
        ClipValues values;
        values.status = QString::fromLatin1(status);
        values.start = time ? QStringLiteral("03/04/2024 ") + QString::fromLatin1(time) : QString();
        values.cameraRollID = roll;
        values.soundRoll = QString::fromLatin1(sound);
        return values;
    };
    SettingValues wide;
    wide.shotLookID = s.shotLookWide;

    s.shot12A = addShotWithCameras(s.day1, QStringLiteral("12A"), {s.cameraTypeA, s.cameraTypeB}, {s.scene12},
                                   QStringLiteral("Regular"), 1, wide);
    // Both cameras were just given the wide look; index 1 is the B camera, the second type in the
    // list, and it alone becomes a close look.
    testdb::rows(db(), QStringLiteral("UPDATE tblCameraSetting SET ShotLookID = ? WHERE CameraSettingID = ?"),
                 {s.shotLookCU, s.shot12A.cameraSettingIDs.at(1)});
    // The clips stand in the order of the cameras, A then B, and each names a roll of its own
    // camera type.
    s.take12A1 = addTakeWithClips(
        s.shot12A, 1,
        {clip("Circle", "10:00:00", s.rollA001, "1"), clip("Active", "10:00:05", s.rollB001, "1")});
    s.take12A2 = addTakeWithClips(
        s.shot12A, 2,
        {clip("Hold", "10:10:00", s.rollA001, "1"), clip("Ignore", "10:10:05", s.rollB001, "1")});
    // Take 3 has neither camera settings nor clips, while 12B take 2 below has a setting but no
    // clip.
    s.take12A3 = addTakeWithoutSettings(s.shot12A, 3);

    // The one shot here that covers two scenes, 12 and then 14.
    s.shot12B = addShotWithCameras(s.day1, QStringLiteral("12B"), {s.cameraTypeA}, {s.scene12, s.scene14},
                                   QStringLiteral("Retake"), 2, wide);
    s.take12B1 = addTakeWithClips(s.shot12B, 1, {clip("Active", "11:00:00", s.rollA002, "2")});
    s.take12B2 = addTakeWithClips(s.shot12B, 2, {});

    s.wild = addShotWithCameras(s.day1, QStringLiteral("WT1"), {s.cameraTypeA}, {s.scene12},
                                QStringLiteral("Wild Track"), 3);
    // Stored with roll ID 0 and an empty sound roll, so it names no camera roll.
    s.wild1 = addTakeWithClips(s.wild, 1, {clip("Active", "11:30:00", 0, "")});

    s.unslated =
        addShotWithCameras(s.day1, QString(), {s.cameraTypeA}, {s.scene12}, QStringLiteral("Regular"), 4);
    s.unslated1 = addTakeWithClips(s.unslated, 1, {clip("Circle", "11:45:00", s.rollA002, "2")});

    // Shot numbers start again at 1 on each shoot day.
    s.shot14 = addShotWithCameras(s.day2, QStringLiteral("14"), {s.cameraTypeA}, {s.scene14},
                                  QStringLiteral("Regular"), 1);
    s.take141 = addTakeWithClips(s.shot14, 1, {clip("Circle", "09:00:00", s.rollA002, "3")});

    s.shotSecond = addShotWithCameras(s.day2Second, QStringLiteral("14X"), {s.cameraTypeB}, {s.scene14},
                                      QStringLiteral("Regular"), 1);
    s.takeSecond1 = addTakeWithClips(s.shotSecond, 1, {clip("Active", "09:30:00", s.rollB001, "4")});

    // This line has no take and runs twice through scene 12; the next one belongs to 12B take 1
    // and passes from scene 12 into scene 14.
    s.line12A = addCameraLine(s.shot12A.cameraIDs.at(0), 0);
    addCameraLinePart(s.line12A, s.scene12, 100.0, s.part12);
    addCameraLinePart(s.line12A, s.scene12, 200.0, s.part12);
    s.line12B = addCameraLine(s.shot12B.cameraIDs.at(0), s.take12B1.takeID);
    addCameraLinePart(s.line12B, s.scene12, 300.0, s.part12);
    addCameraLinePart(s.line12B, s.scene14, 50.0, s.part14);

    NoteValues action;
    action.linkWord = QStringLiteral("door");
    s.actionNote = addActionNote(s.part12, action);
    // The action note hangs on takes of two different shots, the dialogue change below on a single
    // take.
    addActionNoteTake(s.actionNote, s.take12A1.takeID);
    addActionNoteTake(s.actionNote, s.take12B1.takeID);
    NoteValues alternate;
    alternate.linkWord = QStringLiteral("hello");
    s.dialogChange = addDialogChange(s.part12, alternate);
    addDialogChangeTake(s.dialogChange, s.take12A2.takeID);
    exec(QStringLiteral("COMMIT"));
    return s;
}

} // namespace fixture
