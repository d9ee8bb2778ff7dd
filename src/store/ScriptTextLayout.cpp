#include "store/ScriptTextLayout.h"

#include <cmath>

namespace
{

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The paragraphs of the text between its line breaks; a break at the very end opens none.
QStringList paragraphs(const QString& text)
{
    QStringList found;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        found << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        found << text.mid(start);
    return found;
}

// Appends the lines of one paragraph (no line breaks in it) wrapped at perLine units.
void wrapParagraph(const QString& paragraph, qsizetype perLine, QStringList& lines)
{
    const qsizetype size = paragraph.size();
    if (size == 0) {
        lines << QString();
        return;
    }
    qsizetype start = 0;
    while (start < size) {
        if (size - start <= perLine) {
            lines << paragraph.mid(start);
            return;
        }
        qsizetype end = start + perLine; // the units [start, end) fit
        qsizetype lineEnd = end;
        if (!isBlank(paragraph.at(end))) {
            // Break after the last blank that follows some text of this line.
            qsizetype blank = -1;
            for (qsizetype i = end - 1; i > start; --i)
                if (isBlank(paragraph.at(i)) && !isBlank(paragraph.at(i - 1))) {
                    blank = i;
                    break;
                }
            if (blank > start)
                lineEnd = blank;
            else if (paragraph.at(end - 1).isHighSurrogate() && end - 1 > start)
                lineEnd = end - 1; // a character is never cut in two
        }
        QString line = paragraph.mid(start, lineEnd - start);
        while (!line.isEmpty() && isBlank(line.back()))
            line.chop(1);
        lines << line;
        start = lineEnd;
        // Blanks at the end of a line hang past it.
        while (start < size && isBlank(paragraph.at(start)))
            ++start;
    }
}

} // namespace

qsizetype ScriptTextLayout::charactersPerLine(double width, double size)
{
    if (!(width > 0.0) || !(size > 0.0))
        return 1;
    // w / (0.6 size): 5w / 36 at 12, exact for whole points; the small allowance keeps n advances
    // from falling just short.
    const double units = std::floor(width * 5.0 / (3.0 * size) + 1e-9);
    if (units < 1.0)
        return 1;
    return units > 1e9 ? qsizetype(1e9) : qsizetype(units);
}

QStringList ScriptTextLayout::wrappedLines(const QString& text, double width, double size)
{
    QStringList lines;
    const qsizetype perLine = charactersPerLine(width, size);
    for (const QString& paragraph : paragraphs(text))
        wrapParagraph(paragraph, perLine, lines);
    return lines;
}

qsizetype ScriptTextLayout::lineCount(const QString& text, double width, double size)
{
    return wrappedLines(text, width, size).size();
}

double ScriptTextLayout::height(const QString& text, double width, double size)
{
    return double(lineCount(text, width, size)) * lineHeightAt(size);
}
