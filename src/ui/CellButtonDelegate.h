#pragma once

#include <QStyledItemDelegate>

// Paints a table cell as a push button titled with the cell's text (disabled when the model says
// so through its button-enabled role) and reports a click on it with the column's identifier.
class CellButtonDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // enabledRole: the model role that tells whether the button is enabled; 0 for always.
    explicit CellButtonDelegate(int enabledRole = 0, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void cellButtonClicked(const QString& columnId, int row);

private:
    bool isEnabled(const QModelIndex& index) const;

    int m_enabledRole = 0;
};
