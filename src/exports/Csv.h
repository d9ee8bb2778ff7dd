#pragma once

#include <QString>
#include <QStringList>

// The program's one writer of comma-separated fields (RFC 4180), for every CSV it writes.
//
// A field is enclosed in double quotes when asked to be, or when it holds a comma, a double quote,
// a carriage return or a line feed; inside the quotes every double quote is doubled, so a reader
// gives the text back as it was, line breaks included. A text that a spreadsheet would take for a
// formula (one beginning with '=', '+', '-' or '@') is written with an apostrophe in front, so the
// spreadsheet shows it as text.
namespace Csv
{

enum class Quoting { WhenNeeded, Always };

QString field(const QString& text, Quoting quoting = Quoting::WhenNeeded);
// The fields joined by commas, each written as field() writes it; no line end.
QString line(const QStringList& texts, Quoting quoting = Quoting::WhenNeeded);

} // namespace Csv
