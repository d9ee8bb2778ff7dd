/*
 * Gives table cells an editor by the tag in their column's header: a tagged column gets an
 * editable combo box filled from the source, others the standard editor. The later calls go by the
 * editor's type, so both kinds pass through one delegate.
 */
#include "ui/PickListComboDelegate.h"

#include <QComboBox>
#include <QLineEdit>

PickListComboDelegate::PickListComboDelegate(const ComboItemSource* source, int tagRole, QObject* parent)
    : QStyledItemDelegate(parent), m_source(source), m_tagRole(tagRole)
{
}

int PickListComboDelegate::tagOf(const QModelIndex& index) const
{
    if (!index.isValid() || !index.model())
        return 0;
    // A header without a tag yields an invalid value, which toInt turns into 0, the mark of an
    // untagged column.
    return index.model()->headerData(index.column(), Qt::Horizontal, m_tagRole).toInt();
}

QWidget* PickListComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    const int tag = tagOf(index);
    if (tag == 0 || !m_source)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cellComboBox"));
    combo->setEditable(true);
    // Without this, Enter would add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(m_source->comboItems(tag));
    return combo;
}

void PickListComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    combo->setCurrentIndex(m_source->indexOfItem(tagOf(index), text));
    // Comes after setCurrentIndex, which changes the edit text too, so the cell's stored text
    // shows even where no item matches it.
    combo->setEditText(text);
    if (combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void PickListComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    model->setData(index, combo->currentText(), Qt::EditRole);
}
