/*
 * Checks what the shot window shows for stored data: cell texts and colours, combo lists, button
 * states, divider limits and the signals of button cells. A test stores its rows, opens the shot
 * and then reads the models through their roles; those that need clicks, painting or real sizes
 * also show the window and wait until it is exposed. The scene table is filled by a separate
 * reloadScenes call after the opening. One test traces SQL to prove that painting works from data
 * already loaded.
 */
#include "Shared_Classes/Database_Classes/Clip.h"
#include "ShotLogTestSupport.h"
#include "queries/CompleteClip.h"
#include "shotlog/ScenesInShotModel.h"
#include "shotlog/ShotWindowTables.h"
#include "store/Production.h"
#include "support/StatementTrace.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Sets the default locale for the life of the object. The destructor goes back to the C locale,
// not to the one found before, so scopes must not be nested.
class LocaleScope
{
public:
    explicit LocaleScope(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

// Take 3 has two clips on camera A and one on camera B. Clips that share a take and camera get a
// place number, 3.1 and 3.2, while a lone clip shows just 3.
TEST(TakeTableText, RunsOfOneTakeAndCameraAreNumberedByTheirPlace)
{
    struct Case {
        const char* name;
        // A pointer to member, because the key values belong to the fixture that each case creates
        // later; the ID is picked out with keys.*(c.type) when the take is added.
        qint64 ShotLogKeys::*type;
        QStringList shown;
    };
    const Case cases[] = {
        {"regular", &ShotLogKeys::regular, {"3.1", "3.2", "3"}},
        {"pick-up", &ShotLogKeys::pickUp, {"3.1 PU", "3.2 PU", "3 PU"}},
        {"third type", &ShotLogKeys::insert, {"3.1", "3.2", "3 PU"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotLogTables t;
        const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA, t.p.keys.typeB});
        t.p.addTake(shot, 3, shot.cameraSettingIDs, 2, t.p.keys.*(c.type));
        t.open(shot.shotID);
        // Qt's tester checks the model's indexes, counts and signals for as long as it lives, in
        // addition to the texts compared below.
        QAbstractItemModelTester tester(t.slate());
        EXPECT_EQ(t.column(t.slate(), "displayTakeNumber"), c.shown);
        EXPECT_EQ(t.column(t.slate(), "cameraTypeDescription"), QStringList({"A", "A", "B"}));
    }
}

TEST(TakeTableText, CellsShowTheStoredValuesInTheirForms)
{
    // Declared before the tables, so it is in force while they load and is undone after they are
    // gone.
    LocaleScope locale("en_US");
    ShotLogTables t;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA});
    // No shutter angle has ID 999. The take type and select type below get the same unmatched ID,
    // and their cells must come out empty.
    t.p.value(QStringLiteral("UPDATE tblCameraSetting SET ShutterAngleID = 999 WHERE CameraSettingID = ?"),
              {shot.cameraSettingIDs.first()});
    const auto take1 = t.p.addTake(shot, 1, shot.cameraSettingIDs);
    const auto take2 = t.p.addTake(shot, 2, shot.cameraSettingIDs, 1, 999);
    t.setClip(take1.clipIDs.first(), "RecordedTime", 75.9);
    t.setClip(take1.clipIDs.first(), "SelectTypeID", 999);
    {
        // Written through Clip instead of plain SQL, so the date is stored in the form the class
        // itself uses. Both clips are saved before the shot opens.
        Clip clip(take1.clipIDs.first(), t.p.production());
        clip.setStartDateTime(QStringLiteral("03/14/2024 09:15:30"));
        clip.save();
        Clip empty(take2.clipIDs.first(), t.p.production());
        empty.setStartDateTime(QString());
        empty.save();
    }
    t.open(shot.shotID);
    TakeTableModel* m = t.slate();
    ASSERT_EQ(m->rowCount(), 2);
    // 75.9 seconds show as 1:15: the fraction is cut, since rounding to 76 would give 1:16.
    EXPECT_EQ(t.cell(m, 0, "recordedTime").toString(), "1:15");
    EXPECT_EQ(t.cell(m, 0, "startDateTime").toString(), "3/14/24 09:15:30");
    EXPECT_EQ(t.cell(m, 1, "startDateTime").toString(), "");
    EXPECT_EQ(t.cell(m, 0, "selectTypeDescription").toString(), "");
    EXPECT_EQ(t.cell(m, 0, "shutterAngle").toString(), "");
    EXPECT_EQ(t.cell(m, 0, "takeType").toString(), "Regular");
    EXPECT_EQ(t.cell(m, 1, "takeType").toString(), "");

