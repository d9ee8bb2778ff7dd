// The shoot-days window's tables of the current day: the slates, wild tracks and scenes pairs and
// the setups, their sorting, row heights and buttons, the edits of their cells and the commands
// on their rows.
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "Shared_Classes/Picklist_Classes/TakeType.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/WrappedRowHeights.h"
#include "queries/CompleteClip.h"
#include "queries/DayListEdits.h"
#include "queries/ProgressDays.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/DayListDelegate.h"
#include "shootdays/DaySceneListModel.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/DualTablePair.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/TableEditing.h"
#include "ui_ShootDaysWindowController.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>

namespace
{

// An unset optional becomes an empty string, so callers cannot tell it from a stored empty text.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

QString localized(const char* key)
{
    return LocalizedStrings::text(key);
}

using ClipOrder = record::Ordering (CompleteClip::*)(const CompleteClip&) const;

// Ties a column identifier to the CompleteClip comparison that sorts by it. The comparison is a
// member function pointer, which sortSlatesList() passes on to record::stableSort.
struct SlateOrder {
    const char* identifier;
    ClipOrder order;
};

// Both the click on a header and the sort read this table, so a slates column becomes sortable by
// adding a row here. Its identifier must match the model's column identifier exactly. The column
// openShot is absent because the production sorts that order itself, through
// sortClipsForFaceSheet().
constexpr SlateOrder SlateOrders[] = {
    {"cameraTypeDescription", &CompleteClip::sortByCameraStartDateTime},
    {"shotLookDescription", &CompleteClip::sortByShotLookStartDateTime},
    {"vfx", &CompleteClip::sortByVFXStartDateTime},
    {"cameraRoll", &CompleteClip::sortByCameraRoll},
    {"clipNumber", &CompleteClip::sortByClipNumberStartDateTime},
    {"soundRoll", &CompleteClip::sortBySoundRoll},
    {"clipStatus", &CompleteClip::sortByClipStatusStartDateTime},
    {"selectTypeDescription", &CompleteClip::sortBySelectTypeStartDateTime},
    {"lens", &CompleteClip::sortByLensStartDateTime},
    {"filter", &CompleteClip::sortbyFilterStartDateTime},
    {"fOrTStop", &CompleteClip::sortByFOrTStopStartDateTime},
    {"lensHeight", &CompleteClip::sortByLensHeightStartDateTime},
    {"characterDistance", &CompleteClip::sortByCharacterDistanceStartDateTime},
    {"frameRate", &CompleteClip::sortByFrameRateStartDateTime},
    {"shutterAngle", &CompleteClip::sortByShutterAngleStartDateTime},
    {"cameraMode", &CompleteClip::sortByCameraMode},
};

// Keeps the order of the items and gives an empty text for one without a description, so position
// n in the result is item n in the pick list.
template <class Item> QStringList descriptions(const QList<std::shared_ptr<Item>>& items)
{
    QStringList texts;
    for (const auto& item : items)
        texts << text(item->description());
    return texts;
}

} // namespace

