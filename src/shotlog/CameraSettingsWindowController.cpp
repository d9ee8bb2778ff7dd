/*
 * Runs the modal dialog that edits one camera column of the shot window: its camera, rolls, clip
 * number and camera setting. fill() loads the controls, and from then on each handler writes its
 * change as the control reports it, without waiting for Done. Database changes go through write(),
 * which hands them to runEdit with m_journal; a record is given to keep() before it is changed,
 * and pointers held by columns or rows are put back through onRollback(). A setting that takes
 * already use may first be replaced by makeCopy(), so handlers read the column's setting again
 * after that call. runForColumn() owns the dialog and refreshes the shot window once it closes.
 */
#include "shotlog/CameraSettingsWindowController.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/ShotScriptViewController.h"
#include "linedscript/ShotWindowHost.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "queries/SetupChoices.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui_CameraSettingsWindowController.h"

namespace
{

using editors::describedWithLook;
using editors::descriptions;
using editors::positionOf;
using editors::setItems;
using editors::text;

} // namespace

// Fills the controls first and connects them afterwards, so loading the stored values does not set
// off the handlers that write.
CameraSettingsWindowController::CameraSettingsWindowController(Production* production,
                                                               CameraLineViewController* column,
                                                               ShotWindowHost* shotWindow, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CameraSettingsWindowController>()), m_production(production),
      m_column(column), m_shotWindow(shotWindow)
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    // A shot window passed in takes precedence; otherwise it is reached through the column's
    // delegate. It may still be null afterwards, so its users test it.
    if (!m_shotWindow && column && column->shotScriptViewControllerDelegate())
        m_shotWindow = column->shotScriptViewControllerDelegate()->shotWindowDelegate();
    m_ui->cmdCopy->setText(LocalizedStrings::text("COPYTOSHOT"));
    m_ui->cmdDelete->setText(LocalizedStrings::text("DELETECAMERA"));
    m_ui->cmdDone->setText(LocalizedStrings::text("DONE"));
    fill();

    for (QComboBox* combo :
         {m_ui->cmbCamera, m_ui->cmbSetup, m_ui->cmbMode, m_ui->cmbShotLook, m_ui->cmbShutter})
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, combo] { comboBoxSelectionDidChange(combo); });
    // Fields are found by their name prefix, which leaves out line edits that Qt creates inside
    // other widgets. A new field whose name starts with tf is connected without further code and
    // ends up in settingFieldEdited(), unless controlTextDidEndEditing() gives it a branch of its
    // own.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        if (!field->objectName().startsWith(QLatin1String("tf")))
            continue;
        // textEdited comes from typing only and not from setText(), so m_editing names a field the
        // user has changed and not yet left.
        connect(field, &QLineEdit::textEdited, this, [this, field] { m_editing = field; });
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            // Cleared before the commit, so that done() does not commit the same field again.
            if (m_editing == field)
                m_editing = nullptr;
            controlTextDidEndEditing(field);
        });
    }
    // clicked comes from the user only, so the setChecked() in fill() does not cause a write.
    connect(m_ui->chkVFXShot, &QCheckBox::clicked, this, &CameraSettingsWindowController::vfxShotChanged);
    connect(m_ui->cmdCopy, &QPushButton::clicked, this,
            &CameraSettingsWindowController::copyEditorDescription);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &CameraSettingsWindowController::deleteCamera);
    connect(m_ui->cmdDone, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

CameraSettingsWindowController::~CameraSettingsWindowController() = default;

// Shows the dialog for one column and returns when it has closed. The refreshes run whatever the
// result, since changes are written while the dialog is open.
void CameraSettingsWindowController::runForColumn(Production* production, CameraLineViewController* column,
                                                  ShotWindowHost* shotWindow)
{
    // Delete in the dialog has the window drop the column: it is redrawn only while it lives.
    const QPointer<CameraLineViewController> shown(column);
    auto* dialog = new CameraSettingsWindowController(production, column, shotWindow,
                                                      shotWindow ? shotWindow->window() : nullptr);
    // Taken from the dialog and not from the argument, because the constructor may have found the
    // host through the column when none was passed.
    ShotWindowHost* host = dialog->m_shotWindow;
    ModalDialog::run(dialog);
    if (host) {
        host->refreshTakes();
        host->refreshShootDaysWindow();
    }
    delete dialog;
    if (shown && shown->view())
        shown->view()->update();
}

QLabel* CameraSettingsWindowController::lblSlate() const
{
    return m_ui->lblSlate;
}
QLabel* CameraSettingsWindowController::lblShootDay() const
{
    return m_ui->lblShootDay;
}
QLabel* CameraSettingsWindowController::lblInstructions() const
{
    return m_ui->lblInstructions;
}
QComboBox* CameraSettingsWindowController::cmbCamera() const
{
    return m_ui->cmbCamera;
}
QComboBox* CameraSettingsWindowController::cmbSetup() const
{
    return m_ui->cmbSetup;
}
QComboBox* CameraSettingsWindowController::cmbMode() const
{
    return m_ui->cmbMode;
}
QComboBox* CameraSettingsWindowController::cmbShotLook() const
{
    return m_ui->cmbShotLook;
}
QComboBox* CameraSettingsWindowController::cmbShutter() const
{
    return m_ui->cmbShutter;
}
QLineEdit* CameraSettingsWindowController::tfCameraRoll() const
{
    return m_ui->tfCameraRoll;
}
QLineEdit* CameraSettingsWindowController::tfSoundRoll() const
{
    return m_ui->tfSoundRoll;
}
QLineEdit* CameraSettingsWindowController::tfClipNumber() const
{
    return m_ui->tfClipNumber;
}
QLineEdit* CameraSettingsWindowController::tfEditorDescription() const
{
    return m_ui->tfEditorDescription;
}
QLineEdit* CameraSettingsWindowController::tfShotDescription() const
{
    return m_ui->tfShotDescription;
}
QLineEdit* CameraSettingsWindowController::tfLens() const
{
    return m_ui->tfLens;
}
QCheckBox* CameraSettingsWindowController::chkVFXShot() const
{
    return m_ui->chkVFXShot;
}
QPushButton* CameraSettingsWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}
QPushButton* CameraSettingsWindowController::cmdCopy() const
{
    return m_ui->cmdCopy;
}
QPushButton* CameraSettingsWindowController::cmdDelete() const
{
    return m_ui->cmdDelete;
}

