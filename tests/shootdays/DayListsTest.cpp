// The four lists of a day: take numbers with runs, colours and button states, setups, the slate
// order, the scene cells, the list commands, and what editing a cell writes.
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "ShootDaysTestSupport.h"
#include "app/Document.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "queries/CompleteClip.h"
#include "queries/PhotoTree.h"
#include "queries/TakeRunText.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/DaySceneListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/Production.h"
#include "support/StatementTrace.h"
#include "ui/DualTableViewScrollView.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

using namespace shootdaystest;

namespace
{

// Compared for equality with the model's backgrounds, so a change of shade in the list has to be
// made here as well. A default QColor() in the expected cells stands for no colour.
const QColor LightBlue(235, 246, 255);
const QColor Green(131, 246, 0);
const QColor Yellow(255, 255, 105);
const QColor Orange(255, 161, 62);
const QColor Red(255, 34, 67);

// All clips fall on 03/15/2026 and differ by time of day. Without the later arguments a clip has
// roll 0, no sound roll and the status "Active".
fixture::ClipValues clip(const char* start, qint64 roll = 0, const char* sound = "",
                         const char* status = "Active")
{
    fixture::ClipValues values;
    values.start = QStringLiteral("03/15/2026 ") + key(start);
    values.cameraRollID = roll;
    values.soundRoll = key(sound);
    values.status = key(status);
    return values;
}

// Written straight into the file during the fill, before the list reads its rows, because the clip
// values used here carry no recorded time.
void setRecorded(ScriptFixture& f, qint64 clipID, double seconds)
{
    f.exec(key("UPDATE tblClip SET RecordedTime = %1 WHERE ClipID = %2").arg(seconds).arg(clipID));
}

// One text per row, in the order the list shows them, so a comparison checks the order as well as
// the texts.
QStringList column(const DayClipListModel& model, const char* identifier)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.cellText(row, key(identifier));
    return texts;
}

} // namespace

// openDay is the way in for each test: the camera types and the day are added first, then the
// test's fill runs with their IDs, and the day is selected once the window is open.
class DayListsTest : public ShootDaysTest
{
protected:
    // One day on the main unit with camera types A and B; the fill adds its shots.
    ShootDaysWindowController*
    openDay(const std::function<void(ScriptFixture&, qint64 day, qint64 a, qint64 b)>& fill)
    {
        ShootDaysWindowController* window = openWindow([&](ScriptFixture& f, const Units& u) {
            m_a = f.addCameraType(key("A"), 1);
            m_b = f.addCameraType(key("B"), 2);
            m_day = f.addShootDay(1, u.main, key("Day 1"));
            fill(f, m_day, m_a, m_b);
        });
        // A null window is returned without a selection, and the test's own assertion reports it.
        if (window)
            selectDay(*window, 1);
        return window;
    }

    // Edits a cell of the wide slate or wild-track table as the delegate commits it.
    void edit(DayClipListModel& model, int row, const char* identifier, const QString& typed)
    {
        model.setData(model.index(row, model.columnOf(key(identifier))), typed);
        settle();
    }

    qint64 m_a = 0, m_b = 0, m_day = 0;
};

