/*
 * Checks two selection dialogs against a production with four characters and three scenes. The
 * character selector reports through a callback, which receives the chosen rows and a type, while
 * the scene picker reports through the value that exec returns. Both work on records held from the
 * production's cache, so the tests also look at when those records are taken and given back.
 * Because exec blocks, the actions on the picker are queued beforehand and run inside its event
 * loop.
 */
#include "EditorWindowsTestSupport.h"
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "app/Document.h"
#include "editors/CharacterSelectorWindowController.h"
#include "editors/ScenePickerWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "support/Screenshot.h"
#include "support/TestDatabases.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

class ScenePickersTest : public EditorWindowsTest
{
protected:
    // Characters numbered 3, 1, 2 and 4 (in that order of entry) and scenes 12, 13 and 14.
    Document* openCharacters()
    {
        return openProduction([this](ScriptFixture& f) {
            // Entered out of number order, so the sorted list checked later cannot come from the
            // order of entry.
            for (const auto& [number, name] :
                 QList<std::pair<int, const char*>>{{3, "CARLA"}, {1, "ANNA"}, {2, "BEN"}, {4, "DAN"}})
                testdb::insertRow(f.db(), QStringLiteral("tblCharacter"),
                                  {{QStringLiteral("CharacterNumber"), number},
                                   {QStringLiteral("CharacterName"), QString::fromLatin1(name)}});
            for (const char* number : {"12", "13", "14"}) {
                // The size before appending gives the scene orders 1, 2 and 3.
                m_scenes << f.addScene(QString::fromLatin1(number), m_scenes.size() + 1);
                // Each scene gets a part of type 1 as its heading, such as "INT. HOUSE 12 - DAY".
                // The picker shows this text in its second column.
                f.exec(QStringLiteral(
                           "UPDATE tblScriptPart SET PartType = 1, ScriptText = 'INT. HOUSE %1 - DAY' "
                           "WHERE ScriptPartID = %2")
                           .arg(QLatin1String(number))
                           .arg(f.addScriptPart(m_scenes.last(), 1)));
            }
        });
    }
    QList<qint64> m_scenes;
};

TEST_F(ScenePickersTest, TheCharacterSelectorHandsOnTheRowsAndTheType)
{
    ASSERT_TRUE(openCharacters());
    Production* store = m_document->currentProduction();
    // Keeps every call of the callback, so the test can tell a save that was refused (no entry)
    // from one that went through (one entry).
    QList<std::pair<QList<int>, qint64>> calls;
    CharacterSelectorWindowController selector(store, QStringLiteral("12"),
                                               [&calls](const QList<int>& rows, qint64 type) {
                                                   calls.append({rows, type});
                                               });
    EXPECT_EQ(selector.windowTitle(),
              LocalizedStrings::text("SELECTCHARACTERSFORSCENE") + QStringLiteral(" 12"));
    QStringList shown;
    for (int row = 0; row < selector.lstCharacters()->count(); ++row)
        shown << selector.lstCharacters()->item(row)->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1 - ANNA"), QStringLiteral("2 - BEN"),
                                  QStringLiteral("3 - CARLA"), QStringLiteral("4 - DAN")}));
    // The characters are held while the selector is open, and given back when it ends.
    ASSERT_EQ(selector.characters().size(), 4);
    // At least one hold is asked for and not exactly one, since others may be holding the same
    // character.
    EXPECT_GE(selector.characters().first()->userCount(), 1);

    selector.show();
    // Nothing selected: it says so and stays open.
    QTest::mouseClick(selector.cmdSave(), Qt::LeftButton);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, LocalizedStrings::text("MESSAGE103TITLE"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(selector.isVisible());

    // Selected in the order 3, 0, 2 but handed on as 0, 2, 3: the callback gets rows in list
    // order, whatever the order of selection.
    for (const int row : {3, 0, 2})
        selector.lstCharacters()->item(row)->setSelected(true);
    // The segment with id 1 is handed on as type 2, so ids count from 0 and types are one higher.
    QTest::mouseClick(selector.segments()->button(1), Qt::LeftButton);
    QTest::mouseClick(selector.cmdSave(), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().first, (QList<int>{0, 2, 3}));
    EXPECT_EQ(calls.first().second, 2);
    // A save ends the dialog with 1, hides it and empties its list of characters.
    EXPECT_EQ(selector.result(), 1);
    EXPECT_FALSE(selector.isVisible());
    EXPECT_TRUE(selector.characters().isEmpty());
}

