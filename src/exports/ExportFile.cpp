/*
 * Writes a file under a passing name and renames it over the target at the end. The calls go
 * open(), write() as often as needed, then commit(). The steps share m_reason: once it holds a
 * text the file counts as failed, later steps do nothing more to the target, and commit() cleans
 * up. The destructor discards whatever was not committed.
 */
#include "exports/ExportFile.h"

#include "store/FileReplacement.h"

#include <QFileInfo>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{

constexpr qsizetype FlushSize = qsizetype(1) << 20;

} // namespace

ExportFile::ExportFile(const QString& target, Durability durability, Folder folder)
    : m_target(target), m_durability(durability), m_folder(folder)
{
}

ExportFile::~ExportFile()
{
    discard();
}

bool ExportFile::open()
{
    if (m_folder == Folder::MadeNow)
        return openInNewFolder();
    QString reason;
    m_passing = FileReplacement::passingFileName(m_target, reason);
    if (m_passing.isEmpty()) {
        fail(reason.isEmpty() ? QStringLiteral("The folder cannot be written.") : reason);
        return false;
    }
    m_file = std::make_unique<QFile>(m_passing);
    // Unbuffered because the class gathers the bytes itself. With a buffer in QFile, fdatasync()
    // in commit() could run before the last bytes had reached the handle.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        // The error text is taken first, since discard() destroys the file object that holds it.
        fail(m_file->errorString());
        discard();
        return false;
    }
    return true;
}

// In a folder made moments ago no writer can have left a passing file, and the names need not be
// hard to guess: the passing name of FileReplacement's pattern with a counter of this process, the
// file made new (never opened over one that is there) and kept open for the writes.
bool ExportFile::openInNewFolder()
{
    static quint64 counter = 0;
    const QString stem = FileReplacement::passingStem(m_target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The modulus is 36 to the power of 6, so the token fits six base-36 digits: 1 gives
        // "000001", 36 gives "000010".
        const QString token =
            QString::number(++counter % 2176782336ULL, 36).rightJustified(6, QLatin1Char('0'));
        m_passing = stem + token;
        m_file = std::make_unique<QFile>(m_passing);
        if (m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        // If no file has the name, it was not a clash that stopped the open, and another name
        // would not help.
        if (!QFileInfo::exists(m_passing))
            break;
    }
    fail(m_file ? m_file->errorString() : QString());
    m_file.reset();
    // Cleared so that a later discard() does not remove a file that this object did not make.
    m_passing.clear();
    return false;
}

void ExportFile::write(const QByteArray& bytes)
{
    if (failed() || !m_file)
        return;
    m_pending += bytes;
    if (m_pending.size() >= FlushSize)
        flush();
}

void ExportFile::flush()
{
    if (failed() || !m_file || m_pending.isEmpty())
        return;
    const qint64 written = m_file->write(m_pending);
    // Covers both a short write and the -1 of an error.
    if (written != m_pending.size())
        fail(m_file->errorString().isEmpty() ? QStringLiteral("The file could not be written completely.")
                                             : m_file->errorString());
    m_pending.clear();
}

bool ExportFile::commit()
{
    if (!m_file && !failed())
        fail(QStringLiteral("The file was not opened."));
    // The order matters: hand over the rest, sync, close, and rename only if all of that
    // succeeded.
    flush();
    if (!failed() && m_durability == Durability::Synced && ::fdatasync(m_file->handle()) != 0)
        fail(QString::fromLocal8Bit(strerror(errno)));
    if (m_file) {
        m_file->close();
        if (!failed() && m_file->error() != QFileDevice::NoError)
            fail(m_file->errorString());
    }
    QString reason;
    if (!failed() && !FileReplacement::renameOver(m_passing, m_target, reason))
        fail(reason);
    if (failed()) {
        discard();
        return false;
    }
    // The passing name is gone after the rename, so the destructor must find nothing left to
    // remove.
    m_file.reset();
    m_passing.clear();
    return true;
}

void ExportFile::discard()
{
    // Can be called repeatedly, and leaves the reason in place for the caller to read.
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    if (!m_passing.isEmpty())
        FileReplacement::removePassing(m_passing);
    m_passing.clear();
    m_pending.clear();
}

void ExportFile::fail(const QString& reason)
{
    // Keeps the first reason. An empty one is replaced by a general text, because an empty
    // m_reason would read as success.
    if (m_reason.isEmpty())
        m_reason = reason.isEmpty() ? QStringLiteral("The file could not be written.") : reason;
}

bool ExportFile::writeWhole(const QString& target, const QByteArray& bytes, QString& reason,
                            Durability durability, Folder folder)
{
    ExportFile file(target, durability, folder);
    if (file.open()) {
        file.write(bytes);
        if (file.commit())
            return true;
    }
    reason = file.reason();
    return false;
}
