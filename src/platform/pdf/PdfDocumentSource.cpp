#include "platform/pdf/PdfDocumentSource.h"

#include "platform/pdf/Qpdf.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{

// Larger files are read from the disk as the library goes.
constexpr qint64 MaximumInMemoryBytes = qint64(256) << 20;

struct Box {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
};

std::optional<Box> normalisedBox(QPDFObjectHandle box)
{
    if (box.isNull() || !box.isRectangle())
        return std::nullopt;
    const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    Box result{std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx),
               std::max(r.lly, r.ury)};
    if (!std::isfinite(result.left) || !std::isfinite(result.bottom) || !std::isfinite(result.right) ||
        !std::isfinite(result.top))
        return std::nullopt;
    return result;
}

} // namespace

PdfDocumentSource::PdfDocumentSource() = default;

PdfDocumentSource::~PdfDocumentSource()
{
    close();
}

void PdfDocumentSource::close()
{
    m_pages.clear();
    m_document.reset();
    m_bytes.clear();
}

void PdfDocumentSource::process(QPDF& document, const QByteArray& fileName, const char* password)
{
    // Read from memory when the file fits: the library then reads it without a system call each.
    if (!m_bytes.isEmpty())
        document.processMemoryFile(fileName.constData(), m_bytes.constData(), size_t(m_bytes.size()),
                                   password);
    else
        document.processFile(fileName.constData(), password);
}

PdfDocumentSource::OpenResult PdfDocumentSource::open(const QString& path, const QString& password)
{
    close();
    const QByteArray fileName = QFile::encodeName(path);
    QFile file(path);
    if (file.size() <= MaximumInMemoryBytes && file.open(QIODevice::ReadOnly))
        m_bytes = file.readAll();

    bool passwordNeeded = false;
    try {
        auto document = std::make_unique<QPDF>();
        document->setSuppressWarnings(true);
        process(*document, fileName, "");
        passwordNeeded = document->isEncrypted();
        m_document = std::move(document);
    } catch (const QPDFExc& error) {
        if (error.getErrorCode() != qpdf_e_password)
            return OpenResult::NotAPdfDocument;
        passwordNeeded = true;
    } catch (const std::exception&) {
        return OpenResult::NotAPdfDocument;
    }

    // An encrypted document is always opened again with the given password, so a wrong password is
    // refused even where the empty one would have opened it.
    if (passwordNeeded) {
        m_document.reset();
        try {
            auto document = std::make_unique<QPDF>();
            document->setSuppressWarnings(true);
            const QByteArray secret = password.toUtf8();
            process(*document, fileName, secret.constData());
            m_document = std::move(document);
        } catch (const QPDFExc& error) {
            close();
            return error.getErrorCode() == qpdf_e_password ? OpenResult::WrongPassword
                                                           : OpenResult::NotAPdfDocument;
        } catch (const std::exception&) {
            close();
            return OpenResult::NotAPdfDocument;
        }
    }

    try {
        m_pages = QPDFPageDocumentHelper(*m_document).getAllPages();
    } catch (const std::exception&) {
        close();
        return OpenResult::NotAPdfDocument;
    }
    if (m_pages.empty()) {
        close();
        return OpenResult::NoPages;
    }
    return OpenResult::Opened;
}

QPDFPageObjectHelper& PdfDocumentSource::page(qint64 index)
{
    return m_pages.at(size_t(index));
}

std::optional<QSizeF> PdfDocumentSource::paperSize(QPDFPageObjectHelper& page)
{
    try {
        const std::optional<Box> media = normalisedBox(page.getMediaBox());
        std::optional<Box> crop = normalisedBox(page.getCropBox());
        if (!crop)
            crop = media;
        if (!crop)
            return std::nullopt;
        Box box = *crop;
        if (media) {
            box.left = std::max(box.left, media->left);
            box.bottom = std::max(box.bottom, media->bottom);
            box.right = std::min(box.right, media->right);
            box.top = std::min(box.top, media->top);
        }
        return QSizeF(std::max(0.0, box.right - box.left), std::max(0.0, box.top - box.bottom));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
