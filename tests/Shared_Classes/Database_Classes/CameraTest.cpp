// Camera: the display texts its load joins in, and its comparators.
#include "Shared_Classes/Database_Classes/Camera.h"

#include "support/RecordStore.h"

#include <QStringList>

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

// The slate text is set directly, so the comparators can be tested without a store or a slate row.
Camera cameraWithSlate(const QString& slate)
{
    Camera camera;
    camera.setSlate(slate);
    return camera;
}

// Sorts through real Camera objects and gives back their slate texts, so the expected order can be
// written as a plain list.
QStringList slatesSorted(const QStringList& slates)
{
    QList<Camera> cameras;
    for (const QString& slate : slates)
        cameras.append(cameraWithSlate(slate));
    record::stableSort(cameras, &Camera::sortBySlate);
    QStringList sorted;
    for (const Camera& camera : cameras)
        sorted.append(camera.slate().value_or(QString()));
    return sorted;
}

} // namespace

// A camera row holds only the keys of its slate and type; the texts come from those other tables
// during the load. A key that matches no row must cost just its text, not the rest of the camera.
TEST(CameraLoad, JoinedTextsAreReadAndMissingRowsGiveEmptyTexts)
{
    Store store;
    const qint64 slate =
        store.add(QStringLiteral("tblSlate"), {{QStringLiteral("Slate"), QStringLiteral("12A")}});
    const qint64 type = store.add(QStringLiteral("tblCameraType"),
                                  {{QStringLiteral("Description"), QStringLiteral("B Camera")}});
    const qint64 joined =
        store.add(QStringLiteral("tblCamera"), {{QStringLiteral("ShotID"), 3},
                                                {QStringLiteral("SlateID"), slate},
                                                {QStringLiteral("CameraTypeID"), type},
                                                {QStringLiteral("CameraModeID"), 2},
                                                {QStringLiteral("ShotSpecial"), QStringLiteral("crane")},
                                                {QStringLiteral("SetupID"), 4}});
    // No slate 99 and no type 98 exist. A join that demanded a match would drop this row and leave
    // shotID and the other columns unloaded.
    const qint64 orphan =
        store.add(QStringLiteral("tblCamera"), {{QStringLiteral("ShotID"), 3},
                                                {QStringLiteral("SlateID"), 99},
                                                {QStringLiteral("CameraTypeID"), 98},
                                                {QStringLiteral("CameraModeID"), 2},
                                                {QStringLiteral("ShotSpecial"), QStringLiteral("crane")},
                                                {QStringLiteral("SetupID"), 4}});
    const Camera withRows(joined, store.production());
    EXPECT_EQ(withRows.slate(), QStringLiteral("12A"));
    EXPECT_EQ(withRows.cameraTypeDescription(), QStringLiteral("B Camera"));

    // Not const like the camera above, because the setters and save() are tried on it further
    // down.
    Camera without(orphan, store.production());
    EXPECT_EQ(without.shotID(), 3);
    EXPECT_EQ(without.slateID(), 99);
    EXPECT_EQ(without.slateID_OV(), 99);
    EXPECT_EQ(without.cameraTypeID(), 98);
    EXPECT_EQ(without.cameraModeID(), 2);
    EXPECT_EQ(without.shotSpecial(), QStringLiteral("crane"));
    EXPECT_EQ(without.setupID(), 4);
    // A missing row gives an empty text that is present, not an absent value, so a reader of a
    // loaded camera need not tell the two cases apart.
    EXPECT_EQ(without.slate(), QStringLiteral(""));
    EXPECT_EQ(without.cameraTypeDescription(), QStringLiteral(""));
    EXPECT_FALSE(without.isDirty());

    // Both texts belong to other tables. Changing them leaves the camera clean, so a new slate
    // text set here is not written by save().
    without.setSlate(QStringLiteral("13"));
    without.setCameraTypeDescription(QStringLiteral("A Camera"));
    EXPECT_FALSE(without.isDirty());
    without.save();
    // The save statement was not even prepared: save() on a clean camera returns without going to
    // the database.
    EXPECT_EQ(store.production()->statement(ProductionStatement::camera_save_statement), nullptr);
}

// The number decides first, so 2 comes before 10 and 10 before 11. Among the tens, slates with a
// prefix come before those without: A10, B10, 10. An empty suffix comes before a letter: 10, then
// 10A.
TEST(CameraSort, SlatesByNumberThenPrefixThenSuffix)
{
    EXPECT_EQ(slatesSorted({"10A", "11", "B10", "2", "10", "A10"}),
              (QStringList{"2", "A10", "B10", "10", "10A", "11"}));

    // Pairs are compared directly because a sorted list cannot show whether two slates answered
    // Same or merely kept their places.
    struct Case {
        const char* a;
        const char* b;
        record::Ordering expected;
    };
    // "WILD" and "0" both count as number 0, and the one with a prefix goes first. "12B" against
    // "12a" is Descending because case is ignored; by character code, B would come before a. Two
    // empty slates tie as well.
    const Case cases[] = {
        {"WILD", "1", record::Ordering::Ascending}, // letters only: number 0
        {"WILD", "0", record::Ordering::Ascending}, // ... with the whole text as prefix
        {"wild", "WILD", record::Ordering::Same},     {"12a", "12A", record::Ordering::Same},
        {"12", "12", record::Ordering::Same},         {"a12", "B12", record::Ordering::Ascending},
        {"12B", "12a", record::Ordering::Descending}, {"", "", record::Ordering::Same},
    };
    for (const Case& c : cases) {
        // Names the pair in a failure message, since all cases share one check.
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(
            cameraWithSlate(QString::fromLatin1(c.a)).sortBySlate(cameraWithSlate(QString::fromLatin1(c.b))),
            c.expected);
    }
}

TEST(CameraSort, TypeDescriptionsIgnoreCaseAndKeysNeverTie)
{
    Camera a;
    a.setCameraTypeDescription(QStringLiteral("a camera"));
    Camera b;
    b.setCameraTypeDescription(QStringLiteral("A CAMERA"));
    EXPECT_EQ(a.sortByCameraTypeDescription(b), record::Ordering::Same);
    b.setCameraTypeDescription(QStringLiteral("B Camera"));
    EXPECT_EQ(a.sortByCameraTypeDescription(b), record::Ordering::Ascending);

    // The camera is compared with itself, so the keys are surely equal, and the answer is still
    // Descending. The type descriptions above do answer Same when they differ only in case.
    EXPECT_EQ(a.sortByCameraID(a), record::Ordering::Descending);
}
