// Recording a content stream's text operators as the importer's records.
#include "import/OperatorRecorder.h"

#include "import/PDFParsedScript.h"
#include "platform/pdf/PdfFont.h"
#include "platform/pdf/PdfFontCache.h"
#include "platform/pdf/Qpdf.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <exception>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{

// The records of a content stream scanned with Courier as the current font, as
// "code text x y a b c d value" with the parts that are set.
std::vector<std::string> recordsOf(const std::string& content, bool withFont = true)
{
    // The document is declared first and so destroyed last: the font made in it is still in use by
    // the cache and the operation while the scan runs. emptyPDF() gives it the structure that new
    // font objects are added to.
    QPDF document;
    document.setSuppressWarnings(true);
    document.emptyPDF();
    PDFParsedScript operation;
    PdfFontCache cache;
    // Without this step the operation has no current font, and strings shown in the stream give
    // records whose text stays null.
    if (withFont) {
        QPDFObjectHandle font = testpdf::PdfBuilder::makeFont(document, testpdf::FontSpec::type1("Courier"));
        operation.setLastFont(cache.font(font), 12);
    }
    OperatorRecorder recorder(operation);
    recorder.scan(content);

    std::vector<std::string> result;
    for (const PDFCodeObject& r : operation.codeObjects()) {
        std::string line = r.code.toStdString();
        // Null and empty differ here: a null text leaves the parentheses out, while an empty
        // string would print as "()".
        if (!r.text.isNull())
            line += " (" + r.text.toStdString() + ")";
        // Eight significant digits show the rounding of a float, which is why a 0.9 in the content
        // is expected back as 0.89999998.
        const auto number = [](float v) {
            QString text = QString::number(double(v), 'g', 8);
            return text.toStdString();
        };
        // A pair is printed when either number is set, so "T*" shows "xy=0,-1" with its zero. If
        // all are zero the part is left out, and a record with a true zero looks the same as one
        // whose number was never given.
        if (r.x != 0 || r.y != 0)
            line += " xy=" + number(r.x) + "," + number(r.y);
        if (r.a != 0 || r.b != 0 || r.c != 0 || r.d != 0)
            line += " abcd=" + number(r.a) + "," + number(r.b) + "," + number(r.c) + "," + number(r.d);
        if (r.value != 0)
            line += " v=" + number(r.value);
        result.push_back(line);
    }
    return result;
}

// The name goes into the failure trace, the content is scanned with Courier set, and the records
// are the full expected list in order. An empty list means that the operators there must leave no
// record.
struct ScanCase {
    const char* name;
    std::string content;
    std::vector<std::string> records;
};

} // namespace

