#pragma once

#include "platform/widgets/capture/CaptureSource.h"

#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>

#include <memory>

class QCamera;
class QImageCapture;

// The system's cameras through QtMultimedia: the devices QMediaDevices lists, the open one as a
// QCamera in a capture session whose picture goes to the sink, and stills through QImageCapture.
class QtCaptureSource : public CaptureSource
{
    Q_OBJECT

public:
    explicit QtCaptureSource(QObject* parent = nullptr);
    ~QtCaptureSource() override;

    QList<CaptureDevice> devices() const override;
    QByteArray defaultDevice() const override;
    bool openDevice(const QByteArray& id, QString& reason) override;
    QByteArray openDeviceID() const override;
    std::optional<CaptureFormat> activeFormat() const override;
    bool setActiveFormat(const CaptureFormat& format, QString& reason) override;
    void start() override;
    void stop() override;
    bool isRunning() const override;
    QVideoSink* videoSink() const override { return m_sink.get(); }
    int captureStill() override;

    static CaptureFormat formatOf(const QCameraFormat& format);

private:
    QMediaDevices m_mediaDevices;
    QMediaCaptureSession m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_imageCapture;
    QCameraDevice m_device;
};
