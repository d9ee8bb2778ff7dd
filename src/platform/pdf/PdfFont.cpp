/*
 * Reads a PDF font dictionary into what is needed to turn the bytes of a shown string into Unicode
 * text and into a width in em. Reading settles how strings split into codes, then the encoding,
 * the widths and last the font's own map to Unicode; a damaged dictionary leaves whatever was read
 * before the damage. Simple fonts have one byte a code and tables of 256 entries, while composite
 * fonts have longer codes and a sorted list of width ranges. Decoding asks the map to Unicode
 * first and falls back on the encoding. Widths count only when some of them differ from Courier's;
 * otherwise the advance is reported as 0.
 */
#include "platform/pdf/PdfFont.h"

#include "platform/pdf/PdfFontCache.h"
#include "platform/pdf/PdfGlyphNames.h"
#include "platform/pdf/PdfStreamData.h"
#include "platform/pdf/Qpdf.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{

using PdfEncodingTables::Encoding;

// Stands in decoded text for a code whose character is unknown, so that the code still leaves a
// mark.
constexpr char16_t ReplacementCharacter = 0xFFFD;
// Courier's one advance, in glyph units (1/1000 em).
constexpr double CourierWidth = 600.0;
// A CID width table reaches no further than this; wider CIDs take the default width.
constexpr quint32 MaximumCidTable = 65536;
// Entries of a /W array read at most.
constexpr int MaximumWidthEntries = 65536;

// A width in glyph units as a number, or none: negative, huge and non-finite widths are damage.
std::optional<double> glyphUnits(QPDFObjectHandle object)
{
    double value = 0.0;
    if (object.isInteger())
        value = double(object.getIntValue());
    else if (object.isReal())
        value = object.getNumericValue();
    else
        return std::nullopt;
    // NaN would pass both range comparisons, so the finite test has to be there. The upper limit
    // is 100 em.
    if (!std::isfinite(value) || value < 0.0 || value > 100000.0)
        return std::nullopt;
    return value;
}

// The library gives names with their leading slash, which is cut off here, so comparisons in this
// code are written without it. An object that is not a name gives an empty array.
QByteArray nameOf(QPDFObjectHandle object)
{
    if (!object.isName())
        return QByteArray();
    const std::string name = object.getName();
    return QByteArray::fromStdString(name.size() > 1 ? name.substr(1) : std::string());
}

// None for an unknown or empty name, which sends readSimpleEncoding on to what the font's name and
// type suggest.
std::optional<Encoding> encodingNamed(const QByteArray& name)
{
    if (name == "WinAnsiEncoding")
        return PdfEncodingTables::WinAnsi;
    if (name == "MacRomanEncoding")
        return PdfEncodingTables::MacRoman;
    if (name == "MacExpertEncoding")
        return PdfEncodingTables::MacExpert;
    if (name == "StandardEncoding")
        return PdfEncodingTables::Standard;
    return std::nullopt;
}

// The base font name without a subset prefix such as "ABCDEF+".
QByteArray baseFontName(QPDFObjectHandle& font)
{
    QByteArray name = nameOf(font.getKey("/BaseFont"));
    // "ABCDEF+Symbol" becomes "Symbol". The length must be above 7 so that something is left after
    // the prefix.
    if (name.size() > 7 && name.at(6) == '+') {
        bool subset = true;
        for (int i = 0; i < 6; ++i)
            subset = subset && name.at(i) >= 'A' && name.at(i) <= 'Z';
        if (subset)
            name = name.mid(7);
    }
    return name;
}

std::optional<Encoding> builtInEncodingOf(const QByteArray& baseFont)
{
    const auto names = [&baseFont](std::initializer_list<const char*> candidates) {
        for (const char* candidate : candidates) {
            // The comma lets a style follow the name: "Symbol,Bold" matches, while a longer name
            // that merely begins with "Symbol" does not.
            if (baseFont == candidate || baseFont.startsWith(QByteArray(QByteArray(candidate) + ',')))
                return true;
        }
        return false;
    };
    if (names({"Symbol", "SymbolMT"}))
        return PdfEncodingTables::Symbol;
    if (names({"ZapfDingbats", "ZapfDingbatsITC", "Dingbats"}))
        return PdfEncodingTables::ZapfDingbats;
    return std::nullopt;
}

