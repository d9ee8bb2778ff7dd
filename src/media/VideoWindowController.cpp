/*
 * Runs the live video window on top of a capture source. The source holds the open device and its
 * active format; the controller keeps the device list, the preset name and the paths of stills
 * under way, and rebuilds the combo boxes from these after a change. User choices and device
 * changes go to the source first and come back to the controls through syncControls. A still is
 * requested by number, comes back by signal and is written on a separate thread. Closing the
 * window stops the source and cuts its signals.
 */
#include "media/VideoWindowController.h"

#include "media/VideoPreviewView.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ChildWindows.h"
#include "platform/widgets/capture/QtCaptureSource.h"
#include "ui/AlertWindowController.h"
#include "ui/ApplicationDelegate.h"
#include "ui/EditorWindow.h"
#include "ui_VideoWindowController.h"

#include <QBuffer>
#include <QComboBox>
#include <QEvent>
#include <QImageWriter>
#include <QMainWindow>
#include <QSaveFile>
#include <QSlider>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

namespace
{

// Empty until setCaptureSourceMaker is called. A window reads it once, in its constructor, so a
// later change leaves windows already made with the source they have.
VideoWindowController::SourceMaker& sourceMaker()
{
    static VideoWindowController::SourceMaker maker;
    return maker;
}

// The capture queue: one thread, so stills to one path are written in the order they were taken.
// Once started the thread stays, idle, for the rest of the run: a thread that ends by itself at some
// moment after the last still could end just as the program exits, while the leak check of a
// sanitizer build is stopping every thread to scan them, which that check does not survive.
QThreadPool& captureQueue()
{
    // Made on first use and never deleted, so no static destructor has to stop the thread while
    // the program exits.
    static QThreadPool* queue = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        return pool;
    }();
    return *queue;
}

const QString Low = QStringLiteral("Low");
const QString Medium = QStringLiteral("Medium");
const QString High = QStringLiteral("High");
const QString Photo = QStringLiteral("Photo");

// Widened to 64 bits before the multiplication, so the product is not computed in int. Formats are
// ranked by this number: 640 x 480 gives 307200, 1280 x 720 gives 921600.
qint64 area(const CaptureFormat& format)
{
    return qint64(format.resolution.width()) * format.resolution.height();
}

