// The production's editors on a file that may not be changed: they show what is stored, every
// control that would write is off, and nothing reaches the file, not even a write SQLite would
// refuse.
#include "PreferenceEditorsTestSupport.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "app/ColorCodingWindowController.h"
#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/PickListTableModel.h"
#include "app/PickListWindowController.h"
#include "platform/widgets/ColorWell.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "support/StatementTrace.h"
#include "ui/SmartListWindowController.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The title is compared with the marker Document itself defines, so a changed marker needs no
// change here.
bool endsWithMarker(const QDialog& dialog)
{
    return dialog.windowTitle().endsWith(QString::fromLatin1(Document::ReadOnlyMarker));
}

// Works every control of a pick-list editor as a user would.
int workPickList(QDialog& dialog)
{
    // The cast is to a reference, so a dialog of another class throws std::bad_cast here instead
    // of going on with a null pointer.
    auto& editor = dynamic_cast<PickListWindowController&>(dialog);
    EXPECT_TRUE(endsWithMarker(editor)) << editor.windowTitle().toStdString();
    EXPECT_GT(editor.model()->rowCount(), 0) << editor.listType();
    // With a row selected, the buttons cannot be off merely because nothing is selected.
    editor.lstItems()->selectRow(0);
    for (QPushButton* button :
         {editor.cmdAdd(), editor.cmdDelete(), editor.cmdMoveUp(), editor.cmdMoveDown()}) {
        EXPECT_FALSE(button->isEnabled()) << editor.listType() << " " << button->objectName().toStdString();
        // QAbstractButton::click does nothing on a disabled button, so this presses as a user
        // would and must leave no trace.
        button->click();
    }
    // Both ways into a cell are tried: the flags decide whether a view opens an editor, while
    // setData can be called whatever the flags say.
    for (int column = 0; column < PickListTableModel::ColumnCount; ++column) {
        const QModelIndex cell = editor.model()->index(0, column);
        EXPECT_FALSE(editor.model()->flags(cell) & Qt::ItemIsEditable);
        EXPECT_FALSE(editor.model()->setData(cell, s("7")));
    }
    // Called directly, past any control that is switched off; a colour panel must not come up even
    // then.
    editor.selectColor();
    EXPECT_EQ(editor.colorPanel(), nullptr);
    // This call reports nothing here, so a write it caused would show up in the caller's statement
    // trace.
    editor.changeColor(QColor(1, 2, 3));
    editor.cmdDone()->click();
    return QDialog::Accepted;
}

} // namespace

class PreferenceEditorsReadOnlyTest : public PreferenceEditorsTest
{
};

