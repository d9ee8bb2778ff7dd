/*
 * Shows a list of scene characters owned by another object as a three-column table, with a combo
 * box as the editor of the last column. The model keeps a pointer to the list and reads it on each
 * call, so the owner must call reload() after changing it. An edit goes from the combo through the
 * delegate's setModelData() and the model's setData() to the retype callback. The cell's text
 * comes back through the type text callback when the view reads it again.
 */
#include "editors/SceneCharactersModel.h"

#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "platform/core/LocalizedStrings.h"

#include <QComboBox>

SceneCharactersModel::SceneCharactersModel(const QList<std::shared_ptr<CharacterInScene>>* rows,
                                           TypeText typeText, Retype retype, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows), m_typeText(std::move(typeText)), m_retype(std::move(retype))
{
}

void SceneCharactersModel::reload()
{
    beginResetModel();
    endResetModel();
}

int SceneCharactersModel::rowCount(const QModelIndex& parent) const
{
    // A null list counts as empty, and data() checks its row against this count before it touches
    // m_rows.
    return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
}

int SceneCharactersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SceneCharactersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const CharacterInScene& row = *m_rows->at(index.row());
    switch (index.column()) {
    case CharacterNumber:
        return QString::number(row.characterNumber());
    case CharacterName:
        return row.characterName().value_or(QString());
    case InSceneType:
        return m_typeText ? m_typeText(row.characterInSceneTypeID()) : QString();
    default:
        return {};
    }
}

QVariant SceneCharactersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case CharacterNumber:
        return QStringLiteral("#");
    case CharacterName:
        return LocalizedStrings::text("CHARACTER");
    case InSceneType:
        return LocalizedStrings::text("INSCENE");
    default:
        return {};
    }
}

Qt::ItemFlags SceneCharactersModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == InSceneType && m_retype)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool SceneCharactersModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != InSceneType || !m_retype)
        return false;
    // True means only that the callback ran, not that the type changed. No dataChanged is emitted
    // here, so the callback's owner must refresh the view.
    m_retype(index.row(), value.toString());
    return true;
}

InSceneTypeDelegate::InSceneTypeDelegate(QStringList labels, QObject* parent)
    : QStyledItemDelegate(parent), m_labels(std::move(labels))
{
}

QWidget* InSceneTypeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Text typed and confirmed with Enter is not added to the offered labels.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(m_labels);
    return combo;
}

void InSceneTypeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString shown = index.data(Qt::EditRole).toString();
        // Text that is no label gives index -1, which selects nothing. Changing the index also
        // changes the edit text, so the cell's own text is set after it.
        combo->setCurrentIndex(int(m_labels.indexOf(shown)));
        combo->setEditText(shown);
    }
}

void InSceneTypeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
}
