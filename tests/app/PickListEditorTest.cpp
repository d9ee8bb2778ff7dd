// The pick-list editor: which list each list type shows in which form, adding, the delete rules,
// moving, the all-or-nothing commands, the camera-line colour panel and the menus that open it.
#include "PreferenceEditorsTestSupport.h"
#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "app/Document.h"
#include "app/PickListTableModel.h"
#include "app/PickListWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/ModalDialog.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/StatementTrace.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QColorDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

namespace
{

// Decodes as UTF-8, which matters for the ellipsis in the menu test; the other literals passed
// here are plain ASCII.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Expected texts are looked up by key in the localized strings, so the tests hold whatever the
// wording is and fail when an editor uses another key.
QString t(const char* key)
{
    return LocalizedStrings::text(key);
}

// The descriptions the table shows, top to bottom.
QStringList shown(const PickListWindowController& editor)
{
    QStringList texts;
    // Reads through the view's own model, so row numbers taken from this list can be handed to
    // selectOnly and mean the same rows.
    const QAbstractItemModel* model = editor.lstItems()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, PickListTableModel::Description).data().toString();
    return texts;
}

// Qt reports a row here if all its columns are selected, and promises no order. The tests compare
// against single-row lists, so the order does not matter.
QList<int> selectedRows(const PickListWindowController& editor)
{
    QList<int> found;
    for (const QModelIndex& index : editor.lstItems()->selectionModel()->selectedRows())
        found << index.row();
    return found;
}

// Delete and the two Move buttons stay disabled until a row is selected, and click() on a disabled
// button does nothing. A test therefore has to call this before it clicks one of them.
void selectOnly(PickListWindowController& editor, int row)
{
    editor.lstItems()->selectRow(row);
}

// The line edit of the cell being edited, or null.
QLineEdit* cellEditor(const PickListWindowController& editor)
{
    // Qt places cell editors in the viewport and destroys a closed one later, so a finished editor
    // may still be found and is skipped by its hidden flag. isHidden looks at the widget's own
    // flag, so this also works in a window that was never shown, where isVisible would be false.
    for (QLineEdit* line : editor.lstItems()->viewport()->findChildren<QLineEdit*>())
        if (!line->isHidden())
            return line;
    return nullptr;
}

// Expects the description in column 0 and the sort order in column 1. A NULL description becomes
// an empty string, as it does in modesInMemory, so the two results can be compared directly.
QList<std::pair<QString, qint64>> modeRows(const QList<QVariantList>& rows)
{
    QList<std::pair<QString, qint64>> found;
    for (const QVariantList& row : rows)
        found.append({row.at(0).toString(), row.at(1).toLongLong()});
    return found;
}

} // namespace

// Gives the camera modes in one shape from two places, the database and the loaded production.
// Comparing both shows that a command changed the two alike, or after a failure left both alone.
class PickListEditorTest : public PreferenceEditorsTest
{
protected:
    // The camera modes as stored, by sort order: description and sort order.
    QList<std::pair<QString, qint64>> storedModes() const
    {
        // Equal sort orders are settled by the key, so the result has one fixed order even where a
        // setup creates ties.
        return modeRows(rows(s("SELECT Description, SortOrder FROM tblCameraModeType ORDER BY SortOrder, "
                               "CameraModeTypeID")));
    }
    QList<std::pair<QString, qint64>> modesInMemory() const
    {
        QList<std::pair<QString, qint64>> found;
        // The modes are taken in the order the list holds them, without sorting. A list with the
        // right numbers in the wrong order therefore still differs from storedModes.
        for (const auto& mode : m_document->currentProduction()->pickLists()->cameraModeTypes())
            found.append({mode->description().value_or(QString()), mode->sortOrder()});
        return found;
    }
};

