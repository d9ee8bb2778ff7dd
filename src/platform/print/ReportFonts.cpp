/*
 * Finds the report font files, renames their family in memory, registers them with Qt and builds
 * fonts from the families that result. The work hangs on families(), whose static value is filled
 * on the first call, so the file search, the renaming and the checks run once and later calls only
 * read the outcome. A face that cannot be renamed is registered from its file unchanged, and the
 * family getters fall back to a fixed name when even that fails. The font database belongs to the
 * GUI application, which must exist before the first call.
 */
#include "platform/print/ReportFonts.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

#include <optional>

namespace
{

// ---- reading and writing the big-endian fields of an OpenType file ----

quint16 read16(const QByteArray& data, qsizetype at)
{
    return quint16((quint8(data.at(at)) << 8) | quint8(data.at(at + 1)));
}

// Reads the high half first; like read16 it does no bounds check of its own, so callers make sure
// the bytes are there.
quint32 read32(const QByteArray& data, qsizetype at)
{
    return (quint32(read16(data, at)) << 16) | read16(data, at + 2);
}

void append16(QByteArray& data, quint16 value)
{
    data.append(char(value >> 8));
    data.append(char(value & 0xff));
}

void write32(QByteArray& data, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char((value >> (24 - 8 * i)) & 0xff);
}

// Where a table lies in the file: its directory record, offset and length.
struct TableSpan {
    qsizetype record = 0;
    quint32 offset = 0;
    quint32 length = 0;
};

// The directory starts after a 12-byte header and has 16 bytes a table, so the record of table 2
// (from 0) is at 44, with its offset at 52 and its length at 56. The tag must have four
// characters. Data too short for its directory, or a table reaching past the end, gives no result,
// so callers may read the whole span.
std::optional<TableSpan> findTable(const QByteArray& font, const char* tag)
{
    if (font.size() < 12)
        return std::nullopt;
    const quint16 tables = read16(font, 4);
    if (font.size() < 12 + 16 * qsizetype(tables))
        return std::nullopt;
    for (quint16 i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (font.mid(record, 4) != QByteArray(tag, 4))
            continue;
        const TableSpan span{record, read32(font, record + 8), read32(font, record + 12)};
        // The sum is taken in 64 bits because two 32-bit fields could wrap round and pass the
        // test.
        if (qint64(span.offset) + span.length > font.size())
            return std::nullopt;
        return span;
    }
    return std::nullopt;
}

// Adds the table up as big-endian 32-bit words, letting the sum wrap as the OpenType format
// defines it. The zeros that fill the last word go into a copy, so the caller's table keeps its
// true length.
quint32 tableChecksum(const QByteArray& table)
{
    QByteArray padded = table;
    while (padded.size() % 4 != 0)
        padded.append('\0');
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4)
        sum += read32(padded, at);
    return sum;
}

// The name a family record of the naming table holds, in the record's encoding: UTF-16 for the
// Unicode and Windows platforms, one byte a character for the Macintosh one. Other platforms keep
// their text.
std::optional<QByteArray> encodedName(quint16 platform, const QString& name)
{
    QByteArray bytes;
    switch (platform) {
    case 0:
    case 3:
        for (const QChar c : name)
            append16(bytes, c.unicode());
        return bytes;
    case 1:
        return name.toLatin1();
    default:
        return std::nullopt;
    }
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A face registered under its own family when it is the OpenType file that was read: the font Qt
// finds for that family carries the file's horizontal header.
bool resolvesToFile(const QString& family, bool bold, const QString& baseName)
{
    const QByteArray fileData = fileBytes(ReportFonts::fontFile(baseName));
    QFont font(family);
    font.setPointSize(10);
    font.setBold(bold);
    // Without merging, Qt does not fill in glyphs from other fonts.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    const QRawFont raw = QRawFont::fromFont(font);
    const std::optional<TableSpan> hhea = findTable(fileData, "hhea");
    // Data that is empty or not OpenType has no such table here and so counts as not resolved.
    return raw.isValid() && hhea &&
           raw.fontTable("hhea") == fileData.mid(qsizetype(hhea->offset), qsizetype(hhea->length));
}

// A registered face; the family is empty when nothing could be loaded, and pinned is true only for
// the renamed copy.
struct Face {
    QString family;
    bool pinned = false;
};

// Registers the face of that file under the family name pinned (the OpenType file renamed in
// memory); where that cannot be done, the file under its own family name.
Face registerFace(const QString& baseName, const QString& pinned)
{
    const QString path = ReportFonts::fontFile(baseName);
    if (path.isEmpty())
        return {};
    const QByteArray data = fileBytes(path);
    const QByteArray renamed = ReportFonts::withFamilyName(data, pinned);
    if (!renamed.isEmpty()) {
        const int id = QFontDatabase::addApplicationFontFromData(renamed);
        // Qt can accept the data and still list it under another family, so the name is checked. A
        // copy that came out differently is removed before the unchanged file is registered, and
        // does not stay behind as a second font.
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).value(0) == pinned)
            return {pinned, true};
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
    }
    const int id = QFontDatabase::addApplicationFont(path);
    return {id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0), false};
}

