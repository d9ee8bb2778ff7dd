// CameraLine: loading its parts (order, duplicates, read-only files), the delete of the line alone,
// and the undo and redo of its parts, against a unit file so that the change rows show too.
#include "Shared_Classes/Database_Classes/CameraLine.h"

#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using recordtest::changeRow;
using recordtest::Store;

namespace
{

const QString parts = QStringLiteral("tblCameraLinePart");

// Tests name just the values that matter to them. Two rows with the same yStart and otherwise
// default values differ in their key alone, which makes them duplicates to the loader. Designated
// initializers must follow the declaration order, so moving a field can break the calls below.
struct PartRow {
    qint64 key = 0;
    qint64 line = 1;
    double yStart = 0.0;
    qint64 lineType = 1;
    qint64 scriptPartIDStart = 30;
    double percentage = 0.25;
    qint64 sceneID = 5;
    qint64 takeID = 8;
    qint64 linkScriptPartID = 0;
    double linkAtX = 0.0;
    double linkAtY = 0.0;
};

// The two scene extension columns are not set here, so they are the same for all rows and play no
// part in the duplicate tests.
void addPart(Store& store, const PartRow& p)
{
    store.add(parts, {{QStringLiteral("CameraLinePartID"), p.key},
                      {QStringLiteral("CameraLineID"), p.line},
                      {QStringLiteral("SceneID"), p.sceneID},
                      {QStringLiteral("ScriptPartIDStart"), p.scriptPartIDStart},
                      {QStringLiteral("ScriptPartPercentage"), p.percentage},
                      {QStringLiteral("LineType"), p.lineType},
                      {QStringLiteral("TakeID"), p.takeID},
                      {QStringLiteral("LinkScriptPartID"), p.linkScriptPartID},
                      {QStringLiteral("LinkAtX"), p.linkAtX},
                      {QStringLiteral("LinkAtY"), p.linkAtY},
                      {QStringLiteral("yStart"), p.yStart}});
}

// A unit file whose MaxIDs are 10 for lines and parts, with line 1 of camera 3 and no parts.
struct LineFile {
    // The limit for parts can be lowered, which UndoFile uses to make its third part the unit's
    // own.
    explicit LineFile(qint64 partsMaxID = 10) : store(testdb::Kind::UnitFile)
    {
        store.setMaxID(QStringLiteral("tblCameraLine"), 10);
        store.setMaxID(parts, partsMaxID);
        // Rows added through the store leave no change rows, so whatever the tests find there
        // comes from the code under test.
        store.add(QStringLiteral("tblCameraLine"), {{QStringLiteral("CameraLineID"), 1},
                                                    {QStringLiteral("CameraID"), 3},
                                                    {QStringLiteral("TakeID"), 0}});
    }
    // Sorted by key and read from the file, so it shows which rows exist. The order by position is
    // checked with keysOf on the list in memory.
    QList<qint64> storedKeys()
    {
        QList<qint64> keys;
        for (const QVariantList& row :
             testdb::rows(store.db(), QStringLiteral("SELECT CameraLinePartID FROM "
                                                     "tblCameraLinePart ORDER BY 1")))
            keys.append(row.first().toLongLong());
        return keys;
    }
    Store store;
};

QList<qint64> keysOf(const CameraLine::Parts& list)
{
    QList<qint64> keys;
    for (const auto& part : list)
        keys.append(part->cameraLinePartID());
    return keys;
}

} // namespace

TEST(CameraLineLoad, AKeyWithoutARowStillLoadsItsPartsAndIsClean)
{
    LineFile file;
    addPart(file.store, {.key = 4, .line = 9, .yStart = 40.0});
    addPart(file.store, {.key = 5, .line = 9, .yStart = 20.0});
    const CameraLine line(9, file.store.production());
    EXPECT_EQ(line.cameraLineID(), 9);
    EXPECT_EQ(line.cameraID(), 0);
    EXPECT_EQ(line.takeID(), 0);
    EXPECT_EQ(keysOf(line.cameraLineParts()), (QList<qint64>{5, 4}));
    EXPECT_FALSE(line.isDirty());
}