// The type number and the form together choose the list. A number that belongs to the other form,
// such as 1 in a production or 2 in the master, must give an empty editor and not the other form's
// list.
TEST_F(PickListEditorTest, EachListTypeShowsItsListInItsFormAndOtherNumbersNone)
{
    const QString master = makeMaster();
    ASSERT_NE(openProduction(), nullptr);
    // A null label stands for an empty list label and a null first for no first row to compare.
    // The flags color and zone tell whether that column is visible, and moves whether the Up and
    // Down buttons are.
    struct Case {
        qint64 type;
        bool master;
        int rows;
        const char* label;
        const char* first;
        bool color, zone, moves;
    };
    // For example, type 7 in the master has two rows beginning with "A", shows the colour column,
    // hides the zone column and keeps the Move buttons. The buttons are hidden for type 17 in a
    // production, whose order comes from the title; the editors without a list still show them.
    const Case cases[] = {
        {1, true, 7, "MASTERPARTICIPANTTYPES", "Producer", false, false, true},
        {2, false, 7, "PARTICIPANTTYPES", "Producer", false, false, true},
        {5, true, 2, "MASTERCLIPSELECTTYPES", "BSF", false, false, true},
        {6, false, 2, "CLIPSELECTTYPES", "BSF", false, false, true},
        {7, true, 2, "MASTERCAMERATYPES", "A", true, false, true},
        {8, false, 2, "CAMERATYPES", "A", true, false, true},
        {9, true, 2, "MASTERCAMERAMODETYPES", "Sticks", false, false, true},
        {10, false, 2, "CAMERAMODETYPES", "Sticks", false, false, true},
        {11, true, 2, "MASTERSHOTLOOKTYPES", "wide", false, true, true},
        {12, false, 2, "SHOTLOOKTYPES", "wide", false, true, true},
        {13, true, 2, "MASTERFILMSTOCKTYPES", "5219", false, false, true},
        {14, false, 2, "FILMSTOCKTYPES", "5219", false, false, true},
        {15, true, 2, "MASTERSHUTTERANGLETYPES", "180", false, false, true},
        {16, false, 2, "SHUTTERANGLETYPES", "180", false, false, true},
        // Int/ext words by title.
        {17, false, 2, "INTEXTTYPES", "EXT.", false, false, false},
        // No list: numbers that are none, and numbers of the other form.
        {0, false, 0, nullptr, nullptr, false, false, true},
        {3, false, 0, nullptr, nullptr, false, false, true},
        {4, true, 0, nullptr, nullptr, false, false, true},
        {18, false, 0, nullptr, nullptr, false, false, true},
        {1, false, 0, nullptr, nullptr, false, false, true},
        {2, true, 0, nullptr, nullptr, false, false, true},
        {17, true, 0, nullptr, nullptr, false, false, true},
    };
    // Hashed once around the whole loop, so opening, clicking and closing in any of the cases must
    // leave the production file identical byte for byte.
    const QByteArray productionBefore = sha256(productionPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.master ? " master" : " production"));
        // The first constructor argument picks the form: the application for the master, the
        // document for a production. A pointer is used because the form is known only at run time
        // and because the empty editors are destroyed early below.
        std::unique_ptr<PickListWindowController> editor =
            c.master ? std::make_unique<PickListWindowController>(&app(), c.type)
                     : std::make_unique<PickListWindowController>(m_document, c.type);
        // The tester checks the model when it is attached and again on the model's signals. With
        // Fatal a broken model contract ends the test program at once instead of adding a failure.
        QAbstractItemModelTester tester(editor->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(editor->windowTitle(), t(c.master ? "MASTERPREFERENCES" : "PRODUCTIONPREFERENCES"));
        EXPECT_EQ(editor->lblInstruction()->text(),
                  t(c.master ? "MASTERPREFERENCESMESSAGE" : "PRODUCTIONPREFERENCESMESSAGE"));
        EXPECT_EQ(editor->lblList()->text(), c.label ? t(c.label) : QString());
        // This has to be an assertion that stops the test, because the next check takes the first
        // shown row and an empty list has none.
        ASSERT_EQ(editor->model()->rowCount(), c.rows);
        if (c.first) {
            EXPECT_EQ(shown(*editor).constFirst(), s(c.first));
        }
        EXPECT_EQ(editor->lstItems()->isColumnHidden(PickListTableModel::SelectColor), !c.color);
        EXPECT_EQ(editor->lstItems()->isColumnHidden(PickListTableModel::SelectZone), !c.zone);
        // isHidden is asked instead of isVisible because the window is never shown here, so
        // isVisible would be false for both buttons in all cases.
        EXPECT_EQ(editor->cmdMoveUp()->isHidden(), !c.moves);
        EXPECT_EQ(editor->cmdMoveDown()->isHidden(), !c.moves);
        // Without a list all four commands have to be harmless, whether their button is disabled
        // or the click is ignored. The check for no alerts at the end also covers Delete, which
        // must not ask about an item that does not exist.
        if (c.rows == 0) {
            const QByteArray masterBefore = sha256(master);
            for (QPushButton* button :
                 {editor->cmdAdd(), editor->cmdDelete(), editor->cmdMoveUp(), editor->cmdMoveDown()})
                button->click();
            editor->done(QDialog::Accepted);
            // Destroyed before the second hash, so that a write made while closing or destroying
            // the editor would be noticed too.
            editor.reset();
            EXPECT_EQ(sha256(master), masterBefore);
        }
    }
    EXPECT_EQ(sha256(productionPath()), productionBefore);
    EXPECT_TRUE(alerts().isEmpty());
}