// Without a production the dialog counts as read-only, so write() can pass the answer on without a
// test of its own.
bool CameraSettingsWindowController::readOnly() const
{
    return !m_production || !m_production->permanentListsWritable();
}

// ---- opening ----

void CameraSettingsWindowController::findPossibleSetups()
{
    // Cleared first, so that without a shot or a camera the list ends up empty and the setup combo
    // offers only None.
    m_possibleSetups.clear();
    const auto shot = m_shotWindow ? m_shotWindow->currentShot() : nullptr;
    const auto camera = m_column ? m_column->camera() : nullptr;
    if (shot && camera)
        m_possibleSetups =
            setupChoicesBefore(*m_production, shot->shootDayID(), shot->shotID(), camera->cameraTypeID());
}

// Loads the controls from the column, its camera and its setting. Without pick lists or a column
// only the title and the instructions are set.
void CameraSettingsWindowController::fill()
{
    setWindowTitle(LocalizedStrings::text("CAMERASETTINGS"));
    const bool rolling = m_shotWindow && m_shotWindow->takeRolling();
    m_ui->lblInstructions->setText(
        LocalizedStrings::text(rolling ? "ONDECKINSTRUCTIONSROLLINGTAKE" : "ONDECKINSTRUCTIONS"));
    const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    if (!lists || !m_column)
        return;
    // Tells comboBoxSelectionDidChange() that the index changes below are not the user's choices.
    // A return added between here and the reset at the end would leave the combos ignored for
    // good.
    m_skipIt = true;
    setItems(m_ui->cmbCamera, descriptions(lists->cameraTypes()));
    setItems(m_ui->cmbMode, descriptions(lists->cameraModeTypes()));
    setItems(m_ui->cmbShotLook, descriptions(lists->shotLookTypes()));
    setItems(m_ui->cmbShutter, descriptions(lists->shutterAngleTypes()));

    const auto shot = m_shotWindow ? m_shotWindow->currentShot() : nullptr;
    m_ui->lblSlate->setText(shot ? text(shot->slates()) : QString());
    const auto day = shot ? m_production->shootDayForID(shot->shootDayID()) : nullptr;
    m_ui->lblShootDay->setText(
        day ? QStringLiteral("%1 - %2").arg(text(day->title()), lists->unitDescriptionForID(day->unitID()))
            : QString());

    const auto camera = m_column->camera();
    const auto setting = m_column->cameraSetting();
    // Index -1 shows no selection; it is used when the column has no camera.
    m_ui->cmbCamera->setCurrentIndex(
        camera ? positionOf(lists->cameraTypes(), lists->cameraTypeForCameraTypeID(camera->cameraTypeID()))
               : -1);
    m_ui->tfCameraRoll->setText(m_column->cameraRoll() ? text(m_column->cameraRoll()->rollNumber())
                                                       : QString());
    m_ui->tfSoundRoll->setText(m_column->soundRoll());
    m_ui->tfClipNumber->setText(m_column->clipNumber());

    findPossibleSetups();
    // None takes position 0, so each setup stands one place further down than in m_possibleSetups.
    // If the camera's setupID matches the entry at index 1, selected becomes 2.
    // comboBoxSelectionDidChange() takes the one off again.
    QStringList setups{QStringLiteral("None")};
    int selected = 0;
    for (int i = 0; i < m_possibleSetups.size(); ++i) {
        setups.append(m_possibleSetups[i].slates);
        if (camera && camera->setupID() != 0 && m_possibleSetups[i].cameraID == camera->setupID())
            selected = i + 1;
    }
    // The camera refers to a setup that is not among the choices. The combo is left without a
    // selection, because showing None would wrongly say that no setup is stored.
    if (camera && camera->setupID() != 0 && selected == 0)
        selected = -1;
    setItems(m_ui->cmbSetup, setups);
    m_ui->cmbSetup->setCurrentIndex(selected);

    m_ui->cmbMode->setCurrentIndex(
        camera ? positionOf(lists->cameraModeTypes(), lists->cameraModeTypeForID(camera->cameraModeID()))
               : -1);
    m_ui->cmbShotLook->setCurrentIndex(
        setting ? positionOf(lists->shotLookTypes(), lists->shotLookTypeForID(setting->shotLookID())) : -1);
    m_ui->cmbShutter->setCurrentIndex(
        setting
            ? positionOf(lists->shutterAngleTypes(), lists->shutterAngleTypeForID(setting->shutterAngleID()))
            : -1);
    // Without a setting the text fields and the check box keep what they hold.
    if (setting) {
        m_ui->tfEditorDescription->setText(text(setting->editorDescription()));
        m_ui->tfShotDescription->setText(text(setting->shotDescription()));
        m_ui->tfFrameRate->setText(text(setting->frameRate()));
        m_ui->tfLens->setText(text(setting->lens()));
        m_ui->tfFilter->setText(text(setting->filter()));
        m_ui->tfForTStop->setText(text(setting->fOrTStop()));
        m_ui->tfLensHeight->setText(text(setting->lensHeight()));
        m_ui->tfDistance->setText(text(setting->characterDistance()));
        m_ui->tfEffects->setText(text(setting->effectsNotes()));
        m_ui->chkVFXShot->setChecked(setting->vfxFlag() != 0);
    }
    m_skipIt = false;
}

