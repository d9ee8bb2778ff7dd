#include "platform/pdf/PdfFontCache.h"

#include "platform/pdf/PdfCMap.h"
#include "platform/pdf/PdfFont.h"
#include "platform/pdf/PdfStreamData.h"

std::shared_ptr<PdfFont> PdfFontCache::font(QPDFObjectHandle fontDictionary)
{
    const QPDFObjGen id = fontDictionary.getObjGen();
    if (id.isIndirect()) {
        const auto found = m_fonts.find(id);
        if (found != m_fonts.end())
            return found->second;
    }
    std::shared_ptr<PdfFont> font = PdfFont::read(fontDictionary, *this);
    if (id.isIndirect())
        m_fonts.emplace(id, font);
    return font;
}

std::shared_ptr<const PdfCMap> PdfFontCache::cmap(QPDFObjectHandle stream)
{
    const QPDFObjGen id = stream.getObjGen();
    if (id.isIndirect()) {
        const auto found = m_cmaps.find(id);
        if (found != m_cmaps.end())
            return found->second;
    }
    std::shared_ptr<const PdfCMap> map;
    if (const std::optional<QByteArray> data = readLimitedStreamData(stream, PdfCMap::MaximumStreamBytes))
        map = std::make_shared<const PdfCMap>(PdfCMap::parse(*data));
    if (id.isIndirect())
        m_cmaps.emplace(id, map);
    return map;
}
