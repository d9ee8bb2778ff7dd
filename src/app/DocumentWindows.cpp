// The production's windows and the operations other windows call on them, the per-production
// options of the application's menu, and the guard of the production title.
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "editors/CameraReloadWindowController.h"
#include "editors/SceneWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/WindowController.h"
#include "revisions/FullScriptWindowController.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "shootdays/ShootDaysWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentWindowKinds.h"
#include "ui/SceneListModel.h"
#include "ui_Document.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace
{

// Holds the one maker shared by all documents. The function-local static is built on first use,
// and handing out a reference lets setSceneWindowMaker() replace what openSceneWindow() later
// calls.
Document::SceneWindowMaker& sceneWindowMaker()
{
    static Document::SceneWindowMaker maker;
    return maker;
}

// A new window stands a title bar's height below and to the right of the one before it, made
// smaller where it would leave the screen's available area; where that would make it smaller than
// it can be, it goes back to the area's top left.
void cascadeFrom(QWidget* window, const QWidget* previous)
{
    constexpr int Step = 28;
    const QScreen* screen = previous->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    // The room the window frame takes up. It is subtracted below because resize() takes the size
    // without the frame, while the cascaded rectangle includes it: a frame of 820 x 640 around an
    // inner 800 x 600 gives margins of 20 x 40.
    const QSize margins(frame.width() - inner.width(), frame.height() - inner.height());
    QRect cascaded(previous->frameGeometry().topLeft() + QPoint(Step, Step), frame.size());
    // setRight() and setBottom() move one edge and leave the top left alone, so the window shrinks
    // instead of sliding back. With an area ending at x 1919, a left edge of 1528 and a width of
    // 800, the right edge goes from 2327 to 1919 and the width becomes 392.
    cascaded.setRight(std::min(cascaded.right(), area.right()));
    cascaded.setBottom(std::min(cascaded.bottom(), area.bottom()));
    const QSize size = cascaded.size() - margins;
    // One side below its minimum is enough to give up the cascade. A top left corner well beyond
    // the area's edge gives a negative size and ends here too. The window then keeps its size and
    // is only moved.
    if (size.width() < window->minimumWidth() || size.height() < window->minimumHeight()) {
        window->move(area.topLeft());
    } else {
        window->resize(size);
        window->move(cascaded.topLeft());
    }
    ScreenFit::fitWindow(window);
}

// Keeps the row order and any repeated scene. Callers use the keys only to test whether shots
// share a scene, so repeats do no harm.
QList<qint64> sceneKeys(const QList<std::shared_ptr<ShotScene>>& rows)
{
    QList<qint64> keys;
    for (const auto& row : rows)
        keys << row->sceneID();
    return keys;
}

// The items of the production menu that show one boolean setting each.
const QList<QPair<const char*, const char*>>& productionSettingItems()
{
    // Each pair is the action's name and the key of the setting it shows. configureMenus() walks
    // this list, so a boolean option needs an entry here to get its tick when the menus are set
    // up.
    static const QList<QPair<const char*, const char*>> items = {
        {"menuProductionNumberDialogue", "NUMBERDIALOGUE"},
        {"menuProductionShowShotLookOnCameraLines", "SHOWSHOTLOOKONCAMERALINES"},
        {"menuProductionShootDaysShotsOnFacingPages", "DAILYSHOTSONLYONFACINGPAGES"},
        {"menuProductionOneSlatePerPageOnFacingPages", "ONESLATEPERPAGEONFACINGPAGES"},
        {"menuProductionKeepSlatesTogetherOnFacingPages", "KEEPSLATESTOGETHER"},
        {"menuProductionShowCameraBodyOnCameraLines", "SHOWCAMERABODYONCAMERALINES"},
        {"menuProductionShowActionNotesOnLinedScript", "SHOWACTIONNOTESONLINEDSCRIPT"},
        {"menuProductionShowDialogueChangesOnLinedScript", "SHOWDIALOGUECHANGESONLINEDSCRIPT"},
        {"menuProductionShowSceneNumbersOnReports", "SHOWSCENENUMBERSONREPORTS"},
        {"menuProductionShowShootDayOnReports", "SHOWSHOOTDAYONREPORTS"},
        {"menuProductionSortLogReportsByCameraThenTakes", "SORTLOGREPORTSBYCAMERATHENTAKES"},
        {"menuProductionIncludeUnitReports", "INCLUDEUNITPROGRESSREPORTS"},
        {"menuProductionShowCharacterNumbersOnBreakdown", "SHOWCHARACTERNUMBERSONBREAKDOWN"},
        {"menuProductionClickAndFlickEnabled", "CLICKANDFLICKENABLED"},
        {"menuProductionDefaultTakeComplete", "DEFAULTTAKECOMPLETE"},
        {"menuCoverageIncludeAllPhotos", "COVERAGEINCLUDEALLPHOTOS"},
    };
    return items;
}

// The stored text for a boolean setting that is on. Any other text, an empty one included, counts
// as off; flipProductionOption() writes "N" for off.
const QString yes = QStringLiteral("Y");

} // namespace

