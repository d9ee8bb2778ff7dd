// Replaying a page's recorded text operators into positioned, sorted lines.
#include "import/PDFTextReplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Fields that a helper doesn't set keep the defaults of PDFCodeObject, so a case shows just the
// operands that matter to it.
PDFCodeObject op(const char* code)
{
    PDFCodeObject record;
    record.code = QString::fromLatin1(code);
    return record;
}

PDFCodeObject bt()
{
    return op("BT");
}
PDFCodeObject et()
{
    return op("ET");
}
// A T* record holds y = -1 whatever the leading is. How far it goes comes from the line height in
// force: after "0 -14 TD" from the origin, T* ends at -28.
PDFCodeObject tstar()
{
    PDFCodeObject record = op("T*");
    record.y = -1.0f;
    return record;
}

// The last two operands, e and f, go into x and y, the fields that Td and TD use for their
// offsets. What x and y mean therefore depends on the record's code.
PDFCodeObject matrix(const char* code, float a, float b, float c, float d, float e, float f)
{
    PDFCodeObject record = op(code);
    record.a = a;
    record.b = b;
    record.c = c;
    record.d = d;
    record.x = e;
    record.y = f;
    return record;
}

PDFCodeObject textMatrix(float a, float b, float c, float d, float e, float f)
{
    return matrix("Tm", a, b, c, d, e, f);
}
PDFCodeObject cm(float a, float b, float c, float d, float e, float f)
{
    return matrix("cm", a, b, c, d, e, f);
}

// The offsets are in text space and are scaled by the text matrix: under a 12-point matrix at 100,
// 500, a Td of 2, -1 leads to 124, 488.
PDFCodeObject move(const char* code, float x, float y)
{
    PDFCodeObject record = op(code);
    record.x = x;
    record.y = y;
    return record;
}

// A null pointer gives a null QString and "" an empty one; the case of the empty Tj feeds in both.
// For TJ, value is the distance to the next piece: 15 takes a piece at 72 on to 87. The codes "T'"
// and "TQ" stand for the operators ' and ".
PDFCodeObject show(const char* code, const char* text, float value = 0.0f)
{
    PDFCodeObject record = op(code);
    record.text = text ? QString::fromUtf8(text) : QString();
    record.value = value;
    return record;
}

PDFCodeObject tj(const char* text)
{
    return show("Tj", text);
}

PDFCodeObject leading(float value)
{
    PDFCodeObject record = op("TL");
    record.y = value;
    return record;
}

// A Tj in a font of the given size.
PDFCodeObject sized(const char* text, float size)
{
    // The size tells real repeats from overprinting: the same text at the same place is dropped as
    // a second copy if its size agrees too, and kept if it differs.
    PDFCodeObject record = show("Tj", text);
    record.fontSize = size;
    return record;
}

// Not the same as TL: the first Tl of a page counts, later ones are passed over, and 10.4 moves T*
// by 10, from 500 to 490.
PDFCodeObject lineHeight(float value)
{
    PDFCodeObject record = op("Tl");
    record.value = value;
    return record;
}

// The expected line. Its scale is compared with lastCMA, the page scale that was divided out of x
// and y; the width stays 0 for pieces shown without font widths.
struct Line {
    std::string text;
    float x;
    float y;
    float scale = 1.0f;
    float width = 0.0f;
};

// A piece shown in a font with widths of its own (text space).
PDFCodeObject measured(const char* code, const char* text, float width, float pieceAdvance,
                       float value = 0.0f)
{
    // The width is what the piece covers, pieceAdvance what the next one moves by, and both are
    // multiplied by the text scale. With scale 2, "AB" at 72 has width 5 * 2 = 10, but "CD" starts
    // at 72 + 4.5 * 2 = 81; the value 15.67 given beside them isn't used.
    PDFCodeObject record = show(code, text, value);
    record.width = width;
    record.blankWidth = width / 4;
    record.pieceAdvance = pieceAdvance;
    return record;
}