// The new sort order is the last one plus one, not the number of items plus one. With three modes
// ending at 7 the new one gets 8, where counting would give 4; an empty list starts at 1.
TEST_F(PickListEditorTest, AddPlacesTheNewItemAfterTheLastSortOrderAndBeginsItsEditing)
{
    // Dolly moves to 7 and Crane enters at 3 while Sticks stays at 1. The gaps make the item count
    // differ from the last sort order, and Crane is stored last though it belongs in the middle.
    ASSERT_NE(openProduction([](sqlite3* db) {
                  testdb::exec(db,
                               s("DELETE FROM tblFilmStockType; UPDATE tblCameraModeType SET SortOrder = 7 "
                                 "WHERE Description = 'Dolly'"));
                  testdb::insertRow(db, s("tblCameraModeType"),
                                    {{s("Description"), s("Crane")}, {s("SortOrder"), 3}});
              }),
              nullptr);
    struct Case {
        qint64 type;
        const char* table;
        const char* key;
        qint64 sortOrder;
    };
    // An empty list; three items whose last sort order is 7 (stored 1, 3, 7: loaded as 1, 3, 7).
    const Case cases[] = {{14, "tblFilmStockType", "FilmStockTypeID", 1},
                          {10, "tblCameraModeType", "CameraModeTypeID", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        PickListWindowController editor(m_document, c.type);
        QAbstractItemModelTester tester(editor.model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        const int before = editor.model()->rowCount();
        editor.cmdAdd()->click();
        ASSERT_EQ(editor.model()->rowCount(), before + 1);
        // The row with the highest key is taken as the new one. It is read while the editor is
        // still open, which shows that Add stores the item at once and does not wait for the
        // editing or for Done.
        EXPECT_EQ(
            value(
                QStringLiteral("SELECT SortOrder FROM %1 ORDER BY %2 DESC LIMIT 1").arg(s(c.table), s(c.key)))
                .toLongLong(),
            c.sortOrder);
        // The old row count is also the index of the appended row: with three modes the new one is
        // row 3. It must be current, selected and in editing, so that the user can type its name
        // straight away.
        EXPECT_EQ(editor.lstItems()->currentIndex().row(), before);
        EXPECT_EQ(selectedRows(editor), QList<int>{before});
        EXPECT_NE(cellEditor(editor), nullptr);
        editor.done(QDialog::Accepted);
    }

    // A new shot look is in zone 1, a new camera type black and opaque.
    {
        // Both lists start with two items, so the added one is row 2 in each.
        PickListWindowController looks(m_document, 12);
        looks.cmdAdd()->click();
        EXPECT_EQ(looks.model()->index(2, PickListTableModel::SelectZone).data().toString(), s("1"));
        looks.done(QDialog::Accepted);
        PickListWindowController cameras(m_document, 8);
        cameras.cmdAdd()->click();
        // The colour is carried by the cell's background brush and not by its text, so it is read
        // through BackgroundRole. The alpha is compared as well, since a transparent black would
        // look like no colour.
        EXPECT_EQ(cameras.model()
                      ->index(2, PickListTableModel::SelectColor)
                      .data(Qt::BackgroundRole)
                      .value<QBrush>()
                      .color(),
                  QColor(0, 0, 0, 255));
        cameras.done(QDialog::Accepted);
    }

    // An int/ext word is typed upper-cased; the list is sorted by title when a word is added, not
    // after an edit.
    PickListWindowController words(m_document, 17);
    // Unlike the loop above, this part sends a key to the cell editor, so the window is shown and
    // exposed first.
    words.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&words));
    words.cmdAdd()->click();
    // A new word has an empty title, which sorts before the others. It therefore appears at row 0
    // and not at the end as in the lists with a sort order.
    EXPECT_EQ(shown(words), (QStringList{QString(), s("EXT."), s("INT.")}));
    QLineEdit* typing = cellEditor(words);
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(words.lstItems()->currentIndex().row(), 0);
    // The lower-case text is put in as a whole, so the upper-casing must not depend on single key
    // presses.
    typing->setText(s("int./ext."));
    QTest::keyClick(typing, Qt::Key_Return);
    // Qt commits a cell on Return through a queued call, so pending events have to run before the
    // table and the database are read.
    settle();
    // The edited word stays at row 0 although "INT./EXT." belongs after "INT."; the row does not
    // jump away under the user. The next Add sorts it to the end.
    EXPECT_EQ(shown(words), (QStringList{s("INT./EXT."), s("EXT."), s("INT.")}));
    EXPECT_EQ(value(s("SELECT count(*) FROM tblIntExt WHERE Title = 'INT./EXT.'")).toInt(), 1);
    words.cmdAdd()->click();
    EXPECT_EQ(shown(words), (QStringList{QString(), s("EXT."), s("INT."), s("INT./EXT.")}));
    words.done(QDialog::Accepted);
    EXPECT_TRUE(alerts().isEmpty());
}

