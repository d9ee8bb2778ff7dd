// The scene commands of the production window, each against a small production: what it writes,
// what it asks, and what it leaves alone.
#include "AppTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "app/Document.h"
#include "app/ScenesForCommercialWindowController.h"
#include "platform/widgets/WindowController.h"
#include "store/Production.h"
#include "support/TestDatabases.h"
#include "ui/DocumentWindowKinds.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

namespace
{

using Values = std::initializer_list<std::pair<QString, QVariant>>;

// Each byte of the literal becomes one character, so only plain ASCII names come through
// unchanged. Column names, stored text and expected captions all go through here, which keeps both
// sides of a comparison the same type.
QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Returns the new row's ID, which callers store as SceneID in the child tables. Columns that are
// not listed are not set here, and several tests rely on that, for example to leave SortOrder out
// of a previous version.
qint64 addScene(sqlite3* db, Values values)
{
    return testdb::insertRow(db, key("tblScene"), values);
}

// In a fresh production the IDs follow the order of the calls: the first revision is 1 and the
// second 2. Tests that expect a new scene to carry the latest revision depend on that order.
qint64 addRevision(sqlite3* db, const char* description)
{
    return testdb::insertRow(db, key("tblScriptRevision"), {{key("Description"), key(description)}});
}

// Today as the database stores a date.
QString storedToday()
{
    // The local date, without a time. Stored dates carry a time as well, so queries cut them with
    // substr(..., 1, 10) before comparing, and test data appends " 00:00:00".
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Fixture for tests that run a command on an open document and then read the tables with plain
// SQL. The rows are written before the document opens, so it loads them as it would any file.
// Answers to alerts are queued before the command that asks, and the alerts raised are inspected
// afterwards. Results are checked twice where it matters: in the database and in the list model on
// show.
class SceneCommandsTest : public AppTest
{
protected:
    // The fill function receives the raw database before the document exists. The result can be
    // null, so each caller asserts on it before going further.
    Document* openProduction(const std::function<void(sqlite3*)>& fill)
    {
        // The file name is the same on every call. A test that opens a second production therefore
        // closes the first and lets the event loop settle beforehand.
        Document* document = open(makeProduction(QStringLiteral("Commands.corvina"), fill));
        // Later queries go to the document opened last, through its own connection.
        m_db = document ? document->database() : nullptr;
        return document;
    }

    // One model serves the current, previous and wish lists, so its rows are those of the tab on
    // show. The document must not be null.
    SceneListModel& model(Document* document) { return *document->sceneListModel(); }

    // The row counts in the list on show, from 0. Change to the right tab first, or the row stands
    // for a scene of another list.
    void select(Document* document, QTableView* table, int row)
    {
        // Sets the current index and the selected row together and drops any earlier selection, so
        // exactly one row is chosen when the command runs.
        table->selectionModel()->setCurrentIndex(
            model(document).index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Reads the database and not the model, so a command that changed only its objects in memory
    // would fail here.
    QList<QVariantList> query(const char* sql) { return testdb::rows(m_db, key(sql)); }
    QVariant value(const char* sql) { return testdb::scalar(m_db, key(sql)); }

    // Borrowed from the document and not closed here. It is out of date once that document closes,
    // until the next openProduction sets it again.
    sqlite3* m_db = nullptr;
};

// Number and sort order come from different sets of scenes. The highest number among all versions
// is 60, which gives 61; the highest SortOrder is 57, which gives 58.
TEST_F(SceneCommandsTest, AddNumbersTheSceneAfterTheHighestAndRecordsTheChange)
{
    Document* document = openProduction([](sqlite3* db) {
        addRevision(db, "White");
        addRevision(db, "Blue");
        for (int i = 1; i <= 57; ++i) {
            // The inserted ID equals i here, because the table starts empty. Only scene 57, last
            // in script order, then gets a script part with a page number, for the new scene to
            // take over.
            const qint64 scene = addScene(db, {{key("SceneNumber"), QString::number(i)},
                                               {key("CurrentVersionFlag"), 1},
                                               {key("SortOrder"), i}});
            if (i == 57)
                testdb::insertRow(
                    db, key("tblScriptPart"),
                    {{key("SceneID"), scene}, {key("PageOrder"), 3}, {key("PageNumber"), key("42A")}});
        }
        // Previous versions with higher numbers and no sort order. If the command looked at
        // current scenes alone it would choose 58, a number already used.
        for (int i = 58; i <= 60; ++i)
            addScene(db, {{key("SceneNumber"), QString::number(i)}, {key("CurrentVersionFlag"), 0}});
    });
    ASSERT_NE(document, nullptr);
    document->sceneAdd();
    EXPECT_TRUE(alerts().isEmpty());
    // The new scene is current and included, one eighth long, has a heading but no location (0),
    // sits on page 42A and belongs to revision 2, the later of the two.
    EXPECT_EQ(query("SELECT SceneNumber, CurrentVersionFlag, IncludedFlag, ScriptedEighths, HasHeading, "
                    "ScriptPageNumber, ScriptRevisionID, SortOrder, SceneLocationID FROM tblScene "
                    "ORDER BY SceneID DESC LIMIT 1"),
              QList<QVariantList>({{key("61"), 1, 1, 1, 1, key("42A"), 2, 58, 0}}));
    // A new scene also gets one script part with placeholder text, at page order 1 and on the same
    // page as the scene.
    EXPECT_EQ(query("SELECT PageOrder, PartType, ScriptText, PageNumber FROM tblScriptPart "
                    "WHERE SceneID = (SELECT max(SceneID) FROM tblScene)"),
              QList<QVariantList>({{1, 1, key("UNSPECIFIED"), key("42A")}}));
    // Without any shoot day the change is recorded against day 0 with today's date. The time is
    // cut off because it can't be predicted.
    const auto rows = query("SELECT SceneNumber, ChangeType, Eighths, ShootDayID, Method, ScriptRevisionID, "
                            "substr(ChangeDate, 1, 10) FROM tblEighthsChanged");
    EXPECT_EQ(rows, QList<QVariantList>({{key("61"), 1, 1, 0, key("M"), 2, storedToday()}}));
    // The new scene is the last row of the list, selected.
    EXPECT_EQ(model(document).rowCount(), 58);
    EXPECT_EQ(Document::selectedRow(document->lstScenesCurrent()), 57);
}

// Two preconditions of adding: a script revision must exist, or the command stops with a message,
// and once there are shoot days the user has to confirm.
TEST_F(SceneCommandsTest, AddAsksOnceShootingHasBegunAndNeedsARevision)
{
    Document* none = openProduction([](sqlite3*) {});
    ASSERT_NE(none, nullptr);
    none->sceneAdd();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, key("Add Scene"));
    EXPECT_EQ(alerts().constFirst().message, key("Import a script revision before you add scenes."));
    EXPECT_EQ(value("SELECT count(*) FROM tblScene"), 0);
    // The first production has to be gone before the next is made under the same name. Forgetting
    // its alert lets the counts below start from zero.
    none->close();
    settle();
    forgetRequests();

    Document* document = openProduction([](sqlite3* db) {
        addRevision(db, "White");
        testdb::insertRow(db, key("tblShootDay"), {{key("ShootDate"), key("2026-03-01 00:00:00")}});
        // The later of the two days. The change row must point to it, by ID and by date, although
        // neither day is today.
        testdb::insertRow(db, key("tblShootDay"), {{key("ShootDate"), key("2026-03-02 00:00:00")}});
    });
    ASSERT_NE(document, nullptr);
    // Button 1 is "Yes" in this question, so 2 refuses. The delete question has its buttons the
    // other way round.
    answerAlerts({2});
    document->sceneAdd();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().button1Caption, key("Yes"));
    EXPECT_EQ(alerts().constFirst().defaultButton, 1);
    // A refusal leaves neither a scene nor a change row behind.
    EXPECT_EQ(value("SELECT count(*) FROM tblScene"), 0);
    EXPECT_EQ(value("SELECT count(*) FROM tblEighthsChanged"), 0);

    answerAlerts({1});
    document->sceneAdd();
    // In a production without scenes the numbering begins at 101 and not at 1.
    EXPECT_EQ(query("SELECT SceneNumber FROM tblScene"), QList<QVariantList>({{key("101")}}));
    // The row takes the date of shoot day 2, not the date on which the command ran.
    EXPECT_EQ(query("SELECT ShootDayID, substr(ChangeDate, 1, 10) FROM tblEighthsChanged"),
              QList<QVariantList>({{2, key("2026-03-02")}}));
}

// Covers four cases on one file: a refused delete, a delete of an included scene with children and
// an older version, a delete of an omitted scene, and a scene that can't be deleted because it has
// shots.
TEST_F(SceneCommandsTest, DeleteRemovesTheSceneItsChildrenAndItsVersions)
{
    Document* document = openProduction([](sqlite3* db) {
        addRevision(db, "White");
        // Midnight is added so that the date has the form in which shoot days are stored. This day
        // must be recognised as today's.
        const QString today = storedToday() + QStringLiteral(" 00:00:00");
        // The production belongs to the main unit, 1.
        testdb::insertRow(db, key("tblShootDay"), {{key("ShootDate"), today}, {key("UnitID"), 1}});
        // An older day with the higher ID, 2. Expecting day 1 in the change row therefore shows
        // that the date decides and not the order of insertion.
        testdb::insertRow(db, key("tblShootDay"),
                          {{key("ShootDate"), key("2026-01-01 00:00:00")}, {key("UnitID"), 1}});
        testdb::insertRow(db, key("tblCharacter"), {{key("CharacterName"), key("ANNA")}});
        // The scene to be deleted. Its 5 eighths and revision 1 return in the change row, and its
        // ID links the three child rows below.
        const qint64 one = addScene(db, {{key("SceneNumber"), key("1")},
                                         {key("CurrentVersionFlag"), 1},
                                         {key("IncludedFlag"), 1},
                                         {key("ScriptedEighths"), 5},
                                         {key("ScriptRevisionID"), 1},
                                         {key("SortOrder"), 1}});
        // An older version is tied to its scene by the number alone, so deleting scene 1 must find
        // this row by SceneNumber.
        addScene(db, {{key("SceneNumber"), key("1")}, {key("CurrentVersionFlag"), 0}});
        addScene(db, {{key("SceneNumber"), key("2")},
                      {key("CurrentVersionFlag"), 1},
                      {key("IncludedFlag"), 0},
                      {key("SortOrder"), 2}});
        addScene(db, {{key("SceneNumber"), key("2")}, {key("CurrentVersionFlag"), 0}});
        const qint64 shot = addScene(
            db, {{key("SceneNumber"), key("3")}, {key("CurrentVersionFlag"), 1}, {key("SortOrder"), 3}});
        // The link row is enough to make the scene count as shot; no shot with ID 9 is created.
        testdb::insertRow(db, key("tblShotScene"), {{key("ShotID"), 9}, {key("SceneID"), shot}});
        testdb::insertRow(db, key("tblScriptPart"), {{key("SceneID"), one}, {key("PageOrder"), 1}});
        testdb::insertRow(db, key("tblCharacterInScene"), {{key("SceneID"), one}, {key("CharacterID"), 1}});
        testdb::insertRow(db, key("tblSceneCredited"), {{key("SceneID"), one}, {key("ShootDayID"), 1}});
    });
    ASSERT_NE(document, nullptr);

    // "NO" keeps it.
    select(document, document->lstScenesCurrent(), 0);
    // No answer is queued for this call, and the scene must survive it.
    document->sceneDelete();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, key("Scenes"));
    EXPECT_EQ(alerts().constFirst().button1Caption, key("No"));
    EXPECT_EQ(alerts().constFirst().button2Caption, key("Yes"));
    EXPECT_EQ(value("SELECT count(*) FROM tblScene"), 5);

    // "Yes" is button 2 here, with "No" in first place.
    answerAlerts({2});
    document->sceneDelete();
    // Both rows numbered 1 are gone. Both versions of scene 2 remain, so the delete did not reach
    // beyond its own number.
    EXPECT_EQ(query("SELECT SceneNumber FROM tblScene ORDER BY SceneID"),
              QList<QVariantList>({{key("2")}, {key("2")}, {key("3")}}));
    for (const char* table : {"tblScriptPart", "tblCharacterInScene", "tblSceneCredited"})
        EXPECT_EQ(testdb::scalar(m_db, QStringLiteral("SELECT count(*) FROM %1").arg(key(table))), 0)
            << table;
    // A removal is change type 2 with all 5 eighths of the current version. The older version adds
    // no row of its own.
    EXPECT_EQ(query("SELECT SceneNumber, ChangeType, Eighths, ShootDayID, Method, ScriptRevisionID "
                    "FROM tblEighthsChanged"),
              QList<QVariantList>({{key("1"), 2, 5, 1, key("M"), 1}}));
    // Of the three rows left in the table, only the current versions of scenes 2 and 3 belong to
    // this list.
    EXPECT_EQ(model(document).rowCount(), 2);

    // An omitted scene writes no row; a scene with shots stays without a question.
    select(document, document->lstScenesCurrent(), 0);
    answerAlerts({2});
    document->sceneDelete();
    EXPECT_EQ(query("SELECT SceneNumber FROM tblScene"), QList<QVariantList>({{key("3")}}));
    // Still the one row from scene 1: an omitted scene did not count towards the script, so
    // nothing is lost by removing it.
    EXPECT_EQ(value("SELECT count(*) FROM tblEighthsChanged"), 1);
    // Needed so that the check for no alerts looks at the third delete alone.
    forgetRequests();
    select(document, document->lstScenesCurrent(), 0);
    // A "Yes" is waiting on purpose. If the command did ask, it would go on to delete and the
    // scene count would show it.
    answerAlerts({2});
    document->sceneDelete();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(value("SELECT count(*) FROM tblScene"), 1);
}

// The production's unit is 1. Its last day is day 2, so the change is recorded there with that
// day's date, although day 3 of unit 5 is later.
TEST_F(SceneCommandsTest, DeleteRecordsAgainstTheUnitsLastDayWhenNoneIsToday)
{
    Document* document = openProduction([](sqlite3* db) {
        addRevision(db, "White");
        testdb::insertRow(db, key("tblShootDay"),
                          {{key("ShootDate"), key("2026-01-01 00:00:00")}, {key("UnitID"), 1}});
        testdb::insertRow(db, key("tblShootDay"),
                          {{key("ShootDate"), key("2026-01-02 00:00:00")}, {key("UnitID"), 1}});
        // Another unit's later day does not count.
        testdb::insertRow(db, key("tblShootDay"),
                          {{key("ShootDate"), key("2026-01-03 00:00:00")}, {key("UnitID"), 5}});
        addScene(db, {{key("SceneNumber"), key("1")},
                      {key("CurrentVersionFlag"), 1},
                      {key("IncludedFlag"), 1},
                      {key("ScriptedEighths"), 3}});
    });
    ASSERT_NE(document, nullptr);
    select(document, document->lstScenesCurrent(), 0);
    answerAlerts({2});
    document->sceneDelete();
    EXPECT_EQ(query("SELECT ShootDayID, substr(ChangeDate, 1, 10) FROM tblEighthsChanged"),
              QList<QVariantList>({{2, key("2026-01-02")}}));
}

// Revising keeps the old row as a previous version and adds a copy under the latest revision. The
// test first goes through the two refusals, then compares the copied scene and each child table.
TEST_F(SceneCommandsTest, ReviseMakesANewVersionWithCopiesOfTheChildren)
{
    Document* document = openProduction([](sqlite3* db) {
        addRevision(db, "White");
        addRevision(db, "Pink");
        testdb::insertRow(db, key("tblCharacter"), {{key("CharacterName"), key("ANNA")}});
        // Already on revision 2, the latest, so revising this scene must be refused.
        addScene(db, {{key("SceneNumber"), key("1")},
                      {key("CurrentVersionFlag"), 1},
                      {key("ScriptRevisionID"), 2},
                      {key("SortOrder"), 1}});
        const qint64 two = addScene(db, {{key("SceneNumber"), key("2")},
                                         {key("CurrentVersionFlag"), 1},
                                         {key("ScriptRevisionID"), 1},
                                         {key("ScriptedEighths"), 6},
                                         {key("Slug"), key("rain")},
                                         {key("SortOrder"), 2}});
        addScene(db, {{key("SceneNumber"), key("3")},
                      {key("CurrentVersionFlag"), 1},
                      {key("ScriptRevisionID"), 1},
                      {key("SortOrder"), 3}});
        testdb::insertRow(
            db, key("tblCharacterInScene"),
            {{key("SceneID"), two}, {key("CharacterID"), 1}, {key("CharacterInSceneTypeID"), 2}});
        // Inserted in reverse page order on purpose, so that the copies show whether the command
        // reads them by PageOrder or by ID.
        for (const auto& [order, text] : {std::pair{2, "SECOND"}, std::pair{1, "FIRST"}})
            testdb::insertRow(
                db, key("tblScriptPart"),
                {{key("SceneID"), two}, {key("PageOrder"), order}, {key("ScriptText"), key(text)}});
        // Values differ from column to column where possible, so a column left out of the copy or
        // exchanged with another shows up below.
        testdb::insertRow(db, key("tblSceneCredited"),
                          {{key("SceneID"), two},
                           {key("EighthsCredited"), 4},
                           {key("SecondsCredited"), 30.5},
                           {key("ShootDayID"), 7},
                           {key("ShootDayCreditedID"), 7},
                           {key("FullyCreditedThisDay"), 1}});
        testdb::insertRow(db, key("tblSceneCharacterNote"),
                          {{key("SceneID"), two},
                           {key("CharacterID"), 1},
                           {key("DepartmentID"), 2},
                           {key("ItemsNotes"), key("wig")}});
    });
    ASSERT_NE(document, nullptr);
    // Nothing is selected yet after opening, so the command asks for a choice and stops.
    document->sceneRevise();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().message, key("Choose the scene to revise."));
    select(document, document->lstScenesCurrent(), 0);
    document->sceneRevise();
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().at(1).message, key("This scene already belongs to the latest script revision."));
    // Neither refusal has written a version.
    EXPECT_EQ(value("SELECT count(*) FROM tblScene"), 3);

    select(document, document->lstScenesCurrent(), 1);
    document->sceneRevise();
    // Still the two earlier messages: a revision that is allowed runs without a question.
    EXPECT_EQ(alerts().size(), 2);
    // Three scenes existed, so the copy gets ID 4. The old row loses only its current flag and
    // keeps revision 1; the copy has revision 2 and the same length, slug and sort order, which
    // keeps its place in the script.
    EXPECT_EQ(query("SELECT SceneID, CurrentVersionFlag, ScriptRevisionID, ScriptedEighths, Slug, SortOrder "
                    "FROM tblScene WHERE SceneNumber = '2' ORDER BY SceneID"),
              QList<QVariantList>({{2, 0, 1, 6, key("rain"), 2}, {4, 1, 2, 6, key("rain"), 2}}));
    EXPECT_EQ(query("SELECT CharacterID, CharacterInSceneTypeID FROM tblCharacterInScene WHERE SceneID = 4"),
              QList<QVariantList>({{1, 2}}));
    // Sorted by ID, which is the order of insertion. FIRST comes first only if the parts were
    // copied by page order.
    EXPECT_EQ(
        query("SELECT PageOrder, ScriptText FROM tblScriptPart WHERE SceneID = 4 ORDER BY ScriptPartID"),
        QList<QVariantList>({{1, key("FIRST")}, {2, key("SECOND")}}));
    EXPECT_EQ(
        query("SELECT EighthsCredited, SecondsCredited, ShootDayID, ShootDayCreditedID, FullyCreditedThisDay "
              "FROM tblSceneCredited WHERE SceneID = 4"),
        QList<QVariantList>({{4, 30.5, 7, 7, 1}}));
    EXPECT_EQ(
        query("SELECT CharacterID, DepartmentID, ItemsNotes FROM tblSceneCharacterNote WHERE SceneID = 4"),
        QList<QVariantList>({{1, 2, key("wig")}}));
    // The new version takes the old one's row, selected.
    EXPECT_EQ(model(document).sceneAt(1)->sceneID(), 4);
    EXPECT_EQ(Document::selectedRow(document->lstScenesCurrent()), 1);
}

