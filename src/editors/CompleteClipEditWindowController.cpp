/*
 * Fills the dialog for one logged clip from its row and writes each control's change back to the
 * shot, take, camera, camera setting or clip behind it. Values enter the controls in fill and come
 * back through the combo box, check box and text field handlers. Those handlers work inside write,
 * where an existing record is handed to journal().keep before it changes and is saved afterwards.
 * Edits of the look, shutter angle, VFX flag and text fields go through editSetting, which decides
 * whether the setting is split first and which other rows' settings change with it.
 */
#include "editors/CompleteClipEditWindowController.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "Shared_Classes/Picklist_Classes/TakeType.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CompleteClip.h"
#include "queries/SetupChoices.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui_CompleteClipEditWindowController.h"

#include <QSet>

using editors::text;

namespace
{

using TextGetter = const record::Text& (CameraSetting::*)() const;
using TextSetter = void (CameraSetting::*)(const record::Text&);

// Ties a line edit, by its object name in the form, to the getter and setter of one camera setting
// text. fill looks the control up by this name and controlTextDidEndEditing compares against it,
// so renaming a field in the form means renaming it here.
struct SettingTextField {
    const char* name;
    TextGetter get;
    TextSetter set;
};

// The nine text fields of the camera setting.
const QList<SettingTextField>& settingTextFields()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for every caller.
    static const QList<SettingTextField> fields = {
        {"tfEditorDescription", &CameraSetting::editorDescription, &CameraSetting::setEditorDescription},
        {"tfShotDescription", &CameraSetting::shotDescription, &CameraSetting::setShotDescription},
        {"tfFrameRate", &CameraSetting::frameRate, &CameraSetting::setFrameRate},
        {"tfLens", &CameraSetting::lens, &CameraSetting::setLens},
        {"tfFilter", &CameraSetting::filter, &CameraSetting::setFilter},
        {"tfForTStop", &CameraSetting::fOrTStop, &CameraSetting::setFOrTStop},
        {"tfLensHeight", &CameraSetting::lensHeight, &CameraSetting::setLensHeight},
        {"tfDistance", &CameraSetting::characterDistance, &CameraSetting::setCharacterDistance},
        {"tfEffects", &CameraSetting::effectsNotes, &CameraSetting::setEffectsNotes},
    };
    return fields;
}

} // namespace

// Order matters here: setupUi creates the controls, connectControls and fill work on them, and the
// check boxes and the copy button are connected last. QCheckBox::clicked is not emitted by
// setChecked, so filling the boxes does not count as an edit.
CompleteClipEditWindowController::CompleteClipEditWindowController(Production* production,
                                                                   std::shared_ptr<CompleteClip> row,
                                                                   QList<std::shared_ptr<CompleteClip>> rows,
                                                                   QWidget* parent)
    : ClipEditDialog(production, std::move(row), std::move(rows), parent),
      m_ui(std::make_unique<Ui::CompleteClipEditWindowController>())
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    m_ui->cmdCopy->setText(LocalizedStrings::text("COPYTOSHOT"));
    connectControls();
    fill();
    connect(m_ui->chkTakeComplete, &QCheckBox::clicked, this,
            &CompleteClipEditWindowController::takeCompleteChanged);
    connect(m_ui->chkTailSticks, &QCheckBox::clicked, this,
            &CompleteClipEditWindowController::tailSticksChanged);
    connect(m_ui->chkVFXShot, &QCheckBox::clicked, this, &CompleteClipEditWindowController::vfxShotChanged);
    connect(m_ui->cmdCopy, &QPushButton::clicked, this,
            &CompleteClipEditWindowController::copyEditorDescription);
}

// Defined here and not in the header because the unique_ptr needs the complete Ui class to delete
// it, and the header only declares that class.
CompleteClipEditWindowController::~CompleteClipEditWindowController() = default;

// ---- filling ----

void CompleteClipEditWindowController::findPossibleSetups()
{
    m_possibleSetups.clear();
    const auto& row = completeClip();
    if (row && row->shot() && row->camera())
        m_possibleSetups = setupChoicesBefore(*production(), row->shot()->shootDayID(), row->shot()->shotID(),
                                              row->camera()->cameraTypeID());
}

