#pragma once

// Screenplay PDFs in the shapes real writers print them: a speech that runs on over a page break,
// a scene a page, scene numbers in the left margin a point off their headings in a proportional
// face; a Quartz page whose running lines are drawn twice, a page that begins with a cue, a
// proportional face set 16 points from line to line.

#include "support/PdfBuilder.h"
#include "support/ScreenplayPdf.h"

#include <QList>
#include <QString>

namespace printedscripts
{

inline QString longSpeech()
{
    return QStringLiteral(
        "I waited all night for you and you never came, not once, not even to say you were sorry for the "
        "things you said to me in the hall.");
}

// A scene whose long speech reaches the foot of page 1, then a speech by the same character.
inline testpdf::ScreenplayPdf runOnSpeech()
{
    testpdf::ScreenplayPdf script;
    script.heading(QStringLiteral("1"), QStringLiteral("INT. KITCHEN - NIGHT"));
    for (int i = 0; i < 16; ++i)
        script.action(
            QStringLiteral("Veda waits by the stove while the kettle starts to sing, and nobody comes."));
    script
        .dialogue(QStringLiteral("VEDA"),
                  {longSpeech(), QStringLiteral("(quietly)"), QStringLiteral("I’m done waiting.")})
        .action(QStringLiteral("She leaves."))
        .dialogue(QStringLiteral("VEDA (CONT’D)"), {QStringLiteral("And stay gone.")});
    return script;
}

// Four scenes, one a page.
inline testpdf::ScreenplayPdf sceneAPage()
{
    testpdf::ScreenplayPdf script;
    for (int scene = 1; scene <= 4; ++scene) {
        if (scene > 1)
            script.pageBreak();
        script.heading(QString::number(scene), QStringLiteral("INT. ROOM %1 - DAY").arg(scene))
            .action(QStringLiteral("Something happens."));
    }
    return script;
}

// A proportional face as a Mac prints it: TrueType, MacRoman, its own widths (1/1000 em).
inline int faceWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u' ' || u == u'-')
        return 333;
    if (u == u'.' || u == u',' || u == u'\'' || u == 0x2019 || u == u'I' || u == u'i' || u == u'l')
        return 278;
    if (u == u'M' || u == u'W' || u == u'm' || u == u'w')
        return 833;
    if (u >= u'0' && u <= u'9')
        return 611;
    if (u >= u'A' && u <= u'Z')
        return 667;
    return 556;
}

inline testpdf::FontSpec proportionalFace()
{
    // Codes 32 to 126 as ASCII, 213 (0xD5) the curly apostrophe.
    QByteArray widths;
    for (int code = 32; code <= 213; ++code) {
        const QChar c = code == 213 ? QChar(0x2019) : (code <= 126 ? QChar(code) : QChar(u'?'));
        widths += QByteArray::number(code <= 126 || code == 213 ? faceWidth(c) : 0) + ' ';
    }
    testpdf::FontSpec font;
    font.dictionary =
        "<< /Type /Font /Subtype /TrueType /BaseFont /Geneva /FirstChar 32 /LastChar 213 /Widths [" + widths +
        "] /Encoding /MacRomanEncoding /FontDescriptor << /Type /FontDescriptor /FontName /Geneva "
        "/Flags 32 /MissingWidth 500 >> >>";
    return font;
}

inline QByteArray macRoman(const QString& text)
{
    QByteArray out = "(";
    for (const QChar c : text) {
        if (c == u'(' || c == u')' || c == u'\\')
            out += '\\';
        out += c == QChar(0x2019) ? QByteArray("\\325") : QByteArray(1, char(c.unicode()));
    }
    return out + ")";
}

inline double widthOf(const QString& text, double size)
{
    double width = 0.0;
    for (const QChar c : text)
        width += faceWidth(c) * size / 1000.0;
    return width;
}

