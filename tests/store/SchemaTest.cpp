// The template databases: every column the record classes use is there with its kind, the upgrade
// run on open leaves an up-to-date template as it was, and a unit file keeps one change row per
// change.
#include "store/SchemaUpgrades.h"
#include "support/TestDatabases.h"

#include <QSet>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

struct ColumnCase {
    const char* table;
    const char* column;
    // Written as typeKeyword() returns it, in lower case and without a length, because the test
    // compares the two strings exactly.
    const char* type;
};

// The rows come from the included list, so its entries must follow the field order of ColumnCase:
// table, column, type.
const ColumnCase productionColumns[] = {
#include "schema_columns.inc"
};

// The declared type's leading keyword: "varchar(100)" -> "varchar".
QString typeKeyword(const QString& declared)
{
    const qsizetype paren = declared.indexOf(QLatin1Char('('));
    // Trimming comes after the cut because a space may stand before the parenthesis: "VARCHAR
    // (100)" is cut to "VARCHAR ", then becomes "varchar". A type without a parenthesis is used
    // whole.
    return (paren < 0 ? declared : declared.left(paren)).trimmed().toLower();
}

// The whole schema as SQLite keeps it, in a stable order, for before/after comparisons.
QStringList schemaOf(sqlite3* db)
{
    QStringList lines;
    // The sql column holds the full CREATE statement, so a changed column or default alters a line
    // even when the object keeps its name. Sorting by type and name keeps the order in which
    // objects were created out of the comparison.
    for (const QVariantList& row : testdb::rows(
             db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")))
        lines << row.at(0).toString() + QLatin1Char(' ') + row.at(1).toString() + QLatin1Char(' ') +
                     row.at(3).toString();
    return lines;
}

QStringList tableNames(sqlite3* db)
{
    // SQLite's internal tables are listed too, such as the sqlite_sequence table it keeps for
    // autoincrement keys. Callers that want the program's own tables filter by prefix.
    QStringList names;
    for (const QVariantList& row :
         testdb::rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")))
        names << row.first().toString();
    return names;
}

} // namespace

TEST(ProductionTemplate, HasEveryColumnOfTheRecordsWithItsKind)
{
    testdb::TempProduction production;
    // Table name to column name to type keyword, read once so that the loop over the expected
    // columns needs no further queries.
    QHash<QString, QHash<QString, QString>> columnsByTable;
    for (const QString& table : tableNames(production.db()))
        for (const auto& [column, type] : testdb::tableColumns(production.db(), table))
            columnsByTable[table].insert(column, typeKeyword(type));

    for (const ColumnCase& expected : productionColumns) {
        const QString table = QString::fromUtf8(expected.table);
        const QString column = QString::fromUtf8(expected.column);
        SCOPED_TRACE(std::string(expected.table) + "." + expected.column);
        // A missing table or column ends the test here, before operator[] could add an empty entry
        // for it. A wrong type is only recorded, so the remaining columns are still compared.
        ASSERT_TRUE(columnsByTable.contains(table)) << "table missing";
        ASSERT_TRUE(columnsByTable[table].contains(column)) << "column missing";
        EXPECT_EQ(columnsByTable[table][column], QString::fromUtf8(expected.type));
    }
}

TEST(ProductionTemplate, EveryKeyIsAnAutoincrementIntegerNamedAfterItsTable)
{
    testdb::TempProduction production;
    for (const QString& table : tableNames(production.db())) {
        // Leaves out tables without the tbl prefix, SQLite's own among them, and two tables that
        // the key rule does not cover.
        if (!table.startsWith(QLatin1String("tbl")) || table == QLatin1String("tblProduction") ||
            table == QLatin1String("tblDefaultSetting"))
            continue;
        SCOPED_TRACE(table.toStdString());
        const QString sql =
            testdb::scalar(production.db(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name=?"),
                           {table})
                .toString();
        // For tblScene, mid(3) gives "Scene", so the CREATE statement must contain "SceneID
        // integer primary key autoincrement". Case is ignored, but the words and single spaces
        // must match.
        const QString key = table.mid(3) + QStringLiteral("ID integer primary key autoincrement");
        EXPECT_TRUE(sql.contains(key, Qt::CaseInsensitive)) << sql.toStdString();
    }
}

TEST(ProductionTemplate, HoldsOneSettingsRowAtItsDefaults)
{
    testdb::TempProduction production;
    EXPECT_EQ(testdb::scalar(production.db(), QStringLiteral("SELECT count(*) FROM tblProduction")).toInt(),
              1);
    const QVariantList row =
        testdb::rows(production.db(), QStringLiteral("SELECT CorvinaVersion, ScriptPageLayout, PaperSize, "
                                                     "VideoViewHeight, VideoViewWidth FROM tblProduction"))
            .first();
    // The indexes follow the order of the SELECT list above, so a column added there in the middle
    // shifts the checks after it.
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("0.0.0"));
    EXPECT_EQ(row.at(1).toString(), QStringLiteral("NORMAL"));
    EXPECT_EQ(row.at(2).toString(), QStringLiteral("LETTER"));
    EXPECT_DOUBLE_EQ(row.at(3).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(row.at(4).toDouble(), 4.0);
}

TEST(Templates, PassTheIntegrityCheck)
{
    testdb::TempProduction production;
    EXPECT_EQ(testdb::scalar(production.db(), QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
    testdb::TempPreferences preferences;
    sqlite3* master = testdb::open(preferences.path());
    EXPECT_EQ(testdb::scalar(master, QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
    for (const char* table : {"tblDefaultSetting", "tblUnit", "tblCameraType", "tblTakeType"})
        EXPECT_TRUE(tableNames(master).contains(QString::fromUtf8(table))) << table;
    // Closed by hand because the test opened this connection itself; it goes before preferences,
    // whose file it uses, leaves scope.
    testdb::close(master);
}

TEST(ProductionTemplate, UpgradeOnOpenChangesNothingOnAnUpToDateFile)
{
    testdb::TempProduction production;
    // Taken before the run as full CREATE text, so an upgrade step that rebuilds a table
    // differently shows up as well as one that adds something.
    const QStringList before = schemaOf(production.db());
    SchemaUpgrades::run(production.db());
    const QStringList after = schemaOf(production.db());
    EXPECT_EQ(after, before);
    EXPECT_EQ(testdb::scalar(production.db(), QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
    // The schema comparison does not look at rows, so this checks separately that the run neither
    // added nor removed a settings row.
    EXPECT_EQ(testdb::scalar(production.db(), QStringLiteral("SELECT count(*) FROM tblProduction")).toInt(),
              1);
}

TEST(UnitFile, RefusesASecondIdenticalChangeRow)
{
    testdb::TempProduction unit(testdb::Kind::UnitFile);
    // Steps the statement directly because the test needs SQLite's result code: the second,
    // identical insert is expected to be refused, not merely to leave no row.
    const auto change = [&] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(unit.db(),
                           "INSERT INTO DataChange (ChangeType,TableName,RecordID,ColumnName) VALUES "
                           "('U','tblScene',5,'SceneNumber')",
                           -1, &statement, nullptr);
        const int rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        return rc;
    };
    EXPECT_EQ(change(), SQLITE_DONE);
    EXPECT_EQ(change(), SQLITE_CONSTRAINT);
    EXPECT_EQ(testdb::scalar(unit.db(), QStringLiteral("SELECT count(*) FROM DataChange")).toInt(), 1);
    // A new unit file already has its MaxTableID rows, before any record is written to it.
    EXPECT_GT(testdb::scalar(unit.db(), QStringLiteral("SELECT count(*) FROM MaxTableID")).toInt(), 40);
}

TEST(SchemaUpgrade, BringsAnOlderFileUpToDateAndMovesItsDataOnce)
{
    testdb::TempProduction production;
    sqlite3* db = production.db();
    // A file of an older version: shoot days without titles.
    testdb::exec(db, QStringLiteral("ALTER TABLE tblShootDay DROP COLUMN Title"));
    // Day is the source of the title: when the upgrade adds the missing column, it must fill it
    // with "Day 3" for this row.
    testdb::insertRow(db, QStringLiteral("tblShootDay"), {{QStringLiteral("Day"), 3}});
    SchemaUpgrades::run(db);
    EXPECT_EQ(testdb::scalar(db, QStringLiteral("SELECT Title FROM tblShootDay")).toString(),
              QStringLiteral("Day 3"));

    // A second open leaves a title the user changed alone.
    testdb::exec(db, QStringLiteral("UPDATE tblShootDay SET Title = 'Pick-up day'"));
    // Title exists by now, so the step that adds it has nothing to do and the fill that depends on
    // it must not run. If it did, the title would be "Day 3" again.
    SchemaUpgrades::run(db);
    EXPECT_EQ(testdb::scalar(db, QStringLiteral("SELECT Title FROM tblShootDay")).toString(),
              QStringLiteral("Pick-up day"));
}

TEST(UnitFile, HasAMaxIDForEveryKeyedTableAndNoneForTheSettingsRow)
{
    testdb::TempProduction unit(testdb::Kind::UnitFile);
    // Counts the rows instead of looking for one, so a missing entry (0) and a doubled one (2)
    // both fail the checks for 1.
    const auto maxIDRows = [&](const char* table) {
        return testdb::scalar(unit.db(), QStringLiteral("SELECT count(*) FROM MaxTableID WHERE TableName=?"),
                              {QString::fromUtf8(table)})
            .toInt();
    };
    EXPECT_EQ(maxIDRows("tblProduction"), 0);
    // Though its key is exempt from the naming rule in the template test, this table still needs a
    // row here, unlike tblProduction.
    EXPECT_EQ(maxIDRows("tblDefaultSetting"), 1);
    EXPECT_EQ(maxIDRows("tblScene"), 1);
    EXPECT_EQ(maxIDRows("tblSceneLineTake"), 1);
}
