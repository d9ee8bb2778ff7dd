// The pick lists of the master preferences database and of a production: opening, the seeding
// rules, the settings with their defaults, the colours, the lookups and the lists' lifetime.
#include "store/PickLists.h"

#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/CharacterInSceneType.h"
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "Shared_Classes/Picklist_Classes/FilmStockType.h"
#include "Shared_Classes/Picklist_Classes/ParticipantType.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "Shared_Classes/Picklist_Classes/TakeType.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "platform/core/LocalizedStrings.h"
#include "store/DatabaseError.h"
#include "support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using testdb::Kind;

namespace
{

template <class Item> QStringList descriptionsOf(const QList<std::shared_ptr<Item>>& list)
{
    QStringList out;
    for (const auto& item : list)
        out << item->description().value_or(QStringLiteral("<none>"));
    return out;
}

// Description and sort order of every row of a table, in insertion order.
QList<QVariantList> storedItems(sqlite3* db, const QString& table)
{
    // The table name is formatted into the SQL because a placeholder can stand for a value but not
    // for an identifier. Sorting by rowid and not by SortOrder lets a test check the order of
    // writing and the sort numbers separately.
    return testdb::rows(db,
                        QStringLiteral("SELECT Description, SortOrder FROM %1 ORDER BY rowid").arg(table));
}

// Reads the value straight from the table, past the list that PickLists holds in memory. Compared
// with valueForSetting() it shows whether memory and file agree, which a check through PickLists
// alone could not.
QString storedSetting(sqlite3* db, const QString& key)
{
    return testdb::scalar(db, QStringLiteral("SELECT Value FROM tblDefaultSetting WHERE Setting=?"), {key})
        .toString();
}

// Counts through SQL on the given connection, so rows are seen whether or not a PickLists object
// has loaded them.
qint64 count(sqlite3* db, const QString& table)
{
    return testdb::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
}

// How many of this process's open files are the given path.
int openHandlesOf(const QString& path)
{
    // The links under /proc/self/fd show resolved paths, so the path is resolved too before the
    // two are compared. canonicalFilePath() gives an empty string for a file that does not exist,
    // so the file has to be there when this is called.
    const QString target = QFileInfo(path).canonicalFilePath();
    int handles = 0;
    // Linux keeps one symbolic link per open descriptor in this folder, so a second connection to
    // the same file would count as a second handle. A journal beside the database has another name
    // and is not counted.
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        if (fd.symLinkTarget() == target)
            ++handles;
    return handles;
}

// The 34 keys that do not belong to a colour, in the order in which an empty settings table is
// filled. The order matters: the settings test appends the 8 x 4 colour keys to this list and
// compares the 66 keys one by one with the table and the list in memory. A new default setting
// therefore has to be entered here at its exact place, and the counts of 66 have to follow.
const QStringList settingKeysInOrder = {
    "PROGRESSREPORTSTYLE",
    "INCLUDEUNITPROGRESSREPORTS",
    "WATERMARKREPORTS",
    "SHOWCOVERAGELINES",
    "SHOWSHOTLOOKONCAMERALINES",
    "SHOWCAMERABODYONCAMERALINES",
    "DAILYSHOTSONLYONFACINGPAGES",
    "ONESLATEPERPAGEONFACINGPAGES",
    "COVERAGEINCLUDEALLPHOTOS",
    "SHOWSCENENUMBERSONREPORTS",
    "SHOWSHOOTDAYONREPORTS",
    "SORTLOGREPORTSBYCAMERATHENTAKES",
    "SHOWDIALOGUECHANGESONLINEDSCRIPT",
    "SHOWACTIONNOTESONLINEDSCRIPT",
    "NUMBERDIALOGUE",
    "DEFAULTTAKECOMPLETE",
    "VIDEOWINDOWALWAYSONTOP",
    "SLATENUMBERINGMETHOD",
    "KEEPSLATESTOGETHER",
    "SHOWCHARACTERNUMBERSONBREAKDOWN",
    "CLICKANDFLICKENABLED",
    "CORVINAUSERSTATUS",
    "REGULARTAKETYPE",
    "PICKUPTAKETYPE",
    "SHUTTERANGLETYPE",
    "PRODUCERTYPE",
    "DIRECTORTYPE",
    "SCRIPTSUPERVISORTYPE",
    "EDITORTYPE",
    "DPTYPE",
    "COMPANYTYPE",
    "DRAWWITH",
    "INCLUDEDRAWINGSONLINEDSCRIPT",
    "SHOWDRAWINGSONLINEDSCRIPT",
};

} // namespace

// ---- opening the master file -----------------------------------------------------------------

