// ROLL and CUT of the shot window, its new takes, the shoot day's first-shot times and notices.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Participant.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/CameraLineViewView.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/ScriptDescriptor.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "shotlog/ClipNotesWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/ShotWindowLook.h"
#include "shotlog/ShotWindowTables.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"
#include "ui/ApplicationDelegate.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/StatusColors.h"
#include "ui/TCallScript.h"
#include "ui/TimecodeClock.h"
#include "ui/TimecodeSettings.h"
#include "ui_ShotWindowController.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QUrl>

#include <algorithm>

namespace
{

const QColor RollGreen = shotwindow::rollGreen();
using shotwindow::local;
using shotwindow::setBackground;
using shotwindow::setCutLook;
using shotwindow::text;

// Cameras are matched by ID, so two separately loaded objects for one camera still agree. A row or
// a column without a camera matches nothing.
bool sameCamera(const CompleteClip& row, const CameraLineViewController& column)
{
    return row.camera() && column.camera() && row.camera()->cameraID() == column.camera()->cameraID();
}

// A null take matches no row, so a caller without a current take finds no clips instead of
// failing.
bool ofTake(const CompleteClip& row, const Take* take)
{
    return take && row.take() && row.take()->takeID() == take->takeID();
}

// The stored start of a clip as a date: the transport form, else the storage form.
QDateTime startOf(const Clip& clip)
{
    // An invalid result has a meaning for both callers: roll() reads it as a clip that was never
    // started, and cut() records zero seconds for it.
    const QString start = text(clip.startDateTime());
    QDateTime date = Utilities::timeFromString(start);
    if (!date.isValid())
        date = Utilities::dateFromSavedDateString(start);
    return date;
}

// Missing pick lists, or a value other than exactly "Y", leave new clips without the complete
// mark.
bool defaultTakeComplete(Production* production)
{
    const PickLists* lists = production->pickLists();
    return lists && lists->valueForSetting(QStringLiteral("DEFAULTTAKECOMPLETE")) == QLatin1String("Y");
}

} // namespace

// Gives the timecode of one clock reading in the format the settings choose. Types 1 to 4 add the
// seconds since midnight to the elapsed time, while type 5 formats the elapsed time alone. An
// unknown type gives an empty string, which roll() and cut() then store as the clip's timecode.
QString ShotWindowController::timecodeText(const QDateTime& now)
{
    const std::optional<QDateTime> start = TimecodeSettings::timecodeStart();
    // Milliseconds become fractional seconds: a start 2,500 ms before now gives 2.5. Without a
    // start the elapsed time is 0, and types 1 to 4 show just the time since midnight.
    const double elapsed = start ? double(start->msecsTo(now)) / 1000.0 : 0.0;
    switch (TimecodeSettings::timecodeType()) {
    case 1:
        return TimecodeSettings::calc24FPS(elapsed + TimecodeSettings::timeSinceMidnight());
    case 2:
        return TimecodeSettings::calc25FPS(elapsed + TimecodeSettings::timeSinceMidnight());
    case 3:
        return TimecodeSettings::calc30FPS(elapsed + TimecodeSettings::timeSinceMidnight());
    case 4:
        return TimecodeSettings::calc30DropFrame(elapsed + TimecodeSettings::timeSinceMidnight());
    case 5:
        return TimecodeSettings::calc24DropFrame(elapsed);
    default:
        return QString();
    }
}

// One press of a roll button, which rolls or cuts depending on m_takeRolling and not on the
// button. With no take rolling, roll() writes the start to the clips and switches the window to
// its rolling look; otherwise cut() writes the end, asks for clip notes and switches it back. The
// tag is 1 for a take, 2 for a pick-up and 3 for a continuous roll. The other windows are told
// only after either path has finished its database work.
void ShotWindowController::rollCamera(int tag)
{
    if (m_tornDown)
        return;
    windowDidResignKey();
    // The clock is read once for the whole press, so the date, the timecode and the recorded time
    // of every column refer to the same instant.
    const QDateTime now = TimecodeClock::now();
    const QString timecode = timecodeText(now);
    QList<qint64> numberedCameraTypes;
    if (!m_takeRolling)
        roll(tag, now, timecode);
    else
        numberedCameraTypes = cut(tag, now, timecode, true);
    // cut() runs a modal dialog whose event loop can tear this window down, so the flag is tested
    // again before members are used.
    if (m_tornDown)
        return;
    refreshShootDaysWindow();
    // The other windows on the shot's scenes hear which shot's takes the press wrote.
    if (m_documentDelegate && m_currentShot)
        m_documentDelegate->shotTakesWritten(
            this, m_currentShot->shotID(),
            text(m_currentShot->shotType()).toUpper() == QLatin1String("WILD TRACK"), numberedCameraTypes);
    else
        refreshShotWindows();
    if (ApplicationDelegate::shared())
        ApplicationDelegate::shared()->validateShotItems();
    // A notice that could not be mailed while the take rolled is told now that it is cut.
    TCallScript::tellHeldFailures();
}

