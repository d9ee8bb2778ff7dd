#pragma once

#include "platform/core/LocalizedStrings.h"

#include <QString>
#include <QStringList>

namespace media
{

// The localized text of a key (the key itself when the table has none) with its printf-style
// places ("%@", "%ld", "%d") filled with the values in order.
inline QString format(const char* key, const QStringList& values)
{
    const QString pattern = LocalizedStrings::text(key);
    QString filled;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('%') && next < values.size()) {
            const QStringView rest = QStringView(pattern).mid(i + 1);
            const qsizetype length = rest.startsWith(QLatin1String("ld")) ? 2
                                     : rest.startsWith(QLatin1Char('@')) || rest.startsWith(QLatin1Char('d'))
                                         ? 1
                                         : 0;
            if (length > 0) {
                filled += values.at(next++);
                i += length;
                continue;
            }
        }
        filled += pattern.at(i);
    }
    return filled;
}

// A record's optional text, "" for none.
inline QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

} // namespace media