TEST(PickListsMaster, FirstOpenOfAnEmptyMasterSeedsEveryItemListButFilmStocks)
{
    // Declared before the lists so that it is destroyed after them: locals go in reverse order,
    // and the connection is then closed before the temporary database object goes away.
    testdb::TempPreferences prefs;
    PickLists lists(prefs.path());
    ASSERT_TRUE(lists.isOpen());
    sqlite3* db = lists.database();

    // One expectation for both sides of a list. The descriptions serve for the rows in the file
    // and for the objects in memory, and their positions also give the expected sort orders, so no
    // number has to be written down twice.
    struct SeededList {
        const char* table;
        QStringList descriptions; // sort orders 1, 2, ...
        std::function<QStringList()> inMemory;
    };
    const SeededList seeded[] = {
        {"tblCameraModeType",
         {"Sticks", "H/H", "S/C", "Dolly", "Crane", "Gib Arm", "Helicopter", "Bungee Cam", "Motion Control"},
         [&] { return descriptionsOf(lists.cameraModeTypes()); }},
        {"tblCameraType",
         QString::fromLatin1("ABCDEFGHJKLMNOPQRSTUVWXZ").split(QString(), Qt::SkipEmptyParts),
         [&] { return descriptionsOf(lists.cameraTypes()); }},
        {"tblCharacterInSceneType",
         {"ON SCREEN", "OFF SCREEN", "NON-SPEAKING"},
         [&] { return descriptionsOf(lists.characterInSceneTypes()); }},
        {"tblSelectType", {"BSF", "FAV", "NG", "OK"}, [&] { return descriptionsOf(lists.selectTypes()); }},
        {"tblShotLookType",
         {"xwide", "wide", "xlong", "long", "full", "cowboy", "med", "mcu", "cu", "head cu", "ecu", "xecu"},
         [&] { return descriptionsOf(lists.shotLookTypes()); }},
        {"tblShutterAngleType",
         {"180", "90", "45", "ramp"},
         [&] { return descriptionsOf(lists.shutterAngleTypes()); }},
        {"tblTakeType", {"Regular", "Pick Up"}, [&] { return descriptionsOf(lists.takeTypes()); }},
    };
    for (const SeededList& list : seeded) {
        SCOPED_TRACE(list.table);
        QList<QVariantList> expected;
        // Sort orders count from 1 while the index counts from 0: "Sticks" at index 0 is expected
        // with 1, "Motion Control" at index 8 with 9.
        for (qsizetype i = 0; i < list.descriptions.size(); ++i)
            expected.append({list.descriptions.at(i), qint64(i + 1)});
        // The file is checked first, then the list in memory. Seeding has to do both, since a list
        // that was written but not loaded would stay empty until the next opening.
        EXPECT_EQ(storedItems(db, QString::fromLatin1(list.table)), expected);
        EXPECT_EQ(list.inMemory(), list.descriptions);
    }

    // DISTINCT folds equal rows into one, so a single result row of opaque black covers all 24
    // cameras. One camera with another colour would add a second row and fail the comparison.
    EXPECT_EQ(testdb::rows(db, QStringLiteral("SELECT DISTINCT LineColorRed, LineColorGreen, LineColorBlue, "
                                              "LineColorAlpha FROM tblCameraType")),
              (QList<QVariantList>{{0, 0, 0, 255}}));
    // Sorted by SortOrder, the twelve zones line up with the twelve descriptions above: xwide and
    // wide are in 1, xlong and long in 2, full, cowboy and med in 3, mcu and cu in 4, and the last
    // three in 5. The lookup test relies on the 4 for "cu".
    EXPECT_EQ(testdb::rows(db, QStringLiteral("SELECT Zone FROM tblShotLookType ORDER BY SortOrder")),
              (QList<QVariantList>{{1}, {1}, {2}, {2}, {3}, {3}, {3}, {4}, {4}, {5}, {5}, {5}}));

    // Settings pointed at the new rows, in memory and in the file alike.
    const struct {
        const char* setting;
        // CHARACTERINSCENETYPE is expected with a fixed 1, the others with the key that the lookup
        // finds for the seeded description. That first setting is not among settingKeysInOrder
        // either, yet the master has to hold it after this opening.
        qint64 expected;
    } pointed[] = {
        {"CHARACTERINSCENETYPE", 1},
        {"SHUTTERANGLETYPE", lists.shutterAngleTypeIDForDescription(QStringLiteral("180"))},
        {"REGULARTAKETYPE", lists.takeTypeIDForDescription(QStringLiteral("Regular"))},
        {"PICKUPTAKETYPE", lists.takeTypeIDForDescription(QStringLiteral("Pick Up"))},
        {"COMPANYTYPE", lists.participantTypeIDForDescription(LocalizedStrings::text("PRODUCTIONCOMPANY"))},
    };
    for (const auto& setting : pointed) {
        SCOPED_TRACE(setting.setting);
        // The lookups answer 0 for a missing description, and a setting that points at nothing
        // holds "0". Without this check a row that was not seeded and a setting that was not
        // pointed would agree with each other and pass.
        EXPECT_GT(setting.expected, 0);
        EXPECT_EQ(lists.valueForSetting(QString::fromLatin1(setting.setting)),
                  QString::number(setting.expected));
        EXPECT_EQ(storedSetting(db, QString::fromLatin1(setting.setting)), QString::number(setting.expected));
    }

    // Only the production company among the participant types; no unit, no film stock.
    EXPECT_EQ(storedItems(db, QStringLiteral("tblParticipantType")),
              (QList<QVariantList>{{LocalizedStrings::text("PRODUCTIONCOMPANY"), 10}}));
    // The six standard roles are still absent here. They arrive with the second opening, which the
    // next test covers.
    EXPECT_EQ(lists.participantTypes().size(), 1);
    // A master file gets no main unit, unlike a production or a file without the marker in its
    // name. Both table and list are checked, so a unit made in memory alone would be noticed too.
    EXPECT_EQ(count(db, QStringLiteral("tblUnit")), 0);
    EXPECT_TRUE(lists.units().isEmpty());
    EXPECT_EQ(count(db, QStringLiteral("tblFilmStockType")), 0);
}

TEST(PickListsMaster, SecondOpenAddsTheStandardParticipantTypesOnceAndPointsTheirSettings)
{
    testdb::TempPreferences prefs;
    {
        // The block closes the first connection before the second opening starts. What it leaves
        // behind is a participant list holding just the production company, and that is the state
        // in which the second opening adds the roles.
        PickLists first(prefs.path());
    }
    const QString company = LocalizedStrings::text("PRODUCTIONCOMPANY");
    {
        PickLists second(prefs.path());
        // The company comes first because it was already in the file and the roles are appended
        // after it. The list is therefore not in sort order at this point: the company has sort
        // order 10, the Producer behind it 5.
        EXPECT_EQ(descriptionsOf(second.participantTypes()),
                  (QStringList{company, "Producer", "Director", "Script Supervisor", "Assistant Editor",
                               "Editor", "DP"}));
        // The sort numbers follow the alphabet, from Assistant Editor 1 over Director 2, DP 3,
        // Editor 4 and Producer 5 to Script Supervisor 6, while the rows are written in another
        // order. The company stays behind them with 10.
        EXPECT_EQ(storedItems(second.database(), QStringLiteral("tblParticipantType")),
                  (QList<QVariantList>{{company, 10},
                                       {"Producer", 5},
                                       {"Director", 2},
                                       {"Script Supervisor", 6},
                                       {"Assistant Editor", 1},
                                       {"Editor", 4},
                                       {"DP", 3}}));
        // Six roles are added but five settings point at them: the Assistant Editor has no setting
        // of its own. The company is left out because COMPANYTYPE was pointed by the first
        // opening.
        const struct {
            const char* setting;
            const char* role;
        } roles[] = {{"PRODUCERTYPE", "Producer"},
                     {"DIRECTORTYPE", "Director"},
                     {"SCRIPTSUPERVISORTYPE", "Script Supervisor"},
                     {"EDITORTYPE", "Editor"},
                     {"DPTYPE", "DP"}};
        for (const auto& role : roles) {
            SCOPED_TRACE(role.setting);
            const qint64 key = second.participantTypeIDForDescription(QString::fromLatin1(role.role));
            // A lookup that misses answers 0, and the role settings start at "0", so the
            // comparison below proves something only once the key is known to be a real one.
            EXPECT_GT(key, 0);
            EXPECT_EQ(storedSetting(second.database(), QString::fromLatin1(role.setting)),
                      QString::number(key));
            EXPECT_TRUE(second.participantTypeIsDefault(key));
        }
        // COMPANYTYPE does not make a type a default, although it points at the company. Key 0 is
        // no default either, because by now none of the five role settings is still "0".
        EXPECT_FALSE(second.participantTypeIsDefault(second.participantTypeIDForDescription(company)));
        EXPECT_FALSE(second.participantTypeIsDefault(0));
    }
    // The list is full now; a third opening adds nothing.
    PickLists third(prefs.path());
    // Seven is the production company plus the six roles. List and table are both counted, so a
    // duplicate in either one would show.
    EXPECT_EQ(third.participantTypes().size(), 7);
    EXPECT_EQ(count(third.database(), QStringLiteral("tblParticipantType")), 7);
}

TEST(PickListsMaster, AFileWithoutTheMarkerInItsNameGetsOnlyItsMainUnit)
{
    // The file name is the only thing this test gives differently from the ones before it. The
    // name decides whether the item lists are seeded, so renaming a master file changes what an
    // opening does to it.
    testdb::TempPreferences prefs(QStringLiteral("prefs.db"));
    PickLists lists(prefs.path());
    ASSERT_TRUE(lists.isOpen());
    EXPECT_TRUE(lists.cameraModeTypes().isEmpty());
    EXPECT_TRUE(lists.cameraTypes().isEmpty());
    EXPECT_TRUE(lists.characterInSceneTypes().isEmpty());
    EXPECT_TRUE(lists.shotLookTypes().isEmpty());
    EXPECT_TRUE(lists.shutterAngleTypes().isEmpty());
    EXPECT_TRUE(lists.takeTypes().isEmpty());
    EXPECT_TRUE(lists.selectTypes().isEmpty());
    // The production-company step runs in every database.
    EXPECT_EQ(descriptionsOf(lists.participantTypes()),
              QStringList{LocalizedStrings::text("PRODUCTIONCOMPANY")});
    // Here the unit rule is the reverse of that for a marked master, which stays without units.
    // ASSERT is used for the size because the next line takes the first element, and that must not
    // happen on an empty list.
    ASSERT_EQ(lists.units().size(), 1);
    EXPECT_EQ(lists.units().first()->unitID(), 1);
    EXPECT_EQ(count(lists.database(), QStringLiteral("tblUnit")), 1);
}

