// The merge of a unit file into the main file, and the checks made before it.
#include "platform/core/LocalizedStrings.h"
#include "store/DatabaseError.h"
#include "store/FileReplacement.h"
#include "store/ProductionFile.h"
#include "store/Savepoint.h"
#include "sync/RemoteFileManagement.h"
#include "sync/RemoteFileTableMaxID.h"
#include "sync/UnitFileStatement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>

namespace
{

QString mergeText(const char* key)
{
    return LocalizedStrings::text(key);
}

ProductionFileOutcome syncRefusal(const QString& text)
{
    return {false, mergeText("SYNCUNITFILETITLE"), text, QString()};
}

// A table that does not exist gives no rows, and a statement that cannot be prepared gives the
// same empty list, so callers see both as a table without columns.
QStringList columnNamesOf(sqlite3* database, const QString& schema, const QString& table)
{
    QStringList names;
    UnitFileStatement info(database, QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2)"));
    if (!info.isReady())
        return names;
    info.bindText(1, table);
    info.bindText(2, schema);
    while (info.step() == SQLITE_ROW)
        names << info.text(0);
    return names;
}

bool hasColumns(const QStringList& present, const QStringList& wanted)
{
    for (const QString& name : wanted)
        if (!present.contains(name, Qt::CaseInsensitive))
            return false;
    return true;
}

// A value of the merge's change log: dates as "MM/dd/yyyy" (the empty date shows empty), numbers
// with every digit.
QString logDate(const QString& stored)
{
    // The first 19 characters leave off fractions of a second: "2001-02-03 04:05:06.789" becomes
    // "02/03/2001". Text without a time part does not match the format and shows empty, as does
    // the year 1.
    const QDateTime when = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid() || when.date().year() <= 1)
        return QString();
    return when.toString(QStringLiteral("MM/dd/yyyy"));
}

QString logValue(const UnitFileStatement& row, int column, const QString& dataType)
{
    if (dataType == QLatin1String("STRING"))
        return row.text(column);
    // The trailing space is part of the format: logChange looks for it to decide whether a
    // separator is needed.
    if (dataType == QLatin1String("INTEGER"))
        return QString::number(row.int64(column)) + QLatin1Char(' ');
    if (dataType == QLatin1String("REAL"))
        return QString::number(row.real(column), 'f', 6) + QLatin1Char(' ');
    if (dataType == QLatin1String("DATETIME"))
        return logDate(row.text(column));
    return QString();
}

// The change part of one applied "U": the value when both files agree, else both.
QString logChange(const UnitFileStatement& row, const QString& dataType)
{
    if (dataType == QLatin1String("BLOB") ||
        !(dataType == QLatin1String("STRING") || dataType == QLatin1String("INTEGER") ||
          dataType == QLatin1String("REAL") || dataType == QLatin1String("DATETIME")))
        return QString();
    const QString main = logValue(row, 0, dataType);
    const QString unit = logValue(row, 1, dataType);
    // Storage classes are compared besides the text, so an integer 1 and a text '1' count as
    // different although they read alike.
    const bool same =
        sqlite3_column_type(row.get(), 0) == sqlite3_column_type(row.get(), 1) && row.text(0) == row.text(1);
    if (same)
        return main;
    // A number already ends with a space: 3 and 5 give "OV: 3 NV: 5 ", while the strings a and b
    // need the separator for "OV: a NV: b".
    const QString separator = main.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ");
    return QStringLiteral("OV: ") + main + separator + QStringLiteral("NV: ") + unit;
}

// One table of the merge: its name, key, the unit's MaxID and the columns of the main file.
struct MergeTable {
    // Its columns come from the main file's schema in table order, which the log of a deleted row
    // relies on.
    RemoteFileTableMaxID record;
    QString key;
    // The names the unit file's table has; a column is copied when both files know it.
    QStringList unitColumns;
    // True when step 2 gave out keys for this table; where it is false, no rows are copied and no
    // reference to the table is translated.
    bool reserved = false;
};