void CompleteClipEditWindowController::fill()
{
    // Raised while the controls are being filled; the check box handlers return at once while it
    // is set. Both ways out of this method have to lower it again, or those handlers would go on
    // ignoring the user.
    m_skipIt = true;
    const PickLists* lists = production() ? production()->pickLists() : nullptr;
    setItems(m_ui->cmbCamera, lists ? editors::descriptions(lists->cameraTypes()) : QStringList());
    setItems(m_ui->cmbTakeType, lists ? editors::descriptions(lists->takeTypes()) : QStringList());
    setItems(m_ui->cmbMode, lists ? editors::descriptions(lists->cameraModeTypes()) : QStringList());
    setItems(m_ui->cmbShotLook, lists ? editors::descriptions(lists->shotLookTypes()) : QStringList());
    setItems(m_ui->cmbShutterAngle,
             lists ? editors::descriptions(lists->shutterAngleTypes()) : QStringList());
    setItems(m_ui->cmbShotType, {QStringLiteral("Regular"), QStringLiteral("Retake")});
    fillClipControls(true);
    const auto& row = completeClip();
    // Without a row or pick lists there is nothing to select, so the boxes keep the items set
    // above and the flag is lowered before leaving.
    if (!row || !lists) {
        m_skipIt = false;
        return;
    }

    if (const auto& camera = row->camera()) {
        findPossibleSetups();
        QStringList setups{QStringLiteral("None")};
        // Item 0 is None, so setup i sits at item i + 1. With cameraIDs 12 and 15 and a stored
        // setupID of 15, the loop matches at i = 1 and selects item 2. A setupID that matches no
        // choice leaves -1, which shows no selection instead of claiming None.
        int selected = camera->setupID() == 0 ? 0 : -1;
        for (int i = 0; i < m_possibleSetups.size(); ++i) {
            setups << m_possibleSetups[i].slates;
            if (camera->setupID() != 0 && m_possibleSetups[i].cameraID == camera->setupID())
                selected = i + 1;
        }
        setItems(m_ui->cmbSetup, setups);
        m_ui->cmbSetup->setCurrentIndex(selected);
        m_ui->cmbCamera->setCurrentIndex(editors::positionOf(
            lists->cameraTypes(), lists->cameraTypeForCameraTypeID(camera->cameraTypeID())));
        m_ui->cmbMode->setCurrentIndex(editors::positionOf(
            lists->cameraModeTypes(), lists->cameraModeTypeForID(camera->cameraModeID())));
    } else {
        // A row without a camera has no type, mode or setup to edit, so these controls disappear
        // together with their labels.
        for (QWidget* widget :
             {static_cast<QWidget*>(m_ui->lblCamera), static_cast<QWidget*>(m_ui->cmbCamera),
              static_cast<QWidget*>(m_ui->lblMode), static_cast<QWidget*>(m_ui->cmbMode),
              static_cast<QWidget*>(m_ui->lblSetup), static_cast<QWidget*>(m_ui->cmbSetup)})
            widget->hide();
    }

    // The comparison ignores case, and any text other than regular, an empty one included, shows
    // as Retake. Filling does not write that choice back to the shot.
    if (row->shot())
        m_ui->cmbShotType->setCurrentIndex(
            text(row->shot()->shotType()).toUpper() == QLatin1String("REGULAR") ? 0 : 1);
    if (row->take())
        m_ui->cmbTakeType->setCurrentIndex(
            editors::positionOf(lists->takeTypes(), lists->takeTypeForID(row->take()->takeTypeID())));

    if (const auto& setting = row->cameraSetting()) {
        m_ui->cmbShotLook->setCurrentIndex(
            editors::positionOf(lists->shotLookTypes(), lists->shotLookTypeForID(setting->shotLookID())));
        m_ui->cmbShutterAngle->setCurrentIndex(editors::positionOf(
            lists->shutterAngleTypes(), lists->shutterAngleTypeForID(setting->shutterAngleID())));
        // Each text is read through the member pointer of its table entry, so a new text field
        // needs only a new entry here and in the form.
        for (const SettingTextField& field : settingTextFields())
            control<QLineEdit>(field.name)->setText(text(((*setting).*field.get)()));
        m_ui->chkVFXShot->setChecked(setting->vfxFlag() != 0);
    } else {
        // With no camera setting the whole settings area goes, and the look box and its label are
        // hidden one by one. The VFX box is only cleared; vfxShotChanged ignores clicks on it as
        // long as the row has no setting.
        m_ui->vCameraSettings->hide();
        m_ui->lblShotLook->hide();
        m_ui->cmbShotLook->hide();
        m_ui->chkVFXShot->setChecked(false);
    }

    if (const auto& clip = row->clip()) {
        m_ui->chkTakeComplete->setChecked(clip->takeComplete() != 0);
        m_ui->chkTailSticks->setChecked(clip->tailSlate() != 0);
        // A cameraRollID of 0 means no roll, so the store is not asked. The field is also left
        // empty when the ID finds no roll.
        const auto roll =
            clip->cameraRollID() != 0 ? production()->cameraRollForID(clip->cameraRollID()) : nullptr;
        m_ui->tfCameraRoll->setText(roll ? text(roll->rollNumber()) : QString());
        m_ui->tfClipNumber->setText(text(clip->clipNumber()));
    }
    setFocus();
    m_skipIt = false;
}

