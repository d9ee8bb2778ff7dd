// CameraSetting: copying a setting onto another, and the in-memory take mark.
#include "Shared_Classes/Database_Classes/CameraSetting.h"

#include "support/RecordStore.h"

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

// Gives the fields values other than their defaults, so that one left out by copySettings shows up
// as a difference in the xml. A field added to the copy should be set here too.
CameraSetting fullSetting()
{
    CameraSetting s;
    s.setCameraSettingID(31);
    s.setCameraID(2);
    s.setShotLookID(3);
    s.setEditorDescription(QStringLiteral("for the editor"));
    s.setShotDescription(QStringLiteral("MCU"));
    s.setLens(QStringLiteral("50mm"));
    s.setFilter(QStringLiteral("ND3"));
    s.setFOrTStop(QStringLiteral("T2.8"));
    s.setLensHeight(QStringLiteral("1.2m"));
    s.setFrameRate(QStringLiteral("24"));
    s.setShutterAngleID(4);
    s.setCharacterDistance(QStringLiteral("3m"));
    s.setEffectsNotes(QStringLiteral("plate"));
    s.setVfxFlag(1);
    s.setLastUsedInTake(1);
    // Has to come after the setters, which mark the setting as changed. The copy test relies on a
    // clean start to show that copying does not touch its source.
    s.setIsDirty(false);
    return s;
}

} // namespace

TEST(CameraSettingCopy, CopiesEverythingButTheKeyAndTheEffectsMark)
{
    const CameraSetting source = fullSetting();
    CameraSetting copy;
    source.copySettings(copy);

    EXPECT_TRUE(copy.isDirty());
    EXPECT_FALSE(source.isDirty());
    // The key stays 0, so the copy is still a new record and can be inserted under a key of its
    // own. The effects mark stays 0 although the source holds 1.
    EXPECT_EQ(copy.cameraSettingID(), 0);
    EXPECT_EQ(copy.vfxFlag(), 0);
    EXPECT_EQ(copy.lastUsedInTake(), 1);
    // Everything else, element by element.
    CameraSetting expected = fullSetting();
    // Undoing just the two fields that are not copied turns a second full setting into the
    // expected result, so the xml comparison covers the rest.
    expected.setCameraSettingID(0);
    expected.setVfxFlag(0);
    EXPECT_EQ(copy.xml(), expected.xml());
    EXPECT_EQ(source.xml(), fullSetting().xml());

    // The target already holds the same values, key and effects mark included. It stays clean, so
    // copying marks a target only when a value really changes.
    CameraSetting same = fullSetting();
    source.copySettings(same);
    EXPECT_FALSE(same.isDirty());
}

TEST(CameraSettingMarks, TheTakeMarkIsNeitherStoredNorLoaded)
{
    Store store;
    CameraSetting setting;
    setting.setLastUsedInTake(1);
    setting.insertIntoDatabase(store.production());
    // Clears the mark first, so that the next check depends on setLastUsedInTake alone. Going from
    // 1 to 0 is a real change and still leaves the setting clean.
    setting.setIsDirty(false);
    setting.setLastUsedInTake(0);
    EXPECT_FALSE(setting.isDirty());

    CameraSetting fresh;
    // The copy brings the take mark 1 along but no key, so the insert creates a new row. Loading
    // that row gives 0 for the mark, while the lens "50mm" proves that the row was read.
    fullSetting().copySettings(fresh);
    fresh.insertIntoDatabase(store.production());
    const CameraSetting loaded(fresh.cameraSettingID(), store.production());
    EXPECT_EQ(loaded.lastUsedInTake(), 0);
    EXPECT_EQ(loaded.lens(), QStringLiteral("50mm"));
}

// Keys 3 and 3 answer Descending whichever side asks; only 3 against 4 gives opposite answers.
// Callers must not expect Same for equal keys.
TEST(CameraSettingSort, EqualKeysAnswerDescendingBothWays)
{
    CameraSetting a;
    a.setCameraSettingID(3);
    CameraSetting b;
    b.setCameraSettingID(3);
    EXPECT_EQ(a.sortByCameraSettingID(b), record::Ordering::Descending);
    EXPECT_EQ(b.sortByCameraSettingID(a), record::Ordering::Descending);
    b.setCameraSettingID(4);
    EXPECT_EQ(a.sortByCameraSettingID(b), record::Ordering::Ascending);
    EXPECT_EQ(b.sortByCameraSettingID(a), record::Ordering::Descending);
}