// Two reasons refuse a deletion: something in the production refers to the item, or it is one of
// the first five participant types, which are kept even where this setup adds no user for them.
TEST_F(PickListEditorTest, AnItemInUseOrNamedByTheDefaultsIsNotDeleted)
{
    const QString master = makeMaster();
    ASSERT_NE(
        openProduction([](sqlite3* db) {
            // Grip is the type at row 5, just behind the five that are always kept, so its refusal
            // comes from the participant added here.
            const qint64 grip = testdb::scalar(db, s("SELECT ParticipantTypeID FROM tblParticipantType "
                                                     "WHERE Description = 'Grip'"))
                                    .toLongLong();
            testdb::insertRow(db, s("tblParticipant"), {{s("ParticipantTypeID"), grip}});
            // The setups below take the lowest key of a list, which belongs to the item the cases
            // select as row 0.
            const auto key = [db](const char* sql) { return testdb::scalar(db, s(sql)).toLongLong(); };
            // One camera uses both its type and its mode, and the camera setting below likewise
            // uses a shot look and a shutter angle. Each of the two references has to be found by
            // its own list's check.
            testdb::insertRow(
                db, s("tblCamera"),
                {{s("CameraTypeID"), key("SELECT min(CameraTypeID) FROM tblCameraType")},
                 {s("CameraModeID"), key("SELECT min(CameraModeTypeID) FROM tblCameraModeType")}});
            testdb::insertRow(db, s("tblClip"),
                              {{s("SelectTypeID"), key("SELECT min(SelectTypeID) FROM tblSelectType")}});
            testdb::insertRow(
                db, s("tblCameraSetting"),
                {{s("ShotLookID"), key("SELECT min(ShotLookTypeID) FROM tblShotLookType")},
                 {s("ShutterAngleID"), key("SELECT min(ShutterAngleTypeID) FROM tblShutterAngleType")}});
            testdb::insertRow(db, s("tblCameraRoll"),
                              {{s("FilmStockID"), key("SELECT min(FilmStockTypeID) FROM tblFilmStockType")}});
            // A wish-list scene (no number, not current) is the only user of EXT.
            testdb::insertRow(db, s("tblScene"),
                              {{s("SceneNumber"), QString()},
                               {s("CurrentVersionFlag"), 0},
                               {s("IntExtID"), key("SELECT IntExtID FROM tblIntExt WHERE Title = 'EXT.'")}});
        }),
        nullptr);
    struct Case {
        const char* name;
        bool master;
        qint64 type;
        int row;
        const char* title;
        const char* message;
    };
    // Participant types share one title but have two messages: MESSAGE44 for rows 0 to 4 and
    // MESSAGE45 for row 5, which is in use. The other lists use a title and message of their own.
    const Case cases[] = {
        {"master producer", true, 1, 0, "MESSAGE44TITLE", "MESSAGE44"},
        {"master director", true, 1, 1, "MESSAGE44TITLE", "MESSAGE44"},
        {"master supervisor", true, 1, 2, "MESSAGE44TITLE", "MESSAGE44"},
        {"master editor", true, 1, 3, "MESSAGE44TITLE", "MESSAGE44"},
        {"master DP", true, 1, 4, "MESSAGE44TITLE", "MESSAGE44"},
        {"producer", false, 2, 0, "MESSAGE44TITLE", "MESSAGE44"},
        {"director", false, 2, 1, "MESSAGE44TITLE", "MESSAGE44"},
        {"supervisor", false, 2, 2, "MESSAGE44TITLE", "MESSAGE44"},
        {"editor", false, 2, 3, "MESSAGE44TITLE", "MESSAGE44"},
        {"DP", false, 2, 4, "MESSAGE44TITLE", "MESSAGE44"},
        {"participant's type", false, 2, 5, "MESSAGE44TITLE", "MESSAGE45"},
        {"camera's type", false, 8, 0, "MESSAGE35TITLE", "MESSAGE35"},
        {"clip's select type", false, 6, 0, "MESSAGE38TITLE", "MESSAGE38"},
        {"camera's mode", false, 10, 0, "MESSAGE32TITLE", "MESSAGE32"},
        {"setting's shot look", false, 12, 0, "MESSAGE48TITLE", "MESSAGE48"},
        {"roll's film stock", false, 14, 0, "MESSAGE41TITLE", "MESSAGE41"},
        {"setting's shutter angle", false, 16, 0, "MESSAGE51TITLE", "MESSAGE51"},
        {"wish-list scene's int/ext", false, 17, 0, "MESSAGE30TITLE", "MESSAGE30"},
    };
    // Taken once before the loop and compared after it, so a refusal that wrote anything in either
    // file would be caught, even if the table looked unchanged.
    const QByteArray productionBefore = sha256(productionPath());
    const QByteArray masterBefore = sha256(master);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the alerts of the case before, or the count of one below would not hold.
        forgetRequests();
        // The confirmation would be answered Yes: only the refusal may keep the item.
        answerAlerts({2});
        std::unique_ptr<PickListWindowController> editor =
            c.master ? std::make_unique<PickListWindowController>(&app(), c.type)
                     : std::make_unique<PickListWindowController>(m_document, c.type);
        const QStringList before = shown(*editor);
        selectOnly(*editor, c.row);
        editor->cmdDelete()->click();
        // Exactly one alert means that the refusal came in place of the confirmation and not
        // before or after it.
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().constFirst().title, t(c.title)) << describe(alerts().constFirst());
        EXPECT_EQ(alerts().constFirst().message, t(c.message));
        EXPECT_EQ(alerts().constFirst().button1Caption, t("OK"));
        // An empty second caption means OK is the sole button: the alert informs and leaves
        // nothing to decide.
        EXPECT_TRUE(alerts().constFirst().button2Caption.isEmpty());
        EXPECT_EQ(shown(*editor), before);
        editor->done(QDialog::Accepted);
        answerAlerts({});
    }
    EXPECT_EQ(sha256(productionPath()), productionBefore);
    EXPECT_EQ(sha256(master), masterBefore);
}

