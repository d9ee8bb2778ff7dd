/*
 * Builds small PDF files in memory and returns them as named byte arrays for a fuzz target to
 * start from. Each seed leans on a different part of reading a PDF: text positioning, font
 * encodings, forms and split contents, inherited fonts, odd tokens, measured spacing and
 * encryption. Every seed goes through one lambda into one list, so the list keeps the order of the
 * code. Nothing is read from disk.
 */
#include "FuzzEntries.h"
#include "support/PdfBuilder.h"

using testpdf::FontSpec;
using testpdf::PageSpec;
using testpdf::PdfBuilder;

namespace fuzz
{

QList<QPair<QString, QByteArray>> pdfSeeds()
{
    QList<QPair<QString, QByteArray>> seeds;
    // Captures the list by reference, so each call grows the list returned at the end.
    const auto add = [&seeds](const char* name, const QByteArray& bytes) {
        seeds.append({QString::fromLatin1(name), bytes});
    };

    // Td moves the line from y 700 to 688. No TL is set, so the leading is 0 and T*, ' and " all
    // stay on 688; the " operator also sets word spacing 1 and character spacing 2. The last Tm
    // turns its text by 45 degrees.
    const QByteArray text =
        "BT /F1 12 Tf 1 0 0 1 108 700 Tm (INT. HOUSE - DAY) Tj 0 -12 Td (Hello *) Tj T* "
        "[(AB) -120 (CD)] TJ (next) ' 1 2 (quoted) \" 0.7 0.7 -0.7 0.7 200 300 Tm (DRAFT) Tj ET";
    add("plain", PdfBuilder().addPage(text).addPage(text).toBytes());
    add("not-a-pdf", PdfBuilder::notAPdf());
    add("zero-pages", PdfBuilder::zeroPages());

    PageSpec fonts;
    // With the maps given below, <00240025> under F4 reads as "Aa" (0024 is a single mapping, 0025
    // starts a range at U+0061). Under F5, <010203> reads as "ABfl", because code 03 maps to two
    // characters.
    fonts.contents = "BT /F1 12 Tf 72 700 Td (it\x92s) Tj /F2 12 Tf (abc) Tj /F3 12 Tf (\x27\x60) Tj "
                     "/F4 12 Tf <00240025> Tj /F5 12 Tf <010203> Tj /F6 12 Tf (a) Tj ET";
    fonts.fonts = {
        {"F1", FontSpec::trueTypeWinAnsi()},
        {"F2", FontSpec::withDifferences("[39 /quoteright 97 /uni00E9 /f_i]", "WinAnsiEncoding")},
        {"F3", FontSpec::type1("Courier")},
        {"F4", FontSpec::type0("Identity-H")
                   .withToUnicode(
                       testpdf::toUnicodeCMap("<0000> <FFFF>", "<0024> <0041>", "<0025> <0030> <0061>"))},
        {"F5", FontSpec::type1("Courier").withToUnicode(
                   testpdf::toUnicodeCMap("<00> <FF>", "", "<01> <02> <0041>\n<03> <03> [<0066006C>]"))},
        {"F6", FontSpec::symbol()},
    };
    fonts.compressed = true;
    add("fonts", PdfBuilder().addPage(fonts).toBytes());

    PageSpec form;
    form.fonts = PdfBuilder::courier();
    form.formContents = "BT /F1 12 Tf 100 600 Td (form) Tj ET";
    // The split falls between Tm and the string it places, inside an open BT, so the text state
    // has to survive from one part to the next. Fm1 is drawn after Q and therefore without the 0.9
    // scale.
    form.contentParts = {"q 0.9 0 0 0.9 0 0 cm BT /F1 12 Tf 1 0 0 -1 72 100 Tm", "(flipped) Tj ET Q /Fm1 Do"};
    form.cropBox = QRectF(10, 10, 500, 700);
    add("form-and-parts", PdfBuilder().addPage(form).toBytes());

    PageSpec inherited;
    inherited.contents = "BT /F1 12 Tf 14 Tl 72 700 Td (shared) Tj T* (next) Tj ET";
    add("inherited", PdfBuilder().setInheritedFonts(PdfBuilder::courier()).addPage(inherited).toBytes());

    // The recorder's own reading: nested states, inline image data, dictionaries, nested arrays,
    // stray brackets and a string cut off by the end.
    const QByteArray states =
        "1 0 0 -1 0 792 cm q 1 0 0 1 108 700 cm q BT 1 0 0 1 0 0 Tm /F1 12 Tf (1 INT. HOUSE) Tj ET Q Q Q Q "
        "BI /W 2 /H 1 /BPC 8 /CS /G ID \x01\x02 EI /P <</MCID 0 /A [1 (x)]>> BDC "
        "BT [(A) [1 2] (B) Tj] TJ ] >> } { 1e5 -.5 +3 Td (open";
    add("states-and-tokens", PdfBuilder().addPage(states).addPage(text).toBytes());

    // A face measured by its embedded program, letter and word spacing, the leading of TL and TD,
    // and a line drawn twice over itself in a flipped page.
    PageSpec spaced;
    // The font size is 1 and Tm scales by 12, so TD with -1.5 moves down 18 units to y 682 and
    // sets the leading that the next T* uses to reach 664. In the flipped part both mirrorings
    // cancel: the text stands upright at 792 - 692 = 100.
    spaced.contents =
        "BT /F1 1 Tf 0.1 Tc 0.2 Tw 12 0 0 12 108 700 Tm 0 -1.5 TD [(AB) -1 (A B)] TJ T* (AB) Tj q 0 Tc Q "
        "2 TL T* 0.3 0.05 (A B) \" ET q 1 0 0 -1 0 792 cm BT 12 0 0 -12 252 692 Tm /F1 1 Tf (BA) Tj ET Q "
        "q 1 0 0 -1 0 792 cm BT 12 0 0 -12 252 692 Tm /F1 1 Tf (BA) Tj ET Q";
    FontSpec program;
    program.dictionary = "<< /Type /Font /Subtype /TrueType /BaseFont /Geneva /Encoding /MacRomanEncoding >>";
    program.fontFile2 = testpdf::trueTypeProgram({500, 250, 700, 650}, 3);
    spaced.fonts = {{"F1", program}};
    add("spacing-and-program", PdfBuilder().addPage(spaced).addPage(spaced).toBytes());

    add("r4", PdfBuilder().addPage(text).encrypt(PdfBuilder::Encryption::R4, "", "owner").toBytes());
    add("r6", PdfBuilder().addPage(text).encrypt(PdfBuilder::Encryption::R6, "", "owner").toBytes());
    return seeds;
}

} // namespace fuzz
