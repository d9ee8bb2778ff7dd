#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/CacheDiagnostics.h"
#include "store/PermanentListIndex.h"
#include "store/ProductionCache.h"
#include "store/ProductionStatement.h"
#include "store/RecordProtocol.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <atomic>
#include <memory>

class CameraLinePart;
class CameraRoll;
class CurrentScenesStatistics;
class IntExt;
class PickLists;
class QThread;
class RemoteFileTableMaxID;
class Scene;
class SceneLocation;
class ScratchPad;
class ScriptElementdb;
class ScriptRevision;
class ShootDay;
class CompleteClip;
class SceneCoverage;

// The open production in memory: the settings row of tblProduction, the unit identity of the
// file, the production's pick lists, the permanent lists and the record cache, the registry of
// prepared statements every record class uses, and, in a unit file, the change log.
//
// The production file (ProductionFile) opens the connection, creates the store on it, and at close
// empties the store (removeAllObjects), finalizes its statements (finalizeAllProductionStatements)
// and only then closes the connection. The store never opens or closes a connection. Records hold
// a plain Production* and own nothing of the store; the store owns them through its lists and its
// record cache (ProductionCache), so emptying those at close is all it takes to let them go.
//
// One thread at a time may use a store; it takes no locks.
class Production final : public BaseDatabaseObject, public ProductionCache, public record::RecordOwner
{
public:
    // A store with the defaults of every setting, no connection, isMainUnit true, clean, every
    // list empty and a new, empty statistics object.
    Production();
    // Reads the settings row of the open connection (not owned) and sets up the store on it.
    // When the settings row cannot be read the store logs "error opening production due to ...",
    // stays as Production() left it (settingsLoaded() answers false) and writes nothing.
    explicit Production(sqlite3* database);
    ~Production();
    Production(const Production&) = delete;
    Production& operator=(const Production&) = delete;

    // Whether a production file is locked for sync (ProjectLockedForSync is 1), read without
    // writing anything, so the document can decide before it builds a store on the file.
    static bool readProjectLockedForSync(sqlite3* database);

    // True once the settings row was read (a table without a row counts as read, with the
    // defaults kept); false for a file without a usable tblProduction, or without a connection.
    bool settingsLoaded() const { return m_settingsLoaded; }
    // True from construction until removeAllObjects empties the store at close.
    bool isOpen() const { return m_openToken != nullptr; }
    // Expires when the store closes (removeAllObjects) or goes: a record that outlives its store
    // can tell without touching it.
    std::weak_ptr<const void> openToken() const { return m_openToken; }

    // ---- the settings row ----
    // Every setter compares before it stores and marks the store dirty only on a change; save()
    // makes the changes permanent. The settings row is never written to the change log.
    const record::Text& movieTitle() const { return m_movieTitle; }
    void setMovieTitle(const record::Text& movieTitle);
    const record::Text& corvinaVersion() const { return m_corvinaVersion; }
    void setCorvinaVersion(const record::Text& corvinaVersion);
    const record::Text& scriptPageLayout() const { return m_scriptPageLayout; }
    void setScriptPageLayout(const record::Text& scriptPageLayout);
    const record::Text& paperSize() const { return m_paperSize; }
    void setPaperSize(const record::Text& paperSize);
    qint64 drLunchReport() const { return m_drLunchReport; }
    void setDrLunchReport(qint64 drLunchReport);
    qint64 drProgressReport() const { return m_drProgressReport; }
    void setDrProgressReport(qint64 drProgressReport);
    qint64 drEditorLogOrderShot() const { return m_drEditorLogOrderShot; }
    void setDrEditorLogOrderShot(qint64 drEditorLogOrderShot);
    qint64 drEditorLogCameraRoll() const { return m_drEditorLogCameraRoll; }
    void setDrEditorLogCameraRoll(qint64 drEditorLogCameraRoll);
    qint64 drEditorLogRedOrderShot() const { return m_drEditorLogRedOrderShot; }
    void setDrEditorLogRedOrderShot(qint64 drEditorLogRedOrderShot);
    qint64 drEditorLogRedCameraRoll() const { return m_drEditorLogRedCameraRoll; }
    void setDrEditorLogRedCameraRoll(qint64 drEditorLogRedCameraRoll);
    qint64 drTimeCodeOrderShot() const { return m_drTimeCodeOrderShot; }
    void setDrTimeCodeOrderShot(qint64 drTimeCodeOrderShot);
    qint64 drTimeCodeCameraRoll() const { return m_drTimeCodeCameraRoll; }
    void setDrTimeCodeCameraRoll(qint64 drTimeCodeCameraRoll);
    qint64 drTimeCodePhotosOrderShot() const { return m_drTimeCodePhotosOrderShot; }
    void setDrTimeCodePhotosOrderShot(qint64 drTimeCodePhotosOrderShot);
    qint64 drTimeCodePhotosCameraRoll() const { return m_drTimeCodePhotosCameraRoll; }
    void setDrTimeCodePhotosCameraRoll(qint64 drTimeCodePhotosCameraRoll);
    qint64 drFacingLinedScript() const { return m_drFacingLinedScript; }
    void setDrFacingLinedScript(qint64 drFacingLinedScript);
    qint64 drCoverage() const { return m_drCoverage; }
    void setDrCoverage(qint64 drCoverage);
    qint64 drClipBinFile() const { return m_drClipBinFile; }
    void setDrClipBinFile(qint64 drClipBinFile);
    qint64 drBackupFile() const { return m_drBackupFile; }
    void setDrBackupFile(qint64 drBackupFile);
    qint64 includeRepresentativePhotos() const { return m_includeRepresentativePhotos; }
    void setIncludeRepresentativePhotos(qint64 includeRepresentativePhotos);
    qint64 includePartialsInDailyProgressReport() const { return m_includePartialsInDailyProgressReport; }
    void setIncludePartialsInDailyProgressReport(qint64 includePartialsInDailyProgressReport);
    qint64 defaultElementsFlag() const { return m_defaultElementsFlag; }
    void setDefaultElementsFlag(qint64 defaultElementsFlag);
    qint64 longFormShowTimes() const { return m_longFormShowTimes; }
    void setLongFormShowTimes(qint64 longFormShowTimes);
    qint64 shortFormShowTimes() const { return m_shortFormShowTimes; }
    void setShortFormShowTimes(qint64 shortFormShowTimes);
    qint64 editorLogCircleOnly() const { return m_editorLogCircleOnly; }
    void setEditorLogCircleOnly(qint64 editorLogCircleOnly);
    qint64 editorLogRedCircleOnly() const { return m_editorLogRedCircleOnly; }
    void setEditorLogRedCircleOnly(qint64 editorLogRedCircleOnly);
    qint64 timecodeCircleOnly() const { return m_timecodeCircleOnly; }
    void setTimecodeCircleOnly(qint64 timecodeCircleOnly);
    qint64 timecodePhotoCircleOnly() const { return m_timecodePhotoCircleOnly; }
    void setTimecodePhotoCircleOnly(qint64 timecodePhotoCircleOnly);
    float videoViewHeight() const { return m_videoViewHeight; }
    void setVideoViewHeight(float videoViewHeight);
    float videoViewWidth() const { return m_videoViewWidth; }
    void setVideoViewWidth(float videoViewWidth);
    const record::Text& lastSoundRoll() const { return m_lastSoundRoll; }
    void setLastSoundRoll(const record::Text& lastSoundRoll);
    qint64 unitID() const { return m_unitID; }
    void setUnitID(qint64 unitID);
    const record::Text& productionGUID() const { return m_productionGUID; }
    void setProductionGUID(const record::Text& productionGUID);
    qint64 projectLockedForSync() const { return m_projectLockedForSync; }
    void setProjectLockedForSync(qint64 projectLockedForSync);
    qint64 drEditorReport() const { return m_drEditorReport; }
    void setDrEditorReport(qint64 drEditorReport);
    qint64 drEditorLogXML() const { return m_drEditorLogXML; }
    void setDrEditorLogXML(qint64 drEditorLogXML);
    qint64 slateNumberingMethod() const { return m_slateNumberingMethod; }
    void setSlateNumberingMethod(qint64 slateNumberingMethod);
    qint64 drFacingPages() const { return m_drFacingPages; }
    void setDrFacingPages(qint64 drFacingPages);
    qint64 drLinedScript() const { return m_drLinedScript; }
    void setDrLinedScript(qint64 drLinedScript);
    qint64 drSIMZuraduvi() const { return m_drSIMZuraduvi; }
    void setDrSIMZuraduvi(qint64 drSIMZuraduvi);
    qint64 averageLinesPerPage() const { return m_averageLinesPerPage; }
    void setAverageLinesPerPage(qint64 averageLinesPerPage);

