#pragma once

#include <QtGlobal>

// The glyph names of the standard PDF encodings and the Unicode value of every such name.
namespace PdfEncodingTables
{

enum Encoding { Standard = 0, WinAnsi, MacRoman, MacExpert, Symbol, ZapfDingbats };

struct GlyphNameEntry {
    const char* name;
    char16_t unicode;
};

// Sorted by name (byte order), for binary search.
extern const GlyphNameEntry glyphNames[];
extern const int glyphNameCount;

// Per encoding and code: 1 + the index of the code's glyph name in glyphNames, 0 for an unused code.
extern const quint16 encodingGlyphs[6][256];

} // namespace PdfEncodingTables