// Starts recording in one of three ways. A take that was never used rolls the clips it already
// has; a used take with tag 3 gets one more clip per column under the same take; a used take with
// tag 1 or 2 is followed by a new take from takeNew(). The records change inside one journaled
// edit, and the widgets and m_takeRolling change only once that edit has succeeded, so a failed
// press leaves the window idle.
void ShotWindowController::roll(int t, const QDateTime& now, const QString& timecode)
{
    if (!m_currentTake)
        return;
    const QList<CameraLineViewController*> columns = cameraLineViews();
    // This raw pointer means the take as it was before the press. takeNew() may replace
    // m_currentTake further down, and takeBefore keeps the old object alive meanwhile.
    const Take* take = m_currentTake.get();
    const auto& rows = takesList();
    // A take counts as used once it holds recorded time, and also once it rolled: a take whose
    // roll was never cut (the program ended while it rolled) keeps what its roll wrote, and the
    // next ROLL starts a new take rather than rolling it again over the time in between.
    const bool recorded = std::any_of(rows.cbegin(), rows.cend(), [take](const auto& row) {
        return ofTake(*row, take) && row->clip() &&
               (row->clip()->recordedTime() > 0 || startOf(*row->clip()).isValid());
    });
    // The run number a continuous roll adds to the notes, counted before the run's clips exist.
    qint64 runsBefore = 0;
    // Earlier runs are counted on the first column's camera type and the current take number,
    // outside wild tracks. The count has to be taken here because the edit below adds clips for
    // the new run.
    if (t == 3 && !m_isWildTrack && !columns.isEmpty() && columns.first()->camera())
        for (const auto& row : rows)
            if (row->camera() && row->take() &&
                row->camera()->cameraTypeID() == columns.first()->camera()->cameraTypeID() &&
                row->take()->takeNumber() == take->takeNumber())
                ++runsBefore;

    EditJournal journal;
    const std::shared_ptr<Take> takeBefore = m_currentTake;
    journal.onRollback([this, takeBefore] { m_currentTake = takeBefore; });
    // The clip each column rolls.
    QHash<CameraLineViewController*, std::shared_ptr<Clip>> rolled;
    // While m_journal is set, takeNew() and updateCurrentTakeStartTime() register their undo steps
    // in this journal and put off work that must wait for the commit.
    const bool done = runEdit(m_production, journal, [&] {
        m_journal = &journal;
        // 3.
        if (!recorded) {
            // A take can have several rows for one camera, one per run, and the last of them is
            // the one rolled. A column without a clip stays out of the map and gets no start time.
            for (CameraLineViewController* column : columns) {
                std::shared_ptr<CompleteClip> last;
                for (const auto& row : rows)
                    if (sameCamera(*row, *column) && ofTake(*row, take))
                        last = row;
                if (last && last->clip())
                    rolled.insert(column, last->clip());
            }
        } else if (t == 3) {
            for (CameraLineViewController* column : columns) {
                // Any row of this camera and take leads to the right camera setting link, so the
                // first will do. Reusing its ID is what makes the new clip another run of the same
                // take. A column with no row in this take is skipped.
                const auto first = std::find_if(rows.cbegin(), rows.cend(), [&](const auto& row) {
                    return sameCamera(*row, *column) && ofTake(*row, take);
                });
                if (first == rows.cend())
                    continue;
                auto clip = std::make_shared<Clip>();
                clip->setTakeCameraSettingID(
                    (*first)->takeCameraSetting() ? (*first)->takeCameraSetting()->takeCameraSettingID() : 0);
                // The new run takes over the tail slate mark of the first one, since the mark
                // holds for the take and camera as a whole. The table edits keep it equal across
                // runs in the same way.
                if (!m_isWildTrack && (*first)->clip())
                    clip->setTailSlate((*first)->clip()->tailSlate());
                if (defaultTakeComplete(m_production))
                    clip->setTakeComplete(1);
                insertHeld(clip, m_tmpClips, m_production->clips());
                rolled.insert(column, clip);
            }
        } else if (t == 1 || t == 2) {
            // From here m_currentTake is the take just made, so the type below goes to that take
            // and not to the one cut before.
            takeNew();
            journal.keep(m_currentTake);
            m_currentTake->setTakeTypeID(t == 2 ? m_production->pickLists()->defaultPickUpTakeType()
                                                : m_production->pickLists()->defaultTakeType());
            // takeNew() gave each column a fresh take camera setting and made one clip for it. The
            // setting's ID is therefore enough to find the clip that belongs to the column.
            for (CameraLineViewController* column : columns)
                for (const auto& clip : std::as_const(m_tmpClips))
                    if (column->takeCameraSetting() &&
                        clip->takeCameraSettingID() == column->takeCameraSetting()->takeCameraSettingID())
                        rolled.insert(column, clip);
        }
        // 4.
        const QString start = Utilities::dateTimeStringForTransportingFromDate(now);
        for (CameraLineViewController* column : columns) {
            // The camera setting is marked as used even when its column has no clip to roll.
            if (column->cameraSetting())
                column->cameraSetting()->setLastUsedInTake(1);
            // A column missing from the map yields a null pointer here and is left without a
            // start.
            const std::shared_ptr<Clip> clip = rolled.value(column);
            if (!clip)
                continue;
            journal.keep(clip);
            clip->setStartDateTime(start);
            clip->setTimeCodeIn(timecode);
            // In read-only mode the start stays on the objects in memory and nothing is saved.
            if (!readOnly())
                clip->save();
        }
        // 5.
        updateCurrentTakeStartTime(now);
        // Saved after the start time is set, so that one write covers both the start and the type
        // given to a new take.
        if (!readOnly())
            m_currentTake->save();
        m_journal = nullptr;
    });
    // Cleared a second time for an edit that leaves the lambda before reaching its own reset. The
    // journal is a local of this method, and a pointer left behind would dangle for the next
    // caller of takeNew().
    m_journal = nullptr;
    // After a failed edit the rows are read again and the buttons configured anew. m_takeRolling
    // is still false, so the next press tries to roll again.
    if (!done) {
        refillTakesList();
        configureRollButtons();
        return;
    }
    // The flag was worked out before the edit, so with tag 1 or 2 it tells that takeNew() ran. An
    // unused take that was simply rolled already shows its number and notes.
    if (t == 1 || t == 2)
        if (recorded) {
            m_ui->tfSHTake->setText(m_currentTake->displayTakeNumber());
            window()->setWindowTitle(windowTitleForDocumentDisplayName());
            // The notes box holds the new take's notes: what the user types now is this take's.
            m_ui->tvSHTakeComments->setPlainText(text(m_currentTake->takeNotes()));
        }

    // 1, 2.
    m_pane->setShowCoverage(false);
    showRolling(t);
    // The heading marks the second and later runs only. With one earlier run counted, the notes
    // gain the word for a run followed by 2. The first run of a take gets no heading, because it
    // rolls an unused take.
    if (t == 3 && !m_isWildTrack && recorded) {
        m_ui->tvSHTakeComments->setPlainText(
            m_ui->tvSHTakeComments->toPlainText() +
            QStringLiteral("\n%1 %2\n").arg(local("RUN")).arg(runsBefore + 1));
        m_ui->tvSHTakeComments->moveCursor(QTextCursor::End);
        m_ui->tvSHTakeComments->ensureCursorVisible();
    }
    // 6.
    refillTakesList();
    // 7.
    setStructureEnabled(false);
    button(m_ui->cmdAddCameraToShot, m_ui->lblAddCameraToShotBackground, 0);
    // The photo button is offered only while video is live; cut() switches it off again without
    // that test.
    if (m_videoIsLive)
        button(m_ui->cmdCapturePhoto, m_ui->lblCapturePhoto, 1);
    // 8.
    m_takeRolling = true;
    // Set last, when the records and the window both show a rolling take. From now on a press of
    // any roll button goes to cut().
    m_takeTypeRolling = t;
}

