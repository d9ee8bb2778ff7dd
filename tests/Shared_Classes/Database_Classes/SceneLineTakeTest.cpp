// SceneLineTake, the smallest record class: load by key, setters, save with its change rows in a
// unit file, insert, delete, read-only files, failures and XML.
#include "Shared_Classes/Database_Classes/SceneLineTake.h"

#include "store/DatabaseError.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace
{

// Shared by the inserts, the MaxID setting and the expected change rows. The SELECT in link() and
// the schema changes in the tests spell the name out, so a rename has to reach them too.
const QString table = QStringLiteral("tblSceneLineTake");

// Inserts through the SQLite handle and not through SceneLineTake, so the starting rows do not
// depend on the class being tested.
void addLink(sqlite3* db, qint64 key, qint64 sceneLineID, qint64 takeID)
{
    testdb::insertRow(db, table,
                      {{QStringLiteral("SceneLineTakeID"), key},
                       {QStringLiteral("SceneLineID"), sceneLineID},
                       {QStringLiteral("TakeID"), takeID}});
}

// Reads the stored columns past the record class, so a test sees what is in the file and not what
// the object remembers. With no matching row, value(0) gives an empty list, which makes a
// comparison fail instead of indexing out of range.
QVariantList link(sqlite3* db, qint64 key)
{
    return testdb::rows(
               db, QStringLiteral("SELECT SceneLineID,TakeID FROM tblSceneLineTake WHERE SceneLineTakeID=?"),
               {key})
        .value(0);
}

// The ordering by DataChangeID lets the expected lists be compared whole, sequence included.
QList<QVariantList> changeRows(sqlite3* db)
{
    return testdb::rows(
        db, QStringLiteral(
                "SELECT ChangeType,TableName,RecordID,ColumnName FROM DataChange ORDER BY DataChangeID"));
}

// Builds an expected row in the column order that changeRows() selects. A delete concerns the
// whole record, so its case passes an empty column name.
QVariantList changeRow(const char* type, qint64 key, const char* column)
{
    return {QString::fromLatin1(type), table, key, QString::fromLatin1(column)};
}

// A production file holding links 5 (12, 40), 11 (13, 41) and 12 (14, 42), with the store on it.
// Unit files have a MaxID of 10 (unless told otherwise) for tblSceneLineTake; the main unit's file gets the
// DataChange table too, so that a stray change row would show.
struct Links {
    explicit Links(testdb::Kind kind = testdb::Kind::UnitFile, qint64 maxID = 10) : file(kind)
    {
        // With a MaxID of 10, link 5 counts as existing before the unit file was made, while 11
        // and 12 count as made in the unit. The change log tests rest on this split.
        if (kind == testdb::Kind::UnitFile)
            file.setMaxID(table, maxID);
        if (kind == testdb::Kind::MainUnit)
            testdb::exec(file.db(), QString::fromUtf8(testdb::fileBytes(
                                        testdb::resourcePath(QStringLiteral("schema/unit-sync.sql")))));
        // A read-only file cannot take the inserts, so such a fixture starts without links.
        if (kind != testdb::Kind::ReadOnly) {
            addLink(file.db(), 5, 12, 40);
            addLink(file.db(), 11, 13, 41);
            addLink(file.db(), 12, 14, 42);
        }
        // Created last, so that the Production opens over a file whose MaxID and links are already
        // in place.
        production = std::make_unique<Production>(file.db());
    }
    // Prepared statements belong to the connection, and SQLite will not fully close one that still
    // has unfinalized statements. They are therefore released here, before the members are
    // destroyed.
    ~Links()
    {
        production->removeAllObjects();
        production->finalizeAllProductionStatements();
    }
    sqlite3* db() const { return file.db(); }

    // The order of these two members matters: the file must exist before the Production that uses
    // its handle, and as members are destroyed in reverse, the Production also goes first.
    testdb::TempProduction file;
    std::unique_ptr<Production> production;
};

// Runs an operation that must fail and answers its error.
DatabaseError failure(const std::function<void()>& operation)
{
    // Just DatabaseError is caught. An exception of another type passes through and fails the test
    // by itself.
    try {
        operation();
    } catch (const DatabaseError& error) {
        return error;
    }
    // ADD_FAILURE records the failure without returning, which a function with a return value
    // needs. The empty error then lets the caller run its remaining checks.
    ADD_FAILURE() << "no DatabaseError";
    return DatabaseError(QString());
}

} // namespace