// Operands gather until an operator takes or drops them. In "1 0 0 1 5 5 q Tm" the q clears the
// six numbers, so Tm finds none and leaves no record. Tm and cm need six numbers, TL a number, Tj
// a string and TJ an array, while Td, TD, Tw and Tl are kept with zeros when theirs are missing.
// With too many operands the nearest to the operator count: of "9 9 1 0 0 1 7 8" Tm takes the last
// six.
TEST(PdfOperatorRecorder, ContentGivesTheseRecords)
{
    // The TJ values work out as 7 for each Courier character at size 12, less the following number
    // divided by 72. For (AB) and -120 that is 14 + 1.6667 = 15.6667, for (X) and 12.5 it is 7 -
    // 0.1736 = 6.8264. In "100 -200" the 100 has no effect: 14 + 2.7778 = 16.7778. A string with
    // no number after it gets no value.
    const std::vector<ScanCase> cases = {
        {"text operators in order",
         "BT 1 2 3 4 5 6 Tm (A) Tj T* 10 20 Td 0 -14 TD 15 TL ET",
         {"BT", "Tm xy=5,6 abcd=1,2,3,4", "Tj (A)", "T* xy=0,-1", "Td xy=10,20", "TD xy=0,-14", "TL xy=0,15",
          "ET"}},
        {"cm is a matrix too", "0.9 0 0 0.9 10 20 cm", {"cm xy=10,20 abcd=0.89999998,0,0,0.89999998"}},
        {"TJ kerning is the advance, the last number counts",
         "[(AB) -120 (CD)] TJ [(AB) 100 -200] TJ",
         {"TJ (AB) v=15.666668", "TJ (CD)", "TJ (AB) v=16.777781"}},
        {"a number before the first string changes nothing, other items are skipped",
         "[50 (X) /Name 12.5 (Y)] TJ",
         {"TJ (X) v=6.8263888", "TJ (Y)"}},
        {"apostrophe and quote", "(a) ' 1 2 (b) \"", {"T' (a)", "TQ (b)"}},
        {"spacing and the line-height operator", "3 Tw 0.5 Tc 14 Tl", {"Tw v=3", "Tc v=0.5", "Tl v=14"}},
        {"missing numbers are 0 where the operator is kept", "Td Tw (x) Tl /N TD", {"Td", "Tw", "Tl", "TD"}},
        {"operators that need their operands", "1 Tj 5 TJ 1 2 3 4 5 Tm 1 2 3 4 5 /x cm TL", {}},
        {"the last operands count", "9 9 1 0 0 1 7 8 Tm 7 (a) Tj", {"Tm xy=7,8 abcd=1,0,0,1", "Tj (a)"}},
        {"other operators drop what gathered; q and Q are kept for the graphics state",
         "1 0 0 1 5 5 q Tm (a) Q Tj /Fm1 Do /P <</MCID 0>> BDC EMC",
         {"q", "Q"}},
        {"inline images are skipped", "BI /W 1 /H 1 /BPC 8 /CS /G ID \x01 EI (after) Tj", {"Tj (after)"}},
        {"a cut-off array keeps what came before", "BT (ok) Tj [(AB) 12 (C", {"BT", "Tj (ok)"}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        for (const std::string& record : c.records)
            expected.push_back(record);
        // Each case scans into an operation of its own, so no font, spacing or record carries over
        // from the case before. Comparing the whole list also catches a record too many.
        EXPECT_EQ(recordsOf(c.content), expected);
    }
}

TEST(PdfOperatorRecorder, WithoutAFontTheRecordsHaveNoText)
{
    // The string has no measured width here, so the value is the kerning alone: 10 / 72 =
    // 0.138889. The records themselves are still kept, as their operators had the operands they
    // need.
    EXPECT_EQ(recordsOf("(a) Tj [(bc) -10 (d)] TJ", false),
              (std::vector<std::string>{"Tj", "TJ v=0.138889", "TJ"}));
}

TEST(PdfOperatorRecorder, AFontOfItsOwnWidthsMeasuresWhatItShowsWithTheSpacingInForce)
{
    // A blank 250/1000 em wide, a 500 and b 600; shown at 10 points.
    QByteArray widths;
    // The array has one entry for each code from FirstChar to LastChar, 67 in all, and an entry's
    // position decides its code. The zeros keep the places between the blank and "a" filled;
    // leaving one out would shift the widths of "a" and "b".
    for (int code = 32; code <= 98; ++code)
        widths += code == 32 ? "250 " : (code == 97 ? "500 " : (code == 98 ? "600 " : "0 "));
    testpdf::FontSpec spec;
    // Helvetica's usual "a" and "b" are 556 wide each, which would make (ab) 11.12 at 10 points.
    // The expected 11 can only come from the widths given here.
    spec.dictionary =
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 98 /Widths [" + widths +
        "] >>";
    QPDF document;
    document.setSuppressWarnings(true);
    document.emptyPDF();
    PdfFontCache cache;
    PDFParsedScript operation;
    // At size 10 the widths become 5 for "a", 6 for "b" and 2.5 for a blank, the numbers that the
    // sums below start from.
    operation.setLastFont(cache.font(testpdf::PdfBuilder::makeFont(document, spec)), 10);
    OperatorRecorder recorder(operation);
    // With Tc 1 and Tw 2, (a b) is 5+1 for "a", 2.5+1+2 for the blank and 6+1 for "b", 18.5 in
    // all. The zeros set between q and Q must be gone after Q, so the next (a b) is 18.5 again. In
    // the TJ, -100 adds 100/1000 of 10 points to the advance of (ab), 13 to 14, and leaves its
    // width alone.
    recorder.scan(std::string("(ab) Tj 1 Tc (ab) Tj 2 Tw (a b) Tj q 0 Tc 0 Tw Q (a b) Tj [(ab) -100 (a)] TJ "
                              "3 0.5 (a b) \" 0 Tc 0 Tw (a b) Tj"));

    std::vector<std::string> measured;
    for (const PDFCodeObject& r : operation.codeObjects()) {
        // The operators that set spacing or save state leave records too, but they show nothing
        // and have no width to check.
        if (r.text.isEmpty())
            continue;
        // The blank's width takes in the character spacing but not the word spacing: under Tc 1
        // and Tw 2 it is 2.5 + 1 = 3.5, and after the quote operator's 3 and 0.5 it is 3.
        measured.push_back(r.code.toStdString() + " (" + r.text.toStdString() + ") " +
                           QStringLiteral("%1 %2 %3")
                               .arg(double(r.width))
                               .arg(double(r.blankWidth))
                               .arg(double(r.pieceAdvance))
                               .toStdString());
    }
    // Width, a blank's width, the advance to the next piece: each glyph adds the character
    // spacing, each blank the word spacing too; q and Q keep both; " sets them.
    EXPECT_EQ(measured, (std::vector<std::string>{
                            "Tj (ab) 11 2.5 11",
                            "Tj (ab) 13 3.5 13",
                            "Tj (a b) 18.5 3.5 18.5",
                            "Tj (a b) 18.5 3.5 18.5",
                            "TJ (ab) 13 3.5 14",
                            "TJ (a) 6 3.5 6",
                            "TQ (a b) 18 3 18",
                            "Tj (a b) 13.5 2.5 13.5",
                        }));
}

namespace
{

// Every field of every record, the numbers exactly.
std::string exactRecordsOf(const std::string& content, bool quickReading,
                           const std::shared_ptr<PdfFont>& font)
{
    // Each call starts with a fresh operation, so two readings of one content cannot affect each
    // other. The font is handed in and shared, which saves building it again for each scan.
    PDFParsedScript operation;
    operation.setLastFont(font, 12);
    OperatorRecorder recorder(operation);
    // The reader has to be chosen before scan(), which does the reading.
    recorder.setQuickReading(quickReading);
    recorder.scan(content);
    std::string out;
    for (const PDFCodeObject& r : operation.codeObjects()) {
        // A null text is written as "null" and an empty one as "()", so readers that differ only
        // in this are told apart.
        out += r.code.toStdString() + (r.text.isNull() ? " null" : " (" + r.text.toStdString() + ")");
        // Nine significant digits are enough to tell two different floats apart, so equal strings
        // mean equal numbers.
        for (const float v : {r.x, r.y, r.a, r.b, r.c, r.d, r.value})
            out += ' ' + QString::number(double(v), 'g', 9).toStdString();
        out += '\n';
    }
    return out;
}

} // namespace

// The two readers are compared with each other, not with expected records, so malformed streams
// can be tried without deciding by hand what each should give. Whatever the library's tokenizer
// makes of the bytes is what the quick reader has to match.
TEST(PdfOperatorRecorder, ThePlainTokenReaderAgreesWithTheLibrarysTokenizer)
{
    // Pieces of content streams, well formed or not, joined at random with blanks or without.
    const std::vector<std::string> pieces = {"BT",
                                             "ET",
                                             "(a)",
                                             "(a\\)b)",
                                             "(x\\n)",
                                             "(\\()",
                                             "(\\\\)",
                                             "(a(b)c)",
                                             "(\r)",
                                             "(a\r\nb)",
                                             "(\\053)",
                                             "(\\\n)",
                                             "(",
                                             ")",
                                             "\\",
                                             "\r",
                                             "\f",
                                             std::string(1, '\0'),
                                             "%c\n",
                                             "%",
                                             "<41>",
                                             "<4>",
                                             "< 41>",
                                             "<4g>",
                                             "<>",
                                             "<<",
                                             ">>",
                                             ">",
                                             "{",
                                             "}",
                                             "[",
                                             "]",
                                             "/N",
                                             "/N#41",
                                             "/",
                                             "/#",
                                             "/\xe9",
                                             "1",
                                             "-.5",
                                             "+.5",
                                             ".",
                                             "5.",
                                             "1.2.3",
                                             "-",
                                             "+",
                                             "--1",
                                             "0.000001",
                                             "3.25",
                                             "-700",
                                             "12345678901234567890",
                                             "1234567890.12345678",
                                             "1e5",
                                             "Tj",
                                             "TJ",
                                             "Tm",
                                             "cm",
                                             "Td",
                                             "TD",
                                             "Tf",
                                             "/F1",
                                             "Tl",
                                             "TL",
                                             "q",
                                             "Q",
                                             "ID",
                                             "EI",
                                             "BI",
                                             "true",
                                             "false",
                                             "null",
                                             "\xff",
                                             "'",
                                             "\"",
                                             "T*",
                                             "Tw",
                                             "Tc",
                                             "a#b",
                                             "T*x",
                                             "12 0 0 -12 100.5 700.25 Tm",
                                             "[(AB) -120 (CD)] TJ",
                                             "BI /W 1 ID \x01\x02 EI",
                                             "ID\nab EI "};
    // The empty entry lets pieces run together: "1" and then "Tj" becomes "1Tj". That tries where
    // a token ends, which separated pieces would not.
    const char* const blanks[] = {" ", "", "\n", "\t", "  ", "\r\n"};
    QPDF document;
    document.setSuppressWarnings(true);
    document.emptyPDF();
    PdfFontCache cache;
    const std::shared_ptr<PdfFont> courier =
        cache.font(testpdf::PdfBuilder::makeFont(document, testpdf::FontSpec::type1("Courier")));
    // The fixed seed makes a build draw the same streams on each run, so a failure can be
    // repeated.
    std::mt19937 random(20261217);
    int differences = 0;
    // The loop ends early after five differences, as one cause may show in a great many streams
    // and each failure prints the content with both readings.
    for (int stream = 0; stream < 20000 && differences < 5; ++stream) {
        std::string content;
        const int count = 1 + int(random() % 25);
        // None of the pieces is empty and at least one is added, so the content has a length above
        // zero and the remainders taken by its size below are defined.
        for (int k = 0; k < count; ++k)
            content += pieces[random() % pieces.size()] + blanks[random() % std::size(blanks)];
        // One stream in four gets a byte of some value from 0 to 255 in a random place, which can
        // break a piece in ways the list does not hold.
        if (random() % 4 == 0)
            content[random() % content.size()] = char(random() % 256); // a damaged byte
        // The new length runs from 0 to one less than the old, so a cut stream is always shorter
        // and may be empty. The cut can fall inside a string, an array or an inline image.
        if (random() % 4 == 0)
            content.resize(random() % content.size()); // cut off
        const std::string quick = exactRecordsOf(content, true, courier);
        const std::string library = exactRecordsOf(content, false, courier);
        if (quick != library) {
            ++differences;
            ADD_FAILURE() << "content: " << content << "\nquick:\n" << quick << "library:\n" << library;
        }
    }
}
