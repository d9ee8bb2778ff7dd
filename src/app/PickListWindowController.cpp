/*
 * Runs the dialog that edits one pick list, either of the master or of an open production. The
 * public constructors share a private one that builds the form, then find the pick lists, make the
 * PickListRows adapter and finish in windowDidLoad(). Button clicks run inside runGuarded() and
 * change the rows; the model is then reloaded and the buttons set again from the selection.
 * Deletes and moves write several rows, so they go through changeAtOnce(), which undoes memory and
 * database together. Every way of closing ends in done(), where an open cell editor is dealt with
 * before the model lets go of the rows.
 */
#include "app/PickListWindowController.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "app/PickListRows.h"
#include "app/PickListTableModel.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/ColorWell.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Savepoint.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/TableEditing.h"
#include "ui_PickListWindowController.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace
{

const QString sourcePath = QStringLiteral("app/PickListWindowController");

// The cells' editors, where Escape closes the window like Done, keeping what was typed, instead of
// throwing the typing away.
class CellDelegate : public QStyledItemDelegate
{
public:
    // The window is held by a QPointer, so an editor that outlives it finds null rather than a
    // dead dialog.
    CellDelegate(QDialog* window, QObject* parent) : QStyledItemDelegate(parent), m_window(window) {}

    // A swatch keeps its colour on a selected row: the selection shows around it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // The base class has already painted the cell, and only a selected swatch has had its
        // colour covered by the selection.
        if (!(option.state & QStyle::State_Selected) || index.column() != PickListTableModel::SelectColor)
            return;
        const QVariant swatch = index.data(Qt::BackgroundRole);
        // The swatch is painted again 3 pixels in from each side, which leaves the selection
        // visible as a frame.
        if (swatch.canConvert<QBrush>())
            painter->fillRect(option.rect.adjusted(3, 3, -3, -3), swatch.value<QBrush>());
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The order matters: the text is handed over while the editor is still open, then the
            // editor is closed, and only then the window, whose closing takes the rows away from
            // the model.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (m_window)
                m_window->reject();
            // Answering true ends the key press here; the base class would take Escape as a wish
            // to drop the typing.
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QPointer<QDialog> m_window;
};

// The localized label of each list type.
const char* labelKey(qint64 listType)
{
    // The list type itself is the index, so slot 0 is only a filler. Types 3 and 4 have no list
    // and hold null as well.
    static const char* const keys[] = {
        nullptr,
        "MASTERPARTICIPANTTYPES",
        "PARTICIPANTTYPES",
        nullptr,
        nullptr,
        "MASTERCLIPSELECTTYPES",
        "CLIPSELECTTYPES",
        "MASTERCAMERATYPES",
        "CAMERATYPES",
        "MASTERCAMERAMODETYPES",
        "CAMERAMODETYPES",
        "MASTERSHOTLOOKTYPES",
        "SHOTLOOKTYPES",
        "MASTERFILMSTOCKTYPES",
        "FILMSTOCKTYPES",
        "MASTERSHUTTERANGLETYPES",
        "SHUTTERANGLETYPES",
        "INTEXTTYPES",
    };
    // A caller has to expect null, both outside 1 to 17 and for the two unused numbers.
    return listType >= 1 && listType <= 17 ? keys[listType] : nullptr;
}

// What a delete of an item of a list asks: the in-use test of a production (none for the
// participant types, whose tests come first) with its alert, and the confirmation.
struct DeleteRule {
    // A pointer to a member function lets refusesDelete() ask the right question of the production
    // without a switch of its own.
    bool (Production::*inUse)(qint64);
    const char* inUseTitle;
    const char* inUseMessage;
    const char* productionTitle;
    const char* masterTitle;
    const char* message;
};

// Answers null for a type without a list. refusesDelete() turns that into a refusal, which is why
// confirmsDelete() can use the rule without testing it.
const DeleteRule* deleteRule(qint64 listType)
{
    static const DeleteRule participant{&Production::participantTypeInUse,
                                        "MESSAGE44TITLE",
                                        "MESSAGE45",
                                        "MESSAGE46TITLE",
                                        "MESSAGE47TITLE",
                                        "MESSAGE46"};
    static const DeleteRule select{&Production::selectTypeInUse,
                                   "MESSAGE38TITLE",
                                   "MESSAGE38",
                                   "MESSAGE39TITLE",
                                   "MESSAGE40TITLE",
                                   "MESSAGE39"};
    static const DeleteRule camera{&Production::cameraTypeInUse,
                                   "MESSAGE35TITLE",
                                   "MESSAGE35",
                                   "MESSAGE36TITLE",
                                   "MESSAGE37TITLE",
                                   "MESSAGE36"};
    static const DeleteRule cameraMode{&Production::cameraModeTypeInUse,
                                       "MESSAGE32TITLE",
                                       "MESSAGE32",
                                       "MESSAGE33TITLE",
                                       "MESSAGE34TITLE",
                                       "MESSAGE33"};
    static const DeleteRule shotLook{&Production::shotLookTypeInUse,
                                     "MESSAGE48TITLE",
                                     "MESSAGE48",
                                     "MESSAGE49TITLE",
                                     "MESSAGE50TITLE",
                                     "MESSAGE49"};
    static const DeleteRule filmStock{&Production::filmStockTypeInUse,
                                      "MESSAGE41TITLE",
                                      "MESSAGE41",
                                      "MESSAGE42TITLE",
                                      "MESSAGE43TITLE",
                                      "MESSAGE42"};
    static const DeleteRule shutterAngle{&Production::shutterAngleTypeInUse,
                                         "MESSAGE51TITLE",
                                         "MESSAGE51",
                                         "MESSAGE52TITLE",
                                         "MESSAGE53TITLE",
                                         "MESSAGE52"};
    static const DeleteRule intExt{&Production::intExtInScene, "MESSAGE30TITLE", "MESSAGE30",
                                   "MESSAGE52TITLE",           "MESSAGE52TITLE", "MESSAGE52"};
    // A master number and the production number after it share one rule, so 7 and 8 both give the
    // camera rule. The two differ only in the title, picked in confirmsDelete().
    switch (listType) {
    case 1:
    case 2:
        return &participant;
    case 5:
    case 6:
        return &select;
    case 7:
    case 8:
        return &camera;
    case 9:
    case 10:
        return &cameraMode;
    case 11:
    case 12:
        return &shotLook;
    case 13:
    case 14:
        return &filmStock;
    case 15:
    case 16:
        return &shutterAngle;
    case 17:
        return &intExt;
    default:
        return nullptr;
    }
}

} // namespace