// The PDF standard gives the value 4 in /Flags to symbolic fonts: flags of 6 count as symbolic,
// flags of 32 do not. A missing descriptor or flag reads as not symbolic, so such a TrueType font
// gets WinAnsi.
bool isSymbolicTrueType(QPDFObjectHandle& font)
{
    QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
    if (!descriptor.isDictionary())
        return false;
    QPDFObjectHandle flags = descriptor.getKey("/Flags");
    if (!flags.isInteger())
        return false;
    return (flags.getIntValue() & 4) != 0;
}

// A simple font's text of each code from its encoding: the base encoding, then the differences.
// The table of each standard encoding, made once.
const PdfFont::EncodingTable& standardTable(Encoding encoding)
{
    // Built on the first call, and C++ makes that initialisation happen once even with several
    // threads. The loop casts 0 to 5 to Encoding, so the array follows the enum's order and its
    // size must grow with the enum.
    static const std::array<PdfFont::EncodingTable, 6> tables = [] {
        std::array<PdfFont::EncodingTable, 6> made;
        for (int base = 0; base < 6; ++base) {
            for (int code = 0; code < 256; ++code)
                made[size_t(base)].set((unsigned char)code,
                                       PdfGlyphNames::unicodeForCode(static_cast<Encoding>(base), code));
        }
        return made;
    }();
    return tables[size_t(encoding)];
}

// The base comes from /Encoding if it names a known one, then from the font's name, then from its
// type. A symbolic TrueType font without any of these leaves the table as it was passed in, and
// its codes fall to the rules of simpleCodeUnit.
void readSimpleEncoding(QPDFObjectHandle& font, const QByteArray& subtype, PdfFont::EncodingTable& table)
{
    QPDFObjectHandle encoding = font.getKey("/Encoding");
    std::optional<Encoding> base;
    QPDFObjectHandle differences;
    if (encoding.isName()) {
        base = encodingNamed(nameOf(encoding));
    } else if (encoding.isDictionary()) {
        base = encodingNamed(nameOf(encoding.getKey("/BaseEncoding")));
        differences = encoding.getKey("/Differences");
    }
    if (!base) {
        // The name is asked before the type because Symbol and ZapfDingbats are commonly Type1
        // fonts too and would otherwise get the Standard encoding.
        base = builtInEncodingOf(baseFontName(font));
        if (!base) {
            if (subtype == "Type1" || subtype == "MMType1" || subtype == "Type3")
                base = PdfEncodingTables::Standard;
            else if (subtype == "TrueType" && !isSymbolicTrueType(font))
                base = PdfEncodingTables::WinAnsi;
        }
    }
    if (base)
        table = standardTable(*base);
    if (differences.isArray()) {
        // In /Differences a number sets the code and each name after it takes the next one: [65 /A
        // /B 200 /C] changes 65, 66 and 200. Names before the first number are dropped, and codes
        // above 255 are counted but not stored.
        long long code = -1;
        const int count = differences.getArrayNItems();
        for (int i = 0; i < count; ++i) {
            QPDFObjectHandle item = differences.getArrayItem(i);
            if (item.isInteger()) {
                code = item.getIntValue();
            } else if (item.isName()) {
                // The new text replaces the base encoding's even when it is null; set then marks
                // the code as having none.
                if (code >= 0 && code <= 255)
                    table.set((unsigned char)code, PdfGlyphNames::unicodeForGlyphName(nameOf(item)));
                if (code >= 0)
                    ++code;
            }
        }
    }
}

