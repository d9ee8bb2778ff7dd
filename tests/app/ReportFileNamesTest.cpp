// The names of the report files written into folders: cleaned texts, and a name over 255 bytes
// shortened in its title only, between characters.
#include "app/ReportFileNames.h"

#include <QList>

#include <gtest/gtest.h>

namespace
{

QString key(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(ReportFileNames, NamesAreCleanedAndShortenedInTheTitleOnly)
{
    const QString pages = key(" Lined Script Pages 1 to 40.pdf");
    struct Case {
        const char* what;
        QString name;
        QString expected; // empty: only the checks below
        QString ending;
    };
    const QString e(300, QChar(0x00E9));
    QString faces;
    for (int i = 0; i < 100; ++i)
        faces += QString::fromUcs4(U"\U0001F600");
    const QList<Case> cases = {
        {"colon", ReportFileNames::linedScript(key("Day: Night"), key("1"), key("40")),
         key("Day- Night Lined Script Pages 1 to 40.pdf"), pages},
        {"dots", ReportFileNames::unlinedScript(key("..")), key("Untitled Unlined Script.pdf"), QString()},
        {"separators in pages", ReportFileNames::linedScript(key("Pilot"), key("1/2"), key("A:B")),
         key("Pilot Lined Script Pages 12 to A-B.pdf"), QString()},
        {"two-byte letters", ReportFileNames::linedScript(e, key("1"), key("40")), QString(), pages},
        {"four-byte faces", ReportFileNames::linedScript(faces, key("1"), key("40")), QString(), pages},
        {"long pages", ReportFileNames::linedScript(QString(200, u'x'), QString(60, u'1'), QString(60, u'2')),
         QString(),
         QStringLiteral(" Lined Script Pages %1 to %2.pdf").arg(QString(60, u'1'), QString(60, u'2'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(c.name, c.expected);
        }
        EXPECT_LE(c.name.toUtf8().size(), 255);
        if (!c.ending.isEmpty()) {
            EXPECT_TRUE(c.name.endsWith(c.ending)) << c.name.toStdString();
        }
        // Cut between characters: the name reads back the same from its bytes.
        EXPECT_EQ(QString::fromUtf8(c.name.toUtf8()), c.name);
        EXPECT_FALSE(c.name.back().isHighSurrogate());
    }
}

} // namespace
