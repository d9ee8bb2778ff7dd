#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPDF;
class QPDFObjectHandle;

namespace testpdf
{

// A font as the test writes it: its dictionary in PDF syntax and the streams that go with it.
struct FontSpec {
    QByteArray dictionary;
    QByteArray toUnicode;    // CMap text of a /ToUnicode stream; empty for none
    QByteArray encodingCMap; // an embedded /Encoding CMap of a Type0 font; empty for none
    bool compressed = false; // Flate-compress the streams
    QByteArray fontFile2;    // an embedded TrueType program, put in the /FontDescriptor; empty for none

    // A standard Type1 font, with /Encoding set to the name when one is given.
    static FontSpec type1(const char* baseFont = "Courier", const char* encoding = nullptr);
    // A non-symbolic TrueType font with WinAnsiEncoding.
    static FontSpec trueTypeWinAnsi(const char* baseFont = "CourierNewPSMT");
    // A Type1 font whose encoding dictionary has these differences (PDF array syntax).
    static FontSpec withDifferences(const char* differences, const char* baseEncoding = nullptr);
    // The standard Symbol font, without an encoding.
    static FontSpec symbol();
    // A Type0 font with Identity-H, or another predefined encoding name.
    static FontSpec type0(const char* encoding = "Identity-H");

    FontSpec& withToUnicode(const QByteArray& cmap);
};

using FontList = QList<QPair<QByteArray, FontSpec>>; // resource name (no "/"), font

// The text of a ToUnicode CMap with the given codespace and mapping sections.
QByteArray toUnicodeCMap(const QByteArray& codespace, const QByteArray& bfchar, const QByteArray& bfrange);

struct PageSpec {
    QByteArray contents;
    FontList fonts;                 // the page's own Font resources; none when empty
    std::optional<QRectF> mediaBox; // default: the builder's (Letter)
    std::optional<QRectF> cropBox;
    bool compressed = false;
    QByteArray formContents;        // a form object /Fm1 in the page's resources, drawn or not
    QList<QByteArray> contentParts; // when set: /Contents is an array of these streams
};

// Writes small PDF files for the tests with the PDF library alone.
class PdfBuilder
{
public:
    enum class Encryption { None, R4, R6 };

    PdfBuilder& addPage(const PageSpec& page);
    qsizetype pageCount() const { return m_pages.size(); }
    // A page with these contents and the Courier font as /F1.
    PdfBuilder& addPage(const QByteArray& contents);
    // Fonts on the /Pages node, which the pages inherit.
    PdfBuilder& setInheritedFonts(const FontList& fonts);
    PdfBuilder& setMediaBox(const QRectF& box);
    PdfBuilder& encrypt(Encryption encryption, const QByteArray& userPassword,
                        const QByteArray& ownerPassword);

    QByteArray toBytes() const;
    // Writes the document and answers the path; the folder must outlive the use.
    QString writeTo(const QString& folder, const QString& fileName = QStringLiteral("test.pdf")) const;

    static QByteArray notAPdf();
    static QByteArray zeroPages();
    // A font object made in a document, for decoder tests.
    static QPDFObjectHandle makeFont(QPDF& document, const FontSpec& font);
    static FontList courier();

private:
    QList<PageSpec> m_pages;
    FontList m_inheritedFonts;
    QRectF m_mediaBox{0, 0, 612, 792};
    Encryption m_encryption = Encryption::None;
    QByteArray m_userPassword;
    QByteArray m_ownerPassword;
};

// A TrueType program of four glyphs (the missing one, a blank, A and B) at 1000 units to the em,
// with the given advances, and a character map of the given platform: Windows Unicode (3, 1) in
// format 4, or Macintosh (1, 0) in format 0, both mapping blank, A and B.
QByteArray trueTypeProgram(const std::vector<quint32>& advances, quint32 platform);

// Writes bytes to a file in the folder and answers its path.
QString writeFile(const QString& folder, const QString& fileName, const QByteArray& bytes);

} // namespace testpdf