// The merge's own connection and everything it holds, closed on every way out.
class MergeConnection
{
public:
    explicit MergeConnection(const QString& path)
    {
        // No create flag, so a missing main file fails here instead of starting an empty one. The
        // URI flag is what lets the later ATTACH understand a file: address with its read-only
        // mode.
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite may return no handle when memory runs out; the text for the result code
            // serves then. With a handle, the message has to be read before the close.
            m_failure = QString::fromUtf8(m_database ? sqlite3_errmsg(m_database) : sqlite3_errstr(rc));
            sqlite3_close(m_database);
            m_database = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_database, ProductionFile::BusyTimeoutMilliseconds);
        sqlite3_exec(m_database, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
    ~MergeConnection()
    {
        // Statements on the attached file must be gone by now. syncRemoteFile declares its
        // connection ahead of them, so they are destroyed first.
        if (m_attached)
            sqlite3_exec(m_database, "DETACH DATABASE RemoteDB", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_database);
    }
    MergeConnection(const MergeConnection&) = delete;
    MergeConnection& operator=(const MergeConnection&) = delete;

    sqlite3* get() const { return m_database; }
    const QString& failure() const { return m_failure; }
    QString message() const { return QString::fromUtf8(sqlite3_errmsg(m_database)); }

    bool attach(const QString& unitPath)
    {
        // Read-only, by a URI: the unit file is never written, whatever its name holds.
        QString uri =
            QUrl::fromLocalFile(QFileInfo(unitPath).absoluteFilePath()).toString(QUrl::FullyEncoded);
        // Full encoding turns a '?' in the file's name into %3F, so this one starts the query. The
        // address goes in as a bound value, so quotes in it need no escaping.
        uri += QStringLiteral("?mode=ro");
        UnitFileStatement attach(m_database, QStringLiteral("ATTACH DATABASE ?1 AS RemoteDB"));
        if (!attach.isReady())
            return false;
        attach.bindText(1, uri);
        m_attached = attach.step() == SQLITE_DONE;
        return m_attached;
    }

private:
    sqlite3* m_database = nullptr;
    QString m_failure;
    bool m_attached = false;
};

// Copies SQLite's message into the exception before unwinding destroys statements, whose clean-up
// could replace it. syncRemoteFile catches it, with the savepoint left uncommitted.
[[noreturn]] void mergeFails(sqlite3* database)
{
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(database)));
}

void mergeRun(sqlite3* database, UnitFileStatement& statement)
{
    // A returned row counts as a failure too, so this takes statements that yield none.
    if (!statement.isReady() || statement.step() != SQLITE_DONE)
        mergeFails(database);
}

// The statements a merge runs once a logged change, each prepared once by its text and reset, its
// values cleared, for each use.
class MergeStatementCache
{
public:
    explicit MergeStatementCache(sqlite3* database) : m_database(database) {}
    UnitFileStatement& operator()(const QString& sql)
    {
        // The first use of a text creates an empty slot. The statement sits behind a pointer in a
        // map, so a reference handed out stays valid while others are added; asking for the same
        // text again resets that very statement and ends its current row.
        std::unique_ptr<UnitFileStatement>& slot = m_statements[sql];
        if (!slot) {
            slot = std::make_unique<UnitFileStatement>(m_database, sql);
        } else if (slot->isReady()) {
            sqlite3_reset(slot->get());
            sqlite3_clear_bindings(slot->get());
        }
        return *slot;
    }

private:
    sqlite3* m_database = nullptr;
    std::map<QString, std::unique_ptr<UnitFileStatement>> m_statements;
};

// "<name>" in folder, or "<name> yyyyMMddHHmmss" when that is taken, with the extension.
QString freeName(const QString& folder, const QString& name, const QString& extension, const QString& stamp)
{
    const QString plain = folder + QLatin1Char('/') + name + extension;
    // An empty stamp means look at the disk; a given stamp is used at once, even if the plain name
    // is free.
    if (stamp.isEmpty() && !QFileInfo::exists(plain))
        return plain;
    return folder + QLatin1Char('/') + name + QLatin1Char(' ') +
           (stamp.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
                            : stamp) +
           extension;
}

