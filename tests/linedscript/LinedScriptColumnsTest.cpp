/*
 * Checks what the camera columns of a lined script pane hold once it is open, and what deleting
 * their marks does to the tables and to the objects in memory. Each test fills the fixture first
 * and then opens the pane, so whatever a column must pick up on opening has to be in the database
 * or in the window's clips before open or openFull runs. Columns come from cameraLineViews() in
 * the order of the fixture's cameras. The delete test uses an SQLite trigger to make one row fail
 * in the middle of the work.
 */
#include "PaneHarness.h"
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/CameraLineViewView.h"
#include "queries/CompleteClip.h"
#include "reports/scriptpages/MarkGlyphs.h"
#include "store/DatabaseError.h"
#include "store/Production.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Zero stands for a column without a setting, so the result can be compared directly with the
// expected 0 of the case that has none.
qint64 settingIDOf(const CameraLineViewController* column)
{
    return column->cameraSetting() ? column->cameraSetting()->cameraSettingID() : 0;
}

} // namespace

TEST(LinedScriptColumns, CameraSettingChoice)
{
    // Settings of the first camera, oldest first, and which of them a take uses already.
    enum class Expect { Setting, SlateRow, None };
    // index counts into used and is read only for Expect::Setting. With {true, false, true} it is
    // 1: the newest setting is taken by a take, so the middle one is expected.
    struct Case {
        const char* name;
        QList<bool> used;
        bool slateRow; // the slate holds a row of the camera's type with a setting of its own
        Expect expect;
        int index; // of the expected setting
    };
    const Case cases[] = {
        {"newest unused", {true, false, true}, true, Expect::Setting, 1},
        {"all used: newest", {true, true}, true, Expect::Setting, 1},
        {"none: the slate's last row of the type", {}, true, Expect::SlateRow, 0},
        {"none at all", {}, false, Expect::None, 0},
    };
    // Each case builds its own pane and fixture, because settings left over from one case would
    // change the choice in the next.
    for (const Case& c : cases) {
        Pane p;
        const ExampleScene e = p.fixture.buildExample(2);
        QList<qint64> settings;
        for (bool used : c.used) {
            settings.append(p.fixture.addCameraSetting(e.cameras[0]));
            if (used)
                p.fixture.addTakeCameraSetting(e.take, settings.last());
        }
        // The second camera has a setting: the first column never borrows it, nor the reverse.
        const qint64 secondSetting = p.fixture.addCameraSetting(e.cameras[1]);
        qint64 slateSetting = 0;
        if (c.slateRow) {
            Production* store = p.fixture.production();
            const qint64 otherShot = p.fixture.addShot(p.fixture.day, QStringLiteral("7"));
            const qint64 otherSlate = p.fixture.addSlate(otherShot, QStringLiteral("7"));
            // The rows hang on another shot with settings of their own, so a column showing one of
            // these ids can only have got it from the slate's clips.
            const auto rowOf = [&](qint64 cameraType) {
                const qint64 camera = p.fixture.addCamera(otherShot, otherSlate, cameraType);
                auto row = std::make_shared<CompleteClip>();
                row->setCamera(std::make_shared<Camera>(camera, store));
                row->setCameraSetting(
                    std::make_shared<CameraSetting>(p.fixture.addCameraSetting(camera), store));
                return row;
            };
            // This has to come before open, where the columns make their choice. The first column
            // may fall back on the type A row; the type B row must stay unused, since the second
            // camera has its own setting.
            p.window.clips = {rowOf(p.fixture.cameraTypeA), rowOf(p.fixture.cameraTypeB)};
            slateSetting = p.window.clips.first()->cameraSetting()->cameraSettingID();
        }
        p.open(e.shot, e.take, {e.shotScene});
        const auto& columns = p.pane->cameraLineViews();
        ASSERT_EQ(columns.size(), 2) << c.name;
        const qint64 expected = c.expect == Expect::Setting    ? settings[c.index]
                                : c.expect == Expect::SlateRow ? slateSetting
                                                               : 0;
        EXPECT_EQ(settingIDOf(columns[0]), expected) << c.name;
        EXPECT_EQ(settingIDOf(columns[1]), secondSetting) << c.name;
        // A setting added later is what a reset picks up.
        const qint64 added = p.fixture.addCameraSetting(e.cameras[0]);
        // The added setting is the newest and no take uses it, so it wins in each case: over an
        // earlier pick, over the slate's row and over having no setting at all.
        p.pane->resetLastCameraSettings();
        EXPECT_EQ(settingIDOf(columns[0]), added) << c.name;
        EXPECT_EQ(settingIDOf(columns[1]), secondSetting) << c.name;
    }
}

