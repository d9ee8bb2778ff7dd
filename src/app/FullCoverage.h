#pragma once

#include <QString>
#include <QStringList>

class Production;

// The coverage reports of every current scene that has coverage photos, one PDF per scene, written
// straight into the production's wrap-report folder without any dialog.
namespace FullCoverage
{

// The wrap-report folder: the photo root (the preferences database's folder and the cleaned title)
// and "Wrap Reports". Only the path; nothing is made.
QString wrapReportsFolder(const Production& production);

// Whether a take of the scene's shots with keeper clips has a photo: a take without camera
// settings, or with a "Circle", "Active" or "Hold" clip. Every list borrowed is given back.
bool sceneHasCoveragePhotos(Production& production, qint64 sceneID);

struct Outcome {
    QString folder;
    // False when the folder could not be made; nothing was written then.
    bool folderMade = false;
    QStringList written;
    // The scene numbers whose file could not be written.
    QStringList failedScenes;
};

// Makes the folder when missing, then writes the report of each current scene with coverage
// photos, in script order, on the production's paper with margins 20/30/35/35. Each file appears
// only once complete; a scene whose file cannot be written does not stop the others.
Outcome run(Production& production);

} // namespace FullCoverage
