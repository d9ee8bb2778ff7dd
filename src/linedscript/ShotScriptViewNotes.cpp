// The notes beside the lined script: the action-note and dialogue-change boxes, the marking of
// their linked words, the openers of the note editors and the undo pair of a deleted note.
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/ActionNoteTake.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/DialogChangeTake.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "linedscript/ActionNoteViewController.h"
#include "linedscript/DialogueChangeViewController.h"
#include "linedscript/NoteEditors.h"
#include "linedscript/NoteKinds.h"
#include "linedscript/NoteUndoSteps.h"
#include "linedscript/ShotScriptViewController.h"
#include "linedscript/ShotWindowHost.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/NoteCaptionBatch.h"
#include "queries/ReadBatch.h"
#include "store/Borrowing.h"
#include "store/CorvinaColor.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "ui/CommandGuard.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace
{

QString textOf(const record::Text& text)
{
    return text.value_or(QString());
}

// A box's vertical place: from its part's top, pushed below every earlier box of its kind that
// it meets (bounds count), in one pass.
int stackedTop(int top, int height, const QList<QRect>& placed)
{
    // Example: a box at 100, 30 high, meets one from 90 to 110 and moves to 110; it now encloses
    // the next one from 115 to 135 and moves to 135. A bottom that just touches another box's top
    // also moves the box.
    for (const QRect& other : placed) {
        const int otherTop = other.y();
        const int otherBottom = other.y() + other.height();
        const int bottom = top + height;
        const bool topInside = top >= otherTop && top <= otherBottom;
        const bool bottomInside = bottom >= otherTop && bottom <= otherBottom;
        const bool encloses = top <= otherTop && bottom >= otherBottom;
        if (topInside || bottomInside || encloses)
            top = otherBottom;
    }
    return top;
}

// Scales the stored 0 to 255 components to the 0 to 1 range QColor takes; without a production or
// pick lists the mark is transparent.
QColor colorForKey(Production* production, qint64 key)
{
    if (!production || !production->pickLists())
        return Qt::transparent;
    const CorvinaColor c = production->pickLists()->colorForColorKey(key);
    return QColor::fromRgbF(float(c.red() / 255.0), float(c.green() / 255.0), float(c.blue() / 255.0),
                            float(c.alpha() / 255.0));
}

// Dialogue box heights: a measured height of 18 or less counts as one line of 14.
int dialogueHeight(int measured)
{
    return measured <= 18 ? 14 : measured;
}

// The boxes a rebuild fills again: those of the last rebuild, in their order. The boxes it does
// not take are hidden and go once control is back in the event loop. The pane's list keeps its
// storage, so a caller walking it while a box's button rebuilds the boxes finds boxes there.
template <class Box> class BoxPool
{
public:
    // The pointers are copied one by one so that the two lists share no data; clearing a list that
    // shares its data would give it a new buffer instead of keeping the storage.
    explicit BoxPool(QList<Box*>& shown) : m_boxes(shown.cbegin(), shown.cend()) { shown.clear(); }
    // Runs when the rebuild leaves its scope, and touches just the boxes from the first one not
    // taken onward; the taken ones are back in the pane's list by then.
    ~BoxPool()
    {
        for (qsizetype i = m_taken; i < m_boxes.size(); ++i) {
            m_boxes[i]->hide();
            m_boxes[i]->deleteLater();
        }
    }
    // A copy would retire the same boxes a second time.
    BoxPool(const BoxPool&) = delete;
    BoxPool& operator=(const BoxPool&) = delete;

    // The next box, or null when a new one has to be made. It is raised over the views made since
    // it was made (page labels, script parts), as a new box stands.
    Box* take()
    {
        if (m_taken == m_boxes.size())
            return nullptr;
        Box* box = m_boxes[m_taken++];
        box->raise();
        return box;
    }

private:
    QList<Box*> m_boxes;
    qsizetype m_taken = 0;
};

// The keys of the parts the pane shows, in their order (parts not yet stored left out).
QList<qint64> scriptPartIDsOf(const QList<std::shared_ptr<ScriptPart>>& parts)
{
    QList<qint64> ids;
    ids.reserve(parts.size());
    for (const auto& part : parts)
        if (part->scriptPartID() > 0)
            ids.append(part->scriptPartID());
    return ids;
}

// A box that is being typed into ends its edit, as when its field loses focus: the text goes
// into its note (a changed text rebuilds the boxes of the kind at once).
template <class Box> void endEditingIn(const QList<Box*>& boxes)
{
    for (Box* box : boxes) {
        // At most one field has the focus, and clearing it can rebuild the very list this loop
        // walks, so the walk stops right after.
        if (box->tf()->hasFocus()) {
            box->tf()->clearFocus();
            return;
        }
    }
}

// Deletes a note from the store and drops the pane's hold on it, answering the takes it was linked
// to so that an undo can link them again. The caller rebuilds the boxes.
template <class Note>
QList<qint64> removeNote(Production& store, QList<std::shared_ptr<Note>>& retained, const Note& note)
{
    using Kind = NoteKind<Note>;
    const qint64 key = Kind::key(note);
    // Read before the delete, which takes the links away with the note.
    const QList<qint64> takeIDs = Kind::linkedTakeIDs(store, key);
    // A production that may not be changed keeps the note and its links.
    if (!store.permanentListsWritable())
        return takeIDs;
    // The note and its links go together: the cascade runs in one savepoint.
    Kind::deleteWithLinks(store, key);
    // The matching handles are collected first, since the retained list cannot be changed while it
    // is walked; they also keep the records alive until they are released below. Taking them off
    // the list keeps the next rebuild from releasing them again.
    QList<std::shared_ptr<Note>> shown;
    for (const auto& each : retained)
        if (Kind::key(*each) == key)
            shown.append(each);
    for (const auto& each : shown)
        retained.removeAll(each);
    Kind::releaseNotes(store, shown);
    return takeIDs;
}

// Puts a deleted note back from the copy an undo step holds. The note goes in under its old key
// and before its links, which refer to that key. The commit comes last, after the final link.
template <class Note> void restoreNote(Production& store, const Note& note, const QList<qint64>& takeIDs)
{
    using Kind = NoteKind<Note>;
    if (!store.permanentListsWritable())
        return;
    Savepoint savepoint(store.database(), "restoreNote");
    Note again(note);
    // The copy carries the use count of the moment it was taken; the record inserted now starts
    // without users.
    again.setUserCount(0);
    again.insertIntoDatabaseWithID(&store);
    for (qint64 takeID : takeIDs) {
        typename Kind::Link link;
        Kind::link(link, Kind::key(note));
        link.setTakeID(takeID);
        link.insertIntoDatabase(&store);
    }
    savepoint.commit();
}

} // namespace