// The part common to both kinds of window: form, model, delegate and signals. No rows exist yet,
// so nothing here may use them; the public constructors supply them afterwards.
PickListWindowController::PickListWindowController(qint64 listType, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::PickListWindowController>()), m_listType(listType)
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    m_model = new PickListTableModel(this);
    m_ui->lstItems->setModel(m_model);
    // Setting a delegate does not give it to the view, so it gets the table as its parent to be
    // deleted with it.
    m_ui->lstItems->setItemDelegate(new CellDelegate(this, m_ui->lstItems));
    keepEditsInPlace(m_ui->lstItems);
    // The description takes what room is left, while the colour and zone columns keep a fixed 80
    // pixels.
    m_ui->lstItems->horizontalHeader()->setSectionResizeMode(PickListTableModel::Description,
                                                             QHeaderView::Stretch);
    for (const int column : {int(PickListTableModel::SelectColor), int(PickListTableModel::SelectZone)})
        m_ui->lstItems->horizontalHeader()->resizeSection(column, 80);

    // Commands run inside the guard because the writes below them report failure by throwing, and
    // an exception must not travel through Qt's signal delivery.
    connect(m_ui->cmdAdd, &QPushButton::clicked, this, [this] { runGuarded([this] { add(); }); });
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, [this] { runGuarded([this] { deleteItem(); }); });
    // Both buttons share one handler and pass themselves along, which is how moveRow() tells up
    // from down.
    for (QPushButton* move : {m_ui->cmdMoveUp, m_ui->cmdMoveDown})
        connect(move, &QPushButton::clicked, this,
                [this, move] { runGuarded([this, move] { moveRow(move); }); });
    connect(m_ui->cmdDone, &QPushButton::clicked, this, &QDialog::accept);
    // The press has already selected the row by the time clicked arrives, so selectColor() can go
    // by the selection.
    connect(m_ui->lstItems, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == PickListTableModel::SelectColor)
            runGuarded([this] { selectColor(); });
    });
    // Connected after setModel(), since that call gives the table a new selection model and a
    // connection to the old one would be lost.
    connect(m_ui->lstItems->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
}

