// The live video window and its link to the key shot window, and the commands that act on the
// open shot windows: roll, capture, and new camera and sound rolls.
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "platform/widgets/ChildWindows.h"
#include "platform/widgets/WindowController.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentWindowKinds.h"
#include "ui/TCallScript.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

namespace
{

// The items whose state follows the video window, the window makers and the shot windows.
const QStringList& shotItems()
{
    static const QStringList names = {
        QStringLiteral("menuLiveVideoFeed"), QStringLiteral("menuPToggleVideo"),
        QStringLiteral("menuSetTimecode"),   QStringLiteral("menuSRollTake"),
        QStringLiteral("menuSRollPickup"),   QStringLiteral("menuSRollContinuous"),
        QStringLiteral("menuSCapturePhoto"),
    };
    return names;
}

WindowController* controllerOf(ShotWindowKind* window)
{
    // A cross cast between two base types of one object; it gives null for a null window or for
    // one that is no WindowController.
    return dynamic_cast<WindowController*>(window);
}

// The roll items' titles by tag: rolling, cutting.
QString rollTitle(int tag, bool cut)
{
    // Tag 3 has no case of its own: it, like an unknown tag, takes the Continuous titles.
    switch (tag) {
    case 1:
        return cut ? QObject::tr("Cut Take") : QObject::tr("Roll Take");
    case 2:
        return cut ? QObject::tr("Cut Pick Up") : QObject::tr("Roll Pick Up");
    default:
        return cut ? QObject::tr("Cut Continuous") : QObject::tr("Roll Continuous");
    }
}

} // namespace

AppController::WindowMaker& AppController::videoWindowMaker()
{
    // The maker lives in a function-local static, made on first use, so it can be registered
    // before an AppController exists.
    static WindowMaker maker;
    return maker;
}

AppController::WindowMaker& AppController::grabTimecodeWindowMaker()
{
    static WindowMaker maker;
    return maker;
}

void AppController::setVideoWindowMaker(WindowMaker maker)
{
    // The maker is stored first, because shotItemRule reads it when the items are validated.
    // Without an application object there is nothing to refresh yet.
    videoWindowMaker() = std::move(maker);
    if (AppController* application = shared())
        application->validateShotItems();
}

void AppController::setGrabTimecodeWindowMaker(WindowMaker maker)
{
    // The Set Timecode item depends on this maker, so its state is refreshed as soon as the maker
    // changes.
    grabTimecodeWindowMaker() = std::move(maker);
    if (AppController* application = shared())
        application->validateShotItems();
}

// ---- the shot windows ----

QList<ShotWindowKind*> AppController::shotWindowsOf(const Document* document, const ShotWindowKind* leaving)
{
    // Keeps the document's own order of windows and passes over closed controllers, other kinds of
    // window and the one given as leaving. A null leaving window excludes nothing.
    QList<ShotWindowKind*> windows;
    for (WindowController* controller : document->windowControllers())
        if (auto* shot = dynamic_cast<ShotWindowKind*>(controller);
            shot && !controller->isClosed() && shot != leaving)
            windows << shot;
    return windows;
}

QList<ShotWindowKind*> AppController::openShotWindows() const
{
    // Gathers the windows of all documents without the one that is just closing, so the rules that
    // count windows already see the state after the close.
    QList<ShotWindowKind*> windows;
    for (const Document* document : m_documents)
        windows << shotWindowsOf(document, m_leavingShotWindow);
    return windows;
}

ShotWindowKind* AppController::shotWindowOf(const QWidget* window) const
{
    if (!window)
        return nullptr;
    // The search covers open shot windows only, so a closing window, a video window or a scene
    // window gives null.
    for (ShotWindowKind* shot : openShotWindows())
        if (controllerOf(shot)->window() == window)
            return shot;
    return nullptr;
}

ShotWindowKind* AppController::shotWindowWithVideo() const
{
    // Null when no shot window is linked to the video.
    return dynamic_cast<ShotWindowKind*>(m_shotWindowWithVideo.data());
}

