/*
 * Keeps the installed handler and the list of requested URLs as function-local statics, each
 * created on first use; delayed openings end in open as well, so they are recorded when they run,
 * not when they are asked for.
 */
#include "platform/widgets/UrlOpener.h"

#include <QDesktopServices>
#include <QTimer>

namespace
{

UrlOpener::Handler& handler()
{
    static UrlOpener::Handler installed;
    return installed;
}

QList<QUrl>& recorded()
{
    static QList<QUrl> list;
    return list;
}

} // namespace

void UrlOpener::openFileLater(const QString& path, int delayMs, QObject* context)
{
    QTimer::singleShot(delayMs, context, [path] { open(QUrl::fromLocalFile(path)); });
}

bool UrlOpener::open(const QUrl& url)
{
    // Recorded before the attempt, so a URL that fails to open is listed too.
    recorded().append(url);
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setUrlHandler(Handler installed)
{
    handler() = std::move(installed);
}

const QList<QUrl>& UrlOpener::requests()
{
    return recorded();
}

void UrlOpener::clearRequests()
{
    recorded().clear();
}