// A number gets a run suffix where the take has more than one clip on that camera. Take 3 shows
// "3.1" and "3.2" on camera A but plain "3" on camera B, which has one clip.
TEST_F(DayListsTest, TakeNumbersCountRunsPerTakeAndCamera)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, qint64 day, qint64 a, qint64 b) {
        // Makes take type 2 the pickup type, so takes 4 and 5, set to that type below, show " PU"
        // after the number and any run.
        f.setSetting(key("PICKUPTAKETYPE"), key("2"));
        const auto shot = f.addShotWithCameras(day, key("1"), {a, b});
        const auto take3 = f.addTakeWithClips(shot, 3, {clip("10:00:00"), clip("10:00:01")});
        f.addClip(take3.takeCameraSettingIDs.at(0), clip("10:01:00"));
        const auto take4 = f.addTakeWithClips(shot, 4, {clip("10:02:00")});
        f.addClip(take4.takeCameraSettingIDs.at(0), clip("10:03:00"));
        f.exec(key("UPDATE tblTake SET TakeTypeID = 2 WHERE TakeID = %1").arg(take4.takeID));
        f.addTakeWithClips(shot, 5, {clip("10:04:00")});
        // Found by number, which is enough as the file has a single take 5.
        f.exec(key("UPDATE tblTake SET TakeTypeID = 2 WHERE TakeNumber = 5"));
    });
    ASSERT_NE(window, nullptr);
    const DayClipListModel& model = *window->slatesModel();
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.cellText(row, key("displayTakeNumber"));
    // One function serves the list and a single row alike.
    const auto& rows = model.rows();
    // The free function has to give the same text for a row as the model shows in its cell.
    for (int row = 0; row < rows.size(); ++row)
        EXPECT_EQ(takeNumberWithRuns(rows, row), shown.at(row)) << row;
    // Camera B's setting of takes 4 and 5 has no clip: one row each.
    QStringList expected = {key("3.1"),    key("3.2"),  key("3"),    key("4.1 PU"),
                            key("4.2 PU"), key("4 PU"), key("5 PU"), key("5 PU")};
    // Both lists are sorted, so this test says nothing about the order of the rows.
    QStringList sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
}

TEST_F(DayListsTest, SlateRowsAreColouredByGroupStatusAndRolls)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, qint64 day, qint64 a, qint64) {
        const qint64 a001 = f.addCameraRoll(a, key("A001"));
        const qint64 a002 = f.addCameraRoll(a, key("A002"));
        const auto one = f.addShotWithCameras(day, key("1"), {a});
        const auto two = f.addShotWithCameras(day, key("2"), {a});
        // The clip has rolls, a recorded time and the status "Circle". It is the row whose take
        // number is expected in green.
        setRecorded(f, f.addTakeWithClips(one, 1, {clip("10:00:00", a001, "1", "Circle")}).clipIDs.at(0), 30);
        // Nothing was recorded and no roll is given, which is why the expected cells show "NA" and
        // not an empty red cell.
        f.addTakeWithClips(one, 2, {clip("10:10:00")});
        // With 20 seconds recorded, the missing rolls matter: both roll cells are expected empty
        // and red.
        setRecorded(f, f.addTakeWithClips(two, 1, {clip("10:20:00")}).clipIDs.at(0), 20);
        // This take has no camera setting and so no clip, which makes row 3 yellow.
        f.addTakeWithoutSettings(two, 2);
        setRecorded(f, f.addTakeWithClips(two, 3, {clip("10:40:00", a002, "2")}).clipIDs.at(0), 10);
    });
    ASSERT_NE(window, nullptr);
    const DayClipListModel& m = *window->slatesModel();
    ASSERT_EQ(m.rowCount(), 5);
    // A slate number shows on the first row of its group and is left out below it. Row 3 has no
    // clip and repeats its "2", yet row 4 after it still counts as part of the group.
    EXPECT_EQ(column(m, "slate"), QStringList({key("1"), key(""), key("2"), key("2"), key("")}));
    // Unlike the slate column, this one stays empty on row 3.
    EXPECT_EQ(column(m, "openShot"), QStringList({key("1"), key(""), key("2"), key(""), key("")}));
    // A null text means that the colour alone is checked, while "" demands an empty cell.
    struct Cell {
        int row;
        const char* identifier;
        QColor colour;
        const char* text;
    };
    // Rows 0 and 2, which open slates 1 and 2, have light blue in plain cells, and rows 1 and 4
    // have none there. A roll that is filled in is orange. Row 1 is yellow in the cells that lack
    // something, not across the whole row.
    const Cell cells[] = {
        {0, "lens", LightBlue, nullptr},
        {0, "displayTakeNumber", Green, nullptr},
        {0, "cameraRoll", Orange, "A001"},
        {0, "soundRoll", Orange, "1"},
        {1, "lens", QColor(), nullptr},
        {1, "recordedTime", Yellow, "0:00"},
        {1, "displayTakeNumber", Yellow, nullptr},
        {1, "cameraRoll", Yellow, "NA"},
        {1, "soundRoll", Yellow, "NA"},
        {2, "lens", LightBlue, nullptr},
        {2, "cameraRoll", Red, ""},
        {2, "soundRoll", Red, ""},
        {3, "lens", Yellow, ""},
        {3, "slate", Yellow, "2"},
        {3, "clipStatus", Yellow, ""},
        {4, "cameraRoll", Orange, "A002"},
        {4, "soundRoll", Orange, "2"},
        {4, "clipStatus", QColor(), "Active"},
    };
    // The trace names row and column, so a failure in this shared loop can be told apart from the
    // others.
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.identifier);
        EXPECT_EQ(m.cellBackground(c.row, key(c.identifier)), c.colour);
        if (c.text) {
            EXPECT_EQ(m.cellText(c.row, key(c.identifier)), key(c.text));
        }
    }
}

