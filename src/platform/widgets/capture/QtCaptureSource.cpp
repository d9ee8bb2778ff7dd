/*
 * Joins one camera at a time to a capture session that keeps the same sink and image capture for
 * its whole life; frames run from the camera through the session into the sink. openDevice leaves
 * m_device and m_camera either both set or both empty, and the other methods rely on that. Opening
 * does not start the picture: start has to follow, and does nothing without a camera.
 */
#include "platform/widgets/capture/QtCaptureSource.h"

#include <QCamera>
#include <QCameraFormat>
#include <QImageCapture>
#include <QVideoFrameFormat>
#include <QVideoSink>

QtCaptureSource::QtCaptureSource(QObject* parent)
    : CaptureSource(parent), m_sink(std::make_unique<QVideoSink>())
{
    m_session.setVideoSink(m_sink.get());
    m_imageCapture = std::make_unique<QImageCapture>();
    m_session.setImageCapture(m_imageCapture.get());
    connect(&m_mediaDevices, &QMediaDevices::videoInputsChanged, this, &CaptureSource::devicesChanged);
    // The image capture's own request number is passed on unchanged, so it matches the one
    // captureStill answered.
    connect(m_imageCapture.get(), &QImageCapture::imageCaptured, this,
            [this](int id, const QImage& image) { emit stillCaptured(id, image); });
    connect(m_imageCapture.get(), &QImageCapture::errorOccurred, this,
            [this](int id, QImageCapture::Error, const QString& reason) { emit stillFailed(id, reason); });
}

QtCaptureSource::~QtCaptureSource()
{
    // Members are destroyed in reverse order of declaration, the camera, image capture and sink
    // before the session, so the session lets go of them here first.
    m_session.setCamera(nullptr);
    m_session.setImageCapture(nullptr);
    m_session.setVideoSink(nullptr);
}

CaptureFormat QtCaptureSource::formatOf(const QCameraFormat& format)
{
    return {QVideoFrameFormat::pixelFormatToString(format.pixelFormat()), format.resolution(),
            double(format.minFrameRate()), double(format.maxFrameRate())};
}

QList<CaptureDevice> QtCaptureSource::devices() const
{
    QList<CaptureDevice> found;
    // The system is asked anew on each call; nothing is cached that could go stale when a camera
    // is unplugged.
    for (const QCameraDevice& camera : QMediaDevices::videoInputs()) {
        CaptureDevice device{camera.id(), camera.description(), {}};
        for (const QCameraFormat& format : camera.videoFormats())
            device.formats << formatOf(format);
        found << device;
    }
    return found;
}

QByteArray QtCaptureSource::defaultDevice() const
{
    const QCameraDevice camera = QMediaDevices::defaultVideoInput();
    return camera.isNull() ? QByteArray() : camera.id();
}

bool QtCaptureSource::openDevice(const QByteArray& id, QString& reason)
{
    // The session drops the old camera before it is destroyed. This happens before the new device
    // is looked up, so a failed opening leaves no device open.
    m_session.setCamera(nullptr);
    m_camera.reset();
    m_device = QCameraDevice();
    if (id.isEmpty())
        return true;
    for (const QCameraDevice& camera : QMediaDevices::videoInputs())
        if (camera.id() == id)
            m_device = camera;
    if (m_device.isNull()) {
        reason = tr("The video device is not connected.");
        return false;
    }
    auto camera = std::make_unique<QCamera>(m_device);
    // An error raised during construction is read here, because the error signal is connected only
    // further down.
    if (camera->error() != QCamera::NoError) {
        reason = camera->errorString();
        // Without this, openDeviceID would name a device that has no camera.
        m_device = QCameraDevice();
        return false;
    }
    connect(camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString& message) { emit runtimeError(message); });
    m_camera = std::move(camera);
    m_session.setCamera(m_camera.get());
    return true;
}

QByteArray QtCaptureSource::openDeviceID() const
{
    return m_device.isNull() ? QByteArray() : m_device.id();
}

std::optional<CaptureFormat> QtCaptureSource::activeFormat() const
{
    if (!m_camera)
        return std::nullopt;
    const QCameraFormat format = m_camera->cameraFormat();
    // While the camera has no format set, the first format the device offers is reported in its
    // place, or none if it offers none.
    if (format.isNull())
        return m_device.videoFormats().isEmpty()
                   ? std::nullopt
                   : std::optional(formatOf(m_device.videoFormats().constFirst()));
    return formatOf(format);
}

bool QtCaptureSource::setActiveFormat(const CaptureFormat& format, QString& reason)
{
    // A CaptureFormat holds no link back to Qt's format, so each offered one is converted and
    // compared in all four fields; the first match is set. Without a camera the request ends in
    // the refusal below.
    if (m_camera)
        for (const QCameraFormat& offered : m_device.videoFormats())
            if (formatOf(offered) == format) {
                m_camera->setCameraFormat(offered);
                return true;
            }
    reason = tr("The video device does not offer that format.");
    return false;
}

void QtCaptureSource::start()
{
    if (m_camera)
        m_camera->start();
}

void QtCaptureSource::stop()
{
    if (m_camera)
        m_camera->stop();
}

bool QtCaptureSource::isRunning() const
{
    return m_camera && m_camera->isActive();
}

int QtCaptureSource::captureStill()
{
    // A running picture is not enough: the request is also refused while the image capture is not
    // ready for another still.
    if (!m_camera || !m_camera->isActive() || !m_imageCapture->isReadyForCapture())
        return -1;
    return m_imageCapture->capture();
}
