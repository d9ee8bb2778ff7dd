// What the credits of scenes say per shoot day: the eighths and seconds credited to a scene, the
// scenes shot only partly on a day, and whether a scene was new on a day.
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "queries/SceneQuerySupport.h"
#include "store/Production.h"

#include <functional>

namespace
{

constexpr qint64 sceneAdded = 1;

// The scene's credits of the day (every credit for day 0), handed to visit one by one.
void forCreditsOfDay(Production& production, qint64 sceneID, qint64 shootDayID,
                     const std::function<void(const SceneCredited&)>& visit)
{
    QList<std::shared_ptr<SceneCredited>> credits;
    production.retainSceneCrediteds(credits, sceneID);
    for (const auto& credit : credits) {
        if (shootDayID == 0 || credit->shootDayID() == shootDayID)
            visit(*credit);
    }
    production.releaseSceneCrediteds(credits, false);
}

} // namespace

qint64 Production::eighthsCreditedForSceneID(qint64 sceneID, qint64 shootDayID)
{
    qint64 eighths = 0;
    forCreditsOfDay(*this, sceneID, shootDayID,
                    [&](const SceneCredited& credit) { eighths += credit.eighthsCredited(); });
    return eighths;
}

qint64 Production::secondsCreditedForSceneID(qint64 sceneID, qint64 shootDayID)
{
    qint64 seconds = 0;
    forCreditsOfDay(*this, sceneID, shootDayID, [&](const SceneCredited& credit) {
        seconds = queries::addSeconds(seconds, credit.secondsCredited());
    });
    return seconds;
}

QList<std::shared_ptr<Scene>> Production::partiallyCreditedScenesForShootDayID(qint64 shootDayID,
                                                                               bool includeOtherUnits)
{
    QList<std::shared_ptr<Scene>> result;
    const std::shared_ptr<ShootDay> day = shootDayForID(shootDayID);
    // With other units a credit counts when its day bears the same number; a day the store does
    // not know has no number, so no credit is on it.
    if (includeOtherUnits && !day)
        return result;
    auto onTheDay = [&](const SceneCredited& credit) {
        if (!includeOtherUnits)
            return credit.shootDayID() == shootDayID;
        for (const auto& other : shootDays()) {
            if (other->shootDayID() == credit.shootDayID() && other->day() == day->day())
                return true;
        }
        return false;
    };

    QList<std::shared_ptr<Scene>> scenes;
    retainScenesCurrent(scenes);
    QList<std::shared_ptr<SceneCredited>> credits;
    for (const auto& scene : scenes) {
        retainSceneCrediteds(credits, scene->sceneID());
        const bool partly = scene->shootDayCreditedID() == 0 || credits.size() >= 2;
        if (partly) {
            for (const auto& credit : credits) {
                if (onTheDay(*credit)) {
                    result.append(scene);
                    break;
                }
            }
        }
        releaseSceneCrediteds(credits, false);
        credits.clear();
    }
    releaseScenes(scenes, false);
    return result;
}

bool Production::scene(const QString& sceneNumber, qint64 shootDayID)
{
    QList<std::shared_ptr<EighthsChanged>> changes;
    retainEighthsChangeds(changes, sceneNumber);
    bool added = false;
    for (const auto& change : changes) {
        if (change->shootDayID() == shootDayID && change->changeType() == sceneAdded) {
            added = true;
            break;
        }
    }
    releaseEighthsChangeds(changes, false);
    return added;
}