// ---- windows ----

void Document::setSceneWindowMaker(SceneWindowMaker maker)
{
    // Affects scene windows opened from now on, in every document. Setting an empty maker brings
    // back the plain SceneWindowController.
    sceneWindowMaker() = std::move(maker);
}

// With onePerDocument, a window of the same nib name that is still open is shown again and make is
// not called. Closed controllers still in the list are passed over, so reopening builds a new one.
// An empty make, or one that returns null, gives null and adds nothing to the document.
WindowController* Document::showWindow(const QString& windowNibName,
                                       const std::function<WindowController*()>& make, bool onePerDocument)
{
    if (onePerDocument)
        for (WindowController* controller : std::as_const(m_windowControllers))
            if (!controller->isClosed() && controller->windowNibName() == windowNibName) {
                controller->showWindow();
                return controller;
            }
    WindowController* controller = make ? make() : nullptr;
    if (!controller)
        return nullptr;
    addWindowController(controller);
    controller->showWindow();
    return controller;
}

void Document::menuScriptRevisions()
{
    if (!m_production)
        return;
    const QString name = QString::fromLatin1(ScriptRevisionsWindowController::WindowNibName);
    // The lambda holds name by reference. That works because showWindow() calls make before it
    // returns and does not store it; a make that ran later would need a copy.
    showWindow(name, [this, &name]() -> WindowController* {
        return new ScriptRevisionsWindowController(name, this, m_production.get());
    });
}

void Document::showFullScript()
{
    // Takes the same path as a jump, with 0 in place of a scene ID, so the window is found or made
    // by the same rule.
    jumpToSceneIDInScript(0);
}

void Document::jumpToSceneIDInScript(qint64 sceneID)
{
    if (!m_production)
        return;
    const QString name = QString::fromLatin1(FullScriptWindowController::WindowNibName);
    WindowController* controller = showWindow(name, [this, &name]() -> WindowController* {
        return new FullScriptWindowController(name, this, m_production.get());
    });
    // showWindow() returns either the window already open or the new one, so both get the jump,
    // after being shown. A null controller makes the cast null and the jump is skipped.
    if (auto* script = dynamic_cast<FullScriptWindowKind*>(controller))
        script->jumpToSceneID(sceneID);
}

void Document::menuShootDays()
{
    if (!m_production)
        return;
    const QString name = QString::fromLatin1(ShootDaysWindowController::WindowNibName);
    showWindow(name, [this, &name]() -> WindowController* {
        return new ShootDaysWindowController(name, this, m_production.get());
    });
}

void Document::menuCameraRolls()
{
    if (!m_production)
        return;
    const QString name = QString::fromLatin1(CameraReloadWindowController::WindowNibName);
    showWindow(name, [this, &name]() -> WindowController* {
        return new CameraReloadWindowController(name, this, m_production.get());
    });
}

void Document::sceneEdit(QTableView* sender)
{
    const int row = selectedRow(sender);
    // Without a list model, the scene is null, and showSceneWindow() does nothing with a null
    // scene.
    const auto scene = m_sceneListModel ? m_sceneListModel->sceneAt(row) : nullptr;
    showSceneWindow(scene);
}

