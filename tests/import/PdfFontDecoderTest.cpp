// The font decoder: a string operand's bytes to Unicode text, by font dictionary.
#include "platform/pdf/PdfCMap.h"
#include "platform/pdf/PdfFont.h"
#include "platform/pdf/PdfFontCache.h"
#include "platform/pdf/PdfGlyphNames.h"
#include "platform/pdf/Qpdf.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testpdf::FontSpec;
using testpdf::toUnicodeCMap;

namespace
{

// Each call builds its own document and its own cache, so a spec that a test changes between two
// calls is read afresh. The document is declared before the font handle and so outlives it, which
// matters because the handle refers to an object owned by that document.
QString decoded(const FontSpec& spec, const std::string& bytes)
{
    QPDF document;
    document.emptyPDF();
    QPDFObjectHandle font = testpdf::PdfBuilder::makeFont(document, spec);
    PdfFontCache cache;
    return cache.font(font)->decode(bytes);
}

// The spec comes in by value, so adding the ToUnicode stream changes a copy. The identity font
// shared by several cases below therefore stays without one.
FontSpec withUnicode(FontSpec font, const QByteArray& codespace, const QByteArray& bfchar,
                     const QByteArray& bfrange)
{
    font.toUnicode = toUnicodeCMap(codespace, bfchar, bfrange);
    return font;
}

// The bytes are a std::string, so a case whose codes contain zero bytes has to give the length as
// well; a bare literal would end at the first zero.
struct DecodeCase {
    const char* name;
    FontSpec font;
    std::string bytes;
    std::u16string text;
};

} // namespace

