// Take: the take number as shown, its times, its XML, its shot key and its comparators.
#include "Shared_Classes/Database_Classes/Take.h"

#include "support/RecordStore.h"

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

// Sets just the two values that sortByShotDescriptionTakeNumber() compares; the key and the times
// keep their defaults.
Take take(const char* shotDescription, qint64 number)
{
    Take t;
    t.setShotDescription(QString::fromLatin1(shotDescription));
    t.setTakeNumber(number);
    return t;
}

} // namespace

// A take whose type equals the REGULARTAKETYPE setting shows its bare number, and other types get
// " PU" added. The setting is read as its leading number, so " 3 (regular)" means 3, and without a
// setting type 0 is the regular one.
TEST(TakeDisplay, TheRegularTypeShowsThePlainNumber)
{
    struct Case {
        const char* name;
        const char* regularTakeType; // null: no such setting
        qint64 takeTypeID;
        const char* shown;
    };
    const Case cases[] = {
        {"regular type", "3", 3, "4"},
        {"pick-up type", "3", 5, "4 PU"},
        {"type 0 while another is regular", "3", 0, "4 PU"},
        {"a setting with trailing text", " 3 (regular)", 3, "4"},
        {"no setting, type 0", nullptr, 0, "4"},
        {"no setting, any other type", nullptr, 3, "4 PU"},
    };
    // A throwaway store is probed first, so the test is skipped rather than failed when the
    // production has no pick lists.
    if (!Store().production()->pickLists())
        GTEST_SKIP() << "the store has no pick lists yet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own store, because a setting row left from an earlier case would
        // spoil the two cases that need none.
        Store store;
        if (c.regularTakeType)
            store.add(QStringLiteral("tblDefaultSetting"),
                      {{QStringLiteral("Setting"), QStringLiteral("REGULARTAKETYPE")},
                       {QStringLiteral("Value"), QString::fromLatin1(c.regularTakeType)}});
        Take t;
        // The take needs its production to find the setting. With setting 3, take 4 of type 3
        // shows "4", and of type 5 "4 PU".
        t.setProduction(store.production());
        t.setTakeNumber(4);
        t.setTakeTypeID(c.takeTypeID);
        EXPECT_EQ(t.displayTakeNumber(), QString::fromLatin1(c.shown));
    }
}

TEST(TakeDisplay, SlateTextAndTakeNumber)
{
    EXPECT_EQ(take("12A", 3).shotDescriptionTakeNumber(), QStringLiteral("12A: 3"));
}

// An unset time has two forms: empty text in the XML, and 0001-01-01 00:00:00 in the columns. Code
// that queries the table has to treat that date as no time.
TEST(TakeTimes, ATakeNeverRolledWritesEmptyTimesAndStoresTheEmptyDate)
{
    Store store;
    Take t;
    t.setShotID(2);
    t.setTakeNumber(1);
    const QString xml = t.xml();
    EXPECT_EQ(xml,
              QStringLiteral(
                  "<TAKEID>0</TAKEID><SHOTID>2</SHOTID><TAKENUMBER>1</TAKENUMBER><TAKETYPEID>0</TAKETYPEID>"
                  "<STARTDATETIME></STARTDATETIME><ENDDATETIME></ENDDATETIME>"
                  "<SYNCEDWITHCODEX>0</SYNCEDWITHCODEX><TAKENOTES></TAKENOTES>"));
    t.insertIntoDatabase(store.production());
    // value(0) gives an empty list when no row is found, so the comparison fails cleanly instead
    // of reading past the end.
    EXPECT_EQ(testdb::rows(store.db(),
                           QStringLiteral("SELECT StartDateTime,EndDateTime FROM tblTake WHERE TakeID=?"),
                           {t.takeID()})
                  .value(0),
              (QVariantList{QStringLiteral("0001-01-01 00:00:00"), QStringLiteral("0001-01-01 00:00:00")}));

    // Date texts are read and written by locale. The pin makes "03/04/2019" mean March 4, stored
    // as 2019-03-04, and it has to last until the end of the test because the load and the XML
    // depend on it too.
    const recordtest::PinnedLocale locale;
    t.setStartDateTime(QStringLiteral("03/04/2019 08:15:00"));
    t.save();
    EXPECT_EQ(store.value(QStringLiteral("SELECT StartDateTime FROM tblTake WHERE TakeID=?"), {t.takeID()}),
              QStringLiteral("2019-03-04 08:15:00"));
    const Take loaded(t.takeID(), store.production());
    EXPECT_EQ(loaded.startDateTime(), QStringLiteral("03/04/2019 08:15:00"));
    // The XML joins the locale's short date with a time in fixed form, so the expected date is
    // built with QLocale() instead of being spelled out.
    EXPECT_TRUE(loaded.xml().contains(QStringLiteral("<STARTDATETIME>") +
                                      QLocale().toString(QDate(2019, 3, 4), QLocale::ShortFormat) +
                                      QStringLiteral(" 08:15:00</STARTDATETIME>")));
}

