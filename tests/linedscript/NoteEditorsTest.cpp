/*
 * Checks the editors that change, move or delete the notes of a lined script: what they show,
 * which rows they write and the result they close with. All tests but one use EditorPane, which
 * holds the fixture and answers the alerts, and build an editor directly on one note; the other
 * lets the pane open them. Modify takes two calls: the first prepares the change, the second
 * writes it and closes with 1. A confirmed delete gives 99, closing without either gives 0. Stored
 * links in dialogue count from the cue, while the editor's text starts after it.
 */
#include "linedscript/NoteEditors.h"

#include "PaneHarness.h"
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "linedscript/ActionNoteViewController.h"
#include "linedscript/DialogueChangeViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/NoteTakeLinks.h"
#include "store/Production.h"
#include "support/TestDatabases.h"
#include "ui/AlertWindowController.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace
{

// Members are initialised in the order they are declared, so fixture has to stay ahead of f and n,
// which are built from it.
struct EditorPane {
    LinedScriptFixture fixture;
    FullPane f = fixture.buildFullPane();
    PaneNotes n = fixture.addNotes(f);
    QList<AlertRequest> alerts;
    QList<int> answers; // the buttons the alerts get, in order; 1 when none is left

    EditorPane()
    {
        // The responder is shared by the whole program and captures this, so the destructor has to
        // take it out again before alerts and answers go away.
        AlertWindowController::setResponder([this](const AlertRequest& request) {
            alerts.append(request);
            return answers.isEmpty() ? 1 : answers.takeFirst();
        });
    }
    ~EditorPane() { AlertWindowController::setResponder({}); }

    // Each call makes a new object for the id, so two editors on one note do not get the same
    // object from here.
    std::shared_ptr<ActionNote> actionNote(qint64 id)
    {
        return std::make_shared<ActionNote>(id, fixture.production());
    }
    std::shared_ptr<DialogChange> dialogChange(qint64 id)
    {
        return std::make_shared<DialogChange>(id, fixture.production());
    }
    // Table and column names cannot be bound in SQL, so they go into the text and only the id is a
    // parameter. Tests also call this on the note tables themselves, where 1 means that the note
    // still exists and 0 that it is gone.
    qint64 links(const char* table, const char* key, qint64 id)
    {
        return fixture
            .value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(table), QLatin1String(key)),
                   {id})
            .toLongLong();
    }
};

// selectionStart is the lower end whichever way the selection was made, so the length is never
// negative; a bare caret gives length 0.
ScriptTextView::Range selectionOf(const QPlainTextEdit* view)
{
    const QTextCursor cursor = view->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

// The cursor is built apart from the view and handed over complete, so the view goes to the new
// range in one step and does not pass through a caret at from. A length of 0 leaves a caret.
void select(QPlainTextEdit* view, int from, int length)
{
    QTextCursor cursor(view->document());
    cursor.setPosition(from);
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
}

// Reads the display text of the first column only; the check boxes are in column 1.
QStringList rowsOf(const QAbstractTableModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row, 0).data().toString());
    return rows;
}

} // namespace

