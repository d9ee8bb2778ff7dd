#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// One still on disk as the photo windows list it: the take it belongs to (0 for none) with that
// take's label, whether it is marked representative or to be discarded, its full path, its time
// stamp and its list thumbnail.
struct PhotoGrab {
    qint64 takeID = 0;
    qint64 takePhotoID = 0;
    QString shotDescriptionTakeNumber;
    bool flagIt = false;
    QString fileName;
    QDateTime modifiedDate;
    bool discard = false;
    QImage photo;

    // Earlier first.
    static bool sortByModifiedDate(const PhotoGrab& one, const PhotoGrab& other)
    {
        return one.modifiedDate < other.modifiedDate;
    }
};

namespace PhotoFiles
{

// Whether the name's extension is "jpg" in any letter case.
bool isStill(const QString& name);
// The stills of a folder (full paths, in the folder's name order); none when it does not exist or
// cannot be listed.
QStringList stillsIn(const QString& folder);
// The moment a picture was taken, to the whole second: the JPEG's EXIF DateTimeOriginal when it
// has one that reads, else the file's modification time; invalid when neither can be read.
QDateTime takenAt(const QString& path);
// The EXIF DateTimeOriginal alone (local time); invalid when there is none.
QDateTime exifDateTimeOriginal(const QString& path);
// The stills of a folder as rows, each with its modification time and a thumbnail decoded at most
// width wide (none for width 0), earliest first.
QList<PhotoGrab> rowsOfFolder(const QString& folder, int width);

} // namespace PhotoFiles
