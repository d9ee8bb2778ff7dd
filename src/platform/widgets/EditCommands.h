#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QObject;
class QUndoStack;
class QWidget;

// The commands of a window's Edit menu, acting where the user works: Undo and Redo on the text
// field that has the keyboard while it has typing of its own to take back, else on the window's
// undo stack (WindowController::undoStack); Cut, Copy, Paste and Select All on the focused text
// field (a line, a text box, an editable combo box or spin box), Copy and Select All also on a
// focused table or list.
//
// The window is a top-level window; its focus widget is the control the command acts on.
namespace EditCommands
{

enum class Command { Undo, Redo, Cut, Copy, Paste, SelectAll };

// Whether the command does something in the window now.
bool canPerform(Command command, const QWidget* window);
// Does it; nothing where it cannot.
void perform(Command command, QWidget* window);
// The item's title: "Undo Line Changes" after the stack's step, "Undo Typing" in a field, else
// "Undo"; the same for Redo. The other commands keep their plain titles.
QString title(Command command, const QWidget* window);

// The keys of the command: Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y; and the desktop's standard keys of the
// others.
QList<QKeySequence> keys(Command command);

// The window's undo stack, or null.
QUndoStack* undoStackOf(const QWidget* window);

// The keys of Undo and Redo typed in a text field with nothing of its own to take back go to the
// window's Edit menu (its undo stack) instead of being swallowed by the field. The filter is
// installed on the application by the one who owns it.
QObject* makeKeyRouter(QObject* parent);

} // namespace EditCommands
