// The questions windows ask of the camera rolls, shoot days and script revisions beyond a lookup by
// key: the current roll of a camera type, the last clip and sound roll numbers, today's shoot day.
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Utilities.h"

#include <sqlite3.h>

namespace
{

bool textEquals(const record::Text& held, const QString& text)
{
    return held.has_value() && *held == text;
}

// The last element of the list that qualifies, or null.
template <class T, class Qualifies>
std::shared_ptr<T> lastWhere(const QList<std::shared_ptr<T>>& list, Qualifies qualifies)
{
    std::shared_ptr<T> candidate;
    for (const auto& record : list)
        if (qualifies(*record))
            candidate = record;
    return candidate;
}

template <class T, class Qualifies>
std::shared_ptr<T> firstWhere(const QList<std::shared_ptr<T>>& list, Qualifies qualifies)
{
    for (const auto& record : list)
        if (qualifies(*record))
            return record;
    return nullptr;
}

// A statement of its own, finalized when it goes.
class OneShot
{
public:
    OneShot(sqlite3* database, const char* sql)
    {
        if (database && sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
        }
    }
    ~OneShot() { sqlite3_finalize(m_statement); }
    OneShot(const OneShot&) = delete;
    OneShot& operator=(const OneShot&) = delete;

    explicit operator bool() const { return m_statement != nullptr; }
    sqlite3_stmt* get() const { return m_statement; }
    bool step() const { return m_statement && (sqlite3_step(m_statement) & 0xff) == SQLITE_ROW; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// The key in column 0 of the last row (NULL as 0); 0 when the statement cannot run.
qint64 lastRowKey(const OneShot& statement)
{
    qint64 key = 0;
    while (statement.step())
        key = sqlite3_column_int64(statement.get(), 0);
    return key;
}

// The text of one column of the clip with the key, from its last row; none when there is none.
record::Text clipText(sqlite3* database, const char* sql, qint64 clipID)
{
    OneShot read(database, sql);
    if (!read)
        return std::nullopt;
    sqlite3_bind_int64(read.get(), 1, clipID);
    record::Text text;
    while (read.step()) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
        text = bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(read.get(), 0)) : QString();
    }
    return text;
}

} // namespace

std::shared_ptr<CameraRoll> Production::lastCameraRollForCameraType(qint64 cameraTypeID) const
{
    return lastWhere(m_cameraRolls,
                     [&](const CameraRoll& roll) { return roll.cameraTypeID() == cameraTypeID; });
}

QList<std::shared_ptr<CameraRoll>> Production::lastCameraRolls()
{
    record::stableSort(m_cameraRolls, &CameraRoll::sortByCameraThenRoll);
    m_cameraRollIndex.invalidate();
    QList<qint64> cameraTypes;
    for (const auto& roll : std::as_const(m_cameraRolls))
        if (!cameraTypes.contains(roll->cameraTypeID()))
            cameraTypes.append(roll->cameraTypeID());
    QList<std::shared_ptr<CameraRoll>> lastRolls;
    for (const qint64 cameraType : std::as_const(cameraTypes))
        if (auto roll = lastCameraRollForCameraType(cameraType))
            lastRolls.append(std::move(roll));
    return lastRolls;
}

std::shared_ptr<CameraRoll> Production::cameraRollForRollNumber(const QString& rollNumber) const
{
    return firstWhere(m_cameraRolls,
                      [&](const CameraRoll& roll) { return textEquals(roll.rollNumber(), rollNumber); });
}

bool Production::cameraRollAlreadyUsed(const QString& rollNumber, qint64 cameraType,
                                       qint64 ignoreCameraRollID) const
{
    return firstWhere(m_cameraRolls, [&](const CameraRoll& roll) {
               return roll.cameraTypeID() == cameraType && textEquals(roll.rollNumber(), rollNumber) &&
                      roll.cameraRollID() != ignoreCameraRollID;
           }) != nullptr;
}