int ShotScriptViewController::cameraOffset() const
{
    // Room for the camera columns after the first: one camera gives 0, three give 60, which moves
    // the dialogue boxes from 705 to 765.
    return int(30 * (m_cameraCount - 1));
}

// Searches the loaded parts in order and answers null when the pane does not show the part.
std::shared_ptr<ScriptPart> ShotScriptViewController::shotPartForID(qint64 scriptPartID) const
{
    for (const auto& part : m_shotScriptParts)
        if (part->scriptPartID() == scriptPartID)
            return part;
    return nullptr;
}

// Stored locations do not count the dialogue number the view shows in front. For a speech part
// numbered 12A the shift is 3 + 4, so a stored 10 becomes 17; other parts and parts without a
// number keep the stored value.
qsizetype ShotScriptViewController::displayedLocation(const ScriptPart& part, qint64 storedLocation) const
{
    const QString number = textOf(part.dialogueNumber());
    const bool dialogue = ScriptPart::isSpeech(part.partType());
    return qsizetype(storedLocation) + (dialogue && !number.isEmpty() ? number.size() + 4 : 0);
}

// Takes down the boxes of both kinds and empties both lists, so that no pointer to a deleted box
// stays behind. The retained notes are not released here.
void ShotScriptViewController::removeNoteBoxes(bool now)
{
    // A box may be asking for the rebuild itself: it goes once control is back in the event loop.
    const auto retire = [now](QWidget* box) {
        if (now) {
            delete box;
        } else {
            box->hide();
            box->deleteLater();
        }
    };
    for (ActionNoteViewController* box : std::as_const(m_actionNoteViews))
        retire(box);
    m_actionNoteViews.clear();
    for (DialogueChangeViewController* box : std::as_const(m_dialogChangeViews))
        retire(box);
    m_dialogChangeViews.clear();
}

