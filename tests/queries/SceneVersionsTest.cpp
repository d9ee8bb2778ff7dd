// Scene versions across revisions and the lookups of the script side.
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "queries/QueryTestSupport.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

using querytest::s;
using recordtest::Store;

namespace
{

qint64 addScene(Store& store, const char* number, qint64 current, qint64 revision = 0, qint64 sortOrder = 0)
{
    return store.add(s("tblScene"), {{s("SceneNumber"), s(number)},
                                     {s("CurrentVersionFlag"), current},
                                     {s("ScriptRevisionID"), revision},
                                     {s("SortOrder"), sortOrder}});
}

// The revisions exist only in the store's list and carry nothing but their keys; no rows are
// written to the file.
void listRevisions(Production& p, const QList<qint64>& keys)
{
    QList<std::shared_ptr<ScriptRevision>> revisions;
    for (const qint64 key : keys) {
        auto revision = std::make_shared<ScriptRevision>();
        revision->setScriptRevisionID(key);
        revisions << revision;
    }
    p.setScriptRevisions(revisions);
}

// The locations of the file, listed the way the store keeps them.
void listLocations(Store& store, Production& p)
{
    // The list is sorted by title before it is handed over, because the test of new locations
    // expects one to be placed into a list that is already in order.
    QList<std::shared_ptr<SceneLocation>> locations;
    for (const QVariantList& row :
         testdb::rows(store.db(), s("SELECT SceneLocationID FROM tblSceneLocation")))
        locations << std::make_shared<SceneLocation>(row.at(0).toLongLong(), &p);
    record::stableSort(locations, &SceneLocation::sortByTitle);
    p.setSceneLocations(locations);
}

QStringList titles(const Production& p)
{
    QStringList out;
    for (const auto& location : p.sceneLocations())
        out << location->title().value_or(QString());
    return out;
}

// A missing scene becomes 0, so a lookup that finds nothing fails the comparison with a real key
// instead of reading through a null pointer.
qint64 sceneID(const std::shared_ptr<Scene>& scene)
{
    return scene ? scene->sceneID() : 0;
}

} // namespace

// Scene 5 has a version in each of revisions 1, 2 and 3, while 12a exists in revision 3 only. That
// gives one number with earlier versions to find and one without.
TEST(SceneVersions, CurrentAndPreviousVersionsAreFoundByNumberAndRevision)
{
    Store store;
    const qint64 current = addScene(store, "12a", 1, 3);
    const qint64 five1 = addScene(store, "5", 0, 1);
    const qint64 five2 = addScene(store, "5", 0, 2);
    addScene(store, "5", 1, 3);
    Production& p = *store.production();
    listRevisions(p, {1, 2, 3});

    // The case of the number is ignored, so "12A" finds "12a", but the whole number has to match:
    // "12" finds nothing.
    EXPECT_EQ(sceneID(p.currentVersionOfScene(s("12A"))), current);
    EXPECT_FALSE(p.currentVersionOfScene(s("12")));
    // The nearest earlier version wins: from revision 3 it is that of 2, not 1. Nothing comes
    // before revision 1, and 9 is not among the listed revisions.
    EXPECT_EQ(sceneID(p.previousVersionOfScene(s("5"), 3)), five2);
    EXPECT_EQ(sceneID(p.previousVersionOfScene(s("5"), 2)), five1);
    EXPECT_FALSE(p.previousVersionOfScene(s("5"), 1));
    EXPECT_FALSE(p.previousVersionOfScene(s("5"), 9));
    EXPECT_FALSE(p.previousVersionOfScene(s("12a"), 3));
}