// Writes the still complete under a passing name beside the path and renames it there.
bool writeJpeg(const QString& path, const QImage& image, QString& reason)
{
    // Until commit succeeds, a file already at the path keeps its old content. The two failure
    // returns before it therefore leave an earlier still as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "jpeg");
    if (!writer.write(image)) {
        reason = writer.errorString();
        // The partly written data is thrown away instead of being renamed over the path.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace

// The order counts: availableSessionPresets filters this list without sorting it, and the preset
// combo box shows the result. The names are also the stored form of a preset, and the sized ones
// are parsed by formatForPreset, so a new size must be spelled width, a small x, height.
const QStringList& VideoWindowController::presetNames()
{
    static const QStringList names = {Low,
                                      Medium,
                                      High,
                                      QStringLiteral("320x240"),
                                      QStringLiteral("352x288"),
                                      QStringLiteral("640x480"),
                                      QStringLiteral("960x540"),
                                      QStringLiteral("1280x720"),
                                      Photo};
    return names;
}

void VideoWindowController::setCaptureSourceMaker(SourceMaker maker)
{
    sourceMaker() = std::move(maker);
}

VideoWindowController::VideoWindowController(const QString& windowNibName)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::VideoWindowController>()),
      m_sessionPreset(Medium)
{
    // The session and its observers.
    m_source = sourceMaker() ? sourceMaker()() : nullptr;
    // Reached when no maker is set, and also when the maker returns null, so m_source is non-null
    // for the rest of the class.
    if (!m_source)
        m_source = std::make_unique<QtCaptureSource>();
    // Connected before the first device is opened, so signals the source sends while opening it
    // are already heard.
    connect(m_source.get(), &CaptureSource::devicesChanged, this, &VideoWindowController::devicesChanged);
    connect(m_source.get(), &CaptureSource::runtimeError, this, &VideoWindowController::present);
    connect(m_source.get(), &CaptureSource::stillCaptured, this, &VideoWindowController::stillCaptured);
    // Taking the path out of m_pendingStills ends the request; a failed still is logged and posts
    // no notification.
    connect(m_source.get(), &CaptureSource::stillFailed, this, [this](int requestID, const QString& reason) {
        const QString path = m_pendingStills.take(requestID);
        qCWarning(lcCorvina).noquote() << "no still for" << path << reason;
    });
    // The list has to be filled before a device is selected, because applying the preset looks up
    // the device's formats in m_videoDevices. The form does not exist yet at this point;
    // m_windowLoaded is still false and keeps these calls away from the controls.
    m_videoDevices = m_source->devices();
    setSelectedVideoDevice(m_source->defaultDevice());
    refreshDevices();

    // The window.
    auto* form = new QWidget;
    m_ui->setupUi(form);
    // From here on syncControls may touch the form's widgets. It must follow setupUi, which
    // creates them.
    m_windowLoaded = true;
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);
    window->setWindowTitle(LocalizedStrings::text("Video Window"));
    // Kept as the normal colours. The flash starts from this palette and endCaptureFlash puts it
    // back.
    m_palette = window->palette();
    const QRect frame = UserDefaults::value(QString::fromLatin1(FrameKey)).toRect();
    // With nothing saved yet the rectangle is null and so not valid, and the window keeps the
    // geometry it was made with.
    if (frame.isValid())
        window->setGeometry(frame);
    window->installEventFilter(this);
    m_ui->previewView->setVideoSink(m_source->videoSink());

    // The index is a position in m_videoDevices, which holds because syncControls adds the items
    // in that order. The range check covers a list that has become shorter since.
    connect(m_ui->cmbVideoDevice, &QComboBox::activated, this, [this](int index) {
        if (!m_syncing && index >= 0 && index < m_videoDevices.size())
            setSelectedVideoDevice(m_videoDevices.at(index).id);
    });
    // The index counts the selected device's own formats, so the device is looked up anew at each
    // choice; without one nothing happens.
    connect(m_ui->cmbVideoFormat, &QComboBox::activated, this, [this](int index) {
        const CaptureDevice* device = nullptr;
        for (const CaptureDevice& each : m_videoDevices)
            if (each.id == selectedVideoDevice())
                device = &each;
        if (!m_syncing && device && index >= 0 && index < device->formats.size())
            setVideoDeviceFormat(device->formats.at(index));
    });
    // The ranges are computed again here and by syncControls from the same data, so index n means
    // the same range in both.
    connect(m_ui->cmbFrameRate, &QComboBox::activated, this, [this](int index) {
        const QList<FrameRateRange> ranges = frameRateRanges();
        if (!m_syncing && index >= 0 && index < ranges.size())
            setFrameRateRange(ranges.at(index));
    });
    connect(m_ui->cmbPreset, &QComboBox::activated, this, [this](int index) {
        const QStringList presets = availableSessionPresets();
        if (!m_syncing && index >= 0 && index < presets.size())
            setSessionPreset(presets.at(index));
    });
    // The slider works in hundredths: 50 is stored as 0.5.
    connect(m_ui->sldVolume, &QSlider::valueChanged, this,
            [this](int value) { m_previewVolume = float(value) / 100.0f; });
    connect(this, &WindowController::windowWillClose, this, &VideoWindowController::windowClosing);

    // The preset, Medium and then High where the device can, and the picture running.
    setSessionPreset(Medium);
    // On a device with 320 x 240, 640 x 480 and 1280 x 720, Medium first sets 640 x 480 and High
    // then moves on to 1280 x 720. Where High has no format, the device has none at all, and the
    // preset stays Medium.
    if (canSetSessionPreset(High))
        setSessionPreset(High);
    m_source->start();
    syncControls();
}

// The wait ends after five seconds even if a write is still running. The queue is shared by all
// windows, so stills of another one are waited for too.
VideoWindowController::~VideoWindowController()
{
    // A still being written is finished before the window goes.
    captureQueue().waitForDone(5000);
}