// Text at (x, y) in the face, as one piece or word by word.
inline QByteArray shown(double x, double y, double size, const QString& text, bool byWord)
{
    const auto piece = [size](double at, double baseline, const QString& words) -> QByteArray {
        return "BT /F1 " + QByteArray::number(size) + " Tf 1 0 0 1 " + QByteArray::number(at) + " " +
               QByteArray::number(baseline) + " Tm " + macRoman(words) + " Tj ET\n";
    };
    if (!byWord)
        return piece(x, y, text);
    QByteArray out;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        out += piece(x, y, word);
        x += widthOf(word + QLatin1Char(' '), size);
    }
    return out;
}

struct Numbered {
    const char* number;
    const char* heading;
};

// Headings at 1.5 in with their numbers at 0.75 in, drawn a size smaller and dy off the heading's
// baseline, each with a line of action and a speech; one page for each list, numbered from page 2.
inline testpdf::PdfBuilder leftNumbered(const QList<QList<Numbered>>& pages, double dy, bool byWord)
{
    testpdf::PdfBuilder builder;
    for (const auto& scenes : pages) {
        QByteArray contents;
        if (builder.pageCount() > 0)
            contents += shown(504, 756, 12, QStringLiteral("%1.").arg(builder.pageCount() + 1), false);
        double y = 720;
        for (const Numbered& scene : scenes) {
            contents += shown(54, y + dy, 10, QString::fromLatin1(scene.number), false);
            contents += shown(108, y, 12, QString::fromUtf8(scene.heading), byWord);
            contents +=
                shown(108, y - 24, 12, QStringLiteral("The lights come up on an empty room."), byWord);
            contents += shown(252, y - 48, 12, QStringLiteral("COACH"), byWord);
            contents += shown(180, y - 60, 12, QStringLiteral("Again, and this time mean it."), byWord);
            y -= 96;
        }
        testpdf::PageSpec page;
        page.contents = contents;
        page.fonts = {{"F1", proportionalFace()}};
        builder.addPage(page);
    }
    return builder;
}

// ---- As Quartz prints Final Draft 12: A4, Courier in MacRoman, every glyph its own show --------

inline QByteArray literal(const QString& text)
{
    return macRoman(text);
}

// Each glyph of the text at 7-point steps from (x, y).
inline QByteArray glyphs(double x, double y, const QString& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i)
        out += "BT 12 0 0 12 " + QByteArray::number(x + 7.0 * double(i)) + " " + QByteArray::number(y) +
               " Tm /TT1 1 Tf " + literal(text.mid(i, 1)) + " Tj ET\n";
    return out;
}

// A show in the page flipped upside down and its text flipped back, as Quartz draws a line.
inline QByteArray flipped(double x, double y, const QByteArray& show)
{
    return "q 1 0 0 -1 0 842 cm BT -0.0004 Tc 12 0 0 -12 " + QByteArray::number(x) + " " +
           QByteArray::number(842 - y) + " Tm /TT1 1 Tf " + show + " ET Q\n";
}

inline testpdf::PdfBuilder quartzPages(const QList<QByteArray>& pages)
{
    testpdf::PdfBuilder builder;
    builder.setMediaBox(QRectF(0, 0, 595, 842));
    for (const QByteArray& contents : pages) {
        testpdf::PageSpec page;
        page.contents = contents;
        page.fonts = {{"TT1", testpdf::FontSpec::type1("Courier", "MacRomanEncoding")}};
        builder.addPage(page);
    }
    return builder;
}

inline QByteArray kennelHeading()
{
    return glyphs(72, 700, QStringLiteral("1")) + glyphs(108, 700, QStringLiteral("INT. KENNEL - DAY")) +
           glyphs(522, 700, QStringLiteral("1"));
}

