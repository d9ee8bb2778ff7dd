/*
 * Builds small PDF files in memory for tests, object by object. The font functions give dictionary
 * text plus optional streams, the builder's setters collect page descriptions and settings, and
 * toBytes() turns them all into qpdf objects in a fresh document, then serializes it. Nothing is
 * checked or converted before that point, so the order of the setter calls matters for the pages
 * alone. The end of the code assembles a tiny TrueType program by hand, whose bytes can serve as a
 * font's embedded file.
 */
#include "support/PdfBuilder.h"

#include "platform/pdf/Qpdf.h"

#include <QDir>
#include <QFile>
#include <qpdf/QPDFWriter.hh>

#include <zlib.h>

#include <stdexcept>

namespace testpdf
{

namespace
{

// compressBound() gives the worst-case size for the buffer; compress2() then overwrites size with
// the bytes really used, and the resize cuts off the unused tail. The result has the zlib wrapper
// that /FlateDecode expects.
std::string deflate(const QByteArray& data)
{
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), 9) != Z_OK)
        throw std::runtime_error("deflate failed");
    out.resize(size);
    return out;
}

// The stream holds exactly the bytes passed in, so compressed data must carry a matching /Filter
// or a reader would take the deflated bytes for content.
QPDFObjectHandle makeStream(QPDF& document, const QByteArray& data, bool compressed)
{
    if (!compressed)
        return document.newStream(data.toStdString());
    QPDFObjectHandle stream = document.newStream(deflate(data));
    stream.getDict().replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
    return stream;
}

// PDF wants two opposite corners, not a corner and a size. The box's top() becomes the lower y,
// since PDF's y axis points up: QRectF(10, 20, 100, 50) gives [10 20 110 70].
QPDFObjectHandle rectangle(const QRectF& box)
{
    return QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
        box.left(), box.top(), box.left() + box.width(), box.top() + box.height()));
}

// Names come without the slash, which is added here. Each call makes new font objects, and a name
// listed twice keeps its last font.
QPDFObjectHandle fontResources(QPDF& document, const FontList& fonts)
{
    QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
    for (const auto& [name, font] : fonts)
        dictionary.replaceKey(QByteArray('/' + name).toStdString(), PdfBuilder::makeFont(document, font));
    return dictionary;
}

} // namespace

FontSpec FontSpec::type1(const char* baseFont, const char* encoding)
{
    FontSpec font;
    font.dictionary = QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + baseFont;
    if (encoding)
        font.dictionary += QByteArray(" /Encoding /") + encoding;
    font.dictionary += " >>";
    return font;
}

FontSpec FontSpec::trueTypeWinAnsi(const char* baseFont)
{
    FontSpec font;
    font.dictionary = QByteArray("<< /Type /Font /Subtype /TrueType /BaseFont /") + baseFont +
                      " /Encoding /WinAnsiEncoding /FontDescriptor << /Type /FontDescriptor /FontName /" +
                      baseFont + " /Flags 32 >> >>";
    return font;
}

// The differences go in verbatim, so the argument must bring its own brackets, such as [65 /B] to
// make code 65 select the glyph B.
FontSpec FontSpec::withDifferences(const char* differences, const char* baseEncoding)
{
    FontSpec font;
    font.dictionary = "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding << /Type /Encoding";
    if (baseEncoding)
        font.dictionary += QByteArray(" /BaseEncoding /") + baseEncoding;
    font.dictionary += QByteArray(" /Differences ") + differences + " >> >>";
    return font;
}

FontSpec FontSpec::symbol()
{
    return type1("Symbol");
}

// The encoding is written as a name here; makeFont() replaces it with a stream when encodingCMap
// is set.
FontSpec FontSpec::type0(const char* encoding)
{
    FontSpec font;
    font.dictionary =
        QByteArray("<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Courier /Encoding /") + encoding +
        " /DescendantFonts [ << /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+Courier"
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
        " /FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+Courier /Flags 4 >> >> ] >>";
    return font;
}