// The codespace decides the length under which a one-byte font looks up its codes. With <0000>
// <FFFF>, the byte 0x41 finds the entry <0041> and gives B. With <00> <FF>, the entry <0020> is a
// two-byte key that the byte 0x20 does not match, so the encoding supplies the blank instead of X.
// A code without a ToUnicode entry falls back to the encoding one by one, not for the whole
// string.
TEST(PdfFontDecoder, FontAndBytesGiveThisText)
{
    const FontSpec identity = FontSpec::type0("Identity-H");
    // A number in a Differences array sets the next code and each name after it takes one code. In
    // [65 /B /C 200 /eacute], 65 becomes B, 66 becomes C and 200 becomes é. Among the name forms,
    // f_i gives two letters, the suffix of a.sc is dropped, and g123 has no character, so code 69
    // keeps the E of its base encoding. Type0 codes without any text become U+FFFD, one for each
    // code, and a lone trailing byte counts as a code.
    const std::vector<DecodeCase> cases = {
        {"WinAnsi curly apostrophe", FontSpec::type1("Helvetica", "WinAnsiEncoding"), "\x92", u"\u2019"},
        {"WinAnsi straight apostrophe", FontSpec::type1("Helvetica", "WinAnsiEncoding"), "'", u"'"},
        {"WinAnsi TrueType", FontSpec::trueTypeWinAnsi(), "caf\xe9 \x93ok\x94", u"caf\u00e9 \u201cok\u201d"},
        {"differences rename a code", FontSpec::withDifferences("[39 /quoteright]", "WinAnsiEncoding"),
         "it's", u"it\u2019s"},
        {"differences over the standard encoding", FontSpec::withDifferences("[65 /B /C 200 /eacute]"),
         "AB\xc8", u"BC\u00e9"},
        {"differences with glyph names of every form",
         FontSpec::withDifferences("[65 /uni00E9 /u1F600 /f_i /a.sc /g123]", "WinAnsiEncoding"), "ABCDE",
         u"\u00e9\U0001F600fia"
         u"E"},
        {"Type1 without an encoding is the standard encoding", FontSpec::type1("Courier"), "'`",
         u"\u2019\u2018"},
        {"standard encoding ligature and dash", FontSpec::type1("Times-Roman"), "\xae\xb1", u"\ufb01\u2013"},
        {"MacRoman", FontSpec::type1("Times-Roman", "MacRomanEncoding"), "\xd5\x8e", u"\u2019\u00e9"},
        {"Symbol", FontSpec::symbol(), "abD", u"\u03b1\u03b2\u0394"},
        {"ZapfDingbats", FontSpec::type1("ZapfDingbats"), "\x33", u"\u2713"},
        {"unmapped codes of a simple font", FontSpec::type1("Helvetica", "WinAnsiEncoding"), "\x81",
         u"\ufffd"},
        {"a symbolic TrueType without encoding keeps ASCII",
         FontSpec{"<< /Type /Font /Subtype /TrueType /BaseFont /Wingdings /FontDescriptor << /Flags 4 >> >>",
                  {},
                  {},
                  false,
                  {}},
         "ab\x92", u"ab\ufffd"},
        {"ToUnicode range with a start value",
         withUnicode(FontSpec::type1("Courier"), "<00> <FF>", "", "<01> <03> <0041>"), "\x01\x02\x03",
         u"ABC"},
        {"ToUnicode range with an array",
         withUnicode(FontSpec::type1("Courier"), "<00> <FF>", "", "<04> <05> [<0066006C> <2019>]"),
         "\x04\x05", u"fl\u2019"},
        {"ToUnicode char beats the encoding, other codes fall back",
         withUnicode(FontSpec::type1("Courier", "WinAnsiEncoding"), "<00> <FF>", "<41> <00A0>", ""), "AB\x92",
         u"\u00a0B\u2019"},
        {"ToUnicode keys are by length",
         withUnicode(FontSpec::type1("Courier"), "<00> <FF>", "<0020> <0058>", ""), "\x20", u" "},
        {"a two-byte ToUnicode serves a one-byte font",
         withUnicode(FontSpec::type1("Courier"), "<0000> <FFFF>", "<0041> <0042>", ""), "A", u"B"},
        {"Identity-H with ToUnicode",
         withUnicode(identity, "<0000> <FFFF>", "<0024> <0041>\n<0025> <D83DDE00>", ""),
         std::string("\0\x24\0\x25", 4), u"A\U0001F600"},
        {"Identity-H without ToUnicode", identity, std::string("\0\x24\0\x25", 4), u"\ufffd\ufffd"},
        {"Identity-H odd trailing byte", identity, std::string("\0\x24\x01", 3), u"\ufffd\ufffd"},
        {"UCS2 codes are their text", FontSpec::type0("UniJIS-UCS2-H"), std::string("\x30\x42\x00\x41", 4),
         u"\u3042A"},
        {"UTF16 codes may be pairs", FontSpec::type0("UniGB-UTF16-H"),
         std::string("\xd8\x3d\xde\x00\x00\x41", 6), u"\U0001F600A"},
        {"the shortest vertical UTF16 name", FontSpec::type0("Uni-UTF16-V"), std::string("\x00\x41", 2),
         u"A"},
        {"a name that only holds UCS2 is two-byte codes", FontSpec::type0("UniJIS-UCS2-HW-H"),
         std::string("\x30\x42", 2), u"\ufffd"},
        {"no ToUnicode entry for a 4-byte range on short codes",
         withUnicode(FontSpec::type1("Courier"), "<00> <FF>", "", "<00000000> <FFFFFFFF> <0041>"), "ab",
         u"ab"},
    };

    for (const DecodeCase& c : cases) {
        // The trace puts the case name into a failure message, as all cases fail on the same line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decoded(c.font, c.bytes), QString::fromStdU16String(c.text));
    }
}

