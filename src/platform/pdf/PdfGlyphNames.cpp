/*
 * Turns glyph names, and codes of the predefined encodings, into Unicode text. A name is cut at
 * its first dot and split at underscores, and each part is looked up in the glyph table before its
 * hex digits are parsed. A code goes through its encoding's table to an entry of that same glyph
 * table. Whatever cannot be mapped gives an empty result, and no state is kept between calls.
 */
#include "platform/pdf/PdfGlyphNames.h"

#include "platform/pdf/PdfSyntax.h"

#include <QList>

#include <algorithm>
#include <cstring>

namespace PdfGlyphNames
{

namespace
{

int hexValue(char c)
{
    return PdfSyntax::hexDigit(c);
}

bool isScalar(quint32 value)
{
    return value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

void appendScalar(QString& text, quint32 value)
{
    // One QChar holds 16 bits, so a larger value has to become a surrogate pair.
    if (value > 0xFFFF) {
        const char32_t scalar = value;
        text += QString::fromUcs4(&scalar, 1);
    } else {
        text += QChar(char16_t(value));
    }
}

const PdfEncodingTables::GlyphNameEntry* findName(const QByteArray& name)
{
    using PdfEncodingTables::glyphNameCount;
    using PdfEncodingTables::glyphNames;
    const auto* end = glyphNames + glyphNameCount;
    // The binary search relies on the table being sorted in strcmp order. It stops at the first
    // name not less than the key, so equality is still to be checked.
    const auto* found = std::lower_bound(glyphNames, end, name.constData(),
                                         [](const PdfEncodingTables::GlyphNameEntry& entry, const char* key) {
                                             return std::strcmp(entry.name, key) < 0;
                                         });
    if (found != end && std::strcmp(found->name, name.constData()) == 0)
        return found;
    return nullptr;
}

// "uni" followed by groups of four upper-case hex digits, each a BMP value outside the surrogates.
bool appendUniName(QString& text, const QByteArray& name)
{
    if (!name.startsWith("uni") || name.size() < 7 || (name.size() - 3) % 4 != 0)
        return false;
    // Collected apart, so that a bad later group leaves the caller's text untouched: "uni00410042"
    // gives "AB", but "uni0041D800" adds nothing.
    QString parsed;
    for (qsizetype at = 3; at < name.size(); at += 4) {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = name.at(at + i);
            const int digit = hexValue(c);
            if (digit < 0 || (c >= 'a' && c <= 'f'))
                return false;
            value = value * 16 + quint32(digit);
        }
        if (!isScalar(value))
            return false;
        appendScalar(parsed, value);
    }
    text += parsed;
    return true;
}

// "u" followed by four to six upper-case hex digits.
bool appendUName(QString& text, const QByteArray& name)
{
    if (!name.startsWith('u') || name.size() < 5 || name.size() > 7)
        return false;
    quint32 value = 0;
    for (qsizetype at = 1; at < name.size(); ++at) {
        const char c = name.at(at);
        const int digit = hexValue(c);
        if (digit < 0 || (c >= 'a' && c <= 'f'))
            return false;
        value = value * 16 + quint32(digit);
    }
    // Six digits can reach 0xFFFFFF, beyond the last code point 0x10FFFF.
    if (!isScalar(value))
        return false;
    appendScalar(text, value);
    return true;
}

bool appendComponent(QString& text, const QByteArray& component)
{
    if (component.isEmpty())
        return false;
    if (const auto* entry = findName(component)) {
        text += QChar(entry->unicode);
        return true;
    }
    // A failed attempt appends nothing, so the next form can be tried on the same text.
    return appendUniName(text, component) || appendUName(text, component);
}

} // namespace

QString unicodeForGlyphName(const QByteArray& name)
{
    // A suffix does not change the text: "uni0041.alt" reads as "uni0041", while ".notdef" becomes
    // empty and maps to nothing.
    QByteArray base = name;
    const qsizetype dot = base.indexOf('.');
    if (dot >= 0)
        base.truncate(dot);
    if (base.isEmpty())
        return QString();

    QString text;
    bool mapped = false;
    // The call stands left of the || so that it runs for every part even after one has mapped.
    // Unknown parts are skipped and the others keep their text.
    for (const QByteArray& component : base.split('_'))
        mapped = appendComponent(text, component) || mapped;
    return mapped ? text : QString();
}

QByteArray glyphNameForCode(PdfEncodingTables::Encoding encoding, int code)
{
    if (code < 0 || code > 255)
        return QByteArray();
    // Entries count from 1, as 0 marks a code without a glyph; hence the index - 1 below.
    const quint16 index = PdfEncodingTables::encodingGlyphs[encoding][code];
    if (index == 0)
        return QByteArray();
    return QByteArray(PdfEncodingTables::glyphNames[index - 1].name);
}

// Going through glyphNameForCode and unicodeForGlyphName instead would lose the encoding, and with
// it the Symbol exceptions.
QString unicodeForCode(PdfEncodingTables::Encoding encoding, int code)
{
    if (code < 0 || code > 255)
        return QString();
    const quint16 index = PdfEncodingTables::encodingGlyphs[encoding][code];
    if (index == 0)
        return QString();
    const PdfEncodingTables::GlyphNameEntry& entry = PdfEncodingTables::glyphNames[index - 1];
    // The Symbol font's Greek letters, whose names the general list gives to other characters.
    if (encoding == PdfEncodingTables::Symbol) {
        if (std::strcmp(entry.name, "Delta") == 0)
            return QString(QChar(0x0394));
        if (std::strcmp(entry.name, "Omega") == 0)
            return QString(QChar(0x03A9));
        if (std::strcmp(entry.name, "mu") == 0)
            return QString(QChar(0x03BC));
    }
    return QString(QChar(entry.unicode));
}

} // namespace PdfGlyphNames
