/*
 * Sets the timecode clock from digits the user types, read either off a still of the live video or
 * off some other display. capturePhoto notes the clock time, asks for a still and waits for it;
 * when none can be shown, typeByHand turns the window over to manual entry. m_captureDate and
 * m_byHand record which way was taken, and setTimecode uses them to decide which moment the digits
 * belong to. The fields stay disabled until one of the two ways has opened them.
 */
#include "media/GrabTimecodeWindowController.h"

#include "media/PictureView.h"
#include "media/VideoWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/widgets/ModalDialog.h"
#include "ui/AlertWindowController.h"
#include "ui/ApplicationDelegate.h"
#include "ui/TimecodeClock.h"
#include "ui/TimecodeSettings.h"
#include "ui_GrabTimecodeWindowController.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace
{

// One wait, in milliseconds, shared by all windows of this kind. It is returned by reference so
// that setStillWait can change it, and the new value counts from the next wait started.
int& stillWaitMs()
{
    static int wait = 5000;
    return wait;
}

qint64 fieldValue(const QLineEdit* field)
{
    // Spaces around the number are dropped, so " 7 " gives 7; text that is not a whole number
    // gives 0.
    return field->text().trimmed().toLongLong();
}

// The highest frame number a type takes, and the rate its frames are counted in (0: none).
struct TypeRule {
    qint64 maxFrames;
    double rate;
    // Turns on the check in setTimecode that refuses frames 00 and 01 at the start of most
    // minutes.
    bool dropFrame;
    // Handed to alert, which uses it as the key for the localized text.
    const char* framesMessage;
};

std::optional<TypeRule> ruleOf(int type)
{
    // These numbers are the button ids given out in the constructor, so the order of its list and
    // these cases have to change together.
    switch (type) {
    case 1:
        return TypeRule{23, 24.0, false, "Frames must be from 0 to 23."};
    case 2:
        return TypeRule{24, 25.0, false, "Frames must be from 0 to 24."};
    case 3:
        return TypeRule{29, 30.0, false, "Frames must be from 0 to 29."};
    case 4:
        return TypeRule{29, 30.0, true, "Frames must be from 0 to 29."};
    case 5:
        return TypeRule{24, 24.0, true, "Frames must be from 0 to 24."};
    default:
        return std::nullopt;
    }
}

} // namespace

int GrabTimecodeWindowController::stillWait()
{
    return stillWaitMs();
}

void GrabTimecodeWindowController::setStillWait(int milliseconds)
{
    stillWaitMs() = milliseconds;
}

GrabTimecodeWindowController::GrabTimecodeWindowController(const QString& windowNibName)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::GrabTimecodeWindowController>())
{
    auto* dialog = new QDialog;
    m_ui->setupUi(dialog);
    dialog->setObjectName(windowNibName);
    setWindow(dialog);

    // The buttons' ids are the types they stand for.
    const QList<QAbstractButton*> types = {m_ui->optType24, m_ui->optType25, m_ui->optType30,
                                           m_ui->optType30DF, m_ui->optType23976};
    // Ids start at 1, which leaves 0 free for getType to mean that no type is chosen.
    for (int i = 0; i < types.size(); ++i)
        m_ui->optTimecodeType->setId(types.at(i), i + 1);
    const int stored = TimecodeSettings::timecodeType();
    // A stored type without a button gives null here, and the choice stays as the form set it.
    if (QAbstractButton* button = m_ui->optTimecodeType->button(stored))
        button->setChecked(true);
    // Has to come before the device test below, because typeByHand enables the fields again.
    setFieldsEnabled(false);
    m_ui->cmdSet->setEnabled(false);
    m_ui->lblCapturedAt->clear();
    // Without a capture device no still can come: the timecode is typed from the start.
    const ApplicationDelegate* application = ApplicationDelegate::shared();
    const VideoWindowKind* video = application ? application->videoWindowController() : nullptr;
    // A missing application or video window counts the same as a missing camera.
    if (!video || !video->hasVideoDevice()) {
        m_ui->cmdCapture->setEnabled(false);
        typeByHand(LocalizedStrings::text("No camera feeds the live video."));
    }

    connect(m_ui->cmdCapture, &QPushButton::clicked, this, &GrabTimecodeWindowController::capturePhoto);
    connect(m_ui->cmdSet, &QPushButton::clicked, this, &GrabTimecodeWindowController::setTimecode);
    for (QLineEdit* field : {m_ui->tfHours, m_ui->tfMinutes, m_ui->tfSeconds, m_ui->tfFrames}) {
        // Leaving a field pads its number, and that change of text in turn runs the connection
        // below.
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
        // Set follows the fields as they are typed, not only when one is left.
        connect(field, &QLineEdit::textChanged, this, [this] {
            m_ui->cmdSet->setEnabled(!m_ui->tfHours->text().isEmpty() && !m_ui->tfMinutes->text().isEmpty() &&
                                     !m_ui->tfSeconds->text().isEmpty() && !m_ui->tfFrames->text().isEmpty());
        });
    }
    connect(this, &WindowController::windowWillClose, this, [this] {
        // Taking the focus from a field makes it finish its editing while the window is still
        // there.
        if (QWidget* focus = window()->focusWidget())
            focus->clearFocus();
    });
}

