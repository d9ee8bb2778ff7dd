// The text scrambler: round trips, the output alphabet, bands and parities, the Windows-1252
// codes, and malformed input.
#include "store/ScramblerTables.h"
#include "store/Utilities.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

const QRegularExpression& lettersAndDigits()
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]*$"));
    return form;
}

TEST(Scrambler, RoundTrips)
{
    const QString cases[] = {
        QString(),
        s("a"),
        s("Hello, World! 12/3 ~`{}|"),
        s("Café crème à la française — «très» ÆØÅ"),
        s("Take 3 \U0001F3AC done"),
        s("\U0001F600"),
        QString(QChar(0xFFFD)),
        QString(QChar(0xFFFF)) + QChar(0xCB20) + QChar(0xCB1F) + QChar(0x7F) + QChar(0xA0),
        s("\tx\ny\fz\r"),   // controls at even positions
        s("x\ty\nz\fw\rv"), // and at odd ones
        s("\r\n\r\n"),
        s("<SCRIPT>\nINT. HOUSE - DAY\n</SCRIPT>"),
        QString(5000, QLatin1Char('e')),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.left(40).toStdString());
        const QString scrambled = Utilities::stringWithEncryption(text);
        EXPECT_TRUE(lettersAndDigits().match(scrambled).hasMatch()) << scrambled.toStdString();
        EXPECT_EQ(Utilities::stringWithDecryption(scrambled), text);
    }
}

TEST(Scrambler, EveryCodeUnitRoundTripsInEveryBand)
{
    // Lengths that land in each band, so every step pair and every escape form is used.
    for (const int length : {1, 5, 9, 13, 20, 30, 40, 60, 90, 120, 150, 250, 400, 1000, 2000, 3000}) {
        QString text;
        for (int i = 0; i < length; ++i)
            text.append(QChar(char16_t(32 + (i * 2654435761u + length * 40503u) % (0x10000 - 32))));
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c >= 0x80 && c <= 0x9F)
                text[i] = QLatin1Char('k'); // these come back as Windows-1252
        }
        const QString scrambled = Utilities::stringWithEncryption(text);
        EXPECT_TRUE(lettersAndDigits().match(scrambled).hasMatch());
        EXPECT_EQ(Utilities::stringWithDecryption(scrambled), text) << length;
    }
}

TEST(Scrambler, OtherControlCharactersAreDroppedAndNotCounted)
{
    // Four printable characters fall in the first band; with the dropped controls counted they
    // would be in the second and scramble differently.
    const QString withControls = QString(s("ab")) + QChar(0x01) + QChar(0x1B) + QChar(0x00) + s("cd");
    EXPECT_EQ(Utilities::stringWithEncryption(withControls), Utilities::stringWithEncryption(s("abcd")));
    EXPECT_EQ(Utilities::stringWithDecryption(Utilities::stringWithEncryption(withControls)), s("abcd"));
    EXPECT_EQ(Utilities::stringWithEncryption(QString(QChar(0x07))), QString());
}

// The scrambled form of the first character: its marker or escape, then its alphabet character.
QString firstForm(const QString& scrambled)
{
    if (scrambled.isEmpty())
        return QString();
    switch (scrambled.at(0).unicode()) {
    case u'a':
    case u'e':
    case u'i':
        return scrambled.left(2);
    case u'o':
        return scrambled.left(5);
    case u'u':
        return scrambled.left(6);
    default:
        return scrambled.left(1);
    }
}

TEST(Scrambler, PositionAndBandChangeTheScrambledForm)
{
    // Both texts are in the first band; without the parity "ZZ" would be "Z" twice over.
    const QString single = Utilities::stringWithEncryption(s("Z"));
    EXPECT_NE(Utilities::stringWithEncryption(s("ZZ")), single + single);
    EXPECT_EQ(firstForm(Utilities::stringWithEncryption(s("ZZ"))), single);

    // The first character of texts in eight different bands.
    QSet<QString> firsts;
    for (const int length : {1, 5, 9, 13, 20, 30, 40, 60})
        firsts.insert(firstForm(Utilities::stringWithEncryption(QString(length, QLatin1Char('Z')))));
    EXPECT_EQ(firsts.size(), 8);

    // Control pairs differ by position parity.
    EXPECT_NE(Utilities::stringWithEncryption(s("\n")), Utilities::stringWithEncryption(s("x\n")).right(2));
}

TEST(Scrambler, WindowsCodesComeBackAsTheirCharacters)
{
    EXPECT_EQ(Utilities::stringWithDecryption(Utilities::stringWithEncryption(QString(QChar(0x8B)))),
              QString(QChar(0x2039)));
    EXPECT_EQ(Utilities::stringWithDecryption(Utilities::stringWithEncryption(s("x\u0080y"))), s("x\u20ACy"));

    const std::pair<int, int> codes[] = {
        {128, 0x20AC}, {129, 0},      {139, 0x2039}, {141, 0}, {143, 0}, {144, 0}, {146, 0x2019},
        {157, 0},      {159, 0x0178}, {127, 0},      {160, 0}, {0, 0},   {-1, 0},  {65, 0},
    };
    for (const auto& [code, unicode] : codes)
        EXPECT_EQ(Utilities::convertFromWindows(code), unicode) << code;
}

TEST(Scrambler, TablesKeepTheirRules)
{
    using namespace ScramblerTables;
    const QString letters = QString::fromLatin1(alphabet);
    EXPECT_EQ(letters.size(), 52);
    EXPECT_EQ(QSet<QChar>(letters.begin(), letters.end()).size(), 52);
    for (const QChar c : letters) {
        EXPECT_TRUE(c.isDigit() || c.isLetter());
        EXPECT_FALSE(s("aeiouAEIOU").contains(c)) << c.toLatin1();
    }
    QSet<QString> pairs;
    for (const ControlPair& pair : controlPairs) {
        for (const char* letters2 : {pair.even, pair.odd}) {
            EXPECT_TRUE(s("AEIOU").contains(QLatin1Char(letters2[0])));
            EXPECT_TRUE(QChar(QLatin1Char(letters2[1])).isLetter());
            pairs.insert(QString::fromLatin1(letters2));
        }
    }
    EXPECT_EQ(pairs.size(), 8);
    QSet<int> remainders;
    for (const StepPair& step : steps) {
        remainders.insert(step.even % 52);
        remainders.insert(step.odd % 52);
    }
    EXPECT_EQ(remainders.size(), 32);
}

TEST(Scrambler, MalformedInputGivesNothing)
{
    const QString escapeCut = Utilities::stringWithEncryption(QString(QChar(0x4E2D))); // escaped quotient
    ASSERT_GE(escapeCut.size(), 3);
    const QString cases[] = {
        s("!"),
        s("a"), // a quotient marker with nothing after it
        s("o"), // an escape cut short
        escapeCut.left(2),
        s("u12"),
        s("A"),  // a control pair cut short
        s("Aq"), // no control pair of ours
        s("K K"),
        s("K\u00E9"),
        s("oaaaK"), // digits that do not decode
    };
    for (const QString& text : cases)
        EXPECT_EQ(Utilities::stringWithDecryption(text), QString()) << text.toStdString();
}

} // namespace
