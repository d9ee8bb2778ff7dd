#pragma once

// Screenplay PDFs in the shapes real writers print them: a speech that runs on over a page break,
// a scene a page, scene numbers in the left margin a point off their headings in a proportional
// face.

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

} // namespace printedscripts
