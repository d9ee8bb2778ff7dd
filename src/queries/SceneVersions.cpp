// Scene versions across script revisions and the lookups of the script side: what the import of a
// revision asks while it writes, new scene numbers, headings and pages, locations and int/ext
// values, element formats, and the presence tests of drawings and attachments.
//
// The import calls several of these from its writer thread, which owns the store while it writes;
// nothing here takes a lock.
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "queries/QuerySupport.h"
#include "queries/QueryText.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"

#include <algorithm>

using query_text::textOf;

namespace
{

using SceneSelection = bool (Production::*)(QList<std::shared_ptr<Scene>>&);

// A scene without a number matches nothing, not even an empty sceneNumber. Otherwise case is
// ignored, so 12a matches 12A.
bool sameSceneNumber(const Scene& scene, const QString& sceneNumber)
{
    return scene.sceneNumber() &&
           QString::compare(*scene.sceneNumber(), sceneNumber, Qt::CaseInsensitive) == 0;
}

// The first scene of the selection that qualifies; the selection is given back before it answers.
template <class Qualifies>
std::shared_ptr<Scene> firstScene(Production& production, SceneSelection select, Qualifies qualifies)
{
    QList<std::shared_ptr<Scene>> scenes;
    (production.*select)(scenes);
    std::shared_ptr<Scene> found;
    for (const auto& scene : scenes)
        if (qualifies(*scene)) {
            // This copy shares ownership, so the scene object outlives the list it was found in.
            found = scene;
            break;
        }
    production.releaseScenes(scenes, false);
    return found;
}

// The largest value over the scenes of the selections, starting from 0.
template <class Value>
qint64 largest(Production& production, std::initializer_list<SceneSelection> selections, Value value)
{
    // With no scenes, or only negative values, the answer stays 0.
    qint64 highest = 0;
    for (const SceneSelection select : selections) {
        QList<std::shared_ptr<Scene>> scenes;
        (production.*select)(scenes);
        for (const auto& scene : scenes)
            highest = std::max(highest, value(*scene));
        production.releaseScenes(scenes, false);
    }
    return highest;
}

// Whether a current, else a previous, else a wish-list scene qualifies.
template <class Qualifies> bool anySceneVersion(Production& production, Qualifies qualifies)
{
    // The selections are loaded one at a time, and a match ends the search before the next one is
    // loaded.
    for (const SceneSelection select : {&Production::retainScenesCurrent, &Production::retainScenesPrevious,
                                        &Production::retainScenesWishList})
        if (firstScene(production, select, qualifies))
            return true;
    return false;
}

} // namespace

// Null when no current scene bears the number.
std::shared_ptr<Scene> Production::currentVersionOfScene(const QString& sceneNumber)
{
    return firstScene(*this, &Production::retainScenesCurrent,
                      [&](const Scene& scene) { return sameSceneNumber(scene, sceneNumber); });
}

// Relies on m_scriptRevisions running from oldest to newest. Walking it from the end, everything
// up to and including the given revision is skipped: with revisions 1, 2, 3, 4 and 3 given, 2 is
// searched first and then 1. A revision key that is not in the list leaves nothing to search, and
// the answer is null.
std::shared_ptr<Scene> Production::previousVersionOfScene(const QString& sceneNumber,
                                                          qint64 thisScriptRevisionID)
{
    QList<std::shared_ptr<Scene>> scenes;
    retainScenesPrevious(scenes);
    std::shared_ptr<Scene> found;
    bool passed = false;
    // From the latest revision back: only the revisions older than the given one are searched.
    for (auto revision = m_scriptRevisions.crbegin(); revision != m_scriptRevisions.crend() && !found;
         ++revision) {
        if (!*revision)
            continue;
        if (!passed) {
            passed = (*revision)->scriptRevisionID() == thisScriptRevisionID;
            continue;
        }
        // The scenes are searched once per revision, so the newest of the older revisions wins
        // whatever order the scenes come in.
        for (const auto& scene : scenes)
            if (sameSceneNumber(*scene, sceneNumber) &&
                scene->scriptRevisionID() == (*revision)->scriptRevisionID()) {
                found = scene;
                break;
            }
    }
    releaseScenes(scenes, false);
    return found;
}

