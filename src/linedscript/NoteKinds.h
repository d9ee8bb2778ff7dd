/*
 * Lets template code handle action notes and dialogue changes through one set of static functions,
 * chosen at compile time by the record type. Each specialization names its take link type and
 * forwards loading, releasing, deleting and link lookup to the matching calls on the store. The
 * primary template has no body, so using another record type fails to compile. Both
 * specializations must keep the same names and signatures, since shared code written against one
 * is also instantiated with the other.
 */
#pragma once

#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/ActionNoteTake.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/DialogChangeTake.h"
#include "queries/NoteTakeLinks.h"
#include "store/Production.h"

#include <QList>

#include <memory>

// What the two note kinds differ in where the pane and the editors treat them alike.
template <class Note> struct NoteKind;

template <> struct NoteKind<ActionNote> {
    using Link = ActionNoteTake;
    // Keys of both kinds are plain qint64, so the compiler will not notice one passed to the wrong
    // specialization.
    static qint64 key(const ActionNote& note) { return note.actionNoteID(); }
    static QList<qint64> linkedTakeIDs(Production& store, qint64 key)
    {
        return NoteTakeLinks::takesOfActionNote(store, key);
    }
    // Works from the key alone, so a caller needs no loaded record.
    static void deleteWithLinks(Production& store, qint64 key) { store.deleteActionNote(key); }
    // Fills the caller's list; hand that same list to releaseNotes when done.
    static void retainNotes(Production& store, QList<std::shared_ptr<ActionNote>>& notes, qint64 partID)
    {
        store.retainActionNotes(notes, partID);
    }
    // The flag goes to the store unchanged and defaults to true, so a caller wanting otherwise
    // must pass false explicitly.
    static void releaseNotes(Production& store, QList<std::shared_ptr<ActionNote>>& notes,
                             bool alsoDeleting = true)
    {
        store.releaseActionNotes(notes, alsoDeleting);
    }
    // The modified record keeps the replaced text in the note's own text column.
    static void setText(ActionNote& note, const QString& text) { note.setNote(text); }
    // Sets only the note's side of the link; the take's side is left to the caller.
    static void link(Link& link, qint64 key) { link.setActionNoteID(key); }
};

template <> struct NoteKind<DialogChange> {
    using Link = DialogChangeTake;
    static qint64 key(const DialogChange& change) { return change.dialogChangeID(); }
    static QList<qint64> linkedTakeIDs(Production& store, qint64 key)
    {
        return NoteTakeLinks::takesOfDialogChange(store, key);
    }
    static void deleteWithLinks(Production& store, qint64 key) { store.deleteDialogChange(key); }
    static void retainNotes(Production& store, QList<std::shared_ptr<DialogChange>>& notes, qint64 partID)
    {
        store.retainDialogChanges(notes, partID);
    }
    static void releaseNotes(Production& store, QList<std::shared_ptr<DialogChange>>& notes,
                             bool alsoDeleting = true)
    {
        store.releaseDialogChanges(notes, alsoDeleting);
    }
    // For dialogue the text goes into the dialog field, the counterpart of the action note's note
    // field.
    static void setText(DialogChange& change, const QString& text) { change.setDialog(text); }
    static void link(Link& link, qint64 key) { link.setDialogChangeID(key); }
};
