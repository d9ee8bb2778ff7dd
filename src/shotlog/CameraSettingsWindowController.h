#pragma once

#include "queries/SetupChoices.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

class CameraLineViewController;
class CameraSetting;
class CompleteClip;
class Production;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ShotWindowHost;

namespace Ui
{
class CameraSettingsWindowController;
}

// The on-deck values of one camera column: the camera's type, mode and setup link, the roll, sound
// roll and clip number of the next take, and its camera setting. Every change is applied at once;
// a setting that a recorded take uses is copied before it changes, so rolled takes keep theirs.
// The writes of one change run in one savepoint; on a file that may not be written nothing is
// written.
class CameraSettingsWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "CameraSettingsWindowController";

    // shotWindow: the window the column's pane belongs to (the pane's own when null).
    CameraSettingsWindowController(Production* production, CameraLineViewController* cameraLineViewDelegate,
                                   ShotWindowHost* shotWindow = nullptr, QWidget* parent = nullptr);
    ~CameraSettingsWindowController() override;

    // The column's way to open it: runs it modally, then refreshes the window's takes and the
    // shoot-days window, closes it and redraws the column.
    static void runForColumn(Production* production, CameraLineViewController* column,
                             ShotWindowHost* shotWindow);

    const QList<SetupChoice>& possibleSetups() const { return m_possibleSetups; }
    CameraLineViewController* cameraLineViewDelegate() const { return m_column; }

    QLabel* lblSlate() const;
    QLabel* lblShootDay() const;
    QLabel* lblInstructions() const;
    QComboBox* cmbCamera() const;
    QComboBox* cmbSetup() const;
    QComboBox* cmbMode() const;
    QComboBox* cmbShotLook() const;
    QComboBox* cmbShutter() const;
    QLineEdit* tfCameraRoll() const;
    QLineEdit* tfSoundRoll() const;
    QLineEdit* tfClipNumber() const;
    QLineEdit* tfEditorDescription() const;
    QLineEdit* tfShotDescription() const;
    QLineEdit* tfLens() const;
    QCheckBox* chkVFXShot() const;
    QPushButton* cmdDone() const;
    QPushButton* cmdCopy() const;
    QPushButton* cmdDelete() const;

    // The actions and the controls' commits.
    void vfxShotChanged();
    void copyEditorDescription();
    void deleteCamera();
    void comboBoxSelectionDidChange(QComboBox* comboBox);
    void controlTextDidEndEditing(QLineEdit* field);

public slots:
    void done(int result) override;

private:
    enum class CopyForm { KeptByWindow, ReplacesColumnHold };
    void fill();
    void findPossibleSetups();
    bool readOnly() const;
    // Runs the writes of one change in one savepoint; false after a failure.
    bool write(const std::function<void()>& writes);
    // A fresh copy of the on-deck setting becomes the column's setting (inside a write).
    std::shared_ptr<CameraSetting> makeCopy(CopyForm form);
    bool slateHasRecordedClips(qint64 onlySettingID) const;
    void settingFieldEdited();
    void cameraTypeChanged();

    std::unique_ptr<Ui::CameraSettingsWindowController> m_ui;
    Production* m_production = nullptr;
    QPointer<CameraLineViewController> m_column;
    ShotWindowHost* m_shotWindow = nullptr;
    QList<SetupChoice> m_possibleSetups;
    bool m_skipIt = false;
    // The field being typed in, committed when the window closes.
    QPointer<QLineEdit> m_editing;
    class EditJournal* m_journal = nullptr;
};