// A move exchanges two neighbours and then numbers all scenes from 1. A move that is impossible,
// up from the first row or down from the last, must not even renumber.
TEST_F(SceneCommandsTest, UpAndDownRenumberTheScriptOrder)
{
    Document* document = openProduction([](sqlite3* db) {
        // The gaps in 3, 7, 9, 20 make a renumbering visible: after an unwanted one the orders
        // would read 1, 2, 3, 4.
        for (const auto& [number, order] :
             {std::pair{"1", 3}, std::pair{"2", 7}, std::pair{"3", 9}, std::pair{"4", 20}})
            addScene(db, {{key("SceneNumber"), key(number)},
                          {key("CurrentVersionFlag"), 1},
                          {key("SortOrder"), order}});
    });
    ASSERT_NE(document, nullptr);
    // Runs the query afresh on every call, so the stored state can be compared before and after a
    // command.
    const auto order = [this] {
        return query("SELECT SceneNumber, SortOrder FROM tblScene ORDER BY SortOrder");
    };
    const auto before = order();
    select(document, document->lstScenesCurrent(), 0);
    document->sceneUp();
    select(document, document->lstScenesCurrent(), 3);
    document->sceneDown();
    EXPECT_EQ(order(), before);

    // Scene 3 goes from row 2 to row 1, past scene 2. The orders then close up to 1, 2, 3, 4.
    select(document, document->lstScenesCurrent(), 2);
    document->sceneUp();
    EXPECT_EQ(order(), QList<QVariantList>({{key("1"), 1}, {key("3"), 2}, {key("2"), 3}, {key("4"), 4}}));
    // The selection follows the moved scene. The two moves down below depend on this, as they act
    // on scene 3 again without a new selection.
    EXPECT_EQ(Document::selectedRow(document->lstScenesCurrent()), 1);
    EXPECT_EQ(model(document).sceneAt(1)->sceneNumber().value_or(QString()), key("3"));
    document->sceneDown();
    document->sceneDown();
    // From row 1 scene 3 passes scene 2 and then scene 4, and ends at the bottom.
    EXPECT_EQ(order(), QList<QVariantList>({{key("1"), 1}, {key("2"), 2}, {key("4"), 3}, {key("3"), 4}}));
    EXPECT_EQ(Document::selectedRow(document->lstScenesCurrent()), 3);
}

