#include "ui/TableEditing.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>

void commitOpenEditor(QAbstractItemView* view)
{
    if (!view)
        return;
    const QModelIndex index = view->currentIndex();
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    if (!delegate)
        return;
    // The open editor is the viewport's child that is not hidden (index widgets are not used
    // here; a closed editor is hidden until it is deleted).
    for (QWidget* editor : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (editor->isHidden())
            continue;
        QPointer<QWidget> guard(editor);
        emit delegate->commitData(editor);
        if (guard)
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

void editAgainSelected(QAbstractItemView* view, const QModelIndex& index)
{
    if (!view || !index.isValid())
        return;
    view->setCurrentIndex(index);
    view->edit(index);
    for (QWidget* editor : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
    }
}

namespace
{

// The view's own slots, reached from outside the view.
struct ViewSlots : QAbstractItemView {
    static auto commit() { return &ViewSlots::commitData; }
    static auto close() { return &ViewSlots::closeEditor; }
    static auto current() { return &ViewSlots::currentChanged; }
};

// Cuts a connection from the sender's signal to the view's slot, however the view made it; answers
// whether there was one.
template <class Sender, class Signal, class Slot>
bool cut(const Sender* sender, Signal signal, const char* signalText, const QAbstractItemView* view,
         Slot slot, const char* slotText)
{
    return QObject::disconnect(sender, signalText, view, slotText) ||
           QObject::disconnect(sender, signal, view, slot);
}

// Keeps one view's edits in their cells (see keepEditsInPlace). The view's delegates end their
// edits here instead of in the view; the keeper stores the value through the view itself, with the
// view kept from ending the edit a second time when the current cell moves meanwhile, then puts the
// current cell back on the edited one before the view moves on from it.
class EditKeeper : public QObject
{
public:
    explicit EditKeeper(QAbstractItemView* view) : QObject(view), m_object(view), m_viewport(view->viewport())
    {
        setObjectName(QStringLiteral("editKeeper"));
        view->viewport()->installEventFilter(this);
        takeDelegates();
    }

    // Routes the end of every edit of the view's delegates through the keeper.
    void takeDelegates()
    {
        if (!view())
            return;
        QList<QAbstractItemDelegate*> delegates{view()->itemDelegate()};
        if (const QAbstractItemModel* model = view()->model())
            for (int column = 0; column < model->columnCount(view()->rootIndex()); ++column)
                delegates.append(view()->itemDelegateForColumn(column));
        for (QAbstractItemDelegate* delegate : delegates) {
            if (!delegate || m_taken.contains(delegate))
                continue;
            m_taken.append(delegate);
            cut(delegate, &QAbstractItemDelegate::commitData, SIGNAL(commitData(QWidget*)), view(),
                ViewSlots::commit(), SLOT(commitData(QWidget*)));
            cut(delegate, &QAbstractItemDelegate::closeEditor,
                SIGNAL(closeEditor(QWidget*, QAbstractItemDelegate::EndEditHint)), view(), ViewSlots::close(),
                SLOT(closeEditor(QWidget*, QAbstractItemDelegate::EndEditHint)));
            connect(delegate, &QAbstractItemDelegate::commitData, this, &EditKeeper::commit);
            connect(delegate, &QAbstractItemDelegate::closeEditor, this, &EditKeeper::close);
        }
    }

    // Stores the editor's value in its cell; afterwards the current cell is that cell again, on the
    // row the window shows the edited record on.
    void commit(QWidget* editor)
    {
        QAbstractItemView* const shown = view();
        // An editor a reload let go has nothing left to store, though it may still tell of its
        // leaving as the next cell's editor takes the keyboard.
        if (!shown || !owns(editor) || m_committing || editor->isHidden())
            return;
        const QModelIndex cell = cellOf(editor);
        const int row = cell.row();
        const int column = cell.column();
        m_hadKeyboard = editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget());
        QPointer<EditKeeper> alive(this);
        QPointer<QItemSelectionModel> selection(shown->selectionModel());
        // A current cell moved while the value is stored would make the view store it again and
        // close the editor under the edit.
        const bool cutCurrent =
            selection && cut(selection.data(), &QItemSelectionModel::currentChanged,
                             SIGNAL(currentChanged(QModelIndex, QModelIndex)), shown, ViewSlots::current(),
                             SLOT(currentChanged(QModelIndex, QModelIndex)));
        m_committing = true;
        (shown->*ViewSlots::commit())(editor);
        if (!alive)
            return;
        m_committing = false;
        if (cell.isValid())
            placeCurrent(row, column);
        if (cutCurrent && selection && selection == shown->selectionModel())
            connect(selection, SIGNAL(currentChanged(QModelIndex, QModelIndex)), shown,
                    SLOT(currentChanged(QModelIndex, QModelIndex)));
        shown->viewport()->update();
    }

    // Ends the edit as the delegate asks; an editor a reload let go during the commit has only the
    // move left.
    void close(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
    {
        QAbstractItemView* const shown = view();
        if (!shown || !owns(editor) || m_committing || m_closing)
            return;
        if (!editor->isHidden()) {
            (shown->*ViewSlots::close())(editor, hint);
            return;
        }
        const bool keyboard = m_hadKeyboard;
        QPointer<EditKeeper> alive(this);
        m_closing = true;
        (shown->*ViewSlots::close())(nullptr, hint);
        if (!alive)
            return;
        m_closing = false;
        if (keyboard && !shown->isAncestorOf(QApplication::focusWidget()))
            shown->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events of a view on its way out (its viewport going) are left alone.
        if (watched == m_viewport && view()) {
            if (event->type() == QEvent::ChildAdded) {
                // An editor opens: delegates set since are taken in before it can end an edit.
                takeDelegates();
            } else if (event->type() == QEvent::MouseButtonPress) {
                // A click on another cell stores the edit before the click moves the current cell.
                if (QWidget* editor = openEditor()) {
                    commit(editor);
                    close(editor, QAbstractItemDelegate::NoHint);
                }
            }
        }
        return false;
    }

private:
    bool owns(const QWidget* editor) const
    {
        return editor && m_viewport && editor->parentWidget() == m_viewport;
    }

    // The cell under the editor, which the view placed over it.
    QModelIndex cellOf(const QWidget* editor) const
    {
        const QModelIndex current = view()->currentIndex();
        const QPoint centre = editor->geometry().center();
        if (current.isValid() && view()->visualRect(current).contains(centre))
            return current;
        return view()->indexAt(centre);
    }

    // The editor open in the view now, or null.
    QWidget* openEditor() const
    {
        for (QWidget* child : view()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden())
                return child;
        return nullptr;
    }

    // The current cell on the edited column, on the row the window put the edited record on: the
    // current row it chose, or else its one selected row, or else the row the edit was made on.
    void placeCurrent(int row, int column)
    {
        const QAbstractItemModel* model = view()->model();
        QItemSelectionModel* selection = view()->selectionModel();
        if (!model || !selection)
            return;
        const QModelIndex root = view()->rootIndex();
        const QModelIndex now = view()->currentIndex();
        int target = row;
        if (now.isValid()) {
            target = now.row();
        } else if (const QModelIndexList chosen = selection->selectedRows(); chosen.size() == 1) {
            target = chosen.constFirst().row();
        }
        target = std::min(target, model->rowCount(root) - 1);
        if (target < 0 || column < 0 || column >= model->columnCount(root))
            return;
        const QModelIndex cell = model->index(target, column, root);
        if (cell != now)
            selection->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
        view()->scrollTo(cell);
    }

    // The view, while it is one: from the moment its destructor starts it is no view any more, and
    // the events and signals its parts still send then are passed over.
    QAbstractItemView* view() const { return qobject_cast<QAbstractItemView*>(m_object.data()); }

    QPointer<QObject> m_object;
    QPointer<QWidget> m_viewport;
    QList<QPointer<QAbstractItemDelegate>> m_taken;
    bool m_committing = false;
    bool m_closing = false;
    bool m_hadKeyboard = false;
};

} // namespace

void keepEditsInPlace(QAbstractItemView* view)
{
    if (view && !view->findChild<QObject*>(QStringLiteral("editKeeper"), Qt::FindDirectChildrenOnly))
        new EditKeeper(view);
}

void fitColumnToChoices(QTableView* view, int column, const QStringList& items)
{
    if (!view || column < 0 || items.isEmpty())
        return;
    QComboBox probe;
    probe.setFont(view->font());
    probe.setEditable(true);
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    probe.addItems(items);
    const int width = probe.sizeHint().width();
    if (view->columnWidth(column) < width)
        view->setColumnWidth(column, width);
}
