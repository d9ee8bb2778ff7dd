// New notes from the pane's selection, their undo steps and the focus on their boxes.
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/ActionNoteTake.h"
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/DialogChangeTake.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "linedscript/ActionNoteViewController.h"
#include "linedscript/DialogueChangeViewController.h"
#include "linedscript/NoteUndoSteps.h"
#include "linedscript/SelectCharacterWindowController.h"
#include "linedscript/ShotScriptViewController.h"
#include "linedscript/ShotWindowHost.h"
#include "platform/widgets/ModalDialog.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/Savepoint.h"
#include "store/Toolkit.h"
#include "ui/CommandGuard.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include <type_traits>

namespace
{

QString textOf(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

} // namespace

// Fills the link from the active view's selection. It returns false without an active view, a
// window delegate or a part for the view, and callers must then leave the link unused.
bool ShotScriptViewController::linkForNewNote(qint64 noteKind, bool dialogueNumberOnAllTypes,
                                              NewLink& link) const
{
    ScriptTextView* view = m_activeScriptTextView;
    if (!view || !m_shotWindowDelegate)
        return false;
    link.part = shotPartForID(view->scriptPartID());
    if (!link.part)
        return false;
    const ScriptTextView::Range selection = view->selection();
    const QString& text = view->text();
    const QString selected = text.mid(selection.location, selection.length);
    Toolkit::parseScriptPartType(link.part->partType(), noteKind, text, selected, link.word, link.location,
                                 link.length, link.position, TextRange{selection.location, selection.length});
    const QString number = textOf(link.part->dialogueNumber());
    const qint64 type = link.part->partType();
    // Takes the dialogue number and four more characters out of the count: with number "12", a
    // location of 20 is stored as 14. Speech parts always get this, other types only when the
    // caller asks for it.
    if (!number.isEmpty() && (dialogueNumberOnAllTypes || ScriptPart::isSpeech(type)))
        link.location -= number.size() + 4;
    return true;
}

// Writes the note, reloads the pane's notes and then works with the reloaded record, not the local
// one. Without a usable link it leaves before anything is written.
void ShotScriptViewController::addActionNote(qint64 changeType)
{
    NewLink link;
    if (!linkForNewNote(1, false, link))
        return;
    const auto shot = m_shotWindowDelegate->currentShot();
    const auto take = m_shotWindowDelegate->currentTake();
    ActionNote note;
    QList<qint64> takeIDs;
    const bool written = runGuarded([&] {
        // The note and its take row belong together, so commit is the last step and is reached
        // only if every write before it went through.
        Savepoint savepoint(m_production->database(), "addActionNote");
        note.setScriptPartID(link.part->scriptPartID());
        note.setChangeType(changeType);
        note.setLinkWord(link.word);
        note.setLinkWordRangeLocation(link.location);
        note.setLinkWordRangeLength(link.length);
        note.setLinkWordPosition(link.position);
        note.setIncludeOnLinedScriptFlag(1);
        // The insert has to come before the take row, which needs the note's key.
        note.insertIntoDatabase(m_production);
        // If the scene has no shots by this check and the current take is number 1, the note is
        // flagged as first-shot and gets no take row, leaving takeIDs empty. In other cases it is
        // tied to the current take, if there is one.
        if (!m_production->anyShotsForSceneID(link.part->sceneID(), shot ? shot->shotID() : 0) && take &&
            take->takeNumber() == 1) {
            note.setFirstShotFlag(1);
            note.save();
        } else if (take) {
            ActionNoteTake noteTake;
            noteTake.setActionNoteID(note.actionNoteID());
            noteTake.setTakeID(take->takeID());
            noteTake.insertIntoDatabase(m_production);
            takeIDs.append(take->takeID());
        }
        savepoint.commit();
    });
    addActionNotes();
    const qint64 key = note.actionNoteID();
    std::shared_ptr<ActionNote> shown;
    // The key alone isn't proof of success, since the insert may have set it before a later write
    // failed; hence the test of written. If no reloaded note matches, there is neither an undo
    // step nor a focus change.
    for (const auto& each : std::as_const(m_retainedActionNotes))
        if (written && key > 0 && each->actionNoteID() == key)
            shown = each;
    if (shown) {
        // The undo step gets the take keys along with the note, so it knows which take rows belong
        // to the addition.
        if (QUndoStack* undo = m_shotWindowDelegate->undoStack())
            undo->push(new NoteStep<ActionNote>(this, *shown, QStringLiteral("Add Action Note"),
                                                NoteStep<ActionNote>::Kind::Addition, takeIDs));
        // Runs once control is back in the event loop, thus after endNoteAddition below. It
        // carries the key and not a box pointer, because the boxes may have been rebuilt by then,
        // and it is dropped if this controller is destroyed first.
        QTimer::singleShot(0, this, [this, key] { selectActionNoteForActionNoteID(key); });
    }
    endNoteAddition();
}

// Shared by the three kinds of dialogue note: 1 is alternate, 2 omitted and 3 inserted. It follows
// the same path as addActionNote, except that there is no first-shot case: the change is tied to
// the current take whenever there is one.
void ShotScriptViewController::addDialogueChange(qint64 changeType, const QString& characterName,
                                                 const QString& undoName)
{
    NewLink link;
    // Alternate dialogue is parsed as kind 4 and the other two as kind 5; true applies the
    // dialogue number's shift to every part type.
    if (!linkForNewNote(changeType == 1 ? 4 : 5, true, link))
        return;
    const auto take = m_shotWindowDelegate->currentTake();
    DialogChange change;
    QList<qint64> takeIDs;
    const bool written = runGuarded([&] {
        Savepoint savepoint(m_production->database(), "addDialogueChange");
        change.setScriptPartID(link.part->scriptPartID());
        change.setChangeType(changeType);
        change.setLinkWord(link.word);
        change.setLinkWordRangeLocation(link.location);
        change.setLinkWordRangeLength(link.length);
        change.setLinkWordPosition(link.position);
        change.setIncludeOnLinedScriptFlag(1);
        // The name is stored for inserted dialogue only; the other callers pass an empty one.
        if (changeType == 3)
            change.setCharacterName(characterName);
        change.insertIntoDatabase(m_production);
        if (take) {
            DialogChangeTake changeTake;
            changeTake.setDialogChangeID(change.dialogChangeID());
            changeTake.setTakeID(take->takeID());
            changeTake.insertIntoDatabase(m_production);
            takeIDs.append(take->takeID());
        }
        savepoint.commit();
    });
    addDialogueChanges();
    const qint64 key = change.dialogChangeID();
    std::shared_ptr<DialogChange> shown;
    for (const auto& each : std::as_const(m_retainedDialogChanges))
        if (written && key > 0 && each->dialogChangeID() == key)
            shown = each;
    if (shown) {
        if (QUndoStack* undo = m_shotWindowDelegate->undoStack())
            undo->push(new NoteStep<DialogChange>(this, *shown, undoName,
                                                  NoteStep<DialogChange>::Kind::Addition, takeIDs));
        // Omitted dialogue leaves the focus where it is, while the other two put the cursor in the
        // new box.
        if (changeType != 2)
            QTimer::singleShot(0, this, [this, key] { selectInsertedForDialogChangeID(key); });
    }
    endNoteAddition();
}

void ShotScriptViewController::addAlternateDialogueNote()
{
    // Alternate dialogue needs selected words to stand against, so an empty selection ends the
    // addition with nothing written. With no active view the call goes on to linkForNewNote, which
    // turns it down.
    if (m_activeScriptTextView && m_activeScriptTextView->selection().length == 0) {
        endNoteAddition();
        return;
    }
    addDialogueChange(1, QString(), QStringLiteral("Add Alternate Dialogue"));
}

void ShotScriptViewController::addOmittedDialogueNote()
{
    if (m_activeScriptTextView && m_activeScriptTextView->selection().length == 0) {
        endNoteAddition();
        return;
    }
    addDialogueChange(2, QString(), QStringLiteral("Add Omitted Dialogue"));
}

// Unlike the other two, this accepts an empty selection, since inserted words need only a place.
// The character is chosen first, and addDialogueChange reads the selection after that.
void ShotScriptViewController::addInsertedDialogueNote()
{
    if (!m_activeScriptTextView || !m_shotWindowDelegate)
        return;
    const std::shared_ptr<ScriptPart> part = shotPartForID(m_activeScriptTextView->scriptPartID());
    if (!part)
        return;
    // In a dialogue part the speaker is left out of the choice; for other types the empty name
    // leaves nobody out.
    const QString ignore = part->partType() == ScriptPart::Dialogue ? part->characterOnly() : QString();
    qint64 characterID = 0;
    // A picker function, if set, answers in place of the dialog, with the same scene and name to
    // ignore.
    if (m_characterPicker) {
        characterID = m_characterPicker(part->sceneID(), ignore);
    } else {
        SelectCharacterWindowController picker(m_production, part->sceneID(), ignore,
                                               m_shotWindowDelegate->window());
        ModalDialog::run(&picker);
        characterID = picker.selectedCharacterID();
    }
    // Zero means the dialog was closed without a pick, so no note is made.
    if (characterID <= 0)
        return;
    QString name;
    runGuarded([&] {
        Borrowing<Character> character(m_production, &ProductionCache::releaseCharacters);
        m_production->retainCharacter(character.records(), characterID);
        // The name is copied out because the borrowed record goes out of scope with this block. It
        // stays empty if no record is found.
        if (character.first())
            name = textOf(character.first()->characterName());
    });
    addDialogueChange(3, name, QStringLiteral("Add Inserted Dialogue"));
}

void ShotScriptViewController::selectActionNoteForActionNoteID(qint64 actionNoteID)
{
    for (ActionNoteViewController* box : std::as_const(m_actionNoteViews)) {
        if (!box->actionNote() || box->actionNote()->actionNoteID() != actionNoteID)
            continue;
        box->tf()->editor()->setFocus();
        // The box's centre with margins of just over half its size brings the whole box into view:
        // a box 200 by 80 gets margins of 101 and 41.
        if (QScrollArea* scroll = m_shotWindowDelegate ? m_shotWindowDelegate->svShotScript() : nullptr)
            scroll->ensureVisible(box->geometry().center().x(), box->geometry().center().y(),
                                  box->width() / 2 + 1, box->height() / 2 + 1);
        return;
    }
}

void ShotScriptViewController::selectInsertedForDialogChangeID(qint64 dialogChangeID)
{
    for (DialogueChangeViewController* box : std::as_const(m_dialogChangeViews)) {
        if (!box->dialogueChange() || box->dialogueChange()->dialogChangeID() != dialogChangeID)
            continue;
        // The character dialog may have taken the activation, and the editor receives keys only in
        // an active window.
        if (m_shotWindowDelegate && m_shotWindowDelegate->window())
            m_shotWindowDelegate->window()->activateWindow();
        box->tf()->editor()->setFocus();
        if (QScrollArea* scroll = m_shotWindowDelegate ? m_shotWindowDelegate->svShotScript() : nullptr)
            scroll->ensureVisible(box->x() + 125, box->y() + box->height() / 2, 125, box->height() / 2 + 1);
        return;
    }
}