GrabTimecodeWindowController::~GrabTimecodeWindowController()
{
    // The still belongs to this object: the last one is deleted here, earlier ones when the next
    // capture starts.
    if (!m_stillPath.isEmpty())
        QFile::remove(m_stillPath);
}

QDialog* GrabTimecodeWindowController::dialog() const
{
    // The cast holds because the constructor sets a QDialog as the window.
    return static_cast<QDialog*>(window());
}
QButtonGroup* GrabTimecodeWindowController::optTimecodeType() const
{
    return m_ui->optTimecodeType;
}
QPushButton* GrabTimecodeWindowController::cmdCapture() const
{
    return m_ui->cmdCapture;
}
QTabWidget* GrabTimecodeWindowController::vVideoImage() const
{
    return m_ui->vVideoImage;
}
QLineEdit* GrabTimecodeWindowController::tfHours() const
{
    return m_ui->tfHours;
}
QLineEdit* GrabTimecodeWindowController::tfMinutes() const
{
    return m_ui->tfMinutes;
}
QLineEdit* GrabTimecodeWindowController::tfSeconds() const
{
    return m_ui->tfSeconds;
}
QLineEdit* GrabTimecodeWindowController::tfFrames() const
{
    return m_ui->tfFrames;
}
QPushButton* GrabTimecodeWindowController::cmdSet() const
{
    return m_ui->cmdSet;
}
PictureView* GrabTimecodeWindowController::imgSlate() const
{
    return m_ui->imgSlate;
}
QLabel* GrabTimecodeWindowController::lblCapturedAtLabel() const
{
    return m_ui->lblCapturedAtLabel;
}
QLabel* GrabTimecodeWindowController::lblCapturedAt() const
{
    return m_ui->lblCapturedAt;
}

void GrabTimecodeWindowController::runModal()
{
    ModalDialog::run(dialog());
}

int GrabTimecodeWindowController::getType() const
{
    const int checked = m_ui->optTimecodeType->checkedId();
    // With no button checked checkedId gives -1, which becomes 0.
    return checked >= 1 && checked <= 5 ? checked : 0;
}

void GrabTimecodeWindowController::setFieldsEnabled(bool enabled)
{
    for (QLineEdit* field : {m_ui->tfHours, m_ui->tfMinutes, m_ui->tfSeconds, m_ui->tfFrames})
        field->setEnabled(enabled);
}

void GrabTimecodeWindowController::typeByHand(const QString& why)
{
    m_byHand = true;
    // Digits read elsewhere do not belong to the moment of the capture attempt. With the date
    // gone, setTimecode takes the clock time at which Set is pressed.
    m_captureDate.reset();
    m_ui->lblCapturedAtLabel->hide();
    m_ui->lblCapturedAt->setText(why);
    m_ui->imgSlate->setMessage(why);
    m_ui->lblInstructions->setText(LocalizedStrings::text(
        "Set the timecode clock by hand: type the timecode a slate or a sound recorder shows."));
    m_ui->lblStep2->setText(
        LocalizedStrings::text("2. Read the timecode off the slate or the sound recorder instead."));
    m_ui->lblStep3->setText(LocalizedStrings::text("3. Type a timecode a few seconds ahead (hours, minutes, "
                                                   "seconds, frames) and press Set the moment it shows."));
    setFieldsEnabled(true);
    // If hours have been typed already, the focus stays where it is, so the user is not pulled
    // back to the first field.
    if (m_ui->tfHours->text().isEmpty())
        m_ui->tfHours->setFocus(Qt::OtherFocusReason);
}

void GrabTimecodeWindowController::alert(const char* message)
{
    AlertWindowController::run(LocalizedStrings::text("Timecode"), LocalizedStrings::text(message),
                               LocalizedStrings::text("OK"));
}

bool GrabTimecodeWindowController::waitForStill(const QString& path)
{
    // A local event loop keeps the window painting and signals arriving during the wait. It is
    // also the context object of both connections below, so they end together with it when this
    // call returns.
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Heard before the file is looked for, so a still that lands in between is not missed.
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, &loop,
            [&loop, &path](const QString& name, QObject*, const QVariantMap& userInfo) {
                if (name == QLatin1String(VideoWindowController::PhotoCapturedNotification) &&
                    userInfo.value(QStringLiteral("Path")).toString() == path)
                    loop.quit();
            });
    // The still may already have been written while it was being requested. Its notification would
    // then be past, and the loop would run until the timeout for nothing.
    if (QFile::exists(path))
        return true;
    bound.start(stillWaitMs());
    loop.exec();
    // The file decides, not what ended the loop: a still that appeared without a notification
    // counts, and a notification without a file does not.
    return QFile::exists(path);
}

