#pragma once

#include "platform/pdf/Qpdf.h"

#include <map>
#include <memory>
#include <string>

class PdfCMap;
class PdfFont;

// The fonts and character maps of one import, keyed by their objects in the document, so that each
// is read once however many pages use it. A font whose dictionary is another object with the same
// content (a writer that gives every page its own copy of its fonts) is read once too.
class PdfFontCache
{
public:
    std::shared_ptr<PdfFont> font(QPDFObjectHandle fontDictionary);
    // The map of a CMap stream; none when the stream cannot be read or is larger than the limit.
    std::shared_ptr<const PdfCMap> cmap(QPDFObjectHandle stream);

private:
    std::map<QPDFObjGen, std::shared_ptr<PdfFont>> m_fonts;
    std::map<std::string, std::shared_ptr<PdfFont>> m_fontsByContent;
    std::map<QPDFObjGen, std::shared_ptr<const PdfCMap>> m_cmaps;
};
