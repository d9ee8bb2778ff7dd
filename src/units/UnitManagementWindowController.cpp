/*
 * Runs the window that lists a production's units and lets the user add, rename and delete them,
 * hand one out as a file of its own and merge that file back. m_units is the window's own sorted
 * list of the shared Unit objects; the table model only points to it, so a change to the list
 * needs a reload, and the pick list's own list is updated beside it. Database edits first check
 * that the permanent lists are writable and then go through runEdit. The selected unit's
 * outstanding flag decides whether a file is made or merged, and the buttons follow it.
 */
#include "units/UnitManagementWindowController.h"

#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/ProductionWriteLock.h"
#include "platform/widgets/FilePanel.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Utilities.h"
#include "sync/RemoteFileManagement.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/EditorWindow.h"
#include "ui/ProgressWindowController.h"
#include "ui/StatusColors.h"
#include "ui/TableEditing.h"
#include "ui_UnitManagementWindowController.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QProgressBar>

#include <functional>

namespace
{

// A missing text reads as an empty one, so the table, the file names and the comparison in
// renameUnit treat the two alike.
QString unitText(const record::Text& value)
{
    return value.value_or(QString());
}

// The units table: one column, "description", editable; a unit whose file is out on yellow.
class UnitListTableModel final : public QAbstractTableModel
{
public:
    using Rename = std::function<bool(const std::shared_ptr<Unit>& unit, const QString& description)>;

    // The list is borrowed, not copied: it has to stay in place until detach is called. Edits are
    // not made here either but handed to rename, whose answer decides whether the cell counts as
    // changed.
    UnitListTableModel(const QList<std::shared_ptr<Unit>>* units, Rename rename, QObject* parent)
        : QAbstractTableModel(parent), m_units(units), m_rename(std::move(rename))
    {
    }

    static constexpr const char* DescriptionColumn = "description";

    // The range check the other methods rely on: an invalid index has row -1 and gives null, as
    // does any row once the list is detached.
    std::shared_ptr<Unit> unitAt(int row) const
    {
        return m_units && row >= 0 && row < m_units->size() ? m_units->at(row) : nullptr;
    }
    // Called after the list or its units have changed. A reset makes the view read everything
    // again, but it also drops the selection and the current cell, so callers select a row anew.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    // From here on the model has no rows, and nothing in it reads the controller's list again.
    void detach()
    {
        beginResetModel();
        m_units = nullptr;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || !m_units ? 0 : int(m_units->size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto unit = unitAt(index.row());
        if (!unit || index.column() != 0)
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return unitText(unit->description());
        if (role == Qt::BackgroundRole && unit->remoteFileOutstandingFlag() == 1)
            return StatusColors::yellowColor();
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section != 0)
            return {};
        if (role == Qt::DisplayRole)
            return LocalizedStrings::text("UNITCOLUMN");
        // The column's fixed name, which stays the same in every language, unlike the title shown.
        if (role == Qt::UserRole)
            return QString::fromLatin1(DescriptionColumn);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!unitAt(index.row()))
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const auto unit = unitAt(index.row());
        if (!unit || role != Qt::EditRole || index.column() != 0 || !m_rename)
            return false;
        // rename also answers false for an unchanged text, so neither a refused nor an empty edit
        // announces a change, and the cell goes on showing the unit's own description.
        if (!m_rename(unit, value.toString()))
            return false;
        emit dataChanged(index, index);
        return true;
    }

private:
    const QList<std::shared_ptr<Unit>>* m_units = nullptr;
    Rename m_rename;
};