// An empty family means that its regular file did not load; a missing bold file shows only in
// pinned.
struct LoadedFamilies {
    QString sans;
    QString mono;
    bool pinned = false;
};

const QString pinnedSans = QStringLiteral("Corvina Report Sans");
const QString pinnedMono = QStringLiteral("Corvina Report Mono");

const LoadedFamilies& families()
{
    // Nothing called in this initializer may call families() or the getters built on it, since
    // that would enter the initialization again while it runs. The helpers used here keep to
    // fontFile and withFamilyName, which do not.
    static const LoadedFamilies loaded = [] {
        // The bold file joins the regular one's family with its bold style; asking for bold picks it.
        const Face sans = registerFace(QStringLiteral("NimbusSans-Regular"), pinnedSans);
        const Face bold = registerFace(QStringLiteral("NimbusSans-Bold"), pinnedSans);
        const Face mono = registerFace(QStringLiteral("NimbusMonoPS-Regular"), pinnedMono);
        LoadedFamilies result;
        result.sans = sans.family;
        result.mono = mono.family;
        // The lookups come last because they need all three faces registered: bold and regular
        // share a family, and each must lead back to its own file.
        result.pinned = sans.pinned && bold.pinned && mono.pinned &&
                        resolvesToFile(pinnedSans, false, QStringLiteral("NimbusSans-Regular")) &&
                        resolvesToFile(pinnedSans, true, QStringLiteral("NimbusSans-Bold")) &&
                        resolvesToFile(pinnedMono, false, QStringLiteral("NimbusMonoPS-Regular"));
        return result;
    }();
    return loaded;
}

// Whole-point outlines without hinting: the measure is the drawing on every device.
QFont reportFont(const QString& family, const QString& fallback, double size, bool bold)
{
    QFont font(family.isEmpty() ? fallback : family);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    font.setKerning(true);
    return font;
}

} // namespace

