/*
 * Drives the pane through selections, mouse moves and the note commands, and checks what reaches
 * the window, the undo stack and the database. A selection in a text view makes that view the
 * active one and sets the window's five switches. The note commands then turn the selection into a
 * database row, and each note added is one undo step. Fixture rows are changed before the pane is
 * opened, so that it lays out the changed text. Positions count the characters of the shown text,
 * cue line included.
 */
#include "PaneHarness.h"
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "linedscript/ActionNoteViewController.h"
#include "linedscript/DialogueChangeViewController.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPlainTextEdit>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace
{

using Switches = std::array<bool, 5>; // action, omit action, inserted, alternate, omitted

// The window's array has the same order as the alias above, so one comparison checks all five
// switches.
Switches switches(const FakeShotWindow& w)
{
    return {w.enabled[0], w.enabled[1], w.enabled[2], w.enabled[3], w.enabled[4]};
}

// A NULL result converts to 0, so MAX over an empty table reads as 0.
qint64 count(const LinedScriptFixture& f, const QString& sql, const QVariantList& binds = {})
{
    return f.value(sql, binds).toLongLong();
}

} // namespace

TEST(LinedScriptSelection, ButtonsFollowTheSelection)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(1);
    p.open(e.shot, e.take, {e.shotScene});
    struct Case {
        const char* name;
        const char* part;
        ScriptTextView::Range selection;
        Switches expected;
    };
    // A caret leaves omit action off, while five selected characters of the same part turn it on.
    // A heading allows the action note alone, and dialogue allows everything but omit action.
    const Case cases[] = {
        {"a caret", "action", {5, 0}, {true, false, true, false, false}},
        {"heading", "heading", {0, 3}, {true, false, false, false, false}},
        {"action", "action", {0, 5}, {true, true, true, false, false}},
        {"dialogue", "dialogue", {16, 3}, {true, false, true, true, true}},
    };
    for (const Case& c : cases) {
        // A name other than heading or action falls through to the dialogue part.
        const qint64 id = QLatin1String(c.part) == QLatin1String("heading")  ? e.heading
                          : QLatin1String(c.part) == QLatin1String("action") ? e.action
                                                                             : e.dialogue;
        // The cases share one pane, so each selection must also clear the one that the previous
        // case left in another view.
        p.partView(id)->setSelection(c.selection);
        EXPECT_EQ(switches(p.window), c.expected) << c.name;
        EXPECT_EQ(p.pane->activeScriptTextView(), p.partView(id)) << c.name;
        // Only one view holds a selection.
        for (qint64 other : {e.heading, e.action, e.dialogue})
            if (other != id) {
                EXPECT_EQ(p.partView(other)->selection(), (ScriptTextView::Range{0, 0})) << c.name;
            }
    }
    // The cue line: a selection on it becomes the whole speech, one into the speech starts after it.
    ScriptTextView* bob = p.partView(e.dialogue);
    // Eleven spaces and BOB fill 0 to 13 and the line break is 14, so the speech runs from 15 for
    // 7 characters.
    ASSERT_EQ(bob->text(), QStringLiteral("           BOB\nThanks."));
    bob->setSelection({3, 4});
    EXPECT_EQ(bob->selection(), (ScriptTextView::Range{15, 7}));
    // This range begins in the cue and ends in the speech. The start moves from 12 to 15 and the
    // length of 6 is kept, so the end moves from 18 to 21.
    bob->setSelection({12, 6});
    EXPECT_EQ(bob->selection(), (ScriptTextView::Range{15, 6}));
    // Here 20 characters from 15 would pass the end of the text at 22, so the length is cut to 7.
    bob->setSelection({13, 20});
    EXPECT_EQ(bob->selection(), (ScriptTextView::Range{15, 7}));
}

TEST(LinedScriptSelection, NothingWithoutColumnsOrOnASceneNumber)
{
    Pane p;
    // With no cameras the pane has no columns, and then even a selection in an action part turns
    // nothing on.
    const ExampleScene e = p.fixture.buildExample(0);
    p.open(e.shot, e.take, {e.shotScene});
    // Set beforehand so that the check sees the pane switch it off; a flag that had been false all
    // along would prove less.
    p.window.enabled[0] = true;
    p.partView(e.action)->setSelection({0, 5});
    EXPECT_EQ(switches(p.window), (Switches{}));
}

