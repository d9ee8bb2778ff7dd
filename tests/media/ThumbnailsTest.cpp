// Scaled copies of pictures: proportions kept whatever size is asked, files by their extension,
// and the bytes that are no picture.
#include "ui/Thumbnails.h"

#include "MediaTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mediatest;

// Checks the scaling of pictures in memory, from files and from bytes. An image given directly
// comes back as an image, while files and bytes come back as TIFF data that is decoded again to
// measure it. The longer side decides the scale and the other follows, and input that cannot be
// read gives an empty or missing result.
TEST(ThumbnailsTest, AScaledCopyKeepsThePicturesProportions)
{
    struct Case {
        QSize picture;
        QSizeF asked;
        QSize expected;
    };
    for (const Case& c : {
             Case{{4000, 3000}, {80, 60}, {80, 60}},
             Case{{4000, 3000}, {80, 10}, {80, 60}},      // the height follows the width
             Case{{3000, 4000}, {80, 106.67}, {80, 107}}, // the width follows the height
             Case{{500, 500}, {80, 20}, {80, 80}},        // a square by the width
         }) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        EXPECT_EQ(Thumbnails::thumbnailImageWithSize(picture, c.asked).size(), c.expected)
            << c.picture.width();
    }
    EXPECT_TRUE(Thumbnails::thumbnailImageWithSize(QImage(), {80, 60}).isNull());
}

TEST(ThumbnailsTest, AFilesThumbnailIsItsPictureOrItsIcon)
{
    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    writeJpeg(dir + s("narrow.jpg"), {60, 40}, QDateTime::currentDateTime());
    writeJpeg(dir + s("A.JPG"), {400, 300}, QDateTime::currentDateTime());
    for (const char* name : {"x.jpg", "notes.txt", "script.pdf"}) {
        QFile file(dir + s(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // name is a const char*, so it is compared as a std::string; a plain == would compare
        // addresses.
        file.write(name == std::string("script.pdf") ? letterPdf(1) : QByteArray("no picture"));
    }
    struct Case {
        const char* name;
        QSize expected; // empty: no data
    };
    // narrow.jpg is smaller than the thumbnail and is not enlarged. x.jpg has a picture's
    // extension but no picture in it and gives no data, not an icon. The PDF gets an icon like the
    // text file, although it has a real page.
    for (const Case& c : {Case{"narrow.jpg", {60, 40}}, Case{"A.JPG", {80, 60}}, Case{"x.jpg", {}},
                          Case{"notes.txt", {32, 32}}, Case{"script.pdf", {32, 32}}}) {
        const QByteArray tiff = Thumbnails::thumbnailFromFile(dir + s(c.name));
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(tiff.isEmpty()) << c.name;
            continue;
        }
        // The two byte orders a TIFF can start with; either will do.
        ASSERT_TRUE(tiff.startsWith("II*") || tiff.startsWith("MM")) << c.name;
        EXPECT_EQ(QImage::fromData(tiff, "TIFF").size(), c.expected) << c.name;
    }
}

TEST(ThumbnailsTest, ThePictureAtAMaximumDimension)
{
    const QByteArray wide = jpegBytes({400, 300});
    // The longer side goes from 400 to 100, a quarter, so 300 becomes 75.
    const auto scaled = Thumbnails::imageDataWithMaximumDimension(wide, 100);
    ASSERT_TRUE(scaled.has_value());
    EXPECT_EQ(QImage::fromData(*scaled, "TIFF").size(), QSize(100, 75));
    // A maximum of 0 gives a value that is empty, while unreadable bytes give no value at all, so
    // callers can tell the two apart.
    const auto none = Thumbnails::imageDataWithMaximumDimension(wide, 0);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
    EXPECT_FALSE(Thumbnails::imageDataWithMaximumDimension(QByteArray("no picture"), 100).has_value());
    EXPECT_TRUE(Thumbnails::thumbnailFromData(QByteArray("no picture")).isEmpty());
}
