/*
 * Maps a camera mode type to its table row. The record description names the key, the owning pick
 * lists and the SQL statements, and the constructor and storage methods pass it on with the item.
 * Only the insert under a given key adds handling of its own, a log line for one kind of failure.
 */
#include "Shared_Classes/Picklist_Classes/CameraModeType.h"

#include "platform/core/Log.h"
#include "store/PickLists.h"

const record::Description<CameraModeType>& CameraModeType::recordDescription()
{
    static const auto description = itemDescription<CameraModeType>(
        "tblCameraModeType", "CameraModeTypeID", &CameraModeType::m_cameraModeTypeID,
        &CameraModeType::m_pickLists, "CameraModeType", PickListStatement::cameraModeType_init_statement,
        PickListStatement::cameraModeType_save_statement, PickListStatement::cameraModeType_insert_statement,
        PickListStatement::cameraModeType_insertWithID_statement,
        PickListStatement::cameraModeType_delete_statement);
    return description;
}

CameraModeType::CameraModeType(qint64 primaryKey, PickLists* pickLists)
    : m_pickLists(pickLists), m_cameraModeTypeID(primaryKey)
{
    record::load(*this, recordDescription());
}

void CameraModeType::save()
{
    record::save(*this, recordDescription());
}

void CameraModeType::insertIntoDatabase(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void CameraModeType::insertIntoDatabaseWithID(PickLists* pickLists)
{
    m_pickLists = pickLists;
    try {
        record::insertWithKey(*this, recordDescription());
    } catch (const DatabaseError& error) {
        // Only a failure to prepare the statement is logged. SQLite keeps the message per
        // connection and later calls may replace it, so it is read here at once.
        if (error.text().startsWith(QLatin1String("Error: failed to prepare statement")))
            qCWarning(lcCorvina).noquote() << "Error inserting camera mode type:"
                                           << QString::fromUtf8(sqlite3_errmsg(pickLists->database()));
        // The bare throw passes the same exception on, logged or not, so the caller still learns
        // of the failure.
        throw;
    }
}

void CameraModeType::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
