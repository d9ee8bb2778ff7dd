// Making a unit file from the open main production: the copy's unit tables and stamps, the changes a
// store on it logs, the failures that leave every file as it was, and the records the merge uses.
#include "Shared_Classes/Database_Classes/Scene.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/TestDatabases.h"
#include "sync/RemoteFileManagement.h"
#include "sync/RemoteFileTableMaxID.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

// Literals are decoded as UTF-8, so the text does not depend on the platform's local encoding.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Hidden files are listed too, so a leftover file with a dot name also shows up when two listings
// are compared.
QStringList filesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A main production with a second unit and three scenes; tblShotScene stays empty.
class UnitFileMakingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sqlite3* db = m_main.db();
        testdb::exec(db, u("INSERT INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) "
                           "VALUES (2, 'Second Unit', 2, 0)"));
        // The keys are given outright as 1 to 3, so the highest key of tblScene is known to be 3
        // in the checks below.
        for (int key = 1; key <= 3; ++key)
            testdb::insertRow(
                db, u("tblScene"),
                {{u("SceneID"), key}, {u("SceneNumber"), QString::number(key)}, {u("Slug"), u("BARN")}});
        // The rows are written through the fixture's own handle, which is closed here so that the
        // tests open the file afresh through ProductionFile.
        m_main.close();
    }

    QString folder() const { return m_main.folder(); }
    QString unitPath() const { return folder() + u("/Second Unit.corvina"); }

    testdb::TempProduction m_main{testdb::Kind::MainUnit, u("Show.corvina")};
};

} // namespace

TEST_F(UnitFileMakingTest, TheCopyListsEveryKeyedTableAndCarriesTheUnitsStamps)
{
    // Both passes use the same target path; the file is removed at the end of a pass so that the
    // second one also starts without a target.
    for (const bool budget : {false, true}) {
        SCOPED_TRACE(budget ? "budget fields" : "no budget fields");
        {
            // The inner scope ends the production's life before the copy is examined. The main
            // file's bytes are taken after the opening, so the comparison covers the making of the
            // unit file alone.
            ProductionFile::Opening opening = ProductionFile::open(m_main.path());
            ASSERT_NE(opening.file, nullptr);
            const QByteArray mainBefore = testdb::fileBytes(m_main.path());
            const ProductionFileOutcome made = RemoteFileManagement::prepareRemoteFile(
                *opening.file, unitPath(), 2, budget, u("3f2a9c4e-1b7d-4e8a-9c21-5d6e7f8a9b0c"));
            ASSERT_TRUE(made.succeeded) << made.alertText.toStdString();
            // The core never writes the main file: the caller flags the unit once the file is there.
            EXPECT_EQ(testdb::fileBytes(m_main.path()), mainBefore);
        }

        sqlite3* copy = testdb::open(unitPath(), true);
        EXPECT_EQ(testdb::scalar(copy, u("PRAGMA integrity_check")).toString(), u("ok"));
        // Ordering by the table's own key gives the order in which the rows were numbered. That
        // makes the comparison with a sorted list below a check that tables were recorded in name
        // order.
        const QList<QVariantList> maxIDs =
            testdb::rows(copy, u("SELECT TableName, MaxID FROM MaxTableID ORDER BY MaxTableID"));
        QStringList names;
        for (const QVariantList& row : maxIDs)
            names << row.at(0).toString();
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(names, sorted);
        EXPECT_FALSE(names.contains(u("tblProduction")));
        // MaxID is the highest key in use when the copy was made: 3 for the three scenes, and 0
        // for a table without rows, which still needs its entry.
        EXPECT_TRUE(maxIDs.contains(QVariantList{u("tblScene"), 3}));
        EXPECT_TRUE(maxIDs.contains(QVariantList{u("tblShotScene"), 0}));
        // The expected list is worked out from the copy's schema instead of being written down. A
        // table counts when it has a column named after itself without the "tbl" prefix plus "ID":
        // substr from position 4 turns tblScene into Scene, so SceneID is looked for, ignoring
        // case. A new keyed table is therefore covered without a change here.
        const QStringList keyed = [&] {
            QStringList tables;
            for (const QVariantList& row : testdb::rows(
                     copy,
                     u("SELECT t.name FROM sqlite_master AS t WHERE t.type = 'table' AND t.name LIKE 'tbl%' "
                       "AND EXISTS (SELECT 1 FROM pragma_table_info(t.name) AS c "
                       "WHERE lower(c.name) = lower(substr(t.name, 4) || 'ID')) ORDER BY t.name")))
                tables << row.at(0).toString();
            return tables;
        }();
        EXPECT_EQ(names, keyed);
        // The comparison is with a one-row list, so it also proves that the copy has a single
        // tblProduction row, now stamped with unit 2.
        EXPECT_EQ(testdb::rows(copy, u("SELECT UnitID, ProductionGUID, ShowBudgetFields FROM tblProduction")),
                  (QList<QVariantList>{{2, u("3f2a9c4e-1b7d-4e8a-9c21-5d6e7f8a9b0c"), budget ? 1 : 0}}));
        // The change log starts empty; stamping the copy must not count as a change made by the
        // unit.
        EXPECT_EQ(testdb::scalar(copy, u("SELECT count(*) FROM DataChange")).toInt(), 0);
        testdb::close(copy);
        QFile::remove(unitPath());
    }
}

