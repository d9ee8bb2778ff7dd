#pragma once

#include <QString>

// The localized strings table: key -> user text. Loaded once from the program's resources; a key
// without an entry reads as the key itself.
class LocalizedStrings
{
public:
    static QString text(const QString& key);
    static QString text(const char* key) { return text(QString::fromUtf8(key)); }
    static bool contains(const QString& key);
};
