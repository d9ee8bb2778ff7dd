// The scene lists of the production window: which list is on show, its tables, their sorting,
// selection and command buttons, and the statistics panel.
#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CurrentScenesStatistics.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"
#include "ui/StatusColors.h"
#include "ui_Document.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace
{

// Passed to the list's savepoint to say where a failed read took place.
const QString sourcePath = QStringLiteral("app/Document");

} // namespace

// The row chosen in a table, or -1 for no table, no selection model or no selection. The tables
// allow one selected row, so the first is the one. Callers test for a negative row before using it
// as an index into m_scenes.
int Document::selectedRow(const QTableView* table)
{
    if (!table || !table->selectionModel())
        return -1;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void Document::setUpSceneTables()
{
    // The four tables share one model over m_scenes, so they show one list at a time, the one
    // displaySceneList loaded last. Code that uses a row of a table must therefore check
    // m_currentScenesList first if another list could be loaded.
    m_sceneListModel = new SceneListModel(m_scenes, this);
    m_sceneListModel->setProduction(m_production.get());
    const QList<QTableView*> tables = {m_ui->lstScenesCurrent, m_ui->lstScenesCurrentScenes,
                                       m_ui->lstScenesPrevious, m_ui->lstScenesWishList};
    for (QTableView* table : tables) {
        // setModel gives the view a new selection model, so the sharing of selections and the
        // connections to them further down must come after this loop.
        table->setModel(m_sceneListModel);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionsClickable(true);
        // The slots here go through runGuarded because an exception must not escape into Qt's
        // event handling.
        connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, table](int column) {
            runGuarded([&] { tableViewDidClickTableColumn(table, column); });
        });
    }
    // The two current tables show the same rows with one selection: a row chosen in one is the row
    // chosen in both.
    QItemSelectionModel* unused = m_ui->lstScenesCurrentScenes->selectionModel();
    m_currentScenesSelection = m_ui->lstScenesCurrent->selectionModel();
    m_ui->lstScenesCurrentScenes->setSelectionModel(m_currentScenesSelection);
    delete unused;

    // The narrow table shows the scene number alone, the wide one everything else.
    const int numberColumn = SceneListModel::columnOf(QStringLiteral("sceneNumber"));
    // The two loops of hiding are each other's complement: what one table hides, the other shows.
    // A column added to the model appears in the wide table without a change here.
    for (int column = 0; column < m_sceneListModel->columnCount(); ++column)
        m_ui->lstScenesCurrentScenes->setColumnHidden(column, column != numberColumn);
    m_ui->lstScenesCurrent->setColumnHidden(numberColumn, true);
    m_ui->lstScenesCurrentScenes->horizontalHeader()->setStretchLastSection(true);
    // Choosing in the narrow table sends the keyboard to the wide one.
    m_ui->lstScenesCurrentScenes->setFocusPolicy(Qt::NoFocus);
    connect(m_ui->lstScenesCurrentScenes, &QAbstractItemView::pressed, this,
            [this] { m_ui->lstScenesCurrent->setFocus(Qt::MouseFocusReason); });

    // One connection serves both current tables, since they share this selection model.
    connect(m_currentScenesSelection, &QItemSelectionModel::selectionChanged, this,
            [this] { runGuarded([this] { tableViewSelectionDidChange(m_ui->lstScenesCurrent); }); });
    connect(m_ui->lstScenesWishList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { runGuarded([this] { tableViewSelectionDidChange(m_ui->lstScenesWishList); }); });
    // Connects a button to a command. The member pointer is captured by value because the click
    // comes long after this function has returned, while the inner lambda runs at once and may
    // refer to it.
    const auto command = [this](QPushButton* button, void (Document::*action)()) {
        connect(button, &QPushButton::clicked, this,
                [this, action] { runGuarded([&] { (this->*action)(); }); });
    };
    command(m_ui->cmdSceneAdd, &Document::sceneAdd);
    command(m_ui->cmdSceneDelete, &Document::sceneDelete);
    command(m_ui->cmdSceneRevise, &Document::sceneRevise);
    command(m_ui->cmdMakeSceneCurrent, &Document::makeSceneCurrent);
    command(m_ui->cmdWishSceneAdd, &Document::wishSceneAdd);
    command(m_ui->cmdWishDelete, &Document::wishSceneDelete);
    command(m_ui->cmdSceneUp, &Document::sceneUp);
    command(m_ui->cmdSceneDown, &Document::sceneDown);
    connect(m_ui->cmdSceneEdit, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            // Without a selected row the user is told to choose a scene.
            if (m_production && selectedRow(m_ui->lstScenesCurrent) < 0)
                AlertWindowController::notice(LocalizedStrings::text("EDITSCENETITLE"),
                                              LocalizedStrings::text("SELECTSCENETOEDIT"));
            else
                sceneEdit(m_ui->lstScenesCurrent);
        });
    });
    // The cast gives the list a single pointer type. The narrow table is left out; double-clicks
    // in the wide table open the scene.
    for (QTableView* table :
         {static_cast<QTableView*>(m_ui->lstScenesCurrent), m_ui->lstScenesPrevious, m_ui->lstScenesWishList})
        connect(table, &QAbstractItemView::doubleClicked, this,
                [this, table] { runGuarded([&] { sceneEdit(table); }); });
}

