// CameraLinePart: the take number through the take, the copy, the insert under the part's own key,
// real setters, the sort of a line's parts and the XML.
#include "Shared_Classes/Database_Classes/CameraLinePart.h"

#include "support/RecordStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using recordtest::changeRow;
using recordtest::Store;

namespace
{

const QString table = QStringLiteral("tblCameraLinePart");

// Part 4 on line 2: scene 5, start part 30 at 0.25, a take-start mark of take 8, linked at
// (12.5, 3.25) of part 31, y 120.5, coming from scene 6 and going on into scene 7.
void addPart(Store& store, qint64 key = 4)
{
    // Rows added with different keys are equal in the other twelve columns. The reals 0.25, 3.25,
    // 12.5 and 120.5 are exact in binary, so they pass between a double column and a float field
    // without rounding.
    store.add(table, {{QStringLiteral("CameraLinePartID"), key},
                      {QStringLiteral("CameraLineID"), 2},
                      {QStringLiteral("SceneID"), 5},
                      {QStringLiteral("ScriptPartIDStart"), 30},
                      {QStringLiteral("ScriptPartPercentage"), 0.25},
                      {QStringLiteral("LineType"), 6},
                      {QStringLiteral("ExtendedFromSceneID"), 6},
                      {QStringLiteral("ExtendsIntoSceneID"), 7},
                      {QStringLiteral("TakeID"), 8},
                      {QStringLiteral("LinkScriptPartID"), 31},
                      {QStringLiteral("LinkAtX"), 12.5},
                      {QStringLiteral("LinkAtY"), 3.25},
                      {QStringLiteral("yStart"), 120.5}});
}

// The columns come in table order with the key first, which the copy test relies on when it cuts
// off the first value. A key without a row gives an empty list, since value(0) falls back to a
// default instead of reading out of range.
QVariantList storedRow(Store& store, qint64 key)
{
    return testdb::rows(store.db(),
                        QStringLiteral("SELECT * FROM tblCameraLinePart WHERE CameraLinePartID=?"), {key})
        .value(0);
}

// Reals are written with six decimals, so 120.5 becomes 120.500000. The elements do not follow the
// order used in addPart: the position stands fourth here and last there.
const char* storedXml =
    "<CAMERALINEPARTID>4</CAMERALINEPARTID><CAMERALINEID>2</CAMERALINEID><SCENEID>5</SCENEID>"
    "<YSTART>120.500000</YSTART><SCRIPTPARTIDSTART>30</SCRIPTPARTIDSTART>"
    "<SCRIPTPARTPERCENTAGE>0.250000</SCRIPTPARTPERCENTAGE><LINETYPE>6</LINETYPE>"
    "<EXTENDEDFROMSCENEID>6</EXTENDEDFROMSCENEID><EXTENDSINTOSCENEID>7</EXTENDSINTOSCENEID>"
    "<TAKEID>8</TAKEID><LINKSCRIPTPARTID>31</LINKSCRIPTPARTID><LINKATX>12.500000</LINKATX>"
    "<LINKATY>3.250000</LINKATY>";

} // namespace

// Two parts are loaded from the same row, before and after its take is deleted. The take number
// goes from 4 to 0, while the take key 8 stays because it is the part's own column.
TEST(CameraLinePartLoad, TakeNumberComesThroughTheTakeAndIsZeroWhenItIsGone)
{
    Store store;
    addPart(store);
    store.add(QStringLiteral("tblTake"), {{QStringLiteral("TakeID"), 8}, {QStringLiteral("TakeNumber"), 4}});
    const CameraLinePart withTake(4, store.production());
    EXPECT_EQ(withTake.takeNumber(), 4);
    EXPECT_EQ(withTake.takeID(), 8);
    EXPECT_FALSE(withTake.isDirty());

    // Plain SQL removes the take without touching the part's row, which goes on naming take 8.
    testdb::exec(store.db(), QStringLiteral("DELETE FROM tblTake WHERE TakeID = 8"));
    const CameraLinePart withoutTake(4, store.production());
    EXPECT_EQ(withoutTake.takeNumber(), 0);
    EXPECT_EQ(withoutTake.takeID(), 8);
    // Loading fills the _OV values along with the current ones, even when the take is missing. The
    // copy test shows the contrast, where they are 0.
    EXPECT_EQ(withoutTake.takeID_OV(), 8);
    EXPECT_FLOAT_EQ(withoutTake.yStart(), 120.5f);
    EXPECT_FLOAT_EQ(withoutTake.yStart_OV(), 120.5f);
}