void Document::showSceneWindow(const std::shared_ptr<Scene>& scene)
{
    if (!scene)
        return;
    for (WindowController* controller : std::as_const(m_windowControllers)) {
        const auto* window = dynamic_cast<SceneWindowKind*>(controller);
        // Scenes are compared by ID and not by pointer, so two Scene objects for the same scene
        // lead to one window. The window found keeps the Scene object it already holds; the one
        // passed in is not handed to it.
        if (window && !controller->isClosed() && window->scene() &&
            window->scene()->sceneID() == scene->sceneID()) {
            controller->showWindow();
            return;
        }
    }
    openSceneWindow(scene, false);
}

void Document::openSceneWindow(const std::shared_ptr<Scene>& scene, bool isWishList)
{
    if (!m_production)
        return;
    // The maker, when one is set, decides which controller is built; the interface cast below is
    // what lets this method work with either kind.
    WindowController* controller = sceneWindowMaker()
                                       ? sceneWindowMaker()(*this, isWishList)
                                       : new SceneWindowController(*this, m_production.get(), isWishList);
    auto* window = dynamic_cast<SceneWindowKind*>(controller);
    if (!window)
        return;
    // The scene is set before the window joins the document and is shown, so the window already
    // has its scene when it appears or when showSceneWindow() looks through the list.
    window->setScene(scene);
    addWindowController(controller);
    controller->showWindow();
}

// Gives the indexes, in rising order, of the windows that share at least one scene with the given
// ones. For windows {1, 2}, {3} and {2, 5}, scenes {2} and except 0, the result is {2}. An except
// of -1 leaves out no window, and an empty scene list matches none.
QList<int> Document::windowsCoveringScenes(const QList<QList<qint64>>& windowScenes,
                                           const QList<qint64>& scenes, int except)
{
    const QSet<qint64> wanted(scenes.cbegin(), scenes.cend());
    QList<int> covering;
    for (int i = 0; i < windowScenes.size(); ++i) {
        if (i == except)
            continue;
        for (const qint64 key : windowScenes.at(i))
            if (wanted.contains(key)) {
                covering << i;
                // One shared scene is enough. Going on would list the same window again for each
                // further match and refresh it more than once.
                break;
            }
    }
    return covering;
}

namespace
{

// The document's open shot windows, with the scenes of each.
QList<QPair<WindowController*, ShotWindowKind*>> shotWindows(const QList<WindowController*>& controllers)
{
    // Each pair keeps both pointers: the controller is what callers compare with their sender, the
    // interface is what they refresh through. Positions in this list serve as window indexes in
    // the functions below.
    QList<QPair<WindowController*, ShotWindowKind*>> windows;
    for (WindowController* controller : controllers)
        if (auto* shot = dynamic_cast<ShotWindowKind*>(controller); shot && !controller->isClosed())
            windows.append({controller, shot});
    return windows;
}

// Gathers the scenes of all windows before refreshing the first, so a refresh that changes one
// window's scenes cannot alter which others are chosen. windowScenes has one entry per window in
// the same order, which is why its indexes can be used on windows.
void refreshCovering(const QList<QPair<WindowController*, ShotWindowKind*>>& windows,
                     const QList<qint64>& scenes, int except,
                     const std::function<void(ShotWindowKind&)>& refresh = &ShotWindowKind::refreshShot)
{
    QList<QList<qint64>> windowScenes;
    for (const auto& window : windows)
        windowScenes << sceneKeys(window.second->scenesInShot());
    for (const int i : Document::windowsCoveringScenes(windowScenes, scenes, except))
        refresh(*windows.at(i).second);
}

} // namespace