QString Production::lastClipNumberForCameraType(qint64 cameraTypeID) const
{
    // The newest clips of the file are looked at first, newest first, stopping at the first
    // numbered clip of the type: the last one of a type in use is nearly always among them, and
    // every clip above it is, so the one found there is the last of all. Each clip's camera type is
    // looked up by key (a join would have SQLite read the whole camera table first). Only a type
    // without a numbered clip there costs the walk over all the type's clips.
    OneShot newest(
        database(),
        "SELECT newest.ClipNumber FROM tblClip AS newest WHERE newest.ClipID > (SELECT MAX(ClipID) "
        "FROM tblClip) - 512 AND newest.ClipNumber <> '' AND (SELECT tblCamera.CameraTypeID FROM "
        "tblTakeCameraSetting INNER JOIN tblCameraSetting ON tblTakeCameraSetting.CameraSettingID = "
        "tblCameraSetting.CameraSettingID INNER JOIN tblCamera ON tblCameraSetting.CameraID = "
        "tblCamera.CameraID WHERE tblTakeCameraSetting.TakeCameraSettingID = "
        "newest.TakeCameraSettingID) = ? ORDER BY newest.ClipID DESC LIMIT 1");
    if (!newest)
        return QString();
    sqlite3_bind_int64(newest.get(), 1, cameraTypeID);
    if (newest.step()) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(newest.get(), 0));
        return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(newest.get(), 0)) : QString();
    }
    OneShot all(
        database(),
        "SELECT MAX(ClipID) FROM tblClip INNER JOIN tblTakeCameraSetting ON tblClip.TakeCameraSettingID "
        "= tblTakeCameraSetting.TakeCameraSettingID INNER JOIN tblCameraSetting ON "
        "tblTakeCameraSetting.CameraSettingID = tblCameraSetting.CameraSettingID INNER JOIN "
        "tblCamera on tblCameraSetting.CameraID = tblCamera.CameraID WHERE ClipNumber <> '' AND "
        "CameraTypeID = ?");
    if (!all)
        return QString();
    sqlite3_bind_int64(all.get(), 1, cameraTypeID);
    const qint64 clipID = lastRowKey(all);
    if (clipID == 0)
        return QString();
    return clipText(database(), "SELECT ClipNumber FROM tblClip WHERE ClipID=?", clipID).value_or(QString());
}

record::Text Production::getLastSoundRoll()
{
    const qint64 clipID =
        lastRowKey(OneShot(database(), "SELECT MAX(ClipID) FROM tblClip WHERE SoundRoll > 0"));
    if (clipID == 0)
        return m_lastSoundRoll;
    const record::Text soundRoll =
        clipText(database(), "SELECT SoundRoll FROM tblClip WHERE ClipID=?", clipID);
    if (!soundRoll ||
        Utilities::integerValue(*soundRoll) < Utilities::integerValue(m_lastSoundRoll.value_or(QString())))
        return m_lastSoundRoll;
    setLastSoundRoll(soundRoll);
    // A file that may not be written keeps the value in memory only.
    save();
    return soundRoll;
}

std::shared_ptr<ShootDay> Production::shootDayForDate(const QString& shootDate, qint64 unitID) const
{
    return firstWhere(m_shootDays, [&](const ShootDay& day) {
        return textEquals(day.shootDate(), shootDate) && day.unitID() == unitID;
    });
}

std::shared_ptr<ShootDay> Production::lastShootDayForUnitID(qint64 unitID) const
{
    return lastWhere(m_shootDays, [&](const ShootDay& day) { return day.unitID() == unitID; });
}

std::shared_ptr<ShootDay> Production::lastShootDayForMainUnit() const
{
    return lastWhere(m_shootDays, [&](const ShootDay& day) { return day.unitID() == masterUnitID(); });
}

std::shared_ptr<ShootDay> Production::shootDayForDay(qint64 dayNumber) const
{
    return firstWhere(m_shootDays, [&](const ShootDay& day) { return day.day() == dayNumber; });
}

std::shared_ptr<ScriptRevision> Production::firstOpenRevision() const
{
    std::shared_ptr<ScriptRevision> candidate;
    for (const auto& revision : m_scriptRevisions)
        candidate = revision->importDate().value_or(QString()).isEmpty() ? revision : nullptr;
    return candidate;
}