// The defaults are expectations as well: a case that names no watermark requires that none was
// found.
struct ReplayCase {
    const char* name;
    std::vector<std::vector<PDFCodeObject>> pages; // the lines of the last page are compared
    std::vector<Line> lines;
    const char* waterMark = "";
};

std::vector<PDFImportLine> replay(const ReplayCase& c, QString& waterMark)
{
    // One state serves all pages of a case, because the text scale passes from page to page. With
    // no leading set, T* on page 2 moves by the scale of page 1: 1 point after a plain matrix (500
    // to 499), 12 after a 12-point one (500 to 488). A fresh state per page would lose this.
    PDFTextState state;
    QList<PDFImportLine> lines;
    // Each round replaces the lines of the page before, while the watermark string is handed on
    // from page to page.
    for (const auto& page : c.pages)
        lines = replayPageRecords(QList<PDFCodeObject>(page.begin(), page.end()), state, waterMark);
    return std::vector<PDFImportLine>(lines.begin(), lines.end());
}

// 1e38 still fits a float, but ten times that passes the largest finite one, about 3.4e38, and
// becomes infinity. std::stof("1e39") would throw std::out_of_range instead.
const float BigReal = std::stof("1e38") * 10.0f; // a real that does not fit a float

} // namespace

// Expected places are in page space with the page scale taken out. Under cm 2 0 0 -2 0 792, a text
// matrix at 10, 100 with a Td of 5 gives x = (10 + 5) * 2 / 2 = 15 and y = (792 - 2 * 100) / 2 =
// 296.
TEST(PDFTextReplay, RecordSequencesGiveTheseLines)
{
    // Lines are listed in reading order, not in drawing order, so a case may expect its last piece
    // first. Two cm operators multiply, but the first scaling one alone is the page scale: after
    // 0.9 and 0.8, x = 72 * 0.72 / 0.9 = 57.6 and y = 400 * 0.72 / 0.9 = 320. Where no leading was
    // set and no page came before, ' and " go down 12 points each, from 500 to 488 and 476.
    const std::vector<ReplayCase> cases = {
        {"one shown string",
         {{bt(), textMatrix(1, 0, 0, 1, 108, 700), tj("Hello"), et()}},
         {{"Hello", 108, 700}}},
        {"Td moves by the text scale",
         {{bt(), textMatrix(1, 0, 0, 1, 108, 700), tj("A"), move("Td", 0, -12), tj("B"), et()}},
         {{"A", 108, 700}, {"B", 108, 688}}},
        {"Td is scaled by a and d",
         {{bt(), textMatrix(12, 0, 0, 12, 100, 500), move("Td", 2, -1), tj("S"), et()}},
         {{"S", 124, 488}}},
        {"TD sets the line height that T* uses",
         {{bt(), move("TD", 0, -14), tstar(), tj("N"), et()}},
         {{"N", 0, -28}}},
        {"a flipped cm puts the text matrix below its f",
         {{cm(1, 0, 0, -1, 0, 792), bt(), textMatrix(1, 0, 0, -1, 108, 100), tj("X"), et()}},
         {{"X", 108, 692}}},
        // (Once a cm held only until ET: Z landed at 108, 0.)
        {"a cm stays in force after ET",
         {{cm(1, 0, 0, 1, 50, 50), bt(), et(), bt(), textMatrix(1, 0, 0, 1, 108, 0), tj("Z"), et()}},
         {{"Z", 158, 50}}},
        {"q saves the matrix, cm concatenates onto it, Q restores it; an unbalanced Q changes nothing",
         {{op("q"), cm(1, 0, 0, 1, 108, 700), op("q"), cm(1, 0, 0, 1, 0, 0), bt(),
           textMatrix(1, 0, 0, 1, 0, 0), tj("IN"), et(), op("Q"), bt(), textMatrix(1, 0, 0, 1, -36, 0),
           tj("N"), et(), op("Q"), op("Q"), bt(), textMatrix(1, 0, 0, 1, 72, 600), tj("OUT"), et()}},
         {{"N", 72, 700}, {"IN", 108, 700}, {"OUT", 72, 600}}},
        // (Once T* moved by TD's operand itself, 2 points under a 12-point text matrix: B landed on
        // A's row.)
        {"TD sets the leading in text space: T* goes down as far as the TD did",
         {{bt(), textMatrix(12, 0, 0, 12, 108, 700), move("TD", 0, -2), tj("A"), tstar(), tj("B"), et()}},
         {{"A", 108, 676}, {"B", 108, 652}}},
        {"TL sets the leading too",
         {{bt(), textMatrix(12, 0, 0, 12, 108, 700), leading(1.5f), tstar(), tj("A"), et()}},
         {{"A", 108, 682}}},
        {"' goes down by the leading TD set",
         {{bt(), textMatrix(12, 0, 0, 12, 72, 500), move("TD", 0, -1), show("T'", "one"), et()}},
         {{"one", 72, 476}}},
        {"a flipped text matrix in a flipped page goes down the page by TD and T*",
         {{cm(1, 0, 0, -1, 0, 842), bt(), textMatrix(12, 0, 0, -12, 108, 142), tj("A"), move("TD", 0, -1),
           tj("B"), tstar(), tj("C"), et()}},
         {{"A", 108, 700}, {"B", 108, 688}, {"C", 108, 676}}},
        // (Once a TJ after T* went on where the last line's pieces ended.)
        {"T* starts the next line where the line before began",
         {{bt(), textMatrix(1, 0, 0, 1, 72, 500), show("TJ", "AB", 15), show("TJ", "CD", 15), leading(12),
           tstar(), show("TJ", "EF"), et()}},
         {{"AB", 72, 500}, {"CD", 87, 500}, {"EF", 72, 488}}},
        // (Once both copies were read: "(MORE)" twice, and the cue's pieces interleaved.)
        {"text drawn again over itself is read once",
         {{bt(), textMatrix(1, 0, 0, 1, 252, 78), tj("(MORE)"), show("TJ", "VEDA (CONT’", 77),
           show("TJ", "D)"), textMatrix(1, 0, 0, 1, 108, 400), tj("Body"),
           textMatrix(1, 0, 0, 1, 252.3f, 78.2f), tj("(MORE)"), show("TJ", "VEDA (CONT’", 77),
           show("TJ", "D)"), et()}},
         {{"Body", 108, 400}, {"(MORE)", 252, 78}, {"VEDA (CONT’", 252, 78}, {"D)", 329, 78}}},
        {"the same text a point away or in another size is text of its own",
         {{bt(), textMatrix(1, 0, 0, 1, 72, 500), tj("A"), sized("A", 10), textMatrix(1, 0, 0, 1, 73, 500),
           tj("A"), et()}},
         {{"A", 72, 500}, {"A", 72, 500}, {"A", 73, 500}}},
        {"Td, T* and TJ pieces move by the matrix's scale, not its flip; the page scale is undone",
         {{cm(2, 0, 0, -2, 0, 792), bt(), textMatrix(1, 0, 0, -1, 10, 100), move("Td", 5, 0), tj("A"),
           tstar(), tj("B"), show("TJ", "C", 7), show("TJ", "D"), et()}},
         {{"A", 15, 296, 2.0f}, {"B", 15, 284, 2.0f}, {"C", 15, 284, 2.0f}, {"D", 22, 284, 2.0f}}},
        {"a held cm with an upright text matrix adds its x, and its y where the matrix has none",
         {{cm(1, 0, 0, 1, 20, 300), bt(), textMatrix(1, 0, 0, 1, 108, 0), tj("C"), et()}},
         {{"C", 128, 300}}},
        {"TJ pieces follow one another by their advance",
         {{bt(), textMatrix(1, 0, 0, 1, 72, 500), show("TJ", "AB", 15.666668f), show("TJ", "CD", 0), et()}},
         {{"AB", 72, 500}, {"CD", 87.666668f, 500}}},
        {"in a font of its own widths TJ pieces follow by them, and every piece knows its width",
         {{bt(), textMatrix(2, 0, 0, 2, 72, 500), measured("TJ", "AB", 5, 4.5f, 15.666668f),
           measured("TJ", "CD", 6, 6), measured("Tj", "E", 3, 3), et()}},
         {{"AB", 72, 500, 1.0f, 10}, {"E", 72, 500, 1.0f, 6}, {"CD", 81, 500, 1.0f, 12}}},
        {"' and \" go down one line first",
         {{bt(), textMatrix(1, 0, 0, 1, 72, 500), show("T'", "one"), show("TQ", "two"), et()}},
         {{"one", 72, 488}, {"two", 72, 476}}},
        {"an empty Tj adds nothing, empty TJ and ' strings add empty lines",
         {{bt(), textMatrix(1, 0, 0, 1, 72, 500), tj(""), tj(nullptr), show("TJ", ""), show("T'", ""), et()}},
         {{"", 72, 500}, {"", 72, 488}}},
        {"the first Tl of the page is the line height",
         {{lineHeight(10.4f), lineHeight(14), bt(), textMatrix(1, 0, 0, 1, 72, 500), tstar(), tj("L"), et()}},
         {{"L", 72, 490}}},
        {"the next page starts from the text scale of the last",
         {{bt(), textMatrix(1, 0, 0, 1, 72, 500), tj("A"), et()},
          {bt(), textMatrix(1, 0, 0, 1, 100, 500), tstar(), tj("X"), et()}},
         {{"X", 100, 499}}},
        {"a 12-point text matrix gives a line height of 12",
         {{bt(), textMatrix(12, 0, 0, 12, 72, 500), tj("A"), et()},
          {bt(), textMatrix(1, 0, 0, 1, 100, 500), tstar(), tj("X"), et()}},
         {{"X", 100, 488}}},
        // (Once each cm replaced the last: B at 72, 400.) Lines are read with the page scale undone.
        {"the first scaling matrix is the page scale; cm concatenates",
         {{cm(1, 0, 0, 1, 0, 0), cm(0.9f, 0, 0, 0.9f, 0, 0), bt(), textMatrix(1, 0, 0, 1, 72, 500), tj("A"),
           et(), cm(0.8f, 0, 0, 0.8f, 0, 0), bt(), textMatrix(1, 0, 0, 1, 72, 400), tj("B"), et()}},
         {{"A", 72, 500, 0.9f}, {"B", 57.6f, 320, 0.9f}}},
        {"the page scale starts again at 1 on the next page",
         {{cm(0.9f, 0, 0, 0.9f, 0, 0), bt(), tj("A"), et()},
          {bt(), textMatrix(1, 0, 0, 1, 72, 500), tj("B"), et()}},
         {{"B", 72, 500, 1.0f}}},
        {"rotated text is the watermark, once each",
         {{bt(), textMatrix(0.7f, 0.7f, -0.7f, 0.7f, 200, 300), tj("SAMPLE"), tj("SAMPLE"), tj("COPY"),
           et()}},
         {},
         "SAMPLE COPY"},
        {"text under a rotating cm is the watermark",
         {{cm(0.7f, 0.7f, -0.7f, 0.7f, 0, 0), bt(), textMatrix(1, 0, 0, 1, 72, 500), tj("DRAFT"), et()}},
         {},
         "DRAFT"},
        {"lines less than 2 points apart share a row, ordered by x",
         {{bt(), textMatrix(1, 0, 0, 1, 300, 700), tj("right"), textMatrix(1, 0, 0, 1, 72, 701.5f),
           tj("left"), et()}},
         {{"left", 72, 701.5f}, {"right", 300, 700}}},
        {"lines 2 points apart are two rows, the higher first",
         {{bt(), textMatrix(1, 0, 0, 1, 72, 700), tj("low"), textMatrix(1, 0, 0, 1, 300, 702), tj("high"),
           et()}},
         {{"high", 300, 702}, {"low", 72, 700}}},
        {"pieces at one place keep their order",
         {{bt(), textMatrix(1, 0, 0, 1, 72, 700), tj("first"), tj("second"), tj("third"), et()}},
         {{"first", 72, 700}, {"second", 72, 700}, {"third", 72, 700}}},
        {"a trailing revision mark goes",
         {{bt(), textMatrix(1, 0, 0, 1, 72, 700), tj("Some line *"), textMatrix(1, 0, 0, 1, 72, 600),
           tj("*Note*"), textMatrix(1, 0, 0, 1, 72, 500), tj("A * B"), textMatrix(1, 0, 0, 1, 72, 400),
           tj("Text **"), textMatrix(1, 0, 0, 1, 72, 300), tj("*"), show("TJ", "*"), et()}},
         {{"Some line", 72, 700},
          {"*Note*", 72, 600},
          {"A * B", 72, 500},
          {"Text **", 72, 400},
          {"", 72, 300}}},
        {"a line that is not at a finite place is dropped",
         {{bt(), textMatrix(1, 0, 0, 1, BigReal, 500), tj("far"), show("TJ", "far"),
           textMatrix(1, 0, 0, 1, 72, 400), tj("near"), et()}},
         {{"near", 72, 400}}},
    };

    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString waterMark = QStringLiteral("");
        // The watermark is filled in by this call, so it can't be checked before it.
        const std::vector<PDFImportLine> lines = replay(c, waterMark);
        EXPECT_EQ(waterMark.toStdString(), c.waterMark);
        // The loop indexes both lists by i, so the sizes have to agree first. A mismatch ends the
        // whole test, not just this case.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i);
            EXPECT_EQ(lines[i].text.toStdString(), c.lines[i].text);
            // The float comparison allows a few units in the last place, which results such as
            // 87.666668 or 57.6 need after scaling.
            EXPECT_FLOAT_EQ(lines[i].x, c.lines[i].x);
            EXPECT_FLOAT_EQ(lines[i].y, c.lines[i].y);
            EXPECT_FLOAT_EQ(lines[i].lastCMA, c.lines[i].scale);
            EXPECT_FLOAT_EQ(lines[i].width, c.lines[i].width);
        }
    }
}

