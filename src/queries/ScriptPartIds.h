#pragma once

#include <QList>

#include <memory>

class ScriptPart;

// The key of the next temporary script part (an act line made for a view and never stored): the
// lowest key among the parts, compared with 0, minus 1. So the first gets -1, the next -2, and
// stored parts (positive keys) never change the answer.
qint64 tempScriptPartID(const QList<std::shared_ptr<ScriptPart>>& parts);