// Ends the running clips: the last clip of each column in the current take gets its rolls,
// numbers, end and length in one journaled edit. After the commit come the proposed clip numbers,
// the optional notes dialog and the idle look. Returns the camera types whose columns had a clip
// number, or an empty list when the edit failed.
QList<qint64> ShotWindowController::cut(int t, const QDateTime& now, const QString& timecode, bool withDialog)
{
    QList<qint64> numberedCameraTypes;
    const QList<CameraLineViewController*> columns = cameraLineViews();
    const Take* take = m_currentTake.get();
    const auto& rows = takesList();
    QList<std::shared_ptr<CompleteClip>> cutRows;
    QList<CameraLineViewController*> numberedColumns;
    qint64 run = 0;
    EditJournal journal;
    const bool done = runEdit(m_production, journal, [&] {
        const QString end = Utilities::dateTimeStringForTransportingFromDate(now);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            CameraLineViewController* column = columns.at(i);
            std::shared_ptr<CompleteClip> last;
            for (const auto& row : rows)
                if (sameCamera(*row, *column) && ofTake(*row, take)) {
                    // The last match wins, because the run being cut is the newest row of its
                    // camera. The runs are counted on the first column alone, so three rows there
                    // give run 3 however many cameras there are.
                    last = row;
                    if (i == 0)
                        ++run;
                }
            if (!last || !last->clip())
                continue;
            const std::shared_ptr<CameraSetting> setting = last->cameraSetting();
            const std::shared_ptr<CameraRoll> roll = last->cameraRoll();
            // The links from the row to its setting and roll are swapped below, and keeping the
            // clip record does not cover them. The old pointers are captured so that a rollback
            // can put them back.
            journal.onRollback([last, setting, roll] {
                last->setCameraSetting(setting);
                last->setCameraRoll(roll);
            });
            // What the column shows at the cut is what gets stored: setting, camera roll, sound
            // roll and clip number. Changes made while the take rolled are therefore included.
            last->setCameraSetting(column->cameraSetting());
            if (const auto& takeSetting = last->takeCameraSetting(); takeSetting && column->cameraSetting()) {
                journal.keep(takeSetting);
                takeSetting->setCameraSettingID(column->cameraSetting()->cameraSettingID());
                if (!readOnly())
                    takeSetting->save();
            }
            const std::shared_ptr<Clip>& clip = last->clip();
            journal.keep(clip);
            // A column without a roll stores 0, which the roll edit of the take tables relies on
            // when it looks for clips that share a roll.
            clip->setCameraRollID(column->cameraRoll() ? column->cameraRoll()->cameraRollID() : 0);
            last->setCameraRoll(column->cameraRoll());
            clip->setSoundRoll(column->soundRoll());
            clip->setClipNumber(column->clipNumber());
            clip->setEndDateTime(end);
            journal.keep(m_currentTake);
            // The take ends with its latest cut, so each further continuous run moves this end
            // forward while the take's start stays put.
            m_currentTake->setEndDateTime(end);
            if (!readOnly())
                m_currentTake->save();
            const QDateTime start = startOf(*clip);
            // The length is measured from the stored start. A start of 10:00:00 and a cut at
            // 10:00:12.4 give 12.4 seconds, which then pass through wholeSeconds(). A clip with no
            // readable start gets 0.
            const float seconds = start.isValid() ? float(double(start.msecsTo(now)) / 1000.0) : 0.0f;
            clip->setRecordedTime(float(Toolkit::wholeSeconds(seconds)));
            clip->setTimeCodeOut(timecode);
            if (!readOnly())
                clip->save();
            cutRows.append(last);
            // Columns are only remembered here. Their numbers move on after the commit, so a
            // failed cut leaves the numbers as they were.
            if (!column->clipNumber().isEmpty())
                numberedColumns.append(column);
            // Two columns of the same camera type give one entry, and a column without a camera
            // gives none.
            if (!column->clipNumber().isEmpty() && column->camera() &&
                !numberedCameraTypes.contains(column->camera()->cameraTypeID()))
                numberedCameraTypes.append(column->camera()->cameraTypeID());
        }
    });
    // The take still counts as rolling after a failure: m_takeRolling and the red window are
    // untouched, and the next press tries the cut again.
    if (!done)
        return {};
    // A camera never records two clips under one number: each column that just used its number
    // proposes the next one for the next take.
    for (CameraLineViewController* column : numberedColumns)
        column->setClipNumber(Toolkit::nextClipNumber(column->clipNumber()));

    // 1.
    window()->setPalette(QPalette());
    // 3.
    if (withDialog && m_currentShot && m_currentTake) {
        ClipNotesWindowController dialog(m_production, cutRows, m_ui->tvSHTakeComments->toPlainText(),
                                         window());
        dialog.setWindowTitle(QStringLiteral("Clip Notes for Slate: %1   Take: %2   Run: %3")
                                  .arg(text(m_currentShot->slates()))
                                  .arg(m_currentTake->takeNumber())
                                  .arg(run));
        ModalDialog::run(&dialog);
        // The dialog's event loop may have torn the window down. Nothing below this point may run
        // then, as it works on widgets and tables of the window.
        if (m_tornDown)
            return numberedCameraTypes;
        if (window()) {
            window()->raise();
            windowDidResignKey();
        }
    }
    // 4.
    m_tables->reloadTable(TakeTable::ThisSlate);
    m_tables->reloadTable(TakeTable::ThisWildTrack);
    // 5.
    showIdle(t);
    // 6.
    setStructureEnabled(true);
    // Reached only after a committed cut. With the flag cleared, the next press goes to roll().
    m_takeRolling = false;
    m_takeTypeRolling = 0;
    configureRollButtons();
    m_tables->tableViewSelectionDidChange(takesTable());
    button(m_ui->cmdAddCameraToShot, m_ui->lblAddCameraToShotBackground, 1);
    button(m_ui->cmdCapturePhoto, m_ui->lblCapturePhoto, 0);
    // 8.
    addActionNotes();
    addDialogueChanges();
    return numberedCameraTypes;
}

