#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The program's user defaults: values the user's settings file stores, over values the program
// registers at start-up. A key reads its stored value, else its registered value, else nothing.
// Registering never writes to the file; only setValue and remove do.
//
// The settings file is "Corvina/Corvina.conf" in the user's configuration folder, looked up anew
// on every call, so a test that points HOME or XDG_CONFIG_HOME elsewhere gets a file of its own.
class UserDefaults
{
public:
    // Adds (or replaces) registered values; keys not named keep theirs.
    static void registerDefaults(const QVariantMap& values);
    // Forgets every registered value.
    static void clearRegisteredDefaults();
    static QVariant registeredValue(const QString& key);

    static QVariant value(const QString& key);
    static QString string(const QString& key) { return value(key).toString(); }
    // True when the settings file stores the key (a registered value does not count).
    static bool isStored(const QString& key);
    static void setValue(const QString& key, const QVariant& value);
    static void remove(const QString& key);

    static QString settingsFilePath();
};
