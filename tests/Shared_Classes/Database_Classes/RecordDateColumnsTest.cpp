// The date-and-time columns of clips and takes: stored text to held text, and the strict reading
// of a fixed pattern.
#include "Shared_Classes/Database_Classes/RecordDateColumns.h"

#include "store/Utilities.h"
#include "support/LocalZone.h"

#include <gtest/gtest.h>

namespace
{

TEST(RecordDateColumns, AStoredDateAndTimeLoadsAsTheSameWallClockTime)
{
    struct Case {
        const char* stored;
        const char* held;
    };
    const Case cases[] = {
        {"2024-03-04 10:05:09", "03/04/2024 10:05:09"},
        {"2024-03-04 10:05:09.250", "03/04/2024 10:05:09"}, // read from its first 19 characters
        {"0001-01-01 00:00:00", ""},                        // the empty date
        {"", ""},
        {"2024-02-30 10:00:00", ""}, // no such day
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordDateColumns::dateTimeFromStored(QString::fromLatin1(c.stored)),
                  QString::fromLatin1(c.held))
            << c.stored;

    // In the hour the clocks skip, the time stays as it was written.
    LocalZone newYork("America/New_York");
    EXPECT_EQ(RecordDateColumns::dateTimeFromStored(QStringLiteral("2024-03-10 02:30:00")),
              QStringLiteral("03/10/2024 02:30:00"));
    // A text off the fixed pattern still takes the general conversion.
    const QString loose = QStringLiteral("2024-3-4 10:05:09");
    EXPECT_EQ(RecordDateColumns::dateTimeFromStored(loose),
              Utilities::dateStringForDisplayWithFormat(loose, QLatin1String(Utilities::DateTimePattern)));
}

// The stored form read as it was read through the strict pattern and rearranged piece by piece.
QString heldThroughThePattern(const QString& stored, bool withTime)
{
    if (stored.size() < 19 || stored == QLatin1String(Utilities::EmptyStorageDate))
        return QString();
    const QString text = stored.left(19);
    if (!RecordDateColumns::readWallClock(text, QLatin1String(Utilities::StoragePattern)))
        return QString();
    const QString date = text.mid(5, 2) + u'/' + text.mid(8, 2) + u'/' + text.left(4);
    return withTime ? date + text.mid(10) : date;
}

// The rearrangement of a stored text and of its UTF-8 bytes, as the pattern reads it.
TEST(RecordDateColumns, AStoredTextIsRearrangedExactlyWhenThePatternReadsIt)
{
    const char* const texts[] = {
        "2024-03-04 10:05:09", "2024-03-04 10:05:09.250", "1999-12-31 23:59:59", "2024-02-29 00:00:00",
        "0001-01-01 00:00:00", "0001-01-01 00:00:00.000", "0001-01-01 00:00:01", "0000-01-01 00:00:00",
        "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-03-04 24:00:00", "2024-03-04 10:60:00",
        "2024/03/04 10:05:09", "2024-03-04T10:05:09", "2024-3-4 10:05:09", "2024-03-04 10:05", "",
        "abcd-ef-gh ij:kl:mn", " 2024-03-04 10:05:09",
        // Characters beyond ASCII, in the form and after it, and bytes that
        // are no UTF-8.
        "2024-03-0\u0664 10:05:09", "2024-03-04 10:05:09\u00e9", "0001-01-01 00:00:00\u00e9",
        "\u00e9024-03-04 10:05:09", "2024-03-04 10:05:0\xff", "2024-03-04 10:05:09\xc3",
        ("2024-03-04\xa0"
         "10:05:09")};
    for (const char* text : texts)
        for (const bool withTime : {true, false}) {
            SCOPED_TRACE(testing::Message() << text << " withTime " << withTime);
            const QByteArray bytes(text);
            const QString stored = QString::fromUtf8(bytes);
            const QString held = RecordDateColumns::heldFromStored(stored, withTime);
            const QString expected = heldThroughThePattern(stored, withTime);
            EXPECT_EQ(held, expected);
            EXPECT_EQ(held.isNull(), expected.isNull());
            const QString fromBytes =
                RecordDateColumns::heldFromStoredUtf8(bytes.constData(), bytes.size(), withTime);
            EXPECT_EQ(fromBytes, held);
            EXPECT_EQ(fromBytes.isNull(), held.isNull());
            if (withTime) {
                // Straight from the bytes where it can, otherwise left to the conversion of the text.
                const QString direct =
                    RecordDateColumns::dateTimeFromStoredUtf8(bytes.constData(), bytes.size());
                EXPECT_TRUE(direct.isNull() || direct == RecordDateColumns::dateTimeFromStored(stored));
                EXPECT_EQ(direct.isNull(), held.isNull());
            }
        }
    EXPECT_TRUE(RecordDateColumns::heldFromStored(QStringLiteral("2024-03-0٤ 10:05:09"), true).isNull());
}

TEST(RecordDateColumns, ReadWallClockIsStrict)
{
    const QLatin1String pattern(Utilities::DateTimePattern);
    const auto read = RecordDateColumns::readWallClock(QStringLiteral("12/31/2023 23:59:58"), pattern);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->date, QDate(2023, 12, 31));
    EXPECT_EQ(read->time, QTime(23, 59, 58));
    for (const char* text :
         {"3/04/2024 10:00:00", "03/04/2024 10:00:00 ", "03-04-2024 10:00:00", "13/04/2024 10:00:00",
          "02/29/2023 10:00:00", "03/04/2024 24:00:00", "03/04/2024 10:60:00", "0a/04/2024 10:00:00", ""})
        EXPECT_FALSE(RecordDateColumns::readWallClock(QString::fromLatin1(text), pattern).has_value())
            << text;
    // Digits of other scripts are no ASCII digits.
    EXPECT_FALSE(
        RecordDateColumns::readWallClock(QStringLiteral("٠3/04/2024 10:00:00"), pattern).has_value());
}

} // namespace