// The whole text is compared, so a change in order, decimals or element names fails here. The take
// row exists, so the part does hold take number 4 and its absence from the XML is a real result.
TEST(CameraLinePartXml, ThirteenElementsWithYStartFourthAndNoTakeNumber)
{
    Store store;
    addPart(store);
    store.add(QStringLiteral("tblTake"), {{QStringLiteral("TakeID"), 8}, {QStringLiteral("TakeNumber"), 4}});
    const CameraLinePart part(4, store.production());
    EXPECT_EQ(part.xml(), QString::fromLatin1(storedXml));
}

TEST(CameraLinePartCopy, SameKeyAndValuesNoStoreAndDirty)
{
    Store store;
    addPart(store);
    store.add(QStringLiteral("tblTake"), {{QStringLiteral("TakeID"), 8}, {QStringLiteral("TakeNumber"), 4}});
    const CameraLinePart stored(4, store.production());
    const auto copy = stored.copy();
    EXPECT_EQ(copy->xml(), stored.xml());
    EXPECT_EQ(copy->takeNumber(), 4);
    // A copy belongs to no production until it is inserted, and its _OV values stay at zero
    // because nothing was loaded into it.
    EXPECT_EQ(copy->production(), nullptr);
    EXPECT_EQ(copy->yStart_OV(), 0.0f);
    EXPECT_EQ(copy->takeID_OV(), 0);
    EXPECT_TRUE(copy->isDirty());
    // Copying by itself does not mark a part dirty: the copy of a default part stays clean, while
    // the copy of a filled one is dirty.
    EXPECT_FALSE(CameraLinePart().copy()->isDirty());

    // The copy still carries key 4 at this point. This insert gives it a new key, so it does not
    // collide with the stored row, unlike insertWithIDIntoDatabase, which keeps the key.
    copy->insertIntoDatabase(store.production());
    EXPECT_NE(copy->cameraLinePartID(), 4);
    EXPECT_EQ(store.count(table), 2);
    // mid(1) drops the key column, the one value in which the two rows must differ.
    EXPECT_EQ(storedRow(store, copy->cameraLinePartID()).mid(1), storedRow(store, 4).mid(1));
}

TEST(CameraLinePartInsertWithID, ADeletedPartComesBackUnderItsKey)
{
    Store store;
    addPart(store);
    const QVariantList before = storedRow(store, 4);
    CameraLinePart part(4, store.production());
    // The object keeps its key and values after its row is deleted, and the insert below writes
    // the row back from them.
    part.deleteFromDatabase();
    EXPECT_EQ(store.count(table), 0);
    part.insertWithIDIntoDatabase(store.production());
    EXPECT_EQ(part.cameraLinePartID(), 4);
    EXPECT_EQ(storedRow(store, 4), before);
    EXPECT_FALSE(part.isDirty());
}

TEST(CameraLinePartInsertWithID, AKeyStillPresentRaisesTheInsertFailure)
{
    Store store;
    addPart(store);
    CameraLinePart part(4, store.production());
    // The delete is left out here, so key 4 is still taken and SQLite refuses the insert. The
    // helper hands back the error raised by the lambda for its text and source path to be checked.
    const DatabaseError error =
        recordtest::failure([&] { part.insertWithIDIntoDatabase(store.production()); });
    EXPECT_EQ(error.text(),
              QStringLiteral("Error: failed to insert into the production.database with message "
                             "'UNIQUE constraint failed: tblCameraLinePart.CameraLinePartID'."));
    EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Database_Classes/CameraLinePart"));
    EXPECT_EQ(store.count(table), 1);
}

TEST(CameraLinePartInsertWithID, AReadOnlyFileEndsItQuietly)
{
    Store store;
    addPart(store, 5);
    Production* p = store.readOnly();
    CameraLinePart part(5, p);
    // The stored row has key 5, so key 4 is free and no key conflict can be what stops the insert.
    // The count of 1 then shows that the read-only file was left alone.
    part.setCameraLinePartID(4);
    EXPECT_NO_THROW(part.insertWithIDIntoDatabase(p));
    EXPECT_EQ(store.count(table), 1);
}