void ShotScriptViewController::replaceActionNoteBoxes()
{
    for (ActionNoteViewController* box : std::as_const(m_actionNoteViews)) {
        box->hide();
        box->deleteLater();
    }
    // With the list empty the rebuild has no old box to fill, so it makes new ones, and the box
    // that asked is left alone until it is deleted.
    m_actionNoteViews.clear();
    addActionNotes();
}

// Works as replaceActionNoteBoxes does: the old boxes leave the list before the rebuild, so none
// of them is filled again while its own handler may still be running.
void ShotScriptViewController::replaceDialogueChangeBoxes()
{
    for (DialogueChangeViewController* box : std::as_const(m_dialogChangeViews)) {
        box->hide();
        box->deleteLater();
    }
    m_dialogChangeViews.clear();
    addDialogueChanges();
}

// Walks the parts in pane order, fills one box per note that has a caption, stacks it under the
// boxes already placed and gathers the linked words per view. The colours are set at the end, in
// one call per view.
void ShotScriptViewController::addActionNotes()
{
    // Must come before the box pool empties the list: ending an edit can itself rebuild the boxes,
    // and that rebuild has to find the list whole.
    endEditingIn(m_actionNoteViews);
    const ReadBatch batch(m_production->database());
    BoxPool<ActionNoteViewController> pool(m_actionNoteViews);
    NoteCaptionBatch captions(*m_production);
    // Gives back the notes of the last rebuild; this is the counterpart of the use count raised
    // below for each note shown.
    m_production->releaseActionNotes(m_retainedActionNotes, false);
    m_retainedActionNotes.clear();
    QHash<ScriptTextView*, QList<ScriptTextView::ColorRange>> colored;
    // Colours are cleared on all views here because the last loop skips views without ranges; a
    // view whose only note is gone would otherwise keep its colour.
    for (ScriptTextView* view : std::as_const(m_scriptTextViews)) {
        view->setColorRanges({});
        colored.insert(view, {});
    }

    // The notes of every part are read in one statement; the walk below takes them part by part.
    ProductionCache::ReadAhead ahead(*m_production);
    ahead.actionNotesForScriptParts(scriptPartIDsOf(m_shotScriptParts));
    QList<QRect> placed;
    for (const auto& part : std::as_const(m_shotScriptParts)) {
        if (part->scriptPartID() <= 0)
            continue;
        Borrowing<ActionNote> scratch(m_production, &ProductionCache::releaseActionNotes);
        m_production->retainActionNotes(scratch.records(), part->scriptPartID());
        // The sort decides the stacking, since earlier boxes push later ones down; being stable,
        // it leaves equal notes in the order they were read.
        record::stableSort(scratch.records(), &ActionNote::sortByScriptPartIDLinkLocation);
        for (const auto& note : scratch.records()) {
            const QString slatesTakes = captions.forActionNote(*note, part->sceneID());
            // Notes are compared by handle here, so a record that comes up again under a later
            // part gets no second box.
            if (slatesTakes.isEmpty() || m_retainedActionNotes.contains(note))
                continue;
            // The scratch list gives its records back at the end of this part, so a shown note
            // needs a use of its own to stay held by the pane.
            note->setUserCount(note->userCount() + 1);
            m_retainedActionNotes.append(note);

            ActionNoteViewController* box = pool.take();
            if (box)
                box->setActionNote(note);
            else
                box = new ActionNoteViewController(m_production, this, note, m_view);
            NoteTextField* field = box->tf();
            QString text;
            // Only change type 1 shows the note's own text. The other types show the fixed word,
            // and their field takes no typing, so that word cannot end up in the note.
            if (note->changeType() == 1) {
                text = textOf(note->note());
            } else {
                text = LocalizedStrings::contains(QStringLiteral("OMITTED"))
                           ? LocalizedStrings::text("OMITTED")
                           : QString();
                field->setReadOnly(true);
                field->setTextInteractionFlags(Qt::NoTextInteraction);
            }
            field->setPlainText(text);
            // The measured text height t sets the rest. With t = 34 and a caption 17 high, the
            // field is 31 high, the line and the caption start at 34, the caption is 14 high and
            // the box is 31 + 14 + 6 = 51.
            const int t = NoteBox::measure(text, field->width()).height();
            field->setGeometry(field->x(), 1, 136, t - 3);
            QLabel* line = box->lblLine();
            line->setGeometry(line->x(), t, line->width(), line->height());
            // The caption wraps at 134 for a note with the first-shot flag and at 119 otherwise,
            // so the flag can change the height of the box.
            const QSize s = NoteBox::measure(slatesTakes, note->firstShotFlag() == 1 ? 134 : 119);
            box->lblSlatesTakes()->setText(slatesTakes);
            box->lblSlatesTakes()->setGeometry(box->lblSlatesTakes()->x(), t, s.width(), s.height() - 3);
            const int height = (t - 3) + (s.height() - 3) + 6;
            ScriptTextView* view = scriptTextViewForScriptPartID(part->scriptPartID());
            const int top = stackedTop(view ? view->y() : 0, height, placed);
            box->setGeometry(2, top, 140, height);
            placed.append(box->geometry());
            // The pane grows under a box that would reach into its last 20 points (the box whose top
            // lies below the bottom among them), so no box stands past the bottom.
            if (top + height + 20 > m_view->height()) {
                // Example: a box at 980, 51 high, in a pane 1000 high makes the pane 1051 high.
                // The minimum size is raised along with the size.
                const QSize grown(m_view->width(), top + height + 20);
                m_view->setMinimumSize(grown);
                m_view->resize(grown);
            }
            m_actionNoteViews.append(box);
            box->show();

            if (view) {
                // A stored range that no longer fits the shown text is left uncoloured; its box is
                // shown all the same.
                const qsizetype from = displayedLocation(*part, note->linkWordRangeLocation());
                const qsizetype length = qsizetype(note->linkWordRangeLength());
                if (from >= 0 && from + length <= view->text().size())
                    colored[view].append(
                        {{from, length}, colorForKey(m_production, note->firstShotFlag() == 1 ? 1 : 2)});
            }
        }
    }
    for (auto at = colored.cbegin(); at != colored.cend(); ++at)
        if (!at.value().isEmpty())
            at.key()->setColorRanges(at.value());
    m_view->update();
}

