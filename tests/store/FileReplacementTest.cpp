// Passing names beside targets whose names come near the file system's 255 bytes.
#include "store/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Asks for a passing name beside a target, writes that file and renames it over the target, with
// target names at or near the length limit. The limit counts encoded bytes while QString counts
// UTF-16 units, so the cases differ in bytes per letter.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(FileReplacementTest, ALongTargetNameLendsOnlyItsBeginningToThePassingName)
{
    struct Case {
        const char* name;
        QString target;
    };
    // With the four bytes of the extension the long names come to 251 + 4 = 255, 125 * 2 + 4 = 254
    // and 62 * 4 + 4 = 252 bytes.
    const Case cases[] = {
        {"short", s("Pilot LongFormBreakdown.csv")},
        {"255 bytes of one-byte letters", QString(251, QLatin1Char('n')) + s(".csv")},
        {"254 bytes of two-byte letters", QString(125, QChar(0x00E9)) + s(".csv")},
        {"252 bytes of four-byte letters", QString::fromUcs4(U"\U0001F3AC").repeated(62) + s(".csv")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString target = dir.filePath(c.target);
        QString reason;
        const QString passing = FileReplacement::passingFileName(target, reason);
        ASSERT_FALSE(passing.isEmpty()) << reason.toStdString();
        const QString passingName = QFileInfo(passing).fileName();
        // Room must also remain for the journal that SQLite names by adding this suffix.
        EXPECT_LE(QFile::encodeName(passingName + s("-journal")).size(), 255);
        EXPECT_TRUE(passingName.startsWith(s(".") + c.target.left(16)));
        EXPECT_TRUE(passingName.contains(s(".partial-")));
        // A whole character is never cut in two.
        EXPECT_EQ(QString::fromUtf8(QFile::encodeName(passingName)), passingName);
        EXPECT_TRUE(passing.startsWith(FileReplacement::passingStem(target)));

        QFile file(passing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("done");
        file.close();
        ASSERT_TRUE(FileReplacement::renameOver(passing, target, reason)) << reason.toStdString();
        // The rename must leave no passing file behind, hidden ones included.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.target});
    }
}

} // namespace
