#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The application's notification centre: a post names the notification, the object it is about
// and a dictionary of details, and reaches every observer of posted(). Observers on the posting
// thread hear it at once, before post returns; others through their own event loops.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    static NotificationCenter& defaultCenter();

    void post(const QString& name, QObject* object = nullptr, const QVariantMap& userInfo = {});

signals:
    void posted(const QString& name, QObject* object, const QVariantMap& userInfo);
};