// Follows the same course as addActionNotes, with underlines in place of colours and the boxes in
// a column to the right of the script, shifted by the room the cameras take.
void ShotScriptViewController::addDialogueChanges()
{
    // Comes first for the same reason as with action notes: the nested rebuild an ended edit can
    // cause must not meet a half-emptied list.
    endEditingIn(m_dialogChangeViews);
    const ReadBatch batch(m_production->database());
    BoxPool<DialogueChangeViewController> pool(m_dialogChangeViews);
    NoteCaptionBatch captions(*m_production);
    m_production->releaseDialogChanges(m_retainedDialogChanges, false);
    m_retainedDialogChanges.clear();
    QHash<ScriptTextView*, QList<ScriptTextView::Range>> underlined;
    for (ScriptTextView* view : std::as_const(m_scriptTextViews)) {
        // Cleared on all views, because only views that get a range are set again at the end.
        view->setUnderlineRanges({});
        underlined.insert(view, {});
    }

    const int H = cameraOffset();
    ProductionCache::ReadAhead ahead(*m_production);
    ahead.dialogChangesForScriptParts(scriptPartIDsOf(m_shotScriptParts));
    QList<QRect> placed;
    for (const auto& part : std::as_const(m_shotScriptParts)) {
        if (part->scriptPartID() <= 0)
            continue;
        Borrowing<DialogChange> scratch(m_production, &ProductionCache::releaseDialogChanges);
        m_production->retainDialogChanges(scratch.records(), part->scriptPartID());
        record::stableSort(scratch.records(), &DialogChange::sortByScriptPartIDScriptPartVersionChangeType);
        for (const auto& change : scratch.records()) {
            const QString slatesTakes = captions.forDialogChange(*change, part->sceneID());
            const qint64 type = change->changeType();
            // Types -1 and 4 get a box even without a caption; any other type needs one. A change
            // already shown is passed over.
            if ((slatesTakes.isEmpty() && type != -1 && type != 4) ||
                m_retainedDialogChanges.contains(change))
                continue;
            change->setUserCount(change->userCount() + 1);
            m_retainedDialogChanges.append(change);

            DialogueChangeViewController* box = pool.take();
            if (box)
                box->setDialogueChange(change);
            else
                box = new DialogueChangeViewController(m_production, this, change, m_view);
            // A change of a later script version has no add-to-take button. Its field starts where
            // the button stands and is 248 wide instead of 234, so the text wraps differently and
            // must be measured at that width.
            const bool laterVersion = change->scriptPartVersion() > 0;
            box->cmdAddToTake()->setVisible(!laterVersion);
            const int W = laterVersion ? 248 : 234;
            NoteTextField* field = box->tf();
            const int x = laterVersion ? box->cmdAddToTake()->x() : field->x();
            const QSize S = NoteBox::measure(slatesTakes, 244);
            const int sh = dialogueHeight(S.height());
            QLabel* slates = box->lblSlatesTakes();
            slates->setText(slatesTakes);
            int height = 0;
            // Type 3 carries a row for the character's name below the text, for which 16 points
            // are kept. With a text of 30 and a caption of 14, k is max(14, 46) = 46, the field is
            // 30 high, the name starts 2 below it and the box is 48 high.
            if (type == 3) {
                const QString text = textOf(change->dialog());
                field->setPlainText(text);
                const int th = dialogueHeight(NoteBox::measure(text, W).height());
                const int k = std::max(sh, th + 16);
                field->setGeometry(x, field->y(), W, k - 16);
                slates->setGeometry(slates->x(), slates->y(), S.width(), k);
                const int textBottom = field->y() + k - 16;
                box->lblLine()->setGeometry(0, textBottom, 247, box->lblLine()->height());
                box->lblLine()->hide();
                box->lblCharacterName()->setGeometry(15, textBottom + 2, 235, 14);
                box->lblCharacterName()->setText(
                    QStringLiteral("           %1").arg(textOf(change->characterName())));
                box->lblCharacterName()->show();
                height = k + 2;
            } else {
                // Alternate, modified and omitted dialogue; types the program never writes (0, 4)
                // are laid out the same way.
                const QString text = type == 2 ? textOf(change->linkWord()) : textOf(change->dialog());
                field->setPlainText(text);
                const int th = dialogueHeight(NoteBox::measure(text, W).height());
                // The field and the caption get the same height, that of the taller one: a text of
                // 45 beside a one-line caption of 14 gives 45 for both and a box of 47. Type 2
                // shows the linked script words here, the rest their own text.
                const int m = std::max(sh, th);
                field->setGeometry(x, field->y(), W, m);
                slates->setGeometry(slates->x(), slates->y(), S.width(), m);
                box->lblLine()->hide();
                box->lblCharacterName()->hide();
                height = m + 2;
            }
            ScriptTextView* view = scriptTextViewForScriptPartID(part->scriptPartID());
            const int top = stackedTop(view ? view->y() : 0, height, placed);
            box->setGeometry(705 + H, top, box->width(), height);
            placed.append(box->geometry());
            m_dialogChangeViews.append(box);
            box->show();

            // Linked words are underlined for version 0 only; the range of a later version is not
            // applied to the text shown here. A part without a view still gets its box, stacked
            // from the top of the pane.
            if (view && !laterVersion) {
                const qsizetype from = displayedLocation(*part, change->linkWordRangeLocation());
                const qsizetype length = qsizetype(change->linkWordRangeLength());
                if (from >= 0 && from + length <= view->text().size())
                    underlined[view].append({from, length});
            }
        }
    }
    for (auto at = underlined.cbegin(); at != underlined.cend(); ++at)
        if (!at.value().isEmpty())
            at.key()->setUnderlineRanges(at.value());
    m_view->update();
}