// Runs one table of cases, each on its own production. The change row records how the scripted
// length moves when a previous version takes over, with an omitted or absent current version
// counting as nothing.
TEST_F(SceneCommandsTest, MakeCurrentRecordsTheChangeOfEighths)
{
    // The "current" values describe the version being replaced and the "this" values the one being
    // made current. The expected rows hold number, change type, eighths, method and revision.
    struct Case {
        const char* name;
        bool hasCurrent;
        qint64 currentEighths, currentIncluded, thisEighths, thisIncluded;
        QList<QVariantList> rows;
    };
    // With both versions included the difference counts: 12 - 9 = 3 as type 3, 9 - 4 = 5 as type
    // 4, and no row when equal. If only the new version is included its 6 eighths are added as
    // type 1; if only the old one is, its 9 are removed as type 2. The revision is 1, that of the
    // version chosen, although revision 2 exists.
    const Case cases[] = {
        {"more eighths", true, 9, 1, 12, 1, {{key("12"), 3, 3, key("M"), 1}}},
        {"fewer eighths", true, 9, 1, 4, 1, {{key("12"), 4, 5, key("M"), 1}}},
        {"equal", true, 9, 1, 9, 1, {}},
        {"current omitted", true, 9, 0, 6, 1, {{key("12"), 1, 6, key("M"), 1}}},
        {"this omitted", true, 9, 1, 6, 0, {{key("12"), 2, 9, key("M"), 1}}},
        {"no current, included", false, 0, 0, 6, 1, {{key("12"), 1, 6, key("M"), 1}}},
        {"no current, omitted", false, 0, 0, 6, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetRequests();
        Document* document = openProduction([&c](sqlite3* db) {
            addRevision(db, "White");
            addRevision(db, "Blue");
            // Inserted first, so it has ID 1 in every case and the version it replaces, where
            // there is one, has ID 2.
            addScene(db, {{key("SceneNumber"), key("12")},
                          {key("CurrentVersionFlag"), 0},
                          {key("ScriptRevisionID"), 1},
                          {key("ScriptedEighths"), c.thisEighths},
                          {key("IncludedFlag"), c.thisIncluded}});
            if (c.hasCurrent)
                addScene(db, {{key("SceneNumber"), key("12")},
                              {key("CurrentVersionFlag"), 1},
                              {key("ScriptRevisionID"), 2},
                              {key("ScriptedEighths"), c.currentEighths},
                              {key("IncludedFlag"), c.currentIncluded}});
        });
        ASSERT_NE(document, nullptr);
        // The previous versions must be on show before the selection, because the model is shared
        // between the tabs. Scene 12 is then row 0.
        document->tabViewDidSelectTabViewItem(key("PreviousVersions"));
        select(document, document->lstScenesPrevious(), 0);
        answerAlerts({2});
        document->makeSceneCurrent();
        // The question comes in every case, including those that write no change row.
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_TRUE(alerts().constFirst().message.contains(key("scene 12")));
        EXPECT_EQ(
            query("SELECT SceneNumber, ChangeType, Eighths, Method, ScriptRevisionID FROM tblEighthsChanged"),
            c.rows);
        // The two flags change places, so one version at most is current for a number. Without a
        // current version there is just the one row to turn on.
        EXPECT_EQ(query("SELECT SceneID, CurrentVersionFlag FROM tblScene ORDER BY SceneID"),
                  c.hasCurrent ? QList<QVariantList>({{1, 1}, {2, 0}}) : QList<QVariantList>({{1, 1}}));
        // The next case makes its production under the same name, so this one is closed first.
        document->close();
        settle();
    }
}

// A wish list scene has an empty number and is not current. It is outside the script, so neither
// adding nor deleting it may touch the record of eighths.
TEST_F(SceneCommandsTest, WishListScenesComeAndGoWithoutChangeRows)
{
    Document* document = openProduction([](sqlite3* db) {
        addRevision(db, "White");
        addScene(db, {{key("SceneNumber"), key("1")}, {key("CurrentVersionFlag"), 1}, {key("SortOrder"), 4}});
    });
    ASSERT_NE(document, nullptr);
    document->wishSceneAdd();
    // Adding also brings list 3, the wish list, on show. Without that the model would still hold
    // the current scenes in the checks below.
    EXPECT_EQ(document->currentScenesList(), 3);
    // SortOrder is 5, one after the 4 of the current scene, so both kinds of scene share one
    // sequence.
    EXPECT_EQ(
        query(
            "SELECT SceneNumber, CurrentVersionFlag, IncludedFlag, ScriptedEighths, SortOrder FROM tblScene "
            "WHERE SceneID = 2"),
        QList<QVariantList>({{key(""), 0, 1, 1, 5}}));
    EXPECT_EQ(value("SELECT count(*) FROM tblScriptPart WHERE SceneID = 2"), 1);
    EXPECT_EQ(value("SELECT count(*) FROM tblEighthsChanged"), 0);
    ASSERT_EQ(model(document).rowCount(), 1);
    EXPECT_EQ(Document::selectedRow(document->lstScenesWishList()), 0);

    answerAlerts({2});
    document->wishSceneDelete();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().message,
              key("Are you sure you want to delete this scene? Its previous versions are deleted with it."));
    // Only the current scene is left, and the script part that came with the wish has gone too.
    // All wishes have the same empty number, so the number can't tell them apart.
    EXPECT_EQ(value("SELECT count(*) FROM tblScene"), 1);
    EXPECT_EQ(value("SELECT count(*) FROM tblScriptPart"), 0);
    EXPECT_EQ(model(document).rowCount(), 0);
}

