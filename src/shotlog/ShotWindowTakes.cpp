// The shot window's takes lists, its refreshes, the cameras it adds and what it does for its host
// interface.
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Slate.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "queries/PhotoTree.h"
#include "shotlog/CameraSettingsWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/ShotWindowLook.h"
#include "shotlog/ShotWindowTables.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui_ShotWindowController.h"

#include <QDir>
#include <QLabel>
#include <QTableView>

namespace
{

using shotwindow::local;
using shotwindow::text;

// True once a row has a clip with a recorded time above zero; rows without a clip are passed over
// and an empty list gives false. cameraAdd uses it to decide whether to ask about copying, and
// addCameraLineCopyingTakes to decide which takes get a clip.
bool hasRecordedTime(const QList<std::shared_ptr<CompleteClip>>& rows)
{
    return std::any_of(rows.cbegin(), rows.cend(),
                       [](const auto& row) { return row->clip() && row->clip()->recordedTime() > 0; });
}

} // namespace

// ---- takes lists ----

void ShotWindowController::fillShotTakes()
{
    // The release is handed the list itself, so it has to come before the clear; the other way
    // round it would get no rows to give back.
    m_production->releaseCompleteClips(m_takesThisSlate, false);
    m_takesThisSlate.clear();
    if (m_currentShot) {
        m_production->retainCompleteClips(m_takesThisSlate, m_currentShot->shotID(), false);
        record::stableSort(m_takesThisSlate, &CompleteClip::sortByShotTakeCameraClip);
    }
    // Reloaded without a current shot too, so that the table goes empty instead of showing rows
    // that were just released.
    m_tables->reloadTable(TakeTable::ThisSlate);
}

// Works as fillShotTakes does, but asks for the shot's wild-track rows (the last argument is true)
// and orders them by start time instead of by take and camera.
void ShotWindowController::fillWildTrackTakes()
{
    m_production->releaseCompleteClips(m_takesThisWildTrack, false);
    m_takesThisWildTrack.clear();
    if (m_currentShot) {
        m_production->retainCompleteClips(m_takesThisWildTrack, m_currentShot->shotID(), true);
        record::stableSort(m_takesThisWildTrack, &CompleteClip::sortByStartDateTime);
    }
    m_tables->reloadTable(TakeTable::ThisWildTrack);
}

namespace
{

// The scene IDs in the order of the shot scenes; an ID that occurs twice is kept twice.
QList<qint64> sceneKeysOf(const QList<std::shared_ptr<ShotScene>>& shotScenes)
{
    QList<qint64> keys;
    for (const auto& shotScene : shotScenes)
        keys.append(shotScene->sceneID());
    return keys;
}

} // namespace

// Driven by the scenes in the shot rather than by the shot itself: without scenes the list stays
// empty, and without a current shot the query is given 0 as the shot ID.
void ShotWindowController::fillOtherSlates()
{
    m_production->releaseCompleteClips(m_otherSlates, false);
    m_otherSlates.clear();
    if (!m_scenesInShot.isEmpty()) {
        m_production->retainCompleteClips(m_otherSlates, sceneKeysOf(m_scenesInShot), QStringLiteral("SHOT"),
                                          m_currentShot ? m_currentShot->shotID() : 0, true);
        record::stableSort(m_otherSlates, &CompleteClip::sortByStartDateTime);
    }
    m_tables->reloadTable(TakeTable::OtherSlates);
}

// The counterpart of fillOtherSlates for wild tracks; only the shot type given to the query and
// the list it fills differ.
void ShotWindowController::fillOtherWildTracks()
{
    m_production->releaseCompleteClips(m_otherWildTracks, false);
    m_otherWildTracks.clear();
    if (!m_scenesInShot.isEmpty()) {
        m_production->retainCompleteClips(m_otherWildTracks, sceneKeysOf(m_scenesInShot),
                                          QStringLiteral("Wild Track"),
                                          m_currentShot ? m_currentShot->shotID() : 0, true);
        record::stableSort(m_otherWildTracks, &CompleteClip::sortByStartDateTime);
    }
    m_tables->reloadTable(TakeTable::OtherWildTracks);
}

