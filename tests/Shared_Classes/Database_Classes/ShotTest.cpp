// Shot: its comparators, its start time mark, its XML and the save that keeps a failed update
// for the next try.
#include "Shared_Classes/Database_Classes/Shot.h"

#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "support/RecordStore.h"

#include <QStringList>

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

// The pairs in the table below get different keys wherever a comparator other than sortByID is
// tried, so a Same result also shows that the key does not break ties there.
Shot shot(qint64 key, qint64 number, const char* slates)
{
    Shot s;
    s.setShotID(key);
    s.setShotNumber(number);
    s.setSlates(QString::fromLatin1(slates));
    return s;
}

} // namespace

TEST(ShotSort, ComparatorsOnNumbersSlatesAndKeys)
{
    struct Case {
        const char* name;
        // A pointer to member lets one table drive four different comparators, which works because
        // they share this signature.
        record::Ordering (Shot::*cmp)(const Shot&) const;
        Shot a;
        Shot b;
        record::Ordering expected;
    };
    // These two are built ahead of the table because shot() takes no description. They differ only
    // in key and letter case, so sortByDescription must answer Same.
    Shot described = shot(1, 1, "");
    described.setDescription(QStringLiteral("wide"));
    Shot describedUpper = shot(2, 1, "");
    describedUpper.setDescription(QStringLiteral("WIDE"));
    const Case cases[] = {
        {"smaller shot number first", &Shot::sortByShotNumber, shot(1, 2, "9"), shot(2, 3, "1"),
         record::Ordering::Ascending},
        {"equal numbers by slates, without regard to case", &Shot::sortByShotNumber, shot(1, 4, "12A"),
         shot(2, 4, "12b"), record::Ordering::Ascending},
        {"equal numbers and slates", &Shot::sortByShotNumber, shot(1, 4, "12a"), shot(2, 4, "12A"),
         record::Ordering::Same},
        {"slates without regard to case", &Shot::sortBySlates, shot(1, 1, "B"), shot(2, 1, "a"),
         record::Ordering::Descending},
        {"descriptions without regard to case", &Shot::sortByDescription, described, describedUpper,
         record::Ordering::Same},
        {"equal keys are the same", &Shot::sortByID, shot(3, 1, ""), shot(3, 2, ""), record::Ordering::Same},
        {"smaller key first", &Shot::sortByID, shot(3, 1, ""), shot(4, 1, ""), record::Ordering::Ascending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chosen comparator is called on a with b as its argument, so Ascending means that a
        // goes before b.
        EXPECT_EQ((c.a.*c.cmp)(c.b), c.expected);
    }
}

// A shot whose start is empty or unreadable sorts before the shots that have one, and the key
// decides between two such shots.
TEST(ShotSort, StartTimesPutShotsWithoutOneFirst)
{
    auto started = [](qint64 key, const char* start) {
        Shot s;
        s.setShotID(key);
        s.setStartDateTime(QString::fromLatin1(start));
        return s;
    };
    EXPECT_EQ(started(1, "03/04/2019 08:15:00").sortByStartDateTime(started(2, "03/04/2019 09:00:00")),
              record::Ordering::Ascending);
    // The whole date and time is compared: March 5 at 08:15 comes after March 4 at 09:00, although
    // its time of day is earlier.
    EXPECT_EQ(started(1, "03/05/2019 08:15:00").sortByStartDateTime(started(2, "03/04/2019 09:00:00")),
              record::Ordering::Descending);
    EXPECT_EQ(started(1, "03/04/2019 08:15:00").sortByStartDateTime(started(2, "03/04/2019 08:15:00")),
              record::Ordering::Same);
    // Key 5 is greater than key 2, yet the result is Ascending, so a missing start outweighs the
    // keys.
    EXPECT_EQ(started(5, "").sortByStartDateTime(started(2, "03/04/2019 09:00:00")),
              record::Ordering::Ascending);
    // The text "soon" is no date and counts as no start, which puts the second shot first.
    EXPECT_EQ(started(1, "03/04/2019 09:00:00").sortByStartDateTime(started(2, "soon")),
              record::Ordering::Descending);
    // Neither shot has a start, so the keys are compared: 5 after 2 gives Descending.
    EXPECT_EQ(started(5, "").sortByStartDateTime(started(2, "")), record::Ordering::Descending);
    EXPECT_EQ(started(2, "").sortByStartDateTime(started(2, "")), record::Ordering::Same);

    // Setting the start time leaves the shot clean, so on its own it would not lead to an update
    // of the row.
    Shot clean;
    clean.setStartDateTime(QStringLiteral("03/04/2019 08:15:00"));
    EXPECT_FALSE(clean.isDirty());
}

TEST(ShotSave, AFailedUpdateStaysDirtyIsLoggedAndRunsAgainNextTime)
{
    Store store;
    const qint64 key = store.add(QStringLiteral("tblShot"), {{QStringLiteral("ShotNumber"), 1}});
    // The trigger aborts an UPDATE while it runs, so the statement is still prepared without
    // error. That is the difference from the test after this one, where preparing fails.
    store.exec(QStringLiteral("CREATE TRIGGER refuseShot BEFORE UPDATE ON tblShot BEGIN "
                              "SELECT RAISE(ABORT, 'shot refused'); END"));
    Shot shot(key, store.production());
    shot.setSlates(QStringLiteral("12A"));
    {
        // The capture has to exist before save() runs, and the inner block ends it before the
        // retry, so only the refused update is counted.
        const recordtest::LogLines log;
        EXPECT_FALSE(shot.save());
        EXPECT_TRUE(shot.isDirty());
        // This must be an ASSERT, because first() on an empty list is not allowed. The joined
        // lines show what was logged when the count is wrong.
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(log.lines().first().contains(QStringLiteral("shot refused")));
    }
    // Nothing is set again before the second save(). It writes the slates only because the first
    // one left the dirty flag on.
    store.exec(QStringLiteral("DROP TRIGGER refuseShot"));
    EXPECT_TRUE(shot.save());
    EXPECT_FALSE(shot.isDirty());
    // The value is read from the table and not from the object, which would hold "12A" even if
    // nothing had been written.
    EXPECT_EQ(store.value(QStringLiteral("SELECT Slates FROM tblShot WHERE ShotID=?"), {key}),
              QStringLiteral("12A"));
}

TEST(ShotSave, AStatementThatCannotBePreparedStillRaises)
{
    Store store;
    const qint64 key = store.add(QStringLiteral("tblShot"), {{QStringLiteral("ShotNumber"), 1}});
    // The shot is loaded while the table still has ShotType, so the dropped column is first missed
    // by save().
    Shot shot(key, store.production());
    store.exec(QStringLiteral("ALTER TABLE tblShot DROP COLUMN ShotType"));
    shot.setSlates(QStringLiteral("12A"));
    // A refused update makes save() return false, but a statement that fails to prepare reaches
    // the caller as a DatabaseError, so callers have to handle both.
    const DatabaseError error = recordtest::failure([&shot] { shot.save(); });
    EXPECT_TRUE(error.text().startsWith(QStringLiteral("Error: failed to prepare statement with message '")));
    EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Database_Classes/Shot"));
    EXPECT_TRUE(shot.isDirty());
}

TEST(ShotXml, ElementsWithTheShootDayTitle)
{
    // No production is set, so there is no shoot day to look up and DAY stays empty. The
    // description shows that angle brackets are escaped.
    Shot shot;
    shot.setShotID(4);
    shot.setShotNumber(2);
    shot.setSlates(QStringLiteral("12A"));
    shot.setDescription(QStringLiteral("OTS <Adams>"));
    shot.setShotType(QStringLiteral("Regular"));
    EXPECT_EQ(shot.xml(),
              QStringLiteral("<SHOTID>4</SHOTID><DAY></DAY><SHOTNUMBER>2</SHOTNUMBER><SLATES>12A</SLATES>"
                             "<DESCRIPTION>OTS &lt;Adams&gt;</DESCRIPTION><SHOTTYPE>Regular</SHOTTYPE>"));
}

TEST(ShotXml, TheDayElementHoldsTheTitleOfTheShotsShootDay)
{
    Store store;
    Production* production = store.production();
    auto day = std::make_shared<ShootDay>();
    day->setShootDayID(6);
    day->setTitle(QStringLiteral("Day 2 & night"));
    // The shoot day is only appended to the production's list and no row is added for it, so the
    // title has to come from that list, matched by the key 6.
    production->shootDays().append(day);

    Shot shot;
    shot.setProduction(production);
    shot.setShootDayID(6);
    EXPECT_TRUE(shot.xml().contains(QStringLiteral("<DAY>Day 2 &amp; night</DAY>")));
    // No shoot day in the list has key 7. The element is still written, only without text, so the
    // XML keeps its shape.
    shot.setShootDayID(7);
    EXPECT_TRUE(shot.xml().contains(QStringLiteral("<DAY></DAY>")));
}