FontSpec& FontSpec::withToUnicode(const QByteArray& cmap)
{
    toUnicode = cmap;
    return *this;
}

// An empty argument leaves its section out. Each section header announces a count of 1 whatever
// the argument holds; the text is not parsed.
QByteArray toUnicodeCMap(const QByteArray& codespace, const QByteArray& bfchar, const QByteArray& bfrange)
{
    QByteArray text = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n";
    if (!codespace.isEmpty())
        text += "1 begincodespacerange\n" + codespace + "\nendcodespacerange\n";
    if (!bfchar.isEmpty())
        text += "1 beginbfchar\n" + bfchar + "\nendbfchar\n";
    if (!bfrange.isEmpty())
        text += "1 beginbfrange\n" + bfrange + "\nendbfrange\n";
    text += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return text;
}

// Parses the dictionary text first and then adds the streams on top, so a stream replaces an entry
// of the same key in the text. Streams have to be indirect objects of the document, which is why
// they cannot be part of the text itself.
QPDFObjectHandle PdfBuilder::makeFont(QPDF& document, const FontSpec& font)
{
    QPDFObjectHandle dictionary = QPDFObjectHandle::parse(font.dictionary.toStdString());
    if (!font.toUnicode.isEmpty())
        dictionary.replaceKey("/ToUnicode", makeStream(document, font.toUnicode, font.compressed));
    if (!font.encodingCMap.isEmpty())
        dictionary.replaceKey("/Encoding", makeStream(document, font.encodingCMap, font.compressed));
    if (!font.fontFile2.isEmpty()) {
        QPDFObjectHandle descriptor = dictionary.getKey("/FontDescriptor");
        // A font such as type1() has no descriptor in its dictionary, so a minimal one is made to
        // carry the font file; an existing one keeps its other entries.
        if (!descriptor.isDictionary()) {
            descriptor = QPDFObjectHandle::newDictionary();
            descriptor.replaceKey("/Type", QPDFObjectHandle::newName("/FontDescriptor"));
        }
        descriptor.replaceKey("/FontFile2", makeStream(document, font.fontFile2, font.compressed));
        dictionary.replaceKey("/FontDescriptor", descriptor);
    }
    return document.makeIndirectObject(dictionary);
}

FontList PdfBuilder::courier()
{
    return {{"F1", FontSpec::type1("Courier")}};
}

PdfBuilder& PdfBuilder::addPage(const PageSpec& page)
{
    m_pages.append(page);
    return *this;
}

PdfBuilder& PdfBuilder::addPage(const QByteArray& contents)
{
    PageSpec page;
    page.contents = contents;
    page.fonts = courier();
    return addPage(page);
}

PdfBuilder& PdfBuilder::setInheritedFonts(const FontList& fonts)
{
    m_inheritedFonts = fonts;
    return *this;
}

PdfBuilder& PdfBuilder::setMediaBox(const QRectF& box)
{
    m_mediaBox = box;
    return *this;
}

PdfBuilder& PdfBuilder::encrypt(Encryption encryption, const QByteArray& userPassword,
                                const QByteArray& ownerPassword)
{
    m_encryption = encryption;
    m_userPassword = userPassword;
    m_ownerPassword = ownerPassword;
    return *this;
}

