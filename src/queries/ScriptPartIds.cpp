#include "queries/ScriptPartIds.h"

#include "Shared_Classes/Database_Classes/ScriptPart.h"

#include <algorithm>

qint64 tempScriptPartID(const QList<std::shared_ptr<ScriptPart>>& parts)
{
    qint64 lowest = 0;
    for (const auto& part : parts) {
        if (part)
            lowest = std::min(lowest, part->scriptPartID());
    }
    return lowest - 1;
}