    // Writes the whole settings row. Answers true at once when nothing changed; false when the
    // statement cannot be prepared or the write does not complete (a read-only file), in which
    // case the store stays dirty and a later save tries again.
    bool save();
    // 1.0 for "NORMAL", 0.85 for "TIGHT", 0.71 for "VERY TIGHT", 1.0 for anything else (exact,
    // case-sensitive).
    float scriptPageLayoutFactor() const;
    // The width in points of the script element of that type: (right - left indent) x 72, cut
    // toward zero; 0 when no script element has the type.
    qint64 widthForElement(const QString& elementType) const;
    // What a user-interface binding calls when it sets none: "movieTitle" becomes "", any other
    // key is left alone.
    void setNilValueForKey(const QString& key);

    const record::Text& lastSavedLocation() const { return m_lastSavedLocation; }
    void setLastSavedLocation(const record::Text& lastSavedLocation);

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    const record::Text& movieTitle_OV() const { return m_movieTitle_OV; }
    void setMovieTitle_OV(const record::Text& value) { m_movieTitle_OV = value; }
    const record::Text& corvinaVersion_OV() const { return m_corvinaVersion_OV; }
    void setCorvinaVersion_OV(const record::Text& value) { m_corvinaVersion_OV = value; }
    const record::Text& scriptPageLayout_OV() const { return m_scriptPageLayout_OV; }
    void setScriptPageLayout_OV(const record::Text& value) { m_scriptPageLayout_OV = value; }
    const record::Text& paperSize_OV() const { return m_paperSize_OV; }
    void setPaperSize_OV(const record::Text& value) { m_paperSize_OV = value; }
    qint64 drLunchReport_OV() const { return m_drLunchReport_OV; }
    void setDrLunchReport_OV(qint64 value) { m_drLunchReport_OV = value; }
    qint64 drProgressReport_OV() const { return m_drProgressReport_OV; }
    void setDrProgressReport_OV(qint64 value) { m_drProgressReport_OV = value; }
    qint64 drEditorLogOrderShot_OV() const { return m_drEditorLogOrderShot_OV; }
    void setDrEditorLogOrderShot_OV(qint64 value) { m_drEditorLogOrderShot_OV = value; }
    qint64 drEditorLogCameraRoll_OV() const { return m_drEditorLogCameraRoll_OV; }
    void setDrEditorLogCameraRoll_OV(qint64 value) { m_drEditorLogCameraRoll_OV = value; }
    qint64 drEditorLogRedOrderShot_OV() const { return m_drEditorLogRedOrderShot_OV; }
    void setDrEditorLogRedOrderShot_OV(qint64 value) { m_drEditorLogRedOrderShot_OV = value; }
    qint64 drEditorLogRedCameraRoll_OV() const { return m_drEditorLogRedCameraRoll_OV; }
    void setDrEditorLogRedCameraRoll_OV(qint64 value) { m_drEditorLogRedCameraRoll_OV = value; }
    qint64 drTimeCodeOrderShot_OV() const { return m_drTimeCodeOrderShot_OV; }
    void setDrTimeCodeOrderShot_OV(qint64 value) { m_drTimeCodeOrderShot_OV = value; }
    qint64 drTimeCodeCameraRoll_OV() const { return m_drTimeCodeCameraRoll_OV; }
    void setDrTimeCodeCameraRoll_OV(qint64 value) { m_drTimeCodeCameraRoll_OV = value; }
    qint64 drTimeCodePhotosOrderShot_OV() const { return m_drTimeCodePhotosOrderShot_OV; }
    void setDrTimeCodePhotosOrderShot_OV(qint64 value) { m_drTimeCodePhotosOrderShot_OV = value; }
    qint64 drTimeCodePhotosCameraRoll_OV() const { return m_drTimeCodePhotosCameraRoll_OV; }
    void setDrTimeCodePhotosCameraRoll_OV(qint64 value) { m_drTimeCodePhotosCameraRoll_OV = value; }
    qint64 drFacingLinedScript_OV() const { return m_drFacingLinedScript_OV; }
    void setDrFacingLinedScript_OV(qint64 value) { m_drFacingLinedScript_OV = value; }
    qint64 drCoverage_OV() const { return m_drCoverage_OV; }
    void setDrCoverage_OV(qint64 value) { m_drCoverage_OV = value; }
    qint64 drClipBinFile_OV() const { return m_drClipBinFile_OV; }
    void setDrClipBinFile_OV(qint64 value) { m_drClipBinFile_OV = value; }
    qint64 drBackupFile_OV() const { return m_drBackupFile_OV; }
    void setDrBackupFile_OV(qint64 value) { m_drBackupFile_OV = value; }
    qint64 includeRepresentativePhotos_OV() const { return m_includeRepresentativePhotos_OV; }
    void setIncludeRepresentativePhotos_OV(qint64 value) { m_includeRepresentativePhotos_OV = value; }
    qint64 includePartialsInDailyProgressReport_OV() const
    {
        return m_includePartialsInDailyProgressReport_OV;
    }
    void setIncludePartialsInDailyProgressReport_OV(qint64 value)
    {
        m_includePartialsInDailyProgressReport_OV = value;
    }
    qint64 defaultElementsFlag_OV() const { return m_defaultElementsFlag_OV; }
    void setDefaultElementsFlag_OV(qint64 value) { m_defaultElementsFlag_OV = value; }
    qint64 longFormShowTimes_OV() const { return m_longFormShowTimes_OV; }
    void setLongFormShowTimes_OV(qint64 value) { m_longFormShowTimes_OV = value; }
    qint64 shortFormShowTimes_OV() const { return m_shortFormShowTimes_OV; }
    void setShortFormShowTimes_OV(qint64 value) { m_shortFormShowTimes_OV = value; }
    qint64 editorLogCircleOnly_OV() const { return m_editorLogCircleOnly_OV; }
    void setEditorLogCircleOnly_OV(qint64 value) { m_editorLogCircleOnly_OV = value; }
    qint64 editorLogRedCircleOnly_OV() const { return m_editorLogRedCircleOnly_OV; }
    void setEditorLogRedCircleOnly_OV(qint64 value) { m_editorLogRedCircleOnly_OV = value; }
    qint64 timecodeCircleOnly_OV() const { return m_timecodeCircleOnly_OV; }
    void setTimecodeCircleOnly_OV(qint64 value) { m_timecodeCircleOnly_OV = value; }
    qint64 timecodePhotoCircleOnly_OV() const { return m_timecodePhotoCircleOnly_OV; }
    void setTimecodePhotoCircleOnly_OV(qint64 value) { m_timecodePhotoCircleOnly_OV = value; }
    float videoViewHeight_OV() const { return m_videoViewHeight_OV; }
    void setVideoViewHeight_OV(float value) { m_videoViewHeight_OV = value; }
    float videoViewWidth_OV() const { return m_videoViewWidth_OV; }
    void setVideoViewWidth_OV(float value) { m_videoViewWidth_OV = value; }
    const record::Text& lastSoundRoll_OV() const { return m_lastSoundRoll_OV; }
    void setLastSoundRoll_OV(const record::Text& value) { m_lastSoundRoll_OV = value; }
    qint64 unitID_OV() const { return m_unitID_OV; }
    void setUnitID_OV(qint64 value) { m_unitID_OV = value; }
    const record::Text& productionGUID_OV() const { return m_productionGUID_OV; }
    void setProductionGUID_OV(const record::Text& value) { m_productionGUID_OV = value; }
    qint64 projectLockedForSync_OV() const { return m_projectLockedForSync_OV; }
    void setProjectLockedForSync_OV(qint64 value) { m_projectLockedForSync_OV = value; }
    qint64 drEditorReport_OV() const { return m_drEditorReport_OV; }
    void setDrEditorReport_OV(qint64 value) { m_drEditorReport_OV = value; }
    qint64 drEditorLogXML_OV() const { return m_drEditorLogXML_OV; }
    void setDrEditorLogXML_OV(qint64 value) { m_drEditorLogXML_OV = value; }
    qint64 slateNumberingMethod_OV() const { return m_slateNumberingMethod_OV; }
    void setSlateNumberingMethod_OV(qint64 value) { m_slateNumberingMethod_OV = value; }
    qint64 drFacingPages_OV() const { return m_drFacingPages_OV; }
    void setDrFacingPages_OV(qint64 value) { m_drFacingPages_OV = value; }
    qint64 drLinedScript_OV() const { return m_drLinedScript_OV; }
    void setDrLinedScript_OV(qint64 value) { m_drLinedScript_OV = value; }
    qint64 drSIMZuraDuvi_OV() const { return m_drSIMZuraDuvi_OV; }
    void setDrSIMZuraDuvi_OV(qint64 value) { m_drSIMZuraDuvi_OV = value; }
    qint64 averageLinesPerPage_OV() const { return m_averageLinesPerPage_OV; }
    void setAverageLinesPerPage_OV(qint64 value) { m_averageLinesPerPage_OV = value; }

