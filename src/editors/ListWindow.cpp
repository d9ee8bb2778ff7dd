#include "editors/ListWindow.h"

#include "app/AlertWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "shotlog/TableEditing.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace listwindow
{

void setUpTable(QTableView* table, ListTableModel* model, QObject* context,
                const std::function<void()>& selectionChanged)
{
    table->setModel(model);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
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