TEST(PDFTextReplay, ReadingOrderComparator)
{
    const auto line = [](float x, float y) {
        PDFImportLine l;
        l.x = x;
        l.y = y;
        return l;
    };
    // The result is -1 when the receiver is read first and 1 when it comes after. These two are
    // 1.5 points apart, less than 2, so they share a row and x decides: 72 before 300, although
    // the other line is higher.
    EXPECT_EQ(line(72, 700).sortyx(line(300, 701.5f)), -1);
    EXPECT_EQ(line(300, 701.5f).sortyx(line(72, 700)), 1);
    // At exactly 2 points the rows are separate and the greater y is read first, whatever x is.
    EXPECT_EQ(line(72, 700).sortyx(line(72, 702)), 1);
    EXPECT_EQ(line(72, 702).sortyx(line(72, 700)), -1);
    // Never "same": of two lines at one place, the receiver goes after the other.
    EXPECT_EQ(line(72, 700).sortyx(line(72, 700)), 1);
}

TEST(PDFTextReplay, TheWaterMarkStopsGrowingAtItsLimit)
{
    // The rotated matrix sends the text to the watermark instead of the lines.
    QList<PDFCodeObject> records{bt(), textMatrix(0.7f, 0.7f, -0.7f, 0.7f, 200, 300)};
    for (int i = 0; i < 10000; ++i)
        records.append(tj(("W" + std::to_string(i)).c_str()));
    records.append(et());

    PDFTextState state;
    QString waterMark;
    const QList<PDFImportLine> lines = replayPageRecords(records, state, waterMark);
    // Text beyond the limit is dropped; it doesn't turn up as ordinary lines.
    EXPECT_TRUE(lines.isEmpty());
    // The length is exactly the limit, so the last word may be cut in the middle.
    EXPECT_EQ(waterMark.size(), MaximumWaterMarkLength);
    // The start is what stays: the earliest words are kept and the later ones lost.
    EXPECT_TRUE(waterMark.startsWith(QStringLiteral("W0 W1 W2 ")));
}