// Makes two table views act as one list: both show the model behind the given selection, share
// that selection and share one delegate. Buttons, header clicks, column resizes and selection
// changes are all wired here. The identifiers in fixedColumns must also occur in columns, since
// their positions are looked up there.
void ShootDaysWindowController::setUpPair(DualTableViewScrollView* fixed, DualTableViewScrollView* wide,
                                          QItemSelectionModel* selection, const QStringList& columns,
                                          const QStringList& fixedColumns)
{
    // Taken from the selection so that the handlers below can tell by comparing pointers which
    // list they serve.
    auto* model = selection->model();
    const QStringList buttons = {QStringLiteral("openShot"), QStringLiteral("showPhotos"),
                                 QStringLiteral("cmdCreditScene")};
    // The combo items are asked for by tag through comboItems() instead of being handed over as a
    // list, so they come from the pick lists as they are at that moment.
    auto* delegate = new DayListDelegate(
        buttons, [this](int tag) { return comboItems(tag); }, this);
    connect(delegate, &DayListDelegate::buttonClicked, this,
            [this, model, selection](const QModelIndex& index, const QString& identifier) {
                // The commands called here take their row from the table's selection and not from
                // the index of the button, so the selection has to be moved before one of them
                // runs.
                runGuarded([&] {
                    // The button's row becomes the selected row.
                    selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    // The identifier alone does not settle the command: openShot opens the slate
                    // editor or the wild track editor depending on the model the button belongs
                    // to.
                    if (identifier == QLatin1String("showPhotos"))
                        showTakePhotos();
                    else if (identifier == QLatin1String("openShot") && model == m_slatesModel)
                        editSlateClipSettings(m_ui->lstSlates);
                    else if (identifier == QLatin1String("openShot") && model == m_wildTracksModel)
                        editWildTrackClipSettings(m_ui->lstWildTracks);
                    else if (identifier == QLatin1String("cmdCreditScene"))
                        creditScene();
                });
            });
    dualtable::join(fixed, wide, model, selection, columns, fixedColumns);
    fixed->setItemDelegate(delegate);
    wide->setItemDelegate(delegate);
    // The twins share the delegate: each keeps to its own editors.
    keepEditsInPlace(fixed);
    // Called for each twin, because a shared delegate reports the editors of both views.
    keepEditsInPlace(wide);
    // The fixed twin shares its width among its columns and never scrolls sideways.
    const int fixedWidth = std::max(fixed->minimumWidth(), 120) - 2 * fixed->frameWidth();
    // With a minimum width of 200, a frame of 1 and two fixed columns, each gets (200 - 2) / 2 =
    // 99. A minimum width below 120 counts as 120. What the integer division leaves over goes to
    // the last section, which is stretched below.
    for (const QString& identifier : fixedColumns)
        fixed->setColumnWidth(int(columns.indexOf(identifier)), fixedWidth / int(fixedColumns.size()));
    fixed->horizontalHeader()->setStretchLastSection(true);
    // No user action opens an editor in the fixed twin. Cells are edited in the wide one, by a
    // double click, the edit key or a click on a selected cell.
    fixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wide->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    // A column resize changes the wrapped heights only.
    connect(wide->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { updateRowHeights(); });
    // Either header can be clicked, so the table goes along with the column. The column is a
    // logical index and therefore means the same in both twins.
    for (DualTableViewScrollView* table : {fixed, wide})
        connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, table](int column) {
            runGuarded([&] { tableViewDidClickTableColumn(table, column); });
        });
    // While m_skipIt is set, a reload is replacing rows and the selection changes it causes are
    // not the user's. The buttons are then left alone.
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_skipIt)
            configureListButtons();
    });
}

// ---- the lists ----

void ShootDaysWindowController::sortSlatesList()
{
    // No column has been chosen yet, so the list starts in face-sheet order.
    if (m_slatesOrderIdentifier.isEmpty())
        m_slatesOrderIdentifier = QStringLiteral("openShot");
    if (m_slatesOrderIdentifier == QLatin1String("openShot")) {
        m_production->sortClipsForFaceSheet(m_shots);
        return;
    }
    // An identifier that is not in the table leaves m_shots in the order it already has.
    for (const SlateOrder& order : SlateOrders)
        if (m_slatesOrderIdentifier == QLatin1String(order.identifier)) {
            record::stableSort(m_shots, order.order);
            return;
        }
}

// Sorts the slates by the clicked column; clicks in the wild tracks and scenes pairs are ignored.
// A column position outside the list gives an empty identifier, which names no order and ends the
// method too.
void ShootDaysWindowController::tableViewDidClickTableColumn(QTableView* table, int column)
{
    if (table != m_ui->lstSlates && table != m_ui->lstSlatesFixed)
        return;
    // Only a column that names an order is kept, so the order shown is the one a reload gives.
    const QString identifier = m_slatesModel->columns().value(column);
    const bool named =
        identifier == QLatin1String("openShot") ||
        std::any_of(std::begin(SlateOrders), std::end(SlateOrders),
                    [&](const SlateOrder& order) { return identifier == QLatin1String(order.identifier); });
    if (!named)
        return;
    // Stored before the test for a day, so a column clicked while no day is shown still decides
    // the order when sortSlatesList() runs next.
    m_slatesOrderIdentifier = identifier;
    if (!m_currentDay)
        return;
    sortSlatesList();
    // The sort works on m_shots and not on the model, so the rows have to be handed over again.
    // The heights follow because each was computed for the row that used to stand at that
    // position.
    m_slatesModel->setRows(m_shots);
    updateRowHeights(m_slatesModel);
}

