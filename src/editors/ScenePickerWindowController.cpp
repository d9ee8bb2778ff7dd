/*
 * Lets the user pick one scene from a given list and returns its id as the dialog's result, with 0
 * for no choice. Table rows and m_scenes run in parallel, so the selected row number leads
 * straight back to the scene. The select button and a double click both end in selectScene().
 */
#include "editors/ScenePickerWindowController.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "platform/core/LocalizedStrings.h"
#include "ui_ScenePickerWindowController.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

ScenePickerWindowController::ScenePickerWindowController(const QList<std::shared_ptr<Scene>>& scenes,
                                                         QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ScenePickerWindowController>()), m_scenes(scenes)
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    QTableWidget* table = m_ui->lstScenes;
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({LocalizedStrings::text("SCENE"), LocalizedStrings::text("HEADING")});
    table->setRowCount(int(m_scenes.size()));
    // Row n must keep showing m_scenes[n], because selectScene() looks the scene up by row;
    // sorting the table on its own would return the wrong scene.
    for (int row = 0; row < m_scenes.size(); ++row) {
        const auto& scene = m_scenes.at(row);
        table->setItem(row, 0, new QTableWidgetItem(scene->sceneNumber().value_or(QString())));
        table->setItem(row, 1, new QTableWidgetItem(scene->sceneHeading()));
    }
    table->horizontalHeader()->resizeSection(0, 80);
    m_ui->cmdSelect->setEnabled(false);
    m_ui->cmdSelect->setDefault(true);
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] {
        m_ui->cmdSelect->setEnabled(!m_ui->lstScenes->selectionModel()->selectedRows().isEmpty());
    });
    // The row is selected first because selectScene() reads the selection, not the clicked cell.
    connect(table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        m_ui->lstScenes->selectRow(row);
        selectScene();
    });
    connect(m_ui->cmdSelect, &QPushButton::clicked, this, [this] { selectScene(); });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

// Defined here, where the generated Ui class is complete, as the unique_ptr needs that to delete
// it.
ScenePickerWindowController::~ScenePickerWindowController() = default;

QTableWidget* ScenePickerWindowController::lstScenes() const
{
    return m_ui->lstScenes;
}

QPushButton* ScenePickerWindowController::cmdSelect() const
{
    return m_ui->cmdSelect;
}

QPushButton* ScenePickerWindowController::cmdCancel() const
{
    return m_ui->cmdCancel;
}

void ScenePickerWindowController::selectScene()
{
    const QModelIndexList rows = m_ui->lstScenes->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= m_scenes.size())
        return;
    // The result code is an int, so the id must fit in one, and it must not be 0, which stands for
    // cancel.
    done(int(m_scenes.at(rows.first().row())->sceneID()));
}

void ScenePickerWindowController::cancel()
{
    // The same value as QDialog::Rejected, so dismissing the dialog with Escape reads as a cancel
    // too.
    done(0);
}