    // A row without a clip: empty clip cells, an unchecked tail slate, no colour.
    auto bare = std::make_shared<CompleteClip>(*m->clips().first());
    bare->setClip(nullptr);
    m->setClips({bare});
    for (const char* id : {"clipStatus", "clipNumber", "soundRoll", "selectComments", "technicalComments",
                           "recordedTime", "startDateTime"})
        EXPECT_EQ(t.cell(m, 0, id).toString(), "") << id;
    // The tail slate is a check box, so its state comes through the check role and not as text.
    EXPECT_EQ(t.cell(m, 0, "tailSlate", Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(t.cell(m, 0, "lens", Qt::BackgroundRole).isValid());
}

// Circle, Ignore and Hold each colour the row; Active does not. The match is case-sensitive, so
// "circle" gets no colour either.
TEST(TakeTableText, StatusGivesTheRowItsBackground)
{
    struct Case {
        const char* status;
        QColor colour; // invalid: none
    };
    const Case cases[] = {{"Circle", QColor(131, 246, 0)},
                          {"Ignore", QColor(255, 34, 67)},
                          {"Hold", QColor(255, 255, 105)},
                          {"Active", QColor()},
                          {"circle", QColor()}};
    ShotLogTables t;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA});
    QList<qint64> clips;
    for (int i = 0; i < 5; ++i)
        clips << t.p.addTake(shot, i + 1, shot.cameraSettingIDs).clipIDs.first();
    for (int i = 0; i < 5; ++i)
        t.setClip(clips[i], "ClipStatus", QString::fromLatin1(cases[i].status));
    t.open(shot.shotID);
    // The other-slates table has every button column.
    TakeTableModel* m = t.tables->model(TakeTable::OtherSlates);
    // Gives this model the clips already loaded for the slate, so both tables have the same rows
    // in the same order.
    m->setClips(t.slate()->clips());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].status);
        const QVariant background = t.cell(m, i, "lens", Qt::BackgroundRole);
        // An invalid colour in the case stands for no background, so the two validity flags have
        // to agree before the colours are compared.
        EXPECT_EQ(background.isValid(), cases[i].colour.isValid());
        if (cases[i].colour.isValid()) {
            EXPECT_EQ(background.value<QColor>(), cases[i].colour);
        }
        // These three columns stay without a background even in a row whose status has a colour.
        for (const char* uncoloured : {"takeComplete", "showShot", "showPhotos"})
            EXPECT_FALSE(t.cell(m, i, uncoloured, Qt::BackgroundRole).isValid()) << uncoloured;
    }
    EXPECT_EQ(t.cell(m, 0, "showShot").toString(), "12A");
    EXPECT_EQ(t.cell(m, 0, "showPhotos").toString(), "None");
}

// Tags from several tables lead to the same list; 101, 201, 302 and 401 all give the clip
// statuses. Tags 107 and 0 have no list and give an empty one.
TEST(TakeTableCombos, TheTagChoosesTheList)
{
    ShotLogTables t;
    t.open(t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA}).shotID);
    const QStringList status{"Active", "Circle", "Hold", "Ignore"};
    const QStringList takeTypes{"Regular", "Pick Up", "Insert"};
    const QStringList modes{"Normal", "Slow Motion"};
    const QStringList looks{"Wide", "Close Up"};
    const QStringList shutters{"180", "90"};
    const QStringList selects{"Good", "Best"};
    const QList<std::pair<QList<int>, QStringList>> cases{{{101, 201, 302, 401}, status},
                                                          {{103, 203, 307, 403}, takeTypes},
                                                          {{104, 304}, modes},
                                                          {{105, 301}, looks},
                                                          {{106, 305}, shutters},
                                                          {{102, 202, 303, 402}, selects},
                                                          {{107, 0}, {}}};
    for (const auto& [tags, items] : cases)
        for (int tag : tags)
            EXPECT_EQ(t.tables->comboItems(tag), items) << tag;
    // The status list has four entries, 0 to 3, so index 4 is past its end and value() returns an
    // empty text.
    EXPECT_EQ(t.tables->comboItems(101).value(4), "");
    // Status lookup is case-sensitive, unlike the take types below, where "pick up" finds "Pick
    // Up" at index 1. No match gives -1.
    EXPECT_EQ(t.tables->indexOfItem(101, QStringLiteral("circle")), -1);
    EXPECT_EQ(t.tables->indexOfItem(101, QStringLiteral("Hold")), 2);
    EXPECT_EQ(t.tables->indexOfItem(103, QStringLiteral("pick up")), 1);
    EXPECT_EQ(t.tables->indexOfItem(105, QStringLiteral("nothing")), -1);
}