// A take ID other than 0 is traced to its shot, and an open window on that shot is reused. With
// take ID 0, or a take that is not found, shotID stays 0 and a new window is made. The shoot day
// and shot type matter only for a new window.
WindowController* Document::openShotWindow(qint64 takeID, const std::shared_ptr<ShootDay>& shootDay,
                                           int shotType)
{
    if (!m_production)
        return nullptr;
    qint64 shotID = 0;
    if (takeID != 0) {
        QList<std::shared_ptr<Take>> takes;
        m_production->retainTake(takes, takeID);
        if (!takes.isEmpty() && takes.first())
            shotID = takes.first()->shotID();
        // The take was fetched only to learn its shot, and the shot's ID has been copied out
        // before this release.
        m_production->releaseTakes(takes, false);
    }
    for (WindowController* controller : std::as_const(m_windowControllers)) {
        auto* window = dynamic_cast<ShotWindowController*>(controller);
        if (shotID != 0 && window && !controller->isClosed() && window->currentShot() &&
            window->currentShot()->shotID() == shotID) {
            // The reused window is turned to the requested take before it is shown.
            window->setupThisShotForTakeID(takeID);
            controller->showWindow();
            return controller;
        }
    }
    // The newest shot window on screen, which the new one cascades from.
    QWidget* previous = nullptr;
    // There is no break, so the last match in the list wins. The search runs before the new
    // controller is added, so the new window cannot be taken for its own predecessor.
    for (WindowController* controller : std::as_const(m_windowControllers))
        if (dynamic_cast<ShotWindowController*>(controller) && !controller->isClosed() &&
            controller->window() && controller->window()->isVisible())
            previous = controller->window();
    auto* controller = new ShotWindowController(QString::fromLatin1(ShotWindowController::WindowNibName),
                                                this, m_production.get(), takeID, shootDay, shotType);
    addWindowController(controller);
    controller->showWindow();
    // Comes after showWindow() because a Qt window that has never been shown reports a frame
    // geometry without its frame, and cascadeFrom() would then work with margins of zero.
    if (previous && controller->window())
        cascadeFrom(controller->window(), previous);
    return controller;
}

// Refreshes the other shot windows that share a scene with the sender's shot; the sender itself is
// left out. A sender that is not among the open shot windows has no scenes to compare, so all open
// shot windows are refreshed.
void Document::refreshShotWindows(WindowController* sender)
{
    const auto windows = shotWindows(m_windowControllers);
    int self = -1;
    for (int i = 0; i < windows.size(); ++i)
        if (windows.at(i).first == sender)
            self = i;
    if (self < 0) {
        refreshShotWindows();
        return;
    }
    refreshCovering(windows, sceneKeys(windows.at(self).second->scenesInShot()), self);
}

// Chooses windows as refreshShotWindows(sender) does, but tells them which shot was written
// instead of asking for a full refresh. The lambda may capture by reference since
// refreshCovering() runs it before returning. An unknown sender falls back to a full refresh of
// every open shot window.
void Document::shotTakesWritten(WindowController* sender, qint64 shotID, bool wildTrack,
                                const QList<qint64>& numberedCameraTypes)
{
    const auto windows = shotWindows(m_windowControllers);
    for (int i = 0; i < windows.size(); ++i)
        if (windows.at(i).first == sender) {
            refreshCovering(windows, sceneKeys(windows.at(i).second->scenesInShot()), i,
                            [&](ShotWindowKind& window) {
                                window.takesOfShotWritten(shotID, wildTrack, numberedCameraTypes);
                            });
            return;
        }
    refreshShotWindows();
}

void Document::refreshShotWindows(const Shot& shot)
{
    if (!m_production)
        return;
    QList<std::shared_ptr<ShotScene>> rows;
    m_production->retainShotScenesForShotID(rows, shot.shotID());
    // The scene IDs are copied out before the rows are released. They come from the production's
    // rows and not from a window, so this also works for a shot that no window shows.
    const QList<qint64> scenes = sceneKeys(rows);
    m_production->releaseShotScenes(rows, false);
    // With -1 no window is left out, so a window showing this very shot is refreshed as well.
    refreshCovering(shotWindows(m_windowControllers), scenes, -1);
}

void Document::refreshShotWindows()
{
    for (const auto& window : shotWindows(m_windowControllers))
        window.second->refreshShot();
}