VideoPreviewView* VideoWindowController::previewView() const
{
    return m_ui->previewView;
}
QComboBox* VideoWindowController::cmbVideoDevice() const
{
    return m_ui->cmbVideoDevice;
}
QComboBox* VideoWindowController::cmbVideoFormat() const
{
    return m_ui->cmbVideoFormat;
}
QComboBox* VideoWindowController::cmbFrameRate() const
{
    return m_ui->cmbFrameRate;
}
QComboBox* VideoWindowController::cmbPreset() const
{
    return m_ui->cmbPreset;
}
QSlider* VideoWindowController::sldVolume() const
{
    return m_ui->sldVolume;
}

// ---- the window ----

void VideoWindowController::show()
{
    showWindow();
}

void VideoWindowController::hide()
{
    if (window())
        window()->hide();
}

bool VideoWindowController::isVisible() const
{
    return window() && window()->isVisible();
}

bool VideoWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // The move is only observed. The event still goes on to the base class, so the window handles
    // it as usual.
    if (watched == window() && event->type() == QEvent::Move)
        handleWindowDidMove();
    return WindowController::eventFilter(watched, event);
}

// Acts only when this window is active, that is, when it has taken the keyboard from its parent.
// Without a parent window, or while another window is active, nothing is raised, so a move made by
// the program does not pull the parent forward.
void VideoWindowController::handleWindowDidMove()
{
    QWidget* parent = window() ? ChildWindows::parentWindow(window()) : nullptr;
    if (!parent || !window()->isActiveWindow())
        return;
    parent->raise();
    parent->activateWindow();
}

// The source is stopped and its signals cut before the view lets go of the sink, so no later
// device change, error or still reaches a closed window. Stills already on the capture queue are
// still written. The geometry saved here is what the constructor reads for the next window.
void VideoWindowController::windowClosing()
{
    m_source->stop();
    disconnect(m_source.get(), nullptr, this, nullptr);
    m_ui->previewView->setVideoSink(nullptr);
    if (window())
        UserDefaults::setValue(QString::fromLatin1(FrameKey), window()->geometry());
}

void VideoWindowController::present(const QString& message)
{
    // Shown once the current event is done, as the capture framework's errors are.
    QTimer::singleShot(0, this, [message] {
        AlertWindowController::run(LocalizedStrings::text("Video Window"), message,
                                   LocalizedStrings::text("OK"));
    });
}

// ---- devices ----

QByteArray VideoWindowController::selectedVideoDevice() const
{
    return m_source->openDeviceID();
}

// An empty ID means no device. The open device is let go first in either case, and the preset is
// applied only after the new one is open, since formatForPreset asks the source which device that
// is.
void VideoWindowController::setSelectedVideoDevice(const QByteArray& deviceID)
{
    QString reason;
    m_source->openDevice(QByteArray(), reason);
    if (!deviceID.isEmpty()) {
        if (m_source->openDevice(deviceID, reason)) {
            // The preset carries over from the previous device where possible. If it was 960x540
            // and the new device has only 640 x 480, it becomes High, which any device with at
            // least one format can meet.
            if (!canSetSessionPreset(m_sessionPreset))
                m_sessionPreset = High;
            applyPreset();
        } else {
            present(reason);
        }
    }
    if (m_windowLoaded)
        syncControls();
}

void VideoWindowController::refreshDevices()
{
    m_videoDevices = m_source->devices();
    const QByteArray selected = selectedVideoDevice();
    const bool stillThere =
        std::any_of(m_videoDevices.cbegin(), m_videoDevices.cend(),
                    [&selected](const CaptureDevice& device) { return device.id == selected; });
    // Deselecting updates the controls by itself, hence the else: the controls are rebuilt once on
    // either path.
    if (!selected.isEmpty() && !stillThere)
        setSelectedVideoDevice(QByteArray());
    else if (m_windowLoaded)
        syncControls();
}

// Compares the list held so far with the source's new one by ID. The loss of any listed device
// counts, selected or not: if A and B become A and C, B is lost and the window is reset. If
// devices were only added, the list is just read again.
void VideoWindowController::devicesChanged()
{
    const QList<CaptureDevice> now = m_source->devices();
    const bool lost =
        std::any_of(m_videoDevices.cbegin(), m_videoDevices.cend(), [&now](const CaptureDevice& was) {
            return std::none_of(now.cbegin(), now.cend(),
                                [&was](const CaptureDevice& is) { return is.id == was.id; });
        });
    if (lost)
        deviceDisconnected();
    else
        refreshDevices();
}

