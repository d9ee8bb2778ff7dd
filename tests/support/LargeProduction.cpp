/*
 * Builds a production database of a chosen size in a temporary folder, opens a store over it, and
 * gives tests a second way to read a day's clips. The constructor copies the template, writes the
 * rows with plain SQL and only then creates the Production on the same connection. DayRowReader
 * fetches a day with one join, while plainRowOf flattens a CompleteClip into the same PlainRow
 * form. differenceBetween then holds the two lists against each other. The column order of the
 * join and the order of the reads in DayRowReader::read have to stay in step.
 */
#include "support/LargeProduction.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Slate.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "platform/core/ResourcePaths.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/StoreLists.h"

#include <QDate>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <variant>

namespace large_production
{

namespace
{

// Throws, so callers go on as if the step before had worked. It reads the connection's latest
// error and has to be called before anything else uses that connection.
void fail(sqlite3* db, const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// For statements whose rows do not matter; the SQL itself becomes the start of the error message.
void run(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, sql);
}

// One INSERT prepared once and run for every row; each run answers the new key.
class Insert
{
public:
    using Value = std::variant<qint64, QString>;

    // When preparing fails, SQLite leaves the statement null, so nothing is left to finalize
    // although the destructor does not run after a throw.
    Insert(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            fail(db, sql);
    }
    // SQLite will not close a connection that still has prepared statements. Those of writeRows go
    // when it returns, before the COMMIT.
    ~Insert() { sqlite3_finalize(m_statement); }
    // A copy would finalize the same statement a second time.
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // The values have to match the statement's question marks in number and order. Resetting keeps
    // the old bindings, so a value left out would silently repeat the one from the row before.
    qint64 operator()(std::initializer_list<Value> values)
    {
        int at = 0;
        for (const Value& value : values) {
            // SQLite numbers parameters from 1, so the counter goes up before it is used.
            ++at;
            if (const qint64* number = std::get_if<qint64>(&value)) {
                sqlite3_bind_int64(m_statement, at, *number);
            } else {
                const QByteArray text = std::get<QString>(value).toUtf8();
                // The UTF-8 bytes live only until the end of this block, before the statement
                // runs, so SQLITE_TRANSIENT has SQLite take its own copy.
                sqlite3_bind_text(m_statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        // An INSERT without RETURNING yields no rows, so SQLITE_DONE is the one good answer.
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            fail(m_db, sqlite3_sql(m_statement));
        // A statement that has been stepped accepts no new bindings until it is reset.
        sqlite3_reset(m_statement);
        // This value belongs to the connection, not to the statement, so it is read before another
        // insert can replace it.
        return sqlite3_last_insert_rowid(m_db);
    }

private:
    // Borrowed: the connection has to outlive this object, which does not close it.
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// Pads with zeros up to width but does not cut: 7 at width 3 gives "007", 1234 stays "1234", and
// width 0 adds nothing.
QString number(qint64 value, int width = 0)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Writes parents before children, since each insert needs the key the one above it returned. Two
// days of three shots, with four takes and two cameras, make 2 * 3 * 4 * 2 = 48 clips. The new day
// keys are appended to days in rising order of date.
void writeRows(sqlite3* db, const Shape& shape, QList<qint64>& days)
{
    // Columns not named in these statements take the defaults of the template's tables.
    Insert cameraType(db, "INSERT INTO tblCameraType (Description,SortOrder) VALUES (?,?)");
    Insert shootDay(db, "INSERT INTO tblShootDay (Day,UnitID,ShootDate,Title) VALUES (?,0,?,?)");
    Insert cameraRoll(db, "INSERT INTO tblCameraRoll (CameraTypeID,RollNumber) VALUES (?,?)");
    Insert scene(db, "INSERT INTO tblScene (SceneNumber,CurrentVersionFlag,ScriptedEighths) VALUES (?,1,8)");
    Insert shot(db,
                "INSERT INTO tblShot (ShootDayID,ShotNumber,Slates,Description,ShotType) VALUES (?,?,?,?,?)");
    Insert slate(db, "INSERT INTO tblSlate (ShotID,Slate) VALUES (?,?)");
    Insert shotScene(db, "INSERT INTO tblShotScene (ShotID,SceneID,ShotOrder) VALUES (?,?,1)");
    Insert camera(
        db,
        "INSERT INTO tblCamera (ShotID,SlateID,CameraTypeID,CameraModeID,ShotSpecial) VALUES (?,?,?,0,?)");
    Insert cameraSetting(
        db, "INSERT INTO tblCameraSetting (CameraID,ShotLookID,EditorDescription,ShotDescription,"
            "Lens,Filter,FOrTStop,LensHeight,FrameRate,CharacterDistance) VALUES "
            "(?,0,?,?,?,'ND3','T2.8','5 ft','24','8 ft')");
    Insert take(
        db, "INSERT INTO tblTake (ShotID,TakeNumber,StartDateTime,EndDateTime,TakeNotes) VALUES (?,?,?,?,?)");
    Insert takeCameraSetting(db, "INSERT INTO tblTakeCameraSetting (TakeID,CameraSettingID) VALUES (?,?)");
    // Value holds only integers and text, so the recorded time stands in the SQL itself. Ten
    // question marks remain for the ten values passed below.
    Insert clip(db,
                "INSERT INTO tblClip (TakeCameraSettingID,TimeCodeIn,TimeCodeOut,StartDateTime,EndDateTime,"
                "CameraRollID,SoundRoll,RecordedTime,Comments,ClipNumber,ClipStatus) VALUES "
                "(?,?,?,?,?,?,?,42.5,?,?,?)");

    static const char* const letters[] = {"A", "B", "C"};
    // There are three letters to name cameras by, so 0 becomes 1 and 7 becomes 3; the number of
    // clips follows the clamped figure.
    const int cameras = std::clamp(shape.cameras, 1, 3);
    QList<qint64> types;
    // The lists types, rolls and settings are all indexed by the same camera number c.
    for (int c = 0; c < cameras; ++c)
        types.append(cameraType({QString::fromLatin1(letters[c]), qint64(c + 1)}));

    // Both counters run on across days and shots, so no scene number or clip number comes twice.
    qint64 sceneNumber = 0;
    qint64 clipNumber = 0;
    for (int d = 1; d <= shape.days; ++d) {
        // A valid, rising date for any number of days.
        const QString date = QDate(2024, 1, 1).addDays(d - 1).toString(QStringLiteral("yyyy-MM-dd"));
        const qint64 dayID =
            shootDay({qint64(d), date + QStringLiteral(" 00:00:00"), QStringLiteral("Day ") + number(d)});
        days.append(dayID);
        QList<qint64> rolls;
        // Each camera gets one roll a day: the second camera on day 3 has "B003".
        for (int c = 0; c < cameras; ++c)
            rolls.append(cameraRoll({types[c], QString::fromLatin1(letters[c]) + number(d, 3)}));
        for (int s = 1; s <= shape.shotsPerDay; ++s) {
            // Day 2, shot 5 gives "2/5", used both in the shot's row and as the text of its slate.
            const QString slates = number(d) + QStringLiteral("/") + number(s);
            const qint64 shotID =
                shot({dayID, qint64(s), slates, QStringLiteral("Shot ") + slates, QStringLiteral("Regular")});
            const qint64 slateID = slate({shotID, slates});
            // The inner insert runs first and supplies the scene's key. Each shot gets a scene of
            // its own and only one link to it; a second link would make the day's join return
            // every clip of the shot twice.
            shotScene({shotID, scene({number(++sceneNumber)})});
            QList<qint64> settings;
            // Camera and setting are made once per shot, and all its takes refer to them through
            // settings.
            for (int c = 0; c < cameras; ++c) {
                const qint64 cameraID = camera({shotID, slateID, types[c], QStringLiteral("dolly")});
                settings.append(cameraSetting({cameraID, QStringLiteral("for the editor"),
                                               QStringLiteral("over the shoulder"), QStringLiteral("50mm")}));
            }
            for (int t = 1; t <= shape.takesPerShot; ++t) {
                // Shot 2, take 3 starts at 10:15. The minutes come round again at take 12, so
                // takes are told apart by number, not by time.
                const QString start = date + QStringLiteral(" %1:%2:00")
                                                 .arg(8 + s, 2, 10, QLatin1Char('0'))
                                                 .arg(t * 5 % 60, 2, 10, QLatin1Char('0'));
                // The same time serves as start and end, here and in the clips.
                const qint64 takeID = take({shotID, qint64(t), start, start, QStringLiteral("fine")});
                for (int c = 0; c < cameras; ++c) {
                    const qint64 settingID = takeCameraSetting({takeID, settings[c]});
                    // Every third take (3, 6, 9 and so on) is marked "Circle" on all its cameras,
                    // the others "Active".
                    clip({settingID, QStringLiteral("01:00:00:00"), QStringLiteral("01:00:42:12"), start,
                          start, rolls[c], number(d), QStringLiteral("good"), number(++clipNumber),
                          QString::fromLatin1(t % 3 == 0 ? "Circle" : "Active")});
                }
            }
        }
    }
}

// A NULL column comes back as a null pointer with length 0 and so becomes a null QString, which
// compares equal to an empty one.
QString text(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// An unset value becomes a null string, the same result text() gives for NULL, so the two ways of
// reading agree on empty fields.
QString textOf(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

} // namespace

LargeProduction::LargeProduction(const Shape& shape)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    const QString path = this->path();
    const QString source = ResourcePaths::productionTemplate();
    // QFile::copy does not overwrite, so it also fails when something already stands at the path.
    if (source.isEmpty() || !QFile::copy(source, path))
        throw std::runtime_error("cannot copy the production template");
    // The copy takes over the template's permissions; from a read-only template it could not be
    // opened for writing.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Without SQLITE_OPEN_CREATE a missing file is an error here instead of a new, empty database.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(m_db, "cannot open the copy");
    // One transaction round all the inserts spares a commit for each row, which would dominate the
    // time for a large shape.
    run(m_db, "BEGIN");
    writeRows(m_db, shape, m_days);
    run(m_db, "COMMIT");
    // Gathers the statistics SQLite's planner uses. It comes after the rows, or it would describe
    // the tables as the template left them.
    run(m_db, "ANALYZE");
    // Created once the rows are committed, on the same connection that wrote them.
    m_production = std::make_unique<Production>(m_db);
    store_lists::addMissingEntries(*m_production);
}

// Order matters: the store is emptied while its connection is open, then destroyed, and only then
// is the connection closed. The folder is a member and goes after this body, when the file is no
// longer in use.
LargeProduction::~LargeProduction()
{
    if (m_production) {
        ProductionFile::emptyStore(*m_production);
        m_production.reset();
    }
    sqlite3_close(m_db);
}

bool PlainRow::sameAs(const PlainRow& o) const
{
    // The start and end times of take and clip are filled in by both readers but not compared, so
    // rows differing only there count as the same. Recorded times are compared as float: 0.1 held
    // as a double and 0.1 that has passed through a float differ as doubles but are equal here.
    return shotID == o.shotID && shootDayID == o.shootDayID && shotNumber == o.shotNumber &&
           slates == o.slates && description == o.description && shotType == o.shotType &&
           takeID == o.takeID && takeNumber == o.takeNumber && takeTypeID == o.takeTypeID &&
           synchedWithCODEX == o.synchedWithCODEX && takeNotes == o.takeNotes &&
           takeCameraSettingID == o.takeCameraSettingID && clipID == o.clipID &&
           cameraRollID == o.cameraRollID && selectTypeID == o.selectTypeID &&
           takeComplete == o.takeComplete && tailSlate == o.tailSlate && timeCodeIn == o.timeCodeIn &&
           timeCodeOut == o.timeCodeOut && soundRoll == o.soundRoll && comments == o.comments &&
           selectComments == o.selectComments && clipNumber == o.clipNumber && clipStatus == o.clipStatus &&
           technicalComments == o.technicalComments && float(recordedTime) == float(o.recordedTime) &&
           cameraSettingID == o.cameraSettingID && shotLookID == o.shotLookID &&
           shutterAngleID == o.shutterAngleID && vfxFlag == o.vfxFlag &&
           editorDescription == o.editorDescription && shotDescription == o.shotDescription &&
           lens == o.lens && filter == o.filter && fOrTStop == o.fOrTStop && lensHeight == o.lensHeight &&
           frameRate == o.frameRate && characterDistance == o.characterDistance &&
           effectsNotes == o.effectsNotes && cameraID == o.cameraID && cameraTypeID == o.cameraTypeID &&
           cameraModeID == o.cameraModeID && setupID == o.setupID && shotSpecial == o.shotSpecial &&
           slateID == o.slateID && slate == o.slate && shotSceneID == o.shotSceneID && sceneID == o.sceneID &&
           shotOrder == o.shotOrder && sceneNumber == o.sceneNumber;
}

DayRowReader::DayRowReader(sqlite3* db)
{
    // These are inner joins, so a take without a clip, or a camera without a slate, yields no row,
    // and a shot with two scenes yields each clip twice. There is no ORDER BY; differenceBetween
    // does its own sorting. A column added here needs its read at the same place in
    // DayRowReader::read.
    static const char sql[] =
        "SELECT tblShot.ShotID,tblShot.ShootDayID,tblShot.ShotNumber,tblShot.Slates,tblShot.Description,"
        "tblShot.ShotType,"
        "tblTake.TakeID,tblTake.TakeNumber,tblTake.TakeTypeID,tblTake.SynchedWithCODEX,tblTake.StartDateTime,"
        "tblTake.EndDateTime,tblTake.TakeNotes,"
        "tblTakeCameraSetting.TakeCameraSettingID,"
        "tblClip.ClipID,tblClip.CameraRollID,tblClip.SelectTypeID,tblClip.TakeComplete,tblClip.TailSlate,"
        "tblClip.TimeCodeIn,tblClip.TimeCodeOut,tblClip.StartDateTime,tblClip.EndDateTime,tblClip.SoundRoll,"
        "tblClip.Comments,tblClip.SelectComments,tblClip.ClipNumber,tblClip.ClipStatus,tblClip."
        "TechnicalComments,"
        "tblClip.RecordedTime,"
        "tblCameraSetting.CameraSettingID,tblCameraSetting.ShotLookID,tblCameraSetting.ShutterAngleID,"
        "tblCameraSetting.VFXFlag,tblCameraSetting.EditorDescription,tblCameraSetting.ShotDescription,"
        "tblCameraSetting.Lens,tblCameraSetting.Filter,tblCameraSetting.FOrTStop,tblCameraSetting.LensHeight,"
        "tblCameraSetting.FrameRate,tblCameraSetting.CharacterDistance,tblCameraSetting.EffectsNotes,"
        "tblCamera.CameraID,tblCamera.CameraTypeID,tblCamera.CameraModeID,tblCamera.SetupID,tblCamera."
        "ShotSpecial,"
        "tblSlate.SlateID,tblSlate.Slate,"
        "tblShotScene.ShotSceneID,tblShotScene.SceneID,tblShotScene.ShotOrder,tblScene.SceneNumber "
        "FROM tblShot "
        "JOIN tblTake ON tblTake.ShotID = tblShot.ShotID "
        "JOIN tblTakeCameraSetting ON tblTakeCameraSetting.TakeID = tblTake.TakeID "
        "JOIN tblClip ON tblClip.TakeCameraSettingID = tblTakeCameraSetting.TakeCameraSettingID "
        "JOIN tblCameraSetting ON tblCameraSetting.CameraSettingID = tblTakeCameraSetting.CameraSettingID "
        "JOIN tblCamera ON tblCamera.CameraID = tblCameraSetting.CameraID "
        "JOIN tblSlate ON tblSlate.SlateID = tblCamera.SlateID "
        "JOIN tblShotScene ON tblShotScene.ShotID = tblShot.ShotID "
        "JOIN tblScene ON tblScene.SceneID = tblShotScene.SceneID "
        "WHERE tblShot.ShootDayID = ?";
    if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        fail(db, "cannot prepare the day's join");
}

DayRowReader::~DayRowReader()
{
    // Has to happen before the connection is closed; the reader does not own that connection.
    sqlite3_finalize(m_statement);
}

// Can be called again for one day after another with the same prepared statement; a day without
// clips gives an empty list.
QList<PlainRow> DayRowReader::read(qint64 shootDayID)
{
    QList<PlainRow> rows;
    sqlite3_stmt* s = m_statement;
    sqlite3_bind_int64(s, 1, shootDayID);
    while (sqlite3_step(s) == SQLITE_ROW) {
        PlainRow r;
        int c = 0;
        // Both helpers share the counter c and move it on by one column, so each call takes the
        // next column of the SELECT. Swapping two lines below would put values into the wrong
        // fields.
        auto integer = [&] { return qint64(sqlite3_column_int64(s, c++)); };
        auto string = [&] { return text(s, c++); };
        r.shotID = integer();
        r.shootDayID = integer();
        r.shotNumber = integer();
        r.slates = string();
        r.description = string();
        r.shotType = string();
        r.takeID = integer();
        r.takeNumber = integer();
        r.takeTypeID = integer();
        r.synchedWithCODEX = integer();
        r.takeStart = string();
        r.takeEnd = string();
        r.takeNotes = string();
        r.takeCameraSettingID = integer();
        r.clipID = integer();
        r.cameraRollID = integer();
        r.selectTypeID = integer();
        r.takeComplete = integer();
        r.tailSlate = integer();
        r.timeCodeIn = string();
        r.timeCodeOut = string();
        r.clipStart = string();
        r.clipEnd = string();
        r.soundRoll = string();
        r.comments = string();
        r.selectComments = string();
        r.clipNumber = string();
        r.clipStatus = string();
        r.technicalComments = string();
        // The one floating-point column is read directly, but it has to advance the same counter
        // or every field after it would shift.
        r.recordedTime = sqlite3_column_double(s, c++);
        r.cameraSettingID = integer();
        r.shotLookID = integer();
        r.shutterAngleID = integer();
        r.vfxFlag = integer();
        r.editorDescription = string();
        r.shotDescription = string();
        r.lens = string();
        r.filter = string();
        r.fOrTStop = string();
        r.lensHeight = string();
        r.frameRate = string();
        r.characterDistance = string();
        r.effectsNotes = string();
        r.cameraID = integer();
        r.cameraTypeID = integer();
        r.cameraModeID = integer();
        r.setupID = integer();
        r.shotSpecial = string();
        r.slateID = integer();
        r.slate = string();
        r.shotSceneID = integer();
        r.sceneID = integer();
        r.shotOrder = integer();
        r.sceneNumber = string();
        rows.append(r);
    }
    // Ends the read and lets the next call bind another day.
    sqlite3_reset(s);
    return rows;
}

// Each group of fields is copied only if the row has that record; otherwise the fields keep the
// initial values of PlainRow.
PlainRow plainRowOf(const CompleteClip& row)
{
    PlainRow r;
    if (const auto& shot = row.shot()) {
        r.shotID = shot->shotID();
        r.shootDayID = shot->shootDayID();
        r.shotNumber = shot->shotNumber();
        r.slates = textOf(shot->slates());
        r.description = textOf(shot->description());
        r.shotType = textOf(shot->shotType());
    }
    if (const auto& take = row.take()) {
        r.takeID = take->takeID();
        r.takeNumber = take->takeNumber();
        r.takeTypeID = take->takeTypeID();
        r.synchedWithCODEX = take->synchedWithCODEX();
        r.takeStart = textOf(take->startDateTime());
        r.takeEnd = textOf(take->endDateTime());
        r.takeNotes = textOf(take->takeNotes());
    }
    if (const auto& setting = row.takeCameraSetting())
        r.takeCameraSettingID = setting->takeCameraSettingID();
    if (const auto& clip = row.clip()) {
        r.clipID = clip->clipID();
        r.cameraRollID = clip->cameraRollID();
        r.selectTypeID = clip->selectTypeID();
        r.takeComplete = clip->takeComplete();
        r.tailSlate = clip->tailSlate();
        r.timeCodeIn = textOf(clip->timeCodeIn());
        r.timeCodeOut = textOf(clip->timeCodeOut());
        r.clipStart = textOf(clip->startDateTime());
        r.clipEnd = textOf(clip->endDateTime());
        r.soundRoll = textOf(clip->soundRoll());
        r.comments = textOf(clip->comments());
        r.selectComments = textOf(clip->selectComments());
        r.clipNumber = textOf(clip->clipNumber());
        r.clipStatus = textOf(clip->clipStatus());
        r.technicalComments = textOf(clip->technicalComments());
        r.recordedTime = clip->recordedTime();
    }
    if (const auto& setting = row.cameraSetting()) {
        r.cameraSettingID = setting->cameraSettingID();
        r.shotLookID = setting->shotLookID();
        r.shutterAngleID = setting->shutterAngleID();
        r.vfxFlag = setting->vfxFlag();
        r.editorDescription = textOf(setting->editorDescription());
        r.shotDescription = textOf(setting->shotDescription());
        r.lens = textOf(setting->lens());
        r.filter = textOf(setting->filter());
        r.fOrTStop = textOf(setting->fOrTStop());
        r.lensHeight = textOf(setting->lensHeight());
        r.frameRate = textOf(setting->frameRate());
        r.characterDistance = textOf(setting->characterDistance());
        r.effectsNotes = textOf(setting->effectsNotes());
    }
    if (const auto& camera = row.camera()) {
        r.cameraID = camera->cameraID();
        r.cameraTypeID = camera->cameraTypeID();
        r.cameraModeID = camera->cameraModeID();
        r.setupID = camera->setupID();
        r.shotSpecial = textOf(camera->shotSpecial());
    }
    if (const auto& slate = row.slate()) {
        r.slateID = slate->slateID();
        r.slate = textOf(slate->slate());
    }
    // Only the first scene link is taken, whereas the join returns a row for each. The two agree
    // for shots with one link, as writeRows makes them. The scene number comes through the link
    // here and from tblScene in the join.
    if (!row.shotScenes().isEmpty()) {
        const auto& shotScene = row.shotScenes().first();
        r.shotSceneID = shotScene->shotSceneID();
        r.sceneID = shotScene->sceneID();
        r.shotOrder = shotScene->shotOrder();
        r.sceneNumber = textOf(shotScene->sceneNumber());
    }
    return r;
}

// Takes its lists by value because it sorts them; the caller's order is left alone.
QString differenceBetween(QList<PlainRow> expected, QList<PlainRow> actual)
{
    // Both sides are brought into clip order so that they can be compared position by position.
    // This relies on one row per clip, as rows with equal keys may end up in either order.
    auto byClip = [](const PlainRow& a, const PlainRow& b) { return a.clipID < b.clipID; };
    std::sort(expected.begin(), expected.end(), byClip);
    std::sort(actual.begin(), actual.end(), byClip);
    // Checked first because the loop uses one index for both lists. The expected count comes first
    // in the message: "48 rows against 47".
    if (expected.size() != actual.size())
        return QStringLiteral("%1 rows against %2").arg(expected.size()).arg(actual.size());
    // Stops at the first pair that differs and names the expected row's clip, even when the actual
    // row belongs to another.
    for (qsizetype i = 0; i < expected.size(); ++i)
        if (!expected.at(i).sameAs(actual.at(i)))
            return QStringLiteral("the rows of clip %1 differ").arg(expected.at(i).clipID);
    // An empty answer means the lists agree.
    return QString();
}

} // namespace large_production
