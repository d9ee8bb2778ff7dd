#pragma once

#include "platform/widgets/WindowController.h"
#include "platform/widgets/capture/CaptureSource.h"
#include "ui/DocumentWindowKinds.h"

#include <QHash>
#include <QPalette>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QSlider;
class VideoPreviewView;

namespace Ui
{
class VideoWindowController;
}

// The application's one live video window: the picture of a capture device, the device, format,
// frame rate and preset to take it with, and stills of it written as JPEG files.
//
// The session preset chooses the device's format by size: Low the smallest, Medium the largest
// not above 640 × 480, High and Photo the largest, "640x480" and the other named sizes the format
// of that size; a preset is offered when the selected device has a format for it. The window opens
// at Medium and then High. Without any capture device the picture is black with a line saying so,
// the device controls are off, and a still request writes nothing.
//
// A still is written on the capture queue (a thread of its own, one still after another) as JPEG
// into a file beside the path that is renamed over it once complete, so the file under its name is
// always whole; then "LiveVidePhotoCapturedNotfication" is posted with {"Path": path}. Observers on
// the main thread hear it through their event loop.
class VideoWindowController : public WindowController, public VideoWindowKind
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "VideoWindowController";
    static constexpr const char* FrameKey = "VideoWindowController";

    // The fixed list of presets, in the order they are offered.
    static const QStringList& presetNames();

    // Where new windows take their picture from; QtCaptureSource unless a test says otherwise.
    using SourceMaker = std::function<std::unique_ptr<CaptureSource>()>;
    static void setCaptureSourceMaker(SourceMaker maker);

    explicit VideoWindowController(const QString& windowNibName = QString::fromLatin1(WindowNibName));
    ~VideoWindowController() override;

    // ---- VideoWindowKind ----
    void show() override;
    void hide() override;
    bool isVisible() const override;
    void setSelectedVideoDevice(const QByteArray& deviceID) override;
    void capturePhotoToFile(const QString& path) override;
    bool hasVideoDevice() const override { return !selectedVideoDevice().isEmpty(); }

    CaptureSource* captureSource() const { return m_source.get(); }
    const QList<CaptureDevice>& videoDevices() const { return m_videoDevices; }
    QByteArray selectedVideoDevice() const;
    bool selectedVideoDeviceProvidesAudio() const { return false; }

    std::optional<CaptureFormat> videoDeviceFormat() const;
    void setVideoDeviceFormat(const CaptureFormat& format);
    // The ranges of the formats with the active format's size and pixel format, each once.
    QList<FrameRateRange> frameRateRanges() const;
    // The offered range whose fastest rate is the device's active one; none without a device.
    std::optional<FrameRateRange> frameRateRange() const;
    // A range that is not offered changes nothing.
    void setFrameRateRange(const FrameRateRange& range);

    QStringList availableSessionPresets() const;
    bool canSetSessionPreset(const QString& preset) const;
    const QString& sessionPreset() const { return m_sessionPreset; }
    void setSessionPreset(const QString& preset);

    float previewVolume() const { return m_previewVolume; }
    void setPreviewVolume(float volume);

    // The device list read again; a selected device no longer in it is let go.
    void refreshDevices();
    // A device went away: none is selected, and the application makes a new live window on the
    // next turn of the event loop.
    void deviceDisconnected();
    // The window moved: a parent window (a shot window) keeps the keyboard.
    void handleWindowDidMove();
    // Ends the blue flash of a still at once (the timecode grab, which blocks the event loop).
    void endCaptureFlash();
    bool isFlashing() const { return m_flashing; }

    static QString localizedName(const CaptureFormat& format);
    static QString localizedName(const FrameRateRange& range);

    VideoPreviewView* previewView() const;
    QComboBox* cmbVideoDevice() const;
    QComboBox* cmbVideoFormat() const;
    QComboBox* cmbFrameRate() const;
    QComboBox* cmbPreset() const;
    QSlider* sldVolume() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<CaptureFormat> formatForPreset(const QString& preset) const;
    void applyPreset();
    void devicesChanged();
    void stillCaptured(int requestID, const QImage& image);
    void present(const QString& message);
    void syncControls();
    void windowClosing();

    std::unique_ptr<Ui::VideoWindowController> m_ui;
    std::unique_ptr<CaptureSource> m_source;
    QList<CaptureDevice> m_videoDevices;
    QString m_sessionPreset;
    float m_previewVolume = 1.0f;
    QHash<int, QString> m_pendingStills;
    bool m_flashing = false;
    bool m_resetAsked = false;
    bool m_syncing = false;
    // The form is set up (its outlets exist).
    bool m_windowLoaded = false;
    QPalette m_palette;
};
