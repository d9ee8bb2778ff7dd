/*
 * Each lookup runs one parameterised SELECT on the production's database; the two differ in the
 * link table and key column they read. Sorting by the link row's own key, not TakeID, keeps the
 * order of linking.
 */
#include "queries/NoteTakeLinks.h"

#include "queries/QuerySupport.h"
#include "store/Production.h"

namespace NoteTakeLinks
{

QList<qint64> takesOfActionNote(Production& production, qint64 actionNoteID)
{
    return queries::selectIntegers(
        production.database(),
        "SELECT TakeID FROM tblActionNoteTake WHERE ActionNoteID = ? ORDER BY ActionNoteTakeID",
        {actionNoteID}, "takesOfActionNote");
}

QList<qint64> takesOfDialogChange(Production& production, qint64 dialogChangeID)
{
    return queries::selectIntegers(
        production.database(),
        "SELECT TakeID FROM tblDialogChangeTake WHERE DialogChangeID = ? ORDER BY DialogChangeTakeID",
        {dialogChangeID}, "takesOfDialogChange");
}

} // namespace NoteTakeLinks
