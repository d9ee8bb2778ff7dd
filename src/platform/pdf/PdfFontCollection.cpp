/*
 * Builds a page's lookup of fonts by resource name, each taken from the cache so that one already
 * read is shared.
 */
#include "platform/pdf/PdfFontCollection.h"

#include "platform/pdf/PdfFont.h"
#include "platform/pdf/PdfFontCache.h"
#include "platform/pdf/Qpdf.h"

#include <exception>

std::shared_ptr<PdfFontCollection> PdfFontCollection::fromFontDictionary(QPDFObjectHandle& fonts,
                                                                         PdfFontCache& cache)
{
    if (!fonts.isDictionary())
        return nullptr;
    auto collection = std::make_shared<PdfFontCollection>();
    for (const std::string& key : fonts.getKeys()) {
        // Caught entry by entry, so that one damaged font does not lose the rest.
        try {
            QPDFObjectHandle font = fonts.getKey(key);
            if (!font.isDictionary())
                continue;
            // Names lose their slash here: "/F1" is stored as "F1".
            collection->m_fonts.insert(QByteArray::fromStdString(key.substr(1)), cache.font(font));
        } catch (const std::exception&) {
            // A font that cannot be reached is left out of the collection.
        }
    }
    return collection;
}