TEST(TakeTableSelection, ButtonsAndTitleFollowTheSelectedRow)
{
    ShotLogTables t;
    t.p.value(QStringLiteral("UPDATE tblProduction SET MovieTitle = ?"), {QStringLiteral("Pilot")});
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA});
    for (int take : {3, 4, 5})
        t.p.addTake(shot, take, shot.cameraSettingIDs);
    t.open(shot.shotID);
    t.window.outlets.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window.outlets));
    QTableView* view = t.tables->view(TakeTable::ThisSlate);
    auto* next = t.window.outlet<QPushButton>("cmdTakeNext");
    auto* previous = t.window.outlet<QPushButton>("cmdTakePrevious");
    auto* remove = t.window.outlet<QPushButton>("cmdTakeDelete");

    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(t.slate()->index(0, 0)).center());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // Row 0 has no row above it, so Previous stays off while Next is on. The title and the label
    // show the take number 3, not the row number.
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_EQ(t.window.outlets.windowTitle(), "Pilot - 12A Take:3");
    EXPECT_EQ(t.window.outlet<QLabel>("lblSelectedShotTake")->text(), "3");

    view->clearSelection();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());

    // The shot's scenes: Remove needs a row, Up a row below the first, Down one above the last.
    const qint64 scene14 = t.p.addScene(QStringLiteral("14"), 2);
    const qint64 scene15 = t.p.addScene(QStringLiteral("15"), 3);
    t.p.addShotScene(shot.shotID, scene14, 2);
    t.p.addShotScene(shot.shotID, scene15, 3);
    // The scenes were added after the first opening, so the shot is opened again and the scene
    // table reloaded before its buttons are tested.
    t.window.open(t.p.production(), shot.shotID, 0);
    t.tables->reloadScenes();
    QTableView* scenes = t.tables->lstScenesInShot();
    auto* up = t.window.outlet<QPushButton>("cmdShotSceneUp");
    auto* down = t.window.outlet<QPushButton>("cmdShotSceneDown");
    auto* sceneRemove = t.window.outlet<QPushButton>("cmdShotSceneRemove");
    struct Case {
        int row;
        bool remove, up, down;
    };
    // The first row cannot move up and the last cannot move down, while Remove is on for each of
    // the three.
    for (const Case& c :
         {Case{0, true, false, true}, Case{1, true, true, true}, Case{2, true, true, false}}) {
        scenes->selectRow(c.row);
        EXPECT_EQ(sceneRemove->isEnabled(), c.remove) << c.row;
        EXPECT_EQ(up->isEnabled(), c.up) << c.row;
        EXPECT_EQ(down->isEnabled(), c.down) << c.row;
    }
    scenes->clearSelection();
    EXPECT_FALSE(sceneRemove->isEnabled());
}

// Tracking notes, extras notes or a department note with items turn the button to View. The other
// scene texts tried here leave it at None, so a filled column alone is not enough.
TEST(ScenesInShotTable, BreakdownNotesButtonReadsViewOnlyForBreakdownTexts)
{
    struct Case {
        const char* column; // "" for a department note's items
        bool view;
    };
    const Case cases[] = {{"TrackingNotes", true}, {"ExtrasNotes", true}, {"", true},
                          {"EditorNotes", false},  {"OweNotes", false},   {"Questions", false},
                          {"Slug", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ShotLogTables t;
        const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA});
        // An empty column name means the note goes into its own table as a row for the scene;
        // otherwise the named column of the scene is filled.
        if (*c.column)
            t.p.value(QStringLiteral("UPDATE tblScene SET %1 = 'noted' WHERE SceneID = ?").arg(c.column),
                      {t.p.scene12});
        else
            t.p.add(QStringLiteral("tblSceneCharacterNote"),
                    {{QStringLiteral("SceneID"), t.p.scene12},
                     {QStringLiteral("DepartmentID"), 4},
                     {QStringLiteral("ItemsNotes"), QStringLiteral("cup")}});
        t.open(shot.shotID);
        t.tables->reloadScenes();
        ScenesInShotModel* m = t.tables->scenesModel();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, 0).data().toString(), "12");
        EXPECT_EQ(m->index(0, 2).data().toString(), "12");
        // Text and enabled state are checked together: a button reading None must also be
        // disabled.
        EXPECT_EQ(m->index(0, 3).data().toString(), c.view ? "View" : "None");
        EXPECT_EQ(m->index(0, 3).data(ScenesInShotModel::ButtonEnabledRole).toBool(), c.view);
    }
}