void Document::refreshShootDaysWindow()
{
    // Stops at the first open window of this kind; with none open, nothing happens.
    for (WindowController* controller : std::as_const(m_windowControllers))
        if (auto* days = dynamic_cast<ShootDaysWindowKind*>(controller); days && !controller->isClosed()) {
            days->refreshView();
            return;
        }
}

void Document::refreshSceneWindowsForCharacterChanges()
{
    // Walks a copy of the list, so the loop's iterators stay valid if a window's reaction adds or
    // removes controllers.
    const QList<WindowController*> controllers = m_windowControllers;
    for (WindowController* controller : controllers)
        if (auto* window = dynamic_cast<SceneWindowKind*>(controller); window && !controller->isClosed())
            window->charactersDidChange();
}

void Document::refreshSceneWindowsForLocationChanges()
{
    const QList<WindowController*> controllers = m_windowControllers;
    // Handing a window its own scene makes it show that scene again, which is how it picks up
    // changed locations. The returned shared pointer keeps the scene alive during the call.
    for (WindowController* controller : controllers)
        if (auto* window = dynamic_cast<SceneWindowKind*>(controller); window && !controller->isClosed())
            window->setScene(window->scene());
}

void Document::closeAllSceneWindows()
{
    // Closing a window may change the controller list, so after each close the search starts again
    // from the front, and it ends with a pass that closes nothing. This relies on close() marking
    // the controller closed or taking it off the list. Full-script windows are closed as well as
    // scene windows.
    bool closedOne = true;
    while (closedOne) {
        closedOne = false;
        for (WindowController* controller : std::as_const(m_windowControllers)) {
            if (controller->isClosed() || (!dynamic_cast<SceneWindowKind*>(controller) &&
                                           !dynamic_cast<FullScriptWindowKind*>(controller)))
                continue;
            controller->close();
            closedOne = true;
            break;
        }
    }
}

// ---- production options ----

QAction* Document::menuItem(const char* name) const
{
    // Gives null when there is no application controller, so callers must test the result, as
    // configureMenus() does.
    AppController* application = AppController::shared();
    return application ? application->action(QString::fromLatin1(name)) : nullptr;
}

std::shared_ptr<DefaultSetting> Document::productionSetting(const QString& key) const
{
    PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    return lists ? lists->defaultSettingForSetting(key) : nullptr;
}

void Document::configureMenus()
{
    if (!m_production)
        return;
    const auto mark = [this](const char* name, bool on) {
        if (QAction* item = menuItem(name))
            item->setChecked(on);
    };
    PickLists* lists = m_production->pickLists();
    // Without pick lists every setting reads as empty: the boolean items lose their ticks, report
    // style 2 is ticked and no slate numbering method is.
    const auto value = [lists](const char* key) {
        return lists ? lists->valueForSetting(QString::fromLatin1(key)) : QString();
    };
    for (const auto& [name, key] : productionSettingItems())
        mark(name, value(key) == yes);
    const QString style = value("PROGRESSREPORTSTYLE");
    mark("menuProductionProgressReportStyle1", style == QLatin1String("1"));
    // Anything but "1", an unset value included, counts as style 2, so exactly one of the two
    // styles is on.
    mark("menuProductionProgressReportStyle2", style != QLatin1String("1"));
    // Empty or non-numeric text converts to 0, which ticks none of the three methods.
    const qint64 method = value("SLATENUMBERINGMETHOD").toLongLong();
    mark("menuProductionSlateNumberingMethod1", method == 1);
    mark("menuProductionSlateNumberingMethod2", method == 2);
    mark("menuProductionSlateNumberingMethod3", method == 3);
    mark("menuIncludeRepresentativePhotos", m_production->includeRepresentativePhotos() == 1);
    mark("menuREditorLogCircleOnly", m_production->editorLogCircleOnly() == 1);
    mark("menuREditorLogRedCircleOnly", m_production->editorLogRedCircleOnly() == 1);
    mark("menuRTimecodeLogCircleOnly", m_production->timecodeCircleOnly() == 1);
    mark("menuRTimecodeLogPhotosCircleOnly", m_production->timecodePhotoCircleOnly() == 1);
    mark("menuRLongFormIncludeERT", m_production->longFormShowTimes() == 1);
    mark("menuRShortFormIncludeERT", m_production->shortFormShowTimes() == 1);
}