// The cast is unchecked. It holds because the constructor puts a UnitListTableModel into m_model.
UnitListTableModel* unitModel(QAbstractTableModel* model)
{
    return static_cast<UnitListTableModel*>(model);
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString UnitManagementWindowController::proposedFileName(const QString& movieTitle,
                                                         const QString& unitDescription)
{
    // The three texts are filled in by one arg call, so a "%2" inside a movie title is not taken
    // for a placeholder. The title "Dawn" and the unit "Second Unit" give "Dawn - Second Unit."
    // followed by the production extension.
    return QStringLiteral("%1 - %2.%3")
        .arg(Utilities::stringByStrippingIllegalFileNameCharacters(movieTitle),
             Utilities::stringByStrippingIllegalFileNameCharacters(unitDescription),
             QLatin1String(DocumentDelegate::ProductionExtension));
}

// An empty path stays empty, because the caller reads it as a cancelled panel. Another suffix is
// kept and the extension added after it, so "unit.v2" is not cut. Only the path's side is
// lower-cased, so the constant has to be lower case for a match.
QString UnitManagementWindowController::withUnitFileExtension(const QString& path)
{
    const QString extension = QLatin1String(DocumentDelegate::ProductionExtension);
    if (path.isEmpty() || QFileInfo(path).suffix().toLower() == extension)
        return path;
    return path + QLatin1Char('.') + extension;
}

UnitManagementWindowController::UnitManagementWindowController(const QString& windowNibName,
                                                               DocumentDelegate* delegate,
                                                               Production* production)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::UnitManagementWindowController>()),
      m_documentDelegate(delegate), m_production(production)
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);

    m_ui->cmdDone->setText(LocalizedStrings::text("DONE"));
    m_ui->cmdAdd->setText(LocalizedStrings::text("ADDUNIT"));
    m_ui->cmdDelete->setText(LocalizedStrings::text("DELETEUNITTITLE"));
    m_ui->cmdResetFile->setText(LocalizedStrings::text("RESETUNITFILEBUTTON"));
    m_ui->lblUnits->setText(LocalizedStrings::text("UNITS"));

    // Copies the list, not the units: sorting here leaves the pick list's order alone, while a
    // change to a unit is seen through both lists.
    if (m_production && m_production->pickLists())
        m_units = m_production->pickLists()->units();
    // The order matters beyond display: the first row is treated as the main unit, and addUnit
    // takes the last unit's sort order as the highest.
    record::stableSort(m_units, &Unit::sortBySortOrder);

    m_model = new UnitListTableModel(
        &m_units,
        [this](const std::shared_ptr<Unit>& unit, const QString& description) {
            return renameUnit(unit, description);
        },
        this);
    m_ui->lstUnits->setModel(m_model);
    keepEditsInPlace(m_ui->lstUnits);
    m_ui->lstUnits->horizontalHeader()->setStretchLastSection(true);
    m_ui->lstUnits->verticalHeader()->hide();

    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would be to one no longer in use.
    connect(m_ui->lstUnits->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    connect(m_ui->cmdAdd, &QPushButton::clicked, this, &UnitManagementWindowController::addUnit);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &UnitManagementWindowController::deleteUnit);
    connect(m_ui->cmdCreateSyncFile, &QPushButton::clicked, this,
            &UnitManagementWindowController::createSyncFile);
    connect(m_ui->cmdResetFile, &QPushButton::clicked, this, &UnitManagementWindowController::resetFile);
    connect(m_ui->cmdDone, &QPushButton::clicked, this, [this] { close(); });
    connect(this, &WindowController::windowDidBecomeKey, this, [this] {
        if (m_documentDelegate)
            m_documentDelegate->configureMenus();
    });
    connect(this, &WindowController::windowWillClose, this, [this] { closing(); });
    window->setWindowTitle(windowTitleForDocumentDisplayName());
    // No selection signal has come yet, so the buttons are put into their starting state by hand.
    tableViewSelectionDidChange();
}

// Defined here, where the Ui class is complete, because the unique_ptr has to be able to delete
// it.
UnitManagementWindowController::~UnitManagementWindowController() = default;

DocumentDelegate* UnitManagementWindowController::documentDelegate() const
{
    return m_documentDelegate;
}
QTableView* UnitManagementWindowController::lstUnits() const
{
    return m_ui->lstUnits;
}
QPushButton* UnitManagementWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}
QPushButton* UnitManagementWindowController::cmdAdd() const
{
    return m_ui->cmdAdd;
}
QPushButton* UnitManagementWindowController::cmdDelete() const
{
    return m_ui->cmdDelete;
}
QPushButton* UnitManagementWindowController::cmdCreateSyncFile() const
{
    return m_ui->cmdCreateSyncFile;
}
QPushButton* UnitManagementWindowController::cmdResetFile() const
{
    return m_ui->cmdResetFile;
}
// Null until a merge has got as far as its sync step; later merges use the same window again.
ProgressWindowController* UnitManagementWindowController::progressWindow() const
{
    return m_progress;
}

QString UnitManagementWindowController::windowTitleForDocumentDisplayName() const
{
    return editors::documentWindowTitle(m_documentDelegate, LocalizedStrings::text("UNITMANAGEMENT"), false);
}