TEST_F(ScenePickersTest, TheScenePickerEndsWithTheChosenScenesKey)
{
    ASSERT_TRUE(openCharacters());
    Production* store = m_document->currentProduction();
    // Declared before the pickers that are given its records, so it is destroyed after them and
    // the scenes outlast their use.
    Borrowing<Scene> scenes(store, &ProductionCache::releaseScenes);
    store->retainScenesCurrent(scenes.records());
    ASSERT_EQ(scenes.records().size(), 3);
    // One way of ending the picker, with the value exec must then return: the scene's key for a
    // choice and 0 for leaving without one.
    struct Case {
        const char* name;
        std::function<void(ScenePickerWindowController&)> act;
        qint64 result;
    };
    const QList<Case> cases = {
        {"double click on the second row",
         [](ScenePickerWindowController& picker) {
             QTableWidget* table = picker.lstScenes();
             // The point lies in row 1, the second scene, whose key is the expected result. The
             // first row would not show whether the picker uses the row that was clicked.
             const QPoint at = table->visualItemRect(table->item(1, 0)).center();
             QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
             QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
         },
         scenes.records().at(1)->sceneID()},
        {"cancel", [](ScenePickerWindowController& picker) { picker.cmdCancel()->click(); }, 0},
        {"closed", [](ScenePickerWindowController& picker) { picker.close(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenePickerWindowController picker(scenes.records());
        EXPECT_FALSE(picker.cmdSelect()->isEnabled());
        EXPECT_EQ(picker.lstScenes()->item(0, 0)->text(), QStringLiteral("12"));
        EXPECT_EQ(picker.lstScenes()->item(0, 1)->text(), QStringLiteral("INT. HOUSE 12 - DAY"));
        // A zero timer fires only once exec has started its event loop. Calling the action
        // directly would end the dialog before it was running, and exec would then wait for input
        // that does not come.
        QTimer::singleShot(0, &picker, [&] { c.act(picker); });
        EXPECT_EQ(picker.exec(), c.result);
    }
    // An empty list opens too, and only cancelling ends it.
    ScenePickerWindowController empty({});
    EXPECT_EQ(empty.lstScenes()->rowCount(), 0);
    // Clicking a disabled button does nothing in Qt, so the picker stays usable and is then ended
    // by the queued Cancel.
    empty.cmdSelect()->click();
    EXPECT_FALSE(empty.cmdSelect()->isEnabled());
    QTimer::singleShot(0, &empty, [&empty] { empty.cmdCancel()->click(); });
    EXPECT_EQ(empty.exec(), 0);
}

TEST_F(ScenePickersTest, Screenshots)
{
    ASSERT_TRUE(openCharacters());
    Production* store = m_document->currentProduction();
    // The callback is left empty because nothing is saved here; the dialog is only drawn.
    CharacterSelectorWindowController selector(store, QStringLiteral("12"), {});
    selector.lstCharacters()->item(1)->setSelected(true);
    const QImage selectorImage =
        screenshot::save(selector, QStringLiteral("CharacterSelectorWindowController"));
    EXPECT_GT(screenshot::colours(selectorImage), 2);
    Borrowing<Scene> scenes(store, &ProductionCache::releaseScenes);
    store->retainScenesCurrent(scenes.records());
    ScenePickerWindowController picker(scenes.records());
    // A row is selected so that the picture shows the picker with a choice made.
    picker.lstScenes()->selectRow(0);
    const QImage pickerImage = screenshot::save(picker, QStringLiteral("ScenePickerWindowController"));
    EXPECT_GT(screenshot::colours(pickerImage), 2);
}