void Document::flipProductionOption(QAction* sender)
{
    if (!m_production || !sender)
        return;
    const auto setting = productionSetting(AppController::settingKeyOf(sender));
    const QString old = setting ? setting->value().value_or(QString()) : QString();
    // Only "Y" turns to "N"; an empty or any other value turns to "Y". An option never set before
    // is therefore switched on by its first use.
    const QString value = old == yes ? QStringLiteral("N") : yes;
    if (setting) {
        setting->setValue(value);
        setting->save();
    }
    sender->setChecked(value == yes);
}

// Stores the number carried by the menu item as text, so a tag of 2 is saved as "2", the form
// configureMenus() reads back. It then moves the tick within the item's group and returns the tag
// for any further step. Callers check sender first, as it is used here without a test.
qint64 Document::chooseProductionOption(QAction* sender, const QString& settingKey)
{
    const qint64 tag = sender->data().toLongLong();
    if (const auto setting = productionSetting(settingKey)) {
        setting->setValue(QString::number(tag));
        setting->save();
    }
    if (AppController* application = AppController::shared())
        AppController::tickChoice(application->choiceGroup(sender), tag);
    return tag;
}

void Document::progressReportStyleChangedForProduction(QAction* sender)
{
    if (m_production && sender)
        chooseProductionOption(sender, QStringLiteral("PROGRESSREPORTSTYLE"));
}

void Document::slateNumberingMethodChangedForProduction(QAction* sender)
{
    if (!m_production || !sender)
        return;
    const qint64 tag = chooseProductionOption(sender, QStringLiteral("SLATENUMBERINGMETHOD"));
    // The numbering method also sets the paper size: 1 gives LETTER, 2 and 3 give A4. Any other
    // tag leaves the paper size as it was, though the production is saved all the same.
    if (tag == 1)
        m_production->setPaperSize(QStringLiteral("LETTER"));
    else if (tag == 2 || tag == 3)
        m_production->setPaperSize(QStringLiteral("A4"));
    m_production->save();
}

namespace
{

// A flag column of the settings row: 1 when it was 0, else 0; the mark shows the new value.
void flipFlag(Production& production, QAction* sender, qint64 (Production::*flag)() const,
              void (Production::*setFlag)(qint64))
{
    (production.*setFlag)((production.*flag)() == 0 ? 1 : 0);
    production.save();
    // Reads the flag back from the production, so the tick shows what it now holds, by the same
    // test against 1 that configureMenus() uses.
    sender->setChecked((production.*flag)() == 1);
}

} // namespace

void Document::longFormIncludeERTChanged(QAction* sender)
{
    // Both pointers are tested before the call because flipFlag() takes the production by
    // reference and uses sender without a check. The other flag methods do the same.
    if (m_production && sender)
        flipFlag(*m_production, sender, &Production::longFormShowTimes, &Production::setLongFormShowTimes);
}

void Document::shortFormIncludeERTChanged(QAction* sender)
{
    if (m_production && sender)
        flipFlag(*m_production, sender, &Production::shortFormShowTimes, &Production::setShortFormShowTimes);
}

void Document::includeRepresentativeStillsChanged(QAction* sender)
{
    if (m_production && sender)
        flipFlag(*m_production, sender, &Production::includeRepresentativePhotos,
                 &Production::setIncludeRepresentativePhotos);
}

