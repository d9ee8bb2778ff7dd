// The editors have no cancel: Done, Escape and the window's close button all close them, and what
// was being typed when they closed is kept exactly as a plain close keeps it.
#include "PreferenceEditorsTestSupport.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/PickListTableModel.h"
#include "app/PickListWindowController.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "ui/SmartListWindowController.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

namespace
{

// Types into three editors (pick list, defaults and smart list) and closes them while the text is
// still in the field, then reads the database to see that it was kept. The closing ways run one
// after another on the same production, so the typed text changes each round and a value left from
// the round before cannot pass. Each editor lives in its own block and is destroyed before its
// result is queried.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

enum class Closing { Done, Escape, TitleBar };

// Closes the editor the user's way while the typing widget has the keyboard.
void closeBy(QDialog& editor, QPushButton* done, QWidget* typing, Closing how)
{
    switch (how) {
    case Closing::Done:
        // click() presses the button without moving the keyboard focus, so the typed text is still
        // uncommitted when closing starts.
        done->click();
        break;
    case Closing::Escape:
        // The key goes to the typing widget, as it would for a user. Qt's cell editors normally
        // take Escape as a wish to discard the text, so this is the way most likely to lose it.
        QTest::keyClick(typing, Qt::Key_Escape);
        break;
    case Closing::TitleBar:
        editor.close();
        break;
    }
    // Runs the events that closing has posted, so that the checks after it see the finished state.
    QCoreApplication::processEvents();
}

void showOnScreen(QDialog& editor)
{
    editor.show();
    editor.activateWindow();
    // A failing ASSERT in a helper returns from the helper alone; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
}

} // namespace

class EditorClosingTest : public PreferenceEditorsTest
{
};

TEST_F(EditorClosingTest, ClosingKeepsWhatIsBeingTyped)
{
    // The scene goes in first because the note needs its row ID as SceneID.
    ASSERT_NE(openProduction([](sqlite3* db) {
                  const qint64 scene = testdb::insertRow(db, s("tblScene"), {{s("SceneNumber"), s("12")}});
                  testdb::insertRow(
                      db, s("tblSceneCharacterNote"),
                      {{s("SceneID"), scene}, {s("DepartmentID"), 4}, {s("ItemsNotes"), s("Cup")}});
              }),
              nullptr);
    Production* store = m_document->currentProduction();
    // Declared outside the loop so that the note outlives the pickers, which are handed a pointer
    // to it.
    Borrowing<SceneCharacterNote> notes(store, &ProductionCache::releaseSceneCharacterNotes);
    store->retainSceneCharacterNote(notes.records(), value(s("SELECT min(SceneCharacterNoteID) FROM "
                                                             "tblSceneCharacterNote"))
                                                         .toLongLong());
    ASSERT_NE(notes.first(), nullptr);
    const struct {
        const char* name;
        Closing how;
    } ways[] = {{"Done", Closing::Done}, {"Escape", Closing::Escape}, {"title bar", Closing::TitleBar}};
    int round = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const QString typed = QStringLiteral("Typed %1").arg(++round);
        {
            PickListWindowController modes(m_document, 10);
            showOnScreen(modes);
            // Row index 1 is the second row, the one the query below finds with SortOrder 2.
            modes.lstItems()->selectRow(1);
            modes.lstItems()->edit(modes.model()->index(1, PickListTableModel::Description));
            // An item view creates its cell editor as a child of the viewport, so it can be found
            // there once edit() has run.
            QLineEdit* cell = modes.lstItems()->viewport()->findChild<QLineEdit*>();
            ASSERT_NE(cell, nullptr);
            cell->selectAll();
            QTest::keyClicks(cell, typed);
            closeBy(modes, modes.cmdDone(), cell, way.how);
            // Checked before the block ends, so it is the closing action and not the destructor
            // that hid the window.
            EXPECT_FALSE(modes.isVisible());
        }
        EXPECT_EQ(value(s("SELECT Description FROM tblCameraModeType WHERE SortOrder = 2")).toString(),
                  typed);
        {
            DefaultsWindowController defaults(m_document);
            showOnScreen(defaults);
            QComboBox* takeTypes = defaults.comboBoxes().at(0);
            takeTypes->setFocus();
            takeTypes->lineEdit()->clear();
            // Rounds 1, 2 and 3 type "Pick Up", "regular" and "Pick Up", so the setting has to
            // change every time. What is stored is the type's key, not the text.
            QTest::keyClicks(takeTypes->lineEdit(), round % 2 ? s("Pick Up") : s("regular"));
            closeBy(defaults, defaults.cmdDone(), takeTypes->lineEdit(), way.how);
            EXPECT_FALSE(defaults.isVisible());
        }
        EXPECT_EQ(
            value(s("SELECT Value FROM tblDefaultSetting WHERE Setting = 'REGULARTAKETYPE'")).toLongLong(),
            round % 2 ? m_keys.pickUp : m_keys.regular);
        {
            SmartListWindowController picker(store, notes.first());
            showOnScreen(picker);
            QLineEdit* field = picker.tfCurrentlySelected();
            field->setFocus();
            // The leading comma starts a new item after the existing ones, so after round 3 the
            // notes read "Cup,Spoon1,Spoon2,Spoon3".
            QTest::keyClicks(field, QStringLiteral(",Spoon%1").arg(round));
            closeBy(picker, picker.cmdDone(), field, way.how);
            EXPECT_FALSE(picker.isVisible());
        }
        QString items = s("Cup");
        for (int i = 1; i <= round; ++i)
            items += QStringLiteral(",Spoon%1").arg(i);
        EXPECT_EQ(value(s("SELECT ItemsNotes FROM tblSceneCharacterNote")).toString(), items);
        // The new name must also have joined the smart list, and once only: a count of 2 would
        // mean that closing stored it twice.
        EXPECT_EQ(value(s("SELECT count(*) FROM tblSmartListItem WHERE ItemType = 4 AND Description = ?"),
                        {QStringLiteral("Spoon%1").arg(round)})
                      .toInt(),
                  1);
    }
    EXPECT_TRUE(alerts().isEmpty());
}