// ---- menu validation ----

void AppController::validateShotItems()
{
    // Goes through validateMenuItem and not straight to shotItemRule, so the general checks of the
    // table apply as well. An action that is not made yet is skipped.
    for (const QString& name : shotItems())
        if (QAction* item = action(name))
            item->setEnabled(validateMenuItem(item));
}

// Answers for the video and shot items, and sets the titles that depend on state on the way. An
// empty optional means the item belongs to another rule, which differs from false, meaning
// switched off.
std::optional<bool> AppController::shotItemRule(QAction* item)
{
    const QString name = item->objectName();
    const bool feedOn = m_videoWindowController != nullptr;
    // With the feed on, the item turns it off and needs no maker; with the feed off, a maker is
    // needed to start it.
    if (name == QLatin1String("menuLiveVideoFeed"))
        return feedOn || videoWindowMaker() != nullptr;
    // Needs its own window maker and also a feed, either running or one that could be started.
    if (name == QLatin1String("menuSetTimecode"))
        return grabTimecodeWindowMaker() && (feedOn || videoWindowMaker());
    if (name == QLatin1String("menuPToggleVideo")) {
        VideoWindowKind* video = videoWindowController();
        if (!video)
            return false;
        item->setText(video->isVisible() ? tr("Hide Video Window") : tr("Show Video Window"));
        return true;
    }
    if (name == QLatin1String("menuSCapturePhoto")) {
        // Exactly one rolling window with live video may exist, so that the photo has one clear
        // target: none or two switch the item off.
        const QList<ShotWindowKind*> windows = openShotWindows();
        return std::count_if(windows.cbegin(), windows.cend(), [](const ShotWindowKind* shot) {
                   return shot->takeRolling() && shot->videoIsLive();
               }) == 1;
    }
    if (name == QLatin1String("menuSRollTake") || name == QLatin1String("menuSRollPickup") ||
        name == QLatin1String("menuSRollContinuous")) {
        // Rolling from the menu needs a single open shot window across all documents, because the
        // command does not ask which one is meant.
        const QList<ShotWindowKind*> windows = openShotWindows();
        if (windows.size() != 1)
            return false;
        const ShotWindowKind* shot = windows.constFirst();
        // Zero stands for no take rolling. If type 2 is rolling, item 2 reads "Cut Pick Up" and
        // stays on, while items 1 and 3 keep their Roll titles and are off, so a take can be cut
        // only by the item of its own type.
        const int rolling = shot->takeRolling() ? shot->takeTypeRolling() : 0;
        const int tag = item->data().toInt();
        item->setText(rollTitle(tag, rolling == tag));
        return rolling == 0 || rolling == tag;
    }
    return std::nullopt;
}

// ---- the video window ----

VideoWindowKind* AppController::videoWindowController() const
{
    // Gives the video side of the controller. It is non-null whenever the controller is set,
    // because makeVideoWindow stores no other kind.
    return dynamic_cast<VideoWindowKind*>(m_videoWindowController.data());
}

QWidget* AppController::videoWindow() const
{
    return m_videoWindowController ? m_videoWindowController->window() : nullptr;
}

// Makes, stores and shows the video window. On false the member is left as it was, so callers must
// have dropped an earlier window first.
bool AppController::makeVideoWindow()
{
    // The first pair of brackets fetches the registered maker and the second calls it.
    WindowController* controller = videoWindowMaker() ? videoWindowMaker()() : nullptr;
    if (!controller)
        return false;
    // A controller of the wrong kind or without a window is discarded here, which is why the other
    // methods use videoWindowController() and its window without further checks.
    if (!dynamic_cast<VideoWindowKind*>(controller) || !controller->window()) {
        controller->deleteLater();
        return false;
    }
    // From here this object is the parent, and the closed signal is connected before the window is
    // shown, so no close by the user is missed.
    controller->setParent(this);
    m_videoWindowController = controller;
    connect(controller, &WindowController::closed, this, &AppController::videoWindowClosed);
    videoWindowController()->show();
    return true;
}