TEST_F(PreferenceEditorsReadOnlyTest, TheEditorsShowTheFileAndWriteNothing)
{
    // Each pass opens a fresh production that is read-only for a different reason, and both must
    // behave alike.
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked for sync" : "from a newer program, opened read-only");
        forgetRequests();
        ASSERT_NE(
            openProduction([locked](sqlite3* db) {
                // The note holds Cup and the smart list holds Plate, both under number 4, so the
                // picker further down has one selected item and one unused item to show.
                const qint64 scene = testdb::insertRow(db, s("tblScene"), {{s("SceneNumber"), s("12")}});
                testdb::insertRow(
                    db, s("tblSceneCharacterNote"),
                    {{s("SceneID"), scene}, {s("DepartmentID"), 4}, {s("ItemsNotes"), s("Cup")}});
                testdb::insertRow(db, s("tblSmartListItem"),
                                  {{s("ItemType"), 4}, {s("Description"), s("Plate")}});
                testdb::exec(db, locked ? s("UPDATE tblProduction SET ProjectLockedForSync = 1")
                                        : s("UPDATE tblProduction SET CorvinaVersion = '99.0.0'"));
            }),
            nullptr);
        ASSERT_TRUE(m_document->isReadOnly());
        // Taken once the production is open, so whatever opening does to the file is already part
        // of the hash.
        const QByteArray before = sha256(productionPath());
        // The hash alone would miss a write that was tried and refused, because the file stays the
        // same; the trace records the statement itself. It is held by pointer so that it can be
        // ended before the document closes.
        auto trace = std::make_unique<StatementTrace>(m_document->database(), StatementTrace::Kept::Writes);

        // An answer of 1 proves that the menu item really ran one editor; with 0 the checks inside
        // workPickList would have been skipped unnoticed.
        for (const qint64 type : {2, 6, 8, 10, 12, 14, 16, 17})
            EXPECT_EQ(perform("manageProductionLists", type, workPickList), 1) << type;
        // List type 0 means the menu item has no submenu choice, so perform passes none.
        EXPECT_EQ(perform("manageProductionColorCodes", 0,
                          [](QDialog& dialog) {
                              auto& editor = dynamic_cast<ColorCodingWindowController&>(dialog);
                              EXPECT_TRUE(endsWithMarker(editor));
                              for (ColorWell* well : editor.wells()) {
                                  EXPECT_FALSE(well->isEnabled());
                                  well->click();
                                  EXPECT_EQ(well->colorDialog(), nullptr);
                                  // setColor works in code even on a disabled well, so this
                                  // imitates a change that got past the control.
                                  well->setColor(QColor(1, 2, 3));
                              }
                              editor.cmdDone()->click();
                              return int(QDialog::Accepted);
                          }),
                  1);
        EXPECT_EQ(perform("manageProductionDefaults", 0,
                          [](QDialog& dialog) {
                              auto& editor = dynamic_cast<DefaultsWindowController&>(dialog);
                              EXPECT_TRUE(endsWithMarker(editor));
                              // fillLists stores the key of the Pick Up row under PICKUPTAKETYPE,
                              // and the box must turn that key back into the row's description.
                              EXPECT_EQ(editor.comboBoxes().at(1)->currentText(), s("Pick Up"));
                              for (QComboBox* box : editor.comboBoxes()) {
                                  EXPECT_FALSE(box->isEnabled());
                                  // Regular is another take type that fillLists wrote, so the text
                                  // is a plausible choice and not one to be turned down as
                                  // unknown.
                                  box->setEditText(s("Regular"));
                              }
                              editor.cmdDone()->click();
                              return int(QDialog::Accepted);
                          }),
                  1);
        {
            // The picker is built directly on the store instead of through a menu. The block ends
            // its life before the document closes, and since notes is declared first, the picker
            // is destroyed before it.
            Production* store = m_document->currentProduction();
            Borrowing<SceneCharacterNote> notes(store, &ProductionCache::releaseSceneCharacterNotes);
            store->retainSceneCharacterNote(
                notes.records(),
                value(s("SELECT min(SceneCharacterNoteID) FROM tblSceneCharacterNote")).toLongLong());
            SmartListWindowController picker(store, notes.first());
            picker.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
            EXPECT_TRUE(endsWithMarker(picker));
            EXPECT_EQ(picker.tfCurrentlySelected()->text(), s("Cup"));
            EXPECT_TRUE(picker.tfCurrentlySelected()->isReadOnly());
            EXPECT_EQ(picker.model()->stringList(), QStringList{s("Plate")});
            // visualRect answers in viewport coordinates, which is why the clicks go to the
            // viewport and not to the list. The window has to be exposed first so that the rows
            // are laid out.
            const QPoint row = picker.lstUnused()->visualRect(picker.model()->index(0)).center();
            QTest::mouseClick(picker.lstUnused()->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseDClick(picker.lstUnused()->viewport(), Qt::LeftButton, {}, row);
            EXPECT_FALSE(picker.cmdDelete()->isEnabled());
            picker.deleteSmartListItem();
            picker.tfCurrentlySelected()->setText(s("Cup,Fork"));
            // QLineEdit::setText clears the modified flag, so it is set again to make the text
            // look typed; otherwise Done could pass over it as unchanged.
            picker.tfCurrentlySelected()->setModified(true);
            picker.cmdDone()->click();
            // The record in memory must be untouched too, not only the file.
            EXPECT_EQ(notes.first()->itemsNotes().value_or(QString()), s("Cup"));
        }

        // The statements are joined and compared with an empty string so that a failure prints
        // each write that was tried.
        EXPECT_EQ(trace->statements().join(s(" | ")).toStdString(), "");
        // Ended while the database is still open, and before closing can add statements of its
        // own; the final hash covers the closing.
        trace.reset();
        EXPECT_TRUE(alerts().isEmpty())
            << (alerts().isEmpty() ? std::string() : describe(alerts().constFirst()));
        m_document->close();
        settle();
        // Cleared so that TearDown does not close the same document again if a later step fails.
        m_document = nullptr;
        EXPECT_EQ(sha256(productionPath()), before);
    }
}
