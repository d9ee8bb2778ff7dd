/*
 * Fills two tables with a scene's shots and wild tracks and opens shot windows or photos from
 * them. Each table has its own model and its own list of clips borrowed from the production;
 * load() gives back the old rows before it takes new ones, and giveBack() empties the model before
 * the rows are released. Clicks and the photo notification run through runGuarded(), find the clip
 * by its row in the model and pass its take to the document. A photo change reloads the shots
 * model only if it concerns a take listed here.
 */
#include "editors/SceneShotsTab.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "editors/SceneClipsModel.h"
#include "editors/SceneWindowController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/WrappedRowHeights.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"
#include "ui/CellButtonDelegate.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

SceneShotsTab::SceneShotsTab(SceneWindowController& window, QTableView* shotsTable,
                             QTableView* wildTracksTable, QPushButton* circleTakePhotos)
    : QObject(&window), m_window(window), m_production(window.production()), m_shotsTable(shotsTable),
      m_wildTracksTable(wildTracksTable),
      m_shotsModel(new SceneClipsModel(SceneClipsModel::Kind::Shots, window.production(), this)),
      m_wildTracksModel(new SceneClipsModel(SceneClipsModel::Kind::WildTracks, window.production(), this))
{
    // Both tables are set up alike; the photo button below is added to the shots table alone.
    for (auto [each, model] :
         {std::pair{shotsTable, m_shotsModel}, std::pair{wildTracksTable, m_wildTracksModel}}) {
        // A plain copy is needed because lambdas cannot capture a structured binding before C++20.
        QTableView* table = each;
        table->setModel(model);
        table->setWordWrap(true);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        for (int column = 0; column < model->columnCount(); ++column)
            table->setColumnWidth(column, model->columnWidth(column));
        // The texts in these three columns may wrap, so they decide the row heights. Heights are
        // worked out again when a column changes width and when the model is reset, as either can
        // change the number of lines.
        const QList<int> tall = {model->columnOf(QStringLiteral("shotDescription")),
                                 model->columnOf(QStringLiteral("selectComments")),
                                 model->columnOf(QStringLiteral("technicalComments"))};
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
                [table, tall] { WrappedRowHeights::apply(table, tall); });
        connect(model, &QAbstractItemModel::modelReset, this,
                [table, tall] { WrappedRowHeights::apply(table, tall); });
    }
    auto* buttons = new CellButtonDelegate(0, this);
    m_shotsTable->setItemDelegateForColumn(m_shotsModel->columnOf(QStringLiteral("showPhotos")), buttons);
    // The button passes its own row, so its photos open whether or not that row is selected.
    connect(buttons, &CellButtonDelegate::cellButtonClicked, this,
            [this](const QString&, int row) { runGuarded([&] { showPhotosOfRow(row); }); });
    connect(m_shotsTable, &QAbstractItemView::doubleClicked, this,
            [this] { runGuarded([&] { openShot(); }); });
    connect(m_wildTracksTable, &QAbstractItemView::doubleClicked, this,
            [this] { runGuarded([&] { openWildTrack(); }); });
    connect(circleTakePhotos, &QPushButton::clicked, this,
            [this] { runGuarded([&] { showCirleTakePhotos(); }); });
    // With the tab as context object the connection ends when the tab is destroyed, though the
    // notification center lives on.
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
            [this](const QString& name, QObject*, const QVariantMap& userInfo) {
                if (name == QLatin1String("RepPhotosChanged"))
                    runGuarded([&] { handleRepPhotosChanged(userInfo); });
            });
}

// Releases the lists directly instead of calling giveBack(), which would also reset the models.
SceneShotsTab::~SceneShotsTab()
{
    // The tables may be gone with the window: only the rows are given back.
    for (QList<std::shared_ptr<CompleteClip>>* rows : {&m_shots, &m_wildTracks})
        if (m_production && !rows->isEmpty())
            m_production->releaseCompleteClips(*rows, false);
}

void SceneShotsTab::loadShots()
{
    load(m_shots, m_shotsModel, m_shotsTable, QStringLiteral("SHOT"));
}

