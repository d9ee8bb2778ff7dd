// Int/ext values: a production record kept with the pick-list classes, using
// the store's statements, failure texts and change log.
#include "Shared_Classes/Picklist_Classes/IntExt.h"

#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using testdb::Kind;

namespace
{

// Ends a test's use of the store in a fixed order: records first, then the prepared statements of
// both sides, and last the pick lists' pointer back to the production. Call it while the
// production is alive, since every step goes through it.
void closeStore(Production& production)
{
    production.pickLists()->removeAllObjects();
    production.removeAllObjects();
    production.finalizeAllProductionStatements();
    production.pickLists()->finalizeAllPickListClasses();
    production.pickLists()->setProduction(nullptr);
}

} // namespace

TEST(IntExts, LoadSaveInsertAndDeleteUseTheStoresStatements)
{
    testdb::TempProduction file;
    const qint64 key = testdb::insertRow(file.db(), QStringLiteral("tblIntExt"),
                                         {{QStringLiteral("Title"), QStringLiteral("INT.")}});
    Production production(file.db());

    // No row has this key, so the record keeps the key it was asked for, has an empty title and
    // counts as clean.
    IntExt missing(key + 10, &production);
    EXPECT_EQ(missing.intExtID(), key + 10);
    EXPECT_EQ(missing.title(), QString());
    EXPECT_FALSE(missing.isDirty());

    IntExt value(key, &production);
    EXPECT_EQ(value.title(), QStringLiteral("INT."));
    EXPECT_EQ(value.title_OV(), QStringLiteral("INT."));
    EXPECT_FALSE(value.isDirty());
    // Setting the title it already has must not mark the record dirty; the next line's "I/E" does,
    // so that save has something to write.
    value.setTitle(QStringLiteral("INT."));
    EXPECT_FALSE(value.isDirty());
    value.setTitle(QStringLiteral("I/E"));
    value.save();

    IntExt added;
    added.setTitle(QStringLiteral("EXT."));
    added.insertIntoDatabase(&production);
    EXPECT_GT(added.intExtID(), key);
    // The chosen key 40 must survive the insert. As "added" is deleted again, the table ends with
    // two rows: the first key, renamed to "I/E", and 40.
    IntExt keyed;
    keyed.setIntExtID(40);
    keyed.setTitle(QStringLiteral("EST."));
    keyed.insertIntoDatabaseWithID(&production);
    added.deleteFromDatabase();
    EXPECT_EQ(
        testdb::rows(file.db(), QStringLiteral("SELECT IntExtID, Title FROM tblIntExt ORDER BY IntExtID")),
        (QList<QVariantList>{{key, "I/E"}, {40, "EST."}}));

    // The calls above have used all five operations, so each slot must hold its statement by now.
    // Parameter order matters to the binding code: the key comes last in the UPDATE but first in
    // the keyed INSERT.
    const struct {
        ProductionStatement slot;
        const char* text;
    } texts[] = {
        {ProductionStatement::intExt_init_statement, "SELECT Title FROM tblIntExt WHERE IntExtID=?"},
        {ProductionStatement::intExt_save_statement, "UPDATE tblIntExt SET Title=? WHERE IntExtID=?"},
        {ProductionStatement::intExt_insert_statement, "INSERT INTO tblIntExt (Title) VALUES (?)"},
        {ProductionStatement::intExt_insertWithID_statement,
         "INSERT INTO tblIntExt (IntExtID,Title) VALUES (?,?)"},
        {ProductionStatement::intExt_delete_statement, "DELETE FROM tblIntExt WHERE IntExtID=?"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        // A fatal check, so an empty slot stops the test before its text is read.
        ASSERT_NE(production.statement(t.slot), nullptr);
        EXPECT_STREQ(sqlite3_sql(production.statement(t.slot)), t.text);
    }
    closeStore(production);
}

TEST(IntExts, ARenameInAUnitFileIsLoggedOnlyForAValueTheMainFileHas)
{
    testdb::TempProduction file(Kind::UnitFile);
    const qint64 key = testdb::insertRow(file.db(), QStringLiteral("tblIntExt"),
                                         {{QStringLiteral("Title"), QStringLiteral("INT.")}});
    // With MaxID equal to this row's key, the row counts as the main file's, and the next row
    // inserted gets a higher key and counts as the unit's own.
    file.setMaxID(QStringLiteral("tblIntExt"), key);
    Production production(file.db());

    IntExt value(key, &production);
    value.setTitle(QStringLiteral("INT"));
    value.save();
    // This record is inserted, renamed and deleted, yet none of it may show up below: the one
    // expected row is the rename of "INT." to "INT".
    IntExt added;
    added.setTitle(QStringLiteral("EXT."));
    added.insertIntoDatabase(&production);
    added.setTitle(QStringLiteral("EXT"));
    added.save();
    added.deleteFromDatabase();
    EXPECT_EQ(
        testdb::rows(file.db(), QStringLiteral("SELECT ChangeType, TableName, RecordID, ColumnName FROM "
                                               "DataChange ORDER BY DataChangeID")),
        (QList<QVariantList>{{"U", "tblIntExt", key, "Title"}}));
    closeStore(production);
}

TEST(IntExts, TheMainUnitLogsNothing)
{
    // The main file has no DataChange table: a logging attempt would fail the
    // save.
    testdb::TempProduction file;
    const qint64 key = testdb::insertRow(file.db(), QStringLiteral("tblIntExt"),
                                         {{QStringLiteral("Title"), QStringLiteral("INT.")}});
    Production production(file.db());
    IntExt value(key, &production);
    value.setTitle(QStringLiteral("EXT."));
    EXPECT_NO_THROW(value.save());
    EXPECT_NO_THROW(value.deleteFromDatabase());
    closeStore(production);
}

TEST(IntExts, ARefusedInsertNamesTheProductionDatabase)
{
    testdb::TempProduction file;
    // RAISE(ABORT) makes the INSERT fail with this message, which the error text must then quote
    // inside its own wording.
    testdb::exec(file.db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblIntExt BEGIN SELECT "
                                           "RAISE(ABORT, 'headings are fixed'); END"));
    Production production(file.db());
    IntExt value;
    value.setTitle(QStringLiteral("EXT."));
    try {
        value.insertIntoDatabase(&production);
        // Reached only if nothing was thrown. ADD_FAILURE does not end the test, so the closing
        // steps still run.
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Error: failed to insert into the "
                                               "production.database with message 'headings are "
                                               "fixed'."));
        EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Picklist_Classes/IntExt"));
    }
    // The record takes its key from a successful insert; after a refused one it still has the 0 of
    // a new record.
    EXPECT_EQ(value.intExtID(), 0);
    closeStore(production);
}

TEST(IntExts, TitlesSortWithoutRegardToLetterCase)
{
    auto value = [](const char* title) {
        IntExt v;
        v.setTitle(QString::fromLatin1(title));
        return v;
    };
    // A plain byte comparison would put "INT." before "ext.", as capitals have lower codes, so the
    // first two cases tell the two ways of sorting apart. In the last case the shorter title, a
    // prefix of the other, comes first.
    const struct {
        const char* a;
        const char* b;
        record::Ordering expected;
    } cases[] = {
        {"ext.", "INT.", record::Ordering::Ascending},
        {"INT.", "ext.", record::Ordering::Descending},
        {"Int.", "INT.", record::Ordering::Same},
        {"INT.", "INT./EXT.", record::Ordering::Ascending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(value(c.a).sortByTitle(value(c.b)), c.expected);
    }
}