TEST(PickListsMaster, AListWithOneRowOfTheUsersStaysAsItIs)
{
    testdb::TempPreferences prefs;
    // The user's row is written over a separate connection, closed again before the lists open the
    // file, so the opening meets it as existing data.
    sqlite3* db = testdb::open(prefs.path());
    // The sort order 3 is chosen to differ from the 1 that a first seeded row would get. If the
    // opening renumbered the list or replaced the row, the comparison with {"Steadicam", 3} would
    // fail.
    testdb::insertRow(
        db, QStringLiteral("tblCameraModeType"),
        {{QStringLiteral("Description"), QStringLiteral("Steadicam")}, {QStringLiteral("SortOrder"), 3}});
    testdb::close(db);

    PickLists lists(prefs.path());
    EXPECT_EQ(descriptionsOf(lists.cameraModeTypes()), QStringList{"Steadicam"});
    EXPECT_EQ(storedItems(lists.database(), QStringLiteral("tblCameraModeType")),
              (QList<QVariantList>{{"Steadicam", 3}}));
}

TEST(PickListsMaster, AMissingFileIsNotOpenedAndNotCreated)
{
    testdb::TempPreferences prefs;
    // The two names differ in where they point: one into a subfolder that this test does not make,
    // the other into the existing folder, where SQLite could create a file if it were opened with
    // its usual flags. Both end like a master's name, so the name is no reason for refusing them.
    const QString missing = prefs.folder() + QStringLiteral("/Elsewhere/CorvinaPreferences.db");
    const QString missingHere = prefs.folder() + QStringLiteral("/Other CorvinaPreferences.db");
    // The empty path is a case of its own, since SQLite takes an empty name as a request for a
    // temporary database and would open it. The lists have to stay closed for it as well.
    for (const QString& path : {missing, missingHere, QString()}) {
        SCOPED_TRACE(path.toStdString());
        PickLists lists(path);
        EXPECT_FALSE(lists.isOpen());
        EXPECT_TRUE(lists.units().isEmpty());
        EXPECT_TRUE(lists.defaultSettings().isEmpty());
        // Reading from lists that are not open is allowed and gives an empty text, so a caller
        // without a master file gets no default value here, not even the "N" that an opened file
        // has.
        EXPECT_EQ(lists.valueForSetting(QStringLiteral("NUMBERDIALOGUE")), QString());
        if (!path.isEmpty()) {
            EXPECT_FALSE(QFile::exists(path));
        }
    }
}

TEST(PickListsMaster, AFileThatIsNoPreferencesDatabaseFailsAndIsLeftAsItWas)
{
    testdb::TempPreferences prefs;
    // A real SQLite database that lacks the expected tables. Its name has the form of a master's
    // name, so it is the content that has to make the opening fail.
    const QString foreignDatabase = prefs.folder() + QStringLiteral("/Foreign CorvinaPreferences.db");
    sqlite3* db = testdb::open(prefs.path());
    // VACUUM INTO writes a complete copy of the open database into a new file. The tables are
    // dropped from that copy, and the database it was made from stays whole.
    testdb::exec(db, QStringLiteral("VACUUM INTO '%1'").arg(foreignDatabase));
    testdb::close(db);
    db = testdb::open(foreignDatabase);
    // The missing tblDefaultSetting is what decides the outcome: the error checked below names
    // DefaultSetting as its source, so the settings are where the opening stops, before the other
    // dropped tables matter.
    for (const char* table : {"tblDefaultSetting", "tblParticipantType", "tblUnit", "tblCameraType"})
        testdb::exec(db, QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    testdb::close(db);

    // Plain text under a master's name. SQLite does not look into a file when it opens it, so the
    // connection succeeds and the failure shows up at the first prepared statement, just as with
    // the missing table.
    const QString notADatabase = prefs.folder() + QStringLiteral("/Notes CorvinaPreferences.db");
    {
        // The inner block closes the file and so flushes it before its bytes are read for
        // comparison. The 36 characters repeated 200 times make 7200 bytes, far more than the 100
        // bytes of an SQLite header.
        QFile file(notADatabase);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("These are my notes, not a database.\n").repeated(200));
    }

    for (const QString& path : {foreignDatabase, notADatabase}) {
        SCOPED_TRACE(path.toStdString());
        // Taken before the opening and compared after it, so that a column or row written ahead of
        // the failure would be found, even if the error itself is right.
        const QByteArray before = testdb::fileBytes(path);
        try {
            PickLists lists(path);
            // Reached only when the constructor did not throw. An exception of a type other than
            // DatabaseError is not caught here and fails the test as well.
            ADD_FAILURE() << "opened a file that is no preferences database";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(
                error.text().startsWith(QStringLiteral("Error: failed to prepare statement with message '")))
                << error.text().toStdString();
            EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Picklist_Classes/DefaultSetting"));
        }
        EXPECT_EQ(testdb::fileBytes(path), before);
        // The constructor threw, so there is no lists object left that somebody could close. Zero
        // handles shows that the connection was given up on the way out of the constructor.
        EXPECT_EQ(openHandlesOf(path), 0);
    }
}

TEST(PickListsMaster, OwnsItsConnectionWhileAProductionsListsOnlyBorrowTheirs)
{
    testdb::TempPreferences prefs;
    {
        PickLists master(prefs.path());
        EXPECT_TRUE(master.ownsDatabase());
        // One handle while the master lives and none after its block: the connection belongs to
        // the object and ends with it.
        EXPECT_EQ(openHandlesOf(prefs.path()), 1);
    }
    EXPECT_EQ(openHandlesOf(prefs.path()), 0);

    testdb::TempProduction production;
    {
        // Built from a connection instead of a path, the lists borrow it. There is no file name to
        // report then, and the end of this block must finalize their statements but leave the
        // connection open for the production.
        PickLists lists(production.db());
        EXPECT_FALSE(lists.ownsDatabase());
        EXPECT_EQ(lists.fileName(), QString());
    }
    // Still open and usable; close() fails the test if a statement was left behind.
    EXPECT_EQ(count(production.db(), QStringLiteral("tblUnit")), 1);
    production.close();
}

// ---- a production's lists --------------------------------------------------------------------

