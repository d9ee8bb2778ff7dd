/*
 * Relays posts from one process-wide object, made on first use, to the posted() signal.
 */
#include "platform/core/NotificationCenter.h"

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(const QString& name, QObject* object, const QVariantMap& userInfo)
{
    emit posted(name, object, userInfo);
}
