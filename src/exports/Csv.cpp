/*
 * Turns texts into CSV cells and joins them into one line: line() calls field() on each text, and
 * field() first adds the apostrophe, then decides on quotes.
 */
#include "exports/Csv.h"

namespace
{

bool startsLikeAFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
           first == QLatin1Char('@');
}

bool needsQuotes(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            return true;
    return false;
}

} // namespace

namespace Csv
{

QString field(const QString& text, Quoting quoting)
{
    QString cell = startsLikeAFormula(text) ? QLatin1Char('\'') + text : text;
    if (quoting == Quoting::WhenNeeded && !needsQuotes(cell))
        return cell;
    // Inner quotes are doubled before the outer pair goes on, since that pair must stay single:
    // a"b becomes "a""b".
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QString line(const QStringList& texts, Quoting quoting)
{
    // An empty list gives an empty text.
    QString joined;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            joined += QLatin1Char(',');
        joined += field(texts.at(i), quoting);
    }
    return joined;
}

} // namespace Csv
