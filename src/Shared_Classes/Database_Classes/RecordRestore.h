#pragma once

// Pieces that several record classes of the lined script and the attachments share on top of the
// record protocol:
//   - RecordSavepoint: several writes as one unit (a camera line's undo step, the removal of
//     duplicate parts), nested in whatever transaction the caller runs;
//   - restoreUnderKey: a removed record brought back as a row under its former key;
//   - prepareInsertLoggingFailure: the insert statement prepared up front, so that a failure
//     reaches the log as "Error: <message>" before it is raised.

#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/RecordProtocol.h"
#include "store/Savepoint.h"

#include <QString>

#include <sqlite3.h>

namespace record
{

// The store's guard under the record classes' signature: released by commit(), rolled back when it
// goes uncommitted (an exception on the way). A connection of null makes it do nothing. name must be
// a fixed identifier; a savepoint or a release that fails raises failureText.
class RecordSavepoint : public Savepoint
{
public:
    RecordSavepoint(sqlite3* database, const char* name, const char* failureText, const QString& sourcePath,
                    const char* operation)
        : Savepoint(database, name, {failureText, sourcePath, QString::fromLatin1(operation)})
    {
    }
};

namespace restore
{

// Removes the 'D' row that the deletion of (table, key) left in the unit file's change log. Answers
// false when the change log could not be written (the connection's message tells why).
bool forgetDeletion(sqlite3* database, const QString& table, qint64 key);

// Logs "Error: <message>" for a statement that would not prepare.
void logPrepareFailure(sqlite3* database);

} // namespace restore

// Inserts the record as a row under its own key. A read-only file ends it quietly; any other result
// but done raises the insert failure (a key still present among them). Nothing is logged: when the
// record's deletion was logged in a unit file (its key is not above the table's MaxID), that 'D'
// row is taken back in the same savepoint, so a merge does not delete the restored row again. The
// key and the dirty mark stay as they are.
template <class R> void restoreUnderKey(R& record, const Description<R>& d, const char* operation)
{
    RecordOwner* owner = d.ownerOf(record);
    if (!owner)
        detail::failWithoutOwner(d, operation);
    const qint64 key = record.*(d.key());
    detail::StatementUse use(owner, d, Verb::InsertWithKey, operation);
    detail::bindInteger(use.get(), 1, key);
    bindColumns(use.get(), record, d, 2);

    Production* store = detail::changeLogFor(owner, d, key);
    RecordSavepoint savepoint(store ? use.database() : nullptr, "record_restore", detail::insertFailedText(d),
                              d.sourcePath(), operation);
    const int rc = use.stepAndReset();
    if (rc == SQLITE_READONLY)
        return;
    if (rc != SQLITE_DONE)
        detail::fail(detail::insertFailedText(d), use.message(), d, operation);
    if (store && !restore::forgetDeletion(use.database(), d.table(), key))
        detail::fail(detail::insertFailedText(d), QString::fromUtf8(sqlite3_errmsg(use.database())), d,
                     operation);
    savepoint.commit();
}

// Fills the registry's insert slot of the class when it is still empty. A statement that does not
// prepare is logged as "Error: <message>" and then raised as the prepare failure.
template <class R> void prepareInsertLoggingFailure(const R& record, const Description<R>& d)
{
    RecordOwner* owner = d.ownerOf(record);
    const int slot = d.slot(Verb::Insert);
    if (!owner || slot < 0 || owner->recordStatement(slot))
        return;
    sqlite3* database = owner->recordDatabase();
    if (!database)
        return;
    const QByteArray sql = d.statementText(Verb::Insert);
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database, sql.constData(), int(sql.size()), &prepared, nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        restore::logPrepareFailure(database);
        throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, database, d.sourcePath(),
                                            QStringLiteral("insertIntoDatabase"));
    }
    owner->setRecordStatement(slot, prepared);
}

} // namespace record
