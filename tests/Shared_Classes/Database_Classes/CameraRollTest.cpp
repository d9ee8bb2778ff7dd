// CameraRoll: the order of rolls by camera type and roll number.
#include "Shared_Classes/Database_Classes/CameraRoll.h"

#include "support/RecordStore.h"

#include <QStringList>

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

// Camera types 1 (sort order 2) and 2 (sort order 1) in the production's pick lists.
struct Rolls {
    // The keys run against the sort orders: type 1 has order 2 and type 2 has order 1. A
    // comparison by camera type key would therefore put type 1 first and fail the sort test.
    Rolls()
    {
        store.add(QStringLiteral("tblCameraType"), {{QStringLiteral("CameraTypeID"), 1},
                                                    {QStringLiteral("Description"), QStringLiteral("A")},
                                                    {QStringLiteral("SortOrder"), 2}});
        store.add(QStringLiteral("tblCameraType"), {{QStringLiteral("CameraTypeID"), 2},
                                                    {QStringLiteral("Description"), QStringLiteral("B")},
                                                    {QStringLiteral("SortOrder"), 1}});
    }
    // The roll is never stored. It gets the store's production because a comparator sees only two
    // rolls, and the sort orders are kept with the production's pick lists, not in the roll.
    CameraRoll roll(qint64 cameraTypeID, const char* number)
    {
        CameraRoll r;
        r.setCameraTypeID(cameraTypeID);
        r.setRollNumber(QString::fromLatin1(number));
        r.setProduction(store.production());
        return r;
    }
    // Rolls made by roll() refer to this store's production, so the fixture has to be declared
    // before them and outlive them.
    Store store;
};

// Writes each roll as "type:number", such as "2:30", so one list comparison checks both sort keys.
// A roll without a number shows as "2:".
QStringList numbers(const QList<CameraRoll>& rolls)
{
    QStringList out;
    for (const CameraRoll& r : rolls)
        out.append(QString::number(r.cameraTypeID()) + QLatin1Char(':') + r.rollNumber().value_or(QString()));
    return out;
}

} // namespace

TEST(CameraRollSort, ByCameraTypeOrderThenRollNumberInsideLetters)
{
    Rolls rolls;
    // Without pick lists no sort order can be looked up, and the expected order below would mean
    // nothing.
    if (!rolls.store.production()->pickLists())
        GTEST_SKIP() << "the store has no pick lists yet";
    QList<CameraRoll> list{rolls.roll(1, "A9"), rolls.roll(1, "A10"), rolls.roll(2, "30"),
                           rolls.roll(1, "8B"), rolls.roll(7, "99"),  rolls.roll(2, "4")};
    // Type 2 (order 1) comes before type 1 (order 2). Within a type the digits count as a number,
    // wherever they stand: 4 before 30, then 8B, A9, A10 as 8, 9, 10. Plain text order would put
    // "30" before "4" and "A10" before "A9".
    record::stableSort(list, &CameraRoll::sortByCameraThenRoll);
    // Type 7 is not in the pick lists: sort order 0, before both listed types.
    EXPECT_EQ(numbers(list), (QStringList{"7:99", "2:4", "2:30", "1:8B", "1:A9", "1:A10"}));
}

// Two rolls of equal type and number answer Descending in both directions, so these comparators
// cannot be used to find out whether two rolls are equal.
TEST(CameraRollSort, EqualNumbersNeverAnswerSame)
{
    Rolls rolls;
    const CameraRoll a = rolls.roll(1, "12");
    const CameraRoll b = rolls.roll(1, "12");
    EXPECT_EQ(a.sortByCameraThenRoll(b), record::Ordering::Descending);
    EXPECT_EQ(b.sortByCameraThenRoll(a), record::Ordering::Descending);
    EXPECT_EQ(a.sortByCameraRollID(b), record::Ordering::Descending);

    // sortByCameraRoll does have a tie: "a1" and "A1" differ only in case and answer Same.
    EXPECT_EQ(rolls.roll(1, "a1").sortByCameraRoll(rolls.roll(1, "A1")), record::Ordering::Same);
    EXPECT_EQ(rolls.roll(1, "A1").sortByCameraRoll(rolls.roll(1, "A2")), record::Ordering::Ascending);
}

TEST(CameraRollValues, TheFilmStockTextIsNoColumn)
{
    CameraRoll roll;
    EXPECT_FALSE(roll.filmStockDescription().has_value());
    roll.setFilmStockDescription(QStringLiteral("5219"));
    // The text was really changed, from no value to "5219", so a clean roll shows that this setter
    // leaves the dirty mark alone.
    EXPECT_FALSE(roll.isDirty());
}