// The online copy of the merge's connection to path (written beside, renamed when complete).
bool safetyCopy(sqlite3* source, const QString& path, QString& reason)
{
    // reason must come in empty: below, an empty reason is the sign that the copy has gone well so
    // far.
    const QString passing = FileReplacement::passingFileName(path, reason);
    if (passing.isEmpty())
        return false;
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(passing).constData(), &copy,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main")) {
            const int stepped = sqlite3_backup_step(backup, -1);
            // Finish comes first because it has to release the backup whatever the step answered.
            // Both results count: a step stopped by a busy database does not make finish fail.
            if (sqlite3_backup_finish(backup) != SQLITE_OK || stepped != SQLITE_DONE)
                reason = QString::fromUtf8(sqlite3_errmsg(copy));
        } else {
            reason = QString::fromUtf8(sqlite3_errmsg(copy));
        }
    } else {
        reason = QString::fromUtf8(sqlite3_errmsg(copy));
    }
    // Closed before the rename, so the file gets its final name with no connection open on it.
    if (sqlite3_close(copy) != SQLITE_OK && reason.isEmpty())
        reason = QString::fromUtf8(sqlite3_errmsg(copy));
    if (reason.isEmpty() && FileReplacement::renameOver(passing, path, reason))
        return true;
    FileReplacement::removePassing(passing);
    return false;
}

} // namespace

ProductionFileOutcome RemoteFileManagement::checkRemoteFile(const QString& unitPath,
                                                            const QString& remoteFileGUID)
{
    if (QFileInfo(unitPath).suffix().toLower() != QLatin1String("corvina"))
        return syncRefusal(mergeText("SYNCNOTCORVINAFILE"));
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(unitPath).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Takes the handle before the result is looked at, because a failed open can still leave one
    // to close.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        return syncRefusal(mergeText("SYNCDAMAGEDFILE")
                               .arg(QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))));
    {
        // Opening does not read the file's content, so one that is no database shows up here at
        // the earliest. A sound file gives the single row ok; otherwise the first row names the
        // damage, or the connection's message stands in when there is no row.
        UnitFileStatement check(raw, QStringLiteral("PRAGMA quick_check"));
        QString verdict;
        if (check.isReady() && check.step() == SQLITE_ROW)
            verdict = check.text(0);
        if (verdict != QLatin1String("ok"))
            return syncRefusal(
                mergeText("SYNCDAMAGEDFILE")
                    .arg(verdict.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(raw)) : verdict));
    }
    if (!hasColumns(columnNamesOf(raw, QStringLiteral("main"), QStringLiteral("tblProduction")),
                    {QStringLiteral("ProductionGUID"), QStringLiteral("UnitID"),
                     QStringLiteral("ProjectLockedForSync")}))
        return syncRefusal(mergeText("SYNCNOTCORVINAFILE"));
    UnitFileStatement settings(
        raw, QStringLiteral("SELECT ProjectLockedForSync FROM tblProduction WHERE ProductionGUID = ?1"));
    settings.bindText(1, remoteFileGUID);
    // The empty GUID is refused on its own, since a file whose ProductionGUID is empty would
    // otherwise match it. A successful step leaves the row current for the lock test that follows.
    if (remoteFileGUID.isEmpty() || !settings.isReady() || settings.step() != SQLITE_ROW)
        return syncRefusal(mergeText("SYNCIDMISMATCH"));
    if (settings.int64(0) != 1)
        return syncRefusal(mergeText("SYNCNOTLOCKED"));
    if (!hasColumns(columnNamesOf(raw, QStringLiteral("main"), QStringLiteral("MaxTableID")),
                    {QStringLiteral("MaxTableID"), QStringLiteral("TableName"), QStringLiteral("MaxID")}) ||
        !hasColumns(columnNamesOf(raw, QStringLiteral("main"), QStringLiteral("DataChange")),
                    {QStringLiteral("DataChangeID"), QStringLiteral("ChangeType"),
                     QStringLiteral("TableName"), QStringLiteral("RecordID"), QStringLiteral("ColumnName")}))
        return syncRefusal(mergeText("SYNCNOTUNITFILE"));
    return {};
}

