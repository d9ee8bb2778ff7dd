/*
 * Builds a shot logging window, loads a new or an existing shot into it, and empties it again on
 * closing. The constructor wires the signals and ends in setupNewShot or setupThisShotForTakeID;
 * both first call clearShotWindow, which gives back the records held in the m_tmp arrays, and then
 * fill those arrays, m_currentShot, m_currentTake and m_scenesInShot afresh. Tables, titles and
 * roll buttons are derived from these members, so the members are set first. m_skipIt is raised
 * around changes the code itself makes to the fields. teardown undoes it all once, whether reached
 * by closing or by destruction.
 */
#include "shotlog/ShotWindowController.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Participant.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Slate.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptView.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ScriptDescriptor.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "shotlog/CameraSettingsWindowController.h"
#include "shotlog/ClipNotesWindowController.h"
#include "shotlog/ShotWindowFields.h"
#include "shotlog/ShotWindowLook.h"
#include "shotlog/ShotWindowTables.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"
#include "ui/ApplicationDelegate.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/EditorWindow.h"
#include "ui/TCallScript.h"
#include "ui/TimecodeClock.h"
#include "ui_ShotWindowController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QScrollArea>
#include <QTableView>
#include <QTextEdit>
#include <QUrl>

#include <algorithm>

namespace
{

const QColor RollGreen = shotwindow::rollGreen();
using shotwindow::local;
using shotwindow::setBackground;
using shotwindow::text;

} // namespace