// First the window's input checks, then the adding itself, called directly with its two numbers.
TEST_F(SceneCommandsTest, ScenesForACommercial)
{
    Document* document = openProduction([](sqlite3* db) {
        addRevision(db, "White");
        testdb::insertRow(db, key("tblShootDay"), {{key("ShootDate"), key("2026-02-02 00:00:00")}});
        // A location with this title already exists. The new scenes must use it, as location 1,
        // and not create a second one.
        testdb::insertRow(db, key("tblSceneLocation"), {{key("Title"), key("Unspecified")}});
        addScene(db,
                 {{key("SceneNumber"), key("7")}, {key("CurrentVersionFlag"), 1}, {key("SortOrder"), 12}});
    });
    ASSERT_NE(document, nullptr);
    {
        // Lives in its own block, so it is destroyed before the scenes are added.
        ScenesForCommercialWindowController window(key("ScenesForCommercialWindowController"), document,
                                                   document->currentProduction());
        // The window proposes 10 scenes and starts after the highest number in use: 7 + 1 = 8.
        EXPECT_EQ(window.tfNumberOfScenes()->text(), key("10"));
        EXPECT_EQ(window.tfStartingNumber()->text(), key("8"));
        // Zero is refused just as an empty field would be. With the count set to 3 the next
        // attempt gets as far as the starting number, which is empty, so the two messages come in
        // this order.
        window.tfNumberOfScenes()->setText(key("0"));
        window.proceed();
        window.tfNumberOfScenes()->setText(key("3"));
        window.tfStartingNumber()->clear();
        window.proceed();
        ASSERT_EQ(alerts().size(), 2);
        EXPECT_EQ(alerts().at(0).message, key("Enter the number of scenes to add."));
        EXPECT_EQ(alerts().at(1).message, key("Enter the starting scene number."));
        // Digits only, and no more than the fields allow.
        window.tfNumberOfScenes()->clear();
        // Typed key by key because Qt does not run a validator on setText. The letter is dropped
        // and the field is full after three digits, so 4 and 5 are lost.
        QTest::keyClicks(window.tfNumberOfScenes(), key("12a345"));
        EXPECT_EQ(window.tfNumberOfScenes()->text(), key("123"));
    }

    document->proceedAddingScenesForCommercial(3, 200);
    // Three scenes numbered from 200, with sort orders that go on from 12. Unlike a scene added
    // singly they have no heading, are on page 1 and belong to revision 2, created by the command.
    EXPECT_EQ(
        query(
            "SELECT SceneNumber, SortOrder, ScriptPageNumber, HasHeading, SceneLocationID, ScriptRevisionID, "
            "CurrentVersionFlag FROM tblScene WHERE SceneID > 1 ORDER BY SceneID"),
        QList<QVariantList>({{key("200"), 13, key("1"), 0, 1, 2, 1},
                             {key("201"), 14, key("1"), 0, 1, 2, 1},
                             {key("202"), 15, key("1"), 0, 1, 2, 1}}));
    EXPECT_EQ(value("SELECT count(*) FROM tblSceneLocation"), 1);
    EXPECT_EQ(query("SELECT Description, substr(RevisionDate, 1, 10) FROM tblScriptRevision WHERE "
                    "ScriptRevisionID = 2"),
              QList<QVariantList>({{key("GENERIC"), storedToday()}}));
    // The open production must know the new revision too, not only the file.
    EXPECT_EQ(document->currentProduction()->scriptRevisions().size(), 2);
    // One row of one eighth for each scene, against the only shoot day.
    EXPECT_EQ(query("SELECT SceneNumber, ChangeType, Eighths, ShootDayID FROM tblEighthsChanged ORDER BY "
                    "SceneNumber"),
              QList<QVariantList>({{key("200"), 1, 1, 1}, {key("201"), 1, 1, 1}, {key("202"), 1, 1, 1}}));
    EXPECT_EQ(value("SELECT count(*) FROM tblScriptPart"), 3);
    EXPECT_EQ(model(document).rowCount(), 4);
}