    // ---- unit identity ----
    bool isMainUnit() const { return m_isMainUnit; }
    void setIsMainUnit(bool isMainUnit) { m_isMainUnit = isMainUnit; }
    // The production's pick lists, on the same connection; null until they are created at open.
    PickLists* pickLists() const { return m_pickLists.get(); }

    // ---- permanent lists ----
    // Loaded whole when the file opens and kept while it is open, each in its own order; the
    // record cache (ProductionCache) holds everything else. cameraLineParts is a plain list
    // emptied with the others: each camera line holds its own parts.
    QList<std::shared_ptr<CameraRoll>>& cameraRolls()
    {
        m_cameraRollIndex.invalidate();
        return m_cameraRolls;
    }
    const QList<std::shared_ptr<CameraRoll>>& cameraRolls() const { return m_cameraRolls; }
    void setCameraRolls(const QList<std::shared_ptr<CameraRoll>>& list)
    {
        m_cameraRollIndex.invalidate();
        m_cameraRolls = list;
    }
    QList<std::shared_ptr<ShootDay>>& shootDays()
    {
        m_shootDayIndex.invalidate();
        return m_shootDays;
    }
    const QList<std::shared_ptr<ShootDay>>& shootDays() const { return m_shootDays; }
    void setShootDays(const QList<std::shared_ptr<ShootDay>>& list)
    {
        m_shootDayIndex.invalidate();
        m_shootDays = list;
    }
    QList<std::shared_ptr<ScriptRevision>>& scriptRevisions()
    {
        m_scriptRevisionIndex.invalidate();
        return m_scriptRevisions;
    }
    const QList<std::shared_ptr<ScriptRevision>>& scriptRevisions() const { return m_scriptRevisions; }
    void setScriptRevisions(const QList<std::shared_ptr<ScriptRevision>>& list)
    {
        m_scriptRevisionIndex.invalidate();
        m_scriptRevisions = list;
    }
    QList<std::shared_ptr<ScriptElementdb>>& scriptElements() { return m_scriptElements; }
    const QList<std::shared_ptr<ScriptElementdb>>& scriptElements() const { return m_scriptElements; }
    void setScriptElements(const QList<std::shared_ptr<ScriptElementdb>>& list) { m_scriptElements = list; }
    QList<std::shared_ptr<IntExt>>& intExts()
    {
        m_intExtIndex.invalidate();
        return m_intExts;
    }
    const QList<std::shared_ptr<IntExt>>& intExts() const { return m_intExts; }
    void setIntExts(const QList<std::shared_ptr<IntExt>>& list)
    {
        m_intExtIndex.invalidate();
        m_intExts = list;
    }
    QList<std::shared_ptr<SceneLocation>>& sceneLocations()
    {
        m_sceneLocationIndex.invalidate();
        return m_sceneLocations;
    }
    const QList<std::shared_ptr<SceneLocation>>& sceneLocations() const { return m_sceneLocations; }
    void setSceneLocations(const QList<std::shared_ptr<SceneLocation>>& list)
    {
        m_sceneLocationIndex.invalidate();
        m_sceneLocations = list;
    }
    QList<std::shared_ptr<ScratchPad>>& scratchPads() { return m_scratchPads; }
    const QList<std::shared_ptr<ScratchPad>>& scratchPads() const { return m_scratchPads; }
    void setScratchPads(const QList<std::shared_ptr<ScratchPad>>& list) { m_scratchPads = list; }
    QList<std::shared_ptr<CameraLinePart>>& cameraLineParts() { return m_cameraLineParts; }
    const QList<std::shared_ptr<CameraLinePart>>& cameraLineParts() const { return m_cameraLineParts; }
    void setCameraLineParts(const QList<std::shared_ptr<CameraLinePart>>& list) { m_cameraLineParts = list; }

    // Lookups over the permanent lists: the first entry with the key, or null; nothing is loaded.
    // Each list keeps a key index beside it (PermanentListIndex), so these are hash look-ups.
    std::shared_ptr<ScriptRevision> scriptRevisionForID(qint64 scriptRevisionID) const;
    std::shared_ptr<IntExt> intExtForID(qint64 intExtID) const;
    std::shared_ptr<SceneLocation> sceneLocationForID(qint64 sceneLocationID) const;
    std::shared_ptr<CameraRoll> cameraRollForID(qint64 cameraRollID) const;
    std::shared_ptr<ShootDay> shootDayForID(qint64 shootDayID) const;
    // The first scene location in list order whose title equals the text when both are
    // upper-cased; a location without a title never matches, nor does a null text.
    std::shared_ptr<SceneLocation> sceneLocationForLocation(const record::Text& location) const;