// ---- writing ----

bool CameraSettingsWindowController::write(const std::function<void()>& writes)
{
    // Returns false when the changes were not written, and callers then leave the column and the
    // fields alone where these depend on success. The lambdas passed in capture locals by
    // reference, so they must have run by the time this returns.
    return runEdit(m_production, readOnly(), m_journal, writes);
}

// Gives the column a new setting with the values of the present one, leaving the old record to the
// takes that use it. Call it only inside write(), as it registers its undo and commit steps with
// the journal, and only when the column has a setting. The form decides what happens to the old
// setting after the commit.
std::shared_ptr<CameraSetting> CameraSettingsWindowController::makeCopy(CopyForm form)
{
    const std::shared_ptr<CameraSetting> old = m_column->cameraSetting();
    auto copy = std::make_shared<CameraSetting>();
    old->copySettings(*copy);
    copy->setVfxFlag(old->vfxFlag());
    // No take has used the copy yet, so further changes to the check box or the description go
    // into it directly instead of making another copy.
    copy->setLastUsedInTake(0);
    copy->insertIntoDatabase(m_production);
    // Counts the column as a user of the copy. The change comes after the insert, and the save()
    // that each caller makes on the column's setting follows it.
    copy->setUserCount(copy->userCount() + 1);
    // A guarded pointer, so that the rollback step does nothing if the column has been destroyed
    // by then.
    QPointer<CameraLineViewController> column = m_column;
    m_journal->onRollback([column, old] {
        if (column)
            column->setCameraSetting(old);
    });
    // The lists in memory change only after the commit, so a failed write leaves no entry for a
    // record that was not stored. With KeptByWindow the copy also joins the window's temporary
    // settings and the old one is not released here.
    m_journal->afterCommit([this, form, old, copy] {
        m_production->cameraSettings().append(copy);
        if (form == CopyForm::KeptByWindow) {
            if (auto* held = m_shotWindow ? m_shotWindow->tmpCameraSettings() : nullptr)
                held->append(copy);
        } else {
            // The column's hold on the old setting is given back; the copy is its own.
            m_production->releaseCameraSettings({old}, false);
        }
    });
    // Switched at once, inside the write, so that callers reading the column's setting next get
    // the copy.
    m_column->setCameraSetting(copy);
    return copy;
}

