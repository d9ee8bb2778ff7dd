/*
 * Turns the text of a PDF character map into tables and looks up the Unicode text of character
 * codes in them. parse runs the tokenizer under a small section state and files single codes in a
 * hash, ranges and codespaces in vectors. finish() has to sort the ranges before the first
 * look-up, which searches them by halves. Byte length is part of a code's identity: one-byte 41
 * and two-byte 0041 are different codes. matchCodespace yields the length and code that the
 * look-ups take.
 */
#include "platform/pdf/PdfCMap.h"

#include "platform/pdf/PdfGlyphNames.h"
#include "platform/pdf/PdfSyntax.h"

#include <algorithm>

namespace
{

// The tokens of the PostScript-like CMap syntax that the reader needs.
struct Token {
    // End is the default kind, so a token returned untouched ends the reading. Other marks
    // punctuation the parser passes over.
    enum Kind { End, HexString, LiteralString, Name, ArrayBegin, ArrayEnd, Word, Other } kind = End;
    QByteArray value;
};

// Moves forward only: each next() uses up at least one byte until the data ends, then keeps giving
// End, so loops over it finish on damaged input too.
class Tokenizer
{
public:
    explicit Tokenizer(const QByteArray& data) : m_data(data) {}

    Token next()
    {
        skipSpaceAndComments();
        Token token;
        if (m_at >= m_data.size())
            return token;
        const char c = m_data.at(m_at);
        if (c == '<') {
            // Tested before the hex string, or a dictionary's opening would be read as hex digits
            // up to the next ">".
            if (m_at + 1 < m_data.size() && m_data.at(m_at + 1) == '<') {
                m_at += 2;
                token.kind = Token::Other;
                return token;
            }
            ++m_at;
            token.kind = Token::HexString;
            token.value = readHex();
            return token;
        }
        if (c == '>') {
            m_at += (m_at + 1 < m_data.size() && m_data.at(m_at + 1) == '>') ? 2 : 1;
            token.kind = Token::Other;
            return token;
        }
        if (c == '(') {
            ++m_at;
            token.kind = Token::LiteralString;
            token.value = readLiteral();
            return token;
        }
        if (c == '[' || c == ']') {
            ++m_at;
            token.kind = c == '[' ? Token::ArrayBegin : Token::ArrayEnd;
            return token;
        }
        if (c == '{' || c == '}' || c == ')') {
            ++m_at;
            token.kind = Token::Other;
            return token;
        }
        if (c == '/') {
            ++m_at;
            token.kind = Token::Name;
            token.value = readRegular();
            return token;
        }
        token.kind = Token::Word;
        token.value = readRegular();
        if (token.value.isEmpty()) {
            ++m_at; // a stray byte: skip it so the reader always moves on
            token.kind = Token::Other;
        }
        return token;
    }

private:
    static bool isSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
    }
    static bool isDelimiter(char c) { return PdfSyntax::isDelimiter(c); }
    static int hexDigit(char c) { return PdfSyntax::hexDigit(c); }

    void skipSpaceAndComments()
    {
        while (m_at < m_data.size()) {
            const char c = m_data.at(m_at);
            if (isSpace(c)) {
                ++m_at;
            } else if (c == '%') {
                while (m_at < m_data.size() && m_data.at(m_at) != '\n' && m_data.at(m_at) != '\r')
                    ++m_at;
            } else {
                break;
            }
        }
    }

    // Pairs digits into bytes; pending is the first digit of a pair, or -1. <0041> gives the bytes
    // 00 41, and an odd last digit is a high half: <4> gives 40. Characters that are no digits are
    // skipped, and a missing ">" reads to the end of the data.
    QByteArray readHex()
    {
        QByteArray bytes;
        int pending = -1;
        while (m_at < m_data.size()) {
            const char c = m_data.at(m_at++);
            if (c == '>')
                break;
            const int digit = hexDigit(c);
            if (digit < 0)
                continue;
            if (pending < 0) {
                pending = digit;
            } else {
                bytes.append(char(pending * 16 + digit));
                pending = -1;
            }
        }
        if (pending >= 0)
            bytes.append(char(pending * 16));
        return bytes;
    }

