// Slate, shot and take numbering: the next slate under each scheme, the slate and take queries,
// shot numbers, and the shoot-day uniqueness tests.
#include "Shared_Classes/Database_Classes/Shot.h"
#include "store/Production.h"
#include "support/ScriptFixture.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class SlateNumbering : public ::testing::Test
{
protected:
    // The shot goes on shoot day 1 unless a test names another. This helper adds no shoot day
    // itself, so the day IDs passed to it are plain numbers.
    qint64 shot(const QString& slate, qint64 shootDayID = 1, const char* shotType = "Regular",
                qint64 shotNumber = 0)
    {
        return fixture.addShot(shootDayID, slate, s(shotType), shotNumber);
    }
    qint64 take(qint64 shotID, qint64 takeNumber) { return fixture.addTake(shotID, takeNumber); }
    void scheme(const char* value) { fixture.setSetting(s("SLATENUMBERINGMETHOD"), s(value)); }
    Production& store() { return fixture.store(); }

    ScriptFixture fixture;
};

// The SQL texts the connection runs while it lives.
class StatementLog
{
public:
    // SQLite keeps the address of this object as the callback's context, so the log must stay
    // where it was built. That is why copying is deleted.
    explicit StatementLog(sqlite3* db) : m_db(db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &trace, this); }
    // A zero mask and a null callback end the tracing; otherwise the connection would go on
    // calling into a destroyed log.
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;
    const QStringList& texts() const { return m_texts; }

private:
    static int trace(unsigned, void* context, void* statement, void*)
    {
        // For SQLITE_TRACE_STMT the third argument is the prepared statement. sqlite3_sql gives
        // its text as it was prepared, without bound values filled in, so texts can be compared
        // word for word.
        static_cast<StatementLog*>(context)->m_texts.append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    }
    // Borrowed, not owned: the connection must still be open when the log ends, because the
    // destructor calls it.
    sqlite3* m_db;
    QStringList m_texts;
};

} // namespace

TEST(SlateNumberingSchemes, NextSlateUnderEachScheme)
{
    struct Case {
        const char* scheme;
        QStringList taken;
        const char* from;
        const char* expected;
    };
    // The step is repeated until a free slate turns up: from 12 the letter scheme tries 12A, finds
    // it taken and answers 12B. Under scheme 2 a slate without a slash starts at 1/1, so with 1/1
    // and 1/2 taken the answer is 1/3. Schemes 4 and -1 give an empty slate.
    const Case cases[] = {
        {"1", {s("12"), s("12A")}, "12", "12B"},
        {"1", {s("12H")}, "12H", "12J"},
        {"0", {s("12A")}, "12", "12B"},
        {"", {}, "12", "12A"}, // an empty setting is the letter scheme
        {"2", {s("1/1"), s("1/2")}, "12", "1/3"},
        {"2", {}, "12/3", "12/4"},
        {"3", {s("7"), s("8")}, "7", "9"},
        {"3", {}, "12A", "13"},
        {"4", {}, "12", ""},
        {"-1", {}, "12", ""},
        {"1", {}, "12z", "12z"},        // the step gives the slate back, and it is free
        {"1", {s("12z")}, "12z", ""},   // ... and taken: the search ends at once
        {"1", {s("12a")}, "12", "12A"}, // letter case counts
    };
    for (const Case& c : cases) {
        // Each case gets a fixture of its own, so neither the taken slates nor the setting of one
        // case can reach the next.
        ScriptFixture one;
        one.setSetting(s("SLATENUMBERINGMETHOD"), s(c.scheme));
        for (const QString& slate : c.taken)
            one.addShot(1, slate);
        EXPECT_EQ(one.store().nextSlateForSlate(s(c.from)), s(c.expected))
            << "scheme '" << c.scheme << "' from " << c.from;
        EXPECT_TRUE(one.store().shots().isEmpty());
    }
}

TEST_F(SlateNumbering, SchemeIsReadAnewOnEveryCall)
{
    shot(s("12A"));
    scheme("1");
    EXPECT_EQ(store().nextSlateForSlate(s("12")), s("12B"));
    // The same production is asked again after the setting changes. A scheme remembered from the
    // first call would treat 12/1 by the letter rules.
    scheme("2");
    EXPECT_EQ(store().nextSlateForSlate(s("12/1")), s("12/2"));
}