void VideoWindowController::deviceDisconnected()
{
    setSelectedVideoDevice(QByteArray());
    m_videoDevices = m_source->devices();
    syncControls();
    // The flag is never cleared, so one window asks for its replacement at most once, even when
    // several devices vanish one after another.
    if (m_resetAsked)
        return;
    m_resetAsked = true;
    // Bound to the application object and capturing nothing, so the request is still carried out
    // if this window is destroyed before the event loop gets to it.
    QTimer::singleShot(0, qApp, [] {
        if (ApplicationDelegate* application = ApplicationDelegate::shared())
            application->resetVideoWindow();
    });
}

// ---- formats, rates and presets ----

std::optional<CaptureFormat> VideoWindowController::videoDeviceFormat() const
{
    return m_source->activeFormat();
}

void VideoWindowController::setVideoDeviceFormat(const CaptureFormat& format)
{
    QString reason;
    if (!m_source->setActiveFormat(format, reason))
        present(reason);
    // Runs after a refusal as well, so the combo boxes go back to the format that is really active
    // instead of the one the user picked.
    syncControls();
}

// Empty without an active format. Three formats that share the active size and pixel format and
// run at 30-30, 15-30 and 30-30 give two entries, 30-30 and 15-30, in the device's order.
QList<FrameRateRange> VideoWindowController::frameRateRanges() const
{
    QList<FrameRateRange> ranges;
    const auto active = videoDeviceFormat();
    if (!active)
        return ranges;
    for (const CaptureDevice& device : m_videoDevices) {
        if (device.id != selectedVideoDevice())
            continue;
        for (const CaptureFormat& format : device.formats) {
            const FrameRateRange range{format.minFrameRate, format.maxFrameRate};
            if (format.resolution == active->resolution && format.pixelFormat == active->pixelFormat &&
                !ranges.contains(range))
                ranges << range;
        }
    }
    return ranges;
}

std::optional<FrameRateRange> VideoWindowController::frameRateRange() const
{
    const auto active = videoDeviceFormat();
    if (!active)
        return std::nullopt;
    // The shortest frame duration stands for the fastest rate, so the slowest rate plays no part
    // in the match. Of several ranges with the same fastest rate, the first one is returned.
    for (const FrameRateRange& range : frameRateRanges())
        if (range.minFrameDuration() == active->minFrameDuration())
            return range;
    return std::nullopt;
}

void VideoWindowController::setFrameRateRange(const FrameRateRange& range)
{
    const auto active = videoDeviceFormat();
    if (!active || !frameRateRanges().contains(range))
        return;
    // Starts from a copy of the active format so that only the rates change; size and pixel format
    // stay as they are.
    CaptureFormat wanted = *active;
    wanted.minFrameRate = range.minFrameRate;
    wanted.maxFrameRate = range.maxFrameRate;
    setVideoDeviceFormat(wanted);
}

// Turns a preset name into one of the selected device's formats, or nothing when the device has no
// match. canSetSessionPreset and applyPreset both rely on it, so what is offered and what is
// applied cannot differ.
std::optional<CaptureFormat> VideoWindowController::formatForPreset(const QString& preset) const
{
    const QByteArray selected = selectedVideoDevice();
    const CaptureDevice* device = nullptr;
    for (const CaptureDevice& each : m_videoDevices)
        if (each.id == selected)
            device = &each;
    if (!device || device->formats.isEmpty())
        return std::nullopt;
    const QList<CaptureFormat>& formats = device->formats;
    std::optional<CaptureFormat> chosen;
    // The comparison is strict, so among formats of equal area the first in the device's list
    // stays chosen. With 320 x 240, 640 x 480 and 1280 x 720, Low ends at the first and High at
    // the last.
    const auto better = [&chosen](const CaptureFormat& format, bool larger) {
        if (!chosen || (larger ? area(format) > area(*chosen) : area(format) < area(*chosen)))
            chosen = format;
    };
    if (preset == Low) {
        for (const CaptureFormat& format : formats)
            better(format, false);
    } else if (preset == Medium) {
        // Both limits must hold: 640 x 360 qualifies, 720 x 480 does not. If nothing qualifies,
        // the result is empty and Medium is not offered.
        for (const CaptureFormat& format : formats)
            if (format.resolution.width() <= 640 && format.resolution.height() <= 480)
                better(format, true);
    } else if (preset == High || preset == Photo) {
        for (const CaptureFormat& format : formats)
            better(format, true);
    } else {
        // "960x540" splits into 960 and 540. A name that does not split into exactly two parts has
        // no format. The size must match exactly, and the first format of that size is taken.
        const QStringList size = preset.split(QLatin1Char('x'));
        if (size.size() != 2)
            return std::nullopt;
        const QSize wanted(size.at(0).toInt(), size.at(1).toInt());
        for (const CaptureFormat& format : formats)
            if (!chosen && format.resolution == wanted)
                chosen = format;
    }
    return chosen;
}

