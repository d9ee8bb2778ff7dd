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

// One font of a PDF page as far as text extraction needs it: how its strings split into codes and
// the Unicode text of each code. It is read completely when made and holds nothing of the document.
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

private:
    PdfFont() = default;
    void appendSimpleCodeText(QString& text, unsigned char code) const;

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
    std::shared_ptr<const PdfCMap> m_toUnicode;
    std::shared_ptr<const PdfCMap> m_encodingCMap;
    EncodingTable m_encoding;
};