// ---- openers ----

int ShotScriptViewController::runNoteEditor(NoteEditor editor, const std::shared_ptr<ActionNote>& note,
                                            const std::shared_ptr<DialogChange>& change)
{
    // A runner that has been set answers in place of the dialogs, so no window is made at all.
    // Callers pass a note or a change, and null for the other.
    if (m_noteEditorRunner)
        return m_noteEditorRunner(editor, note, change);
    QWidget* window = m_shotWindowDelegate ? m_shotWindowDelegate->window() : nullptr;
    std::unique_ptr<NoteEditorWindowController> dialog;
    switch (editor) {
    case NoteEditor::ActionNote:
        dialog = std::make_unique<ModifyActionNoteWindowController>(m_production, note, window);
        break;
    case NoteEditor::AlternateDialogue:
        dialog = std::make_unique<ModifyAlternateDialogueWindowController>(m_production, change, window);
        break;
    case NoteEditor::OmittedDialogue:
        dialog = std::make_unique<ModifyOmittedDialogueWindowController>(m_production, change, window);
        break;
    case NoteEditor::InsertedDialogue:
        dialog = std::make_unique<ModifyInsertedDialogueWindowController>(m_production, change, window);
        break;
    }
    // The dialog is still owned here, so it lives through the modal run and is destroyed once its
    // result has been taken.
    return ModalDialog::run(dialog.get());
}