QStringList VideoWindowController::availableSessionPresets() const
{
    QStringList presets;
    for (const QString& preset : presetNames())
        if (canSetSessionPreset(preset))
            presets << preset;
    return presets;
}

bool VideoWindowController::canSetSessionPreset(const QString& preset) const
{
    return formatForPreset(preset).has_value();
}

// A name outside the fixed list is ignored. A listed one is remembered even if the selected device
// has no format for it; applyPreset then leaves the active format alone.
void VideoWindowController::setSessionPreset(const QString& preset)
{
    if (!presetNames().contains(preset))
        return;
    m_sessionPreset = preset;
    applyPreset();
    if (m_windowLoaded)
        syncControls();
}

void VideoWindowController::applyPreset()
{
    const auto format = formatForPreset(m_sessionPreset);
    const auto active = videoDeviceFormat();
    // Only the size is compared. When the active format already has the preset's size, it is kept,
    // together with the pixel format and frame rate chosen for it.
    if (!format || (active && active->resolution == format->resolution))
        return;
    QString reason;
    // Goes straight to the source and not through setVideoDeviceFormat, because both callers
    // update the controls themselves once the form is there.
    if (!m_source->setActiveFormat(*format, reason))
        present(reason);
}

void VideoWindowController::setPreviewVolume(float volume)
{
    m_previewVolume = volume;
    // If this moves the slider, its handler writes the value back divided by 100, so the stored
    // volume then is a whole number of hundredths.
    if (m_windowLoaded)
        m_ui->sldVolume->setValue(int(volume * 100.0f));
}

// A pixel format "NV12" at 1280 x 720 gives "NV12, 1280 x 720" from the untranslated pattern. The
// size is replaced as one piece, so a translation has to keep "%d x %d" together.
QString VideoWindowController::localizedName(const CaptureFormat& format)
{
    return LocalizedStrings::text("%@, %d x %d")
        .replace(QLatin1String("%@"), format.pixelFormat)
        .replace(QLatin1String("%d x %d"),
                 QStringLiteral("%1 x %2").arg(format.resolution.width()).arg(format.resolution.height()));
}

QString VideoWindowController::localizedName(const FrameRateRange& range)
{
    const auto number = [](double value) { return QString::number(value, 'f', 2); };
    // A fixed rate of 30 reads "FPS: 30.00", a range from 15 to 30 reads "FPS: 15.00-30.00".
    if (range.minFrameRate == range.maxFrameRate)
        return LocalizedStrings::text("FPS: %0.2f")
            .replace(QLatin1String("%0.2f"), number(range.minFrameRate));
    return LocalizedStrings::text("FPS: %0.2f-%0.2f")
        .replace(QLatin1String("%0.2f-%0.2f"),
                 QStringLiteral("%1-%2").arg(number(range.minFrameRate), number(range.maxFrameRate)));
}

