// The change log of a unit file: the MaxTableID list, MaxID look-ups and the DataChange rows.
#include "store/Production.h"
#include "support/LogCapture.h"
#include "support/TestDatabases.h"
#include "sync/RemoteFileTableMaxID.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

// Runs a Production on temporary database files and compares what it reports or writes with the
// tables themselves, read by plain SQL. The first group covers the MaxTableID list, which a unit
// file has and the main unit does not. The second covers logTableChangeType, whose rows in
// DataChange depend on what the table already holds, so these tests put an insert row there first
// where it matters. The tests finish by calling closeStore while the database is still open.
QList<QVariantList> changeRows(sqlite3* db)
{
    return testdb::rows(
        db, QStringLiteral(
                "SELECT ChangeType,TableName,RecordID,ColumnName FROM DataChange ORDER BY DataChangeID"));
}

// SQLite will not close a connection with sqlite3_close while prepared statements on it are
// unfinalised, so they are released here, after the records.
void closeStore(Production& production)
{
    production.removeAllObjects();
    production.finalizeAllProductionStatements();
}

} // namespace

TEST(ChangeLogMaxIDs, AUnitFileListsEveryTableInNameOrder)
{
    testdb::TempProduction file(testdb::Kind::UnitFile);
    // Above 2147483647, so a value squeezed through a 32-bit integer on the way would not come
    // back the same. It is set before the production opens the file.
    file.setMaxID(QStringLiteral("tblScene"), 3000000000LL);
    Production production(file.db());
    const QList<QVariantList> expected =
        testdb::rows(file.db(), QStringLiteral("SELECT TableName,MaxID FROM MaxTableID ORDER BY TableName"));
    // Stops the test on a different size, since the loop reads both lists by the same index.
    ASSERT_EQ(production.remoteMaxIDs().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(production.remoteMaxIDs().at(i)->tableName(), expected.at(i).at(0).toString());
        EXPECT_EQ(production.remoteMaxIDs().at(i)->maxID(), expected.at(i).at(1).toLongLong());
        // Entries read from the file carry just the name and the highest ID; their column and key
        // lists stay empty.
        EXPECT_TRUE(production.remoteMaxIDs().at(i)->columns().isEmpty());
        EXPECT_TRUE(production.remoteMaxIDs().at(i)->primaryKeys().isEmpty());
    }
    EXPECT_EQ(production.maxIDForTableName(QStringLiteral("tblScene")), 3000000000LL);
    // Names are matched by exact case. An unknown name gives 0, so a caller cannot tell a missing
    // entry from a stored 0.
    EXPECT_EQ(production.maxIDForTableName(QStringLiteral("tblscene")), 0);
    EXPECT_EQ(production.maxIDForTableName(QStringLiteral("tblNoSuchTable")), 0);
    closeStore(production);
}

TEST(ChangeLogMaxIDs, TheMainUnitHasNone)
{
    testdb::TempProduction file;
    Production production(file.db());
    EXPECT_TRUE(production.isMainUnit());
    EXPECT_TRUE(production.remoteMaxIDs().isEmpty());
    EXPECT_EQ(production.maxIDForTableName(QStringLiteral("tblScene")), 0);
    closeStore(production);
}

TEST(ChangeLogMaxIDs, AUnitFileWithoutTheTableGivesAnEmptyListAndNoReport)
{
    testdb::TempProduction file(testdb::Kind::UnitFile);
    testdb::exec(file.db(), QStringLiteral("DROP TABLE MaxTableID"));
    // Created before the production, so that a message logged while the file is being opened is
    // caught as well.
    LogCapture log;
    Production production(file.db());
    // The missing table must not turn the file into a main unit.
    EXPECT_FALSE(production.isMainUnit());
    EXPECT_TRUE(production.remoteMaxIDs().isEmpty());
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(QLatin1Char('\n')).toStdString();
    closeStore(production);
}