// Chooses by the window's own m_isWildTrack flag, whereas refreshTakes looks at the current shot's
// type. Either way one list is refilled and the other keeps its rows.
void ShotWindowController::refillTakesList()
{
    if (m_isWildTrack)
        fillWildTrackTakes();
    else
        fillShotTakes();
}

// The type is compared in upper case, so "Wild Track" and "WILD TRACK" both match. Without a
// current shot this goes to fillShotTakes, which then just empties its list.
void ShotWindowController::refreshTakes()
{
    if (m_currentShot && text(m_currentShot->shotType()).toUpper() == QLatin1String("WILD TRACK"))
        fillWildTrackTakes();
    else
        fillShotTakes();
}

// Refills the three lists that can change with a written take and then refreshes the pane; once
// the window is torn down it touches nothing.
void ShotWindowController::refreshShot()
{
    if (m_tornDown)
        return;
    refreshTakes();
    fillOtherSlates();
    fillOtherWildTracks();
    m_pane->refreshView();
}

// Brings this window up to date after takes of some shot were written. It refreshes in full when
// there is no current shot, when the shot is its own, or while coverage is shown. In the other
// cases a lighter path is enough: with shot 9 open and a slate take written for shot 12, only the
// other-slates list is read again and the clip numbers are renewed.
void ShotWindowController::takesOfShotWritten(qint64 shotID, bool wildTrack,
                                              const QList<qint64>& numberedCameraTypes)
{
    if (m_tornDown)
        return;
    if (!m_currentShot || m_currentShot->shotID() == shotID || m_pane->showCoverage()) {
        refreshShot();
        return;
    }
    // The pane shows this shot's own lines and notes, which a press on another shot leaves as they
    // are; what its rebuild would change is the clip number its columns propose, the one after the type's
    // last.
    if (wildTrack)
        fillOtherWildTracks();
    else
        fillOtherSlates();
    // Columns without a camera, or whose camera type got no new number, keep the number they
    // propose.
    for (CameraLineViewController* column : cameraLineViews())
        if (column->camera() && numberedCameraTypes.contains(column->camera()->cameraTypeID()))
            column->setClipNumber(Toolkit::nextClipNumber(
                m_production->lastClipNumberForCameraType(column->camera()->cameraTypeID())));
}

// The list part of refreshShot, for when the pane is to stay as it is; it makes no check for a
// window already torn down.
void ShotWindowController::refillTakeTables()
{
    refreshTakes();
    fillOtherSlates();
    fillOtherWildTracks();
}

// A message without a "ShotID" reads as 0 and so matches no shot with another ID.
void ShotWindowController::completeClipChanged(const QVariantMap& userInfo)
{
    if (m_currentShot && userInfo.value(QStringLiteral("ShotID")).toLongLong() == m_currentShot->shotID())
        refreshShot();
}

// ---- cameras ----

void ShotWindowController::cameraAdd()
{
    if (!m_currentShot || m_takeRolling)
        return;
    // Coverage is switched off, label and pane together, before the question is asked, so it stays
    // off whatever the answer.
    if (m_pane->showCoverage()) {
        m_ui->lblShowCoverage->setText(LocalizedStrings::text("SHOWCOVERAGE"));
        m_pane->setShowCoverage(false);
    }
    // Stays false without a question when nothing has been recorded, since there is then nothing
    // to copy.
    bool copy = false;
    if (hasRecordedTime(m_takesThisSlate))
        copy = AlertWindowController::question(LocalizedStrings::text("ADDCAMERA"),
                                               LocalizedStrings::text("MESSAGE135"));
    addCameraLineCopyingTakes(copy);
    refreshShootDaysWindow();
}

