// ShotScene: the scene number its load joins in, its values that are no columns, its order.
#include "Shared_Classes/Database_Classes/ShotScene.h"

#include "support/RecordStore.h"

#include <gtest/gtest.h>

using recordtest::Store;

// Loading goes through a join of the link row with its scene row, so a link whose scene is missing
// behaves like a key that isn't there at all.
TEST(ShotSceneLoad, TheSceneNumberComesWithTheRowAndAGoneSceneFindsNoRow)
{
    Store store;
    const qint64 scene =
        store.add(QStringLiteral("tblScene"), {{QStringLiteral("SceneNumber"), QStringLiteral("12A")}});
    const qint64 linked = store.add(QStringLiteral("tblShotScene"), {{QStringLiteral("ShotID"), 3},
                                                                     {QStringLiteral("SceneID"), scene},
                                                                     {QStringLiteral("ShotOrder"), 2}});
    // Only one scene was added, so the key scene + 50 matches none. The tblShotScene row itself
    // exists with shot 3 and order 1, which proves that the zeros read below come from the failed
    // join and not from a missing link.
    const qint64 orphan = store.add(QStringLiteral("tblShotScene"), {{QStringLiteral("ShotID"), 3},
                                                                     {QStringLiteral("SceneID"), scene + 50},
                                                                     {QStringLiteral("ShotOrder"), 1}});
    const ShotScene withScene(linked, store.production());
    EXPECT_EQ(withScene.shotID(), 3);
    EXPECT_EQ(withScene.sceneID(), scene);
    EXPECT_EQ(withScene.shotOrder(), 2);
    EXPECT_EQ(withScene.shotOrder_OV(), 2);
    EXPECT_EQ(withScene.sceneNumber(), QStringLiteral("12A"));
    EXPECT_FALSE(withScene.isDirty());

    // The object keeps the key it was constructed with, while the columns stay at 0. The scene
    // number is an unset optional rather than an empty text, so callers must check it before use.
    const ShotScene gone(orphan, store.production());
    EXPECT_EQ(gone.shotSceneID(), orphan);
    EXPECT_EQ(gone.shotID(), 0);
    EXPECT_EQ(gone.sceneID(), 0);
    EXPECT_EQ(gone.shotOrder(), 0);
    EXPECT_FALSE(gone.sceneNumber().has_value());
}

TEST(ShotSceneValues, DisplayAndLayoutValuesNeverDirty)
{
    // None of the three values set here shows up in xml() either, so a change to them gives save()
    // nothing to write.
    ShotScene shotScene;
    shotScene.setSceneNumber(QStringLiteral("4"));
    shotScene.setSceneTop(120.5);
    shotScene.setSceneHeight(300.0);
    EXPECT_FALSE(shotScene.isDirty());
    EXPECT_EQ(
        shotScene.xml(),
        QStringLiteral(
            "<SHOTSCENEID>0</SHOTSCENEID><SHOTID>0</SHOTID><SCENEID>0</SCENEID><SHOTORDER>0</SHOTORDER>"));
}

TEST(ShotSceneSort, ByShotThenPlace)
{
    auto link = [](qint64 key, qint64 shotID, qint64 order) {
        ShotScene s;
        s.setShotSceneID(key);
        s.setShotID(shotID);
        s.setShotOrder(order);
        return s;
    };
    // Shot 1 goes before shot 2 although its place 5 is greater than 1, because the place counts
    // only between links of the same shot.
    EXPECT_EQ(link(1, 1, 5).sortByShotOrder(link(2, 2, 1)), record::Ordering::Ascending);
    EXPECT_EQ(link(1, 2, 2).sortByShotOrder(link(2, 2, 1)), record::Ordering::Descending);
    EXPECT_EQ(link(1, 2, 1).sortByShotOrder(link(2, 2, 1)), record::Ordering::Same);
    // The shots 2 and 1 differ, yet equal keys give Same, so sortByID looks at the key alone.
    EXPECT_EQ(link(3, 2, 1).sortByID(link(3, 1, 1)), record::Ordering::Same);
    EXPECT_EQ(link(3, 2, 1).sortByID(link(4, 1, 1)), record::Ordering::Ascending);
}
