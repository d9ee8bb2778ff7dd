/*
 * Shows a video sink's frames: each arriving frame is turned into an image and kept, and painting
 * draws that image with the message on top.
 */
#include "media/VideoPreviewView.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

VideoPreviewView::VideoPreviewView(QWidget* parent) : QWidget(parent)
{
    // Qt erases nothing before the paint, so paintEvent must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
}

void VideoPreviewView::setVideoSink(QVideoSink* sink)
{
    if (m_sink)
        disconnect(m_sink, nullptr, this, nullptr);
    m_sink = sink;
    if (m_sink)
        connect(m_sink, &QVideoSink::videoFrameChanged, this, &VideoPreviewView::frameChanged);
    // The old sink's last picture would otherwise stay until the new sink delivers one.
    clearFrame();
}

void VideoPreviewView::setMessage(const QString& message)
{
    if (m_message == message)
        return;
    m_message = message;
    update();
}

void VideoPreviewView::clearFrame()
{
    m_frame = QImage();
    update();
}

void VideoPreviewView::frameChanged(const QVideoFrame& frame)
{
    // Converted once per frame here, not in every paint.
    m_frame = frame.isValid() ? frame.toImage() : QImage();
    update();
}

void VideoPreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_frame.isNull()) {
        // A 640 x 480 frame in a 400 x 400 widget becomes 400 x 300, drawn at (0, 50).
        QSize scaled = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_frame);
    }
    if (!m_message.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
}