// A predefined CMap name of the form "Uni<anything>-<form>-H" or "-V" (the anything on one line).
// One line end may close the name.
bool isUnicodeCMapName(QByteArrayView name, QByteArrayView form)
{
    if (name.endsWith('\n'))
        name.chop(1);
    const qsizetype tail = form.size() + 3; // "-", the form, "-H"
    // The length test comes first because the index accesses after it rely on it. For
    // "UniGB-UCS2-H" the size is 12 and the tail 7, so the hyphen is expected at 5, the form at 6
    // to 9 and the second hyphen at 10.
    if (name.size() < 3 + tail || !name.startsWith("Uni") || name.at(name.size() - tail) != '-' ||
        name.sliced(name.size() - tail + 1, form.size()) != form || name.at(name.size() - 2) != '-')
        return false;
    const char direction = name.back();
    return (direction == 'H' || direction == 'V') && !name.sliced(3, name.size() - 3 - tail).contains('\n');
}

// With UCS2 and UTF16 the code is itself Unicode, which decode uses when the font has no map of
// its own. Every other name, the Identity ones included, is split into plain pairs of bytes.
PdfFont::CodeSplit splitForEncodingName(const QByteArray& name)
{
    if (isUnicodeCMapName(name, "UCS2"))
        return PdfFont::CodeSplit::UCS2;
    if (isUnicodeCMapName(name, "UTF16"))
        return PdfFont::CodeSplit::UTF16;
    return PdfFont::CodeSplit::TwoBytes;
}

// A code of length 4 is a surrogate pair with the high half on top: 0xD83DDE00 appends 0xD83D and
// then 0xDE00.
void appendCodeUnits(QString& text, quint32 code, int length)
{
    if (length == 4) {
        text += QChar(char16_t(code >> 16));
        text += QChar(char16_t(code & 0xFFFF));
    } else {
        text += QChar(char16_t(code));
    }
}

// ---- An embedded TrueType program's advances ----------------------------------------------------

// A font program larger than this is not read for its advances.
constexpr qsizetype MaximumProgramBytes = 16 * 1024 * 1024;

// The tables of a TrueType program that give each glyph's advance and each character's glyph. Every
// read is checked against the program's size: a damaged program gives no advances.
class TrueTypeProgram
{
public:
    // Keeps a reference to the data, which must outlive this object. The table directory starts at
    // byte 12 with 16 bytes a record; the offset and length wanted here are at 8 and 12 within it.
    explicit TrueTypeProgram(const QByteArray& data) : m_data(data)
    {
        const quint32 tables = u16(4);
        for (quint32 k = 0; k < tables; ++k) {
            const quint32 record = 12 + 16 * k;
            if (!within(record, 16))
                break;
            const QByteArray tag = m_data.mid(record, 4);
            const Table table{u32(record + 8), u32(record + 12)};
            // A table that reaches past the data is left out and keeps length 0, which usable and
            // subtable read as missing.
            if (!within(table.offset, table.length))
                continue;
            if (tag == "head")
                m_head = table;
            else if (tag == "hhea")
                m_hhea = table;
            else if (tag == "hmtx")
                m_hmtx = table;
            else if (tag == "cmap")
                m_cmap = table;
        }
    }

    // Must hold before advance is called: a unitsPerEm of 0 would divide by zero, and a metric
    // count of 0 would wrap when 1 is taken from it. The lengths cover the fields read at fixed
    // places, such as the two bytes at 34 in hhea.
    bool usable() const
    {
        return m_head.length >= 54 && m_hhea.length >= 36 && m_hmtx.length >= 4 && unitsPerEm() > 0 &&
               metricCount() > 0;
    }

    // A glyph's advance in em.
    double advance(quint32 glyph) const
    {
        // Glyphs beyond the last metric share its advance, as TrueType fonts with equal widths
        // rely on. With 3 metrics, glyph 10 reads metric 2.
        const quint32 metric = std::min(glyph, metricCount() - 1);
        return double(u16(m_hmtx.offset + 4 * metric)) / double(unitsPerEm());
    }

