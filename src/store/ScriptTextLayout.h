#pragma once

#include <QString>
#include <QStringList>

// The word-wrap of screenplay text in Courier 12 points: the one measure the page fitting counts
// with and the script views draw with, so a text breaks where it was counted.
//
// It is reckoned, not looked up in a font database, so the counts never depend on the fonts that
// are installed. Every Courier glyph advances 600/1000 em, 7.2 points at 12 points, so a line of
// width w points holds floor(w / 7.2) UTF-16 units, and never fewer than one: for the whole-point
// widths of the script elements that is 5w / 36 (252 points hold exactly 35). Every line is 15
// points high.
//
// Line breaks in the text ("\n", "\r\n" or "\r") are honoured; an empty paragraph is one line, and
// a line break at the very end adds none. A line breaks after the last blank that fits; blanks at
// the end of a line hang past the width and do not count against it. A word longer than a line
// breaks at the width. The empty text has no lines.
//
// Stateless and free of fonts, widgets and event loops: any thread may use it.
class ScriptTextLayout
{
public:
    static constexpr double FontSize = 12.0;
    static constexpr double CharacterAdvance = 7.2;
    static constexpr double LineHeight = 15.0;

    // How many UTF-16 units a line of that width in points holds: at least 1.
    static qsizetype charactersPerLine(double width);
    // The lines of the text wrapped at the width, each without its line break and without the
    // blanks that hang at its end.
    static QStringList wrappedLines(const QString& text, double width);
    static qsizetype lineCount(const QString& text, double width);
    // The height in points of the wrapped block: lineCount x 15.
    static double height(const QString& text, double width);
};
