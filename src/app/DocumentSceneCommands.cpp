// The scene commands of the production window: add, open, delete, revise, move, make current, the
// wish list and the run of scenes for a commercial. Each command's writes are one transaction: a
// failure takes them all back and the user sees the database's message.
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "app/AlertWindowController.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentWindowKinds.h"
#include "app/DualTableViewScrollView.h"
#include "app/SceneListModel.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/WindowController.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Utilities.h"
#include "ui_Document.h"

#include <QAction>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>

namespace
{

const QString sourcePath = QStringLiteral("app/Document");

} // namespace

// ---- helpers ----

void Document::holdNewScene(const std::shared_ptr<Scene>& scene)
{
    scene->setProduction(m_production.get());
    scene->setUserCount(scene->userCount() + 1);
    m_production->scenes().append(scene);
    m_scenes.append(scene);
}

void Document::selectSceneRow(QTableView* table, int row)
{
    if (!m_sceneListModel || row < 0)
        return;
    const QModelIndex index = m_sceneListModel->index(row, 0);
    table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollTo(index);
}

void Document::showSceneTab(const char* identifier)
{
    if (!m_ui)
        return;
    if (QWidget* tab = m_ui->tbScenes->findChild<QWidget*>(QString::fromLatin1(identifier)))
        m_ui->tbScenes->setCurrentWidget(tab);
    tabViewDidSelectTabViewItem(QString::fromLatin1(identifier));
}

// ---- the commands ----

void Document::copySceneChildren(qint64 fromSceneID, qint64 toSceneID)
{
    Production& production = *m_production;
    QList<std::shared_ptr<CharacterInScene>> characters;
    production.retainCharacterInScenes(characters, fromSceneID);
    for (const auto& character : std::as_const(characters)) {
        CharacterInScene copy;
        copy.setSceneID(toSceneID);
        copy.setCharacterID(character->characterID());
        copy.setCharacterInSceneTypeID(character->characterInSceneTypeID());
        copy.insertIntoDatabase(&production);
    }
    production.releaseCharacterInScenes(characters, false);

    QList<std::shared_ptr<ScriptPart>> parts;
    production.retainScriptParts(parts, fromSceneID);
    record::stableSort(parts, &ScriptPart::sortByPageOrder);
    for (const auto& part : std::as_const(parts)) {
        ScriptPart copy;
        part->copy(copy);
        copy.setSceneID(toSceneID);
        copy.insertIntoDatabase(&production);
    }
    production.releaseScriptParts(parts, false);

    QList<std::shared_ptr<SceneCredited>> credits;
    production.retainSceneCrediteds(credits, fromSceneID);
    for (const auto& credit : std::as_const(credits)) {
        SceneCredited copy;
        copy.setSceneID(toSceneID);
        copy.setEighthsCredited(credit->eighthsCredited());
        copy.setSecondsCredited(credit->secondsCredited());
        copy.setShootDayCreditedID(credit->shootDayCreditedID());
        copy.setShootDayID(credit->shootDayID());
        // The new version shows the same day as fully credited.
        copy.setFullyCreditedThisDay(credit->fullyCreditedThisDay());
        copy.insertIntoDatabase(&production);
    }
    production.releaseSceneCrediteds(credits, false);

    QList<std::shared_ptr<SceneCharacterNote>> notes;
    production.retainSceneCharacterNotesForSceneID(notes, fromSceneID);
    for (const auto& note : std::as_const(notes)) {
        SceneCharacterNote copy;
        note->copy(copy);
        copy.setSceneID(toSceneID);
        copy.insertIntoDatabase(&production);
    }
    production.releaseSceneCharacterNotes(notes, false);
}

void Document::sceneRevise()
{
    if (!m_production || !m_sceneListModel)
        return;
    const int row = selectedRow(m_ui->lstScenesCurrent);
    const auto old = m_sceneListModel->sceneAt(row);
    const QString title = LocalizedStrings::text("MESSAGE85TITLE");
    if (!old) {
        AlertWindowController::notice(title, LocalizedStrings::text("MESSAGE85"));
        return;
    }
    const auto& revisions = m_production->scriptRevisions();
    if (revisions.isEmpty() || old->scriptRevisionID() == revisions.constLast()->scriptRevisionID()) {
        AlertWindowController::notice(title, LocalizedStrings::text("MESSAGE87"));
        return;
    }
    auto fresh = std::make_shared<Scene>();
    {
        record::RecordSavepoint savepoint(m_database, "scene_revise", DatabaseError::SaveFailed, sourcePath,
                                          "sceneRevise");
        old->setCurrentVersionFlag(0);
        old->save();
        old->copy(*fresh);
        fresh->setCurrentVersionFlag(1);
        fresh->setScriptRevisionID(revisions.constLast()->scriptRevisionID());
        fresh->insertIntoDatabase(m_production.get());
        copySceneChildren(old->sceneID(), fresh->sceneID());
        savepoint.commit();
    }
    m_production->releaseScenes({old}, false);
    fresh->setUserCount(fresh->userCount() + 1);
    m_production->scenes().append(fresh);
    m_scenes[row] = fresh;
    record::stableSort(m_scenes, &Scene::sortBySortOrder);
    m_sceneListModel->reload();
    selectSceneRow(m_ui->lstScenesCurrent, m_sceneListModel->rowOfScene(fresh->sceneID()));
    sceneEdit(m_ui->lstScenesCurrent);
}

void Document::moveScene(int by)
{
    if (!m_production || !m_sceneListModel)
        return;
    const int row = selectedRow(m_ui->lstScenesCurrent);
    const int target = row + by;
    if (row < 0 || target < 0 || target >= m_scenes.size())
        return;
    const auto moved = m_scenes.at(row);
    m_scenes.move(row, target);
    {
        record::RecordSavepoint savepoint(m_database, "scene_move", DatabaseError::SaveFailed, sourcePath,
                                          "sceneUp");
        for (qsizetype i = 0; i < m_scenes.size(); ++i) {
            m_scenes.at(i)->setSortOrder(i + 1);
            m_scenes.at(i)->save();
        }
        savepoint.commit();
    }
    record::stableSort(m_scenes, &Scene::sortBySortOrder);
    m_sceneListModel->reorder();
    const int now = m_sceneListModel->rowOfScene(moved->sceneID());
    selectSceneRow(m_ui->lstScenesCurrent, now);
    if (by < 0) {
        m_ui->cmdSceneDown->setEnabled(true);
        m_ui->cmdSceneUp->setEnabled(now > 0);
    } else {
        m_ui->cmdSceneUp->setEnabled(true);
        m_ui->cmdSceneDown->setEnabled(now < m_scenes.size() - 1);
    }
}

void Document::sceneUp()
{
    moveScene(-1);
}

void Document::sceneDown()
{
    moveScene(1);
}
