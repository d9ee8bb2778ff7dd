// The scene lists of the production window: cell values, colours, sorting, the selection and its
// buttons, and the tables painting without touching the database.
#include "AppTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "app/Document.h"
#include "store/Production.h"
#include "support/TestDatabases.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"
#include "ui/StatusColors.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

namespace
{

using Values = std::initializer_list<std::pair<QString, QVariant>>;

// Returns the ID that links shots, credits and script parts to the scene. The unnamed namespace
// lets this helper share its name with one in another test file.
qint64 addScene(sqlite3* db, Values values)
{
    return testdb::insertRow(db, QStringLiteral("tblScene"), values);
}

// Turns bytes into characters one for one, so it suits the plain ASCII names and texts used here.
QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Finds a button by its object name. The result is null if the name does not exist, and callers
// use it without a check.
QPushButton* button(Document* document, const char* name)
{
    return document->window()->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The texts of one column of the model, top to bottom.
QStringList column(const SceneListModel& model, const char* identifier)
{
    QStringList values;
    // Columns are looked up by identifier and not by position, so the tests hold if the columns
    // are rearranged. The texts come back in the order the list shows at the moment.
    const int c = SceneListModel::columnOf(key(identifier));
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, c), Qt::DisplayRole).toString();
    return values;
}

} // namespace

// Fixture for tests of what the lists show. They fill a file, open it and compare the shared
// model, the tables and the buttons with the expected state. The model follows the tab on show, so
// a test that changes tabs reads another list through the same object.
class SceneListsTest : public AppTest
{
protected:
    Document* openWithLists(const QString& path) { return open(path); }

    SceneListModel& model(Document* document) { return *document->sceneListModel(); }

