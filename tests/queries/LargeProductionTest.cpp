// The large-production builder of the benchmarks, on a small shape: its rows, and the complete-clip
// rows of a day against one join over the same tables.
#include "support/LargeProduction.h"

#include "queries/CompleteClip.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

namespace
{

TEST(LargeProduction, ADaysCompleteClipsAreTheRowsOfOneJoin)
{
    large_production::LargeProduction large({3, 2, 4, 3});
    EXPECT_EQ(large.days().size(), 3);
    EXPECT_EQ(testdb::scalar(large.db(), QStringLiteral("SELECT count(*) FROM tblClip")).toInt(),
              3 * 2 * 4 * 3);
    EXPECT_EQ(testdb::scalar(large.db(), QStringLiteral("SELECT count(*) FROM tblShotScene")).toInt(), 3 * 2);
    Production* production = large.production();
    EXPECT_EQ(production->shootDays().size(), 3);

    large_production::DayRowReader reader(large.db());
    for (const qint64 day : large.days()) {
        QList<std::shared_ptr<CompleteClip>> clips;
        ASSERT_TRUE(production->retainCompleteClips(clips, day, QString(), false, 0));
        QList<large_production::PlainRow> fromRows;
        for (const auto& row : clips)
            fromRows.append(large_production::plainRowOf(*row));
        const QList<large_production::PlainRow> joined = reader.read(day);
        EXPECT_EQ(joined.size(), 2 * 4 * 3);
        EXPECT_EQ(large_production::differenceBetween(joined, fromRows), QString());
        production->releaseCompleteClips(clips, false);
        // Every record went back: the next day starts from an empty cache.
        EXPECT_TRUE(production->shots().isEmpty());
        EXPECT_TRUE(production->clips().isEmpty());
        EXPECT_TRUE(production->shotScenes().isEmpty());
        EXPECT_TRUE(production->cameraSettings().isEmpty());
    }
}

} // namespace
