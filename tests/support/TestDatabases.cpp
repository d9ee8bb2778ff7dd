/*
 * Copies the program's template databases into temporary folders and runs SQL on them over plain
 * SQLite handles. Inserts, single-value reads and column listings all go through rows, which
 * prepares, binds, steps and finalizes one statement, while exec takes several statements but no
 * bound values. SQLite errors are reported as non-fatal test failures, so the caller runs on with
 * whatever value came back.
 */
#include "support/TestDatabases.h"

#include "platform/core/ResourcePaths.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testdb
{

namespace
{

// Picks the bind call by the value's type. Whatever is not null, floating point, bytes or text
// goes through toLongLong, so true is bound as 1 and a type with no integer form as 0.
void bindAll(sqlite3* db, sqlite3_stmt* statement, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& value = binds.at(i);
        int rc = SQLITE_OK;
        if (value.isNull()) {
            // SQLite counts parameters from 1, so binds.at(0) fills the first mark.
            rc = sqlite3_bind_null(statement, i + 1);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            rc = sqlite3_bind_double(statement, i + 1, value.toDouble());
        } else if (value.typeId() == QMetaType::QByteArray) {
            // Bytes as a blob, as they stand: a picture is no UTF-8 text.
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy; the local bytes are gone before the
            // statement is stepped.
            rc = sqlite3_bind_blob(statement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else if (value.typeId() == QMetaType::QString) {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        }
        // More values than marks fail here with SQLITE_RANGE; marks left without a value stay NULL
        // and are not reported.
        EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(db);
    }
}

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant();
    default:
        // Text and blobs both come back as a QString that ends at the first zero byte, so select
        // hex(column) to compare binary data.
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
    }
}

bool copyFile(const QString& from, const QString& to)
{
    if (from.isEmpty())
        return false;
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    // The copy takes over the source's permissions, and a read-only template would otherwise give
    // a file that SQLite cannot write.
    QFile(to).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

QString resourcePath(const QString& name)
{
    const QString path = ResourcePaths::find(name);
    EXPECT_FALSE(path.isEmpty()) << "resource missing: " << name.toStdString();
    return path;
}

sqlite3* open(const QString& path, bool readOnly)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database.
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << "cannot open " << path.toStdString();
    // SQLite usually hands out a handle even when opening fails, so the result still has to go to
    // close.
    return db;
}

void close(sqlite3* db)
{
    if (!db)
        return;
    // sqlite3_close refuses while statements are open, so each is reported and finalized first.
    // The search restarts from the beginning because s has just been freed.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, nullptr)) {
        ADD_FAILURE() << "statement left open: " << sqlite3_sql(s);
        sqlite3_finalize(s);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

void exec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    // Execution stops at the first failing statement; the ones before it have already run.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "") << "\n  in: " << sql.toStdString();
    sqlite3_free(message);
}

QList<QVariantList> rows(sqlite3* db, const QString& sql, const QVariantList& binds)
{
    QList<QVariantList> result;
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in sql is compiled; text after it is ignored, so scripts belong in
    // exec.
    const int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(db) << "\n  in: " << sql.toStdString();
    if (rc != SQLITE_OK)
        return result;
    bindAll(db, statement, binds);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            row << columnValue(statement, c);
        result << row;
    }
    // The loop also ends on an error such as a failed constraint, and only SQLITE_DONE means
    // success. Rows read before an error are still returned.
    EXPECT_EQ(step, SQLITE_DONE) << sqlite3_errmsg(db) << "\n  in: " << sql.toStdString();
    sqlite3_finalize(statement);
    return result;
}

QVariant scalar(sqlite3* db, const QString& sql, const QVariantList& binds)
{
    const QList<QVariantList> all = rows(db, sql, binds);
    // No row and a NULL in the first column give the same invalid QVariant.
    if (all.isEmpty() || all.first().isEmpty())
        return QVariant();
    return all.first().first();
}

qint64 insertRow(sqlite3* db, const QString& table,
                 std::initializer_list<std::pair<QString, QVariant>> values)
{
    QStringList columns;
    QStringList marks;
    QVariantList binds;
    for (const auto& [column, value] : values) {
        columns << column;
        marks << QStringLiteral("?");
        binds << value;
    }
    // Columns A and B give "INSERT INTO t (A,B) VALUES (?,?)", with the values bound in the same
    // order. An empty list needs DEFAULT VALUES, since SQLite rejects empty parentheses.
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    rows(db, sql, binds);
    // After a failed insert this is still the key of an earlier one on the connection, or 0.
    return sqlite3_last_insert_rowid(db);
}