// The pane, tables and fields have to exist, and the kind of shot has to be set, before the last
// step, because both setup methods use them. The production must not be null: clearShotWindow
// copes with null, but the setup methods dereference it. onShootDay may be null; a new shot then
// gets day ID 0, and an existing one takes its day from the store in fillWindow.
ShotWindowController::ShotWindowController(const QString& windowNibName, DocumentDelegate* delegate,
                                           Production* production, qint64 takeID,
                                           const std::shared_ptr<ShootDay>& onShootDay, int forShotType)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::ShotWindowController>()),
      m_documentDelegate(delegate), m_production(production), m_shootingOnShootDay(onShootDay)
{
    // 1. The window, with the application's menu bar so the roll and capture keys work here.
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);
    if (m_documentDelegate)
        setFrameAutosaveName(windowNibName + QLatin1Char(' ') + m_documentDelegate->thisFileName());
    setShouldClose([this] { return windowShouldClose(); });
    // The destructor calls teardown as well; m_tornDown turns the second call into a no-op.
    connect(this, &WindowController::windowWillClose, this, [this] { teardown(); });
    connect(this, &WindowController::windowDidBecomeKey, this, [this] { windowDidBecomeKey(); });
    // A null `now` means that no widget of the application has the focus any more. Moving between
    // two fields, or to another window of the application, gives a non-null `now` and does not
    // count as resigning here.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (this->window() && old && this->window()->isAncestorOf(old) && !now)
            windowDidResignKey();
    });

    // 2. Observers.
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
            [this](const QString& name, QObject*, const QVariantMap& userInfo) {
                // teardown raises m_tornDown before it cuts a rolling take but disconnects this
                // observer only afterwards, so notifications posted by that cut are dropped here.
                if (m_tornDown)
                    return;
                if (name == QLatin1String("RepPhotosChanged"))
                    handleRepPhotosChanged(userInfo);
                else if (name == QLatin1String("CompleteClipChanged"))
                    completeClipChanged(userInfo);
            });

    // 3, 4. The pane in the script's scroll view; the tables and fields on the window's outlets.
    m_pane = new ShotScriptViewController(m_production, this, this);
    m_ui->svShotScript->setWidget(m_pane->view());
    m_tables = new ShotWindowTables(m_production, this, window, this);
    m_fields = new ShotWindowFields(m_production, this, window, this);

    // Each call makes a slot with its own tag: guarded(2) returns a lambda that runs rollCamera(2)
    // inside runGuarded. The tag is captured by value because the slot outlives this constructor.
    const auto guarded = [this](int tag) { return [this, tag] { runGuarded([&] { rollCamera(tag); }); }; };
    connect(m_ui->cmdRollTake, &QAbstractButton::clicked, this, guarded(1));
    connect(m_ui->cmdRollPickUpTake, &QAbstractButton::clicked, this, guarded(2));
    connect(m_ui->cmdRollContinuous, &QAbstractButton::clicked, this, guarded(3));
    connect(m_ui->cmdShotNew, &QAbstractButton::clicked, this, [this] {
        // Sends the commit of a field still being edited while the old shot is current; after
        // setupNewShot the same text would meet the new shot.
        windowDidResignKey();
        runGuarded([&] { setupNewShot(); });
    });
    connect(m_ui->cmdAddCameraToShot, &QAbstractButton::clicked, this,
            [this] { runGuarded([&] { cameraAdd(); }); });
    connect(m_ui->cmdShowCoverage, &QAbstractButton::clicked, this, [this] { showCoverage(); });
    // Turns a member function without arguments into a slot that runs it inside runGuarded, so a
    // plain command button needs only its method named.
    const auto command = [this](void (ShotWindowController::*run)()) {
        return [this, run] { runGuarded([&] { (this->*run)(); }); };
    };
    connect(m_ui->cmdTakePrevious, &QAbstractButton::clicked, this,
            command(&ShotWindowController::takePrevious));
    connect(m_ui->cmdTakeNext, &QAbstractButton::clicked, this, command(&ShotWindowController::takeNext));
    connect(m_ui->cmdTakeDelete, &QAbstractButton::clicked, this, command(&ShotWindowController::takeDelete));
    connect(m_ui->cmdShotSceneRemove, &QAbstractButton::clicked, this,
            command(&ShotWindowController::sceneRemove));
    connect(m_ui->cmdShotSceneUp, &QAbstractButton::clicked, this, command(&ShotWindowController::sceneUp));
    connect(m_ui->cmdShotSceneDown, &QAbstractButton::clicked, this,
            command(&ShotWindowController::sceneDown));
    connect(m_ui->cmdCapturePhoto, &QAbstractButton::clicked, this,
            command(&ShotWindowController::capturePhoto));
    connect(m_ui->cmdStartStopStopwatch, &QAbstractButton::clicked, this, [this] { startStopStopwatch(); });
    connect(m_ui->cmdResetStopwatch, &QAbstractButton::clicked, this, [this] { resetStopwatch(); });
    connectNoteButtons();
    connect(&m_stopwatchTimer, &QTimer::timeout, this, [this] { timerFired(); });
    connect(m_tables, &ShotWindowTables::cellButtonClicked, this,
            [this](const QString& table, const QString& column, int row) {
                runGuarded([&] { cellButtonClicked(table, column, row); });
            });
    for (const auto& [table, edit] :
         {std::pair{TakeTable::ThisSlate, &ShotWindowController::editTakeThisSlate},
          std::pair{TakeTable::ThisWildTrack, &ShotWindowController::editTakeThisWildTrack},
          std::pair{TakeTable::OtherSlates, &ShotWindowController::editOtherSlate},
          std::pair{TakeTable::OtherWildTracks, &ShotWindowController::editOtherWildTrack}})
        if (QTableView* view = m_tables->view(table))
            // An editable cell edits in place; the others open the row's editor.
            connect(view, &QAbstractItemView::doubleClicked, this,
                    [this, run = edit](const QModelIndex& index) {
                        // While a take rolls a double click opens no row editor, whichever of the
                        // four tables it lands in.
                        if (!m_takeRolling && !(index.flags() & Qt::ItemIsEditable))
                            runGuarded([&] { (this->*run)(); });
                    });
    // The caption is built from m_currentTake and not from the text in this field, so code that
    // sets the field has to set m_currentTake first.
    connect(m_ui->tfSHTake, &QLineEdit::textChanged, this, [this] { showWhoseNotes(); });
    m_ui->lblRollTake->setText(local("ROLLTAKE"));
    m_ui->lblRollPickUpTake->setText(local("ROLLPICKUP"));
    m_ui->lblRollContinuous->setText(local("ROLLCONTINUOUS"));
    m_ui->lblAddCameraToShot->setText(local("ADDCAMERA"));
    m_ui->lblShowCoverage->setText(local("SHOWCOVERAGE"));
    for (QLabel* label :
         {m_ui->lblRollTake, m_ui->lblRollPickupTakeBackground, m_ui->lblRollContinuousBackground})
        setBackground(label, RollGreen);
    // These two captions have separate background labels that carry the green, so they paint none
    // of their own. lblRollTake is caption and background in one and stays out of this loop.
    for (QLabel* label : {m_ui->lblRollPickUpTake, m_ui->lblRollContinuous})
        label->setAutoFillBackground(false);
    for (QLabel* label : {m_ui->lblAddCameraToShotBackground, m_ui->lblShowCoverageBackground})
        setBackground(label, QColor(120, 160, 220));
    for (QLabel* label : {m_ui->lblActionNote, m_ui->lblOmitAction, m_ui->lblInsertDialogue,
                          m_ui->lblAlternateDialogue, m_ui->lblOmitDialogue, m_ui->lblCapturePhoto})
        setBackground(label, QColor(250, 210, 110));

    // 5. The kind of shot.
    if (forShotType == WildTrack) {
        // Set before the setup call below, because setupNewShot picks the slate proposal, the
        // stored shot type and the visible fields by this flag. A forShotType that is neither kind
        // leaves the flag false and the two lists as the form defines them.
        m_isWildTrack = true;
        m_ui->svTakesThisSlate->hide();
        m_ui->svTakesThisWildTrack->show();
    } else if (forShotType == Regular) {
        m_isWildTrack = false;
        m_ui->svTakesThisSlate->show();
        m_ui->svTakesThisWildTrack->hide();
    }

    // 6.
    if (takeID != 0)
        setupThisShotForTakeID(takeID);
    else
        setupNewShot();
}