TEST(ShotWindowSplits, DividersStayInsideTheirLimits)
{
    ShotLogTables t;
    t.open(t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA}).shotID);
    // The dividers get their real sizes when the shown window is laid out, and the limits are
    // measured against those.
    t.window.outlets.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window.outlets));
    auto* shotSplit = t.window.outlet<DraggableSplitter>("splitShotWindow");
    auto* videoSplit = t.window.outlet<DraggableSplitter>("splitVideo");
    struct Case {
        DraggableSplitter* splitter;
        int draggedTo, stays;
    };
    // A drag past a limit stops there: 200 ends at 267 for the shot divider, and 100 and 600 end
    // at 181 and 480 for the video divider. A position inside the limits is kept as it is.
    for (const Case& c : {Case{shotSplit, 200, 267}, Case{shotSplit, 400, 400}, Case{videoSplit, 100, 181},
                          Case{videoSplit, 300, 300}, Case{videoSplit, 600, 480}}) {
        // Handle 1 lies between the first and second pane, so its position shows up as the size of
        // the first pane.
        c.splitter->moveSplitter(c.draggedTo, 1);
        EXPECT_EQ(c.splitter->sizes().first(), c.stays)
            << c.splitter->objectName().toStdString() << c.draggedTo;
    }
}

// One take with 500 clips is far more than fits on the screen, so scrolling brings in rows not
// painted before. A cell that queried the database while painting would show up in the trace.
TEST(TakeTablePainting, ShowingAndScrollingRunsNoStatement)
{
    ShotLogTables t;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA});
    t.p.addTake(shot, 1, shot.cameraSettingIDs, 500);
    t.open(shot.shotID);
    ASSERT_EQ(t.slate()->rowCount(), 500);
    t.window.outlets.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window.outlets));
    QTableView* view = t.tables->view(TakeTable::ThisSlate);
    // Started after the window is exposed, so the statements that load the shot are not counted.
    StatementTrace trace(t.p.db());
    for (int value : {0, view->verticalScrollBar()->maximum() / 2, view->verticalScrollBar()->maximum()}) {
        view->verticalScrollBar()->setValue(value);
        // The remainder shifts the view sideways by a multiple of 40, at most 240, so different
        // columns may come into view; the scroll bar clamps the value to its range.
        view->horizontalScrollBar()->setValue(value % 7 * 40);
        // Grabbing renders the viewport at once, without waiting for a paint event.
        view->viewport()->grab();
    }
    EXPECT_EQ(trace.statements(), QStringList());
    // All 500 clips share one take and camera, so the run is numbered through to 1.500.
    EXPECT_EQ(t.cell(t.slate(), 499, "displayTakeNumber").toString(), "1.500");
}

TEST(TakeTableButtons, AClickOnAButtonCellReportsTableColumnAndRow)
{
    ShotLogTables t;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA});
    t.p.addTake(shot, 1, shot.cameraSettingIDs);
    t.p.addTake(shot, 2, shot.cameraSettingIDs);
    t.open(shot.shotID);
    t.tables->reloadScenes();
    t.window.outlets.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window.outlets));
    QStringList clicked;
    // Collects table name, column id and row in one text per click, so the final comparison also
    // shows clicks that should have been silent.
    QObject::connect(t.tables.get(), &ShotWindowTables::cellButtonClicked,
                     [&](const QString& table, const QString& column, int row) {
                         clicked << QStringLiteral("%1 %2 %3").arg(table, column).arg(row);
                     });
    QTableView* view = t.tables->view(TakeTable::ThisSlate);
    const QModelIndex photos = t.slate()->index(1, t.slate()->columnForId(QStringLiteral("showPhotos")));
    // The column may lie outside the visible part, and a click at the cell's centre reaches it
    // just when it has been scrolled into view.
    view->scrollTo(photos);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(photos).center());
    // A disabled button ("None" breakdown notes) reports nothing.
    QTableView* scenes = t.tables->lstScenesInShot();
    scenes->horizontalHeader()->resizeSection(3, 60);
    // Column 2 is the scene button and reports; column 3 is the disabled notes button. Three
    // clicks therefore leave two entries, the first of them with row 1 for take 2.
    for (int column : {2, 3}) {
        const QModelIndex cell = t.tables->scenesModel()->index(0, column);
        scenes->scrollTo(cell);
        QTest::mouseClick(scenes->viewport(), Qt::LeftButton, {}, scenes->visualRect(cell).center());
    }
    EXPECT_EQ(clicked, QStringList({"lstTakesThisSlate showPhotos 1", "lstScenesInShot showShotScene 0"}));
}