TEST(LinedScriptColumns, ColumnsCarryTheCamerasOnDeckValues)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    p.openFull(f);
    const auto& columns = p.pane->cameraLineViews();
    ASSERT_EQ(columns.size(), 2);
    // The clip after the type's last one.
    EXPECT_EQ(columns[0]->clipNumber(), QStringLiteral("6"));
    // Each camera type counts its own clips, so the second column reads 7 where the first reads 6.
    EXPECT_EQ(columns[1]->clipNumber(), QStringLiteral("7"));
    ASSERT_TRUE(columns[0]->cameraRoll() && columns[1]->cameraRoll());
    EXPECT_EQ(columns[0]->cameraRoll()->cameraRollID(), f.rollA);
    EXPECT_EQ(columns[1]->cameraRoll()->cameraRollID(), f.rollB);
    // When the production has no last sound roll the column is expected to hold an empty string.
    EXPECT_EQ(columns[0]->soundRoll(), p.fixture.production()->lastSoundRoll().value_or(QString()));
    EXPECT_EQ(columns[1]->currentTakeNumber(), 1);
}

TEST(LinedScriptColumns, TwentySeventhLinkedMarkReadsAA)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(2);
    // These 26 marks on the first line take a to z. The one added to the second line is expected
    // to go on with aa, so letters run through all columns and do not start again in each.
    for (int i = 0; i < 26; ++i)
        p.fixture.addMark(e.lines[0], e.scene, e.action, {5, 0.02 * (i + 1), 0, 0, e.action, 7.2 * i, 3});
    p.fixture.addMark(e.lines[1], e.scene, e.dialogue, {5, 0.5, 0, 0, e.dialogue, 20, 4});
    p.open(e.shot, e.take, {e.shotScene});
    // Stops the test here if marks are missing, as last() and index 25 below need the full list.
    ASSERT_EQ(p.pane->cameraLinePartsWithLink().size(), 27);
    const auto& last = p.pane->cameraLinePartsWithLink().last();
    EXPECT_EQ(p.pane->letterForLinkedPart(last.get()), QStringLiteral("aa"));
    EXPECT_EQ(p.pane->letterForLinkedPart(p.pane->cameraLinePartsWithLink()[25].get()), QStringLiteral("z"));
    QStringList drawn;
    for (const markglyphs::Text& text : p.pane->cameraLineViews()[1]->view()->drawCameraLine().texts)
        drawn.append(text.text);
    // Once beside the mark, once over the script text.
    EXPECT_EQ(drawn.count(QStringLiteral("aa")), 2);
}

TEST(LinedScriptColumns, FailedMarkDeleteLeavesEveryTableAsItWas)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    p.openFull(f);
    const QStringList tables{QStringLiteral("tblCameraLine"), QStringLiteral("tblCameraLinePart")};
    const QStringList before = p.fixture.rowsOf(tables);
    // The marks held in memory are counted as well, because undoing a delete in the database does
    // not bring back objects already dropped from these lists.
    QList<qsizetype> marks;
    for (const CameraLineViewController* column : p.pane->cameraLineViews())
        marks.append(column->cameraLine()->cameraLineParts().size());
    // The last column's last mark cannot be deleted: the whole delete must be undone.
    const qint64 lastMark = p.fixture
                                .value(QStringLiteral("SELECT MAX(CameraLinePartID) FROM tblCameraLinePart "
                                                      "WHERE CameraLineID = ?"),
                                       {f.lines[1]})
                                .toLongLong();
    // The id goes into the SQL text because SQLite accepts no bound parameters inside a trigger.
    // RAISE(ABORT) undoes only the failing statement, so marks deleted by earlier statements come
    // back only if the whole delete is rolled back.
    p.fixture.exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tblCameraLinePart WHEN "
                                  "OLD.CameraLinePartID = %1 BEGIN SELECT RAISE(ABORT, 'kept'); END")
                       .arg(lastMark));
    EXPECT_THROW(p.pane->deleteCameraLineParts(), DatabaseError);
    EXPECT_EQ(p.fixture.rowsOf(tables), before);
    QList<qsizetype> after;
    for (const CameraLineViewController* column : p.pane->cameraLineViews())
        after.append(column->cameraLine()->cameraLineParts().size());
    EXPECT_EQ(after, marks);

    // Without the trigger every mark goes and every line stays.
    p.fixture.exec(QStringLiteral("DROP TRIGGER keep"));
    p.pane->deleteCameraLineParts();
    EXPECT_EQ(p.fixture.value(QStringLiteral("SELECT COUNT(*) FROM tblCameraLinePart")).toInt(), 0);
    EXPECT_EQ(p.fixture.value(QStringLiteral("SELECT COUNT(*) FROM tblCameraLine")).toInt(), 2);
}
