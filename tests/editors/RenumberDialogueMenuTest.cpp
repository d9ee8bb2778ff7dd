// The application's Renumber Dialogue item acts on the active shot window of a real document.
#include "EditorWindowsTestSupport.h"
#include "app/Document.h"
#include "linedscript/DialogueNumberEntryWindowController.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/widgets/ModalDialog.h"
#include "shotlog/ShotWindowController.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The responder is set through a static call, so it would outlast the test that set it. A failed
// ASSERT returns from the test body before its own reset, and this tear-down clears it in that
// case too.
class RenumberDialogueMenuTest : public EditorWindowsTest
{
protected:
    void TearDown() override
    {
        ModalDialog::setResponder({});
        EditorWindowsTest::TearDown();
    }
};

TEST_F(RenumberDialogueMenuTest, TheItemRenumbersTheActiveShotWindowsDialoguePartOnAWritableFile)
{
    // Both passes take the same steps on a newly built production. The writable pass expects a
    // number to be stored, and the locked one expects text and row to stay as they were.
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked for sync" : "writable");
        // The fixture callback fills these in by reference, so they hold real keys only once
        // openProduction has returned.
        qint64 takeID = 0, action = 0, dialogue = 0;
        openProduction(
            [&](ScriptFixture& f) {
                f.setSetting(s("NUMBERDIALOGUE"), s("Y"));
                const qint64 typeA = f.addCameraType(s("A"), 1);
                const qint64 day = f.addShootDay(1, 0, s("Day 1"));
                const qint64 scene = f.addScene(s("12"), 1);
                action = f.add(s("tblScriptPart"), {{s("SceneID"), scene},
                                                    {s("PageOrder"), 1},
                                                    {s("PartType"), 2},
                                                    {s("ScriptText"), s("He opens the door.")}});
                dialogue = f.add(s("tblScriptPart"), {{s("SceneID"), scene},
                                                      {s("PageOrder"), 2},
                                                      {s("PartType"), 3},
                                                      {s("Character"), s("ANNA")},
                                                      {s("ScriptText"), s("Hello")}});
                const auto shot = f.addShotWithCameras(day, s("12A"), {typeA}, {scene});
                f.addCameraLine(shot.cameraIDs.first(), 0);
                takeID = f.addTakeWithClips(shot, 1, {fixture::ClipValues{}}).takeID;
            },
            locked);
        ASSERT_NE(m_document, nullptr);
        QPointer<ShotWindowController> window =
            qobject_cast<ShotWindowController*>(m_document->openShotWindow(takeID, nullptr, 1));
        ASSERT_TRUE(window);
        window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
        // Looks the view up by part at each call instead of keeping a pointer, so a view replaced
        // during the edit would still be found. It gives null when no view shows the part.
        const auto view = [&](qint64 partID) -> ScriptTextView* {
            for (ScriptTextView* each : window->shotScriptViewController()->scriptTextViews())
                if (each->scriptPartID() == partID)
                    return each;
            return nullptr;
        };
        ASSERT_NE(view(dialogue), nullptr);
        QAction* item = app().action(s("menuShotRenumberDialogue"));
        ASSERT_NE(item, nullptr);
        // The action part has no dialogue to number, so the item is refused here even in the
        // writable pass.
        view(action)->setSelection({3, 5});
        EXPECT_FALSE(app().validateMenuItem(item));
        // Offset 16 is the first letter of the spoken line: 11 spaces, the 4 letters of ANNA and
        // the line break come before it.
        view(dialogue)->setSelection({16, 3});
        EXPECT_EQ(app().validateMenuItem(item), !locked);

        // Answers the number dialog in place of a user. Any other dialog gets 0, so an unexpected
        // one cannot be mistaken for a saved entry.
        ModalDialog::setResponder([](QDialog& dialog) {
            auto* entry = dynamic_cast<DialogueNumberEntryWindowController*>(&dialog);
            if (!entry)
                return 0;
            entry->numberField()->setText(s("12"));
            entry->save();
            return entry->result();
        });
        // The action is performed even when validation has just refused it, so the locked pass
        // also checks that the command itself changes nothing.
        app().perform(item);
        EXPECT_EQ(view(dialogue)->text(),
                  locked ? s("           ANNA\nHello") : s("           ANNA  (12)\nHello"));
        // The fixture sets no DialogueNumber, so an untouched row reads back as an empty string.
        EXPECT_EQ(value(s("SELECT DialogueNumber FROM tblScriptPart WHERE ScriptPartID = ?"), {dialogue})
                      .toString(),
                  locked ? QString() : s("12"));
        EXPECT_TRUE(alerts().isEmpty());
        ModalDialog::setResponder({});
        window->close();
        m_document->close();
        settle();
    }
}