TEST_F(DayListsTest, RowsWithoutAClipShowTheirSlateAndCameraOnEveryRow)
{
    // Slate 4 on cameras A and B: take 1 on both, takes 2 and 3 on A only (B's rows have no clip);
    // slate 5 on A: a take without settings (no camera, no clip), then a take with a clip; slate 6
    // on B: a take with a clip, then one without.
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, qint64 day, qint64 a, qint64 b) {
        const auto four = f.addShotWithCameras(day, key("4"), {a, b});
        f.addTakeWithClips(four, 1, {clip("10:00:00"), clip("10:00:01")});
        f.addTakeWithClips(four, 2, {clip("10:01:00")});
        f.addTakeWithClips(four, 3, {clip("10:02:00")});
        const auto five = f.addShotWithCameras(day, key("5"), {a});
        f.addTakeWithoutSettings(five, 1);
        f.addTakeWithClips(five, 2, {clip("10:10:00")});
        const auto six = f.addShotWithCameras(day, key("6"), {b});
        f.addTakeWithClips(six, 1, {clip("10:20:00")});
        // An empty clip list still gives the take its setting on camera B, so the row knows its
        // camera. Slate 5's take 1 has no setting, and its camera cell is empty.
        f.addTakeWithClips(six, 2, {});
    });
    ASSERT_NE(window, nullptr);
    const DayClipListModel& m = *window->slatesModel();
    struct Row {
        const char* take;
        const char* slate;
        const char* camera;
        bool yellow; // a row without a clip
    };
    // Rows with a clip show the slate once: "4" stands on the first row and is blank on take 1 of
    // camera B, so the group is the slate and not the camera. Rows without a clip name their slate
    // each time and do not restart the group, as take 3 on camera A shows. Slate 5's rows come
    // last although its clip, at 10:10, is earlier than slate 6's at 10:20.
    const Row rows[] = {
        {"1", "4", "A", false}, {"1", "", "B", false}, {"2", "", "A", false},  {"2", "4", "B", true},
        {"3", "", "A", false},  {"3", "4", "B", true}, {"1", "6", "B", false}, {"2", "6", "B", true},
        {"1", "5", "", true},   {"2", "", "A", false},
    };
    // The loop runs over the model's rows and indexes the expected ones, so the counts must agree
    // first.
    ASSERT_EQ(m.rowCount(), int(std::size(rows)));
    for (int r = 0; r < m.rowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(m.cellText(r, key("displayTakeNumber")), key(rows[r].take));
        EXPECT_EQ(m.cellText(r, key("slate")), key(rows[r].slate));
        EXPECT_EQ(m.cellText(r, key("cameraTypeDescription")), key(rows[r].camera));
        // Checked both ways: a row without a clip must be yellow, and a row with one must not be.
        EXPECT_EQ(m.cellBackground(r, key("slate")) == Yellow, rows[r].yellow);
    }
}