TEST(CameraLinePartInsertWithID, ARestoreInAUnitFileTakesBackItsDeletion)
{
    Store store(testdb::Kind::UnitFile);
    // Keys 4 and 9 lie within the MaxID of 10, so their changes and deletions are recorded as
    // change rows. A part above that limit would be the unit's own and leave none.
    store.setMaxID(table, 10);
    addPart(store, 4);
    addPart(store, 9);
    CameraLinePart part4(4, store.production());
    CameraLinePart part9(9, store.production());
    // This gives part 4 a recorded change besides its deletion. Part 9 is deleted as well, so the
    // test can tell removing one deletion from removing them all.
    part4.setYStart(99.0f);
    part4.save();
    part4.deleteFromDatabase();
    part9.deleteFromDatabase();
    part4.insertWithIDIntoDatabase(store.production());
    // The change of part 4 stays; only its deletion is gone. Part 9 stays deleted.
    EXPECT_EQ(store.changeRows(), (QList<QVariantList>{changeRow("U", "tblCameraLinePart", 4, "yStart"),
                                                       changeRow("D", "tblCameraLinePart", 9, "")}));
}

// A setter marks the part dirty when the new value differs from the held one. NaN is unequal even
// to itself, so setting it twice counts as a change both times.
TEST(CameraLinePartSetters, RealsMarkDirtyOnAChangeAndOnEveryNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CameraLinePart part;
    // A new part already holds 0, so this is no change.
    part.setYStart(0.0f);
    EXPECT_FALSE(part.isDirty());
    part.setYStart(nan);
    EXPECT_TRUE(part.isDirty());
    // The flag is cleared so that the next check sees the effect of the second NaN alone.
    part.setIsDirty(false);
    part.setYStart(nan);
    EXPECT_TRUE(part.isDirty());
    part.setIsDirty(false);
    // The take number belongs to the take and is not a column of the part, so changing it leaves
    // nothing to save. The percentage is set to the 0 it already has.
    part.setTakeNumber(7);
    part.setScriptPartPercentage(0.0f);
    EXPECT_FALSE(part.isDirty());
}

TEST(CameraLinePartSort, ByYStartWithNaNPlacedLast)
{
    auto part = [](qint64 key, float y) {
        auto p = std::make_shared<CameraLinePart>();
        p->setCameraLinePartID(key);
        p->setYStart(y);
        return p;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // By position the order is -2 (key 3), 10 (key 4), 30 (key 1), and then the NaN of key 2.
    QList<std::shared_ptr<CameraLinePart>> list{part(1, 30.0f), part(2, nan), part(3, -2.0f), part(4, 10.0f)};
    CameraLinePart::sortPartsByYStart(list);
    QList<qint64> keys;
    for (const auto& p : list)
        keys.append(p->cameraLinePartID());
    EXPECT_EQ(keys, (QList<qint64>{3, 4, 1, 2}));

    // The comparator's own answers: the greater position comes after; a NaN on either side
    // answers ascending.
    EXPECT_EQ(part(1, 30.0f)->sortByYStart(*part(2, 10.0f)), record::Ordering::Descending);
    EXPECT_EQ(part(1, 10.0f)->sortByYStart(*part(2, 30.0f)), record::Ordering::Ascending);
    // Ascending in both directions gives a NaN no definite place, so the comparator alone cannot
    // bring it to the end. That is why the list sort is checked separately above.
    EXPECT_EQ(part(1, nan)->sortByYStart(*part(2, 10.0f)), record::Ordering::Ascending);
    EXPECT_EQ(part(1, 10.0f)->sortByYStart(*part(2, nan)), record::Ordering::Ascending);
}

TEST(CameraLinePartSort, ByCameraLineThenYStart)
{
    auto part = [](qint64 line, float y) {
        CameraLinePart p;
        p.setCameraLineID(line);
        p.setYStart(y);
        return p;
    };
    struct Case {
        qint64 line1;
        float y1;
        qint64 line2;
        float y2;
        record::Ordering expected;
    };
    const Case cases[] = {
        {1, 50.0f, 2, 10.0f, record::Ordering::Ascending},
        {2, 10.0f, 1, 50.0f, record::Ordering::Descending},
        {1, 50.0f, 1, 10.0f, record::Ordering::Descending},
        {1, 10.0f, 1, 50.0f, record::Ordering::Ascending},
    };
    for (const Case& c : cases)
        EXPECT_EQ(part(c.line1, c.y1).sortByCameraLineIDYStart(part(c.line2, c.y2)), c.expected)
            << c.line1 << "/" << c.y1 << " vs " << c.line2 << "/" << c.y2;
}