TEST(PickListsProduction, AProductionWithoutUnitsGetsExactlyItsMainUnitAndNoOtherSeeds)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    ASSERT_EQ(lists.units().size(), 1);
    // A reference to the shared pointer inside the list, not a copy. It stays valid here because
    // nothing below empties the list or adds to it.
    const auto& unit = lists.units().first();
    EXPECT_EQ(unit->unitID(), 1);
    EXPECT_EQ(unit->description(), LocalizedStrings::text("MAINUNIT"));
    EXPECT_EQ(unit->sortOrder(), 1);
    EXPECT_EQ(unit->masterUnitFlag(), 1);
    EXPECT_EQ(unit->remoteFileOutstandingFlag(), 0);
    EXPECT_EQ(unit->remoteFileGUID(), QString());
    // The same six values are read back from the table, so the unit is shown to be stored and not
    // just built in memory. Comparing the whole result also proves that there is exactly one row.
    EXPECT_EQ(testdb::rows(production.db(),
                           QStringLiteral("SELECT UnitID, Description, SortOrder, MasterUnitFlag, "
                                          "RemoteFileOutstandingFlag, RemoteFileGUID FROM tblUnit")),
              (QList<QVariantList>{{1, LocalizedStrings::text("MAINUNIT"), 1, 1, 0, ""}}));

    // Seven of these lists are filled in a marked master, the film stocks in neither kind of file.
    // In a production they all have to stay empty.
    for (const char* table :
         {"tblCameraModeType", "tblCameraType", "tblCharacterInSceneType", "tblSelectType", "tblShotLookType",
          "tblShutterAngleType", "tblTakeType", "tblFilmStockType"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(production.db(), QString::fromLatin1(table)), 0);
    }
    // The company is the one participant type that a production gets, and COMPANYTYPE must point
    // at its key. The six roles belong to the master.
    EXPECT_EQ(storedItems(production.db(), QStringLiteral("tblParticipantType")),
              (QList<QVariantList>{{LocalizedStrings::text("PRODUCTIONCOMPANY"), 10}}));
    EXPECT_EQ(lists.valueForSetting(QStringLiteral("COMPANYTYPE")),
              QString::number(lists.participantTypes().first()->participantTypeID()));
}

TEST(PickListsProduction, AProductionCompanyTypeOfThatNameIsFoundInsteadOfMadeAgain)
{
    testdb::TempProduction production;
    // The text is stored in lower case so that it is found only if the comparison ignores case.
    // The key of this row is kept, because COMPANYTYPE has to end up pointing at it and not at a
    // second row.
    const qint64 company = testdb::insertRow(
        production.db(), QStringLiteral("tblParticipantType"),
        {{QStringLiteral("Description"), LocalizedStrings::text("PRODUCTIONCOMPANY").toLower()},
         {QStringLiteral("SortOrder"), 4}});
    PickLists lists(production.db());
    EXPECT_EQ(lists.participantTypes().size(), 1);
    EXPECT_EQ(lists.valueForSetting(QStringLiteral("COMPANYTYPE")), QString::number(company));
}

TEST(PickListsProduction, UnitColumnsAreAddedToOlderFilesAndTheirStatementsAreSilentOtherwise)
{
    testdb::TempProduction production;
    // Rebuilds the table with four columns, without the two for the remote file. The INSERT names
    // no columns, so its values depend on the order in the CREATE statement. Two units are
    // present, so no main unit has to be added.
    testdb::exec(production.db(),
                 QStringLiteral("DROP TABLE tblUnit;"
                                "CREATE TABLE tblUnit (UnitID integer primary key autoincrement, Description "
                                "varchar(100), SortOrder integer, MasterUnitFlag integer);"
                                "INSERT INTO tblUnit VALUES (1, 'Main', 1, 1), (2, 'Splinter', 2, 0);"));
    {
        PickLists lists(production.db());
        ASSERT_EQ(lists.units().size(), 2);
        // The existing rows had no values for the added columns. They must read as 0 and an empty
        // text, the same values that a freshly seeded unit has.
        for (const auto& unit : lists.units()) {
            EXPECT_EQ(unit->remoteFileOutstandingFlag(), 0);
            EXPECT_EQ(unit->remoteFileGUID(), QString());
        }
    }
    const auto columns = testdb::tableColumns(production.db(), QStringLiteral("tblUnit"));
    // Four old columns plus two new ones. SQLite appends an added column at the end, which is why
    // the new ones are expected at index 4 and 5. The ASSERT guards the at() calls below against a
    // shorter list.
    ASSERT_EQ(columns.size(), 6);
    EXPECT_EQ(columns.at(4).first, QStringLiteral("RemoteFileOutstandingFlag"));
    EXPECT_EQ(columns.at(4).second.toLower(), QStringLiteral("integer"));
    EXPECT_EQ(columns.at(5).first, QStringLiteral("RemoteFileGUID"));
    EXPECT_EQ(columns.at(5).second.toLower(), QStringLiteral("varchar(100)"));

    // A second opening finds the columns there and changes nothing.
    {
        // SQLite refuses to add a column that already exists, so an opening that tried it blindly
        // would run into an error here. The comparison below also covers names, types and order.
        PickLists again(production.db());
    }
    EXPECT_EQ(testdb::tableColumns(production.db(), QStringLiteral("tblUnit")), columns);
}

TEST(PickListsProduction, AReadOnlyFileIsLoadedWithoutWritingOrFailing)
{
    testdb::TempProduction production(Kind::ReadOnly);
    // Read before the lists touch the file, so the comparison at the end covers the opening as
    // well as the attempted writes.
    const QByteArray before = testdb::fileBytes(production.path());
    PickLists lists(production.db());
    // Every default and the main unit are still there to read, in memory only.
    EXPECT_EQ(lists.defaultSettings().size(), 66);
    EXPECT_EQ(lists.valueForSetting(QStringLiteral("NUMBERDIALOGUE")), QStringLiteral("N"));
    ASSERT_EQ(lists.units().size(), 1);
    EXPECT_EQ(lists.unitIDForMasterUnit(), 1);
    ASSERT_EQ(lists.participantTypes().size(), 1);
    // The company exists in memory but has key 0, because its insert was skipped and no key was
    // handed out. The main unit still answers 1, so code that works on a read-only file must
    // expect participant types without a key but can rely on the unit.
    EXPECT_EQ(lists.participantTypes().first()->participantTypeID(), 0);
    EXPECT_EQ(count(production.db(), QStringLiteral("tblDefaultSetting")), 0);

    // Writes are skipped quietly: a save still clears dirty, an insert keeps key 0.
    const auto setting = lists.defaultSettingForSetting(QStringLiteral("NUMBERDIALOGUE"));
    // The value changes in memory and save() clears the dirty flag even though nothing reaches the
    // file. A clean flag is therefore no proof that a value was stored.
    setting->setValue(QStringLiteral("Y"));
    EXPECT_NO_THROW(setting->save());
    EXPECT_FALSE(setting->isDirty());
    TakeType take;
    take.setDescription(QStringLiteral("Rehearsal"));
    EXPECT_NO_THROW(take.insertIntoDatabase(&lists));
    EXPECT_EQ(take.takeTypeID(), 0);
    EXPECT_NO_THROW(lists.units().first()->deleteFromDatabase());
    EXPECT_NO_THROW(lists.saveColor(CorvinaColor(1, 2, 3, 4), 1));

    // The lists object is still alive when the connection is closed below, so the order matters:
    // first the objects, then the statements, then the connection. A statement left open would
    // make SQLite refuse the close.
    lists.removeAllObjects();
    lists.finalizeAllPickListClasses();
    production.close();
    // Compared after the close, so anything that SQLite might still have written when the
    // connection ended is included.
    EXPECT_EQ(testdb::fileBytes(production.path()), before);
}

// ---- settings --------------------------------------------------------------------------------

