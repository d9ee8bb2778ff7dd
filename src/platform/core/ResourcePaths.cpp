/*
 * Finds a resource by trying folders in order and returning the first path that exists.
 */
#include "platform/core/ResourcePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ResourcePaths::find(const QString& name)
{
    const QString override = qEnvironmentVariable("CORVINA_RESOURCES");
    // The override replaces the standard folders instead of going before them: a name missing
    // there is not looked for elsewhere.
    const QStringList folders = override.isEmpty() ? standardFolders() : QStringList{override};
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.exists())
            return candidate.absoluteFilePath();
    }
    return QString();
}

QStringList ResourcePaths::standardFolders()
{
    QStringList folders;
    // applicationDirPath needs a QCoreApplication; before one exists the working directory stands
    // in.
    const QString appDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    folders << appDir + QStringLiteral("/resources") << appDir + QStringLiteral("/../share/corvina");
    for (const QString& dataDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << dataDir + QStringLiteral("/corvina");
    return folders;
}
