// The folders kept for another program: made private, and those this user left over a day ago
// cleared away when the next is made, while recent ones and other names stay.
#include "platform/core/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/time.h>

namespace
{

// Sets a folder's times to the given number of hours ago.
void age(const QString& path, int hours)
{
    timeval times[2];
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= hours * 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0) << path.toStdString();
}

} // namespace

TEST(KeptFolder, IsPrivateAndClearsOnlyItsOwnOldFolders)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));

    struct Left {
        const char* name;
        int hoursAgo;
        bool stays;
    };
    const Left cases[] = {
        {"corvina-reports-old111", 30, false}, // a day and more: gone
        {"corvina-reports-new222", 2, true},   // a mail program may still be reading it
        {"corvina-backup-old333", 30, true},   // another prefix
        {"corvina-reportsX-old444", 30, true}, // not the prefix and its dash
    };
    QDir root(temporary.path());
    for (const Left& left : cases) {
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(left.name)));
        QFile file(root.filePath(QString::fromLatin1(left.name) + QStringLiteral("/Report.pdf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        age(root.filePath(QString::fromLatin1(left.name)), left.hoursAgo);
    }

    const QString made = TemporaryFolder::keptFolder(QStringLiteral("corvina-reports"));
    qputenv("TMPDIR", before);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(QFileInfo(made).absolutePath(), QFileInfo(temporary.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(made).fileName().startsWith(QStringLiteral("corvina-reports-")));
    EXPECT_EQ(QFileInfo(made).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                   QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    for (const Left& left : cases)
        EXPECT_EQ(root.exists(QString::fromLatin1(left.name)), left.stays) << left.name;
    // The folder made stays when the run ends: the mail program reads it afterwards.
    EXPECT_TRUE(QFileInfo::exists(made));
}