TEST(SceneVersions, RetiringAndMovingTheLinksOfAScene)
{
    Store store;
    const qint64 first = addScene(store, "7", 1);
    const qint64 second = addScene(store, "7", 1);
    const qint64 next = addScene(store, "7", 1);
    QList<qint64> links;
    for (const qint64 scene : {first, first, second})
        links << store.add(s("tblShotScene"), {{s("ShotID"), 1}, {s("SceneID"), scene}});
    for (const char* number : {"12A", "12A", "12a"})
        store.add(s("tblEighthsChanged"), {{s("SceneNumber"), s(number)}});
    Production& p = *store.production();

    // Three current scenes share the number 7, and one call retires only the first of them, hence
    // 0,1,1. The result tells whether there was a scene to retire; number 8 has none.
    EXPECT_TRUE(p.retireSceneNumber(s("7")));
    EXPECT_FALSE(p.retireSceneNumber(s("8")));
    EXPECT_EQ(
        store.value(s("SELECT group_concat(CurrentVersionFlag) FROM (SELECT CurrentVersionFlag FROM tblScene "
                      "ORDER BY SceneID)")),
        QVariant(s("0,1,1")));

    // Both links of the first scene move to the new one, and the link of the second stays. Sorted
    // by key this reads second, next, next, as the second scene was added before the new one.
    p.updateShotScenes(first, next);
    EXPECT_EQ(
        store.value(s("SELECT group_concat(SceneID) FROM (SELECT SceneID FROM tblShotScene ORDER BY 1)")),
        QVariant(s("%1,%2,%3").arg(second).arg(next).arg(next)));

    // Unlike the lookup of a current version, this change respects case: both "12A" rows become
    // "13" and "12a" keeps its number.
    p.updateEighthsChangesForSceneNumber(s("12A"), s("13"));
    EXPECT_EQ(
        store.value(s("SELECT group_concat(SceneNumber) FROM (SELECT SceneNumber FROM tblEighthsChanged "
                      "ORDER BY EighthsChangedID)")),
        QVariant(s("13,13,12a")));
}

// The two values draw on different scenes: the highest number also counts versions that are not
// current, the next sort order does not.
TEST(SceneVersions, NewScenesStartAboveTheHighestNumberAndSortOrder)
{
    Store store;
    Production& p = *store.production();
    EXPECT_EQ(p.highestSceneNumber(), 0);
    EXPECT_EQ(p.newSceneSortOrder(), 1);

    addScene(store, "7", 1, 0, 1);
    addScene(store, "12A", 1, 0, 5);
    addScene(store, "A3", 0, 0, 9);
    addScene(store, "110", 0, 0, 3);
    addScene(store, "", 0, 0, 20);
    // Scene 110 is not current and still gives the highest number.
    EXPECT_EQ(p.highestSceneNumber(), 110);
    addScene(store, "3", 1, 0, 3);
    // The current scenes have sort orders 1, 5 and 3, so the next is 5 + 1 = 6. The orders 9 and
    // 20 belong to scenes that are not current and are passed over.
    EXPECT_EQ(p.newSceneSortOrder(), 6);
}

