#pragma once

#include <QString>
#include <QVariantMap>

class Production;

// How many records each of the store's lists holds at one moment.
struct ProductionListCounts {
    qint64 actionNotes = 0;
    qint64 actionNoteTakes = 0;
    qint64 cameras = 0;
    qint64 cameraSettings = 0;
    qint64 cameraLines = 0;
    qint64 cameraLineParts = 0;
    qint64 cameraRolls = 0;
    qint64 characters = 0;
    qint64 characterInScenes = 0;
    qint64 clips = 0;
    qint64 dialogChanges = 0;
    qint64 dialogChangeTakes = 0;
    qint64 eighthsChangeds = 0;
    qint64 intExts = 0;
    qint64 participants = 0;
    qint64 scriptRevisions = 0;
    qint64 sceneLocations = 0;
    qint64 scenes = 0;
    qint64 sceneCrediteds = 0;
    qint64 scriptElements = 0;
    qint64 scriptParts = 0;
    qint64 shootDays = 0;
    qint64 shots = 0;
    qint64 shotScenes = 0;
    qint64 slates = 0;
    qint64 takes = 0;
    qint64 takeCameraSettings = 0;
    qint64 takePhotos = 0;
    qint64 characterOnSets = 0;
    qint64 sceneCharacterNotes = 0;
    qint64 smartListItems = 0;

    friend bool operator==(const ProductionListCounts&, const ProductionListCounts&) = default;
};

// The diagnostics of the record cache: the counts for the document's window, the counts log
// beside the production file, and the process's memory use.
class CacheDiagnostics
{
public:
    // Resident memory of the process in bytes; 0 when it cannot be read.
    static qint64 getMemoryUsedInBytes();
    // The same in whole megabytes (1048576 bytes), cut toward zero.
    static qint64 getMemoryUsedInMegaBytes();

    // Sets the 26 count keys of the dictionary ("scenes", "sceneCredits", ...); other keys stay.
    static void showRetainedObjectCounts(const ProductionListCounts& counts, QVariantMap& dictionary);
    // The 32-line block of the counts log, every line stamped and ended by a line feed.
    static QString loadedObjectCountsText(const ProductionListCounts& counts, const QString& stamp,
                                          qint64 megabytes);
    // Appends a block stamped with the current UTC time to the file, creating it when missing.
    // A file that cannot be written is left alone, silently: the log is a diagnostic only.
    static void writeLoadedObjectCountsToFile(const ProductionListCounts& counts, const QString& path);

    // The settings row as a run of elements, <MOVIETITLE> to <PROJECTLOCKEDFORSYNC>, without an
    // enclosing element: texts escaped (a missing text gives an empty element), integers in
    // decimal, the two video sizes with six decimals.
    static QString settingsXml(const Production& production);
};
