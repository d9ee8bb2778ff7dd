#include "editors/ListWindow.h"

#include "platform/core/LocalizedStrings.h"
#include "ui/AlertWindowController.h"
#include "ui/TableEditing.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>

namespace listwindow
{

namespace
{

// A check-box cell that a click anywhere in it ticks or clears, not only a click on the box.
class CheckCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const Qt::ItemFlags flags = index.flags();
        if (event->type() == QEvent::MouseButtonRelease && (flags & Qt::ItemIsUserCheckable) &&
            (flags & Qt::ItemIsEnabled)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
                const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
};

} // namespace

void setUpTable(QTableView* table, ListTableModel* model, QObject* context,
                const std::function<void()>& selectionChanged)
{
    table->setModel(model);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    auto* checkCells = new CheckCellDelegate(table);
    for (const QString& column : model->checkColumns())
        if (const int at = model->columnForId(column); at >= 0)
            table->setItemDelegateForColumn(at, checkCells);
    keepEditsInPlace(table);
    QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, context,
                     [selectionChanged] { selectionChanged(); });
}

void endEditing(QWidget* window)
{
    if (QWidget* focus = window ? window->focusWidget() : nullptr)
        focus->clearFocus();
}

int selectedRow(const QTableView* table)
{
    const QModelIndexList rows =
        table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void selectRow(QTableView* table, int row)
{
    if (!table->model() || row < 0 || row >= table->model()->rowCount())
        return;
    table->selectRow(row);
    table->scrollTo(table->model()->index(row, 0));
}

void beginEditing(QTableView* table, int row, int column)
{
    if (row < 0)
        return;
    selectRow(table, row);
    const QModelIndex cell = table->model()->index(row, column);
    table->setCurrentIndex(cell);
    table->edit(cell);
}

bool askYes(const QString& title, const QString& message)
{
    return AlertWindowController::run(title, message, LocalizedStrings::text("NO"),
                                      LocalizedStrings::text("YES"), QString(), 1) == 2;
}

} // namespace listwindow
