/*
 * Builds the SQL for a described table, runs it through SQLite and turns failures into
 * DatabaseError, without knowing the record's class. The header's templates drive it: a
 * StatementUse fetches or prepares the statement, the bind functions fill its parameters, and a
 * step runs it. Saves and deletes open a ChangeGroup between binding and stepping, so that its
 * savepoint covers both the write and its change rows. Statements with a slot are shared through
 * the owner's registry, so two overlapping uses of one slot would work on the same cursor and
 * bindings.
 */
#include "store/RecordProtocol.h"

#include "store/Production.h"
#include "store/XmlText.h"

namespace record
{

namespace
{

// SQLite keeps only the latest error of a connection, so this must be read before another call on
// it can replace the message.
QString connectionMessage(sqlite3* database)
{
    return database ? QString::fromUtf8(sqlite3_errmsg(database)) : QStringLiteral("no database");
}

// The suffix follows each part, the last included: SceneLineID and TakeID with "=?" give
// "SceneLineID=?,TakeID=?".
QByteArray joined(const QList<QByteArray>& parts, const char* suffix)
{
    QByteArray out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += ',';
        out += parts.at(i);
        out += suffix;
    }
    return out;
}

QByteArray marks(qsizetype count)
{
    QByteArray out;
    for (qsizetype i = 0; i < count; ++i)
        out += i > 0 ? ",?" : "?";
    return out;
}

} // namespace

DescriptionCore::DescriptionCore(const char* table, const char* keyColumn)
    : m_table(QString::fromUtf8(table)), m_tableUtf8(table), m_keyColumn(keyColumn)
{
}

QByteArray DescriptionCore::statementText(Verb verb) const
{
    const QByteArray& own = m_texts[int(verb)];
    if (!own.isEmpty())
        return own;
    switch (verb) {
    case Verb::Load:
        return "SELECT " + joined(m_columnNames, "") + " FROM " + m_tableUtf8 + " WHERE " + m_keyColumn +
               "=?";
    case Verb::Save:
        return "UPDATE " + m_tableUtf8 + " SET " + joined(m_columnNames, "=?") + " WHERE " + m_keyColumn +
               "=?";
    case Verb::Insert:
        return "INSERT INTO " + m_tableUtf8 + " (" + joined(m_columnNames, "") + ") VALUES (" +
               marks(m_columnNames.size()) + ")";
    // The extra mark is the key's, at parameter 1, which is why insertWithKey() binds the columns
    // from 2 on.
    case Verb::InsertWithKey:
        return "INSERT INTO " + m_tableUtf8 + " (" + m_keyColumn + "," + joined(m_columnNames, "") +
               ") VALUES (" + marks(m_columnNames.size() + 1) + ")";
    case Verb::Delete:
        return "DELETE FROM " + m_tableUtf8 + " WHERE " + m_keyColumn + "=?";
    }
    return QByteArray();
}

QByteArray DescriptionCore::rowsText() const
{
    // A load text of its own may join other tables, and its result columns need not match the
    // plain list that loadRow() reads by position.
    Q_ASSERT_X(m_texts[int(Verb::Load)].isEmpty(), "record::DescriptionCore::rowsText",
               "a class with a load of its own reads no plain rows");
    return "SELECT " + m_keyColumn + "," + joined(m_columnNames, "") + " FROM " + m_tableUtf8;
}

namespace detail
{

StatementUse::StatementUse(RecordOwner* owner, const DescriptionCore& d, Verb verb, const char* operation)
    : m_database(owner->recordDatabase())
{
    if (!m_database)
        failWithoutOwner(d, operation);
    const int slot = d.slot(verb);
    if (slot >= 0)
        m_statement = owner->recordStatement(slot);
    if (m_statement)
        return;
    const QByteArray sql = d.statementText(verb);
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(m_database, sql.constData(), int(sql.size()), &prepared, nullptr) != SQLITE_OK) {
        // After a failed prepare the pointer is null, and finalizing null does nothing.
        sqlite3_finalize(prepared);
        throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, m_database, d.sourcePath(),
                                            QString::fromLatin1(operation));
    }
    m_statement = prepared;
    // A registered statement outlives this object, while one without a slot belongs to it and is
    // finalized by the destructor.
    if (slot >= 0)
        owner->setRecordStatement(slot, prepared);
    else
        m_oneShot = true;
}

StatementUse::~StatementUse()
{
    // A reset keeps the statement's bindings, so each use has to bind its parameters again before
    // stepping.
    if (m_oneShot)
        sqlite3_finalize(m_statement);
    else if (m_statement)
        sqlite3_reset(m_statement);
}

int StatementUse::step()
{
    // Extended result codes carry the primary code in their low byte: 2067 (a unique constraint)
    // becomes 19, SQLITE_CONSTRAINT. Callers can therefore compare with the plain codes.
    const int rc = sqlite3_step(m_statement) & 0xff;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_message = connectionMessage(m_database);
    return rc;
}

// The reset ends the write before the caller logs change rows or closes the savepoint. The message
// was already taken in step(), so it survives whatever the connection does next.
int StatementUse::stepAndReset()
{
    const int rc = step();
    sqlite3_reset(m_statement);
    return rc;
}