    // ---- working state shared by several windows ----
    QStringList& acts() { return m_acts; }
    const QStringList& acts() const { return m_acts; }
    void setActs(const QStringList& acts) { m_acts = acts; }
    const std::shared_ptr<CurrentScenesStatistics>& statistics() const { return m_statistics; }
    void setStatistics(const std::shared_ptr<CurrentScenesStatistics>& statistics)
    {
        m_statistics = statistics;
    }
    qint64 cameraLineIDToCopy() const { return m_cameraLineIDToCopy; }
    void setCameraLineIDToCopy(qint64 cameraLineID) { m_cameraLineIDToCopy = cameraLineID; }
    QList<std::shared_ptr<Scene>>& scenesInShotOfCameraLine() { return m_scenesInShotOfCameraLine; }
    const QList<std::shared_ptr<Scene>>& scenesInShotOfCameraLine() const
    {
        return m_scenesInShotOfCameraLine;
    }
    void setScenesInShotOfCameraLine(const QList<std::shared_ptr<Scene>>& scenes)
    {
        m_scenesInShotOfCameraLine = scenes;
    }
    QList<std::shared_ptr<RemoteFileTableMaxID>>& remoteMaxIDs() { return m_remoteMaxIDs; }
    const QList<std::shared_ptr<RemoteFileTableMaxID>>& remoteMaxIDs() const { return m_remoteMaxIDs; }
    void setRemoteMaxIDs(const QList<std::shared_ptr<RemoteFileTableMaxID>>& list) { m_remoteMaxIDs = list; }
    QStringList& codexPaths() { return m_codexPaths; }
    const QStringList& codexPaths() const { return m_codexPaths; }
    void setCodexPaths(const QStringList& paths) { m_codexPaths = paths; }
    const record::Text& folderName() const { return m_folderName; }
    void setFolderName(const record::Text& folderName) { m_folderName = folderName; }
    const record::Text& fileName() const { return m_fileName; }
    void setFileName(const record::Text& fileName) { m_fileName = fileName; }

    // Lets go of the statistics and empties every permanent list and cache, in the close order.
    // codexPaths, remoteMaxIDs and scenesInShotOfCameraLine stay as they are. From here on the
    // store is closed (isOpen answers false): records let go now or later call back into it for
    // nothing. Calling it again does nothing.
    void removeAllObjects();

    // ==== script statistics, scene credits, slate numbering, report headings ====
    // Defined under src/queries/. Every array these operations retain is given back before they
    // return; the queries that count or take a maximum prepare, run and finalize their own
    // statement, and a statement that cannot be prepared counts as no row.

    // -- statistics (CurrentScenesStatistics.cpp) --
    // Refills statistics() from the current scenes and every eighths change.
    void calcStatistics();

    // -- scene credits (SceneCredits.cpp) --
    // The eighths and the whole seconds credited to the scene on the shoot day, 0 for every day.
    // Seconds drop their fractions credit by credit.
    qint64 eighthsCreditedForSceneID(qint64 sceneID, qint64 shootDayID);
    qint64 secondsCreditedForSceneID(qint64 sceneID, qint64 shootDayID);
    // The current scenes, in the store's order, with a credit on the day that leaves the scene
    // incomplete or is one of two or more credits. With includeOtherUnits a credit counts when its
    // day has the same day number in any unit (an unknown day then gives no scene). The list holds
    // the scenes without counting as a holder: it is never given back.
    QList<std::shared_ptr<Scene>> partiallyCreditedScenesForShootDayID(qint64 shootDayID,
                                                                       bool includeOtherUnits);
    // Whether the scene number (exact, case-sensitive) was added as a scene on the shoot day.
    bool scene(const QString& sceneNumber, qint64 shootDayID);

    // -- slate, shot and take numbers (SlateNumbering.cpp) --
    // The scheme is SLATENUMBERINGMETHOD, read anew each time: 0 (also when empty) or 1 letters
    // (12, 12A, 12B), 2 slash counts (12/3), 3 plain numbers; any other value numbers nothing.
    // The first slate after the given one under the scheme that no shot bears; "" under an unknown
    // scheme, or when the steps come to no free slate.
    QString nextSlateForSlate(const QString& slate);
    // The highest integer value of the slates of regular and retake shots, 0 when none.
    qint64 maxSlate();
    // The slate proposed for the next shot of the day: the next free slate after the slate of the
    // day's last regular or retake clip by start time; "1" ("1/1" under slash counts) on a day
    // without one, not checked against other days. Plain numbers give maxSlate() + 1, unchecked.
    QString nextSlateForShootDay(qint64 shootDayID);
    // One more than the highest wild-track number, 1001 for the first.
    QString nextWildTrackSlate();
    // Whether a shot bears exactly the slate (letter case counts); the variants leave one shot out
    // and look at one shoot day only.
    bool slateExists(const QString& slate);
    bool slateExists(const QString& slate, qint64 ignoreShotID);
    bool slateExists(const QString& slate, qint64 ignoreShotID, qint64 onShootDayID);
    // The highest take number of the shots slated exactly so, 0 when none.
    qint64 maxTakeNumberForSlate(const QString& slate);
    // One more than the highest shot number of the day (0: of the production).
    qint64 nextShotNumberForShootDay(qint64 shootDayID);
    // The shot of the last face-sheet row of the unit's last shoot day (in shootDays() order) that
    // has shots; every day's rows when the unit has no such day; 0 without rows.
    qint64 lastShotIDForUnitID(qint64 unitID);
    // The key of the shot's take with the highest take number, 0 when it has none.
    qint64 lastTakeIDForShotID(qint64 shotID);
    // The key of the first take of the shot, other than ignoreTakeID, with the number; 0 when none.
    qint64 takeIDForTakeNumber(qint64 takeNumber, qint64 shotID, qint64 ignoreTakeID);
    // Whether another shoot day of the unit has the day number, or the title (exact).
    bool day(qint64 dayNumber, qint64 unitID, qint64 ignoreShootDayID) const;
    bool title(const QString& title, qint64 unitID, qint64 ignoreShootDayID) const;
    // Whether the day (0: the production) has a regular or retake shot.
    bool anyShotsForShootDayID(qint64 shootDayID);

    // -- report headings (ReportHeadings.cpp) --
    // The script supervisor's footer line: "<title> * <name>[ * <mobile>][ * <e-mail>]", or the
    // localized title and "*" right before the name when the participant has no title; "" when
    // SCRIPTSUPERVISORTYPE names no type or nobody has it.
    QString scriptSupervisorInfo();
    // "<Producer>: A, B * <Director>: C * ...": producers, directors, editors and directors of
    // photography by their settings' types, groups without anybody left out.
    QString particpantsForReportHeading();
    // The name of the first participant of COMPANYTYPE, "" when there is none.
    QString productionCompanyInfo();
    // ==== end of script statistics, scene credits, slate numbering, report headings ====

    // ---- the thread that uses the store ----
    // One thread at a time uses a store: the thread that made it, or the one handed the store here
    // (the import's writer takes it for the length of its write and hands it back). A call from any
    // other thread at the common entry points (statement, the records' connection and statements,
    // the loaders behind every retain, the releases) is counted, with one line in the log each.
    void setOwnerThread(QThread* thread) { m_ownerThread.store(thread); }
    QThread* ownerThread() const { return m_ownerThread.load(); }
    qint64 foreignThreadCalls() const { return m_foreignThreadCalls.load(); }
    // Counts the call when it comes from a thread other than the owner.
    void noteCallingThread() const;

