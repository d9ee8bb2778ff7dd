#pragma once

#include <QString>

// The program's one escape for text placed between XML tags: the characters XML 1.0 does not allow
// in a document (controls other than tab, line feed and carriage return, lone surrogates, U+FFFE
// and U+FFFF) are dropped, so that no text can make a written file unreadable; '&', '<' and '>'
// become entities; everything else stands as it is (quotes need no escaping outside attribute
// values).
class XmlText
{
public:
    static QString escape(const QString& text);
    // The text without the characters XML 1.0 does not allow, everything else as it is.
    static QString allowedOnly(const QString& text);
};