TEST_F(SlateNumbering, MaxSlateOfRegularAndRetakeShots)
{
    shot(s("1001"), 1, "Wild Track");
    EXPECT_EQ(store().maxSlate(), 0);
    // The cast to integer reads the leading digits, so 12A counts as 12. Of 7, 12 and 9 the
    // highest is 12; the lower-case "regular" is matched too, while the Insert's 500 is left out.
    shot(s("7"));
    shot(s("12A"), 1, "Retake");
    shot(s("9"), 1, "regular");
    shot(s("500"), 1, "Insert");
    // The production is fetched before the log begins, so that any statement run by fetching it
    // stays out of the texts compared below.
    Production& production = store();
    StatementLog log(fixture.db());
    EXPECT_EQ(production.maxSlate(), 12);
    // One statement is expected, with its exact text, down to the blank at its end.
    EXPECT_EQ(log.texts(), QStringList{s("SELECT MAX(CAST(Slates as integer)) FROM tblShot WHERE "
                                         "UPPER(ShotType) = 'REGULAR' or UPPER(ShotType) = 'RETAKE' ")});
}

TEST_F(SlateNumbering, NextWildTrack)
{
    shot(s("40"));
    // The regular slate 40 has no influence: without wild tracks the numbering starts at 1001.
    EXPECT_EQ(store().nextWildTrackSlate(), s("1001"));
    shot(s("1001"), 1, "Wild Track");
    shot(s("1002"), 2, "Wild Track");
    // Wild tracks of all days count together: 1002 is on day 2, and the next one is 1003.
    EXPECT_EQ(store().nextWildTrackSlate(), s("1003"));
    EXPECT_TRUE(store().shots().isEmpty());
}

TEST_F(SlateNumbering, SlateExistsExactlyAndItsVariants)
{
    const qint64 bearer = shot(s("12A"), 1);
    EXPECT_TRUE(store().slateExists(s("12A")));
    EXPECT_FALSE(store().slateExists(s("12a")));
    // The second argument names a shot to leave out, so a shot does not collide with its own
    // slate. An ID that no shot has, as in the next check, leaves out nothing.
    EXPECT_FALSE(store().slateExists(s("12A"), bearer));
    EXPECT_TRUE(store().slateExists(s("12A"), bearer + 1));
    // Zero leaves out no shot, and the third argument limits the search to one shoot day.
    EXPECT_TRUE(store().slateExists(s("12A"), 0, 1));
    EXPECT_FALSE(store().slateExists(s("12A"), 0, 2));
    EXPECT_FALSE(store().slateExists(s("12A"), bearer, 1));
    EXPECT_TRUE(store().shots().isEmpty());
}

TEST_F(SlateNumbering, HighestTakeNumberOfASlate)
{
    // The apostrophe would end a quoted SQL text early if the slate were pasted in as it is. The
    // takes are entered as 1, 3, 2, so the highest number is not the last one entered.
    const qint64 quoted = shot(s("12'A"));
    for (const qint64 number : {1, 3, 2})
        take(quoted, number);
    take(shot(s("12")), 9);
    shot(s("13"));
    EXPECT_EQ(store().maxTakeNumberForSlate(s("12'A")), 3);
    // A slate without takes and a slate that does not exist both answer 0.
    EXPECT_EQ(store().maxTakeNumberForSlate(s("13")), 0);
    EXPECT_EQ(store().maxTakeNumberForSlate(s("14")), 0);
}

TEST_F(SlateNumbering, ShotAndTakeNumbers)
{
    shot(s("1"), 1, "Regular", 3);
    shot(s("2"), 1, "Regular", 5);
    shot(s("3"), 2, "Regular", 9);
    // Day 1 holds 3 and 5, so 6 follows; a day without shots starts at 1. Day 0 stands for all
    // days, where the highest is 9, hence 10.
    EXPECT_EQ(store().nextShotNumberForShootDay(1), 6);
    EXPECT_EQ(store().nextShotNumberForShootDay(3), 1);
    EXPECT_EQ(store().nextShotNumberForShootDay(0), 10);

    const qint64 shotID = shot(s("4"), 1);
    const qint64 two = take(shotID, 2);
    const qint64 five = take(shotID, 5);
    const qint64 three = take(shotID, 3);
    // The last take is the one with the highest number, not the one entered last: take 3 was added
    // after take 5.
    EXPECT_EQ(store().lastTakeIDForShotID(shotID), five);
    EXPECT_EQ(store().lastTakeIDForShotID(shot(s("5"))), 0);

    const qint64 anotherThree = take(shotID, 3);
    // The third argument is a take to leave out. With two takes numbered 3, leaving out either one
    // finds the other; a number held only by the take left out gives 0.
    EXPECT_EQ(store().takeIDForTakeNumber(3, shotID, three), anotherThree);
    EXPECT_EQ(store().takeIDForTakeNumber(3, shotID, anotherThree), three);
    EXPECT_EQ(store().takeIDForTakeNumber(2, shotID, two), 0);
    EXPECT_EQ(store().takeIDForTakeNumber(2, shotID, 0), two);
    EXPECT_EQ(store().takeIDForTakeNumber(7, shotID, 0), 0);
    EXPECT_TRUE(store().takes().isEmpty());
    EXPECT_TRUE(store().shots().isEmpty());
}

