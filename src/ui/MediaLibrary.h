#pragma once

#include <QString>

// The user's photo library as the program knows it: the Pictures folder of the desktop (the home
// folder when the desktop names none). Photo import opens its panel there. Made once, on first use,
// by the application.
class MediaLibrary
{
public:
    MediaLibrary();

    // The library's one group: the Pictures folder.
    const QString& mediaGroup() const { return m_mediaGroup; }
    const QString& picturesFolder() const { return m_mediaGroup; }

private:
    QString m_mediaGroup;
};
