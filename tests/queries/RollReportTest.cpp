// The camera-roll and sound-roll lines of the progress reports.
#include "queries/SoundRoll.h"
#include "store/Production.h"
#include "support/ShootingFixture.h"

#include <gtest/gtest.h>

namespace
{

// A production with camera types A and B and the rolls named; each clip of a day is one take of a
// shot of its own.
class RollReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        typeA = file.addCameraType(QStringLiteral("A"), 1);
        typeB = file.addCameraType(QStringLiteral("B"), 2);
        day = file.addShootDay(1);
    }
    qint64 roll(const char* number, qint64 type = 0)
    {
        // A type of 0 stands for none given and selects camera type A.
        return file.addCameraRoll(type ? type : typeA, QString::fromLatin1(number));
    }
    void clip(qint64 cameraRollID, const char* soundRoll = "1", const char* shotType = "Regular",
              qint64 onDay = 0)
    {
        // Each clip gets its own shot with a single type A camera, even when its roll is of type
        // B, so the letter in a report follows the roll and not the shot's camera.
        const auto shot = file.addShotWithCameras(onDay ? onDay : day, QStringLiteral("1"), {typeA}, {},
                                                  QString::fromLatin1(shotType));
        fixture::ClipValues values;
        values.cameraRollID = cameraRollID;
        values.soundRoll = QString::fromLatin1(soundRoll);
        file.addTakeWithClips(shot, 1, {values});
    }
    QString cameraText(bool otherUnits = false)
    {
        return file.production()->cameraRollsForReportForShootDay(day, otherUnits);
    }
    QString soundText(bool otherUnits = false)
    {
        return file.production()->soundRollsForReportForShootDay(day, otherUnits);
    }

    fixture::ShootingFixture file;
    qint64 typeA = 0, typeB = 0, day = 0;
};

TEST_F(RollReports, RunsOfRollsBecomeRanges)
{
    // Logged out of order, and one roll twice.
    for (const char* number : {"A005", "A002", "A001", "A003"})
        clip(roll(number));
    // The key is kept because two clips share this roll, which must still be listed once.
    const qint64 b2 = roll("B002", typeB);
    clip(b2);
    clip(roll("B001", typeB));
    clip(b2);
    clip(0); // a regular clip without a roll
    // Numbers 1 to 3 follow one another and form a range, while 5 stands alone after the gap. Two
    // blanks part the camera types, and the star marks the clip without a roll.
    EXPECT_EQ(cameraText(), QStringLiteral("A001-A003, A005  B001-B002 *"));
}

TEST_F(RollReports, OneRollTwoRollsAndNoClips)
{
    EXPECT_EQ(cameraText(), QString());
    EXPECT_EQ(soundText(), QString());
    clip(roll("A001"));
    EXPECT_EQ(cameraText(), QStringLiteral("A001"));
    // The neighbour of A001 already makes a range of two; A007 further down leaves a gap and is
    // listed separately.
    clip(roll("A002"));
    EXPECT_EQ(cameraText(), QStringLiteral("A001-A002"));
    clip(roll("A007"));
    EXPECT_EQ(cameraText(), QStringLiteral("A001-A002, A007"));
}

TEST_F(RollReports, MissingRollMarks)
{
    clip(roll("A001"), "", "Wild Track");
    // A wild track needs no camera roll, but a sound roll is missed in every shot type.
    clip(0, "3", "WILD TRACK");
    // The clip without a camera roll adds no star, since its shot type counts as a wild track in
    // capitals too.
    EXPECT_EQ(cameraText(), QStringLiteral("A001"));
    // The 3 comes from the second clip, the star from the first, whose sound roll is empty.
    EXPECT_EQ(soundText(), QStringLiteral("3 *"));
}

TEST_F(RollReports, SoundRollOrder)
{
    for (const char* soundRoll : {"10", "9", "9"})
        clip(0, soundRoll);
    // Rolls that are numbers sort by value, as text order would put 10 before 9. The repeated 9
    // appears once, and neighbours are not joined into a range as camera rolls are.
    EXPECT_EQ(soundText(), QStringLiteral("9, 10"));

    // A second day keeps these rolls apart from the 9 and 10 above.
    const qint64 other = file.addShootDay(2);
    for (const char* soundRoll : {"12", "B", "A"})
        clip(0, soundRoll, "Regular", other);
    EXPECT_EQ(file.production()->soundRollsForReportForShootDay(other, false), QStringLiteral("A, B, 12"));

    struct Case {
        const char* first;
        const char* second;
        record::Ordering expected;
    };
    // Text sorts before numbers and is case-sensitive, so a comes after B. 9 and 09 have the same
    // value, and 4294967297 is 2 to the power of 32 plus 1, which cut to 32 bits would be 1 and
    // wrongly sort before 2.
    const Case cases[] = {{"A", "B", record::Ordering::Ascending},
                          {"a", "B", record::Ordering::Descending},
                          {"B", "1", record::Ordering::Ascending},
                          {"9", "10", record::Ordering::Ascending},
                          {"9", "09", record::Ordering::Same},
                          {"", "A", record::Ordering::Ascending},
                          {"4294967297", "2", record::Ordering::Descending}};
    for (const Case& c : cases)
        EXPECT_EQ(
            SoundRoll(QString::fromLatin1(c.first)).sortBySoundRoll(SoundRoll(QString::fromLatin1(c.second))),
            c.expected)
            << c.first << " against " << c.second;
}

TEST_F(RollReports, OtherUnitsOfTheSameDayNumber)
{
    const qint64 mainUnit = file.addUnit(QStringLiteral("Main"), 1, true);
    const qint64 secondUnit = file.addUnit(QStringLiteral("Second"), 2, false);
    // Day number 3 exists in both units and day 4 only in the main one, so A009 must stay out of
    // every answer for day 3.
    const qint64 main3 = file.addShootDay(3, mainUnit);
    const qint64 second3 = file.addShootDay(3, secondUnit);
    const qint64 main4 = file.addShootDay(4, mainUnit);
    clip(roll("A001"), "1", "Regular", main3);
    clip(roll("A002"), "2", "Regular", second3);
    clip(roll("A009"), "9", "Regular", main4);
    Production* production = file.production();
    EXPECT_EQ(production->cameraRollsForReportForShootDay(main3, false), QStringLiteral("A001"));
    EXPECT_EQ(production->cameraRollsForReportForShootDay(main3, true), QStringLiteral("A001-A002"));
    // Asking from the second unit's day brings in the main unit's roll as well, so the match works
    // in both directions.
    EXPECT_EQ(production->soundRollsForReportForShootDay(second3, true), QStringLiteral("1, 2"));
    // A day that is not listed gives no shots.
    EXPECT_EQ(production->soundRollsForReportForShootDay(9999, true), QString());
    // The reports must give back the shots and clips they loaded, leaving none held by the
    // production.
    EXPECT_EQ(production->shots().size(), 0);
    EXPECT_EQ(production->clips().size(), 0);
}

TEST_F(RollReports, CameraRollUsed)
{
    // Both rolls are of the same type and differ only in that a clip names the second.
    const qint64 unused = roll("A001");
    const qint64 used = roll("A002");
    clip(used);
    EXPECT_FALSE(file.production()->cameraRollUsed(unused));
    EXPECT_TRUE(file.production()->cameraRollUsed(used));
    EXPECT_EQ(file.production()->clips().size(), 0);
}

} // namespace
