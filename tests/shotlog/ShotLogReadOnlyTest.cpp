/*
 * These tests drive the shot window and the windows it opens over a production that may not be
 * changed, and check that nothing is written. Each test fills a production, opens and drops its
 * store once, and takes a hash of the file. Commands then run under a StatementTrace that keeps
 * only writes. The trace must stay empty, which shows that edits are skipped before SQLite sees
 * them, and the hash must be the same once the store is dropped. The second test runs a table of
 * cases, in a read-only pass and a sync-locked pass, with modal dialogs and alerts answered by
 * code.
 */
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "ShotLogTestSupport.h"
#include "editors/CameraReloadWindowController.h"
#include "editors/CameraRollTableModel.h"
#include "linedscript/ActionNoteViewController.h"
#include "linedscript/CameraLineSelectorWindowController.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/DialogueChangeViewController.h"
#include "linedscript/NoteEditorWindowController.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/CompleteClip.h"
#include "reports/scriptpages/MarkGlyphs.h"
#include "shotlog/CameraSettingsWindowController.h"
#include "shotlog/ClipNotesWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/ShotWindowFields.h"
#include "store/Production.h"
#include "support/StatementTrace.h"
#include "ui/TimecodeClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

// A production opened read-only: every edit of the tables, fields and dialogs is skipped without a
// message, the windows go on showing the stored values, and the file's bytes stay as they were.
TEST(ShotLogReadOnly, NoEditWritesOrRaises)
{
    ShotLogTables t;
    const auto shot = t.p.addSlate(QStringLiteral("12A"), {t.p.keys.typeA, t.p.keys.typeB});
    const qint64 scene5 = t.p.addScene(QStringLiteral("5"), 2);
    t.p.addScriptPart(scene5, 1);
    // Two takes with two cameras each give four clips, so the row 2 edited below exists.
    for (int take = 1; take <= 2; ++take)
        t.p.addTake(shot, take, shot.cameraSettingIDs);
    // Opened and dropped once while still writable, so that anything a first opening writes is in
    // the file before the hash is taken.
    t.p.production();
    t.p.dropProduction();
    t.p.file().reopen(true);
    const QByteArray before = fileHash(t.p.file().path());
    // An empty hash would let two failed reads compare as equal.
    ASSERT_FALSE(before.isEmpty());

    // Answers for alerts that may come up; which alerts were asked is checked at the end.
    AlertAnswers alerts({2, 2, 2, 2});
    // Started before the window opens, so writes made by the opening count too.
    auto trace = std::make_unique<StatementTrace>(t.p.production()->database(), StatementTrace::Kept::Writes);
    t.open(shot.shotID, 0);
    // The rest of the test means nothing unless the store knows that it may not write.
    ASSERT_FALSE(t.p.production()->permanentListsWritable());
    for (const auto& [column, value] :
         QList<std::pair<const char*, QVariant>>{{"lens", QStringLiteral("35")},
                                                 {"clipStatus", QStringLiteral("Ignore")},
                                                 {"cameraRoll", QStringLiteral("A099")},
                                                 {"soundRoll", QStringLiteral("9")},
                                                 {"tailSlate", 1},
                                                 {"startDateTime", QStringLiteral("3/14/24 09:15:30")}})
        t.edit(column, 2, value);
    // The cells must fall back to the stored values, not keep what was typed.
    EXPECT_EQ(t.cell(t.slate(), 2, "lens").toString(), "");
    EXPECT_EQ(t.cell(t.slate(), 2, "clipStatus").toString(), "Active");

    ShotWindowFields fields(t.p.production(), &t.window, &t.window.outlets);
    fields.tfSHSlates()->setText(QStringLiteral("12B"));
    // setText doesn't emit editingFinished, so the end of the edit is called by hand here and
    // below.
    fields.slateDidEndEditing();
    // Scene 5 exists and has a script part, so the edit isn't turned down merely because the scene
    // is unknown.
    fields.tfSHSceneNumber()->setText(QStringLiteral("5"));
    fields.sceneNumberDidEndEditing();
    fields.cmbShotType()->setCurrentIndex(1);

    {
        ClipNotesWindowController notes(t.p.production(), t.window.clips, QStringLiteral("notes"));
        notes.copyTakeNotes();
        notes.allTakesComplete();
        notes.setObjectValue(0, QStringLiteral("comments"), QStringLiteral("soft"));
    }
    // The on-deck window works on a camera's column, so one is made from the first clip's camera
    // and setting and listed in the window before that dialog opens.
    auto* column = new CameraLineViewController(nullptr, t.p.production(), t.window.clips.first()->camera(),
                                                nullptr, t.window.clips.first()->cameraSetting(), nullptr);
    t.window.columns = {column};
    {
        CameraSettingsWindowController onDeck(t.p.production(), column, &t.window);
        onDeck.tfLens()->setText(QStringLiteral("24"));
        // The handler is given the field whose edit ended, so it has to be called once for each
        // field.
        onDeck.controlTextDidEndEditing(onDeck.tfLens());
        onDeck.chkVFXShot()->click();
        onDeck.cmbCamera()->setCurrentIndex(1);
        onDeck.tfCameraRoll()->setText(QStringLiteral("A100"));
        onDeck.controlTextDidEndEditing(onDeck.tfCameraRoll());
        onDeck.tfSoundRoll()->setText(QStringLiteral("8"));
        onDeck.controlTextDidEndEditing(onDeck.tfSoundRoll());
    }
    // Other questions may be asked here; only a database error counts as a failure.
    for (const QString& asked : alerts.asked())
        EXPECT_FALSE(asked.startsWith(QStringLiteral("Database Error"))) << asked.toStdString();
    // Skipped before they reach SQLite, which on this connection would refuse them without a word.
    EXPECT_EQ(trace->statements().join(QStringLiteral(" | ")).toStdString(), "");
    // The trace is attached to the production's database, so it goes first, then the tables and
    // the window, and the production last. The file is hashed only after that.
    trace.reset();
    t.tables.reset();
    t.window.close();
    t.p.dropProduction();
    EXPECT_EQ(fileHash(t.p.file().path()), before);
}

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Every field, combo, box and button of an editor, as a user would work them: each text field
// typed into (with what it takes) and left, the last item of each combo picked, each box and button
// clicked.
int workEveryControl(QDialog& editor)
{
    // Returns the code that ends a modal run, so it can itself be set as the ModalDialog
    // responder.
    for (QLineEdit* field : editor.findChildren<QLineEdit*>()) {
        // Line edits that Qt creates inside other widgets, such as editable combos, don't carry
        // this prefix and are passed over.
        if (!field->objectName().startsWith(QLatin1String("tf")))
            continue;
        const QString name = field->objectName();
        const bool time = name == QLatin1String("tfMinutes") || name == QLatin1String("tfSeconds");
        // The value depends on the field's name: a date and time for tfStart and tfEnd, "7" for
        // minutes and seconds, "a7" for the rest.
        field->setText(name == QLatin1String("tfStart") || name == QLatin1String("tfEnd")
                           ? s("3/2/24 10:15:00")
                       : time ? s("7")
                              : s("a7"));
        // Setting the text in code emits neither of these signals, and a handler may hang on
        // either one.
        emit field->textEdited(field->text());
        emit field->editingFinished();
    }
    for (QComboBox* combo : editor.findChildren<QComboBox*>())
        if (combo->count() > 0) {
            // An empty combo is skipped, as its last index would be -1. Qt emits activated only
            // for a user's choice, so it is sent by hand after the index has changed.
            combo->setCurrentIndex(combo->count() - 1);
            emit combo->activated(combo->count() - 1);
        }
    for (QCheckBox* box : editor.findChildren<QCheckBox*>())
        box->click();
    // cmdDone is left out, so the editor isn't closed through it while other buttons are still to
    // be pressed. Delete buttons are pressed as well, which is why some cases expect questions.
    for (QPushButton* button : editor.findChildren<QPushButton*>())
        if (button->objectName() != QLatin1String("cmdDone"))
            button->click();
    return QDialog::Accepted;
}

} // namespace