TEST_F(DayListsTest, ThePhotoButtonFollowsTheTakesPhotosAndFolder)
{
    // The photo folders made below lie in the same folder as this preferences file, so the
    // location has to be set before the window reads it.
    UserDefaults::setValue(key("pickListFileLocation"),
                           QString(home() + key("/Corvina Data/CorvinaPreferences.db")));
    qint64 withPhoto = 0;
    ShootDaysWindowController* window = openDay([&withPhoto](ScriptFixture& f, qint64 day, qint64 a, qint64) {
        const auto shot = f.addShotWithCameras(day, key("7/1"), {a});
        withPhoto = f.addTakeWithClips(shot, 1, {clip("10:00:00")}).takeID;
        f.addTakeWithClips(shot, 2, {clip("10:01:00")});
        f.addTakeWithClips(shot, 3, {clip("10:02:00")});
        // Take 1 has a photo row in the file but no folder. It must offer to view on the strength
        // of the row alone.
        f.add(key("tblTakePhoto"), {{key("TakeID"), withPhoto}, {key("FileName"), key("a.jpg")}});
    });
    ASSERT_NE(window, nullptr);
    // Take 2's folder holds a still; take 3's folder holds none.
    const QString root = home() + key("/Corvina Data/Film/7-1");
    ASSERT_TRUE(QDir().mkpath(root + key("/2")));
    ASSERT_TRUE(QDir().mkpath(root + key("/3")));
    // Opening for writing creates the empty file. The capital extension must still count as a
    // still.
    QFile(root + key("/2/x.JPG")).open(QIODevice::WriteOnly);
    QFile(root + key("/3/notes.txt")).open(QIODevice::WriteOnly);
    // Started after the window has loaded, so it records the statements of the refresh below and
    // not those of the opening.
    StatementTrace trace(window->production()->database());
    // The folders were created after the first load, so the buttons have to be worked out again.
    window->refreshView();
    const DayClipListModel& m = *window->slatesModel();
    EXPECT_EQ(column(m, "showPhotos"), QStringList({text("VIEW"), text("SELECT"), text("NONE")}));
    // The photo rows of every take come from one query.
    const QStringList photoQueries = trace.statements().filter(key("tblTakePhoto"));
    // Three takes and one statement: a query for each take would give three. On failure the
    // statements are printed.
    EXPECT_EQ(photoQueries.size(), 1) << photoQueries.join(key("\n")).toStdString();
    // The button is enabled where there is a photo to view or a still to select, and disabled
    // where the folder holds only a text file.
    EXPECT_TRUE(m.buttonEnabled(0, key("showPhotos")));
    EXPECT_TRUE(m.buttonEnabled(1, key("showPhotos")));
    EXPECT_FALSE(m.buttonEnabled(2, key("showPhotos")));
    // A slate of dots stays one folder below the photo root.
    EXPECT_EQ(PhotoTree::slateFolder(key("..")), key("__"));
    // The slash turns into a dash, and the comma and what follows it are dropped.
    EXPECT_EQ(PhotoTree::slateFolder(key("4/2,5")), key("4-2"));
}