    // The subtable of the cmap for a platform and encoding; 0 when there is none.
    quint32 subtable(quint32 platform, quint32 encoding) const
    {
        if (m_cmap.length < 4)
            return 0;
        const quint32 count = u16(m_cmap.offset + 2);
        for (quint32 k = 0; k < count; ++k) {
            const quint32 record = m_cmap.offset + 4 + 8 * k;
            if (!within(record, 8) || record + 8 > m_cmap.offset + m_cmap.length)
                break;
            if (u16(record) == platform && u16(record + 2) == encoding) {
                // The record's offset counts from the start of the cmap table, not of the program.
                // Returning 0 for none is unambiguous because the program's own header lies there.
                const quint32 at = m_cmap.offset + u32(record + 4);
                return within(at, 6) ? at : 0;
            }
        }
        return 0;
    }

    // The glyph a subtable gives a character (formats 0, 4 and 6); 0, the missing glyph, for none.
    quint32 glyph(quint32 at, quint32 character) const
    {
        if (at == 0)
            return 0;
        const quint32 format = u16(at);
        if (format == 0)
            return character < 256 && within(at + 6, 256) ? quint8(m_data.at(qsizetype(at + 6 + character)))
                                                          : 0;
        if (format == 6) {
            const quint32 first = u16(at + 6);
            const quint32 count = u16(at + 8);
            // The first comparison keeps the unsigned subtraction in the second from wrapping
            // below zero.
            if (character < first || character - first >= count)
                return 0;
            return u16(at + 10 + 2 * (character - first));
        }
        if (format != 4 || character > 0xFFFF)
            return 0;
        // Format 4 stores twice the segment count, then four parallel arrays of two-byte values,
        // with two padding bytes after the ends. With 3 segments the ends are at 14, the starts at
        // 22, the deltas at 28 and the offsets at 34 from the subtable's start.
        const quint32 segments = u16(at + 6) / 2;
        const quint32 ends = at + 14;
        const quint32 starts = ends + 2 * segments + 2;
        const quint32 deltas = starts + 2 * segments;
        const quint32 offsets = deltas + 2 * segments;
        for (quint32 k = 0; k < segments; ++k) {
            // The ends rise, so the first segment that does not end before the character is the
            // one that could hold it; if it starts later, the character falls in a gap.
            if (character > u16(ends + 2 * k))
                continue;
            const quint32 start = u16(starts + 2 * k);
            if (character < start)
                return 0;
            const quint32 delta = u16(deltas + 2 * k);
            const quint32 rangeOffset = u16(offsets + 2 * k);
            // The sum is taken modulo 65536, which lets a delta act as a negative number:
            // character 65 with delta 65508 gives glyph 37.
            if (rangeOffset == 0)
                return (character + delta) & 0xFFFF;
            // The range offset is counted from the place where it is itself stored, hence the
            // address of that entry in the sum.
            const quint32 glyphAt = offsets + 2 * k + rangeOffset + 2 * (character - start);
            const quint32 glyph = u16(glyphAt);
            // A stored 0 means the missing glyph and must not have the delta added.
            return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
        }
        return 0;
    }

private:
    struct Table {
        quint32 offset = 0;
        quint32 length = 0;
    };
    // The 64-bit parameters keep the sum of two 32-bit values from the file from wrapping round to
    // a small number.
    bool within(quint64 offset, quint64 length) const { return offset + length <= quint64(m_data.size()); }
    quint32 u16(quint64 at) const
    {
        // A read outside the data gives 0 instead of failing, so callers see damage as an empty
        // count or the missing glyph.
        if (!within(at, 2))
            return 0;
        return (quint32(quint8(m_data.at(qsizetype(at)))) << 8) | quint8(m_data.at(qsizetype(at + 1)));
    }
    quint32 u32(quint64 at) const { return (u16(at) << 16) | u16(at + 2); }
    quint32 unitsPerEm() const { return u16(m_head.offset + 18); }
    // Each full metric takes 4 bytes, so the count claimed in hhea is held to what hmtx has room
    // for.
    quint32 metricCount() const { return std::min(u16(m_hhea.offset + 34), m_hmtx.length / 4); }

    const QByteArray& m_data;
    Table m_head;
    Table m_hhea;
    Table m_hmtx;
    Table m_cmap;
};

} // namespace