TEST(SceneVersions, LocationsAreMatchedByTitleAndNewOnesKeepTheListInOrder)
{
    Store store;
    store.add(s("tblSceneLocation"), {{s("Title"), s("KITCHEN")}});
    const qint64 padded = store.add(s("tblSceneLocation"), {{s("Title"), s("STREET ")}});
    Production& p = *store.production();
    listLocations(store, p);
    // After sorting, KITCHEN comes before STREET, so the first location is the kitchen.
    const qint64 kitchen = p.sceneLocations().first()->sceneLocationID();

    // A title that differs only in case gives back the key of the existing location, and no second
    // one is added.
    EXPECT_EQ(p.addSceneLocation(s("kitchen")), kitchen);
    // A new title is stored in upper case. The larger key shows that a row was added, and the list
    // shows it sorted in front of KITCHEN rather than put at the end.
    const qint64 garden = p.addSceneLocation(s("garden"));
    EXPECT_GT(garden, padded);
    EXPECT_EQ(titles(p), (QStringList{s("GARDEN"), s("KITCHEN"), s("STREET ")}));
    EXPECT_EQ(store.value(s("SELECT Title FROM tblSceneLocation WHERE SceneLocationID = ?"), {garden}),
              QVariant(s("GARDEN")));

    // Spaces at the end are dropped from the stored title but not from the one asked for: "street"
    // finds "STREET ", while "kitchen " finds nothing and gives 0.
    EXPECT_EQ(p.locationIDForTitle(s("street")), padded);
    EXPECT_EQ(p.locationIDForTitle(s("kitchen")), kitchen);
    EXPECT_EQ(p.locationIDForTitle(s("kitchen ")), 0);
    // This check does compare case, so "Kitchen" is not in use although the lookup above would
    // find it.
    EXPECT_TRUE(p.sceneLocationAlreadyInUse(s("KITCHEN")));
    EXPECT_FALSE(p.sceneLocationAlreadyInUse(s("Kitchen")));

    // A read-only file takes no location, and the list shows none it does not hold.
    Production& readOnly = *store.readOnly();
    // The read-only production is a separate object with its own list, so it has to be filled
    // again. It reads the garden added before.
    listLocations(store, readOnly);
    EXPECT_EQ(readOnly.addSceneLocation(s("yard")), 0);
    EXPECT_EQ(titles(readOnly), (QStringList{s("GARDEN"), s("KITCHEN"), s("STREET ")}));
}

TEST(SceneVersions, ScriptLookupsAnswerFromTheListsAndTables)
{
    Store store;
    const qint64 inside = store.add(s("tblIntExt"), {{s("Title"), s("INT.")}});
    const qint64 heading = store.add(s("tblScene"), {{s("SceneNumber"), s("1")},
                                                     {s("HasHeading"), 1},
                                                     {s("IntExtID"), inside},
                                                     {s("SceneLocationID"), 4}});
    const qint64 plain = store.add(
        s("tblScene"), {{s("SceneNumber"), s("")}, {s("CurrentVersionFlag"), 0}, {s("SceneLocationID"), 6}});
    // This part is added before the heading so that taking the first part of the scene would give
    // "He runs." and not the heading.
    store.add(s("tblScriptPart"), {{s("SceneID"), heading},
                                   {s("PartType"), 2},
                                   {s("ScriptText"), s("He runs.")},
                                   {s("PageNumber"), s("3")}});
    const qint64 headingPart =
        store.add(s("tblScriptPart"),
                  {{s("SceneID"), heading}, {s("PartType"), 1}, {s("ScriptText"), s("INT. KITCHEN - DAY")}});
    store.add(s("tblScriptPart"), {{s("SceneID"), plain}, {s("PartType"), 2}, {s("ScriptText"), s("Rain.")}});
    for (int i = 0; i < 2; ++i)
        store.add(s("tblCameraLinePart"), {{s("ScriptPartIDStart"), headingPart}, {s("CameraLineID"), 1}});
    store.add(s("tblAttachmentLine"), {{s("AttachmentID"), 8}});
    Production& p = *store.production();
    p.setIntExts({std::make_shared<IntExt>(inside, &p)});
    QList<std::shared_ptr<ScriptElementdb>> elements;
    // Only these four elements are listed, so a part type can lead to no element simply because
    // its name is missing here.
    for (const char* name : {"Scene Heading", "Dialogue", "Character", "New Act"}) {
        auto element = std::make_shared<ScriptElementdb>();
        element->setElementType(s(name));
        elements << element;
    }
    p.setScriptElements(elements);

    // A scene with a heading gives the text of its part of type 1. The second scene has no such
    // part and gives the text of the part it has; an unknown key gives an empty string.
    EXPECT_EQ(p.sceneHeadingForSceneID(heading), s("INT. KITCHEN - DAY"));
    EXPECT_EQ(p.sceneHeadingForSceneID(plain), s("Rain."));
    EXPECT_EQ(p.sceneHeadingForSceneID(99), QString());
    EXPECT_TRUE(p.scene(heading, s("3")));
    EXPECT_FALSE(p.scene(heading, s("3A")));

    EXPECT_EQ(p.intExtIDForTitle(s("int.")), inside);
    EXPECT_EQ(p.intExtIDForTitle(s("ext.")), 0);
    EXPECT_TRUE(p.intExtInScene(inside));
    EXPECT_FALSE(p.intExtInScene(inside + 1));
    EXPECT_TRUE(p.sceneLocationInScene(6)); // a wish-list scene counts too
    EXPECT_FALSE(p.sceneLocationInScene(5));

    // The type is not a position in the list: 13 finds "Character", the third of four elements,
    // and 6 finds "New Act", the last. Types 4, 5 and 99 find nothing, so callers must be ready
    // for null.
    EXPECT_FALSE(p.elementForPartType(5));
    EXPECT_FALSE(p.elementForPartType(99));
    ASSERT_TRUE(p.elementForPartType(13));
    EXPECT_EQ(p.elementForPartType(13)->elementType(), s("Character"));
    EXPECT_EQ(p.elementForPartType(6)->elementType(), s("New Act"));
    EXPECT_FALSE(p.elementForPartType(4));

    // Both parts start at the heading and are returned to the caller, yet the store's own list
    // stays empty, so the lookup leaves nothing held there.
    const auto parts = p.cameralinePartsForScriptPartID(headingPart);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts.first()->scriptPartIDStart(), headingPart);
    EXPECT_TRUE(p.cameraLineParts().isEmpty());
    // One line row is enough for attachment 8; no arrow has been added for it.
    EXPECT_TRUE(p.attachmentHasLinesOrArrows(8));
    EXPECT_FALSE(p.attachmentHasLinesOrArrows(9));

    EXPECT_FALSE(p.anyOutstandingRemoteFiles());
    // The flag is set on the listed unit in memory. The answer changes at once, so it is taken
    // from the pick lists as they are now, and a single outstanding entry is enough.
    p.pickLists()->units().first()->setRemoteFileOutstandingFlag(1);
    EXPECT_TRUE(p.anyOutstandingRemoteFiles());
}