TEST_F(PickListEditorTest, OnlyYesDeletesAndTheRestAreNumberedAgain)
{
    const QString master = makeMaster();
    ASSERT_NE(openProduction([](sqlite3* db) {
                  // Sticks and Dolly go from 1 and 2 to 3 and 6. With Crane at 7 and H/H at 9 none
                  // of the modes that remain already has its final number.
                  testdb::exec(db, s("UPDATE tblCameraModeType SET SortOrder = SortOrder * 3"));
                  testdb::insertRow(db, s("tblCameraModeType"),
                                    {{s("Description"), s("Crane")}, {s("SortOrder"), 7}});
                  testdb::insertRow(db, s("tblCameraModeType"),
                                    {{s("Description"), s("H/H")}, {s("SortOrder"), 9}});
                  testdb::insertRow(db, s("tblIntExt"), {{s("Title"), s("I/E")}});
              }),
              nullptr);
    // A camera type of the master (a production's camera uses its key) is asked about and goes.
    {
        PickListWindowController cameras(&app(), 7);
        selectOnly(cameras, 0);
        // Answers are button numbers: 1 is No and 2 is Yes, as the captions checked below show.
        answerAlerts({1});
        cameras.cmdDelete()->click();
        EXPECT_EQ(shown(cameras), (QStringList{s("A"), s("B")}));
        answerAlerts({2});
        // Clicked without selecting again, so this also relies on the selection surviving a No.
        cameras.cmdDelete()->click();
        EXPECT_EQ(shown(cameras), QStringList{s("B")});
        cameras.done(QDialog::Accepted);
    }
    ASSERT_EQ(alerts().size(), 2);
    for (const AlertRequest& asked : alerts()) {
        EXPECT_EQ(asked.title, t("MESSAGE37TITLE"));
        EXPECT_EQ(asked.message, t("MESSAGE36"));
        EXPECT_EQ(asked.button1Caption, t("NO"));
        EXPECT_EQ(asked.button2Caption, t("YES"));
        // The default button is No, so accepting the default keeps the item.
        EXPECT_EQ(asked.defaultButton, 1);
    }
    // Read from the master file after the editor has closed. The joined text is just "B", without
    // a comma, so one single row is left.
    EXPECT_EQ(valueOf(master, s("SELECT group_concat(Description) FROM tblCameraType")).toString(), s("B"));

    // The second of four camera modes (sort orders 3, 6, 7, 9): the rest are 1, 2, 3.
    forgetRequests();
    answerAlerts({2});
    {
        PickListWindowController modes(m_document, 10);
        selectOnly(modes, 1);
        modes.cmdDelete()->click();
        modes.done(QDialog::Accepted);
    }
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, t("MESSAGE33TITLE"));
    // Dolly with 6 is gone, and the remaining 3, 7 and 9 become 1, 2 and 3 in their old order.
    EXPECT_EQ(storedModes(),
              (QList<std::pair<QString, qint64>>{{s("Sticks"), 1}, {s("Crane"), 2}, {s("H/H"), 3}}));
    EXPECT_EQ(modesInMemory(), storedModes());

    // An int/ext word goes alone: nothing else is written.
    forgetRequests();
    answerAlerts({2});
    {
        PickListWindowController words(m_document, 17);
        ASSERT_EQ(shown(words), (QStringList{s("EXT."), s("I/E"), s("INT.")}));
        // Tracing starts after the editor has loaded and keeps writes alone. A renumbering would
        // show up as an UPDATE next to the one DELETE.
        StatementTrace trace(m_document->database(), StatementTrace::Kept::Writes);
        // Row 1 is "I/E", which the setup added and nothing refers to, so the deletion is not
        // refused.
        selectOnly(words, 1);
        words.cmdDelete()->click();
        EXPECT_EQ(trace.statements(), QStringList{s("DELETE FROM tblIntExt WHERE IntExtID=?")});
        EXPECT_EQ(shown(words), (QStringList{s("EXT."), s("INT.")}));
        words.done(QDialog::Accepted);
    }
    EXPECT_EQ(alerts().constFirst().title, t("MESSAGE52TITLE"));
    EXPECT_EQ(alerts().constFirst().message, t("MESSAGE52"));
}

