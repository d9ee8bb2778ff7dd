#pragma once

#include <QByteArray>
#include <QHash>

#include <memory>

class PdfFont;
class PdfFontCache;
class QPDFObjectHandle;

// The fonts of one page's Font resource dictionary, by resource name (without the "/").
class PdfFontCollection
{
public:
    static std::shared_ptr<PdfFontCollection> fromFontDictionary(QPDFObjectHandle& fonts,
                                                                 PdfFontCache& cache);

    // None when the page has no font of that name.
    std::shared_ptr<PdfFont> font(const QByteArray& name) const { return m_fonts.value(name); }
    qsizetype count() const { return m_fonts.size(); }

private:
    QHash<QByteArray, std::shared_ptr<PdfFont>> m_fonts;
};
