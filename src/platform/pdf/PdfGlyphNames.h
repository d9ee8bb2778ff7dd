#pragma once

#include "platform/pdf/PdfEncodingTables.h"

#include <QByteArray>
#include <QString>

// Glyph names to Unicode: the names of the standard encodings, "uniXXXX..." and "uXXXX" to
// "uXXXXXX"; a suffix after "." is dropped and the parts of a name joined by "_" are each mapped.
namespace PdfGlyphNames
{

// Null when the name means nothing known.
QString unicodeForGlyphName(const QByteArray& name);

// The Unicode text of a code in one of the standard encodings; null for an unused code.
QString unicodeForCode(PdfEncodingTables::Encoding encoding, int code);

// The glyph name of a code in one of the standard encodings; empty for an unused code.
QByteArray glyphNameForCode(PdfEncodingTables::Encoding encoding, int code);

} // namespace PdfGlyphNames