// Tells whether a take of this slate has a clip with a recorded time above 0. An ID of 0 accepts
// rows with any setting or none, while an ID of 7 skips rows without a setting and those on
// another one. Without a shot window the answer is false.
bool CameraSettingsWindowController::slateHasRecordedClips(qint64 onlySettingID) const
{
    if (!m_shotWindow)
        return false;
    for (const auto& row : m_shotWindow->takesThisSlate()) {
        if (onlySettingID != 0 &&
            (!row->cameraSetting() || row->cameraSetting()->cameraSettingID() != onlySettingID))
            continue;
        if (row->clip() && row->clip()->recordedTime() > 0)
            return true;
    }
    return false;
}

void CameraSettingsWindowController::vfxShotChanged()
{
    if (!m_column || !m_column->cameraSetting())
        return;
    const bool on = m_ui->chkVFXShot->isChecked();
    write([&] {
        // A setting that a take has used is left as it was for that take, and the change goes into
        // a copy.
        if (m_column->cameraSetting()->lastUsedInTake() != 0)
            makeCopy(CopyForm::KeptByWindow);
        const auto setting = m_column->cameraSetting();
        // Kept only now, because makeCopy() may have changed which record is about to be edited.
        m_journal->keep(setting);
        setting->setVfxFlag(on ? 1 : 0);
        setting->save();
    });
}

void CameraSettingsWindowController::copyEditorDescription()
{
    if (!m_column || !m_column->cameraSetting())
        return;
    // Taken from the field and not from the setting, so text that is typed but not yet stored is
    // copied too. Both descriptions are written with it, and the shot description field follows
    // only if the write succeeds.
    const QString description = m_ui->tfEditorDescription->text();
    if (write([&] {
            if (m_column->cameraSetting()->lastUsedInTake() != 0)
                makeCopy(CopyForm::KeptByWindow);
            const auto setting = m_column->cameraSetting();
            m_journal->keep(setting);
            setting->setEditorDescription(description);
            setting->setShotDescription(description);
            setting->save();
        }))
        m_ui->tfShotDescription->setText(description);
}

void CameraSettingsWindowController::deleteCamera()
{
    if (!m_column || !m_column->camera())
        return;
    const QString message =
        LocalizedStrings::text("MESSAGE127").arg(text(m_column->camera()->cameraTypeDescription()));
    // NO is the first button and YES the second, so only an answer of 2 goes on to delete.
    if (AlertWindowController::run(LocalizedStrings::text("MESSAGE127TITLE"), message,
                                   LocalizedStrings::text("NO"), LocalizedStrings::text("YES"), QString(),
                                   1) != 2)
        return;
    // After this call the dialog closes through QDialog::done and not through its own done(),
    // which would try to commit a half-typed field to the camera just removed.
    if (m_shotWindow)
        m_shotWindow->deleteCameraFromShot(m_column);
    // The window's deletion ends the modal run.
    QDialog::done(QDialog::Accepted);
}