    // Counts nested parentheses so that an inner ")" does not end the string. A backslash only
    // adds the next byte as it stands; escapes are not decoded, which is enough because parse uses
    // no literal string's value.
    QByteArray readLiteral()
    {
        QByteArray bytes;
        int depth = 1;
        while (m_at < m_data.size()) {
            const char c = m_data.at(m_at++);
            if (c == '\\') {
                if (m_at < m_data.size())
                    bytes.append(m_data.at(m_at++));
                continue;
            }
            if (c == '(')
                ++depth;
            if (c == ')' && --depth == 0)
                break;
            bytes.append(c);
        }
        return bytes;
    }

    // Empty when the current byte is a delimiter; next() relies on that to spot a stray byte.
    QByteArray readRegular()
    {
        const qsizetype start = m_at;
        while (m_at < m_data.size() && !isSpace(m_data.at(m_at)) && !isDelimiter(m_data.at(m_at)))
            ++m_at;
        return m_data.mid(start, m_at - start);
    }

    // A reference, not a copy: the data must outlive the tokenizer.
    const QByteArray& m_data;
    qsizetype m_at = 0;
};

// Reads the bytes high byte first: 01 41 gives 0x0141, 321. Four bytes are the most a quint32
// holds; on refusal code is left as it was.
bool codeOf(const QByteArray& bytes, quint32& code)
{
    if (bytes.isEmpty() || bytes.size() > 4)
        return false;
    code = 0;
    for (char c : bytes)
        code = (code << 8) | quint32(uchar(c));
    return true;
}

// A destination text: UTF-16BE. A lone byte is taken as one code unit; a trailing odd byte is dropped.
QString textOfDestination(const QByteArray& bytes)
{
    if (bytes.size() == 1)
        return QString(QChar(char16_t(uchar(bytes.at(0)))));
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
        text += QChar(char16_t((uchar(bytes.at(at)) << 8) | uchar(bytes.at(at + 1))));
    return text;
}

// Kinds without a text give a null one, which parse and appendUnicodeFor take as "no mapping".
QString textOfToken(const Token& token)
{
    if (token.kind == Token::HexString)
        return textOfDestination(token.value);
    if (token.kind == Token::Name)
        return PdfGlyphNames::unicodeForGlyphName(token.value);
    return QString();
}

} // namespace

PdfCMap PdfCMap::parse(const QByteArray& data)
{
    PdfCMap map;
    Tokenizer tokenizer(data);
    int entries = 0;
    qsizetype order = 0;

    enum Section { None, Codespace, BfChar, BfRange } section = None;
    // The limit bounds the work on a huge map; what was read before it is kept and still sorted.
    for (Token token = tokenizer.next(); token.kind != Token::End && entries < MaximumEntries;
         token = tokenizer.next()) {
        if (token.kind == Token::Word) {
            if (token.value == "begincodespacerange")
                section = Codespace;
            else if (token.value == "beginbfchar")
                section = BfChar;
            else if (token.value == "beginbfrange")
                section = BfRange;
            else if (token.value.startsWith("end"))
                section = None;
            continue;
        }
        // An entry starts with a hex string. Skipping other tokens here brings the reader back in
        // step after a malformed entry.
        if (token.kind != Token::HexString || section == None)
            continue;

        if (section == Codespace) {
            const Token high = tokenizer.next();
            if (high.kind != Token::HexString || token.value.isEmpty() || token.value.size() > 4 ||
                high.value.size() != token.value.size())
                continue;
            CodespaceRange range;
            range.length = int(token.value.size());
            for (int i = 0; i < range.length; ++i) {
                range.low[i] = uchar(token.value.at(i));
                range.high[i] = uchar(high.value.at(i));
            }
            map.m_codespaceRanges.push_back(range);
            ++entries;
        } else if (section == BfChar) {
            // Read before the code is checked, so a refused code still uses up its whole pair.
            const Token destination = tokenizer.next();
            quint32 code = 0;
            if (!codeOf(token.value, code))
                continue;
            const QString text = textOfToken(destination);
            // The first mapping of a code stays; later duplicates are ignored.
            if (!text.isNull() && !map.m_chars.contains(key(int(token.value.size()), code)))
                map.m_chars.insert(key(int(token.value.size()), code), text);
            ++entries;
        } else if (section == BfRange) {
            const Token high = tokenizer.next();
            if (high.kind != Token::HexString)
                continue;
            Range range;
            // An invalid range is not left at once: its destination must be read first, or the hex
            // strings in it would pass for the next entry's codes.
            const bool valid = codeOf(token.value, range.low) && codeOf(high.value, range.high) &&
                               token.value.size() == high.value.size() && range.low <= range.high;
            range.length = int(token.value.size());
            range.order = order++;
            Token destination = tokenizer.next();
            if (destination.kind == Token::ArrayBegin) {
                // <05> to <07> wants 7 - 5 + 1 = 3 texts. In 32 bits the full four-byte range
                // would wrap to 0.
                const quint64 wanted = quint64(range.high) - range.low + 1;
                for (destination = tokenizer.next();
                     destination.kind != Token::ArrayEnd && destination.kind != Token::End &&
                     entries < MaximumEntries;
                     destination = tokenizer.next()) {
                    // Null texts are stored too, so that later elements keep their offset from the
                    // range's low code.
                    if (valid && range.array.size() < wanted)
                        range.array.push_back(textOfToken(destination));
                    ++entries;
                }
            } else if (destination.kind == Token::HexString) {
                range.start = textOfDestination(destination.value);
            }
            ++entries;
            // A range without a destination is dropped; appendUnicodeFor counts on this when it
            // takes the last unit of start.
            if (valid && (!range.start.isEmpty() || !range.array.empty()))
                map.m_ranges.push_back(std::move(range));
        }
    }
    map.finish();
    return map;
}