TEST_F(DayListsTest, SetupsNumberEachShotAndCameraWithTheCamerasThatJoinThem)
{
    struct Case {
        const char* name;
        bool join;
        QStringList setups;
    };
    // A line reads setup number, dash, slates. Slate 4 on two cameras makes setups 1 and 2. When
    // slate 5's camera joins the first of them, that line becomes "1 - 4,5" and no third one
    // appears.
    const Case cases[] = {
        {"two cameras", false, {key("1 - 4"), key("2 - 4")}},
        {"slate 5 joins slate 4's first camera", true, {key("1 - 4,5"), key("2 - 4")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShootDaysWindowController* window = openDay([&c](ScriptFixture& f, qint64 day, qint64 a, qint64 b) {
            const auto four = f.addShotWithCameras(day, key("4"), {a, b});
            f.addTakeWithClips(four, 1, {clip("10:00:00"), clip("10:00:00")});
            f.addTakeWithClips(four, 2, {clip("10:05:00"), clip("10:05:00")});
            if (c.join) {
                const auto five = f.addShotWithCameras(day, key("5"), {a});
                f.addTakeWithClips(five, 1, {clip("11:00:00")});
                // A camera joins a setup by holding the ID of another camera in SetupID, here
                // slate 4's camera A.
                f.exec(key("UPDATE tblCamera SET SetupID = %1 WHERE CameraID = %2")
                           .arg(four.cameraIDs.at(0))
                           .arg(five.cameraIDs.at(0)));
            }
        });
        ASSERT_NE(window, nullptr);
        // The controller's texts and the table's row count are checked separately, so a table that
        // was not refilled is noticed.
        EXPECT_EQ(window->setups(), c.setups);
        EXPECT_EQ(window->lstSetups()->model()->rowCount(), c.setups.size());
        // Closed before the next case opens its own file and window.
        window->close();
        settle();
    }
}

TEST_F(DayListsTest, HeaderClicksOrderTheSlatesAndTheOrderSurvivesAReload)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, qint64 day, qint64 a, qint64) {
        // Each slate has its own lens, chosen so that lens order differs from slate order.
        fixture::SettingValues wide;
        wide.lens = key("50mm");
        const auto first = f.addShotWithCameras(day, key("1"), {a}, {}, key("Regular"), 0, wide);
        f.addTakeWithClips(first, 1, {clip("10:00:00")});
        fixture::SettingValues tele;
        tele.lens = key("135mm");
        const auto second = f.addShotWithCameras(day, key("2"), {a}, {}, key("Regular"), 0, tele);
        f.addTakeWithClips(second, 1, {clip("11:00:00")});
        fixture::SettingValues close;
        close.lens = key("25mm");
        const auto third = f.addShotWithCameras(day, key("3"), {a}, {}, key("Regular"), 0, close);
        f.addTakeWithClips(third, 1, {clip("12:00:00")});
    });
    ASSERT_NE(window, nullptr);
    const DayClipListModel& m = *window->slatesModel();
    const QStringList faceSheet = column(m, "slate");
    EXPECT_EQ(faceSheet, QStringList({key("1"), key("2"), key("3")}));
    // Calls the controller's handler directly, with the table and the column that a click on the
    // header would name.
    const auto click = [&](QTableView* table, int column) {
        window->tableViewDidClickTableColumn(table, column);
    };

    // A click on the scene list's header must not touch the order of the slates.
    click(window->lstScenes(), 0);
    EXPECT_EQ(column(m, "slate"), faceSheet);
    // Lenses are ordered as text, character by character: "135mm" comes before "25mm" because "1"
    // is less than "2". By number 25 would be first.
    click(window->lstSlates(), m.columnOf(key("lens")));
    const QStringList byLens = column(m, "lens");
    EXPECT_EQ(byLens, QStringList({key("135mm"), key("25mm"), key("50mm")}));
    // A click on this column leaves the lens order standing.
    click(window->lstSlates(), m.columnOf(key("timecodeIn")));
    EXPECT_EQ(column(m, "lens"), byLens);
    // The reload reads the rows again and must put them back in the chosen order, not in the face
    // sheet's.
    window->refreshView();
    EXPECT_EQ(column(m, "lens"), byLens);
}

