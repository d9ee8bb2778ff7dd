// SceneCredited: its row as loaded and written as xml, and its two display values.
#include "Shared_Classes/Database_Classes/SceneCredited.h"

#include "support/RecordStore.h"

using recordtest::Store;

TEST(SceneCreditedRecord, ARowLoadsAndWritesItsSevenElements)
{
    // The values mix integers with one real number, so the load and the XML are both checked for
    // the two kinds.
    Store file;
    file.add(QStringLiteral("tblSceneCredited"), {{QStringLiteral("SceneCreditedID"), 5},
                                                  {QStringLiteral("SceneID"), 3},
                                                  {QStringLiteral("ShootDayCreditedID"), 2},
                                                  {QStringLiteral("EighthsCredited"), 12},
                                                  {QStringLiteral("SecondsCredited"), 45.5},
                                                  {QStringLiteral("ShootDayID"), 4},
                                                  {QStringLiteral("FullyCreditedThisDay"), 1}});
    const SceneCredited credit(5, file.production());
    // Loading fills the fields without counting as a change, so a record straight from its row is
    // clean.
    EXPECT_FALSE(credit.isDirty());
    EXPECT_FLOAT_EQ(credit.secondsCredited_OV(), 45.5f);
    // Integers are written plain, while the float gets six decimals: 45.5 becomes 45.500000.
    EXPECT_EQ(credit.xml(),
              QStringLiteral("<SCENECREDITEDID>5</SCENECREDITEDID><SCENEID>3</SCENEID>"
                             "<SHOOTDAYCREDITEDID>2</SHOOTDAYCREDITEDID><EIGHTHSCREDITED>12</EIGHTHSCREDITED>"
                             "<SECONDSCREDITED>45.500000</SECONDSCREDITED><SHOOTDAYID>4</SHOOTDAYID>"
                             "<FULLYCREDITEDTHISDAY>1</FULLYCREDITEDTHISDAY>"));
}

TEST(SceneCreditedRecord, PagesAndTimeCredited)
{
    // Eighths split into whole pages and a rest: 12 is 1 * 8 + 4, shown as "1 4/8". Below 8 the
    // page count is dropped, but a rest of zero is still shown, as in "1 0/8".
    const std::pair<qint64, const char*> pages[] = {{12, "1 4/8"}, {3, "3/8"}, {8, "1 0/8"}, {0, "0/8"}};
    for (const auto& [eighths, shown] : pages) {
        SceneCredited credit;
        credit.setEighthsCredited(eighths);
        EXPECT_EQ(credit.pagesCredited(), QLatin1String(shown)) << eighths;
    }
    // Fractions of a second are cut off, not rounded: 75.9 counts as 75, which is 1:15. Seconds
    // are padded to two digits, minutes are not.
    const std::pair<float, const char*> times[] = {
        {75.9f, "1:15"}, {45.5f, "0:45"}, {0.0f, "0:00"}, {600.0f, "10:00"}};
    for (const auto& [seconds, shown] : times) {
        SceneCredited credit;
        credit.setSecondsCredited(seconds);
        EXPECT_EQ(credit.timeCredited(), QLatin1String(shown)) << seconds;
    }
}