TEST(SceneLineTakeLoad, ARowLoadsIntoValuesAndCopies)
{
    Links links(testdb::Kind::MainUnit);
    const SceneLineTake loaded(5, links.production.get());
    EXPECT_EQ(loaded.sceneLineTakeID(), 5);
    EXPECT_EQ(loaded.sceneLineID(), 12);
    EXPECT_EQ(loaded.takeID(), 40);
    // The _OV getters answer the values as loaded, which match the current ones until a setter is
    // called.
    EXPECT_EQ(loaded.sceneLineID_OV(), 12);
    EXPECT_EQ(loaded.takeID_OV(), 40);
    EXPECT_FALSE(loaded.isDirty());
    // The record keeps the pointer it was loaded with; later saves and deletes take no production
    // argument and depend on it.
    EXPECT_EQ(loaded.production(), links.production.get());
    EXPECT_EQ(loaded.userCount(), 0);
}

TEST(SceneLineTakeLoad, IntegersBeyondThirtyTwoBitsLoadWhole)
{
    Links links(testdb::Kind::MainUnit);
    // Both values lie outside the 32-bit range, whose upper end is 2147483647. Cut to 32 bits,
    // 3000000000 would come back as -1294967296.
    addLink(links.db(), 20, 3000000000LL, -3000000000LL);
    const SceneLineTake loaded(20, links.production.get());
    EXPECT_EQ(loaded.sceneLineID(), 3000000000LL);
    EXPECT_EQ(loaded.takeID(), -3000000000LL);
}

TEST(SceneLineTakeLoad, AKeyWithoutARowGivesTheDefaultsAndSavesNothing)
{
    Links links(testdb::Kind::MainUnit);
    // A key with no row is not an error: the record keeps the key 99, its columns stay 0 and it is
    // clean.
    SceneLineTake missing(99, links.production.get());
    EXPECT_EQ(missing.sceneLineTakeID(), 99);
    EXPECT_EQ(missing.sceneLineID(), 0);
    EXPECT_EQ(missing.takeID(), 0);
    EXPECT_FALSE(missing.isDirty());
    missing.save();
    // The slot is still null, so the save of a clean record ended before its UPDATE was even
    // prepared.
    EXPECT_EQ(links.production->statement(ProductionStatement::sceneLineTake_save_statement), nullptr);
}

TEST(SceneLineTakeStatements, TextsOfTheFourVerbs)
{
    // A statement slot is filled when its verb first runs, so load, save, insert and delete must
    // each run once before the texts can be compared.
    Links links(testdb::Kind::MainUnit);
    SceneLineTake loaded(5, links.production.get());
    // Without a real change the save would prepare nothing and the save slot would stay null.
    loaded.setTakeID(41);
    loaded.save();
    SceneLineTake fresh;
    fresh.insertIntoDatabase(links.production.get());
    // The delete works on the production and the key that the insert just gave the record.
    fresh.deleteFromDatabase();
    const std::pair<ProductionStatement, const char*> expected[] = {
        {ProductionStatement::sceneLineTake_init_statement,
         "SELECT SceneLineID,TakeID FROM tblSceneLineTake WHERE SceneLineTakeID=?"},
        {ProductionStatement::sceneLineTake_save_statement,
         "UPDATE tblSceneLineTake SET SceneLineID=?,TakeID=? WHERE SceneLineTakeID=?"},
        {ProductionStatement::sceneLineTake_insert_statement,
         "INSERT INTO tblSceneLineTake (SceneLineID,TakeID) VALUES (?,?)"},
        {ProductionStatement::sceneLineTake_delete_statement,
         "DELETE FROM tblSceneLineTake WHERE SceneLineTakeID=?"},
    };
    for (const auto& [slot, text] : expected) {
        SCOPED_TRACE(Production::statementName(slot).toStdString());
        sqlite3_stmt* statement = links.production->statement(slot);
        // A null slot ends the test here, before its text is read. sqlite3_sql gives the text as
        // prepared, with its question marks and not the bound values.
        ASSERT_NE(statement, nullptr);
        EXPECT_STREQ(sqlite3_sql(statement), text);
    }
    // The UPDATE sets both columns, so the untouched SceneLineID is written again with its loaded
    // 12 beside the new 41. The delete of the fresh record leaves this row alone.
    EXPECT_EQ(link(links.db(), 5), (QVariantList{12, 41}));
}