TEST(LinedScriptClickAndFlick, DirectionsFireTheNoteCommands)
{
    struct Case {
        QPointF to;
        QString fired;
    };
    // Targets are measured from the start at 100, 100, so 60, 70 is 40 to the left and 30 up. The
    // moves that fire nothing run straight along an axis or exactly on the diagonal. Two of them
    // cover 60 and about 57 points, more than the moves that do fire, so distance alone does not
    // decide.
    const Case cases[] = {
        {{60, 70}, "actionNote"},
        {{60, 130}, "omitAction"},
        {{130, 60}, "insertDialogue"},
        {{150, 110}, "alternateDialogue"},
        {{120, 150}, "omitDialogue"},
        {{140, 100}, ""},
        {{100, 160}, ""},
        {{140, 60}, ""},
    };
    for (const Case& c : cases) {
        // Firing clears the readiness, so each direction gets a new fixture and pane.
        Pane p;
        const ExampleScene e = p.fixture.buildExample(1);
        p.fixture.setSetting(QStringLiteral("CLICKANDFLICKENABLED"), QStringLiteral("Y"));
        p.open(e.shot, e.take, {e.shotScene});
        p.partView(e.action)->setSelection({0, 5});
        ASSERT_TRUE(p.pane->readyForAction());
        // The first move only sets the starting point; the second is measured against it.
        p.pane->mouseMoved({100, 100});
        p.pane->mouseMoved(c.to);
        EXPECT_EQ(p.window.calls, c.fired.isEmpty() ? QStringList{} : QStringList{c.fired})
            << c.fired.toStdString();
        // Once a command has fired, the pane is no longer ready and the start is back at 0, 0. A
        // move that fires nothing leaves both as they were.
        EXPECT_EQ(p.pane->readyForAction(), c.fired.isEmpty());
        EXPECT_EQ(p.pane->mouseStartedAt(), c.fired.isEmpty() ? QPointF(100, 100) : QPointF(0, 0));
    }
    // The setting is matched exactly: a lower-case y leaves the gesture off just as N does.
    for (const char* setting : {"N", "y"}) {
        Pane p;
        const ExampleScene e = p.fixture.buildExample(1);
        p.fixture.setSetting(QStringLiteral("CLICKANDFLICKENABLED"), QString::fromLatin1(setting));
        p.open(e.shot, e.take, {e.shotScene});
        p.partView(e.action)->setSelection({0, 5});
        p.pane->mouseMoved({100, 100});
        // The same move fires the action note when the setting is Y.
        p.pane->mouseMoved({60, 70});
        EXPECT_TRUE(p.window.calls.isEmpty()) << setting;
    }
    // Escape in a text view clears the readiness; a real move over a text view reaches the pane.
    Pane p;
    const ExampleScene e = p.fixture.buildExample(1);
    p.fixture.setSetting(QStringLiteral("CLICKANDFLICKENABLED"), QStringLiteral("Y"));
    p.open(e.shot, e.take, {e.shotScene});
    p.partView(e.action)->setSelection({0, 5});
    QTest::mouseMove(p.partView(e.action), QPoint(60, 20));
    QCoreApplication::processEvents();
    QTest::keyClick(p.partView(e.action), Qt::Key_Escape);
    EXPECT_FALSE(p.pane->readyForAction());
    EXPECT_EQ(p.pane->mouseStartedAt(), QPointF(0, 0));
}

