#include "platform/core/ProductionWriteLock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace
{

// The process id a holder wrote, 0 when the file holds none.
qint64 writtenHolder(int descriptor)
{
    char text[32] = {};
    const ssize_t got = ::pread(descriptor, text, sizeof text - 1, 0);
    return got > 0 ? QByteArray(text, int(got)).trimmed().toLongLong() : 0;
}

// True while the descriptor's file is still the one at the path (a holder that let go removes it).
bool isStillThere(int descriptor, const QByteArray& path)
{
    struct stat opened {
    };
    struct stat named {
    };
    return ::fstat(descriptor, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

QString ProductionWriteLock::lockPath(const QString& productionPath)
{
    const QFileInfo info(productionPath);
    return info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".lock"));
}

ProductionWriteLock::Taking ProductionWriteLock::take(const QString& productionPath)
{
    const QString path = lockPath(productionPath);
    const QByteArray name = QFile::encodeName(path);
    // A file let go between the open and the lock is taken again from its new file.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (descriptor < 0)
            return {nullptr, Outcome::Unavailable, 0};
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int failure = errno;
            const qint64 holder = writtenHolder(descriptor);
            ::close(descriptor);
            if (failure == EWOULDBLOCK)
                return {nullptr, Outcome::HeldElsewhere, holder};
            return {nullptr, Outcome::Unavailable, 0};
        }
        if (!isStillThere(descriptor, name)) {
            ::close(descriptor);
            continue;
        }
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(descriptor, 0) != 0 ||
            ::pwrite(descriptor, pid.constData(), size_t(pid.size()), 0) < 0) {
            ::close(descriptor);
            return {nullptr, Outcome::Unavailable, 0};
        }
        return {std::unique_ptr<ProductionWriteLock>(new ProductionWriteLock(path, descriptor)),
                Outcome::Taken, 0};
    }
    return {nullptr, Outcome::Unavailable, 0};
}

ProductionWriteLock::~ProductionWriteLock()
{
    // Removed while still held, so nobody takes the file that is going.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_descriptor);
}