// The window runs modally, so the menu command does not return until it is closed. Everything the
// test does with it must be scheduled beforehand.
TEST_F(SceneCommandsTest, TheCommercialWindowOpensAfterTheHighestNumber)
{
    Document* document = openProduction([](sqlite3*) {});
    ASSERT_NE(document, nullptr);
    QString start;
    // Fires in the event loop that the modal window runs. It reads the field and closes the
    // window, which lets the command return.
    QTimer::singleShot(0, [&start] {
        auto* window = qobject_cast<ScenesForCommercialWindowController*>(QApplication::activeModalWidget());
        if (!window)
            return;
        start = window->tfStartingNumber()->text();
        window->close();
    });
    document->menuAddScenesForCommercial();
    EXPECT_EQ(start, key("101"));
    // Closing the window without proceeding adds nothing.
    EXPECT_EQ(value("SELECT count(*) FROM tblScene"), 0);
}

// Turning numbering off erases existing numbers, so it is confirmed first. Turning it on needs no
// confirmation and numbers the script anew.
TEST_F(SceneCommandsTest, TurningDialogueNumberingOffAndOn)
{
    Document* document = openProduction([](sqlite3* db) {
        testdb::insertRow(db, key("tblDefaultSetting"),
                          {{key("Setting"), key("NUMBERDIALOGUE")}, {key("Value"), key("Y")}});
        const qint64 scene = addScene(db, {{key("SceneNumber"), key("1")}, {key("CurrentVersionFlag"), 1}});
        // Every part starts with number 9, whatever its type, so erasing and renumbering can both
        // be told from leaving things alone.
        for (const auto& [order, type] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 2}, std::pair{4, 5}})
            testdb::insertRow(db, key("tblScriptPart"),
                              {{key("SceneID"), scene},
                               {key("PageOrder"), order},
                               {key("PartType"), type},
                               {key("DialogueNumber"), key("9")}});
    });
    ASSERT_NE(document, nullptr);
    // Sent by hand, before the menu item is used, so that the test does not depend on window
    // activation.
    emit document->becameCurrent(document);
    QAction* item = app().action(key("menuProductionNumberDialogue"));
    document->configureMenus();
    ASSERT_TRUE(item->isChecked());
    const auto numbers = [this] {
        return query("SELECT DialogueNumber FROM tblScriptPart ORDER BY PageOrder");
    };

    // Button 2 refuses and is also the default, so the harmless choice is the one at hand.
    answerAlerts({2});
    item->trigger();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, key("Number Dialogue"));
    EXPECT_EQ(alerts().constFirst().button1Caption, key("Yes"));
    EXPECT_EQ(alerts().constFirst().defaultButton, 2);
    // Triggering a checkable action flips its mark before anything else happens, so after a
    // refusal the command has to put the mark back.
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(numbers(), QList<QVariantList>({{key("9")}, {key("9")}, {key("9")}, {key("9")}}));

    answerAlerts({1});
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(numbers(), QList<QVariantList>({{key("")}, {key("")}, {key("")}, {key("")}}));
    EXPECT_EQ(value("SELECT Value FROM tblDefaultSetting WHERE Setting = 'NUMBERDIALOGUE'"), key("N"));

    item->trigger();
    // Two alerts in all, both from turning it off. Turning it on raised none.
    EXPECT_EQ(alerts().size(), 2);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(value("SELECT Value FROM tblDefaultSetting WHERE Setting = 'NUMBERDIALOGUE'"), key("Y"));
    // Only the parts of types 3 and 5 get numbers, counted from 1 in page order. Types 1 and 2
    // stay empty.
    EXPECT_EQ(numbers(), QList<QVariantList>({{key("")}, {key("1")}, {key("")}, {key("2")}}));
}