// Every command of the shot window and the windows it opens, each on a fresh store over a
// production that may not be changed (opened read-only, or locked for syncing on a writable
// connection, where a write that ignores the lock would reach the file): nothing raises (no alert
// but the commands' own questions) and the file keeps its bytes.
TEST(ShotLogReadOnly, EveryCommandLeavesTheFileAsItWas)
{
    // Both passes build their own production and run the same cases; they differ only in what
    // forbids the writing.
    for (const bool lockedForSync : {false, true}) {
        SCOPED_TRACE(lockedForSync ? "locked for sync" : "read-only file");
        ShotLogProduction p;
        const ShotLogKeys& k = p.keys;
        p.setSetting(s("NUMBERDIALOGUE"), s("Y"));
        p.addCameraLine(p.addSlate(s("11"), {k.typeA}).cameraIDs.first(), 0);
        const auto shot = p.addSlate(s("12A"), {k.typeA, k.typeB});
        // The last argument gives take 1 two runs, which the delete case needs for its later run.
        fixture::TakeSetup take1 = p.addTake(shot, 1, shot.cameraSettingIDs, 2);
        const fixture::TakeSetup take2 = p.addTake(shot, 2, shot.cameraSettingIDs);
        p.addTake(shot, 3, shot.cameraSettingIDs);
        p.value(s("UPDATE tblClip SET RecordedTime = 5"));
        const qint64 scene13 = p.addScene(s("13"), 2);
        p.addScriptPart(scene13, 1);
        // With scene 12 this makes two scenes in the shot, so one can be moved down and up again.
        p.addShotScene(shot.shotID, scene13, 2);
        // A scene the shot does not have yet, for the scene field.
        p.addScriptPart(p.addScene(s("14"), 3), 1);
        const qint64 action =
            p.value(s("SELECT MIN(ScriptPartID) FROM tblScriptPart WHERE SceneID = ?"), {p.scene12})
                .toLongLong();
        // Counted in this text, the five characters from offset 3 are the word "opens", the range
        // the action commands select further down.
        p.value(s("UPDATE tblScriptPart SET ScriptText = 'He opens the door.' WHERE ScriptPartID = ?"),
                {action});
        const qint64 dialogue = p.add(s("tblScriptPart"), {{s("SceneID"), p.scene12},
                                                           {s("PageOrder"), 2},
                                                           {s("PartType"), 3},
                                                           {s("Character"), s("ANNA")},
                                                           {s("ScriptText"), s("Hello")}});
        // Every camera of the slate has its line, as the shot window makes them; the first holds a
        // mark twice (loading a line drops such a copy from a file that may be changed).
        const qint64 lineA = p.addCameraLine(shot.cameraIDs.first(), 0);
        for (int copy = 0; copy < 2; ++copy)
            p.addCameraLinePart(lineA, p.scene12, 10.0, action);
        p.addCameraLine(shot.cameraIDs.last(), 0);
        // Notes shown beside the script, each linked to take 2: an action note, an alternate and an
        // inserted line of dialogue.
        const qint64 noteID = p.addActionNote(action, {});
        p.addActionNoteTake(noteID, take2.takeID);
        // Type 1 is the alternate and type 3 the inserted line. Both are tied to the same dialogue
        // part, so the pane has two dialogue boxes to show.
        for (const auto& [type, word] : {std::pair{1, "Hello"}, std::pair{3, "Hi"}}) {
            const qint64 change = p.add(s("tblDialogChange"), {{s("ScriptPartID"), dialogue},
                                                               {s("ChangeType"), type},
                                                               {s("LinkWord"), s(word)},
                                                               {s("LinkWordPosition"), 1},
                                                               {s("LinkWordRangeLocation"), 16},
                                                               {s("LinkWordRangeLength"), 5},
                                                               {s("CharacterName"), s("BEN")},
                                                               {s("Dialog"), s("Hi there")},
                                                               {s("IncludeOnLinedScriptFlag"), 1}});
            p.addDialogChangeTake(change, take2.takeID);
        }
        // Two rolls, one for each camera, so the roll window has a second row to select and
        // delete.
        p.addCameraRoll(k.typeA, s("A001"));
        p.addCameraRoll(k.typeB, s("B001"));
        p.exec(s("UPDATE tblProduction SET LastSoundRoll = 'S09'"));
        const auto wild =
            p.addShotWithCameras(k.day1, s("WT1"), {k.typeA}, {p.scene12}, s("Wild Track"), 0, {});
        // The wild track's camera has no line: the pane makes its column without one.
        const auto wild1 = p.addTake(wild, 1, wild.cameraSettingIDs);
        p.addTake(wild, 2, wild.cameraSettingIDs);
        // The file's connection read-only, or a writable file that the store may not change.
        if (lockedForSync)
            p.exec(s("UPDATE tblProduction SET ProjectLockedForSync = 1"));
        // As in the first test, the store is opened and dropped once before the hash. The lock is
        // set earlier still, because setting it changes the file.
        p.production();
        p.dropProduction();
        // In the locked pass the connection stays writable, so only the store's own check keeps a
        // write out of the file.
        if (!lockedForSync)
            p.file().reopen(true);
        const QByteArray before = fileHash(p.file().path());
        ASSERT_FALSE(before.isEmpty());

        QTemporaryDir home;
        // The pick lists are pointed at a temporary folder, which is removed at the end of the
        // pass, so a user's own file isn't used.
        UserDefaults::setValue(s("pickListFileLocation"), home.filePath(s("CorvinaPreferences.db")));
        // A fixed time keeps new takes and rolls from depending on when the test runs.
        TimecodeClock::setNow([] { return QDateTime(QDate(2024, 3, 14), QTime(10, 0, 0)); });
        // The stopwatch reads this local variable by reference, so its clock has to be replaced
        // before the pass ends.
        qint64 clock = 0;
        ShotWindowController::setStopwatchClock([&clock] { return clock; });
        // The dates typed below, such as 3/14/24, put the month first.
        QLocale::setDefault(QLocale(s("en_US")));

        using Window = ShotWindowController;
        const auto select = [](Window& w, const char* table, int row) {
            w.outlet<QTableView>(table)->selectRow(row);
        };
        // Gives null for a part that has no view. The cases use the result directly, so they ask
        // only for parts of scene 12, which the shot contains.
        const auto partView = [](Window& w, qint64 partID) -> ScriptTextView* {
            for (ScriptTextView* view : w.shotScriptViewController()->scriptTextViews())
                if (view->scriptPartID() == partID)
                    return view;
            return nullptr;
        };
        // The expected text of an alert: its title, its message and then its buttons in order.
        const QString deleteQuestion = alertOf({"MESSAGE136TITLE", "MESSAGE136", "NO", "YES"});
        const QString marksQuestion = alertOf({"MESSAGE82TITLE", "MESSAGE131", "NO", "YES"});
        // One row of the test. A window is opened on takeID with shotType, run drives it, and the
        // alerts asked must match the listed ones exactly and in order.
        struct Case {
            const char* name;
            qint64 takeID;
            int shotType;
            std::function<void(Window&)> run;
            QStringList alerts;
            // Answers count the buttons from 1, so 2 means YES in a NO/YES question. Agreeing by
            // default takes each command as far as it can go.
            QList<int> answers = {2, 2, 2, 2};
        };
        // Each dialog takes the next code from the list, and once the list is used up every
        // further one is cancelled. This replaces the shared responder, so a case that uses it
        // must set workEveryControl again.
        const auto selectorAnswers = [](QList<int> codes) {
            ModalDialog::setResponder([codes](QDialog&) mutable {
                return codes.isEmpty() ? int(CameraLineSelectorWindowController::Cancel) : codes.takeFirst();
            });
        };
        // The lambdas hold references to locals of this pass and run before it ends. Since nothing
        // may be stored, every case starts from the same data.
        const QList<Case> cases = {
            {"take previous and next",
             take1.takeID,
             Window::Regular,
             [](Window& w) {
                 w.takeNext();
                 w.takeNext();
                 w.takePrevious();
             },
             {}},
            {"take delete: a later run, take 1, take 3",
             take1.takeID,
             Window::Regular,
             [&](Window& w) {
                 // The delete is confirmed each time but removes nothing, so the rows keep their
                 // places and the question comes three times.
                 for (const int row : {1, 0, int(w.takesThisSlate().size()) - 1}) {
                     select(w, "lstTakesThisSlate", row);
                     w.takeDelete();
                 }
             },
             {deleteQuestion, deleteQuestion, deleteQuestion}},
            {"wild-track take delete",
             wild1.takeID,
             Window::WildTrack,
             [&](Window& w) {
                 select(w, "lstTakesThisWildTrack", 1);
                 w.takeDelete();
             },
             {deleteQuestion}},
            {"camera delete",
             take1.takeID,
             Window::Regular,
             [](Window& w) {
                 // The last column goes first and then the first one; neither deletion may ask
                 // anything.
                 w.deleteCameraFromShot(w.cameraLineViews().last());
                 w.deleteCameraFromShot(w.cameraLineViews().first());
             },
             {}},
            {"scene down with marks, up, remove",
             take1.takeID,
             Window::Regular,
             [&](Window& w) {
                 select(w, "lstScenesInShot", 0);
                 w.sceneDown();
                 w.sceneUp();
                 // Selected again, because moving the scene down and up may have changed the
                 // selection.
                 select(w, "lstScenesInShot", 0);
                 w.sceneRemove();
             },
             // The marks stay in the file, so each command asks again.
             {marksQuestion, marksQuestion, marksQuestion}},
            {"note added to the take",
             take1.takeID,
             Window::Regular,
             [&](Window& w) {
                 // A bare note with nothing but its ID set, so the command has only the ID to go
                 // by.
                 auto note = std::make_shared<ActionNote>();
                 note->setActionNoteID(noteID);
                 w.addTakeToActionNote(note);
             },
             {}},
            {"the five note buttons",
             take1.takeID,
             Window::Regular,
             [&](Window& w) {
                 // Answers for the character picker at once, so no window waits for a choice.
                 w.shotScriptViewController()->setCharacterPicker([](qint64, const QString&) { return 1; });
                 for (const auto command :
                      {&Window::actionNote, &Window::omitAction, &Window::insertDialogue}) {
                     // The selection is made anew for each command, so each one has a word to work
                     // on whatever the one before did with it.
                     partView(w, action)->setSelection({3, 5});
                     (w.*command)();
                 }
                 for (const auto command : {&Window::alternateDialogue, &Window::omitDialogue}) {
                     // Offset 16 is also where the link words of the stored dialogue notes begin.
                     partView(w, dialogue)->setSelection({16, 3});
                     (w.*command)();
                 }
             },
             {}},
            {"renumber",
             take1.takeID,
             Window::Regular,
             [&](Window& w) {
                 // Numbering of dialogue was switched on through the NUMBERDIALOGUE setting when
                 // the production was filled.
                 partView(w, dialogue)->setSelection({16, 3});
                 w.renumberSelectedDialogue();
             },
             {}},
            {"the clip editor's fields",
             take1.takeID,
             Window::Regular,
             [&](Window& w) {
                 for (const int row : {0, 3}) {
                     select(w, "lstTakesThisSlate", row);
                     // The editor that opens is worked by workEveryControl, the responder set
                     // before the loop over the cases.
                     w.editTakeThisSlate();
                 }
                 select(w, "lstOtherSlates", 0);
                 w.editOtherSlate();
             },
             {}},
            {"the wild-track editor's fields",
             wild1.takeID,
             Window::WildTrack,
             [&](Window& w) {
                 select(w, "lstTakesThisWildTrack", 0);
                 w.editTakeThisWildTrack();
             },
             {}},
            {"the roll window",
             take1.takeID,
             Window::Regular,
             [](Window& w) {
                 // Built on the window's own production, so the trace and the file check cover
                 // this window too.
                 CameraReloadWindowController rolls(s(CameraReloadWindowController::WindowNibName), nullptr,
                                                    w.production());
                 rolls.lstCurrentCameraRolls()->selectRow(0);
                 rolls.cmdReload()->click();
                 rolls.cmdReloadSoundRoll()->click();
                 rolls.cmbCamera()->setCurrentIndex(1);
                 rolls.tfRollNumber()->setText(s("N77"));
                 rolls.cmdAdd()->click();
                 rolls.lstCameraRolls()->selectRow(1);
                 rolls.cmdDeleteCameraRoll()->click();
                 CameraRollTableModel* model = rolls.rollsModel();
                 // Goes straight to the model, as a finished cell edit would, without opening an
                 // editor.
                 model->setData(model->index(0, 0), s("a99"));
                 rolls.tfSoundRoll()->setText(s("s7"));
                 emit rolls.tfSoundRoll()->editingFinished();
                 rolls.close();
             },
             {}},
            {"the marks of a column: placed, ended, cleared, pasted, undone and redone",
             take2.takeID,
             Window::Regular,
             [&](Window& w) {
                 using Selector = CameraLineSelectorWindowController;
                 // Nine codes for the nine presses below: the first press places a line, the
                 // second ends it, and so on to two Clear All. Only those two ask a question, and
                 // they get the answers 1 and 3.
                 selectorAnswers({markglyphs::Line, markglyphs::EndLine, markglyphs::XAxis,
                                  Selector::ClearFromHereDown, Selector::ClearFromHereUp, Selector::Copy,
                                  Selector::Paste, Selector::ClearAll, Selector::ClearAll});
                 CameraLineViewController* column = w.cameraLineViews().first();
                 // The presses land near the top of the action text, one pixel apart: step 0 at y
                 // + 2, step 8 at y + 10.
                 const int y = partView(w, action)->y() - 15;
                 for (int step = 0; step < 9; ++step)
                     column->mouseDown(QPoint(5, y + 2 + step));
                 // Two undos and one redo, so undoing and redoing are checked for writes as well.
                 w.undoStack()->undo();
                 w.undoStack()->undo();
                 w.undoStack()->redo();
                 // The responder is shared by all cases, so the usual one is put back for those
                 // that follow.
                 ModalDialog::setResponder(workEveryControl);
             },
             // Delete All on a later take: NO, then YES (a new line for the take).
             {alertOf({"MESSAGE1016TITLE", "MESSAGE1016A", "NO", "CANCEL"}),
              alertOf({"MESSAGE1016TITLE", "MESSAGE1016A", "NO", "CANCEL"})},
             {1, 3}},
            {"note boxes typed into",
             take1.takeID,
             Window::Regular,
             [](Window& w) {
                 ShotScriptViewController* pane = w.shotScriptViewController();
                 // A failed ASSERT leaves only this lambda; the checks after the run still take
                 // place.
                 ASSERT_EQ(pane->actionNoteViews().size(), 1);
                 ASSERT_EQ(pane->dialogChangeViews().size(), 2);
                 // The loop runs over a copy, so it stays valid if ending an edit makes the pane
                 // change its own list.
                 for (ActionNoteViewController* box : QList(pane->actionNoteViews())) {
                     box->tf()->setPlainText(s("Typed"));
                     box->controlTextDidEndEditing();
                 }
                 for (DialogueChangeViewController* box : QList(pane->dialogChangeViews())) {
                     box->tf()->setPlainText(s("Typed"));
                     box->controlTextDidEndEditing();
                 }
             },
             {}},
            {"note editors worked and saved, a note deleted, undone and redone",
             take1.takeID,
             Window::Regular,
             [](Window& w) {
                 // Every control of each editor, then Modify's second press (Save).
                 ModalDialog::setResponder([](QDialog& shown) {
                     // This pass over the buttons includes the first press of Modify and the
                     // Delete. That gives two questions for each editor, six in all for the one
                     // action note and the two dialogue notes.
                     workEveryControl(shown);
                     if (auto* editor = qobject_cast<NoteEditorWindowController*>(&shown))
                         editor->modifyButton()->click();
                     return QDialog::Accepted;
                 });
                 ShotScriptViewController* pane = w.shotScriptViewController();
                 pane->actionNoteViews().first()->cmdEdit()->click();
                 for (int box = 0; box < 2; ++box)
                     pane->dialogChangeViews().at(box)->cmdEdit()->click();
                 ModalDialog::setResponder(workEveryControl);
                 // Takes the place of the editor window and returns its code at once, so these two
                 // clicks add nothing to the expected questions.
                 pane->setNoteEditorRunner([](auto, const auto&, const auto&) { return 99; });
                 pane->actionNoteViews().first()->cmdEdit()->click();
                 pane->dialogChangeViews().first()->cmdEdit()->click();
                 // No command may have been pushed, so the undo and redo that follow have nothing
                 // to work on and the pane keeps its one and two boxes.
                 EXPECT_EQ(w.undoStack()->count(), 0);
                 w.undoStack()->undo();
                 w.undoStack()->redo();
                 EXPECT_EQ(pane->actionNoteViews().size(), 1);
                 EXPECT_EQ(pane->dialogChangeViews().size(), 2);
             },
             // Each editor's own questions: its first Modify press and its Delete.
             {alertOf({"MESSAGE125TITLE", "MESSAGE125A", "OK"}),
              alertOf({"MESSAGE123TITLE", "MESSAGE123", "NO", "YES"}),
              alertOf({"MESSAGE125TITLE", "MESSAGE125", "OK"}),
              alertOf({"MESSAGE124TITLE", "MESSAGE124", "NO", "YES"}),
              alertOf({"MESSAGE125TITLE", "MESSAGE125", "OK"}),
              alertOf({"MESSAGE124TITLE", "MESSAGE124", "NO", "YES"})}},
            {"ROLL and CUT, a pick-up and a continuous run",
             take1.takeID,
             Window::Regular,
             [](Window& w) {
                 // Each tag is sent twice in a row, so the second press meets whatever state the
                 // first one left.
                 for (const int tag : {1, 1, 2, 2, 3, 3})
                     w.rollCamera(tag);
             },
             {}},
            {"a camera added, then a new shot",
             take1.takeID,
             Window::Regular,
             [](Window& w) {
                 // The question is answered with YES, so the command goes on past it.
                 w.cameraAdd();
                 w.setupNewShot();
             },
             {alertOf({"ADDCAMERA", "MESSAGE135", "NO", "YES"})}},
            {"a new wild track, then a scene for it",
             wild1.takeID,
             Window::WildTrack,
             [](Window& w) {
                 w.setupNewShot();
                 // Scene 13 is already in the production, so the field names a scene that can be
                 // found.
                 w.fields()->tfSHSceneNumber()->setText(s("13"));
                 w.fields()->sceneNumberDidEndEditing();
             },
             {}},
            {"the window's fields",
             take1.takeID,
             Window::Regular,
             [](Window& w) {
                 ShotWindowFields* fields = w.fields();
                 fields->tfSHSlates()->setText(s("12B"));
                 fields->slateDidEndEditing();
                 // Scene 14 exists but isn't in this shot, so the field takes the path that would
                 // add a scene.
                 fields->tfSHSceneNumber()->setText(s("14"));
                 fields->sceneNumberDidEndEditing();
                 fields->tvSHTakeComments()->setPlainText(s("soft focus"));
                 fields->takeNotesDidEndEditing();
                 fields->cmbShotType()->setCurrentIndex(1);
             },
             {}},
            {"the takes tables' cells edited",
             wild1.takeID,
             Window::WildTrack,
             [](Window& w) {
                 // Five columns in two tables make ten edits, each on row 0.
                 for (const auto& [column, value] :
                      QList<std::pair<const char*, QVariant>>{{"lens", s("35")},
                                                              {"clipStatus", s("Ignore")},
                                                              {"cameraRoll", s("A099")},
                                                              {"soundRoll", s("9")},
                                                              {"startDateTime", s("3/14/24 09:15:30")}})
                     for (const TakeTable table : {TakeTable::ThisWildTrack, TakeTable::OtherSlates})
                         w.tables()->setObjectValue(table, value, s(column), 0);
             },
             {}},
            {"the wild track's description",
             wild1.takeID,
             Window::WildTrack,
             [](Window& w) {
                 w.outlet<QLineEdit>("tfWildTrackDescription")->setText(s("Room tone"));
                 // Called by hand, because setting the text doesn't end the edit.
                 w.fields()->wildTrackDescriptionDidEndEditing();
             },
             {}},
            {"the on-deck settings from a column's header",
             take1.takeID,
             Window::Regular,
             [](Window& w) { w.cameraLineViews().first()->mouseDown(QPoint(20, 5)); },
             {QStringList{LocalizedStrings::text("MESSAGE127TITLE"),
                          LocalizedStrings::text("MESSAGE127").arg(s("A")), LocalizedStrings::text("NO"),
                          LocalizedStrings::text("YES")}
                  .join(s(" / "))}},
            {"the only camera deleted",
             wild1.takeID,
             Window::WildTrack,
             [&](Window& w) {
                 // The count is taken first: the refused deletion must leave the same current take
                 // and the same number of rows.
                 const qsizetype rows = w.takesThisWildTrack().size();
                 w.deleteCameraFromShot(w.cameraLineViews().first());
                 EXPECT_EQ(w.currentTake()->takeID(), wild1.takeID);
                 EXPECT_EQ(w.takesThisWildTrack().size(), rows);
             },
             {}},
            {"marks deleted through the window, as the scene field asks",
             take1.takeID,
             Window::Regular,
             [](Window& w) { w.deleteCameraLineParts(); },
             {}},
            {"stopwatch",
             take1.takeID,
             Window::Regular,
             [&](Window& w) {
                 // Time passes only where the case moves the clock, and the timer is fired by
                 // hand, so nothing waits. The stopwatch is started again at the end, so the
                 // window also closes after a last start.
                 w.startStopStopwatch();
                 clock += 1500;
                 w.timerFired();
                 w.resetStopwatch();
                 w.startStopStopwatch();
             },
             {}},
            {"capture",
             take1.takeID,
             Window::Regular,
             [](Window& w) {
                 w.setVideoIsLive(true);
                 w.capturePhoto();
             },
             {}},
        };
        ModalDialog::setResponder(workEveryControl);
        for (const Case& c : cases) {
            // Made new for each case, so the questions of one case can't show up in the next.
            AlertAnswers answers(c.answers);
            std::shared_ptr<ShootDay> day;
            // Looked up again each time, since the store is dropped after every case and the day
            // has to come from the one now open.
            for (const auto& each : p.production()->shootDays())
                if (each->shootDayID() == k.day1)
                    day = each;
            // Attached before the window is built, so writes by its constructor are caught as
            // well.
            auto trace =
                std::make_unique<StatementTrace>(p.production()->database(), StatementTrace::Kept::Writes);
            auto* window =
                new Window(s(Window::WindowNibName), nullptr, p.production(), c.takeID, day, c.shotType);
            c.run(*window);
            // The whole lists are compared as one text, so a missing, extra or misplaced alert
            // fails and the message shows both sides.
            EXPECT_EQ(answers.asked().join(s(" | ")).toStdString(), c.alerts.join(s(" | ")).toStdString())
                << c.name;
            // The window is closed and deleted before the trace is read, so a write made on
            // closing counts too.
            window->close();
            delete window;
            // Skipped before they reach SQLite, not refused by it.
            EXPECT_EQ(trace->statements().join(s(" | ")).toStdString(), "") << c.name;
            // The trace lets go of the database before the store is dropped. The next case then
            // opens a fresh store, and the hash is taken with this one gone.
            trace.reset();
            p.dropProduction();
            // Stops at the first case that changes the file, because every later one would fail
            // against the same hash.
            ASSERT_EQ(fileHash(p.file().path()), before) << c.name;
        }
        // The responder, the clocks, the locale and the preference are shared by the whole
        // process, so they are put back for the second pass and for other tests.
        ModalDialog::setResponder({});
        ShotWindowController::setStopwatchClock({});
        QLocale::setDefault(QLocale::c());
        TimecodeClock::setNow({});
        UserDefaults::setValue(s("pickListFileLocation"), QString());
    }
}
