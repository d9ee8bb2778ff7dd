// Running times, page counts, slate steps, note links, versions and gzip.
#include "store/Toolkit.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zlib.h>

#include <limits>

namespace
{

// Pins the toolkit's text, number and compression helpers with tables of inputs and expected
// results. Most tests walk such a table and print the input on a mismatch, so one bad row doesn't
// hide the others. The compression tests read stored samples through a fixture reader and build
// very large streams with a local zlib loop, then check that unusable data gives no value while
// empty data gives an empty one.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

QByteArray fixture(const char* name)
{
    // The directory macro must expand to a string literal, since it is joined to the next literal
    // at compile time.
    QFile file(QStringLiteral(CORVINA_TEST_SOURCE_DIR "/store/data/") + QString::fromLatin1(name));
    // The failure is recorded but the function goes on and returns empty bytes, so a caller that
    // needs content has to check for it.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return file.readAll();
}

TEST(ToolkitDurations, PagesInEighths)
{
    // Division cuts toward zero and both parts keep the sign: -13 gives -1 and -5, hence "-1
    // -5/8". A zero page count is left out, so -7 is "-7/8".
    const std::pair<qint64, const char*> cases[] = {
        {0, "0/8"},   {3, "3/8"},     {7, "7/8"},       {8, "1 0/8"},   {13, "1 5/8"},
        {-7, "-7/8"}, {-8, "-1 0/8"}, {-13, "-1 -5/8"}, {80, "10 0/8"},
    };
    for (const auto& [eighths, text] : cases) {
        EXPECT_EQ(Toolkit::stringWithPages(eighths), s(text)) << eighths;
        EXPECT_EQ(Toolkit::formatPages(eighths), s(text)) << eighths;
    }
}

TEST(ToolkitDurations, MinutesAndSeconds)
{
    struct Case {
        qint64 seconds;
        const char* minSec;
        const char* min;
        const char* sec;
    };
    // The joined form carries one sign, while the separate minutes and seconds each carry their
    // own: -75 gives "-1:15", "-1" and "-15". Minutes are padded only in the separate form and
    // never roll over into hours.
    const Case cases[] = {
        {75, "1:15", "01", "15"},    {5, "0:05", "00", "05"},       {0, "0:00", "00", "00"},
        {59, "0:59", "00", "59"},    {3599, "59:59", "59", "59"},   {3600, "60:00", "60", "00"},
        {5999, "99:59", "99", "59"}, {6000, "100:00", "100", "00"}, {-75, "-1:15", "-1", "-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Toolkit::stringWithMinSec(c.seconds), s(c.minSec));
        EXPECT_EQ(Toolkit::stringWithMin(c.seconds), s(c.min));
        EXPECT_EQ(Toolkit::stringWithSec(c.seconds), s(c.sec));
        EXPECT_EQ(Toolkit::formatMinSec(c.seconds), s(c.minSec));
    }
    // The most negative count has no positive counterpart; it must still come out whole.
    EXPECT_EQ(Toolkit::stringWithMinSec(std::numeric_limits<qint64>::min()), s("-153722867280912930:08"));
}

TEST(ToolkitDurations, WholeSecondsCutTowardZeroAndStayInRange)
{
    // A plain cast of a float outside the integer's range, or of NaN, is undefined in C++, so the
    // range ends and zero are expected explicitly.
    EXPECT_EQ(Toolkit::wholeSeconds(45.9f), 45);
    EXPECT_EQ(Toolkit::wholeSeconds(-2.7f), -2);
    EXPECT_EQ(Toolkit::wholeSeconds(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Toolkit::wholeSeconds(1e30f), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Toolkit::wholeSeconds(-std::numeric_limits<float>::infinity()),
              std::numeric_limits<qint64>::min());
}

TEST(ToolkitSlates, TheSlateLetters)
{
    // I, O, Q and S are left out of the letters a slate may take.
    EXPECT_EQ(Toolkit::possibleSlates().join(QString()), s("ABCDEFGHJKLMNPRTUVWXYZ"));
}

TEST(ToolkitSlates, LetterMethod)
{
    // The trailing letters count like digits with a carry: in "12AZ" the Z returns to A and the A
    // before it becomes B. When all of them are Z the run grows by one, so "12ZZ" gives "12AAA".
    // Left-out letters are stepped over (N to P), and a slate without a number starts again at
    // "1".
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12A"},  {"12A", "12B"},   {"12Z", "12AA"},  {"12ZZ", "12AAA"}, {"12H", "12J"},
        {"12N", "12P"}, {"12YZ", "12ZA"}, {"12AZ", "12BA"}, {"A12B", "A12C"},  {"3BZZ", "3CAA"},
        {"12I", "12J"}, {"12S", "12T"},   {"12b", "12C"},   {"12z", "12z"},    {"AB", "1"},
        {"", "1"},      {"12R", "12T"},   {"1/2B", "1/2C"}, {"12Éa", "12ÉB"},
    };
    for (const auto& [slate, next] : cases)
        EXPECT_EQ(Toolkit::nextSlateMethod1(s(slate)), s(next)) << slate;
}

TEST(ToolkitSlates, SlashMethod)
{
    // Only the part after the first slash is counted up, and anything from a second slash on is
    // dropped, so "5/9/2" gives "5/10". Text that is no number counts as zero, and the largest
    // 64-bit number stays put instead of overflowing. Without a slash the result is "1/1".
    const std::pair<const char*, const char*> cases[] = {
        {"5/9", "5/10"},   {"12/3", "12/4"},
        {"12/x", "12/1"},  {"A/3", "A/4"},
        {"5/9/2", "5/10"}, {"5", "1/1"},
        {"", "1/1"},       {"AB", "1/1"},
        {"12/", "12/1"},   {"7/9223372036854775807", "7/9223372036854775807"},
    };
    for (const auto& [slate, next] : cases)
        EXPECT_EQ(Toolkit::nextSlateMethod2(s(slate)), s(next)) << slate;
}

TEST(ToolkitSlates, CombinedMethod)
{
    // A slash selects counting by number, otherwise letters are used. Unlike the two separate
    // methods, this one gives an empty text when the slate has no digits, and it drops letters
    // before the scene number.
    const std::pair<const char*, const char*> cases[] = {
        {"AB", ""}, {"", ""}, {"A12/3", "12/4"}, {"12", "12A"}, {"12Z", "12AA"},
    };
    for (const auto& [slate, next] : cases)
        EXPECT_EQ(Toolkit::nextSlate(s(slate)), s(next)) << slate;
}

TEST(ToolkitSlates, NextClipNumberCountsItsLastDigitsUp)
{
    // The digit run keeps its leading zeros ("009" to "010") and widens only when the carry needs
    // it ("999" to "1000"). Text after the run stays, and a clip without digits comes back as it
    // was.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "2"},
        {"009", "010"},
        {"A001C003", "A001C004"},
        {"99", "100"},
        {"A001C999", "A001C1000"},
        {"C12_b", "C13_b"},
        {"MOS", "MOS"},
        {"", ""},
    };
    for (const auto& [clip, next] : cases)
        EXPECT_EQ(Toolkit::nextClipNumber(s(clip)), s(next)) << clip;
}

TEST(ToolkitNoteLinks, LinkTextFromTheSelection)
{
    struct Case {
        qint64 partType;
        const char* text;
        TextRange selection;
        const char* link;
        qint64 location;
        qint64 length;
        qint64 position;
    };
    // The expected position is 1 for a link taken from a selection, 2 for the word before the
    // caret and 3 for the text after it. With the caret at 16 in "He runs to the door" the link is
    // "oor", since it starts at the caret and not at the word. In the first row the line feed is
    // at 4, so the caret moves to 5.
    const Case cases[] = {
        // Caret in a dialogue's name line: moves to the speech.
        {3, "JOHN\nHello there.", {2, 0}, "Hello", 5, 0, 3},
        {5, "JOHN\nHello there.", {0, 3}, "Hello", 5, 0, 3},
        {3, "JOHN\nHello there.", {11, 0}, "there", 11, 0, 3},
        // No line feed: the caret stays.
        {3, "JOHN", {2, 0}, "HN", 2, 0, 3},
        {1, "He runs to the door.", {20, 0}, "door", 20, 0, 2},
        {1, "He runs to the door.", {19, 0}, "door", 19, 0, 2},
        {1, "He runs to the door", {15, 0}, "door", 15, 0, 3},
        {1, "He runs to the door", {16, 0}, "oor", 16, 0, 3},
        {1, "He runs to the door", {3, 4}, "runs", 3, 4, 1},
        // Nothing but blanks and punctuation before the caret.
        {1, "  ... ", {4, 0}, "", 4, 0, 2},
        {1, "", {0, 0}, "", 0, 0, 2},
        // Out-of-range selections are held to the text.
        {1, "door", {9, 0}, "door", 4, 0, 2},
        {1, "door", {1, 99}, "oor", 1, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The outputs start with values no row expects, so one that the call leaves unset shows
        // up.
        QString link = s("stale");
        qint64 location = -1;
        qint64 length = -1;
        qint64 position = -1;
        EXPECT_TRUE(Toolkit::parseScriptPartType(c.partType, 0, s(c.text), QString(), link, location, length,
                                                 position, c.selection));
        EXPECT_EQ(link, s(c.link));
        EXPECT_EQ(location, c.location);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(position, c.position);
    }
}

TEST(ToolkitText, PunctuationQuotesAndVersions)
{
    EXPECT_EQ(Toolkit::stripPunctuation(s("He said: \u201CGo!\u201D (now)\u2026")), s("He said Go now"));
    EXPECT_EQ(Toolkit::markInternalQuotes(s("a \"big\" deal")), s("a 'big' deal"));

    struct Case {
        const char* first;
        const char* second;
        int result;
    };
    // Parts compare as numbers, so 2 is below 10 and "1.10" is above "1.9". Only the first three
    // count, a missing part is zero, and letters after the digits are ignored.
    const Case cases[] = {
        {"2.0.0", "10.0.0", -1},   {"10.0.0", "2.0.0", 1}, {"1.2.3", "1.2.3", 0},
        {"1.2.3.4", "1.2.3.9", 0}, {"1.2", "1.2.0", 0},    {"1.2", "1.2.1", -1},
        {"1.10", "1.9", 1},        {"x.1", "0.1", 0},      {"", "0", 0},
        {"1.2.3b", "1.2.3", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Toolkit::compareVersion(s(c.first), s(c.second)), c.result) << c.first << " " << c.second;
}

TEST(ToolkitCompression, InflatesGzipAndZlibStreams)
{
    const QByteArray text = fixture("script.txt");
    ASSERT_FALSE(text.isEmpty());
    for (const char* name : {"script.xml.gz", "script.xml.zlib"}) {
        const std::optional<QByteArray> inflated = Toolkit::uncompressGZip(fixture(name));
        ASSERT_TRUE(inflated.has_value()) << name;
        EXPECT_EQ(*inflated, text) << name;
    }
    // No input is an empty result, distinct from the missing value that damaged data gives.
    const std::optional<QByteArray> empty = Toolkit::uncompressGZip(QByteArray());
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

TEST(ToolkitCompression, DamagedOrTruncatedDataGivesNone)
{
    const QByteArray gzip = fixture("script.xml.gz");
    QByteArray damaged = gzip;
    // An exclusive or with a nonzero value changes the byte whatever it holds.
    damaged[20] = char(damaged[20] ^ 0x5A);
    QByteArray badHeader = gzip;
    // 'x' is 0x78, a usual first byte of a zlib stream, but with the gzip byte 0x8b behind it the
    // pair is 30859, no multiple of 31 as the zlib header check demands.
    badHeader[0] = 'x';
    const QByteArray cases[] = {
        gzip.left(gzip.size() / 2),
        gzip.left(gzip.size() - 4),
        gzip.left(3),
        damaged,
        badHeader,
        QByteArray("plain text, not compressed"),
        QByteArray(1, '\x1f'),
    };
    for (const QByteArray& data : cases)
        EXPECT_FALSE(Toolkit::uncompressGZip(data).has_value()) << data.toHex().toStdString();
}

// A zlib stream that inflates to `size` zero bytes, made without holding them all.
QByteArray zerosStream(qsizetype size)
{
    // Zeroed fields make zlib use its own allocation functions.
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
    const QByteArray block(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    qsizetype left = size;
    int status = Z_OK;
    do {
        const qsizetype chunk = std::min<qsizetype>(left, block.size());
        // deflate moves next_in forward, so it is set back to the same block for each chunk. The
        // cast only satisfies the field's type; the bytes are not written.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData()));
        stream.avail_in = uInt(chunk);
        left -= chunk;
        // Z_FINISH may come only with the last chunk, as it closes the stream.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A full buffer may mean that more output is waiting, so deflate is called again until it
        // leaves room; by then the chunk is used up.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, flush);
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (left > 0);
    EXPECT_EQ(status, Z_STREAM_END);
    deflateEnd(&stream);
    return out;
}

TEST(ToolkitCompression, OutputPastTheLimitIsRefused)
{
    const QByteArray bomb = zerosStream(qsizetype(300) * 1024 * 1024);
    // Keeps the premise true: a small input that would grow to 300 MiB.
    EXPECT_LT(bomb.size(), 1024 * 1024);
    EXPECT_FALSE(Toolkit::uncompressGZip(bomb).has_value());

    // Exactly the limit is still accepted.
    const std::optional<QByteArray> atLimit =
        Toolkit::uncompressGZip(zerosStream(Toolkit::MaximumInflatedSize));
    ASSERT_TRUE(atLimit.has_value());
    EXPECT_EQ(atLimit->size(), Toolkit::MaximumInflatedSize);
}

TEST(ToolkitCompression, CompressDataWritesGzipThatRoundTrips)
{
    QByteArray large;
    // The largest product is 19999 * 7919 = 158372081, which still fits an int.
    for (int i = 0; i < 20000; ++i)
        large += QByteArray::number(i * 7919) + ' ';
    for (const QByteArray& data : {QByteArray("INT. HOUSE - DAY"), large}) {
        const std::optional<QByteArray> packed = Toolkit::compressData(data);
        ASSERT_TRUE(packed.has_value());
        ASSERT_GE(packed->size(), 2);
        // char may be signed, and 0x8b would then compare as a negative number.
        EXPECT_EQ(quint8(packed->at(0)), 0x1f);
        EXPECT_EQ(quint8(packed->at(1)), 0x8b);
        EXPECT_EQ(Toolkit::uncompressGZip(*packed), data);
    }
    const std::optional<QByteArray> empty = Toolkit::compressData(QByteArray());
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

} // namespace
