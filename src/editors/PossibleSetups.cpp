/*
 * Walks the shoot day's clip rows in face-sheet order and stops at the given shot, so what it
 * gathers lies ahead of that shot.
 */
#include "editors/PossibleSetups.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"

#include <QSet>

QList<std::shared_ptr<CompleteClip>> possibleSetupsBefore(Production& production, const Shot& shot,
                                                          qint64 cameraTypeID)
{
    QList<std::shared_ptr<CompleteClip>> rows;
    production.retainCompleteClips(rows, shot.shootDayID(), QStringLiteral("SHOT"), false, 0);
    production.sortClipsForFaceSheet(rows);
    QList<std::shared_ptr<CompleteClip>> setups;
    QSet<qint64> listedShots;
    for (const auto& row : rows) {
        // A row without a shot ends the walk too.
        if (!row->shot() || row->shot()->shotID() == shot.shotID())
            break;
        // The camera is tested before the shot is listed, so a later row can still bring in the
        // shot.
        if (!row->camera() || row->camera()->cameraTypeID() != cameraTypeID ||
            listedShots.contains(row->shot()->shotID()))
            continue;
        listedShots.insert(row->shot()->shotID());
        setups.append(row);
    }
    production.releaseCompleteClips(rows, false);
    return setups;
}
