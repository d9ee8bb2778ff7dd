#pragma once

// Small text helpers the row types and queries of this folder share.

#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

namespace query_text
{

// A record's text, "" when it has none.
inline QString textOf(const record::Text& text)
{
    return text.value_or(QString());
}

// The text with the characters that match removed from both ends.
template <class Matches> QString trimmedOf(const QString& text, Matches matches)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && matches(text.at(begin)))
        ++begin;
    while (end > begin && matches(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// Letters (the Unicode letter categories) removed from both ends.
inline QString withoutEndLetters(const QString& text)
{
    return trimmedOf(text, [](QChar c) { return c.isLetter(); });
}

// Decimal digits (the Unicode decimal digit category) removed from both ends.
inline QString withoutEndDigits(const QString& text)
{
    return trimmedOf(text, [](QChar c) { return c.isDigit(); });
}

// A three-way answer from the sign of a comparison result.
inline record::Ordering orderingOf(int comparison)
{
    if (comparison < 0)
        return record::Ordering::Ascending;
    if (comparison > 0)
        return record::Ordering::Descending;
    return record::Ordering::Same;
}

inline record::Ordering compareWithoutCase(const QString& a, const QString& b)
{
    return orderingOf(QString::compare(a, b, Qt::CaseInsensitive));
}

} // namespace query_text