// Builds a new naming table and appends it to the font, then points the directory at it. The old
// table stays where it was, unreferenced, so no other table moves and no other offset has to
// change.
QByteArray ReportFonts::withFamilyName(const QByteArray& fontData, const QString& family)
{
    const std::optional<TableSpan> span = findTable(fontData, "name");
    if (!span || span->length < 6)
        return {};
    const QByteArray name = fontData.mid(qsizetype(span->offset), qsizetype(span->length));
    const quint16 format = read16(name, 0);
    const quint16 count = read16(name, 2);
    const quint16 storage = read16(name, 4);
    // Format 1 adds language tags after the records; the fonts read here use format 0.
    if (format != 0 || 6 + 12 * qsizetype(count) > name.size())
        return {};

    QByteArray records;
    QByteArray strings;
    append16(records, 0);
    append16(records, count);
    // The strings begin right after the header and the records: with 3 records that is 6 + 36 =
    // 42.
    append16(records, quint16(6 + 12 * count));
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype at = 6 + 12 * qsizetype(i);
        const quint16 platform = read16(name, at);
        const quint16 nameID = read16(name, at + 6);
        const qsizetype length = read16(name, at + 8);
        // A record gives its string's position relative to the string storage, not to the start of
        // the table.
        const qsizetype offset = qsizetype(storage) + read16(name, at + 10);
        if (offset + length > name.size())
            return {};
        std::optional<QByteArray> text;
        // Only the family entries change; the full name and the PostScript name keep their text.
        if (nameID == 1 || nameID == 16 || nameID == 21)
            text = encodedName(platform, family);
        // A family record of a platform encodedName does not handle falls back to its old bytes
        // here.
        const QByteArray value = text.value_or(name.mid(offset, length));
        // Lengths and offsets are 16-bit fields. Each record gets its own copy of its string, so a
        // table whose records shared strings can grow past that range.
        if (strings.size() + value.size() > 0xffff)
            return {};
        // The first 8 bytes (platform, encoding, language, name ID) are copied and the last 4
        // written anew. The offset is the size of the strings before this one is added: a first
        // value of "Corvina Report Sans" in UTF-16 takes 38 bytes, so the second record's string
        // starts at 38.
        records.append(name.mid(at, 8));
        append16(records, quint16(value.size()));
        append16(records, quint16(strings.size()));
        strings.append(value);
    }
    const QByteArray table = records + strings;

    // The new table goes at the end of the file, on a four-byte boundary; its record points there.
    QByteArray result = fontData;
    while (result.size() % 4 != 0)
        result.append('\0');
    const qsizetype offset = result.size();
    result.append(table);
    while (result.size() % 4 != 0)
        result.append('\0');
    // The checksum, offset and length sit 4, 8 and 12 bytes into the record; the length leaves out
    // the padding.
    write32(result, span->record + 4, tableChecksum(table));
    write32(result, span->record + 8, quint32(offset));
    write32(result, span->record + 12, quint32(table.size()));
    return result;
}

QString ReportFonts::fontFile(const QString& baseName)
{
    static const QStringList folders = {
        QStringLiteral("/usr/share/fonts/opentype/urw-base35/"),
        QStringLiteral("/usr/share/fonts/type1/urw-base35/"),
        QStringLiteral("/usr/local/share/fonts/urw-base35/"),
    };
    static const QStringList extensions = {QStringLiteral(".otf"), QStringLiteral(".t1")};
    // With the extension as the outer loop, an OpenType file in the last folder still wins over a
    // Type 1 file in the first.
    for (const QString& extension : extensions) {
        for (const QString& folder : folders) {
            const QString path = folder + baseName + extension;
            if (QFileInfo::exists(path))
                return path;
        }
    }
    // The search through the whole font tree is slower, so it runs only after the usual folders
    // have failed.
    for (const QString& extension : extensions) {
        QDirIterator it(QStringLiteral("/usr/share/fonts"), {baseName + extension}, QDir::Files,
                        QDirIterator::Subdirectories);
        if (it.hasNext())
            return it.next();
    }
    return {};
}

bool ReportFonts::ensureLoaded()
{
    // Only the regular sans face counts here; the bold and mono faces may be missing.
    return !families().sans.isEmpty();
}

QString ReportFonts::sansFamily()
{
    const QString& family = families().sans;
    return family.isEmpty() ? QStringLiteral("Nimbus Sans") : family;
}

QString ReportFonts::monoFamily()
{
    const QString& family = families().mono;
    return family.isEmpty() ? QStringLiteral("Nimbus Mono PS") : family;
}

bool ReportFonts::facesArePinned()
{
    return families().pinned;
}

QStringList ReportFonts::faceNames()
{
    // These must stay the same as the base names that families() loads.
    return {QStringLiteral("NimbusSans-Regular"), QStringLiteral("NimbusSans-Bold"),
            QStringLiteral("NimbusMonoPS-Regular")};
}

QFont ReportFonts::helvetica(double size, bool bold)
{
    return reportFont(sansFamily(), QStringLiteral("Nimbus Sans"), size, bold);
}

QFont ReportFonts::courier(double size)
{
    return reportFont(monoFamily(), QStringLiteral("Nimbus Mono PS"), size, false);
}
