#pragma once

#include <QString>

// The program's one escape for text placed between XML tags: '&', '<' and '>' become entities,
// everything else stands as it is (quotes need no escaping outside attribute values).
class XmlText
{
public:
    static QString escape(const QString& text);
};