void AppController::setFeedTitle(bool feedOn)
{
    // The title names what the next click does, so it must be set with each start and end of the
    // feed.
    if (QAction* item = action(QStringLiteral("menuLiveVideoFeed")))
        item->setText(feedOn ? tr("Disable Live Video Feed") : tr("Grab Live Video Feed"));
}

void AppController::unlinkShotWindow()
{
    // Needs the link still in place to find the shot window, so the member is cleared last. The
    // video window itself stays open, only no longer attached.
    if (ShotWindowKind* linked = shotWindowWithVideo())
        linked->setVideoIsLive(false);
    if (QWidget* video = videoWindow(); video && ChildWindows::parentWindow(video))
        ChildWindows::removeChildWindow(video);
    m_shotWindowWithVideo = nullptr;
}

// Closes and forgets the video window. Passing false leaves the selected device alone, as
// resetVideoWindow does when it makes the window anew.
void AppController::dropVideoWindow(bool releaseDevice)
{
    // A guarded copy outlives the clearing of the member and turns null if closing destroys the
    // controller, so the last check below is reliable.
    const QPointer<WindowController> controller = m_videoWindowController;
    if (!controller)
        return;
    // While this is set, videoWindowClosed ignores the signal that close() may cause, and a shot
    // window that becomes key is not linked to the window being dropped.
    m_videoFeedIsClosing = true;
    if (releaseDevice)
        videoWindowController()->setSelectedVideoDevice(QByteArray());
    if (QWidget* video = videoWindow())
        ChildWindows::removeChildWindow(video);
    controller->close();
    m_videoWindowController = nullptr;
    m_videoFeedIsClosing = false;
    if (controller)
        controller->deleteLater();
}

void AppController::closeVideoFeed()
{
    // The shot window is unlinked before the video window goes, as unlinking needs that window to
    // detach it. Validation comes last so that the items see the finished state.
    setFeedTitle(false);
    unlinkShotWindow();
    dropVideoWindow(true);
    validateShotItems();
}

void AppController::videoWindowClosed(WindowController* controller)
{
    // Closed by the user: the feed ends as by Disable Live Video Feed.
    if (m_videoFeedIsClosing || controller != m_videoWindowController)
        return;
    // The window is closing already, so the steps of dropVideoWindow are repeated here without
    // another close().
    setFeedTitle(false);
    unlinkShotWindow();
    m_videoFeedIsClosing = true;
    // Must run before the member is cleared, since videoWindowController() reads it.
    videoWindowController()->setSelectedVideoDevice(QByteArray());
    m_videoFeedIsClosing = false;
    m_videoWindowController = nullptr;
    // The controller is still emitting its signal, so it may only be deleted later from the event
    // loop.
    controller->deleteLater();
    validateShotItems();
}

bool AppController::videoAlwaysOnTop()
{
    // A master database that cannot be opened counts as "N".
    const QString path = pickListFileLocation();
    // A missing file counts as off without an attempt to open it.
    if (!QFileInfo(path).isFile())
        return false;
    try {
        PickLists master(path);
        const bool onTop =
            master.isOpen() &&
            master.valueForSetting(QStringLiteral("VIDEOWINDOWALWAYSONTOP")) == QLatin1String("Y");
        master.removeAllObjects();
        return onTop;
    } catch (const DatabaseError& error) {
        qCWarning(lcCorvina).noquote() << "video window not kept on top:" << error.what();
        return false;
    }
}

