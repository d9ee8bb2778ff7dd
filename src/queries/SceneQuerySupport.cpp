#include "queries/SceneQuerySupport.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "store/Production.h"

#include <cmath>
#include <limits>

namespace queries
{

bool retainCurrentScenes(Production& production, QList<std::shared_ptr<Scene>>& scenes)
{
    if (!production.loadScenesCurrent())
        return false;
    // The keyed retain finds each scene cached and hands it out once; it never adds to the cache
    // walked here.
    for (const auto& scene : production.scenes()) {
        if (scene->currentVersionFlag() == 1)
            production.retainScene(scenes, scene->sceneID());
    }
    return true;
}

float totalSecondsCredited(Production& production, qint64 sceneID)
{
    QList<std::shared_ptr<SceneCredited>> credits;
    production.retainSceneCrediteds(credits, sceneID);
    float seconds = 0.0f;
    for (const auto& credit : credits)
        seconds += credit->secondsCredited();
    production.releaseSceneCrediteds(credits, false);
    return seconds;
}

qint64 truncated(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= float(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (value <= float(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

} // namespace queries