void Document::circleTakesOnlyChanged(QAction* sender)
{
    if (!m_production || !sender)
        return;
    using Flag = std::pair<qint64 (Production::*)() const, void (Production::*)(qint64)>;
    // The order must match the tags of the menu items, since tag - 1 is the index: tag 3 picks
    // timecodeCircleOnly. Moving an entry would make an item flip another item's flag.
    const Flag flags[] = {
        {&Production::editorLogCircleOnly, &Production::setEditorLogCircleOnly},
        {&Production::editorLogRedCircleOnly, &Production::setEditorLogRedCircleOnly},
        {&Production::timecodeCircleOnly, &Production::setTimecodeCircleOnly},
        {&Production::timecodePhotoCircleOnly, &Production::setTimecodePhotoCircleOnly},
    };
    const qint64 tag = sender->data().toLongLong();
    // Keeps the index below inside the array. An item without a numeric tag reads as 0 and ends
    // here: no flag or tick changes, but the production is still saved.
    if (tag < 1 || tag > 4) {
        m_production->save();
        return;
    }
    flipFlag(*m_production, sender, flags[tag - 1].first, flags[tag - 1].second);
}

// ---- the production title ----

void Document::setUpTitleGuard()
{
    // Call this once, after the widgets exist. A second call would add a second click connection,
    // and each click would then lock and unlock the title in one go.
    m_ui->tfTitle->installEventFilter(this);
    connect(m_ui->cmdTitleLock, &QAbstractButton::clicked, this,
            [this] { runGuarded([this] { changeTitleLock(); }); });
}

bool Document::eventFilter(QObject* watched, QEvent* event)
{
    // A field being destroyed is no line edit any more, and asks nothing.
    if (m_ui && watched == m_ui->tfTitle && qobject_cast<QLineEdit*>(watched) &&
        !m_ui->tfTitle->isReadOnly()) {
        // Qt reports the main Return key and the keypad's Enter as different keys, and both end
        // the editing.
        const bool returnKey =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (returnKey || event->type() == QEvent::FocusOut) {
            bool ends = true;
            runGuarded([&] { ends = controlTextShouldEndEditing(m_ui->tfTitle); });
            // The focus change is still under way here, so the focus is taken back from a zero
            // timer, once control returns to the event loop. The field is the timer's context
            // object, so the call is dropped if the field is destroyed first.
            if (!ends && event->type() == QEvent::FocusOut)
                QTimer::singleShot(0, m_ui->tfTitle, [field = m_ui->tfTitle] { field->setFocus(); });
            // Return is swallowed whether or not the title was accepted, so the field never sees
            // the key. A focus loss is passed on, because the field must still handle it.
            return returnKey;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Returns true when editing may end. An empty title is refused with an alert and not stored; any
// other text is written to the production and saved before the window title is updated. Controls
// other than the title field are let through.
bool Document::controlTextShouldEndEditing(QLineEdit* control)
{
    if (!m_ui || control != m_ui->tfTitle)
        return true;
    // The alert takes the focus from the field; that focus change asks nothing again.
    if (m_titleAlertShowing)
        return false;
    if (control->text().isEmpty()) {
        m_titleAlertShowing = true;
        AlertWindowController::notice(LocalizedStrings::text("MESSAGE9TITLE"),
                                      LocalizedStrings::text("MESSAGE9"));
        m_titleAlertShowing = false;
        return false;
    }
    if (m_production) {
        m_production->setMovieTitle(control->text());
        m_production->save();
    }
    updateWindowTitle();
    return true;
}

void Document::changeTitleLock()
{
    if (!m_ui || !m_production)
        return;
    QLineEdit* field = m_ui->tfTitle;
    if (!field->isReadOnly()) {
        // The title can be locked only when the field matches the stored title, with a missing
        // title counting as empty. Otherwise the field would be frozen showing text the production
        // does not hold.
        if (field->text() != m_production->movieTitle().value_or(QString())) {
            AlertWindowController::notice(LocalizedStrings::text("MESSAGE9TITLE"),
                                          LocalizedStrings::text("MESSAGE1001"));
            return;
        }
        // Read-only is also the state eventFilter() tests, so from here on key presses and focus
        // changes in the field no longer store the title.
        field->setReadOnly(true);
        setTitleLocked(true);
        return;
    }
    // Unlocking needs no comparison. The field becomes editable before it gets the focus, so
    // typing can start at once and eventFilter() guards it again.
    field->setReadOnly(false);
    field->setFocus(Qt::OtherFocusReason);
    setTitleLocked(false);
}