// Gives -1 when nothing is selected. The row is also the index into m_units, since the model shows
// that list in its own order.
int UnitManagementWindowController::selectedRow() const
{
    const QItemSelectionModel* selection = m_ui->lstUnits->selectionModel();
    if (!selection)
        return -1;
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Null for no selection and for the main unit alike, so deleting, resetting and the file commands
// need just this one test to leave the main unit alone.
std::shared_ptr<Unit> UnitManagementWindowController::selectedOtherUnit() const
{
    const int row = selectedRow();
    // The first row is the main unit's own.
    return row > 0 && row < m_units.size() ? m_units.at(row) : nullptr;
}

// For edits that change no field of an existing unit, which is why the journal stays empty: adding
// and deleting. renameUnit and resetFile fill a journal of their own. A false result means the
// caller must leave the lists as they are.
bool UnitManagementWindowController::write(const std::function<void()>& writes)
{
    if (!m_production || !m_production->permanentListsWritable())
        return false;
    EditJournal journal;
    return runEdit(m_production, journal, writes);
}

void UnitManagementWindowController::reloadTable()
{
    // The row is noted before the reset clears the selection and is then selected again by number.
    // After a removal that number would belong to the next unit, so deleteUnit clears the
    // selection first.
    const int row = selectedRow();
    unitModel(m_model)->reload();
    if (row >= 0 && row < m_units.size())
        m_ui->lstUnits->selectRow(row);
    // Called even when the same row is selected again: the unit's flag may have changed, and a
    // model reset clears the selection without a selectionChanged signal.
    tableViewSelectionDidChange();
}

QString UnitManagementWindowController::productionFolder() const
{
    return m_documentDelegate ? QFileInfo(m_documentDelegate->thisFileName()).absolutePath() : QString();
}

void UnitManagementWindowController::closing()
{
    // Taking the focus away lets an open cell editor store its text while the model is still
    // attached. Only then is the model taken from the view and cut off from the list; in the
    // reverse order the last edit would be lost.
    if (QWidget* focus = window() ? window()->focusWidget() : nullptr)
        focus->clearFocus();
    m_ui->lstUnits->setModel(nullptr);
    unitModel(m_model)->detach();
}

// ---- the buttons ----

void UnitManagementWindowController::tableViewSelectionDidChange()
{
    const auto unit = selectedOtherUnit();
    const bool writable = m_production && m_production->permanentListsWritable();
    m_ui->cmdAdd->setEnabled(writable);
    m_ui->cmdDelete->setEnabled(unit && writable);
    // With nothing or the main unit selected there is no file to make, merge or reset, so both
    // buttons disappear instead of being greyed.
    if (!unit) {
        m_ui->cmdCreateSyncFile->hide();
        m_ui->cmdResetFile->hide();
        return;
    }
    // One button serves both directions. Its text follows the same flag that createSyncFile tests,
    // so the two have to change together. Reset is offered only while a file is out.
    const bool out = unit->remoteFileOutstandingFlag() == 1;
    m_ui->cmdCreateSyncFile->setText(LocalizedStrings::text(out ? "SYNCUNITFILETITLE" : "CREATEUNITFILE"));
    m_ui->cmdCreateSyncFile->setEnabled(writable);
    m_ui->cmdCreateSyncFile->show();
    m_ui->cmdResetFile->setEnabled(writable);
    m_ui->cmdResetFile->setVisible(out);
}

// ---- the commands ----

void UnitManagementWindowController::addUnit()
{
    PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    if (!lists)
        return;
    auto unit = std::make_shared<Unit>();
    // One more than the last unit's order, so the new unit belongs at the end and no new sort is
    // needed: after 1, 2 and 5 comes 6. The first unit of an empty list gets 1.
    unit->setSortOrder(m_units.isEmpty() ? 1 : m_units.constLast()->sortOrder() + 1);
    unit->setDescription(LocalizedStrings::text("NEWUNIT"));
    // The database comes first: when the write is refused, neither list has been touched and the
    // new unit is simply dropped.
    if (!write([&] { unit->insertIntoDatabase(lists); }))
        return;
    lists->units().append(unit);
    m_units.append(unit);
    unitModel(m_model)->reload();
    // The index is made after the reload, because a reset invalidates earlier ones. Selecting,
    // scrolling and focusing come before edit, so that the editor opens in a visible, current cell
    // and the placeholder name can be typed over.
    const QModelIndex cell = m_model->index(int(m_units.size()) - 1, 0);
    m_ui->lstUnits->selectRow(cell.row());
    tableViewSelectionDidChange();
    m_ui->lstUnits->scrollTo(cell);
    m_ui->lstUnits->setFocus();
    m_ui->lstUnits->edit(cell);
}

// Reached from the model's setData when a cell edit is stored. An unchanged text returns early, so
// opening and leaving a cell writes nothing.
bool UnitManagementWindowController::renameUnit(const std::shared_ptr<Unit>& unit, const QString& description)
{
    if (!unit || unitText(unit->description()) == description)
        return false;
    EditJournal journal;
    // The journal is given the unit before its description changes, so it meets the old values.
    journal.keep(unit);
    if (!m_production || !m_production->permanentListsWritable())
        return false;
    return runEdit(m_production, journal, [&] {
        unit->setDescription(description);
        unit->save();
    });
}

void UnitManagementWindowController::deleteUnit()
{
    const auto unit = selectedOtherUnit();
    if (!unit)
        return;
    if (!AlertWindowController::question(LocalizedStrings::text("DELETEUNITTITLE"),
                                         LocalizedStrings::text("DELETEUNIT")))
        return;
    if (!write([&] { unit->deleteFromDatabase(); }))
        return;
    // Both lists drop the unit only once the database has. The local pointer keeps the object
    // alive meanwhile, and m_production cannot be null here because write would have returned
    // false.
    if (PickLists* lists = m_production->pickLists())
        lists->units().removeAll(unit);
    m_units.removeAll(unit);
    // Keeps reloadTable from selecting the unit that moves up into the freed row.
    m_ui->lstUnits->clearSelection();
    reloadTable();
}

void UnitManagementWindowController::resetFile()
{
    const auto unit = selectedOtherUnit();
    if (!unit)
        return;
    if (!AlertWindowController::question(
            LocalizedStrings::text("RESETUNITFILETITLE").arg(unitText(unit->description())),
            LocalizedStrings::text("RESETUNITFILE")))
        return;
    EditJournal journal;
    journal.keep(unit);
    if (!m_production || !m_production->permanentListsWritable())
        return;
    // Makes the unit forget its file; the file on disk is not touched. With the flag at 0 the
    // window offers to make a new one.
    runEdit(m_production, journal, [&] {
        unit->setSyncFileName(QString());
        unit->setRemoteFileGUID(QString());
        unit->setRemoteFileOutstandingFlag(0);
        unit->save();
    });
    // Runs whether or not the edit succeeded, so the row colour and the buttons show what the
    // record holds now.
    reloadTable();
}

void UnitManagementWindowController::createSyncFile()
{
    const auto unit = selectedOtherUnit();
    if (!unit)
        return;
    // The flag is read again at the click. A value other than 0 or 1 does nothing.
    if (unit->remoteFileOutstandingFlag() == 0)
        makeUnitFile(unit);
    else if (unit->remoteFileOutstandingFlag() == 1)
        mergeUnitFile(unit);
}

void UnitManagementWindowController::makeUnitFile(const std::shared_ptr<Unit>& unit)
{
    DocumentDelegate* document = m_documentDelegate;
    if (!document || !document->productionFile() || !m_production->permanentListsWritable())
        return;
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Save;
    request.title = LocalizedStrings::text("UNITFILELOCATIONTITLE");
    request.proposedName =
        proposedFileName(unitText(m_production->movieTitle()), unitText(unit->description()));
    request.folder = productionFolder();
    request.allowedFileTypes = {QLatin1String(DocumentDelegate::ProductionExtension)};
    // The extension is added before the checks below, so they test the very path that will be
    // written.
    const QString path = withUnitFileExtension(FilePanel::run(window(), request));
    if (path.isEmpty())
        return;

    const QString title = LocalizedStrings::text("PREPAREUNITFILETITLE");
    const auto refuse = [&](const QString& reason) {
        AlertWindowController::notice(title, LocalizedStrings::text("UNITFILENOTMADE").arg(reason));
    };
    // Never over a production that is open, here or in another program; the lock is held while
    // the file is written, so nobody opens it half made.
    if (document->isPathOfOpenDocument(path)) {
        refuse(LocalizedStrings::text("FILEISOPEN").arg(nativePath(path)));
        return;
    }
    // Kept in a named variable so that it lasts until the function returns, past the writing of
    // the file. Only a lock held elsewhere refuses; other outcomes go on.
    const ProductionWriteLock::Taking taking = ProductionWriteLock::take(path);
    if (taking.outcome == ProductionWriteLock::Outcome::HeldElsewhere) {
        refuse(LocalizedStrings::text("FILEISOPEN").arg(nativePath(path)));
        return;
    }

    // The same identifier goes into the file and, further down, into the unit, so mergeUnitFile
    // can hand it to the check of the file the user picks.
    const QString guid = Utilities::stringWithUUID();
    const ProductionFileOutcome made = RemoteFileManagement::prepareRemoteFile(
        *document->productionFile(), path, unit->unitID(), false, guid);
    if (!made.succeeded) {
        AlertWindowController::notice(made.alertTitle, made.alertText);
        return;
    }
    // The unit is flagged once its file is there; a file whose unit could not be flagged goes.
    EditJournal journal;
    journal.keep(unit);
    const bool flagged = runEdit(m_production, journal, [&] {
        unit->setRemoteFileOutstandingFlag(1);
        unit->setRemoteFileGUID(guid);
        unit->save();
    });
    if (!flagged) {
        QFile::remove(path);
        reloadTable();
        return;
    }
    unit->setSyncFileName(path);
    AlertWindowController::notice(
        title, LocalizedStrings::text("UNITFILEREADY").arg(unitText(unit->description()), nativePath(path)));
    reloadTable();
}

void UnitManagementWindowController::mergeUnitFile(const std::shared_ptr<Unit>& unit)
{
    // Becomes null by itself if the delegate is destroyed while panels and notices are open, which
    // the test before the final close relies on.
    QPointer<DocumentDelegate> document = m_documentDelegate;
    if (!document || !document->productionFile() || !m_production->permanentListsWritable())
        return;
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Open;
    request.title = LocalizedStrings::text("SELECTUNITFILETITLE").arg(unitText(unit->description()));
    request.proposedName =
        proposedFileName(unitText(m_production->movieTitle()), unitText(unit->description()));
    request.folder = productionFolder();
    request.allowedFileTypes = {QLatin1String(DocumentDelegate::ProductionExtension)};
    const QString path = FilePanel::run(window(), request);
    if (path.isEmpty())
        return;

    // Checked against the identifier kept when the file was made, before the progress window
    // appears and before anything is merged.
    const ProductionFileOutcome checked =
        RemoteFileManagement::checkRemoteFile(path, unitText(unit->remoteFileGUID()));
    if (!checked.succeeded) {
        AlertWindowController::notice(checked.alertTitle, checked.alertText);
        return;
    }

    const QString title = LocalizedStrings::text("SYNCUNITFILETITLE");
    // Made once and parented to this window. Being application modal, it keeps the user from
    // editing the records while the file is merged.
    if (!m_progress) {
        m_progress = new ProgressWindowController(window());
        m_progress->setWindowModality(Qt::ApplicationModal);
    }
    // The number of tables is not used at step 0, so the bar starts with a maximum of 1 and is
    // widened at the next step. With 12 tables the maximum becomes 13: the safety copy and 12
    // tables.
    const auto progress = [this, &title](int step, int steps, const QString& what) {
        if (!m_progress)
            return;
        // The safety copy first, then one step per table.
        if (step == 0)
            m_progress->begin(title, 1);
        else if (m_progress->pgiProgress()->maximum() != steps + 1)
            m_progress->pgiProgress()->setMaximum(steps + 1);
        m_progress->step(what);
    };
    const RemoteFileSyncResult result =
        RemoteFileManagement::syncRemoteFile(path, document->thisFileName(), progress);
    // Hidden before any notice, so the modal progress window does not stay up beside it.
    if (m_progress)
        m_progress->hide();
    // On failure the unit keeps its flag and identifier and the document stays open, so the merge
    // can be started again.
    if (!result.succeeded) {
        AlertWindowController::notice(title, LocalizedStrings::text("SYNCFAILED").arg(result.message));
        return;
    }

    // The merge cleared the unit's issue state in the file; the record follows without a write.
    unit->setRemoteFileOutstandingFlag(0);
    unit->setRemoteFileOutstandingFlag_OV(0);
    unit->setRemoteFileGUID(QString());
    unit->setRemoteFileGUID_OV(QString());
    unit->setSyncFileName(QString());
    unit->setIsDirty(false);
    reloadTable();
    QString message = LocalizedStrings::text("SYNCDONE");
    // A log that could not be written does not undo the merge; it only adds a paragraph to the
    // message.
    if (result.logNotWritten)
        message += QStringLiteral("\n\n") + LocalizedStrings::text("SYNCLOGNOTWRITTEN");
    AlertWindowController::notice(title, message);
    // The document's records no longer match the file.
    if (document)
        document->close();
}
