// Deleting the latest script revision from its window: the question, what goes, what comes back,
// and what a refusal or a failure leaves.
#include "RevisionsTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "app/Document.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "script/ScriptRevisionListModel.h"
#include "store/Production.h"

#include <QLabel>
#include <QList>
#include <QPushButton>

#include <algorithm>

using namespace revisionstest;

namespace
{

constexpr const char* Imported = "2024-03-02 00:00:00";

// Revision 1 with scene 12 and scene 14, revision 2 with a new version of 12 (its notes as the
// import left them) and a scene 30 new in it, each with what hangs from a scene.
struct TwoRevisions {
    qint64 white = 0, blue = 0;
    qint64 scene12White = 0, scene14White = 0, scene12Blue = 0, scene30Blue = 0;
    qint64 whiteHairNote = 0, movedWardrobeNote = 0, duplicateHairNote = 0;
};

void addNote(ScriptFixture& f, qint64 sceneID, qint64 characterID, qint64 departmentID, const char* items)
{
    f.add(key("tblSceneCharacterNote"), {{key("SceneID"), sceneID},
                                         {key("CharacterID"), characterID},
                                         {key("DepartmentID"), departmentID},
                                         {key("ItemsNotes"), key(items)}});
}

void addChildren(ScriptFixture& f, qint64 sceneID, qint64 characterID)
{
    f.addScriptPart(sceneID, 1);
    f.addScriptPart(sceneID, 2);
    f.add(key("tblCharacterInScene"), {{key("SceneID"), sceneID}, {key("CharacterID"), characterID}});
    f.addCredit(sceneID, 1, 3, 20.0);
}

TwoRevisions fillTwoRevisions(ScriptFixture& f)
{
    TwoRevisions k;
    k.white = addRevision(f, "WHITE", Imported);
    k.blue = addRevision(f, "BLUE", Imported);
    const qint64 hero = f.add(key("tblCharacter"), {{key("CharacterName"), key("HERO")}});
    k.scene12White = addVersion(f, "12", k.white, false, 1);
    k.scene14White = addVersion(f, "14", k.white, true, 2);
    k.scene12Blue = addVersion(f, "12", k.blue, true, 1);
    k.scene30Blue = addVersion(f, "30", k.blue, true, 3);
    addChildren(f, k.scene12White, hero);
    addChildren(f, k.scene12Blue, hero);
    addChildren(f, k.scene30Blue, hero);
    // The import moved white's wardrobe note onto blue's version; white kept its hair note, and blue
    // has a hair note of its own for the same character.
    addNote(f, k.scene12White, hero, 2, "white hair");
    addNote(f, k.scene12Blue, hero, 1, "wardrobe");
    addNote(f, k.scene12Blue, hero, 2, "blue hair");
    addNote(f, k.scene30Blue, hero, 1, "scene 30 wardrobe");
    const qint64 whiteChange = f.addEighthsChanged(key("14"), 0, 1, 8);
    const qint64 blueChange = f.addEighthsChanged(key("30"), 0, 1, 4);
    f.exec(key("UPDATE tblEighthsChanged SET ScriptRevisionID = %1 WHERE EighthsChangedID = %2")
               .arg(k.white)
               .arg(whiteChange));
    f.exec(key("UPDATE tblEighthsChanged SET ScriptRevisionID = %1 WHERE EighthsChangedID = %2")
               .arg(k.blue)
               .arg(blueChange));
    return k;
}

} // namespace

class RevisionDeleteTest : public RevisionsTest
{
protected:
    // Selects the row and presses Delete, the question answered as given.
    void deleteRow(ScriptRevisionsWindowController& window, int row, int answer)
    {
        selectRow(window, row);
        answerAlerts({answer});
        window.cmdRevisionDelete()->click();
        settle();
    }

