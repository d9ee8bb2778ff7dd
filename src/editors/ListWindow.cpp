/*
 * Gives the list windows their table behaviour and their common life cycle. The free functions act
 * on whatever table they are given. The controller adds the order of calls: a derived constructor
 * places its form, creates m_model and then calls setUpList, which ties table, model and Done
 * together. Edits go from the view through the model to the window's own setter, so a pending edit
 * has to be ended before rows are read, removed or given back.
 */
#include "editors/ListWindow.h"

#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditorWindow.h"
#include "ui/TableEditing.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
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
        // The flags come from the index, so a cell the model makes uncheckable or disabled falls
        // through to the standard handling below.
        const Qt::ItemFlags flags = index.flags();
        if (event->type() == QEvent::MouseButtonRelease && (flags & Qt::ItemIsUserCheckable) &&
            (flags & Qt::ItemIsEnabled)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
                // The new state is the opposite of what the model shows now. A returned click is
                // answered here and does not reach the base class, which would otherwise toggle
                // the box a second time.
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
    // One delegate serves all check columns. The table is its parent and deletes it, since
    // setItemDelegateForColumn takes no ownership.
    auto* checkCells = new CheckCellDelegate(table);
    // A check column that is not among the model's identifiers gives -1 and is skipped.
    for (const QString& column : model->checkColumns())
        if (const int at = model->columnForId(column); at >= 0)
            table->setItemDelegateForColumn(at, checkCells);
    keepEditsInPlace(table);
    // This has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would miss it.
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
    // A table that was never given a model has no selection model, and counts as having nothing
    // selected.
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
    // Only a negative row is stopped here. The table must have a model by now, because index is
    // called on it without a check.
    if (row < 0)
        return;
    selectRow(table, row);
    const QModelIndex cell = table->model()->index(row, column);
    table->setCurrentIndex(cell);
    table->edit(cell);
}

bool askYes(const QString& title, const QString& message)
{
    // YES is the second button and answers 2, so any other result counts as No.
    return AlertWindowController::run(title, message, LocalizedStrings::text("NO"),
                                      LocalizedStrings::text("YES"), QString(), 1) == 2;
}

} // namespace listwindow

// Only the pointer to titleKey is kept, so the text must outlive the controller, as a string
// literal does. m_model stays null until the derived constructor sets it.
ListWindowController::ListWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                                           Production* production, const char* titleKey)
    : WindowController(windowNibName), m_documentDelegate(documentDelegate), m_production(production),
      m_titleKey(titleKey)
{
}

ListWindowController::~ListWindowController() = default;

QMainWindow* ListWindowController::placeForm(QWidget* form, QPushButton* done)
{
    QMainWindow* window = editors::makeFormWindow(windowNibName(), form);
    setWindow(window);
    m_done = done;
    m_done->setText(LocalizedStrings::text("DONE"));
    return window;
}

// m_model and m_done must be set before this call, as both are used at once.
void ListWindowController::setUpList(QTableView* table, const std::function<void()>& selectionChanged,
                                     std::function<void()> giveBack)
{
    m_table = table;
    listwindow::setUpTable(table, m_model, this, selectionChanged);
    connect(m_done, &QPushButton::clicked, this, &ListWindowController::done);
    connect(this, &WindowController::windowWillClose, this, [this, giveBack = std::move(giveBack)] {
        // The order matters: the edit is ended while its row still exists, then the rows are given
        // back, then the model reads the emptied list, and last the table lets go of the model.
        endEditing();
        if (giveBack) {
            giveBack();
            m_model->reload();
        }
        m_table->setModel(nullptr);
    });
}

QString ListWindowController::windowTitleForDocumentDisplayName() const
{
    return editors::documentWindowTitle(m_documentDelegate, LocalizedStrings::text(m_titleKey), true);
}

bool ListWindowController::writable() const
{
    // A window without a production is read-only, so callers may use m_production once this has
    // answered true.
    return m_production && m_production->permanentListsWritable();
}

void ListWindowController::endEditing()
{
    listwindow::endEditing(window());
}

int ListWindowController::selectedRow() const
{
    return listwindow::selectedRow(m_table);
}

void ListWindowController::selectRow(int row)
{
    listwindow::selectRow(m_table, row);
}

void ListWindowController::done()
{
    endEditing();
    close();
}