// Switches m_scenes to another list: 1 for current versions, 2 for previous versions, 3 for the
// wish list. The document's hold on the old scenes is released before the list is cleared, since
// afterwards there would be nothing left to release. Asking for the kind already loaded does
// nothing; use rereadSceneList to force a read.
void Document::displaySceneList(int kind)
{
    if (kind == m_currentScenesList)
        return;
    if (m_production)
        m_production->releaseScenes(m_scenes, false);
    m_scenes.clear();
    m_currentScenesList = kind;
    // The model is shown the empty list before the read begins, so that a read that fails does not
    // leave rows of the previous list in the tables.
    if (m_sceneListModel) {
        m_sceneListModel->setProduction(m_production.get());
        m_sceneListModel->setListKind(kind);
        m_sceneListModel->reload();
    }
    if (!m_production)
        return;
    // One read of the file for the whole fill: the store's many small statements share one lock.
    record::RecordSavepoint reading(database(), "scene_list_fill", DatabaseError::PrepareFailed, sourcePath,
                                    "displaySceneList");
    switch (kind) {
    case 1:
        m_production->retainScenesCurrent(m_scenes);
        break;
    case 2:
        m_production->retainScenesPrevious(m_scenes);
        // The previous versions have a fixed order. The current ones are sorted below by the
        // column the user chose, and the wish list stays in the order the production delivers.
        record::stableSort(m_scenes, &Scene::sortBySceneNumberRevision);
        break;
    case 3:
        m_production->retainScenesWishList(m_scenes);
        break;
    default:
        // An unknown kind ends with an empty list, and the savepoint is still closed properly.
        reading.commit();
        return;
    }
    if (m_sceneListModel)
        m_sceneListModel->reload();
    if (kind == 1) {
        // Done while the savepoint is still open, so that whatever the sort and the statistics
        // read falls under the same lock.
        sortCurrentScenesList();
        fillStatistics();
    }
    reading.commit();
}

void Document::refillCurrentScenes()
{
    if (m_currentScenesList == 1)
        rereadSceneList();
}

// Setting the kind to 0 gets past the check for an unchanged kind: for list 1, displaySceneList(1)
// now compares 1 with 0 and reads the file again.
void Document::rereadSceneList()
{
    const int kind = m_currentScenesList;
    m_currentScenesList = 0;
    displaySceneList(kind);
}

void Document::refreshScenes()
{
    // Kind 0 means that no list has been loaded, so there is nothing to refresh.
    if (m_sceneListModel && m_currentScenesList != 0)
        m_sceneListModel->refreshScenes();
}