    // ---- statement registry ----
    // One slot per statement a record class runs again and again, prepared on first use and kept
    // until finalizeAllProductionStatements. setStatement finalizes the handle it replaces.
    sqlite3_stmt* statement(ProductionStatement slot) const;
    void setStatement(ProductionStatement slot, sqlite3_stmt* handle);
    static QString statementName(ProductionStatement slot) { return ::statementName(slot); }
    // Finalizes every statement the store holds (the registry, the change log's and the loaders')
    // and empties the slots; the connection stays open.
    void finalizeAllProductionStatements();

    // ---- change log of a unit file ----
    // Appends the MaxTableID rows to remoteMaxIDs; a file without the table leaves it as it is.
    void loadMaxIDs();
    // The MaxID recorded for the table (exact, case-sensitive name), 0 when it has none.
    qint64 maxIDForTableName(const QString& tableName) const;
    // Writes one DataChange row unless the key has an "I" row (in any table). A change logged before
    // is refused quietly by the table's unique index. Answers false when the row could not be
    // written (the connection's message tells why); the caller fails its write with it.
    bool logTableChangeType(const QString& changeType, const QString& tableName, qint64 recordID,
                            const QString& columnName);

    // ---- loading the permanent lists ----
    // Each loader appends the rows of its table to its list (it never empties the list first), in
    // the list's order: cameraRolls and scriptElements in table order, shootDays by
    // sortByShootDay, scriptRevisions by key, intExts, sceneLocations and scratchPads by title.
    // The open runs them in this order. A statement that cannot be prepared raises DatabaseError.
    //
    // loadShootDays renumbers every day 1, 2, ... in sorted order (days of all units in one run)
    // when a day below 0 was stored, saving each changed day. loadScriptElements adds each of the
    // nine standard formats no element names and keeps only the first "Transition". Both write
    // only when permanentListsWritable(); their writes run in one savepoint, so a failure leaves
    // every row as stored and raises the record's error. On a file that may not be written the
    // days keep their stored numbers, the missing formats are added in memory only (key 0) and
    // the extra "Transition" rows stay in the table, out of the list.
    void loadCameraRolls();
    void loadShootDays();
    void loadScriptRevisions();
    void loadScriptElements();
    void loadIntExts();
    void loadSceneLocations();
    void loadScratchPads();
    // Whether the permanent-list loaders may write: the connection is writable and the file is not
    // locked for sync.
    bool permanentListsWritable() const;

    // ---- scene selections ----
    // Retain operations over the scene cache (see ProductionCache): each scene enters the array
    // at most once and counts one holder more for it; give them back with releaseScenes. Every
    // array an operation borrows for itself is given back before it returns.
    //   retainScenesCurrent   the scenes whose currentVersionFlag is 1, in cache order; adds the
    //                         act of each (every current scene, appended or not) to acts unless
    //                         listed. False, with acts untouched, when no current scene is stored.
    //   retainScenesPrevious  flag 0 with a scene number; false when none is stored.
    //   retainScenesWishList  flag 0 without a scene number; false when none is stored.
    //   retainScenesOwed      the included current scenes still owing inserts, notes or a credit,
    //                         in cache order; always true.
    //   retainScenes(shootDayID)   the scenes of the day's shots, in the order first met through
    //                         the shots and their shot scenes; for 0 every current scene by
    //                         sortOrder. Always true.
    //   retainScenes(scriptPages)  page by page, the current scenes with a script part on the page,
    //                         by sortOrder, each once; always true.
    //   retainScenes(sceneNumber)  every version carrying the number, in the database's order;
    //                         always true.
    bool retainScenesCurrent(QList<std::shared_ptr<Scene>>& scenes);
    bool retainScenesPrevious(QList<std::shared_ptr<Scene>>& scenes);
    bool retainScenesWishList(QList<std::shared_ptr<Scene>>& scenes);
    bool retainScenesOwed(QList<std::shared_ptr<Scene>>& scenes);
    bool retainScenes(QList<std::shared_ptr<Scene>>& scenes, qint64 shootDayID);
    bool retainScenes(QList<std::shared_ptr<Scene>>& scenes, const QStringList& scriptPages);
    bool retainScenes(QList<std::shared_ptr<Scene>>& scenes, const QString& sceneNumber);

    // ---- camera-roll, shoot-day and revision queries ----
    // Walks of the permanent lists in their current order; "last" means last in that order.
    // Records answered are the lists' own instances, or null. Texts compare exactly.
    std::shared_ptr<CameraRoll> lastCameraRollForCameraType(qint64 cameraTypeID) const;
    // Sorts cameraRolls in place by sortByCameraThenRoll (rolls that tie keep their order), then
    // answers the last roll of each camera type, in the order of the types' sort order.
    QList<std::shared_ptr<CameraRoll>> lastCameraRolls();
    // The first roll with the number, of any camera type.
    std::shared_ptr<CameraRoll> cameraRollForRollNumber(const QString& rollNumber) const;
    // Whether a roll of the type other than ignoreCameraRollID carries the number.
    bool cameraRollAlreadyUsed(const QString& rollNumber, qint64 cameraType, qint64 ignoreCameraRollID) const;
    // The clip number of the highest-keyed clip with a clip number on a camera of the type; "".
    QString lastClipNumberForCameraType(qint64 cameraTypeID) const;
    // The highest sound roll recorded on clips, kept in lastSoundRoll (and saved) when it is not
    // below the value held; otherwise, or without such a clip, lastSoundRoll as it is.
    record::Text getLastSoundRoll();
    // The first day with the date text ("MM/dd/yyyy", compared as text) and the unit.
    std::shared_ptr<ShootDay> shootDayForDate(const QString& shootDate, qint64 unitID) const;
    std::shared_ptr<ShootDay> lastShootDayForUnitID(qint64 unitID) const;
    std::shared_ptr<ShootDay> lastShootDayForMainUnit() const;
    // The first day with the number, of any unit.
    std::shared_ptr<ShootDay> shootDayForDay(qint64 day) const;
    // The last revision when it has no import date, else null.
    std::shared_ptr<ScriptRevision> firstOpenRevision() const;

    // ---- diagnostics of the lists ----
    // How many records each list holds now.
    ProductionListCounts listCounts() const;
    // Sets the 26 count keys of the dictionary; its other keys stay as they are.
    void showRetainedObjectCounts(QVariantMap& dictionary) const;
    // Appends a stamped block of the counts and the memory in use to the file, creating it when
    // missing; a file that cannot be written is left alone.
    void writeLoadedObjectCountsToFile(const QString& path) const;
    // The settings row as XML elements, <MOVIETITLE> to <PROJECTLOCKEDFORSYNC>.
    QString xml() const;

    // =============================================================================================
    // Domain operations: pick-list copy and in-use tests, characters, presence and lookup
    // queries, cascading deletes, dialogue numbers and note versions, scene versions and the
    // script lookups of the import. Defined under src/queries/, one source file per group.
    // Arrays handed back here carry no hold of the store unless the name says retain.
    // =============================================================================================

