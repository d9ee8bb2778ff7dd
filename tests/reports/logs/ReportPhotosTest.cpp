// The takes' pictures the reports draw: one decoded image per photo while a report holds them.
#include "reports/ReportPhotos.h"

#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "store/Production.h"
#include "support/ShootingFixture.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Gives one take three photos, two with pictures of different sizes and one with empty data, and
// keeps them retained for the length of a test.
class ReportPhotosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const qint64 type = f.addCameraType(QStringLiteral("A"), 1);
        const qint64 day = f.addShootDay(1);
        const fixture::ShotSetup shot =
            f.addShotWithCameras(day, QStringLiteral("1"), {type}, {}, QStringLiteral("Regular"));
        const fixture::TakeSetup take = f.addTakeWithClips(shot, 1, {fixture::ClipValues{}});
        // The sizes differ so that a test can tell from the image alone which photo it was given.
        for (const QSize size : {QSize(40, 30), QSize(64, 48)}) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG");
            f.add(QStringLiteral("tblTakePhoto"),
                  {{QStringLiteral("TakeID"), take.takeID}, {QStringLiteral("Photo"), jpeg}});
        }
        f.add(QStringLiteral("tblTakePhoto"),
              {{QStringLiteral("TakeID"), take.takeID}, {QStringLiteral("Photo"), QByteArray()}});
        f.production()->retainTakePhotosForTakeID(photos, take.takeID);
        // The tests index up to at(2). A fatal failure in SetUp makes GoogleTest skip the test
        // body, so a short list is never indexed.
        ASSERT_EQ(photos.size(), 3);
    }
    void TearDown() override
    {
        // The budget is shared by the tests of the process, so the value a test has lowered must
        // not reach the next one.
        ReportPhotos::setBudget(qint64(256) * 1024 * 1024);
        f.production()->releaseTakePhotos(photos, false);
    }

    fixture::ShootingFixture f;
    QList<std::shared_ptr<TakePhoto>> photos;
};

TEST_F(ReportPhotosTest, AScopeDecodesEachPhotoOnceUntilTheLastScopeCloses)
{
    const TakePhoto& first = *photos.at(0);
    const ReportPhotos::Picture alone = ReportPhotos::picture(first);
    EXPECT_TRUE(alone.decoded);
    EXPECT_EQ(alone.image.size(), QSize(40, 30));
    EXPECT_TRUE(ReportPhotos::picture(first).decoded) << "outside a scope nothing is kept";
    EXPECT_EQ(ReportPhotos::heldBytes(), 0);

    qint64 key = 0;
    {
        ReportPhotos::Scope outer;
        {
            ReportPhotos::Scope inner;
            const ReportPhotos::Picture picture = ReportPhotos::picture(first);
            EXPECT_TRUE(picture.decoded);
            // QImage copies that share their pixels have the same cache key, so an equal key below
            // proves that the held image was returned and not a second decoding of equal content.
            key = picture.image.cacheKey();
            const ReportPhotos::Picture again = ReportPhotos::picture(first);
            EXPECT_FALSE(again.decoded);
            EXPECT_EQ(again.image.cacheKey(), key);
            EXPECT_EQ(ReportPhotos::picture(*photos.at(1)).image.size(), QSize(64, 48));
            EXPECT_TRUE(ReportPhotos::picture(*photos.at(2)).image.isNull()) << "a photo without a picture";
        }
        // Closing the inner scope must not empty the store; only the end of the outermost one
        // does, as the zero bytes after the block show.
        EXPECT_EQ(ReportPhotos::picture(first).image.cacheKey(), key) << "the outer scope still holds it";
    }
    EXPECT_EQ(ReportPhotos::heldBytes(), 0);
    EXPECT_TRUE(ReportPhotos::picture(first).decoded);
}

TEST_F(ReportPhotosTest, PastTheBudgetTheLongestUnaskedGoFirst)
{
    ReportPhotos::Scope scope;
    const qint64 small = ReportPhotos::picture(*photos.at(0)).image.sizeInBytes();
    const qint64 large = ReportPhotos::picture(*photos.at(1)).image.sizeInBytes();
    EXPECT_EQ(ReportPhotos::heldBytes(), small + large);
    // Asking for the small one again makes the large one the longest unasked.
    EXPECT_FALSE(ReportPhotos::picture(*photos.at(0)).decoded);
    // One byte less than both pictures need, so exactly one must go. With 32-bit pixels that would
    // be 4800 + 12288 - 1 = 17087. The held bytes are checked right after, so lowering the budget
    // has to take effect at once and not at the next request.
    ReportPhotos::setBudget(small + large - 1);
    EXPECT_EQ(ReportPhotos::heldBytes(), small);
    EXPECT_FALSE(ReportPhotos::picture(*photos.at(0)).decoded);
    // Decoding the large picture again exceeds the budget once more, and this time the small one
    // has gone unasked longer, so only the large one remains.
    const ReportPhotos::Picture again = ReportPhotos::picture(*photos.at(1));
    EXPECT_TRUE(again.decoded);
    EXPECT_EQ(again.image.size(), QSize(64, 48));
    EXPECT_EQ(ReportPhotos::heldBytes(), large);
    // A budget below any picture keeps none and still gives each.
    ReportPhotos::setBudget(1);
    EXPECT_EQ(ReportPhotos::heldBytes(), 0);
    EXPECT_EQ(ReportPhotos::picture(*photos.at(0)).image.size(), QSize(40, 30));
    EXPECT_EQ(ReportPhotos::heldBytes(), 0);
}

} // namespace