void Document::refreshSceneRow(qint64 sceneID)
{
    if (m_sceneListModel)
        m_sceneListModel->refreshRow(sceneID);
}

void Document::sortCurrentScenesList()
{
    if (!m_sceneListModel || !m_production)
        return;
    // The scene is remembered rather than its row, because the sort moves rows. If it stood in row
    // 2 and sorts to row 5, the selection is set to row 5 and scrolled into view.
    const auto remembered = m_sceneListModel->sceneAt(selectedRow(m_ui->lstScenesCurrent));
    SceneListModel::sortScenes(m_scenes, m_scenesCurrentSortOrderIdentifier, *m_production);
    m_sceneListModel->reorder();
    if (!remembered)
        return;
    const int row = m_sceneListModel->rowOfScene(remembered->sceneID());
    if (row < 0)
        return;
    const QModelIndex index = m_sceneListModel->index(row, 0);
    m_currentScenesSelection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_ui->lstScenesCurrent->scrollTo(index);
}

// An identifier other than these three leaves the present list as it is.
void Document::tabViewDidSelectTabViewItem(const QString& identifier)
{
    if (identifier == QLatin1String("CurrentVersions"))
        displaySceneList(1);
    else if (identifier == QLatin1String("PreviousVersions"))
        displaySceneList(2);
    else if (identifier == QLatin1String("WishList"))
        displaySceneList(3);
}

void Document::tableViewDidClickTableColumn(QTableView* table, int column)
{
    // Sorting by column is for the two current tables; clicks on the headers of the previous
    // versions and the wish list are ignored.
    if (!m_ui || (table != m_ui->lstScenesCurrent && table != m_ui->lstScenesCurrentScenes))
        return;
    // The column number means the same in both tables, since hiding columns does not renumber
    // them. The chosen identifier is kept, so the order also applies when the current list is next
    // loaded.
    const QString identifier =
        m_sceneListModel->headerData(column, Qt::Horizontal, SceneListModel::IdentifierRole).toString();
    if (identifier.isEmpty())
        return;
    m_scenesCurrentSortOrderIdentifier = identifier;
    sortCurrentScenesList();
}

// Sets the command buttons to suit the selection. The scope guard below runs on each way out,
// after the last setEnabled, so the read-only state overrides whatever was switched on here.
void Document::tableViewSelectionDidChange(QTableView* table)
{
    if (!m_ui)
        return;
    // Whatever else follows the selection, a read-only file's commands stay off.
    const auto readOnlyStays = qScopeGuard([this] { showReadOnlyState(); });
    const bool currentTable = table == m_ui->lstScenesCurrent || table == m_ui->lstScenesCurrentScenes;
    // Moving needs a chosen row.
    if (currentTable && (m_currentScenesList != 1 || selectedRow(table) < 0)) {
        m_ui->cmdSceneUp->setEnabled(false);
        m_ui->cmdSceneDown->setEnabled(false);
    }
    if (m_scenes.isEmpty())
        return;
    if (table == m_ui->lstScenesWishList) {
        if (m_currentScenesList == 3)
            m_ui->cmdWishDelete->setEnabled(selectedRow(table) >= 0);
        return;
    }
    if (!currentTable || m_currentScenesList != 1 || selectedRow(table) < 0)
        return;
    // Both are switched off first and come back on only in scene number order. moveScene stores
    // each row's position as the sort order, so a move in a list sorted by another column would
    // write that column's order into the file.
    m_ui->cmdSceneUp->setEnabled(false);
    m_ui->cmdSceneDown->setEnabled(false);
    const int row = selectedRow(m_ui->lstScenesCurrent);
    if (m_scenesCurrentSortOrderIdentifier == QLatin1String("sceneNumber")) {
        // The ends of the list limit the move: among 4 scenes, row 0 can go down but not up, and
        // row 3 up but not down.
        m_ui->cmdSceneUp->setEnabled(row > 0);
        m_ui->cmdSceneDown->setEnabled(row >= 0 && row < m_scenes.size() - 1);
    }
    const auto scene = m_sceneListModel->sceneAt(row);
    // A scene with shots can be neither deleted nor revised from here, which matches the check for
    // shots in sceneDelete.
    const bool deletable = scene && !m_sceneListModel->hasShots(scene->sceneID());
    m_ui->cmdSceneDelete->setEnabled(deletable);
    m_ui->cmdSceneRevise->setEnabled(deletable);
}