TEST(LinedScriptNoteEditors, OpeningShowsTheLinkTakesAndFlag)
{
    EditorPane p;
    ModifyActionNoteWindowController action(p.fixture.production(), p.actionNote(p.n.action));
    EXPECT_EQ(selectionOf(action.scriptView()), (ScriptTextView::Range{0, 3}));
    EXPECT_EQ(rowsOf(action.takesModel()), (QStringList{"1B: 1", "1B: 2", "1B: 3"}));
    // Only the first take is linked to the note by the fixture, so the second row has to be
    // unchecked.
    EXPECT_EQ(action.takesModel()->index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(action.takesModel()->index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(action.includeBox()->isChecked());
    EXPECT_TRUE(action.modifyButton()->isEnabled());

    // Dialogue: the link less the cue offset ("BOB" + 12).
    ModifyAlternateDialogueWindowController alternate(p.fixture.production(), p.dialogChange(p.n.alternate));
    // The cue name has 3 characters, and 3 + 12 = 15. A link stored at 15 is therefore selected at
    // 0 in the speech.
    EXPECT_EQ(alternate.cueOffset(), 15);
    EXPECT_EQ(selectionOf(alternate.scriptView()), (ScriptTextView::Range{0, 7}));
    // isHidden is asked rather than isVisible, since the window is not shown and isVisible would
    // be false for any button in it.
    EXPECT_FALSE(alternate.modifyButton()->isHidden());
    EXPECT_EQ(alternate.noteField()->text(), QStringLiteral("Thanks, really."));

    // A later version shows the text its modified record kept, without modify; its range lies
    // outside that text, so nothing is selected.
    ModifyAlternateDialogueWindowController later(p.fixture.production(), p.dialogChange(p.n.laterVersion));
    EXPECT_EQ(later.scriptView()->toPlainText(), QStringLiteral("Thanks."));
    EXPECT_TRUE(later.modifyButton()->isHidden());
    EXPECT_EQ(selectionOf(later.scriptView()).length, 0);
}

TEST(LinedScriptNoteEditors, TakeLinksAndTheIncludeFlag)
{
    EditorPane p;
    ModifyActionNoteWindowController editor(p.fixture.production(), p.actionNote(p.n.action));
    QAbstractTableModel* model = editor.takesModel();
    // Goes through setData with the check state role, the way a view passes on a click on the box.
    const auto check = [&](int row, bool on) {
        model->setData(model->index(row, 1), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    };
    // Counts the rows in the table and not the model's check marks, so it proves that each change
    // is written at once, without closing the editor. The count starts at 1.
    const auto linked = [&] { return p.links("tblActionNoteTake", "ActionNoteID", p.n.action); };
    check(1, true);
    EXPECT_EQ(linked(), 2);
    // Checking a box that is already checked must not add a second row for the same take.
    check(1, true);
    EXPECT_EQ(linked(), 2);
    check(1, false);
    EXPECT_EQ(linked(), 1);
    // Adds only the two links that are missing, 1 to 3; applying again finds nothing to add.
    editor.applyAll();
    EXPECT_EQ(linked(), 3);
    editor.applyAll();
    EXPECT_EQ(linked(), 3);
    // The box writes the flag as it is toggled; no save or close follows before the query.
    editor.includeBox()->setChecked(false);
    EXPECT_EQ(p.fixture
                  .value(QStringLiteral(
                             "SELECT IncludeOnLinedScriptFlag FROM tblActionNote WHERE ActionNoteID = ?"),
                         {p.n.action})
                  .toInt(),
              0);
    editor.includeBox()->setChecked(true);
    EXPECT_EQ(p.fixture
                  .value(QStringLiteral(
                             "SELECT IncludeOnLinedScriptFlag FROM tblActionNote WHERE ActionNoteID = ?"),
                         {p.n.action})
                  .toInt(),
              1);
}

TEST(LinedScriptNoteEditors, MovingTheLink)
{
    EditorPane p;
    // Joins location, length, word and word position into one string, so that a single comparison
    // covers the whole link.
    const auto stored = [&](const char* table, const char* key, qint64 id) {
        return p.fixture
            .value(QStringLiteral(
                       "SELECT LinkWordRangeLocation || ',' || LinkWordRangeLength || ',' || LinkWord || ',' "
                       "|| LinkWordPosition FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(table), QLatin1String(key)),
                   {id})
            .toString();
    };
    ModifyActionNoteWindowController action(p.fixture.production(), p.actionNote(p.n.action));
    select(action.scriptView(), 4, 6);
    EXPECT_EQ(stored("tblActionNote", "ActionNoteID", p.n.action), QStringLiteral("4,6,stands,1"));
    // In the action editor a caret is stored too, as a link of length 0 with an empty word. The
    // dialogue editor below keeps its last real selection instead.
    select(action.scriptView(), 9, 0);
    EXPECT_EQ(stored("tblActionNote", "ActionNoteID", p.n.action), QStringLiteral("9,0,,1"));

    ModifyAlternateDialogueWindowController alternate(p.fixture.production(), p.dialogChange(p.n.alternate));
    select(alternate.scriptView(), 8, 1);
    select(alternate.scriptView(), 3, 0); // a caret changes nothing
    EXPECT_EQ(stored("tblDialogChange", "DialogChangeID", p.n.alternate), QStringLiteral("23,1,I,1"));
}

TEST(LinedScriptNoteEditors, DeleteAsksAndAnswers)
{
    // Button 2 is YES and closes with 99, button 1 is NO and closes with 0.
    struct Case {
        int button;
        int result;
    };
    for (const Case c : {Case{2, 99}, Case{1, 0}}) {
        // A new pane for each button, so that exactly one alert can be expected after the first
        // delete.
        EditorPane p;
        p.answers = {c.button};
        ModifyActionNoteWindowController action(p.fixture.production(), p.actionNote(p.n.action));
        action.deleteNote();
        EXPECT_EQ(action.result(), c.result);
        ASSERT_EQ(p.alerts.size(), 1);
        EXPECT_EQ(p.alerts[0].message, LocalizedStrings::text("MESSAGE123"));
        EXPECT_EQ(p.alerts[0].button1Caption, LocalizedStrings::text("NO"));
        EXPECT_EQ(p.alerts[0].button2Caption, LocalizedStrings::text("YES"));
        // The default is NO, so confirming the alert without choosing does not delete the note.
        EXPECT_EQ(p.alerts[0].defaultButton, 1);
        // The editor deletes nothing itself.
        EXPECT_EQ(p.links("tblActionNote", "ActionNoteID", p.n.action), 1);

        // The first alert took its answer off the list. Without a new one the responder would
        // answer 1, and the YES case would end with 0 in place of 99.
        p.answers = {c.button};
        ModifyOmittedDialogueWindowController omitted(p.fixture.production(),
                                                      p.dialogChange(p.n.omittedDialogue));
        omitted.deleteNote();
        EXPECT_EQ(omitted.result(), c.result);
        EXPECT_EQ(p.alerts.last().title, LocalizedStrings::text("MESSAGE124TITLE"));
    }
}

TEST(LinedScriptNoteEditors, ModifyingAnActionPartsText)
{
    EditorPane p;
    const QString before =
        p.fixture
            .value(QStringLiteral("SELECT ScriptText FROM tblScriptPart WHERE ScriptPartID = ?"),
                   {p.f.action1})
            .toString();
    ModifyActionNoteWindowController editor(p.fixture.production(), p.actionNote(p.n.action));
    // The first call only prepares: it puts the note's words in place of the three linked
    // characters, turns the button into SAVE and tells the user so. The script part is written by
    // the second call.
    editor.modify();
    EXPECT_EQ(editor.modifyButton()->text(), LocalizedStrings::text("SAVE"));
    ASSERT_EQ(p.alerts.size(), 1);
    EXPECT_EQ(p.alerts[0].message, LocalizedStrings::text("MESSAGE125A"));
    // mid(3) drops the linked range, characters 0 to 2, and keeps the rest of the old text.
    const QString shown = QStringLiteral("Cup slips, nearly drops.") + before.mid(3);
    EXPECT_EQ(editor.scriptView()->toPlainText(), shown);
    editor.modify();
    EXPECT_EQ(editor.result(), 1);
    editor.modify(); // a third press does nothing
    EXPECT_EQ(p.fixture
                  .value(QStringLiteral("SELECT ScriptText FROM tblScriptPart WHERE ScriptPartID = ?"),
                         {p.f.action1})
                  .toString(),
              shown);
    // The unversioned note and the modified record take version 1; the record keeps the old text
    // and is linked to the scene's takes.
    EXPECT_EQ(p.fixture
                  .value(QStringLiteral("SELECT ScriptPartVersion FROM tblActionNote WHERE ActionNoteID = ?"),
                         {p.n.action})
                  .toInt(),
              1);
    // The modified record, ChangeType -1, holds the old text as its note and the whole new text as
    // its link word, so its range runs from 0 over shown.size() characters.
    EXPECT_EQ(
        p.fixture
            .value(QStringLiteral("SELECT Note || '|' || LinkWord || '|' || LinkWordRangeLocation || '|' || "
                                  "LinkWordRangeLength || '|' || ScriptPartVersion FROM tblActionNote WHERE "
                                  "ChangeType = -1 AND ScriptPartID = ?"),
                   {p.f.action1})
            .toString(),
        QStringLiteral("%1|%2|0|%3|1").arg(before, shown).arg(shown.size()));
}

TEST(LinedScriptNoteEditors, ADialogueEditorAsksBeforeDroppingAModify)
{
    EditorPane p;
    ModifyAlternateDialogueWindowController editor(p.fixture.production(), p.dialogChange(p.n.alternate));
    editor.modify();
    EXPECT_FALSE(editor.scriptView()->isReadOnly());
    // The alternate's words have replaced its linked range, the 7 characters of "Thanks.", and the
    // rest of the speech follows.
    EXPECT_TRUE(editor.scriptView()->toPlainText().startsWith(QStringLiteral("Thanks, really. I mean")));
    // 1 is NO to the question whether to drop the modify, so the editor has to stay as it is.
    p.answers = {1};
    editor.reject();
    EXPECT_EQ(p.alerts.last().message, LocalizedStrings::text("MESSAGE1027"));
    EXPECT_EQ(editor.result(), 0);
    // An open editor's result is 0 as well, so it is the stage that shows the modify was kept.
    EXPECT_EQ(editor.modifyStage(), 1);
    // The emptied text is stored as "(deleted)"; the modified record starts after the cue.
    editor.scriptView()->setPlainText(QString());
    editor.modify();
    EXPECT_EQ(editor.result(), 1);
    EXPECT_EQ(p.fixture
                  .value(QStringLiteral("SELECT ScriptText FROM tblScriptPart WHERE ScriptPartID = ?"),
                         {p.f.dialogue1})
                  .toString(),
              QStringLiteral("(deleted)"));
    // Version 2 picks out the record this modify wrote. Its range starts at 15, the length of the
    // cue offset, as action text would start at 0.
    EXPECT_EQ(p.fixture
                  .value(QStringLiteral(
                             "SELECT LinkWordRangeLocation FROM tblDialogChange WHERE ChangeType = -1 AND "
                             "ScriptPartVersion = 2 AND ScriptPartID = ?"),
                         {p.f.dialogue1})
                  .toInt(),
              15);
}

TEST(LinedScriptNoteEditors, ThePaneRunsTheEditorsModally)
{
    Pane p;
    const FullPane f = p.fixture.buildFullPane();
    const PaneNotes n = p.fixture.addNotes(f);
    p.openFull(f);
    QStringList shown;
    // Stands in for running a dialog: it gets the dialog the pane would show and returns its
    // result. 99 for the action editor makes the pane delete the note; 0 for the dialogue editor
    // changes nothing.
    ModalDialog::setResponder([&](QDialog& dialog) {
        shown.append(dialog.objectName());
        if (dialog.objectName() == QLatin1String("ModifyAlternateDialogueWindowController")) {
            // The object name checked above is what makes this cast valid.
            auto& editor = static_cast<NoteEditorWindowController&>(dialog);
            // This test has no EditorPane to answer alerts, so one is set just for the modify call
            // and taken out after it.
            AlertWindowController::setResponder([](const AlertRequest&) { return 1; });
            editor.modify();
            AlertWindowController::setResponder({});
            dialog.resize(560, 520);
            const QImage image = dialog.grab().toImage();
            // QImage::save does not create missing directories.
            QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
            image.save(QStringLiteral(CORVINA_SCREENSHOT_DIR "/alternate-dialogue-editor.png"));
            // Samples every second pixel both ways. More than two colours shows that the editor
            // really painted something and is not a blank window.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2)
                    colours.insert(image.pixel(x, y));
            EXPECT_GT(colours.size(), 2);
            return 0;
        }
        return 99;
    });
    for (ActionNoteViewController* box : p.pane->actionNoteViews())
        if (box->actionNote()->actionNoteID() == n.action)
            box->editActionNote();
    for (DialogueChangeViewController* box : p.pane->dialogChangeViews())
        if (box->dialogueChange()->dialogChangeID() == n.alternate)
            box->editDialogChange();
    ModalDialog::setResponder({});
    // Each editor is run once, in the order in which the boxes were asked to edit.
    EXPECT_EQ(shown,
              (QStringList{"ModifyActionNoteWindowController", "ModifyAlternateDialogueWindowController"}));
    EXPECT_EQ(
        p.fixture
            .value(QStringLiteral("SELECT COUNT(*) FROM tblActionNote WHERE ActionNoteID = ?"), {n.action})
            .toInt(),
        0);
    // The delete is still the latest step to undo although the dialogue editor ran after it, so
    // closing that one with 0 left no step of its own.
    EXPECT_EQ(p.window.undo.undoText(), QStringLiteral("Delete Action Note"));
}

TEST(LinedScriptNoteEditors, InsertedDialogueBecomesAPart)
{
    // The place follows from where the insertion point lies in the speech. At either end one part
    // is added and "CUT TO:" moves to 5; in the middle the speech becomes two parts around the new
    // one and "CUT TO:" moves to 6.
    enum class Place { Before, After, Split, Refused };
    struct Case {
        const char* name;
        qint64 speechIndex;
        Place place;
    };
    // dialogue1: "Thanks. I mean it this time, really." (36), page order 3 of scene 1.
    const Case cases[] = {{"at the start", 0, Place::Before},
                          {"at the end", 36, Place::After},
                          {"in the middle", 8, Place::Split},
                          {"a trigger refuses", 8, Place::Refused}};
    for (const Case& c : cases) {
        EditorPane p;
        // The stored location includes the cue offset, so index 8 is stored as 23. The length is 0
        // because an insertion covers no words of the script.
        const qint64 inserted =
            p.fixture.addDialogChangeRow(p.f.dialogue1, 3, QStringLiteral("Go on."), QString(),
                                         15 + c.speechIndex, 0, QStringLiteral("ALICE"));
        // Only the first take has the inserted words, which leaves the other two for the omitted
        // record checked at the end.
        p.fixture.addDialogChangeTake(inserted, p.f.takes[0]);
        const QStringList tables{QStringLiteral("tblScriptPart"), QStringLiteral("tblDialogChange"),
                                 QStringLiteral("tblDialogChangeTake"), QStringLiteral("tblActionNote")};
        // The trigger has to come after the fixture's own link above, or it would refuse that one
        // too. It lets the conversion begin and fails it when take links are written.
        if (c.place == Place::Refused)
            p.fixture.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblDialogChangeTake BEGIN "
                                          "SELECT RAISE(ABORT, 'refused'); END"));
        const QStringList before = p.fixture.rowsOf(tables);
        ModifyInsertedDialogueWindowController editor(p.fixture.production(), p.dialogChange(inserted));
        // The first step shows the speech alone, without the inserted words, since these are to
        // become a part of their own.
        editor.modify();
        EXPECT_EQ(editor.scriptView()->toPlainText(), QStringLiteral("Thanks. I mean it this time, really."))
            << c.name;
        editor.modify();
        // All four tables must be as before, including the page orders and the inserted note, so a
        // conversion that fails partway leaves nothing behind.
        if (c.place == Place::Refused) {
            EXPECT_EQ(p.fixture.rowsOf(tables), before) << c.name;
            continue;
        }
        EXPECT_EQ(editor.result(), 1) << c.name;
        // Parts are looked up by their text, because the conversion creates rows whose ids the
        // test does not know.
        const auto orderOf = [&](const QString& text) {
            return p.fixture
                .value(QStringLiteral(
                           "SELECT PageOrder FROM tblScriptPart WHERE SceneID = ? AND ScriptText = ?"),
                       {p.f.scene1, text})
                .toInt();
        };
        const int newPart = orderOf(QStringLiteral("Go on."));
        const int transition = orderOf(QStringLiteral("CUT TO:"));
        if (c.place == Place::Before) {
            EXPECT_EQ(newPart, 3) << c.name;
            EXPECT_EQ(orderOf(QStringLiteral("Thanks. I mean it this time, really.")), 4) << c.name;
            EXPECT_EQ(transition, 5) << c.name;
        } else if (c.place == Place::After) {
            EXPECT_EQ(newPart, 4) << c.name;
            EXPECT_EQ(orderOf(QStringLiteral("Thanks. I mean it this time, really.")), 3) << c.name;
            EXPECT_EQ(transition, 5) << c.name;
        } else {
            // The cut at 8 falls after "Thanks. ", and the space before it is not kept in the
            // first half. The second half has the remaining 28 characters.
            EXPECT_EQ(orderOf(QStringLiteral("Thanks.")), 3) << c.name;
            EXPECT_EQ(newPart, 4) << c.name;
            EXPECT_EQ(orderOf(QStringLiteral("I mean it this time, really.")), 5) << c.name;
            EXPECT_EQ(transition, 6) << c.name;
            // The later alternate (stored 24, speech 9) moves to the second half at 24 - 8.
            EXPECT_EQ(p.fixture
                          .value(QStringLiteral("SELECT p.ScriptText || '|' || d.LinkWordRangeLocation FROM "
                                                "tblDialogChange d JOIN tblScriptPart p ON p.ScriptPartID = "
                                                "d.ScriptPartID WHERE d.DialogChangeID = ?"),
                                 {p.n.laterVersion})
                          .toString(),
                      QStringLiteral("I mean it this time, really.|16"))
                << c.name;
        }
        // The inserted note and its links are gone; the omitted record stands on the new part,
        // linked to the takes that did not have the words.
        EXPECT_EQ(p.links("tblDialogChange", "DialogChangeID", inserted), 0) << c.name;
        EXPECT_EQ(p.links("tblDialogChangeTake", "DialogChangeID", inserted), 0) << c.name;
        // The new part's cue is ALICE, so its record starts at 5 + 12 = 17 and covers the 6
        // characters of "Go on.".
        EXPECT_EQ(p.fixture
                      .value(QStringLiteral(
                          "SELECT d.LinkWord || '|' || d.LinkWordPosition || '|' || "
                          "d.LinkWordRangeLocation || '|' || d.LinkWordRangeLength || '|' || "
                          "(SELECT group_concat(TakeID) FROM tblDialogChangeTake t WHERE "
                          "t.DialogChangeID = d.DialogChangeID) FROM tblDialogChange d JOIN "
                          "tblScriptPart p ON p.ScriptPartID = d.ScriptPartID WHERE d.ChangeType = 2 "
                          "AND p.ScriptText = 'Go on.'"))
                      .toString(),
                  QStringLiteral("Go on.|1|17|6|%1,%2").arg(p.f.takes[1]).arg(p.f.takes[2]))
            << c.name;
    }
}

TEST(LinedScriptNoteEditors, OnAReadOnlyFileModifyAndConversionWriteNothing)
{
    EditorPane p;
    // The production is dropped before the file is opened again as read-only, and the editors
    // below ask the fixture for it anew.
    p.fixture.dropProduction();
    p.fixture.file().reopen(true);
    // Hashing the bytes of the file catches any change to it, also one in a table that no query
    // here reads.
    const auto hash = [&] {
        return QCryptographicHash::hash(testdb::fileBytes(p.fixture.file().path()),
                                        QCryptographicHash::Sha256);
    };
    const QByteArray before = hash();
    ModifyActionNoteWindowController action(p.fixture.production(), p.actionNote(p.n.action));
    action.modify();
    action.modify();
    ModifyInsertedDialogueWindowController inserted(p.fixture.production(), p.dialogChange(p.n.inserted));
    inserted.modify();
    inserted.modify();
    // The editors still go through both steps and close with 1, just as on a writable file; only
    // the writing is left out.
    EXPECT_EQ(action.result(), 1);
    EXPECT_EQ(inserted.result(), 1);
    EXPECT_EQ(hash(), before);
}

TEST(LinedScriptNoteEditors, TheTakesTableShowsTheLinksOfTheFile)
{
    EditorPane p;
    Production* store = p.fixture.production();
    EXPECT_EQ(NoteTakeLinks::takesOfActionNote(*store, p.n.action), (QList<qint64>{p.f.takes[0]}));
    EXPECT_EQ(NoteTakeLinks::takesOfDialogChange(*store, p.n.laterVersion), (QList<qint64>{p.f.takes[1]}));
    // The modified record that the fixture adds has no take links.
    EXPECT_TRUE(NoteTakeLinks::takesOfDialogChange(*store, p.n.modified).isEmpty());
    // A link written to the file after the store opened shows checked.
    p.fixture.addActionNoteTake(p.n.action, p.f.takes[2]);
    ModifyActionNoteWindowController editor(store, p.actionNote(p.n.action));
    QAbstractTableModel* model = editor.takesModel();
    QList<int> checked;
    for (int row = 0; row < model->rowCount(); ++row)
        checked.append(model->index(row, 1).data(Qt::CheckStateRole).toInt());
    // Rows follow the order of the takes: the first is linked by the fixture, the third by the row
    // just added.
    EXPECT_EQ(checked, (QList<int>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
    // Unchecking it takes that row out of the file.
    model->setData(model->index(2, 1), Qt::Unchecked, Qt::CheckStateRole);
    // Read back from the file, so the check mark and the stored link are known to agree.
    EXPECT_EQ(NoteTakeLinks::takesOfActionNote(*store, p.n.action), (QList<qint64>{p.f.takes[0]}));
}

TEST(LinedScriptNoteEditors, AFailedModifyLeavesTheNotesVersionsAsTheyWere)
{
    EditorPane p;
    Production* store = p.fixture.production();
    QList<std::shared_ptr<ActionNote>> held;
    // Keeps the store's own note objects for this part during the modify, so that their state can
    // be examined after the failure and not just the rows.
    store->retainActionNotes(held, p.f.action1);
    ASSERT_EQ(held.size(), 1);
    // Refuses only the modified record, ChangeType -1. Other writes of the same modify can succeed
    // first and then have to be undone.
    p.fixture.exec(QStringLiteral("CREATE TRIGGER refuseModified BEFORE INSERT ON tblActionNote WHEN "
                                  "NEW.ChangeType = -1 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList before =
        p.fixture.rowsOf({QStringLiteral("tblActionNote"), QStringLiteral("tblScriptPart")});
    {
        // The scope ends the editor before the checks, so they see what remains once it is gone.
        ModifyActionNoteWindowController editor(store, p.actionNote(p.n.action));
        editor.modify();
        editor.modify();
        EXPECT_NE(editor.result(), 1);
    }
    // The editor catches the database failure and reports it in an alert, so nothing is thrown to
    // its caller.
    EXPECT_EQ(p.alerts.last().title, QStringLiteral("Database Error"));
    EXPECT_EQ(p.fixture.rowsOf({QStringLiteral("tblActionNote"), QStringLiteral("tblScriptPart")}), before);
    // The rows were put back, so the object must not keep the raised version 1 or count as
    // changed; otherwise memory and file would disagree.
    EXPECT_EQ(held.first()->scriptPartVersion(), 0);
    EXPECT_FALSE(held.first()->isDirty());
    // Gives back what retainActionNotes handed out above.
    store->releaseActionNotes(held, false);
}

TEST(LinedScriptNoteEditors, TheCloseBox)
{
    EditorPane p;
    // The action editor closes with 0.
    ModifyActionNoteWindowController action(p.fixture.production(), p.actionNote(p.n.action));
    // No modify was begun here, so there is nothing to lose and the editor closes without asking.
    EXPECT_TRUE(action.close());
    EXPECT_EQ(action.result(), 0);
    EXPECT_TRUE(p.alerts.isEmpty());

    // A dialogue editor in stage 1 asks first: NO keeps it open, YES closes it with 0.
    ModifyAlternateDialogueWindowController dialogue(p.fixture.production(), p.dialogChange(p.n.alternate));
    dialogue.modify();
    // Counted after modify, which may raise an alert of its own; only the question asked by
    // closing is to be measured.
    const qsizetype asked = p.alerts.size();
    p.answers = {1};
    // close() returns false when the dialog refuses the close, so NO leaves the editor open.
    EXPECT_FALSE(dialogue.close());
    ASSERT_EQ(p.alerts.size(), asked + 1);
    EXPECT_EQ(p.alerts.last().title, LocalizedStrings::text("MESSAGE1027TITLE"));
    EXPECT_EQ(p.alerts.last().message, LocalizedStrings::text("MESSAGE1027"));
    EXPECT_EQ(p.alerts.last().defaultButton, 1);
    p.answers = {2};
    EXPECT_TRUE(dialogue.close());
    EXPECT_EQ(dialogue.result(), 0);
    // A dropped modify has written no record. A saved one would appear here as version 2.
    EXPECT_EQ(p.fixture
                  .value(QStringLiteral("SELECT COUNT(*) FROM tblDialogChange WHERE ChangeType = -1 AND "
                                        "ScriptPartVersion = 2"))
                  .toInt(),
              0);
}