TEST_F(SlateNumbering, DayNumberAndTitleWithinTheUnit)
{
    const qint64 mainDay5 = fixture.addShootDay(5, 1, s("day one"));
    const qint64 secondDay5 = fixture.addShootDay(5, 2, s("Day Two"));
    EXPECT_FALSE(store().day(5, 2, secondDay5)); // the day being edited, and another unit's day 5
    // Unit 1 has a day 5 of its own, and the day left out belongs to unit 2, so the number is
    // taken.
    EXPECT_TRUE(store().day(5, 1, secondDay5));
    EXPECT_FALSE(store().day(5, 1, mainDay5));
    EXPECT_FALSE(store().day(6, 1, 0));

    // Titles are compared with letter case: "Day One" does not collide with "day one". As with
    // numbers, the day's own title and titles of another unit do not count.
    EXPECT_FALSE(store().title(s("Day One"), 1, 0));
    EXPECT_TRUE(store().title(s("day one"), 1, 0));
    EXPECT_FALSE(store().title(s("day one"), 1, mainDay5));
    EXPECT_FALSE(store().title(s("Day Two"), 1, 0));
}

TEST_F(SlateNumbering, AnyShotsOfADay)
{
    shot(s("1001"), 1, "Wild Track");
    EXPECT_FALSE(store().anyShotsForShootDayID(1));
    // Day 0 asks about all days. A wild track alone does not make it true; the retake added below
    // does.
    EXPECT_FALSE(store().anyShotsForShootDayID(0));
    shot(s("4"), 2, "Retake");
    EXPECT_FALSE(store().anyShotsForShootDayID(1));
    EXPECT_TRUE(store().anyShotsForShootDayID(2));
    EXPECT_TRUE(store().anyShotsForShootDayID(0));
}

TEST_F(SlateNumbering, QueriesThatCannotRunAnswerNothing)
{
    shot(s("4"));
    take(shot(s("5")), 2);
    // The production is fetched while the tables still exist, so the queries below are what meets
    // the missing tables.
    store();
    testdb::exec(fixture.db(), s("DROP TABLE tblTake; DROP TABLE tblShot"));
    EXPECT_EQ(store().maxSlate(), 0);
    EXPECT_EQ(store().maxTakeNumberForSlate(s("5")), 0);
    EXPECT_FALSE(store().anyShotsForShootDayID(0));
    EXPECT_FALSE(store().anyShotsForShootDayID(1));
}

namespace
{

// A day's shots with one camera each and clips at given times, for the queries that read the
// day's clip rows.
class ShotsWithClips : public ::testing::Test
{
protected:
    void SetUp() override { cameraType = fixture.addCameraType(s("A"), 1); }
    // A shot with one take per start time ("HH:mm:ss" on one date), numbered 1, 2, ...
    qint64 shoot(qint64 shootDayID, const char* slate, QStringList starts, const char* shotType = "Regular")
    {
        // The shot has a single camera and no scenes, so each take below needs exactly one clip.
        const fixture::ShotSetup shot =
            fixture.addShotWithCameras(shootDayID, s(slate), {cameraType}, {}, s(shotType));
        qint64 number = 0;
        for (const QString& start : starts) {
            fixture::ClipValues clip;
            // All clips share one date, so their order in time depends on the given clock time
            // alone.
            clip.start = s("03/04/2024 ") + start;
            fixture.addTakeWithClips(shot, ++number, {clip});
        }
        return shot.shotID;
    }
    void scheme(const char* value) { fixture.setSetting(s("SLATENUMBERINGMETHOD"), s(value)); }
    Production& store() { return fixture.store(); }
    // Nothing the queries looked at stays cached.
    void expectNothingHeld()
    {
        EXPECT_TRUE(store().shots().isEmpty());
        EXPECT_TRUE(store().takes().isEmpty());
        EXPECT_TRUE(store().clips().isEmpty());
    }

    ScriptFixture fixture;
    qint64 cameraType = 0;
};

} // namespace