    // ---- pick-list copy and in-use tests (queries/PickListCopy.cpp) ----
    // Copies every item of the master's lists under its own key into this production's pick-list
    // tables (master units excepted) and replaces the production's default settings by the
    // master's, all in one transaction: a failure rolls every table back and raises the error.
    // An item whose key the production already holds is passed over. The in-memory lists are not
    // refreshed; the caller reopens the file.
    void copyPickListsFromMaster(const PickLists& master);
    // Whether a row of the production refers to the item; false when the query cannot be prepared.
    bool cameraModeTypeInUse(qint64 cameraModeTypeID);
    bool selectTypeInUse(qint64 selectTypeID);
    bool filmStockTypeInUse(qint64 filmStockTypeID);
    bool participantTypeInUse(qint64 participantTypeID);
    bool shutterAngleTypeInUse(qint64 shutterAngleTypeID);
    bool cameraTypeInUse(qint64 cameraTypeID);
    bool shotLookTypeInUse(qint64 shotLookTypeID);
    bool unitTypeInUse(qint64 unitID);

    // ---- characters (queries/CharacterQueries.cpp) ----
    bool characterNumberInUse(qint64 characterNumber);
    // Whether a character other than ignoreCharacter (null: nobody left out) bears the name,
    // letter case aside.
    bool characterNameInUse(const QString& name, const Character* ignoreCharacter);
    // The highest character number, 0 without characters.
    qint64 maxCharacterNumber();
    // The first character, in store order, one of whose comma-separated names, trimmed and
    // upper-cased, equals the name upper-cased; null when none does.
    std::shared_ptr<Character> characterForName(const QString& name);
    // Deletes the character with its scene rows, legacy and scene character notes, on-set rows
    // and smart-list phrases in one transaction; the records leave the cache.
    void deleteCharacter(const std::shared_ptr<Character>& character);
    // The characters on or off screen in the scene, in the store's order of its scene rows.
    QList<std::shared_ptr<Character>> charactersInScene(qint64 sceneID);
    // The breakdown texts: "1,4(os),7(ns)" and "KING,QUEEN (os),GUARD (ns)"; "" without rows.
    QString characterNumbersInScene(qint64 sceneID);
    QString characterNamesInScene(qint64 sceneID);
    // Carries a renamed character into the tracking, editor, question and owe notes of the current
    // scenes: the old name as a whole word (not next to a letter or digit), letter case included.
    void updateSceneNotesForCharacterName(const QString& oldName, const QString& newName);

    // ---- presence and lookup queries (queries/PresenceQueries.cpp) ----
    // anyShotsForUnitID, anyShotsForSceneID and anyCameraLinesForSceneID raise the prepare failure
    // when their query cannot be prepared; the other questions answer false.
    bool anyShotsForUnitID(qint64 unitID);
    bool anyShotsForSceneID(qint64 sceneID, qint64 exceptShotID);
    bool anyCameraLinesForSceneID(qint64 sceneID);
    bool sceneInAnyShotsForSceneID(qint64 sceneID);
    // Whether a take other than takeID uses the camera setting.
    bool takeCameraSetting(qint64 cameraSettingID, qint64 takeID);
    bool anyTakePhotos();
    bool anyTakePhotosForTakeID(qint64 takeID);
    // Whether a current scene bears the number exactly, letter case included.
    bool sceneNumberInUse(const QString& sceneNumber);
    qint64 numberOfCamerasInShotID(qint64 shotID);
    // The takes of the shots covering the scene: shots by key, each shot's takes by take number.
    QList<std::shared_ptr<Take>> allTakesForScene(qint64 sceneID);
    // Hands the camera's newest setting that no take uses yet (else its newest) to the caller's
    // array, counted as held, unless the array holds it. False, the array unchanged, without any.
    bool retainLastCameraSetting(QList<std::shared_ptr<CameraSetting>>& cameraSettings, const Camera& camera);
    // Appends the page numbers of the included scenes' parts, in page order, each text once.
    void scriptPages(QStringList& pages, const QList<std::shared_ptr<Scene>>& scenes);
    // The page of the last part of the last current scene in script order; none without parts.
    record::Text lastPageNumber();

    // ---- cascading deletes (queries/CascadingDeletes.cpp) ----
    // Each cascade runs in one transaction and deletes, through the records, everything that hangs
    // from what it removes; the deleted records leave the cache once it is released. A failure
    // rolls it back and raises the database error. On a read-only file nothing changes.
    bool deleteShot(qint64 shotID);
    bool deleteShotScene(qint64 shotSceneID);
    // The row's clip, and its take with every setting, clip and camera line of the take on any
    // camera, its links and photos; camera settings that no other take uses go with it.
    bool deleteTakeUsingCompleteClip(const CompleteClip& row);
    bool deleteCameraLine(qint64 cameraLineID, qint64 onShootDayID);
    bool deleteActionNoteDialogChangesForTake(qint64 takeID);
    void deleteDrawingsForTake(qint64 takeID);
    bool deleteActionNote(qint64 actionNoteID);
    bool deleteDialogChange(qint64 dialogChangeID);
    bool deleteSceneChildRecordsForSceneID(qint64 sceneID);
    // Plain statements, never logged in a unit file.
    void deleteSetupLinksForCameraID(qint64 cameraID);
    bool deleteEighthsChangedForScene(const QString& sceneNumber, qint64 scriptRevisionID);
    bool deleteEighthsChangedForScriptRevision(qint64 scriptRevisionID);

    // ---- dialogue numbers and note versions (queries/DialogueNumbering.cpp) ----
    // Numbering and erasing each run in one transaction; a failure rolls back, restores the
    // cached parts and raises the error. Both do nothing on a read-only file.
    void numberAllDialogue();
    void eraseAllNumberedDialogue();
    qint64 maxVersionForScriptPart(qint64 scriptPartID);
    qint64 maxActionNoteVersionForScriptPart(qint64 scriptPartID);
    void setDialogChangeVersion(qint64 version, qint64 scriptPartID);
    void setActionNoteVersion(qint64 version, qint64 scriptPartID);
    std::shared_ptr<DialogChange> originalDialogChangeVersion(qint64 version, qint64 scriptPartID);
    bool isFirstRevision(qint64 scriptRevisionID) const;

    // ---- scene versions and script lookups (queries/SceneVersions.cpp) ----
    // Scene numbers of scenes match without regard to case; scenes returned are not held.
    std::shared_ptr<Scene> currentVersionOfScene(const QString& sceneNumber);
    std::shared_ptr<Scene> previousVersionOfScene(const QString& sceneNumber, qint64 thisScriptRevisionID);
    bool retireSceneNumber(const QString& sceneNumber);
    void updateShotScenes(qint64 oldSceneID, qint64 newSceneID);
    void updateEighthsChangesForSceneNumber(const QString& oldSceneNumber, const QString& newSceneNumber);
    qint64 highestSceneNumber();
    qint64 newSceneSortOrder();
    QString sceneHeadingForSceneID(qint64 sceneID);
    // Whether a part of the scene lies on the page.
    bool scene(qint64 sceneID, const QString& page);
    bool sceneLocationAlreadyInUse(const QString& title) const;
    bool sceneLocationInScene(qint64 sceneLocationID);
    // The key of the location titled so (letter case aside), else of a new one; 0 on a read-only
    // file, where nothing is added.
    qint64 addSceneLocation(const QString& title);
    qint64 locationIDForTitle(const QString& title) const;
    qint64 intExtIDForTitle(const QString& title) const;
    bool intExtInScene(qint64 intExtID);
    std::shared_ptr<ScriptElementdb> elementForPartType(qint64 partType) const;
    // New parts outside the cache, one per row starting at the script part.
    QList<std::shared_ptr<CameraLinePart>> cameralinePartsForScriptPartID(qint64 scriptPartID);
    bool anyOutstandingRemoteFiles() const;
    bool attachmentHasLinesOrArrows(qint64 attachmentID);
    bool sceneArrowHasCircleTakes(qint64 sceneArrowID);
    bool sceneLineHasCircleTakes(qint64 sceneLineID);

