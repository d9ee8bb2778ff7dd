/*
 * Works out where the stills of takes are filed and which photo button each row of a list gets.
 * Paths grow from the top down: the photo root, the slate folder, then the take number, and the
 * button lookup and the naming of new stills rely on the same slate folder rule. For the buttons
 * the database is asked first, and the disk is looked at just for takes without photo rows.
 * Nothing here creates a folder or a file.
 */
#include "queries/PhotoTree.h"

#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "queries/CompleteClip.h"
#include "queries/QuerySupport.h"
#include "store/Production.h"
#include "store/Utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace PhotoTree
{

namespace
{

// A name of one folder step: one made only of dots would climb; its dots become "_".
QString oneStep(QString name)
{
    // ".." has 2 dots in 2 characters and becomes "__", while "1." has 1 dot in 2 and stays. An
    // empty name comes back empty.
    if (!name.isEmpty() && name.count(QLatin1Char('.')) == name.size())
        name.fill(QLatin1Char('_'));
    return name;
}

} // namespace

QString photoRoot(const Production& production)
{
    const QString base =
        QFileInfo(UserDefaults::string(QStringLiteral("pickListFileLocation"))).absolutePath();
    // The dot rule runs after the stripping, because taking characters out can leave a name made
    // of dots alone.
    const QString title = oneStep(
        Utilities::stringByStrippingIllegalFileNameCharacters(production.movieTitle().value_or(QString())));
    return QStringLiteral("%1/%2").arg(base, title);
}

QString slateFolder(const QString& slates)
{
    // "12/4,13" becomes "12-4,13" and is then cut to "12-4". The dot rule comes last, since the
    // cut can leave dots alone: "..,5" ends as "__". Empty slates, or a leading comma, give an
    // empty name.
    QString folder = slates;
    folder.replace(QLatin1Char('/'), QLatin1Char('-'));
    const qsizetype comma = folder.indexOf(QLatin1Char(','));
    if (comma >= 0)
        folder.truncate(comma);
    return oneStep(folder);
}

QString takePhotoFolder(const Production& production, const Shot& shot, const Take& take)
{
    return takePhotoFolder(photoRoot(production), shot, take);
}

QString takePhotoFolder(const QString& photoRoot, const Shot& shot, const Take& take)
{
    // The take number is written without padding here, so take 7 has the folder "7", although a
    // still's file name carries it as "007".
    return QStringLiteral("%1/%2/%3")
        .arg(photoRoot, slateFolder(shot.slates().value_or(QString())))
        .arg(take.takeNumber());
}

QSet<qint64> takesWithPhotos(const Production& production, const QList<qint64>& shootDayIDs)
{
    QSet<qint64> takes;
    for (const qint64 day : shootDayIDs)
        for (const qint64 take : queries::selectIntegers(
                 production.database(),
                 "SELECT DISTINCT tblTakePhoto.TakeID FROM tblTakePhoto INNER JOIN tblTake "
                 "ON tblTake.TakeID = tblTakePhoto.TakeID INNER JOIN tblShot ON "
                 "tblShot.ShotID = tblTake.ShotID WHERE tblShot.ShootDayID = ?",
                 {day}, "takesWithPhotos"))
            takes.insert(take);
    return takes;
}

QSet<qint64> takesWithPhotosAmong(const Production& production, const QList<qint64>& takeIDs)
{
    QSet<qint64> takes;
    if (takeIDs.isEmpty())
        return takes;
    // The keys travel as one JSON text such as "[4,9]" bound to a single parameter, so the SQL
    // stays the same for any number of takes and SQLite's limit on bound variables does not
    // matter.
    QString list = QStringLiteral("[");
    for (const qint64 take : takeIDs) {
        // The text is longer than its opening bracket once a key is in it, so the first key gets
        // no comma before it.
        if (list.size() > 1)
            list += u',';
        list += QString::number(take);
    }
    list += u']';
    for (const qint64 take : queries::selectIntegers(
             production.database(),
             "SELECT DISTINCT TakeID FROM tblTakePhoto WHERE TakeID IN (SELECT value FROM json_each(?))",
             {list}, "takesWithPhotosAmong"))
        takes.insert(take);
    return takes;
}

QList<PhotoButton> photoButtons(const Production& production, const QList<const CompleteClip*>& rows)
{
    // Each take is collected once however many clips it has; the size comparison below depends on
    // this list holding no duplicates.
    QList<qint64> takeIDs;
    QSet<qint64> listed;
    for (const CompleteClip* row : rows)
        if (row->take() && row->shot() && !listed.contains(row->take()->takeID())) {
            listed.insert(row->take()->takeID());
            takeIDs.append(row->take()->takeID());
        }
    const QSet<qint64> withPhotos = takesWithPhotosAmong(production, takeIDs);
    QString root;
    // The takes with photos are a subset of the distinct keys, so a smaller count means at least
    // one take needs a look at the disk. With takes 7 and 9 and photos for 7, 1 < 2 and the root
    // is worked out. A root left empty switches the disk lookup off for the whole list.
    if (!takeIDs.isEmpty() && withPhotos.size() < takeIDs.size()) {
        root = photoRoot(production);
        if (!QFileInfo(root).isDir())
            root.clear();
    }
    QHash<qint64, PhotoButton> buttonOfTake;
    QHash<QString, bool> slateFolderThere;
    QList<PhotoButton> buttons;
    buttons.reserve(rows.size());
    for (const CompleteClip* row : rows) {
        if (!row->take() || !row->shot()) {
            // A row without a take or shot still gets an entry, so the result matches the rows
            // index by index.
            buttons.append(PhotoButton::None);
            continue;
        }
        const qint64 takeID = row->take()->takeID();
        auto button = buttonOfTake.constFind(takeID);
        if (button == buttonOfTake.constEnd()) {
            PhotoButton found = PhotoButton::None;
            if (withPhotos.contains(takeID)) {
                found = PhotoButton::View;
            } else if (!root.isEmpty()) {
                const QString slate =
                    QStringLiteral("%1/%2").arg(root, slateFolder(row->shot()->slates().value_or(QString())));
                // Takes of one slate share this answer, so a missing slate folder costs one look
                // at the disk, not one per take.
                auto there = slateFolderThere.constFind(slate);
                if (there == slateFolderThere.constEnd())
                    there = slateFolderThere.insert(slate, QFileInfo(slate).isDir());
                if (*there && holdsJpeg(takePhotoFolder(root, *row->shot(), *row->take())))
                    found = PhotoButton::Select;
            }
            // None is remembered as well, so further clips of a take without stills do not list
            // its folder again.
            button = buttonOfTake.insert(takeID, found);
        }
        buttons.append(*button);
    }
    return buttons;
}

QString photoButtonTitle(PhotoButton button)
{
    switch (button) {
    case PhotoButton::View:
        return LocalizedStrings::text("VIEW");
    case PhotoButton::Select:
        return LocalizedStrings::text("SELECT");
    case PhotoButton::None:
        break;
    }
    return LocalizedStrings::text("NONE");
}

bool holdsJpeg(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    // Files directly in the folder count, not those in subfolders. The suffix is what follows the
    // last dot: "a.b.JPG" matches, "a.jpeg" does not.
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString& name : files)
        if (QFileInfo(name).suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString stillPath(const QString& takeFolder, const QString& slates, qint64 takeNumber,
                  const QDateTime& moment)
{
    // The parts follow each other without separators: slates "12/4,13" and take 7 start the name
    // with "12-4007". Three digits is a minimum width, so take 1234 is written whole.
    const QString stem = QStringLiteral("%1/%2%3%4")
                             .arg(takeFolder, slateFolder(slates))
                             .arg(takeNumber, 3, 10, QLatin1Char('0'))
                             .arg(moment.toString(QStringLiteral("yyyyMMddHHmmss")));
    QString path = stem + QStringLiteral(".jpg");
    // Only files already on disk are avoided and nothing is reserved: two calls with the same
    // arguments return the same path unless the first still is written in between.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = QStringLiteral("%1-%2.jpg").arg(stem).arg(copy);
    return path;
}

} // namespace PhotoTree
