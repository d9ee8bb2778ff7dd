/*
 * Shows one action note as a box in the script pane. It hands the widgets of its form to the note
 * box base, answers with the note's text and colour key, and writes changed text back to the
 * record. Editing the note or adding it to a take is passed on to the pane or its shot window.
 */
#include "linedscript/ActionNoteViewController.h"

#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "linedscript/ShotScriptViewController.h"
#include "linedscript/ShotWindowHost.h"
#include "ui_ActionNoteViewController.h"

ActionNoteViewController::ActionNoteViewController(Production* production, ShotScriptViewController* pane,
                                                   std::shared_ptr<ActionNote> actionNote, QWidget* parent)
    : NoteBox(production, pane, QStringLiteral("ActionNoteColorChanged"), parent),
      m_ui(std::make_unique<Ui::ActionNoteViewController>()), m_actionNote(std::move(actionNote))
{
    // This creates the widgets, so it has to precede the connections and the hand-over of the
    // parts.
    m_ui->setupUi(this);
    connect(m_ui->cmdEdit, &QToolButton::clicked, this, &ActionNoteViewController::editActionNote);
    connect(m_ui->cmdAddToTake, &QToolButton::clicked, this, &ActionNoteViewController::addToTake);
    setUpParts(m_ui->tf, {m_ui->lblBackground, m_ui->lblLine, m_ui->lblRightLine, m_ui->lblBottomLine});
    m_ui->lblSlatesTakes->setFont(textFont());
    handleColorChange();
}

// Defined here because unique_ptr needs the complete form type to delete it, which the included ui
// header provides.
ActionNoteViewController::~ActionNoteViewController() = default;

void ActionNoteViewController::setActionNote(std::shared_ptr<ActionNote> actionNote)
{
    // Called before the swap, while the box still holds the old note; the colour is refreshed only
    // once the new one is in place.
    restoreForm();
    m_actionNote = std::move(actionNote);
    handleColorChange();
}

NoteTextField* ActionNoteViewController::tf() const
{
    return m_ui->tf;
}
QLabel* ActionNoteViewController::lblSlatesTakes() const
{
    return m_ui->lblSlatesTakes;
}
QLabel* ActionNoteViewController::lblLine() const
{
    return m_ui->lblLine;
}
QLabel* ActionNoteViewController::lblRightLine() const
{
    return m_ui->lblRightLine;
}
QLabel* ActionNoteViewController::lblBottomLine() const
{
    return m_ui->lblBottomLine;
}
QLabel* ActionNoteViewController::lblBackground() const
{
    return m_ui->lblBackground;
}
QToolButton* ActionNoteViewController::cmdEdit() const
{
    return m_ui->cmdEdit;
}
QToolButton* ActionNoteViewController::cmdAddToTake() const
{
    return m_ui->cmdAddToTake;
}

qint64 ActionNoteViewController::colorKey() const
{
    if (!m_actionNote)
        return 0;
    // Key 0 means no note, 1 a note whose first shot flag is 1, and 2 a note with any other flag
    // value.
    return m_actionNote->firstShotFlag() == 1 ? 1 : 2;
}

QString ActionNoteViewController::noteText() const
{
    // A missing note and a note without text both give a null string.
    return m_actionNote ? m_actionNote->note().value_or(QString()) : QString();
}

void ActionNoteViewController::saveNoteText(const QString& text)
{
    // Kept so that a failed save can put the old text back, leaving the note in memory without
    // text that was not stored. The exception still reaches the caller.
    const record::Text before = m_actionNote->note();
    m_actionNote->setNote(text);
    try {
        m_actionNote->save();
    } catch (...) {
        m_actionNote->setNote(before);
        throw;
    }
}

void ActionNoteViewController::rebuildBoxesOfKind()
{
    if (shotScriptViewDelegate())
        shotScriptViewDelegate()->replaceActionNoteBoxes();
}

// The calls below get a note of their own: what they do may rebuild the boxes, and this box may
// then show another note.
void ActionNoteViewController::editActionNote()
{
    const std::shared_ptr<ActionNote> note = m_actionNote;
    if (shotScriptViewDelegate() && note)
        shotScriptViewDelegate()->modifyActionNote(note);
}

void ActionNoteViewController::addToTake()
{
    const std::shared_ptr<ActionNote> note = m_actionNote;
    ShotScriptViewController* pane = shotScriptViewDelegate();
    // The click does nothing unless pane, shot window and note are all present.
    if (pane && pane->shotWindowDelegate() && note)
        pane->shotWindowDelegate()->addTakeToActionNote(note);
}

void ActionNoteViewController::layOutToSize()
{
    m_ui->lblBackground->setGeometry(rect());
    m_ui->lblRightLine->setGeometry(width() - 1, 0, 1, height());
    m_ui->lblBottomLine->setGeometry(0, height() - 1, width(), 1);
    // The buttons sit in the bottom right corner, over the end of the slates line.
    m_ui->cmdAddToTake->setGeometry(width() - 17, height() - 14, 16, 13);
    // In a box 100 wide and 40 high, this button covers x 66 to 81 and the other 83 to 98, both y
    // 26 to 38, just inside the border lines at x 99 and y 39.
    m_ui->cmdEdit->setGeometry(width() - 34, height() - 14, 16, 13);
    // Setting geometry leaves the stacking order alone, so both buttons are raised above the
    // labels they overlap.
    m_ui->cmdEdit->raise();
    m_ui->cmdAddToTake->raise();
}
