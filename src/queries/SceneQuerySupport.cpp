#include "queries/SceneQuerySupport.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "store/Production.h"

#include <cmath>
#include <limits>

namespace queries
{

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
