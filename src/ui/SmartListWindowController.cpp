/*
 * Edits a note's comma-separated item text in a dialog and learns new items from what is typed.
 * The constructor fills m_allItems with the borrowed records; refreshItems derives m_items from
 * them, and its order is also the row order of the list view, so a selected row is an index into
 * m_items. Double click, end of typing and delete each change the note or the records and then
 * call refreshItems again. On closing, pending typing is stored first, then the records go back,
 * and m_closed keeps later editing signals from writing.
 */
#include "ui/SmartListWindowController.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/SmartListItem.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/SmartListLearning.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui_SmartListWindowController.h"

#include <QCloseEvent>
#include <QStringListModel>

namespace
{

// An unset text reads as an empty one, so the code below has a single empty case to handle.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

} // namespace

SmartListWindowController::SmartListWindowController(Production* production,
                                                     std::shared_ptr<SceneCharacterNote> sceneCharacterNote,
                                                     QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SmartListWindowController>()), m_production(production),
      m_note(std::move(sceneCharacterNote)), m_allItems(production, &ProductionCache::releaseSmartListItems)
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    m_model = new QStringListModel(this);
    m_ui->lstUnused->setModel(m_model);
    // One flag stands for three conditions: whoever has tested it may use m_note and m_production
    // without a null check of its own.
    m_writable = m_production && m_note && m_production->permanentListsWritable();

    connect(m_ui->cmdDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this,
            [this] { runGuarded([this] { deleteSmartListItem(); }); });
    connect(m_ui->lstUnused, &QListView::doubleClicked, this,
            [this] { runGuarded([this] { addSelectedItem(); }); });
    // setModel creates the view's selection model, so this connection must come after it; setting
    // another model later would leave the connection on the old selection model.
    connect(m_ui->lstUnused->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateDeleteButton(); });
    // The field counts as modified only after the user typed, as setText clears the flag. Leaving
    // an untouched field therefore saves nothing.
    connect(m_ui->tfCurrentlySelected, &QLineEdit::editingFinished, this, [this] {
        if (!m_closed && m_ui->tfCurrentlySelected->isModified())
            runGuarded([this] { controlTextDidEndEditing(); });
    });

    m_ui->tfCurrentlySelected->setReadOnly(!m_writable);
    if (m_note) {
        m_ui->tfCurrentlySelected->setText(text(m_note->itemsNotes()));
        // Must run before refreshItems below, which filters the records this call puts in the
        // list.
        if (m_production)
            m_production->retainSmartListItems(m_allItems.records(), m_note->characterID(),
                                               m_note->departmentID());
        setWindowTitle(titleFor(m_production, *m_note) +
                       (m_writable ? QString() : QString::fromLatin1(DocumentDelegate::ReadOnlyMarker)));
    }
    refreshItems();
    updateDeleteButton();
}

SmartListWindowController::~SmartListWindowController()
{
    // A picker let go without a close is hidden by its base class after its form has gone: the
    // field's end of editing must not come back here then.
    m_closed = true;
    m_ui->tfCurrentlySelected->disconnect(this);
    // The members, m_ui among them, are destroyed before the QDialog base takes the child widgets
    // down. A selection change sent that late would reach updateDeleteButton with no form to read.
    m_ui->lstUnused->selectionModel()->disconnect(this);
}

QString SmartListWindowController::titleFor(Production* production, const SceneCharacterNote& note)
{
    QString title;
    if (note.characterID() != 0 && production) {
        Borrowing<Character> character(production, &ProductionCache::releaseCharacters);
        production->retainCharacter(character.records(), note.characterID());
        if (const auto found = character.first())
            title =
                QStringLiteral("%1 - %2 - ").arg(found->characterNumber()).arg(text(found->characterName()));
    }
    // A note without a character, or whose character is gone, is the department's general note.
    if (title.isEmpty())
        title = LocalizedStrings::text("GENERAL") + QLatin1Char(' ');
    // The order is fixed by the department numbers, which start at 1: department 2 reads index 1,
    // "HAIR". Any other number outside 1 to 4 leaves the title without a department part.
    static const char* const departments[] = {"WARDROBE", "HAIR", "MAKEUP", "PROPS"};
    if (note.departmentID() >= 1 && note.departmentID() <= 4)
        title += LocalizedStrings::text(departments[note.departmentID() - 1]) + QLatin1Char(' ') +
                 LocalizedStrings::text("ITEMS");
    return title;
}

// The list itself is handed out, not a copy: it grows and shrinks as items are remembered and
// deleted, and is given back on closing.
const QList<std::shared_ptr<SmartListItem>>& SmartListWindowController::allItems() const
{
    return const_cast<Borrowing<SmartListItem>&>(m_allItems).records();
}

QLineEdit* SmartListWindowController::tfCurrentlySelected() const
{
    return m_ui->tfCurrentlySelected;
}

QListView* SmartListWindowController::lstUnused() const
{
    return m_ui->lstUnused;
}

QPushButton* SmartListWindowController::cmdDelete() const
{
    return m_ui->cmdDelete;
}

QPushButton* SmartListWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

