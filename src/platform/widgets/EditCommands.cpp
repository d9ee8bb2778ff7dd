/*
 * Decides what an edit command acts on, whether it can act, and what its menu item says. The
 * window's focus widget is first reduced to a Field, a thin wrapper over a line or text box; Undo
 * and Redo fall back from it to the window's undo stack, Copy and Select All to a focused item
 * view. canPerform, perform and title look in the same order, so the item's state and text agree
 * with what the command then does. The key router applies that order to typed keys, before a field
 * can claim them.
 */
#include "platform/widgets/EditCommands.h"

#include "platform/widgets/WindowController.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QUndoStack>

#include <algorithm>

namespace EditCommands
{

namespace
{

// The text field a focused control edits: a line, or a text box of either kind.
struct Field {
    // At most one of the three is set. With none set the Field is false and its other methods must
    // not be called, since they fall through to a null plain.
    QLineEdit* line = nullptr;
    QTextEdit* rich = nullptr;
    QPlainTextEdit* plain = nullptr;

    explicit operator bool() const { return line || rich || plain; }

    bool readOnly() const
    {
        return line ? line->isReadOnly() : rich ? rich->isReadOnly() : plain->isReadOnly();
    }
    // For text boxes only: with a line set both other pointers are null, so callers deal with line
    // first.
    QTextDocument* document() const { return rich ? rich->document() : plain->document(); }
    bool hasSelection() const
    {
        // A line that masks or hides its text counts as having no selection, which turns Cut and
        // Copy off for it.
        if (line)
            return line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
        return rich ? rich->textCursor().hasSelection() : plain->textCursor().hasSelection();
    }
    bool canUndo() const
    {
        if (line)
            return !line->isReadOnly() && line->isUndoAvailable();
        // A read-only box has nothing to undo here even if its document has a history, so the
        // command can pass on to the window's stack.
        return !readOnly() && document()->isUndoAvailable();
    }
    bool canRedo() const
    {
        if (line)
            return !line->isReadOnly() && line->isRedoAvailable();
        return !readOnly() && document()->isRedoAvailable();
    }
    bool canPaste() const
    {
        if (readOnly())
            return false;
        // QLineEdit has no public canPaste, so text on the clipboard decides.
        if (line) {
            const QClipboard* clipboard = QGuiApplication::clipboard();
            return clipboard && !clipboard->text().isEmpty();
        }
        return rich ? rich->canPaste() : plain->canPaste();
    }
    bool isEmpty() const { return line ? line->text().isEmpty() : document()->isEmpty(); }
};

// Editable combo boxes and spin boxes hold the focus for the line inside them, so they are mapped
// to that line. A spin box does not give its line edit out publicly; it is found as a direct
// child. Null, a combo box that is not editable and widgets of other kinds give an empty Field.
Field fieldOf(QWidget* widget)
{
    Field field;
    if (!widget)
        return field;
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        field.line = line;
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        field.rich = rich;
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        field.plain = plain;
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        field.line = combo->isEditable() ? combo->lineEdit() : nullptr;
    else if (qobject_cast<QAbstractSpinBox*>(widget))
        field.line = widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return field;
}

// A window remembers its focus widget while another window is active, so a command still finds its
// target then.
QWidget* focusOf(const QWidget* window)
{
    return window ? window->focusWidget() : nullptr;
}

// A view without a model gives null, so callers may use model() without asking again.
QAbstractItemView* listOf(QWidget* widget)
{
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    return view && view->model() ? view : nullptr;
}

bool selectsMany(const QAbstractItemView* view)
{
    const auto mode = view->selectionMode();
    return mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::MultiSelection ||
           mode == QAbstractItemView::ContiguousSelection;
}

// A key of the command as its control would read it, for a control that copies in its own way.
void sendKey(QWidget* widget, QKeySequence::StandardKey key)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    if (bindings.isEmpty())
        return;
    const QKeyCombination combination = bindings.constFirst()[0];
    // sendEvent returns only after the event is handled, so both events can live on the stack.
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
    QCoreApplication::sendEvent(widget, &release);
}

bool matchesAny(const QKeyEvent* event, const QList<QKeySequence>& sequences)
{
    // The keypad flag is dropped because the bindings do not carry it; with it left in, a key from
    // the keypad would not match exactly.
    const QKeySequence typed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    return std::any_of(sequences.cbegin(), sequences.cend(), [&typed](const QKeySequence& sequence) {
        return sequence.matches(typed) == QKeySequence::ExactMatch;
    });
}

// Qt offers a key to the focused widget as a ShortcutOverride before it looks for shortcuts, and a
// text field that accepts the offer keeps the key. This filter steps in for Undo and Redo alone,
// and only where the field has nothing to take back and the window's stack has.
class KeyRouter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = matchesAny(key, keys(Command::Undo));
        if (!undo && !matchesAny(key, keys(Command::Redo)))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const Field field = fieldOf(widget);
        // Typing in the field comes before the stack, as in perform; widgets that are not text
        // fields get the event unchanged.
        if (!field || (undo ? field.canUndo() : field.canRedo()))
            return false;
        const QUndoStack* stack = undoStackOf(widget->window());
        if (!stack || !(undo ? stack->canUndo() : stack->canRedo()))
            return false;
        // Not taken by the field: the window's shortcut answers the key.
        event->ignore();
        // True stops the event before the field sees it; passed on, the field could accept it and
        // the shortcut would not fire.
        return true;
    }
};

} // namespace

