/*
 * Paints a PDF as one column of pages, rendering a page the first time it is exposed. open() fixes
 * the page size that every slot uses, setScaleFactor() empties the cache of rendered pages, and
 * paintEvent() fills it again for the pages in view.
 */
#include "media/PdfPagesView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>

#include <cmath>

PdfPagesView::PdfPagesView(QWidget* parent) : QWidget(parent), m_document(std::make_unique<QPdfDocument>())
{
    // paintEvent fills the whole exposed area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PdfPagesView::~PdfPagesView() = default;

bool PdfPagesView::open(const QString& path)
{
    // Cleared before loading, so a failed open leaves a zero size and no pages of the previous
    // document. The scale is kept.
    m_rendered.clear();
    m_unscaledSize = QSizeF();
    if (m_document->load(path) != QPdfDocument::Error::None || m_document->pageCount() < 1) {
        m_document->close();
        return false;
    }
    m_pageSize = m_document->pagePointSize(0);
    if (m_pageSize.isEmpty()) {
        m_document->close();
        return false;
    }
    // Three pages of 612 x 792 points give 612 x 2376.
    m_unscaledSize = QSizeF(m_pageSize.width(), m_pageSize.height() * m_document->pageCount());
    update();
    return true;
}

int PdfPagesView::pageCount() const
{
    return m_document->status() == QPdfDocument::Status::Ready ? m_document->pageCount() : 0;
}

void PdfPagesView::setScaleFactor(double scale)
{
    // paintEvent divides by the scaled page height, so zero and negative scales are refused. An
    // unchanged scale keeps the cache and emits nothing.
    if (scale <= 0.0 || scale == m_scale)
        return;
    m_scale = scale;
    m_rendered.clear();
    update();
    emit scaleChanged(m_scale);
}

void PdfPagesView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    const int pages = pageCount();
    if (pages == 0)
        return;
    // With pages 792 high at scale 0.5 a slot is 396, so an exposed area from 400 to 900 covers
    // pages 1 and 2, counted from 0.
    const double slot = m_pageSize.height() * m_scale;
    const int first = std::max(0, int(event->rect().top() / slot));
    const int last = std::min(pages - 1, int(event->rect().bottom() / slot));
    const qreal ratio = devicePixelRatioF();
    for (int page = first; page <= last; ++page) {
        const QRectF target(0, page * slot, m_pageSize.width() * m_scale, slot);
        auto found = m_rendered.find(page);
        if (found == m_rendered.end()) {
            // Rendered in device pixels, rounded up: a target 612 wide at ratio 1.5 needs 918.
            const QSize pixels(int(std::ceil(target.width() * ratio)),
                               int(std::ceil(target.height() * ratio)));
            QImage image = m_document->render(page, pixels);
            image.setDevicePixelRatio(ratio);
            found = m_rendered.insert(page, image);
        }
        painter.drawImage(target, *found);
    }
    // Pages far from the ones on show are rendered again when they come back.
    for (auto it = m_rendered.begin(); it != m_rendered.end();)
        it = it.key() < first - 2 || it.key() > last + 2 ? m_rendered.erase(it) : std::next(it);
}
