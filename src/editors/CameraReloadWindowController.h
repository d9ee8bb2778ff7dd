#pragma once

#include "platform/widgets/WindowController.h"

#include <QList>
#include <QPointer>

#include <memory>

class CameraRoll;
class CameraRollTableModel;
class DocumentDelegate;
class Production;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace Ui
{
class CameraReloadWindowController;
}

// The production's camera rolls: every roll, the current (last) roll of each camera type, adding
// and deleting rolls, reloading a camera (a new roll after its type's current one) and reloading
// the sound recorder (the next sound roll after the production's last one). A reload goes at once
// to the open shot windows through the application. One window per document, not modal.
//
// Typed roll numbers and sound rolls are stored upper-cased; a roll number the camera type has
// already is refused. Each write is one savepoint; a file that may not be written takes none.
class CameraReloadWindowController : public WindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "CameraReloadWindowController";

    CameraReloadWindowController(const QString& windowNibName, DocumentDelegate* delegate,
                                 Production* production);
    ~CameraReloadWindowController() override;

    DocumentDelegate* documentDelegate() const;
    Production* production() const { return m_production; }
    const QList<std::shared_ptr<CameraRoll>>& currentCameraRolls() const { return m_currentCameraRolls; }

    QTableView* lstCameraRolls() const;
    QTableView* lstCurrentCameraRolls() const;
    QComboBox* cmbCamera() const;
    QLineEdit* tfRollNumber() const;
    QLineEdit* tfSoundRoll() const;
    QPushButton* cmdAdd() const;
    QPushButton* cmdReload() const;
    QPushButton* cmdReloadSoundRoll() const;
    QPushButton* cmdDeleteCameraRoll() const;
    QPushButton* cmdDone() const;
    CameraRollTableModel* rollsModel() const { return m_rollsModel; }
    CameraRollTableModel* currentRollsModel() const { return m_currentModel; }

    QString windowTitleForDocumentDisplayName() const;
    void refreshCurrentCameraRolls();

    // The commands.
    void addCameraRoll();
    void deleteCameraRoll();
    void reloadCameraRoll();
    void reloadSoundRoll();
    // A camera type was picked: the roll number its next roll would get is proposed.
    void comboBoxSelectionDidChange(int index);
    void controlTextDidEndEditing(QLineEdit* field);
    // An edit of the rolls table: the roll number (upper-cased, refused when its type has it) or
    // the film stock (a stock's description, letter case aside).
    bool editRoll(const std::shared_ptr<CameraRoll>& roll, const QString& column, const QString& value);

    // The number of the roll after one numbered rollNumber of a camera whose letter is letter.
    // With the letter in it: the letter and the number inside plus one ("A012" gives "A13").
    // Otherwise, for a reload, the leading number plus one ("7" gives "8"); for the proposal, none
    // (an empty text).
    static QString nextRollNumber(const QString& rollNumber, const QString& letter, bool reload);
    // The sound roll after the last one: its letters and its number plus one ("SR09" gives "SR10");
    // an empty text when it holds no number.
    static QString nextSoundRoll(const QString& lastSoundRoll);

private:
    bool readOnly() const;
    bool write(const std::function<void()>& writes);
    void endEditing();
    void reloadTables();
    void closing();

    std::unique_ptr<Ui::CameraReloadWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    QList<std::shared_ptr<CameraRoll>> m_currentCameraRolls;
    CameraRollTableModel* m_rollsModel = nullptr;
    CameraRollTableModel* m_currentModel = nullptr;
};
