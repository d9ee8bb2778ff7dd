#pragma once

#include <QDialog>

#include <memory>

namespace Ui
{
class DialogueNumberEntryWindowController;
}

class QLineEdit;
class QPushButton;
class ScriptPart;

// Gives a dialogue part its dialogue number. Save stores the number trimmed of blanks and tabs and
// ends with 1; a blank number is not stored (the field is emptied and the window stays). Cancel,
// Escape and the close box end with 0 and change nothing.
class DialogueNumberEntryWindowController : public QDialog
{
    Q_OBJECT

public:
    explicit DialogueNumberEntryWindowController(std::shared_ptr<ScriptPart> scriptPart,
                                                 QWidget* parent = nullptr);
    ~DialogueNumberEntryWindowController() override;

    const std::shared_ptr<ScriptPart>& scriptPart() const { return m_scriptPart; }
    QLineEdit* numberField() const;
    QPushButton* saveButton() const;
    QPushButton* cancelButton() const;

    void save();
    void cancel();
    void reject() override;

private:
    void controlTextDidChange();

    std::unique_ptr<Ui::DialogueNumberEntryWindowController> m_ui;
    std::shared_ptr<ScriptPart> m_scriptPart;
};
