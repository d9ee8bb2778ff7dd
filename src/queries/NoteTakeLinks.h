#pragma once

#include <QList>

class Production;

// The takes a note is linked to, read from the file's link table in link order (not from the link
// records held in memory), so what an editor shows checked is what is stored. A take linked twice
// is named twice.
namespace NoteTakeLinks
{

QList<qint64> takesOfActionNote(Production& production, qint64 actionNoteID);
QList<qint64> takesOfDialogChange(Production& production, qint64 dialogChangeID);

} // namespace NoteTakeLinks