void SceneShotsTab::loadWildTracks()
{
    load(m_wildTracks, m_wildTracksModel, m_wildTracksTable, QStringLiteral("WILD TRACK"));
}

void SceneShotsTab::giveBackShots()
{
    giveBack(m_shots, m_shotsModel);
}

void SceneShotsTab::giveBackWildTracks()
{
    giveBack(m_wildTracks, m_wildTracksModel);
}

void SceneShotsTab::load(QList<std::shared_ptr<CompleteClip>>& rows, SceneClipsModel* model,
                         QTableView* table, const QString& shotType)
{
    // Giving back comes first, so loading twice does not hold the old rows as well. If there is
    // then no production or scene, the table stays empty.
    giveBack(rows, model);
    Production* production = m_production;
    const std::shared_ptr<Scene> scene = m_window.scene();
    if (!production || !scene)
        return;
    production->retainCompleteClips(rows, QList<std::shared_ptr<Scene>>{scene}, shotType, true);
    // The rows are sorted before the model receives them, so the table shows them in that order.
    production->sortClipsForFaceSheet(rows);
    model->setRows(rows);
    table->clearSelection();
}

void SceneShotsTab::giveBack(QList<std::shared_ptr<CompleteClip>>& rows, SceneClipsModel* model)
{
    // The model lets go of the clips before they are released, so the table never shows rows that
    // were given back.
    model->setRows({});
    if (rows.isEmpty())
        return;
    if (Production* production = m_production)
        production->releaseCompleteClips(rows, false);
    rows.clear();
}

namespace
{

int selectedClipRow(QTableView* table)
{
    // With nothing selected the result is -1. Callers hand it straight to rowAt() and test the
    // clip they get for null.
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

} // namespace

// The shot type passed on is 1 from the shots table and 2 from the wild tracks table. Without a
// selected clip, its take or a document, nothing opens.
void SceneShotsTab::open(QTableView* table, SceneClipsModel* model, int shotType)
{
    const std::shared_ptr<CompleteClip> row = model->rowAt(selectedClipRow(table));
    DocumentDelegate* document = m_window.documentDelegate();
    if (!row || !row->take() || !document)
        return;
    document->openShotWindow(row->take()->takeID(), row->shootDay(), shotType);
}

void SceneShotsTab::openShot()
{
    open(m_shotsTable, m_shotsModel, 1);
}

void SceneShotsTab::openWildTrack()
{
    open(m_wildTracksTable, m_wildTracksModel, 2);
}

void SceneShotsTab::showPhotos()
{
    showPhotosOfRow(selectedClipRow(m_shotsTable));
}

void SceneShotsTab::showPhotosOfRow(int row)
{
    const std::shared_ptr<CompleteClip> clip = m_shotsModel->rowAt(row);
    DocumentDelegate* document = m_window.documentDelegate();
    if (clip && clip->take() && document)
        document->showPhotosForTakeID(clip->take()->takeID());
}

void SceneShotsTab::showCirleTakePhotos()
{
    DocumentDelegate* document = m_window.documentDelegate();
    if (document && m_window.scene())
        document->showPhotosForSceneID(m_window.scene()->sceneID());
}

void SceneShotsTab::handleRepPhotosChanged(const QVariantMap& userInfo)
{
    // Changes that arrive while another tab is selected are ignored here and not kept for later.
    if (m_window.selectedTab() != 10)
        return;
    // A notification without a TakeID gives 0, which then has to match a listed take like any
    // other ID.
    const qint64 takeID = userInfo.value(QStringLiteral("TakeID")).toLongLong();
    const bool ofThisScene = std::any_of(m_shots.cbegin(), m_shots.cend(), [takeID](const auto& row) {
        return row->take() && row->take()->takeID() == takeID;
    });
    if (!ofThisScene)
        return;
    // The selected row is noted before the reload, which may clear it, and selected again by
    // number afterwards; the reload does not go back to the production for other rows.
    const int selected = selectedClipRow(m_shotsTable);
    m_shotsModel->reload();
    if (selected >= 0)
        m_shotsTable->selectRow(selected);
}
