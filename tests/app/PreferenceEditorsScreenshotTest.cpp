// Pictures of the four editors at a fixed size, from the fixture production.
#include "PreferenceEditorsTestSupport.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "app/ColorCodingWindowController.h"
#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/PickListWindowController.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "support/Screenshot.h"
#include "ui/SmartListWindowController.h"

#include <QTableView>
#include <QTest>

#include <sqlite3.h>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Shows the editor at the fixed size, saves its picture and returns the colour count. The checks
// are EXPECT because ASSERT needs a function that returns void.
int grabbed(QDialog& editor, const char* name)
{
    editor.resize(640, 480);
    editor.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
    const QImage image = screenshot::save(editor, QString::fromLatin1(name));
    EXPECT_FALSE(image.isNull()) << name;
    // An editor whose minimum size is larger than 640 x 480 would not shrink to it, and fails
    // here.
    EXPECT_EQ(image.size(), QSize(640, 480)) << name;
    return screenshot::colours(image, 3, 4);
}

} // namespace

class PreferenceEditorsScreenshotTest : public PreferenceEditorsTest
{
};

TEST_F(PreferenceEditorsScreenshotTest, TheFourEditors)
{
    ASSERT_NE(openProduction([](sqlite3* db) {
                  const qint64 scene = testdb::insertRow(db, s("tblScene"), {{s("SceneNumber"), s("12")}});
                  // John comes before the note and the smart list items because they store his
                  // key.
                  const qint64 john = testdb::insertRow(
                      db, s("tblCharacter"), {{s("CharacterNumber"), 3}, {s("CharacterName"), s("JOHN")}});
                  // Hat is both in this note and among the items below, while Coat is only in the
                  // note, so the picker is pictured with both kinds of selected item.
                  testdb::insertRow(db, s("tblSceneCharacterNote"),
                                    {{s("SceneID"), scene},
                                     {s("CharacterID"), john},
                                     {s("DepartmentID"), 1},
                                     {s("ItemsNotes"), s("Hat,Coat")}});
                  for (const char* item : {"Hat", "Scarf", "Gloves", "Overcoat"})
                      testdb::insertRow(
                          db, s("tblSmartListItem"),
                          {{s("CharacterID"), john}, {s("ItemType"), 1}, {s("Description"), s(item)}});
                  // A third camera after the A and B of fillLists. Only green and alpha are given,
                  // so red and blue keep what the table puts there.
                  testdb::insertRow(db, s("tblCameraType"),
                                    {{s("Description"), s("C")},
                                     {s("SortOrder"), 3},
                                     {s("LineColorGreen"), 160},
                                     {s("LineColorAlpha"), 255}});
              }),
              nullptr);
    {
        // Each editor lives in its own block, so it is gone before the next one is shown and
        // grabbed.
        PickListWindowController cameras(m_document, 8);
        cameras.lstItems()->selectRow(1);
        // A window that painted nothing would yield hardly any colours, so more than 3 are asked
        // for.
        EXPECT_GT(grabbed(cameras, "PickListWindowController"), 3);
    }
    {
        DefaultsWindowController defaults(m_document);
        EXPECT_GT(grabbed(defaults, "DefaultsWindowController"), 3);
    }
    {
        ColorCodingWindowController colours(m_document);
        EXPECT_GT(grabbed(colours, "ColorCodingWindowController"), 3);
    }
    Production* store = m_document->currentProduction();
    // Declared before the picker and therefore destroyed after it, so the picker never outlives
    // the holder of the record it edits.
    Borrowing<SceneCharacterNote> notes(store, &ProductionCache::releaseSceneCharacterNotes);
    store->retainSceneCharacterNote(
        notes.records(),
        value(s("SELECT min(SceneCharacterNoteID) FROM tblSceneCharacterNote")).toLongLong());
    SmartListWindowController picker(store, notes.first());
    EXPECT_GT(grabbed(picker, "SmartListWindowController"), 3);
}