// ---- combo boxes ----

void CameraSettingsWindowController::cameraTypeChanged()
{
    const PickLists* lists = m_production->pickLists();
    // Index -1, meaning no selection, changes nothing.
    const int index = m_ui->cmbCamera->currentIndex();
    if (index < 0 || index >= lists->cameraTypes().size())
        return;
    const auto type = lists->cameraTypes()[index];
    const auto camera = m_column->camera();
    // The last roll used with the new camera type, or null if there is none. It is looked up once
    // and then used for the clips, the column and the field, so the three agree.
    const std::shared_ptr<CameraRoll> roll = m_production->lastCameraRollForCameraType(type->cameraTypeID());
    const bool written = write([&] {
        m_journal->keep(camera);
        camera->setCameraTypeID(type->cameraTypeID());
        camera->setCameraTypeDescription(type->description());
        camera->save();
        // Leaves only the lambda: without a shot window there are no clips to move, and the
        // camera's change is still written.
        if (!m_shotWindow)
            return;
        // Moves the clips this camera has on the slate to the roll of the new type. If that roll
        // has ID 31, each of them gets 31; without a roll they get 0. Rows of other cameras and
        // rows without a clip are passed over.
        for (const auto& row : m_shotWindow->takesThisSlate()) {
            if (!row->camera() || row->camera()->cameraID() != camera->cameraID() || !row->clip())
                continue;
            const std::shared_ptr<CameraRoll> before = row->cameraRoll();
            // The journal keeps the clip record, but the row's own pointer to the roll is not part
            // of that record and needs a separate undo step.
            m_journal->onRollback([row, before] { row->setCameraRoll(before); });
            m_journal->keep(row->clip());
            row->clip()->setCameraRollID(roll ? roll->cameraRollID() : 0);
            row->setCameraRoll(roll);
            row->clip()->save();
        }
    });
    if (!written)
        return;
    // Done after the write has succeeded, so a failed one leaves the column and the field on the
    // former roll.
    m_column->setCameraRoll(roll);
    m_ui->tfCameraRoll->setText(roll ? text(roll->rollNumber()) : QString());
    if (m_shotWindow)
        m_shotWindow->refreshShootDaysWindow();
}