void PdfCMap::finish()
{
    // The same order as the search in appendUnicodeFor. Among ranges with equal starts the one
    // read last stands last, and the search picks it.
    std::sort(m_ranges.begin(), m_ranges.end(), [](const Range& a, const Range& b) {
        if (a.length != b.length)
            return a.length < b.length;
        if (a.low != b.low)
            return a.low < b.low;
        return a.order < b.order;
    });
}

bool PdfCMap::hasCodespaceOfLength(int length) const
{
    return std::any_of(m_codespaceRanges.begin(), m_codespaceRanges.end(),
                       [length](const CodespaceRange& range) { return range.length == length; });
}

// Ranges are tried in the order read, and the first match decides. Returns the bytes used, or 0
// with code untouched.
int PdfCMap::matchCodespace(const unsigned char* data, qsizetype available, quint32& code) const
{
    for (const CodespaceRange& range : m_codespaceRanges) {
        // Keeps the loop below from reading past the available bytes.
        if (range.length > available)
            continue;
        bool inside = true;
        quint32 value = 0;
        for (int i = 0; i < range.length && inside; ++i) {
            // Each byte has its own bounds: <8140> to <9FFC> takes 81 50 but not 82 10, whose
            // second byte is below 40, though 0x8210 lies between the two numbers.
            inside = data[i] >= range.low[i] && data[i] <= range.high[i];
            value = (value << 8) | data[i];
        }
        if (inside) {
            code = value;
            return range.length;
        }
    }
    return 0;
}

QString PdfCMap::unicodeFor(int length, quint32 code) const
{
    QString text;
    if (!appendUnicodeFor(length, code, text))
        return QString();
    return text;
}

// Adds to text only on success, so a caller can gather many codes in one string. A single mapping
// goes before a range that covers the same code.
bool PdfCMap::appendUnicodeFor(int length, quint32 code, QString& text) const
{
    const auto found = m_chars.constFind(key(length, code));
    if (found != m_chars.constEnd()) {
        if (found.value().isNull())
            return false;
        text += found.value();
        return true;
    }

    // The range starting nearest below the code.
    auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), std::make_pair(length, code),
                                  [](const std::pair<int, quint32>& wanted, const Range& range) {
                                      if (wanted.first != range.length)
                                          return wanted.first < range.length;
                                      return wanted.second < range.low;
                                  });
    if (after == m_ranges.begin())
        return false;
    // Only this one range is tried: with 10 to 50 and 20 to 25, code 30 meets the second, lies
    // past its end and gets no text.
    const Range& range = *(after - 1);
    if (range.length != length || code < range.low || code > range.high)
        return false;
    const quint32 offset = code - range.low;
    if (!range.array.empty()) {
        // An array may be shorter than its range; the codes past its end have no text.
        if (offset >= range.array.size() || range.array[offset].isNull())
            return false;
        text += range.array[offset];
        return true;
    }
    // Only the last UTF-16 unit counts up: low 05 with start 0041 gives 0043, "C", for code 07.
    // Past FFFF there is no carry into the unit before, and the code has no text.
    const quint32 last = quint32(range.start.back().unicode()) + offset;
    if (last > 0xFFFF)
        return false;
    // The start's text with its last unit counted up, appended without a copy of its own.
    text += QStringView(range.start).chopped(1);
    text += QChar(char16_t(last));
    return true;
}
