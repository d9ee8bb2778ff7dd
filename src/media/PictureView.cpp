/*
 * Draws one picture or one message, whichever was set last: each setter empties the other's field
 * and asks for a repaint, and paintEvent works out the scaling from the current size.
 */
#include "media/PictureView.h"

#include <QImageReader>
#include <QPainter>

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::setImage(const QImage& image)
{
    m_image = image;
    m_message.clear();
    update();
}

void PictureView::setMessage(const QString& message)
{
    m_image = QImage();
    m_message = message;
    update();
}

void PictureView::clear()
{
    m_image = QImage();
    m_message.clear();
    update();
}

void PictureView::setFit(Fit fit)
{
    m_fit = fit;
    update();
}

// The size is asked for before decoding, so a large file can be scaled while it is read: 4000 x
// 3000 comes out as 1600 x 1200. If the size is unknown, the picture is read whole.
QImage PictureView::readForDisplay(const QString& path)
{
    constexpr int Longest = 1600;
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > Longest || size.height() > Longest))
        reader.setScaledSize(size.scaled(Longest, Longest, Qt::KeepAspectRatio));
    return reader.read();
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_fit == Fit::Stretch) {
            painter.drawImage(rect(), m_image);
        } else {
            // A picture that fits both ways keeps its size. In a 400 x 400 view, 800 x 600 shrinks
            // to 400 x 300 and is drawn 50 pixels down.
            const QSize shown = m_image.size().boundedTo(size()) == m_image.size()
                                    ? m_image.size()
                                    : m_image.size().scaled(size(), Qt::KeepAspectRatio);
            painter.drawImage(
                QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown),
                m_image);
        }
    }
    if (!m_message.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
}
