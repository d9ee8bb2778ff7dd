// The application's timecode commands: Set Timecode and Clear Timecode (the clock's stored state
// is TimecodeSettings').
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ChildWindows.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/WindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentWindowKinds.h"
#include "ui/TimecodeClock.h"
#include "ui/TimecodeSettings.h"

#include <QAction>
#include <QLocale>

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
    TimecodeSettings::setTimecodeStart(std::nullopt);
    TimecodeSettings::setTimecodeType(TimecodeClock::NotSet);
    TimecodeSettings::setTimecodeHoursStart(0);
    TimecodeSettings::setTimecodeMinutesStart(0);
    TimecodeSettings::setTimecodeSecondsStart(0);
    TimecodeSettings::setTimecodeFramesStart(0);
    TimecodeSettings::setTimeSinceMidnight(0.0);
    refreshTimecodes();
}