// Takes the current flag off the first current scene with this number and saves it, so one call
// retires at most one scene. False means that no current scene bears the number.
bool Production::retireSceneNumber(const QString& sceneNumber)
{
    QList<std::shared_ptr<Scene>> scenes;
    retainScenesCurrent(scenes);
    bool retired = false;
    for (const auto& scene : scenes)
        if (sameSceneNumber(*scene, sceneNumber)) {
            scene->setCurrentVersionFlag(0);
            scene->save();
            retired = true;
            break;
        }
    releaseScenes(scenes, false);
    return retired;
}

// Points the shot links of one scene version at another, saving each record in turn. The links are
// gathered under the old key before any of them changes, so rewriting the key does not disturb the
// loop.
void Production::updateShotScenes(qint64 oldSceneID, qint64 newSceneID)
{
    QList<std::shared_ptr<ShotScene>> shotScenes;
    retainShotScenesForSceneID(shotScenes, oldSceneID);
    for (const auto& shotScene : shotScenes) {
        shotScene->setSceneID(newSceneID);
        shotScene->save();
    }
    releaseShotScenes(shotScenes, false);
}

// These records are looked up by scene number and not by scene key, so after a renumbering they
// would no longer be found under the new number unless rewritten here. The lookup of whether a
// scene was added on a shoot day depends on it.
void Production::updateEighthsChangesForSceneNumber(const QString& oldSceneNumber,
                                                    const QString& newSceneNumber)
{
    QList<std::shared_ptr<EighthsChanged>> changes;
    retainEighthsChangeds(changes, oldSceneNumber);
    for (const auto& change : changes) {
        change->setSceneNumber(newSceneNumber);
        change->save();
    }
    releaseEighthsChangeds(changes, false);
}

// Gives the highest number in use, not the next free one, and 0 when there are no scenes.
qint64 Production::highestSceneNumber()
{
    // Wish-list scenes have no number to count.
    return largest(*this, {&Production::retainScenesCurrent, &Production::retainScenesPrevious},
                   [](const Scene& scene) { return Utilities::integerValue(textOf(scene.sceneNumber())); });
}

// Only current scenes count, and the new value goes after the last of them: sort orders 10, 30 and
// 20 give 31, and no current scene gives 1.
qint64 Production::newSceneSortOrder()
{
    return 1 + largest(*this, {&Production::retainScenesCurrent},
                       [](const Scene& scene) { return scene.sortOrder(); });
}

// For a scene flagged as having a heading, the text is that of its first heading part; if no part
// has that type, the result stays empty and does not fall back to another part. Without the flag,
// the first part's text is used whatever its type. An unknown scene or one without parts gives a
// null string.
QString Production::sceneHeadingForSceneID(qint64 sceneID)
{
    QList<std::shared_ptr<Scene>> scenes;
    QList<std::shared_ptr<ScriptPart>> parts;
    QString heading;
    if (retainScene(scenes, sceneID) && !scenes.isEmpty()) {
        retainScriptParts(parts, sceneID);
        if (!parts.isEmpty()) {
            if (scenes.first()->hasHeading() == 1) {
                const auto first = std::find_if(parts.cbegin(), parts.cend(), [](const auto& part) {
                    return part->partType() == ScriptPart::SceneHeading;
                });
                if (first != parts.cend())
                    heading = textOf((*first)->scriptText());
            } else {
                heading = textOf(parts.first()->scriptText());
            }
        }
    }
    releaseScriptParts(parts, false);
    releaseScenes(scenes, false);
    return heading;
}