TEST(PickListsSettings, AnEmptyTableGetsEveryKeyInOrderThenTheColourComponents)
{
    testdb::TempProduction production;
    PickLists lists(production.db());

    QStringList expectedKeys = settingKeysInOrder;
    // Eight colours with four components each give 32 keys, from COLOR1RED to COLOR8ALPHA, with
    // the components of one colour next to each other. Added to the 34 general keys that makes the
    // 66 expected below.
    for (int color = 1; color <= 8; ++color)
        for (const char* component : {"RED", "GREEN", "BLUE", "ALPHA"})
            expectedKeys << QStringLiteral("COLOR%1%2").arg(color).arg(QLatin1String(component));
    QStringList storedKeys;
    QStringList memoryKeys;
    // Sorted by key, which gives the order of insertion, since the table was empty at the opening.
    // The second loop collects the same keys from memory, so a difference between the two orders
    // would show.
    for (const QVariantList& row : testdb::rows(production.db(), QStringLiteral("SELECT Setting FROM "
                                                                                "tblDefaultSetting ORDER BY "
                                                                                "DefaultSettingID")))
        storedKeys << row.first().toString();
    for (const auto& setting : lists.defaultSettings())
        memoryKeys << setting->setting().value_or(QString());
    EXPECT_EQ(storedKeys.size(), 66);
    EXPECT_EQ(storedKeys, expectedKeys);
    EXPECT_EQ(memoryKeys, expectedKeys);

    // A sample of each kind of default: flags, numbers, texts and colours. Colour defaults are
    // stored as decimals with six places and are fractions of 255: 127.5 is one half, and 153, 102
    // and 51 are 0.6, 0.4 and 0.2.
    const struct {
        const char* setting;
        const char* value;
    } values[] = {
        {"PROGRESSREPORTSTYLE", "1"},    {"CORVINAUSERSTATUS", "USER"}, {"SHOWDRAWINGSONLINEDSCRIPT", "3"},
        {"VIDEOWINDOWALWAYSONTOP", "Y"}, {"PRODUCERTYPE", "0"},         {"COLOR1RED", "0.000000"},
        {"COLOR1BLUE", "255.000000"},    {"COLOR3GREEN", "127.500000"}, {"COLOR7RED", "153.000000"},
        {"COLOR7GREEN", "102.000000"},   {"COLOR7BLUE", "51.000000"},   {"COLOR8ALPHA", "255.000000"},
    };
    for (const auto& entry : values) {
        SCOPED_TRACE(entry.setting);
        EXPECT_EQ(storedSetting(production.db(), QString::fromLatin1(entry.setting)),
                  QString::fromLatin1(entry.value));
    }
}

TEST(PickListsSettings, ExistingRowsKeepTheirValuesAndOnlyMissingKeysAreAdded)
{
    testdb::TempProduction production;
    {
        // This first opening fills the table completely. The block ends before the rows are
        // changed, so the second opening loads the edited state and not something from memory.
        PickLists complete(production.db());
    }
    // One key is removed, to be added again, and one gets a value that a default would overwrite.
    // The 12 matches no participant type made here, so the opening could only replace it by
    // pointing the setting at the company again.
    testdb::exec(production.db(), QStringLiteral("DELETE FROM tblDefaultSetting WHERE Setting='COLOR3GREEN';"
                                                 "UPDATE tblDefaultSetting SET Value='12' WHERE "
                                                 "Setting='COMPANYTYPE'"));
    // Counted after the DELETE, so exactly one added row is expected: 65 become 66.
    const qint64 before = count(production.db(), QStringLiteral("tblDefaultSetting"));

    PickLists lists(production.db());
    EXPECT_EQ(count(production.db(), QStringLiteral("tblDefaultSetting")), before + 1);
    // The highest key belongs to the row added last. The restored setting thus stands at the end
    // of the table and not at its old place among the colours, so the position of a row says
    // nothing about its key.
    EXPECT_EQ(
        testdb::rows(production.db(), QStringLiteral("SELECT Setting, Value FROM tblDefaultSetting ORDER BY "
                                                     "DefaultSettingID DESC LIMIT 1")),
        (QList<QVariantList>{{"COLOR3GREEN", "127.500000"}}));
    // The stored "127.500000" becomes 127: the fraction is cut off, not rounded up to 128.
    EXPECT_EQ(lists.colorForColorKey(3), CorvinaColor(255, 127, 0, 255));
    EXPECT_EQ(lists.valueForSetting(QStringLiteral("COMPANYTYPE")), QStringLiteral("12"));
    EXPECT_EQ(storedSetting(production.db(), QStringLiteral("COMPANYTYPE")), QStringLiteral("12"));
}

TEST(PickListsSettings, ASecondLoadDoublesTheListAndLookupsAnswerTheFirstRow)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    const qint64 rows = count(production.db(), QStringLiteral("tblDefaultSetting"));
    // Loading appends to the list and does not empty it first, so 66 entries become 132 while the
    // table keeps its 66 rows. Whoever wants a fresh list has to clear it before loading.
    EXPECT_TRUE(lists.loadDefaultSettings());
    EXPECT_EQ(lists.defaultSettings().size(), 2 * rows);
    EXPECT_EQ(count(production.db(), QStringLiteral("tblDefaultSetting")), rows);

    const auto first = lists.defaultSettingForSetting(QStringLiteral("NUMBERDIALOGUE"));
    ASSERT_TRUE(first);
    // Changes the later copy and spares the first by comparing the pointers. If a lookup took the
    // last match, it would now answer "Y" instead of "N".
    for (const auto& setting : lists.defaultSettings())
        if (setting != first && setting->setting() == QStringLiteral("NUMBERDIALOGUE"))
            setting->setValue(QStringLiteral("Y"));
    EXPECT_EQ(lists.valueForSetting(QStringLiteral("NUMBERDIALOGUE")), QStringLiteral("N"));
}

TEST(PickListsSettings, KeysMatchWithoutRegardToCaseAndAMissOrAnEmptyListReadsEmpty)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    // The default is "N", so a "Y" in the answers below can only come from this change. It is not
    // saved, which also shows that the lookups read the list in memory.
    lists.defaultSettingForSetting(QStringLiteral("NUMBERDIALOGUE"))->setValue(QStringLiteral("Y"));

    EXPECT_EQ(lists.valueForSetting(QStringLiteral("numberdialogue")), QStringLiteral("Y"));
    EXPECT_EQ(lists.valueForSetting(QStringLiteral("NumberDialogue")), QStringLiteral("Y"));
    EXPECT_TRUE(lists.defaultSettingsContainsSetting(QStringLiteral("numberDIALOGUE")));
    // Whole keys only.
    EXPECT_EQ(lists.valueForSetting(QStringLiteral("NUMBERDIALOG")), QString());
    EXPECT_FALSE(lists.defaultSettingsContainsSetting(QStringLiteral("NOSUCHKEY")));
    EXPECT_EQ(lists.defaultSettingForSetting(QStringLiteral("NOSUCHKEY")), nullptr);

    const PickLists empty;
    EXPECT_EQ(empty.valueForSetting(QStringLiteral("NUMBERDIALOGUE")), QString());
}

// ---- colours ---------------------------------------------------------------------------------