// A move up writes two rows. When the second write fails, the first must be undone, the user told,
// and the list brought back into line with the file.
TEST_F(SceneCommandsTest, AFailedCommandTakesAllItsWritesBack)
{
    Document* document = openProduction([](sqlite3* db) {
        for (int i = 1; i <= 4; ++i)
            addScene(db, {{key("SceneNumber"), QString::number(i)},
                          {key("CurrentVersionFlag"), 1},
                          {key("SortOrder"), i}});
        // ABORT undoes only the failing statement and keeps earlier ones of the same transaction.
        // The saved row of scene 2 therefore goes back only if the command rolls back its whole
        // transaction.
        testdb::exec(
            db, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF SortOrder ON tblScene "
                               "WHEN NEW.SceneID = 1 BEGIN SELECT RAISE(ABORT, 'scene 1 is fixed'); END"));
    });
    ASSERT_NE(document, nullptr);
    const auto before = query("SELECT SceneID, SortOrder FROM tblScene ORDER BY SceneID");
    select(document, document->lstScenesCurrent(), 1);
    // Scene 2 is saved first, then scene 1 fails.
    document->window()->findChild<QPushButton*>(key("cmdSceneUp"))->click();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, key("Database Error"));
    EXPECT_TRUE(alerts().constFirst().message.contains(key("scene 1 is fixed")))
        << describe(alerts().constFirst());
    EXPECT_EQ(query("SELECT SceneID, SortOrder FROM tblScene ORDER BY SceneID"), before);
    // The list shows the file as it is.
    ASSERT_EQ(model(document).rowCount(), 4);
    // IDs and sort orders were both 1 to 4 at the start, so each row must match its position
    // again. A leftover from the failed move would show as a swapped pair.
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(model(document).sceneAt(row)->sceneID(), row + 1);
        EXPECT_EQ(model(document).sceneAt(row)->sortOrder(), row + 1);
    }
}