// Whether at least one script part of the scene is on the page. The page is passed as text, so a
// page such as 12A can be asked for.
bool Production::scene(qint64 sceneID, const QString& page)
{
    return queries::countAboveZero(
        database(), "SELECT COUNT(ScriptPartID) FROM tblScriptPart WHERE SceneID = ? AND PageNumber = ?",
        {sceneID, page});
}

// The title must match exactly, case included. This differs from addSceneLocation, which ignores
// case: with KITCHEN listed, Kitchen is not in use here, yet adding it gives back the key of
// KITCHEN.
bool Production::sceneLocationAlreadyInUse(const QString& title) const
{
    return std::any_of(m_sceneLocations.cbegin(), m_sceneLocations.cend(),
                       [&](const auto& location) { return location && location->title() == title; });
}

// Previous and wish-list scenes count too, so a location that only an older scene version refers
// to is still reported as used.
bool Production::sceneLocationInScene(qint64 sceneLocationID)
{
    return anySceneVersion(*this,
                           [&](const Scene& scene) { return scene.sceneLocationID() == sceneLocationID; });
}

// Finds a location by title without regard to case, or stores a new one in upper case. Adding
// Kitchen and then kitchen therefore makes one entry, KITCHEN, and gives its key both times.
qint64 Production::addSceneLocation(const QString& title)
{
    const QString upper = title.toUpper();
    for (const auto& location : m_sceneLocations)
        if (location && textOf(location->title()).toUpper() == upper)
            return location->sceneLocationID();

    auto location = std::make_shared<SceneLocation>();
    location->setTitle(upper);
    location->insertIntoDatabase(this);
    // A read-only file takes no new location: none is listed that the file does not hold.
    if (location->sceneLocationID() == 0)
        return 0;
    m_sceneLocations.append(location);
    record::stableSort(m_sceneLocations, &SceneLocation::sortByTitle);
    // The append and the sort both shift entries of the list, so the index is invalidated after
    // the two of them.
    m_sceneLocationIndex.invalidate();
    return location->sceneLocationID();
}

// The stored title is trimmed before the comparison but the given one is not, so callers must pass
// it without outer spaces. A stored title with a trailing space is still found. 0 means no match.
qint64 Production::locationIDForTitle(const QString& title) const
{
    const QString upper = title.toUpper();
    for (const auto& location : m_sceneLocations)
        if (location && textOf(location->title()).toUpper().trimmed() == upper)
            return location->sceneLocationID();
    return 0;
}

// Only the given title is put in upper case, so a stored title has to be in upper case already to
// match: int finds INT but not a stored Int. 0 means no match.
qint64 Production::intExtIDForTitle(const QString& title) const
{
    const QString upper = title.toUpper();
    for (const auto& intExt : m_intExts)
        if (intExt && intExt->title() == upper)
            return intExt->intExtID();
    return 0;
}

// As with locations, a value counts as used even when only a previous or wish-list scene has it.
bool Production::intExtInScene(qint64 intExtID)
{
    return anySceneVersion(*this, [&](const Scene& scene) { return scene.intExtID() == intExtID; });
}

// Turns the part type into an element type name and returns the first listed element with exactly
// that name. A type without a case, such as 5, gives null, and so does a name that no element
// bears; callers must be ready for both.
std::shared_ptr<ScriptElementdb> Production::elementForPartType(qint64 partType) const
{
    QString name;
    switch (partType) {
    case 1:
        name = QStringLiteral("Scene Heading");
        break;
    case 2:
        name = QStringLiteral("Action");
        break;
    case 3:
        name = QStringLiteral("Dialogue");
        break;
    case 4:
        name = QStringLiteral("Transition");
        break;
    case 6:
        name = QStringLiteral("New Act");
        break;
    case 7:
        name = QStringLiteral("Teaser");
        break;
    case 8:
        name = QStringLiteral("General");
        break;
    case 13:
        name = QStringLiteral("Character");
        break;
    default:
        return nullptr;
    }
    for (const auto& element : m_scriptElements)
        if (element && element->elementType() == name)
            return element;
    return nullptr;
}