TEST(PickListsColors, ColoursAreReadFromTheirFourSettings)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    // Colours 1 to 8 have settings; 9 and 0 do not and come out with all four components 0. Colour
    // 3 shows the cut fraction again, with 127.5 read as 127.
    const struct {
        qint64 colorKey;
        CorvinaColor expected;
    } cases[] = {
        {1, {0, 0, 255, 255}},    {2, {255, 0, 0, 255}}, {3, {255, 127, 0, 255}}, {6, {0, 255, 0, 255}},
        {7, {153, 102, 51, 255}}, {8, {0, 0, 0, 255}},   {9, {0, 0, 0, 0}},       {0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colorKey);
        EXPECT_EQ(lists.colorForColorKey(c.colorKey), c.expected);
    }
    // The wild track has no settings of its own in the list of keys. Its colour is the same as
    // that of key 7.
    EXPECT_EQ(lists.colorForWildTrack(), CorvinaColor(153, 102, 51, 255));
    // Keys 8 and 9 both have red, green and blue at 0. They differ in alpha, 255 against 0, so
    // black is visible and a colour without settings is not.
    EXPECT_TRUE(lists.colorForColorKey(9).isInvisible());
    EXPECT_FALSE(lists.colorForColorKey(8).isInvisible());
}

TEST(PickListsColors, SaveColorWritesWholeNumbersIntoExistingSettingsOnly)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    // The values are written without decimals: "153" replaces a default of the form "153.000000".
    // Both forms have to stay readable, since a file can hold touched and untouched colours side
    // by side.
    lists.saveColor(CorvinaColor(153, 102, 51, 200), 2);
    EXPECT_EQ(testdb::rows(
                  production.db(),
                  QStringLiteral("SELECT Value FROM tblDefaultSetting WHERE Setting LIKE 'COLOR2%' ORDER BY "
                                 "DefaultSettingID")),
              (QList<QVariantList>{{"153"}, {"102"}, {"51"}, {"200"}}));
    EXPECT_EQ(lists.colorForColorKey(2), CorvinaColor(153, 102, 51, 200));

    const qint64 rows = count(production.db(), QStringLiteral("tblDefaultSetting"));
    const qsizetype inMemory = lists.defaultSettings().size();
    // No COLOR9 settings exist, and saving must not create them. The count of rows and the size of
    // the list are both compared, because an entry added in memory alone would make the colour
    // readable until the next opening.
    lists.saveColor(CorvinaColor(1, 2, 3, 4), 9);
    EXPECT_EQ(count(production.db(), QStringLiteral("tblDefaultSetting")), rows);
    EXPECT_EQ(lists.defaultSettings().size(), inMemory);
    EXPECT_EQ(lists.colorForColorKey(9), CorvinaColor());
}

TEST(PickListsColors, ACameraTypeGivesItsLineColourByLetterInAnyCase)
{
    testdb::TempPreferences prefs;
    PickLists lists(prefs.path());
    const auto b = lists.cameraTypeForDescription(QStringLiteral("B"));
    ASSERT_TRUE(b);
    // Sets the colour on the object that the list shares, without saving it. The lookup must
    // therefore read the list and not the table, where B still has its seeded black.
    b->setLineColorRed(10);
    b->setLineColorGreen(20);
    b->setLineColorBlue(30);
    b->setLineColorAlpha(40);

    // The colour lookup ignores the case of the letter. "I" is not a seeded letter and "B " is not
    // trimmed, so both give no colour at all, which is different from the opaque black that an
    // untouched camera has.
    EXPECT_EQ(lists.colorForCameraType(QStringLiteral("b")), CorvinaColor(10, 20, 30, 40));
    EXPECT_EQ(lists.colorForCameraType(QStringLiteral("A")), CorvinaColor(0, 0, 0, 255));
    EXPECT_EQ(lists.colorForCameraType(QStringLiteral("I")), std::nullopt);
    EXPECT_EQ(lists.colorForCameraType(QStringLiteral("B ")), std::nullopt);
    EXPECT_EQ(PickLists().colorForCameraType(QStringLiteral("B")), std::nullopt);
}

// ---- lookups ---------------------------------------------------------------------------------