TEST_F(DayListsTest, SceneCellsShowTodaysCreditsAndTheirColours)
{
    qint64 owed = 0;
    ShootDaysWindowController* window = openDay([&owed](ScriptFixture& f, qint64 day, qint64 a, qint64) {
        const qint64 other = f.addShootDay(2, 0, key("Day 2"));
        const qint64 complete = f.addScene(key("10"), 1, 8, 60);
        const qint64 reached = f.addScene(key("11"), 2, 8, 60);
        const qint64 partial = f.addScene(key("12"), 3, 8, 60);
        // Kept for the checks at the end, which read this scene's row from the file.
        owed = partial;
        // Scene 10 counts as new today and scene 11 does not; the third argument, 1 against 2, is
        // what differs between these two calls.
        f.addEighthsChanged(key("10"), day, 1, 8);
        f.addEighthsChanged(key("11"), day, 2, 8);
        f.addShotWithCameras(day, key("1"), {a}, {complete, reached, partial});
        // The one credit that marks its scene complete, which gives scene 10 its day and unit text
        // and its green cells.
        f.addCredit(complete, day, 8, 60, true);
        // Scene 11 has 3 eighths today and 5 on the other day. Together they are all 8 of the
        // scene's eighths, but no credit marks it complete.
        f.addCredit(reached, day, 3, 20);
        f.addCredit(reached, other, 5, 20);
        // Scene 12 has 2 eighths, all from the other day, so today's cell shows "0".
        f.addCredit(partial, other, 2, 10);
    });
    ASSERT_NE(window, nullptr);
    const DaySceneListModel& m = *window->scenesModel();
    ASSERT_EQ(m.rowCount(), 3);
    struct Cell {
        int row;
        const char* identifier;
        const char* text;
        QColor colour;
    };
    // The empty credited-day cell tells the two unfinished scenes apart: red on scene 11, whose
    // credits add up to 3 + 5 = 8, and yellow on scene 12, which stands at 2. Owe inserts and the
    // new-today count have no colour.
    const Cell cells[] = {
        {0, "newToday", "1", QColor()},
        {1, "newToday", "0", QColor()},
        {0, "shootDayCredited", "Day 1 - Main Unit", Green},
        {0, "sceneNumber", "10", Green},
        {1, "shootDayCredited", "", Red},
        {1, "eighthsToday", "3", Yellow},
        {1, "eighthsCredited", "8", Yellow},
        {2, "shootDayCredited", "", Yellow},
        {2, "eighthsToday", "0", Yellow},
        {2, "oweInserts", "0", QColor()},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.identifier);
        EXPECT_EQ(m.cellText(c.row, key(c.identifier)), key(c.text));
        EXPECT_EQ(m.cellBackground(c.row, key(c.identifier)), c.colour);
    }
    // Owe inserts is the one editable cell; a yes or a no is saved at once and shown, anything else
    // refused with what the cell takes.
    const QModelIndex owe = m.index(2, m.columnOf(key("oweInserts")));
    // The flag decides whether the view lets the user type into the cell, so one column that has
    // it and one that lacks it are checked.
    EXPECT_TRUE(m.flags(owe) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.flags(m.index(2, m.columnOf(key("sceneHeading")))) & Qt::ItemIsEditable);
    // The 1 written here is also the starting point for the refusals below. A conversion that
    // turned "abc" into 0 and saved it would show up as a changed value.
    window->scenesModel()->setData(owe, key("1"));
    settle();
    EXPECT_EQ(value(key("SELECT OweInserts FROM tblScene WHERE SceneID = ?"), {owed}), 1);
    EXPECT_EQ(m.cellText(2, key("oweInserts")), key("1"));
    EXPECT_TRUE(alerts().isEmpty());
    for (const char* typed : {"3", "abc"}) {
        SCOPED_TRACE(typed);
        // Clears the previous alert, so the expected count of one holds on each pass.
        forgetRequests();
        window->scenesModel()->setData(owe, key(typed));
        settle();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().at(0).title, text("OWEINSERTS"));
        EXPECT_EQ(alerts().at(0).message, text("YESNORANGE"));
        EXPECT_EQ(value(key("SELECT OweInserts FROM tblScene WHERE SceneID = ?"), {owed}), 1);
        EXPECT_EQ(m.cellText(2, key("oweInserts")), key("1"));
    }
}

// A photo notification reloads the slates when its take is in the list, and otherwise leaves them
// alone.
TEST_F(DayListsTest, RepresentativePhotoChangesReloadOnlyForATakeOfTheDay)
{
    qint64 take = 0;
    ShootDaysWindowController* window = openDay([&take](ScriptFixture& f, qint64 day, qint64 a, qint64) {
        const auto shot = f.addShotWithCameras(day, key("1"), {a});
        take = f.addTakeWithClips(shot, 1, {clip("10:00:00")}).takeID;
        f.addTakeWithClips(shot, 2, {clip("10:01:00")});
    });
    ASSERT_NE(window, nullptr);
    // Row 1 and not row 0, so that a selection that merely falls back to the first row is noticed.
    selectRow(window->lstSlates(), 1);
    // Connected after the window has loaded, so the count starts at zero. One model reset stands
    // for one reload.
    QSignalSpy resets(window->slatesModel(), &QAbstractItemModel::modelReset);
    // No take here has the ID 999. The ID is sent as text, as it is in the second notification.
    NotificationCenter::defaultCenter().post(key("RepPhotosChanged"), nullptr, {{key("TakeID"), key("999")}});
    EXPECT_EQ(resets.count(), 0);
    NotificationCenter::defaultCenter().post(key("RepPhotosChanged"), nullptr,
                                             {{key("TakeID"), QVariant(QString::number(take))}});
    EXPECT_EQ(resets.count(), 1);
    // A model reset clears the view's selection, so the window has to select the row again. With
    // nothing selected, value(0) gives an invalid index whose row is -1, and the check fails.
    EXPECT_EQ(window->lstSlates()->selectionModel()->selectedRows().value(0).row(), 1);
}

