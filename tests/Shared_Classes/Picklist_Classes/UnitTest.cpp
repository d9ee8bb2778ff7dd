// Film units: the change rows of a unit in a unit file, the columns older files
// lack, and the working file name that never reaches the database.
#include "Shared_Classes/Picklist_Classes/Unit.h"

#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

#include <functional>

using testdb::Kind;

namespace
{

// Ordering by DataChangeID returns the rows in the order they were logged, so comparing the result
// with a list checks the sequence as well as the content.
QList<QVariantList> unitChangeRows(sqlite3* db)
{
    return testdb::rows(db, QStringLiteral("SELECT ChangeType, RecordID, ColumnName FROM DataChange WHERE "
                                           "TableName='tblUnit' ORDER BY DataChangeID"));
}

} // namespace

// Every case starts from a fresh unit file and changes unit 2, which that file already holds, so
// no rows carry over between cases.
TEST(UnitChangeRows, EachChangedColumnOfAUnitTheMainFileHasIsLoggedInColumnOrder)
{
    const struct {
        const char* name;
        std::function<void(Unit&)> change;
        QStringList columns;
    } cases[] = {
        {"outstanding flag only",
         [](Unit& u) { u.setRemoteFileOutstandingFlag(1); },
         {"RemoteFileOutstandingFlag"}},
        {"identity only",
         [](Unit& u) { u.setRemoteFileGUID(QStringLiteral("6f1c0d0e-0000-4000-8000-000000000002")); },
         {"RemoteFileGUID"}},
        {"every column",
         [](Unit& u) {
             // The setters run in exactly the reverse of the expected columns, which shows that
             // the log order comes from save() and not from the order of the calls.
             u.setRemoteFileGUID(QStringLiteral("g"));
             u.setRemoteFileOutstandingFlag(1);
             u.setMasterUnitFlag(1);
             u.setDescription(QStringLiteral("Drone Unit"));
             u.setSortOrder(7);
         },
         {"SortOrder", "Description", "MasterUnitFlag", "RemoteFileOutstandingFlag", "RemoteFileGUID"}},
        {"set back to what was loaded",
         [](Unit& u) {
             // The flag goes to 1 and back to its loaded 0. Changes are measured against the
             // loaded values, so save() must log nothing here.
             u.setRemoteFileOutstandingFlag(1);
             u.setRemoteFileOutstandingFlag(0);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testdb::TempProduction file(Kind::UnitFile);
        Production production(file.db());
        const auto unit = production.pickLists()->unitForUnitID(2);
        ASSERT_TRUE(unit);
        c.change(*unit);
        unit->save();
        QList<QVariantList> expected;
        // One "U" row per column: the identity case expects just {"U", 2, "RemoteFileGUID"}. An
        // empty column list leaves expected empty, so any logged row fails the case.
        for (const QString& column : c.columns)
            expected.append({"U", 2, column});
        EXPECT_EQ(unitChangeRows(file.db()), expected);
        EXPECT_FALSE(unit->isDirty());

        // The objects go before the statements are finalized, and the link back to the production
        // is cut last. All of this happens before the scope ends, where production is destroyed
        // ahead of file because it was declared later.
        production.pickLists()->removeAllObjects();
        production.removeAllObjects();
        production.finalizeAllProductionStatements();
        production.pickLists()->finalizeAllPickListClasses();
        production.pickLists()->setProduction(nullptr);
    }
}

// The added unit is inserted, updated and deleted without leaving a row, while unit 2, present
// from the start, leaves a single "D" row.
TEST(UnitChangeRows, ADeletedUnitIsLoggedOnceAndAUnitAddedSinceNever)
{
    testdb::TempProduction file(Kind::UnitFile);
    Production production(file.db());
    PickLists* lists = production.pickLists();
    Unit added;
    added.setDescription(QStringLiteral("Splinter"));
    added.insertIntoDatabase(lists);
    // The new unit must get an ID of its own above 2, or the later steps would touch the unit that
    // came with the file.
    EXPECT_GT(added.unitID(), 2);
    added.setRemoteFileOutstandingFlag(1);
    added.save();
    added.deleteFromDatabase();
    EXPECT_TRUE(unitChangeRows(file.db()).isEmpty());

    lists->unitForUnitID(2)->deleteFromDatabase();
    // A deletion concerns the whole record, so its ColumnName is empty.
    EXPECT_EQ(unitChangeRows(file.db()), (QList<QVariantList>{{"D", 2, ""}}));

    lists->removeAllObjects();
    production.removeAllObjects();
    production.finalizeAllProductionStatements();
    lists->finalizeAllPickListClasses();
    lists->setProduction(nullptr);
}

TEST(Units, TheWorkingFileNameNeitherDirtiesTheUnitNorReachesTheFile)
{
    testdb::TempProduction file(Kind::UnitFile);
    Production production(file.db());
    const auto unit = production.pickLists()->unitForUnitID(2);
    unit->setSyncFileName(QStringLiteral("/Volumes/Card/Second Unit.corvina"));
    EXPECT_FALSE(unit->isDirty());
    unit->save();
    // The save statement is still null after save(), so the save ended before preparing any SQL.
    // That is stronger than finding the row unchanged.
    EXPECT_EQ(production.pickLists()->statement(PickListStatement::unit_save_statement), nullptr);
    EXPECT_EQ(unit->syncFileName(), QStringLiteral("/Volumes/Card/Second Unit.corvina"));
    EXPECT_EQ(Unit().syncFileName(), QString());

    production.pickLists()->removeAllObjects();
    production.removeAllObjects();
    production.finalizeAllProductionStatements();
    production.pickLists()->finalizeAllPickListClasses();
    production.pickLists()->setProduction(nullptr);
}

TEST(Units, TheMasterFilesUnitsAreNeverLogged)
{
    // The master file has no DataChange table: a logging attempt would fail the
    // save.
    testdb::TempPreferences prefs(QStringLiteral("prefs.db"));
    // These lists are opened from a path, without a Production. The file must hold at least one
    // unit, since first() needs a list that is not empty.
    PickLists lists(prefs.path());
    const auto unit = lists.units().first();
    unit->setRemoteFileOutstandingFlag(1);
    unit->setDescription(QStringLiteral("Main"));
    EXPECT_NO_THROW(unit->save());
    EXPECT_NO_THROW(unit->deleteFromDatabase());
    lists.removeAllObjects();
}