TEST(PickListsLookups, EveryLookupFindsItsRowAndAnswersItsNoMatchValueOnceTheListsAreEmptied)
{
    testdb::TempPreferences prefs;
    PickLists lists(prefs.path());
    // Film stocks are the one item list that is not seeded, so a row has to be added before its
    // lookups have anything to find. The insert goes past the lists, hence the explicit load
    // below.
    testdb::insertRow(
        lists.database(), QStringLiteral("tblFilmStockType"),
        {{QStringLiteral("Description"), QStringLiteral("Kodak 5219")}, {QStringLiteral("SortOrder"), 1}});
    lists.loadFilmStockTypes();
    const qint64 stock = lists.filmStockTypes().first()->filmStockTypeID();
    const qint64 dolly = lists.cameraModeIDForDescription(QStringLiteral("Dolly"));
    // Most keys are taken by position in the seeded lists, not through the lookups under test:
    // index 1 is camera B, index 2 of the selects is NG, index 8 of the shot looks is cu. A change
    // to the seeded order shifts these positions.
    const qint64 b = lists.cameraTypes().at(1)->cameraTypeID();
    const qint64 off = lists.characterInSceneTypes().at(1)->characterInSceneTypeID();
    const qint64 company = lists.participantTypes().first()->participantTypeID();
    const qint64 ng = lists.selectTypes().at(2)->selectTypeID();
    const qint64 cu = lists.shotLookTypes().at(8)->shotLookTypeID();
    const qint64 ramp = lists.shutterAngleTypes().at(3)->shutterAngleTypeID();
    const qint64 pickUp = lists.takeTypes().at(1)->takeTypeID();
    const QString companyText = LocalizedStrings::text("PRODUCTIONCOMPANY");
    const QString found = QStringLiteral("found");

    // Each lookup with an argument that matches, what it then answers, and what it answers for no
    // match (an unknown key or description, or empty lists).
    struct Lookup {
        const char* name;
        // One signature for every lookup: each lambda takes a key and a description and ignores
        // the one it does not need. That way a single loop can run them all, whatever their real
        // parameters are.
        std::function<QString(qint64, const QString&)> run;
        qint64 key;
        QString description;
        QString hit;
        QString miss;
    };
    // Reduces a pointer to a text, so that lookups returning objects fit the same table: "found"
    // for a hit and an empty string for a null pointer. Numbers are turned into text as well, with
    // "0" as their miss.
    auto item = [&found](const auto& pointer) { return pointer ? found : QString(); };
    auto number = [](qint64 value) { return QString::number(value); };
    // Many descriptions are given in another case than stored, such as "DOLLY" or "gib arm", to
    // show that case is ignored. The expected hits are worked out while this list is built, so it
    // has to stand before the lists are emptied. The lambdas read the lists by reference and so
    // see the emptied state in the second loop.
    const QList<Lookup> lookups = {
        {"cameraModeDescriptionForCameraMode",
         [&](qint64 k, const QString&) { return lists.cameraModeDescriptionForCameraMode(k); },
         dolly,
         {},
         "Dolly",
         ""},
        {"cameraModeIDForDescription",
         [&](qint64, const QString& d) { return number(lists.cameraModeIDForDescription(d)); }, 0, "DOLLY",
         number(dolly), "0"},
        {"cameraModeTypeForDescription",
         [&](qint64, const QString& d) { return item(lists.cameraModeTypeForDescription(d)); }, 0, "gib arm",
         found, ""},
        {"cameraModeTypeForID",
         [&](qint64 k, const QString&) { return item(lists.cameraModeTypeForID(k)); },
         dolly,
         {},
         found,
         ""},
        {"cameraTypeDescriptionForCameraType",
         [&](qint64 k, const QString&) { return lists.cameraTypeDescriptionForCameraType(k); },
         b,
         {},
         "B",
         ""},
        {"cameraTypeIDForDescription",
         [&](qint64, const QString& d) { return number(lists.cameraTypeIDForDescription(d)); }, 0, "b",
         number(b), "0"},
        {"cameraTypeForDescription",
         [&](qint64, const QString& d) { return item(lists.cameraTypeForDescription(d)); }, 0, "B", found,
         ""},
        {"cameraTypeForCameraTypeID",
         [&](qint64 k, const QString&) { return item(lists.cameraTypeForCameraTypeID(k)); },
         b,
         {},
         found,
         ""},
        {"characterInSceneTypeForDescription",
         [&](qint64, const QString& d) { return item(lists.characterInSceneTypeForDescription(d)); }, 0,
         "off screen", found, ""},
        {"characterInSceneTypeForID",
         [&](qint64 k, const QString&) { return item(lists.characterInSceneTypeForID(k)); },
         off,
         {},
         found,
         ""},
        {"filmStockDescriptionForID",
         [&](qint64 k, const QString&) { return lists.filmStockDescriptionForID(k); },
         stock,
         {},
         "Kodak 5219",
         ""},
        {"filmStockTypeIDForDescription",
         [&](qint64, const QString& d) { return number(lists.filmStockTypeIDForDescription(d)); }, 0,
         "KODAK 5219", number(stock), "0"},
        {"filmStockTypeForDescription",
         [&](qint64, const QString& d) { return item(lists.filmStockTypeForDescription(d)); }, 0,
         "kodak 5219", found, ""},
        {"participantTypeDescriptionForID",
         [&](qint64 k, const QString&) { return lists.participantTypeDescriptionForID(k); },
         company,
         {},
         companyText,
         ""},
        {"participantTypeIDForDescription",
         [&](qint64, const QString& d) { return number(lists.participantTypeIDForDescription(d)); }, 0,
         companyText.toUpper(), number(company), "0"},
        {"selectTypeDescriptionForID",
         [&](qint64 k, const QString&) { return lists.selectTypeDescriptionForID(k); },
         ng,
         {},
         "NG",
         ""},
        {"selectTypeIDForDescription",
         [&](qint64, const QString& d) { return number(lists.selectTypeIDForDescription(d)); }, 0, "ng",
         number(ng), "0"},
        {"selectTypeForDescription",
         [&](qint64, const QString& d) { return item(lists.selectTypeForDescription(d)); }, 0, "Ng", found,
         ""},
        {"selectTypeForID",
         [&](qint64 k, const QString&) { return item(lists.selectTypeForID(k)); },
         ng,
         {},
         found,
         ""},
        {"shotLookDescriptionForID",
         [&](qint64 k, const QString&) { return lists.shotLookDescriptionForID(k); },
         cu,
         {},
         "cu",
         ""},
        {"shotLookTypeIDForDescripton",
         [&](qint64, const QString& d) { return number(lists.shotLookTypeIDForDescripton(d)); }, 0, "CU",
         number(cu), "0"},
        {"shotLookTypeForDescription",
         [&](qint64, const QString& d) { return item(lists.shotLookTypeForDescription(d)); }, 0, "Cu", found,
         ""},
        {"shotLookTypeForID",
         [&](qint64 k, const QString&) { return item(lists.shotLookTypeForID(k)); },
         cu,
         {},
         found,
         ""},
        {"zoneForShotLookTypeID",
         [&](qint64 k, const QString&) { return number(lists.zoneForShotLookTypeID(k)); },
         cu,
         {},
         "4",
         "0"},
        {"shutterAngleDescriptionForID",
         [&](qint64 k, const QString&) { return lists.shutterAngleDescriptionForID(k); },
         ramp,
         {},
         "ramp",
         ""},
        {"shutterAngleTypeIDForDescription",
         [&](qint64, const QString& d) { return number(lists.shutterAngleTypeIDForDescription(d)); }, 0,
         "RAMP", number(ramp), "0"},
        {"shutterAngleTypeForDescription",
         [&](qint64, const QString& d) { return item(lists.shutterAngleTypeForDescription(d)); }, 0, "Ramp",
         found, ""},
        {"shutterAngleTypeForID",
         [&](qint64 k, const QString&) { return item(lists.shutterAngleTypeForID(k)); },
         ramp,
         {},
         found,
         ""},
        {"takeTypeDescriptionForID",
         [&](qint64 k, const QString&) { return lists.takeTypeDescriptionForID(k); },
         pickUp,
         {},
         "Pick Up",
         ""},
        {"takeTypeIDForDescription",
         [&](qint64, const QString& d) { return number(lists.takeTypeIDForDescription(d)); }, 0, "pick up",
         number(pickUp), "0"},
        {"takeTypeForDescription",
         [&](qint64, const QString& d) { return item(lists.takeTypeForDescription(d)); }, 0, "PICK UP", found,
         ""},
        {"takeTypeForID",
         [&](qint64 k, const QString&) { return item(lists.takeTypeForID(k)); },
         pickUp,
         {},
         found,
         ""},
        {"defaultTakeType",
         [&](qint64, const QString&) { return number(lists.defaultTakeType()); },
         0,
         {},
         number(lists.takeTypes().at(0)->takeTypeID()),
         "0"},
        {"defaultPickUpTakeType",
         [&](qint64, const QString&) { return number(lists.defaultPickUpTakeType()); },
         0,
         {},
         number(pickUp),
         "0"},
        {"defaultShutterAngleTypeID",
         [&](qint64, const QString&) { return number(lists.defaultShutterAngleTypeID()); },
         0,
         {},
         number(lists.shutterAngleTypes().at(0)->shutterAngleTypeID()),
         "0"},
        {"colorForCameraType",
         [&](qint64, const QString& d) { return lists.colorForCameraType(d) ? found : QString(); }, 0, "b",
         found, ""},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(lookup.name);
        // The hit runs first, so the miss that follows cannot pass just because a lookup finds
        // nothing at all.
        EXPECT_EQ(lookup.run(lookup.key, lookup.description), lookup.hit);
        // The defaults read from the settings take no argument to miss with.
        if (!QByteArray(lookup.name).startsWith("default")) {
            // Both arguments are wrong at once, so the same call serves the lookups by key and
            // those by description.
            EXPECT_EQ(lookup.run(987654, QStringLiteral("no such row")), lookup.miss);
        }
    }
    // The one exact match: the letter in another case is no camera type.
    EXPECT_EQ(lists.cameraTypeForDescription(QStringLiteral("b")), nullptr);
    // Whole texts only: no prefix, no trimming.
    EXPECT_EQ(lists.takeTypeIDForDescription(QStringLiteral("Pick")), 0);
    EXPECT_EQ(lists.takeTypeIDForDescription(QStringLiteral("Pick Up ")), 0);

    // The same arguments that hit a moment ago must now miss. The default lookups are included
    // this time: with the settings gone they answer 0 and not the key they gave before.
    lists.removeAllObjects();
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(lookup.name);
        EXPECT_EQ(lookup.run(lookup.key, lookup.description), lookup.miss);
    }
    // With no shot looks the answer is 5 and not 0, unlike the other numeric lookups. A caller
    // cannot tell an empty list from one whose smallest zone is 5.
    EXPECT_EQ(lists.firstZoneForShootLooks(), 5);
    EXPECT_EQ(lists.unitIDForMasterUnit(), 0);
    EXPECT_EQ(lists.unitDescriptionForID(1), QString());
    EXPECT_EQ(lists.sortOrderForUnitID(1), 0);
    EXPECT_EQ(lists.unitForUnitID(1), nullptr);
    EXPECT_EQ(lists.valueForSetting(QStringLiteral("NUMBERDIALOGUE")), QString());
}