// The font is made before the try block, so the caller gets an object even when reading throws.
// The encoding has to be read before the widths: readProgramWidths finds glyphs through
// m_encoding, and readCompositeWidths needs m_identity.
std::shared_ptr<PdfFont> PdfFont::read(QPDFObjectHandle& fontDictionary, PdfFontCache& cache)
{
    std::shared_ptr<PdfFont> font(new PdfFont());
    try {
        const QByteArray subtype = nameOf(fontDictionary.getKey("/Subtype"));
        if (subtype == "Type0") {
            font->m_split = CodeSplit::TwoBytes;
            QPDFObjectHandle encoding = fontDictionary.getKey("/Encoding");
            if (encoding.isName()) {
                font->m_split = splitForEncodingName(nameOf(encoding));
                font->m_identity = nameOf(encoding) == "Identity-H" || nameOf(encoding) == "Identity-V";
            } else if (encoding.isStream()) {
                std::shared_ptr<const PdfCMap> map = cache.cmap(encoding);
                // A map without codespace ranges could not split a string, so the font then stays
                // with two bytes a code. The split and the map are set together, and decode relies
                // on that when it uses m_encodingCMap unchecked.
                if (map && !map->codespaceRanges().empty()) {
                    font->m_split = CodeSplit::CodespaceRanges;
                    font->m_encodingCMap = std::move(map);
                }
            }
        } else {
            readSimpleEncoding(fontDictionary, subtype, font->m_encoding);
        }
        if (subtype == "Type0")
            font->readCompositeWidths(fontDictionary);
        else if (subtype != "Type3") // a Type3 font's widths are in its own glyph space
            font->readSimpleWidths(fontDictionary);
        QPDFObjectHandle toUnicode = fontDictionary.getKey("/ToUnicode");
        if (toUnicode.isStream())
            font->m_toUnicode = cache.cmap(toUnicode);
    } catch (const std::exception&) {
        // A damaged font keeps what was read of it.
    }
    return font;
}

// Returns false, with the widths untouched, when there is no embedded TrueType program, or it is
// too large, damaged or without a character map known here.
bool PdfFont::readProgramWidths(QPDFObjectHandle& font)
{
    QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
    if (!descriptor.isDictionary())
        return false;
    QPDFObjectHandle file = descriptor.getKey("/FontFile2");
    if (!file.isStream())
        return false;
    const std::optional<QByteArray> data = readLimitedStreamData(file, MaximumProgramBytes);
    if (!data)
        return false;
    const TrueTypeProgram program(*data);
    if (!program.usable())
        return false;
    // A code goes to its glyph by the character the encoding names for it (the Windows Unicode
    // map), else by the code itself (the Macintosh map), else as a symbol font's code.
    const quint32 unicode = program.subtable(3, 1);
    const quint32 mac = program.subtable(1, 0);
    const quint32 symbol = program.subtable(3, 0);
    if (unicode == 0 && mac == 0 && symbol == 0)
        return false;
    bool otherThanCourier = false;
    for (int code = 0; code < 256; ++code) {
        quint32 glyph = 0;
        // The Unicode map takes a single character, so codes with longer text or none go on to the
        // other maps.
        if (unicode != 0 && m_encoding.kinds[size_t(code)] == EncodingTable::OneUnit)
            glyph = program.glyph(unicode, m_encoding.units[size_t(code)]);
        if (glyph == 0 && mac != 0)
            glyph = program.glyph(mac, quint32(code));
        if (glyph == 0 && symbol != 0) {
            // Symbol fonts usually place their codes from 0xF000 up: code 0x41 is looked for at
            // 0xF041 first and then at 0x41.
            glyph = program.glyph(symbol, 0xF000 + quint32(code));
            if (glyph == 0)
                glyph = program.glyph(symbol, quint32(code));
        }
        const double width = program.advance(glyph);
        m_simpleWidths[size_t(code)] = float(width);
        // The tolerance of one glyph unit absorbs rounding to the program's own grid: 1229 of 2048
        // units is 600.1 and still counts as Courier's 600. Zero widths say nothing either way.
        otherThanCourier =
            otherThanCourier || (width != 0.0 && std::fabs(width * 1000.0 - CourierWidth) >= 1.0);
    }
    // Taken before settleWidths, which sets it back to 0 for a font of Courier's widths.
    m_blankAdvance = m_simpleWidths[' '];
    settleWidths(otherThanCourier);
    return true;
}

