#pragma once

#include <QString>

#include <optional>

// The number and yes-or-no cells of the take lists (the shot window's take tables, the shoot day's
// slate, wild-track and scene lists, the clip notes): what each one takes, read with the program's
// number rules, and the alert that refuses anything else. A refused value is not stored; the cell
// shows the stored value again.
namespace typedcells
{

struct Refusal {
    QString title;
    QString message;
};

// Why the column refuses the typed text; none when it takes it, or when the column is no number
// or yes-or-no column. A recorded time reads as typednumbers::recordedSeconds reads it, a
// yes-or-no cell (a take complete, a tail slate, visual effects, inserts owed) as
// typednumbers::flag does.
std::optional<Refusal> refusal(const QString& columnId, const QString& typed);

} // namespace typedcells