TEST(ChangeLogRows, WritesBoundValuesOnceAndHonoursInsertRows)
{
    testdb::TempProduction file(testdb::Kind::UnitFile);
    Production production(file.db());
    // Written directly to the table, this row marks record 12 of tblShot as inserted in this file.
    testdb::insertRow(file.db(), QStringLiteral("DataChange"),
                      {{QStringLiteral("ChangeType"), QStringLiteral("I")},
                       {QStringLiteral("TableName"), QStringLiteral("tblShot")},
                       {QStringLiteral("RecordID"), 12}});
    // Holds a quote and a statement of its own. It reads back unchanged, with the table still
    // there, only if it is bound as a value and not pasted into the SQL.
    const QString quoted = QStringLiteral("Col'); DROP TABLE DataChange; --");
    EXPECT_TRUE(production.logTableChangeType(QStringLiteral("U"), QStringLiteral("tblScene"), 4, quoted));
    // The same change a second time: the call succeeds but must not add a row.
    EXPECT_TRUE(production.logTableChangeType(QStringLiteral("U"), QStringLiteral("tblScene"), 4, quoted));
    EXPECT_TRUE(production.logTableChangeType(QStringLiteral("D"), QStringLiteral("tblScene"), 4, QString()));
    // Key 12 of tblShot has an "I" row: nothing is logged for it.
    EXPECT_TRUE(production.logTableChangeType(QStringLiteral("U"), QStringLiteral("tblShot"), 12,
                                              QStringLiteral("ShotNumber")));
    // Five rows could have come from the calls and the direct insert; three are expected. The
    // result true therefore means that nothing failed, not that a row was written. The null column
    // name of the delete reads back as empty text.
    EXPECT_EQ(changeRows(file.db()),
              (QList<QVariantList>{
                  {QStringLiteral("I"), QStringLiteral("tblShot"), 12, QStringLiteral("")},
                  {QStringLiteral("U"), QStringLiteral("tblScene"), 4, quoted},
                  {QStringLiteral("D"), QStringLiteral("tblScene"), 4, QStringLiteral("")},
              }));
    closeStore(production);
}

TEST(ChangeLogRows, AFileWithoutDataChangeReportsTheFailure)
{
    testdb::TempProduction file(testdb::Kind::UnitFile);
    Production production(file.db());
    EXPECT_TRUE(production.logTableChangeType(QStringLiteral("U"), QStringLiteral("tblScene"), 4,
                                              QStringLiteral("SceneNumber")));
    // The statements are kept; the table goes afterwards.
    testdb::exec(file.db(), QStringLiteral("DROP TABLE DataChange"));
    EXPECT_FALSE(production.logTableChangeType(QStringLiteral("U"), QStringLiteral("tblScene"), 4,
                                               QStringLiteral("SceneNumber")));
    // SQLite keeps the message of the latest failed call on the connection, so it has to be read
    // before anything else uses the database.
    EXPECT_EQ(QString::fromUtf8(sqlite3_errmsg(file.db())), QStringLiteral("no such table: DataChange"));
    closeStore(production);
}

// The "I" row of a record silences only that record's change rows: the same key in another table is
// another record, whose edits and deletes the merge needs.
TEST(ChangeLogRows, AnInsertRowSilencesOnlyItsOwnTable)
{
    struct Case {
        const char* insertedTable;
        const char* changedTable;
        const char* changeType;
        // Whether a change row is expected after the insert row.
        bool logged;
    };
    // All cases use key 1000. With an insert row for tblShot, an edit of tblTake gives two rows in
    // the end, while an edit of tblShot leaves the insert row alone. Deletes follow the same rule
    // as edits.
    const Case cases[] = {
        {"tblShot", "tblTake", "U", true},  {"tblShot", "tblTake", "D", true},
        {"tblTake", "tblShot", "U", true},  {"tblShot", "tblShot", "U", false},
        {"tblTake", "tblTake", "D", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.insertedTable) + " / " + c.changedTable + " " + c.changeType);
        // A new file for each case, so rows of an earlier case cannot silence or add to this one.
        testdb::TempProduction file(testdb::Kind::UnitFile);
        Production production(file.db());
        testdb::insertRow(file.db(), QStringLiteral("DataChange"),
                          {{QStringLiteral("ChangeType"), QStringLiteral("I")},
                           {QStringLiteral("TableName"), QString::fromLatin1(c.insertedTable)},
                           {QStringLiteral("RecordID"), 1000}});
        // Also true for the silenced cases, where nothing is written.
        EXPECT_TRUE(production.logTableChangeType(QString::fromLatin1(c.changeType),
                                                  QString::fromLatin1(c.changedTable), 1000,
                                                  QStringLiteral("Comments")));
        QList<QVariantList> expected{
            {QStringLiteral("I"), QString::fromLatin1(c.insertedTable), 1000, QStringLiteral("")}};
        if (c.logged)
            expected.append({QString::fromLatin1(c.changeType), QString::fromLatin1(c.changedTable), 1000,
                             QStringLiteral("Comments")});
        EXPECT_EQ(changeRows(file.db()), expected);
        closeStore(production);
    }
}
