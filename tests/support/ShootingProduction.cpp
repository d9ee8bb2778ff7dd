/*
 * Fills a production file with a regular grid of shooting rows and, separately, holds and gives
 * back one day's records through the store. addShooting() talks to SQLite directly: a row's key
 * comes back from its insert and serves as the foreign key of the rows below it, so parents are
 * written before children. DayHolders works on a Production, walking from the day's shots down to
 * the clips on retain and from the clips back up on release. SQLite errors are thrown as
 * std::runtime_error.
 */
#include "support/ShootingProduction.h"

#include "store/CachedRecords.h"
#include "store/Production.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace testdb
{

namespace
{

void run(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied and freed before the throw leaves the
        // function.
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text + " in: " + sql);
    }
}

// One prepared INSERT, run again and again with integer values; answers each new row's key.
class Insert
{
public:
    Insert(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql);
    }
    ~Insert() { sqlite3_finalize(m_statement); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Binds the integers to parameters 1, 2, ... and the text, if given, to the one after them, so
    // a text column must come last in the SQL. Bindings survive sqlite3_reset(): a call that
    // leaves a parameter out writes the previous row's value again.
    qint64 operator()(std::initializer_list<qint64> values, const char* text = nullptr)
    {
        int parameter = 1;
        for (const qint64 value : values)
            sqlite3_bind_int64(m_statement, parameter++, value);
        if (text)
            sqlite3_bind_text(m_statement, parameter, text, -1, SQLITE_TRANSIENT);
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_reset(m_statement);
        return sqlite3_last_insert_rowid(m_db);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace

// The default size gives 200 * 25 = 5,000 shots, 5,000 * 4 = 20,000 takes and 20,000 * 3 = 60,000
// clips. One transaction around them spares a commit per row.
QList<qint64> addShooting(sqlite3* db, const ShootingSize& size)
{
    run(db, "BEGIN");
    QList<qint64> days;
    {
        Insert scene(db, "INSERT INTO tblScene (SortOrder,SceneNumber) VALUES (?,?)");
        Insert day(db, "INSERT INTO tblShootDay (Day,UnitID,Title) VALUES (?,?,?)");
        Insert shot(db,
                    "INSERT INTO tblShot (ShootDayID,ShotNumber,ShotType,Slates) VALUES (?,?,'Regular',?)");
        Insert slate(db, "INSERT INTO tblSlate (ShotID,Slate) VALUES (?,?)");
        Insert shotScene(db, "INSERT INTO tblShotScene (ShotID,SceneID,ShotOrder) VALUES (?,?,1)");
        Insert camera(db, "INSERT INTO tblCamera (ShotID,SlateID,CameraTypeID) VALUES (?,?,?)");
        Insert setting(db, "INSERT INTO tblCameraSetting (CameraID) VALUES (?)");
        Insert take(db, "INSERT INTO tblTake (ShotID,TakeNumber) VALUES (?,?)");
        Insert takeSetting(db, "INSERT INTO tblTakeCameraSetting (TakeID,CameraSettingID) VALUES (?,?)");
        Insert clip(db, "INSERT INTO tblClip (TakeCameraSettingID,CameraRollID,ClipNumber) VALUES (?,?,?)");

        std::vector<qint64> scenes;
        for (int n = 1; n <= size.scenes; ++n)
            scenes.push_back(scene({n}, std::to_string(n).c_str()));
        int slateNumber = 0;
        for (int d = 1; d <= size.days; ++d) {
            // Unit 1 here, and the camera types and camera rolls numbered from 1 below, are bare
            // keys: no rows are written for them.
            const qint64 dayID = day({d, 1}, ("Day " + std::to_string(d)).c_str());
            days.append(dayID);
            for (int s = 1; s <= size.shotsPerDay; ++s) {
                const std::string slateText = std::to_string(++slateNumber);
                const qint64 shotID = shot({dayID, s}, slateText.c_str());
                const qint64 slateID = slate({shotID}, slateText.c_str());
                // The running slate number picks the scene in rotation: with 100 scenes, slate 1
                // gets scenes[1] (scene "2") and slate 100 gets scenes[0] (scene "1"). Without
                // scenes the key is 0, which also avoids a modulo by zero.
                shotScene({shotID, scenes.empty() ? 0 : scenes[std::size_t(slateNumber) % scenes.size()]});
                std::vector<qint64> settings;
                for (int c = 1; c <= size.cameras; ++c)
                    settings.push_back(setting({camera({shotID, slateID, c})}));
                for (int t = 1; t <= size.takesPerShot; ++t) {
                    const qint64 takeID = take({shotID, t});
                    for (std::size_t c = 0; c < settings.size(); ++c)
                        clip({takeSetting({takeID, settings[c]}), qint64(c + 1)}, std::to_string(t).c_str());
                }
            }
        }
    }
    run(db, "COMMIT");
    return days;
}

// The loops run over whole arrays, so start from empty holders: retaining a second day on top
// would ask for the first day's child records again.
void DayHolders::retain(Production& production, qint64 shootDayID)
{
    production.retainShotsForShootDayID(shots, shootDayID);
    for (const auto& shot : std::as_const(shots)) {
        const qint64 shotID = shot->shotID();
        production.retainTakes(takes, shotID);
        production.retainCamerasForShotID(cameras, shotID);
        production.retainSlates(slates, shotID);
        production.retainShotScenesForShotID(shotScenes, shotID);
    }
    for (const auto& take : std::as_const(takes))
        production.retainTakeCameraSettingsForTakeID(takeCameraSettings, take->takeID());
    for (const auto& takeSetting : std::as_const(takeCameraSettings)) {
        production.retainClipsForTakeCameraSettingID(clips, takeSetting->takeCameraSettingID());
        production.retainCameraSetting(cameraSettings, takeSetting->cameraSettingID());
    }
}

void DayHolders::release(Production& production)
{
    // Each array is cleared right after it is given back, so a second release() hands the store
    // empty arrays.
    production.releaseClips(clips, false);
    clips.clear();
    production.releaseCameraSettings(cameraSettings, false);
    cameraSettings.clear();
    production.releaseTakeCameraSettings(takeCameraSettings, false);
    takeCameraSettings.clear();
    production.releaseShotScenes(shotScenes, false);
    shotScenes.clear();
    production.releaseSlates(slates, false);
    slates.clear();
    production.releaseCameras(cameras, false);
    cameras.clear();
    production.releaseTakes(takes, false);
    takes.clear();
    production.releaseShots(shots, false);
    shots.clear();
}

} // namespace testdb
