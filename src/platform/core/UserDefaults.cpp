/*
 * Reads and writes an INI file through a QSettings made for each call, and falls back on a table
 * of registered values kept in memory for the life of the process.
 */
#include "platform/core/UserDefaults.h"

#include <QHash>
#include <QSettings>
#include <QStandardPaths>

namespace
{

// Shared by all callers without a lock, so registering must not overlap with reads on other
// threads.
QHash<QString, QVariant>& registered()
{
    static QHash<QString, QVariant> values;
    return values;
}

} // namespace

QString UserDefaults::settingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvina/Corvina.conf");
}

void UserDefaults::registerDefaults(const QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        registered().insert(it.key(), it.value());
}

void UserDefaults::clearRegisteredDefaults()
{
    registered().clear();
}

QVariant UserDefaults::registeredValue(const QString& key)
{
    return registered().value(key);
}

QVariant UserDefaults::value(const QString& key)
{
    const QSettings settings(settingsFilePath(), QSettings::IniFormat);
    // Asked first, so a stored value wins even when it is empty.
    if (settings.contains(key))
        return settings.value(key);
    return registered().value(key);
}

bool UserDefaults::isStored(const QString& key)
{
    const QSettings settings(settingsFilePath(), QSettings::IniFormat);
    return settings.contains(key);
}

void UserDefaults::setValue(const QString& key, const QVariant& value)
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
}

void UserDefaults::remove(const QString& key)
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    // QSettings removes the keys below this one as well ("a" takes "a/b" along). The registered
    // value shows again afterwards.
    settings.remove(key);
}
