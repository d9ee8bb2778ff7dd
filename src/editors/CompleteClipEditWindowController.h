#pragma once

#include "editors/ClipEditDialog.h"
#include "queries/SetupChoices.h"

#include <functional>
#include <memory>

class CameraSetting;

namespace Ui
{
class CompleteClipEditWindowController;
}

// The editor of one logged clip of a slate: one camera (one run) of one take, with its shot, take,
// camera, camera setting and clip. Opened with the row and the caller's list of rows (the list the
// caller shows, in its order), run modally through ModalDialog::run.
//
// The camera setting may serve several takes. An edit of a take other than take 1 first gives the
// take its own copy when another take uses the setting; an edit of take 1 is carried to the other
// listed rows of the same shot and camera type whose value is empty or still take 1's old value.
// The copy, the carried saves and the edit are one savepoint.
class CompleteClipEditWindowController : public ClipEditDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "CompleteClipEditWindowController";

    CompleteClipEditWindowController(Production* production, std::shared_ptr<CompleteClip> completeClip,
                                     QList<std::shared_ptr<CompleteClip>> allClips,
                                     QWidget* parent = nullptr);
    ~CompleteClipEditWindowController() override;

    // One row per earlier shot of the day with the edited camera's type, in face-sheet order.
    const QList<SetupChoice>& possibleSetups() const { return m_possibleSetups; }

    int indexOfItemWithStringValue(QComboBox* comboBox, const QString& text) const override;
    void comboBoxSelectionDidChange(QComboBox* comboBox, int index) override;
    void controlTextDidEndEditing(QLineEdit* field) override;

    void takeCompleteChanged();
    void tailSticksChanged();
    void vfxShotChanged();
    void copyEditorDescription();

private:
    void fill();
    void findPossibleSetups();
    // Inside a write: the take gets its own copy of a setting another take uses (not on take 1).
    void separateSharedSetting();
    // An edit of the row's camera setting: separation, then (on take 1) the carry-over to the rows
    // whose value `carries` accepts, then the edit itself; each through `apply`, then saved.
    bool editSetting(const std::function<bool(const CameraSetting&)>& carries,
                     const std::function<void(CameraSetting&)>& apply,
                     const std::function<void(CameraSetting&)>& alsoOnEdited = {});
    void cameraRollEdited(QLineEdit* field);
    void showSettingDescriptions();

    std::unique_ptr<Ui::CompleteClipEditWindowController> m_ui;
    QList<SetupChoice> m_possibleSetups;
};