TEST_F(ShotsWithClips, NextSlateOfADayFollowsItsLastClip)
{
    const qint64 day1 = fixture.addShootDay(1, 1);
    const qint64 day2 = fixture.addShootDay(2, 1);
    shoot(day1, "14", {s("11:00:00")});
    shoot(day1, "12", {s("10:00:00"), s("10:30:00")});
    shoot(day1, "1001", {s("12:00:00")}, "Wild Track");
    // The wild track at 12:00 is the day's latest clip but is passed over, which leaves 14 from
    // 11:00. It steps to 14A, taken on the other day, and so to 14B: slates must be free across
    // all days.
    shoot(day2, "14A", {s("09:00:00")});

    for (const char* letters : {"0", "1"}) {
        scheme(letters);
        EXPECT_EQ(store().nextSlateForShootDay(day1), s("14B")) << "scheme " << letters;
    }
    scheme("2");
    EXPECT_EQ(store().nextSlateForShootDay(day1), s("1/1")); // 14 steps to 1/1, which is free
    expectNothingHeld();
}

TEST_F(ShotsWithClips, FirstSlateOfADayIsNotChecked)
{
    const qint64 day1 = fixture.addShootDay(1, 1);
    const qint64 empty = fixture.addShootDay(2, 1);
    // Slates 1 and 1/1 are taken here on purpose; the empty day is still offered them as its first
    // slate.
    shoot(day1, "1", {s("10:00:00")});
    shoot(day1, "1/1", {s("10:05:00")});
    fixture.addShot(empty, s("7")); // a shot without clips gives no row
    struct Case {
        const char* scheme;
        const char* expected;
    };
    for (const Case& c :
         {Case{"0", "1"}, Case{"1", "1"}, Case{"", "1"}, Case{"2", "1/1"}, Case{"4", ""}, Case{"-1", ""}}) {
        scheme(c.scheme);
        EXPECT_EQ(store().nextSlateForShootDay(empty), s(c.expected)) << "scheme '" << c.scheme << "'";
    }
}

TEST_F(ShotsWithClips, PlainNumbersFollowTheHighestSlateOfAnyDay)
{
    const qint64 day1 = fixture.addShootDay(1, 1);
    const qint64 day2 = fixture.addShootDay(2, 1);
    shoot(day1, "20", {s("10:00:00")});
    shoot(day2, "7", {s("10:00:00")});
    shoot(day2, "1001", {s("11:00:00")}, "Wild Track");
    scheme("3");
    // The day's own last slate is 7, but this scheme goes by the highest number anywhere, 20 on
    // day 1. The wild track's 1001 does not count, and a day without clips gets the same 21.
    EXPECT_EQ(store().nextSlateForShootDay(day2), s("21"));
    EXPECT_EQ(store().nextSlateForShootDay(fixture.addShootDay(3, 1)), s("21"));
}

TEST_F(ShotsWithClips, LastShotOfAUnitInFaceSheetOrder)
{
    const qint64 main1 = fixture.addShootDay(1, 1);
    const qint64 main2 = fixture.addShootDay(2, 1); // no shots: the unit's last day with shots is day 1
    const qint64 second1 = fixture.addShootDay(1, 2);
    fixture.addShootDay(1, 4); // a unit whose days have no shots
    // Slate 5 starts first, so its group comes first although its last take is the latest clip.
    shoot(main1, "5", {s("10:00:00"), s("12:00:00")});
    // Slate 4 starts at 11:00, after slate 5's first take at 10:00, so its group is last and its
    // shot is the answer.
    const qint64 slate4 = shoot(main1, "4", {s("11:00:00")});
    const qint64 secondUnit = shoot(second1, "30", {s("13:00:00")});
    shoot(main1, "1001", {s("14:00:00")}, "Wild Track");
    (void)main2;

    EXPECT_EQ(store().lastShotIDForUnitID(1), slate4);
    EXPECT_EQ(store().lastShotIDForUnitID(2), secondUnit);
    // No day of the unit with shots: the rows of every day, in face-sheet order.
    EXPECT_EQ(store().lastShotIDForUnitID(3), secondUnit);
    // Unit 4 has a day but no shots, and unit 3 has no days at all. Both fall back to the rows of
    // every day, where the second unit's 13:00 shot comes last.
    EXPECT_EQ(store().lastShotIDForUnitID(4), secondUnit);
    expectNothingHeld();
}

TEST_F(ShotsWithClips, LastShotOfAUnitWithoutRowsIsNone)
{
    const qint64 day = fixture.addShootDay(1, 1);
    fixture.addShot(day, s("3")); // shots, but no clip rows
    EXPECT_EQ(store().lastShotIDForUnitID(1), 0);
    // The fallback to every day finds no clip rows either, so the answer is 0.
    EXPECT_EQ(store().lastShotIDForUnitID(2), 0);
}