ShotWindowController::~ShotWindowController()
{
    // Covers a window destroyed without having been closed. The body runs before the members are
    // destroyed, so m_ui and the record lists are still usable.
    teardown();
}

QScrollArea* ShotWindowController::svShotScript() const
{
    return m_ui->svShotScript;
}

bool ShotWindowController::readOnly() const
{
    // A null production counts as read-only, and the test order keeps it from being dereferenced.
    return !m_production || !m_production->permanentListsWritable();
}

QTableView* ShotWindowController::takesTable() const
{
    // Has to follow the same flag as takesList(), since a row number in this view is used as an
    // index into that list.
    return m_isWildTrack ? m_ui->lstTakesThisWildTrack : m_ui->lstTakesThisSlate;
}

// ---- opening ----

void ShotWindowController::setupNewShot()
{
    // 1.
    const QString previous = m_currentShot ? text(m_currentShot->slates()) : QString();
    // The old slate was copied above because the resets below drop the shot it comes from.
    // m_scenesInShot is left alone on purpose of step 7, which copies those scenes to the new
    // shot.
    clearShotWindow();
    m_currentShot.reset();
    m_currentTake.reset();
    m_ui->tfSHSlates->clear();

    // 2. The proposal, bounded: it stops at a free slate, at an empty or unchanged one, or after
    // the fields' step limit.
    QString proposal;
    // Three cases: a regular window that already showed a slate continues from it, a wild track
    // asks for the next wild-track slate, and a regular window without a previous slate starts
    // from the day's proposal.
    if (!m_isWildTrack && !previous.isEmpty()) {
        proposal = m_production->nextSlateForSlate(previous);
    } else if (m_isWildTrack) {
        proposal = m_production->nextWildTrackSlate();
    } else {
        proposal =
            m_production->nextSlateForShootDay(m_shootingOnShootDay ? m_shootingOnShootDay->shootDayID() : 0);
        // If the day's proposal is 12, slates 12 and 13 exist, and nextSlateForSlate gives 13 for
        // 12 and 14 for 13, the loop ends with 14. When the step limit ends it, the proposal may
        // still be a slate in use.
        for (int step = 0; step < ShotWindowFields::MaxSlateProposalSteps && !proposal.isEmpty() &&
                           m_production->slateExists(proposal);
             ++step) {
            const QString next = m_production->nextSlateForSlate(proposal);
            if (next == proposal)
                break;
            proposal = next;
        }
    }

    // 3.
    m_skipIt = true;
    // Index 0 stands for the regular type, as in fillWindow. The raised m_skipIt lets code that
    // asks skipIt() tell this change from a user's choice.
    m_ui->cmbShotType->setCurrentIndex(0);
    m_skipIt = false;

    EditJournal journal;
    // The scenes of the shot shown before, still here because clearShotWindow does not empty this
    // list. It is empty when the window has just been opened, and the new shot then starts without
    // scenes.
    const QList<std::shared_ptr<ShotScene>> previousScenes = m_scenesInShot;
    QList<std::shared_ptr<ShotScene>> newScenes;
    const bool written = runEdit(m_production, journal, [&] {
        // While this is set, insertHeld registers a rollback step for each record, which takes it
        // out of the held array and the cache again. It points to a local, so it must be null
        // before this method returns.
        m_journal = &journal;
        // 4.
        auto shot = std::make_shared<Shot>();
        shot->setShootDayID(m_shootingOnShootDay ? m_shootingOnShootDay->shootDayID() : 0);
        if (m_isWildTrack) {
            shot->setShotType(QStringLiteral("Wild Track"));
            shot->setDescription(QStringLiteral("%1 %2").arg(local("NEW"), local("WILDTRACK")));
        } else {
            // Stored as fixed text and not localized, because fillWindow compares it, upper-cased,
            // with REGULAR.
            shot->setShotType(QStringLiteral("Regular"));
        }
        // The shot goes in first: the slate, the take and the scene rows below all copy its
        // shotID().
        insertHeld(shot, m_tmpShots, m_production->shots());
        m_currentShot = shot;
        // 5.
        auto slate = std::make_shared<Slate>();
        slate->setShotID(shot->shotID());
        // The proposal is not stored here. It reaches only the slate field in step 9, and the shot
        // keeps no slate of its own until that field is confirmed.
        slate->setSlate(shot->slates());
        insertHeld(slate, m_tmpSlates, m_production->slates());
        // 6.
        m_currentTake = insertFirstTake(shot->shotID());
        // 7.
        for (const auto& old : previousScenes) {
            // A ShotScene belongs to one shot, so the new shot gets its own rows with the same
            // scene, number, order and height. The scene itself is retained again, since
            // clearShotWindow has given back the earlier hold.
            auto shotScene = std::make_shared<ShotScene>();
            shotScene->setShotID(shot->shotID());
            shotScene->setSceneID(old->sceneID());
            shotScene->setSceneNumber(old->sceneNumber());
            shotScene->setShotOrder(old->shotOrder());
            shotScene->setSceneHeight(old->sceneHeight());
            m_production->retainScene(m_tmpScenes, old->sceneID());
            insertHeld(shotScene, m_tmpShotScenes, m_production->shotScenes());
            newScenes.append(shotScene);
        }
        m_journal = nullptr;
    });
    // Repeated outside the edit because steps that break off early do not reach the reset at their
    // end.
    m_journal = nullptr;
    // The rollback steps clean the held arrays and the cache, but not the members assigned inside
    // the edit. They are reset here so that the window does not go on showing a shot that was not
    // written.
    if (!written) {
        m_currentShot.reset();
        m_currentTake.reset();
        m_scenesInShot.clear();
        m_tables->reloadScenes();
        return;
    }
    // Replaced only after a successful edit, which is why the new rows were collected in a
    // separate list.
    m_scenesInShot = newScenes;
    m_tables->reloadScenes();
    m_ui->tvSHTakeComments->clear();

    // 8.
    m_skipIt = true;
    if (m_isWildTrack) {
        m_ui->tfWildTrackDescription->setText(text(m_currentShot->description()));
        m_ui->lblShotType->setText(local("DESC"));
        m_ui->cmbShotType->hide();
        m_ui->tfWildTrackDescription->show();
    } else {
        m_ui->lblShotType->setText(local("TYPE"));
        m_ui->cmbShotType->show();
        m_ui->tfWildTrackDescription->hide();
        m_ui->tfWildTrackDescription->clear();
    }
    for (QWidget* widget :
         {static_cast<QWidget*>(m_ui->cmdAddCameraToShot), static_cast<QWidget*>(m_ui->lblAddCameraToShot),
          static_cast<QWidget*>(m_ui->lblAddCameraToShotBackground)})
        widget->setVisible(!m_isWildTrack);
    // 9.
    m_ui->tfSHSlates->setText(proposal);
    // Matches the take number insertFirstTake has just given. A change of text also updates the
    // notes caption, since that connection does not look at m_skipIt.
    m_ui->tfSHTake->setText(QStringLiteral("1"));
    m_skipIt = false;
    // 10.
    if (!m_scenesInShot.isEmpty()) {
        fillOtherSlates();
        fillOtherWildTracks();
    }
    // 11.
    m_pane->refreshView();
    refreshShootDaysWindow();
    refreshShotWindows();
    // 12. The proposal is selected: what the user types replaces it.
    m_skipIt = true;
    m_ui->tfSHSlates->setFocus(Qt::OtherFocusReason);
    m_ui->tfSHSlates->selectAll();
    m_skipIt = false;
    // Comes after the slate field is filled, because the title falls back on that field while the
    // shot has no slate.
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

std::shared_ptr<Take> ShotWindowController::insertFirstTake(qint64 shotID)
{
    // Called inside setupNewShot's edit, with m_journal set, so that a failed edit takes the take
    // back out of the list and the cache. Without pick lists the take type ID is 0.
    auto take = std::make_shared<Take>();
    take->setShotID(shotID);
    take->setTakeTypeID(m_production->pickLists() ? m_production->pickLists()->defaultTakeType() : 0);
    take->setTakeNumber(1);
    insertHeld(take, m_tmpTakes, m_production->takes());
    return take;
}

void ShotWindowController::setupThisShotForTakeID(qint64 takeID)
{
    // Has to precede the clearing: it sends the commit of a field still being edited while the old
    // shot and take are current.
    windowDidResignKey();
    clearShotWindow();
    m_scenesInShot.clear();
    m_currentShot.reset();
    m_currentTake.reset();
    // clearShotWindow has just emptied m_tmpTakes, so its first entry can only be the take asked
    // for. An empty list or a null entry means the take was not found.
    m_production->retainTake(m_tmpTakes, takeID);
    if (m_tmpTakes.isEmpty() || !m_tmpTakes.first()) {
        // A take that no longer exists: the window stays cleared, ready for a new slate.
        m_tables->reloadScenes();
        m_skipIt = true;
        m_ui->tfSHSlates->clear();
        m_ui->tfSHTake->clear();
        m_ui->tvSHTakeComments->clear();
        m_skipIt = false;
        // clearShotWindow disabled this button; without switching it on again the empty window
        // would offer no way to start a shot.
        m_ui->cmdShotNew->setEnabled(true);
        window()->setWindowTitle(QStringLiteral("Shot Window"));
        return;
    }
    m_currentTake = m_tmpTakes.first();
    m_ui->tfSHTake->setText(m_currentTake->displayTakeNumber());
    m_production->retainShot(m_tmpShots, m_currentTake->shotID());
    m_currentShot = m_tmpShots.isEmpty() ? nullptr : m_tmpShots.first();
    if (!m_currentShot) {
        // The take was already retained, so a second clearing is needed to give it back when its
        // shot cannot be found.
        clearShotWindow();
        m_currentTake.reset();
        m_ui->cmdShotNew->setEnabled(true);
        window()->setWindowTitle(QStringLiteral("Shot Window"));
        return;
    }
    m_production->retainShotScenesForShotID(m_tmpShotScenes, m_currentShot->shotID());
    // A second list of the same records: sorting it leaves m_tmpShotScenes, which tracks what has
    // to be released, as it was.
    m_scenesInShot = m_tmpShotScenes;
    record::stableSort(m_scenesInShot, &ShotScene::sortByShotOrder);
    for (const auto& shotScene : std::as_const(m_scenesInShot))
        m_production->retainScene(m_tmpScenes, shotScene->sceneID());
    fillWindow();
}

void ShotWindowController::fillWindow()
{
    // A current shot is required, a current take is not: without one the notes are empty, the take
    // field shows 1 and no row is selected.
    if (!m_currentShot)
        return;
    m_skipIt = true;
    // 1.
    m_ui->tfSHSlates->setText(text(m_currentShot->slates()));
    for (QWidget* widget :
         {static_cast<QWidget*>(m_ui->cmdAddCameraToShot), static_cast<QWidget*>(m_ui->lblAddCameraToShot),
          static_cast<QWidget*>(m_ui->lblAddCameraToShotBackground)})
        widget->setVisible(!m_isWildTrack);
    // 2.
    if (!m_shootingOnShootDay)
        for (const auto& day : m_production->shootDays())
            if (day && day->shootDayID() == m_currentShot->shootDayID()) {
                // A window opened without a day adopts the day of its shot and keeps it, so a
                // later setupNewShot from this window puts the new shot on the same day.
                m_shootingOnShootDay = day;
                break;
            }
    // 3.
    m_ui->tvSHTakeComments->setPlainText(m_currentTake ? text(m_currentTake->takeNotes()) : QString());
    m_tables->reloadScenes();
    m_ui->tfSHTake->setText(m_currentTake ? m_currentTake->displayTakeNumber() : QStringLiteral("1"));
    // 4.
    if (m_isWildTrack) {
        m_ui->lblShotType->setText(local("DESC"));
        m_ui->cmbShotType->hide();
        m_ui->tfWildTrackDescription->show();
        m_ui->tfWildTrackDescription->setText(text(m_currentShot->description()));
        fillWildTrackTakes();
    } else {
        m_ui->lblShotType->setText(local("TYPE"));
        m_ui->cmbShotType->show();
        m_ui->cmbShotType->setEnabled(true);
        m_ui->tfWildTrackDescription->hide();
        m_ui->tfWildTrackDescription->clear();
        // The case does not matter: Regular and REGULAR both give index 0. Anything else, an empty
        // type included, gives index 1.
        m_ui->cmbShotType->setCurrentIndex(
            text(m_currentShot->shotType()).toUpper() == QLatin1String("REGULAR") ? 0 : 1);
        fillShotTakes();
    }
    m_skipIt = false;
    // Needs the takes list filled just above, because the row is found by searching that list for
    // the take ID.
    if (m_currentTake)
        selectTakeRow(takesTable(), m_currentTake->takeID());
    // 5.
    fillOtherSlates();
    fillOtherWildTracks();
    // Reads the first row of the takes list, so it has to follow the filling of that list.
    configureRollButtons();
    // 6.
    m_ui->tfSHSceneNumber->setEnabled(true);
    button(m_ui->cmdAddCameraToShot, m_ui->lblAddCameraToShotBackground, m_scenesInShot.isEmpty() ? 0 : 1);
    button(m_ui->cmdShowCoverage, m_ui->lblShowCoverageBackground, m_scenesInShot.isEmpty() ? 0 : 1);
    m_ui->cmdShotNew->setEnabled(true);
    // 7.
    m_pane->refreshView();
    // 8.
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

void ShotWindowController::selectTakeRow(QTableView* table, qint64 takeID)
{
    // Each view has its own list, and the position found in the list is used as the row of the
    // view. A take with several rows, one per clip, gets its first one selected; without a match
    // the selection stays as it is.
    const auto& rows = table == m_ui->lstTakesThisWildTrack ? m_takesThisWildTrack : m_takesThisSlate;
    for (int row = 0; row < rows.size(); ++row)
        if (rows.at(row)->take() && rows.at(row)->take()->takeID() == takeID) {
            if (table->model() && table->selectionModel())
                table->selectRow(row);
            return;
        }
}

void ShotWindowController::clearShotWindow()
{
    // Releases what the window holds and empties the lists, releasing first because the store
    // needs the entries to know what to give back. m_currentShot, m_currentTake, m_scenesInShot
    // and the text fields are not touched; a caller that wants them gone resets them itself.
    if (!m_production)
        return;
    // 1.
    m_production->releaseShots(m_tmpShots, false);
    m_tmpShots.clear();
    m_production->releaseTakes(m_tmpTakes, false);
    m_tmpTakes.clear();
    m_production->releaseShotScenes(m_tmpShotScenes, false);
    m_tmpShotScenes.clear();
    m_production->releaseScenes(m_tmpScenes, false);
    m_tmpScenes.clear();
    m_production->releaseSlates(m_tmpSlates, false);
    m_tmpSlates.clear();
    m_production->releaseCameras(m_tmpCameras, false);
    m_tmpCameras.clear();
    m_production->releaseCameraSettings(m_tmpCameraSettings, false);
    m_tmpCameraSettings.clear();
    m_production->releaseCameraLines(m_tmpCameraLines, false);
    m_tmpCameraLines.clear();
    m_production->releaseTakeCameraSettings(m_tmpTakeCameraSettings, false);
    m_tmpTakeCameraSettings.clear();
    m_production->releaseClips(m_tmpClips, false);
    m_tmpClips.clear();
    // 2.
    for (auto* rows : {&m_takesThisSlate, &m_takesThisWildTrack, &m_otherSlates, &m_otherWildTracks}) {
        m_production->releaseCompleteClips(*rows, false);
        rows->clear();
    }
    // The lists behind the tables are empty now; without a reload the views would go on showing
    // the released rows.
    if (m_tables)
        m_tables->reloadTakeTables();
    // 3.
    button(m_ui->cmdAddCameraToShot, m_ui->lblAddCameraToShotBackground, 0);
    button(m_ui->cmdShowCoverage, m_ui->lblShowCoverageBackground, 0);
    button(m_ui->cmdRollTake, m_ui->lblRollTake, 0);
    button(m_ui->cmdRollPickUpTake, m_ui->lblRollPickupTakeBackground, 0);
    button(m_ui->cmdRollContinuous, m_ui->lblRollContinuousBackground, 0);
    button(m_ui->cmdActionNote, m_ui->lblActionNote, 0);
    button(m_ui->cmdOmitAction, m_ui->lblOmitAction, 0);
    button(m_ui->cmdInsertDialogue, m_ui->lblInsertDialogue, 0);
    button(m_ui->cmdAlternateDialogue, m_ui->lblAlternateDialogue, 0);
    button(m_ui->cmdOmitDialogue, m_ui->lblOmitDialogue, 0);
    button(m_ui->cmdCapturePhoto, m_ui->lblCapturePhoto, 0);
    // 4.
    for (QWidget* widget :
         {static_cast<QWidget*>(m_ui->cmdTakeDelete), static_cast<QWidget*>(m_ui->cmdTakeNext),
          static_cast<QWidget*>(m_ui->cmdTakePrevious), static_cast<QWidget*>(m_ui->cmbShotType),
          static_cast<QWidget*>(m_ui->tfSHSceneNumber), static_cast<QWidget*>(m_ui->cmdShotSceneRemove),
          static_cast<QWidget*>(m_ui->cmdShotSceneDown), static_cast<QWidget*>(m_ui->cmdShotSceneUp),
          static_cast<QWidget*>(m_ui->cmdShotNew)})
        widget->setEnabled(false);
}

void ShotWindowController::configureRollButtons()
{
    // Rolling needs at least one scene and one camera on the shot. The cameras are retained only
    // for this test and released at the end on both paths.
    QList<std::shared_ptr<Camera>> cameras;
    if (m_currentShot)
        m_production->retainCamerasForShotID(cameras, m_currentShot->shotID());
    if (!m_scenesInShot.isEmpty() && !cameras.isEmpty()) {
        button(m_ui->cmdRollTake, m_ui->lblRollTake, 1);
        button(m_ui->cmdRollPickUpTake, m_ui->lblRollPickupTakeBackground, 1);
        // Continuous starts disabled and is enabled only if the first row of the takes list has a
        // clip with a recorded time above 0. With one scene, one camera and a first clip at 0,
        // take and pick-up are on and continuous is off.
        button(m_ui->cmdRollContinuous, m_ui->lblRollContinuousBackground, 0);
        const auto& rows = takesList();
        if (!rows.isEmpty() && rows.first()->clip() && rows.first()->clip()->recordedTime() > 0)
            button(m_ui->cmdRollContinuous, m_ui->lblRollContinuousBackground, 1);
    } else {
        button(m_ui->cmdRollTake, m_ui->lblRollTake, 0);
        button(m_ui->cmdRollPickUpTake, m_ui->lblRollPickupTakeBackground, 0);
        button(m_ui->cmdRollContinuous, m_ui->lblRollContinuousBackground, 0);
    }
    m_production->releaseCameras(cameras, false);
}

void ShotWindowController::button(QAbstractButton* button, QLabel* label, int flag)
{
    if (flag != 0 && flag != 1)
        return;
    if (label) {
        // Only the alpha of the label's present colour changes, so the colour given in the
        // constructor survives any number of switches: QColor(120, 160, 220) fades to alpha 0.08
        // and returns to 1.0 with the same red, green and blue.
        QPalette palette = label->palette();
        QColor colour = palette.color(QPalette::Window);
        colour.setAlphaF(flag == 1 ? 1.0f : 0.08f);
        palette.setColor(QPalette::Window, colour);
        label->setPalette(palette);
    }
    if (button)
        button->setEnabled(flag == 1);
}

void ShotWindowController::showWhoseNotes()
{
    m_ui->lblNotes->setText(m_currentTake ? local("NOTESOFTAKE").arg(m_currentTake->displayTakeNumber())
                                          : local("NOTES"));
}

QString ShotWindowController::windowTitleForDocumentDisplayName() const
{
    // A new shot has no slate of its own until the field is confirmed: the title names the slate
    // the field proposes.
    QString slate = m_currentShot ? text(m_currentShot->slates()) : QString();
    // Requires a current shot, so a cleared window does not take leftover field text for its
    // slate.
    if (slate.isEmpty() && m_currentShot)
        slate = m_ui->tfSHSlates->text();
    // With movie Dawn, slate 12A, take 3 and the word Take the result is "Dawn - 12A Take:3". All
    // values go into one arg call, which replaces the markers in a single pass, so a %2 inside a
    // movie title is left as it is.
    QString title = QStringLiteral("%1 - %2 %3:%4")
                        .arg(text(m_production->movieTitle()), slate, local("TAKE"),
                             m_currentTake ? m_currentTake->displayTakeNumber() : QString());
    if (readOnly())
        title += QString::fromLatin1(DocumentDelegate::ReadOnlyMarker);
    return title;
}

void ShotWindowController::showTitle()
{
    if (window())
        window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

QString ShotWindowController::windowTitle() const
{
    if (!m_currentTake)
        return QStringLiteral("Shot Window");
    // Only the regular takes list is searched. A current take that is not in it gives the plain
    // window name.
    const auto found = std::find_if(m_takesThisSlate.cbegin(), m_takesThisSlate.cend(), [&](const auto& row) {
        return row->take() && row->take()->takeID() == m_currentTake->takeID();
    });
    if (found == m_takesThisSlate.cend())
        return QStringLiteral("Shot Window");
    const CompleteClip& row = **found;
    const auto sameRun = [&row](const CompleteClip& other) {
        return other.camera() && row.camera() && other.take() &&
               other.camera()->cameraTypeID() == row.camera()->cameraTypeID() &&
               other.take()->takeNumber() == row.take()->takeNumber();
    };
    // Counts the rows with the found row's camera type and take number. With three rows of take 4
    // on one camera type and one on another, a found row of the first type gives 3 and the title
    // ends in run 3, while one of the second type gives 1 and no run is added.
    qsizetype n = 0;
    for (const auto& other : m_takesThisSlate)
        n += sameRun(*other) ? 1 : 0;
    const QString base = QStringLiteral("%1 - %2 %3:%4")
                             .arg(text(m_production->movieTitle()), text(m_currentShot->slates()),
                                  local("TAKE"), row.take()->displayTakeNumber());
    if (n == 1)
        return base;
    // The run shown is the take's latest on that camera type: counting up to the found row itself,
    // the first of its take, would always give run 1.
    return QStringLiteral("%1 %2:%3").arg(base, local("RUN")).arg(n);
}

bool ShotWindowController::windowShouldClose() const
{
    // Closing is refused while the slate field is empty. The field's text decides, not the stored
    // slate, so an unconfirmed proposal is enough.
    return !m_ui->tfSHSlates->text().isEmpty();
}

void ShotWindowController::windowDidBecomeKey()
{
    if (ApplicationDelegate::shared())
        ApplicationDelegate::shared()->newShotWindowBecameKey(this);
    if (m_documentDelegate)
        m_documentDelegate->configureMenus();
}

void ShotWindowController::windowDidResignKey()
{
    if (!window())
        return;
    // The window's own focusWidget() is asked, not the application's: it still names the last
    // focused child when the application has already lost the focus.
    if (QWidget* focused = window()->focusWidget()) {
        m_skipIt = true;
        focused->clearFocus();
        m_skipIt = false;
        // Only these four line edits have their signal sent again; any other widget just loses the
        // focus.
        if (focused == m_ui->tfSHSlates || focused == m_ui->tfSHSceneNumber ||
            focused == m_ui->tfWildTrackDescription || focused == m_ui->tfSHTake) {
            // The field's own commit runs on its editing-finished signal, which clearing the focus
            // sent while the guard was up; send it again now.
            if (auto* field = qobject_cast<QLineEdit*>(focused))
                emit field->editingFinished();
        }
    }
}

bool ShotWindowController::validateMenuItem(const QString& itemName) const
{
    // Only the renumber command has conditions: the NUMBERDIALOGUE setting is Y, the pane has an
    // active script view, and that view's part exists and is speech. Any other item is reported as
    // enabled.
    if (itemName != QLatin1String("menuShotRenumberDialogue"))
        return true;
    const PickLists* lists = m_production->pickLists();
    if (!lists || lists->valueForSetting(QStringLiteral("NUMBERDIALOGUE")) != QLatin1String("Y"))
        return false;
    const ScriptTextView* view = m_pane ? m_pane->activeScriptTextView() : nullptr;
    if (!view)
        return false;
    const auto part = m_production->scriptPartForID(view->scriptPartID());
    return part && ScriptPart::isSpeech(part->partType());
}

void ShotWindowController::handleRepPhotosChanged(const QVariantMap& userInfo)
{
    // A notice without a TakeID reads as 0. Only the two regular lists are searched, and a table
    // is reloaded only if one of its rows belongs to the take.
    const qint64 takeID = userInfo.value(QStringLiteral("TakeID")).toLongLong();
    const auto lists = [takeID](const QList<std::shared_ptr<CompleteClip>>& rows) {
        return std::any_of(rows.cbegin(), rows.cend(), [takeID](const auto& row) {
            return row->take() && row->take()->takeID() == takeID;
        });
    };
    const auto reload = [this](TakeTable table) {
        QTableView* view = m_tables->view(table);
        // The selection is noted before the reload and restored by row number. This works because
        // the reload shows the same list again, with its rows in the same places.
        const QModelIndexList selected =
            view && view->selectionModel() ? view->selectionModel()->selectedRows() : QModelIndexList();
        m_tables->reloadTable(table);
        if (!selected.isEmpty())
            view->selectRow(selected.first().row());
    };
    if (lists(m_takesThisSlate))
        reload(TakeTable::ThisSlate);
    if (lists(m_otherSlates))
        reload(TakeTable::OtherSlates);
}

// ---- closing ----

void ShotWindowController::teardown()
{
    if (m_tornDown)
        return;
    // Raised before anything else, so that a second call during the steps below returns at once
    // and the notification observer ignores what they post.
    m_tornDown = true;
    m_stopwatchTimer.stop();
    if (m_takeRolling) {
        // A window closed while rolling first cuts the take, so the take keeps its end.
        const QDateTime now = TimecodeClock::now();
        // The cut comes before any clearing, because it still needs the current shot, the take and
        // the pane's columns. The last argument keeps the clip-notes dialog from opening while the
        // window closes.
        runGuarded([&] { cut(m_takeTypeRolling, now, timecodeText(now), false); });
    }
    // Sends the last field commit while the shot and its records are still held.
    windowDidResignKey();
    disconnect(&NotificationCenter::defaultCenter(), nullptr, this, nullptr);
    // Done here because clearShotWindow leaves this list to its callers.
    m_scenesInShot.clear();
    if (m_tables)
        m_tables->reloadScenes();
    if (m_pane)
        m_pane->clear();
    clearShotWindow();
    if (m_pane) {
        if (m_ui->svShotScript)
            m_ui->svShotScript->takeWidget();
        // takeWidget above made the scroll area give up the ownership it got from setWidget, so it
        // no longer deletes the pane's view. m_pane is then set to null because other methods,
        // such as validateMenuItem, test it.
        delete m_pane;
        m_pane = nullptr;
    }
    m_currentShot.reset();
    m_currentTake.reset();
    m_shootingOnShootDay.reset();
    if (m_tables)
        m_tables->reloadTakeTables();
    // Reported last, when the window no longer holds a shot, a take or a pane.
    if (ApplicationDelegate::shared())
        ApplicationDelegate::shared()->shotWindowClosing(this);
}