// Puts the record's two descriptions back into their fields after a combo box edit has changed
// them behind the user's view. The row must exist; both callers have tested it.
void CompleteClipEditWindowController::showSettingDescriptions()
{
    if (const auto& setting = completeClip()->cameraSetting()) {
        m_ui->tfShotDescription->setText(text(setting->shotDescription()));
        m_ui->tfEditorDescription->setText(text(setting->editorDescription()));
    }
}

// ---- shared camera settings ----

void CompleteClipEditWindowController::separateSharedSetting()
{
    const auto& row = completeClip();
    // Held by value, because the row is pointed at the copy further down while the old setting is
    // still needed for rollback and release.
    const std::shared_ptr<CameraSetting> old = row->cameraSetting();
    const auto& takeSetting = row->takeCameraSetting();
    if (!row->take() || row->take()->takeNumber() == 1 || !old || !takeSetting)
        return;
    // The lookup is given the setting and this take; when it finds nothing, the take keeps the
    // setting it has and no copy is made.
    if (!production()->takeCameraSetting(old->cameraSettingID(), row->take()->takeID()))
        return;
    auto copy = std::make_shared<CameraSetting>();
    old->copySettings(*copy);
    // Set explicitly, so the copy starts with the old flag whatever copySettings takes over.
    copy->setVfxFlag(old->vfxFlag());
    // The copy is inserted before the link is changed, because the link stores the copy's ID.
    copy->insertIntoDatabase(production());
    journal().keep(takeSetting);
    takeSetting->setCameraSettingID(copy->cameraSettingID());
    takeSetting->save();
    // Every listed run of this take and camera moves to the copy with the row.
    QList<std::shared_ptr<CompleteClip>> moved;
    // A row moves only if it shares both the link record and the old setting with the edited row.
    // Rows of other takes that use the same setting stay where they are.
    for (const auto& other : allClips())
        if (other == row || (other->takeCameraSetting() == takeSetting && other->cameraSetting() == old))
            moved << other;
    // The edited row may be absent from the caller's list, and it has to move in any case.
    if (!moved.contains(row))
        moved << row;
    for (const auto& other : moved) {
        // A rollback has to restore the pointers held by the rows as well as the stored records.
        // The captures are by value because the step can run after this loop has ended.
        journal().onRollback([other, old] { other->setCameraSetting(old); });
        other->setCameraSetting(copy);
    }
    // The copy's user count is the number of rows now pointing at it, and the old setting is
    // released the same number of times. If three runs of take 3 move, the copy starts at 3 and
    // the old setting is released three times.
    copy->setUserCount(moved.size());
    Production* store = production();
    // The store's list and the release wait for the commit, so a rolled back edit leaves the
    // shared list untouched.
    journal().afterCommit([store, copy, old, count = moved.size()] {
        store->cameraSettings().append(copy);
        for (qsizetype i = 0; i < count; ++i)
            store->releaseCameraSettings({old}, false);
    });
}

