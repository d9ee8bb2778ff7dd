#pragma once

#include <QList>
#include <QUrl>

#include <functional>

// Opens a web page in the user's browser, or a file with the user's application for it
// (QDesktopServices). A test installs a handler, which takes every URL in place of the desktop;
// every URL asked for is kept for the test to read.
class UrlOpener
{
public:
    using Handler = std::function<bool(const QUrl& url)>;

    static bool open(const QUrl& url);
    static void setUrlHandler(Handler handler);
    static const QList<QUrl>& requests();
    static void clearRequests();
};