void ShootDaysWindowController::loadSetups(const QList<std::shared_ptr<CompleteClip>>& dayRows)
{
    // The day's recorded clips: the slate rows already held, in the order they were read, less
    // those of a take or setting without a clip; every clip counts, and a camera joining a setup
    // is used by it even when its slates are listed already.
    QList<std::shared_ptr<CompleteClip>> rows;
    for (const auto& row : dayRows)
        if (row->clip())
            rows << row;
    // Sorts the local list only, so the caller's rows keep their order. The walk then takes the
    // clips in face-sheet order, whichever column the slates are sorted by.
    m_production->sortClipsForFaceSheet(rows);
    progress::SetupWalk walk({QStringLiteral(" - "), false, true});
    m_setups = walk.day(rows);
}

// Recomputes the heights of all three pairs. In the scenes pair only the heading wraps, while the
// clip pairs get their wrapping columns from the kind of their model.
void ShootDaysWindowController::updateRowHeights()
{
    updateRowHeights(m_slatesModel);
    updateRowHeights(m_wildTracksModel);
    WrappedRowHeights::apply(
        m_ui->lstScenesFixed, m_ui->lstScenes, {QStringLiteral("sceneHeading")},
        [this](int row, const QString& id) { return m_scenesModel->cellText(row, id); },
        m_scenesModel->rowCount(), DaySceneListModel::columns());
}

// Serves one clip pair, and a model other than the slates model is taken for the wild tracks. Both
// twins go into the same call because their rows must keep equal heights to line up.
void ShootDaysWindowController::updateRowHeights(DayClipListModel* model)
{
    const bool slates = model == m_slatesModel;
    WrappedRowHeights::apply(
        slates ? m_ui->lstSlatesFixed : m_ui->lstWildTracksFixed,
        slates ? m_ui->lstSlates : m_ui->lstWildTracks, DayClipListModel::wrappingColumnsFor(model->kind()),
        [model](int row, const QString& id) { return model->cellText(row, id); }, model->rowCount(),
        model->columns());
}

// Sets the buttons from the present selection, day and production. Call it after anything that
// changes one of these while m_skipIt holds the selection handler back.
void ShootDaysWindowController::configureListButtons()
{
    m_ui->cmdSlateDelete->setEnabled(selectedRow(m_ui->lstSlates) >= 0);
    m_ui->cmdWildTrackDelete->setEnabled(selectedRow(m_ui->lstWildTracks) >= 0);
    // New slates and wild tracks go to the day shown, in a file that may be written.
    const bool canAdd = m_currentDay && m_production && m_production->permanentListsWritable();
    m_ui->cmdSlateAdd->setEnabled(canAdd);
    m_ui->cmdWildTrackAdd->setEnabled(canAdd);
    m_ui->cmdStartShooting->setEnabled(canAdd);
}

