/*
 * Reads one XML document from memory with QXmlStreamReader and hands its elements and text to a
 * delegate. A document declared as windows-1252 or MacRoman is first decoded here and encoded
 * again as UTF-8, with its declaration rewritten to match, before the reader sees it. The loop
 * then forwards element starts, text and element ends as they come, so the delegate has already
 * received what precedes an error when the parse reports failure.
 */
#include "import/XMLEventParser.h"

#include "store/Utilities.h"

#include <QXmlStreamReader>

namespace
{

// MacRoman codes 128 to 255.
constexpr char16_t macRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

enum class SingleByteEncoding { None, Windows1252, MacRoman };

bool hasByteOrderMark(const QByteArray& data)
{
    return data.startsWith("\xEF\xBB\xBF") || data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE");
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// None stands for any other name, UTF-8 included, and leaves the decoding to the reader.
SingleByteEncoding encodingNamed(const QByteArray& name)
{
    const QByteArray lower = name.toLower();
    if (lower == "windows-1252" || lower == "cp1252")
        return SingleByteEncoding::Windows1252;
    if (lower == "macintosh" || lower == "macroman" || lower == "x-mac-roman")
        return SingleByteEncoding::MacRoman;
    return SingleByteEncoding::None;
}

// Gives one UTF-16 unit for each byte. Below 0x80 both encodings agree with ASCII; from 0xA0 on
// windows-1252 agrees with Unicode, so 0xE9 comes back as U+00E9, and just 0x80 to 0x9F need the
// conversion table.
char16_t decodedByte(unsigned char byte, SingleByteEncoding encoding)
{
    if (byte < 0x80)
        return byte;
    if (encoding == SingleByteEncoding::MacRoman)
        return macRomanHigh[byte - 0x80];
    if (byte >= 0xA0)
        return byte; // Latin-1 above the Windows block
    const int code = Utilities::convertFromWindows(byte);
    // A byte without a usable code becomes U+FFFD, the replacement character, instead of vanishing
    // from the text.
    return code > 0 && code <= 0xFFFF ? char16_t(code) : char16_t(0xFFFD);
}

} // namespace

XMLEventParser::XMLEventParser(const QByteArray& data) : m_data(data) {}

QByteArray XMLEventParser::preparedInput(const QByteArray& data)
{
    // A byte-order mark outranks the declaration, and a declaration counts only when it starts at
    // the first byte.
    if (hasByteOrderMark(data) || !data.startsWith("<?xml"))
        return data;
    const qsizetype declarationEnd = data.indexOf("?>");
    if (declarationEnd < 0)
        return data;

    // encoding = "name" (or 'name') inside the declaration.
    const QByteArray declaration = data.left(declarationEnd);
    const qsizetype keyword = declaration.indexOf("encoding");
    if (keyword < 0)
        return data;
    // sizeof includes the terminating null, hence the minus one.
    qsizetype i = keyword + qsizetype(sizeof("encoding") - 1);
    while (i < declaration.size() && isXmlSpace(declaration.at(i)))
        ++i;
    if (i >= declaration.size() || declaration.at(i) != '=')
        return data;
    ++i;
    while (i < declaration.size() && isXmlSpace(declaration.at(i)))
        ++i;
    if (i >= declaration.size() || (declaration.at(i) != '"' && declaration.at(i) != '\''))
        return data;
    const char quote = declaration.at(i);
    const qsizetype nameStart = i + 1;
    // The name must close with the kind of quote that opened it, and within the declaration.
    const qsizetype nameEnd = declaration.indexOf(quote, nameStart);
    if (nameEnd < 0)
        return data;
    const SingleByteEncoding encoding = encodingNamed(declaration.mid(nameStart, nameEnd - nameStart));
    if (encoding == SingleByteEncoding::None)
        return data;

    QString text;
    text.reserve(data.size());
    const auto appendDecoded = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            text.append(QChar(decodedByte(static_cast<unsigned char>(data.at(k)), encoding)));
    };
    // The keyword, its value and both quotes are replaced as one piece: encoding='macroman'
    // becomes encoding="UTF-8" and the rest of the declaration stays. With the old name left in,
    // the reader would decode the UTF-8 bytes by the wrong encoding.
    appendDecoded(0, keyword);
    text.append(QLatin1String("encoding=\"UTF-8\""));
    appendDecoded(nameEnd + 1, data.size());
    return text.toUtf8();
}

bool XMLEventParser::parse()
{
    m_errorString.clear();
    QXmlStreamReader reader(preparedInput(m_data));
    // With namespaces off, an undeclared prefix is no error and stays part of the reported name.
    reader.setNamespaceProcessing(false);

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Without a delegate the document is still read to its end, so the result tells
            // whether it is well-formed.
            if (!m_delegate)
                break;
            QHash<QString, QString> attributes;
            const QXmlStreamAttributes readAttributes = reader.attributes();
            for (const QXmlStreamAttribute& attribute : readAttributes)
                attributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
            const QString name = reader.qualifiedName().toString();
            m_delegate->parser(*this, name, QString(), name, attributes);
            break;
        }
        case QXmlStreamReader::Characters:
            // One stretch of text can arrive in several pieces; joining them is left to the
            // delegate.
            if (m_delegate && !reader.isCDATA())
                m_delegate->parser(*this, reader.text().toString());
            break;
        case QXmlStreamReader::EndElement:
            if (m_delegate) {
                const QString name = reader.qualifiedName().toString();
                m_delegate->parser(*this, name, QString(), name);
            }
            break;
        // Raising the error also ends the loop, because atEnd() is true once the reader has
        // failed.
        case QXmlStreamReader::EntityReference:
            // Left unresolved by the reader: declared nowhere we read, since nothing outside the
            // bytes is loaded.
            reader.raiseError(QStringLiteral("Entity '%1' not declared.").arg(reader.name().toString()));
            break;
        default:
            break;
        }
    }
    // The loop ends alike at the end of the document and at an error, a truncated document
    // included, so the two are told apart here.
    if (reader.hasError()) {
        m_errorString = reader.errorString();
        return false;
    }
    return true;
}
