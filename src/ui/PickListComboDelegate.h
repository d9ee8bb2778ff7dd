#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Where the combo-box cells of a table take their items: the window chooses the list by the
// cell's tag.
class ComboItemSource
{
public:
    virtual ~ComboItemSource() = default;
    virtual QStringList comboItems(int tag) const = 0;
    // The index of the item that the text names, -1 when none does.
    virtual int indexOfItem(int tag, const QString& text) const = 0;
};

// The editor of a table's combo-box cells: an editable combo box filled from the source by the
// column's tag (the header's tagRole); a column without a tag gets the plain line editor. What is
// typed is committed as typed; an item it names is selected as the user types.
class PickListComboDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    PickListComboDelegate(const ComboItemSource* source, int tagRole, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int tagOf(const QModelIndex& index) const;

    const ComboItemSource* m_source = nullptr;
    int m_tagRole = 0;
};