TEST(CameraLineLoad, PartsAtAnyDistanceAreKeptInAscendingYStart)
{
    LineFile file;
    // The next float above 100 is about 100.0000076. Part 2 must still sort after part 4, so
    // positions are compared exactly, without a tolerance that would treat them as equal.
    const float justAbove = std::nextafter(100.0f, 200.0f);
    addPart(file.store, {.key = 1, .yStart = 300.0});
    addPart(file.store, {.key = 2, .yStart = double(justAbove)});
    addPart(file.store, {.key = 3, .yStart = -4.5});
    addPart(file.store, {.key = 4, .yStart = 100.0});
    const CameraLine line(1, file.store.production());
    EXPECT_EQ(keysOf(line.cameraLineParts()), (QList<qint64>{3, 4, 2, 1}));
    EXPECT_EQ(line.cameraID(), 3);
    EXPECT_TRUE(file.store.changeRows().isEmpty());
}

TEST(CameraLineDelete, DeletesTheLineButNotItsParts)
{
    LineFile file;
    addPart(file.store, {.key = 1, .yStart = 10.0});
    CameraLine line(1, file.store.production());
    line.deleteFromDatabase();
    EXPECT_EQ(file.store.count(QStringLiteral("tblCameraLine")), 0);
    EXPECT_EQ(file.storedKeys(), (QList<qint64>{1}));
    // The deletion of the line is the one change recorded. Code that wants the parts gone too has
    // to delete them itself.
    EXPECT_EQ(file.store.changeRows(), (QList<QVariantList>{changeRow("D", "tblCameraLine", 1, "")}));
}

TEST(CameraLineParts, AStatementThatCannotBePreparedAnswersFalseAndKeepsTheList)
{
    LineFile file;
    // With the table renamed, a statement that names tblCameraLinePart can no longer be prepared.
    // The constructor below still succeeds and leaves the list empty.
    testdb::exec(file.store.db(), QStringLiteral("ALTER TABLE tblCameraLinePart RENAME TO tblOldParts"));
    CameraLine line(1, file.store.production());
    EXPECT_TRUE(line.cameraLineParts().isEmpty());
    // An object that exists only in memory shows whether the failed load touched the list. The
    // final comparison is by pointer, so a rebuilt list would not pass.
    const auto kept = std::make_shared<CameraLinePart>();
    line.setCameraLineParts({kept});
    EXPECT_FALSE(line.loadCameraLineParts());
    EXPECT_EQ(line.cameraLineParts(), CameraLine::Parts{kept});
}

// Parts 2, 5 and 6 share position 50 and part 3 lies at 60. Loading keeps key 2, the lowest of the
// equal ones, and deletes rows 5 and 6 from the file as well as leaving them out of the list.
TEST(CameraLineDuplicates, PartsEqualInAllColumnsKeepTheFirstAndDeleteTheOthers)
{
    LineFile file;
    addPart(file.store, {.key = 2, .yStart = 50.0});
    addPart(file.store, {.key = 3, .yStart = 60.0});
    addPart(file.store, {.key = 5, .yStart = 50.0});
    addPart(file.store, {.key = 6, .yStart = 50.0});
    {
        const CameraLine line(1, file.store.production());
        EXPECT_EQ(keysOf(line.cameraLineParts()), (QList<qint64>{2, 3}));
        EXPECT_FALSE(line.isDirty());
    }
    EXPECT_EQ(file.storedKeys(), (QList<qint64>{2, 3}));
    // Keys 5 and 6 are within the MaxID of 10, so the clean-up done by loading is recorded like
    // other deletions.
    EXPECT_EQ(file.store.changeRows(), (QList<QVariantList>{changeRow("D", "tblCameraLinePart", 5, ""),
                                                            changeRow("D", "tblCameraLinePart", 6, "")}));
    // A second load finds no duplicates left and gives the same list.
    const CameraLine reloaded(1, file.store.production());
    EXPECT_EQ(keysOf(reloaded.cameraLineParts()), (QList<qint64>{2, 3}));
}

