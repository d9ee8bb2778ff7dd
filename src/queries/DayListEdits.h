#pragma once

#include "queries/TypedCells.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class CompleteClip;
class Production;
class Scene;

// What typing into a cell of the day lists writes: the rule of the column's identifier applied to
// the row's clip, camera setting, camera, take or shot, with the rules that carry one edit to
// related rows (take 1's setting to the other takes of the setup, a roll or clip number to the
// later rows) and give a take its own copy of a shared camera setting.
//
// Each edit is one transaction. When a write fails the whole edit is rolled back, every record it
// touched is read again from the file (so memory shows the file) and the error goes on to the
// caller. A file opened read-only skips the writes quietly.
namespace DayListEdits
{

// Applies the edit of rows[row] in the column; rows is the list in its displayed order. A value the
// column cannot take (a date-time that does not read, a recorded time or a yes-or-no out of what
// the column takes, see typedcells) is refused before anything is written: the answer says why,
// and is none for an edit applied.
std::optional<typedcells::Refusal> applyClipEdit(Production& production,
                                                 const QList<std::shared_ptr<CompleteClip>>& rows, int row,
                                                 const QString& identifier, const QString& value);
// The one editable scene cell: a yes or no (typednumbers::flag) becomes the scene's oweInserts,
// saved; anything else is refused, with nothing written.
std::optional<typedcells::Refusal> applyOweInserts(Production& production, Scene& scene,
                                                   const QString& value);
// A typed "<short date> HH:mm:ss" as stored ("MM/dd/yyyy HH:mm:ss"); none when it does not read.
std::optional<QString> storedDateTime(const QString& typed);
// The clip-status word ("Active", "Circle", "Hold", "Ignore") that the text names in any letter
// case; "" for none.
QString clipStatusWord(const QString& text);

// Reads a cached record again from the file under its key, keeping its holder count: after a
// rolled-back write it shows what the file holds.
template <class R> void reread(const std::shared_ptr<R>& record, qint64 key, Production* production)
{
    if (!record)
        return;
    const qint64 holders = record->userCount();
    *record = R(key, production);
    record->setUserCount(holders);
}

} // namespace DayListEdits
