// The string helpers: identifiers, safe file names, blanks, tagged values, integer values,
// currency and durations.
#include "store/Utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <limits>

namespace
{

// Exercises the general string helpers, mostly through tables of inputs with their exact results.
// The tests are independent calls without shared fixtures, except that the currency test sets the
// process-wide default locale before it formats. Many rows sit at a boundary: a byte limit inside
// a character, a number just past 64 bits, a tag without its partner, or a minute before the hour.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(UtilitiesStrings, UuidsAreNewLowerCaseAndWellFormed)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    // Equal identifiers would collapse in the set, so its final size proves that all fifty differ.
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString uuid = Utilities::stringWithUUID();
        EXPECT_TRUE(form.match(uuid).hasMatch()) << uuid.toStdString();
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 50);

    const QString path = Utilities::pathWithUniqueNameForTemporaryFile();
    // Both sides are made absolute before they are compared, and the file name alone must then
    // have the identifier's form.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(form.match(QFileInfo(path).fileName()).hasMatch());
    EXPECT_NE(path, Utilities::pathWithUniqueNameForTemporaryFile());
}

TEST(UtilitiesStrings, FileNamesAreMadeSafe)
{
    // A colon becomes a hyphen, while the other forbidden characters and control characters
    // vanish. Leading dots go but inner and final ones stay, as in "v1.2.". A name with nothing
    // left becomes "Untitled".
    const std::pair<const char*, const char*> cases[] = {
        {"Scene 12: Day/Night?", "Scene 12- DayNight"},
        {"Daily Report 03-05-2024", "Daily Report 03-05-2024"},
        {"a<b>c\\d*e|f^g%h", "abcdefgh"},
        {"../etc", "etc"},
        {".hidden", "hidden"},
        {"..", "Untitled"},
        {".", "Untitled"},
        {"", "Untitled"},
        {"/?*", "Untitled"},
        {"a\nb", "ab"},
        {"tab\there\x7f", "tabhere"},
        {"Café Ümlaut 日本", "Café Ümlaut 日本"},
        {"v1.2.", "v1.2."},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(Utilities::stringByStrippingIllegalFileNameCharacters(s(name)), s(safe)) << name;
}

TEST(UtilitiesStrings, LongFileNamesAreCutBetweenCharacters)
{
    // 'é' is two bytes and the emoji four, so a cut at 255 bytes would land inside one of them.
    const QString tails[] = {QString(150, QChar(0x00E9)), QString(s("x")) + QString(90, QChar(0x65E5)),
                             s("ab") + QString(s("\U0001F3AC")).repeated(80)};
    for (const QString& name : tails) {
        const QString safe = Utilities::stringByStrippingIllegalFileNameCharacters(name);
        const QByteArray bytes = safe.toUtf8();
        EXPECT_LE(bytes.size(), 255);
        // A character takes at most four bytes, so a cut at the last whole one loses three at
        // most. The tails come to 254 bytes (127 * 2), 253 (1 + 84 * 3) and 254 (2 + 63 * 4).
        EXPECT_GT(bytes.size(), 250);
        EXPECT_TRUE(name.startsWith(safe));
        EXPECT_EQ(QString::fromUtf8(bytes), safe); // no broken character
        // The emoji is a surrogate pair in UTF-16; a cut between its halves would leave the high
        // one last.
        EXPECT_FALSE(safe.back().isHighSurrogate());
    }
    // A name of exactly 255 bytes is still whole.
    const QString exact(255, QLatin1Char('a'));
    EXPECT_EQ(Utilities::stringByStrippingIllegalFileNameCharacters(exact), exact);
}

TEST(UtilitiesStrings, TrimmingKnowsBlanksFromLineEnds)
{
    // The first function stops at a line end, so the blanks inside "\n 12 \n" stay too. The second
    // also takes line feeds, U+2028 and U+0085. Both know the no-break, em and ideographic spaces.
    const struct {
        const char16_t* text;
        const char16_t* blanksAndTabs;
        const char16_t* whitespaceAndNewlines;
    } cases[] = {
        {u" \t12A\u00A0", u"12A", u"12A"},
        {u"\n 12 \n", u"\n 12 \n", u"12"},
        {u"\u2003INT.\u3000", u"INT.", u"INT."},
        {u"\u2028JOHN\u0085", u"\u2028JOHN\u0085", u"JOHN"},
        {u"a b", u"a b", u"a b"},
        {u" \t ", u"", u""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Utilities::trimBlanksAndTabs(text), QString::fromUtf16(c.blanksAndTabs));
        EXPECT_EQ(Utilities::trimWhitespaceAndNewlines(text), QString::fromUtf16(c.whitespaceAndNewlines));
    }
}

TEST(UtilitiesStrings, OneBlankAtAnEnd)
{
    // One call removes a single blank and not the whole run; a tab is no blank here.
    EXPECT_EQ(Utilities::stringByRemovingTrailingSpaces(s("ab  ")), s("ab "));
    EXPECT_EQ(Utilities::stringByRemovingTrailingSpaces(s("ab")), s("ab"));
    EXPECT_EQ(Utilities::stringByRemovingTrailingSpaces(s("ab\t")), s("ab\t"));
    EXPECT_EQ(Utilities::stringByRemovingTrailingSpaces(QString()), QString());
    EXPECT_EQ(Utilities::stringByRemovingLeadingSpaces(s("  ab")), s(" ab"));
    EXPECT_EQ(Utilities::stringByRemovingLeadingSpaces(s("ab ")), s("ab "));
    EXPECT_EQ(Utilities::stringByRemovingLeadingSpaces(s(" ")), QString());

    EXPECT_EQ(Utilities::stringByReplacingHTMLCharacter(s("it\u2019s Jo\u2019s"), 0x2019, '\''),
              s("it's Jo's"));
    EXPECT_EQ(Utilities::stringByReplacingHTMLCharacter(s("none"), 0x2019, '\''), s("none"));
}

TEST(UtilitiesStrings, TaggedValues)
{
    // The first pair wins, the tag's case must match, and an opening tag without a closing one
    // behind it gives an empty text.
    const QString reply = s("<X>1</X><X>2</X>");
    EXPECT_EQ(Utilities::valueForTag(reply, s("X")), s("1"));
    EXPECT_EQ(Utilities::valueForTag(reply, s("Y")), QString());
    EXPECT_EQ(Utilities::valueForTag(s("<X>1"), s("X")), QString());
    EXPECT_EQ(Utilities::valueForTag(s("1</X>"), s("X")), QString());
    EXPECT_EQ(Utilities::valueForTag(s("</X>1<X>"), s("X")), QString());
    EXPECT_EQ(Utilities::valueForTag(s("<x>1</x>"), s("X")), QString());
    EXPECT_EQ(Utilities::valueForTag(s("<X></X>"), s("X")), QString());

    const QString text = s("<status>old</STATUS> then <Status>ok</status> and <STATUS>late</STATUS>");
    EXPECT_EQ(Utilities::getValueForTag(text, s("status"), 0), s("old"));
    // Starting at 1 skips the '<' of the first tag, so the search finds the second pair. Here the
    // case of the tags doesn't matter, even between an opening tag and its closing one.
    EXPECT_EQ(Utilities::getValueForTag(text, s("Status"), 1), s("ok"));
    EXPECT_EQ(Utilities::getValueForTag(text, s("status"), text.indexOf(s("and"))), s("late"));
    EXPECT_EQ(Utilities::getValueForTag(text, s("missing"), 0), QString());
    EXPECT_EQ(Utilities::getValueForTag(s("<A>open only"), s("a"), 0), QString());
    // A start at the end, past it or below zero gives an empty text.
    EXPECT_EQ(Utilities::getValueForTag(text, s("status"), text.size()), QString());
    EXPECT_EQ(Utilities::getValueForTag(text, s("status"), text.size() + 5), QString());
    EXPECT_EQ(Utilities::getValueForTag(text, s("status"), -1), QString());
}

TEST(UtilitiesStrings, IntegerValueOfText)
{
    // Leading blanks and one sign are accepted, then digits are read up to the first other
    // character, so "127.500000" is 127. A blank between sign and digits leaves no number and
    // gives 0. Values past either 64-bit end stop at that end.
    const std::pair<const char*, qint64> cases[] = {
        {"127.500000", 127},
        {"42", 42},
        {"  -17abc", -17},
        {"+8", 8},
        {"\t\n 5", 5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"9223372036854775808", std::numeric_limits<qint64>::max()},
        {"123456789012345678901234567890", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"-99999999999999999999", std::numeric_limits<qint64>::min()},
        {"\u0663", 0}, // digits of other scripts are no decimal digits here
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Utilities::integerValue(s(text)), value) << text;
}

TEST(UtilitiesStrings, ImageFilesAndSpecialCharacters)
{
    // Only the last extension counts, in either case, so "a.jpg.txt" is no image, nor is "jpg"
    // without a dot.
    for (const char* name : {"a.JPG", "b.jpeg", "c.tif", "d.TIFF", "e.png", "f.gif", "g.bmp", "h.wmf"})
        EXPECT_TRUE(Utilities::stringIsImageFile(s(name))) << name;
    for (const char* name : {"a.pdf", "jpg", "a.jpg.txt", "", "photo."})
        EXPECT_FALSE(Utilities::stringIsImageFile(s(name))) << name;

    const QString random = Utilities::randomSpecialCharactersOfLength(200);
    EXPECT_EQ(random.size(), 200);
    for (const QChar c : random)
        EXPECT_TRUE(s("~!@#$%^&*()_+").contains(c));
    EXPECT_TRUE(Utilities::randomSpecialCharactersOfLength(0).isEmpty());
}

TEST(UtilitiesStrings, CurrencyInTheLocalesStyle)
{
    // The expected texts hold only for this locale, so it is set before the first call.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(Utilities::currencyStringFromFloat(12.5f), s("$12.50"));
    EXPECT_EQ(Utilities::currencyString(s("$1,234.50")), s("$1,234.50"));
    EXPECT_EQ(Utilities::currencyString(s("99.5 dollars")), s("$99.50"));
    EXPECT_EQ(Utilities::currencyString(s("nothing")), s("$0.00"));
    EXPECT_FLOAT_EQ(Utilities::floatValueFromCurrencyString(s("$1,234.50")), 1234.5f);
    EXPECT_FLOAT_EQ(Utilities::floatValueFromCurrencyString(s("abc")), 0.0f);
}

TEST(UtilitiesStrings, HoursAndMinutes)
{
    struct Case {
        qint64 minutes;
        const char* hours;
        const char* rest;
        const char* hoursMinutes;
    };
    // Hours have no padding and no upper limit, while the minutes keep two digits: 6000 is
    // "100:00".
    const Case cases[] = {
        {0, "0", "00", "0:00"},     {75, "1", "15", "1:15"},     {599, "9", "59", "9:59"},
        {600, "10", "00", "10:00"}, {5999, "99", "59", "99:59"}, {6000, "100", "00", "100:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(Utilities::stringWithHours(c.minutes), s(c.hours));
        EXPECT_EQ(Utilities::stringWithMinutes(c.minutes), s(c.rest));
        EXPECT_EQ(Utilities::stringWithHoursMinutes(c.minutes), s(c.hoursMinutes));
    }

    // The hours appear only from 3600 seconds on. 3675 is 3600 + 60 + 15, hence "1:01:15".
    const std::pair<qint64, const char*> seconds[] = {
        {75, "01:15"},     {5, "00:05"},      {3599, "59:59"},
        {3600, "1:00:00"}, {3675, "1:01:15"}, {36000, "10:00:00"},
    };
    for (const auto& [value, text] : seconds)
        EXPECT_EQ(Utilities::stringWithHoursMinutesSeconds(value), s(text)) << value;

    EXPECT_EQ(Utilities::minutesFromHoursMinutes(s("1:15")), 75);
    EXPECT_EQ(Utilities::minutesFromHoursMinutes(s("0:05")), 5);
    // Without a colon the whole text is minutes.
    EXPECT_EQ(Utilities::minutesFromHoursMinutes(s("90")), 90);
    EXPECT_EQ(Utilities::minutesFromHoursMinutes(s("")), 0);
    // 13 eighths are one page of eight and five left over.
    EXPECT_EQ(Utilities::stringWithPages(13), s("1 5/8"));
}

} // namespace
