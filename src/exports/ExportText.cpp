/*
 * Turns values into the text of an XML export and puts finished bytes into files. Held values are
 * reshaped first by the date, number and escaping helpers, then handed to the line writer, which
 * adds tabs, tags and line feeds to one growing buffer; nothing in that writer checks nesting, so
 * the caller opens and closes containers in matching order and ends with the root tag. The buffer
 * then goes to the whole-file write, which fills a temporary file, checks its length and renames
 * it over the target. Failures come back as an outcome with path and reason, not as exceptions.
 */
#include "exports/ExportText.h"

#include "store/XmlText.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTime>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace export_text
{

namespace
{

// Works in one pass over the filtered text, so an "&" it has just written is not escaped again.
// The value 5" & up becomes 5&quot; &amp; up in an attribute and 5" &amp; up between tags.
QString escapedValue(const QString& text, bool attribute)
{
    const QString kept = XmlText::allowedOnly(text);
    QString out;
    out.reserve(kept.size() + 8);
    for (const QChar c : kept) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'\r':
            out += QLatin1String("&#13;");
            break;
        case u'"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case u'\t':
            out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        case u'\n':
            out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString replaceXMLReserved(const QString& text)
{
    return XmlText::escape(text);
}

QString elementValue(const QString& text)
{
    return escapedValue(text, false);
}

QString attributeValue(const QString& text)
{
    return escapedValue(text, true);
}

QString stamp(const QString& held)
{
    // The first blank parts date from time: after the ten characters of MM/dd/yyyy it stands at 10
    // and the time is read from 11. A text with a date alone has no blank and gives "".
    const qsizetype blank = held.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QString();
    // Date and time are read apart, so no time zone (and no hour a clock change skips) plays a part.
    const QDate date = QDate::fromString(held.left(blank), QStringLiteral("MM/dd/yyyy"));
    const QTime time = QTime::fromString(held.mid(blank + 1), QStringLiteral("HH:mm:ss"));
    // Both halves must read: a day the calendar lacks, such as 02/30, or an hour of 24 makes the
    // whole stamp empty instead of half filled.
    if (!date.isValid() || !time.isValid())
        return QString();
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
           time.toString(QStringLiteral("HH:mm:ss"));
}

QString isoDate(const QString& held)
{
    const QDate date = QDate::fromString(held, QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString decimals(double value)
{
    return QString::asprintf("%f", value);
}

// The keys are copied into the hash, so the table's strings need not outlive the constructor. A
// key listed twice keeps its last number of tabs.
XmlLines::XmlLines(std::initializer_list<Indent> table)
{
    for (const Indent& indent : table)
        m_tabs.insert(QByteArray(indent.key), indent.tabs);
}

int XmlLines::tabsOf(const char* key) const
{
    // The lookup key borrows the caller's characters without copying them, which is enough because
    // it is not kept after the search.
    const auto found = m_tabs.constFind(QByteArray::fromRawData(key, qsizetype(qstrlen(key))));
    // An unknown key stops a build that has assertions on; elsewhere the line is written with no
    // tabs.
    Q_ASSERT_X(found != m_tabs.constEnd(), "XmlLines", key);
    return found == m_tabs.constEnd() ? 0 : *found;
}

void XmlLines::tabs(const char* key)
{
    m_bytes.append(tabsOf(key), '\t');
}

// "scene@related" gives "scene"; a key without "@" is the tag itself. The tabs are looked up with
// the full key, so only the tag text is cut.
QByteArray XmlLines::tagOf(const char* key)
{
    const char* at = std::strchr(key, '@');
    return at ? QByteArray(key, at - key) : QByteArray(key);
}

// The value goes in as it stands, so a text that may hold reserved characters has to come through
// escaped() or be escaped beforehand.
void XmlLines::element(const char* key, const QString& value)
{
    const QByteArray tag = tagOf(key);
    tabs(key);
    m_bytes += '<' + tag + '>' + value.toUtf8() + "</" + tag + ">\n";
}

void XmlLines::escaped(const char* key, const QString& value)
{
    element(key, elementValue(value));
}

void XmlLines::flag(const char* key, qint64 value)
{
    if (value == 1 || value == 0)
        element(key, value == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
}

void XmlLines::open(const char* key)
{
    tabs(key);
    m_bytes += '<' + tagOf(key) + ">\n";
}

void XmlLines::close(const char* key)
{
    tabs(key);
    m_bytes += "</" + tagOf(key) + ">\n";
}

void XmlLines::raw(const char* key, const QString& line)
{
    tabs(key);
    m_bytes += line.toUtf8() + '\n';
}

void XmlLines::fixed(const QString& line)
{
    m_bytes += line.toUtf8() + '\n';
}

void XmlLines::end(const QString& rootTag)
{
    m_bytes += "</" + rootTag.toUtf8() + '>';
}

namespace
{

// A short write need not set an error on the file, so a missing error is reported as a probably
// full disk.
QString cutOffReason(const QFileDevice& file)
{
    return file.error() != QFileDevice::NoError
               ? file.errorString()
               : QObject::tr("Only part of the file could be written; the disk may be full.");
}

// Does by hand what QSaveFile does for the other mode, but without asking for the bytes to be
// forced to disk. The temporary file stands in the target's own folder, because a rename cannot
// cross file systems.
WriteOutcome writeCopy(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    QFile file;
    for (int attempt = 0; attempt < 100 && !file.isOpen(); ++attempt) {
        // For photo.jpg the name is like .photo.jpg.0012ab9f.part, the random number padded to
        // eight hex digits. NewOnly refuses a name already taken, so another writer's file is not
        // overwritten.
        file.setFileName(
            target.dir().filePath(QStringLiteral(".%1.%2.part")
                                      .arg(target.fileName())
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        // Another try only when a file of that name is there already.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !file.exists())
            break;
    }
    if (!file.isOpen())
        return WriteOutcome::failed(path, file.errorString());
    // The order matters: the size is compared after the flush, when buffered bytes have been
    // handed over.
    const bool whole = file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
    // Taken before close(), which may clear the error it reports.
    const QString reason = whole ? QString() : cutOffReason(file);
    file.close();
    if (!whole) {
        file.remove();
        return WriteOutcome::failed(path, reason);
    }
    // The system's rename replaces a file already at the path in one step, where QFile::rename
    // would refuse.
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        // Read before remove(), whose own system calls could change errno.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        file.remove();
        return WriteOutcome::failed(path, why);
    }
    return {};
}

} // namespace

WriteOutcome writeWholeFile(const QString& path, const QByteArray& bytes, Sync sync)
{
    if (sync == Sync::Copy)
        return writeCopy(path, bytes);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteOutcome::failed(path, file.errorString());
    // A write cut off (a full disk, a size limit) may end short without an error, and a buffered
    // one may fail only when flushed: the whole length must be on disk before the rename.
    const bool whole = file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
    if (!whole) {
        const QString reason =
            file.error() != QFileDevice::NoError
                ? file.errorString()
                : QObject::tr("Only part of the file could be written; the disk may be full.");
        // Cancelling discards the temporary file, so the file at the path keeps its old content.
        file.cancelWriting();
        return WriteOutcome::failed(path, reason);
    }
    if (!file.commit())
        return WriteOutcome::failed(path, file.errorString());
    return {};
}

WriteOutcome makeFolder(const QString& path)
{
    const QFileInfo info(path);
    // Tested first so that a plain file in the way gets its own message; a folder already there
    // passes on to mkpath, which succeeds for it.
    if (info.exists() && !info.isDir())
        return WriteOutcome::failed(path, QObject::tr("A file of that name is in the way."));
    if (!QDir().mkpath(path))
        return WriteOutcome::failed(path, QObject::tr("The folder could not be made."));
    return {};
}

} // namespace export_text