// Moves the video link to the shot window that became key. The other paths that link a window,
// except toggleVideoWindow, come through here too.
void AppController::newShotWindowBecameKey(ShotWindowKind* window)
{
    WindowController* controller = controllerOf(window);
    // The skip flag is set by toggleVideoWindow, which does its own linking, so focus changes
    // during the toggle must not link a second time.
    if (m_skipIt || !videoWindowController() || !controller || controller->isClosed()) {
        validateShotItems();
        return;
    }
    // The old window loses its live state before the new one gets it, so one window at most is
    // linked. A window that is linked already is not unlinked first.
    if (ShotWindowKind* linked = shotWindowWithVideo(); linked && linked != window)
        unlinkShotWindow();
    if (!m_videoFeedIsClosing) {
        m_shotWindowWithVideo = controller;
        // A hidden video window is linked but not attached; attaching also depends on the stored
        // option, which is read afresh each time.
        if (videoWindowController()->isVisible()) {
            if (videoAlwaysOnTop())
                ChildWindows::addChildWindow(videoWindow(), controller->window());
            videoWindow()->update();
        }
        window->setVideoIsLive(true);
    }
    validateShotItems();
}

void AppController::linkAndRaise(ShotWindowKind* window)
{
    // The window must be non-null and a WindowController, because the cast below is used
    // unchecked. Callers pass what shotWindowOf returned.
    newShotWindowBecameKey(window);
    controllerOf(window)->showWindow();
}

void AppController::shotWindowClosing(ShotWindowKind* window)
{
    // If the closing window holds the video, the video window is detached before its parent goes,
    // then shown on its own so that the feed goes on.
    if (videoWindowController() && window && shotWindowWithVideo() == window) {
        window->setVideoIsLive(false);
        ChildWindows::removeChildWindow(videoWindow());
        m_shotWindowWithVideo = nullptr;
        videoWindowController()->show();
    }
    // The window still counts as open here, so it is excluded by hand during the validation and
    // the report of held failures. The mark is cleared at the end.
    m_leavingShotWindow = window;
    validateShotItems();
    // A window closed while rolling cut its take first.
    TCallScript::tellHeldFailures();
    m_leavingShotWindow = nullptr;
}

void AppController::menuLiveVideoFeed(QAction* sender)
{
    Q_UNUSED(sender);
    // The feed's state decides, so the item can never say the opposite of what it does.
    if (m_videoWindowController) {
        closeVideoFeed();
        return;
    }
    // The active window is looked up before the video window is made, because showing that window
    // can take the focus away from the shot window.
    QWidget* keyBefore = QApplication::activeWindow();
    ShotWindowKind* shot = shotWindowOf(keyBefore);
    if (!makeVideoWindow())
        return;
    // Reached only after the window was made, so a failed start leaves the title offering to grab
    // the feed.
    setFeedTitle(true);
    if (shot)
        linkAndRaise(shot);
    validateShotItems();
}

void AppController::resetVideoWindow()
{
    // A request that arrives after the feed was turned off brings nothing back.
    if (!m_videoWindowController)
        return;
    // Found before the old window is dropped and the new one shown, since both can change the
    // active window.
    ShotWindowKind* shot = shotWindowOf(QApplication::activeWindow());
    unlinkShotWindow();
    // The device is not released, unlike in closeVideoFeed, because the feed is meant to go on in
    // a new window.
    dropVideoWindow(false);
    // If no new window can be made, the feed has ended: the title goes back, and unlinkShotWindow
    // has cleared the link already.
    if (!makeVideoWindow()) {
        setFeedTitle(false);
        validateShotItems();
        return;
    }
    if (shot)
        linkAndRaise(shot);
    validateShotItems();
}

void AppController::toggleVideoWindow()
{
    VideoWindowKind* video = videoWindowController();
    if (!video)
        return;
    // Hiding, showing and attaching can make another window key; the flag keeps
    // newShotWindowBecameKey from relinking until the toggle is done.
    m_skipIt = true;
    QWidget* window = videoWindow();
    // Detached in either case: a window about to hide should have no parent, and one about to show
    // may get a different one.
    if (ChildWindows::parentWindow(window))
        ChildWindows::removeChildWindow(window);
    if (video->isVisible()) {
        video->hide();
    } else if (ShotWindowKind* shot = shotWindowOf(QApplication::activeWindow())) {
        // Only the live state of the earlier window has to end, as the video window was detached
        // above.
        if (ShotWindowKind* linked = shotWindowWithVideo(); linked && linked != shot)
            linked->setVideoIsLive(false);
        m_shotWindowWithVideo = controllerOf(shot);
        video->show();
        ChildWindows::addChildWindow(window, controllerOf(shot)->window());
        shot->setVideoIsLive(true);
    } else {
        video->show();
    }
    m_skipIt = false;
    validateShotItems();
}

