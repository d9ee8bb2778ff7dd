// The application's timecode clock: its state in user defaults, its readings, and the Set Timecode
// and Clear Timecode commands.
#include "app/AlertWindowController.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentWindowKinds.h"
#include "app/TimecodeClock.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ChildWindows.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/WindowController.h"

#include <QAction>
#include <QLocale>

namespace
{

const QString TimecodeStartKey = QStringLiteral("timecodeStart");
const QString TimecodeTypeKey = QStringLiteral("timecodeType");
const QString TimecodeHoursStartKey = QStringLiteral("timecodeHoursStart");
const QString TimecodeMinutesStartKey = QStringLiteral("timecodeMinutesStart");
const QString TimecodeSecondsStartKey = QStringLiteral("timecodeSecondsStart");
const QString TimecodeFramesStartKey = QStringLiteral("timecodeFramesStart");
const QString TimeSinceMidnightKey = QStringLiteral("timecodeTimeSinceMidnight");
const QString TimecodeStartFormat = QStringLiteral("MM/dd/yyyy HH:mm:ss");

qint64 storedInteger(const QString& key)
{
    return UserDefaults::value(key).toLongLong();
}

} // namespace

std::optional<QDateTime> AppController::timecodeStart()
{
    const QVariant stored = UserDefaults::value(TimecodeStartKey);
    if (!stored.isValid())
        return std::nullopt;
    const QDateTime start = QLocale::c().toDateTime(stored.toString(), TimecodeStartFormat);
    if (!start.isValid())
        return std::nullopt;
    return start;
}

void AppController::setTimecodeStart(const std::optional<QDateTime>& start)
{
    if (!start || !start->isValid()) {
        UserDefaults::remove(TimecodeStartKey);
        return;
    }
    UserDefaults::setValue(TimecodeStartKey,
                           QLocale::c().toString(start->toLocalTime(), TimecodeStartFormat));
}

int AppController::timecodeType()
{
    return int(storedInteger(TimecodeTypeKey));
}

void AppController::setTimecodeType(int type)
{
    UserDefaults::setValue(TimecodeTypeKey, type);
}

qint64 AppController::timecodeHoursStart()
{
    return storedInteger(TimecodeHoursStartKey);
}

void AppController::setTimecodeHoursStart(qint64 hours)
{
    UserDefaults::setValue(TimecodeHoursStartKey, hours);
}

qint64 AppController::timecodeMinutesStart()
{
    return storedInteger(TimecodeMinutesStartKey);
}

void AppController::setTimecodeMinutesStart(qint64 minutes)
{
    UserDefaults::setValue(TimecodeMinutesStartKey, minutes);
}

qint64 AppController::timecodeSecondsStart()
{
    return storedInteger(TimecodeSecondsStartKey);
}

void AppController::setTimecodeSecondsStart(qint64 seconds)
{
    UserDefaults::setValue(TimecodeSecondsStartKey, seconds);
}

qint64 AppController::timecodeFramesStart()
{
    return storedInteger(TimecodeFramesStartKey);
}

void AppController::setTimecodeFramesStart(qint64 frames)
{
    UserDefaults::setValue(TimecodeFramesStartKey, frames);
}

double AppController::timeSinceMidnight()
{
    return UserDefaults::value(TimeSinceMidnightKey).toDouble();
}

void AppController::setTimeSinceMidnight(double seconds)
{
    UserDefaults::setValue(TimeSinceMidnightKey, seconds);
}

QString AppController::calc24FPS(double t)
{
    return TimecodeClock::fixedRate(t, 24);
}

QString AppController::calc25FPS(double t)
{
    return TimecodeClock::fixedRate(t, 25);
}

QString AppController::calc30FPS(double t)
{
    return TimecodeClock::fixedRate(t, 30);
}

QString AppController::calc30DropFrame(double t)
{
    return TimecodeClock::dropFrame(t);
}

QString AppController::calc24DropFrame(double x)
{
    return TimecodeClock::frameCounter(timecodeHoursStart(), timecodeMinutesStart(), timecodeSecondsStart(),
                                       timecodeFramesStart(), x);
}

QString AppController::currentTimecode()
{
    TimecodeClock::State state;
    state.type = timecodeType();
    state.start = timecodeStart();
    state.hoursStart = timecodeHoursStart();
    state.minutesStart = timecodeMinutesStart();
    state.secondsStart = timecodeSecondsStart();
    state.framesStart = timecodeFramesStart();
    state.timeSinceMidnight = timeSinceMidnight();
    return TimecodeClock::reading(state, TimecodeClock::now());
}

void AppController::refreshTimecodes()
{
    for (Document* document : std::as_const(m_documents))
        document->refreshTimecode();
}

void AppController::menuSetTimecode()
{
    // The video window: the feed's, cut from its shot window for the run, or one made for it.
    const bool madeForRun = !m_videoWindowController;
    if (madeForRun) {
        if (!makeVideoWindow())
            return;
        setFeedTitle(true);
    } else {
        unlinkShotWindow();
    }
    const QPointer<WindowController> borrowed = m_videoWindowController;

    WindowController* grab = grabTimecodeWindowMaker() ? grabTimecodeWindowMaker()() : nullptr;
    auto* grabWindow = dynamic_cast<GrabTimecodeWindowKind*>(grab);
    if (grabWindow && grab->window()) {
        grab->setParent(this);
        ChildWindows::addChildWindow(videoWindow(), grab->window());
        // The grab window's fields stay in sight: the picture stands beside it, never over it.
        ScreenFit::placeSideBySide(grab->window(), videoWindow());
        validateShotItems();
        grabWindow->runModal();
        // The video window may have been replaced during the run (its device went away).
        if (borrowed && borrowed->window())
            ChildWindows::removeChildWindow(borrowed->window());
        if (VideoWindowKind* video = videoWindowController())
            video->show();
    }
    if (madeForRun && m_videoWindowController)
        closeVideoFeed();
    if (grab) {
        grab->close();
        grab->deleteLater();
    }
    refreshTimecodes();
    validateShotItems();
}

void AppController::menuClearTimecode()
{
    // Yes stays button 1, but Return answers No: a running clock is not cleared by a slip.
    const int answer =
        AlertWindowController::run(LocalizedStrings::text("Clear Timecode"),
                                   LocalizedStrings::text("Are you sure you want to clear the timecode?"),
                                   LocalizedStrings::text("YES"), LocalizedStrings::text("NO"), QString(), 2);
    if (answer != 1)
        return;
    setTimecodeStart(std::nullopt);
    setTimecodeType(TimecodeClock::NotSet);
    setTimecodeHoursStart(0);
    setTimecodeMinutesStart(0);
    setTimecodeSecondsStart(0);
    setTimecodeFramesStart(0);
    setTimeSinceMidnight(0.0);
    refreshTimecodes();
}
