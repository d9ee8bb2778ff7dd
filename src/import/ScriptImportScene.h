#pragma once

#include <QString>

// One scene of an imported script. The identifier is a key of this one import result, not of the
// production; the write of the revision gives the scene its own record key.
class ScriptImportScene
{
public:
    qint64 sceneID = 0;
    QString sceneNumber;      // as the script prints it (12, 12A), not trimmed
    qint64 sortOrder = 0;     // position in the script, from 1, where the importer counts it
    QString act;              // empty before the first act title
    QString scriptPageNumber; // page label of the page on which the scene begins
    qint64 includedFlag = 1;  // 0 for an omitted scene
    QString slug;             // upper-cased "omitted" text for an omitted scene
    qint64 hasHeading = 0;    // 1 when the scene begins with a heading paragraph
};