// Runs in three stretches with different ways to fail. Up to the attach, an error returns with
// message set and nothing merged. Inside the try, an error is thrown and the savepoint undoes the
// work. After the commit the merge stands, and a log that cannot be written is reported through
// logNotWritten beside succeeded.
RemoteFileSyncResult RemoteFileManagement::syncRemoteFile(const QString& unitPath, const QString& masterPath,
                                                          const Progress& progress)
{
    RemoteFileSyncResult result;
    const QFileInfo master(masterPath);
    const QString mainName = master.completeBaseName();
    const QString unitName = QFileInfo(unitPath).completeBaseName();
    const QString backups = master.absolutePath() + QStringLiteral("/Backups");

    MergeConnection connection(masterPath);
    sqlite3* db = connection.get();
    if (!db) {
        result.message = connection.failure();
        return result;
    }

    // 1. The safety copy, complete before anything is merged.
    if (progress)
        progress(0, 1, mergeText("SYNCSAFETYCOPYNAME").arg(mainName, unitName));
    if (!QDir().mkpath(backups)) {
        result.message = QDir::toNativeSeparators(backups);
        return result;
    }
    const QString plainCopy = backups + QLatin1Char('/') +
                              mergeText("SYNCSAFETYCOPYNAME").arg(mainName, unitName) +
                              QStringLiteral(".corvina");
    // One stamp serves the safety copy and the change log, so when the plain copy name is taken
    // both files carry the same time and can be paired.
    const QString stamp = QFileInfo::exists(plainCopy)
                              ? QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
                              : QString();
    result.safetyCopyPath = freeName(backups, mergeText("SYNCSAFETYCOPYNAME").arg(mainName, unitName),
                                     QStringLiteral(".corvina"), stamp);
    if (!safetyCopy(db, result.safetyCopyPath, result.message)) {
        result.safetyCopyPath.clear();
        return result;
    }

    // On failure the finished safety copy stays, and the result still names it.
    if (!connection.attach(unitPath)) {
        result.message = connection.message();
        return result;
    }

    QString log;
    try {
        Savepoint guard(db, "unit_merge", {}, Savepoint::Start::Immediate);

        // The tables: those of MaxTableID that the main file has, with their key named after them.
        QList<MergeTable> tables;
        // Names of the tables taken. It stops a repeated MaxTableID row from adding a table twice
        // and later tells which logged changes name a table outside the merge.
        QSet<QString> listed;
        {
            UnitFileStatement read(
                db, QStringLiteral("SELECT TableName, MaxID FROM RemoteDB.MaxTableID ORDER BY TableName"));
            UnitFileStatement exists(
                db, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?1"));
            if (read.isReady() && exists.isReady()) {
                while (read.step() == SQLITE_ROW) {
                    const QString name = read.text(0);
                    sqlite3_reset(exists.get());
                    exists.bindText(1, name);
                    // The look-up in the main file matches the name exactly, letter case included.
                    // tblProduction is left out because it holds the file's own identity.
                    if (!name.startsWith(QLatin1String("tbl")) || name == QLatin1String("tblProduction") ||
                        exists.step() != SQLITE_ROW || listed.contains(name))
                        continue;
                    MergeTable table;
                    table.record.setTableName(name);
                    table.record.setMaxID(read.int64(1));
                    UnitFileStatement info(
                        db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1, 'main')"));
                    info.bindText(1, name);
                    const QString keyName = name.mid(3) + QStringLiteral("ID");
                    while (info.step() == SQLITE_ROW) {
                        table.record.columns().append(TableColumn(info.text(0), info.text(1), info.int64(2)));
                        if (info.text(0).compare(keyName, Qt::CaseInsensitive) == 0)
                            table.key = info.text(0);
                    }
                    table.unitColumns = columnNamesOf(db, QStringLiteral("RemoteDB"), name);
                    // Without the key in both files rows cannot be matched. The table then stays
                    // out of listed, so its logged changes end up among the skipped ones.
                    if (table.key.isEmpty() || !table.unitColumns.contains(table.key, Qt::CaseInsensitive))
                        continue;
                    listed.insert(name);
                    tables.append(table);
                }
            }
        }

        // 2. Fresh keys for the unit's new rows, in the unit file's key order, past every key the
        // main file ever handed out; inserting the rows under them advances the table's sequence.
        UnitFileStatement makeMap(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS unit_merge_keys "
                                                     "(TableName text, OldID integer, NewID integer, "
                                                     "PRIMARY KEY (TableName, OldID))"));
        // The map is a temporary table, so it does not become part of the main file, and SQL can
        // join it and look keys up in it directly.
        mergeRun(db, makeMap);
        UnitFileStatement clearMap(db, QStringLiteral("DELETE FROM temp.unit_merge_keys"));
        mergeRun(db, clearMap);
        // Keys are mapped for every table before any row is copied, because a row in one table may
        // refer to a new row in a table that comes later in the list.
        for (MergeTable& table : tables) {
            const QString t = quotedName(table.record.tableName());
            const QString k = quotedName(table.key);
            // sqlite_sequence exists once some table uses AUTOINCREMENT; naming it in a database
            // without it would keep the statement below from being prepared.
            const bool hasSequence = [&] {
                UnitFileStatement probe(
                    db, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = 'sqlite_sequence'"));
                return probe.isReady() && probe.step() == SQLITE_ROW;
            }();
            // The base is the larger of the highest key present and the sequence, and row_number
            // counts up from 1. With highest key 12, sequence 15 and MaxID 10, unit rows 11 and 14
            // get 16 and 17. The sequence matters because rows deleted from the end leave it above
            // the highest key.
            UnitFileStatement reserve(
                db,
                QStringLiteral("INSERT INTO temp.unit_merge_keys (TableName, OldID, NewID) "
                               "SELECT ?1, k, (SELECT max(coalesce((SELECT max(%3) FROM main.%1), 0), %4)) "
                               "+ row_number() OVER (ORDER BY k) "
                               "FROM (SELECT %2 AS k FROM RemoteDB.%1 WHERE %2 > ?2)")
                    .arg(t, k, k,
                         hasSequence ? QStringLiteral("coalesce((SELECT seq FROM main.sqlite_sequence "
                                                      "WHERE name = ?1), 0)")
                                     : QStringLiteral("0")));
            if (!reserve.isReady())
                mergeFails(db);
            reserve.bindText(1, table.record.tableName());
            reserve.bindInt64(2, table.record.maxID());
            mergeRun(db, reserve);
            // Counts the rows of the insert just run, so no other change may come between.
            table.reserved = sqlite3_changes(db) > 0;
        }

        // 3. The new rows, whole: a column named like another table's key that names one of that
        // table's new rows gets its new key.
        int step = 0;
        for (const MergeTable& table : tables) {
            if (progress)
                progress(++step, int(tables.size()), table.record.tableName());
            if (!table.reserved)
                continue;
            const QString t = quotedName(table.record.tableName());
            QStringList names{quotedName(table.key)};
            QStringList values{QStringLiteral("m.NewID")};
            QStringList referenced;
            for (const TableColumn& column : table.record.columns()) {
                const QString& name = column.columnName();
                // The key already has its new value from the map. A column the unit file lacks is
                // not named, so the main file's default fills it.
                if (name.compare(table.key, Qt::CaseInsensitive) == 0 ||
                    !table.unitColumns.contains(name, Qt::CaseInsensitive))
                    continue;
                names << quotedName(name);
                QString value = QStringLiteral("r.") + quotedName(name);
                for (const MergeTable& other : tables) {
                    if (&other == &table || !other.reserved ||
                        other.key.compare(name, Qt::CaseInsensitive) != 0)
                        continue;
                    // ?1 is the table's own name, so the first referenced table is bound as ?2,
                    // the next as ?3.
                    referenced << other.record.tableName();
                    // A reference to 11, mapped to 16, becomes 16; one to 5, a row the main file
                    // already had, is not in the map and coalesce keeps it.
                    value = QStringLiteral(
                                "coalesce((SELECT NewID FROM temp.unit_merge_keys WHERE TableName = ?%1 "
                                "AND OldID = r.%2), r.%2)")
                                .arg(referenced.size() + 1)
                                .arg(quotedName(name));
                    break;
                }
                values << value;
            }
            // The join picks the rows: those with a map entry are the ones above MaxID. Sorting by
            // the old key inserts them in the order of their new keys.
            UnitFileStatement copy(db,
                                   QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM RemoteDB.%1 AS r "
                                                  "JOIN temp.unit_merge_keys AS m ON m.TableName = ?1 "
                                                  "AND m.OldID = r.%4 ORDER BY r.%4")
                                       .arg(t, names.join(QStringLiteral(", ")),
                                            values.join(QStringLiteral(", ")), quotedName(table.key)));
            if (!copy.isReady())
                mergeFails(db);
            copy.bindText(1, table.record.tableName());
            for (int i = 0; i < referenced.size(); ++i)
                copy.bindText(i + 2, referenced.at(i));
            mergeRun(db, copy);
        }

        // 4. The logged changes and deletions, table by table.
        MergeStatementCache cached(db);
        for (const MergeTable& table : tables) {
            const QString t = quotedName(table.record.tableName());
            const QString k = quotedName(table.key);
            bool applied = false;
            // The log says which field changed, not to what: the value is read from the unit's row
            // as it now stands. When a field was logged twice, the first entry already brings the
            // final value.
            UnitFileStatement changes(
                db, QStringLiteral("SELECT RecordID, ColumnName FROM RemoteDB.DataChange "
                                   "WHERE TableName = ?1 AND ChangeType = 'U' AND RecordID <= ?2 "
                                   "ORDER BY DataChangeID"));
            if (!changes.isReady())
                mergeFails(db);
            // A row above MaxID is the unit's own and came whole; the main file's row of that key
            // is another one.
            changes.bindText(1, table.record.tableName());
            changes.bindInt64(2, table.record.maxID());
            while (changes.step() == SQLITE_ROW) {
                const qint64 record = changes.int64(0);
                const QString asLogged = changes.text(1);
                const TableColumn* column = nullptr;
                // The logged name is not put into a statement; the matching name from the main
                // file's schema is. The match is exact, letter case included.
                for (const TableColumn& c : table.record.columns())
                    if (c.columnName() == asLogged)
                        column = &c;
                if (!column || !table.unitColumns.contains(asLogged)) {
                    result.skippedChanges << QStringLiteral("U %1 %2 %3")
                                                 .arg(table.record.tableName())
                                                 .arg(record)
                                                 .arg(asLogged);
                    continue;
                }
                const QString c = quotedName(column->columnName());
                // Gives a row when the record is still in both files; otherwise the change is
                // passed over without an entry in the log or the list. The statement stays on its
                // row through the lookups and updates below, which have other texts in the cache.
                UnitFileStatement& both =
                    cached(QStringLiteral("SELECT m.%1, r.%1 FROM main.%2 AS m, RemoteDB.%2 AS r "
                                          "WHERE m.%3 = ?1 AND r.%3 = ?1")
                               .arg(c, t, k));
                if (!both.isReady())
                    mergeFails(db);
                both.bindInt64(1, record);
                if (both.step() != SQLITE_ROW)
                    continue;
                // A changed reference to a row the unit created names its new key.
                std::optional<qint64> remapped;
                for (const MergeTable& other : tables) {
                    if (&other == &table || !other.reserved ||
                        other.key.compare(column->columnName(), Qt::CaseInsensitive) != 0)
                        continue;
                    UnitFileStatement& lookup =
                        cached(QStringLiteral("SELECT NewID FROM temp.unit_merge_keys "
                                              "WHERE TableName = ?1 AND OldID = ?2"));
                    lookup.bindText(1, other.record.tableName());
                    lookup.bindInt64(2, both.int64(1));
                    // Finds a row if the unit's value is the old key of a new row; another value
                    // leaves remapped empty and is copied unchanged.
                    if (lookup.isReady() && lookup.step() == SQLITE_ROW)
                        remapped = lookup.int64(0);
                    break;
                }
                QString change = logChange(both, column->dataType());
                // Shows the key that will really be stored: main 5 and unit 11, mapped to 16, give
                // "OV: 5 NV: 16".
                if (remapped)
                    change = QStringLiteral("OV: %1 NV: %2").arg(both.text(0)).arg(*remapped);
                log += table.record.tableName() + QLatin1Char('\n') + column->columnName() +
                       QStringLiteral(": ") + change + QStringLiteral("\n\n");
                if (remapped) {
                    UnitFileStatement& update =
                        cached(QStringLiteral("UPDATE main.%1 SET %2 = ?2 WHERE %3 = ?1").arg(t, c, k));
                    update.bindInt64(1, record);
                    update.bindInt64(2, *remapped);
                    mergeRun(db, update);
                } else {
                    // Copying inside SQL brings NULLs and BLOBs across without a trip through
                    // program types.
                    UnitFileStatement& update =
                        cached(QStringLiteral("UPDATE main.%1 SET %2 = (SELECT %2 FROM RemoteDB.%1 "
                                              "WHERE %3 = ?1) WHERE %3 = ?1")
                                   .arg(t, c, k));
                    if (!update.isReady())
                        mergeFails(db);
                    update.bindInt64(1, record);
                    mergeRun(db, update);
                }
                applied = true;
            }
            if (applied)
                log += QStringLiteral("\n\n");

            // Rows the unit both made and deleted have keys above MaxID; in the main file such a
            // key could belong to a different row, so the limit keeps those out.
            UnitFileStatement deletions(
                db, QStringLiteral("SELECT RecordID FROM RemoteDB.DataChange "
                                   "WHERE TableName = ?1 AND ChangeType = 'D' AND RecordID <= ?2 "
                                   "ORDER BY DataChangeID"));
            if (!deletions.isReady())
                mergeFails(db);
            deletions.bindText(1, table.record.tableName());
            deletions.bindInt64(2, table.record.maxID());
            while (deletions.step() == SQLITE_ROW) {
                const qint64 record = deletions.int64(0);
                // SELECT * returns the columns in table order, the same order as record.columns(),
                // so one index serves for both in the log loop.
                UnitFileStatement& row =
                    cached(QStringLiteral("SELECT * FROM main.%1 WHERE %2 = ?1").arg(t, k));
                if (!row.isReady())
                    mergeFails(db);
                row.bindInt64(1, record);
                if (row.step() != SQLITE_ROW)
                    continue;
                log += table.record.tableName() + QStringLiteral(" - Deleting Record\n");
                for (int i = 0; i < table.record.columns().size(); ++i) {
                    const TableColumn& column = table.record.columns().at(i);
                    log += column.columnName() + QStringLiteral(": ") + logValue(row, i, column.dataType()) +
                           QLatin1Char('\n');
                }
                UnitFileStatement& remove =
                    cached(QStringLiteral("DELETE FROM main.%1 WHERE %2 = ?1").arg(t, k));
                if (!remove.isReady())
                    mergeFails(db);
                remove.bindInt64(1, record);
                mergeRun(db, remove);
            }
            log += QStringLiteral("\n\n");
        }

        // Changes naming a table the merge does not take are listed, not applied.
        {
            UnitFileStatement all(db, QStringLiteral("SELECT ChangeType, TableName, RecordID, ColumnName "
                                                     "FROM RemoteDB.DataChange ORDER BY DataChangeID"));
            if (all.isReady()) {
                while (all.step() == SQLITE_ROW) {
                    const QString type = all.text(0);
                    // Other change types are passed by. The trim drops the space left at the end
                    // when the column name is empty, as in "D tblUnit 7".
                    if ((type == QLatin1String("U") || type == QLatin1String("D")) &&
                        !listed.contains(all.text(1)))
                        result.skippedChanges << QStringLiteral("%1 %2 %3 %4")
                                                     .arg(type, all.text(1))
                                                     .arg(all.int64(2))
                                                     .arg(all.text(3))
                                                     .trimmed();
                }
            }
        }

        // 5. The unit's issue state, last: a committed merge never matches its file again.
        UnitFileStatement clear(
            db, QStringLiteral("UPDATE main.tblUnit SET RemoteFileOutstandingFlag = 0, "
                               "RemoteFileGUID = '' WHERE RemoteFileGUID <> '' AND RemoteFileGUID = "
                               "(SELECT ProductionGUID FROM RemoteDB.tblProduction LIMIT 1)"));
        // Part of the same transaction, so the rows and the cleared state are kept or undone
        // together. The unit is found by the GUID inside the attached file; an empty GUID matches
        // none.
        mergeRun(db, clear);
        guard.commit();
    } catch (const DatabaseError& error) {
        // Nothing was merged, so a list of skipped changes would mislead; safetyCopyPath stays,
        // since that file was made.
        result.message = error.text();
        result.skippedChanges.clear();
        return result;
    }
    result.succeeded = true;

    // Each table adds blank lines even when it logs nothing; trimming them lets a merge without
    // changes count as an empty log.
    log = log.trimmed();
    if (!result.skippedChanges.isEmpty())
        log += (log.isEmpty() ? QString() : QStringLiteral("\n\n")) + mergeText("SYNCSKIPPEDCHANGES") +
               QLatin1Char('\n') + result.skippedChanges.join(QLatin1Char('\n'));
    if (log.isEmpty())
        return result;
    const QString reports = backups + QStringLiteral("/Reports");
    const QString logPath = freeName(reports, mergeText("SYNCCHANGELOGNAME").arg(mainName, unitName),
                                     QStringLiteral(".txt"), stamp);
    QSaveFile file(logPath);
    // The folder is made before the file is opened. QSaveFile writes beside the target and puts it
    // in place in commit, so a failure on the way leaves no half-written log.
    if (QDir().mkpath(reports) && file.open(QIODevice::WriteOnly) && file.write(log.toUtf8()) >= 0 &&
        file.commit())
        result.logPath = logPath;
    else
        result.logNotWritten = true;
    return result;
}
