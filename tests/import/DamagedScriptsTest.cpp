// Damaged and hostile script files of every format, each imported in a child process: each ends
// within 10 s of the child's time and under 512 MiB of its memory, with the code it should end
// with, and leaves the file byte for byte as it was. A well-formed file of each format still
// imports as before.
#include "ScreenplayFixtures.h"
#include "XMLParsedScriptFixtures.h"
#include "support/ChildProcess.h"
#include "support/PdfBuilder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

namespace
{

// Both bounds grow with ChildBoundScale; at a scale of 1 they are 10,000 ms and 524,288 KiB.
constexpr qint64 MaximumMs = 10000 * ChildBoundScale;
constexpr qint64 MaximumRssKiB = 512 * 1024 * ChildBoundScale;

// An unreadable file gives an empty array, never the 32 bytes of a real digest, so a file lost
// during the import shows up as a change.
QByteArray sha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// chunk deflated `times` over, one after the other, without the whole ever being in memory.
QByteArray deflateRepeated(const QByteArray& chunk, qint64 times)
{
    // The zeroed structure leaves zlib's allocator pointers null, which makes deflateInit use its
    // defaults.
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray out;
    QByteArray buffer(1 << 16, '\0');
    // Runs one round more than there are copies. With times = 2, rounds 0 and 1 feed the chunk and
    // round 2 feeds nothing and finishes the stream; without it the compressed data would have no
    // end.
    for (qint64 i = 0; i <= times; ++i) {
        const bool last = i == times;
        // zlib takes a non-const pointer but only reads the input, so the cast does not alter the
        // chunk.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
        stream.avail_in = last ? 0 : uInt(chunk.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            // Only the filled part of the buffer counts: its 65,536 bytes less what deflate left
            // in avail_out.
            out.append(buffer.constData(), buffer.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

// The flag only adds the filter entry and compresses nothing. A caller passing true hands over
// data that is already deflated, or garbage on purpose, and the length is that of the bytes as
// stored.
QByteArray streamObject(const QByteArray& data, bool flate)
{
    return "<< /Length " + QByteArray::number(data.size()) + (flate ? " /Filter /FlateDecode" : "") +
           " >>\nstream\n" + data + "\nendstream";
}

// A PDF written object by object: 1 the catalog, 2 the page tree, then the pages (each drawing
// the stream object named in its contents, with Courier as /F1) and the other objects given.
// trailerExtra goes into the trailer.
QByteArray rawPdf(const QList<int>& pageContents, const QList<QByteArray>& others, int firstOther,
                  const QByteArray& trailerExtra = QByteArray(), const QByteArray& kidsExtra = QByteArray())
{
    QList<QByteArray> objects;
    QByteArray kids;
    // Pages are numbered from 3, right after the catalog and the page tree.
    for (int i = 0; i < pageContents.size(); ++i)
        kids += QByteArray::number(3 + i) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    // kidsExtra joins the kids without being counted, so Count stays the number of real pages even
    // when the tree is made to name itself.
    objects << "<< /Type /Pages /Kids [" + kids + kidsExtra + "] /Count " +
                   QByteArray::number(pageContents.size()) + " >>";
    for (const int contents : pageContents)
        objects
            << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                   QByteArray::number(contents) +
                   " 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Courier >> >> "
                   ">> >>";
    // Callers write object numbers by hand, and this catches a wrong one. Five pages take objects
    // 3 to 7, so the first other object must be 8. The check has to stand before the others are
    // appended, because it relies on the size so far.
    EXPECT_EQ(firstOther, objects.size() + 1);
    objects += others;

    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Noted before the object is written, so entry i is where object i + 1 begins.
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // The size is one more than the number of objects because the free entry 0 counts too. Each
    // entry must be exactly 20 bytes long, hence the space before the line break and the offsets
    // padded to ten digits.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R " + trailerExtra +
           " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// One page drawing one stream.
QByteArray onePage(const QByteArray& stream)
{
    // The page is object 3, so its stream is object 4.
    return rawPdf({4}, {stream}, 4);
}

QByteArray cut(const QByteArray& bytes, double share)
{
    return bytes.left(qsizetype(double(bytes.size()) * share));
}

// Works on its own copy; the position must lie inside the bytes. The default mask turns the P of
// %PDF (0x50) into @ (0x40), and the first r of a <Paragraph tag into b, so that tag no longer
// matches its closing one.
QByteArray flipped(QByteArray bytes, qsizetype at, char mask = 0x10)
{
    bytes[at] = char(bytes[at] ^ mask);
    return bytes;
}

QByteArray repeated(const QByteArray& piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// An XML document whose entities expand a billion times.
QByteArray xmlBomb(const char* root)
{
    // e0 is three characters and each later entity names the one before it ten times, so e9 stands
    // for 10^9 copies, about 3 GB of text, from a document of less than a kilobyte.
    QByteArray doctype =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE " + QByteArray(root) + " [\n<!ENTITY e0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i)
        doctype += "<!ENTITY e" + QByteArray::number(i) + " \"" +
                   repeated("&e" + QByteArray::number(i - 1) + ";", 10) + "\">\n";
    return doctype + "]>\n<" + root + ">&e9;</" + root + ">\n";
}

QByteArray deepXml(const char* root, const char* element)
{
    // The 200,000 inner elements are never closed, so the document is badly formed as well as
    // deep.
    return "<?xml version=\"1.0\"?>\n<" + QByteArray(root) + ">" +
           repeated("<" + QByteArray(element) + ">", 200000) + "</" + root + ">";
}

QByteArray garbage(int size)
{
    QByteArray bytes(size, '\0');
    // A fixed start value gives the same bytes on every run, so a failure can be repeated. It must
    // not be 0, because shifts and exclusive ors would keep it at 0 for good.
    quint32 state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state);
    }
    return bytes;
}

struct DamagedScript {
    const char* name;
    const char* fileName;
    // A function and not the bytes themselves, so each input is built only when its turn comes and
    // the large ones are never in memory together.
    std::function<QByteArray()> bytes;
    qint64 code;
    // Stays 0 for the cases that fail; only those ending with 101 give a count.
    qsizetype scenes = 0;
};

} // namespace

TEST(DamagedScripts, EachEndsBoundedWithItsCodeAndLeavesTheFileAsItWas)
{
    // The case functions capture these locals by reference, which holds because they are called
    // before the test returns.
    const QByteArray pdf = screenplayfixtures::sixPages().toBytes();
    const QByteArray fdx(xmlfixtures::finalDraftScript);
    const QByteArray mmx(xmlfixtures::screenwriterScript);
    const QByteArray exchange = xmlfixtures::exchangeFile().toUtf8();
    // One numbered scene heading.
    const QByteArray textPage =
        "BT /F1 12 Tf 1 0 0 1 72 700 Tm (1) Tj 1 0 0 1 108 700 Tm (INT. HOUSE - DAY) Tj "
        "1 0 0 1 532.8 700 Tm (1) Tj ET";

    // Each row gives the code and the scene count the import must report. The valid file of each
    // format guards against limits so strict that they reject good scripts. An empty exchange file
    // is the only row that ends with code 0.
    const DamagedScript cases[] = {
        // PDF
        {"a well-formed screenplay", "Six.pdf", [&] { return pdf; }, 101, 5},
        {"zero-length", "Empty.pdf", [] { return QByteArray(); }, -10001},
        {"cut to 60 %", "Cut.pdf", [&] { return cut(pdf, 0.6); }, -10001},
        {"cut to its first 200 bytes", "Head.pdf", [&] { return pdf.left(200); }, -10001},
        {"a flipped bit in the header (the library reads past it)", "Header.pdf",
         [&] { return flipped(pdf, 1); }, 101, 5},
        {"random bytes", "Noise.pdf", [] { return garbage(1 << 20); }, -10001},
        {"a stream inflating to 1 GiB", "Inflate.pdf",
         [] { return onePage(streamObject(deflateRepeated(QByteArray(1 << 20, ' '), 1024), true)); }, -10007},
        {"256 MiB of text operators", "Operators.pdf",
         [] {
             // The piece is 16 bytes, so 65,536 of them make 1 MiB and 256 rounds make the 256
             // MiB.
             return onePage(streamObject(deflateRepeated(repeated("(INT. HOUSE) Tj\n", 65536), 256), true));
         },
         -10007},
        {"ten million operators in 20 MiB", "Records.pdf",
         [] { return onePage(streamObject(deflateRepeated(repeated("q Q ", 262144), 20), true)); }, -10007},
        {"five pages of 60 MiB each", "Pages.pdf",
         [] {
             const QByteArray stream = streamObject(deflateRepeated(QByteArray(1 << 20, ' '), 60), true);
             // All five pages draw object 8, so the file stores the stream once while reading the
             // pages in turn inflates 300 MiB.
             return rawPdf({8, 8, 8, 8, 8}, {stream}, 8);
         },
         -10007},
        {"a million nested arrays in the contents", "Deep.pdf",
         [] { return onePage(streamObject(repeated("[", 1000000), false)); }, -10006},
        {"deeply nested arrays in the page", "DeepObject.pdf",
         [] {
             // The arrays are balanced and sit in the trailer under /Junk, so they are met when
             // the file's structure is read and not in a page's contents.
             return rawPdf({4}, {streamObject("BT /F1 12 Tf 1 0 0 1 108 700 Tm (X) Tj ET", false)}, 4,
                           "/Junk " + repeated("[", 100000) + repeated("]", 100000));
         },
         -10001},
        {"pages with drawing and no text", "Drawing.pdf",
         [] {
             // Pages 3 and 4 share stream 5, which has paths and state changes but no text object.
             return rawPdf({5, 5}, {streamObject("0 0 m 612 792 l S q 1 0 0 1 0 0 cm Q", false)}, 5);
         },
         -10006},
        {"a scanned page (an image only)", "Scan.pdf",
         [] {
             // The four data bytes are exactly what a 2 by 2 image at 8 bits needs, so the image
             // is valid and the code comes from the lack of text.
             return onePage(
                 streamObject("q 612 0 0 792 0 0 cm BI /W 2 /H 2 /BPC 8 /CS /G ID \x01\x02\x03\x04 "
                              "EI Q",
                              false));
         },
         -10006},
        {"a content stream of broken flate data", "BadFlate.pdf",
         [] { return onePage(streamObject(garbage(4096), true)); }, -10006},
        {"a page tree that contains itself", "LoopTree.pdf",
         [&] { return rawPdf({4}, {streamObject(textPage, false)}, 4, QByteArray(), "2 0 R"); }, -10001},
        {"an xref that points back at itself", "LoopXref.pdf",
         [&] {
             QByteArray bytes = onePage(streamObject(textPage, false));
             // 10 is the length of "startxref" with its line break, so this picks out the digits
             // of the table's offset.
             const QByteArray start = bytes.mid(bytes.lastIndexOf("startxref\n") + 10).split('\n').first();
             const QByteArray prev = QByteArray("/Root 1 0 R /Prev ") + start;
             // The trailer comes after the table and all objects, so the longer text moves no
             // offset, and /Prev names the very table it belongs to.
             return bytes.replace(QByteArray("/Root 1 0 R"), prev);
         },
         101, 1},
        {"a stream longer than the file", "Length.pdf",
         [&] {
             // The true length is 109, so the new number makes the file 6 bytes longer. The stream
             // is the last object, so the object offsets still hold, but the table now starts 6
             // bytes after the place startxref names.
             return onePage(streamObject(textPage, false))
                 .replace(QByteArray("/Length " + QByteArray::number(textPage.size())),
                          QByteArray("/Length 999999999"));
         },
         101, 1},
        // Final Draft
        {"a well-formed Final Draft script", "Script.fdx", [&] { return fdx; }, 101, 4},
        {"zero-length", "Empty.fdx", [] { return QByteArray(); }, -10000},
        {"cut in half", "Cut.fdx", [&] { return cut(fdx, 0.5); }, -10000},
        {"a flipped bit in a tag", "Flipped.fdx", [&] { return flipped(fdx, fdx.indexOf("<Paragraph") + 3); },
         -10000},
        {"random bytes", "Noise.fdx", [] { return garbage(1 << 16); }, -10000},
        {"entities that expand a billion times", "Bomb.fdx", [] { return xmlBomb("FinalDraft"); }, -10000},
        {"200,000 nested elements", "Deep.fdx", [] { return deepXml("FinalDraft", "Content"); }, -10000},
        {"an entity naming a file outside", "External.fdx",
         [] {
             // The document is well formed, and its only content is the outside entity. It ends
             // with -10004, unlike the broken files, which end with -10000.
             return QByteArray(
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [<!ENTITY x SYSTEM "
                 "\"file:///etc/passwd\">]>\n<FinalDraft DocumentType=\"Script\">&x;</FinalDraft>");
         },
         -10004},
        // Screenwriter
        {"a well-formed Screenwriter script", "Script.mmx", [&] { return mmx; }, 101, 4},
        {"zero-length", "Empty.mmx", [] { return QByteArray(); }, -10000},
        {"cut in half", "Cut.mmx", [&] { return cut(mmx, 0.5); }, -10000},
        {"random bytes", "Noise.mmx", [] { return garbage(1 << 16); }, -10000},
        {"entities that expand a billion times", "Bomb.mmx", [] { return xmlBomb("MovieMagicScreenwriter"); },
         -10000},
        {"200,000 nested elements", "Deep.mmx",
         [] { return deepXml("MovieMagicScreenwriter", "Paragraphs"); }, -10000},
        // Script exchange
        {"a well-formed exchange file", "Script.corvinaes", [&] { return exchange; }, 101, 2},
        {"zero-length", "Empty.corvinaes", [] { return QByteArray(); }, 0},
        {"cut in half", "Cut.corvinaes", [&] { return cut(exchange, 0.5); }, -10008},
        {"one flipped bit", "Flipped.corvinaes", [&] { return flipped(exchange, exchange.size() / 2, 0x01); },
         -10008},
        {"random bytes", "Noise.corvinaes", [] { return garbage(1 << 16); }, -10008},
        {"an XML bomb", "Bomb.corvinaes", [] { return xmlBomb("SCRIPTIMPORTSCENES"); }, -10008},
    };

    QTemporaryDir dir;
    for (const DamagedScript& c : cases) {
        SCOPED_TRACE(std::string(c.fileName) + ": " + c.name);
        const QString path = testpdf::writeFile(dir.path(), QString::fromLatin1(c.fileName), c.bytes());
        // Hashed before the child starts, as the reference for the comparison after it.
        const QByteArray before = sha256(path);
        ChildProcess::Ending ending;
        // A process of its own for each input keeps the time and peak memory of one case out of
        // the next, and a crash ends only the child.
        const QByteArray reply = ChildProcess::runHelper({QStringLiteral("import"), path}, ending, 120000);
        // Compared in full, for example "code 101 scenes 5" for the valid PDF. A script that fails
        // to import still needs exit code 0, which tells a reported failure from a crash.
        EXPECT_EQ(reply, "code " + QByteArray::number(c.code) + " scenes " + QByteArray::number(c.scenes));
        EXPECT_EQ(ending.exitCode, 0);
        EXPECT_LE(ending.cpuMs, MaximumMs);
        EXPECT_LE(ending.maxRssKiB, MaximumRssKiB);
        EXPECT_EQ(sha256(path), before);
        // The file name is the key, so it must differ between cases or the later figures replace
        // the earlier ones.
        RecordProperty(
            c.fileName,
            QStringLiteral("%1 ms, %2 MiB").arg(ending.cpuMs).arg(ending.maxRssKiB / 1024).toStdString());
        // Removed at once so that the large files do not pile up on the disk.
        QFile::remove(path);
    }
}