// Handles a choice in one of the five combos. Each branch checks the index against its list first,
// because a combo without a selection reports -1.
void CameraSettingsWindowController::comboBoxSelectionDidChange(QComboBox* comboBox)
{
    if (m_skipIt || !m_column || !m_column->camera())
        return;
    const PickLists* lists = m_production->pickLists();
    const int index = comboBox->currentIndex();
    const auto camera = m_column->camera();

    if (comboBox == m_ui->cmbCamera) {
        cameraTypeChanged();
    } else if (comboBox == m_ui->cmbMode) {
        if (index < 0 || index >= lists->cameraModeTypes().size())
            return;
        const auto mode = lists->cameraModeTypes()[index];
        const auto setting = m_column->cameraSetting();
        // The empty descriptions below are filled in only if the camera's new mode was stored.
        if (!write([&] {
                m_journal->keep(camera);
                camera->setCameraModeID(mode->cameraModeTypeID());
                camera->save();
            }))
            return;
        // The setting takes the mode's description where it has none, without a save of its own.
        if (setting && text(setting->shotDescription()).isEmpty()) {
            setting->setShotDescription(mode->description());
            m_ui->tfShotDescription->setText(text(mode->description()));
        }
        if (setting && text(setting->editorDescription()).isEmpty()) {
            setting->setEditorDescription(mode->description());
            m_ui->tfEditorDescription->setText(text(mode->description()));
        }
    } else if (comboBox == m_ui->cmbSetup) {
        // The upper limit is included because None adds one entry. With three setups the valid
        // positions are 0 to 3: 0 stores setup ID 0 and 3 reads m_possibleSetups[2].
        if (index < 0 || index > m_possibleSetups.size())
            return;
        const qint64 setupID = index == 0 ? 0 : m_possibleSetups[index - 1].cameraID;
        write([&] {
            m_journal->keep(camera);
            camera->setSetupID(setupID);
            camera->save();
        });
    } else if (comboBox == m_ui->cmbShotLook || comboBox == m_ui->cmbShutter) {
        if (!m_column->cameraSetting())
            return;
        const bool look = comboBox == m_ui->cmbShotLook;
        if (index < 0 || index >= (look ? lists->shotLookTypes().size() : lists->shutterAngleTypes().size()))
            return;
        const auto old = m_column->cameraSetting();
        // Decides whether recorded clips need the old values. For a shot look only clips on this
        // very setting count; for a shutter angle the ID passed is 0, so a recorded clip of the
        // slate counts whatever its setting.
        const bool copy =
            old->lastUsedInTake() == 1 && slateHasRecordedClips(look ? old->cameraSettingID() : 0);
        const QString modeDescription = lists->cameraModeDescriptionForCameraMode(camera->cameraModeID());
        write([&] {
            if (copy)
                makeCopy(CopyForm::KeptByWindow);
            // Read again because makeCopy() has put another setting in the column by now; old
            // would still be the one the takes use.
            const auto setting = m_column->cameraSetting();
            m_journal->keep(setting);
            if (look) {
                const auto item = lists->shotLookTypes()[index];
                const QString lookDescription = text(item->description());
                setting->setShotLookID(item->shotLookTypeID());
                setting->setShotDescription(
                    describedWithLook(text(setting->shotDescription()), modeDescription, lookDescription));
                setting->setEditorDescription(
                    describedWithLook(text(setting->editorDescription()), modeDescription, lookDescription));
            } else {
                setting->setShutterAngleID(lists->shutterAngleTypes()[index]->shutterAngleTypeID());
            }
            setting->save();
        });
        // Reached after a failed write as well. The fields are therefore filled from the setting
        // the column holds now, not from the values meant to be written.
        const auto setting = m_column->cameraSetting();
        m_ui->tfShotDescription->setText(text(setting->shotDescription()));
        m_ui->tfEditorDescription->setText(text(setting->editorDescription()));
    }
}

// ---- text fields ----

void CameraSettingsWindowController::settingFieldEdited()
{
    // Stores the setting's text fields after one of them was edited, first deciding whether the
    // takes already recorded need the old values kept. Without recorded clips on the slate the
    // setting is changed in place.
    const auto old = m_column->cameraSetting();
    if (!old)
        return;
    const QList<std::shared_ptr<CompleteClip>> rows =
        m_shotWindow ? m_shotWindow->takesThisSlate() : QList<std::shared_ptr<CompleteClip>>();
    const bool recorded = slateHasRecordedClips(0);
    // Counts the slate's rows that use the column's present setting. Settings are compared by ID,
    // so two objects for the same record count as the same.
    int users = 0;
    for (const auto& row : rows)
        if (row->cameraSetting() && row->cameraSetting()->cameraSettingID() == old->cameraSettingID())
            ++users;
    const bool rolling = m_shotWindow && m_shotWindow->takeRolling();
    auto takeNumber = [](const std::shared_ptr<CompleteClip>& row) {
        return row->take() ? row->take()->takeNumber() : 0;
    };
    write([&] {
        // While a take rolls, the change is meant for that take alone. With takes 1 and 2 recorded
        // and take 3 rolling on one setting, users is 3 and the first and last take numbers
        // differ, so a copy is made for take 3. If only one row uses the setting, it is changed in
        // place.
        if (recorded && rolling) {
            // The count is tested first, so rows has at least two entries when first() and last()
            // are read.
            if (users >= 2 && takeNumber(rows.first()) != takeNumber(rows.last())) {
                const auto copy = makeCopy(CopyForm::ReplacesColumnHold);
                // The rolling take's row, the last on the old setting, moves to the copy.
                for (qsizetype i = rows.size() - 1; i >= 0; --i) {
                    const auto& row = rows[i];
                    if (!row->cameraSetting() ||
                        row->cameraSetting()->cameraSettingID() != old->cameraSettingID())
                        continue;
                    // The row's pointer lies outside the journal's records, so it gets its own
                    // undo step.
                    m_journal->onRollback([row, old] { row->setCameraSetting(old); });
                    row->setCameraSetting(copy);
                    // The link between take and setting is stored in a record of its own. It must
                    // change together with the row, or the take would be on the old setting again
                    // when next read.
                    if (const auto& takeSetting = row->takeCameraSetting()) {
                        m_journal->keep(takeSetting);
                        takeSetting->setCameraSettingID(copy->cameraSettingID());
                        takeSetting->save();
                    }
                    // Stops after the one row found from the end; earlier takes stay on the old
                    // setting.
                    break;
                }
            }
        } else if (recorded && users >= 1) {
            // Nothing is rolling, so the recorded rows stay on the old setting and only the column
            // moves to the copy, which receives the new texts.
            makeCopy(CopyForm::ReplacesColumnHold);
        }
        const auto setting = m_column->cameraSetting();
        m_journal->keep(setting);
        // All the text fields are written, whichever of them was edited, so the setting ends up
        // matching what the dialog shows.
        setting->setEditorDescription(m_ui->tfEditorDescription->text());
        setting->setFrameRate(m_ui->tfFrameRate->text());
        setting->setLens(m_ui->tfLens->text());
        setting->setFilter(m_ui->tfFilter->text());
        setting->setFOrTStop(m_ui->tfForTStop->text());
        setting->setLensHeight(m_ui->tfLensHeight->text());
        setting->setCharacterDistance(m_ui->tfDistance->text());
        setting->setShotDescription(m_ui->tfShotDescription->text());
        setting->setEffectsNotes(m_ui->tfEffects->text());
        setting->save();
    });
    if (m_shotWindow)
        m_shotWindow->refreshTakes();
}