PickListWindowController::PickListWindowController(AppController* appDelegate, qint64 listType,
                                                   QWidget* parent)
    : PickListWindowController(listType, parent)
{
    m_appDelegate = appDelegate;
    m_master = true;
    // The master's lists are opened for this window alone and owned by it. Without an application
    // controller or an opened master, the window still comes up, but empty and with its commands
    // disabled.
    if (appDelegate)
        m_ownPickLists = appDelegate->openMasterForChange(LocalizedStrings::text("MASTERPREFERENCES"));
    m_pickLists = m_ownPickLists.get();
    // The null production marks this as the master, so only odd list types give rows here.
    if (m_pickLists)
        m_rows = PickListRows::forListType(listType, m_pickLists, nullptr);
    windowDidLoad("MASTERPREFERENCES", "MASTERPREFERENCESMESSAGE", false);
}

PickListWindowController::PickListWindowController(Document* documentDelegate, qint64 listType,
                                                   QWidget* parent)
    : PickListWindowController(listType, parent)
{
    m_documentDelegate = documentDelegate;
    Production* production = documentDelegate ? documentDelegate->currentProduction() : nullptr;
    // These pick lists belong to the production and are only borrowed, so the destructor leaves
    // them alone.
    m_pickLists = production ? production->pickLists() : nullptr;
    if (m_pickLists)
        m_rows = PickListRows::forListType(listType, m_pickLists, production);
    windowDidLoad("PRODUCTIONPREFERENCES", "PRODUCTIONPREFERENCESMESSAGE", true);
}

PickListWindowController::~PickListWindowController()
{
    // The base class hides an editor let go without a close after the form has gone.
    m_closed = true;
    // The table and its selection model are children of the dialog and are destroyed after this
    // class's members. Cutting the connection keeps a late selection change from reaching a
    // handler that uses the form and the rows.
    m_ui->lstItems->selectionModel()->disconnect(this);
    // The model also outlives the members and holds a plain pointer to the rows, so it has to let
    // go before they are destroyed.
    m_model->setRows(nullptr, false);
    // The adapter refers to a list inside the pick lists, so it goes before those are emptied.
    m_rows.reset();
    // The master's lists go with the editor, and with them its connection to the master file.
    if (m_ownPickLists)
        m_ownPickLists->removeAllObjects();
}

void PickListWindowController::windowDidLoad(const char* titleKey, const char* instructionKey,
                                             bool readOnlyTitle)
{
    // Settled before prepTableView(), which passes it on to the model and to the button states.
    m_writable = m_pickLists && m_pickLists->isWritable();
    // The read-only marker is added only for a production that was found but may not be written;
    // with no pick lists at all the title stays plain.
    setWindowTitle(LocalizedStrings::text(titleKey) + (readOnlyTitle && m_pickLists && !m_writable
                                                           ? QString::fromLatin1(Document::ReadOnlyMarker)
                                                           : QString()));
    m_ui->lblInstruction->setText(LocalizedStrings::text(instructionKey));
    m_ui->cmdAdd->setEnabled(m_writable && m_rows);
    prepTableView();
}

bool PickListWindowController::isLoaded() const
{
    return m_pickLists != nullptr;
}

PickLists* PickListWindowController::pickLists() const
{
    return m_pickLists;
}

