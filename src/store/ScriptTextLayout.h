#pragma once

#include <QString>
#include <QStringList>

// The word-wrap of screenplay text in Courier: the one measure the page fitting counts with and
// the script views and the printed lined script draw with, so a text breaks where it was counted.
// The size is 12 points unless told otherwise (the printed lined script sets its text at 11).
//
// It is reckoned, not looked up in a font database, so the counts never depend on the fonts that
// are installed. Every Courier glyph advances 600/1000 em, 7.2 points at 12 points and 6.6 at 11,
// so a line of width w points holds floor(w / advance) UTF-16 units, and never fewer than one: for
// the whole-point widths of the script elements at 12 points that is 5w / 36 (252 points hold
// exactly 35). A natural line is 1.25 em high: 15 points at 12, 13.75 at 11.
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

    // The advance of every glyph (0.6 em) and the natural line height (1.25 em) at a size.
    static constexpr double advanceAt(double size) { return size * 3.0 / 5.0; }
    static constexpr double lineHeightAt(double size) { return size * 5.0 / 4.0; }

    // How many UTF-16 units a line of that width in points holds: at least 1.
    static qsizetype charactersPerLine(double width, double size = FontSize);
    // The lines of the text wrapped at the width, each without its line break and without the
    // blanks that hang at its end.
    static QStringList wrappedLines(const QString& text, double width, double size = FontSize);
    static qsizetype lineCount(const QString& text, double width, double size = FontSize);
    // The height in points of the wrapped block in natural lines: lineCount x 1.25 em (x 15 at 12).
    static double height(const QString& text, double width, double size = FontSize);
};