// Commits one text field. The rolls and the clip number have their own branches, and the other
// fields belong to the camera setting and are stored together.
void CameraSettingsWindowController::controlTextDidEndEditing(QLineEdit* field)
{
    if (!m_column || !field)
        return;
    const QString typed = field->text();
    if (field == m_ui->tfCameraRoll) {
        // An existing roll cannot be cleared: the user gets a notice and the number is put back.
        // If the column has no roll, an empty field is simply accepted.
        if (typed.isEmpty()) {
            if (m_column->cameraRoll()) {
                AlertWindowController::notice(LocalizedStrings::text("CAMERAROLL"),
                                              LocalizedStrings::text("MESSAGE120"));
                field->setText(text(m_column->cameraRoll()->rollNumber()));
            }
            return;
        }
        // A number already known reuses its roll. An unknown one creates a roll for the camera's
        // type, and without a camera it changes nothing.
        std::shared_ptr<CameraRoll> roll = m_production->cameraRollForRollNumber(typed);
        if (!roll && m_column->camera()) {
            auto made = std::make_shared<CameraRoll>();
            made->setRollNumber(typed);
            made->setCameraTypeID(m_column->camera()->cameraTypeID());
            if (!write([&] { made->insertIntoDatabase(m_production); }))
                return;
            // Added to the production's list only after the insert has succeeded, so the list
            // holds no roll that was not stored.
            m_production->cameraRolls().append(made);
            roll = made;
        }
        if (roll)
            m_column->setCameraRoll(roll);
    } else if (field == m_ui->tfSoundRoll) {
        // The sound roll is remembered in the production only if the file may be written; the
        // columns take it either way.
        if (!readOnly()) {
            m_production->setLastSoundRoll(typed);
            m_production->save();
        }
        // The sound roll applies to all cameras of the window, so each column gets it. The call
        // after the loop covers a dialog without a shot window.
        if (m_shotWindow)
            for (CameraLineViewController* column : m_shotWindow->cameraLineViews())
                column->setSoundRoll(typed);
        m_column->setSoundRoll(typed);
    } else if (field == m_ui->tfClipNumber) {
        // Set on the column only; this dialog does not write the clip number itself.
        m_column->setClipNumber(typed);
    } else {
        settingFieldEdited();
    }
}

// Qt leads accept and reject through here too, so closing with Escape also commits a field still
// being typed in, just as Done does.
void CameraSettingsWindowController::done(int result)
{
    // A field still being typed in is committed first.
    if (QPointer<QLineEdit> field = m_editing) {
        // Cleared first, so that a call to done() made during the commit does not commit the field
        // a second time.
        m_editing = nullptr;
        controlTextDidEndEditing(field);
    }
    QDialog::done(result);
}
