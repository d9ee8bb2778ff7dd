#pragma once

#include "editors/ListTableModel.h"
#include "platform/widgets/WindowController.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class DocumentDelegate;
class Production;
class QMainWindow;
class QPushButton;
class QTableView;

// What the production list windows share: their table, its selection and in-place editing, and
// the yes/no question they ask before a change.
namespace listwindow
{

// The source of a window's table model: the row count, and each cell's text, edit and
// editability from the window's own members.
template <class Window, class Base>
ListTableModel::Source
tableSource(Window* window, std::function<int()> rowCount, QString (Window::*text)(int, const QString&) const,
            void (Window::*setValue)(int, const QString&, const QVariant&), bool (Base::*writable)() const)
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

// A production list window (characters, participants, locations): its document and production,
// its one table over its model, its title, Done, and what it does when it closes. Every change is
// refused while the production may not be changed.
class ListWindowController : public WindowController
{
    Q_OBJECT

public:
    ~ListWindowController() override;

    ListTableModel* model() const { return m_model; }
    Production* production() const { return m_production; }
    // "<file name> - <the list's name>", marked while the production may not be changed.
    QString windowTitleForDocumentDisplayName() const;
    int selectedRow() const;
    void selectRow(int row);
    // Ends the edit in progress and closes the window.
    void done();

protected:
    ListWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                         Production* production, const char* titleKey);

    // Lays the Designer form out in the controller's window and names its Done button; answers
    // the window.
    template <class Form> QMainWindow* setUpForm(Form& ui)
    {
        auto* form = new QWidget;
        ui.setupUi(form);
        return placeForm(form, ui.cmdDone);
    }
    // Shows m_model in the table (listwindow::setUpTable, selectionChanged on every change of the
    // selection) and connects Done. Closing ends the edit in progress, gives the window's rows back
    // through giveBack (none for a window over the store's own list), shows the table emptied and
    // takes the model from it.
    void setUpList(QTableView* table, const std::function<void()>& selectionChanged,
                   std::function<void()> giveBack);
    bool writable() const;
    void endEditing();

    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    ListTableModel* m_model = nullptr;

private:
    QMainWindow* placeForm(QWidget* form, QPushButton* done);

    const char* m_titleKey;
    QPushButton* m_done = nullptr;
    QTableView* m_table = nullptr;
};