// The codespace of the embedded encoding CMap cuts the string into codes, and ToUnicode then gives
// each code its text. The two do separate work: the ToUnicode codespace here lists one-byte codes
// only, yet the two-byte 8140 is still found.
TEST(PdfFontDecoder, EmbeddedEncodingCMapSplitsByItsCodespace)
{
    FontSpec font = FontSpec::type0("Identity-H");
    // The ranges differ in length and do not overlap in their first byte: 00 to 80 is a whole
    // code, 81 to 9F starts a two-byte one. That is what makes the split unambiguous.
    font.encodingCMap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                        "2 begincodespacerange <00> <80> <8140> <9FFC> endcodespacerange\n"
                        "endcmap end end\n";
    font.toUnicode = toUnicodeCMap("<00> <80>", "<41> <0061>\n<8140> <3000>", "");
    // 0x41 is one byte, 0x81 0x40 two; 0xA0 matches no range and stands alone.
    EXPECT_EQ(decoded(font, "\x41\x81\x40\xa0"), QString::fromStdU16String(u"a\u3000\ufffd"));
}

TEST(PdfFontDecoder, TheAdvanceCountsUtf16Units)
{
    // One two-byte code maps to the surrogate pair D83D DE00, a single character that QString
    // holds as two units.
    const FontSpec font =
        withUnicode(FontSpec::type0("Identity-H"), "<0000> <FFFF>", "<0001> <D83DDE00>", "");
    EXPECT_EQ(decoded(font, std::string("\0\x01", 2)).size(), 2);
}

