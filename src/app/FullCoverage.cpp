/*
 * Writes a coverage PDF for each current scene that has a keeper take with photos. run() makes the
 * folder, walks the scenes in sort order, asks sceneHasCoveragePhotos() about each and collects
 * the results in an Outcome. The record lists are borrowed from the production through scoped
 * holders, so they are given back on early returns too.
 */
#include "app/FullCoverage.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "app/ReportFileNames.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportPrinting.h"
#include "queries/PhotoTree.h"
#include "reports/ReportPaper.h"
#include "reports/logs/ReportCoverage.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QDir>
#include <QSet>

namespace FullCoverage
{

QString wrapReportsFolder(const Production& production)
{
    return PhotoTree::photoRoot(production) + QStringLiteral("/Wrap Reports");
}

bool sceneHasCoveragePhotos(Production& production, qint64 sceneID)
{
    // The holder gives the links back when it leaves scope, which covers the return from inside
    // the loops.
    Borrowing<ShotScene> links(&production, &ProductionCache::releaseShotScenes);
    production.retainShotScenesForSceneID(links.records(), sceneID);
    QSet<qint64> shotsSeen;
    for (const auto& link : links.records()) {
        // A shot linked to the scene more than once is examined only the first time.
        if (!link || shotsSeen.contains(link->shotID()))
            continue;
        shotsSeen.insert(link->shotID());
        Borrowing<Take> takes(&production, &ProductionCache::releaseTakes);
        production.retainTakes(takes.records(), link->shotID());
        QList<qint64> takeIDs;
        for (const auto& take : takes.records())
            if (take)
                takeIDs << take->takeID();
        // Which takes have photos, in one query; the keeper test only for those.
        const QSet<qint64> withPhotos = PhotoTree::takesWithPhotosAmong(production, takeIDs);
        // The first take that passes both tests settles the answer, so the remaining shots are not
        // loaded.
        for (const qint64 takeID : takeIDs)
            if (withPhotos.contains(takeID) && production.anyKeeperClipsForTakeID(takeID))
                return true;
    }
    return false;
}

Outcome run(Production& production)
{
    Outcome outcome;
    outcome.folder = wrapReportsFolder(production);
    // mkpath() also answers true when the folder already exists, so a second run goes on into the
    // same folder.
    outcome.folderMade = QDir().mkpath(outcome.folder);
    if (!outcome.folderMade)
        return outcome;
    const QString title = production.movieTitle().value_or(QString());
    Borrowing<Scene> scenes(&production, &ProductionCache::releaseScenes);
    production.retainScenesCurrent(scenes.records());
    // Sorting before the loop puts both written and failedScenes in script order.
    record::stableSort(scenes.records(), &Scene::sortBySortOrder);
    for (const auto& scene : scenes.records()) {
        if (!scene || !sceneHasCoveragePhotos(production, scene->sceneID()))
            continue;
        const QString number = scene->sceneNumber().value_or(QString());
        const QString path = outcome.folder + u'/' + ReportFileNames::coverage(title, number);
        ReportCoverage view(&production, scene, printInfoForProduction(production, 20, 30, 35, 35));
        // A failure is noted by scene number and the loop goes on. A scene without a number adds
        // an empty string, so the count of failures stays right.
        if (ReportPrinting::writePdf(view, path).ok)
            outcome.written << path;
        else
            outcome.failedScenes << number;
    }
    return outcome;
}

} // namespace FullCoverage