// Writes one edited cell and then takes one of three ways. A refused value brings a notice and
// reopens the cell, a failed write reloads the whole day, and a successful one refreshes the
// shot's windows and reloads this pair.
void ShootDaysWindowController::editClipCell(DayClipListModel* model, int row, const QString& identifier,
                                             const QString& value)
{
    std::optional<typedcells::Refusal> refused;
    const auto rows = model->rows();
    // The two results differ: done is false when the edit failed, while refused is set when the
    // edit ran but did not accept the value.
    const bool done = runGuarded(
        [&] { refused = DayListEdits::applyClipEdit(*m_production, rows, row, identifier, value); });
    if (done && refused) {
        AlertWindowController::notice(refused->title, refused->message);
        const int column = model->columnOf(identifier);
        // Waits for the next turn of the event loop, since the editor that delivered the value is
        // still closing. The cell is then opened again at the same row and column so that the user
        // can correct the entry.
        QTimer::singleShot(0, this, [this, model, row, column] {
            model->reload();
            QTableView* table = model == m_slatesModel ? m_ui->lstSlates : m_ui->lstWildTracks;
            const QModelIndex index = model->index(row, column);
            table->setCurrentIndex(index);
            table->edit(index);
        });
        return;
    }
    if (!done) {
        // The edit was rolled back and its records read again; the whole day is read again too.
        QTimer::singleShot(0, this, [this] { refreshView(); });
        return;
    }
    // Runs under a guard of its own because the edit is already stored: trouble in refreshing
    // other windows must not be treated as a failed edit.
    if (const auto clip = model->rowAt(row); clip && clip->shot() && m_documentDelegate)
        runGuarded([&] { m_documentDelegate->refreshShotWindows(*clip->shot()); });
    // Read again at once: the table keeps the edited cell current through it, so that Tab opens the
    // next cell (a reload on the next turn would close that cell's editor under the user).
    reloadClipPair(model, row);
}

// Reloads one clip pair and selects the given row again. With m_skipIt set, the selection changes
// on the way do not reach the buttons, which are configured once at the end instead.
void ShootDaysWindowController::reloadClipPair(DayClipListModel* model, int row)
{
    m_skipIt = true;
    model->reload();
    updateRowHeights(model);
    selectRow(model == m_slatesModel ? m_ui->lstSlates : m_ui->lstWildTracks, row);
    m_skipIt = false;
    configureListButtons();
}

QStringList ShootDaysWindowController::comboItems(int tag) const
{
    const PickLists* pickLists = m_production ? m_production->pickLists() : nullptr;
    // These are fixed localized words, not pick list entries, so they are answered before the test
    // for pick lists and are available without a production.
    if (tag == 101 || tag == 201)
        return {localized("ACTIVE"), localized("CIRCLE"), localized("HOLD"), localized("IGNORE")};
    if (!pickLists)
        return {};
    switch (tag) {
    case 100:
        return descriptions(pickLists->shotLookTypes());
    case 102:
    case 202:
        return descriptions(pickLists->selectTypes());
    case 103:
        return descriptions(pickLists->shutterAngleTypes());
    case 104:
        return descriptions(pickLists->cameraModeTypes());
    case 106:
        return descriptions(pickLists->takeTypes());
    // An unknown tag gives an empty list, as a missing production does above.
    default:
        return {};
    }
}

void ShootDaysWindowController::addSlate()
{
    // Take ID 0 stands for a new take, where editShot() passes an existing ID. The last argument
    // is 1 for slates and 2 for wild tracks.
    if (m_currentDay && m_documentDelegate)
        m_documentDelegate->openShotWindow(0, m_currentDay, 1);
}

void ShootDaysWindowController::addWildTrack()
{
    if (!m_currentDay)
        return;
    // Asks first when the day shown is not the last shoot day of the current unit. The days are
    // compared as pointers, and without a last day no question is asked.
    const auto last = m_production->lastShootDayForUnitID(m_production->unitID());
    if (last && last != m_currentDay &&
        !AlertWindowController::question(localized("MESSAGE1019TITLE"), localized("MESSAGE1019")))
        return;
    if (m_documentDelegate)
        m_documentDelegate->openShotWindow(0, m_currentDay, 2);
}

void ShootDaysWindowController::editShot(QTableView* sender)
{
    // Does nothing without a selected row, or when the row has no take to open.
    const auto row = m_slatesModel->rowAt(selectedRow(sender));
    if (row && row->take() && m_documentDelegate)
        m_documentDelegate->openShotWindow(row->take()->takeID(), m_currentDay, 1);
}

void ShootDaysWindowController::editWildTrack()
{
    const auto row = m_wildTracksModel->rowAt(selectedRow(m_ui->lstWildTracks));
    if (row && row->take() && m_documentDelegate)
        m_documentDelegate->openShotWindow(row->take()->takeID(), m_currentDay, 2);
}

