#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <initializer_list>
#include <optional>

// Text helpers of the post-production exports: the escaping of values placed in their XML, the
// line writer that lays out their fixed, tab-indented lines, and the whole-file write that leaves
// nothing half-written.
namespace export_text
{

// Every "&" becomes "&amp;", then every "<" "&lt;", then every ">" "&gt;"; the characters XML 1.0
// does not allow are dropped (XmlText::escape); quotes and every other character stay as they are.
QString replaceXMLReserved(const QString& text);

// A value as it goes between tags: the characters XML 1.0 does not allow (controls other than
// tab, line feed and carriage return, lone surrogates, U+FFFE and U+FFFF) are dropped, the three
// reserved characters escaped as replaceXMLReserved does, and a carriage return written "&#13;"
// so that a reader gets it back instead of a normalised line end.
QString elementValue(const QString& text);
// A value as it goes between the double quotes of an attribute: as elementValue, with '"' as
// "&quot;" and tab, line feed and carriage return as character references, which a reader's
// attribute normalisation leaves standing.
QString attributeValue(const QString& text);

// A held "MM/dd/yyyy HH:mm:ss" text as "yyyy-MM-ddTHH:mm:ss"; "" for a text that does not read.
QString stamp(const QString& held);
// A held "MM/dd/yyyy" date as "yyyy-MM-dd"; "" for a text that does not read.
QString isoDate(const QString& held);
// "%f": six decimals.
QString decimals(double value);

// The lines of one export document. Each element name has its number of leading tabs in the
// dialect's table; an element line is its tabs, the opening tag, the value, the closing tag and a
// line feed, a container line its tabs and one tag. Where one name stands at two depths the table
// holds it under a key of its own ("scene@related") and the line is written with the name before
// the "@".
class XmlLines
{
public:
    struct Indent {
        const char* key;
        int tabs;
    };
    explicit XmlLines(std::initializer_list<Indent> table);

    // The element with an already escaped (or plain) value.
    void element(const char* key, const QString& value);
    // The element with the value escaped by elementValue.
    void escaped(const char* key, const QString& value);
    // "Y" for 1, "N" for 0, no line for any other value.
    void flag(const char* key, qint64 value);
    void open(const char* key);
    void close(const char* key);
    // A line of its own at the key's tabs, as it stands.
    void raw(const char* key, const QString& line);
    // A line with no tabs, as it stands, with its line feed.
    void fixed(const QString& line);
    // The closing root tag, without a line feed: the document is then complete.
    void end(const QString& rootTag);

    const QByteArray& bytes() const { return m_bytes; }
    int tabsOf(const char* key) const;

private:
    void tabs(const char* key);
    static QByteArray tagOf(const char* key);

    QHash<QByteArray, int> m_tabs;
    QByteArray m_bytes;
};

// The outcome of a write: whether it succeeded, and when not the path it could not write and why.
struct WriteOutcome {
    bool succeeded = true;
    QString path;
    QString reason;

    explicit operator bool() const { return succeeded; }
    static WriteOutcome failed(const QString& path, const QString& reason) { return {false, path, reason}; }
};

// Writes the whole file through a temporary file beside it, renamed over the target once every
// byte is written; on any failure the temporary file goes and a file already at the path stays as
// it was. ToDisk waits for the bytes to reach the disk before the rename; Copy, for the many
// files of an export that copies stored data (the photos), leaves that to the system.
enum class Sync { ToDisk, Copy };
WriteOutcome writeWholeFile(const QString& path, const QByteArray& bytes, Sync sync = Sync::ToDisk);
// Makes the folder with any missing folders above it; fails when something else stands there or
// it cannot be made.
WriteOutcome makeFolder(const QString& path);

} // namespace export_text