TEST(SceneLineTakeSetters, OnlyAChangedColumnMarksDirty)
{
    struct Case {
        const char* name;
        std::function<void(SceneLineTake&, Production*)> act;
        bool dirty;
    };
    // A setter marks the record when the new value differs from the held one: 40 over 40 stays
    // clean, 41 over 40 does not. The key follows the same rule. The as-loaded copy, the
    // production pointer and the user count are not columns to be saved, so setting them leaves
    // the mark alone.
    const Case cases[] = {
        {"same take", [](SceneLineTake& r, Production*) { r.setTakeID(40); }, false},
        {"other take", [](SceneLineTake& r, Production*) { r.setTakeID(41); }, true},
        {"other line", [](SceneLineTake& r, Production*) { r.setSceneLineID(1); }, true},
        {"same key", [](SceneLineTake& r, Production*) { r.setSceneLineTakeID(5); }, false},
        {"other key", [](SceneLineTake& r, Production*) { r.setSceneLineTakeID(6); }, true},
        {"copy", [](SceneLineTake& r, Production*) { r.setTakeID_OV(1); }, false},
        {"production", [](SceneLineTake& r, Production*) { r.setProduction(nullptr); }, false},
        {"holders", [](SceneLineTake& r, Production*) { r.setUserCount(3); }, false},
    };
    Links links(testdb::Kind::MainUnit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, so that a mark set by one case cannot carry over into the
        // next.
        SceneLineTake loaded(5, links.production.get());
        c.act(loaded, links.production.get());
        EXPECT_EQ(loaded.isDirty(), c.dirty);
    }
}