TEST_F(DayListsTest, DeletingASlateOrWildTrackAsksAndRemovesEverythingOfTheShot)
{
    struct Case {
        const char* name;
        const char* shotType;
        const char* title;
        const char* message;
    };
    // Both shot types are deleted in the same way but ask with different texts.
    const Case cases[] = {
        {"a slate", "Regular", "MESSAGE121TITLE", "MESSAGE121"},
        {"a wild track", "Wild Track", "MESSAGE121ATITLE", "MESSAGE121A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShootDaysWindowController* window = openDay([&c](ScriptFixture& f, qint64 day, qint64 a, qint64 b) {
            const auto shot = f.addShotWithCameras(day, key("9"), {a, b}, {}, key(c.shotType));
            f.addTakeWithClips(shot, 1, {clip("10:00:00"), clip("10:00:00")});
            f.addTakeWithClips(shot, 2, {clip("10:05:00")});
        });
        ASSERT_NE(window, nullptr);
        // Picks the table, the button and, at the end, the model, so that one body covers both
        // lists.
        const bool wild = QLatin1String(c.shotType) == QLatin1String("Wild Track");
        QTableView* table = wild ? window->lstWildTracks() : window->lstSlates();
        // Looked up by object name from the top-level window, so renaming a button breaks this
        // line.
        auto* remove =
            window->window()->findChild<QPushButton*>(key(wild ? "cmdWildTrackDelete" : "cmdSlateDelete"));
        // Without a selected row there is nothing to delete, and the button is disabled.
        EXPECT_FALSE(remove->isEnabled());
        selectRow(table, 0);
        EXPECT_TRUE(remove->isEnabled());
        // The first answer declines: the question is asked, yet all 3 clips, two of take 1 and one
        // of take 2, are still there.
        answerAlerts({1});
        remove->click();
        settle();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().at(0).title, text(c.title));
        EXPECT_EQ(alerts().at(0).message, text(c.message));
        EXPECT_EQ(value(key("SELECT count(*) FROM tblClip")), 3);
        // The second answer confirms. The row is not selected again before this click, so
        // declining must have kept the selection.
        answerAlerts({2});
        remove->click();
        settle();
        // The file holds just this one shot, so each of these tables must end up empty. A count
        // above 0 means rows were left behind without their shot.
        for (const char* name :
             {"tblShot", "tblTake", "tblTakeCameraSetting", "tblClip", "tblCameraSetting", "tblCamera"})
            EXPECT_EQ(value(key("SELECT count(*) FROM %1").arg(key(name))), 0) << name;
        // The list must drop the rows as well, not just the file.
        EXPECT_EQ((wild ? window->wildTracksModel() : window->slatesModel())->rowCount(), 0);
        window->close();
        settle();
    }
}

TEST_F(DayListsTest, AWildTrackOnAnEarlierDayAsksFirst)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, qint64, qint64, qint64) {
        f.addShootDay(2, 0, key("Day 2"));
        // Puts both days on the production's own unit. Day 2 was added with unit 0, and the
        // question depends on a later day of the same unit.
        f.exec(key("UPDATE tblShootDay SET UnitID = (SELECT UnitID FROM tblProduction)"));
    });
    ASSERT_NE(window, nullptr);
    // Answered with the first button, which declines. The alert's title and text are checked, and
    // the document must still have two window controllers.
    answerAlerts({1});
    window->addWildTrack();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().at(0).title, text("MESSAGE1019TITLE"));
    EXPECT_EQ(alerts().at(0).message, text("MESSAGE1019"));
    EXPECT_EQ(m_document->windowControllers().size(), 2);
    // On the unit's last day nothing is asked.
    forgetRequests();
    // Day 2 is the later of the two days.
    selectDay(*window, 3);
    window->addWildTrack();
    EXPECT_TRUE(alerts().isEmpty());
}
