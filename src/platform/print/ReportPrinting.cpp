/*
 * Puts the pages of a view on paper, either into a PDF file or on a printer, with drawPage doing
 * the drawing for both. A ReportPdfFile opens its file and writer at construction, makes its
 * painter with the first page, takes pages from any number of append calls, and ends with one
 * commit. The first failure to open or start is kept as text and returned by commit, so callers
 * can append without checking in between.
 */
#include "platform/print/ReportPrinting.h"

#include "platform/print/PdfOutput.h"
#include "platform/print/PrintableView.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace
{

QPageSize pointPageSize(const QSizeF& size)
{
    return QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

} // namespace

ReportPdfFile::ReportPdfFile(const QString& path, const PrintInfo& printInfo)
    : m_path(path), m_printInfo(printInfo), m_file(path)
{
    // Without a writer startPage refuses every page, so append does nothing after a failed open.
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_failure = m_file.errorString();
        return;
    }
    m_writer = PdfOutput::writer(&m_file, printInfo.paperSize(), QString());
}

ReportPdfFile::~ReportPdfFile()
{
    // The painter has to end while its writer and file still exist.
    if (m_painter && m_painter->isActive())
        m_painter->end();
    if (!m_committed)
        m_file.cancelWriting();
}

bool ReportPdfFile::startPage(const QSizeF& size)
{
    if (!m_writer)
        return false;
    // Beginning the painter opens the first page by itself, so the size is set before it and
    // newPage is called only for the later ones.
    if (!m_painter) {
        m_writer->setPageSize(pointPageSize(size));
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get())) {
            m_failure = QStringLiteral("the PDF could not be started");
            m_writer.reset();
            return false;
        }
        return true;
    }
    m_writer->setPageSize(pointPageSize(size));
    return m_writer->newPage();
}

void ReportPdfFile::append(PrintableView& view, qint64 firstPage, qint64 lastPage)
{
    const qint64 pages = view.knowsPageRange();
    const qint64 last = lastPage <= 0 ? pages : std::min(lastPage, pages);
    // The title is taken only while the file has no pages, so reports appended later do not rename
    // it.
    if (m_writer && m_pages == 0 && !view.reportTitle().isEmpty())
        m_writer->setTitle(view.reportTitle());
    // The range is clamped to the view: for 5 pages, a request for 0 to 9 draws 1 to 5, and one
    // starting at 6 draws nothing.
    for (qint64 page = std::max<qint64>(1, firstPage); page <= last; ++page) {
        if (!startPage(view.pageSize()))
            return;
        ReportPrinting::drawPage(view, page, *m_painter);
        ++m_pages;
    }
}

ReportFileResult ReportPdfFile::commit()
{
    if (m_committed)
        return {false, QStringLiteral("the file was committed already")};
    if (m_failure.isEmpty() && !m_painter)
        startPage(m_printInfo.paperSize()); // one blank page: a PDF needs a page
    // Ending the painter writes the closing part of the PDF, so it must happen before the file is
    // flushed and measured.
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_writer.reset();
    if (!m_failure.isEmpty()) {
        m_file.cancelWriting();
        m_committed = true;
        return {false, m_failure};
    }
    // Set before the outcome is known, so that a failed commit cannot be tried again on a finished
    // file.
    m_committed = true;
    // A write cut off (a full disk, a file-size limit) may leave a short file that the save would
    // still move into place: what reached the disk must be all that was written.
    const bool flushed = m_file.flush();
    if (!flushed || m_file.error() != QFileDevice::NoError || m_file.size() != m_file.pos()) {
        m_file.cancelWriting();
        return {false, QStringLiteral("the file could not be written in full")};
    }
    if (!m_file.commit())
        return {false, m_file.errorString()};
    return {true, QString()};
}

void ReportPrinting::drawPage(PrintableView& view, qint64 pageNumber, QPainter& painter)
{
    const QRectF page = view.rectForPage(pageNumber);
    painter.save();
    // If page 3 lies at y = 1584, moving by -1584 brings its top to 0. The clip is set after the
    // move and is therefore given in view coordinates, like the rectangle passed to drawRect.
    painter.translate(0, -page.y());
    painter.setClipRect(page);
    view.drawRect(painter, page);
    painter.restore();
}

ReportFileResult ReportPrinting::writePdf(PrintableView& view, const QString& path)
{
    PrintInfo info;
    info.width = view.pageSize().width();
    info.height = view.pageSize().height();
    ReportPdfFile file(path, info);
    file.append(view);
    return file.commit();
}

bool ReportPrinting::print(PrintableView& view, QPrinter& printer)
{
    const qint64 pages = view.knowsPageRange();
    qint64 first = 1;
    // A view that reports no pages is still asked to draw page 1.
    qint64 last = std::max<qint64>(1, pages);
    // For a view of 10 pages, a range of 3 to 20 prints 3 to 10; an end of 0 means the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::min<qint64>(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        return false;
    // Full page puts the origin at the corner of the paper instead of the printable area; the
    // layout is set before the painter begins the first page.
    printer.setFullPage(true);
    printer.setPageSize(pointPageSize(view.pageSize()));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The view is measured in points; the printer's device may have more dots to the inch.
    const qreal scale = qreal(printer.resolution()) / 72.0;
    for (qint64 page = first; page <= last; ++page) {
        if (page > first && !printer.newPage())
            break;
        // Saving and restoring around each page keeps the scale from multiplying from one page to
        // the next.
        painter.save();
        painter.scale(scale, scale);
        drawPage(view, page, painter);
        painter.restore();
    }
    return painter.end();
}
