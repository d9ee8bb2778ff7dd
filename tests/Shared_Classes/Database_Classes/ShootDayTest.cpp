// ShootDay: the date held in display form, the XML body and the order of days.
#include "Shared_Classes/Database_Classes/ShootDay.h"

#include "support/RecordStore.h"

#include <QDate>

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

// Reads the column itself, so that a test sees the stored text and not the form ShootDay holds.
QVariant storedDate(Store& store, qint64 key)
{
    return store.value(QStringLiteral("SELECT ShootDate FROM tblShootDay WHERE ShootDayID=?"), {key});
}

} // namespace

TEST(ShootDayDate, NullLoadsEmptyAndSavesAsTheEmptyDate)
{
    Store store;
    const qint64 key = store.add(QStringLiteral("tblShootDay"), {{QStringLiteral("Day"), 1}});
    // There is no WHERE clause, so the statement reaches every row of the table; the test has
    // added one.
    store.exec(QStringLiteral("UPDATE tblShootDay SET ShootDate = NULL"));
    ShootDay day(key, store.production());
    EXPECT_EQ(day.shootDate(), QStringLiteral(""));
    EXPECT_EQ(day.shootDate_OV(), QStringLiteral(""));
    // Turning NULL into an empty string on load must not count as a change.
    EXPECT_FALSE(day.isDirty());
    // The title is there to give the save something to write. The date goes out with it, so a NULL
    // date becomes 0001-01-01 00:00:00 at a save that was about another column.
    day.setTitle(QStringLiteral("Day 1"));
    day.save();
    EXPECT_EQ(storedDate(store, key), QStringLiteral("0001-01-01 00:00:00"));
}

TEST(ShootDayDate, AStoredDateLoadsAsMonthDayYearAndGoesBackUnchanged)
{
    Store store;
    const qint64 key = store.add(QStringLiteral("tblShootDay"),
                                 {{QStringLiteral("ShootDate"), QStringLiteral("2024-03-14 00:00:00")}});
    ShootDay day(key, store.production());
    EXPECT_EQ(day.shootDate(), QStringLiteral("03/14/2024"));
    EXPECT_EQ(day.shootDate_OV(), QStringLiteral("03/14/2024"));
    // Changes another column, so the save has to turn the held 03/14/2024 back into the stored
    // form with its midnight time.
    day.setOnSetNotes(QStringLiteral("wind"));
    day.save();
    EXPECT_EQ(storedDate(store, key), QStringLiteral("2024-03-14 00:00:00"));

    // The setter takes the held form, month first, and the save turns it into 2024-03-15 00:00:00.
    day.setShootDate(QStringLiteral("03/15/2024"));
    day.save();
    EXPECT_EQ(storedDate(store, key), QStringLiteral("2024-03-15 00:00:00"));
}

