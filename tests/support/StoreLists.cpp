/*
 * Reads the keys of the shoot-day and camera-roll tables straight from the store's database and
 * appends an object for each key the store does not find by ID; objects already in the lists are
 * kept.
 */
#include "support/StoreLists.h"

#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <sqlite3.h>

namespace store_lists
{

namespace
{

QList<qint64> keysOf(sqlite3* db, const char* sql)
{
    // A query that cannot be prepared gives the same empty list as an empty table.
    QList<qint64> keys;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW)
            keys.append(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return keys;
}

} // namespace

void addMissingEntries(Production& store)
{
    bool daysAdded = false;
    for (const qint64 key :
         keysOf(store.database(), "SELECT ShootDayID FROM tblShootDay ORDER BY ShootDayID")) {
        if (!store.shootDayForID(key)) {
            store.shootDays().append(std::make_shared<ShootDay>(key, &store));
            daysAdded = true;
        }
    }
    // The stable sort keeps days that compare equal in their order; camera rolls stay as appended,
    // new ones by key.
    if (daysAdded)
        record::stableSort(store.shootDays(), &ShootDay::sortByShootDay);
    for (const qint64 key :
         keysOf(store.database(), "SELECT CameraRollID FROM tblCameraRoll ORDER BY CameraRollID"))
        if (!store.cameraRollForID(key))
            store.cameraRolls().append(std::make_shared<CameraRoll>(key, &store));
}

} // namespace store_lists
