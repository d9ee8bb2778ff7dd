#pragma once

#include <QString>
#include <QStringList>

// Where the program's resource files (template databases, schema scripts) are: next to the
// executable in the build tree (bin/resources), or in the installed share folder. The environment
// variable CORVINA_RESOURCES, when set, names the one folder to look in instead.
class ResourcePaths
{
public:
    // The full path of a resource, or an empty text when it is in neither place.
    static QString find(const QString& name);
    static QString productionTemplate() { return find(QStringLiteral("Corvina.db")); }
    static QString preferencesTemplate() { return find(QStringLiteral("CorvinaPreferences.db")); }

private:
    static QStringList standardFolders();
};