TEST(LinedScriptNewNotes, ActionNotes)
{
    struct Case {
        const char* name;
        qint64 takeNumber;
        qint64 firstShot;
        qint64 takeLinks;
    };
    // The take number decides how the note is stored: 1 sets FirstShotFlag and writes no link row,
    // 2 leaves the flag at 0 and writes one link.
    const Case cases[] = {{"take 1 of the first shot", 1, 1, 0}, {"take 2", 2, 0, 1}};
    for (const Case& c : cases) {
        Pane p;
        const ExampleScene e = p.fixture.buildExample(1);
        p.fixture.exec(QStringLiteral("UPDATE tblScriptPart SET ScriptText = 'He runs to the door.' WHERE "
                                      "ScriptPartID = %1")
                           .arg(e.action));
        // There is no WHERE clause, so every take in the fixture gets the number, the open one
        // included.
        p.fixture.exec(QStringLiteral("UPDATE tblTake SET TakeNumber = %1").arg(c.takeNumber));
        p.open(e.shot, e.take, {e.shotScene});
        // Keyboard focus needs a visible window, and hasFocus is checked below.
        p.window.show();
        // The text is 20 characters long, so this caret stands at its very end. The link word is
        // then the one before it, stored as door without the full stop, while the range stays at
        // 20 with length 0.
        p.partView(e.action)->setSelection({20, 0});
        p.pane->addActionNote(1);
        const qint64 id = count(p.fixture, QStringLiteral("SELECT MAX(ActionNoteID) FROM tblActionNote"));
        ASSERT_GT(id, 0) << c.name;
        EXPECT_EQ(p.fixture
                      .value(QStringLiteral("SELECT LinkWord || '|' || LinkWordPosition || '|' || "
                                            "LinkWordRangeLocation || '|' || LinkWordRangeLength || '|' || "
                                            "FirstShotFlag FROM tblActionNote WHERE ActionNoteID = ?"),
                             {id})
                      .toString(),
                  QStringLiteral("door|2|20|0|%1").arg(c.firstShot))
            << c.name;
        EXPECT_EQ(count(p.fixture,
                        QStringLiteral("SELECT COUNT(*) FROM tblActionNoteTake WHERE ActionNoteID = ?"),
                        {id}),
                  c.takeLinks)
            << c.name;
        // Adding a note ends the selection: no view stays active and all switches go off.
        EXPECT_EQ(p.pane->activeScriptTextView(), nullptr);
        EXPECT_EQ(switches(p.window), (Switches{}));
        ASSERT_EQ(p.pane->actionNoteViews().size(), 1) << c.name;
        // The new box gets the focus on the next pass of the event loop.
        QCoreApplication::processEvents();
        EXPECT_TRUE(p.pane->actionNoteViews()[0]->tf()->hasFocus()) << c.name;
        // Undo takes it away with its box; redo brings back the same key and links.
        ASSERT_EQ(p.window.undo.count(), 1);
        EXPECT_EQ(p.window.undo.undoText(), QStringLiteral("Add Action Note"));
        p.window.undo.undo();
        EXPECT_EQ(count(p.fixture, QStringLiteral("SELECT COUNT(*) FROM tblActionNote")), 0);
        EXPECT_TRUE(p.pane->actionNoteViews().isEmpty());
        p.window.undo.redo();
        // The row must come back under its old key, because the link rows refer to it by
        // ActionNoteID.
        EXPECT_EQ(count(p.fixture, QStringLiteral("SELECT MAX(ActionNoteID) FROM tblActionNote")), id);
        EXPECT_EQ(count(p.fixture,
                        QStringLiteral("SELECT COUNT(*) FROM tblActionNoteTake WHERE ActionNoteID = ?"),
                        {id}),
                  c.takeLinks);
        EXPECT_EQ(p.pane->actionNoteViews().size(), 1);
    }
}

