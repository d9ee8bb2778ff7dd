/*
 * Picks the writable Pictures location once, at construction, falls back to the home folder, and
 * logs the choice.
 */
#include "ui/MediaLibrary.h"

#include "platform/core/Log.h"

#include <QDir>
#include <QStandardPaths>

MediaLibrary::MediaLibrary()
{
    m_mediaGroup = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (m_mediaGroup.isEmpty())
        m_mediaGroup = QDir::homePath();
    qCInfo(lcCorvina).noquote() << QStringLiteral("group = %1").arg(m_mediaGroup);
}
