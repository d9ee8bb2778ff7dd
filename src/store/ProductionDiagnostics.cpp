// The store's side of the cache diagnostics: the counts of its lists, handed to CacheDiagnostics.
#include "store/CacheDiagnostics.h"
#include "store/Production.h"

// Reads the sizes of the store's in-memory lists into one plain struct, and the two count reports
// below each take a new one when called, so they show the lists as they stand at that moment. No
// SQL runs here: a row of the file that has not been loaded into its list is not counted. The
// settings XML goes another way and is made from the store itself.
ProductionListCounts Production::listCounts() const
{
    // Both reports get nothing but this struct, so a list that is not copied here cannot appear in
    // either. With 3 scenes and 12 takes in the lists, scenes is 3 and takes is 12.
    ProductionListCounts c;
    c.actionNotes = m_actionNotes.size();
    c.actionNoteTakes = m_actionNoteTakes.size();
    c.cameras = m_cameras.size();
    c.cameraSettings = m_cameraSettings.size();
    c.cameraLines = m_cameraLines.size();
    c.cameraLineParts = m_cameraLineParts.size();
    c.cameraRolls = m_cameraRolls.size();
    c.characters = m_characters.size();
    c.characterInScenes = m_characterInScenes.size();
    c.clips = m_clips.size();
    c.dialogChanges = m_dialogChanges.size();
    c.dialogChangeTakes = m_dialogChangeTakes.size();
    c.eighthsChangeds = m_eighthsChangeds.size();
    c.intExts = m_intExts.size();
    c.participants = m_participants.size();
    c.scriptRevisions = m_scriptRevisions.size();
    c.sceneLocations = m_sceneLocations.size();
    c.scenes = m_scenes.size();
    c.sceneCrediteds = m_sceneCrediteds.size();
    c.scriptElements = m_scriptElements.size();
    c.scriptParts = m_scriptParts.size();
    c.shootDays = m_shootDays.size();
    c.shots = m_shots.size();
    c.shotScenes = m_shotScenes.size();
    c.slates = m_slates.size();
    c.takes = m_takes.size();
    c.takeCameraSettings = m_takeCameraSettings.size();
    c.takePhotos = m_takePhotos.size();
    c.characterOnSets = m_characterOnSets.size();
    c.sceneCharacterNotes = m_sceneCharacterNotes.size();
    c.smartListItems = m_smartListItems.size();
    return c;
}

void Production::showRetainedObjectCounts(QVariantMap& dictionary) const
{
    // The result comes back through the caller's map, which is passed on by reference.
    CacheDiagnostics::showRetainedObjectCounts(listCounts(), dictionary);
}

void Production::writeLoadedObjectCountsToFile(const QString& path) const
{
    CacheDiagnostics::writeLoadedObjectCountsToFile(listCounts(), path);
}

QString Production::xml() const
{
    // Passes the whole store, since the counts struct carries list sizes and no settings.
    return CacheDiagnostics::settingsXml(*this);
}