// Adds a camera with its setting and line, then a take setting and a clip for each take concerned,
// all inside one runEdit. The order matters: each record is inserted before the next one stores
// its ID. With copy true the new clips take over values from the first camera's clips.
void ShotWindowController::addCameraLineCopyingTakes(bool copy)
{
    if (!m_currentShot)
        return;
    QList<std::shared_ptr<Camera>> existing;
    // Read before the new camera is inserted, so the list holds just the earlier cameras; it is
    // given back in step 8.
    m_production->retainCamerasForShotID(existing, m_currentShot->shotID());
    record::stableSort(existing, &Camera::sortByCameraTypeDescription);
    EditJournal journal;
    const std::shared_ptr<Take> currentTake = m_currentTake;
    runEdit(m_production, journal, [&] {
        // The member points at a local journal, so it may be set only while the edit runs.
        m_journal = &journal;
        // 1, 2.
        auto camera = std::make_shared<Camera>();
        camera->setShotID(m_currentShot->shotID());
        PickLists* lists = m_production->pickLists();
        if (m_isWildTrack || !lists || lists->cameraTypes().isEmpty()) {
            camera->setCameraTypeID(0);
            camera->setCameraTypeDescription(QString());
        } else {
            const auto& types = lists->cameraTypes();
            // Starts at -1 so that a shot whose cameras match no listed type gets the first type,
            // at index 0.
            qsizetype highest = -1;
            for (const auto& old : existing)
                for (qsizetype i = 0; i < types.size(); ++i)
                    if (types.at(i)->cameraTypeID() == old->cameraTypeID())
                        highest = std::max(highest, i);
            // Takes the type after the highest one in use and wraps at the end; gaps are not
            // filled. With four types and cameras at indexes 0 and 2 the next is 3; with one at 3,
            // 3 + 1 equals the size and the choice returns to 0.
            const qsizetype next = highest + 1 == types.size() ? 0 : highest + 1;
            camera->setCameraTypeID(types.at(next)->cameraTypeID());
            camera->setCameraTypeDescription(
                lists->cameraTypeDescriptionForCameraType(camera->cameraTypeID()));
        }
        // 3.
        QList<std::shared_ptr<Slate>> slates;
        // The camera copies the first slate's ID and text, so the retained slates can be released
        // straight afterwards.
        m_production->retainSlates(slates, m_currentShot->shotID());
        if (!slates.isEmpty()) {
            camera->setSlateID(slates.first()->slateID());
            camera->setSlate(slates.first()->slate());
        }
        m_production->releaseSlates(slates, false);
        insertHeld(camera, m_tmpCameras, m_production->cameras());
        // 4.
        auto setting = std::make_shared<CameraSetting>();
        setting->setCameraID(camera->cameraID());
        insertHeld(setting, m_tmpCameraSettings, m_production->cameraSettings());
        auto line = std::make_shared<CameraLine>();
        line->setCameraID(camera->cameraID());
        line->setTakeID(0);
        insertHeld(line, m_tmpCameraLines, m_production->cameraLines());
        // 5.
        const bool complete =
            lists && lists->valueForSetting(QStringLiteral("DEFAULTTAKECOMPLETE")) == QLatin1String("Y");
        // Gives one take its setting and clip on the new camera. A null from makes a blank clip,
        // and the default for completed takes applies to blank clips alone, not to copied ones.
        const auto addClip = [&](qint64 takeID, const Clip* from) {
            auto takeSetting = std::make_shared<TakeCameraSetting>();
            takeSetting->setTakeID(takeID);
            takeSetting->setCameraSettingID(setting->cameraSettingID());
            insertHeld(takeSetting, m_tmpTakeCameraSettings, m_production->takeCameraSettings());
            auto clip = std::make_shared<Clip>();
            clip->setTakeCameraSettingID(takeSetting->takeCameraSettingID());
            if (from) {
                clip->setTimeCodeIn(from->timeCodeIn());
                clip->setTimeCodeOut(from->timeCodeOut());
                clip->setStartDateTime(from->startDateTime());
                clip->setEndDateTime(from->endDateTime());
                clip->setRecordedTime(from->recordedTime());
                clip->setSoundRoll(from->soundRoll());
                clip->setClipNumber(from->clipNumber());
                clip->setSelectTypeID(from->selectTypeID());
                clip->setSelectTypeDescription(from->selectTypeDescription());
                clip->setSelectComments(from->selectComments());
                // The selects: a circled take is circled on the new camera too.
                clip->setClipStatus(from->clipStatus());
                // The roll is not copied from the source clip: it is the last one used for the new
                // camera's own type, and is left unset when that type has none.
                if (const auto roll = m_production->lastCameraRollForCameraType(camera->cameraTypeID()))
                    clip->setCameraRollID(roll->cameraRollID());
            } else if (complete) {
                clip->setTakeComplete(1);
            }
            insertHeld(clip, m_tmpClips, m_production->clips());
        };
        if (!existing.isEmpty() && hasRecordedTime(m_takesThisSlate)) {
            // Rows exist for each camera of a take, so following a single camera gives each take
            // one new clip. Three takes on two cameras make six rows, of which three match. If
            // copying was declined, these takes still get clips, but blank ones.
            const qint64 firstCamera = existing.first()->cameraID();
            for (const auto& row : std::as_const(m_takesThisSlate))
                if (row->camera() && row->camera()->cameraID() == firstCamera && row->take())
                    addClip(row->take()->takeID(), copy && row->clip() ? row->clip().get() : nullptr);
        } else if (m_currentTake) {
            // With nothing recorded or no earlier camera, only the current take gets a clip, and a
            // blank one.
            addClip(m_currentTake->takeID(), nullptr);
        }
        // 6.
        if (!readOnly())
            camera->save();
        m_journal = nullptr;
    });
    // Cleared again in case the edit was left before its last statement; otherwise the member
    // would outlive the journal it points at.
    m_journal = nullptr;
    refillTakesList();
    m_pane->refreshView();
    // 7.
    if (!m_scenesInShot.isEmpty() && !cameraLineViews().isEmpty())
        configureRollButtons();
    // 8.
    m_production->releaseCameras(existing, false);
}