void PickListWindowController::prepTableView()
{
    QTableView* table = m_ui->lstItems;
    const bool listed = m_rows != nullptr;
    // The model always has three columns; those that mean nothing for this list are hidden, not
    // removed, so column numbers are the same for every list type.
    table->setColumnHidden(PickListTableModel::SelectColor, !(listed && hasColor()));
    table->setColumnHidden(PickListTableModel::SelectZone,
                           !(listed && (m_listType == 11 || m_listType == 12)));
    const char* key = listed ? labelKey(m_listType) : nullptr;
    m_ui->lblList->setText(key ? LocalizedStrings::text(key) : QString());
    // Int/ext words keep alphabetical order.
    const bool movable = !(listed && !m_rows->hasSortOrder());
    // Without any rows the move buttons stay visible, and the last call below disables them.
    m_ui->cmdMoveUp->setVisible(movable);
    m_ui->cmdMoveDown->setVisible(movable);
    m_model->setRows(m_rows.get(), m_writable);
    // Called by hand because the reset in setRows() clears the selection without sending
    // selectionChanged.
    tableViewSelectionDidChange();
}

int PickListWindowController::selectedRow() const
{
    const QModelIndexList rows = m_ui->lstItems->selectionModel()->selectedRows();
    // Commands work on one row only, so no selection and several selected rows both answer -1.
    return rows.size() == 1 ? rows.constFirst().row() : -1;
}

