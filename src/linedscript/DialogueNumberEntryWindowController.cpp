/*
 * Asks for the dialogue number of one script part and stores it. The field starts with the part's
 * present number, typing switches Save on or off, and save trims and checks the text before it
 * stores it. The dialog's result tells the caller how it ended, so each way out goes through done.
 */
#include "linedscript/DialogueNumberEntryWindowController.h"

#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "linedscript/BlankTrim.h"
#include "ui/CommandGuard.h"
#include "ui_DialogueNumberEntryWindowController.h"

DialogueNumberEntryWindowController::DialogueNumberEntryWindowController(
    std::shared_ptr<ScriptPart> scriptPart, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DialogueNumberEntryWindowController>()),
      m_scriptPart(std::move(scriptPart))
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("DialogueNumberEntryWindowController"));
    if (m_scriptPart)
        m_ui->tfNumber->setText(m_scriptPart->dialogueNumber().value_or(QString()));
    // textEdited is emitted for the user's typing and not for setText, so the trimmed text that
    // save writes back does not run this slot.
    connect(m_ui->tfNumber, &QLineEdit::textEdited, this,
            &DialogueNumberEntryWindowController::controlTextDidChange);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &DialogueNumberEntryWindowController::save);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DialogueNumberEntryWindowController::cancel);
}

DialogueNumberEntryWindowController::~DialogueNumberEntryWindowController() = default;

QLineEdit* DialogueNumberEntryWindowController::numberField() const
{
    return m_ui->tfNumber;
}

QPushButton* DialogueNumberEntryWindowController::saveButton() const
{
    return m_ui->cmdSave;
}

QPushButton* DialogueNumberEntryWindowController::cancelButton() const
{
    return m_ui->cmdCancel;
}

void DialogueNumberEntryWindowController::controlTextDidChange()
{
    m_ui->cmdSave->setEnabled(!trimmedOfBlanks(m_ui->tfNumber->text()).isEmpty());
}

void DialogueNumberEntryWindowController::save()
{
    const QString number = trimmedOfBlanks(m_ui->tfNumber->text());
    m_ui->tfNumber->setText(number);
    if (number.isEmpty() || !m_scriptPart)
        return;
    const bool saved = runGuarded([&] {
        m_scriptPart->setDialogueNumber(number);
        m_scriptPart->save();
    });
    // When the guarded save does not succeed, the window stays open with the number still in the
    // field, so the user can try again or cancel.
    if (saved)
        done(1);
}

void DialogueNumberEntryWindowController::cancel()
{
    done(0);
}

void DialogueNumberEntryWindowController::reject()
{
    done(0);
}