// A change row is expected when the file is a unit file and the key is not above MaxID. The key
// decides between records 5 and 11, the kind of file between the unit and the main unit.
TEST(SceneLineTakeChangeLog, SavesLogTheColumnsThatDifferFromTheLoad)
{
    struct Case {
        const char* name;
        testdb::Kind kind;
        qint64 key;
        std::function<void(SceneLineTake&)> act;
        QList<QVariantList> rows;
    };
    // 99 and 98 differ from the loaded 12 and 40, so both columns have something to log.
    auto changeBoth = [](SceneLineTake& r) {
        r.setSceneLineID(99);
        r.setTakeID(98);
        r.save();
    };
    const Case cases[] = {
        {"both columns of an existing record, in column order",
         testdb::Kind::UnitFile,
         5,
         changeBoth,
         {changeRow("U", 5, "SceneLineID"), changeRow("U", 5, "TakeID")}},
        {"a record made in the unit (above MaxID)", testdb::Kind::UnitFile, 11, changeBoth, {}},
        {"the main unit", testdb::Kind::MainUnit, 5, changeBoth, {}},
        {"a second save keeps one row per column",
         testdb::Kind::UnitFile,
         5,
         [&changeBoth](SceneLineTake& r) {
             changeBoth(r);
             // The second save changes TakeID again, from 98 to 97. Its change row is already
             // there from the first save and must not be doubled.
             r.setTakeID(97);
             r.save();
         },
         {changeRow("U", 5, "SceneLineID"), changeRow("U", 5, "TakeID")}},
        {"a column set back to its loaded value",
         testdb::Kind::UnitFile,
         5,
         [](SceneLineTake& r) {
             r.setSceneLineID(99);
             r.setTakeID(98);
             // TakeID goes from 40 to 98 and back to 40. The save compares with the value as
             // loaded and not with the setter calls, so it logs SceneLineID alone.
             r.setTakeID(40);
             r.save();
         },
         {changeRow("U", 5, "SceneLineID")}},
        {"a delete of an existing record",
         testdb::Kind::UnitFile,
         5,
         [](SceneLineTake& r) { r.deleteFromDatabase(); },
         {changeRow("D", 5, "")}},
        {"a delete of a record made in the unit",
         testdb::Kind::UnitFile,
         11,
         [](SceneLineTake& r) { r.deleteFromDatabase(); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, because change rows left by an earlier case would spoil the
        // comparison.
        Links links(c.kind);
        SceneLineTake record(c.key, links.production.get());
        c.act(record);
        // A save that succeeds clears the mark. In the delete cases the record was not changed,
        // and the delete must not mark it.
        EXPECT_FALSE(record.isDirty());
        EXPECT_EQ(changeRows(links.db()), c.rows);
    }
}

TEST(SceneLineTakeChangeLog, AnInsertRowOfTheRecordSuppressesItsChangeRows)
{
    // A MaxID of 20 makes both 11 and 12 count as existing records, so the key cannot be the
    // reason why 12 logs nothing; the "I" row has to be.
    Links links(testdb::Kind::UnitFile, 20);
    testdb::insertRow(links.db(), QStringLiteral("DataChange"),
                      {{QStringLiteral("ChangeType"), QStringLiteral("I")},
                       {QStringLiteral("TableName"), QStringLiteral("tblSceneLineTake")},
                       {QStringLiteral("RecordID"), 12}});
    SceneLineTake inserted(12, links.production.get());
    inserted.setTakeID(1);
    inserted.save();
    // Both verbs are tried on record 12: neither the save may add a "U" row nor the delete a "D"
    // row.
    inserted.deleteFromDatabase();
    // The counterpart without an "I" row: the same change to record 11 is logged.
    SceneLineTake other(11, links.production.get());
    other.setTakeID(1);
    other.save();
    const QList<QVariantList> rows = testdb::rows(
        links.db(),
        QStringLiteral("SELECT ChangeType,RecordID,ColumnName FROM DataChange ORDER BY DataChangeID"));
    EXPECT_EQ(rows, (QList<QVariantList>{{QStringLiteral("I"), 12, QStringLiteral("")},
                                         {QStringLiteral("U"), 11, QStringLiteral("TakeID")}}));
}

TEST(SceneLineTakeInsert, TakesTheNewKeyKeepsTheDirtyMarkAndLogsNothing)
{
    for (const bool dirty : {true, false}) {
        SCOPED_TRACE(dirty ? "dirty" : "clean");
        Links links;
        SceneLineTake fresh;
        fresh.setSceneLineID(7);
        fresh.setTakeID(8);
        // The two setters above have already marked the record, so the mark is forced to the state
        // under test. The insert must leave either state as it finds it.
        fresh.setIsDirty(dirty);
        fresh.insertIntoDatabase(links.production.get());
        EXPECT_EQ(fresh.sceneLineTakeID(), sqlite3_last_insert_rowid(links.db()));
        // The highest key in the file is 12, so the new one lies above it, and thereby above the
        // MaxID of 10 as well.
        EXPECT_GT(fresh.sceneLineTakeID(), 12);
        EXPECT_EQ(fresh.production(), links.production.get());
        EXPECT_EQ(fresh.isDirty(), dirty);
        EXPECT_EQ(link(links.db(), fresh.sceneLineTakeID()), (QVariantList{7, 8}));
        // Links opens a unit file by default, so the empty log comes from the insert itself and
        // not from the kind of file.
        EXPECT_TRUE(changeRows(links.db()).isEmpty());
    }
}

TEST(SceneLineTakeReadOnly, WritesEndQuietly)
{
    // Links adds no rows to a read-only file, so this test fills a writable unit file first and
    // then reopens it read-only.
    testdb::TempProduction source(testdb::Kind::UnitFile);
    source.setMaxID(table, 10);
    addLink(source.db(), 5, 12, 40);
    source.reopen(true);
    // The handle is asked for again after the reopen, so that the Production works on the
    // read-only connection.
    Production production(source.db());
    // A main unit logs nothing anyway, so the empty log checked further down means something only
    // in a unit file.
    ASSERT_FALSE(production.isMainUnit());

    SceneLineTake loaded(5, &production);
    loaded.setTakeID(41);
    loaded.save();
    // The save ends as if it had worked: the mark is cleared and the object keeps 41, while the
    // file still holds 40.
    EXPECT_FALSE(loaded.isDirty());
    EXPECT_EQ(loaded.takeID(), 41);

    SceneLineTake fresh;
    fresh.insertIntoDatabase(&production);
    // No row was inserted, so the record gets no key and stays at 0.
    EXPECT_EQ(fresh.sceneLineTakeID(), 0);

    loaded.deleteFromDatabase();
    // One check for two writes: 40 shows that the save did not reach the file, and the presence of
    // the row that the delete did not either.
    EXPECT_EQ(link(source.db(), 5), (QVariantList{12, 40}));
    EXPECT_TRUE(changeRows(source.db()).isEmpty());
    // The same clean-up as in the destructor of Links, done by hand as this test has no Links. It
    // must come before the Production and the file go out of scope.
    production.removeAllObjects();
    production.finalizeAllProductionStatements();
}

TEST(SceneLineTakeFailures, AStatementThatDoesNotPrepare)
{
    Links links(testdb::Kind::MainUnit);
    // The table comes back without its TakeID column, so the SELECT that loads a record can no
    // longer be prepared.
    testdb::exec(links.db(),
                 QStringLiteral("DROP TABLE tblSceneLineTake;"
                                "CREATE TABLE tblSceneLineTake (SceneLineTakeID integer primary key,"
                                " SceneLineID integer)"));
    // The load happens in the constructor, so the error leaves from there and no record comes into
    // being.
    const DatabaseError error = failure([&links] { SceneLineTake(5, links.production.get()); });
    EXPECT_EQ(error.text(),
              QStringLiteral("Error: failed to prepare statement with message 'no such column: TakeID'."));
    EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Database_Classes/SceneLineTake"));
    // A statement that failed to prepare leaves its slot null, so no broken statement is kept for
    // the next load.
    EXPECT_EQ(links.production->statement(ProductionStatement::sceneLineTake_init_statement), nullptr);
}

TEST(SceneLineTakeFailures, AWriteRefusedByTheDatabase)
{
    struct Case {
        const char* name;
        const char* trigger;
        std::function<void(SceneLineTake&)> act;
        const char* text;
        bool dirtyAfter;
    };
    const Case cases[] = {
        {"save", "BEFORE UPDATE ON tblSceneLineTake", [](SceneLineTake& r) { r.save(); },
         "Error: failed to save with message 'refused'.", true},
        {"insert", "BEFORE INSERT ON tblSceneLineTake",
         [](SceneLineTake& r) { r.insertIntoDatabase(r.production()); },
         "Error: failed to insert into the production.database with message 'refused'.", true},
        {"delete", "BEFORE DELETE ON tblSceneLineTake", [](SceneLineTake& r) { r.deleteFromDatabase(); },
         "Error: failed to delete from production.database with message 'refused'.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Links links(testdb::Kind::MainUnit);
        // The trigger lets the statement prepare and then fail when it runs. RAISE(ABORT) undoes
        // that statement and supplies the word "refused" found in the expected texts.
        testdb::exec(links.db(),
                     QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(QString::fromLatin1(c.trigger)));
        SceneLineTake record(5, links.production.get());
        // Marks the record before the verb runs, so the check below shows that a failed write
        // keeps the mark and the change can be saved again.
        record.setTakeID(41);
        const DatabaseError error = failure([&] { c.act(record); });
        EXPECT_EQ(error.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Database_Classes/SceneLineTake"));
        EXPECT_EQ(record.isDirty(), c.dirtyAfter);
        // Matters most for the insert: when it is refused, the record must keep its old key and
        // not take a new one.
        EXPECT_EQ(record.sceneLineTakeID(), 5);
        EXPECT_EQ(link(links.db(), 5), (QVariantList{12, 40}));
    }
}

// The record's row and its change rows stand or fall together. Each case breaks the log and not
// the record's table, so the write itself could have gone through and must be taken back.
TEST(SceneLineTakeFailures, AChangeRowThatCannotBeWrittenUndoesTheWrite)
{
    struct Case {
        const char* name;
        const char* sabotage;
        std::function<void(SceneLineTake&)> act;
        const char* text;
    };
    auto saveBoth = [](SceneLineTake& r) {
        r.setSceneLineID(99);
        r.setTakeID(98);
        r.save();
    };
    const Case cases[] = {
        {"save without DataChange", "DROP TABLE DataChange", saveBoth,
         "Error: failed to save with message 'no such table: DataChange'."},
        // The first change row is written, the second refused: neither the row nor the first stays.
        {"save whose second change row is refused",
         "CREATE TRIGGER refuse BEFORE INSERT ON DataChange WHEN NEW.ColumnName='TakeID' "
         "BEGIN SELECT RAISE(ABORT, 'log refused'); END",
         saveBoth, "Error: failed to save with message 'log refused'."},
        {"delete whose change row is refused",
         "CREATE TRIGGER refuse BEFORE INSERT ON DataChange BEGIN SELECT RAISE(ABORT, 'log refused'); END",
         [](SceneLineTake& r) { r.deleteFromDatabase(); },
         "Error: failed to delete from production.database with message 'log refused'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Links links;
        // Applied after Links has filled the file, so the starting rows are in place before the
        // log is broken.
        testdb::exec(links.db(), QString::fromLatin1(c.sabotage));
        // The first case drops DataChange altogether, and querying it afterwards would fail. The
        // log is therefore read just when the table is still there.
        const bool hasLog = testdb::scalar(links.db(), QStringLiteral("SELECT count(*) FROM sqlite_master "
                                                                      "WHERE name='DataChange'"))
                                .toInt() == 1;
        SceneLineTake record(5, links.production.get());
        const DatabaseError error = failure([&] { c.act(record); });
        EXPECT_EQ(error.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(link(links.db(), 5), (QVariantList{12, 40}));
        if (hasLog) {
            EXPECT_TRUE(changeRows(links.db()).isEmpty());
        }
        // SQLite leaves autocommit mode while a transaction or an outer savepoint is open, so a
        // non-zero answer means that the failed write closed what it had opened.
        EXPECT_TRUE(sqlite3_get_autocommit(links.db())) << "a savepoint was left open";
    }
}

TEST(SceneLineTakeChangeLog, TheWriteNestsInTheCallersTransaction)
{
    Links links;
    // Opens the caller's transaction, inside which the save has to work without starting or ending
    // one of its own.
    testdb::exec(links.db(), QStringLiteral("BEGIN"));
    SceneLineTake record(5, links.production.get());
    record.setTakeID(98);
    record.save();
    // Zero means that the transaction is still open after the save. Had the save committed, the
    // ROLLBACK below would have nothing to undo.
    EXPECT_FALSE(sqlite3_get_autocommit(links.db()));
    testdb::exec(links.db(), QStringLiteral("ROLLBACK"));
    EXPECT_EQ(link(links.db(), 5), (QVariantList{12, 40}));
    EXPECT_TRUE(changeRows(links.db()).isEmpty());

    // A failed save undoes only itself: the caller's own work in the transaction stays.
    testdb::exec(links.db(),
                 QStringLiteral("BEGIN; UPDATE tblSceneLineTake SET TakeID=77 WHERE SceneLineTakeID=11;"
                                "CREATE TRIGGER refuse BEFORE INSERT ON DataChange "
                                "BEGIN SELECT RAISE(ABORT, 'log refused'); END;"));
    // A new record is loaded because the first still holds 98 from the save that was rolled back.
    // This one reads 40 again, so 98 is a real change.
    SceneLineTake failing(5, links.production.get());
    failing.setTakeID(98);
    failure([&failing] { failing.save(); });
    EXPECT_TRUE(failing.isDirty());
    // The commit needs the caller's transaction to be still open. Had the failed save rolled back
    // everything, the 77 on link 11 would be gone.
    testdb::exec(links.db(), QStringLiteral("COMMIT"));
    EXPECT_EQ(link(links.db(), 5), (QVariantList{12, 40}));
    EXPECT_EQ(link(links.db(), 11), (QVariantList{13, 77}));
}

TEST(SceneLineTakeXml, ElementsInOrderWithoutAnythingAround)
{
    Links links(testdb::Kind::MainUnit);
    const SceneLineTake loaded(5, links.production.get());
    // The elements stand side by side with no enclosing one, so whoever wants a complete XML
    // document has to supply the root.
    EXPECT_EQ(loaded.xml(),
              QStringLiteral(
                  "<SCENELINETAKEID>5</SCENELINETAKEID><SCENELINEID>12</SCENELINEID><TAKEID>40</TAKEID>"));
}
