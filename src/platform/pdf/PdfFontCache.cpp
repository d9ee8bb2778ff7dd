#include "platform/pdf/PdfFontCache.h"

#include "platform/pdf/PdfCMap.h"
#include "platform/pdf/PdfFont.h"
#include "platform/pdf/PdfStreamData.h"

#include <qpdf/Buffer.hh>

#include <exception>
#include <optional>

namespace
{

// What a font's content key reaches at most: objects nested this deep, a key this long, and
// streams this long, which count by their content; a longer stream (an embedded font program)
// counts as the object it is.
constexpr int MaximumContentDepth = 8;
constexpr size_t MaximumContentKeyBytes = size_t(64) << 10;
constexpr long long MaximumContentStreamBytes = 16 << 10;

// Appends to the key everything of the object the font reader could read, following references;
// false when the object is nested too deep (or refers to itself) or the key grows too long.
bool appendFontContent(QPDFObjectHandle object, std::string& key, int depth)
{
    if (depth > MaximumContentDepth || key.size() > MaximumContentKeyBytes)
        return false;
    if (object.isStream()) {
        QPDFObjectHandle length = object.getDict().getKey("/Length");
        if (!length.isInteger() || length.getIntValue() < 0 ||
            length.getIntValue() > MaximumContentStreamBytes) {
            const QPDFObjGen id = object.getObjGen();
            key += "stream " + std::to_string(id.getObj()) + ' ' + std::to_string(id.getGen());
            return true;
        }
        key += "stream";
        if (!appendFontContent(object.getDict(), key, depth + 1))
            return false;
        const std::shared_ptr<Buffer> data = object.getRawStreamData();
        key += std::to_string(data->getSize()) + ':';
        key.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        return true;
    }
    if (object.isArray()) {
        key += '[';
        const int count = object.getArrayNItems();
        for (int i = 0; i < count; ++i) {
            if (!appendFontContent(object.getArrayItem(i), key, depth + 1))
                return false;
            key += ' ';
        }
        key += ']';
        return true;
    }
    if (object.isDictionary()) {
        key += "<<";
        for (const auto& [name, value] : object.getDictAsMap()) {
            key += name + ' ';
            if (!appendFontContent(value, key, depth + 1))
                return false;
            key += ' ';
        }
        key += ">>";
        return true;
    }
    key += object.unparseResolved();
    return true;
}

// The content of a font dictionary as one text: two dictionaries of the same text read as the
// same font. None when it cannot be told.
std::optional<std::string> fontContentKey(QPDFObjectHandle& fontDictionary)
{
    try {
        std::string key;
        if (appendFontContent(fontDictionary, key, 0))
            return key;
    } catch (const std::exception&) {
        // A damaged font is read as the object it is.
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<PdfFont> PdfFontCache::font(QPDFObjectHandle fontDictionary)
{
    const QPDFObjGen id = fontDictionary.getObjGen();
    if (id.isIndirect()) {
        const auto found = m_fonts.find(id);
        if (found != m_fonts.end())
            return found->second;
    }
    const std::optional<std::string> content = fontContentKey(fontDictionary);
    if (content) {
        const auto found = m_fontsByContent.find(*content);
        if (found != m_fontsByContent.end()) {
            if (id.isIndirect())
                m_fonts.emplace(id, found->second);
            return found->second;
        }
    }
    std::shared_ptr<PdfFont> font = PdfFont::read(fontDictionary, *this);
    if (id.isIndirect())
        m_fonts.emplace(id, font);
    if (content)
        m_fontsByContent.emplace(*content, font);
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
