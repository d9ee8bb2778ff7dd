#pragma once

#include "platform/pdf/PdfCMap.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPDFObjectHandle;
class PdfFontCache;

// One font of a PDF page as far as text extraction needs it: how its strings split into codes, the
// Unicode text of each code and, for a font that is not set in fixed 600/1000-em cells as Courier
// is, the advance of each code. It is read completely when made and holds nothing of the document.
class PdfFont
{
public:
    // How a composite font's strings split into codes.
    enum class CodeSplit { OneByte, TwoBytes, UCS2, UTF16, CodespaceRanges };

    // Reads a font dictionary. Damaged parts are skipped; the font then falls back to plain codes.
    static std::shared_ptr<PdfFont> read(QPDFObjectHandle& fontDictionary, PdfFontCache& cache);

    bool isComposite() const { return m_split != CodeSplit::OneByte; }
    CodeSplit codeSplit() const { return m_split; }

    // The text of a string operand: one or more characters per code, U+FFFD for a code nothing maps.
    QString decode(const std::string& bytes) const;

    // The font's own advances are known: a simple font with /Widths (or a TrueType font without them
    // whose embedded program has its advances), or a composite font with an Identity encoding and
    // its CID widths, whose advances are not all Courier's 600/1000 em.
    // Without them a text is measured as Courier.
    bool hasOwnWidths() const { return m_hasOwnWidths; }
    // The advance of a string operand in em (1000 glyph units), the codes' widths summed; 0 when
    // the font's own widths are not known.
    double advance(const std::string& bytes) const;
    // The advance of a blank in em; 0 when not known.
    double blankAdvance() const { return m_blankAdvance; }

private:
    PdfFont() = default;
    void appendSimpleCodeText(QString& text, unsigned char code) const;
    // The one unit of a code by the encoding alone, for a code whose text is not longer.
    char16_t simpleCodeUnit(unsigned char code) const;
    void readSimpleWidths(QPDFObjectHandle& font);
    // A TrueType font without /Widths: the advances of its embedded program (FontFile2), each code
    // taken to its glyph as a reader does.
    bool readProgramWidths(QPDFObjectHandle& font);
    void readCompositeWidths(QPDFObjectHandle& font);
    // Keeps the widths only when they are not all the fixed cell of Courier.
    void settleWidths(bool anyOtherThanCourier);
    double cidWidth(quint32 cid) const;

public:
    // A simple font's text of each code by its encoding, kept small: most codes are one UTF-16
    // unit, and a font is read for every page that has its own copy of it.
    struct EncodingTable {
        enum Kind : quint8 { None, OneUnit, Longer };
        std::array<char16_t, 256> units{};
        std::array<Kind, 256> kinds{};
        std::vector<std::pair<unsigned char, QString>> longer; // texts other than one unit

        void set(unsigned char code, const QString& text);
    };

private:
    CodeSplit m_split = CodeSplit::OneByte;
    bool m_identity = false; // a composite font whose codes are its CIDs
    bool m_hasOwnWidths = false;
    std::array<float, 256> m_simpleWidths{}; // em, by code
    struct CidWidths {
        quint32 first = 0;
        quint32 last = 0;
        std::vector<float> widths; // one for each CID, or one for the whole range
    };
    std::vector<CidWidths> m_cidWidths; // in the order of /W; the first that holds a CID counts
    float m_defaultWidth = 0.0f;        // em: /MissingWidth, or a composite font's /DW
    double m_blankAdvance = 0.0;
    std::shared_ptr<const PdfCMap> m_toUnicode;
    std::shared_ptr<const PdfCMap> m_encodingCMap;
    EncodingTable m_encoding;
};
