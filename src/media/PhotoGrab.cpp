/*
 * Lists the stills of a folder and finds their dates. rowsOfFolder() builds its rows from
 * stillsIn(), which filters by isStill(). Its rows carry the file's modification time, while
 * takenAt() prefers the EXIF date.
 */
#include "media/PhotoGrab.h"

#include "ui/Thumbnails.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libexif/exif-data.h>

#include <algorithm>

bool PhotoFiles::isStill(const QString& name)
{
    // Only the part after the last dot counts: "a.b.JPG" is a still, "a.jpeg" is not.
    return QFileInfo(name).suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0;
}

QStringList PhotoFiles::stillsIn(const QString& folder)
{
    QStringList stills;
    const QDir dir(folder);
    // An empty path has to be caught here, as QDir would take it for the current directory.
    if (folder.isEmpty() || !dir.exists())
        return stills;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (isStill(name))
            stills << dir.filePath(name);
    return stills;
}

QDateTime PhotoFiles::exifDateTimeOriginal(const QString& path)
{
    ExifData* data = exif_data_new_from_file(QFile::encodeName(path).constData());
    if (!data)
        return QDateTime();
    QDateTime taken;
    if (ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_DATE_TIME_ORIGINAL)) {
        char value[64] = {};
        exif_entry_get_value(entry, value, sizeof value);
        // Text such as "2024:03:05 14:07:09" parses; anything else gives an invalid date, and
        // takenAt() falls back to the file time.
        taken = QDateTime::fromString(QString::fromLatin1(value).trimmed(),
                                      QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    }
    // The entry belongs to data, so its text is read before this release.
    exif_data_unref(data);
    return taken;
}

QDateTime PhotoFiles::takenAt(const QString& path)
{
    const QDateTime exif = exifDateTimeOriginal(path);
    if (exif.isValid())
        return exif;
    const QDateTime modified = QFileInfo(path).lastModified();
    if (!modified.isValid())
        return modified;
    // Drops the milliseconds to match EXIF's whole seconds: 10.750 s becomes 10 s.
    return QDateTime::fromSecsSinceEpoch(modified.toSecsSinceEpoch());
}

QList<PhotoGrab> PhotoFiles::rowsOfFolder(const QString& folder, int width)
{
    QList<PhotoGrab> rows;
    for (const QString& path : stillsIn(folder)) {
        PhotoGrab row;
        row.fileName = path;
        row.modifiedDate = QFileInfo(path).lastModified();
        if (width > 0)
            row.photo = Thumbnails::readScaledToWidth(path, width);
        rows << row;
    }
    // Stable, so stills with equal times stay in name order.
    std::stable_sort(rows.begin(), rows.end(), &PhotoGrab::sortByModifiedDate);
    return rows;
}
