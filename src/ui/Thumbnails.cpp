/*
 * Decodes pictures from files or memory, scales them and encodes the result as TIFF or JPEG bytes.
 * The thumbnail and stored-copy functions follow one path: decode to a QImage, work out the
 * requested size, scale with thumbnailImageWithSize and encode with encoded. A failure travels
 * along that path as a null image, which the scaler hands on and the encoder turns into empty
 * bytes. readScaledToWidth stands apart and lets the image reader scale while it decodes.
 */
#include "ui/Thumbnails.h"

#include <QBuffer>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace
{

int rounded(double value)
{
    return static_cast<int>(std::round(value));
}

// Goes by the name alone: the part after the last dot, lower-cased, so "shot.JPG" counts as a
// picture whatever the file holds.
bool isPictureExtension(const QString& path)
{
    static const QStringList extensions = {
        QStringLiteral("jpg"),  QStringLiteral("tif"), QStringLiteral("bmp"), QStringLiteral("png"),
        QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("wmf"), QStringLiteral("tiff")};
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

// The size a picture file's thumbnail is asked for: its own when under 80 wide, else 80 wide.
QSizeF fileThumbnailSize(const QSize& size)
{
    // Only the width is limited, so a 60 × 2000 picture keeps its size, while 1000 × 2000 is asked
    // for at 80 × 160.
    if (size.width() < Thumbnails::ListWidth)
        return QSizeF(static_cast<float>(size.width()), static_cast<float>(size.height()));
    const double ratio = double(size.width()) / double(size.height());
    return QSizeF(Thumbnails::ListWidth, static_cast<float>(Thumbnails::ListWidth / ratio));
}

QByteArray encoded(const QImage& image, const char* format)
{
    if (image.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A failed write may leave part of a picture in bytes, so an empty array is returned instead.
    if (!writer.write(image))
        return QByteArray();
    return bytes;
}

} // namespace

QImage Thumbnails::thumbnailImageWithSize(const QImage& image, const QSizeF& size)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return QImage();
    const double w = image.width();
    const double h = image.height();
    QSize target;
    // Only the longer side of the request counts: 4000 × 3000 asked for at 80 × 60 takes the width
    // 80, and its height is 3000 × (80 ÷ 4000) = 60.
    if (w >= h)
        target = QSize(rounded(size.width()), rounded(h * (size.width() / w)));
    else
        target = QSize(rounded(w * (size.height() / h)), rounded(size.height()));
    // A very flat picture can round to nothing: 1000 × 5 at width 80 gives a height of 0.4, hence
    // 0, and so a null image.
    if (target.width() <= 0 || target.height() <= 0)
        return QImage();
    if (target == image.size())
        return image.copy();
    QImage thumbnail(target,
                     image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    thumbnail.fill(Qt::transparent);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Source mode copies each pixel with its own alpha instead of blending it over the fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(QPoint(0, 0), target), image);
    painter.end();
    return thumbnail;
}

QSizeF Thumbnails::sizeForWidthLimit(const QSize& size, int limit)
{
    // The second test keeps a width of 0 out of the division below when limit is 0 or less.
    if (size.width() < limit || size.width() <= 0)
        return QSizeF(size);
    return QSizeF(limit, double(limit) * size.height() / size.width());
}

QByteArray Thumbnails::thumbnailFromFile(const QString& path)
{
    if (isPictureExtension(path)) {
        const QImage image(path);
        if (image.isNull())
            return QByteArray();
        return tiffData(thumbnailImageWithSize(image, fileThumbnailSize(image.size())));
    }
    const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    return tiffData(thumbnailImageWithSize(image, QSizeF(image.size())));
}

QByteArray Thumbnails::thumbnailFromData(const QByteArray& bytes)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return QByteArray();
    return tiffData(thumbnailImageWithSize(image, fileThumbnailSize(image.size())));
}

std::optional<QByteArray> Thumbnails::imageDataWithMaximumDimension(const QByteArray& bytes, int maximum)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return std::nullopt;
    // Tested after decoding, so bytes that are no picture give none even for a maximum of 0.
    if (maximum <= 0)
        return QByteArray();
    const float w = static_cast<float>(image.width());
    const float h = static_cast<float>(image.height());
    const float m = static_cast<float>(maximum);
    const QSizeF size = w > h ? QSizeF(m, m / (w / h)) : QSizeF(m / (h / w), m);
    return tiffData(thumbnailImageWithSize(image, size));
}

QImage Thumbnails::readScaledToWidth(const QString& path, int width)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return QImage();
    // The height is kept at 1 or more: 1000 × 1 read at width 200 would otherwise round from 0.2
    // to 0.
    if (size.width() > width)
        reader.setScaledSize(
            QSize(width, std::max(1, rounded(double(width) * size.height() / size.width()))));
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

QByteArray Thumbnails::jpegData(const QImage& image)
{
    return encoded(image, "jpeg");
}

QByteArray Thumbnails::tiffData(const QImage& image)
{
    return encoded(image, "tiff");
}

QByteArray Thumbnails::storedCopyOfFile(const QString& path)
{
    const QImage image(path);
    if (image.isNull())
        return QByteArray();
    return jpegData(thumbnailImageWithSize(image, sizeForWidthLimit(image.size(), StoredWidth)));
}