// A speech runs over a page break, with "(MORE)" at the foot of page 1 and the cue again, as
// "VEDA (CONT’D)" in one TJ that a kerning number splits, at the head of page 2; both drawn in the
// flipped system, once before the page's body and once more after it when twice.
inline testpdf::PdfBuilder overprintedContinuation(bool twice)
{
    const QByteArray cue = flipped(252, 774,
                                   "[" + literal(QStringLiteral("VEDA (CONT’")) + " -1 " +
                                       literal(QStringLiteral("D)")) + "] TJ");
    const QByteArray more = flipped(252, 78, literal(QStringLiteral("(MORE)")) + " Tj");
    const QByteArray page1 = kennelHeading() + glyphs(108, 676, QStringLiteral("Veda kneels by the gate.")) +
                             glyphs(252, 126, QStringLiteral("VEDA")) +
                             glyphs(180, 114, QStringLiteral("We wait here until the")) +
                             glyphs(180, 102, QStringLiteral("van comes back, and then")) +
                             glyphs(180, 90, QStringLiteral("we count the dogs."));
    const QByteArray page2 = glyphs(180, 761, QStringLiteral("Then we go home.")) +
                             glyphs(108, 737, QStringLiteral("He stands up."));
    return quartzPages(
        {more + page1 + (twice ? more : QByteArray()), cue + page2 + (twice ? cue : QByteArray())});
}

// Page 2 begins with the cue on its first line, then a parenthetical and the speech; no page
// numbers are printed.
inline testpdf::PdfBuilder cueAtPageHead(const QString& cue)
{
    const QByteArray page1 = kennelHeading() + glyphs(108, 676, QStringLiteral("The lights go down.")) +
                             glyphs(252, 652, QStringLiteral("ANNOUNCER")) +
                             glyphs(180, 640, QStringLiteral("Please take your seats."));
    const QByteArray page2 = glyphs(252, 761, cue) + glyphs(216, 749, QStringLiteral("(softly)")) +
                             glyphs(180, 737, QStringLiteral("Once upon a time.")) +
                             glyphs(252, 713, QStringLiteral("NARRATOR 2")) +
                             glyphs(180, 701, QStringLiteral("There was a river."));
    return quartzPages({page1, page2});
}

// ---- A proportional face set at its own pitch -----------------------------------------------

// Every word of more than three letters split after its second letter into a piece of its own,
// the pieces of a line one TJ kerned by -1; a piece keeps the blank after its word.
inline QByteArray kernedPieces(const QString& text)
{
    QList<QByteArray> pieces;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        if (word.size() > 3) {
            pieces << macRoman(word.left(2)) << macRoman(word.mid(2) + QLatin1Char(' '));
        } else {
            pieces << macRoman(word + QLatin1Char(' '));
        }
    }
    return "[" + pieces.join(" -1 ") + "] TJ";
}

struct PitchOptions {
    double pitch = 16.0;   // points from one baseline to the next
    bool movedByTD = true; // lines placed by TD and T*, as the real script places them; else each by Tm
    bool kerned = true;    // words in kerned pieces of one TJ a line; else one Tj a line
};

