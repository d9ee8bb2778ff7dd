#include "store/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace FileReplacement
{

QString passingFileName(const QString& target, QString& reason)
{
    const QFileInfo info(target);
    QTemporaryFile passing(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                           QStringLiteral(".XXXXXX"));
    passing.setAutoRemove(false);
    if (!passing.open()) {
        reason = passing.errorString();
        return QString();
    }
    return passing.fileName();
}

bool renameOver(const QString& from, const QString& to, QString& reason)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace FileReplacement