// Drawings reach their status through several tables: from the line or arrow to its takes, then to
// their camera settings and on to the clips.
TEST(SceneVersions, DrawingsHaveCircleTakesThroughAClipMarkedCircle)
{
    Store store;
    const qint64 circled = store.add(s("tblTake"), {{s("ShotID"), 1}});
    const qint64 lowerCase = store.add(s("tblTake"), {{s("ShotID"), 1}});
    for (const auto& [take, status] : {std::pair{circled, "Circle"}, {lowerCase, "circle"}}) {
        const qint64 setting = store.add(s("tblTakeCameraSetting"), {{s("TakeID"), take}});
        // Each take first gets a clip marked "Hold", so a check that looked only at the first clip
        // would miss the circled one.
        store.add(s("tblClip"), {{s("TakeCameraSettingID"), setting}, {s("ClipStatus"), s("Hold")}});
        store.add(s("tblClip"), {{s("TakeCameraSettingID"), setting}, {s("ClipStatus"), s(status)}});
    }
    store.add(s("tblSceneLineTake"), {{s("SceneLineID"), 1}, {s("TakeID"), circled}});
    store.add(s("tblSceneLineTake"), {{s("SceneLineID"), 2}, {s("TakeID"), lowerCase}});
    store.add(s("tblSceneArrowTake"), {{s("SceneArrowID"), 1}, {s("TakeID"), circled}});
    store.add(s("tblSceneArrowTake"), {{s("SceneArrowID"), 2}, {s("TakeID"), lowerCase}});
    Production& p = *store.production();

    EXPECT_TRUE(p.sceneLineHasCircleTakes(1));
    EXPECT_FALSE(p.sceneLineHasCircleTakes(2));
    EXPECT_TRUE(p.sceneArrowHasCircleTakes(1));
    EXPECT_FALSE(p.sceneArrowHasCircleTakes(2));
}