    // Goes through the selection of the current scenes and not through a table, since the wide and
    // the narrow table must both follow it.
    void selectCurrentRow(Document* document, int row)
    {
        document->currentScenesSelection()->setCurrentIndex(
            model(document).index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Goes from the selected row back to the scene object, so a test can check that the same scene
    // is still chosen after its row has moved.
    std::shared_ptr<Scene> selectedScene(Document* document)
    {
        return model(document).sceneAt(Document::selectedRow(document->lstScenesCurrent()));
    }
};

// Each scene stands for one situation: 1 has everything, 2 has no heading, 3 has a heading but no
// data, and 4 refers to records that don't exist.
TEST_F(SceneListsTest, CellValues)
{
    const QString path = makeProduction(QStringLiteral("Cells.corvina"), [](sqlite3* db) {
        testdb::insertRow(db, key("tblScriptRevision"), {{key("Description"), key("White")}});
        // Called "First" but flagged as the master unit. The list must show it as "Main Unit",
        // whatever its description.
        const qint64 master = testdb::insertRow(
            db, key("tblUnit"), {{key("Description"), key("First")}, {key("MasterUnitFlag"), 1}});
        const qint64 second =
            testdb::insertRow(db, key("tblUnit"), {{key("Description"), key("Second Unit")}});
        const qint64 dayA = testdb::insertRow(db, key("tblShootDay"),
                                              {{key("Title"), key("Day 1")}, {key("UnitID"), master}});
        const qint64 dayB = testdb::insertRow(db, key("tblShootDay"),
                                              {{key("Title"), key("Day 2")}, {key("UnitID"), second}});
        const qint64 intExt = testdb::insertRow(db, key("tblIntExt"), {{key("Title"), key("INT.")}});
        const qint64 kitchen =
            testdb::insertRow(db, key("tblSceneLocation"), {{key("Title"), key("KITCHEN")}});
        // 11 eighths are shown as 1 3/8 pages, and 75.9 seconds as 1:15, cut and not rounded.
        const qint64 one = addScene(db, {{key("SceneNumber"), key("1")},
                                         {key("CurrentVersionFlag"), 1},
                                         {key("ScriptedEighths"), 11},
                                         {key("EstimatedRunningTime"), 75.9},
                                         {key("ScriptRevisionID"), 1},
                                         {key("IntExtID"), intExt},
                                         {key("SceneLocationID"), kitchen},
                                         {key("Extension"), key("DAY")},
                                         {key("Act"), key("ONE")},
                                         {key("ScriptDay"), key("D1")},
                                         {key("Slug"), key("slug")},
                                         {key("SortOrder"), 1}});
        // Without a heading the location column shows the scene's first script text instead of a
        // location title.
        const qint64 two = addScene(db, {{key("SceneNumber"), key("2")},
                                         {key("CurrentVersionFlag"), 1},
                                         {key("ScriptedEighths"), 3},
                                         {key("EstimatedRunningTime"), 120.2},
                                         {key("HasHeading"), 0},
                                         {key("SortOrder"), 2}});
        addScene(db, {{key("SceneNumber"), key("3")},
                      {key("CurrentVersionFlag"), 1},
                      {key("HasHeading"), 1},
                      {key("SortOrder"), 3}});
        // ID 99 exists in none of the three tables, so these cells must come out empty. Scene 4
        // has no script part either, so its location stays empty too.
        const qint64 four = addScene(db, {{key("SceneNumber"), key("4")},
                                          {key("CurrentVersionFlag"), 1},
                                          {key("HasHeading"), 0},
                                          {key("IntExtID"), 99},
                                          {key("SceneLocationID"), 99},
                                          {key("ScriptRevisionID"), 99},
                                          {key("SortOrder"), 4}});
        // The later text of scene 2 is inserted first, so "A DARK ROOM" appears only if PageOrder
        // decides.
        for (const auto& [scene, order, text] :
             {std::tuple{two, 2, "LATER"}, std::tuple{two, 1, "A DARK ROOM"}, std::tuple{one, 1, "KITCHEN"}})
            testdb::insertRow(
                db, key("tblScriptPart"),
                {{key("SceneID"), scene}, {key("PageOrder"), order}, {key("ScriptText"), key(text)}});
        // Scene 1: two full credits, the later one counts; scene 2: a partial one only.
        // The actual running time is what the credits give.
        for (const auto& [scene, day, full, seconds] :
             {std::tuple{one, dayA, 1, 0.0}, std::tuple{one, dayB, 1, 0.0}, std::tuple{two, dayA, 0, 90.7},
              std::tuple{four, dayA, 1, 0.0}})
            testdb::insertRow(db, key("tblSceneCredited"),
                              {{key("SceneID"), scene},
                               {key("ShootDayID"), day},
                               {key("FullyCreditedThisDay"), full},
                               {key("SecondsCredited"), seconds}});
    });
    Document* document = openWithLists(path);
    ASSERT_NE(document, nullptr);
    const SceneListModel& m = model(document);
    ASSERT_EQ(m.rowCount(), 4);

    struct Case {
        const char* identifier;
        QStringList values;
    };
    // Variance is actual minus estimated time, taken before the fractions are cut: 90.7 - 120.2 =
    // -29.5, shown as -0:29, where whole seconds would give -0:30. Scene 1 has an estimate but no
    // actual time, and its variance is 0:00. Scene 2 has only a partial credit, so it shows no
    // credited day.
    const Case cases[] = {
        {"sceneNumber", {"1", "2", "3", "4"}},
        {"revisionDescription", {"White", "", "", ""}},
        {"intExtDescription", {"INT.", "", "", ""}},
        {"locationTitle", {"KITCHEN", "A DARK ROOM", "", ""}},
        {"extension", {"DAY", "", "", ""}},
        {"act", {"ONE", "", "", ""}},
        {"scriptDay", {"D1", "", "", ""}},
        {"slug", {"slug", "", "", ""}},
        {"scriptedEighths", {"11", "3", "0", "0"}},
        {"scriptedPages", {"1 3/8", "3/8", "0/8", "0/8"}},
        {"estimatedMinSec", {"1:15", "2:00", "0:00", "0:00"}},
        {"actualMinSec", {"0:00", "1:30", "0:00", "0:00"}},
        {"variance", {"0:00", "-0:29", "0:00", "0:00"}},
        {"shootDayCredited", {"Day 2-Second Unit", "", "", "Day 1-Main Unit"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(m, c.identifier), c.values) << c.identifier;

    // This column shows a check mark and no text. It is display only: the user can neither tick it
    // nor edit it.
    const int included = SceneListModel::columnOf(key("includedFlag"));
    EXPECT_EQ(m.data(m.index(0, included), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(m.data(m.index(0, included), Qt::DisplayRole).isValid());
    EXPECT_FALSE(m.flags(m.index(0, included)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(m.flags(m.index(0, included)).testFlag(Qt::ItemIsEditable));
}

// Scenes 1 to 5 give one colour each, then the other two lists are checked. The order of
// precedence matters, because a scene can meet several conditions at once.
TEST_F(SceneListsTest, RowColours)
{
    const QString path = makeProduction(QStringLiteral("Colours.corvina"), [](sqlite3* db) {
        for (int i = 1; i <= 5; ++i)
            addScene(db, {{key("SceneNumber"), QString::number(i)},
                          {key("CurrentVersionFlag"), 1},
                          {key("IncludedFlag"), i == 1 ? 0 : 1},
                          {key("SortOrder"), i}});
        // One row for each of the other lists: a numbered version that is not current, and a wish
        // with an empty number.
        addScene(db, {{key("SceneNumber"), key("1")}, {key("CurrentVersionFlag"), 0}});
        addScene(db, {{key("SceneNumber"), key("")}, {key("CurrentVersionFlag"), 0}});
        testdb::insertRow(db, key("tblShotScene"), {{key("ShotID"), 1}, {key("SceneID"), 2}});
        // Scene 1 is both omitted and shot. It must come out orange and not red, so being omitted
        // takes precedence.
        testdb::insertRow(db, key("tblShotScene"), {{key("ShotID"), 1}, {key("SceneID"), 1}});
    });
    Document* document = openWithLists(path);
    ASSERT_NE(document, nullptr);
    SceneListModel& m = model(document);
    ASSERT_EQ(m.rowCount(), 5);
    // The credit columns as the store works them out: scene 3 partly credited, 4 credited, 5 not.
    m.sceneAt(2)->setEighthsCredited(2);
    // Scene 4 has a credited day as well as credited eighths. The day makes it green; eighths
    // alone, as in scene 3, give yellow.
    m.sceneAt(3)->setShootDayCreditedID(7);
    m.sceneAt(3)->setEighthsCredited(4);

    const QColor white(Qt::white);
    const QList<QColor> expected = {StatusColors::orangeColor(), StatusColors::redColor(),
                                    StatusColors::yellowColor(), StatusColors::greenColor(), white};
    // Pins the exact shades, since the comparisons below would pass with any set of colours.
    EXPECT_EQ(StatusColors::orangeColor(), QColor(255, 161, 62));
    EXPECT_EQ(StatusColors::redColor(), QColor(255, 34, 67));
    EXPECT_EQ(StatusColors::yellowColor(), QColor(255, 255, 105));
    EXPECT_EQ(StatusColors::greenColor(), QColor(131, 246, 0));
    EXPECT_EQ(StatusColors::cyanColor(), QColor(190, 255, 255));
    const int included = SceneListModel::columnOf(key("includedFlag"));
    // Among the current scenes the check mark column has no background of its own, while every
    // other cell of the row has the row's colour.
    for (int row = 0; row < 5; ++row)
        for (int c = 0; c < m.columnCount(); ++c) {
            const QVariant background = m.data(m.index(row, c), Qt::BackgroundRole);
            if (c == included)
                EXPECT_FALSE(background.isValid()) << row;
            else
                EXPECT_EQ(background.value<QColor>(), expected.at(row)) << row << " " << c;
        }
    // Actual running time alone makes a scene partly credited.
    m.sceneAt(4)->setActualRunningTime(12);
    // Scene 5 was white a moment ago. The colour is worked out from the scene on request, so the
    // change shows without a refill.
    EXPECT_EQ(m.data(m.index(4, 0), Qt::BackgroundRole).value<QColor>(), StatusColors::yellowColor());

    // In this list the colour depends on the list, not on shots or credits: every cell is red, the
    // check mark column included.
    document->tabViewDidSelectTabViewItem(key("PreviousVersions"));
    ASSERT_EQ(m.rowCount(), 1);
    for (int c = 0; c < m.columnCount(); ++c)
        EXPECT_EQ(m.data(m.index(0, c), Qt::BackgroundRole).value<QColor>(), StatusColors::redColor());
    // The same holds for the wish list, in cyan.
    document->tabViewDidSelectTabViewItem(key("WishList"));
    ASSERT_EQ(m.rowCount(), 1);
    for (int c = 0; c < m.columnCount(); ++c)
        EXPECT_EQ(m.data(m.index(0, c), Qt::BackgroundRole).value<QColor>(), StatusColors::cyanColor());
}

// Clicks one header after another on the same list. After each click the order must be right and
// the scene chosen before must still be chosen, wherever its row has gone.
TEST_F(SceneListsTest, SortingKeepsEqualKeysInOrderAndTheSelection)
{
    // Sort order 1 to 6; keys chosen so that each identifier gives its own order, with ties.
    const QString path = makeProduction(QStringLiteral("Sorting.corvina"), [](sqlite3* db) {
        // Mixed case on purpose. By character code "INT." would come before "ext." and "BARN"
        // before "attic"; the expected orders need case to be ignored.
        const qint64 interior = testdb::insertRow(db, key("tblIntExt"), {{key("Title"), key("INT.")}});
        const qint64 exterior = testdb::insertRow(db, key("tblIntExt"), {{key("Title"), key("ext.")}});
        const qint64 attic = testdb::insertRow(db, key("tblSceneLocation"), {{key("Title"), key("attic")}});
        const qint64 barn = testdb::insertRow(db, key("tblSceneLocation"), {{key("Title"), key("BARN")}});
        struct Row {
            const char* number;
            qint64 intExt, location;
            const char* day;
            const char* extension;
            const char* act;
        };
        // Contains ties in every column except the number, and empty values in most, so each case
        // shows where blanks go and how equal rows are arranged.
        const Row rows[] = {
            {"1", exterior, barn, "D10", "NIGHT", "B"},
            {"2", 0, attic, "D2", "day", "A"},
            {"3", interior, barn, "N2", "DAY", "A"},
            {"4", interior, attic, "D10", "", "C"},
            {"5", 0, 0, "2", "night", "A"},
            {"6", exterior, attic, "", "DAY", "B"},
        };
        int order = 1;
        for (const Row& row : rows)
            addScene(db, {{key("SceneNumber"), key(row.number)},
                          {key("CurrentVersionFlag"), 1},
                          {key("IntExtID"), row.intExt},
                          {key("SceneLocationID"), row.location},
                          {key("ScriptDay"), key(row.day)},
                          {key("Extension"), key(row.extension)},
                          {key("Act"), key(row.act)},
                          {key("SortOrder"), order++}});
    });
    Document* document = openWithLists(path);
    ASSERT_NE(document, nullptr);
    SceneListModel& m = model(document);
    ASSERT_EQ(m.rowCount(), 6);

    struct Case {
        const char* identifier;
        QStringList order;
    };
    // Each case starts from the order the case before left, so "act" keeps the extension order.
    const Case cases[] = {
        {"sceneNumber", {"1", "2", "3", "4", "5", "6"}},
        {"intExtDescription", {"6", "1", "4", "3", "2", "5"}},
        {"locationTitle", {"5", "2", "4", "6", "1", "3"}},
        {"scriptDay", {"6", "5", "2", "3", "1", "4"}},
        {"extension", {"4", "2", "6", "3", "5", "1"}},
        {"act", {"4", "2", "6", "3", "5", "1"}},
    };
    QHeaderView* header = document->lstScenesCurrent()->horizontalHeader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        // Row 1 holds a different scene from case to case, so the ID is noted before the click and
        // looked up again afterwards.
        selectCurrentRow(document, 1);
        const qint64 chosen = selectedScene(document)->sceneID();
        // Sends the header's own signal, so the test needs no visible window and no pixel
        // position.
        emit header->sectionClicked(SceneListModel::columnOf(key(c.identifier)));
        EXPECT_EQ(document->scenesCurrentSortOrderIdentifier(), key(c.identifier));
        EXPECT_EQ(column(m, "sceneNumber"), c.order);
        // A lost selection has no scene, so this is checked before the ID is read.
        ASSERT_NE(selectedScene(document), nullptr);
        EXPECT_EQ(selectedScene(document)->sceneID(), chosen);
    }

    // After "act" the up and down buttons stay off, whatever is chosen, until "sceneNumber".
    for (int row : {0, 2, 5}) {
        // The first, a middle and the last row: even the middle one, which has neighbours on both
        // sides, must leave the buttons off.
        selectCurrentRow(document, row);
        EXPECT_FALSE(button(document, "cmdSceneUp")->isEnabled()) << row;
        EXPECT_FALSE(button(document, "cmdSceneDown")->isEnabled()) << row;
    }
    // Moving a scene makes sense only while the list shows the script order, which this click
    // brings back. Row 2 has neighbours above and below, so both buttons come on.
    emit header->sectionClicked(SceneListModel::columnOf(key("sceneNumber")));
    selectCurrentRow(document, 2);
    EXPECT_TRUE(button(document, "cmdSceneUp")->isEnabled());
    EXPECT_TRUE(button(document, "cmdSceneDown")->isEnabled());

    // Header clicks in the other tables change nothing.
    const QStringList before = column(m, "sceneNumber");
    document->tabViewDidSelectTabViewItem(key("WishList"));
    emit document->lstScenesWishList()->horizontalHeader()->sectionClicked(
        SceneListModel::columnOf(key("locationTitle")));
    emit document->lstScenesPrevious()->horizontalHeader()->sectionClicked(
        SceneListModel::columnOf(key("locationTitle")));
    EXPECT_EQ(document->scenesCurrentSortOrderIdentifier(), key("sceneNumber"));
    // Back to the current scenes before comparing, because the model still holds the wish list.
    document->tabViewDidSelectTabViewItem(key("CurrentVersions"));
    EXPECT_EQ(column(m, "sceneNumber"), before);
}

// One selection drives four buttons and both tables of current scenes. The wish list has a
// selection and a delete button of its own.
TEST_F(SceneListsTest, TheSelectionDrivesTheButtonsAndBothCurrentTables)
{
    const QString path = makeProduction(QStringLiteral("Selection.corvina"), [](sqlite3* db) {
        for (int i = 1; i <= 3; ++i)
            addScene(db, {{key("SceneNumber"), QString::number(i)},
                          {key("CurrentVersionFlag"), 1},
                          {key("SortOrder"), i}});
        addScene(db, {{key("SceneNumber"), key("")}, {key("CurrentVersionFlag"), 0}});
        // Scene 2 has a shot, which must turn off delete and revise but not the moves.
        testdb::insertRow(db, key("tblShotScene"), {{key("ShotID"), 5}, {key("SceneID"), 2}});
    });
    Document* document = openWithLists(path);
    ASSERT_NE(document, nullptr);
    // Only a visible, active window can hold the keyboard focus, which is checked further down.
    document->window()->show();
    QApplication::setActiveWindow(document->window());

    struct Case {
        int row;
        bool up, down, deleteAndRevise;
    };
    // The first row can't go up and the last can't go down. The middle row can do both, but has
    // the shot, so its delete and revise are off.
    for (const Case& c :
         {Case{0, false, true, true}, Case{1, true, true, false}, Case{2, true, false, true}}) {
        selectCurrentRow(document, c.row);
        EXPECT_EQ(button(document, "cmdSceneUp")->isEnabled(), c.up) << c.row;
        EXPECT_EQ(button(document, "cmdSceneDown")->isEnabled(), c.down) << c.row;
        EXPECT_EQ(button(document, "cmdSceneDelete")->isEnabled(), c.deleteAndRevise) << c.row;
        EXPECT_EQ(button(document, "cmdSceneRevise")->isEnabled(), c.deleteAndRevise) << c.row;
        // The narrow table follows a selection that was not made in it.
        EXPECT_EQ(Document::selectedRow(document->lstScenesCurrentScenes()), c.row);
    }

    // A row chosen in the narrow table is the one row of both, and the keyboard goes to the wide one.
    QTableView* narrow = document->lstScenesCurrentScenes();
    const int numberColumn = SceneListModel::columnOf(key("sceneNumber"));
    // In viewport coordinates, which is why the click below goes to the viewport and not to the
    // table itself.
    const QRect cell = narrow->visualRect(model(document).index(0, numberColumn));
    // A real mouse click and not a call on the selection, because moving the focus is part of what
    // is tested.
    QTest::mouseClick(narrow->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Document::selectedRow(document->lstScenesCurrent()), 0);
    // The last row was selected before. One selected row shows that the click replaced it and did
    // not add to it.
    EXPECT_EQ(document->lstScenesCurrent()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(document->lstScenesCurrent()->hasFocus());

    // The wish list's delete follows its own selection.
    document->tbScenes()->setCurrentWidget(document->tbScenes()->findChild<QWidget*>(key("WishList")));
    // Confirms that changing the page by its widget has switched the list as well, before row 0 is
    // taken for the wish.
    ASSERT_EQ(document->currentScenesList(), 3);
    QPushButton* wishDelete = button(document, "cmdWishDelete");
    document->lstScenesWishList()->selectRow(0);
    EXPECT_TRUE(wishDelete->isEnabled());
    // With nothing selected the button goes off again, although the list still has a row.
    document->lstScenesWishList()->clearSelection();
    EXPECT_FALSE(wishDelete->isEnabled());
}

// With no rows the handler returns without setting any button.
TEST_F(SceneListsTest, AnEmptyListLeavesTheButtonsAsTheyWere)
{
    const QString path = makeProduction(QStringLiteral("Empty.corvina"));
    Document* document = openWithLists(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(model(document).rowCount(), 0);
    // Turned on by hand, because a button that was off to begin with could not show whether the
    // handler left it alone.
    button(document, "cmdSceneDelete")->setEnabled(true);
    document->tableViewSelectionDidChange(document->lstScenesCurrent());
    EXPECT_TRUE(button(document, "cmdSceneDelete")->isEnabled());
}

// Choosing the tab already on show must keep the objects in the list. Only an explicit refill
// reads the file again.
TEST_F(SceneListsTest, ChoosingTheTabOnShowAgainDoesNotRefill)
{
    const QString path = makeProduction(QStringLiteral("Tabs.corvina"), [](sqlite3* db) {
        addScene(db, {{key("SceneNumber"), key("1")}, {key("CurrentVersionFlag"), 1}, {key("SortOrder"), 1}});
    });
    Document* document = openWithLists(path);
    ASSERT_NE(document, nullptr);
    // Held so that the same object, and not just an equal scene, can be recognised later.
    const auto held = model(document).sceneAt(0);
    // Written straight to the database, past the document. The list can learn of this row only by
    // reading the file again.
    testdb::exec(document->database(),
                 QStringLiteral("INSERT INTO tblScene (SceneNumber, CurrentVersionFlag) VALUES ('2', 1)"));
    document->tabViewDidSelectTabViewItem(key("CurrentVersions"));
    EXPECT_EQ(model(document).rowCount(), 1);
    // Compares pointers: a refill that built new objects would fail here even with the same
    // content.
    EXPECT_EQ(model(document).sceneAt(0), held);
    document->refillCurrentScenes();
    EXPECT_EQ(model(document).rowCount(), 2);
}

// Everything a cell needs must be loaded before painting. The scenes are made so that location and
// colour both depend on other tables, where a lookup for each cell would be tempting.
TEST_F(SceneListsTest, PaintingAndScrollingRunNoStatement)
{
    const QString path = makeProduction(QStringLiteral("Paint.corvina"), [](sqlite3* db) {
        // One transaction for all the inserts. Otherwise SQLite would commit each of the several
        // hundred rows separately, which is slow.
        testdb::exec(db, QStringLiteral("BEGIN"));
        for (int i = 1; i <= 200; ++i) {
            // No heading, so the location column has to show the script text, which is stored in
            // another table.
            const qint64 scene = addScene(db, {{key("SceneNumber"), QString::number(i)},
                                               {key("CurrentVersionFlag"), 1},
                                               {key("HasHeading"), 0},
                                               {key("SortOrder"), i}});
            testdb::insertRow(
                db, key("tblScriptPart"),
                {{key("SceneID"), scene}, {key("PageOrder"), 1}, {key("ScriptText"), key("TEXT")}});
            // Every third scene has a shot, which gives it another colour and makes the row depend
            // on the shot table too.
            if (i % 3 == 0)
                testdb::insertRow(db, key("tblShotScene"), {{key("ShotID"), i}, {key("SceneID"), scene}});
        }
        testdb::exec(db, QStringLiteral("COMMIT"));
    });
    Document* document = openWithLists(path);
    ASSERT_NE(document, nullptr);
    // Much too low for 200 rows, so the tables have something to scroll.
    document->window()->resize(900, 500);
    document->window()->show();
    ASSERT_EQ(model(document).rowCount(), 200);

    int statements = 0;
    // SQLite calls this whenever a statement starts to run. It is set after the list is filled, so
    // the loading does not count.
    sqlite3_trace_v2(
        document->database(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void*) {
            // The context is the address of the counter below. A function without captures is
            // needed here, because SQLite takes a plain C function pointer.
            ++*static_cast<int*>(context);
            return 0;
        },
        &statements);
    for (QTableView* table : {static_cast<QTableView*>(document->lstScenesCurrent()),
                              static_cast<QTableView*>(document->lstScenesCurrentScenes())}) {
        for (int step = 0; step < 10; ++step) {
            // Steps 0 to 9 over 9 cover the whole range, from the top to the very last row.
            table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() * step / 9);
            // Paints at once. An update would be queued and might be merged with later ones or
            // come after the trace has ended.
            table->viewport()->repaint();
        }
    }
    (void)document->window()->grab();
    // Switched off before the counter goes out of scope, as the connection still holds its
    // address.
    sqlite3_trace_v2(document->database(), 0, nullptr, nullptr);
    EXPECT_EQ(statements, 0);
    // Shows that the texts really were loaded; cells left empty would also run no statement.
    EXPECT_EQ(column(model(document), "locationTitle").count(key("TEXT")), 200);
}

// Three kinds of scene in one file, each of which must appear in its own list and no other, in the
// order that list uses.
TEST_F(SceneListsTest, EachListHoldsItsScenesOnceInItsOrder)
{
    const QString path = makeProduction(QStringLiteral("Lists.corvina"), [](sqlite3* db) {
        // The current scenes follow SortOrder and not their number: B (1), C (2), A (3).
        for (const auto& [number, order] : {std::pair{"A", 3}, std::pair{"B", 1}, std::pair{"C", 2}})
            addScene(db, {{key("SceneNumber"), key(number)},
                          {key("CurrentVersionFlag"), 1},
                          {key("SortOrder"), order}});
        // Previous versions sort by number as a number, so 2 comes before 10, and then by
        // revision. The data is inserted in neither order.
        for (const auto& [number, revision] : {std::pair{"10", 1}, std::pair{"2", 2}, std::pair{"2", 1}})
            addScene(db, {{key("SceneNumber"), key(number)},
                          {key("CurrentVersionFlag"), 0},
                          {key("ScriptRevisionID"), revision}});
        for (const char* slug : {"wish one", "wish two"})
            addScene(
                db,
                {{key("SceneNumber"), key("")}, {key("CurrentVersionFlag"), 0}, {key("Slug"), key(slug)}});
    });
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    Production& production = *document->currentProduction();
    const SceneListModel& m = model(document);
    EXPECT_EQ(column(m, "sceneNumber"), QStringList({"B", "C", "A"}));

    document->tabViewDidSelectTabViewItem(key("PreviousVersions"));
    EXPECT_EQ(column(m, "sceneNumber"), QStringList({"2", "2", "10"}));
    // Both scenes called 2 look alike in this column; the revision shows that the older one comes
    // first.
    EXPECT_EQ(m.sceneAt(0)->scriptRevisionID(), 1);
    document->tabViewDidSelectTabViewItem(key("WishList"));
    EXPECT_EQ(column(m, "slug"), QStringList({"wish one", "wish two"}));
    // The production holds only the scenes of the list on show: 2 wishes here, and 3 scenes again
    // after the change back.
    EXPECT_EQ(production.scenes().size(), 2);

    document->tabViewDidSelectTabViewItem(key("CurrentVersions"));
    EXPECT_EQ(column(m, "sceneNumber"), QStringList({"B", "C", "A"}));
    EXPECT_EQ(production.scenes().size(), 3);
    // Each scene has been filled in more than once by now. A count above 1 would mean that an
    // earlier fill had not let go of it.
    for (const auto& scene : document->scenes())
        EXPECT_EQ(scene->userCount(), 1) << scene->sceneNumber().value_or(QString()).toStdString();
}

// The panel adds up the included scenes, and the variance field changes colour with the sign of
// actual minus estimated time. Each case makes a fresh production.
TEST_F(SceneListsTest, TheStatisticsPanelAndItsVarianceColour)
{
    // The credited value is the actual running time in seconds. The last two texts are the
    // expected numbers of scenes and of credited scenes.
    struct Case {
        const char* name;
        bool withScene;
        double credited;
        QColor variance;
        const char* scenes;
        const char* creditedScenes;
    };
    // The estimates of the included scenes are 60 + 100 = 160 seconds. 200 is above that and gives
    // red, 30 is below and gives yellow, and 160.4 counts as equal because only whole seconds
    // matter. With no scenes the field stays white.
    const Case cases[] = {
        {"empty", false, 0, QColor(Qt::white), "0", "0"},
        {"actual above estimated", true, 200, StatusColors::redColor(), "2", "1"},
        {"actual below estimated", true, 30, StatusColors::yellowColor(), "2", "1"},
        {"equal in whole seconds", true, 160.4, StatusColors::greenColor(), "2", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeProduction(QStringLiteral("Statistics.corvina"), [&c](sqlite3* db) {
            // Leaves the production empty, for the case in which all the totals are zero.
            if (!c.withScene)
                return;
            const qint64 shot = addScene(db, {{key("SceneNumber"), key("1")},
                                              {key("CurrentVersionFlag"), 1},
                                              {key("IncludedFlag"), 1},
                                              {key("ScriptedEighths"), 8},
                                              {key("EstimatedRunningTime"), 60},
                                              {key("SortOrder"), 1}});
            addScene(db, {{key("SceneNumber"), key("2")},
                          {key("CurrentVersionFlag"), 1},
                          {key("IncludedFlag"), 1},
                          {key("ScriptedEighths"), 4},
                          {key("EstimatedRunningTime"), 100},
                          {key("SortOrder"), 2}});
            // Not marked as included, so it must not be counted: the panel shows 2 scenes and not
            // 3.
            addScene(db,
                     {{key("SceneNumber"), key("3")}, {key("CurrentVersionFlag"), 1}, {key("SortOrder"), 3}});
            const qint64 day = testdb::insertRow(db, key("tblShootDay"), {{key("Title"), key("Day 1")}});
            // Credits scene 1 in full, with all 8 eighths. Scene 2 has no credit, which gives 1
            // credited scene of 2.
            testdb::insertRow(db, key("tblSceneCredited"),
                              {{key("SceneID"), shot},
                               {key("ShootDayID"), day},
                               {key("EighthsCredited"), 8},
                               {key("SecondsCredited"), c.credited},
                               {key("FullyCreditedThisDay"), 1}});
        });
        Document* document = open(path);
        ASSERT_NE(document, nullptr);
        // Finds a field by its object name; the result is null for a name that does not exist.
        const auto field = [document](const char* name) {
            return document->window()->findChild<QLineEdit*>(key(name));
        };
        EXPECT_EQ(field("tfScenes")->text(), key(c.scenes));
        EXPECT_EQ(field("tfCredited")->text(), key(c.creditedScenes));
        // Base is the palette role a line edit uses for its background.
        EXPECT_EQ(field("tfVariance")->palette().color(QPalette::Base), c.variance);
        if (!c.withScene) {
            EXPECT_EQ(field("tfScriptedEighths")->text(), key("0"));
            // With nothing to divide, the ratio is 1. It is compared as a number, so the count of
            // decimals shown does not matter.
            EXPECT_EQ(field("tfRatio")->text().toDouble(), 1.0);
        } else {
            // 8 + 4 eighths from the two included scenes. As pages that is 1 4/8, with the
            // fraction left in eighths and not reduced to a half.
            EXPECT_EQ(field("tfScriptedEighths")->text(), key("12"));
            EXPECT_EQ(field("tfEighthsCredited")->text(), key("8"));
            EXPECT_EQ(field("tfScriptedPages")->text(), key("1 4/8"));
        }
        // The next case uses the same file name, so this document is closed, and the event loop
        // run, before it is made.
        document->close();
        settle();
    }
}
