#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

// Every scaled copy of a picture the program makes. A copy keeps the picture's proportions: a
// picture at least as wide as high takes the requested width, a taller one the requested height,
// and the other side follows (rounded to whole pixels, halves away from zero). Scaling is smooth.
// Nothing is cached: each call reads and scales anew.
namespace Thumbnails
{

// The width of list thumbnails, of a take's other stills, and of the copy a representative photo
// stores in the production.
constexpr int ListWidth = 80;
constexpr int StillWidth = 200;
constexpr int StoredWidth = 432;

// The image scaled as above; a null image for a null image or a requested size without area.
QImage thumbnailImageWithSize(const QImage& image, const QSizeF& size);

// The size a picture is asked for when it is to be at most limit wide: its own size when it is
// narrower, else limit and limit × h ÷ w.
QSizeF sizeForWidthLimit(const QSize& size, int limit);

// The file's thumbnail as TIFF. A picture (jpg, jpeg, tif, tiff, bmp, png, gif, wmf in any case)
// is 80 wide, or its own size when narrower; a picture that cannot be read gives empty data. Any
// other file gives its desktop icon at 32 × 32.
QByteArray thumbnailFromFile(const QString& path);
// The same for a picture held in memory; empty data when it is no picture.
QByteArray thumbnailFromData(const QByteArray& bytes);
// The picture as TIFF scaled so that its longer side is maximum; none when the bytes are no
// picture, empty data for a maximum of 0.
std::optional<QByteArray> imageDataWithMaximumDimension(const QByteArray& bytes, int maximum);

// The picture of a file read at most width wide (its own size when narrower), decoded at that size
// (a JPEG is decoded scaled down, not in full); a null image when the file cannot be read.
QImage readScaledToWidth(const QString& path, int width);
// The image as JPEG bytes with the encoder's default quality; empty for a null image.
QByteArray jpegData(const QImage& image);
// The image as TIFF bytes; empty for a null image.
QByteArray tiffData(const QImage& image);
// The copy of a picture file a representative photo stores: JPEG, 432 wide (its own size when
// narrower). Empty when the file cannot be read.
QByteArray storedCopyOfFile(const QString& path);

} // namespace Thumbnails