void ShootDaysWindowController::editSlateClipSettings(QTableView* sender)
{
    const auto row = m_slatesModel->rowAt(selectedRow(sender));
    if (!row)
        return;
    // Read before the editor runs and the view is refreshed, as either may change what the row
    // refers to. It is 0 for a row without a shot.
    const qint64 shotID = row->shot() ? row->shot()->shotID() : 0;
    if (m_documentDelegate)
        m_documentDelegate->runClipEditor(m_production, row, m_slatesModel->rows(), false, window());
    // Refreshed and announced whether or not the editor changed something, because its outcome is
    // not reported back here.
    refreshView();
    NotificationCenter::defaultCenter().post(QStringLiteral("CompleteClipChanged"), nullptr,
                                             {{QStringLiteral("ShotID"), shotID}});
}

void ShootDaysWindowController::editWildTrackClipSettings(QTableView* sender)
{
    const auto row = m_wildTracksModel->rowAt(selectedRow(sender));
    if (!row)
        return;
    if (m_documentDelegate)
        m_documentDelegate->runClipEditor(m_production, row, m_wildTracksModel->rows(), true, window());
    refreshView();
}

void ShootDaysWindowController::showTakePhotos()
{
    const auto row = m_slatesModel->rowAt(selectedRow(m_ui->lstSlates));
    if (row && row->take() && m_documentDelegate)
        m_documentDelegate->showPhotosForTakeID(row->take()->takeID());
}

void ShootDaysWindowController::deleteSlate()
{
    deleteShotOfSelectedRow(m_slatesModel, m_ui->lstSlates, "MESSAGE121TITLE", "MESSAGE121");
}

void ShootDaysWindowController::deleteWildTrack()
{
    deleteShotOfSelectedRow(m_wildTracksModel, m_ui->lstWildTracks, "MESSAGE121ATITLE", "MESSAGE121A");
}

// Deletes the whole shot behind the selected row, not just that row's clip. The tests run from
// left to right, so the question appears only when there is a shot to delete.
void ShootDaysWindowController::deleteShotOfSelectedRow(DayClipListModel* model, QTableView* table,
                                                        const char* titleKey, const char* messageKey)
{
    const auto row = model->rowAt(selectedRow(table));
    if (!row || !row->shot() || !AlertWindowController::question(localized(titleKey), localized(messageKey)))
        return;
    m_production->deleteShot(row->shot()->shotID());
    setCurrentlyEditingShootDay(m_currentDay);
    configureListButtons();
}

void ShootDaysWindowController::creditScene()
{
    const auto scene = m_scenesModel->sceneAt(selectedRow(m_ui->lstScenes));
    if (!scene)
        return;
    // Takes the focus from the field or cell editor that has it before the modal dialog opens.
    window()->setFocus();
    {
        // The inner block destroys the dialog before the views are refreshed.
        SceneCreditWindowController dialog(m_production, scene, m_currentDay, window());
        ModalDialog::run(&dialog);
    }
    // The day's totals and its scenes' rows follow the credits made, changed or removed.
    refreshView();
    if (m_documentDelegate)
        m_documentDelegate->refreshScenes();
}

void ShootDaysWindowController::handleRepPhotosChanged(const QVariantMap& userInfo)
{
    // The ID arrives as a variant and is read by way of its text: "42" gives 42, and a missing or
    // non-numeric entry gives 0.
    const qint64 takeID = userInfo.value(QStringLiteral("TakeID")).toString().toLongLong();
    const bool ofThisDay = std::any_of(m_shots.cbegin(), m_shots.cend(), [takeID](const auto& row) {
        return row->take() && row->take()->takeID() == takeID;
    });
    if (!ofThisDay)
        return;
    // The selected row is remembered by its number and selected again after the refresh. The
    // buttons stay as they were, since m_skipIt suppresses the handler and the selection ends
    // where it began.
    const int selected = selectedRow(m_ui->lstSlates);
    m_skipIt = true;
    m_slatesModel->refreshPhotos();
    updateRowHeights(m_slatesModel);
    if (selected >= 0)
        selectRow(m_ui->lstSlates, selected);
    m_skipIt = false;
}