TEST(PickListsLookups, TheFirstOfTwoEqualDescriptionsWins)
{
    testdb::TempPreferences prefs;
    PickLists lists(prefs.path());
    // Differs from the seeded "Regular" in case alone, so both rows match the search text. The
    // insert gives it a key of its own, and the append puts it behind the seeded one, so the
    // answer tells which of the two was taken.
    auto second = std::make_shared<TakeType>();
    second->setDescription(QStringLiteral("regular"));
    second->insertIntoDatabase(&lists);
    lists.takeTypes().append(second);
    EXPECT_EQ(lists.takeTypeIDForDescription(QStringLiteral("REGULAR")),
              lists.takeTypes().first()->takeTypeID());
}

TEST(PickListsLookups, UnitsAnswerByKeyAndTheMasterUnitIsTheFirstFlaggedOne)
{
    testdb::TempProduction production;
    // Three units are stored before the opening, so no main unit is added and key 1 stays unused.
    // Units 4 and 5 both carry the master flag, which forces the lookup to choose; the first in
    // the list, 4, wins.
    testdb::exec(production.db(),
                 QStringLiteral("INSERT INTO tblUnit (UnitID, Description, SortOrder, MasterUnitFlag) "
                                "VALUES (3, 'Second', 1, 0), (4, 'Erste', 2, 1), (5, 'Drone', 3, "
                                "1)"));
    PickLists lists(production.db());
    ASSERT_EQ(lists.units().size(), 3);
    EXPECT_EQ(lists.unitIDForMasterUnit(), 4);
    // A flagged unit is described by the localized main unit text and not by its stored name, so
    // "Erste" and "Drone" do not appear. Unit 3 has no flag and keeps "Second".
    EXPECT_EQ(lists.unitDescriptionForID(4), LocalizedStrings::text("MAINUNIT"));
    EXPECT_EQ(lists.unitDescriptionForID(5), LocalizedStrings::text("MAINUNIT"));
    EXPECT_EQ(lists.unitDescriptionForID(3), QStringLiteral("Second"));
    EXPECT_EQ(lists.sortOrderForUnitID(5), 3);
    // Compares pointers: the lookup hands out the object in the list itself, so a change made
    // through it is seen by everyone who reads the list.
    EXPECT_EQ(lists.unitForUnitID(3), lists.units().first());

    // With the flags cleared there is no fallback to the first unit or to key 1. The answer is 0,
    // although three units are still loaded.
    for (const auto& unit : lists.units())
        unit->setMasterUnitFlag(0);
    EXPECT_EQ(lists.unitIDForMasterUnit(), 0);
}

TEST(PickListsLookups, TheFirstZoneIsTheSmallestButNeverAboveFive)
{
    testdb::TempPreferences prefs;
    PickLists lists(prefs.path());
    EXPECT_EQ(lists.firstZoneForShootLooks(), 1);

    const struct {
        // The search behaves like a minimum that starts at 5. An empty list leaves 5, {7, 6}
        // cannot lower it, {4, 3, 6} ends at 3, and {-2, 1} at -2, so there is no lower bound.
        QList<qint64> zones;
        qint64 expected;
    } cases[] = {{{}, 5}, {{7, 6}, 5}, {{5, 9}, 5}, {{4, 3, 6}, 3}, {{-2, 1}, -2}};
    for (const auto& c : cases) {
        // Works on the list in memory alone; the new looks are not inserted into the database, and
        // the zone is all that this lookup needs from them.
        lists.shotLookTypes().clear();
        for (qint64 zone : c.zones) {
            auto look = std::make_shared<ShotLookType>();
            look->setZone(zone);
            lists.shotLookTypes().append(look);
        }
        EXPECT_EQ(lists.firstZoneForShootLooks(), c.expected);
    }
}

TEST(PickListsLookups, AParticipantTypeIsDefaultWhileOneOfTheFiveSettingsPointsAtIt)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    // All five start at "0".
    EXPECT_TRUE(lists.participantTypeIsDefault(0));
    const char* settings[] = {"PRODUCERTYPE", "DIRECTORTYPE", "SCRIPTSUPERVISORTYPE", "EDITORTYPE", "DPTYPE"};
    // Gives the five settings the keys 20 to 24, in the order of the array. No participant types
    // with these keys are made, so the check compares the settings only and does not ask whether
    // the type exists.
    for (int i = 0; i < 5; ++i)
        lists.defaultSettingForSetting(QString::fromLatin1(settings[i]))->setValue(QString::number(20 + i));
    // Key 0 counted as a default as long as a setting was still "0". Once all five point elsewhere
    // it no longer does.
    EXPECT_FALSE(lists.participantTypeIsDefault(0));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(lists.participantTypeIsDefault(20 + i)) << settings[i];
    // Index 2 of the array is SCRIPTSUPERVISORTYPE, and 20 + 2 is 22. The company's 30 is not a
    // default, because COMPANYTYPE is not one of the five settings.
    EXPECT_EQ(lists.scriptSupervisorParticipantTypeID(), 22);
    lists.defaultSettingForSetting(QStringLiteral("COMPANYTYPE"))->setValue(QStringLiteral("30"));
    EXPECT_FALSE(lists.participantTypeIsDefault(30));
}

// ---- statements and teardown -----------------------------------------------------------------

TEST(PickListsStatements, TeardownLeavesNoStatementSoTheConnectionCloses)
{
    testdb::TempProduction production;
    PickLists lists(production.db());
    // These statements have to exist before the teardown, or the checks after it would pass
    // without proving that anything was finalized.
    EXPECT_NE(lists.statement(PickListStatement::defaultSetting_insert_statement), nullptr);
    EXPECT_NE(lists.statement(PickListStatement::unit_insertWithID_statement), nullptr);
    EXPECT_NE(lists.statement(PickListStatement::participant_insert_statement), nullptr);
    EXPECT_EQ(PickLists::statementName(PickListStatement::participant_init_statement),
              QStringLiteral("participant_init_statement"));

    // The objects go before the statements, the order that closing a file uses. Emptying the lists
    // leaves the statements alone; the call below deals with those.
    lists.removeAllObjects();
    EXPECT_TRUE(lists.units().isEmpty());
    EXPECT_TRUE(lists.defaultSettings().isEmpty());
    lists.finalizeAllPickListClasses();
    // The second call must find nothing left to do. Finalizing the same SQLite statement twice is
    // undefined behaviour, so the first call has to clear its pointers, as the null answer at the
    // end confirms.
    lists.finalizeAllPickListClasses();
    // Asks SQLite for the first statement still open on this connection, and null means there is
    // none. That covers statements which the lists might have lost track of, and any one of them
    // would make sqlite3_close() answer SQLITE_BUSY.
    EXPECT_EQ(sqlite3_next_stmt(production.db(), nullptr), nullptr);
    EXPECT_EQ(lists.statement(PickListStatement::defaultSetting_insert_statement), nullptr);
}
