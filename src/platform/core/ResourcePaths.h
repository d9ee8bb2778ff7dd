#pragma once

#include <QString>

// Where the program's resource files (template databases, schema scripts) are: next to the
// executable in the build tree (bin/resources), or in the installed share folder.
class ResourcePaths
{
public:
    // The full path of a resource, or an empty text when it is in neither place.
    static QString find(const QString& name);
    static QString productionTemplate() { return find(QStringLiteral("Corvina.db")); }
    static QString preferencesTemplate() { return find(QStringLiteral("CorvinaPreferences.db")); }
};