// Rebuilds the rows from scratch. With the text "Hat,Scarf" and the remembered items "Hat",
// "scarf" and "Gloves", only "Gloves" stays. The stored text of the note is compared, not the
// field, so typing has to be stored before it can affect the rows.
void SmartListWindowController::refreshItems()
{
    m_items.clear();
    const QString mentioned = m_note ? text(m_note->itemsNotes()).toUpper() : QString();
    for (const auto& item : std::as_const(m_allItems.records())) {
        const QString description = text(item->description());
        if (description.isEmpty() || !mentioned.contains(description.toUpper()))
            m_items.append(item);
    }
    record::stableSort(m_items, &SmartListItem::sortByDescription);
    QStringList rows;
    for (const auto& item : std::as_const(m_items))
        rows.append(text(item->description()));
    m_model->setStringList(rows);
    // Setting the string list resets the model, and the selection model drops its selection on a
    // reset without sending selectionChanged. The button has to be brought up to date by hand.
    updateDeleteButton();
}

// Gives -1 for no selection and also for several selected rows, so callers act on exactly one item
// or on none.
int SmartListWindowController::selectedRow() const
{
    const QModelIndexList rows = m_ui->lstUnused->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.constFirst().row() : -1;
}

void SmartListWindowController::updateDeleteButton()
{
    m_ui->cmdDelete->setEnabled(m_writable && selectedRow() >= 0);
}

void SmartListWindowController::addSelectedItem()
{
    const int row = selectedRow();
    if (!m_writable || row < 0 || row >= m_items.size())
        return;
    // What is being typed counts first.
    if (m_ui->tfCurrentlySelected->isModified())
        controlTextDidEndEditing();
    const QString description = text(m_items.at(row)->description());
    // Read after the typing was stored above, so the new item is appended to what the user just
    // typed; an earlier reading would lose it.
    const QString current = text(m_note->itemsNotes());
    // Joined by a bare comma: "Hat" and "Scarf" give "Hat,Scarf", while an empty text becomes just
    // "Scarf" with no leading comma.
    const QString joined = current.isEmpty() ? description : current + QLatin1Char(',') + description;
    m_note->setItemsNotes(joined);
    // Setting the text also clears the modified flag, so leaving the field afterwards does not
    // store the same text again.
    m_ui->tfCurrentlySelected->setText(joined);
    m_note->save();
    refreshItems();
    m_ui->lstUnused->clearSelection();
}

void SmartListWindowController::controlTextDidEndEditing()
{
    if (!m_writable)
        return;
    QLineEdit* field = m_ui->tfCurrentlySelected;
    // Cleared before the work starts, so that a further end of editing, or the check made on
    // closing, does not handle the same typing twice.
    field->setModified(false);
    const QString typed = field->text();
    m_note->setItemsNotes(typed);
    m_note->save();
    // A reference, as items appended in the loop must be seen by the next pieces: typing "Hat,
    // hat" adds "Hat" for the first piece and finds it again for the second.
    QList<std::shared_ptr<SmartListItem>>& all = m_allItems.records();
    for (const QString& piece : typed.split(QLatin1Char(','))) {
        const QString wanted = smartListComparable(piece);
        const bool remembered = std::any_of(all.cbegin(), all.cend(), [&](const auto& item) {
            return smartListComparable(text(item->description())) == wanted;
        });
        if (remembered)
            continue;
        auto item = std::make_shared<SmartListItem>();
        item->setCharacterID(m_note->characterID());
        item->setItemType(m_note->departmentID());
        // Only the surrounding blanks go; the letter case is kept as typed although the comparison
        // ignores it.
        item->setDescription(piece.trimmed());
        item->insertIntoDatabase(m_production);
        // The picker holds it like the items it borrowed; it goes back with them.
        item->setUserCount(item->userCount() + 1);
        m_production->smartListItems().append(item);
        all.append(item);
    }
    refreshItems();
}

void SmartListWindowController::deleteSmartListItem()
{
    const int row = selectedRow();
    if (!m_writable || row < 0 || row >= m_items.size())
        return;
    // This copy keeps the item alive while it is taken out of both lists and until the store has
    // released it.
    const std::shared_ptr<SmartListItem> item = m_items.at(row);
    item->deleteFromDatabase();
    m_items.removeAt(row);
    // The item is released singly below, so it must leave the borrowed list; otherwise giveBack
    // would return it once more on closing.
    m_allItems.records().removeAll(item);
    m_production->releaseSmartListItems({item}, true);
    refreshItems();
}

void SmartListWindowController::windowWillClose()
{
    if (m_ui->tfCurrentlySelected->isModified())
        controlTextDidEndEditing();
}

void SmartListWindowController::done(int result)
{
    if (!m_closed) {
        // The order matters: storing the typing may append to the borrowed list, so it has to
        // happen before giveBack. m_closed is set before QDialog::done hides the window, as the
        // field can lose the keyboard then and report an end of editing.
        runGuarded([this] { windowWillClose(); });
        m_closed = true;
        m_allItems.giveBack();
        m_items.clear();
        m_model->setStringList({});
    }
    QDialog::done(result);
}

void SmartListWindowController::closeEvent(QCloseEvent* event)
{
    event->accept();
    // reject() leads to done(), so the window's close button takes the same path as the Done
    // button.
    reject();
}
