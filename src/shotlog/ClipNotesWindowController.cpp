/*
 * Lets the user note the clips of one run in a table whose cells are read straight from the clip
 * objects. A cell edit passes from the model's setData to setObjectValue, which writes and saves
 * the one clip inside runEdit; the buttons that change all clips at once go through saveClips
 * instead. The model keeps no copy of the values, so both paths end in a model reset, and the rows
 * are measured again after a write. Closing the dialog commits the open editor first and only then
 * empties the clip list.
 */
#include "shotlog/ClipNotesWindowController.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CompleteClip.h"
#include "queries/TypedCells.h"
#include "shotlog/TakeTableModel.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/TypedNumbers.h"
#include "ui/AlertWindowController.h"
#include "ui/EditJournal.h"
#include "ui/TableEditing.h"
#include "ui_ClipNotesWindowController.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace
{

// An absent value reads as an empty string, so the table shows no difference between the two.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// A position in this list is the model's column number. Moving an entry means changing
// headerData's titles and the constructor too, which sets widths by number and hides columns 0 and
// 1.
const QStringList& columnIds()
{
    // The two comment columns are at positions 4 and 5: the row height is measured on them.
    static const QStringList ids{QStringLiteral("camera"),      QStringLiteral("tailSlate"),
                                 QStringLiteral("status"),      QStringLiteral("selectType"),
                                 QStringLiteral("comments"),    QStringLiteral("technicalComments"),
                                 QStringLiteral("takeComplete")};
    return ids;
}

// headerData gives these tags to the two columns that choose from a list, and comboItems and
// indexOfItem take them to pick that list. Other columns report 0.
constexpr int StatusTag = 101;
constexpr int SelectTypeTag = 102;

} // namespace

// The dialog's rows, read from the clips each time a cell is shown; edits go to the dialog.
class ClipNotesWindowController::Model : public QAbstractTableModel
{
public:
    Model(ClipNotesWindowController* owner) : QAbstractTableModel(owner), m_owner(owner) {}

    // Nothing changes between the two calls: the reset only makes the view ask for every cell
    // again. It also closes an open editor and drops the selection, which is why setObjectValue
    // has to reopen a refused cell.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_owner->m_clips.size();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : columnIds().size();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row is checked against the current list because endEditing empties that list before
        // it resets the model.
        if (!index.isValid() || index.row() >= m_owner->m_clips.size())
            return {};
        const CompleteClip& row = *m_owner->m_clips[index.row()];
        const Clip* clip = row.clip().get();
        const QString& id = columnIds()[index.column()];
        // The tail slate is a check box without text, so it answers the check role alone. A row
        // without a clip shows it unchecked.
        if (id == QLatin1String("tailSlate")) {
            if (role == Qt::CheckStateRole)
                return clip && clip->tailSlate() != 0 ? Qt::Checked : Qt::Unchecked;
            return {};
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        if (id == QLatin1String("camera"))
            return row.camera() ? text(row.camera()->cameraTypeDescription()) : QString();
        // The camera comes from the row itself and is shown even without a clip; the cells below
        // need one and stay empty.
        if (!clip)
            return {};
        if (id == QLatin1String("status"))
            return text(clip->clipStatus());
        // The text is looked up from the stored ID, not taken from the description the clip also
        // carries. Without pick lists the cell is blank.
        if (id == QLatin1String("selectType")) {
            const PickLists* lists = m_owner->m_production ? m_owner->m_production->pickLists() : nullptr;
            return lists ? lists->selectTypeDescriptionForID(clip->selectTypeID()) : QString();
        }
        if (id == QLatin1String("comments"))
            return text(clip->selectComments());
        if (id == QLatin1String("technicalComments"))
            return text(clip->technicalComments());
        // Only takeComplete is left here, and it is shown as its number.
        return static_cast<qlonglong>(clip->takeComplete());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnIds().size())
            return QAbstractTableModel::headerData(section, orientation, role);
        const QString& id = columnIds()[section];
        if (role == TakeTableModel::ColumnIdRole)
            return id;
        if (role == TakeTableModel::TagRole)
            return id == QLatin1String("status")       ? StatusTag
                   : id == QLatin1String("selectType") ? SelectTypeTag
                                                       : 0;
        if (role != Qt::DisplayRole)
            return {};
        // One title per entry of columnIds, in the same order, since both are read with the same
        // section number.
        static const QStringList titles{QStringLiteral("Cam"),      QStringLiteral("Tail"),
                                        QStringLiteral("Status"),   QStringLiteral("Select"),
                                        QStringLiteral("Comments"), QStringLiteral("Technical Comments"),
                                        QStringLiteral("Complete")};
        return titles[section];
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const QString& id = columnIds()[index.column()];
        const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (id == QLatin1String("camera"))
            return flags;
        // Leaving out ItemIsEditable keeps a text editor from opening over the check box.
        if (id == QLatin1String("tailSlate"))
            return flags | Qt::ItemIsUserCheckable;
        return flags | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole))
            return false;
        QVariant edited = value;
        // A click arrives as a Qt::CheckState, in which Checked is 2; the clip stores 1 or 0.
        if (role == Qt::CheckStateRole)
            edited = value.toInt() == Qt::Checked ? 1 : 0;
        // No dataChanged is needed afterwards, because setObjectValue resets the model on every
        // way out, also when it takes nothing.
        m_owner->setObjectValue(index.row(), columnIds()[index.column()], edited);
        return true;
    }