    // ============================ end of the domain operations ====================================

    // ==== report rows: complete clips, coverage, roll lists, note captions ====
    // Defined under src/queries/, one source per subject.

    // ---- complete-clip rows (CompleteClipAssembly.cpp) ----
    // Each entry point appends rows to the caller's list and never empties it; every row raises by
    // one the userCount of its shot, take, take camera setting, clip, camera setting, camera, slate
    // and each of its shot scenes (camera rolls and shoot days come from the permanent lists and
    // are not counted). The caller gives the rows back with releaseCompleteClips and then empties
    // the list. Rows come shot by shot in the order given, then take by take, setting by setting
    // and clip by clip in cache order.
    //
    // shotType: "" every shot, "SHOT" regular shots and retakes, "WILD TRACK" wild tracks (any
    // case), any other text no shot. circleTakesOnly: 0 every clip, 1 only "Circle" and "Hold"
    // clips, anything else no clip. includeIncompleteClips (with circle filter 0) adds one row for
    // a take without settings and one for a setting without clips. A shot without slates gives no
    // rows.
    bool retainCompleteClips(QList<std::shared_ptr<CompleteClip>>& clips,
                             const QList<std::shared_ptr<Shot>>& shots, const QString& shotType,
                             bool includeIncompleteClips, qint64 circleTakesOnly);
    // The shots of a shoot day (0: every shot of the production).
    bool retainCompleteClips(QList<std::shared_ptr<CompleteClip>>& clips, qint64 shootDayID,
                             const QString& shotType, bool includeIncompleteClips, qint64 circleTakesOnly);
    // Every day of shootDays() in list order, circle filter 0; false as soon as one day answers
    // false. Shots of no listed day are left out.
    bool completeClipsAll(QList<std::shared_ptr<CompleteClip>>& clips, const QString& shotType,
                          bool includeIncompleteClips);
    // The shots of the scenes (a shot of several scenes once), circle filter 0.
    bool retainCompleteClips(QList<std::shared_ptr<CompleteClip>>& clips,
                             const QList<std::shared_ptr<Scene>>& scenes, const QString& shotType,
                             bool includeIncompleteClips);
    // The shots of the scene keys less the shot exludingShotID (0 leaves none out), circle filter 0.
    bool retainCompleteClips(QList<std::shared_ptr<CompleteClip>>& clips, const QList<qint64>& sceneIDs,
                             const QString& shotType, qint64 exludingShotID, bool includeIncompleteClips);
    // One shot, every type, circle filter 0.
    bool retainCompleteClips(QList<std::shared_ptr<CompleteClip>>& clips, qint64 shotID,
                             bool includeIncompleteClips);
    // Every clip of each shot that has a clip on the roll (each shot once), not only the roll's.
    bool retainCompleteClipsForCameraRollID(QList<std::shared_ptr<CompleteClip>>& clips, qint64 cameraRollID,
                                            bool includeIncompleteClips);
    // Gives back what the rows hold, kind by kind (shots, takes, take camera settings, cameras,
    // camera settings, clips, slates, shot scenes), each with alsoDeleting. The list stays as it is.
    void releaseCompleteClips(const QList<std::shared_ptr<CompleteClip>>& clips, bool alsoDeleting);
    // Face-sheet order: the slates (exact text) in the order of their first rows' start times, each
    // slate's rows by take number, camera presence, camera type order and start time.
    void sortClipsForFaceSheet(QList<std::shared_ptr<CompleteClip>>& clips);

    // ---- coverage rows (SceneCoverageQueries.cpp) ----
    // Appends one row per camera line of the scene's shots (less the shot excludeShotID; 0 leaves
    // none out) that has a part in the scene, then sorts the whole list with sortByShotIDCamera. A
    // line of one take stands for that take while it has a keeper clip, a line of every take for
    // the shot's lowest take number. Always true; the rows hold nothing of the store.
    bool getSceneCoverage(QList<std::shared_ptr<SceneCoverage>>& coverage, qint64 sceneID,
                          qint64 excludeShotID);
    // True for a take without take camera settings, or one with a "Circle", "Active" or "Hold"
    // clip (exact texts); false when its settings have no such clip, or no clips at all.
    bool anyKeeperClipsForTakeID(qint64 takeID);
    // The same test with "Circle" alone.
    bool takeHasCircle(qint64 takeID);
    // The slates text of the camera's shot; "" for a key below 1 or a camera or shot not found.
    QString descriptionForSetupWithCameraID(qint64 cameraID);

    // ---- roll lists of the progress reports (RollReportQueries.cpp) ----
    // The camera rolls of the day's clips, runs of consecutive rolls of one camera type written as
    // ranges ("A001-A003, A005  B001-B002"), and " *" when a clip other than a wild track's has no
    // roll. With includeOtherUnits every listed day with the same day number counts, whatever its
    // unit (a day that is not listed gives no shots); without it key 0 stands for every shot.
    QString cameraRollsForReportForShootDay(qint64 shootDayID, bool includeOtherUnits);
    // The sound rolls of the day's clips in sound-roll order ("A, B, 9, 10"), and " *" when any clip
    // has none; the days as above.
    QString soundRollsForReportForShootDay(qint64 shootDayID, bool includeOtherUnits);
    // Whether any clip refers to the camera roll.
    bool cameraRollUsed(qint64 cameraRollID);

    // ---- note captions (NoteCaptions.cpp) ----
    // "12A:1,3 12B:2   On: door": the slates of the scene's shots with the note's linked takes that
    // have keeper clips (ALLTAKES when every take of the scene's shots is linked), three blanks, and
    // for change type 1 the link position; then the link word. A first-shot note has no take list;
    // any other note without a listed take gives "".
    QString slatesTakesForActionNote(const ActionNote& note, qint64 sceneID);
    // "hello In: 12A:2": a phrase chosen by the change type and link position, then the take list;
    // "" when no take is listed.
    QString slatesTakesForDialogChange(const DialogChange& change, qint64 sceneID);
    // Appends the action notes of the parts, part by part, each part's by link location: with
    // ownsRorurIriv only while SHOWACTIONNOTESONLINEDSCRIPT is "Y" and only notes drawn on the lined
    // script, without it all of them. The list holds no count of the store: every hold taken is
    // given back before it returns. Always true.
    bool actionNotes(QList<std::shared_ptr<ActionNote>>& notes,
                     const QList<std::shared_ptr<ScriptPart>>& scriptParts, bool ownsRorurIriv);
    // The same for dialogue changes (by version, then link location) and
    // SHOWDIALOGUECHANGESONLINEDSCRIPT.
    bool dialogChanges(QList<std::shared_ptr<DialogChange>>& changes,
                       const QList<std::shared_ptr<ScriptPart>>& scriptParts, bool ownsRorurIriv);
    // The cache's members of those names stay in reach beside them.
    using ProductionCache::actionNotes;
    using ProductionCache::dialogChanges;

private:
    // record::RecordOwner: records of the store use its connection and registry, and log here.
    sqlite3* recordDatabase() const override
    {
        noteCallingThread();
        return database();
    }
    sqlite3_stmt* recordStatement(int slot) const override;
    void setRecordStatement(int slot, sqlite3_stmt* statement) override;
    Production* changeLogStore() override { return this; }