// Gives a button and its caption the same rectangle, so that the two move as one. The widgets are
// looked up by name, and a name that finds nothing is skipped.
void ShotWindowController::setRollFrame(const char* buttonName, const char* labelName, int x)
{
    const QRect frame(x, RollY, RollWidth, RollHeight);
    if (auto* b = outlet<QWidget>(buttonName))
        b->setGeometry(frame);
    if (auto* l = outlet<QWidget>(labelName))
        l->setGeometry(frame);
}

// Turns the window red and leaves one control, which now reads as CUT. The widgets hidden for a
// tag are the ones showIdle() shows for the same tag, so a change to one list needs the same
// change in the other.
void ShotWindowController::showRolling(int t)
{
    QPalette red = window()->palette();
    red.setColor(QPalette::Window, StatusColors::redColor());
    window()->setPalette(red);
    window()->setAutoFillBackground(true);
    const QString cut = local("CUT");
    auto hide = [](std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets)
            widget->hide();
    };
    switch (t) {
    case 1:
        hide({m_ui->cmdRollPickUpTake, m_ui->lblRollPickupTakeBackground, m_ui->lblRollPickUpTake,
              m_ui->cmdRollContinuous, m_ui->lblRollContinuousBackground, m_ui->lblRollContinuous});
        m_ui->lblRollTake->setText(QStringLiteral("\n") + cut);
        setCutLook(m_ui->lblRollTake, true);
        break;
    case 2:
        hide({m_ui->cmdRollTake, m_ui->lblRollTake, m_ui->lblRollPickupTakeBackground,
              m_ui->cmdRollContinuous, m_ui->lblRollContinuousBackground, m_ui->lblRollContinuous});
        m_ui->lblRollPickUpTake->setText(QStringLiteral("\n") + cut);
        setCutLook(m_ui->lblRollPickUpTake, true);
        // The take button is hidden, so the pick-up button moves into its place and CUT appears in
        // the same spot for every kind of roll. Tag 3 does likewise.
        setRollFrame("cmdRollPickUpTake", "lblRollPickUpTake", TakeX);
        break;
    case 3:
        hide({m_ui->cmdRollTake, m_ui->lblRollTake, m_ui->cmdRollPickUpTake,
              m_ui->lblRollPickupTakeBackground, m_ui->lblRollPickUpTake, m_ui->lblRollContinuousBackground});
        m_ui->lblRollContinuous->setText(cut);
        setCutLook(m_ui->lblRollContinuous, true);
        setRollFrame("cmdRollContinuous", "lblRollContinuous", TakeX);
        break;
    default:
        break;
    }
}