// Both add commands must stop before they touch the file, the list or the tab on show.
TEST_F(SceneCommandsTest, AReadOnlyFileAddsNothingToTheList)
{
    const QString path = makeProduction(QStringLiteral("Locked.corvina"), [](sqlite3* db) {
        addRevision(db, "White");
        addScene(db, {{key("SceneNumber"), key("1")}, {key("CurrentVersionFlag"), 1}, {key("SortOrder"), 1}});
        // A file locked for syncing opens read-only.
        testdb::exec(db, QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = 1"));
    });
    // Opened without openProduction, so m_db is not set here and the last check asks the document
    // for its database.
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->isReadOnly());
    // Clears whatever opening the file raised, so the check below covers only the two add
    // commands.
    forgetRequests();
    document->sceneAdd();
    document->wishSceneAdd();
    EXPECT_TRUE(alerts().isEmpty());
    // The commands do nothing at all: the current list stays on show, as it was.
    EXPECT_EQ(model(document).rowCount(), 1);
    // Each change of tab fills the list again, which would bring out a scene that had been added
    // to either list.
    document->tabViewDidSelectTabViewItem(key("WishList"));
    EXPECT_EQ(model(document).rowCount(), 0);
    document->tabViewDidSelectTabViewItem(key("CurrentVersions"));
    EXPECT_EQ(model(document).rowCount(), 1);
    EXPECT_EQ(testdb::scalar(document->database(), key("SELECT count(*) FROM tblScene")), 1);
}