// Finds parts by the script part they start in; one that merely ends there is not returned. The
// objects are built new from their keys, not retained from the store, and a statement that cannot
// be prepared gives an empty list.
QList<std::shared_ptr<CameraLinePart>> Production::cameralinePartsForScriptPartID(qint64 scriptPartID)
{
    QList<std::shared_ptr<CameraLinePart>> parts;
    queries::OneShot query(database(),
                           "SELECT CameraLinePartID FROM tblCameraLinePart WHERE ScriptPartIDStart=?");
    if (!query.prepared())
        return parts;
    query.bind({scriptPartID});
    QList<qint64> keys;
    while (query.step() == SQLITE_ROW)
        keys.append(sqlite3_column_int64(query.get(), 0));
    // The keys are gathered first so that no part is constructed while the statement is still
    // being stepped.
    for (const qint64 key : keys)
        parts.append(std::make_shared<CameraLinePart>(key, this));
    return parts;
}

// Without pick lists there are no units to ask, and the answer is false.
bool Production::anyOutstandingRemoteFiles() const
{
    if (!m_pickLists)
        return false;
    const auto& units = m_pickLists->units();
    return std::any_of(units.cbegin(), units.cend(),
                       [](const auto& unit) { return unit && unit->remoteFileOutstandingFlag() == 1; });
}

// Arrows are counted first; the lines are counted only when there are no arrows.
bool Production::attachmentHasLinesOrArrows(qint64 attachmentID)
{
    return queries::countAboveZero(
               database(), "SELECT COUNT(AttachmentArrowID) FROM tblAttachmentArrow WHERE AttachmentID = ?",
               {attachmentID}) ||
           queries::countAboveZero(
               database(), "SELECT COUNT(AttachmentLineID) FROM tblAttachmentLine WHERE AttachmentID = ?",
               {attachmentID});
}

// Follows the arrow's takes through their camera settings to the clips. The inner joins drop a
// take without settings or clips, so it never counts as circled here, whereas takeHasCircle passes
// a take without settings. A take with two circled clips is counted twice, which does no harm as
// only a count above zero matters.
bool Production::sceneArrowHasCircleTakes(qint64 sceneArrowID)
{
    return queries::countAboveZero(
        database(),
        "SELECT COUNT(SceneArrowTakeID) FROM tblSceneArrowTake INNER JOIN tblTake ON tblTake.TakeID = "
        "tblSceneArrowTake.TakeID INNER JOIN tblTakeCameraSetting ON tblTakeCameraSetting.TakeID = "
        "tblTake.TakeID "
        "INNER JOIN tblClip ON tblClip.TakeCameraSettingID = tblTakeCameraSetting.TakeCameraSettingID WHERE "
        "SceneArrowID = ? AND tblClip.ClipStatus = 'Circle'",
        {sceneArrowID});
}

// The same path as for scene arrows, starting from the takes of a scene line; a change to the
// joins or the status in one belongs in the other too.
bool Production::sceneLineHasCircleTakes(qint64 sceneLineID)
{
    return queries::countAboveZero(
        database(),
        "SELECT COUNT(SceneLineTakeID) FROM tblSceneLineTake INNER JOIN tblTake ON tblTake.TakeID = "
        "tblSceneLineTake.TakeID INNER JOIN tblTakeCameraSetting ON tblTakeCameraSetting.TakeID = "
        "tblTake.TakeID "
        "INNER JOIN tblClip ON tblClip.TakeCameraSettingID = tblTakeCameraSetting.TakeCameraSettingID WHERE "
        "SceneLineID = ? AND tblClip.ClipStatus = 'Circle'",
        {sceneLineID});
}
