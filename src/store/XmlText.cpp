/*
 * Makes text fit to stand between XML tags in two passes: escape first has allowedOnly drop what
 * the format forbids, then replaces the three markup characters.
 */
#include "store/XmlText.h"

QString XmlText::allowedOnly(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < size && text.at(i + 1).isLowSurrogate()) {
                kept += c;
                // Taking the low half here moves the index past it; otherwise the next round would
                // drop it as a lone surrogate.
                kept += text.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate())
            continue;
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
            continue;
        kept += c;
    }
    return kept;
}

QString XmlText::escape(const QString& text)
{
    const QString kept = allowedOnly(text);
    QString escaped;
    // A starting size, not a limit: one '&' alone grows to five characters.
    escaped.reserve(kept.size());
    for (const QChar c : kept) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
