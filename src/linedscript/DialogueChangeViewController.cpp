/*
 * Shows one dialogue change as a coloured box and passes on what the user does with it: typed
 * words are saved into the change, and the Edit and Add to take buttons hand it to the pane or its
 * shot window. The change type decides which controls the box offers, its colour key and which of
 * the pane's commands Edit runs. Typed text arrives through NoteBox, which calls noteText,
 * saveNoteText and rebuildBoxesOfKind. Construction and a later setDialogueChange both end with
 * applyChangeType and handleColorChange, which need the parts to stand as the form has them.
 */
#include "linedscript/DialogueChangeViewController.h"

#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "linedscript/ShotScriptViewController.h"
#include "linedscript/ShotWindowHost.h"
#include "ui_DialogueChangeViewController.h"

namespace
{

// The values that applyChangeType, colorKey and editDialogChange compare changeType() with.
// Another value leaves the controls as the form has them, gives colour key 0 and makes Edit do
// nothing.
enum ChangeType : qint64 { Modified = -1, Alternate = 1, Omitted = 2, Inserted = 3 };

} // namespace

DialogueChangeViewController::DialogueChangeViewController(Production* production,
                                                           ShotScriptViewController* pane,
                                                           std::shared_ptr<DialogChange> dialogueChange,
                                                           QWidget* parent)
    : NoteBox(production, pane, QStringLiteral("DialogueNoteColorChanged"), parent),
      m_ui(std::make_unique<Ui::DialogueChangeViewController>()), m_dialogueChange(std::move(dialogueChange))
{
    m_ui->setupUi(this);
    connect(m_ui->cmdEdit, &QToolButton::clicked, this, &DialogueChangeViewController::editDialogChange);
    connect(m_ui->cmdAddToTake, &QToolButton::clicked, this, &DialogueChangeViewController::addToTake);
    m_ui->lblSlatesTakes->setFont(textFont());
    m_ui->lblCharacterName->setFont(textFont());
    // Records the form's state for restoreForm, so it must run before applyChangeType. In the
    // other order a box first made for an Omitted change would record a read-only field as its
    // form.
    setUpParts(m_ui->tf, {m_ui->lblBackground, m_ui->lblRightLine, m_ui->lblBottomLine, m_ui->lblLeftLine});
    applyChangeType();
    handleColorChange();
}

// Defined here because the header only forward declares the Ui class, and unique_ptr needs the
// complete type to delete it.
DialogueChangeViewController::~DialogueChangeViewController() = default;

void DialogueChangeViewController::setDialogueChange(std::shared_ptr<DialogChange> dialogueChange)
{
    // Must come before applyChangeType, which never clears read-only: the flag left by an Omitted
    // or Modified change would otherwise stay on for an Alternate one.
    restoreForm();
    m_dialogueChange = std::move(dialogueChange);
    applyChangeType();
    handleColorChange();
}

void DialogueChangeViewController::applyChangeType()
{
    if (!m_dialogueChange)
        return;
    switch (m_dialogueChange->changeType()) {
    case Alternate:
    case Inserted:
        m_ui->tf->setVisible(true);
        m_ui->cmdEdit->setVisible(true);
        break;
    case Omitted:
        m_ui->tf->setReadOnly(true);
        m_ui->cmdEdit->setVisible(true);
        break;
    case Modified:
        m_ui->tf->setReadOnly(true);
        m_ui->cmdEdit->setVisible(false);
        break;
    default:
        break;
    }
}

NoteTextField* DialogueChangeViewController::tf() const
{
    return m_ui->tf;
}
QLabel* DialogueChangeViewController::lblSlatesTakes() const
{
    return m_ui->lblSlatesTakes;
}
QLabel* DialogueChangeViewController::lblCharacterName() const
{
    return m_ui->lblCharacterName;
}
QLabel* DialogueChangeViewController::lblLine() const
{
    return m_ui->lblLine;
}
QLabel* DialogueChangeViewController::lblLeftLine() const
{
    return m_ui->lblLeftLine;
}
QLabel* DialogueChangeViewController::lblRightLine() const
{
    return m_ui->lblRightLine;
}
QLabel* DialogueChangeViewController::lblBottomLine() const
{
    return m_ui->lblBottomLine;
}
QLabel* DialogueChangeViewController::lblBackground() const
{
    return m_ui->lblBackground;
}
QToolButton* DialogueChangeViewController::cmdEdit() const
{
    return m_ui->cmdEdit;
}
QToolButton* DialogueChangeViewController::cmdAddToTake() const
{
    return m_ui->cmdAddToTake;
}

// The key that handleColorChange looks up in the production's pick lists. It is not the change
// type's own number: Inserted is type 3 but key 4. Zero, for no change or another type, leaves the
// box transparent.
qint64 DialogueChangeViewController::colorKey() const
{
    if (!m_dialogueChange)
        return 0;
    switch (m_dialogueChange->changeType()) {
    case Alternate:
        return 3;
    case Omitted:
        return 5;
    case Inserted:
        return 4;
    case Modified:
        return 7;
    default:
        return 0;
    }
}

QString DialogueChangeViewController::noteText() const
{
    return m_dialogueChange ? m_dialogueChange->dialog().value_or(QString()) : QString();
}

void DialogueChangeViewController::saveNoteText(const QString& text)
{
    const record::Text before = m_dialogueChange->dialog();
    m_dialogueChange->setDialog(text);
    try {
        m_dialogueChange->save();
    } catch (...) {
        // The change is shared with other holders, so a failed save puts the old text back instead
        // of leaving unsaved words in it. The rethrow takes the failure to the guarded call in
        // NoteBox.
        m_dialogueChange->setDialog(before);
        throw;
    }
}

void DialogueChangeViewController::rebuildBoxesOfKind()
{
    if (shotScriptViewDelegate())
        shotScriptViewDelegate()->replaceDialogueChangeBoxes();
}

// The calls below get a change of their own: what they do may rebuild the boxes, and this box may
// then show another change.
void DialogueChangeViewController::editDialogChange()
{
    const std::shared_ptr<DialogChange> change = m_dialogueChange;
    ShotScriptViewController* pane = shotScriptViewDelegate();
    if (!pane || !change)
        return;
    switch (change->changeType()) {
    case Alternate:
        pane->modifyAlternateDialogueNote(change);
        break;
    case Omitted:
        pane->modifyOmittedDialogueNote(change);
        break;
    case Inserted:
        pane->modifyInsertedDialogueNote(change);
        break;
    default:
        break;
    }
}

void DialogueChangeViewController::addToTake()
{
    const std::shared_ptr<DialogChange> change = m_dialogueChange;
    ShotScriptViewController* pane = shotScriptViewDelegate();
    if (pane && pane->shotWindowDelegate() && change)
        pane->shotWindowDelegate()->addTakeToDialogueChange(change);
}

void DialogueChangeViewController::layOutToSize()
{
    // The edge lines are 1 point thick and lie inside the box: at 200 by 60 the right line is at x
    // 199 and the bottom line at y 59.
    m_ui->lblBackground->setGeometry(rect());
    m_ui->lblRightLine->setGeometry(width() - 1, 0, 1, height());
    m_ui->lblBottomLine->setGeometry(0, height() - 1, width(), 1);
    m_ui->lblLeftLine->setGeometry(0, 0, 1, height());
}
