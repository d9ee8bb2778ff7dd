// The shot window's commands besides ROLL and CUT: moving between and deleting takes, the scenes
// of the shot, opening scenes and other shots, the roll broadcasts, photos and the stopwatch.
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/DialogueNumberEntryWindowController.h"
#include "linedscript/NoteKinds.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "queries/PhotoTree.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/ShotWindowLook.h"
#include "shotlog/ShotWindowTables.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/AlertWindowController.h"
#include "ui/ApplicationDelegate.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/TimecodeClock.h"
#include "ui_ShotWindowController.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace
{

using shotwindow::local;
using shotwindow::text;

// Gives the first fully selected row, or -1 when there is no table, no selection model or no
// selection. Callers pass the -1 straight on to at(), which turns it into null, so they test the
// record and not the row number.
int selectedRowOf(const QTableView* table)
{
    if (!table || !table->selectionModel())
        return -1;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Bounds-checked lookup: a row below 0 or past the end gives null. With three rows, 0 to 2 give a
// record while -1 and 3 give null, which is how moveScene finds out that there is no neighbour to
// swap with.
template <class T> std::shared_ptr<T> at(const QList<std::shared_ptr<T>>& rows, int row)
{
    return row >= 0 && row < rows.size() ? rows.at(row) : nullptr;
}

// "NO" (1) and "YES" (2), default NO; true for YES.
bool askYes(const char* title, const char* message)
{
    return AlertWindowController::question(local(title), local(message));
}

// Milliseconds since the first call, which starts the timer and so returns about 0. The value has
// no meaning as a time of day; the stopwatch uses just differences between two readings.
qint64 monotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// One clock for the whole process, shared by every shot window. It is empty until
// setStopwatchClock fills it, and while it is empty stopwatchNow falls back on monotonicMs.
ShotWindowController::StopwatchClock& stopwatchClock()
{
    static ShotWindowController::StopwatchClock clock;
    return clock;
}

// The clip editors (unless a test put a stand-in in their place) and the breakdown notes window come
// from the document.
void runClipEditor(ShotWindowController& window, const std::shared_ptr<CompleteClip>& row,
                   const QList<std::shared_ptr<CompleteClip>>& allClips, bool wildTrack)
{
    if (DocumentDelegate* document = window.documentDelegate())
        document->runClipEditor(window.production(), row, allClips, wildTrack, nullptr);
}

void openSceneNotes(ShotWindowController& window)
{
    const std::shared_ptr<Shot> shot = window.currentShot();
    if (DocumentDelegate* document = window.documentDelegate())
        document->showBreakdownNotesForShot(window.production(), window.scenesInShot(),
                                            shot ? text(shot->slates()) : QString());
}

// Held once for the process, so a runner that is set here serves every shot window. An empty one
// tests false, and editRow then takes the document's editor.
ShotWindowController::ClipEditorRunner& clipEditorStandIn()
{
    static ShotWindowController::ClipEditorRunner runner;
    return runner;
}

ShotWindowController::SceneNotesOpener& sceneNotesStandIn()
{
    static ShotWindowController::SceneNotesOpener opener;
    return opener;
}

} // namespace

// ---- takes ----

void ShotWindowController::stepTake(bool forward)
{
    // Moves the window to the nearest take with a lower or higher number. A take can fill several
    // rows, one per camera, so the step compares take numbers and not row positions. Without a
    // current take, or with none beyond it, the window stays where it is.
    if (!m_currentTake)
        return;
    // Comes before the rows and the current number are read, so an edit still open in a table is
    // dealt with while its take is the current one.
    m_tables->commitEditing();
    const auto& rows = takesList();
    const qint64 number = m_currentTake->takeNumber();
    const auto beyond = [&](const std::shared_ptr<CompleteClip>& row) {
        return row->take() &&
               (forward ? row->take()->takeNumber() > number : row->take()->takeNumber() < number);
    };
    // Previous walks from the last row back, next from the first row on.
    std::shared_ptr<CompleteClip> found;
    // Relies on rows in ascending take order. With rows for takes 1, 1, 2, 2, 3 and take 2
    // current, going forward stops at the row for 3; going back passes 3, 2 and 2 and stops at the
    // second row for 1. The strict comparison skips the current take's other rows.
    if (forward) {
        if (const auto it = std::find_if(rows.cbegin(), rows.cend(), beyond); it != rows.cend())
            found = *it;
    } else if (const auto it = std::find_if(rows.crbegin(), rows.crend(), beyond); it != rows.crend()) {
        found = *it;
    }
    if (found)
        setupThisShotForTakeID(found->take()->takeID());
}

void ShotWindowController::takePrevious()
{
    stepTake(false);
}

void ShotWindowController::takeNext()
{
    stepTake(true);
}

// Deleting a row does one of three things: removes just its clip, blanks the clip but keeps the
// row, or deletes the whole take. The lambdas below look at the other rows to choose, and the
// choice is made before anything changes, since the edits alter the very values they test.
void ShotWindowController::takeDelete()
{
    const auto& rows = takesList();
    const int r = selectedRowOf(takesTable());
    const std::shared_ptr<CompleteClip> row = at(rows, r);
    if (!row || !row->take())
        return;
    if (!askYes("MESSAGE136TITLE", "MESSAGE136"))
        return;
    // A row without a camera matches no other row. Such a row is therefore never a later run, and
    // it counts as the first of its camera.
    const auto sameTypeAs = [&row](const CompleteClip& other) {
        return other.camera() && row->camera() &&
               other.camera()->cameraTypeID() == row->camera()->cameraTypeID();
    };
    // True when an earlier row has the same take number and camera type, meaning this row is a
    // further clip of that take. With rows 3A, 3B, 3A, the third is a later run and the first two
    // are not.
    const auto isLaterRun = [&] {
        for (int i = 0; i < r; ++i)
            if (rows.at(i)->take() && rows.at(i)->take()->takeNumber() == row->take()->takeNumber() &&
                sameTypeAs(*rows.at(i)))
                return true;
        return false;
    };
    // Looks for another row of the same take with recorded time on its clip. Deleting the take
    // would put that recording at stake, so its presence turns the delete into a reset.
    const auto otherRecorded = [&] {
        return std::any_of(rows.cbegin(), rows.cend(), [&](const auto& other) {
            return other != row && other->take() && other->take()->takeID() == row->take()->takeID() &&
                   other->clip() && other->clip()->recordedTime() > 0;
        });
    };
    // True when no earlier row has this camera type. On a regular slate such a row is blanked and
    // kept, so each camera keeps its first row.
    const auto firstOfItsCamera = [&] {
        for (int i = 0; i < r; ++i)
            if (sameTypeAs(*rows.at(i)))
                return false;
        return true;
    };

    // The later-run test comes first because it wins over the others. With regular rows 1A, 1B,
    // 2A, 2B: 1B is reset as the first of its camera; 2A is reset if 2B has been recorded, and
    // otherwise its take is deleted. On a wild track, take 1 is reset and never deleted here,
    // whatever its camera.
    enum class Step { DeleteClip, Reset, DeleteTake } step;
    if (isLaterRun())
        step = Step::DeleteClip;
    else if (!m_isWildTrack)
        step = (r == 0 || firstOfItsCamera() || otherRecorded()) ? Step::Reset : Step::DeleteTake;
    else
        step = (row->take()->takeNumber() == 1 || otherRecorded()) ? Step::Reset : Step::DeleteTake;

    // On a file that may not be changed, the clip steps still alter what the window holds in
    // memory but skip the database calls.
    const bool writable = !readOnly();
    bool failed = false;
    switch (step) {
    case Step::DeleteClip:
        failed = !runGuarded([&] {
            const std::shared_ptr<Clip> clip = row->clip();
            if (!clip)
                return;
            if (writable)
                clip->deleteFromDatabase();
            // The window's own list lets go of the clip before the clip is handed back to the
            // production, so m_tmpClips is not left with an entry for a released clip.
            m_tmpClips.removeAll(clip);
            QList<std::shared_ptr<Clip>> gone{clip};
            m_production->releaseClips(gone, true);
        });
        break;
    case Step::Reset: {
        const std::shared_ptr<Clip> clip = row->clip();
        if (!clip)
            break;
        EditJournal journal;
        failed = !runEdit(m_production, journal, [&] {
            // Has to come before the first setter, so that the journal gets the clip with its old
            // values still in place.
            journal.keep(clip);
            // Zero recorded time is what makes the row count as unrecorded: otherRecorded tests
            // for more than 0, so after this reset the row no longer keeps the take's other rows
            // from deleting the take.
            clip->setRecordedTime(0);
            clip->setCameraRollID(0);
            // Clears the text fields through one list of member pointers. The loop deduces a
            // single type for the list, so just setters with the same signature can be added to
            // it; others need a line of their own.
            for (auto setter : {&Clip::setClipNumber, &Clip::setSoundRoll, &Clip::setComments,
                                &Clip::setStartDateTime, &Clip::setEndDateTime, &Clip::setSelectComments,
                                &Clip::setTimeCodeIn, &Clip::setTimeCodeOut})
                (clip.get()->*setter)(QString());
            clip->setSelectTypeDescription(QString());
            clip->setSelectTypeID(0);
            clip->setClipStatus(QStringLiteral("Active"));
            if (writable)
                clip->save();
        });
        break;
    }
    case Step::DeleteTake:
        failed = !runGuarded([&] {
            if (writable && !m_production->deleteTakeUsingCompleteClip(*row))
                return;
        });
        break;
    }

    // The list is rebuilt from here on, so the code below asks takesList() again and does not use
    // the row number found earlier.
    refillTakesList();
    // A reset leaves the current take alone and just updates the roll buttons. After a removal the
    // window goes to the take in the last row: removing take 2 of 1, 2, 3 shows take 3, not the
    // neighbour of the removed row.
    if (step == Step::Reset) {
        configureRollButtons();
    } else if (!failed || step == Step::DeleteTake) {
        const auto& refilled = takesList();
        if (!refilled.isEmpty() && refilled.last()->take())
            setupThisShotForTakeID(refilled.last()->take()->takeID());
    }
    refreshShootDaysWindow();
}

// ---- cameras ----

void ShotWindowController::deleteCameraFromShot(CameraLineViewController* column)
{
    // A production that may not be changed keeps its cameras, and the window its takes: deleting
    // the only camera would otherwise leave the window on a new take 1 held in memory alone.
    if (!column || !column->cameraLine() || !m_currentShot || readOnly())
        return;
    // The columns, the IDs and the take rows are all read up front. The rows are a copy, so the
    // loop in the edit walks a fixed list whatever the deletions do to the window's own.
    const QList<CameraLineViewController*> columns = cameraLineViews();
    const bool onlyColumn = columns.size() == 1 && columns.first() == column;
    const qint64 lineID = column->cameraLine()->cameraLineID();
    const qint64 dayID = m_currentShot->shootDayID();
    const QList<std::shared_ptr<CompleteClip>> takeRows =
        m_isWildTrack ? m_takesThisWildTrack : m_takesThisSlate;
    // The camera, and with the only camera every take of the shot and a new take 1, in one
    // savepoint.
    EditJournal journal;
    const std::shared_ptr<Take> takeBefore = m_currentTake;
    // insertFirstTake's result replaces m_currentTake inside the edit. If the edit is rolled back,
    // that new take goes with it, so the window must point at the earlier one again.
    journal.onRollback([this, takeBefore] { m_currentTake = takeBefore; });
    const bool deleted = runEdit(m_production, journal, [&] {
        // Points at a local variable, so it must not outlive this call. It is cleared on both ways
        // out of the lambda and once more after runEdit, which covers an edit that stops part way.
        m_journal = &journal;
        m_production->deleteCameraLine(lineID, dayID);
        if (!onlyColumn) {
            m_journal = nullptr;
            return;
        }
        // Several rows can share a take, so the IDs already handled are remembered and each take
        // is deleted once. Rows without a take are passed over.
        QSet<qint64> done;
        for (const auto& row : takeRows) {
            if (!row->take() || done.contains(row->take()->takeID()))
                continue;
            done.insert(row->take()->takeID());
            // Carries the take and the shot but no clip, so the call names the take as a whole and
            // not one row of it.
            CompleteClip takeOnly;
            takeOnly.setTake(row->take());
            takeOnly.setShot(m_currentShot);
            m_production->deleteTakeUsingCompleteClip(takeOnly);
        }
        // Runs after the old takes are deleted and within the same edit, so the shot gets its new
        // first take or, on failure, the edit as a whole is undone.
        m_currentTake = insertFirstTake(m_currentShot->shotID());
        m_journal = nullptr;
    });
    m_journal = nullptr;
    if (deleted && onlyColumn) {
        // The old takes are gone from the file; the window holds only the new take 1.
        QList<std::shared_ptr<Take>> gone;
        for (const auto& take : std::as_const(m_tmpTakes))
            if (take != m_currentTake)
                gone << take;
        // Memory follows the file only once the edit has succeeded. The current take is left out
        // of the released ones, and m_tmpTakes is then cut down to it alone; after a failure the
        // old list stays as it was.
        m_production->releaseTakes(gone, true);
        m_tmpTakes = {m_currentTake};
        m_ui->tfSHTake->setText(m_currentTake->displayTakeNumber());
    }
    refillTakesList();
    configureRollButtons();
    // The on-deck window that asked ends its own modal run.
    refreshShootDaysWindow();
    // The column asks from inside its own click (the on-deck window runs from it), and the
    // rebuild deletes every column: it waits until that click and the window's run are over.
    refreshPaneWhenUnwound(QThread::currentThread()->loopLevel());
}

// Refreshes the pane once the event loops have unwound below loopLevel, the nesting depth at the
// time of the request. Asked at depth 2 inside a modal run, it finds depth 2 on the first pass and
// tries again every 10 ms; when the run has ended and the depth is 1, it refreshes.
void ShotWindowController::refreshPaneWhenUnwound(int loopLevel)
{
    QTimer::singleShot(0, this, [this, loopLevel] {
        // Passing this as the timer's context drops the call if the window object is destroyed.
        // The flag covers the other case, a window torn down whose object still exists.
        if (m_tornDown)
            return;
        if (loopLevel > 0 && QThread::currentThread()->loopLevel() >= loopLevel) {
            // Still inside the run that asked: look again shortly.
            QTimer::singleShot(10, this, [this, loopLevel] { refreshPaneWhenUnwound(loopLevel); });
            return;
        }
        m_pane->refreshView();
    });
}

// ---- scenes ----

bool ShotWindowController::marksGuard()
{
    // Returns true when the caller may go on. Without marks in any column it does so without
    // asking. A "no" or a failed deletion gives false, and the scene change is then dropped.
    // Callers test it last, after checking the selection, so the user is not asked about a change
    // that could not happen.
    const QList<CameraLineViewController*> columns = cameraLineViews();
    const bool marked = std::any_of(columns.cbegin(), columns.cend(), [](CameraLineViewController* column) {
        return column->cameraLine() && !column->cameraLine()->cameraLineParts().isEmpty();
    });
    if (!marked)
        return true;
    if (!askYes("MESSAGE82TITLE", "MESSAGE131"))
        return false;
    // The pane deletes the marks whatever the file allows; a file that may not be changed keeps
    // them (and the window shows them again when it fills).
    if (readOnly())
        return true;
    return runGuarded([&] { m_pane->deleteCameraLineParts(); });
}

void ShotWindowController::sceneRemove()
{
    const int r = selectedRowOf(m_ui->lstScenesInShot);
    const std::shared_ptr<ShotScene> shotScene = at(m_scenesInShot, r);
    if (!shotScene || !marksGuard())
        return;
    // The || skips the database call on a read-only file but still counts as success, so the scene
    // leaves the window's lists while the file keeps it.
    const bool removed =
        runGuarded([&] { readOnly() || m_production->deleteShotScene(shotScene->shotSceneID()); });
    if (!removed)
        return;
    // Takes out one entry and stops at the first match. If the window holds the same scene twice,
    // the other entry stays for the row that still needs it.
    QList<std::shared_ptr<Scene>> given;
    for (const auto& scene : std::as_const(m_tmpScenes))
        if (scene->sceneID() == shotScene->sceneID()) {
            given << scene;
            break;
        }
    for (const auto& scene : std::as_const(given))
        m_tmpScenes.removeOne(scene);
    m_production->releaseScenes(given, false);
    // Both lists must lose the shot scene before fillWindow runs, or the window would go on
    // holding a scene that has been removed.
    m_scenesInShot.removeAll(shotScene);
    m_tmpShotScenes.removeAll(shotScene);
    QList<std::shared_ptr<ShotScene>> gone{shotScene};
    m_production->releaseShotScenes(gone, true);
    fillWindow();
}

// Swaps the shot order of the selected scene with that of the row by steps away, -1 for up and 1
// for down. At either end at() gives null for the neighbour and nothing happens, without a
// question about marks.
void ShotWindowController::moveScene(int by)
{
    const int r = selectedRowOf(m_ui->lstScenesInShot);
    const std::shared_ptr<ShotScene> moved = at(m_scenesInShot, r);
    const std::shared_ptr<ShotScene> other = at(m_scenesInShot, r + by);
    if (!moved || !other || !marksGuard())
        return;
    EditJournal journal;
    const bool done = runEdit(m_production, journal, [&] {
        // Both records are kept before either is changed, because a swap that is half undone would
        // give two scenes the same order.
        journal.keep(moved);
        journal.keep(other);
        // Only the two values change hands, so gaps in the numbering survive: with orders 10, 20,
        // 40, moving the last scene up gives it 20 and its neighbour 40, and the first record is
        // not touched.
        const qint64 order = moved->shotOrder();
        moved->setShotOrder(other->shotOrder());
        other->setShotOrder(order);
        if (!readOnly()) {
            moved->save();
            other->save();
        }
    });
    // Sorts and refills after a failure too, so the list follows whatever order the records now
    // carry. The selection is moved after the refill, so it follows the scene and pressing the
    // button again moves the same one further.
    record::stableSort(m_scenesInShot, &ShotScene::sortByShotOrder);
    fillWindow();
    if (done)
        m_ui->lstScenesInShot->selectRow(r + by);
}

void ShotWindowController::sceneUp()
{
    moveScene(-1);
}

void ShotWindowController::sceneDown()
{
    moveScene(1);
}

void ShotWindowController::openScene()
{
    const std::shared_ptr<ShotScene> shotScene = at(m_scenesInShot, selectedRowOf(m_ui->lstScenesInShot));
    if (!shotScene || !m_documentDelegate)
        return;
    // The scene is fetched just for this call: retainScene fills held and releaseScenes gives it
    // back, also when the list came back empty and no window was opened.
    QList<std::shared_ptr<Scene>> held;
    m_production->retainScene(held, shotScene->sceneID());
    if (!held.isEmpty())
        m_documentDelegate->showSceneWindow(held.first());
    m_production->releaseScenes(held, false);
}

void ShotWindowController::viewSceneNotes()
{
    // A row must be selected, but it does not narrow what is shown: the default opener passes all
    // the scenes in the shot.
    if (selectedRowOf(m_ui->lstScenesInShot) < 0 || !m_currentShot)
        return;
    if (const SceneNotesOpener& open = sceneNotesStandIn())
        open(*this);
    else
        openSceneNotes(*this);
}

// Applies to every shot window in the process until it is set again. Setting an empty opener
// brings back the document's own notes window.
void ShotWindowController::setSceneNotesOpener(SceneNotesOpener opener)
{
    sceneNotesStandIn() = std::move(opener);
}

// ---- notes ----

template <class Note> bool ShotWindowController::addTakeToNote(const std::shared_ptr<Note>& note)
{
    // Links the current take to a note. NoteKind supplies the key, the link type and the lookup,
    // so one body serves action notes and dialogue changes. A false result means there was no note
    // or take, the link existed already, or the insert failed; callers then skip rebuilding their
    // notes.
    if (!note || !m_currentTake)
        return false;
    using Kind = NoteKind<Note>;
    const qint64 takeID = m_currentTake->takeID();
    // Looked up before inserting, so adding the same take twice leaves one link.
    const QList<qint64> linkedTakes = Kind::linkedTakeIDs(*m_production, Kind::key(*note));
    const bool linked = linkedTakes.contains(takeID);
    if (linked)
        return false;
    return runGuarded([&] {
        if (readOnly())
            return;
        typename Kind::Link link;
        Kind::link(link, Kind::key(*note));
        link.setTakeID(takeID);
        link.insertIntoDatabase(m_production);
    });
}

void ShotWindowController::addTakeToActionNote(const std::shared_ptr<ActionNote>& note)
{
    if (addTakeToNote(note))
        addActionNotes();
}

void ShotWindowController::addTakeToDialogueChange(const std::shared_ptr<DialogChange>& change)
{
    if (addTakeToNote(change))
        addDialogueChanges();
}

// ---- note buttons ----

void ShotWindowController::connectNoteButtons()
{
    // Wraps a command so that a click runs it under runGuarded. Code that calls the command
    // methods directly does not get this wrapper.
    const auto command = [this](void (ShotWindowController::*run)()) {
        return [this, run] { runGuarded([&] { (this->*run)(); }); };
    };
    connect(m_ui->cmdActionNote, &QAbstractButton::clicked, this, command(&ShotWindowController::actionNote));
    connect(m_ui->cmdOmitAction, &QAbstractButton::clicked, this, command(&ShotWindowController::omitAction));
    connect(m_ui->cmdInsertDialogue, &QAbstractButton::clicked, this,
            command(&ShotWindowController::insertDialogue));
    connect(m_ui->cmdAlternateDialogue, &QAbstractButton::clicked, this,
            command(&ShotWindowController::alternateDialogue));
    connect(m_ui->cmdOmitDialogue, &QAbstractButton::clicked, this,
            command(&ShotWindowController::omitDialogue));
}

void ShotWindowController::actionNoteEnable(bool enabled)
{
    m_tables->actionNoteEnable(enabled);
}

void ShotWindowController::omitActionNoteEnable(bool enabled)
{
    m_tables->omitActionNoteEnable(enabled);
}

void ShotWindowController::insertDialogueNoteEnable(bool enabled)
{
    m_tables->insertDialogueNoteEnable(enabled);
}

void ShotWindowController::alternateDialogueNoteEnable(bool enabled)
{
    m_tables->alternateDialogueNoteEnable(enabled);
}

void ShotWindowController::omitDialogueNoteEnable(bool enabled)
{
    m_tables->omitDialogueNoteEnable(enabled);
}

// The click-and-flick gesture sends the commands without the buttons, so each looks at its
// button's and its caption label's own enabled states. The pane writes its notes without asking
// whether the file may be written: on a read-only file the commands stop here, quietly.
bool ShotWindowController::noteCommandAllowed(const QAbstractButton* button, const QLabel* label) const
{
    return !m_tornDown && m_pane && button && label && button->isEnabled() && label->isEnabled() &&
           !readOnly();
}

// Each pane operation rebuilds the boxes of its kind itself (and selects the new box on the next
// pass of the event loop), so the window has nothing to rebuild after it.
void ShotWindowController::actionNote()
{
    // The number tells the pane which sort of action note to add: 1 here, 2 in omitAction.
    if (noteCommandAllowed(m_ui->cmdActionNote, m_ui->lblActionNote))
        m_pane->addActionNote(1);
}

void ShotWindowController::omitAction()
{
    if (noteCommandAllowed(m_ui->cmdOmitAction, m_ui->lblOmitAction))
        m_pane->addActionNote(2);
}

void ShotWindowController::insertDialogue()
{
    if (noteCommandAllowed(m_ui->cmdInsertDialogue, m_ui->lblInsertDialogue))
        m_pane->addInsertedDialogueNote();
}

void ShotWindowController::alternateDialogue()
{
    if (noteCommandAllowed(m_ui->cmdAlternateDialogue, m_ui->lblAlternateDialogue))
        m_pane->addAlternateDialogueNote();
}

void ShotWindowController::omitDialogue()
{
    if (noteCommandAllowed(m_ui->cmdOmitDialogue, m_ui->lblOmitDialogue))
        m_pane->addOmittedDialogueNote();
}

void ShotWindowController::renumberSelectedDialogue()
{
    if (m_tornDown || readOnly() || !validateMenuItem(QStringLiteral("menuShotRenumberDialogue")))
        return;
    const QPointer<ScriptTextView> view = m_pane->activeScriptTextView();
    // The part as the pane holds it.
    std::shared_ptr<ScriptPart> part;
    for (const auto& each : m_pane->shotScriptParts())
        if (each && each->scriptPartID() == view->scriptPartID())
            part = each;
    if (!part)
        return;
    // The dialog gets the part itself, and the cue below is built from that same part after the
    // dialog closes, so it shows the values as the dialog left them.
    DialogueNumberEntryWindowController entry(part, window());
    // Events go on running while the dialog is open, so the window may be torn down or the view
    // deleted meanwhile. The QPointer turns null in that case, which is why both are tested again
    // before the view is used.
    if (ModalDialog::run(&entry) != 1 || m_tornDown || !view)
        return;
    // One arg() call with all three values fills the places in a single pass, so a "%1" inside the
    // script text stays as typed; chained calls could replace it. Character BOB with number 12
    // gives an indented "BOB  (12)" and the line's text below it.
    const QString cue =
        QStringLiteral("           %1  (%2)\n%3")
            .arg(text(part->character()), text(part->dialogueNumber()), text(part->scriptText()));
    view->setText(cue, view->wrapWidth(), view->layoutFactor());
}

void ShotWindowController::showCoverage()
{
    // The label names what the next click will do, so it reads HIDECOVERAGE while coverage is
    // showing. The pane gets the new setting before the refresh, which would otherwise draw the
    // old state.
    const bool show = !m_pane->showCoverage();
    m_ui->lblShowCoverage->setText(local(show ? "HIDECOVERAGE" : "SHOWCOVERAGE"));
    m_pane->setShowCoverage(show);
    m_pane->refreshView();
}

// ---- other slates and the clip editors ----

void ShotWindowController::setClipEditorRunner(ClipEditorRunner runner)
{
    clipEditorStandIn() = std::move(runner);
}

// Runs the clip editor on the selected row of one of the four take tables. The table value picks
// the list, and the view is looked up from the same value, so the row number and the list belong
// together.
void ShotWindowController::editRow(TakeTable table)
{
    const QList<std::shared_ptr<CompleteClip>>* rows = nullptr;
    switch (table) {
    case TakeTable::ThisSlate:
        rows = &m_takesThisSlate;
        break;
    case TakeTable::ThisWildTrack:
        rows = &m_takesThisWildTrack;
        break;
    case TakeTable::OtherSlates:
        rows = &m_otherSlates;
        break;
    case TakeTable::OtherWildTracks:
        rows = &m_otherWildTracks;
        break;
    }
    const std::shared_ptr<CompleteClip> row = at(*rows, selectedRowOf(m_tables->view(table)));
    if (!row)
        return;
    const bool wildTrack = table == TakeTable::ThisWildTrack || table == TakeTable::OtherWildTracks;
    if (const ClipEditorRunner& run = clipEditorStandIn())
        run(m_production, row, *rows, wildTrack);
    else
        runClipEditor(*this, row, *rows, wildTrack);
    // The window can be torn down while the editor is open, so nothing below may touch the tables
    // before this test.
    if (m_tornDown)
        return;
    m_tables->reloadTable(table);
    // An edit on this slate may have changed the clip that the camera settings were last taken
    // from, so they are worked out again; the other tables do not need this.
    if (table == TakeTable::ThisSlate)
        resetLastCameraSettings();
    refreshShootDaysWindow();
    refreshShotWindows();
}

void ShotWindowController::editTakeThisSlate()
{
    editRow(TakeTable::ThisSlate);
}

void ShotWindowController::editTakeThisWildTrack()
{
    editRow(TakeTable::ThisWildTrack);
}

void ShotWindowController::editOtherSlate()
{
    editRow(TakeTable::OtherSlates);
}

void ShotWindowController::editOtherWildTrack()
{
    editRow(TakeTable::OtherWildTracks);
}

void ShotWindowController::openOther(TakeTable table)
{
    const bool wildTracks = table == TakeTable::OtherWildTracks;
    const std::shared_ptr<CompleteClip> row =
        at(wildTracks ? m_otherWildTracks : m_otherSlates, selectedRowOf(m_tables->view(table)));
    if (!row || !row->take() || !m_documentDelegate)
        return;
    // Uses the row's own shoot day, which need not be the day of the shot in this window.
    m_documentDelegate->openShotWindow(row->take()->takeID(), row->shootDay(),
                                       wildTracks ? WildTrack : Regular);
}

void ShotWindowController::openOtherSlate()
{
    openOther(TakeTable::OtherSlates);
}

void ShotWindowController::openOtherWildTrack()
{
    openOther(TakeTable::OtherWildTracks);
}

// Turns a click on a cell button into the matching command. Clicks are ignored while a take is
// rolling, and a column ID not listed here does no more than select the row.
void ShotWindowController::cellButtonClicked(const QString& tableName, const QString& columnId, int row)
{
    if (m_takeRolling)
        return;
    QTableView* table = tableName == QLatin1String("lstScenesInShot")
                            ? m_ui->lstScenesInShot
                            : window()->findChild<QTableView*>(tableName);
    if (!table || row < 0)
        return;
    // Must come before the commands: they take no row and read the table's selection instead, so
    // without this they would act on the row selected earlier.
    table->selectRow(row);
    if (columnId == QLatin1String("showShotScene"))
        openScene();
    else if (columnId == QLatin1String("breakdownNotes"))
        viewSceneNotes();
    else if (columnId == QLatin1String("showShot"))
        table == m_tables->view(TakeTable::OtherWildTracks) ? openOtherWildTrack() : openOtherSlate();
    else if (columnId == QLatin1String("showPhotos"))
        table == m_tables->view(TakeTable::OtherSlates) ? shotOtherSlatePhotos() : showTakePhotos();
}

// ---- rolls ----

void ShotWindowController::updateCameraRoll(const std::shared_ptr<CameraRoll>& roll, qint64 cameraTypeID)
{
    // Sets the roll on the first column with this camera type and stops there. Columns without a
    // camera are skipped, and if none matches nothing changes.
    for (CameraLineViewController* column : cameraLineViews())
        if (column->camera() && column->camera()->cameraTypeID() == cameraTypeID) {
            column->setCameraRoll(roll);
            return;
        }
}

void ShotWindowController::updateSoundRoll(const QString& soundRoll)
{
    // Unlike a camera roll, the sound roll is not tied to a camera, so every column gets it.
    for (CameraLineViewController* column : cameraLineViews())
        column->setSoundRoll(soundRoll);
}

// ---- photos ----

void ShotWindowController::showTakePhotos()
{
    // The list and takesTable() must be of the same kind, regular or wild track, because the row
    // number from the one is used to index the other.
    const std::shared_ptr<CompleteClip> row =
        at(m_isWildTrack ? m_takesThisWildTrack : m_takesThisSlate, selectedRowOf(takesTable()));
    if (row && row->take() && m_documentDelegate)
        m_documentDelegate->showPhotosForTakeID(row->take()->takeID());
}

void ShotWindowController::shotOtherSlatePhotos()
{
    const std::shared_ptr<CompleteClip> row =
        at(m_otherSlates, selectedRowOf(m_tables->view(TakeTable::OtherSlates)));
    if (row && row->take() && m_documentDelegate)
        m_documentDelegate->showPhotosForTakeID(row->take()->takeID());
}

void ShotWindowController::capturePhoto()
{
    // The folder and the file name are built from the shot and the take, so both are needed as
    // well as live video.
    if (!m_videoIsLive || !m_currentShot || !m_currentTake)
        return;
    const QString folder = PhotoTree::takePhotoFolder(*m_production, *m_currentShot, *m_currentTake);
    // mkpath also succeeds when the folder is already there, so just a real failure brings up the
    // notice, which names the folder.
    if (!QDir().mkpath(folder)) {
        AlertWindowController::notice(local("PHOTONOTSAVEDTITLE"), local("PHOTONOTSAVED").arg(folder));
        return;
    }
    const QString path = PhotoTree::stillPath(folder, text(m_currentShot->slates()),
                                              m_currentTake->takeNumber(), TimecodeClock::now());
    if (ApplicationDelegate::shared())
        ApplicationDelegate::shared()->capturePhotoToFile(path);
}

// ---- stopwatch ----

void ShotWindowController::setStopwatchClock(StopwatchClock clock)
{
    stopwatchClock() = std::move(clock);
}

// Start time and elapsed time must come from the same clock, so every reading goes through here.
// Changing the clock while the stopwatch runs would mix two time scales.
qint64 ShotWindowController::stopwatchNow()
{
    return stopwatchClock() ? stopwatchClock()() : monotonicMs();
}

// Cuts off and does not round: 999 ms gives "0.99". 75340 ms is 1 minute, 75 - 60 = 15 seconds and
// 34 hundredths, shown as "1:15.34"; 5070 ms has no minutes and gives "5.07". Hours are not split
// off, so one hour reads "60:00.00".
QString ShotWindowController::stopwatchText(qint64 elapsedMs)
{
    const qint64 minutes = elapsedMs / 60000;
    const qint64 seconds = elapsedMs / 1000 - 60 * minutes;
    const qint64 hundredths = (elapsedMs % 1000) / 10;
    if (minutes != 0)
        return QStringLiteral("%1:%2.%3")
            .arg(minutes)
            .arg(seconds, 2, 10, QLatin1Char('0'))
            .arg(hundredths, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2").arg(seconds).arg(hundredths, 2, 10, QLatin1Char('0'));
}

void ShotWindowController::startStopStopwatch()
{
    if (m_stopwatchTimer.isActive()) {
        // Saves the time run so far, which the next start needs in order to carry on from it. The
        // start time stays set, and that marks the stopwatch as paused and not reset.
        m_elapsedMs = stopwatchNow() - *m_stopwatchStartingMs;
        m_ui->cmdStartStopStopwatch->setText(QStringLiteral("Start"));
        m_ui->cmdResetStopwatch->setText(QStringLiteral("Reset"));
        m_stopwatchTimer.stop();
        return;
    }
    m_ui->cmdStartStopStopwatch->setText(QStringLiteral("Stop"));
    m_ui->cmdResetStopwatch->setText(QStringLiteral("Restart"));
    // After a pause the start time is moved forward so that the pause does not count. Started at
    // 1000 and stopped at 5000, 4000 ms have run; starting again at 9000 sets the start to 5000,
    // so at 9500 the display reads "4.50". After a reset there is no start time and counting
    // begins at 0.
    m_stopwatchStartingMs = m_stopwatchStartingMs ? stopwatchNow() - m_elapsedMs : stopwatchNow();
    m_stopwatchTimer.start(10);
}

// On a stopped stopwatch this clears the time and waits for the next start; on a running one it
// counts on from zero at once.
void ShotWindowController::resetStopwatch()
{
    m_stopwatchStartingMs.reset();
    m_elapsedMs = 0;
    m_ui->tfStopWatch->setText(QStringLiteral("0:00"));
    // The caption serves as the running flag: startStopStopwatch sets "Restart" on starting and
    // "Reset" on stopping. Changing or translating the text there without changing it here would
    // leave a running stopwatch without a start time.
    if (m_ui->cmdResetStopwatch->text() == QLatin1String("Restart")) {
        m_stopwatchTimer.start(10);
        // Setting this after the timer starts is fine, because a tick arrives through the event
        // loop and cannot come between the two lines.
        m_stopwatchStartingMs = stopwatchNow();
    }
}

void ShotWindowController::timerFired()
{
    // Without a start time there is nothing to measure from, so the tick leaves the "0:00" written
    // by resetStopwatch in place.
    if (!m_stopwatchStartingMs)
        return;
    m_ui->tfStopWatch->setText(stopwatchText(stopwatchNow() - *m_stopwatchStartingMs));
}