TEST_F(PickListEditorTest, MovesStayInsideTheListAndNumberItAgain)
{
    // Leaves Sticks at 4, Dolly at 8 and Crane at 9, so a move that merely swapped two numbers
    // would not give 1, 2, 3. A single film stock remains, for the case where neither direction is
    // possible.
    ASSERT_NE(openProduction([](sqlite3* db) {
                  testdb::exec(db, s("UPDATE tblCameraModeType SET SortOrder = SortOrder * 4"));
                  testdb::insertRow(db, s("tblCameraModeType"),
                                    {{s("Description"), s("Crane")}, {s("SortOrder"), 9}});
                  testdb::exec(db, s("DELETE FROM tblFilmStockType WHERE Description = '5207'"));
              }),
              nullptr);
    struct Case {
        qint64 type;
        int row;
        bool up, down;
    };
    // Camera modes hold three rows, film stocks one.
    const Case cases[] = {
        {10, 0, false, true}, {10, 1, true, true}, {10, 2, true, false}, {14, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " row " << c.row);
        PickListWindowController editor(m_document, c.type);
        // A fresh editor has no selection, so the three commands that act on a row are off. Delete
        // then needs a selection and nothing more, while the moves also need a neighbour on their
        // side.
        EXPECT_FALSE(editor.cmdDelete()->isEnabled());
        EXPECT_FALSE(editor.cmdMoveUp()->isEnabled());
        EXPECT_FALSE(editor.cmdMoveDown()->isEnabled());
        selectOnly(editor, c.row);
        EXPECT_TRUE(editor.cmdDelete()->isEnabled());
        EXPECT_EQ(editor.cmdMoveUp()->isEnabled(), c.up);
        EXPECT_EQ(editor.cmdMoveDown()->isEnabled(), c.down);
        editor.done(QDialog::Accepted);
    }

    PickListWindowController modes(m_document, 10);
    QAbstractItemModelTester tester(modes.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    selectOnly(modes, 0);
    modes.cmdMoveDown()->click();
    // Sticks and Dolly change places, and Crane, which did not move, still goes from 9 to 3
    // because the whole list is numbered again.
    EXPECT_EQ(storedModes(),
              (QList<std::pair<QString, qint64>>{{s("Dolly"), 1}, {s("Sticks"), 2}, {s("Crane"), 3}}));
    // The selection follows the moved item and not the row number, so the second click moves
    // Sticks again instead of bringing Dolly back.
    EXPECT_EQ(selectedRows(modes), QList<int>{1});
    modes.cmdMoveDown()->click();
    EXPECT_EQ(shown(modes), (QStringList{s("Dolly"), s("Crane"), s("Sticks")}));
    EXPECT_EQ(selectedRows(modes), QList<int>{2});
    // Sticks is now last, so the button has to switch off after the move itself, without a new
    // selection.
    EXPECT_FALSE(modes.cmdMoveDown()->isEnabled());
    modes.cmdMoveUp()->click();
    EXPECT_EQ(storedModes(),
              (QList<std::pair<QString, qint64>>{{s("Dolly"), 1}, {s("Sticks"), 2}, {s("Crane"), 3}}));
    EXPECT_EQ(modesInMemory(), storedModes());
    modes.done(QDialog::Accepted);
}

TEST_F(PickListEditorTest, AFailedRenumberingLeavesTheListAsItWas)
{
    // Four camera modes with room between their sort orders, so renumbering writes every one; the
    // third write is refused.
    ASSERT_NE(openProduction([](sqlite3* db) {
                  // Gives 10 and 20, followed by 30 and 40 below. The trigger counts updates in a
                  // table of its own and aborts the third. Deleting Sticks leaves three rows to
                  // renumber, so both commands reach that third write.
                  testdb::exec(db, s("UPDATE tblCameraModeType SET SortOrder = SortOrder * 10"));
                  testdb::insertRow(db, s("tblCameraModeType"),
                                    {{s("Description"), s("Crane")}, {s("SortOrder"), 30}});
                  testdb::insertRow(db, s("tblCameraModeType"),
                                    {{s("Description"), s("H/H")}, {s("SortOrder"), 40}});
                  testdb::exec(
                      db,
                      s("CREATE TABLE Saves (n INTEGER); INSERT INTO Saves VALUES (0); "
                        "CREATE TRIGGER refuseThirdSave BEFORE UPDATE ON tblCameraModeType BEGIN "
                        "UPDATE Saves SET n = n + 1; "
                        "SELECT RAISE(ABORT, 'the third save is refused') WHERE (SELECT n FROM Saves) >= 3; "
                        "END"));
              }),
              nullptr);
    // The expected state is read once, before both passes. The second pass thus also shows that
    // the first left nothing behind.
    const QList<std::pair<QString, qint64>> stored = storedModes();
    const QByteArray before = sha256(productionPath());
    // The counter lies in the same database, so undoing the whole command also sets it back to 0.
    // Without that the second pass would not begin from the same state.
    for (const bool deleting : {true, false}) {
        SCOPED_TRACE(deleting ? "delete" : "move");
        forgetRequests();
        // Yes is needed for the deletion to get as far as writing; the move asks nothing.
        answerAlerts({2});
        PickListWindowController modes(m_document, 10);
        const QStringList rowsBefore = shown(modes);
        selectOnly(modes, 0);
        (deleting ? modes.cmdDelete() : modes.cmdMoveDown())->click();
        // The deletion also leaves its confirmation among the alerts, so the database errors are
        // picked out before they are counted.
        const QStringList errors = databaseErrors(alerts());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.constFirst().contains(s("the third save is refused")))
            << errors.constFirst().toStdString();
        EXPECT_EQ(shown(modes), rowsBefore);
        EXPECT_EQ(modesInMemory(), stored);
        // A mode that stayed marked as changed could be written by a later save, which would bring
        // part of the failed numbering into the file.
        for (const auto& mode : m_document->currentProduction()->pickLists()->cameraModeTypes())
            EXPECT_FALSE(mode->isDirty());
        modes.done(QDialog::Accepted);
        // Checked again after closing, since Done must not store what the failed command tried to
        // set.
        EXPECT_EQ(storedModes(), stored);
    }
    // Byte equality also covers the trigger's counter, which the checks of the camera modes do not
    // look at.
    EXPECT_EQ(sha256(productionPath()), before);
}