// Scene 10 with two speeches, a parenthetical and two lines of action, and scene 11, set in the
// proportional face at 12 points, the numbers in the left margin only, a blank line between
// elements, the indents those of Courier screenplays.
inline testpdf::PdfBuilder proportionalPitch(const PitchOptions& options = {})
{
    struct Row {
        double x;
        double lines; // below the row before, in lines
        const char* text;
    };
    const Row rows[] = {
        {108, 2, "Caro walks fast, the minister a step behind her."},
        {108, 2, "Neither of them looks at the guards."},
        {252, 2, "PRIME MINISTER"},
        {180, 1, "We took the short-cut today, so you are in"},
        {180, 1, "a hurry. You rarely wear make-up, but I"},
        {180, 1, "think I see mascara."},
        {252, 2, "CARO"},
        {216, 1, "(without turning)"},
        {180, 1, "Who told you?"},
    };
    const double p = options.pitch;
    const auto number = [](double value) { return QByteArray::number(value, 'f', 4); };
    QByteArray contents = "BT /F1 1 Tf 12 0 0 12 54 708 Tm (10) Tj ET\n";
    contents += "BT /F1 1 Tf 12 0 0 12 108 708 Tm " +
                kernedPieces(QStringLiteral("INT. OUTER OFFICE CORRIDOR - NIGHT")) + "\n";
    double x = 108;
    double y = 708;
    double leading = 0; // in lines, as the last TD set it
    for (const Row& row : rows) {
        const double dx = (row.x - x) / 12.0;
        const double dy = -row.lines * p / 12.0;
        if (!options.movedByTD) {
            contents += "12 0 0 12 " + number(row.x) + " " + number(y - row.lines * p) + " Tm ";
        } else if (dx == 0 && row.lines == leading) {
            contents += "T* ";
        } else if (row.lines == leading) {
            contents += number(dx) + " " + number(dy) + " Td ";
        } else {
            contents += number(dx) + " " + number(dy) + " TD ";
            leading = row.lines;
        }
        contents += (options.kerned ? kernedPieces(QString::fromUtf8(row.text))
                                    : macRoman(QString::fromUtf8(row.text)) + " Tj") +
                    "\n";
        x = row.x;
        y -= row.lines * p;
    }
    contents += "ET\n";
    y -= 3 * p;
    contents += "BT /F1 1 Tf 12 0 0 12 54 " + number(y) + " Tm (11) Tj ET\n";
    contents += "BT /F1 1 Tf 12 0 0 12 108 " + number(y) + " Tm " +
                kernedPieces(QStringLiteral("EXT. DOWNING STREET - NIGHT")) + " 0 " + number(-2 * p / 12.0) +
                " TD " + kernedPieces(QStringLiteral("Rain on the black door.")) + " ET\n";
    testpdf::PdfBuilder builder;
    testpdf::PageSpec page;
    page.contents = contents;
    page.fonts = {{"F1", proportionalFace()}};
    builder.addPage(page);
    return builder;
}

// A heading and a line of action whose words of more than four letters are drawn in two pieces,
// each piece by its own Tj and the next one moved on by its advance as the page draws it: the
// face's widths, the character spacing after every glyph and the word spacing after every blank.
inline testpdf::PdfBuilder spacedPieces(double charSpacing, double wordSpacing)
{
    const auto drawn = [charSpacing, wordSpacing](const QString& text) {
        QByteArray out;
        for (const QString& word : text.split(QLatin1Char(' '))) {
            const QStringList pieces = word.size() > 4
                                           ? QStringList{word.left(3), word.mid(3) + QLatin1Char(' ')}
                                           : QStringList{word + QLatin1Char(' ')};
            for (const QString& piece : pieces) {
                const double advance = widthOf(piece, 1.0) + charSpacing * double(piece.size()) +
                                       wordSpacing * double(piece.count(QLatin1Char(' ')));
                out += macRoman(piece) + " Tj " + QByteArray::number(advance, 'f', 5) + " 0 Td ";
            }
        }
        return out;
    };
    QByteArray contents = "BT /F1 1 Tf 12 0 0 12 54 708 Tm (1) Tj ET\n";
    contents += "BT /F1 1 Tf " + QByteArray::number(charSpacing) + " Tc " + QByteArray::number(wordSpacing) +
                " Tw 12 0 0 12 108 708 Tm " + drawn(QStringLiteral("INT. GARDEN - DAY")) + "ET\n";
    contents += "BT /F1 1 Tf " + QByteArray::number(charSpacing) + " Tc " + QByteArray::number(wordSpacing) +
                " Tw 12 0 0 12 108 684 Tm " +
                drawn(QStringLiteral("Caro walks together with the minister.")) + "ET\n";
    testpdf::PdfBuilder builder;
    testpdf::PageSpec page;
    page.contents = contents;
    page.fonts = {{"F1", proportionalFace()}};
    builder.addPage(page);
    return builder;
}

} // namespace printedscripts