TEST_F(SceneCommandsTest, CommandsOpenTheSceneWindowOfTheScene)
{
    struct Made {
        bool isWishList;
        std::shared_ptr<Scene> scene;
    };
    QList<Made> made;
    // Has just enough to pass as a scene window: an empty widget and the scene it was given.
    class Window : public WindowController, public SceneWindowKind
    {
    public:
        Window(QList<Made>& made, bool isWishList)
            : WindowController(QStringLiteral("SceneWindowController")), m_made(made),
              m_isWishList(isWishList)
        {
            setWindow(new QWidget);
        }
        std::shared_ptr<Scene> scene() const override { return m_scene; }
        // Recording happens here and not in the constructor, because the scene is known only now.
        // An entry therefore means a window that was really given a scene.
        void setScene(const std::shared_ptr<Scene>& scene) override
        {
            m_scene = scene;
            m_made.append({m_isWishList, scene});
        }
        void charactersDidChange() override {}

    private:
        QList<Made>& m_made;
        bool m_isWishList;
        std::shared_ptr<Scene> m_scene;
    };
    Document::setSceneWindowMaker(
        [&made](Document&, bool isWishList) { return new Window(made, isWishList); });
    // The maker is set for the whole class and refers to a local list. The guard resets it even
    // when an assertion leaves the test early.
    const auto forget = qScopeGuard([] { Document::setSceneWindowMaker({}); });

    Document* document = openProduction([](sqlite3* db) {
        addRevision(db, "White");
        addScene(db, {{key("SceneNumber"), key("1")}, {key("CurrentVersionFlag"), 1}, {key("SortOrder"), 1}});
    });
    ASSERT_NE(document, nullptr);
    document->sceneAdd();
    ASSERT_EQ(made.size(), 1);
    EXPECT_FALSE(made.at(0).isWishList);
    EXPECT_EQ(made.at(0).scene->sceneNumber().value_or(QString()), key("2"));
    // Opening the same scene again brings its window forward.
    document->sceneEdit(document->lstScenesCurrent());
    EXPECT_EQ(made.size(), 1);
    select(document, document->lstScenesCurrent(), 0);
    // The signal is sent directly, without mouse events. Scene 1 has no window yet, so a second
    // one is made.
    emit document->lstScenesCurrent()->doubleClicked(model(document).index(0, 1));
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made.at(1).scene->sceneID(), 1);

    document->wishSceneAdd();
    ASSERT_EQ(made.size(), 3);
    EXPECT_TRUE(made.at(2).isWishList);
    // Deleting a scene closes its window.
    const int windows = int(document->windowControllers().size());
    answerAlerts({2});
    document->wishSceneDelete();
    // Lets the closing finish in the event loop; the window is counted only afterwards.
    settle();
    EXPECT_EQ(document->windowControllers().size(), windows - 1);
}
