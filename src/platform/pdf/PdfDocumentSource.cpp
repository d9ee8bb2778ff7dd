/*
 * Opens a PDF through the qpdf library, unlocks it and hands out its pages and paper sizes. The
 * library reads bytes through a source that keeps a few blocks of the file in memory and replaces
 * the one longest unused. Opening tries without the caller's password first and lists the pages
 * with their object numbers. Those numbers let the document be opened a second time in place of
 * the first, dropping the objects read so far, after which each page is looked up again when it is
 * next asked for. Page helpers belong to one opening, so they are cleared before their document
 * goes.
 */
#include "platform/pdf/PdfDocumentSource.h"

#include "platform/pdf/Qpdf.h"

#include <QFile>
#include <qpdf/InputSource.hh>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>

namespace
{

// The file is read through a few blocks of this size kept in memory, not held whole: a long
// script's file is larger than all else the import keeps.
constexpr qint64 BlockBytes = qint64(64) << 10;
// Four blocks of 65536 bytes make at most 256 KiB of file data held by one source.
constexpr size_t BlocksKept = 4;

// The library's view of the opened file: its bytes by offset, a block at a time, with one system
// call for each block read. A file cut short while it is read reads as ending there.
class BlockFileSource : public InputSource
{
public:
    // Members are initialised in the order they are declared, so m_file is already set when its
    // size is read for m_size.
    BlockFileSource(std::shared_ptr<QFile> file, std::string name)
        : m_file(std::move(file)), m_name(std::move(name)), m_size(m_file->size())
    {
    }

    // Returns the offset of the first line end character and leaves the position after the whole
    // run of them. With "ab\r\n\ncd" read from 0, it returns 2 and the next read starts at 5.
    qpdf_offset_t findAndSkipNextEOL() override
    {
        qpdf_offset_t at = m_offset;
        while (at < m_size && !isLineEnd(at))
            ++at;
        if (at >= m_size) {
            m_offset = last_offset = m_size;
            return m_size;
        }
        m_offset = at + 1;
        while (m_offset < m_size && isLineEnd(m_offset))
            ++m_offset;
        return at;
    }
    std::string const& getName() const override { return m_name; }
    qpdf_offset_t tell() override { return m_offset; }
    void seek(qpdf_offset_t offset, int whence) override
    {
        qpdf_offset_t to = offset;
        if (whence == SEEK_END)
            to = m_size + offset;
        else if (whence == SEEK_CUR)
            to = m_offset + offset;
        // An offset past the end is accepted here; read then finds nothing below m_size and
        // returns 0.
        if (to < 0)
            throw std::runtime_error(m_name + ": seek before the beginning of the file");
        m_offset = to;
    }
    void rewind() override { m_offset = 0; }
    size_t read(char* into, size_t length) override
    {
        // last_offset belongs to the base class and has to hold where this read began, so it is
        // set before m_offset moves.
        last_offset = m_offset;
        size_t done = 0;
        // A read may cross blocks: 100 bytes from offset 65500 take 36 from the first block and 64
        // from the second.
        while (done < length && m_offset < m_size) {
            const QByteArray& block = blockAt(m_offset);
            const qpdf_offset_t within = m_offset % BlockBytes;
            if (within >= qpdf_offset_t(block.size()))
                break; // the file ends early
            const size_t count = std::min(length - done, size_t(block.size() - within));
            std::memcpy(into + done, block.constData() + within, count);
            done += count;
            m_offset += qpdf_offset_t(count);
        }
        return done;
    }
    void unreadCh(char) override
    {
        if (m_offset > 0)
            --m_offset;
    }

private:
    // One cached piece of the file: index is its offset divided by BlockBytes, and used is the
    // m_clock value of its last use. The bytes are fewer than BlockBytes at the end of the file or
    // after a short read.
    struct Block {
        qint64 index = -1;
        QByteArray bytes;
        quint64 used = 0;
    };

    bool isLineEnd(qpdf_offset_t at)
    {
        const QByteArray& block = blockAt(at);
        const qpdf_offset_t within = at % BlockBytes;
        if (within >= qpdf_offset_t(block.size()))
            return true; // the file ends early: taken as the end of the line
        const char c = block.at(within);
        return c == '\r' || c == '\n';
    }