void PdfFont::readSimpleWidths(QPDFObjectHandle& font)
{
    QPDFObjectHandle widths = font.getKey("/Widths");
    QPDFObjectHandle firstChar = font.getKey("/FirstChar");
    if (!widths.isArray() || !firstChar.isInteger()) {
        // A standard font without widths of its own is measured as Courier; a TrueType font whose
        // widths were left out has them in its program.
        if (nameOf(font.getKey("/Subtype")) == "TrueType")
            readProgramWidths(font);
        return;
    }
    double missing = 0.0;
    QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
    if (descriptor.isDictionary())
        missing = glyphUnits(descriptor.getKey("/MissingWidth")).value_or(0.0);
    m_defaultWidth = float(missing / 1000.0);
    // Every code starts with /MissingWidth, or 0 without one, and the array then overwrites the
    // codes it covers. An entry that is no usable width leaves that default in place.
    m_simpleWidths.fill(m_defaultWidth);
    const long long first = firstChar.getIntValue();
    const int count = widths.getArrayNItems();
    bool otherThanCourier = false;
    bool any = false;
    // Entry i belongs to code first + i: with /FirstChar 32 and widths [278 333], code 32 gets
    // 0.278 em and code 33 gets 0.333.
    for (int i = 0; i < count && first + i <= 255; ++i) {
        if (first + i < 0)
            continue;
        const std::optional<double> width = glyphUnits(widths.getArrayItem(i));
        if (!width)
            continue;
        m_simpleWidths[size_t(first + i)] = float(*width / 1000.0);
        any = true;
        otherThanCourier = otherThanCourier || (*width != 0.0 && *width != CourierWidth);
    }
    if (!any)
        return;
    m_blankAdvance = m_simpleWidths[' '];
    settleWidths(otherThanCourier);
}

// Under an Identity encoding the two-byte code is the CID, so cidWidth can look codes up directly.
// For /W [10 [500 600] 20 30 250], CID 10 is 0.5 em wide, 11 is 0.6, 20 to 30 are 0.25 each, and
// the rest take /DW, which is 1 em when absent.
void PdfFont::readCompositeWidths(QPDFObjectHandle& font)
{
    if (!m_identity)
        return; // which CID a code is, only an Identity encoding says
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (!descendants.isArray() || descendants.getArrayNItems() < 1)
        return;
    QPDFObjectHandle cidFont = descendants.getArrayItem(0);
    if (!cidFont.isDictionary())
        return;
    QPDFObjectHandle widths = cidFont.getKey("/W");
    if (!widths.isArray())
        return; // without /W every glyph would be /DW wide: no measure to trust
    m_defaultWidth = float(glyphUnits(cidFont.getKey("/DW")).value_or(1000.0) / 1000.0);
    bool otherThanCourier = false;
    const int count = std::min(widths.getArrayNItems(), MaximumWidthEntries);
    for (int i = 0; i < count;) {
        QPDFObjectHandle start = widths.getArrayItem(i);
        // A value that cannot start an entry is stepped over alone, so reading picks up again at
        // the next usable number.
        if (!start.isInteger() || start.getIntValue() < 0 || start.getIntValue() >= MaximumCidTable) {
            ++i;
            continue;
        }
        const auto first = quint32(start.getIntValue());
        // At the end of the array the null stands in for the missing value and leads to the last
        // branch, which steps on.
        QPDFObjectHandle next = i + 1 < count ? widths.getArrayItem(i + 1) : QPDFObjectHandle::newNull();
        CidWidths entry;
        entry.first = first;
        if (next.isArray()) {
            // c [w1 w2 ...]: one width for each CID from c on.
            const int n = std::min<int>(next.getArrayNItems(), int(MaximumCidTable - first));
            for (int k = 0; k < n; ++k) {
                const std::optional<double> width = glyphUnits(next.getArrayItem(k));
                // A damaged width is stored as 0 rather than left out, since the place in the list
                // decides which CID each later width belongs to.
                entry.widths.push_back(float(width.value_or(0.0) / 1000.0));
                otherThanCourier = otherThanCourier || (width && *width != 0.0 && *width != CourierWidth);
            }
            // An empty list would make last one less than first; the check after the branches
            // drops such an entry.
            entry.last = first + quint32(entry.widths.size()) - 1;
            i += 2;
        } else if (next.isInteger() && i + 2 < count) {
            // c_first c_last w: one width for the whole range.
            const std::optional<double> width = glyphUnits(widths.getArrayItem(i + 2));
            const long long last = next.getIntValue();
            // Moved on before the checks, so that a range dropped by continue cannot be read again
            // without end.
            i += 3;
            if (!width || last < first)
                continue;
            entry.last = quint32(std::min<long long>(last, MaximumCidTable - 1));
            entry.widths.push_back(float(*width / 1000.0));
            otherThanCourier = otherThanCourier || (*width != 0.0 && *width != CourierWidth);
        } else {
            ++i;
            continue;
        }
        if (!entry.widths.empty())
            m_cidWidths.push_back(std::move(entry));
    }
    if (m_cidWidths.empty())
        return;
    // Being stable, the sort keeps entries with the same first CID in file order, and cidWidth
    // then finds the later one.
    std::stable_sort(m_cidWidths.begin(), m_cidWidths.end(),
                     [](const CidWidths& a, const CidWidths& b) { return a.first < b.first; });
    settleWidths(otherThanCourier);
}

