/*
 * Fills the fake window with a shot, take and shot scenes made from their keys, replacing what it
 * held.
 */
#include "FakeShotWindow.h"

#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"

void FakeShotWindow::load(Production* production, qint64 shotID, qint64 takeID,
                          const QList<qint64>& shotSceneIDs)
{
    shot = std::make_shared<Shot>(shotID, production);
    // A key of 0 or below means no take.
    take = takeID > 0 ? std::make_shared<Take>(takeID, production) : nullptr;
    scenes.clear();
    for (qint64 id : shotSceneIDs)
        scenes.append(std::make_shared<ShotScene>(id, production));
}
