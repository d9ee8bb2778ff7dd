/*
 * Runs an edit's writes inside a savepoint and settles the journal by the outcome.
 */
#include "ui/EditJournal.h"

#include "store/Production.h"
#include "store/Savepoint.h"
#include "ui/CommandGuard.h"

bool runEdit(Production* production, EditJournal& journal, const std::function<void()>& writes)
{
    const bool done = runGuarded([&] {
        Savepoint savepoint(production ? production->database() : nullptr, "shot_window_edit");
        writes();
        // A throw from writes skips the commit, and the journal is then rolled back.
        savepoint.commit();
    });
    if (done)
        journal.committed();
    else
        journal.rollback();
    return done;
}

bool runEdit(Production* production, bool readOnly, EditJournal*& current,
             const std::function<void()>& writes)
{
    if (readOnly)
        return false;
    EditJournal journal;
    current = &journal;
    const bool written = runEdit(production, journal, writes);
    // The journal lives on this stack frame, so current must not outlast it.
    current = nullptr;
    return written;
}
