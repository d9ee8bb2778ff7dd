#pragma once

#include "linedscript/NoteBox.h"
#include "linedscript/NoteBoxParts.h"

#include <memory>

class DialogChange;
class QLabel;
class QToolButton;
namespace Ui
{
class DialogueChangeViewController;
}

// The box of a dialogue change to the right of the lined script: the new, omitted or inserted
// words, the slates and takes, the character of an inserted speech, edge lines in the box colour,
// Edit and Add to take. The pane fills and places it (addDialogueChanges).
class DialogueChangeViewController : public NoteBox
{
    Q_OBJECT

public:
    DialogueChangeViewController(Production* production, ShotScriptViewController* pane,
                                 std::shared_ptr<DialogChange> dialogueChange, QWidget* parent = nullptr);
    ~DialogueChangeViewController() override;

    const std::shared_ptr<DialogChange>& dialogueChange() const { return m_dialogueChange; }
    // The box shows another change: it starts again from its form, then takes the change type's
    // editing, Edit button and colour; the pane fills its texts and places it. Edit and Add to
    // take act on the change the box shows when they are pressed.
    void setDialogueChange(std::shared_ptr<DialogChange> dialogueChange);

    NoteTextField* tf() const;
    QLabel* lblSlatesTakes() const;
    QLabel* lblCharacterName() const;
    QLabel* lblLine() const;
    QLabel* lblLeftLine() const;
    QLabel* lblRightLine() const;
    QLabel* lblBottomLine() const;
    QLabel* lblBackground() const;
    QToolButton* cmdEdit() const;
    QToolButton* cmdAddToTake() const;

    void editDialogChange();
    void addToTake();

protected:
    qint64 colorKey() const override;
    QString noteText() const override;
    void saveNoteText(const QString& text) override;
    void rebuildBoxesOfKind() override;
    // The background and the edge lines follow the box's size.
    void layOutToSize() override;

private:
    // What the change type allows: an editable field or not, the Edit button shown or not.
    void applyChangeType();

    std::unique_ptr<Ui::DialogueChangeViewController> m_ui;
    std::shared_ptr<DialogChange> m_dialogueChange;
};
