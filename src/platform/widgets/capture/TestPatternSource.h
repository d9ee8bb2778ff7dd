#pragma once

#include "platform/widgets/capture/CaptureSource.h"

#include <QImage>
#include <QTimer>

#include <memory>

// The capture source of machines without a camera (and of the tests): two named devices that each
// offer 640 × 480 at 25 fps and 1280 × 720 at 1 to 30 fps. The open device's picture is a test
// pattern with a running frame counter, pushed into the sink a few times a second; a still is the
// current frame, delivered on the next turn of the event loop. A device can be taken away.
class TestPatternSource : public CaptureSource
{
    Q_OBJECT

public:
    static constexpr const char* FirstDeviceID = "test-pattern-1";
    static constexpr const char* SecondDeviceID = "test-pattern-2";

    explicit TestPatternSource(QObject* parent = nullptr);
    ~TestPatternSource() override;

    QList<CaptureDevice> devices() const override { return m_devices; }
    QByteArray defaultDevice() const override;
    bool openDevice(const QByteArray& id, QString& reason) override;
    QByteArray openDeviceID() const override { return m_open; }
    std::optional<CaptureFormat> activeFormat() const override { return m_format; }
    bool setActiveFormat(const CaptureFormat& format, QString& reason) override;
    void start() override;
    void stop() override;
    bool isRunning() const override { return m_running; }
    QVideoSink* videoSink() const override { return m_sink.get(); }
    int captureStill() override;

    // The device leaves the list (and closes when it is open); devicesChanged follows at once.
    void removeDevice(const QByteArray& id);
    // The frame shown now, and how many frames have been made.
    QImage currentFrame() const { return m_frame; }
    qint64 frameCount() const { return m_frameCount; }
    // Makes and pushes the next frame now.
    void pushFrame();

    // The pixel format the pattern's frames have, by name.
    static QString pixelFormatName();

private:
    const CaptureDevice* device(const QByteArray& id) const;
    void restartTimer();

    QList<CaptureDevice> m_devices;
    QByteArray m_open;
    std::optional<CaptureFormat> m_format;
    bool m_running = false;
    std::unique_ptr<QVideoSink> m_sink;
    QTimer m_timer;
    QImage m_frame;
    qint64 m_frameCount = 0;
    int m_nextRequest = 1;
};