// Called by SceneCommandEnd when a command ends, and again with true if the first reading failed.
// After a success the command has updated the list itself, so only the statistics are left to do.
// After a failure the list is read again, which for the current versions includes the statistics.
void Document::sceneCommandEnded(bool failed)
{
    if (!m_ui || !m_production)
        return;
    if (failed) {
        // The list is read again: none of its records keeps a value the file no longer has.
        rereadSceneList();
        return;
    }
    if (m_currentScenesList == 1)
        fillStatistics();
}

void Document::fillStatistics()
{
    if (!m_ui || !m_production)
        return;
    // Calculated afresh before it is fetched, so the panel reflects the writes just made.
    m_production->calcStatistics();
    const auto statistics = m_production->statistics();
    if (!statistics)
        return;
    const auto show = [](QLineEdit* field, const QString& value) {
        field->setText(value);
        // The value reads from its start; a field too narrow for it grows.
        field->setCursorPosition(0);
        // A field widens to fit its value but does not shrink here: at a minimum of 40, a value
        // needing 60 sets it to 60, and a later one needing 50 leaves it there. That keeps the
        // panel from jumping between refreshes.
        const int needed = field->fontMetrics().horizontalAdvance(value) + StatisticFieldPadding;
        if (field->minimumWidth() < needed)
            field->setFixedWidth(needed);
    };
    show(m_ui->tfScenes, QString::number(statistics->totalScenes()));
    // The cast drops any fraction, so the field shows a whole number of scenes.
    show(m_ui->tfCredited, QString::number(qint64(statistics->creditedScenes())));
    show(m_ui->tfRemaining, QString::number(statistics->remainingScenes()));
    show(m_ui->tfScriptedEighths, QString::number(statistics->totalEighths()));
    show(m_ui->tfScriptedPages, statistics->totalPages());
    show(m_ui->tfEighthsCredited, QString::number(statistics->creditedEighths()));
    show(m_ui->tfPagesCredited, statistics->creditedPages());
    show(m_ui->tfRemainingEighths, QString::number(statistics->remainingEighths()));
    show(m_ui->tfRemainingPages, statistics->remainingPages());
    show(m_ui->tfERT, statistics->estimatedMinSec());
    show(m_ui->tfART, statistics->actualMinSec());
    show(m_ui->tfVariance, statistics->varianceMinSec());
    show(m_ui->tfProjected, statistics->projectedMinSec());
    // Shown with two decimals, so 1.5 reads as 1.50.
    show(m_ui->tfRatio, QString::number(double(statistics->ratio()), 'f', 2));

    const qint64 actual = statistics->actualTime();
    const qint64 estimated = statistics->estimatedTime();
    // Zero actual time is tested first and gives white; otherwise a production with nothing timed
    // yet would show as under its estimate. After that, over the estimate is red, under it yellow
    // and an exact match green: 50 against 45 is red, 40 against 45 yellow.
    const QColor colour = actual == 0          ? QColor(Qt::white)
                          : actual > estimated ? StatusColors::redColor()
                          : actual < estimated ? StatusColors::yellowColor()
                                               : StatusColors::greenColor();
    QPalette palette = m_ui->tfVariance->palette();
    palette.setColor(QPalette::Base, colour);
    // The text is fixed to black because the background is set here too, and a theme's own light
    // text could be unreadable on white or yellow.
    palette.setColor(QPalette::Text, Qt::black);
    m_ui->tfVariance->setPalette(palette);
}