TEST(CameraLineDuplicates, PartsThatDifferInAnyColumnAreAllKept)
{
    // Equal in position, percentage, start part and mark type; different in one other column.
    const std::pair<const char*, std::function<void(PartRow&)>> cases[] = {
        {"take", [](PartRow& p) { p.takeID = 9; }},
        {"scene", [](PartRow& p) { p.sceneID = 6; }},
        {"link part", [](PartRow& p) { p.linkScriptPartID = 31; }},
        {"link x", [](PartRow& p) { p.linkAtX = 12.0; }},
        {"link y", [](PartRow& p) { p.linkAtY = 0.5; }},
        {"percentage by one float step",
         [](PartRow& p) { p.percentage = double(std::nextafter(0.25f, 1.0f)); }},
    };
    for (const auto& [name, vary] : cases) {
        // A new file for each case keeps the rows and change rows of one case out of the next.
        LineFile file;
        PartRow first{.key = 2, .yStart = 50.0};
        PartRow second = first;
        second.key = 4;
        // Up to here the second row equals the first except for its key and would be deleted as a
        // duplicate. The one changed column has to save it, even when the percentage moves by a
        // single float step, about 0.00000003.
        vary(second);
        addPart(file.store, first);
        addPart(file.store, second);
        const CameraLine line(1, file.store.production());
        EXPECT_EQ(line.cameraLineParts().size(), 2) << name;
        EXPECT_EQ(file.storedKeys(), (QList<qint64>{2, 4})) << name;
        EXPECT_TRUE(file.store.changeRows().isEmpty()) << name;
    }
}

// The duplicates cannot be deleted from a read-only file, so they stay in the list too, and the
// list and the file keep agreeing.
TEST(CameraLineDuplicates, AReadOnlyFileKeepsEveryStoredPart)
{
    LineFile file;
    addPart(file.store, {.key = 2, .yStart = 50.0});
    addPart(file.store, {.key = 5, .yStart = 50.0});
    const auto before = file.store.all(parts);
    const CameraLine line(1, file.store.readOnly());
    EXPECT_EQ(keysOf(line.cameraLineParts()), (QList<qint64>{2, 5}));
    EXPECT_EQ(file.store.all(parts), before);
    EXPECT_TRUE(file.store.changeRows().isEmpty());
}

// Parts 1 and 2 are stored (within the unit file's MaxID of 2); part 3 is added after the snapshot.
struct UndoFile : LineFile {
    // With a MaxID of 2 for parts, the part inserted below gets key 3, which makes it the unit's
    // own. Its insert and delete therefore leave no change rows.
    UndoFile() : LineFile(2)
    {
        addPart(store, {.key = 1, .yStart = 10.0});
        addPart(store, {.key = 2, .yStart = 20.0, .lineType = 6});
        line = std::make_unique<CameraLine>(1, store.production());
        // The snapshot must be taken before the new part joins the list, or undo would have
        // nothing to remove.
        line->addToUndo();
        added = std::make_shared<CameraLinePart>();
        added->setCameraLineID(1);
        added->setYStart(30.0f);
        added->setLineType(4);
        added->insertIntoDatabase(store.production());
        // The insert writes the row but does not touch the line's list, so the part is appended by
        // hand. The line and this fixture then share one object, which the redo test looks for.
        line->cameraLineParts().append(added);
    }
    // Members of the derived struct are destroyed before the base, so the line goes before the
    // store whose production it was loaded from.
    std::unique_ptr<CameraLine> line;
    std::shared_ptr<CameraLinePart> added;
};