// The last step of each width reader that found widths. m_hasOwnWidths is what advance tests
// first, so the simple widths need no clearing here.
void PdfFont::settleWidths(bool anyOtherThanCourier)
{
    // A font of Courier's fixed cells is measured by the Courier rules, as it always was.
    m_hasOwnWidths = anyOtherThanCourier;
    if (!m_hasOwnWidths) {
        m_cidWidths.clear();
        m_blankAdvance = 0.0;
    }
}

double PdfFont::cidWidth(quint32 cid) const
{
    // The last entry that starts at or before the CID (of entries that overlap, that one counts).
    const auto after =
        std::upper_bound(m_cidWidths.begin(), m_cidWidths.end(), cid,
                         [](quint32 value, const CidWidths& entry) { return value < entry.first; });
    if (after == m_cidWidths.begin())
        return m_defaultWidth;
    // With entries for 10 to 11 and 20 to 30, CID 11 takes the second width of the first entry,
    // while CID 15 lies past its end and takes the default.
    const CidWidths& entry = *std::prev(after);
    if (cid > entry.last)
        return m_defaultWidth;
    // An entry with a single width covers its whole range with it, so indexing by CID is left to
    // the lists.
    return entry.widths.size() == 1 ? entry.widths.front() : entry.widths[cid - entry.first];
}

// The sum is in em, without character or word spacing. A result of 0 also stands for a font
// without widths of its own.
double PdfFont::advance(const std::string& bytes) const
{
    if (!m_hasOwnWidths)
        return 0.0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    double sum = 0.0;
    if (m_split == CodeSplit::OneByte) {
        for (size_t at = 0; at < size; ++at)
            sum += m_simpleWidths[data[at]];
        return sum;
    }
    // CID widths are read for Identity encodings alone, whose codes are two bytes, so pairs are
    // enough here. A lone last byte adds nothing, and the test by at + 1 also holds for an empty
    // string.
    for (size_t at = 0; at + 1 < size; at += 2)
        sum += cidWidth((quint32(data[at]) << 8) | data[at + 1]);
    return sum;
}

void PdfFont::EncodingTable::set(unsigned char code, const QString& text)
{
    const auto sameCode = [code](const std::pair<unsigned char, QString>& entry) {
        return entry.first == code;
    };
    // An earlier longer text for this code goes first, so there is at most one per code and the
    // list is empty exactly when no code needs it, which decode relies on.
    longer.erase(std::remove_if(longer.begin(), longer.end(), sameCode), longer.end());
    // Null means no text is known for the code. A text that is empty but not null goes to the last
    // branch and makes the code decode to nothing.
    if (text.isNull()) {
        kinds[code] = None;
    } else if (text.size() == 1) {
        kinds[code] = OneUnit;
        units[code] = text.at(0).unicode();
    } else {
        kinds[code] = Longer;
        longer.emplace_back(code, text);
    }
}