void PickListWindowController::selectRow(int row)
{
    QTableView* table = m_ui->lstItems;
    table->clearSelection();
    // A row outside the list leaves nothing selected. This comes after the clearing on purpose, so
    // that the old selection does not remain.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, PickListTableModel::Description);
    // The Rows flag is needed because selectedRow() counts only rows selected across all columns.
    table->selectionModel()->setCurrentIndex(index,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollTo(index);
}

void PickListWindowController::beginEditing(int row)
{
    // Also covers an empty list, where row 0 is already out of range and editFirstRow() does
    // nothing.
    if (!m_writable || row < 0 || row >= m_model->rowCount())
        return;
    selectRow(row);
    editAgainSelected(m_ui->lstItems, m_model->index(row, PickListTableModel::Description));
}

void PickListWindowController::editFirstRow()
{
    beginEditing(0);
}

void PickListWindowController::add()
{
    if (!m_rows || !m_writable)
        return;
    // Comes before the new row, because the reset in reload() would discard an editor that is
    // still open.
    commitOpenEditor(m_ui->lstItems);
    // The row has to be taken from the answer: an int/ext value is placed by title and need not be
    // last.
    const qsizetype row = m_rows->add();
    m_model->reload();
    tableViewSelectionDidChange();
    beginEditing(int(row));
}

// Answers true when the delete must not go on, after telling the user why. The tests run from the
// general to the particular: no rule, a default participant type, then use in the production.
bool PickListWindowController::refusesDelete(qint64 key) const
{
    const DeleteRule* rule = deleteRule(m_listType);
    // A type without a rule is refused silently, as there is no text to show for it.
    if (!rule)
        return true;
    const auto refuse = [](const char* title, const char* message) {
        AlertWindowController::notice(LocalizedStrings::text(title), LocalizedStrings::text(message));
        return true;
    };
    // A default type is protected on the master too, so this test stands ahead of the one that
    // needs a production.
    if ((m_listType == 1 || m_listType == 2) && m_pickLists->participantTypeIsDefault(key))
        return refuse("MESSAGE44TITLE", "MESSAGE44");
    // The master's lists have no in-use test: no production is at hand.
    Production* production = m_documentDelegate ? m_documentDelegate->currentProduction() : nullptr;
    // The rule's member pointer is called on the production; for list type 8 this runs
    // cameraTypeInUse(key).
    if (!isMaster() && production && (production->*rule->inUse)(key))
        return refuse(rule->inUseTitle, rule->inUseMessage);
    return false;
}

// Relies on refusesDelete() having passed first, which guarantees that a rule exists for this list
// type.
bool PickListWindowController::confirmsDelete() const
{
    const DeleteRule* rule = deleteRule(m_listType);
    return AlertWindowController::question(
        LocalizedStrings::text(isMaster() ? rule->masterTitle : rule->productionTitle),
        LocalizedStrings::text(rule->message));
}

void PickListWindowController::deleteItem()
{
    const int row = selectedRow();
    if (!m_rows || !m_writable || row < 0)
        return;
    // Done before the savepoint opens, so an edit stored here is not undone if the delete fails.
    commitOpenEditor(m_ui->lstItems);
    // The order spares the user a question about an item that could not be deleted anyway.
    if (refusesDelete(m_rows->key(row)) || !confirmsDelete())
        return;
    // The delete and the renumbering stand or fall together.
    changeAtOnce("pick_list_delete", QStringLiteral("delete"), row, [this, row] {
        m_rows->remove(row);
        // Removing an item leaves a gap in the numbers, which renumbering closes; int/ext values
        // have no numbers to close up.
        if (m_rows->hasSortOrder())
            m_rows->renumber();
    });
    // Reached only on success, as changeAtOnce() throws on failure. The removed row was the
    // selected one, so nothing is selected afterwards and the buttons are set to match.
    m_model->reload();
    tableViewSelectionDidChange();
}

// Runs a change of several writes so that it happens completely or not at all, in the database and
// in memory. The savepoint covers the database, and keep() and restore() cover the list, which the
// savepoint cannot reach.
void PickListWindowController::changeAtOnce(const char* savepointName, const QString& operation, int row,
                                            const std::function<void()>& change)
{
    // Must come before the change, as restore() can only return to what was kept here.
    m_rows->keep();
    try {
        // Declared inside the try block, so on an exception it is destroyed before the handler
        // runs: the database has been put back by the time the list is.
        Savepoint savepoint(m_rows->database(), savepointName,
                            {DatabaseError::SaveFailed, sourcePath, operation});
        change();
        // Without this call the writes do not stand; it may itself fail, which is why it is inside
        // the try block.
        savepoint.commit();
    } catch (const DatabaseError&) {
        m_rows->restore();
        m_model->reload();
        // The reload dropped the selection, so the row the user was working on is selected again.
        selectRow(row);
        // Passed on so that the caller stops before its own reload and selection, and the guard
        // around the command learns of the failure.
        throw;
    }
}

void PickListWindowController::moveRow(const QObject* sender)
{
    const int row = selectedRow();
    if (!m_rows || !m_writable || row < 0 || !m_rows->hasSortOrder())
        return;
    // Any sender but the up button counts as down. With five items, row 2 goes to 1 or 3.
    const int target = sender == m_ui->cmdMoveUp ? row - 1 : row + 1;
    // The first row moved up gives -1 and the last of five moved down gives 5, which equals the
    // size; both are turned away before anything is kept or written.
    if (target < 0 || target >= m_rows->size())
        return;
    commitOpenEditor(m_ui->lstItems);
    changeAtOnce("pick_list_move", QStringLiteral("moveRow"), row, [this, row, target] {
        m_rows->move(row, target);
        // With items A, B, C and A moved down, the list is B, A, C and the saved orders are again
        // 1, 2, 3.
        m_rows->renumber();
    });
    m_model->reload();
    // The selection follows the item, so repeated clicks carry the same one further.
    selectRow(target);
}

// The one place that decides which buttons are enabled. It has to be called by hand after a model
// reset, which changes the selection without a signal.
void PickListWindowController::tableViewSelectionDidChange()
{
    const int row = selectedRow();
    const bool selected = m_writable && m_rows && row >= 0;
    m_ui->cmdDelete->setEnabled(selected);
    const bool several = m_model->rowCount() >= 2;
    // Up needs a row above and down a row below: with three items, row 0 can only go down and row
    // 2 only up.
    m_ui->cmdMoveUp->setEnabled(selected && several && row > 0);
    m_ui->cmdMoveDown->setEnabled(selected && several && row < m_model->rowCount() - 1);
}

void PickListWindowController::selectColor()
{
    const int row = selectedRow();
    if (!m_rows || !m_writable || !hasColor() || row < 0)
        return;
    // Asked before the panel is made, so a row without a colour never opens one.
    const auto c = m_rows->color(row);
    if (!c)
        return;
    // The panel is made on first use and then kept, so its connection is made only once.
    if (!m_colorPanel) {
        m_colorPanel = new QColorDialog(this);
        m_colorPanel->setObjectName(QStringLiteral("colorPanel"));
        m_colorPanel->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons |
                                 QColorDialog::DontUseNativeDialog);
        m_colorPanel->setWindowTitle(LocalizedStrings::text(labelKey(m_listType)));
        // The panel sends a picked colour in steps (its components, then its alpha): the steps of
        // one turn of the event loop are taken as one change, of the colour the panel ends on.
        connect(m_colorPanel, &QColorDialog::currentColorChanged, this, [this] {
            // A step that arrives while a change is waiting adds nothing, since the waiting one
            // reads the colour when it runs.
            if (m_colorChangePending)
                return;
            m_colorChangePending = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before the change is made, so a failed write does not block later picks.
                m_colorChangePending = false;
                // The window may have been closed between the pick and this turn of the event
                // loop, and the model has no rows then.
                if (m_colorPanel && !m_closed)
                    runGuarded([this] { changeColor(m_colorPanel->currentColor()); });
            });
        });
    }
    {
        // Showing the row's present colour is not a pick; without the blocker it would send
        // currentColorChanged and schedule a change.
        const QSignalBlocker quiet(m_colorPanel.data());
        m_colorPanel->setCurrentColor(
            QColor(int(c->red()), int(c->green()), int(c->blue()), int(c->alpha())));
    }
    m_colorPanel->show();
    m_colorPanel->raise();
}