// Undoes showRolling() and needs the tag whose look is on screen: it brings back the hidden
// widgets, the caption and, for tags 2 and 3, the button's own position.
void ShotWindowController::showIdle(int t)
{
    auto show = [](std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets)
            widget->show();
    };
    switch (t) {
    case 1:
        show({m_ui->cmdRollPickUpTake, m_ui->lblRollPickupTakeBackground, m_ui->lblRollPickUpTake,
              m_ui->cmdRollContinuous, m_ui->lblRollContinuousBackground, m_ui->lblRollContinuous});
        m_ui->lblRollTake->setText(local("ROLLTAKE"));
        setCutLook(m_ui->lblRollTake, false);
        setBackground(m_ui->lblRollTake, RollGreen);
        break;
    case 2:
        show({m_ui->cmdRollTake, m_ui->lblRollTake, m_ui->lblRollPickupTakeBackground,
              m_ui->cmdRollContinuous, m_ui->lblRollContinuousBackground, m_ui->lblRollContinuous});
        m_ui->lblRollPickUpTake->setText(local("ROLLPICKUP"));
        setCutLook(m_ui->lblRollPickUpTake, false);
        setBackground(m_ui->lblRollPickUpTake, RollGreen);
        setRollFrame("cmdRollPickUpTake", "lblRollPickUpTake", PickUpX);
        break;
    case 3:
        show({m_ui->cmdRollTake, m_ui->lblRollTake, m_ui->cmdRollPickUpTake,
              m_ui->lblRollPickupTakeBackground, m_ui->lblRollPickUpTake, m_ui->lblRollContinuousBackground});
        m_ui->lblRollContinuous->setText(local("ROLLCONTINUOUS"));
        setCutLook(m_ui->lblRollContinuous, false);
        setBackground(m_ui->lblRollContinuous, RollGreen);
        setRollFrame("cmdRollContinuous", "lblRollContinuous", ContinuousX);
        break;
    default:
        break;
    }
    // The captions over their own backgrounds show the colour of the background beneath.
    for (QLabel* label : {m_ui->lblRollPickUpTake, m_ui->lblRollContinuous})
        label->setAutoFillBackground(false);
    // Each raise() puts a widget above its siblings, so the order here builds the stack:
    // background, caption, then the button on top where it receives the clicks.
    m_ui->lblRollPickupTakeBackground->raise();
    m_ui->lblRollPickUpTake->raise();
    m_ui->cmdRollPickUpTake->raise();
    m_ui->lblRollContinuousBackground->raise();
    m_ui->lblRollContinuous->raise();
    m_ui->cmdRollContinuous->raise();
}