// Separation and carry-over exclude each other: the first applies to takes other than 1, the
// second to take 1 alone. The answer is false when the row has no setting, otherwise it is
// whatever write reports. Callers read the old value before calling and capture it by value, so
// carries compares with the value from before the edit.
bool CompleteClipEditWindowController::editSetting(const std::function<bool(const CameraSetting&)>& carries,
                                                   const std::function<void(CameraSetting&)>& apply,
                                                   const std::function<void(CameraSetting&)>& alsoOnEdited)
{
    const auto& row = completeClip();
    if (!row->cameraSetting())
        return false;
    return write([&] {
        separateSharedSetting();
        // Read again after the separation, because the row may now point at the copy. A pointer
        // taken earlier would put the edit into the setting other takes use.
        const std::shared_ptr<CameraSetting> setting = row->cameraSetting();
        if (row->take() && row->take()->takeNumber() == 1 && row->shot() && row->camera()) {
            // Several rows can share one setting, and it should be tested and saved once. It is
            // entered before carries is asked, so a refused setting is not asked about again
            // either.
            QSet<const CameraSetting*> visited;
            for (const auto& other : allClips()) {
                const auto& otherSetting = other->cameraSetting();
                if (other == row || !otherSetting || otherSetting == setting || !other->shot() ||
                    !other->camera() || other->shot()->shotID() != row->shot()->shotID() ||
                    other->camera()->cameraTypeID() != row->camera()->cameraTypeID() ||
                    visited.contains(otherSetting.get()))
                    continue;
                visited.insert(otherSetting.get());
                // Suppose take 1's lens changes from 50 to 65. Other rows of the shot and camera
                // type holding an empty lens or 50 become 65, while a row with 85 was set on its
                // own and stays.
                if (!carries(*otherSetting))
                    continue;
                journal().keep(otherSetting);
                apply(*otherSetting);
                otherSetting->save();
            }
        }
        journal().keep(setting);
        apply(*setting);
        // The extra step runs on the edited row's setting only; carried settings get apply and
        // nothing more.
        if (alsoOnEdited)
            alsoOnEdited(*setting);
        setting->save();
    });
}

// ---- combo boxes ----

int CompleteClipEditWindowController::indexOfItemWithStringValue(QComboBox* comboBox,
                                                                 const QString& typed) const
{
    if (comboBox == m_ui->cmbCamera || comboBox == m_ui->cmbShotType || comboBox == m_ui->cmbSetup)
        return editors::exactIndex(comboBox, typed);
    return ClipEditDialog::indexOfItemWithStringValue(comboBox, typed);
}

// Each branch first checks that the row has the record concerned and that the index lies within
// the list that filled the box. The position in the box doubles as the position in the pick list,
// so both must keep the same order. A negative index means no selection and writes nothing.
void CompleteClipEditWindowController::comboBoxSelectionDidChange(QComboBox* comboBox, int index)
{
    const auto& row = completeClip();
    const PickLists* lists = production() ? production()->pickLists() : nullptr;
    if (!row || !lists || index < 0)
        return;
    const auto& camera = row->camera();
    if (comboBox == m_ui->cmbShotType) {
        if (!row->shot() || index > 1)
            return;
        write([&] {
            journal().keep(row->shot());
            row->shot()->setShotType(index == 0 ? QStringLiteral("Regular") : QStringLiteral("Retake"));
            row->shot()->save();
        });
    } else if (comboBox == m_ui->cmbTakeType) {
        if (!row->take() || index >= lists->takeTypes().size())
            return;
        write([&] {
            journal().keep(row->take());
            row->take()->setTakeTypeID(lists->takeTypes()[index]->takeTypeID());
            row->take()->save();
        });
    } else if (comboBox == m_ui->cmbCamera) {
        if (!camera || index >= lists->cameraTypes().size())
            return;
        const auto& type = lists->cameraTypes()[index];
        write([&] {
            journal().keep(camera);
            camera->setCameraTypeID(type->cameraTypeID());
            camera->setCameraTypeDescription(type->description());
            camera->save();
        });
    } else if (comboBox == m_ui->cmbSetup) {
        // An index equal to the list size is valid here, because None takes item 0. With two
        // setups, item 2 reads m_possibleSetups[1] and item 0 stores a setupID of 0.
        if (!camera || index > m_possibleSetups.size())
            return;
        const qint64 setupID = index == 0 ? 0 : m_possibleSetups[index - 1].cameraID;
        write([&] {
            journal().keep(camera);
            camera->setSetupID(setupID);
            camera->save();
        });
    } else if (comboBox == m_ui->cmbMode) {
        if (!camera || index >= lists->cameraModeTypes().size())
            return;
        const auto& mode = lists->cameraModeTypes()[index];
        const auto& setting = row->cameraSetting();
        write([&] {
            journal().keep(camera);
            camera->setCameraModeID(mode->cameraModeTypeID());
            camera->save();
            // This return leaves the lambda only, so the camera mode saved above stands for a row
            // without a setting.
            if (!setting)
                return;
            journal().keep(setting);
            // The mode's description fills a blank text and leaves one already written alone. The
            // two descriptions are tested separately, so one may be filled while the other stays.
            if (text(setting->shotDescription()).isEmpty())
                setting->setShotDescription(mode->description());
            if (text(setting->editorDescription()).isEmpty())
                setting->setEditorDescription(mode->description());
            setting->save();
        });
        showSettingDescriptions();
    } else if (comboBox == m_ui->cmbShotLook) {
        if (!row->cameraSetting() || index >= lists->shotLookTypes().size())
            return;
        const auto& look = lists->shotLookTypes()[index];
        const qint64 old = row->cameraSetting()->shotLookID();
        const QString mode =
            camera ? lists->cameraModeDescriptionForCameraMode(camera->cameraModeID()) : QString();
        const QString lookText = text(look->description());
        // A shotLookID of 0 counts as empty and is filled too. The carried rows receive the look
        // alone; the descriptions are reworked with the mode and look texts on the edited row
        // only.
        editSetting([old](const CameraSetting& s) { return s.shotLookID() == 0 || s.shotLookID() == old; },
                    [&](CameraSetting& s) { s.setShotLookID(look->shotLookTypeID()); },
                    [&](CameraSetting& s) {
                        s.setShotDescription(
                            editors::describedWithLook(text(s.shotDescription()), mode, lookText));
                        s.setEditorDescription(
                            editors::describedWithLook(text(s.editorDescription()), mode, lookText));
                    });
        showSettingDescriptions();
    } else if (comboBox == m_ui->cmbShutterAngle) {
        if (!row->cameraSetting() || index >= lists->shutterAngleTypes().size())
            return;
        const qint64 angle = lists->shutterAngleTypes()[index]->shutterAngleTypeID();
        const qint64 old = row->cameraSetting()->shutterAngleID();
        editSetting(
            [old](const CameraSetting& s) { return s.shutterAngleID() == 0 || s.shutterAngleID() == old; },
            [angle](CameraSetting& s) { s.setShutterAngleID(angle); });
    } else {
        ClipEditDialog::comboBoxSelectionDidChange(comboBox, index);
    }
}