QList<QKeySequence> keys(Command command)
{
    switch (command) {
    case Command::Undo:
        return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
    case Command::Redo:
        return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
    case Command::Cut:
        return QKeySequence::keyBindings(QKeySequence::Cut);
    case Command::Copy:
        return QKeySequence::keyBindings(QKeySequence::Copy);
    case Command::Paste:
        return QKeySequence::keyBindings(QKeySequence::Paste);
    case Command::SelectAll:
        return QKeySequence::keyBindings(QKeySequence::SelectAll);
    }
    return {};
}

// Goes through window(), so a widget inside the window finds the same stack; a window without a
// controller has none.
QUndoStack* undoStackOf(const QWidget* window)
{
    const WindowController* controller = window ? WindowController::controllerOf(window->window()) : nullptr;
    return controller ? controller->undoStack() : nullptr;
}

// Holds the conditions perform relies on: whatever is true here must leave perform a field, stack
// or view to call. A null window has no focus and no stack, so the answer is false for each
// command.
bool canPerform(Command command, const QWidget* window)
{
    QWidget* focus = focusOf(window);
    const Field field = fieldOf(focus);
    const QUndoStack* stack = undoStackOf(window);
    switch (command) {
    case Command::Undo:
        return (field && field.canUndo()) || (stack && stack->canUndo());
    case Command::Redo:
        return (field && field.canRedo()) || (stack && stack->canRedo());
    case Command::Cut:
        return field && field.hasSelection() && !field.readOnly();
    case Command::Copy:
        if (field)
            return field.hasSelection();
        if (const QAbstractItemView* view = listOf(focus))
            return view->currentIndex().isValid();
        return false;
    case Command::Paste:
        return field && field.canPaste();
    case Command::SelectAll:
        if (field)
            return !field.isEmpty();
        // Rows are counted under the view's root index, as a view may show just one branch of its
        // model.
        if (const QAbstractItemView* view = listOf(focus))
            return selectsMany(view) && view->model()->rowCount(view->rootIndex()) > 0;
        return false;
    }
    return false;
}

// Asks canPerform first, and the branches below build on that: where the field cannot undo, the
// stack is there and can; where Copy or Select All has no field, the focus is an item view. A new
// command needs its condition in canPerform before it gets a branch here.
void perform(Command command, QWidget* window)
{
    if (!canPerform(command, window))
        return;
    QWidget* focus = focusOf(window);
    const Field field = fieldOf(focus);
    switch (command) {
    case Command::Undo:
        if (field && field.canUndo())
            field.line ? field.line->undo() : field.rich ? field.rich->undo() : field.plain->undo();
        else
            undoStackOf(window)->undo();
        return;
    case Command::Redo:
        if (field && field.canRedo())
            field.line ? field.line->redo() : field.rich ? field.rich->redo() : field.plain->redo();
        else
            undoStackOf(window)->redo();
        return;
    case Command::Cut:
        field.line ? field.line->cut() : field.rich ? field.rich->cut() : field.plain->cut();
        return;
    // Item views have no copy slot, so a focused list or table is sent the Copy key and answers as
    // it would to the user's own press.
    case Command::Copy:
        if (field)
            field.line ? field.line->copy() : field.rich ? field.rich->copy() : field.plain->copy();
        else
            sendKey(focus, QKeySequence::Copy);
        return;
    case Command::Paste:
        field.line ? field.line->paste() : field.rich ? field.rich->paste() : field.plain->paste();
        return;
    case Command::SelectAll:
        if (field)
            field.line   ? field.line->selectAll()
            : field.rich ? field.rich->selectAll()
                         : field.plain->selectAll();
        else
            listOf(focus)->selectAll();
        return;
    }
}

// Undo and Redo are named after what perform would take: the field's typing first, then the
// stack's step.
QString title(Command command, const QWidget* window)
{
    const bool undo = command == Command::Undo;
    if (!undo && command != Command::Redo) {
        switch (command) {
        case Command::Cut:
            return QCoreApplication::translate("EditCommands", "Cut");
        case Command::Copy:
            return QCoreApplication::translate("EditCommands", "Copy");
        case Command::Paste:
            return QCoreApplication::translate("EditCommands", "Paste");
        default:
            return QCoreApplication::translate("EditCommands", "Select All");
        }
    }
    const QString verb = undo ? QCoreApplication::translate("EditCommands", "Undo")
                              : QCoreApplication::translate("EditCommands", "Redo");
    const Field field = fieldOf(focusOf(window));
    if (field && (undo ? field.canUndo() : field.canRedo()))
        return verb + QLatin1Char(' ') + QCoreApplication::translate("EditCommands", "Typing");
    const QUndoStack* stack = undoStackOf(window);
    const QString step = !stack ? QString() : undo ? stack->undoText() : stack->redoText();
    // A step without a text gives the bare verb, with no space left hanging after it.
    if (stack && (undo ? stack->canUndo() : stack->canRedo()) && !step.isEmpty())
        return verb + QLatin1Char(' ') + step;
    return verb;
}

// The parent deletes the router; it sees no events until it is installed as an event filter.
QObject* makeKeyRouter(QObject* parent)
{
    return new KeyRouter(parent);
}

} // namespace EditCommands