// Widths are given in thousandths of an em. In the first case the list starts at code 32, so the
// blank takes 250, A (index 33) takes 700 and B takes 650; ~ lies past the end and takes the
// MissingWidth of 500, which makes 2.1 em in all. A font whose widths are all 600 counts as having
// none of its own.
TEST(PdfFontDecoder, AFontOfItsOwnWidthsMeasuresItsCodes)
{
    // These cases hand over the raw dictionary text, since they need width entries that are
    // damaged or left out.
    const auto font = [](const QByteArray& dictionary) {
        FontSpec spec;
        spec.dictionary = dictionary;
        return spec;
    };
    // The text stops inside the descendant font, so each case can add a W array or none and must
    // then close both dictionaries and the array itself.
    const QByteArray cid =
        "<< /Type /Font /Subtype /Type0 /BaseFont /F /Encoding /Identity-H /DescendantFonts [ << "
        "/Type /Font /Subtype /CIDFontType2 /BaseFont /F /DW 400 ";
    // In the W array, 1 [500 700] lists the widths of CIDs 1 and 2, while 10 20 300 gives one
    // width to the whole range. CID 15 therefore takes 300, and CID 5, in neither, takes the DW of
    // 400. DW alone does not count as a measure. In the damaged list the negative, the huge and
    // the non-numeric entry add nothing, so of ABCD only D counts, with 0.3 em.
    const struct {
        const char* name;
        FontSpec font;
        std::string bytes;
        double advance; // em; 0 when measured as Courier
        // The expected width of the blank alone, in em. It stays 0 for the CID fonts even where
        // their codes are measured.
        double blank;
    } cases[] = {
        {"simple, from FirstChar, MissingWidth beyond",
         font(
             "<< /Type /Font /Subtype /TrueType /BaseFont /G /FirstChar 32 /Widths [250 0 0 0 0 0 0 0 0 0 0 "
             "0 "
             "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 700 650] /FontDescriptor << /MissingWidth 500 >> >>"),
         "A B~", 0.7 + 0.25 + 0.65 + 0.5, 0.25},
        {"Courier's cells are measured as Courier",
         font("<< /Type /Font /Subtype /TrueType /BaseFont /C /FirstChar 32 /Widths [600 600 600] >>"), "  ",
         0, 0},
        {"a standard font without widths", FontSpec::type1("Helvetica"), "AB", 0, 0},
        {"damaged widths are left out",
         font("<< /Type /Font /Subtype /Type1 /FirstChar 65 /Widths [-5 9000000 (x) 300] >>"), "ABCD", 0.3,
         0},
        {"CID widths, lists and ranges, the default elsewhere",
         font(cid + "/W [1 [500 700] 10 20 300] >> ] >>"), std::string("\0\x01\0\x02\0\x0f\0\x05", 8),
         0.5 + 0.7 + 0.3 + 0.4, 0},
        {"CID widths all Courier's", font(cid + "/W [1 9 600] >> ] >>"), std::string("\0\x01", 2), 0, 0},
        {"no W, no measure", font(cid + ">> ] >>"), std::string("\0\x01", 2), 0, 0},
        {"not an Identity encoding",
         font("<< /Type /Font /Subtype /Type0 /Encoding /UniJIS-UCS2-H /DescendantFonts [ << /W [1 [500]] >> "
              "] >>"),
         std::string("\0\x01", 2), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPDF document;
        document.emptyPDF();
        QPDFObjectHandle dictionary = testpdf::PdfBuilder::makeFont(document, c.font);
        PdfFontCache cache;
        const std::shared_ptr<PdfFont> read = cache.font(dictionary);
        // An expected advance of 0 doubles as the mark of a font without widths of its own, so no
        // case may expect a measured advance of zero.
        EXPECT_EQ(read->hasOwnWidths(), c.advance > 0);
        // The sums of decimal fractions are not exact in binary, hence the tolerance.
        EXPECT_NEAR(read->advance(c.bytes), c.advance, 1e-6);
        EXPECT_NEAR(read->blankAdvance(), c.blank, 1e-6);
    }
}

// With no Widths array the advances come from the embedded font program, reached through its
// character map. If that yields nothing usable, the font is treated like one without a program.
TEST(PdfFontDecoder, ATrueTypeFontWithoutWidthsIsMeasuredByItsProgram)
{
    const auto font = [](const QByteArray& program) {
        FontSpec spec;
        spec.dictionary =
            "<< /Type /Font /Subtype /TrueType /BaseFont /Geneva /Encoding /MacRomanEncoding >>";
        spec.fontFile2 = program;
        spec.compressed = true;
        return spec;
    };
    // The advances by glyph index: the missing glyph, the blank, A and B. The ~ has no glyph of
    // its own, so it takes the 500 of glyph 0, and "A B~" measures 0.7 + 0.25 + 0.65 + 0.5 em.
    const std::vector<quint32> geneva = {500, 250, 700, 650};
    const struct {
        const char* name;
        FontSpec font;
        double advance; // of "A B~" in em; 0 when measured as Courier
        double blank;
    } cases[] = {
        {"by the Windows Unicode map", font(testpdf::trueTypeProgram(geneva, 3)), 0.7 + 0.25 + 0.65 + 0.5,
         0.25},
        {"by the Macintosh map", font(testpdf::trueTypeProgram(geneva, 1)), 0.7 + 0.25 + 0.65 + 0.5, 0.25},
        {"a program of Courier's cells", font(testpdf::trueTypeProgram({600, 600, 600, 600}, 3)), 0, 0},
        {"a program cut short", font(testpdf::trueTypeProgram(geneva, 3).left(40)), 0, 0},
        {"control: no program", font(QByteArray()), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPDF document;
        document.emptyPDF();
        QPDFObjectHandle dictionary = testpdf::PdfBuilder::makeFont(document, c.font);
        PdfFontCache cache;
        const std::shared_ptr<PdfFont> read = cache.font(dictionary);
        EXPECT_EQ(read->hasOwnWidths(), c.advance > 0);
        EXPECT_NEAR(read->advance("A B~"), c.advance, 1e-6);
        EXPECT_NEAR(read->blankAdvance(), c.blank, 1e-6);
        // The text comes from the MacRoman encoding, so it must be the same whether the program is
        // whole, cut short or absent.
        EXPECT_EQ(read->decode("A B"), QStringLiteral("A B"));
    }
}

TEST(PdfFontDecoder, HostileCMapsEndNormally)
{
    // A range over every 4-byte code is one interval, not four billion entries.
    const PdfCMap everything =
        PdfCMap::parse(toUnicodeCMap("<00000000> <FFFFFFFF>", "", "<00000000> <FFFFFFFF> <0041>"));
    // The text is worked out from the distance to the start of the range: code 1 gives 0x0041 + 1,
    // which is B. Code 0x10000 would need a value above 0xFFFF and gives a null string. The last
    // check asks for code 1 in two bytes, a different key from the four-byte one.
    EXPECT_EQ(everything.unicodeFor(4, 1), QStringLiteral("B"));
    EXPECT_TRUE(everything.unicodeFor(4, 0x10000).isNull()); // past the last unit
    EXPECT_TRUE(everything.unicodeFor(2, 1).isNull());

    // Entries past the limit are not read.
    QByteArray many;
    // Entry number n maps code n, so MaximumEntries - 1 is the last code to be read and
    // MaximumEntries + 5 is among the ten left over. The padding to eight digits makes every code
    // four bytes long.
    for (int code = 0; code < PdfCMap::MaximumEntries + 10; ++code)
        many += "<" + QByteArray::number(code, 16).rightJustified(8, '0') + "> <0041>\n";
    const PdfCMap limited = PdfCMap::parse(toUnicodeCMap("", many, ""));
    EXPECT_FALSE(limited.unicodeFor(4, PdfCMap::MaximumEntries - 1).isNull());
    EXPECT_TRUE(limited.unicodeFor(4, PdfCMap::MaximumEntries + 5).isNull());

    // Cut off, unbalanced and garbage text gives what could be read.
    const PdfCMap cut = PdfCMap::parse("beginbfchar <01> <0041> <02> [ <03> (x\\");
    EXPECT_EQ(cut.unicodeFor(1, 1), QStringLiteral("A"));
    QByteArray garbageText("\xff");
    // The zero byte is appended on its own because a QByteArray built from a C string would stop
    // there. The range that follows runs backwards, from 05 to 01, and gives no mapping.
    garbageText += '\0';
    garbageText += "<<>>]][[beginbfrange <05> <01> <0041> <0>";
    const PdfCMap garbage = PdfCMap::parse(garbageText);
    EXPECT_FALSE(garbage.hasMappings());

    // A ToUnicode stream over the size limit is ignored, so the font falls back to its encoding.
    QByteArray huge = toUnicodeCMap("<00> <FF>", "<41> <0042>", "");
    // The padding is blank and adds no entries, so size alone causes the refusal. The same CMap
    // without it, checked last, turns A into B and shows that the mapping itself works.
    huge += QByteArray(5 * 1024 * 1024, ' ');
    FontSpec font = FontSpec::type1("Courier", "WinAnsiEncoding");
    font.toUnicode = huge;
    font.compressed = true;
    EXPECT_EQ(decoded(font, "A"), QStringLiteral("A"));
    font.toUnicode = toUnicodeCMap("<00> <FF>", "<41> <0042>", "");
    EXPECT_EQ(decoded(font, "A"), QStringLiteral("B"));
}

TEST(PdfFontDecoder, EveryNameOfTheStandardEncodingsHasItsCharacter)
{
    using namespace PdfEncodingTables;
    // Each name must give exactly one UTF-16 unit, ligatures included, as these have code points
    // of their own. Codes without a glyph have an empty name and are passed over.
    for (const Encoding encoding : {Standard, WinAnsi, MacRoman, MacExpert, Symbol, ZapfDingbats}) {
        for (int code = 0; code < 256; ++code) {
            const QByteArray name = PdfGlyphNames::glyphNameForCode(encoding, code);
            if (!name.isEmpty()) {
                EXPECT_EQ(PdfGlyphNames::unicodeForGlyphName(name).size(), 1) << name.constData();
            }
        }
    }
    EXPECT_TRUE(PdfGlyphNames::unicodeForGlyphName(".notdef").isNull());
    // D800 is half of a surrogate pair and no character by itself. The next name fails because its
    // hex digits are in lower case, and the last one shows that several groups of four digits give
    // several characters.
    EXPECT_TRUE(PdfGlyphNames::unicodeForGlyphName("uniD800").isNull());
    EXPECT_TRUE(PdfGlyphNames::unicodeForGlyphName("unie9e9").isNull());
    EXPECT_EQ(PdfGlyphNames::unicodeForGlyphName("uni00410042"), QStringLiteral("AB"));
}
