#pragma once

#include "store/CacheDiagnostics.h"

#include <QList>
#include <QString>

#include <memory>

class EighthsChanged;
class Production;
class Scene;
class ScriptRevision;

// The store's selections that the document and its commands use, in one place. They read the rows
// the selections name and give back fresh records; the store's record cache is not involved, so
// giving them back only lets them go. When the store gains its own retain and release families,
// these become thin calls onto them.
//
// Every selection binds what it compares with; a statement that cannot be prepared raises the
// store's fixed prepare error.
namespace StoreSelections
{

using Scenes = QList<std::shared_ptr<Scene>>;
using EighthsChangeds = QList<std::shared_ptr<EighthsChanged>>;

// Scenes with CurrentVersionFlag 1; previous versions (flag 0, a scene number); the wish list
// (flag 0, no scene number). Each appends the scenes the array does not hold yet, in key order.
void retainScenesCurrent(Production& production, Scenes& scenes);
void retainScenesPrevious(Production& production, Scenes& scenes);
void retainScenesWishList(Production& production, Scenes& scenes);
// Gives the scenes back; the caller empties its array.
void releaseScenes(Production& production, const Scenes& scenes, bool alsoDeleting);

// Every row of the script-change log, and the rows of one scene number (compared exactly).
void retainEighthsChangedsForAll(Production& production, EighthsChangeds& rows);
void retainEighthsChangeds(Production& production, EighthsChangeds& rows, const QString& sceneNumber);
void releaseEighthsChangeds(Production& production, const EighthsChangeds& rows, bool alsoDeleting);

// The production's script revisions in ascending key order: the store's permanent list when it
// holds them, else read from the file.
QList<std::shared_ptr<ScriptRevision>> scriptRevisions(Production& production);

// How many records each of the store's lists holds now.
ProductionListCounts listCounts(const Production& production);

} // namespace StoreSelections
