#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// Opens a web page in the user's browser, or a file with the user's application for it
// (QDesktopServices). A test installs a handler, which takes every URL in place of the desktop;
// every URL asked for is kept for the test to read.
class UrlOpener
{
public:
    using Handler = std::function<bool(const QUrl& url)>;

    static bool open(const QUrl& url);
    // Opens the file once the command that wrote it has returned, `delayMs` later; nothing is
    // opened if `context` is gone by then.
    static void openFileLater(const QString& path, int delayMs, QObject* context);
    static void setUrlHandler(Handler handler);
    static const QList<QUrl>& requests();
    static void clearRequests();
};
