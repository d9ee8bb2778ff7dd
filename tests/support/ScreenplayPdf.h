#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testpdf
{

// Writes a screenplay PDF from a list of elements, placed as screenplay software places them:
// Letter pages, Courier 12 at 12-point line spacing, one blank line between elements; scene
// numbers at 1.0 in and 7.4 in, headings and action at 1.5 in, dialogue at 2.5 in,
// parentheticals at 3.0 in, cues at 3.5 in, transitions at 6.0 in; dual dialogue with its cues at
// 2.5 in and 5.5 in and its speeches at 2.4 in and 4.6 in; act and end-of-act lines centred; the
// header "N." at 7.0 in from page 2 on. When a scene runs on over a page break, the page ends with
// "(CONTINUED)" and the next one starts with "N CONTINUED: N". A speech runs on over a page break
// only when asked: "(MORE)" under its last line and its cue again, with "(CONT’D)", on top of the
// next page.
class ScreenplayPdf
{
public:
    enum class SceneNumbers { BothSides, LeftOnly, None };
    enum class Drawing {
        PositionedLines, // each piece by Tm and Tj
        KernedWords,     // each piece by Tm and one TJ whose words are apart by kerning
        // As PDFKit prints: the page flipped by a cm, each piece in q ... Q that flips it back,
        // placed by Tm and drawn as one TJ of two-byte codes in a composite font.
        FlippedRuns,
        // As Quartz prints Final Draft: the page flipped by one cm, one text object, every word a
        // small group of its own (flipped Tm, Tf, Tj), and action, dialogue and parentheticals
        // drawn glyph by glyph, blanks included: about 1,100 groups on a full page.
        WordGroups,
        // As Quartz prints Final Draft 12 in its own Courier: the page flipped by one cm, one text
        // object, every glyph a show of its own (flipped Tm, Tf, Tj), blanks left out; the glyph
        // after an apostrophe kerned 0.3 points closer to it. The curly apostrophe is WinAnsi 0x92.
        Glyphs,
    };
    struct Options {
        bool headers = true;
        bool continuedMarkers = true;
        SceneNumbers sceneNumbers = SceneNumbers::BothSides;
        float pageScale = 1.0f;  // drawn through a cm in front of every page's text
        bool numberFont = false; // scene numbers in a composite font with a ToUnicode CMap
        bool compressed = false; // Flate-compressed streams
        Drawing drawing = Drawing::PositionedLines;
        bool speechesRunOn = false; // a speech too long for the rest of a page is split there
    };

    ScreenplayPdf& heading(const QString& number, const QString& text);
    // A heading whose scene is left out: "N OMITTED N".
    ScreenplayPdf& omitted(const QString& number);
    ScreenplayPdf& action(const QString& text);
    // Speech lines that begin with "(" are parentheticals; longer texts are wrapped.
    ScreenplayPdf& dialogue(const QString& cue, const QStringList& speech);
    ScreenplayPdf& dualDialogue(const QString& leftCue, const QStringList& left, const QString& rightCue,
                                const QStringList& right);
    ScreenplayPdf& transition(const QString& text);
    ScreenplayPdf& actTitle(const QString& text);
    ScreenplayPdf& endOfAct(const QString& text);
    // The next element starts a new page.
    ScreenplayPdf& pageBreak();

    QByteArray toBytes(const Options& options) const;
    QByteArray toBytes() const { return toBytes(Options()); }
    QString writeTo(const QString& folder, const QString& fileName, const Options& options) const;
    QString writeTo(const QString& folder, const QString& fileName) const
    {
        return writeTo(folder, fileName, Options());
    }

    // The scene headings written, omitted scenes included.
    int sceneCount() const;
    // The pages the script takes with these options.
    int pageCount(const Options& options) const;
    // The text-showing operators the file draws with these options.
    int textGroupCount(const Options& options) const;

private:
    enum class Kind { Heading, Action, Dialogue, DualDialogue, Transition, Act, EndOfAct, PageBreak };
    struct Element {
        Kind kind;
        QString first;  // number, cue, left cue or text
        QString second; // heading text, right cue
        QStringList lines;
        QStringList rightLines;
    };

    struct Layout;
    Layout layOut(const Options& options) const;
    QByteArray write(const Options& options, int* groups) const;

    QList<Element> m_elements;
};

} // namespace testpdf