// Builds a new document on every call and leaves the builder unchanged, so it can be called again,
// also after more pages were added.
QByteArray PdfBuilder::toBytes() const
{
    QPDF document;
    document.emptyPDF();
    // The handle refers to the document's own /Pages object, so the keys set on it after the loop
    // end up in the file. Being indirect, it is also written as a reference in each page's
    // /Parent.
    QPDFObjectHandle pages = document.getRoot().getKey("/Pages");
    QPDFObjectHandle kids = QPDFObjectHandle::newArray();

    for (const PageSpec& spec : m_pages) {
        QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/Parent", pages);
        page.replaceKey("/MediaBox", rectangle(spec.mediaBox.value_or(m_mediaBox)));
        if (spec.cropBox)
            page.replaceKey("/CropBox", rectangle(*spec.cropBox));
        // contentParts wins: when it has entries, contents is ignored.
        if (spec.contentParts.isEmpty()) {
            page.replaceKey("/Contents", makeStream(document, spec.contents, spec.compressed));
        } else {
            QPDFObjectHandle parts = QPDFObjectHandle::newArray();
            for (const QByteArray& part : spec.contentParts)
                parts.appendItem(makeStream(document, part, spec.compressed));
            page.replaceKey("/Contents", parts);
        }
        // A page's own /Resources replaces the inherited dictionary as a whole instead of merging
        // with it. The key is therefore left out when the page has neither fonts nor a form, or
        // the fonts from setInheritedFonts() would be hidden.
        if (!spec.fonts.isEmpty() || !spec.formContents.isEmpty()) {
            QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
            if (!spec.fonts.isEmpty())
                resources.replaceKey("/Font", fontResources(document, spec.fonts));
            if (!spec.formContents.isEmpty()) {
                QPDFObjectHandle form = makeStream(document, spec.formContents, spec.compressed);
                // getDict() answers the stream's own dictionary, so the keys set below turn the
                // stream itself into a form object. Its box is the builder's media box even if the
                // page has its own, and it brings Courier as /F1.
                QPDFObjectHandle formDictionary = form.getDict();
                formDictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
                formDictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
                formDictionary.replaceKey("/BBox", rectangle(m_mediaBox));
                QPDFObjectHandle formResources = QPDFObjectHandle::newDictionary();
                formResources.replaceKey("/Font", fontResources(document, courier()));
                formDictionary.replaceKey("/Resources", formResources);
                QPDFObjectHandle objects = QPDFObjectHandle::newDictionary();
                objects.replaceKey("/Fm1", form);
                resources.replaceKey("/XObject", objects);
            }
            page.replaceKey("/Resources", resources);
        }
        kids.appendItem(document.makeIndirectObject(page));
    }
    pages.replaceKey("/Kids", kids);
    // The kids are added by hand, so the count must be too; the tree is flat, which makes it the
    // number of pages.
    pages.replaceKey("/Count", QPDFObjectHandle::newInteger(m_pages.size()));
    if (!m_inheritedFonts.isEmpty()) {
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", fontResources(document, m_inheritedFonts));
        pages.replaceKey("/Resources", resources);
    }

    QPDFWriter writer(document);
    writer.setOutputMemory();
    // Without this the writer would compress plain streams by itself, and the compressed flags
    // would no longer decide what the file contains.
    writer.setStreamDataMode(qpdf_s_preserve);
    if (m_encryption == Encryption::None) {
        // The ID is derived from the content, so equal pages give equal bytes. qpdf does not
        // support this for encrypted files, hence its place in this branch.
        writer.setDeterministicID(true);
    } else if (m_encryption == Encryption::R4) {
        // Both encrypted variants grant full permissions and encrypt the metadata too; the last
        // argument here selects AES.
        writer.setR4EncryptionParametersInsecure(m_userPassword.constData(), m_ownerPassword.constData(),
                                                 true, true, true, true, true, true, qpdf_r3p_full, true,
                                                 true);
    } else {
        writer.setR6EncryptionParameters(m_userPassword.constData(), m_ownerPassword.constData(), true, true,
                                         true, true, true, true, qpdf_r3p_full, true);
    }
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    // Copies the bytes, since the buffer is released on return.
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

QString PdfBuilder::writeTo(const QString& folder, const QString& fileName) const
{
    return writeFile(folder, fileName, toBytes());
}

QByteArray PdfBuilder::notAPdf()
{
    return QByteArray("This is a plain text file.\nIt has no PDF header and no trailer.\n");
}

// A builder without pages still writes a valid trailer and catalog, with empty /Kids and a /Count
// of 0.
QByteArray PdfBuilder::zeroPages()
{
    return PdfBuilder().toBytes();
}

// Replaces an existing file but does not create the folder. A failed open or a short write throws,
// so a test does not go on with a missing or partial file.
QString writeFile(const QString& folder, const QString& fileName, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test file");
    return path;
}

namespace
{

// A font program's numbers, most significant byte first.
QByteArray bigEndian16(quint32 value)
{
    // The cast keeps the low eight bits, so anything above 16 bits is dropped: 1000 (0x03E8) gives
    // the bytes 03 E8.
    return QByteArray(1, char(value >> 8)) + char(value & 0xFF);
}
QByteArray bigEndian32(quint32 value)
{
    return bigEndian16(value >> 16) + bigEndian16(value & 0xFFFF);
}

} // namespace

// Advances are indexed by glyph: missing glyph, blank, A, B. Platform 3 gets the segmented map,
// any other value the byte map.
QByteArray trueTypeProgram(const std::vector<quint32>& advances, quint32 platform)
{
    QByteArray head(54, '\0');
    // Bytes 18 and 19 of head hold the units per em.
    head.replace(18, 2, bigEndian16(1000));
    QByteArray hhea(36, '\0');
    // This last field of hhea tells how many advance and side bearing pairs hmtx holds, so it must
    // match the loop below.
    hhea.replace(34, 2, bigEndian16(quint32(advances.size())));
    QByteArray hmtx;
    for (const quint32 advance : advances)
        hmtx += bigEndian16(advance) + bigEndian16(0);
    QByteArray map;
    if (platform == 3) {
        // Segments 32-32, 65-66 and the closing 0xFFFF, each by a delta.
        map = bigEndian16(4) + bigEndian16(0) + bigEndian16(0) + bigEndian16(6) + bigEndian16(0) +
              bigEndian16(0) + bigEndian16(0);
        map += bigEndian16(32) + bigEndian16(66) + bigEndian16(0xFFFF) + bigEndian16(0);         // ends, pad
        map += bigEndian16(32) + bigEndian16(65) + bigEndian16(0xFFFF);                          // starts
        // The glyph is code plus delta, modulo 65536: 32 + 65505 wraps to 1, 65 and 66 give 2 and
        // 3, and 0xFFFF + 1 wraps to 0, the missing glyph.
        map += bigEndian16((1 - 32) & 0xFFFF) + bigEndian16((2 - 65) & 0xFFFF) + bigEndian16(1); // deltas
        map += bigEndian16(0) + bigEndian16(0) + bigEndian16(0); // range offsets
    } else {
        QByteArray glyphs(256, '\0');
        glyphs[32] = 1;
        glyphs[65] = 2;
        glyphs[66] = 3;
        // The length 262 is the six header bytes plus one glyph byte for each of the 256 codes.
        map = bigEndian16(0) + bigEndian16(262) + bigEndian16(0) + glyphs;
    }
    // The subtable starts at 12, after the 4-byte header and one 8-byte encoding record.
    const QByteArray cmap = bigEndian16(0) + bigEndian16(1) + bigEndian16(platform) +
                            bigEndian16(platform == 3 ? 1 : 0) + bigEndian32(12) + map;
    // The directory lists its tables in ascending tag order, so a new table belongs at its sorted
    // place.
    const QList<QPair<QByteArray, QByteArray>> tables = {
        {"cmap", cmap}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx}};
    QByteArray directory = bigEndian32(0x00010000) + bigEndian16(quint32(tables.size())) + bigEndian16(0) +
                           bigEndian16(0) + bigEndian16(0);
    QByteArray data;
    // Offsets count from the start of the file, past the 12-byte header and four 16-byte entries:
    // cmap starts at 76, and with its 52 bytes for platform 3, head starts at 128.
    quint32 offset = 12 + 16 * quint32(tables.size());
    for (const auto& [tag, table] : tables) {
        // The offset uses the data size before this table is appended, so the entry must be
        // written first.
        directory += tag + bigEndian32(0) + bigEndian32(offset + quint32(data.size())) +
                     bigEndian32(quint32(table.size()));
        data += table;
    }
    return directory + data;
}

} // namespace testpdf