// ---- check boxes and the copy button ----

void CompleteClipEditWindowController::takeCompleteChanged()
{
    const auto& clip = completeClip() ? completeClip()->clip() : nullptr;
    if (!clip || m_skipIt)
        return;
    const bool on = m_ui->chkTakeComplete->isChecked();
    write([&] {
        journal().keep(clip);
        clip->setTakeComplete(on ? 1 : 0);
        clip->save();
    });
}

void CompleteClipEditWindowController::tailSticksChanged()
{
    const auto& clip = completeClip() ? completeClip()->clip() : nullptr;
    if (!clip || m_skipIt)
        return;
    const bool on = m_ui->chkTailSticks->isChecked();
    write([&] {
        journal().keep(clip);
        clip->setTailSlate(on ? 1 : 0);
        clip->save();
    });
}

void CompleteClipEditWindowController::vfxShotChanged()
{
    if (!completeClip() || !completeClip()->cameraSetting() || m_skipIt)
        return;
    const qint64 flag = m_ui->chkVFXShot->isChecked() ? 1 : 0;
    const qint64 old = completeClip()->cameraSetting()->vfxFlag();
    // Here 0 is an ordinary value and not an empty one, so the test is equality alone. When take 1
    // goes from 0 to 1, other rows at 0 follow and rows already at 1 are not touched.
    editSetting([old](const CameraSetting& s) { return s.vfxFlag() == old; },
                [flag](CameraSetting& s) { s.setVfxFlag(flag); });
}

void CompleteClipEditWindowController::copyEditorDescription()
{
    const auto& setting = completeClip() ? completeClip()->cameraSetting() : nullptr;
    if (!setting)
        return;
    // The field being typed in ends its edit first.
    if (m_ui->tfEditorDescription->hasFocus() || m_ui->tfShotDescription->hasFocus())
        setFocus();
    // Taken from the field and not from the record, and read only after the focus has moved.
    const QString description = m_ui->tfEditorDescription->text();
    write([&] {
        journal().keep(setting);
        setting->setShotDescription(description);
        setting->save();
    });
    m_ui->tfShotDescription->setText(description);
}

