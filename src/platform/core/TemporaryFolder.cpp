/*
 * Hands out paths in a private folder owned by a static QTemporaryDir, whose destruction at exit
 * removes the folder. The path functions only build names and create no file, so two calls of
 * pathForName with one name give the same path. keptFolder stands apart: it makes a new folder on
 * each call and gives up its ownership.
 */
#include "platform/core/TemporaryFolder.h"

#include "platform/core/FileNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <memory>

namespace
{

// Made once; a folder that could not be made is tried again on the next call.
QString folderPath()
{
    static QMutex mutex;
    static std::unique_ptr<QTemporaryDir> folder;
    // Held over both the test and the making, so two threads never make a folder each.
    const QMutexLocker lock(&mutex);
    if (!folder || !folder->isValid()) {
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/corvina-XXXXXX"));
        if (!folder->isValid())
            return QString();
        // QTemporaryDir makes the folder 0700 already; the permissions are set again so no umask or
        // platform difference can widen them.
        QFile::setPermissions(folder->path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return folder->path();
}

} // namespace

QString TemporaryFolder::path()
{
    return folderPath();
}

QString TemporaryFolder::uniquePath(const QString& extension)
{
    const QString folder = folderPath();
    if (folder.isEmpty())
        return QString();
    QString name = FileNames::uuid();
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    return folder + QLatin1Char('/') + name;
}

QString TemporaryFolder::pathForName(const QString& name, const QString& extensionForUnnamed)
{
    // An empty name comes back as "Untitled"; a name of spaces alone survives the cleaning and
    // gets a unique path below.
    const QString cleaned = FileNames::fromUserText(name);
    // "." and ".." name the folder itself and its parent: a name of dots alone is no name.
    const bool onlyDots =
        std::all_of(cleaned.cbegin(), cleaned.cend(), [](QChar c) { return c == QLatin1Char('.'); });
    if (cleaned.trimmed().isEmpty() || onlyDots)
        return uniquePath(extensionForUnnamed);
    const QString folder = folderPath();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + cleaned;
}

QString TemporaryFolder::keptFolder(const QString& prefix)
{
    const QDir temporary(QDir::tempPath());
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    const uint user = ::getuid();
    // The pattern takes in whatever begins with the prefix and a hyphen: "corvina" would match the
    // folders of folderPath too. Links are left out and the owner is checked below, as other users
    // may share this place.
    const QFileInfoList left = temporary.entryInfoList({prefix + QStringLiteral("-*")},
                                                       QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& old : left)
        if (old.ownerId() == user && old.lastModified().toUTC() < dayAgo)
            QDir(old.absoluteFilePath()).removeRecursively();

    QTemporaryDir folder(temporary.filePath(prefix + QStringLiteral("-XXXXXX")));
    if (!folder.isValid())
        return QString();
    // Without this the destructor would delete the folder on return, before the caller could use
    // it.
    folder.setAutoRemove(false);
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder.path();
}
