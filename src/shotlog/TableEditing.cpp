#include "shotlog/TableEditing.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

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
