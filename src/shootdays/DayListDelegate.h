#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

// The cells of the shoot-days window's lists: the button columns ("openShot", "showPhotos",
// "cmdCreditScene") are drawn as push buttons titled with the cell's text and report a click on an
// enabled one; a column whose header carries a combo tag is edited in an editable combo box whose
// items the window gives by tag; every other cell edits as text.
class DayListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using ComboItems = std::function<QStringList(int tag)>;

    DayListDelegate(const QStringList& buttonColumns, ComboItems items, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    // An enabled button cell was clicked.
    void buttonClicked(const QModelIndex& index, const QString& identifier);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QString identifier(const QModelIndex& index) const;
    bool isButton(const QModelIndex& index) const;
    int comboTag(const QModelIndex& index) const;

    QStringList m_buttonColumns;
    ComboItems m_items;
};
