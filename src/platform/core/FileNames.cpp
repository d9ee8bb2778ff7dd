#include "platform/core/FileNames.h"

#include <QUuid>

QString FileNames::uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QString FileNames::fromUserText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u':') {
            result.append(QLatin1Char('-'));
            continue;
        }
        switch (u) {
        case u'/':
        case u'?':
        case u'<':
        case u'>':
        case u'\\':
        case u'*':
        case u'|':
        case u'^':
        case u'%':
            continue;
        default:
            break;
        }
        // Control characters make names that shells and other systems mishandle.
        if (u < 0x20 || u == 0x7F)
            continue;
        result.append(c);
    }
    // No hidden names, and never "." or "..".
    qsizetype dots = 0;
    while (dots < result.size() && result.at(dots) == QLatin1Char('.'))
        ++dots;
    result.remove(0, dots);
    if (result.isEmpty())
        return QStringLiteral("Untitled");

    // File systems allow 255 bytes a name; cut between characters, never inside one.
    constexpr qsizetype maximumBytes = 255;
    qsizetype bytes = 0;
    qsizetype keep = 0;
    while (keep < result.size()) {
        const QChar c = result.at(keep);
        qsizetype units = 1;
        qsizetype size = 0;
        if (c.isHighSurrogate() && keep + 1 < result.size() && result.at(keep + 1).isLowSurrogate()) {
            units = 2;
            size = 4;
        } else if (c.unicode() < 0x80) {
            size = 1;
        } else if (c.unicode() < 0x800) {
            size = 2;
        } else {
            size = 3; // a lone surrogate is written as the three-byte replacement character
        }
        if (bytes + size > maximumBytes)
            break;
        bytes += size;
        keep += units;
    }
    result.truncate(keep);
    return result;
}
