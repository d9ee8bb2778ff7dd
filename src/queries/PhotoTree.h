#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

class CompleteClip;
class Production;
class Shot;
class Take;

// The folders the stills of takes are filed in. The photo root is the folder of the preferences
// database (user default pickListFileLocation) joined with the production's movie title cleaned of
// characters not allowed in file names; a slate folder is the shot's slates with every "/" made
// "-" and cut before the first ","; a take's folder is the slate folder and the take number.
//
// Each name stays one step below its parent: a title or slate made only of dots (such as "..")
// has its dots written as "_", so no folder reaches outside the photo root.
namespace PhotoTree
{

QString photoRoot(const Production& production);
QString slateFolder(const QString& slates);
QString takePhotoFolder(const Production& production, const Shot& shot, const Take& take);
// The same below a photo root worked out once for many takes.
QString takePhotoFolder(const QString& photoRoot, const Shot& shot, const Take& take);
// The takes of the shoot days' shots that have TakePhoto rows, in one query per day.
QSet<qint64> takesWithPhotos(const Production& production, const QList<qint64>& shootDayIDs);
// The takes among the keys that have TakePhoto rows, in one query.
QSet<qint64> takesWithPhotosAmong(const Production& production, const QList<qint64>& takeIDs);
// What a row's photo button offers: VIEW when its take has TakePhoto rows, SELECT when the take's
// folder holds a still, otherwise (also without a take or a shot) NONE.
enum class PhotoButton { None, View, Select };
// The photo button of each row, worked out when a list loads: one takesWithPhotosAmong query, the
// photo root once, and each take's folder looked at once, only below a root and slate folder that
// are there.
QList<PhotoButton> photoButtons(const Production& production, const QList<const CompleteClip*>& rows);
// The localized title of the button: "VIEW", "SELECT" or "NONE".
QString photoButtonTitle(PhotoButton button);
// Whether the folder holds a file whose extension is "jpg" in any letter case.
bool holdsJpeg(const QString& folder);
// The path of a new still in the take folder: the slate folder's name, the take number in three
// digits and the moment as "yyyyMMddHHmmss", then ".jpg"; when that file exists already, "-2",
// "-3" ... go before ".jpg", so no still replaces another.
QString stillPath(const QString& takeFolder, const QString& slates, qint64 takeNumber,
                  const QDateTime& moment);

} // namespace PhotoTree
