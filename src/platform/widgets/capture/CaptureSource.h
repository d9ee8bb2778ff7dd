#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <optional>

class QVideoSink;

// One way a capture device delivers its picture: the pixel format's name, the picture's size and
// the one frame-rate range the device offers for it.
struct CaptureFormat {
    QString pixelFormat;
    QSize resolution;
    double minFrameRate = 0.0;
    double maxFrameRate = 0.0;

    bool operator==(const CaptureFormat& other) const = default;
    // The shortest time between two frames, in seconds (the range's fastest rate).
    double minFrameDuration() const { return maxFrameRate > 0.0 ? 1.0 / maxFrameRate : 0.0; }
};

// A frame-rate range of a format.
struct FrameRateRange {
    double minFrameRate = 0.0;
    double maxFrameRate = 0.0;

    bool operator==(const FrameRateRange& other) const = default;
    double minFrameDuration() const { return maxFrameRate > 0.0 ? 1.0 / maxFrameRate : 0.0; }
};

// A video capture device as the system offers it.
struct CaptureDevice {
    QByteArray id;
    QString name;
    QList<CaptureFormat> formats;
};

// Where the live video window takes its picture from: the system's capture devices, one of them
// opened, its active format, the running picture as frames in a video sink, and stills of it.
//
// Everything is called on the main thread. A still's result arrives through stillCaptured or
// stillFailed after captureStill has returned, possibly on another thread.
class CaptureSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QList<CaptureDevice> devices() const = 0;
    // The system's default video device; an empty identifier when there is none.
    virtual QByteArray defaultDevice() const = 0;

    // Opens the device as the picture's source (an empty identifier closes the one open). False,
    // with the reason, when it cannot be opened; no device is open then.
    virtual bool openDevice(const QByteArray& id, QString& reason) = 0;
    // The open device's identifier; empty when none is open.
    virtual QByteArray openDeviceID() const = 0;
    // The open device's active format; none without a device.
    virtual std::optional<CaptureFormat> activeFormat() const = 0;
    // Makes a format of the open device the active one. False, with the reason, when the device
    // cannot take it; the active format stays as it was then.
    virtual bool setActiveFormat(const CaptureFormat& format, QString& reason) = 0;

    // Starts and stops the picture of the open device.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // The sink the running picture's frames are given to.
    virtual QVideoSink* videoSink() const = 0;

    // Asks for a still of the current picture and answers the request's number, or -1 when there is
    // nothing to take it from (no device open, or its picture not running).
    virtual int captureStill() = 0;

signals:
    // A device came or went.
    void devicesChanged();
    void stillCaptured(int requestID, const QImage& image);
    void stillFailed(int requestID, const QString& reason);
    // The running picture failed.
    void runtimeError(const QString& message);
};