// The two directions differ. Disabling also switches off deleting and stepping through takes, but
// enabling does not switch these back on; after a cut that is left to the calls that follow, which
// configure the buttons and handle the selection.
void ShotWindowController::setStructureEnabled(bool enabled)
{
    for (QWidget* widget :
         {static_cast<QWidget*>(m_ui->tfSHSceneNumber), static_cast<QWidget*>(m_ui->cmdShotSceneDown),
          static_cast<QWidget*>(m_ui->cmdShotSceneUp), static_cast<QWidget*>(m_ui->cmdShotSceneRemove),
          static_cast<QWidget*>(m_ui->cmdShotNew)})
        widget->setEnabled(enabled);
    if (!enabled)
        for (QWidget* widget :
             {static_cast<QWidget*>(m_ui->cmdTakeDelete), static_cast<QWidget*>(m_ui->cmdTakeNext),
              static_cast<QWidget*>(m_ui->cmdTakePrevious)})
            widget->setEnabled(false);
}

// Creates the next take of the shot with one camera setting link and one clip per column, and
// makes it current. It works inside a press, where m_journal collects the undo steps, and on its
// own, where it refills the list and selects the new row itself.
void ShotWindowController::takeNew()
{
    const auto& rows = takesList();
    qint64 number = 0;
    for (const auto& row : rows)
        if (row->take())
            number = std::max(number, row->take()->takeNumber());
    // One more than the highest number in the list, so gaps are not filled: takes 1, 2 and 5 are
    // followed by 6. An empty list gives take 1.
    ++number;
    const QList<CameraLineViewController*> columns = cameraLineViews();
    // 2. The take-bound lines go back to the shot-level line of their camera.
    for (CameraLineViewController* column : columns) {
        // A line with a take ID below 1 is already the shot-level line, and without a camera there
        // is nothing to look up.
        if (!column->cameraLine() || column->cameraLine()->takeID() < 1 || !column->camera())
            continue;
        const qint64 cameraID = column->camera()->cameraID();
        // The line is requested for take 0 and then searched for in the held list. If none turns
        // up, the column keeps the line it has.
        m_production->retainCameraLine(m_tmpCameraLines, cameraID, 0);
        const auto line =
            std::find_if(m_tmpCameraLines.cbegin(), m_tmpCameraLines.cend(),
                         [cameraID](const auto& l) { return l->cameraID() == cameraID && l->takeID() == 0; });
        if (line != m_tmpCameraLines.cend()) {
            const std::shared_ptr<CameraLine> before = column->cameraLine();
            if (m_journal)
                m_journal->onRollback([column, before] { column->setCameraLine(before); });
            column->setCameraLine(*line);
            if (column->view())
                column->view()->update();
        }
    }
    // 3.
    auto take = std::make_shared<Take>();
    take->setTakeNumber(number);
    take->setShotID(m_currentShot ? m_currentShot->shotID() : 0);
    // Inserted before anything refers to it, since the records below store its ID. Each clip in
    // turn stores the ID of the link inserted just before it.
    insertHeld(take, m_tmpTakes, m_production->takes());
    // No undo step is registered for this here; roll() registers one before it calls.
    m_currentTake = take;
    // 4.
    const bool complete = defaultTakeComplete(m_production);
    for (CameraLineViewController* column : columns) {
        auto takeSetting = std::make_shared<TakeCameraSetting>();
        takeSetting->setTakeID(take->takeID());
        takeSetting->setCameraSettingID(column->cameraSetting() ? column->cameraSetting()->cameraSettingID()
                                                                : 0);
        insertHeld(takeSetting, m_tmpTakeCameraSettings, m_production->takeCameraSettings());
        const std::shared_ptr<TakeCameraSetting> before = column->takeCameraSetting();
        // The column's old link is restored on rollback, otherwise the column would point to a
        // link of a take that was never stored.
        if (m_journal)
            m_journal->onRollback([column, before] { column->setTakeCameraSetting(before); });
        column->setTakeCameraSetting(takeSetting);
        auto clip = std::make_shared<Clip>();
        clip->setTakeCameraSettingID(takeSetting->takeCameraSettingID());
        if (complete)
            clip->setTakeComplete(1);
        insertHeld(clip, m_tmpClips, m_production->clips());
    }
    // 5. Refilling the list inside a press waits for its commit (the press refills afterwards).
    if (!m_journal) {
        refillTakesList();
        selectTakeRow(takesTable(), take->takeID());
    }
}

