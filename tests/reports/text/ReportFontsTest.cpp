// The report faces are their fonts-urw-base35 files, found by family names of their own.
#include "platform/print/ReportFonts.h"

#include "platform/print/TextMetrics.h"

#include <QFile>
#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

namespace
{

// A file that cannot be opened gives an empty array, which the caller has to check before using
// the bytes.
QByteArray fileBytes(const QString& baseName)
{
    QFile file(ReportFonts::fontFile(baseName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReportFontsTest, EachFaceIsItsFileUnderAFamilyOfItsOwn)
{
    ASSERT_TRUE(ReportFonts::ensureLoaded());
    EXPECT_TRUE(ReportFonts::facesArePinned());
    for (const QString& family : {ReportFonts::sansFamily(), ReportFonts::monoFamily()})
        EXPECT_FALSE(family.startsWith(QLatin1String("Nimbus"))) << family.toStdString();
    EXPECT_EQ(ReportFonts::helvetica(10).family(), ReportFonts::sansFamily());
    EXPECT_EQ(ReportFonts::courier(10).family(), ReportFonts::monoFamily());
    // QFontInfo describes the font that was matched, not the one asked for.
    EXPECT_TRUE(QFontInfo(ReportFonts::helvetica(15, true)).bold());
    // The pitch the logs count with: 10 points a line of Helvetica 10, 8 of Helvetica 8.
    EXPECT_FLOAT_EQ(TextMetrics::heightForWidth(QStringLiteral("a\nb"), 100, ReportFonts::helvetica(10)), 20);
    EXPECT_FLOAT_EQ(TextMetrics::heightForWidth(QStringLiteral("a"), 100, ReportFonts::helvetica(8)), 8);
}

TEST(ReportFontsTest, RenamingRewritesOnlyTheFamilyNames)
{
    const QByteArray regular = fileBytes(QStringLiteral("NimbusSans-Regular"));
    ASSERT_FALSE(regular.isEmpty());
    const QByteArray renamed = ReportFonts::withFamilyName(regular, QStringLiteral("Probe Face"));
    const QRawFont before(regular, 10);
    // Raw fonts are built straight from the bytes, past the font database, so the names read below
    // come from the data itself.
    const QRawFont after(renamed, 10);
    ASSERT_TRUE(after.isValid());
    EXPECT_EQ(after.familyName(), QStringLiteral("Probe Face"));
    EXPECT_EQ(after.styleName(), before.styleName());
    // Table tags are four characters long, hence the blank in "CFF ". A table absent from both
    // fonts would compare equal, as both sides are then empty.
    for (const char* table : {"hhea", "CFF ", "OS/2", "cmap"})
        EXPECT_EQ(after.fontTable(table), before.fontTable(table)) << table;

    // Bytes that are no font, or whose naming table lies outside them, are not rewritten.
    const QByteArray pastTheEnd = regular.left(1024);
    // An OpenType file starts with a 12-byte header and a 16-byte record for each table, so these
    // 28 bytes hold one record while the header still announces them all.
    const QByteArray tooFewTables = regular.left(12 + 16);
    // Refusal is an empty array, not the input handed back, so a caller can tell it from a renamed
    // font.
    const QByteArray cases[] = {QByteArray(), QByteArray("not a font at all"), pastTheEnd, tooFewTables};
    for (const QByteArray& bytes : cases)
        EXPECT_TRUE(ReportFonts::withFamilyName(bytes, QStringLiteral("Probe Face")).isEmpty())
            << bytes.size();
}

} // namespace