TEST(LinedScriptNewNotes, DialogueChanges)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(1);
    // With a dialogue number the cue line is 11 spaces, BOB and "  (12)", 20 characters in all, so
    // the speech starts at 21 on screen instead of 15. Stored positions leave out those 6 extra
    // characters, which is why 30 becomes 24 below.
    p.fixture.exec(
        QStringLiteral("UPDATE tblScriptPart SET DialogueNumber = '12', ScriptText = 'Thanks, I will "
                       "go now.' WHERE ScriptPartID = %1")
            .arg(e.dialogue));
    // The picker returns a character's key and the change stores the name, so this row has to
    // exist.
    const qint64 anna =
        p.fixture.add(QStringLiteral("tblCharacter"),
                      {{QStringLiteral("CharacterName"), "ANNA"}, {QStringLiteral("CharacterNumber"), 1}});
    p.open(e.shot, e.take, {e.shotScene});
    ScriptTextView* bob = p.partView(e.dialogue);
    // Alternate and omitted need a selection: a caret writes nothing.
    bob->setSelection({30, 0});
    p.pane->addAlternateDialogueNote();
    bob->setSelection({30, 0});
    p.pane->addOmittedDialogueNote();
    EXPECT_EQ(count(p.fixture, QStringLiteral("SELECT COUNT(*) FROM tblDialogChange")), 0);
    // The cue shows "  (12)": a selection at 30 is stored at 24.
    bob->setSelection({30, 4});
    p.pane->addAlternateDialogueNote();
    EXPECT_EQ(p.fixture
                  .value(QStringLiteral("SELECT ChangeType || '|' || LinkWordRangeLocation || '|' || "
                                        "LinkWordRangeLength FROM tblDialogChange"))
                  .toString(),
              QStringLiteral("1|24|4"));
    EXPECT_EQ(p.window.undo.undoText(), QStringLiteral("Add Alternate Dialogue"));
    // Inserted dialogue: the picker is asked without BOB; closed, nothing is written.
    QList<std::pair<qint64, QString>> asked;
    qint64 answer = 0;
    // The lambda reads answer by reference, so assigning to it later changes what the same picker
    // returns. Zero stands for a picker closed without a choice.
    p.pane->setCharacterPicker([&](qint64 scene, const QString& ignore) {
        asked.append({scene, ignore});
        return answer;
    });
    bob->setSelection({21, 3});
    p.pane->addInsertedDialogueNote();
    EXPECT_EQ(asked, (QList<std::pair<qint64, QString>>{{e.scene, QStringLiteral("BOB")}}));
    // The selection survives the closed picker, so the second call below works from the same
    // place.
    EXPECT_EQ(bob->selection(), (ScriptTextView::Range{21, 3}));
    EXPECT_EQ(count(p.fixture, QStringLiteral("SELECT COUNT(*) FROM tblDialogChange")), 1);
    answer = anna;
    p.pane->addInsertedDialogueNote();
    EXPECT_EQ(
        p.fixture
            .value(QStringLiteral("SELECT ChangeType || '|' || CharacterName FROM tblDialogChange WHERE "
                                  "ChangeType = 3"))
            .toString(),
        QStringLiteral("3|ANNA"));
    // One link for the alternate change and one for the inserted change.
    EXPECT_EQ(count(p.fixture, QStringLiteral("SELECT COUNT(*) FROM tblDialogChangeTake")), 2);
    EXPECT_EQ(p.window.undo.undoText(), QStringLiteral("Add Inserted Dialogue"));
    p.window.undo.undo();
    EXPECT_EQ(count(p.fixture, QStringLiteral("SELECT COUNT(*) FROM tblDialogChange WHERE ChangeType = 3")),
              0);
    // Undo takes the inserted change and its own link; the link of the alternate change stays.
    EXPECT_EQ(count(p.fixture, QStringLiteral("SELECT COUNT(*) FROM tblDialogChangeTake")), 1);
    p.window.undo.redo();
    EXPECT_EQ(count(p.fixture, QStringLiteral("SELECT COUNT(*) FROM tblDialogChangeTake")), 2);
}

TEST(LinedScriptNewNotes, OnAReadOnlyFileNothingIsAdded)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(1);
    // The example is written while the file can still be changed. The production is dropped before
    // the file is reopened, so that open() below works on the read-only file.
    p.fixture.dropProduction();
    p.fixture.file().reopen(true);
    const auto hash = [&] {
        return QCryptographicHash::hash(testdb::fileBytes(p.fixture.file().path()),
                                        QCryptographicHash::Sha256);
    };
    // Taken before the pane opens, so the last comparison covers the layout as well as the two
    // commands.
    const QByteArray before = hash();
    p.open(e.shot, e.take, {e.shotScene});
    p.partView(e.action)->setSelection({11, 4});
    p.pane->addActionNote(1);
    p.partView(e.dialogue)->setSelection({16, 3});
    p.pane->addAlternateDialogueNote();
    // A command that wrote nothing must leave no undo step either, or undo would offer to remove a
    // note that was never stored.
    EXPECT_EQ(p.window.undo.count(), 0);
    EXPECT_TRUE(p.pane->actionNoteViews().isEmpty());
    EXPECT_EQ(hash(), before);
}
