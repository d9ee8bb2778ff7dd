#include "platform/pdf/PdfDocumentSource.h"

#include "platform/pdf/Qpdf.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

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
    m_pageObjects.clear();
    m_pageRead.clear();
    m_document.reset();
    m_bytes.clear();
    m_password.fill('\0');
    m_password.clear();
    m_reopenable = false;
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

    m_fileName = fileName;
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
            m_password = password.toUtf8();
            process(*document, fileName, m_password.constData());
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
        // Pages the library made while listing them (a page object used twice) exist only in this
        // opening: such a document is kept open as it is.
        const std::map<QPDFObjGen, QPDFXRefEntry> objectsInFile = m_document->getXRefTable();
        m_reopenable = true;
        for (QPDFPageObjectHelper& page : m_pages) {
            const QPDFObjGen id = page.getObjectHandle().getObjGen();
            m_reopenable = m_reopenable && id.isIndirect() && objectsInFile.count(id) == 1;
            m_pageObjects.push_back(id);
        }
        m_pageRead.assign(m_pages.size(), true);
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
    const size_t at = size_t(index);
    if (!m_pageRead.at(at)) {
        m_pages[at] = QPDFPageObjectHelper(m_document->getObject(m_pageObjects[at]));
        m_pageRead[at] = true;
    }
    return m_pages.at(at);
}

void PdfDocumentSource::releaseObjectsRead()
{
    if (!m_document || !m_reopenable)
        return;
    try {
        auto document = std::make_unique<QPDF>();
        document->setSuppressWarnings(true);
        process(*document, m_fileName, m_password.constData());
        // The helpers hold objects of the opening that goes: they go first.
        const QPDFObjectHandle none = QPDFObjectHandle::newNull();
        for (QPDFPageObjectHelper& page : m_pages)
            page = QPDFPageObjectHelper(none);
        m_pageRead.assign(m_pages.size(), false);
        m_document = std::move(document);
    } catch (const std::exception&) {
        // The document stays open as it was.
    }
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