void AppController::videoAlwaysOnTopChanged(QAction* sender)
{
    // The trigger handler in makeActions has put the old tick back, so this is the state before
    // the click.
    const bool ticked = sender->isChecked();
    // Without a master database open for change nothing is altered, and the tick stays as it was.
    const auto master = openMasterForChange(LocalizedStrings::text("OPTIONNOTCHANGEDTITLE"));
    if (!master)
        return;
    const QString key = settingKeyOf(sender);
    const auto setting = master->defaultSettingForSetting(key);
    // A setting without a value counts as off. The stored value, not the tick, decides which way
    // the option flips.
    const bool wasOn = setting && setting->value().value_or(QString()) == QLatin1String("Y");
    if (setting) {
        // Saved before linkAndRaise below, because that leads to videoAlwaysOnTop, which reads the
        // setting from the master file again.
        setting->setValue(wasOn ? QStringLiteral("N") : QStringLiteral("Y"));
        setting->save();
    }
    // Turned off, the video window is released from its parent at once. Turned on, it is linked to
    // the active shot window, or the user is asked to select one.
    if (wasOn) {
        if (QWidget* video = videoWindow(); video && ChildWindows::parentWindow(video))
            ChildWindows::removeChildWindow(video);
    } else if (ShotWindowKind* shot = shotWindowOf(QApplication::activeWindow())) {
        linkAndRaise(shot);
    } else {
        AlertWindowController::run(
            LocalizedStrings::text("Video Window"),
            LocalizedStrings::text("Select a Shot Window to link to the Video Window."),
            LocalizedStrings::text("OK"));
    }
    // The opposite of the tick on entry, which is the click's result now that the change has gone
    // through.
    sender->setChecked(!ticked);
    master->removeAllObjects();
}

void AppController::capturePhotoToFile(const QString& path)
{
    if (VideoWindowKind* video = videoWindowController())
        video->capturePhotoToFile(path);
}

void AppController::capturePhotoForRollingShotWindow()
{
    // A copy of the list keeps the loop valid if the documents change during a capture. The break
    // leaves the inner loop only, but the item is enabled just when one window qualifies.
    const QList<Document*> documents = m_documents;
    for (const Document* document : documents)
        for (ShotWindowKind* shot : shotWindowsOf(document, nullptr))
            if (shot->takeRolling() && shot->videoIsLive()) {
                shot->capturePhoto();
                break;
            }
}

void AppController::rollCameraForOnlyOpenShotWindow(QAction* sender)
{
    // The tag is the kind of take: 1 take, 2 pick up, 3 continuous. The same command rolls and
    // cuts, as the item's title shows.
    const int tag = sender->data().toInt();
    const QList<Document*> documents = m_documents;
    for (const Document* document : documents) {
        // The item's rule admits one open shot window in all, so this loop finds one document that
        // has it and passes over the rest.
        const QList<ShotWindowKind*> windows = shotWindowsOf(document, nullptr);
        if (windows.isEmpty())
            continue;
        controllerOf(windows.constFirst())->showWindow();
        windows.constFirst()->rollCamera(tag);
    }
}

void AppController::updateCameraRoll(const std::shared_ptr<CameraRoll>& roll, qint64 cameraTypeID)
{
    // The windows of all documents are told, not just those of the current one.
    for (ShotWindowKind* shot : openShotWindows())
        shot->updateCameraRoll(roll, cameraTypeID);
}

void AppController::updateSoundRollForOpenShots(const QString& soundRoll)
{
    // As with camera rolls, a window that is just closing is left out.
    for (ShotWindowKind* shot : openShotWindows())
        shot->updateSoundRoll(soundRoll);
}
