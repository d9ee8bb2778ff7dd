#pragma once

#include <QRectF>
#include <QString>

// One printed block of an imported script: heading, action, speech or transition.
class ScriptImportScriptPart
{
public:
    qint64 scriptPartID = 0;
    qint64 sceneID = 0; // sceneID of the scene of the same result, 0 before any scene
    QString pageNumber; // page label of the page on which the part is printed
    qint64 pageOrder = 0;
    qint64 partType = 0; // 1 heading, 2 action, 3 dialogue, 4 transition, 5 one half of a dual pair
    QString scriptText;
    QString character; // the cue of a speech (types 3 and 5)
    qint64 lines = 0;
    QString dialogueNumber;
    qint64 height = 0; // layout slots shared with the stored script part; no import step uses them
    QRectF reportRect;
};