private:
    ClipNotesWindowController* m_owner;
};

// The list is copied but its pointers are shared, so edits change the caller's own CompleteClip
// objects.
ClipNotesWindowController::ClipNotesWindowController(Production* production,
                                                     const QList<std::shared_ptr<CompleteClip>>& clips,
                                                     const QString& takeNotes, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ClipNotesWindowController>()), m_production(production),
      m_clips(clips), m_takeNotes(takeNotes)
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    m_model = new Model(this);
    m_ui->lstCameras->setModel(m_model);
    m_ui->lstCameras->setItemDelegate(new PickListComboDelegate(this, TakeTableModel::TagRole, this));
    keepEditsInPlace(m_ui->lstCameras);
    m_ui->lstCameras->setWordWrap(true);
    m_ui->lstCameras->horizontalHeader()->setStretchLastSection(false);
    m_ui->lstCameras->setColumnWidth(2, 80);
    m_ui->lstCameras->setColumnWidth(3, 100);
    m_ui->lstCameras->setColumnWidth(4, 200);
    m_ui->lstCameras->setColumnWidth(5, 160);
    m_ui->lstCameras->setColumnWidth(6, 70);

    m_segStatus = new QButtonGroup(this);
    m_segStatus->setObjectName(QStringLiteral("segStatus"));
    m_segStatus->setExclusive(true);
    // The position in both arrays becomes the button's id, and allStatusChanged uses that id as an
    // index into its own list, so all three must keep one order. The hold button is third, gets id
    // 2, and id 2 writes "Hold".
    const QList<QPushButton*> segments{m_ui->segActive, m_ui->segCircle, m_ui->segHold, m_ui->segIgnore};
    const char* keys[] = {"ACTIVE", "CIRCLE", "HOLD", "IGNORE"};
    for (int i = 0; i < segments.size(); ++i) {
        segments[i]->setText(LocalizedStrings::text(keys[i]));
        m_segStatus->addButton(segments[i], i);
    }
    // idClicked also comes when the segment already chosen is clicked, so a status can be applied
    // to all clips again after single rows were changed.
    connect(m_segStatus, &QButtonGroup::idClicked, this, [this] { allStatusChanged(); });
    connect(m_ui->cmdAllComplete, &QPushButton::clicked, this, &ClipNotesWindowController::allTakesComplete);
    connect(m_ui->cmdCopyTakeNotes, &QPushButton::clicked, this, &ClipNotesWindowController::copyTakeNotes);
    connect(m_ui->cmdDone, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // A new column width wraps the comments differently, so the heights no longer fit.
    connect(m_ui->lstCameras->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { measureRows(); });

    m_ui->lblInstruction->setText(LocalizedStrings::text("CLIPNOTESINSTRUCTIONS"));
    m_ui->cmdAllComplete->setText(LocalizedStrings::text("ALLTAKESCOMPLETE"));
    m_ui->cmdCopyTakeNotes->setText(LocalizedStrings::text("COPYTAKENOTES"));
    m_ui->cmdDone->setText(LocalizedStrings::text("DONE"));
    m_ui->cmdCopyTakeNotes->setEnabled(!m_takeNotes.isEmpty());

    // A wild track has no camera and no tail slate to note.
    const bool wildTrack = !m_clips.isEmpty() && m_clips.first()->shot() &&
                           text(m_clips.first()->shot()->shotType()).toUpper() == QLatin1String("WILD TRACK");
    // The first clip's shot decides for the whole table, with case ignored: "Wild Track" matches
    // as well.
    const int narrow = wildTrack ? 0 : NarrowColumnWidth;
    m_ui->lstCameras->setColumnHidden(0, wildTrack);
    m_ui->lstCameras->setColumnHidden(1, wildTrack);
    m_ui->lstCameras->setColumnWidth(0, narrow);
    m_ui->lstCameras->setColumnWidth(1, narrow);
    measureRows();
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
ClipNotesWindowController::~ClipNotesWindowController() = default;

QTableView* ClipNotesWindowController::lstCameras() const
{
    return m_ui->lstCameras;
}

QPushButton* ClipNotesWindowController::cmdCopyTakeNotes() const
{
    return m_ui->cmdCopyTakeNotes;
}

QPushButton* ClipNotesWindowController::cmdAllComplete() const
{
    return m_ui->cmdAllComplete;
}

QPushButton* ClipNotesWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

QLabel* ClipNotesWindowController::lblInstruction() const
{
    return m_ui->lblInstruction;
}

// A missing production counts as read-only, so code past this check may use m_production without
// testing it.
bool ClipNotesWindowController::readOnly() const
{
    return !m_production || !m_production->permanentListsWritable();
}

// Applies one change to each row that has a clip, all within a single runEdit. When read-only it
// writes nothing but still refreshes the table.
void ClipNotesWindowController::saveClips(const std::function<void(CompleteClip&)>& change)
{
    if (!readOnly()) {
        EditJournal journal;
        runEdit(m_production, journal, [&] {
            for (const auto& row : m_clips) {
                if (!row->clip())
                    continue;
                // This must come before the change, so that the journal is given the clip with its
                // old values.
                journal.keep(row->clip());
                change(*row);
                row->clip()->save();
            }
        });
    }
    m_model->reload();
    measureRows();
}

void ClipNotesWindowController::allStatusChanged()
{
    // These fixed words are what gets stored, not the localized labels on the segments.
    static const char* const statuses[] = {"Active", "Circle", "Hold", "Ignore"};
    const int segment = m_segStatus->checkedId();
    // checkedId is -1 while no segment is chosen.
    if (segment < 0 || segment > 3)
        return;
    const QString status = QString::fromLatin1(statuses[segment]);
    saveClips([&status](CompleteClip& row) { row.clip()->setClipStatus(status); });
}

void ClipNotesWindowController::allTakesComplete()
{
    saveClips([](CompleteClip& row) { row.clip()->setTakeComplete(1); });
}

// The take notes replace the comments each clip already has; nothing is appended.
void ClipNotesWindowController::copyTakeNotes()
{
    saveClips([this](CompleteClip& row) { row.clip()->setSelectComments(m_takeNotes); });
}

// Takes an edit in three steps: check the row and the right to write, check the typed text, then
// write and save. Each early return reloads the model, so the cell shows the clip's stored value
// again.
void ClipNotesWindowController::setObjectValue(int row, const QString& columnId, const QVariant& value)
{
    if (row < 0 || row >= m_clips.size() || !m_clips[row]->clip() || readOnly()) {
        m_model->reload();
        return;
    }
    const std::shared_ptr<Clip> clip = m_clips[row]->clip();
    const QString typed = value.toString();
    if (const std::optional<typedcells::Refusal> refused = typedcells::refusal(columnId, typed)) {
        AlertWindowController::notice(refused->title, refused->message);
        m_model->reload();
        // The editor that ended this edit is still closing: the cell opens again on the next turn.
        QPointer<QTableView> table = m_ui->lstCameras;
        const int column = int(columnIds().indexOf(columnId));
        // The table is the timer's context, so the call is dropped if the table is gone. If the
        // dialog has closed by then, rowCount is 0 and the row test stops the reopening.
        QTimer::singleShot(0, table, [table, model = m_model, row, column] {
            if (table && row < model->rowCount())
                editAgainSelected(table, model->index(row, column));
        });
        return;
    }
    EditJournal journal;
    // The column id picks the one field to set. A take-complete text that gives no flag is stored
    // as 0.
    runEdit(m_production, journal, [&] {
        journal.keep(clip);
        if (columnId == QLatin1String("tailSlate"))
            clip->setTailSlate(value.toLongLong());
        else if (columnId == QLatin1String("status"))
            clip->setClipStatus(typed);
        else if (columnId == QLatin1String("selectType")) {
            // ID and description are set together because the table shows the text found by ID
            // while the clip keeps its own copy.
            clip->setSelectTypeID(m_production->pickLists()->selectTypeIDForDescription(typed));
            clip->setSelectTypeDescription(typed);
        } else if (columnId == QLatin1String("comments"))
            clip->setSelectComments(typed);
        else if (columnId == QLatin1String("technicalComments"))
            clip->setTechnicalComments(typed);
        else if (columnId == QLatin1String("takeComplete"))
            clip->setTakeComplete(typednumbers::flag(typed).value_or(0));
        clip->save();
    });
    m_model->reload();
    measureRows();
}

int ClipNotesWindowController::heightOfRow(int row) const
{
    const QTableView* table = m_ui->lstCameras;
    const int standard = table->verticalHeader()->defaultSectionSize();
    if (row < 0 || row >= m_model->rowCount())
        return standard;
    const QFontMetrics metrics(table->font());
    int height = standard;
    // With column 4 at 200 pixels the text wraps at 192; if it then needs 48 pixels, the row
    // becomes 54 high, unless the standard height or column 5 asks for more. The lower limit of 1
    // keeps the width positive for a column of 8 pixels or less.
    for (int column : {4, 5}) {
        // The cell's text wrapped at its column's width, less the cell's margins.
        const int width = qMax(1, table->columnWidth(column) - 8);
        const QString cell = m_model->index(row, column).data().toString();
        const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, cell);
        height = qMax(height, bounds.height() + 6);
    }
    return height;
}