// ---- host ----

void ShotWindowController::appendShotScene(const std::shared_ptr<ShotScene>& shotScene)
{
    // The same record goes into three lists, yet its user count rises by one only.
    shotScene->setUserCount(shotScene->userCount() + 1);
    m_production->shotScenes().append(shotScene);
    m_tmpShotScenes.append(shotScene);
    m_scenesInShot.append(shotScene);
}

// Without a pane the list is empty, so loops over the columns simply do nothing.
QList<CameraLineViewController*> ShotWindowController::cameraLineViews() const
{
    return m_pane ? m_pane->cameraLineViews() : QList<CameraLineViewController*>();
}

void ShotWindowController::addActionNotes()
{
    if (m_pane)
        m_pane->addActionNotes();
}

void ShotWindowController::addDialogueChanges()
{
    if (m_pane)
        m_pane->addDialogueChanges();
}

void ShotWindowController::resetLastCameraSettings()
{
    if (m_pane)
        m_pane->resetLastCameraSettings();
}

void ShotWindowController::deleteCameraLineParts()
{
    if (m_pane)
        m_pane->deleteCameraLineParts();
}

namespace
{

// The photo button's title of each row, as every list of takes titles it.
QStringList photosButtonTitles(const Production& production, const QList<const CompleteClip*>& rows)
{
    QStringList titles;
    titles.reserve(rows.size());
    for (const PhotoTree::PhotoButton button : PhotoTree::photoButtons(production, rows))
        titles.append(PhotoTree::photoButtonTitle(button));
    return titles;
}

} // namespace

QString ShotWindowController::photosButtonTitleForCompleteClip(const CompleteClip& row) const
{
    return photosButtonTitles(*m_production, {&row}).first();
}

QStringList ShotWindowController::photosButtonTitlesForCompleteClips(
    const QList<std::shared_ptr<CompleteClip>>& rows) const
{
    // Borrowed pointers: the caller's rows keep the clips alive until the titles are made.
    QList<const CompleteClip*> each;
    each.reserve(rows.size());
    for (const auto& row : rows)
        each.append(row.get());
    return photosButtonTitles(*m_production, each);
}

void ShotWindowController::runCameraSettings(CameraLineViewController* column)
{
    // The dialog lives on the stack and is gone when this method returns, so nothing may keep a
    // pointer to it.
    CameraSettingsWindowController dialog(m_production, column, this, window());
    ModalDialog::run(&dialog);
}

void ShotWindowController::refreshShootDaysWindow()
{
    if (m_documentDelegate)
        m_documentDelegate->refreshShootDaysWindow();
}

void ShotWindowController::refreshShotWindows()
{
    // Passes this window along, so that the delegate knows which one asked.
    if (m_documentDelegate)
        m_documentDelegate->refreshShotWindows(this);
}