TEST(ShootDayXml, TwentyFourElementsWithoutTheDayNumber)
{
    // Kept alive to the end of the test, because the expected short date further down is built
    // from QLocale() and has to match the one in the xml.
    const recordtest::PinnedLocale locale;
    ShootDay fresh;
    // The day number is set so that its absence means something: the list below has SHOOTDAYID but
    // no element for the day.
    fresh.setDay(3);
    const QString xml = fresh.xml();
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<SHOOTDAYID>0</SHOOTDAYID><TITLE></TITLE><UNITID>0</UNITID><SHOOTDATE></SHOOTDATE>")));
    // Comparing the whole list checks the order too, and an added element fails the test.
    EXPECT_EQ(recordtest::elementNames(xml),
              (QStringList{"SHOOTDAYID",     "TITLE",          "UNITID",          "SHOOTDATE",
                           "WEATHERNOTES",   "ONSETNOTES",     "EDITORNOTES",     "PRODUCTIONNOTES",
                           "CREWCALLTIME",   "SECONDCALLTIME", "FIRSTSHOTTIME",   "LUNCHOUTTIME",
                           "LUNCHDURATION",  "LUNCHINTIME",    "ALFIRSTSHOTTIME", "DINNEROUTTIME",
                           "DINNERDURATION", "DINNERINTIME",   "ADFIRSTSHOTTIME", "CAMERAWRAPTIME",
                           "SOUNDWRAPTIME",  "SCRIPTWRAPTIME", "OVERTIMETODAY",   "OVERTIMEWEEK"}));

    ShootDay dated;
    dated.setShootDate(QStringLiteral("03/14/2024"));
    dated.setEditorNotes(QStringLiteral("A & B"));
    dated.setLunchDuration(45);
    const QString datedXml = dated.xml();
    EXPECT_TRUE(datedXml.contains(QStringLiteral("<SHOOTDATE>") +
                                  QLocale().toString(QDate(2024, 3, 14), QLocale::ShortFormat) +
                                  QStringLiteral("</SHOOTDATE>")));
    EXPECT_TRUE(datedXml.contains(QStringLiteral("<EDITORNOTES>A &amp; B</EDITORNOTES>")));
    EXPECT_TRUE(datedXml.contains(QStringLiteral("<LUNCHDURATION>45</LUNCHDURATION>")));
}

TEST(ShootDaySort, ByDayThenByTheUnitsSortOrder)
{
    Store store;
    // The sort orders run against the keys: unit 10 has 2, while 11 and 12 share 1. A comparison
    // by UnitID would put 10 before 11 and fail the cases below.
    store.add(QStringLiteral("tblUnit"), {{QStringLiteral("UnitID"), 10}, {QStringLiteral("SortOrder"), 2}});
    store.add(QStringLiteral("tblUnit"), {{QStringLiteral("UnitID"), 11}, {QStringLiteral("SortOrder"), 1}});
    store.add(QStringLiteral("tblUnit"), {{QStringLiteral("UnitID"), 12}, {QStringLiteral("SortOrder"), 1}});
    Production* production = store.production();
    if (!production->pickLists())
        GTEST_SKIP() << "the store has no pick lists yet";
    // Builds a day in memory, without a row. It is given the store because the comparison needs
    // the units' sort orders, which a day does not carry itself.
    auto day = [production](qint64 number, qint64 unit) {
        ShootDay d;
        d.setDay(number);
        d.setUnitID(unit);
        d.setProduction(production);
        return d;
    };
    struct Case {
        const char* name;
        ShootDay a;
        ShootDay b;
        record::Ordering expected;
    };
    // The day number decides first: day 3 comes after day 2 although its unit sorts earlier. The
    // units count when the days are equal, so 11 with sort order 1 comes before 10 with 2. Unit 99
    // has no row and counts as 0, which puts it before unit 11.
    const Case cases[] = {
        {"smaller day first", day(1, 10), day(2, 11), record::Ordering::Ascending},
        {"larger day last", day(3, 11), day(2, 10), record::Ordering::Descending},
        {"equal day, unit of smaller sort order first", day(2, 11), day(2, 10), record::Ordering::Ascending},
        {"equal day, unit of larger sort order last", day(2, 10), day(2, 11), record::Ordering::Descending},
        {"equal day, units of equal sort order", day(2, 11), day(2, 12), record::Ordering::Same},
        {"equal day, same unit", day(2, 10), day(2, 10), record::Ordering::Same},
        {"a unit not in the list counts as 0", day(2, 99), day(2, 11), record::Ordering::Ascending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.sortByShootDay(c.b), c.expected);
    }
}

TEST(ShootDayValues, WindowMarksAreNoColumns)
{
    ShootDay day;
    EXPECT_TRUE(day.canEdit());
    EXPECT_EQ(day.highestSetup(), 0);
    // Both setters give values other than the defaults, so the record would be dirty below if
    // either of them marked it.
    day.setCanEdit(false);
    day.setHighestSetup(4);
    EXPECT_FALSE(day.isDirty());
}