// ---- text fields ----

void CompleteClipEditWindowController::controlTextDidEndEditing(QLineEdit* field)
{
    const auto& row = completeClip();
    if (!row || !field)
        return;
    const QString typed = field->text();
    // A name found in the table ends the method whether or not the row has a setting, so a setting
    // field never falls through to the clip fields or the base class.
    for (const SettingTextField& setting : settingTextFields()) {
        if (field->objectName() != QLatin1String(setting.name))
            continue;
        if (!row->cameraSetting())
            return;
        // The old text is read before the edit, since apply overwrites it and the carry-over still
        // has to compare with it.
        const QString old = text(((*row->cameraSetting()).*setting.get)());
        const TextGetter get = setting.get;
        const TextSetter set = setting.set;
        editSetting(
            [old, get](const CameraSetting& s) {
                const QString value = text((s.*get)());
                return value.isEmpty() || value == old;
            },
            [typed, set](CameraSetting& s) { (s.*set)(typed); });
        return;
    }
    const auto& clip = row->clip();
    if (field == m_ui->tfCameraRoll) {
        cameraRollEdited(field);
    } else if (field == m_ui->tfClipNumber) {
        if (!clip)
            return;
        write([&] {
            journal().keep(clip);
            clip->setClipNumber(typed);
            clip->save();
        });
    } else {
        ClipEditDialog::controlTextDidEndEditing(field);
    }
}

void CompleteClipEditWindowController::cameraRollEdited(QLineEdit* field)
{
    const auto& row = completeClip();
    const auto& clip = row->clip();
    if (!clip)
        return;
    const QString typed = field->text();
    // Clearing the field detaches this clip alone: its roll ID becomes 0 and the later rows keep
    // their rolls.
    if (typed.isEmpty()) {
        const std::shared_ptr<CameraRoll> before = row->cameraRoll();
        write([&] {
            journal().onRollback([row, before] { row->setCameraRoll(before); });
            journal().keep(clip);
            clip->setCameraRollID(0);
            row->setCameraRoll(nullptr);
            clip->save();
        });
        return;
    }
    // Roll numbers are compared and stored in upper case, and the field shows the same form: a012
    // becomes A012 before the lookup.
    const QString number = typed.toUpper();
    field->setText(number);
    // Saved before the write, because hold changes the clip's roll ID and the later rows are
    // matched against the old one.
    const qint64 oldRoll = clip->cameraRollID();
    std::shared_ptr<CameraRoll> roll = production()->cameraRollForRollNumber(number);
    const bool made = !roll;
    if (made) {
        roll = std::make_shared<CameraRoll>();
        roll->setRollNumber(number);
        roll->setCameraTypeID(row->camera() ? row->camera()->cameraTypeID() : 0);
    }
    const qint64 cameraType = row->camera() ? row->camera()->cameraTypeID() : 0;
    Production* store = production();
    write([&] {
        // A new roll is inserted first, so that hold has an ID to hand to the clips. It joins the
        // store's list after the commit only, so a rollback leaves no unsaved roll there.
        if (made) {
            roll->insertIntoDatabase(store);
            journal().afterCommit([store, roll] { store->cameraRolls().append(roll); });
        }
        // Moves one row to the roll, in the row's pointer and in the clip's ID, with both
        // registered for rollback first. The row must have a clip, which the loop and the test at
        // the top ensure. Saving is left to the caller.
        auto hold = [&](const std::shared_ptr<CompleteClip>& other) {
            const std::shared_ptr<CameraRoll> before = other->cameraRoll();
            journal().onRollback([other, before] { other->setCameraRoll(before); });
            journal().keep(other->clip());
            other->setCameraRoll(roll);
            other->clip()->setCameraRollID(roll->cameraRollID());
        };
        // The new number runs on to later rows that had the same old roll and camera type. If
        // three rows of one camera type are on roll 7 and the second is edited, the second and
        // third change and the first stays; a later row on roll 8 is passed over. Rows sharing the
        // edited clip are skipped, as that clip is handled once below.
        for (const auto& other : rowsAfterEditedRow()) {
            if (!other->clip() || other->clip() == clip || other->clip()->cameraRollID() != oldRoll ||
                !other->camera() || other->camera()->cameraTypeID() != cameraType)
                continue;
            hold(other);
            other->clip()->save();
        }
        hold(row);
        clip->save();
    });
}
