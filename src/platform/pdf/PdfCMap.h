#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

// A character map as a PDF font carries it: the codespace ranges that split a string into codes of
// one to four bytes, and the Unicode text of codes (bfchar and bfrange). Ranges stay intervals; no
// range is ever expanded into single entries. Only the first MaximumEntries entries are read.
class PdfCMap
{
public:
    static constexpr qsizetype MaximumStreamBytes = 4 * 1024 * 1024;
    static constexpr int MaximumEntries = 65536;

    struct CodespaceRange {
        int length = 0; // bytes, 1 to 4
        unsigned char low[4] = {0, 0, 0, 0};
        unsigned char high[4] = {0, 0, 0, 0};
    };

    // Reads the map from its decoded text. Anything it does not understand is skipped.
    static PdfCMap parse(const QByteArray& data);

    const std::vector<CodespaceRange>& codespaceRanges() const { return m_codespaceRanges; }
    bool hasCodespaceOfLength(int length) const;
    bool hasMappings() const { return !m_chars.isEmpty() || !m_ranges.empty(); }

    // The first codespace range that the bytes at data match: its length and the code, or 0.
    int matchCodespace(const unsigned char* data, qsizetype available, quint32& code) const;

    // The Unicode text of a code of the given byte length; null when the map has none.
    QString unicodeFor(int length, quint32 code) const;
    // The same text appended to text; false, and nothing appended, when the map has none.
    bool appendUnicodeFor(int length, quint32 code, QString& text) const;

private:
    struct Range {
        int length = 0;
        quint32 low = 0;
        quint32 high = 0;
        qsizetype order = 0;        // position in the file, to keep the sort stable
        QString start;              // the first code's text; its last unit counts up
        std::vector<QString> array; // or one text per code
    };

    static quint64 key(int length, quint32 code) { return (quint64(length) << 32) | code; }
    void finish();

    std::vector<CodespaceRange> m_codespaceRanges;
    QHash<quint64, QString> m_chars;
    std::vector<Range> m_ranges; // sorted by (length, low)
};
