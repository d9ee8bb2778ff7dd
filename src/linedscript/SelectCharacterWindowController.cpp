/*
 * Reads the characters of a scene, drops the one to be ignored and offers the rest by name in a
 * dialog. The sorted records and the names in the list model run in parallel, so a selected row
 * leads straight back to its record. The constructor does all the reading; after that the first
 * selection stores the character's key and closes the dialog.
 */
#include "linedscript/SelectCharacterWindowController.h"

#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/CommandGuard.h"
#include "ui_SelectCharacterWindowController.h"

#include <QItemSelectionModel>
#include <QStringListModel>

SelectCharacterWindowController::SelectCharacterWindowController(Production* production, qint64 sceneID,
                                                                 const QString& ignoreCharacterName,
                                                                 QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SelectCharacterWindowController>()), m_production(production)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("SelectCharacterWindowController"));
    runGuarded([&] {
        QList<std::shared_ptr<CharacterInScene>> fetched;
        m_production->retainCharacterInScenes(fetched, sceneID);
        // The empty check comes first because a record without a name reads as an empty string:
        // with nothing to ignore, such a record must stay in the list.
        for (const auto& entry : fetched)
            if (ignoreCharacterName.isEmpty() ||
                entry->characterName().value_or(QString()) != ignoreCharacterName)
                m_charactersInScene.append(entry);
        // The kept entries are held by shared pointers, so they outlive this release.
        m_production->releaseCharacterInScenes(fetched, false);
    });
    // Sorting must precede the building of names, since rows are later used as indexes into this
    // list.
    record::stableSort(m_charactersInScene, &CharacterInScene::sortByCharacterName);
    QStringList names;
    for (const auto& entry : std::as_const(m_charactersInScene))
        names.append(entry->characterName().value_or(QString()));
    m_model = new QStringListModel(names, this);
    m_ui->lstCharacters->setModel(m_model);
    m_ui->lstCharacters->clearSelection();
    // Setting a model gives the view a new selection model, so the connection has to follow
    // setModel.
    connect(m_ui->lstCharacters->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SelectCharacterWindowController::tableViewSelectionDidChange);
}

// Defined here, where the Ui class is complete, as the unique_ptr needs that to delete it.
SelectCharacterWindowController::~SelectCharacterWindowController() = default;

QListView* SelectCharacterWindowController::characterList() const
{
    return m_ui->lstCharacters;
}

QStringList SelectCharacterWindowController::names() const
{
    return m_model->stringList();
}

void SelectCharacterWindowController::tableViewSelectionDidChange()
{
    const QModelIndexList rows = m_ui->lstCharacters->selectionModel()->selectedRows();
    // Clearing a selection also arrives here and must not close the dialog.
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    if (row < 0 || row >= m_charactersInScene.size())
        return;
    // The key is stored before accept, so it is ready when the caller's wait ends.
    m_selectedCharacterID = m_charactersInScene[row]->characterID();
    accept();
}
