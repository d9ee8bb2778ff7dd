/*
 * Plays the part of capture devices by drawing colour bars with a frame counter below them. A
 * timer drives pushFrame, which draws an image, keeps it in m_frame for stills and copies it into
 * a video frame for the sink. The timer is started only in restartTimer, which needs both
 * m_running and m_format, so start and openDevice may come in either order.
 */
#include "platform/widgets/capture/TestPatternSource.h"

#include <QFont>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <algorithm>
#include <cstring>

namespace
{

// The pattern is redrawn at most this often, whatever the format's rate: it only has to move.
constexpr int MaxFramesPerSecond = 10;

QList<CaptureFormat> patternFormats()
{
    const QString pixelFormat = TestPatternSource::pixelFormatName();
    // The order matters: openDevice makes the first format active, so a device opens at 640 by
    // 480.
    return {{pixelFormat, QSize(640, 480), 25.0, 25.0}, {pixelFormat, QSize(1280, 720), 1.0, 30.0}};
}

} // namespace

QString TestPatternSource::pixelFormatName()
{
    return QVideoFrameFormat::pixelFormatToString(QVideoFrameFormat::Format_BGRA8888);
}

TestPatternSource::TestPatternSource(QObject* parent)
    : CaptureSource(parent), m_sink(std::make_unique<QVideoSink>())
{
    m_devices = {{FirstDeviceID, QStringLiteral("Test Pattern Camera"), patternFormats()},
                 {SecondDeviceID, QStringLiteral("Test Pattern Camera 2"), patternFormats()}};
    connect(&m_timer, &QTimer::timeout, this, &TestPatternSource::pushFrame);
}

TestPatternSource::~TestPatternSource() = default;

const CaptureDevice* TestPatternSource::device(const QByteArray& id) const
{
    const auto found = std::find_if(m_devices.cbegin(), m_devices.cend(),
                                    [&id](const CaptureDevice& device) { return device.id == id; });
    // The pointer leads into m_devices and holds only until that list changes.
    return found == m_devices.cend() ? nullptr : &*found;
}

QByteArray TestPatternSource::defaultDevice() const
{
    return m_devices.isEmpty() ? QByteArray() : m_devices.constFirst().id;
}

bool TestPatternSource::openDevice(const QByteArray& id, QString& reason)
{
    // m_running is left as it is, so a device opened while the source runs delivers frames at
    // once.
    m_open.clear();
    m_format.reset();
    m_timer.stop();
    if (id.isEmpty())
        return true;
    const CaptureDevice* found = device(id);
    if (!found) {
        reason = tr("The video device is not connected.");
        return false;
    }
    m_open = id;
    m_format = found->formats.constFirst();
    restartTimer();
    return true;
}

bool TestPatternSource::setActiveFormat(const CaptureFormat& format, QString& reason)
{
    const CaptureDevice* found = device(m_open);
    // A refusal comes before any change, so the active format and the timer go on as they were.
    if (!found || !found->formats.contains(format)) {
        reason = tr("The video device does not offer that format.");
        return false;
    }
    m_format = format;
    restartTimer();
    return true;
}

void TestPatternSource::start()
{
    m_running = true;
    restartTimer();
}

void TestPatternSource::stop()
{
    m_running = false;
    m_timer.stop();
}

void TestPatternSource::restartTimer()
{
    m_timer.stop();
    if (!m_running || !m_format)
        return;
    // A format with a top rate of 25 is cut to 10 frames a second, an interval of 100 ms. The
    // lower bound of 1 in the next line keeps a rate of zero from dividing by zero and gives 1000
    // ms.
    const double rate = std::min<double>(m_format->maxFrameRate, MaxFramesPerSecond);
    m_timer.start(static_cast<int>(1000.0 / std::max(rate, 1.0)));
    // The first frame is drawn now instead of one interval later, so a still can be taken right
    // after the start.
    pushFrame();
}

void TestPatternSource::pushFrame()
{
    if (!m_format)
        return;
    const QSize size = m_format->resolution;
    QImage frame(size, QImage::Format_ARGB32);
    frame.fill(QColor(40, 60, 90));
    {
        // The enclosing block ends the painter before the image is kept and its rows are read.
        QPainter painter(&frame);
        const QList<QColor> bars = {Qt::white,   Qt::yellow, Qt::cyan, Qt::green,
                                    Qt::magenta, Qt::red,    Qt::blue};
        // Whole pixels only: 640 / 7 gives 91, so the seven bars cover 637 pixels and the last 3
        // keep the background colour.
        const int barWidth = size.width() / int(bars.size());
        for (int i = 0; i < bars.size(); ++i)
            painter.fillRect(i * barWidth, 0, barWidth, size.height() * 2 / 3, bars.at(i));
        QFont font = painter.font();
        font.setPixelSize(std::max(12, size.height() / 8));
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The counter is padded with zeros to six digits, so frame 42 reads 000042.
        painter.drawText(QRect(0, size.height() * 2 / 3, size.width(), size.height() / 3), Qt::AlignCenter,
                         QStringLiteral("%1").arg(m_frameCount, 6, 10, QLatin1Char('0')));
    }
    m_frame = frame;
    ++m_frameCount;

    QVideoFrame video(QVideoFrameFormat(size, QVideoFrameFormat::Format_BGRA8888));
    // If mapping fails, only the sink misses this frame; the still image and the counter have
    // already moved on.
    if (video.map(QVideoFrame::WriteOnly)) {
        // The two images may pad their rows differently, so rows are copied one by one, each no
        // longer than the shorter stride.
        const int stride = video.bytesPerLine(0);
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(video.bits(0) + qsizetype(y) * stride, frame.constScanLine(y),
                        std::min<qsizetype>(stride, frame.bytesPerLine()));
        video.unmap();
        m_sink->setVideoFrame(video);
    }
}

int TestPatternSource::captureStill()
{
    if (m_open.isEmpty() || !m_running || m_frame.isNull())
        return -1;
    const int request = m_nextRequest++;
    const QImage still = m_frame.copy();
    // Queued, so the still arrives only after the caller has received the request number to match
    // it with.
    QMetaObject::invokeMethod(
        this, [this, request, still] { emit stillCaptured(request, still); }, Qt::QueuedConnection);
    return request;
}

void TestPatternSource::removeDevice(const QByteArray& id)
{
    const auto before = m_devices.size();
    m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                   [&id](const CaptureDevice& device) { return device.id == id; }),
                    m_devices.end());
    // An unknown identifier removes nothing and sends no signal.
    if (m_devices.size() == before)
        return;
    // The open device is closed before devicesChanged, so a listener that asks finds none open.
    if (m_open == id) {
        QString reason;
        openDevice(QByteArray(), reason);
    }
    emit devicesChanged();
}