void VideoWindowController::syncControls()
{
    if (!m_windowLoaded)
        return;
    // While set, the handlers of the four combo boxes ignore what they are told, so filling the
    // lists cannot be taken for a choice by the user and change the device again.
    m_syncing = true;
    const QByteArray selected = selectedVideoDevice();
    const bool anyDevice = !m_videoDevices.isEmpty();
    m_ui->previewView->setMessage(anyDevice ? QString()
                                            : LocalizedStrings::text("No video capture device found."));
    // With no device open no new frame replaces the last one, which would otherwise stay on
    // screen.
    if (!anyDevice || selected.isEmpty())
        m_ui->previewView->clearFrame();

    m_ui->cmbVideoDevice->clear();
    // Stays -1 when no listed device is open, and the combo box then shows no choice.
    int selectedIndex = -1;
    const CaptureDevice* device = nullptr;
    for (const CaptureDevice& each : m_videoDevices) {
        if (each.id == selected) {
            selectedIndex = m_ui->cmbVideoDevice->count();
            device = &each;
        }
        m_ui->cmbVideoDevice->addItem(each.name);
    }
    m_ui->cmbVideoDevice->setCurrentIndex(selectedIndex);

    m_ui->cmbVideoFormat->clear();
    const auto active = videoDeviceFormat();
    if (device)
        for (const CaptureFormat& format : device->formats) {
            m_ui->cmbVideoFormat->addItem(localizedName(format));
            if (active && format == *active)
                m_ui->cmbVideoFormat->setCurrentIndex(m_ui->cmbVideoFormat->count() - 1);
        }

    m_ui->cmbFrameRate->clear();
    const auto range = frameRateRange();
    for (const FrameRateRange& each : frameRateRanges()) {
        m_ui->cmbFrameRate->addItem(localizedName(each));
        if (range && each == *range)
            m_ui->cmbFrameRate->setCurrentIndex(m_ui->cmbFrameRate->count() - 1);
    }

    m_ui->cmbPreset->clear();
    const QStringList presets = availableSessionPresets();
    m_ui->cmbPreset->addItems(presets);
    // A preset the device cannot meet is not among the items; indexOf then gives -1 and nothing is
    // shown as chosen.
    m_ui->cmbPreset->setCurrentIndex(int(presets.indexOf(m_sessionPreset)));

    for (QWidget* control : std::initializer_list<QWidget*>{m_ui->cmbVideoDevice, m_ui->cmbVideoFormat,
                                                            m_ui->cmbFrameRate, m_ui->cmbPreset})
        control->setEnabled(anyDevice);
    m_syncing = false;
}

// ---- stills ----

void VideoWindowController::capturePhotoToFile(const QString& path)
{
    // The flash: blue until the next tenth of a second.
    if (QWidget* shown = window()) {
        // Built from the saved palette and not the window's current one, so a second still during
        // a flash starts from the normal colours too.
        QPalette flash = m_palette;
        flash.setColor(QPalette::Window, Qt::blue);
        shown->setAutoFillBackground(true);
        shown->setPalette(flash);
        // Painted at once, not on the next turn of the event loop, so the flash also shows when
        // the caller blocks that loop.
        shown->repaint();
        m_flashing = true;
        QTimer::singleShot(100, this, &VideoWindowController::endCaptureFlash);
    }
    const int request = m_source->captureStill();
    if (request < 0) {
        qCInfo(lcCorvina).noquote() << "no still for" << path << "(no picture)";
        return;
    }
    // The path waits under the request's number until stillCaptured or stillFailed takes it out,
    // so several stills can be under way and each finds its own path.
    m_pendingStills.insert(request, path);
}

void VideoWindowController::endCaptureFlash()
{
    // Makes a second call harmless: after the flash was ended early, the timer still fires and
    // finds nothing to do.
    if (!m_flashing || !window())
        return;
    m_flashing = false;
    window()->setPalette(m_palette);
    window()->setAutoFillBackground(false);
    window()->repaint();
}

void VideoWindowController::stillCaptured(int requestID, const QImage& image)
{
    const QString path = m_pendingStills.take(requestID);
    // An unknown request number yields an empty path. In that case, or with a null image, nothing
    // is written or posted.
    if (path.isEmpty() || image.isNull())
        return;
    // The job holds its own copies of the path and image and does not use the controller, so it
    // does not depend on the window still existing.
    captureQueue().start([path, image] {
        QString reason;
        if (!writeJpeg(path, image, reason)) {
            qCWarning(lcCorvina).noquote() << "still not written to" << path << reason;
            return;
        }
        // Posted from the queue's thread, and only after the write succeeded, so an observer finds
        // the finished file at the path.
        NotificationCenter::defaultCenter().post(QString::fromLatin1(PhotoCapturedNotification), nullptr,
                                                 {{QStringLiteral("Path"), path}});
    });
}