// Runs the editor and then either deletes the note or rebuilds the boxes. The focus goes back to
// the part's view first, whatever the result.
void ShotScriptViewController::modifyActionNote(const std::shared_ptr<ActionNote>& note)
{
    if (!note)
        return;
    const int result = runNoteEditor(NoteEditor::ActionNote, note, nullptr);
    if (ScriptTextView* view = scriptTextViewForScriptPartID(note->scriptPartID()))
        view->setFocus();
    // A production that may not be changed keeps its notes: no delete, no undo step.
    if (result == 99 && m_production->permanentListsWritable()) {
        // Built on demand, since the step needs an undo stack to own it; without a stack the note
        // is removed directly.
        const auto step = [&] {
            return new NoteStep<ActionNote>(this, *note, QStringLiteral("Delete Action Note"),
                                            NoteStep<ActionNote>::Kind::Deletion);
        };
        QUndoStack* undo = m_shotWindowDelegate ? m_shotWindowDelegate->undoStack() : nullptr;
        // QUndoStack::push runs the step's redo at once, so the deletion is not called separately
        // here.
        if (undo)
            undo->push(step());
        else
            runGuarded([&] { removeActionNote(*note); });
        // No rebuild is needed on this path, as removeActionNote ends with one.
        return;
    }
    // Also reached with 99 when the production may not be changed; the note then stays and is
    // simply shown again.
    addActionNotes();
}

void ShotScriptViewController::modifyAlternateDialogueNote(const std::shared_ptr<DialogChange>& change)
{
    // The editor runs as the argument, so its result is known before the shared follow-up starts.
    // A null change opens nothing; the two openers below work alike.
    if (change)
        afterDialogueEditor(NoteEditor::AlternateDialogue, change,
                            runNoteEditor(NoteEditor::AlternateDialogue, nullptr, change));
}