// Stamps the current take's start once, and with it at most one first-shot time of the shoot day.
// A take that already has a start returns at the top, so later runs of it change neither. The date
// in year 1 counts as no start.
void ShotWindowController::updateCurrentTakeStartTime(const QDateTime& date)
{
    if (!m_currentTake || !(text(m_currentTake->startDateTime()).isEmpty() ||
                            text(m_currentTake->startDateTime()) == QLatin1String("0001-01-01 00:00:00")))
        return;
    if (m_journal)
        m_journal->keep(m_currentTake);
    m_currentTake->setStartDateTime(Utilities::dateTimeStringForTransportingFromDate(date));
    // A wild track gets its own start time but never counts as a first shot.
    if (m_isWildTrack || !m_shootingOnShootDay)
        return;
    ShootDay& day = *m_shootingOnShootDay;
    const QString time = QLocale().toString(date.time(), QLocale::ShortFormat);
    int notice = 0; // 1 first shot, 2 after lunch
    if (m_journal)
        m_journal->keep(m_shootingOnShootDay);
    // The order decides which time a press fills. The day's first shot comes before the shot after
    // lunch, and that before the shot after dinner. If lunch and dinner are both entered and
    // neither time is set, this take fills the lunch one and a later take the dinner one. Filling
    // the dinner time sends no notice.
    if (text(day.firstShotTime()).isEmpty()) {
        day.setFirstShotTime(time);
        notice = 1;
    } else if (!text(day.lunchInTime()).isEmpty() && text(day.aLFirstShotTime()).isEmpty()) {
        day.setALFirstShotTime(time);
        notice = 2;
    } else if (!text(day.dinnerInTime()).isEmpty() && text(day.aDFirstShotTime()).isEmpty()) {
        day.setADFirstShotTime(time);
    } else {
        return;
    }
    // Reached only when one of the three times was filled; otherwise the method has already
    // returned.
    if (!readOnly())
        day.save();
    if (notice == 0)
        return;
    // The notice goes once the press is committed.
    if (m_journal)
        m_journal->afterCommit([this, notice, time] { sendFirstShotNotice(notice == 2, time); });
    else
        sendFirstShotNotice(notice == 2, time);
}