TEST(TakeSetters, ShotKeyAndDisplayCopies)
{
    struct Case {
        const char* name;
        qint64 shotID;
        bool dirty;
    };
    const Case cases[] = {
        {"same key", 7, false}, {"other key", 8, true}, {"0", 0, true}, {"negative", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Take t;
        // Both setters bring the take to key 7 first, and the flag is cleared afterwards, so only
        // the call under test can make the take dirty.
        t.setShotID_OV(7);
        t.setShotID(7);
        t.setIsDirty(false);
        t.setShotID(c.shotID);
        // Setting the key it already has leaves the take clean. 0 and -1 are taken as they are and
        // count as changes like any other key.
        EXPECT_EQ(t.isDirty(), c.dirty);
        EXPECT_EQ(t.shotID(), c.shotID);
    }
    // The shot's number and description are copies for display, so setting them must not cause the
    // take to be saved. The description starts as an unset optional, not as empty text.
    Take t;
    EXPECT_FALSE(t.shotDescription().has_value());
    t.setShotNumber(3);
    t.setShotDescription(QStringLiteral("12A"));
    EXPECT_FALSE(t.isDirty());
}

// Descriptions with a slash come before those without and compare part by part as numbers: in
// "12/3" and "12/10" the first parts tie and 3 goes before 10, where a plain text order would turn
// them round. Other descriptions compare by number, then prefix, then suffix. The take number
// decides only when the descriptions are equal.
TEST(TakeSort, ByShotDescriptionThenTakeNumber)
{
    struct Case {
        const char* a;
        qint64 takeA;
        const char* b;
        qint64 takeB;
        record::Ordering expected;
    };
    const Case cases[] = {
        {"10/2", 1, "3", 1, record::Ordering::Ascending}, // a slash comes first
        {"3", 1, "10/2", 1, record::Ordering::Descending},
        {"12/3", 1, "12/10", 1, record::Ordering::Ascending}, // second parts by value
        {"11/9", 1, "12/1", 1, record::Ordering::Ascending},  // first parts by value
        {"12/3", 2, "12/3", 1, record::Ordering::Descending}, // then take numbers
        {"9", 1, "10", 1, record::Ordering::Ascending},
        {"A10", 1, "10", 1, record::Ordering::Ascending}, // a prefix first
        {"10", 1, "10A", 1, record::Ordering::Ascending}, // no suffix first
        {"10a", 1, "10A", 1, record::Ordering::Same},
        {"WILD", 1, "1", 1, record::Ordering::Ascending},  // letters only: number 0 ...
        {"WILD", 1, "0", 1, record::Ordering::Descending}, // ... with the whole text as suffix
        {"", 1, "", 1, record::Ordering::Same},
        {"", 1, "", 2, record::Ordering::Ascending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        // Building both takes from the case keeps the expected value on the side of a: "12/3" take
        // 2 against take 1 is Descending.
        EXPECT_EQ(take(c.a, c.takeA).sortByShotDescriptionTakeNumber(take(c.b, c.takeB)), c.expected);
    }
}

TEST(TakeSort, TakeNumbersAndStartTimes)
{
    // The descriptions "1" and "2" differ, yet the result is Same, so this comparator uses the
    // take number alone.
    EXPECT_EQ(take("1", 4).sortByTakeNumber(take("2", 4)), record::Ordering::Same);
    EXPECT_EQ(take("1", 3).sortByTakeNumber(take("2", 4)), record::Ordering::Ascending);

    auto started = [](const char* start) {
        Take t;
        t.setStartDateTime(QString::fromLatin1(start));
        return t;
    };
    EXPECT_EQ(started("03/04/2019 08:15:00").sortByStartDateTime(started("03/04/2019 09:00:00")),
              record::Ordering::Ascending);
    EXPECT_EQ(started("03/04/2019 09:00:00").sortByStartDateTime(started("03/04/2019 08:15:00")),
              record::Ordering::Descending);
    EXPECT_EQ(started("03/04/2019 08:15:00").sortByStartDateTime(started("03/04/2019 08:15:00")),
              record::Ordering::Same);
    // A take without a start goes before one that has a start.
    EXPECT_EQ(started("").sortByStartDateTime(started("03/04/2019 08:15:00")), record::Ordering::Ascending);
    // "later" cannot be read as a date and counts as no start, so the take with a real time comes
    // second.
    EXPECT_EQ(started("03/04/2019 08:15:00").sortByStartDateTime(started("later")),
              record::Ordering::Descending);
    // An empty and an unreadable start are equal to each other, since both count as none.
    EXPECT_EQ(started("").sortByStartDateTime(started("later")), record::Ordering::Same);
}
