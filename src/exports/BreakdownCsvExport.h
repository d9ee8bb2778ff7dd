#pragma once

#include <QByteArray>
#include <QString>

class Production;

// The production's scene breakdown as a comma-separated file a spreadsheet opens: the title line,
// the newest script revision's line, an empty line, the header, then one line per current scene
// in script order. The short form holds each scene's identification, page count and timing; the
// long form adds the department notes and the scene's note fields.
//
// Scene cells are always quoted; the slug and the note cells have their double quotes made single
// and are trimmed. Every field goes through Csv::field, so a double quote left in a cell is doubled
// and a text beginning like a formula is shown as text; the title and revision lines are quoted
// only when they must be. Lines end in a line feed.
class BreakdownCsvExport
{
public:
    enum class Form { Short, Long };

    // 110 the long form, any other tag the short form.
    static Form formForTag(int tag);
    // "<title> LongFormBreakdown.csv" (110) or "<title> ShortFormBreakdown.csv" (210), the title
    // cleaned for file names; "" for any other tag.
    static QString proposedName(const QString& movieTitle, int tag);
    // The path with ".csv" added unless its extension is "csv" in any letter case.
    static QString withCsvExtension(const QString& path);

    // The whole file's text; the store's records are given back before it returns.
    static QString text(Production& production, Form form);
    // Writes the file beside the path and renames it over the path once complete; false with the
    // reason, the file that was there left as it was.
    static bool write(const QString& path, const QString& text, QString& reason);
};