TEST(CameraLineUndo, UndoBringsTheSnapshotBackAndRedoTheAddedPart)
{
    UndoFile file;
    ASSERT_EQ(file.added->cameraLinePartID(), 3);
    // The list is copied now because undo takes the snapshot off the stack.
    const auto snapshotParts = file.line->undo().last()->cameraLineParts();

    ASSERT_TRUE(file.line->undoCameraLine());
    // Shared pointers compare by address, so undo must put back the snapshot's own part objects
    // and not equal copies.
    EXPECT_EQ(file.line->cameraLineParts(), snapshotParts);
    EXPECT_EQ(file.storedKeys(), (QList<qint64>{1, 2}));
    // Part 2 was deleted and inserted again on the way. Its type 6, which is not the default of 1,
    // shows that the row came back with its values.
    EXPECT_EQ(testdb::scalar(file.store.db(), QStringLiteral("SELECT LineType FROM tblCameraLinePart WHERE "
                                                             "CameraLinePartID=2")),
              QVariant(qint64(6)));
    EXPECT_TRUE(file.line->undo().isEmpty());
    EXPECT_EQ(file.line->redo().size(), 1);
    // The deletes of parts 1 and 2 were taken back with their restore; part 3 is the unit's own.
    EXPECT_TRUE(file.store.changeRows().isEmpty());

    ASSERT_TRUE(file.line->redoCameraLine());
    EXPECT_EQ(keysOf(file.line->cameraLineParts()), (QList<qint64>{1, 2, 3}));
    // Redo brings back the same object under the same key 3, so pointers held elsewhere still
    // refer to the part in the list.
    EXPECT_EQ(file.line->cameraLineParts().last(), file.added);
    EXPECT_EQ(file.storedKeys(), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(file.line->undo().size(), 1);
    EXPECT_TRUE(file.line->redo().isEmpty());
    EXPECT_TRUE(file.store.changeRows().isEmpty());
}

TEST(CameraLineUndo, AnEmptyStackAnswersFalseAndDeletesNothing)
{
    UndoFile file;
    // Nothing has been undone yet, so the redo stack is empty.
    EXPECT_FALSE(file.line->redoCameraLine());
    ASSERT_TRUE(file.line->undoCameraLine());
    // The single snapshot was used by the call before. An undo that deleted the current parts
    // before looking at the stack would lose rows 1 and 2 here.
    EXPECT_FALSE(file.line->undoCameraLine());
    EXPECT_EQ(file.storedKeys(), (QList<qint64>{1, 2}));
    EXPECT_EQ(file.line->cameraLineParts().size(), 2);
}

TEST(CameraLineUndo, AStepThatFailsLeavesRowsAndListsAsTheyWere)
{
    UndoFile file;
    // The trigger refuses part 2 when undo inserts it again, so the step breaks off after its
    // deletions. It has to be created after the fixture, whose own insert of part 2 would
    // otherwise fail.
    testdb::exec(file.store.db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblCameraLinePart "
                                                 "WHEN NEW.CameraLinePartID = 2 BEGIN SELECT RAISE(ABORT, "
                                                 "'refused'); END"));
    const auto partsBefore = file.line->cameraLineParts();
    const DatabaseError error = recordtest::failure([&] { file.line->undoCameraLine(); });
    EXPECT_EQ(error.text(),
              QStringLiteral("Error: failed to insert into the production.database with message "
                             "'refused'."));
    // All three rows are back, so the deletions made before the failure were rolled back with the
    // rest of the step.
    EXPECT_EQ(file.storedKeys(), (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(file.store.changeRows().isEmpty());
    EXPECT_EQ(file.line->cameraLineParts(), partsBefore);
    // The snapshot stays on the undo stack and nothing has moved to redo, so the line's history
    // still matches its rows.
    EXPECT_EQ(file.line->undo().size(), 1);
    EXPECT_TRUE(file.line->redo().isEmpty());
}