TEST_F(UnitFileMakingTest, AStoreOnTheCopyLogsChangedColumnsOfOldRowsOnly)
{
    {
        ProductionFile::Opening opening = ProductionFile::open(m_main.path());
        ASSERT_NE(opening.file, nullptr);
        ASSERT_TRUE(
            RemoteFileManagement::prepareRemoteFile(*opening.file, unitPath(), 2, false, u("g")).succeeded);
    }
    {
        ProductionFile::Opening unit = ProductionFile::open(unitPath());
        ASSERT_NE(unit.file, nullptr);
        Production* store = unit.file->production();
        ASSERT_FALSE(store->isMainUnit());
        // Scene 2 existed when the copy was made (2 is not above MaxID 3), so its two changed
        // columns are expected as two log rows.
        Scene old(2, store);
        old.setSlug(u("FIELD"));
        old.setSceneNumber(u("2A"));
        old.save();
        // This scene gets a key above MaxID 3. The merge takes such a row over whole, so neither
        // its insertion nor the later change of its slug may be logged.
        Scene added;
        added.setSceneNumber(u("99"));
        added.insertIntoDatabase(store);
        added.setSlug(u("RIVER"));
        added.save();
    }
    sqlite3* copy = testdb::open(unitPath(), true);
    // The whole log is compared, so an extra row for the added scene would fail here. SceneNumber
    // sorts before Slug.
    EXPECT_EQ(testdb::rows(copy, u("SELECT ChangeType, TableName, RecordID, ColumnName FROM DataChange "
                                   "ORDER BY ColumnName")),
              (QList<QVariantList>{{u("U"), u("tblScene"), 2, u("SceneNumber")},
                                   {u("U"), u("tblScene"), 2, u("Slug")}}));
    testdb::close(copy);
}