QList<std::pair<QString, QString>> tableColumns(sqlite3* db, const QString& table)
{
    QList<std::pair<QString, QString>> result;
    for (const QVariantList& row :
         rows(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table}))
        result.append({row.at(0).toString(), row.at(1).toString()});
    return result;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened looks like an empty one to the caller.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

TempProduction::TempProduction(Kind kind, const QString& fileName) : m_kind(kind)
{
    EXPECT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath(fileName);
    const bool copied = copyFile(resourcePath(QStringLiteral("Corvina.db")), m_path);
    EXPECT_TRUE(copied) << "cannot copy the production template";
    // m_db stays null here, which close accepts.
    if (!copied)
        return;
    if (kind == Kind::UnitFile) {
        m_db = open(m_path);
        // One transaction for the whole set-up: a sync per row would make every unit file slow.
        exec(m_db, QStringLiteral("BEGIN"));
        const QByteArray unitSql = fileBytes(resourcePath(QStringLiteral("schema/unit-sync.sql")));
        exec(m_db, QString::fromUtf8(unitSql));
        // The main unit is unit 1; this file belongs to unit 2.
        exec(m_db, QStringLiteral("DELETE FROM tblUnit"));
        insertRow(m_db, QStringLiteral("tblUnit"),
                  {{QStringLiteral("UnitID"), 1},
                   {QStringLiteral("Description"), QStringLiteral("Main Unit")},
                   {QStringLiteral("SortOrder"), 1},
                   {QStringLiteral("MasterUnitFlag"), 1}});
        insertRow(m_db, QStringLiteral("tblUnit"),
                  {{QStringLiteral("UnitID"), 2},
                   {QStringLiteral("Description"), QStringLiteral("Second Unit")},
                   {QStringLiteral("SortOrder"), 2},
                   {QStringLiteral("MasterUnitFlag"), 0}});
        exec(m_db, QStringLiteral("UPDATE tblProduction SET UnitID = 2"));
        // One MaxTableID row per record table, holding the highest key the copy was made with.
        const QList<QVariantList> tables = rows(
            m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'tbl%' "
                                 "ORDER BY name"));
        // This runs after the units are written, so tblUnit, holding keys 1 and 2, is recorded
        // with 2.
        for (const QVariantList& table : tables) {
            const QString name = table.first().toString();
            // The key column is the table name without "tbl" plus "ID": tblShootDay gives
            // ShootDayID. Tables without such a column get no row.
            const QString key = name.mid(3) + QStringLiteral("ID");
            bool hasKey = false;
            for (const auto& column : tableColumns(m_db, name))
                hasKey = hasKey || column.first.compare(key, Qt::CaseInsensitive) == 0;
            if (!hasKey)
                continue;
            // max over an empty table is NULL, which coalesce turns into 0.
            const qint64 maxID =
                scalar(m_db, QStringLiteral("SELECT coalesce(max(%1),0) FROM %2").arg(key, name))
                    .toLongLong();
            insertRow(m_db, QStringLiteral("MaxTableID"),
                      {{QStringLiteral("TableName"), name}, {QStringLiteral("MaxID"), maxID}});
        }
        exec(m_db, QStringLiteral("COMMIT"));
    } else {
        m_db = open(m_path, kind == Kind::ReadOnly);
    }
}

TempProduction::~TempProduction()
{
    // The destructor body runs before the members are destroyed, so the connection is closed
    // before m_dir deletes the folder under it.
    close();
}

void TempProduction::close()
{
    testdb::close(m_db);
    // Clearing the handle makes a second close, or the destructor after an explicit one, do
    // nothing.
    m_db = nullptr;
}

void TempProduction::reopen(bool readOnly)
{
    close();
    m_db = open(m_path, readOnly);
}

void TempProduction::setMaxID(const QString& table, qint64 maxID)
{
    // Deleting first leaves one row for the table, whether or not it had one before.
    rows(m_db, QStringLiteral("DELETE FROM MaxTableID WHERE TableName=?"), {table});
    insertRow(m_db, QStringLiteral("MaxTableID"),
              {{QStringLiteral("TableName"), table}, {QStringLiteral("MaxID"), maxID}});
}

TempPreferences::TempPreferences(const QString& fileName)
{
    EXPECT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath(fileName);
    EXPECT_TRUE(copyFile(resourcePath(QStringLiteral("CorvinaPreferences.db")), m_path));
}

} // namespace testdb