    // The keys of the production window's current scenes, read from the store again, in order.
    QList<qint64> currentSceneKeys()
    {
        m_document->displaySceneList(1);
        QList<qint64> keys;
        for (const auto& scene : m_document->scenes())
            keys << scene->sceneID();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // The scene keys no scene row has any more, named by a row of the table's column.
    QList<QVariantList> orphans(const char* table)
    {
        return rows(key("SELECT SceneID FROM ") + key(table) +
                    key(" WHERE SceneID NOT IN (SELECT SceneID FROM tblScene)"));
    }
};

TEST_F(RevisionDeleteTest, NoLeavesEverythingAsItWas)
{
    TwoRevisions k;
    ScriptRevisionsWindowController* window =
        openWindow(FileKind::MainUnit, [&k](ScriptFixture& f) { k = fillTwoRevisions(f); });
    ASSERT_NE(window, nullptr);
    const QStringList before = dump(m_document->thisFileName());
    deleteRow(*window, 1, 1);
    ASSERT_EQ(alerts().size(), 1);
    const AlertRequest& question = alerts().constFirst();
    EXPECT_EQ(question.title, text("MESSAGE77TITLE"));
    EXPECT_EQ(question.message, text("MESSAGE78"));
    EXPECT_EQ(question.button1Caption, text("NO"));
    EXPECT_EQ(question.button2Caption, text("YES"));
    EXPECT_EQ(question.defaultButton, 1);
    EXPECT_EQ(dump(m_document->thisFileName()), before);
    EXPECT_EQ(window->revisionListModel()->rowCount(), 2);
}

TEST_F(RevisionDeleteTest, TheOlderVersionComesBackWithItsNotesAndTheNewScenesGo)
{
    TwoRevisions k;
    ScriptRevisionsWindowController* window =
        openWindow(FileKind::MainUnit, [&k](ScriptFixture& f) { k = fillTwoRevisions(f); });
    ASSERT_NE(window, nullptr);
    deleteRow(*window, 1, 2);
    ASSERT_EQ(alerts().size(), 1) << describe(alerts().constLast());

    EXPECT_EQ(rows(key("SELECT ScriptRevisionID FROM tblScriptRevision")), (QList<QVariantList>{{k.white}}));
    EXPECT_EQ(rows(key("SELECT SceneID, SceneNumber, CurrentVersionFlag FROM tblScene ORDER BY SceneID")),
              (QList<QVariantList>{{k.scene12White, key("12"), 1}, {k.scene14White, key("14"), 1}}));
    EXPECT_EQ(
        rows(key("SELECT SceneID, DepartmentID, ItemsNotes FROM tblSceneCharacterNote "
                 "ORDER BY DepartmentID")),
        (QList<QVariantList>{{k.scene12White, 1, key("wardrobe")}, {k.scene12White, 2, key("white hair")}}));
    EXPECT_EQ(rows(key("SELECT ScriptRevisionID FROM tblEighthsChanged")), (QList<QVariantList>{{k.white}}));
    for (const char* table :
         {"tblScriptPart", "tblCharacterInScene", "tblSceneCredited", "tblSceneCharacterNote"})
        EXPECT_TRUE(orphans(table).isEmpty()) << table;
    EXPECT_EQ(value(key("SELECT count(*) FROM tblScriptPart WHERE SceneID = ?"), {k.scene12White}), 2);

    // The window and the production window show the file as it is now.
    EXPECT_EQ(window->revisionListModel()->rowCount(), 1);
    EXPECT_TRUE(window->lblStatus()->text().isEmpty());
    Production* production = m_document->currentProduction();
    EXPECT_EQ(production->scriptRevisions().size(), 1);
    EXPECT_EQ(production->sceneForID(k.scene12Blue), nullptr);
    EXPECT_EQ(production->sceneForID(k.scene30Blue), nullptr);
    EXPECT_EQ(currentSceneKeys(), (QList<qint64>{k.scene12White, k.scene14White}));
}

TEST_F(RevisionDeleteTest, TheOnlyRevisionGoesWithoutRestoringAnything)
{
    qint64 spare = 0;
    ScriptRevisionsWindowController* window = openWindow(FileKind::MainUnit, [&spare](ScriptFixture& f) {
        const qint64 white = addRevision(f, "WHITE", Imported);
        addChildren(f, addVersion(f, "12", white, true), 0);
        // A version outside every revision carries the number too; it stays as it is.
        spare = addVersion(f, "12", 0, false, 5);
    });
    ASSERT_NE(window, nullptr);
    deleteRow(*window, 0, 2);
    EXPECT_EQ(value(key("SELECT count(*) FROM tblScriptRevision")), 0);
    EXPECT_EQ(rows(key("SELECT SceneID, CurrentVersionFlag FROM tblScene")),
              (QList<QVariantList>{{spare, 0}}));
    for (const char* table : {"tblScriptPart", "tblCharacterInScene", "tblSceneCredited"})
        EXPECT_TRUE(orphans(table).isEmpty()) << table;
    // With no revision left a new one can be added.
    EXPECT_TRUE(window->cmdRevisionAdd()->isEnabled());
    EXPECT_FALSE(window->cmdRevisionDelete()->isEnabled());
}

TEST_F(RevisionDeleteTest, AUnitFileRefusesTheDelete)
{
    ScriptRevisionsWindowController* window =
        openWindow(FileKind::UnitFile, [](ScriptFixture& f) { fillTwoRevisions(f); });
    ASSERT_NE(window, nullptr);
    const QStringList before = dump(m_document->thisFileName());
    deleteRow(*window, 1, 2);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, text("MESSAGE69TITLE"));
    EXPECT_EQ(alerts().constFirst().message, text("SCRIPTREVISIONMAINUNITONLY"));
    EXPECT_EQ(dump(m_document->thisFileName()), before);
    EXPECT_EQ(window->revisionListModel()->rowCount(), 2);
}

TEST_F(RevisionDeleteTest, AFailureOnTheLastStepLeavesEveryTableAsItWas)
{
    TwoRevisions k;
    ScriptRevisionsWindowController* window = openWindow(FileKind::MainUnit, [&k](ScriptFixture& f) {
        k = fillTwoRevisions(f);
        f.exec(key("CREATE TRIGGER refuseRevisionDelete BEFORE DELETE ON tblScriptRevision "
                   "BEGIN SELECT RAISE(ABORT, 'revision kept'); END"));
    });
    ASSERT_NE(window, nullptr);
    const QStringList before = dump(m_document->thisFileName());
    deleteRow(*window, 1, 2);
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().at(1).title, key("Database Error"));
    EXPECT_TRUE(alerts().at(1).message.contains(key("revision kept"))) << describe(alerts().at(1));
    EXPECT_EQ(dump(m_document->thisFileName()), before);

    Production* production = m_document->currentProduction();
    EXPECT_EQ(production->scriptRevisions().size(), 2);
    EXPECT_EQ(window->revisionListModel()->rowCount(), 2);
    EXPECT_TRUE(window->lblStatus()->text().isEmpty());
    if (const auto older = production->sceneForID(k.scene12White)) {
        EXPECT_EQ(older->currentVersionFlag(), 0);
    }
    // The scene list shows the file: blue's versions are still the current ones.
    EXPECT_EQ(currentSceneKeys(), (QList<qint64>{k.scene14White, k.scene12Blue, k.scene30Blue}));
}
