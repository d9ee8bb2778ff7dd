/*
 * Makes a unit file out of a copy of the open production and builds the SQL text for placeholder
 * rows. prepareRemoteFile refuses a target that is the open file itself, then hands writeCopy the
 * function built by unitFileStep, which runs on the copy's connection. That step adds the unit
 * tables, records the highest key of each table that can be merged and stamps the identity last.
 * Errors travel back as text: an empty string from the step means success, and other text becomes
 * the reason in the alert.
 */
#include "sync/RemoteFileManagement.h"

#include "platform/core/LocalizedStrings.h"
#include "platform/core/ResourcePaths.h"
#include "store/Savepoint.h"
#include "sync/RemoteFileTableMaxID.h"
#include "sync/UnitFileStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace
{

QString unitFileMessage(sqlite3* database)
{
    return QString::fromUtf8(sqlite3_errmsg(database));
}

// Runs one statement without results; false when it fails.
bool unitFileRun(sqlite3* database, const QString& sql)
{
    UnitFileStatement statement(database, sql);
    return statement.isReady() && statement.step() == SQLITE_DONE;
}

// Whether the table has the column (names compared as the database compares them, regardless of
// case), from the connection's schema without preparing a statement.
bool hasColumnNamed(sqlite3* database, const QString& table, const QString& column)
{
    return sqlite3_table_column_metadata(database, "main", table.toUtf8().constData(),
                                         column.toUtf8().constData(), nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
}

} // namespace

// Doubling the inner quotes keeps a name from ending its own quoting: a"b becomes "a""b".
QString RemoteFileManagement::quotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

ProductionFile::CopyStep RemoteFileManagement::unitFileStep(qint64 unitID, bool showBudgetFields,
                                                            const QString& remoteFileGUID)
{
    // Captured by value, since the function runs after unitFileStep has returned and a reference
    // to its parameters might no longer hold.
    return [unitID, showBudgetFields, remoteFileGUID](sqlite3* copy) -> QString {
        QFile script(ResourcePaths::find(QStringLiteral("schema/unit-sync.sql")));
        if (!script.open(QIODevice::ReadOnly))
            return LocalizedStrings::text("UNITSYNCTABLESMISSING");
        const QByteArray tables = script.readAll();

        // The copy keeps its undo in memory and is synced once this step is done (writeCopy): it
        // takes its name only after that, so a cut-off step never reaches the target.
        Savepoint guard(copy, "unit_file", {}, Savepoint::Start::Immediate);
        if (sqlite3_exec(copy, tables.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return unitFileMessage(copy);
        // With showBudgetFields false the value copied from the main file stays as it is.
        if (showBudgetFields &&
            !unitFileRun(copy, QStringLiteral("UPDATE tblProduction SET ShowBudgetFields = 1")))
            return unitFileMessage(copy);

        // The names are gathered first and the reading statement goes out of scope with the block,
        // so no read of sqlite_master is open while rows are inserted.
        QStringList names;
        {
            UnitFileStatement list(copy, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                        "AND name LIKE 'tbl%' ORDER BY name"));
            if (!list.isReady())
                return unitFileMessage(copy);
            int rc = SQLITE_ROW;
            while ((rc = list.step()) == SQLITE_ROW)
                names << list.text(0);
            if (rc != SQLITE_DONE)
                return unitFileMessage(copy);
        }
        UnitFileStatement insert(copy,
                                 QStringLiteral("INSERT INTO MaxTableID (TableName, MaxID) VALUES (?1, ?2)"));
        if (!insert.isReady())
            return unitFileMessage(copy);
        for (const QString& name : names) {
            // A table without a key named after it (the settings table) takes no part in merges.
            const QString key = name.mid(3) + QStringLiteral("ID");
            // The key's name is the table's without its first three letters, plus ID: tblUnit
            // gives UnitID.
            if (!hasColumnNamed(copy, name, key))
                continue;
            // max over an empty table is NULL, which coalesce turns into 0; keys 3 and 7 give 7.
            // syncRemoteFile later takes rows above this number as the unit's new ones.
            UnitFileStatement highest(
                copy,
                QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(quotedName(key), quotedName(name)));
            if (!highest.isReady() || highest.step() != SQLITE_ROW)
                return unitFileMessage(copy);
            // A stepped statement must be reset before it takes new values; binding without it
            // fails.
            sqlite3_reset(insert.get());
            insert.bindText(1, name);
            insert.bindInt64(2, highest.int64(0));
            if (insert.step() != SQLITE_DONE)
                return unitFileMessage(copy);
        }

        // There is no WHERE, so each row of tblProduction gets the identity; checkRemoteFile later
        // looks for this GUID in the file.
        UnitFileStatement stamp(copy,
                                QStringLiteral("UPDATE tblProduction SET UnitID = ?1, ProductionGUID = ?2"));
        if (!stamp.isReady())
            return unitFileMessage(copy);
        stamp.bindInt64(1, unitID);
        stamp.bindText(2, remoteFileGUID);
        if (stamp.step() != SQLITE_DONE)
            return unitFileMessage(copy);
        guard.commit();
        return QString();
    };
}

ProductionFileOutcome RemoteFileManagement::prepareRemoteFile(const ProductionFile& main,
                                                              const QString& unitPath, qint64 unitID,
                                                              bool showBudgetFields,
                                                              const QString& remoteFileGUID)
{
    QString reason;
    const QFileInfo target(unitPath);
    const QFileInfo source(main.path());
    // Comparing absolute paths catches the plain case; canonical paths also see through links, but
    // are empty for a file that does not exist, hence the exists test.
    const bool sameFile = target.absoluteFilePath() == source.absoluteFilePath() ||
                          (target.exists() && target.canonicalFilePath() == source.canonicalFilePath());
    if (sameFile)
        reason = LocalizedStrings::text("SAVEASOPENFILE").arg(QDir::toNativeSeparators(unitPath));
    else if (main.writeCopy(unitPath, unitFileStep(unitID, showBudgetFields, remoteFileGUID), reason))
        return {};
    return {false,
            LocalizedStrings::text("PREPAREUNITFILETITLE"),
            LocalizedStrings::text("UNITFILENOTMADE").arg(reason),
            {}};
}

QString RemoteFileManagement::buildEmptyInsert(const RemoteFileTableMaxID& table)
{
    QStringList names;
    QStringList values;
    const QList<TableColumn>& columns = table.columns();
    // Starts at 1: the first column is taken to be the key and left for the database to assign.
    for (qsizetype i = 1; i < columns.size(); ++i) {
        const QString& type = columns.at(i).dataType();
        QString value;
        if (type == QLatin1String("INTEGER") || type == QLatin1String("REAL"))
            value = QStringLiteral("0");
        else if (type == QLatin1String("STRING"))
            value = QStringLiteral("''");
        else if (type == QLatin1String("DATETIME"))
            value = QStringLiteral("NULL");
        else
            continue;
        names << quotedName(columns.at(i).columnName());
        values << value;
    }
    // An empty column list is not valid SQL, so a table with no column to name takes this form.
    if (names.isEmpty())
        return QStringLiteral("INSERT INTO main.%1 DEFAULT VALUES").arg(quotedName(table.tableName()));
    return QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
        .arg(quotedName(table.tableName()), names.join(QStringLiteral(", ")),
             values.join(QStringLiteral(", ")));
}