TEST_F(PickListEditorTest, TheColourPanelColoursTheSelectedCameraTypeAndTellsThePane)
{
    ASSERT_NE(openProduction(), nullptr);
    QList<std::pair<QString, QObject*>> posted;
    // Records each notification with its object, so the test can check how many were sent as well
    // as what they were. The lambda refers to the local list, which is why the connection is cut
    // at the end.
    const auto listening = QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted,
                                            [&](const QString& name, QObject* object, const QVariantMap&) {
                                                posted.append({name, object});
                                            });
    PickListWindowController cameras(m_document, 8);
    cameras.resize(640, 480);
    cameras.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cameras));
    selectOnly(cameras, 0);
    const QModelIndex swatch = cameras.model()->index(0, PickListTableModel::SelectColor);
    // A real click on the cell's centre opens the panel. visualRect is in viewport coordinates, so
    // the event goes to the viewport and not to the table.
    QTest::mouseClick(cameras.lstItems()->viewport(), Qt::LeftButton, {},
                      cameras.lstItems()->visualRect(swatch).center());
    QColorDialog* panel = cameras.colorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_EQ(panel->currentColor(), QColor(10, 20, 30, 255));
    // Loading the stored colour into the panel is not a change and must not be announced as one.
    EXPECT_TRUE(posted.isEmpty());

    // A lambda, so that every call reads the database anew.
    const auto storedA = [this] {
        return rows(s("SELECT LineColorRed, LineColorGreen, LineColorBlue, LineColorAlpha FROM tblCameraType "
                      "WHERE Description = 'A'"));
    };
    // The panel picks whole numbers, which come back as they are.
    panel->setCurrentColor(QColor(200, 20, 30, 128));
    settle();
    EXPECT_EQ(storedA(), (QList<QVariantList>{{200, 20, 30, 128}}));
    EXPECT_EQ(swatch.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(200, 20, 30, 128));
    EXPECT_EQ(posted, (QList<std::pair<QString, QObject*>>{{s("CameraLineColorChanged"), nullptr}}));
    EXPECT_EQ(selectedRows(cameras), QList<int>{0});
    // A component between two whole numbers loses its fraction: half of red is 127.
    cameras.changeColor(QColor::fromRgbF(0.5, 20 / 255.0, 30 / 255.0, 1.0));
    EXPECT_EQ(storedA(), (QList<QVariantList>{{127, 20, 30, 255}}));
    EXPECT_EQ(swatch.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(127, 20, 30, 255));
    EXPECT_EQ(posted.size(), 2);
    // The selected row's swatch shows its colour inside the selection.
    const QImage table = cameras.lstItems()->viewport()->grab().toImage();
    const QRect cell = cameras.lstItems()->visualRect(swatch);
    EXPECT_EQ(QColor(table.pixel(cell.center())), QColor(127, 20, 30));
    EXPECT_NE(QColor(table.pixel((cell.topLeft() + QPoint(1, 1)))), QColor(127, 20, 30));

    cameras.cmdDone()->click();
    // Done has to take the colour panel with it, or it would stay open for an editor that is gone.
    EXPECT_EQ(cameras.colorPanel(), nullptr);
    // The connection would otherwise outlive the local list its lambda refers to, and a later
    // notification would write into freed memory.
    QObject::disconnect(listening);
}