    // The returned reference holds until the next call, which may refill that block or move the
    // vector's elements. Callers pass offsets below m_size, so the size worked out for a block is
    // above zero.
    const QByteArray& blockAt(qpdf_offset_t offset)
    {
        const qint64 index = offset / BlockBytes;
        ++m_clock;
        // Reads mostly run on within one block, so the block used last is tried before the search.
        // The size test covers the first call, when there are no blocks yet.
        if (m_last < m_blocks.size() && m_blocks[m_last].index == index) {
            m_blocks[m_last].used = m_clock;
            return m_blocks[m_last].bytes;
        }
        size_t chosen = 0;
        for (size_t i = 0; i < m_blocks.size(); ++i) {
            if (m_blocks[i].index == index) {
                m_blocks[i].used = m_clock;
                m_last = i;
                return m_blocks[i].bytes;
            }
            // The lowest clock value marks the block unused for longest; it is given up only when
            // BlocksKept blocks exist.
            if (m_blocks[i].used < m_blocks[chosen].used)
                chosen = i;
        }
        if (m_blocks.size() < BlocksKept) {
            m_blocks.emplace_back();
            chosen = m_blocks.size() - 1;
        }
        Block& block = m_blocks[chosen];
        block.index = index;
        block.used = m_clock;
        // The last block is cut to the file: with 150000 bytes, block 2 starts at 131072 and holds
        // 18928.
        block.bytes.resize(qsizetype(std::min<qint64>(BlockBytes, m_size - index * BlockBytes)));
        qint64 got = -1;
        // The seek comes before every read because two sources share one QFile while the document
        // is being opened again, and each would otherwise move the other's position.
        if (m_file->seek(index * BlockBytes))
            got = m_file->read(block.bytes.data(), block.bytes.size());
        // A failed seek or read leaves an empty block, which read and isLineEnd take as the end of
        // the file.
        block.bytes.resize(qsizetype(std::max<qint64>(got, 0)));
        m_last = chosen;
        return block.bytes;
    }

    std::shared_ptr<QFile> m_file;
    std::string m_name;
    // Taken once at construction: later growth of the file is not seen, and shrinking shows up as
    // short blocks.
    qpdf_offset_t m_size;
    qpdf_offset_t m_offset = 0;
    std::vector<Block> m_blocks;
    size_t m_last = 0;
    quint64 m_clock = 0;
};

struct Box {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
};

// PDF allows any two opposite corners, so [612 792 0 0] becomes left 0, bottom 0, right 612, top
// 792. Anything that is not a rectangle of finite numbers gives none.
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
    // The order matters: the helpers hold objects of the document, and the document reads from the
    // file.
    m_pages.clear();
    m_pageObjects.clear();
    m_pageRead.clear();
    m_document.reset();
    m_file.reset();
    m_password.fill('\0');
    m_password.clear();
    m_reopenable = false;
}

void PdfDocumentSource::process(QPDF& document, const QByteArray& fileName, const char* password)
{
    // Without m_file the library opens the path by itself, and a failure there comes out as an
    // exception that the callers catch.
    if (m_file)
        document.processInputSource(std::make_shared<BlockFileSource>(m_file, fileName.toStdString()),
                                    password);
    else
        document.processFile(fileName.constData(), password);
}

PdfDocumentSource::OpenResult PdfDocumentSource::open(const QString& path, const QString& password)
{
    close();
    const QByteArray fileName = QFile::encodeName(path);
    auto file = std::make_shared<QFile>(path);
    // The block source does its own caching, so QFile's buffer would only copy the bytes once
    // more.
    if (file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        m_file = std::move(file);

    m_fileName = fileName;
    bool passwordNeeded = false;
    try {
        auto document = std::make_unique<QPDF>();
        document->setSuppressWarnings(true);
        process(*document, fileName, "");
        passwordNeeded = document->isEncrypted();
        m_document = std::move(document);
    } catch (const QPDFExc& error) {
        // A password error is no verdict on the file yet; it leads to the second attempt below.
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
            // Kept in the member because releaseObjectsRead must unlock the document again without
            // the caller.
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
            // One page without an object number of its own in the file's table is enough to rule
            // out reopening for the whole document.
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

// After releaseObjectsRead the page is fetched again by its object number. An index out of range,
// a negative one included, throws std::out_of_range from the first at().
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
        // The new opening is finished before any member changes, so an exception here leaves pages
        // and document usable as they were.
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

// With a media box of 0 0 612 792 and a crop box of -10 20 600 900, the cut box is 0 20 600 792
// and the size 600 by 772. Without a crop box the media box counts, and boxes that do not meet
// give a zero side. Rotation is not applied.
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
