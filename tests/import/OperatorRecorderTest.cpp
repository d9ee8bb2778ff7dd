// Recording a content stream's text operators as the importer's records.
#include "import/OperatorRecorder.h"

#include "import/PDFParsedScript.h"
#include "platform/pdf/PdfFont.h"
#include "platform/pdf/PdfFontCache.h"
#include "platform/pdf/Qpdf.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

namespace
{

// The records of a content stream scanned with Courier as the current font, as
// "code text x y a b c d value" with the parts that are set.
std::vector<std::string> recordsOf(const std::string& content, bool withFont = true)
{
    QPDF document;
    document.setSuppressWarnings(true);
    document.emptyPDF();
    PDFParsedScript operation;
    PdfFontCache cache;
    if (withFont) {
        QPDFObjectHandle font = testpdf::PdfBuilder::makeFont(document, testpdf::FontSpec::type1("Courier"));
        operation.setLastFont(cache.font(font), 12);
    }
    OperatorRecorder recorder(operation);
    recorder.scan(content);

    std::vector<std::string> result;
    for (const PDFCodeObject& r : operation.codeObjects()) {
        std::string line = r.code.toStdString();
        if (!r.text.isNull())
            line += " (" + r.text.toStdString() + ")";
        const auto number = [](float v) {
            QString text = QString::number(double(v), 'g', 8);
            return text.toStdString();
        };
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

struct ScanCase {
    const char* name;
    std::string content;
    std::vector<std::string> records;
};

} // namespace

TEST(PdfOperatorRecorder, ContentGivesTheseRecords)
{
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
        EXPECT_EQ(recordsOf(c.content), expected);
    }
}

TEST(PdfOperatorRecorder, WithoutAFontTheRecordsHaveNoText)
{
    EXPECT_EQ(recordsOf("(a) Tj [(bc) -10 (d)] TJ", false),
              (std::vector<std::string>{"Tj", "TJ v=0.138889", "TJ"}));
}