void ShotScriptViewController::modifyOmittedDialogueNote(const std::shared_ptr<DialogChange>& change)
{
    if (change)
        afterDialogueEditor(NoteEditor::OmittedDialogue, change,
                            runNoteEditor(NoteEditor::OmittedDialogue, nullptr, change));
}

void ShotScriptViewController::modifyInsertedDialogueNote(const std::shared_ptr<DialogChange>& change)
{
    if (change)
        afterDialogueEditor(NoteEditor::InsertedDialogue, change,
                            runNoteEditor(NoteEditor::InsertedDialogue, nullptr, change));
}

// The common end of the three dialogue editors; the editor kind serves only to name the undo step.
// A result of 99 deletes, 1 rebuilds the whole pane and anything else rebuilds just the dialogue
// boxes.
void ShotScriptViewController::afterDialogueEditor(NoteEditor editor,
                                                   const std::shared_ptr<DialogChange>& change, int result)
{
    if (ScriptTextView* view = scriptTextViewForScriptPartID(change->scriptPartID()))
        view->setFocus();
    if (result == 99 && m_production->permanentListsWritable()) {
        const QString name =
            editor == NoteEditor::AlternateDialogue ? QStringLiteral("Delete Alternate Dialogue Note")
            : editor == NoteEditor::OmittedDialogue ? QStringLiteral("Delete Omitted Dialogue Note")
                                                    : QStringLiteral("Delete Inserted Dialogue Note");
        QUndoStack* undo = m_shotWindowDelegate ? m_shotWindowDelegate->undoStack() : nullptr;
        if (undo)
            undo->push(
                new NoteStep<DialogChange>(this, *change, name, NoteStep<DialogChange>::Kind::Deletion));
        else
            runGuarded([&] { removeDialogueChange(*change); });
        return;
    }
    if (result == 1) {
        QScrollArea* scroll = m_shotWindowDelegate ? m_shotWindowDelegate->svShotScript() : nullptr;
        // The scroll position is read before the rebuild and set again after it, because the
        // pane's contents are laid out anew in between. Without a scroll area the pane is just
        // rebuilt.
        const int x = scroll ? scroll->horizontalScrollBar()->value() : 0;
        const int y = scroll ? scroll->verticalScrollBar()->value() : 0;
        refreshView();
        if (scroll) {
            scroll->horizontalScrollBar()->setValue(x);
            scroll->verticalScrollBar()->setValue(y);
        }
        return;
    }
    addDialogueChanges();
}

// ---- the undo pair ----

QList<qint64> ShotScriptViewController::removeActionNote(const ActionNote& note)
{
    // The note leaves the store and the retained list before the rebuild, which releases what is
    // still retained and reads the notes afresh.
    const QList<qint64> takeIDs = removeNote(*m_production, m_retainedActionNotes, note);
    addActionNotes();
    return takeIDs;
}

// The rebuild shows the note again through the normal reading path; the copy passed in is not
// itself put in a box.
void ShotScriptViewController::restoreActionNote(const ActionNote& note, const QList<qint64>& takeIDs)
{
    restoreNote(*m_production, note, takeIDs);
    addActionNotes();
}

QList<qint64> ShotScriptViewController::removeDialogueChange(const DialogChange& change)
{
    // The takes are handed back after the rebuild, for a later restoreDialogueChange to link
    // again.
    const QList<qint64> takeIDs = removeNote(*m_production, m_retainedDialogChanges, change);
    addDialogueChanges();
    return takeIDs;
}

void ShotScriptViewController::restoreDialogueChange(const DialogChange& change, const QList<qint64>& takeIDs)
{
    // Inserting comes before the rebuild, since the boxes are made from what the store holds.
    restoreNote(*m_production, change, takeIDs);
    addDialogueChanges();
}
