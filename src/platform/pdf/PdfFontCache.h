#pragma once

#include "platform/pdf/Qpdf.h"

#include <map>
#include <memory>

class PdfCMap;
class PdfFont;

// The fonts and character maps of one import, keyed by their objects in the document, so that each
// is read once however many pages use it.
class PdfFontCache
{
public:
    std::shared_ptr<PdfFont> font(QPDFObjectHandle fontDictionary);
    // The map of a CMap stream; none when the stream cannot be read or is larger than the limit.
    std::shared_ptr<const PdfCMap> cmap(QPDFObjectHandle stream);

private:
    std::map<QPDFObjGen, std::shared_ptr<PdfFont>> m_fonts;
    std::map<QPDFObjGen, std::shared_ptr<const PdfCMap>> m_cmaps;
};