// Call this after reload, not before, since the heights come from the text the model returns now.
void ClipNotesWindowController::measureRows()
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_ui->lstCameras->setRowHeight(row, heightOfRow(row));
}

QStringList ClipNotesWindowController::comboItems(int tag) const
{
    if (tag == StatusTag)
        return {LocalizedStrings::text("ACTIVE"), LocalizedStrings::text("CIRCLE"),
                LocalizedStrings::text("HOLD"), LocalizedStrings::text("IGNORE")};
    if (tag == SelectTypeTag && m_production && m_production->pickLists()) {
        QStringList items;
        for (const auto& item : m_production->pickLists()->selectTypes())
            items.append(text(item->description()));
        return items;
    }
    return {};
}

int ClipNotesWindowController::indexOfItem(int tag, const QString& typed) const
{
    // The match is exact, including case, and gives -1 for a text not in the list.
    if (tag == StatusTag)
        return comboItems(tag).indexOf(typed);
    if (tag != SelectTypeTag || !m_production || !m_production->pickLists())
        return -1;
    // comboItems adds one entry per select type in this same order, so a position here is also the
    // position in the combo box.
    const auto& items = m_production->pickLists()->selectTypes();
    return items.indexOf(m_production->pickLists()->selectTypeForDescription(typed));
}

void ClipNotesWindowController::endEditing()
{
    // QDialog's closeEvent can reject the dialog, which leads back through done, so a second pass
    // has to do nothing.
    if (m_closing)
        return;
    m_closing = true;
    // The commit must run while the rows are still there: with an empty list setObjectValue would
    // drop the edit. Afterwards clips() is empty, so a caller needing the rows must hold its own
    // list.
    commitOpenEditor(m_ui->lstCameras);
    // The dialog lets go of its rows.
    m_clips.clear();
    m_model->reload();
}

void ClipNotesWindowController::done(int result)
{
    endEditing();
    QDialog::done(result);
}

void ClipNotesWindowController::closeEvent(QCloseEvent* event)
{
    endEditing();
    QDialog::closeEvent(event);
}
