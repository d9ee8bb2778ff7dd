/*
 * Deletes one revision in a single pass over the current scenes, within one savepoint. Two
 * retained lists feed the pass, the current scenes and the previous ones; scenes of other
 * revisions are skipped. While the database changes, the pass notes which scenes it restored,
 * which notes it moved and which scenes it deleted. Before the commit these records let a scope
 * guard undo the change in memory; after it they tell which scenes leave the cache.
 */
#include "script/RevisionDeletion.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "queries/QuerySupport.h"
#include "store/Production.h"
#include "store/Savepoint.h"

#include <QPair>
#include <QScopeGuard>
#include <QSet>

namespace
{

using Scenes = QList<std::shared_ptr<Scene>>;
using Notes = QList<std::shared_ptr<SceneCharacterNote>>;

QString numberOf(const Scene& scene)
{
    // A scene without a number reads as an empty one, so the comparison by text needs no case of
    // its own.
    return scene.sceneNumber().value_or(QString());
}

// The previous version of the number from the most recent older revision: the first with the
// highest revision key; null when none carries the number.
std::shared_ptr<Scene> versionToRestore(const Scenes& previous, const QString& number)
{
    // The strict comparison keeps the first of equals: with revision keys 3, 7 and 7 the second
    // scene is returned.
    std::shared_ptr<Scene> found;
    for (const auto& scene : previous)
        if (numberOf(*scene) == number && (!found || scene->scriptRevisionID() > found->scriptRevisionID()))
            found = scene;
    return found;
}

} // namespace

RevisionDeletion::RevisionDeletion(Production& production) : m_production(production) {}

bool RevisionDeletion::deleteRevision(const std::shared_ptr<ScriptRevision>& revision)
{
    if (!revision || queries::isReadOnly(m_production.database()))
        return false;
    Production& production = m_production;
    const qint64 revisionID = revision->scriptRevisionID();
    // With a single revision in the list there is nothing to fall back on, so its scenes are
    // deleted and none is restored.
    const bool olderRevisions = production.scriptRevisions().size() >= 2;

    Scenes current;
    Scenes previous;
    production.retainScenesCurrent(current);
    production.retainScenesPrevious(previous);
    Scenes restored;
    QList<QPair<std::shared_ptr<SceneCharacterNote>, qint64>> moved; // note, its former scene
    Scenes deleted;
    bool committed = false;
    // Declared before the savepoint and so destroyed after it: on an exception the savepoint ends
    // first, then memory is put back. The two releases at the end run on success as well.
    const auto giveBack = qScopeGuard([&] {
        if (!committed) {
            // The file has them as they were; so must memory.
            for (const auto& scene : std::as_const(restored))
                scene->setCurrentVersionFlag(0);
            for (const auto& [note, sceneID] : std::as_const(moved))
                note->setSceneID(sceneID);
        }
        production.releaseScenes(current, false);
        production.releaseScenes(previous, false);
    });

    Savepoint savepoint(production.database(), "revision_delete");
    for (const auto& scene : std::as_const(current)) {
        if (scene->scriptRevisionID() != revisionID)
            continue;
        const auto restore = olderRevisions ? versionToRestore(previous, numberOf(*scene)) : nullptr;
        if (restore) {
            restore->setCurrentVersionFlag(1);
            restore->save();
            restored << restore;

            // The notes of a character and department the restored version lacks go back to it.
            Notes own;
            Notes kept;
            production.retainSceneCharacterNotesForSceneID(own, scene->sceneID());
            production.retainSceneCharacterNotesForSceneID(kept, restore->sceneID());
            // Grows as notes move, so a restored scene gains one note per character and
            // department. With (5,2) held and own notes (4,2), (4,2), (5,2), only the first moves.
            QSet<QPair<qint64, qint64>> held;
            for (const auto& note : std::as_const(kept))
                held.insert({note->characterID(), note->departmentID()});
            for (const auto& note : std::as_const(own)) {
                if (held.contains({note->characterID(), note->departmentID()}))
                    continue;
                // The former scene key is recorded before it is overwritten; the guard needs it to
                // put the note back.
                moved.append({note, note->sceneID()});
                note->setSceneID(restore->sceneID());
                note->save();
                held.insert({note->characterID(), note->departmentID()});
            }
            production.releaseSceneCharacterNotes(own, false);
            production.releaseSceneCharacterNotes(kept, false);
        }
        // Must follow the moves: the moved notes carry the restored scene's key by now, so a
        // deletion by this scene's key passes them by.
        production.deleteSceneChildRecordsForSceneID(scene->sceneID());
        scene->deleteFromDatabase();
        deleted << scene;
    }
    production.deleteEighthsChangedForScriptRevision(revisionID);
    revision->deleteFromDatabase();
    savepoint.commit();
    committed = true;

    // Only after the commit do the scenes and the revision leave memory; an earlier exception
    // leaves the revision in the list.
    production.releaseScenes(deleted, true);
    production.scriptRevisions().removeAll(revision);
    return true;
}