void PickListWindowController::changeColor(const QColor& color)
{
    // The row is the one selected now, not the one the panel was opened on, so with the panel left
    // open a pick goes to the current selection.
    const int row = selectedRow();
    if (!m_rows || !m_writable || !hasColor() || row < 0)
        return;
    const std::array<qint64, 4> whole = ColorWell::components(color);
    const CorvinaColor chosen(whole[0], whole[1], whole[2], whole[3]);
    // The same colour again writes and tells nothing.
    if (m_rows->color(row) == chosen)
        return;
    m_rows->setColor(row, chosen);
    // A single row is refreshed instead of reloading, which keeps the selection and so lets the
    // panel go on working on the same row.
    m_model->refreshRow(row);
    // Posted after the write, so listeners hear only of a colour that has been saved.
    NotificationCenter::defaultCenter().post(QStringLiteral("CameraLineColorChanged"));
}

// The panel object stays once made, so a closed panel is reported as none by its visibility.
QColorDialog* PickListWindowController::colorPanel() const
{
    return m_colorPanel && m_colorPanel->isVisible() ? m_colorPanel.data() : nullptr;
}

void PickListWindowController::windowWillClose()
{
    // Has to come before the rows are taken from the model, because setData() refuses an edit once
    // they are gone.
    commitOpenEditor(m_ui->lstItems);
    m_model->setRows(nullptr, false);
    if (m_colorPanel)
        m_colorPanel->close();
}

// accept(), reject() and closeEvent() all lead here, so this is the one place for work at closing.
void PickListWindowController::done(int result)
{
    // The mark is set before the work starts, so a second call made meanwhile or later skips it
    // and only passes the result on.
    if (!m_closed) {
        m_closed = true;
        runGuarded([this] { windowWillClose(); });
    }
    QDialog::done(result);
}

void PickListWindowController::closeEvent(QCloseEvent* event)
{
    // The close is accepted and then treated like a rejected dialog, so the window frame's close
    // button runs the same steps in done() as the others.
    event->accept();
    reject();
}

// This and the accessors after it hand out the form's own widgets. The dialog owns them, so a
// caller must not delete them or keep them longer than the window.
QLabel* PickListWindowController::lblList() const
{
    return m_ui->lblList;
}

QLabel* PickListWindowController::lblInstruction() const
{
    return m_ui->lblInstruction;
}

QTableView* PickListWindowController::lstItems() const
{
    return m_ui->lstItems;
}

QPushButton* PickListWindowController::cmdAdd() const
{
    return m_ui->cmdAdd;
}

QPushButton* PickListWindowController::cmdDelete() const
{
    return m_ui->cmdDelete;
}

QPushButton* PickListWindowController::cmdMoveUp() const
{
    return m_ui->cmdMoveUp;
}

QPushButton* PickListWindowController::cmdMoveDown() const
{
    return m_ui->cmdMoveDown;
}

QPushButton* PickListWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}
