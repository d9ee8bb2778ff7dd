#pragma once

#include "editors/ListTableModel.h"

#include <QString>

#include <memory>

class QTableView;
class QWidget;

// What the production list windows share: their table, its selection and in-place editing, and
// the yes/no question they ask before a change.
namespace listwindow
{

// The source of a window's table model: the row count, and each cell's text, edit and
// editability from the window's own members.
template <class Window>
ListTableModel::Source
tableSource(Window* window, std::function<int()> rowCount, QString (Window::*text)(int, const QString&) const,
            void (Window::*setValue)(int, const QString&, const QVariant&), bool (Window::*writable)() const)
{
    ListTableModel::Source source;
    source.rowCount = std::move(rowCount);
    source.text = [window, text](int row, const QString& column) { return (window->*text)(row, column); };
    source.setValue = [window, setValue](int row, const QString& column, const QVariant& value) {
        (window->*setValue)(row, column, value);
    };
    source.editable = [window, writable](const QString&) { return (window->*writable)(); };
    return source;
}

// A record the window has just written: held once more, by the production's loaded list and by
// the window's own.
template <class Record, class Loaded, class Shown>
void holdNew(const std::shared_ptr<Record>& record, Loaded& loaded, Shown& shown)
{
    record->setUserCount(record->userCount() + 1);
    loaded.append(record);
    shown.append(record);
}

// Shows the model without row numbers, its cells edited by a double click, F2 or typing, and calls
// selectionChanged whenever the selection changes.
void setUpTable(QTableView* table, ListTableModel* model, QObject* context,
                const std::function<void()>& selectionChanged);
// Takes the focus from whatever has it in the window, which ends an edit in progress.
void endEditing(QWidget* window);
// The first selected row, -1 when none.
int selectedRow(const QTableView* table);
// Selects the row and scrolls to it; a row outside the table is passed over.
void selectRow(QTableView* table, int row);
// Selects the row and opens the editor of its cell in the column.
void beginEditing(QTableView* table, int row, int column);
// The question with No and Yes; answers true for Yes.
bool askYes(const QString& title, const QString& message);

} // namespace listwindow
