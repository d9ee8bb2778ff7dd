#include "platform/core/ResourcePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ResourcePaths::find(const QString& name)
{
    QStringList folders;
    const QString override = qEnvironmentVariable("CORVINA_RESOURCES");
    if (!override.isEmpty())
        folders << override;
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QDir::currentPath();
    folders << appDir + QStringLiteral("/resources") << appDir + QStringLiteral("/../share/corvina");
    for (const QString& dataDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << dataDir + QStringLiteral("/corvina");
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.exists())
            return candidate.absoluteFilePath();
    }
    return QString();
}