void PdfFont::appendSimpleCodeText(QString& text, unsigned char code) const
{
    // Some maps of simple fonts are written with two-byte codes, so 0x41 is also tried as 0x0041
    // when the map has a codespace of that length. A failed lookup appends nothing, which allows
    // one try after another.
    if (m_toUnicode &&
        (m_toUnicode->appendUnicodeFor(1, code, text) ||
         (m_toUnicode->hasCodespaceOfLength(2) && m_toUnicode->appendUnicodeFor(2, code, text))))
        return;
    if (m_encoding.kinds[code] == EncodingTable::Longer) {
        for (const auto& [longerCode, longerText] : m_encoding.longer) {
            if (longerCode == code) {
                text += longerText;
                return;
            }
        }
        return;
    }
    text += QChar(simpleCodeUnit(code));
}

// Meant for codes without a longer text: appendSimpleCodeText deals with those before calling, and
// decode's direct path runs when there are none.
char16_t PdfFont::simpleCodeUnit(unsigned char code) const
{
    if (m_encoding.kinds[code] == EncodingTable::OneUnit)
        return m_encoding.units[code];
    // A code the encoding does not name: printable ASCII stands for itself.
    return code >= 0x20 && code <= 0x7E ? char16_t(code) : ReplacementCharacter;
}

QString PdfFont::decode(const std::string& bytes) const
{
    QString text;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = qsizetype(bytes.size());
    if (m_split == CodeSplit::OneByte) {
        // Both conditions are needed: a map to Unicode or a longer text could give a code more
        // than one unit, and the output would no longer have the length of the input.
        if (!m_toUnicode && m_encoding.longer.empty()) {
            // Every code is one unit: written in place.
            text.resize(size);
            char16_t* units = reinterpret_cast<char16_t*>(text.data());
            for (qsizetype at = 0; at < size; ++at)
                units[at] = simpleCodeUnit(data[at]);
            return text;
        }
        text.reserve(size);
        for (qsizetype at = 0; at < size; ++at)
            appendSimpleCodeText(text, data[at]);
        return text;
    }

    text.reserve(size / 2 + 1);
    for (qsizetype at = 0; at < size;) {
        const qsizetype left = size - at;
        int length = 0;
        quint32 code = 0;
        if (m_split == CodeSplit::CodespaceRanges) {
            length = m_encodingCMap->matchCodespace(data + at, left, code);
        } else if (left >= 2) {
            length = 2;
            code = (quint32(data[at]) << 8) | data[at + 1];
            // A high surrogate followed by a low one is taken as one four-byte code: D8 3D DE 00
            // becomes 0xD83DDE00. A high surrogate without its partner stays a two-byte code.
            if (m_split == CodeSplit::UTF16 && code >= 0xD800 && code <= 0xDBFF && left >= 4) {
                const quint32 low = (quint32(data[at + 2]) << 8) | data[at + 3];
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    length = 4;
                    code = (code << 16) | low;
                }
            }
        }
        // No range matched or a single byte is left over. Stepping one byte on keeps the loop
        // moving and gives the next byte a chance to start a code.
        if (length == 0) {
            text += QChar(ReplacementCharacter);
            ++at;
            continue;
        }
        at += length;

        if (m_toUnicode && m_toUnicode->appendUnicodeFor(length, code, text))
            continue;
        // Without an entry in the map, the code is usable as text only where the encoding's codes
        // are Unicode themselves; elsewhere it is a glyph number or a code of unknown meaning.
        if (m_split == CodeSplit::UCS2 || m_split == CodeSplit::UTF16)
            appendCodeUnits(text, code, length);
        else
            text += QChar(ReplacementCharacter);
    }
    return text;
}