    static const record::Description<Production>& settingsDescription();
    bool loadSettings();
    // The key indexes are read afresh on their next look-up (after a load, a sort, an emptying).
    void invalidateKeyIndexes();
    // The key of the master unit as the pick lists know it; 0 while there are none.
    qint64 masterUnitID() const;

    bool m_settingsLoaded = false;
    // Held while the store is open; records that must not call back into a closed (or gone) store
    // watch it through openToken().
    std::shared_ptr<const bool> m_openToken = std::make_shared<const bool>(true);

    // The settings row, in column order.
    record::Text m_movieTitle{QStringLiteral("")};
    record::Text m_corvinaVersion{QStringLiteral("0.0.0")};
    record::Text m_scriptPageLayout{QStringLiteral("NORMAL")};
    record::Text m_paperSize{QStringLiteral("LETTER")};
    qint64 m_drLunchReport = 0;
    qint64 m_drProgressReport = 0;
    qint64 m_drEditorLogOrderShot = 1;
    qint64 m_drEditorLogCameraRoll = 0;
    qint64 m_drEditorLogRedOrderShot = 0;
    qint64 m_drEditorLogRedCameraRoll = 0;
    qint64 m_drTimeCodeOrderShot = 1;
    qint64 m_drTimeCodeCameraRoll = 0;
    qint64 m_drTimeCodePhotosOrderShot = 0;
    qint64 m_drTimeCodePhotosCameraRoll = 0;
    qint64 m_drFacingLinedScript = 1;
    qint64 m_drCoverage = 0;
    qint64 m_drClipBinFile = 0;
    qint64 m_drBackupFile = 1;
    qint64 m_includeRepresentativePhotos = 0;
    qint64 m_includePartialsInDailyProgressReport = 0;
    qint64 m_defaultElementsFlag = 1;
    qint64 m_longFormShowTimes = 1;
    qint64 m_shortFormShowTimes = 1;
    qint64 m_editorLogCircleOnly = 0;
    qint64 m_editorLogRedCircleOnly = 0;
    qint64 m_timecodeCircleOnly = 0;
    qint64 m_timecodePhotoCircleOnly = 0;
    float m_videoViewHeight = 3.0f;
    float m_videoViewWidth = 4.0f;
    record::Text m_lastSoundRoll;
    qint64 m_unitID = 0;
    record::Text m_productionGUID{QStringLiteral("")};
    qint64 m_projectLockedForSync = 0;
    qint64 m_drEditorReport = 0;
    qint64 m_drEditorLogXML = 0;
    qint64 m_slateNumberingMethod = 0;
    qint64 m_drFacingPages = 0;
    qint64 m_drLinedScript = 0;
    qint64 m_drSIMZuraduvi = 0;
    qint64 m_averageLinesPerPage = 0;

    record::Text m_movieTitle_OV{QStringLiteral("")};
    record::Text m_corvinaVersion_OV{QStringLiteral("0.0.0")};
    record::Text m_scriptPageLayout_OV{QStringLiteral("NORMAL")};
    record::Text m_paperSize_OV{QStringLiteral("LETTER")};
    qint64 m_drLunchReport_OV = 0;
    qint64 m_drProgressReport_OV = 0;
    qint64 m_drEditorLogOrderShot_OV = 1;
    qint64 m_drEditorLogCameraRoll_OV = 0;
    qint64 m_drEditorLogRedOrderShot_OV = 0;
    qint64 m_drEditorLogRedCameraRoll_OV = 0;
    qint64 m_drTimeCodeOrderShot_OV = 1;
    qint64 m_drTimeCodeCameraRoll_OV = 0;
    qint64 m_drTimeCodePhotosOrderShot_OV = 0;
    qint64 m_drTimeCodePhotosCameraRoll_OV = 0;
    qint64 m_drFacingLinedScript_OV = 1;
    qint64 m_drCoverage_OV = 0;
    qint64 m_drClipBinFile_OV = 0;
    qint64 m_drBackupFile_OV = 1;
    qint64 m_includeRepresentativePhotos_OV = 0;
    qint64 m_includePartialsInDailyProgressReport_OV = 0;
    qint64 m_defaultElementsFlag_OV = 1;
    qint64 m_longFormShowTimes_OV = 1;
    qint64 m_shortFormShowTimes_OV = 1;
    qint64 m_editorLogCircleOnly_OV = 0;
    qint64 m_editorLogRedCircleOnly_OV = 0;
    qint64 m_timecodeCircleOnly_OV = 0;
    qint64 m_timecodePhotoCircleOnly_OV = 0;
    float m_videoViewHeight_OV = 3.0f;
    float m_videoViewWidth_OV = 4.0f;
    record::Text m_lastSoundRoll_OV;
    qint64 m_unitID_OV = 0;
    record::Text m_productionGUID_OV{QStringLiteral("")};
    qint64 m_projectLockedForSync_OV = 0;
    qint64 m_drEditorReport_OV = 0;
    qint64 m_drEditorLogXML_OV = 0;
    qint64 m_slateNumberingMethod_OV = 0;
    qint64 m_drFacingPages_OV = 0;
    qint64 m_drLinedScript_OV = 0;
    qint64 m_drSIMZuraDuvi_OV = 0;
    qint64 m_averageLinesPerPage_OV = 0;

    record::Text m_lastSavedLocation{QStringLiteral("")};

    bool m_isMainUnit = true;
    // Created on the store's connection when the file opens; items hold a plain PickLists*, so the
    // close order empties the lists before the store (and with it the pick lists) goes.
    std::unique_ptr<PickLists> m_pickLists;

    QList<std::shared_ptr<CameraLinePart>> m_cameraLineParts;
    QList<std::shared_ptr<ScratchPad>> m_scratchPads;
    QList<std::shared_ptr<SceneLocation>> m_sceneLocations;
    QList<std::shared_ptr<ScriptElementdb>> m_scriptElements;
    QList<std::shared_ptr<ScriptRevision>> m_scriptRevisions;
    QList<std::shared_ptr<CameraRoll>> m_cameraRolls;
    QList<std::shared_ptr<ShootDay>> m_shootDays;
    QList<std::shared_ptr<IntExt>> m_intExts;
    // The key indexes of the lists looked up by key.
    PermanentListIndex<CameraRoll> m_cameraRollIndex;
    PermanentListIndex<ShootDay> m_shootDayIndex;
    PermanentListIndex<ScriptRevision> m_scriptRevisionIndex;
    PermanentListIndex<IntExt> m_intExtIndex;
    PermanentListIndex<SceneLocation> m_sceneLocationIndex;

    QStringList m_acts;
    std::shared_ptr<CurrentScenesStatistics> m_statistics;
    qint64 m_cameraLineIDToCopy = 0;
    QList<std::shared_ptr<Scene>> m_scenesInShotOfCameraLine;
    QList<std::shared_ptr<RemoteFileTableMaxID>> m_remoteMaxIDs;
    QStringList m_codexPaths;
    record::Text m_folderName;
    record::Text m_fileName;

    std::array<sqlite3_stmt*, productionStatementCount> m_statements{};
    // The change log's two statements, kept prepared like the registry's and finalized with it.
    sqlite3_stmt* m_insertRowProbe = nullptr;
    sqlite3_stmt* m_changeRowInsert = nullptr;

    std::atomic<QThread*> m_ownerThread;
    mutable std::atomic<qint64> m_foreignThreadCalls{0};
};