TEST_F(PickListEditorTest, TheMenusCarryTheListTypesAndOpenTheirEditors)
{
    makeMaster();
    // The master's types are the odd numbers up to 15 and the production's the even ones up to 16,
    // plus 17, which has no master form. The order is that of the menus.
    const QList<qint64> masterTypes = {1, 5, 7, 9, 11, 13, 15};
    const QList<qint64> productionTypes = {2, 6, 8, 10, 12, 14, 16, 17};
    // A menu item carries its list type as data, and that number decides which editor it opens.
    const auto types = [](QAction* opener) {
        QList<qint64> found;
        for (QAction* each : opener->menu()->actions())
            found << each->data().toLongLong();
        return found;
    };
    EXPECT_EQ(types(app().action(s("manageLists"))), masterTypes);
    EXPECT_EQ(types(app().action(s("manageProductionLists"))), productionTypes);
    EXPECT_EQ(listItem("manageLists", 7)->text(), t("MASTERCAMERATYPES") + s("…"));
    EXPECT_EQ(listItem("manageProductionLists", 17)->text(), t("INTEXTTYPES") + s("…"));

    // Without a production the master's editors open and the production's items are off.
    for (const char* name : {"manageLists", "manageColorCodes", "manageDefaults"})
        EXPECT_TRUE(app().validateMenuItem(app().action(s(name)))) << name;
    for (const char* name :
         {"manageProductionLists", "manageProductionColorCodes", "manageProductionDefaults"})
        EXPECT_FALSE(app().validateMenuItem(app().action(s(name)))) << name;
    // Builds a handler that notes the list type of the editor it meets and accepts the dialog.
    // Another kind of dialog adds nothing to the list, so the comparison afterwards fails. The
    // list is held by reference and must outlive the handler.
    const auto opened = [](QList<qint64>& listTypes) {
        return [&listTypes](QDialog& dialog) {
            if (auto* editor = qobject_cast<PickListWindowController*>(&dialog)) {
                EXPECT_GT(editor->model()->rowCount(), 0);
                listTypes << editor->listType();
            }
            return int(QDialog::Accepted);
        };
    };
    QList<qint64> masterOpened;
    for (const qint64 type : masterTypes)
        perform("manageLists", type, opened(masterOpened));
    // Equal lists mean that each menu item opened one editor, of its own type and in menu order.
    EXPECT_EQ(masterOpened, masterTypes);

    // Opened only now, because the checks above need the production's menu items to be off.
    ASSERT_NE(openProduction(), nullptr);
    for (const char* name :
         {"manageProductionLists", "manageProductionColorCodes", "manageProductionDefaults"})
        EXPECT_TRUE(app().validateMenuItem(app().action(s(name)))) << name;
    QList<qint64> productionOpened;
    for (const qint64 type : productionTypes)
        perform("manageProductionLists", type, opened(productionOpened));
    EXPECT_EQ(productionOpened, productionTypes);
    // Forgets the pick-list editors opened above, so that the requests collected below are those
    // of the four other commands.
    ModalDialog::clearRequests();
    for (const char* name :
         {"manageColorCodes", "manageDefaults", "manageProductionColorCodes", "manageProductionDefaults"})
        EXPECT_EQ(perform(name, 0, {}), 1) << name;
    QStringList names;
    // The object name tells which editor was opened and the title whether it was for the master or
    // the production, so a command wired to the right editor in the wrong form is noticed as well.
    for (const ModalDialogRequest& request : ModalDialog::requests())
        names << request.objectName + s(": ") + request.title;
    EXPECT_EQ(names, (QStringList{s("ColorCodingWindowController: ") + t("MASTERPREFERENCES"),
                                  s("DefaultsWindowController: ") + t("MASTERPREFERENCES"),
                                  s("ColorCodingWindowController: ") + t("PRODUCTIONPREFERENCES"),
                                  s("DefaultsWindowController: ") + t("PRODUCTIONPREFERENCES")}));
    EXPECT_TRUE(alerts().isEmpty());
}