// Keeps a reference to d and the bare text pointers, so all of them must outlive the group.
ChangeGroup::ChangeGroup(Production* store, sqlite3* database, const DescriptionCore& d,
                         const char* failureText, const char* operation)
    : m_store(store), m_description(d), m_failureText(failureText), m_operation(operation)
{
    // Left uncommitted (the write, or one of its change rows, failed), neither stays.
    if (m_store)
        m_savepoint.emplace(database, "record_write",
                            Savepoint::Failure{failureText, d.sourcePath(), QString::fromLatin1(operation)});
}

// Needs a store, so callers check active() first. The throw leaves the savepoint uncommitted,
// which undoes the write as well.
void ChangeGroup::log(const char* changeType, qint64 key, const QString& columnName)
{
    if (!m_store->logTableChangeType(QString::fromLatin1(changeType), m_description.table(), key, columnName))
        fail(m_failureText, connectionMessage(m_store->database()), m_description, m_operation);
}

// Does nothing without a savepoint, so save() and remove() can call it whether or not they log.
void ChangeGroup::commit()
{
    if (m_savepoint)
        m_savepoint->commit();
}

Production* changeLogFor(RecordOwner* owner, const DescriptionCore& d, qint64 key)
{
    Production* store = owner->changeLogStore();
    if (!store || store->isMainUnit())
        return nullptr;
    // With a MaxID of 100, a change to key 100 is logged and one to key 101 is not.
    if (key > store->maxIDForTableName(d.table()))
        return nullptr;
    return store;
}

void fail(const char* fixedText, const QString& message, const DescriptionCore& d, const char* operation)
{
    throw DatabaseError(DatabaseError::formatted(fixedText, message), d.sourcePath(),
                        QString::fromLatin1(operation));
}

// Serves a null owner and an owner without a connection alike; the message is "no database" in
// both cases.
void failWithoutOwner(const DescriptionCore& d, const char* operation)
{
    fail(DatabaseError::PrepareFailed, connectionMessage(nullptr), d, operation);
}

const char* insertFailedText(const DescriptionCore& d)
{
    return d.failureTexts() == FailureTexts::PickLists ? DatabaseError::PickListsInsertFailed
                                                       : DatabaseError::InsertFailed;
}

const char* deleteFailedText(const DescriptionCore& d)
{
    return d.failureTexts() == FailureTexts::PickLists ? DatabaseError::PickListsDeleteFailed
                                                       : DatabaseError::DeleteFailed;
}

void bindInteger(sqlite3_stmt* statement, int parameter, qint64 value)
{
    // Release builds drop the assertion and leave rc unread, hence the attribute.
    [[maybe_unused]] const int rc = sqlite3_bind_int64(statement, parameter, value);
    Q_ASSERT(rc == SQLITE_OK);
}

void bindReal(sqlite3_stmt* statement, int parameter, float value)
{
    [[maybe_unused]] const int rc = sqlite3_bind_double(statement, parameter, double(value));
    Q_ASSERT(rc == SQLITE_OK);
}

void bindText(sqlite3_stmt* statement, int parameter, const Text& value)
{
    int rc = SQLITE_OK;
    if (!value) {
        rc = sqlite3_bind_null(statement, parameter);
    } else {
        // An empty text binds as '' (a non-null pointer with no bytes), never as NULL.
        const QByteArray utf8 = value->toUtf8();
        const char* bytes = utf8.constData() ? utf8.constData() : "";
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // at the end of this block, before the statement is stepped.
        rc = sqlite3_bind_text(statement, parameter, bytes, int(utf8.size()), SQLITE_TRANSIENT);
    }
    Q_ASSERT(rc == SQLITE_OK);
    Q_UNUSED(rc);
}

QString readText(sqlite3_stmt* statement, int column, bool* hasValue)
{
    // The length first: most stored texts are empty, and an empty one (or a NULL) needs no second
    // call. The length is that of the UTF-8 text the next call answers.
    const int bytes = sqlite3_column_bytes(statement, column);
    // Zero bytes can mean NULL or an empty text; only the column type tells them apart.
    if (bytes == 0) {
        if (hasValue)
            *hasValue = sqlite3_column_type(statement, column) != SQLITE_NULL;
        return QStringLiteral("");
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (hasValue)
        *hasValue = text != nullptr;
    if (!text)
        return QStringLiteral("");
    // Copies the bytes, since SQLite's pointer is good only until the statement is stepped or
    // reset.
    return QString::fromUtf8(text, bytes);
}

int resultColumnCount(sqlite3_stmt* statement)
{
    return sqlite3_column_count(statement);
}

// The rowid is kept per connection, so it must be read before another insert runs there.
qint64 lastInsertRowID(sqlite3* database)
{
    return sqlite3_last_insert_rowid(database);
}

QString xmlInteger(qint64 value)
{
    return QString::number(value);
}

// Gives six decimals whatever the value: 1.5 becomes "1.500000".
QString xmlReal(float value)
{
    return QString::number(double(value), 'f', 6);
}

// No text gives empty content, so xml() still writes the element's opening and closing tags.
QString xmlText(const Text& value)
{
    return value ? XmlText::escape(*value) : QString();
}

} // namespace detail

} // namespace record
