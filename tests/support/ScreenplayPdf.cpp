/*
 * Turns a list of screenplay elements into the bytes of a PDF whose layout and manner of drawing a
 * test can choose. The builder methods merely append elements and return the object for chaining.
 * Output starts with layOut, which makes a block of rows from each element and sets the blocks
 * down the pages; write then has PageWriter draw each page and hands the contents to PdfBuilder.
 * Nothing laid out is kept, so one screenplay can be written repeatedly under different options.
 * Page count, group count and bytes agree only when asked for with the same options.
 */
#include "support/ScreenplayPdf.h"

#include "support/PdfBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace testpdf
{

namespace
{

// Columns, in points from the page's left edge.
constexpr float LeftNumberX = 72.0f;     // 1.0 in
constexpr float HeadingX = 108.0f;       // 1.5 in
constexpr float DialogueX = 180.0f;      // 2.5 in
constexpr float ParentheticalX = 216.0f; // 3.0 in
constexpr float CueX = 252.0f;           // 3.5 in
constexpr float TransitionX = 432.0f;    // 6.0 in
constexpr float HeaderX = 504.0f;        // 7.0 in
constexpr float RightNumberX = 532.8f;   // 7.4 in
constexpr float DualLeftCueX = 180.0f;   // 2.5 in
constexpr float DualRightCueX = 396.0f;  // 5.5 in
constexpr float DualLeftX = 172.8f;      // 2.4 in
constexpr float DualRightX = 331.2f;     // 4.6 in
constexpr float PageWidth = 612.0f;
constexpr float PageHeight = 792.0f;
// Courier's glyphs are all 600/1000 em wide, which at 12 points is 7.2. Centring, glyph positions
// and word gaps rest on this figure.
constexpr float CharacterWidth = 7.2f; // Courier 12

// Rows, as baselines in points from the page's foot.
constexpr float HeaderY = 756.0f;
constexpr float TopY = 720.0f;
constexpr float BottomY = 72.0f; // the lowest body row: 55 rows a page
// Two rows below the lowest body row, so the marker takes no room from the body.
constexpr float FootY = 48.0f;   // "(CONTINUED)"
constexpr float LineSpacing = 12.0f;
// Measured from baseline to baseline, so it leaves one blank row between elements.
constexpr float ElementSpacing = 24.0f;

// Characters a line of each element holds before it wraps.
constexpr int ActionWidth = 60;
constexpr int DialogueWidth = 35;
constexpr int ParentheticalWidth = 25;
// Twenty characters from 172.8 end at 316.8, short of the right column at 331.2.
constexpr int DualWidth = 20;

struct Piece {
    float x;
    QString text;
    bool number = false; // a scene number, in the number font when there is one
};
using Row = QList<Piece>;

// An element's rows, normally kept on one page. Only a block with a cue may be split; dual
// dialogue leaves the cue empty and so moves to the next page whole. A page break is a block
// without rows.
struct Block {
    QList<Row> rows;
    bool pageBreak = false;
    bool heading = false;
    bool endsScene = false; // an act title or end-of-act line: no scene runs on from here
    QString number;
    QString cue; // a speech's cue: the speech may run on over a page break
};

// The baseline counts up from the page's foot, so rows further down have a smaller y.
struct PlacedRow {
    float y;
    Row row;
};

// Fills lines greedily and turns runs of blanks into one. With a width of 20, a line of 14
// characters still takes a word of 5 (14 + 1 + 5 = 20), but a word of 6 starts the next line. A
// word longer than the width is not cut and stands alone on its line; empty text gives no lines.
QStringList wrapped(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// "ACT ONE" has 7 characters, 50.4 points, and so starts at (612 - 50.4) / 2 = 280.8.
float centred(const QString& text)
{
    return (PageWidth - CharacterWidth * float(text.size())) / 2.0f;
}

// Serves scene headings and the "CONTINUED:" row alike, so both show the number on the same sides.
Row numberedRow(const QString& number, const QString& text, ScreenplayPdf::SceneNumbers numbers)
{
    Row row;
    if (numbers != ScreenplayPdf::SceneNumbers::None)
        row.append({LeftNumberX, number, true});
    row.append({HeadingX, text});
    if (numbers == ScreenplayPdf::SceneNumbers::BothSides)
        row.append({RightNumberX, number, true});
    return row;
}

// Fixed notation with a decimal point whatever the locale, because PDF numbers allow neither an
// exponent nor a decimal comma.
QByteArray number(float value)
{
    return QByteArray::number(double(value), 'f', 2);
}

// The text in WinAnsi: Latin-1, and the curly apostrophe at 0x92.
QByteArray winAnsi(const QString& text)
{
    QByteArray out;
    for (const QChar c : text)
        out += c == QChar(0x2019) ? '\x92' : (c.unicode() < 256 ? char(c.unicode()) : '?');
    return out;
}

// Parentheses delimit a PDF string and the backslash escapes, so these three are escaped: (MORE)
// is written as (\(MORE\)).
QByteArray literal(const QString& text)
{
    QByteArray out = "(";
    for (const char c : winAnsi(text)) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

// Four hex digits for each UTF-16 unit, as the two-byte codes of Identity-H need: "12" becomes
// <00310032>.
QByteArray hexString(const QString& text)
{
    QByteArray out = "<";
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    return out + ">";
}

// Draws pages one after another. The output and the current font start afresh with each page,
// while the group count runs on over all of them. The options are held by reference and must
// outlive the writer.
class PageWriter
{
public:
    explicit PageWriter(const ScreenplayPdf::Options& options) : m_options(options) {}

    QByteArray contents(const QList<PlacedRow>& rows)
    {
        m_out.clear();
        // A page's content stream begins with no font selected. Were the last page's font
        // remembered, useFont would leave out the first Tf of this page.
        m_font.clear();
        if (m_options.drawing == ScreenplayPdf::Drawing::FlippedRuns ||
            m_options.drawing == ScreenplayPdf::Drawing::WordGroups ||
            m_options.drawing == ScreenplayPdf::Drawing::Glyphs)
            return flippedContents(rows);
        // The flipped drawings have returned by now, so the scale applies to the upright ones
        // alone. The matrix is set outside BT and ET because cm is not allowed inside a text
        // object.
        if (m_options.pageScale != 1.0f)
            m_out += "q " + number(m_options.pageScale) + " 0 0 " + number(m_options.pageScale) + " 0 0 cm\n";
        m_out += "BT\n";
        for (const PlacedRow& placed : rows) {
            for (const Piece& piece : placed.row)
                write(piece, placed.y);
        }
        m_out += "ET\n";
        if (m_options.pageScale != 1.0f)
            m_out += "Q\n";
        return m_out;
    }

    int groups() const { return m_groups; }

private:
    // The opening matrix puts the origin at the top with y running down, which would turn the
    // glyphs upside down. Every text therefore flips itself back: a run through a second cm that
    // cancels the first, the other drawings through a negative height in their text matrix.
    QByteArray flippedContents(const QList<PlacedRow>& rows)
    {
        const bool runs = m_options.drawing == ScreenplayPdf::Drawing::FlippedRuns;
        m_out += "1 0 0 -1 0 " + number(PageHeight) + " cm\n";
        if (!runs)
            m_out += "BT\n";
        for (const PlacedRow& placed : rows) {
            // True for action and speech lines, and for a heading without numbers, since that too
            // is a single piece at HeadingX. Rows with numbers, cues and transitions are drawn in
            // whole words. The exact comparison of floats holds because the pieces carry these
            // very constants.
            const bool split = placed.row.size() == 1 && !placed.row.first().number &&
                               (placed.row.first().x == HeadingX || placed.row.first().x == DialogueX ||
                                placed.row.first().x == ParentheticalX);
            for (const Piece& piece : placed.row) {
                if (runs) {
                    // The q and Q confine the second flip to this run; without them the flips
                    // would pile up and every other run would land mirrored. The y can be used as
                    // it stands because the two flips cancel.
                    m_out += "q 1 0 0 -1 0 " + number(PageHeight) + " cm BT 1 0 0 1 " + number(piece.x) +
                             " " + number(placed.y) + " Tm /F2 12 Tf [" + hexString(piece.text) +
                             " 0] TJ ET Q\n";
                    ++m_groups;
                    continue;
                }
                if (m_options.drawing == ScreenplayPdf::Drawing::Glyphs) {
                    glyphs(piece, placed.y);
                    continue;
                }
                float x = piece.x;
                const QStringList words = piece.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (qsizetype i = 0; i < words.size(); ++i) {
                    const QString& word = words.at(i);
                    if (!split) {
                        wordGroup(x, placed.y, word);
                    } else {
                        // Body text glyph by glyph, the blank after a word too.
                        for (qsizetype at = 0; at < word.size(); ++at)
                            wordGroup(x + CharacterWidth * float(at), placed.y, word.mid(at, 1));
                        if (i + 1 < words.size())
                            wordGroup(x + CharacterWidth * float(word.size()), placed.y, QStringLiteral(" "));
                    }
                    // The added 1 is the blank: a word of 3 letters at 108 puts the next at 108 +
                    // 4 * 7.2 = 136.8.
                    x += CharacterWidth * float(word.size() + 1);
                }
            }
        }
        if (!runs)
            m_out += "ET\n";
        return m_out;
    }

    // Every glyph on its own; a glyph after an apostrophe, and all after it, kerned closer.
    void glyphs(const Piece& piece, float y)
    {
        float kerning = 0.0f;
        for (qsizetype at = 0; at < piece.text.size(); ++at) {
            const QChar c = piece.text.at(at);
            // The shift adds up over the piece. In "IT’S" at 108 the S stands at 108 + 21.6 - 0.3
            // = 129.3 instead of 129.6. Blanks are not drawn but still count in the position, so a
            // word gap shows as distance alone.
            if (at > 0 && piece.text.at(at - 1) == QChar(0x2019))
                kerning += 0.3f;
            if (c != QLatin1Char(' '))
                wordGroup(piece.x + CharacterWidth * float(at) - kerning, y, QString(c));
        }
    }

    void wordGroup(float x, float y, const QString& text)
    {
        // The font has size 1 and the matrix brings the 12 points. A baseline of 720 is written as
        // 792 - 720 = 72, which the page's flip turns back into 720.
        m_out += "12 0 0 -12 " + number(x) + " " + number(PageHeight - y) + " Tm /F1 1 Tf " + literal(text) +
                 " Tj\n";
        ++m_groups;
    }

    void useFont(const QByteArray& font)
    {
        if (m_font != font)
            m_out += "/" + font + " 12 Tf\n";
        m_font = font;
    }

    void write(const Piece& piece, float y)
    {
        ++m_groups;
        m_out += "1 0 0 1 " + number(piece.x) + " " + number(y) + " Tm ";
        // A scene number goes out as one hex string in the number font; without that font it is
        // drawn like any other text.
        if (piece.number && m_options.numberFont) {
            useFont("F2");
            m_out += hexString(piece.text) + " Tj\n";
            return;
        }
        useFont("F1");
        // Here the blanks stay in the string. The branch below drops them, so a reader has to
        // infer the word gaps from the kerning.
        if (m_options.drawing == ScreenplayPdf::Drawing::PositionedLines) {
            m_out += literal(piece.text) + " Tj\n";
            return;
        }
        // One word gap is 600/1000 em of kerning.
        m_out += "[";
        const QStringList words = piece.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // TJ subtracts its numbers, so -600 moves the pen right by 0.6 * 12 = 7.2 points, exactly
        // one character.
        for (qsizetype i = 0; i < words.size(); ++i)
            m_out += (i > 0 ? " -600 " : "") + literal(words.at(i));
        m_out += "] TJ\n";
    }

    const ScreenplayPdf::Options& m_options;
    QByteArray m_out;
    QByteArray m_font;
    int m_groups = 0;
};

} // namespace

ScreenplayPdf& ScreenplayPdf::heading(const QString& number, const QString& text)
{
    m_elements.append({Kind::Heading, number, text, {}, {}});
    return *this;
}

// Still a heading: it counts in sceneCount and opens a scene that can be continued.
ScreenplayPdf& ScreenplayPdf::omitted(const QString& number)
{
    return heading(number, QStringLiteral("OMITTED"));
}

ScreenplayPdf& ScreenplayPdf::action(const QString& text)
{
    m_elements.append({Kind::Action, text, {}, {}, {}});
    return *this;
}

// Each string of the speech wraps by itself, and one that begins with "(" goes to the narrower
// parenthetical column.
ScreenplayPdf& ScreenplayPdf::dialogue(const QString& cue, const QStringList& speech)
{
    m_elements.append({Kind::Dialogue, cue, {}, speech, {}});
    return *this;
}

// The two speeches may differ in length. Strings that begin with "(" get no column of their own
// here.
ScreenplayPdf& ScreenplayPdf::dualDialogue(const QString& leftCue, const QStringList& left,
                                           const QString& rightCue, const QStringList& right)
{
    m_elements.append({Kind::DualDialogue, leftCue, rightCue, left, right});
    return *this;
}

ScreenplayPdf& ScreenplayPdf::transition(const QString& text)
{
    m_elements.append({Kind::Transition, text, {}, {}, {}});
    return *this;
}

ScreenplayPdf& ScreenplayPdf::actTitle(const QString& text)
{
    m_elements.append({Kind::Act, text, {}, {}, {}});
    return *this;
}

ScreenplayPdf& ScreenplayPdf::endOfAct(const QString& text)
{
    m_elements.append({Kind::EndOfAct, text, {}, {}, {}});
    return *this;
}

// Acts when the next element is placed, so a break at the start or the end, or a second one in a
// row, adds no page.
ScreenplayPdf& ScreenplayPdf::pageBreak()
{
    m_elements.append({Kind::PageBreak, {}, {}, {}, {}});
    return *this;
}

int ScreenplayPdf::sceneCount() const
{
    int count = 0;
    for (const Element& element : m_elements)
        count += element.kind == Kind::Heading ? 1 : 0;
    return count;
}

struct ScreenplayPdf::Layout {
    QList<QList<PlacedRow>> pages;
};

// Works in two passes: elements to blocks, then blocks to pages. Throws std::invalid_argument when
// a block, or the rest of a split speech, does not fit on a fresh page. That page holds 55 rows,
// or 53 when a "CONTINUED:" row and the gap after it come first.
ScreenplayPdf::Layout ScreenplayPdf::layOut(const Options& options) const
{
    // Each element as a block of rows.
    QList<Block> blocks;
    for (const Element& element : m_elements) {
        Block block;
        const auto addLines = [&block](const QStringList& lines, float x) {
            for (const QString& line : lines)
                block.rows.append(Row{{x, line}});
        };
        switch (element.kind) {
        case Kind::Heading:
            block.heading = true;
            block.number = element.first;
            block.rows.append(numberedRow(element.first, element.second, options.sceneNumbers));
            break;
        case Kind::Action:
            addLines(wrapped(element.first, ActionWidth), HeadingX);
            break;
        case Kind::Dialogue:
            block.cue = element.first;
            block.rows.append(Row{{CueX, element.first}});
            for (const QString& speech : element.lines) {
                if (speech.startsWith(QLatin1Char('(')))
                    addLines(wrapped(speech, ParentheticalWidth), ParentheticalX);
                else
                    addLines(wrapped(speech, DialogueWidth), DialogueX);
            }
            break;
        case Kind::DualDialogue: {
            block.rows.append(Row{{DualLeftCueX, element.first}, {DualRightCueX, element.second}});
            QStringList left;
            for (const QString& speech : element.lines)
                left += wrapped(speech, DualWidth);
            QStringList right;
            for (const QString& speech : element.rightLines)
                right += wrapped(speech, DualWidth);
            // Pairs the columns row by row; once the shorter one has run out, the row holds the
            // other piece alone.
            for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
                Row row;
                if (i < left.size())
                    row.append({DualLeftX, left.at(i)});
                if (i < right.size())
                    row.append({DualRightX, right.at(i)});
                block.rows.append(row);
            }
            break;
        }
        case Kind::Transition:
            addLines({element.first}, TransitionX);
            break;
        case Kind::Act:
        case Kind::EndOfAct:
            block.endsScene = true;
            block.rows.append(Row{{centred(element.first), element.first}});
            break;
        case Kind::PageBreak:
            block.pageBreak = true;
            break;
        }
        blocks.append(block);
    }

    // The blocks down the pages.
    QList<QList<PlacedRow>> pages(1);
    // The baseline of the last row placed. It counts only while pageEmpty is false; on an empty
    // page the next row goes to TopY.
    float y = TopY;
    bool pageEmpty = true;
    bool breakPending = false;
    bool sceneOpen = false;
    QString sceneNumber;
    // The foot marker goes on the old page before the new one is appended. The "CONTINUED:" row
    // fills the top of the new page, which then no longer counts as empty, so the next element
    // starts at 720 - 24 = 696.
    const auto newPage = [&](bool continued) {
        const bool markers = continued && options.continuedMarkers;
        if (markers)
            pages.last().append({FootY, Row{{TransitionX, QStringLiteral("(CONTINUED)")}}});
        pages.append(QList<PlacedRow>());
        pageEmpty = true;
        if (markers) {
            pages.last().append(
                {TopY, numberedRow(sceneNumber, QStringLiteral("CONTINUED:"), options.sceneNumbers)});
            y = TopY;
            pageEmpty = false;
        }
    };
    for (const Block& block : std::as_const(blocks)) {
        if (block.pageBreak) {
            // The break waits for the next block, because that block decides whether the scene
            // runs on and the markers are due.
            breakPending = !pageEmpty;
            continue;
        }
        const bool continued = sceneOpen && !block.heading && !block.endsScene;
        if (breakPending) {
            newPage(continued);
            breakPending = false;
        }
        // The baseline the block's last row would get. After a row at 120, three rows run 96, 84,
        // 72 and fit; a fourth would fall to 60, below BottomY.
        const auto lastRow = [&] {
            return (pageEmpty ? TopY : y - ElementSpacing) - LineSpacing * float(block.rows.size() - 1);
        };
        QList<Row> rows = block.rows;
        if (lastRow() < BottomY && !pageEmpty) {
            // A speech runs on: the rows that fit with "(MORE)" under them, then its cue again.
            const float first = y - ElementSpacing;
            const qsizetype fit = qsizetype((first - BottomY) / LineSpacing) + 1; // rows left here
            // At least three rows must be left: the cue, one line of speech and "(MORE)". With the
            // last row at 144, the next baseline is 120 and fit is (120 - 72) / 12 + 1 = 5, so
            // four rows stay and "(MORE)" goes at 72.
            if (options.speechesRunOn && !block.cue.isEmpty() && fit >= 3 && fit - 1 < rows.size()) {
                float rowY = first;
                for (qsizetype i = 0; i < fit - 1; ++i, rowY -= LineSpacing)
                    pages.last().append({rowY, rows.at(i)});
                pages.last().append({rowY, Row{{CueX, QStringLiteral("(MORE)")}}});
                rows = rows.mid(fit - 1);
                rows.prepend(Row{{CueX, block.cue + QStringLiteral(" (CONT\u2019D)")}});
            }
            newPage(continued);
        }
        // Measured anew, since the split may have shortened the rows and newPage may have changed
        // y and pageEmpty. A speech is split once at most, so a rest that is still too long ends
        // in the exception.
        const auto restLastRow = [&] {
            return (pageEmpty ? TopY : y - ElementSpacing) - LineSpacing * float(rows.size() - 1);
        };
        if (restLastRow() < BottomY)
            throw std::invalid_argument("a screenplay element longer than a page");
        float rowY = pageEmpty ? TopY : y - ElementSpacing;
        for (const Row& row : std::as_const(rows)) {
            pages.last().append({rowY, row});
            y = rowY;
            rowY -= LineSpacing;
        }
        pageEmpty = false;
        // Remembered for later page changes: the number is repeated in "CONTINUED:", and after an
        // act title or end-of-act line no marker appears until the next heading.
        if (block.heading) {
            sceneOpen = true;
            sceneNumber = block.number;
        } else if (block.endsScene) {
            sceneOpen = false;
        }
    }

    return {pages};
}

int ScreenplayPdf::pageCount(const Options& options) const
{
    return int(layOut(options).pages.size());
}

QByteArray ScreenplayPdf::toBytes(const Options& options) const
{
    return write(options, nullptr);
}

// Builds the whole document and drops the bytes, so the count covers the page headers and markers
// as well.
int ScreenplayPdf::textGroupCount(const Options& options) const
{
    int groups = 0;
    write(options, &groups);
    return groups;
}

QByteArray ScreenplayPdf::write(const Options& options, int* groups) const
{
    const QList<QList<PlacedRow>> pages = layOut(options).pages;
    FontList fonts{{"F1", FontSpec::type1("Courier", "WinAnsiEncoding")}};
    // FlippedRuns draws all its text in F2, so the font is needed there even when numberFont is
    // off.
    if (options.numberFont || options.drawing == Drawing::FlippedRuns) {
        // The codes are Unicode values already, so the map sends 0020 to 007E to themselves; codes
        // outside that range have no entry.
        FontSpec numbers =
            FontSpec::type0("Identity-H")
                .withToUnicode(toUnicodeCMap("<0000> <FFFF>", QByteArray(), "<0020> <007E> <0020>"));
        numbers.compressed = options.compressed;
        fonts.append({"F2", numbers});
    }
    PdfBuilder builder;
    PageWriter writer(options);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        QList<PlacedRow> rows = pages.at(index);
        // Added after layout, above the body, so headers do not shift the rows. The first page has
        // none; the second, index 1, shows "2.".
        if (options.headers && index > 0)
            rows.prepend({HeaderY, Row{{HeaderX, QString::number(index + 1) + QLatin1Char('.')}}});
        PageSpec page;
        page.contents = writer.contents(rows);
        page.fonts = fonts;
        page.compressed = options.compressed;
        builder.addPage(page);
    }
    if (groups)
        *groups = writer.groups();
    return builder.toBytes();
}

QString ScreenplayPdf::writeTo(const QString& folder, const QString& fileName, const Options& options) const
{
    return writeFile(folder, fileName, toBytes(options));
}

} // namespace testpdf