void GrabTimecodeWindowController::capturePhoto()
{
    // Taken before the request and the wait, which can last seconds, so that it lies as close as
    // possible to the moment of the picture.
    m_captureDate = TimecodeClock::now();
    m_ui->lblCapturedAt->setText(QLocale::c().toString(*m_captureDate, QStringLiteral("HH:mm:ss")));
    if (!m_stillPath.isEmpty())
        QFile::remove(m_stillPath);
    // If no path can be had, both the request and the wait are skipped, and the capture ends in
    // typeByHand.
    m_stillPath = TemporaryFolder::uniquePath(QStringLiteral("jpg"));
    if (ApplicationDelegate* application = ApplicationDelegate::shared();
        application && !m_stillPath.isEmpty())
        application->capturePhotoToFile(m_stillPath);
    const bool arrived = !m_stillPath.isEmpty() && waitForStill(m_stillPath);

    // The flash's own reset could not run while the loop waited here.
    if (ApplicationDelegate* application = ApplicationDelegate::shared())
        if (auto* video = dynamic_cast<VideoWindowController*>(application->videoWindowController()))
            video->endCaptureFlash();

    // A file that arrived but does not decode gives a null image too, and is treated like a still
    // that never came.
    const QImage still = arrived ? QImage(m_stillPath) : QImage();
    if (still.isNull()) {
        m_ui->imgSlate->clear();
        typeByHand(LocalizedStrings::text("No still arrived from the live video."));
        return;
    }
    // Leaves the manual entry an earlier attempt may have switched on. The digits now belong to
    // m_captureDate, set at the start of this capture.
    m_byHand = false;
    m_ui->lblCapturedAtLabel->show();
    m_ui->imgSlate->setImage(still);
    setFieldsEnabled(true);
}

void GrabTimecodeWindowController::controlTextDidEndEditing(QLineEdit* field)
{
    // Pads to two digits, so "7" becomes "07"; the width is a minimum, and "120" stays as it is.
    // An empty field is left empty, which keeps Set disabled.
    if (!field->text().isEmpty())
        field->setText(QStringLiteral("%1").arg(fieldValue(field), 2, 10, QLatin1Char('0')));
    m_ui->cmdSet->setEnabled(!m_ui->tfHours->text().isEmpty() && !m_ui->tfMinutes->text().isEmpty() &&
                             !m_ui->tfSeconds->text().isEmpty() && !m_ui->tfFrames->text().isEmpty());
}

void GrabTimecodeWindowController::setTimecode()
{
    // Typed off a running display, the timecode is that of the moment it is set.
    if (!m_captureDate && !m_byHand)
        return;
    const int type = getType();
    const qint64 hours = fieldValue(m_ui->tfHours);
    const qint64 minutes = fieldValue(m_ui->tfMinutes);
    const qint64 seconds = fieldValue(m_ui->tfSeconds);
    const qint64 frames = fieldValue(m_ui->tfFrames);
    const std::optional<TypeRule> rule = ruleOf(type);

    // All the checks come before the first setter, so a refused timecode leaves the stored
    // settings as they were. For a drop-frame type, minute 1, second 0, frame 1 is refused, while
    // frame 2 of that second passes, and so does frame 1 at minute 10.
    const char* framesRefusal = nullptr;
    if (rule && (frames < 0 || frames > rule->maxFrames))
        framesRefusal = rule->framesMessage;
    else if (rule && rule->dropFrame && seconds == 0 && minutes % 10 != 0 && (frames == 0 || frames == 1))
        framesRefusal = "If the timecode is at the start of a minute and it is not a tenth minute, the "
                        "frames cannot be 00 or 01.";
    if (framesRefusal) {
        alert(framesRefusal);
        m_ui->tfFrames->setText(QStringLiteral("00"));
        return;
    }
    if (hours < 0 || hours > 24) {
        alert("Hours must be from 0 to 24.");
        return;
    }
    if (minutes < 0 || minutes > 59) {
        alert("Minutes must be from 0 to 59.");
        return;
    }
    if (seconds < 0 || seconds > 59) {
        alert("Seconds must be from 0 to 59.");
        return;
    }

    // Pairs the digits with a clock time: the moment of the capture for a still, the moment of the
    // press for manual entry. The time spent reading and typing off a still therefore does not
    // shift the result.
    TimecodeSettings::setTimecodeStart(m_captureDate ? *m_captureDate : TimecodeClock::now());
    TimecodeSettings::setTimecodeType(type);
    TimecodeSettings::setTimecodeHoursStart(hours);
    TimecodeSettings::setTimecodeMinutesStart(minutes);
    TimecodeSettings::setTimecodeSecondsStart(seconds);
    TimecodeSettings::setTimecodeFramesStart(frames);
    // Seconds since midnight, the frames added as a fraction of a second at the type's rate. For
    // 01:02:03 and frame 12 at type 2 that is 3600 + 120 + 3 = 3723, plus 12 / 25, giving 3723.48.
    double sinceMidnight = double(hours * 3600 + minutes * 60 + seconds);
    if (rule)
        sinceMidnight += double(frames) / rule->rate;
    TimecodeSettings::setTimeSinceMidnight(sinceMidnight);
    alert("Timecode has been set.");
}
