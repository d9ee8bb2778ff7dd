/*
 * Answers look-ups from one hash that the first call fills from a JSON resource.
 */
#include "platform/core/LocalizedStrings.h"

#include "platform/core/Log.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{

const QHash<QString, QString>& table()
{
    // A function-local static, so the loader runs once even when threads race for the first call.
    // A failed load is not tried again: the table stays empty and each key reads as itself.
    static const QHash<QString, QString> strings = [] {
        QHash<QString, QString> result;
        QFile file(QStringLiteral(":/strings/en.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcCorvina) << "localized strings table missing";
            return result;
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError) {
            qCWarning(lcCorvina) << "localized strings table unreadable:" << error.errorString();
            return result;
        }
        // A root that is no object gives no entries. A value that is no string is stored as an
        // empty text and still counts as contained.
        const QJsonObject object = document.object();
        for (auto it = object.begin(); it != object.end(); ++it)
            result.insert(it.key(), it.value().toString());
        return result;
    }();
    return strings;
}

} // namespace

QString LocalizedStrings::text(const QString& key)
{
    return table().value(key, key);
}

bool LocalizedStrings::contains(const QString& key)
{
    return table().contains(key);
}