// Each failure leaves no new file, the main file's bytes and an existing target's bytes.
TEST_F(UnitFileMakingTest, AFailedCopyLeavesEveryFileAsItWas)
{
    struct Case {
        const char* name;
        const char* target; // "" for the main file itself
        // SQL run on the main file before the attempt, or null when the case needs none.
        const char* mainSql;
    };
    // The case with SQL has to stay last: the table it creates remains in the main file, and any
    // case after it would fail for that reason instead of its own.
    const Case cases[] = {
        {"a folder that does not exist", "/No Such Folder/Unit.corvina", nullptr},
        {"the open production itself", "", nullptr},
        {"a main file that already has the unit tables", "/Second Unit.corvina",
         "CREATE TABLE MaxTableID (MaxTableID integer primary key)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mainSql) {
            sqlite3* db = testdb::open(m_main.path());
            testdb::exec(db, u(c.mainSql));
            testdb::close(db);
        }
        const QString target = *c.target ? folder() + u(c.target) : m_main.path();
        // Just the last case gets an old file at its target. The first has no folder to hold one,
        // and in the second this write would destroy the main production.
        if (QFileInfo(target).dir().exists() && target != m_main.path()) {
            QFile keep(target);
            ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
            keep.write("the unit's old file");
        }
        ProductionFile::Opening opening = ProductionFile::open(m_main.path());
        ASSERT_NE(opening.file, nullptr);
        // The snapshots are taken with the production already open, so whatever opening does to
        // the folder is not blamed on the failed copy.
        const QStringList filesBefore = filesOf(folder());
        const QByteArray mainBefore = testdb::fileBytes(m_main.path());
        const QByteArray targetBefore = testdb::fileBytes(target);
        const ProductionFileOutcome made =
            RemoteFileManagement::prepareRemoteFile(*opening.file, target, 2, false, u("g"));
        EXPECT_FALSE(made.succeeded);
        EXPECT_EQ(made.alertTitle, LocalizedStrings::text("PREPAREUNITFILETITLE"));
        // Filling the placeholder with an empty string leaves the fixed start of the message. The
        // size check after it then proves that a reason was put in.
        EXPECT_TRUE(made.alertText.startsWith(LocalizedStrings::text("UNITFILENOTMADE").arg(QString())))
            << made.alertText.toStdString();
        EXPECT_GT(made.alertText.size(), LocalizedStrings::text("UNITFILENOTMADE").arg(QString()).size());
        EXPECT_EQ(filesOf(folder()), filesBefore);
        EXPECT_EQ(testdb::fileBytes(m_main.path()), mainBefore);
        EXPECT_EQ(testdb::fileBytes(target), targetBefore);
        opening.file.reset();
    }
}

TEST(UnitFileRecords, KeyReservationStatementAndTypesFollowTheDeclaredColumns)
{
    const struct {
        const char* declared;
        const char* dataType;
    } types[] = {{"varchar(100)", "STRING"}, {"char(1)", "STRING"},    {"integer", "INTEGER"},
                 {"real", "REAL"},           {"datetime", "DATETIME"}, {"blob", "BLOB"}};
    // The length in brackets plays no part in the type: varchar(100) and char(1) both give STRING.
    for (const auto& t : types)
        EXPECT_EQ(TableColumn::dataTypeFor(u(t.declared)), u(t.dataType)) << t.declared;

    RemoteFileTableMaxID table;
    table.setTableName(u("tblThing"));
    // The third argument marks the key column. The quote inside Shot"On is there to test the
    // quoting of identifiers.
    table.setColumns({TableColumn(u("ThingID"), u("integer"), 1),
                      TableColumn(u("Name"), u("varchar(100)"), 0), TableColumn(u("Length"), u("real"), 0),
                      TableColumn(u("Shot\"On"), u("datetime"), 0), TableColumn(u("Picture"), u("blob"), 0)});
    // The key and the blob are left out of the statement. The other columns get a neutral value by
    // type: an empty string for text, 0 for a number, NULL for a date. The quote in the column
    // name is doubled.
    EXPECT_EQ(RemoteFileManagement::buildEmptyInsert(table),
              u("INSERT INTO main.\"tblThing\" (\"Name\", \"Length\", \"Shot\"\"On\") VALUES ('', 0, NULL)"));

    // The statement runs: the key is handed out and the blob keeps its default.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    testdb::exec(db, u("CREATE TABLE tblThing (ThingID integer primary key autoincrement, Name varchar(100), "
                       "Length real, \"Shot\"\"On\" datetime, Picture blob default x'00')"));
    testdb::exec(db, RemoteFileManagement::buildEmptyInsert(table));
    EXPECT_EQ(testdb::rows(db, u("SELECT ThingID, Name, Length, \"Shot\"\"On\", hex(Picture) FROM tblThing")),
              (QList<QVariantList>{{1, u(""), 0.0, QVariant(), u("00")}}));
    sqlite3_close(db);

    // The pairs are old key, then new key. Key 42 finds 47; key 43 has no pair and gives 0, which
    // cannot be confused with a key handed out from 1 upwards.
    table.primaryKeys() = {PrimaryKeyID(41, 46), PrimaryKeyID(42, 47)};
    EXPECT_EQ(table.newIDForOldID(42), 47);
    EXPECT_EQ(table.newIDForOldID(43), 0);
}
