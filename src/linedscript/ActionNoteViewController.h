#pragma once

#include "linedscript/NoteBox.h"
#include "linedscript/NoteBoxParts.h"

#include <memory>

class ActionNote;
class QLabel;
class QToolButton;
namespace Ui
{
class ActionNoteViewController;
}

// The box of an action note in the left margin of the lined script pane: the note's text, the
// slates and takes it applies to, lines in the box colour, Edit and Add to take. The pane fills
// and places it (addActionNotes).
class ActionNoteViewController : public NoteBox
{
    Q_OBJECT

public:
    ActionNoteViewController(Production* production, ShotScriptViewController* pane,
                             std::shared_ptr<ActionNote> actionNote, QWidget* parent = nullptr);
    ~ActionNoteViewController() override;

    const std::shared_ptr<ActionNote>& actionNote() const { return m_actionNote; }
    // The box shows another note: it starts again from its form, with the note's colour; the pane
    // then fills its texts and places it. Edit and Add to take act on the note the box shows
    // when they are pressed.
    void setActionNote(std::shared_ptr<ActionNote> actionNote);

    NoteTextField* tf() const;
    QLabel* lblSlatesTakes() const;
    QLabel* lblLine() const;
    QLabel* lblRightLine() const;
    QLabel* lblBottomLine() const;
    QLabel* lblBackground() const;
    QToolButton* cmdEdit() const;
    QToolButton* cmdAddToTake() const;

    void editActionNote();
    void addToTake();

protected:
    qint64 colorKey() const override;
    QString noteText() const override;
    void saveNoteText(const QString& text) override;
    void rebuildBoxesOfKind() override;
    // The background, the edge lines and the buttons follow the box's size.
    void layOutToSize() override;

private:
    std::unique_ptr<Ui::ActionNoteViewController> m_ui;
    std::shared_ptr<ActionNote> m_actionNote;
};
