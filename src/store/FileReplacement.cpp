#include "store/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{

// The passing names' own pattern: ".<name>.partial-<pid>-<six letters or digits>", or the journal
// of one.
const QRegularExpression& leftoverPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.partial-([0-9]{1,10})-[A-Za-z0-9]{6}(-journal)?$"));
    return pattern;
}

// The longest file name most file systems take, in bytes.
constexpr qsizetype NameMax = 255;

bool processIsRunning(qint64 pid)
{
    if (pid <= 0 || pid > qint64(std::numeric_limits<pid_t>::max()))
        return false;
    // EPERM: the process exists and belongs to someone else.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

namespace FileReplacement
{

QString passingStem(const QString& target)
{
    const QFileInfo info(target);
    const QString tail = QStringLiteral(".partial-%1-").arg(qint64(::getpid()));
    // "." before the name, six letters or digits and a journal's "-journal" after the tail.
    const qsizetype room = NameMax - 1 - QFile::encodeName(tail).size() - 6 - 8;
    QString name = info.fileName();
    while (!name.isEmpty() && QFile::encodeName(name).size() > room) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return info.absolutePath() + QStringLiteral("/.") + name + tail;
}

QString passingFileName(const QString& target, QString& reason)
{
    const QFileInfo info(target);
    removeLeftovers(info.absolutePath());
    QTemporaryFile passing(passingStem(target) + QStringLiteral("XXXXXX"));
    passing.setAutoRemove(false);
    if (!passing.open()) {
        reason = passing.errorString();
        return QString();
    }
    return passing.fileName();
}

unsigned modeForReplacement(const QString& target)
{
    struct stat existing {
    };
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0)
        return existing.st_mode & 07777;
    // A new file: what the user's umask leaves of read and write for everyone.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool renameOver(const QString& from, const QString& to, QString& reason)
{
    // The passing file was made private; the finished one takes the mode the target should have.
    ::chmod(QFile::encodeName(from).constData(), modeForReplacement(to));
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

void removePassing(const QString& passing)
{
    QFile::remove(passing);
    QFile::remove(passing + QStringLiteral("-journal"));
}

int removeLeftovers(const QString& folder)
{
    int removed = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = leftoverPattern().match(name);
        if (!match.hasMatch() || processIsRunning(match.captured(1).toLongLong()))
            continue;
        if (QFile::remove(QDir(folder).filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace FileReplacement