// Mails the first-shot notice to the participants who asked for this kind. The shoot day is tested
// again because the call may come from the journal after the commit.
void ShotWindowController::sendFirstShotNotice(bool afterLunch, const QString& time)
{
    if (!m_shootingOnShootDay)
        return;
    const ShootDay& day = *m_shootingOnShootDay;
    QList<std::shared_ptr<Participant>> participants;
    m_production->retainParticipantsAll(participants);
    const PickLists* lists = m_production->pickLists();
    const QString title = text(m_production->movieTitle());
    // A day titled 4 with the unit Second gives the line "Shoot Day: 4-Second". Without pick lists
    // the part after the dash is empty.
    QString body = QStringList{title,
                               QStringLiteral("Shoot Day: %1-%2")
                                   .arg(text(day.title()),
                                        lists ? lists->unitDescriptionForID(day.unitID()) : QString()),
                               QStringLiteral("%1 at: %2")
                                   .arg(afterLunch ? QStringLiteral("First Shot After Lunch")
                                                   : QStringLiteral("First Shot of the Day"),
                                        time)}
                       .join(QLatin1Char('\n'));
    const qint64 supervisorType =
        lists ? Utilities::integerValue(lists->valueForSetting(QStringLiteral("SCRIPTSUPERVISORTYPE"))) : 0;
    // The first participant of the supervisor type signs the mail, and the loop stops there so
    // that a second one adds no further signature.
    for (const auto& participant : std::as_const(participants))
        if (participant->participantTypeID() == supervisorType) {
            const QString role = text(participant->title()).isEmpty() ? QStringLiteral("Script Supervisor")
                                                                      : text(participant->title());
            body += QStringLiteral("\n\n%1, %2\n\n").arg(text(participant->participantName()), role);
            break;
        }
    // Both lists grow in the same step, so an address and its name share one position.
    QList<ScriptDescriptor> addresses, names;
    for (const auto& participant : std::as_const(participants)) {
        const bool wants =
            afterLunch ? participant->email1stShotAfterLunch() != 0 : participant->email1stShot() != 0;
        if (!text(participant->email()).isEmpty() && wants) {
            addresses << ScriptDescriptor::text(text(participant->email()));
            names << ScriptDescriptor::text(text(participant->participantName()));
        }
    }
    // The body and both lists hold their own copies of the texts by now, so the participants can
    // be released before the script runs.
    m_production->releaseParticipants(participants, false);
    // With no recipient the script is not called at all.
    if (addresses.isEmpty())
        return;
    TCallScript script(QUrl::fromLocalFile(QStringLiteral("SendMailElCapitan.scpt")));
    script.setMadeUnasked(true);
    script.callHandler(
        QStringLiteral("send_email_message"),
        {QVariant::fromValue(ScriptDescriptor::list(addresses)),
         QVariant::fromValue(ScriptDescriptor::list(names)),
         (afterLunch ? QStringLiteral("%1 - First Shot After Lunch") : QStringLiteral("%1 - First Shot"))
             .arg(title),
         body, QVariant::fromValue(ScriptDescriptor::list())});
}
